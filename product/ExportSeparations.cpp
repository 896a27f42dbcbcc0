#include "ExportSeparations.h"

#include "AICustomColor.h"
#include "AIPathStyle.h"
#include "Qel_ArtIterator.h"
#include "SuitePointers.h"
#include "Utilities.h"

namespace ExportSeparations {
namespace {

// The custom colour the paint is made of, when the files name a separation after it: every custom
// colour, spot or process, but the registration colour, whose separation is "All".
std::optional<Unwritable> Separation(AIBoolean painted, const AIColor& color) {
  if (!painted || color.kind != kCustomColor || !color.c.c.color) return std::nullopt;
  AICustomColor definition{};
  if (sAICustomColor->GetCustomColor(color.c.c.color, &definition) != kSPNoError) return std::nullopt;
  if (definition.flag & kCustomRegistrationColor) return std::nullopt;
  ai::UnicodeString name("");
  if (sAICustomColor->GetCustomColorName(color.c.c.color, name.ref()) != kSPNoError) return std::nullopt;
  try {
    return Unwritable{name.as_UTF8(), (definition.flag & kCustomSpotColor) != 0, false};
  } catch (const ai::Error&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<Unwritable> FindUnwritable() {
  if (!sAIPathStyle || !sAICustomColor) return std::nullopt;
  Qel_ArtIterator iterator;
  AIArtHandle art = nullptr;
  while (iterator.Next(art)) {
    AIPathStyle style{};
    if (sAIPathStyle->GetPathStyle(art, &style) != kSPNoError) continue;
    for (std::optional<Unwritable> colour : {Separation(style.fillPaint, style.fill.color),
                                             Separation(style.strokePaint, style.stroke.color)}) {
      if (!colour || colour->name.size() <= kMaxNameBytes) continue;
      std::string lineType;
      colour->lineType = Utilities::CheckPathStyle(art, lineType) && lineType == colour->name;
      return colour;
    }
  }
  return std::nullopt;
}

std::string RefusalText(const Unwritable& colour) {
  const char* kind = colour.lineType ? "The line type" : colour.spot ? "The spot colour" : "The custom colour";
  return std::string(kind) + " \"" + colour.name + "\" cannot be exported: its name has " +
         std::to_string(colour.name.size()) + " bytes, and a separation in a PDF file is named with at most " +
         std::to_string(kMaxNameBytes) + ". Give it a shorter name and export again.";
}

}  // namespace ExportSeparations
