/*
 * Turns a UTF-8 C string into a QString; a translation that comes back null falls back to the
 * untranslated text.
 */
#include "VOADM_ItemText.h"

#include "Loc.h"

namespace qVOADM {
namespace internal {

QString ItemText(const char* text, bool localise) {
  if (!text) return QString();
  const char* shown = localise ? LocTranslate(text) : text;
  return QString::fromUtf8(shown ? shown : text);
}

}  // namespace internal
}  // namespace qVOADM
