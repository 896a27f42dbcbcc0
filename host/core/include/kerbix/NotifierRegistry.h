// The notifier suite's records and the host's notifications: sent now to every active notifier
// of a type, or queued by an action and delivered once the outermost call into the plug-in
// returns.
#pragma once
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

struct _AINotifier;

namespace kerbix_host {

class Host;

struct NotifierInfo {
  std::string name, type;
  bool active;
};

class NotifierRegistry {
 public:
  explicit NotifierRegistry(Host& host) : host_(host) {}

  // Sends the notification now to every active notifier of that type, in the order they were added.
  void Notify(const std::string& type, void* data = nullptr);
  // Notifications caused by an action: delivered once the outermost call into the plug-in returns;
  // a type already waiting is not queued twice.
  void Queue(std::string_view type);
  void DeliverQueued();
  bool AnyQueued() const { return !queued_.empty(); }

  // The plug-in's notifiers, in the order they were added.
  std::vector<NotifierInfo> List() const;
  // The report's "notifiers".
  void Report(nlohmann::ordered_json& report) const;

  // ---- the notifier suite's side: by type for delivery and in the order they were added
  _AINotifier* Add(const std::string& name, const std::string& type);
  const std::vector<_AINotifier*>& Records() const { return notifiers_; }

 private:
  Host& host_;
  std::vector<_AINotifier*> notifiers_;
  std::map<std::string, std::vector<_AINotifier*>> byType_;
  std::deque<std::string> queued_;
  bool delivering_ = false;
};

}  // namespace kerbix_host
