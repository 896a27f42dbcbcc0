#include "Annotator.h"

#include <cstring>

#include "FrameworkErrors.h"
#include "Qel_AIPlugin.h"

namespace Orbane {
namespace AIPluginWrappers {

// Installing with the host's annotator suite comes with the annotator suites; until then an
// annotator has no handle and is not listed.
Annotator::Annotator(Qel_AIPlugin& plugin) : fPlugin(&plugin) {}

Annotator::~Annotator() {
  if (fPlugin) fPlugin->removeAnnotator(this);
}

AIErr Annotator::drawAnnotation(AIAnnotatorMessage const&) { return kQelMessageNotHandledErr; }

AIErr Annotator::invalidateAnnotation(AIAnnotatorMessage const&) { return kQelMessageNotHandledErr; }

AIErr Annotator::message(const char*, const char* selector, AIAnnotatorMessage const& msg) {
  if (selector && std::strcmp(selector, kSelectorAIDrawAnnotation) == 0) return drawAnnotation(msg);
  if (selector && std::strcmp(selector, kSelectorAIInvalidateAnnotation) == 0) return invalidateAnnotation(msg);
  return kQelMessageNotHandledErr;
}

void Annotator::unInstallAIAnnotator() { fHandle = nullptr; }

}  // namespace AIPluginWrappers
}  // namespace Orbane
