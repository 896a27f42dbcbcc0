/*
 * Reads an artboard's name, position and ruler origin through one helper that fetches a fresh list
 * and property set for each read. The object keeps just an index, so an object that was built
 * without error can still throw later if the document has fewer artboards by then.
 */
#include "Artboard.h"

#include "Exceptions.h"
#include "ai/ArtboardList.h"

namespace Orbane {
namespace AIPluginWrappers {
namespace {

// An inch is 72 points or 25.4 mm, so this is 25.4 / 72.
constexpr double kMillimetresPerPoint = 0.35277777777777775;

// Reads the index-th artboard's properties afresh, or throws ParameterError.
template <class Read>
auto WithProperties(uint64_t index, Read read) {
  try {
    ai::ArtboardList list;
    // Compared in 64 bits, before the cast below narrows index to 32.
    if (index >= static_cast<uint64_t>(list.GetCount())) throw Exceptions::ParameterError();
    ai::ArtboardProperties properties;
    list.GetArtboardProperties(static_cast<int32_t>(index), properties);
    return read(properties);
  } catch (const ai::Error&) {
    // The ParameterError thrown above is no ai::Error and passes by this handler.
    throw Exceptions::ParameterError();
  }
}

}  // namespace

Artboard::Artboard(uint64_t index) : fIndex(index) {
  WithProperties(index, [](ai::ArtboardProperties&) { return 0; });
}

std::string Artboard::getName() const {
  return WithProperties(fIndex, [](ai::ArtboardProperties& p) { return p.GetName().as_UTF8(); });
}

void Artboard::getBounds(AIDoubleRect& bounds) const {
  bounds = WithProperties(fIndex, [](ai::ArtboardProperties& p) { return p.GetPosition(); });
}

void Artboard::getBounds(double& left, double& bottom, double& right, double& top) const {
  AIDoubleRect bounds{};
  getBounds(bounds);
  left = bounds.left * kMillimetresPerPoint;
  bottom = bounds.bottom * kMillimetresPerPoint;
  right = bounds.right * kMillimetresPerPoint;
  top = bounds.top * kMillimetresPerPoint;
}

void Artboard::getRulerOrigin(double& x, double& y) const {
  AIRealPoint origin = WithProperties(fIndex, [](ai::ArtboardProperties& p) { return p.GetRulerOrigin(); });
  x = origin.h * kMillimetresPerPoint;
  y = origin.v * kMillimetresPerPoint;
}

}  // namespace AIPluginWrappers
}  // namespace Orbane
