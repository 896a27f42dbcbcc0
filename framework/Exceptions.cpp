/*
 * Defines the texts the default constructors copy; each class's kWhat hides its base's, so a
 * derived constructor passes its own up.
 */
#include "Exceptions.h"

namespace Orbane {
namespace AIPluginWrappers {
namespace Exceptions {

const std::string Exception::kWhat = "Generic AIPluginCore Exception";
const std::string ParameterError::kWhat = "Parameter Error";
const std::string IncompatibleAIDataType::kWhat = "Incompatible JSON DataType";
const std::string IncompleteAIObject::kWhat = "Incomplete JSON";

}  // namespace Exceptions
}  // namespace AIPluginWrappers
}  // namespace Orbane
