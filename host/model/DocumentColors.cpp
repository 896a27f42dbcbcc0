// Path styles, colours (custom colours among them) and swatches of a document.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtTreeInternals.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentColors.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Host.h"

namespace kerbix_host {
namespace {

// The kind is tested first, so the custom colour member is read only when the colour really holds
// one. Tint plays no part in the match.
bool UsesColor(const AIColor& color, const _AICustomColor* custom) {
  return color.kind == kCustomColor && color.c.c.color == custom;
}

// Lab (D65) to sRGB, each channel 0 to 1.
AIThreeColorStyle LabToRGB(const AILabColorStyle& lab) {
  auto finv = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3 * (6.0 / 29.0) * (6.0 / 29.0) * (t - 4.0 / 29.0); };
  // Lightness 0 gives fy = 16/116 = 4/29, which finv maps to 0, so black stays black; lightness
  // 100 with a and b at 0 gives 1 for all three, the white point itself.
  double fy = (lab.l + 16) / 116, fx = fy + lab.a / 500, fz = fy - lab.b / 200;
  double x = 0.95047 * finv(fx), y = finv(fy), z = 1.08883 * finv(fz);
  double lin[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
                   0.0557 * x - 0.2040 * y + 1.0570 * z};
  double out[3];
  for (int i = 0; i < 3; ++i) {
    // Negative values take the linear branch, so pow never gets a negative base.
    double v = lin[i] <= 0.0031308 ? 12.92 * lin[i] : 1.055 * std::pow(lin[i], 1 / 2.4) - 0.055;
    // Lab can describe colours that sRGB cannot show; their channels land outside 0 to 1 and are
    // cut to the nearest end.
    out[i] = std::clamp(v, 0.0, 1.0);
  }
  return {out[0], out[1], out[2]};
}

}  // namespace

uint16_t ClampChannel(double value) {
  // Written as a negated test so that NaN also gives 0. Both range tests come before the cast,
  // which is undefined for values that do not fit; fractions are dropped, so 1.9 gives 1.
  if (!(value > 0)) return 0;
  if (value >= 65535) return 65535;
  return static_cast<uint16_t>(value);
}
// ---------------------------------------------------------------- path styles and colours

AIPathStyle DefaultPathStyle() {
  AIPathStyle style{};
  style.fill.color.kind = kNoneColor;
  style.stroke.color.kind = kNoneColor;
  style.stroke.width = 1;
  style.stroke.miterLimit = 4;
  style.resolution = 800;
  return style;
}

// Plain kinds carry no handle and pass at once. Custom colours and patterns must resolve through
// the host's look-up and belong to doc, and a handle from another document is reported under the
// caller's function name.
bool CheckColor(const _AIDocument* doc, const AIColor& color, const char* function) {
  switch (color.kind) {
    case kGrayColor:
    case kFourColor:
    case kThreeColor:
    case kNoneColor:
      return true;
    case kCustomColor: {
      auto* custom = H().Lookup<_AICustomColor>(color.c.c.color, function);
      if (!custom) return false;
      if (custom->document != doc) {
        H().Violation(std::string(function) + ": custom colour of another document");
        return false;
      }
      return true;
    }
    case kPattern: {
      auto* pattern = H().Lookup<_AIPattern>(color.c.p.pattern, function);
      if (!pattern) return false;
      // A pattern record marked as a symbol is refused as well, even when it belongs to this
      // document.
      if (pattern->document != doc || pattern->symbol) {
        H().Violation(std::string(function) + ": not a pattern of this document");
        return false;
      }
      return true;
    }
    // An unknown kind is refused without a violation being reported here.
    default:
      return false;
  }
}

