// The scripted user: everything the host would ask a person takes its answer from a queue that a
// test or the job script fills; what was shown is recorded.
#pragma once
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kerbix_host {

class Host;

// What the scripted user answers next.
struct Answer {
  std::string kind;  // yes, no, ok, cancel, folder, preset, color
  std::string text;  // folder path or preset name
  double r = 0, g = 0, b = 0;
};

struct Alert {
  std::string kind;
  std::string text;
};

class ScriptedUser {
 public:
  explicit ScriptedUser(Host& host) : host_(host) {}

  void QueueAnswer(Answer answer) { answers_.push_back(std::move(answer)); }
  // The next answer; a dialog with nothing queued gets the default kind given.
  Answer NextAnswer(const std::string& whatIsAsked, const std::string& defaultKind);
  size_t PendingAnswers() const { return answers_.size(); }
  // An answer no person could give (a choice the dialog does not offer): the one who answered is
  // wrong, not the plug-in. Told to what the host was made with (the script runner fails the script).
  void ImpossibleAnswer(const std::string& why) {
    if (impossible_) impossible_(why);
  }
  void OnImpossibleAnswer(std::function<void(const std::string&)> told) { impossible_ = std::move(told); }
  void RecordAlert(const std::string& kind, const std::string& text) { alerts_.push_back({kind, text}); }
  const std::vector<Alert>& Alerts() const { return alerts_; }
  // The report's "alerts".
  void Report(nlohmann::ordered_json& report) const;

 private:
  Host& host_;
  std::deque<Answer> answers_;
  std::vector<Alert> alerts_;
  std::function<void(const std::string&)> impossible_;
};

}  // namespace kerbix_host
