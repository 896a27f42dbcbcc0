// "AI User Suite": the plug-in's cursor pictures, the progress text, and the choosers, the
// colour picker and the alerts, which the scripted user answers. Each dialog is recorded as an
// alert of its kind ("folder-chooser", "save-chooser", "open-chooser", "color-picker", "error",
// "message", "question", "yes-no", "ok-cancel") with its title or text, and what the user
// answered goes to the call log.
#include <cmath>

#include "AIUser.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/AppState.h"
#include "kerbix/PanelDock.h"
#include "kerbix/PluginReference.h"
#include "kerbix/ScriptedUser.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/ToolPanel.h"

namespace kerbix_host {
namespace {

// The record made here belongs to the plug-in until it calls DisposeCursorResourceMgr. A bad
// plug-in reference leaves the manager null.
AIErr CreateCursorResourceMgr(SPPluginRef plugin, AICursorResourceMgr* manager) {
  if (!manager) {
    H().Violation("CreateCursorResourceMgr: null argument");
    return kSPBadParameterError;
  }
  *manager = nullptr;
  if (!H().Plugin().Check(plugin, "CreateCursorResourceMgr")) return kSPBadHandleError;
  *manager = H().Make<_AICursor>();
  return kSPNoError;
}

// The manager only has to be a live one; nothing is read from it, and the resource ID is taken as
// given.
AIErr SetCursor(int32_t resourceID, AICursorResourceMgr manager) {
  if (!H().Lookup<_AICursor>(manager, "SetCursor")) return kSPBadHandleError;
  // Compared before the new ID is stored, so the log gets a line only when the cursor changes and
  // not for each repeated call.
  if (resourceID != H().Tools().CursorID()) H().Log("setCursor " + std::to_string(resourceID));
  H().Tools().SetCursorID(resourceID);
  return kSPNoError;
}

AIErr DisposeCursorResourceMgr(AICursorResourceMgr manager) {
  auto* record = H().Lookup<_AICursor>(manager, "DisposeCursorResourceMgr");
  if (!record) return kSPBadHandleError;
  H().Dispose(record);
  // The cursor goes back to 0 whichever manager set it. Setting 7, disposing of the manager and
  // setting 7 through another one therefore logs 7 twice.
  H().Tools().SetCursorID(0);
  return kSPNoError;
}

AIErr SetProgressText(AIUnicodeStringRef text) {
  std::string shown;
  if (!ReadString(text, "SetProgressText", shown)) return kSPBadHandleError;
  H().App().SetProgressText(shown);
  H().Log("progress " + shown);
  return kSPNoError;
}

// What every chooser takes: its title, the folder it opens in (may be null) and the path object
// that receives the choice.
struct Chooser {
  std::string title, folder;
  // Points at the plug-in's own path object and is not owned here. It is null until ReadChooser
  // succeeds, and Choose writes through it without a test.
  _AIFilePath* result = nullptr;
};

// Fills the chooser step by step, so after a false return it may be half filled and must not go to
// Choose. Callers report a false return as a bad handle.
bool ReadChooser(AIUnicodeStringRef title, AIFilePathRef defaultFolder, AIFilePathRef result, const char* function,
                 Chooser* chooser) {
  if (!ReadString(title, function, chooser->title)) return false;
  // A null folder is allowed and leaves the folder text empty, which Choose then leaves out of the
  // question; a folder that is given but unknown fails the call.
  if (defaultFolder) {
    auto* folder = H().Lookup<_AIFilePath>(defaultFolder, function);
    if (!folder) return false;
    chooser->folder = folder->path;
  }
  chooser->result = H().Lookup<_AIFilePath>(result, function);
  return chooser->result != nullptr;
}

// Shows the chooser to the scripted user; an answer of the kind wanted is the choice, anything
// else cancels.
AIErr Choose(const Chooser& chooser, const char* kind, const std::string& details, const char* answerKind) {
  H().User().RecordAlert(kind, chooser.title);
  // Builds the question the scripted user is asked, for example: save-chooser "Export" for *.pdf
  // proposing job.pdf in /out. The details bring their own leading space.
  std::string asked = std::string(kind) + " \"" + chooser.title + "\"" + details;
  if (!chooser.folder.empty()) asked += " in " + chooser.folder;
  Answer answer = H().User().NextAnswer(asked, "cancel");
  // An answer of the wrong kind cancels as well, such as "file" to a folder chooser, and so does
  // the right kind with an empty path. The plug-in's path object keeps its old path in each case.
  if (answer.kind != answerKind || answer.text.empty()) return kCanceledErr;
  chooser.result->path = answer.text;
  return kSPNoError;
}

AIErr GetDirectoryDialog(AIUnicodeStringRef title, AIFilePathRef defaultFolder, AIFilePathRef folder) {
  Chooser chooser;
  if (!ReadChooser(title, defaultFolder, folder, "GetDirectoryDialog", &chooser)) return kSPBadHandleError;
  return Choose(chooser, "folder-chooser", "", "folder");
}

// Does the work for both the save and the open dialog, which differ only in the kind recorded and
// the function named in messages.
AIErr FileDialog(AIUnicodeStringRef title, const char* filter, AIFilePathRef defaultFolder,
                 AIUnicodeStringRef defaultName, AIFilePathRef file, const char* kind, const char* function) {
  Chooser chooser;
  std::string name;
  if (!ReadChooser(title, defaultFolder, file, function, &chooser) || !ReadString(defaultName, function, name))
    return kSPBadHandleError;
  std::string details;
  // A null filter and an empty one are treated alike: the question does not mention a filter.
  if (filter && *filter) details += " for " + std::string(filter);
  if (!name.empty()) details += " proposing " + name;
  return Choose(chooser, kind, details, "file");
}

AIErr PutFileDialog(AIUnicodeStringRef title, const char* filter, AIFilePathRef defaultFolder,
                    AIUnicodeStringRef defaultName, AIFilePathRef file) {
  return FileDialog(title, filter, defaultFolder, defaultName, file, "save-chooser", "PutFileDialog");
}

AIErr GetFileDialog(AIUnicodeStringRef title, const char* filter, AIFilePathRef defaultFolder,
                    AIUnicodeStringRef defaultName, AIFilePathRef file) {
  return FileDialog(title, filter, defaultFolder, defaultName, file, "open-chooser", "GetFileDialog");
}

// Clamps before scaling, because a value beyond 65535 would wrap in 16 bits: 1.2 gives 65535, and
// 0.5 gives 32767.5, rounded up to 32768. fmax returns the other operand for a NaN, so a NaN
// becomes 0.
uint16_t Channel(double fraction) {
  return static_cast<uint16_t>(std::lround(std::fmin(std::fmax(fraction, 0.0), 1.0) * 65535.0));
}

// The scripted user's colour is given as three fractions from 0 to 1; "ok" keeps the colour shown.
AIErr EditInOriginalColorPicker(AIPoint where, AIRGBColor* color) {
  if (!Required(color, "EditInOriginalColorPicker")) return kSPBadParameterError;
  H().User().RecordAlert("color-picker", "");
  // The colour is read as well as written: the caller must fill it in first, as the question shows
  // it as the starting colour.
  Answer answer = H().User().NextAnswer("color-picker at " + std::to_string(where.h) + " " + std::to_string(where.v) +
                                     " from " + std::to_string(color->red) + " " + std::to_string(color->green) +
                                     " " + std::to_string(color->blue),
                                 "cancel");
  // Success without a write, so the caller's colour stands. An answer that is neither "ok" nor
  // "color" cancels, also without a write.
  if (answer.kind == "ok") return kSPNoError;
  if (answer.kind != "color") return kCanceledErr;
  *color = AIRGBColor{Channel(answer.r), Channel(answer.g), Channel(answer.b)};
  return kSPNoError;
}

AIErr GetAIUIScaleFactor(AIReal* scale) {
  if (!Required(scale, "GetAIUIScaleFactor")) return kSPBadParameterError;
  *scale = H().Dock().UIScaleFactor();
  return kSPNoError;
}

// The scripted user's answer to an alert of that kind; nothing queued answers "cancel".
std::string AnswerAlert(const char* kind, const char* text) {
  std::string shown = text ? text : "";
  H().User().RecordAlert(kind, shown);
  // Only the kind of the answer is passed on; its text and colour are dropped, as alerts have no
  // use for them.
  return H().User().NextAnswer(std::string(kind) + " \"" + shown + "\"", "cancel").kind;
}

bool ReadAlertText(const char* text, const char* function) {
  if (text) return true;
  H().Violation(std::string(function) + ": null text");
  return false;
}

// The scripted user is asked here too, which records the alert, but the answer is dropped because
// the caller has no choice to act on.
AIErr ErrorAlert(const char* text) {
  if (!ReadAlertText(text, "ErrorAlert")) return kSPBadParameterError;
  AnswerAlert("error", text);
  return kSPNoError;
}

AIErr MessageAlert(const char* text) {
  if (!ReadAlertText(text, "MessageAlert")) return kSPBadParameterError;
  AnswerAlert("message", text);
  return kSPNoError;
}

// The result has no room for an error code, so a null text gives the cancel answer after the
// violation is recorded. An answer other than "yes" or "no" also counts as cancel.
int32_t QuestionAlert(const char* text) {
  if (!ReadAlertText(text, "QuestionAlert")) return kAIAnswerCancel;
  std::string answer = AnswerAlert("question", text);
  return answer == "yes" ? kAIAnswerYes : answer == "no" ? kAIAnswerNo : kAIAnswerCancel;
}

// There is no cancel here: with nothing queued, the default "cancel" comes out as no, and so does
// a null text.
int32_t YesNoAlert(const char* text) {
  if (!ReadAlertText(text, "YesNoAlert")) return kAIAnswerNo;
  return AnswerAlert("yes-no", text) == "yes" ? kAIAnswerYes : kAIAnswerNo;
}

// The default button and the key are only logged; they do not decide the result, so with nothing
// queued the answer is false even when OK is the default. Both "ok" and "yes" count as agreement.
AIBoolean OKCancelAlert(const char* text, AIBoolean okIsDefault, const char* key) {
  if (!ReadAlertText(text, "OKCancelAlert")) return false;
  H().Log(std::string("okCancelAlert default ") + (okIsDefault ? "ok" : "cancel") + " key " + (key ? key : "(null)"));
  std::string answer = AnswerAlert("ok-cancel", text);
  return answer == "ok" || answer == "yes";
}

// Writes the counts to the log only and leaves the text set by SetProgressText as it is.
void UpdateProgress(int32_t current, int32_t total) {
  H().Log("progress " + std::to_string(current) + " of " + std::to_string(total));
}

// The stand-in's user never cancels a running work.
AIBoolean Cancel() { return false; }

// Matched by position, and several neighbours share a signature: PutFileDialog and GetFileDialog,
// ErrorAlert and MessageAlert, QuestionAlert and YesNoAlert. The compiler would not notice if two
// of these were swapped.
const AIUserSuite kUser = {CreateCursorResourceMgr, SetCursor,     DisposeCursorResourceMgr,
                           SetProgressText,         GetDirectoryDialog, PutFileDialog,
                           GetFileDialog,           EditInOriginalColorPicker, GetAIUIScaleFactor,
                           ErrorAlert,              MessageAlert,  QuestionAlert, YesNoAlert, OKCancelAlert,
                           UpdateProgress,          Cancel};

}  // namespace

std::vector<SuiteRow> UserSuiteRows() { return {{kAIUserSuite, &kUser}}; }

}  // namespace kerbix_host
