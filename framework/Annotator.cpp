/*
 * Registers an annotator with the host and passes the host's draw and invalidate messages to two
 * virtual-style handlers, which by default report them as not handled. The handle marks a live
 * registration: the constructor sets it and unInstallAIAnnotator clears it.
 */
#include "Annotator.h"

#include <cstring>

#include "AIDocumentView.h"
#include "FrameworkErrors.h"
#include "Qel_AIPlugin.h"
#include "SuitePointers.h"

namespace Orbane {
namespace AIPluginWrappers {

Annotator::Annotator(Qel_AIPlugin& plugin) : fPlugin(&plugin) {
  if (!plugin.GetPluginSelf() || !sAIAnnotator) return;
  AIAnnotatorHandle handle = nullptr;
  // On failure the object exists but is neither known to the plug-in nor active.
  if (sAIAnnotator->AddAnnotator(plugin.GetPluginSelf(), "Some Annotator", &handle) || !handle) return;
  fHandle = handle;
  plugin.addAnnotator(this);
  sAIAnnotator->SetAnnotatorActive(fHandle, true);
}

Annotator::~Annotator() {
  // The plug-in is called here, so it must still exist while fPlugin is set.
  if (fPlugin) fPlugin->removeAnnotator(this);
}

AIErr Annotator::drawAnnotation(AIAnnotatorMessage const&) { return kQelMessageNotHandledErr; }

AIErr Annotator::invalidateAnnotation(AIAnnotatorMessage const&) { return kQelMessageNotHandledErr; }

AIErr Annotator::message(const char*, const char* selector, AIAnnotatorMessage const& msg) {
  if (selector && std::strcmp(selector, kSelectorAIDrawAnnotation) == 0) return drawAnnotation(msg);
  if (selector && std::strcmp(selector, kSelectorAIInvalidateAnnotation) == 0) return invalidateAnnotation(msg);
  return kQelMessageNotHandledErr;
}

void Annotator::unInstallAIAnnotator() {
  if (!fHandle) return;
  if (sAIAnnotator) sAIAnnotator->SetAnnotatorActive(fHandle, false);
  // Clearing the handle makes a second call do nothing.
  fHandle = nullptr;
}

void Annotator::artworkCoordinatesToViewCoordinates(AIDoubleRect const& artwork, AIRect& view) {
  if (!sAIDocumentView) return;
  // With an offset of 10, a left edge of 110 is converted as 100.
  AIRealPoint leftTop{artwork.left - fOffsetH, artwork.top - fOffsetV};
  AIRealPoint rightBottom{artwork.right - fOffsetH, artwork.bottom - fOffsetV};
  AIPoint a{}, b{};
  // Both corners are converted before view is touched, so a failure leaves it whole.
  if (sAIDocumentView->ArtworkPointToViewPoint(nullptr, &leftTop, &a) ||
      sAIDocumentView->ArtworkPointToViewPoint(nullptr, &rightBottom, &b))
    return;
  view.left = a.h;
  view.top = a.v;
  view.right = b.h;
  view.bottom = b.v;
}

}  // namespace AIPluginWrappers
}  // namespace Orbane
