// The Qt string of a text given to an item: translated when asked, and shown literally unless the
// caller asks for rich text.
#pragma once
#include <QString>

namespace qVOADM {

class VOADM_Item;

namespace internal {

// richText 0: a text that Qt would take for markup is converted so that its characters show as
// they are; any other value leaves it as it is. A null text gives an empty string.
QString Translate(const char* text, bool localise, VOADM_Item* item, int richText);
// The same with a translation context; empty when the context or the text is null.
QString Translate(const char* context, const char* text, VOADM_Item* item, int richText);

}  // namespace internal
}  // namespace qVOADM
