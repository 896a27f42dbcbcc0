// The framework's exceptions, each with a fixed what-text.
#pragma once
#include <string>

namespace Orbane {
namespace AIPluginWrappers {
namespace Exceptions {

class Exception {
 public:
  Exception() : fWhat(kWhat) {}
  explicit Exception(std::string what) : fWhat(std::move(what)) {}
  virtual const char* what() const noexcept { return fWhat.c_str(); }

  static const std::string kWhat;  // "Generic AIPluginCore Exception"

 private:
  std::string fWhat;
};

class ParameterError : public Exception {
 public:
  ParameterError() : Exception(kWhat) {}
  // The fixed text, ": " and the detail.
  explicit ParameterError(const std::string& detail) : Exception(kWhat + ": " + detail) {}

  static const std::string kWhat;  // "Parameter Error"
};

class IncompatibleAIDataType : public Exception {
 public:
  IncompatibleAIDataType() : Exception(kWhat) {}

  static const std::string kWhat;  // "Incompatible JSON DataType"
};

class IncompleteAIObject : public Exception {
 public:
  IncompleteAIObject() : Exception(kWhat) {}

  static const std::string kWhat;  // "Incomplete JSON"
};

}  // namespace Exceptions
}  // namespace AIPluginWrappers
}  // namespace Orbane
