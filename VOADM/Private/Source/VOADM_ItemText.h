// The Qt string of a text handed to an item: translated when asked, taken as UTF-8.
#pragma once
#include <QString>

namespace qVOADM {
namespace internal {

// A null text gives an empty string; with localise the translation (or the text itself).
QString ItemText(const char* text, bool localise);

}  // namespace internal
}  // namespace qVOADM
