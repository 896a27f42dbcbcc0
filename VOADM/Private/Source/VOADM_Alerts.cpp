/*
 * Shows the host's error, message and question alerts with translated, printf-style text. Each
 * function first asks for the suite and, when it gets none, returns at once with a fixed answer
 * and formats nothing. Otherwise FormatAlertText builds the text, and the suite's reply is mapped
 * to the answers used here.
 */
#include "VOADM_Alerts.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "AIUser.h"
#include "Loc.h"
#include "SuitePointers.h"
#include "VOADM_Item.h"
#include "VOADM_UserInteraction.h"

namespace qVOADM {
namespace internal {

// Translates, expands and cuts the text to kAlertTextSize bytes. A format without a percent sign
// is returned translated and uncut. A null format or a failed expansion gives an empty string.
std::string FormatAlertText(const char* format, va_list args) {
  if (!format) return std::string();
  const char* translated = LocTranslate(format);
  if (!translated) translated = format;
  if (!std::strchr(format, '%')) return translated;
  // A translation expanded with arguments it does not take would read what was never passed.
  if (!LOC_SameConversions(translated, format)) translated = format;
  std::string chosen = translated;  // the translation's buffer is not ours to keep
  std::vector<char> expanded(kAlertTextSize * 4 + 1);
  va_list copy;
  // Expansion uses up a va_list, so it works on a copy and leaves the caller's own intact.
  va_copy(copy, args);
  int length = std::vsnprintf(expanded.data(), expanded.size(), chosen.c_str(), copy);
  va_end(copy);
  if (length < 0) return std::string();
  char cut[kAlertTextSize];
  voadm_strncpy_utf8(cut, expanded.data(), sizeof cut);
  return cut;
}

}  // namespace internal

namespace {

// The suite's alerts, when the user may be asked at all.
AIUserSuite* AlertSuite() {
  if (!VOADM_InteractWithUser()) return nullptr;
  return sAIUser;
}

// Must be used directly in the variadic function, since va_start needs that function's last named
// parameter. It also declares the string named by its second argument.
#define VOADM_ALERT_TEXT(format, text)               \
  va_list args;                                      \
  va_start(args, format);                            \
  std::string text = internal::FormatAlertText(format, args); \
  va_end(args)

}  // namespace

void VOADM_ErrorAlert(const char* format, ...) {
  AIUserSuite* suite = AlertSuite();
  if (!suite) return;
  VOADM_ALERT_TEXT(format, text);
  suite->ErrorAlert(text.c_str());
}

void VOADM_MessageAlert(const char* format, ...) {
  AIUserSuite* suite = AlertSuite();
  if (!suite) return;
  VOADM_ALERT_TEXT(format, text);
  suite->MessageAlert(text.c_str());
}

namespace {

// Answers 0 and 1 pass through; every other value becomes 2.
int ThreeWay(int32_t answer) { return answer == 0 ? 0 : answer == 1 ? 1 : 2; }

}  // namespace

int VOADM_QuestionAlert(const char* format, ...) {
  AIUserSuite* suite = AlertSuite();
  if (!suite) return kVOADMAnswerCancel;
  VOADM_ALERT_TEXT(format, text);
  return ThreeWay(suite->QuestionAlert(text.c_str()));
}

int VOADM_YesNoAlert(const char* format, ...) {
  AIUserSuite* suite = AlertSuite();
  if (!suite) return kVOADMAnswerNo;
  VOADM_ALERT_TEXT(format, text);
  return ThreeWay(suite->YesNoAlert(text.c_str()));
}

int VOADM_OkCancelAlert(const char* key, bool okIsDefault, const char* format, ...) {
  AIUserSuite* suite = AlertSuite();
  if (!suite) return kVOADMNoAnswer;
  VOADM_ALERT_TEXT(format, text);
  return suite->OKCancelAlert(text.c_str(), okIsDefault, key) ? kVOADMAnswerOK : kVOADMAnswerCancelled;
}

}  // namespace qVOADM
