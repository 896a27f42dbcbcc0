#include "kerbix/NotifierRegistry.h"

#include <algorithm>

#include "AINotifier.h"
#include "kerbix/CoreRecords.h"
#include "kerbix/Host.h"

namespace kerbix_host {

void NotifierRegistry::Notify(const std::string& type, void* notifyData) {
  if (!host_.Running()) return;
  host_.Log("notify " + type);
  auto ofType = byType_.find(type);
  if (ofType == byType_.end()) return;
  // Notifiers added while this one is delivered wait for the next notification.
  const std::vector<_AINotifier*> targets = ofType->second;
  for (_AINotifier* n : targets) {
    if (!n->alive || !n->active || !host_.Running()) continue;
    AINotifierMessage message;
    message.d = host_.MessageData();
    message.notifier = n;
    message.type = n->type.c_str();
    message.notifyData = notifyData;
    host_.Send(kCallerAINotify, kSelectorAINotify, &message);
  }
}

void NotifierRegistry::Queue(std::string_view type) {
  // Called on every change the plug-in makes: the type is made a string only when it is new.
  if (std::find(queued_.begin(), queued_.end(), type) == queued_.end()) queued_.emplace_back(type);
}

void NotifierRegistry::DeliverQueued() {
  if (delivering_) return;
  delivering_ = true;
  // A notifier that changes the document on every notification would be told of its own change
  // for ever: past this many deliveries in a row the host stops and calls it a violation.
  constexpr int kMostInARow = 1000;
  int delivered = 0;
  while (!queued_.empty()) {
    std::string type = queued_.front();
    queued_.pop_front();
    if (++delivered > kMostInARow) {
      host_.Violation("notifications do not settle: \"" + type + "\" was queued again after " +
                      std::to_string(kMostInARow) + " deliveries in a row");
      queued_.clear();
      break;
    }
    Notify(type);
  }
  delivering_ = false;
}

_AINotifier* NotifierRegistry::Add(const std::string& name, const std::string& type) {
  auto* record = host_.Make<_AINotifier>();
  record->name = name;
  record->type = type;
  notifiers_.push_back(record);
  byType_[type].push_back(record);
  return record;
}

std::vector<NotifierInfo> NotifierRegistry::List() const {
  std::vector<NotifierInfo> out;
  for (const _AINotifier* n : notifiers_) out.push_back({n->name, n->type, n->active});
  return out;
}

void NotifierRegistry::Report(nlohmann::ordered_json& report) const {
  report["notifiers"] = nlohmann::json::array();
  for (const auto& n : List())
    report["notifiers"].push_back({{"name", n.name}, {"type", n.type}, {"active", n.active}});
}

}  // namespace kerbix_host
