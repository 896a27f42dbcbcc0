// Alerts: a translated, formatted text shown in one of the host's own alert boxes ("AI User
// Suite"). None shows anything while the host allows no interaction; each then answers its fixed
// value at once.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>

namespace qVOADM {

// The answers of VOADM_QuestionAlert and VOADM_YesNoAlert.
enum VOADM_AlertAnswer : int { kVOADMAnswerNo = 0, kVOADMAnswerYes = 1, kVOADMAnswerCancel = 2 };
// The answers of VOADM_OkCancelAlert; kVOADMNoAnswer also when nobody was asked.
enum VOADM_OkCancelAnswer : int { kVOADMNoAnswer = 0, kVOADMAnswerOK = 1, kVOADMAnswerCancelled = 2 };

void VOADM_ErrorAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
void VOADM_MessageAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Yes, No or Cancel; kVOADMAnswerCancel without interaction.
int VOADM_QuestionAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Yes or No; kVOADMAnswerNo without interaction.
int VOADM_YesNoAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
// OK or Cancel; text goes to the host unchanged beside the message.
int VOADM_OkCancelAlert(const char* text, bool okIsDefault, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

namespace internal {

// The size of the buffer an alert text is formatted into, its terminating zero included.
constexpr size_t kAlertTextSize = 512;

// The alert's text: the translation of format (used only when it takes the same arguments as
// format), expanded with the arguments when format holds a "%", cut at a whole UTF-8 character
// to fit kAlertTextSize.
std::string FormatAlertText(const char* format, va_list args);

}  // namespace internal
}  // namespace qVOADM
