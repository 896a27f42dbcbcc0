/*
 * Gives out scripted answers in the order they were queued, falls back to the asker's default kind
 * once the queue is empty, and writes the recorded alerts into the report.
 */
#include "kerbix/ScriptedUser.h"

#include "kerbix/Host.h"

namespace kerbix_host {

Answer ScriptedUser::NextAnswer(const std::string& whatIsAsked, const std::string& defaultKind) {
  Answer answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  } else {
    answer.kind = defaultKind;
  }
  host_.Log("ask " + whatIsAsked + " -> " + answer.kind);
  return answer;
}

void ScriptedUser::Report(nlohmann::ordered_json& report) const {
  report["alerts"] = nlohmann::json::array();
  for (const Alert& a : alerts_) report["alerts"].push_back({{"kind", a.kind}, {"text", a.text}});
}

}  // namespace kerbix_host