// Builds a plain colour that looks like the custom one at this tint: 0 is full strength and 1
// leaves no ink, or white in RGB.
AIColor NonGlobal(const _AICustomColor* custom, double tint) {
  AIColor out{};
  const AICustomColor& d = custom->definition;
  double keep = 1 - tint;
  switch (d.kind) {
    case kCustomFourColor:
      out.kind = kFourColor;
      // Inks scale directly: cyan 0.8 at tint 0.25 becomes 0.8 * 0.75 = 0.6.
      out.c.f = {d.c.f.cyan * keep, d.c.f.magenta * keep, d.c.f.yellow * keep, d.c.f.black * keep};
      break;
    case kCustomThreeColor:
      out.kind = kThreeColor;
      // RGB fades towards white, so the distance from 1 is scaled: red 0.2 at tint 0.25 becomes 1
      // - 0.8 * 0.75 = 0.4.
      out.c.rgb = {1 - (1 - d.c.rgb.red) * keep, 1 - (1 - d.c.rgb.green) * keep, 1 - (1 - d.c.rgb.blue) * keep};
      break;
    // Every other kind is read as Lab and leaves as RGB.
    default: {
      AIThreeColorStyle rgb = LabToRGB(d.c.lab);
      out.kind = kThreeColor;
      out.c.rgb = {1 - (1 - rgb.red) * keep, 1 - (1 - rgb.green) * keep, 1 - (1 - rgb.blue) * keep};
    }
  }
  return out;
}

_AICustomColor* NewCustomColor(_AIDocument* doc, const AICustomColor& definition, const std::string& name) {
  auto* color = H().Make<_AICustomColor>();
  color->document = doc;
  color->definition = definition;
  color->name = name;
  doc->customColors.push_back(color);
  Changed(doc);
  return color;
}

// Looks only at the fills and strokes of art; a swatch holding the colour does not count as use.
bool CustomColorInUse(const _AICustomColor* custom) {
  bool used = false;
  EachArt(custom->document, [&](_AIArt* art) {
    if (UsesColor(art->style.fill.color, custom) || UsesColor(art->style.stroke.color, custom)) used = true;
  });
  return used;
}

AIErr DeleteCustomColor(_AICustomColor* custom) {
  _AIDocument* doc = custom->document;
  // Refused before anything is touched, so its uses stay as they were.
  if (custom == doc->registration) return kSPBadParameterError;
  auto replace = [&](AIColor& color) {
    // Each use keeps its own tint, so two objects at different tints get different plain colours.
    if (UsesColor(color, custom)) color = NonGlobal(custom, color.c.c.tint);
  };
  EachArt(doc, [&](_AIArt* art) {
    replace(art->style.fill.color);
    replace(art->style.stroke.color);
  });
  for (_AISwatch* swatch : doc->swatches->swatches) replace(swatch->color);
  auto& list = doc->customColors;
  // Uses are replaced and the list entry erased before the disposal, because NonGlobal still reads
  // the definition and no pointer to the record may remain in them.
  list.erase(std::remove(list.begin(), list.end(), custom), list.end());
  H().Dispose(custom);
  Changed(doc);
  return kSPNoError;
}

// ---------------------------------------------------------------- swatches

_AISwatch* NewSwatch(_AISwatchList* list, size_t index) {
  auto* swatch = H().Make<_AISwatch>();
  swatch->list = list;
  swatch->color.kind = kNoneColor;
  auto& swatches = list->swatches;
  // An index past the end appends: index 10 in a list of 3 inserts at 3.
  swatches.insert(swatches.begin() + static_cast<std::ptrdiff_t>(std::min(index, swatches.size())), swatch);
  Changed(list->document);
  return swatch;
}

// Membership lives in each swatch's group pointer, so the result follows the order of the swatch
// list.
std::vector<_AISwatch*> SwatchesOf(const _AISwatchGroup* group) {
  std::vector<_AISwatch*> out;
  for (_AISwatch* swatch : group->list->swatches)
    if (swatch->group == group) out.push_back(swatch);
  return out;
}

_AISwatchGroup* NewSwatchGroup(_AISwatchList* list, int32_t kind, int32_t position) {
  auto* group = H().Make<_AISwatchGroup>();
  group->list = list;
  group->kind = kind;
  auto& groups = list->groups;
  // A negative position means the end. With 4 groups, -1 and 9 both give 4, while 2 inserts before
  // the third.
  size_t at = position < 0 ? groups.size() : std::min(static_cast<size_t>(position), groups.size());
  groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(at), group);
  Changed(list->document);
  return group;
}

}  // namespace kerbix_host
