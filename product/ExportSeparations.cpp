/*
 * Looks through the current document's art for a spot colour whose name is too long for a PDF
 * separation, and words the alert about it. FindUnwritable() walks the art and has SpotName() turn
 * each fill and stroke into a name, stopping at the first one over the limit. RefusalText() then
 * puts that name, its length and the limit into a translated message.
 */
#include "ExportSeparations.h"

#include "AICustomColor.h"
#include "AIPathStyle.h"
#include "Qel_ArtIterator.h"
#include "SuitePointers.h"
#include "Utilities.h"

namespace ExportSeparations {
namespace {

// The name of a spot colour the paint is made of; empty for any other paint.
std::string SpotName(AIBoolean painted, const AIColor& color) {
  // The kind is tested before the colour handle is read, because the union holds that handle only
  // for a custom colour.
  if (!painted || color.kind != kCustomColor || !color.c.c.color) return "";
  AICustomColor definition{};
  if (sAICustomColor->GetCustomColor(color.c.c.color, &definition) != kSPNoError) return "";
  if (!(definition.flag & kCustomSpotColor) || (definition.flag & kCustomRegistrationColor)) return "";
  ai::UnicodeString name("");
  if (sAICustomColor->GetCustomColorName(color.c.c.color, name.ref()) != kSPNoError) return "";
  try {
    // The conversion can throw ai::Error; caught here, it makes the paint count as unnamed instead
    // of ending the walk.
    return name.as_UTF8();
  } catch (const ai::Error&) {
    return "";
  }
}

}  // namespace

std::optional<Unwritable> FindUnwritable() {
  if (!sAIPathStyle || !sAICustomColor) return std::nullopt;
  Qel_ArtIterator iterator;
  AIArtHandle art = nullptr;
  while (iterator.Next(art)) {
    AIPathStyle style{};
    // Art that yields no path style is skipped, and the walk goes on.
    if (sAIPathStyle->GetPathStyle(art, &style) != kSPNoError) continue;
    for (const std::string& name : {SpotName(style.fillPaint, style.fill.color),
                                    SpotName(style.strokePaint, style.stroke.color)}) {
      // Bytes count, not letters: 64 two-byte letters make 128 and exceed the limit of 127. The
      // empty name of other paints passes here too.
      if (name.size() <= kMaxNameBytes) continue;
      std::string lineType;
      return Unwritable{name, Utilities::CheckPathStyle(art, lineType) && lineType == name};
    }
  }
  return std::nullopt;
}

std::string RefusalText(const Unwritable& colour) {
  const char* pattern = colour.lineType ? "The line type \"%s\" cannot be exported: its name has %s bytes, and a "
                                          "separation in a PDF file is named with at most %s. Give it a shorter "
                                          "name and export again."
                                        : "The spot colour \"%s\" cannot be exported: its name has %s bytes, and a "
                                          "separation in a PDF file is named with at most %s. Give it a shorter "
                                          "name and export again.";
  // The pattern is translated before it is filled, so the lookup sees the fixed text. The values
  // follow the order of its %s marks, and a translation has to suit that order.
  return Utilities::Filled(Utilities::Translated(pattern),
                           {colour.name, std::to_string(colour.name.size()), std::to_string(kMaxNameBytes)});
}

}  // namespace ExportSeparations
