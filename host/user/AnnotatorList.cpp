#include "kerbix/AnnotatorList.h"

#include "kerbix/AnnotatorObjects.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"

namespace kerbix_host {

_AIAnnotator* AnnotatorList::Add(const std::string& name) {
  auto* record = host_.Make<_AIAnnotator>();
  record->name = name;
  annotators_.push_back(record);
  return record;
}

int AnnotatorList::Draw() {
  int drawn = 0;
  // Annotators added while the window is drawn wait for the next drawing.
  const std::vector<_AIAnnotator*> annotators = annotators_;
  for (_AIAnnotator* annotator : annotators) {
    if (!annotator->alive || !annotator->active) continue;
    auto* drawer = host_.Make<_AIAnnotatorDrawer>();
    AIAnnotatorMessage message{};
    message.d = host_.MessageData();
    message.annotator = annotator;
    message.view = host_.Docs().Current() ? host_.Docs().Current()->view : nullptr;
    message.drawer = drawer;
    host_.Send(kCallerAIAnnotation, kSelectorAIDrawAnnotation, &message);
    host_.Dispose(drawer);
    ++drawn;
  }
  return drawn;
}

}  // namespace kerbix_host
