#include "Utilities.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "AIDocument.h"
#include "AIDocumentTypes.h"
#include "Qel_AIArt.h"
#include "Qel_AILayer.h"
#include "SuitePointers.h"
#include "VOADM_MessageDialog.h"

namespace {

constexpr const char* kRegmarkLayerTitle = "Regmark";
// The bounds of what is shown of the art, guides left out.
constexpr int32_t kArtworkBoundsOptions = kNoHiddenArt | kNoGuides;
// Points of artwork per step of the quantity slider, in an ordinary document.
constexpr double kPointsPerSliderStep = 144;
constexpr int kMinimumSliderRange = 10;
constexpr int kSliderRangeWithoutArtwork = 12;

}  // namespace

AIErr Utilities::GetArtsBounds(AIDoubleRect& bounds) {
  AIDoubleRect all{1e10, -1e11, -1e11, 1e10};
  Qel_LayerIterator layers;
  Qel_AILayer layer;
  while (layers.Next(layer)) {
    char title[128] = {};
    AIErr err = layer.GetLayerTitleUTF8(title, sizeof title);
    if (err != kSPNoError) return err;
    if (strcasecmp(title, kRegmarkLayerTitle) == 0) continue;
    // Every layer has its art group; one without contributes nothing.
    AIArtHandle group = layer.GetFirstArtOfLayer();
    if (!group) continue;
    AIRealRect part{};
    err = Qel_AIArt(group).GetArtTransformBounds(nullptr, kArtworkBoundsOptions, part);
    if (err != kSPNoError) return err;
    all.left = std::min(all.left, part.left);
    all.top = std::max(all.top, part.top);
    all.right = std::max(all.right, part.right);
    all.bottom = std::min(all.bottom, part.bottom);
  }
  bounds = all;
  return all.left < all.right && all.bottom < all.top ? kSPNoError : kNoArtworkBoundsErr;
}

int Utilities::GetSliderRange() {
  AIDoubleRect bounds{};
  if (GetArtsBounds(bounds) != kSPNoError) return kSliderRangeWithoutArtwork;
  double extent = std::max(bounds.right - bounds.left, bounds.top - bounds.bottom);
  double steps = std::trunc(extent / (kPointsPerSliderStep / GetDocumentScale()));
  if (steps < kMinimumSliderRange + 1) return kMinimumSliderRange;
  return static_cast<int>(std::min(steps, static_cast<double>(INT_MAX)));
}

long Utilities::SliderValueToQuantity(double value) {
  return static_cast<long>(std::trunc((GetSliderRange() - 2) * value)) + 2;
}

double Utilities::QuantityToSliderValue(long quantity) {
  return static_cast<double>(quantity - 2) / (GetSliderRange() - 2);
}

double Utilities::GetDocumentScale() {
  AIReal scale = 1;
  if (!sAIDocument || sAIDocument->GetDocumentScale(&scale) != kSPNoError) return 1;
  return scale;
}

void Utilities::ShowWarningMessage(const char* message) {
  qVOADM::VOADM_CriticalMessageDialog dialog("", message, "OK");
}

bool Utilities::PathExists(const std::string& path) {
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status);
}

bool Utilities::MakeDirectory(const std::string& path) {
  // Standard permissions: the folders are the user's, whatever other users of the machine may do.
  std::error_code ec;
  bool created = std::filesystem::create_directories(path, ec);
  return created && !ec;
}
