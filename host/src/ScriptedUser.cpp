/*
 * Answers questions from a queue of prepared answers, or with the asker's default kind once it is
 * empty, and logs each exchange.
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

}  // namespace kerbix_host
