// "AI Action Manager Suite": parameter blocks of the host's actions, and the actions the host
// plays: saving the current document under a name or to its file, closing, opening, and the export
// as PDF. Every action is logged with its parameters and result; the notifications it causes are
// queued, so the plug-in hears of them only after its call into the host has returned.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "AIActionManager.h"
#include "AIDocumentList.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/ActionLog.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/PdfExport.h"
#include "kerbix/PdfPresetChoice.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {

// Only the member that kind names carries the value; the others keep their defaults.
struct ActionParameter {
  enum Kind { kText, kInteger, kBoolean } kind = kText;
  std::string text;
  int32_t integer = 0;
  bool boolean = false;
};

}  // namespace kerbix_host

// Being a HostObject lets the host make it, check handles to it in Lookup and dispose of it.
struct _AIActionParamValue : kerbix_host::HostObject {
  std::map<ActionParamKeyID, kerbix_host::ActionParameter> values;
};

namespace kerbix_host {
namespace {

using Parameters = std::map<ActionParamKeyID, ActionParameter>;

// The host's own extension for its documents.
constexpr const char* kDocumentExtension = ".sdoc";

// Turns a key into its four characters, highest byte first: 0x6E616D65 gives "name". The mask
// keeps one byte of each shifted value.
std::string KeyText(ActionParamKeyID key) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((key >> shift) & 0xFF);
  return text;
}

// The map yields its keys in ascending order and ordered_json keeps that order, so equal
// parameters give equal reports whatever order they were set in.
nlohmann::ordered_json ParametersReport(const Parameters& parameters) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) {
    std::string name = KeyText(key);
    if (value.kind == ActionParameter::kText) out[name] = value.text;
    else if (value.kind == ActionParameter::kInteger) out[name] = value.integer;
    else out[name] = value.boolean;
  }
  return out;
}

bool EndsWithNoCase(const std::string& text, const std::string& end) {
  // Without this test the start of the comparison would lie before the beginning of the text.
  if (end.size() > text.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                std::tolower(static_cast<unsigned char>(b)); });
}

// One action being played: its parameters, checked as they are read, and its outcome.
class Play {
 public:
  // The parameters are held by reference and must outlive the Play. The report for the log is
  // taken at once, so it also shows parameters the action never reads.
  Play(const std::string& action, int32_t dialogMode, const Parameters& parameters)
      : parameters_(parameters) {
    entry_.action = action;
    entry_.dialogMode = dialogMode;
    entry_.parameters = ParametersReport(parameters);
  }

  // A parameter of that kind; a missing one is absent (false), one of another kind a failure.
  bool Text(ActionParamKeyID key, std::string* text) {
    // When nothing is found the target stays untouched, so a default put there beforehand holds.
    const ActionParameter* found = Get(key, ActionParameter::kText);
    if (found) *text = found->text;
    return found != nullptr;
  }
  bool Integer(ActionParamKeyID key, int32_t* number) {
    const ActionParameter* found = Get(key, ActionParameter::kInteger);
    if (found) *number = found->integer;
    return found != nullptr;
  }
  // A value of another kind also gives the default, so the caller has to ask Malformed() before
  // acting on the answer.
  bool Flag(ActionParamKeyID key, bool byDefault) {
    const ActionParameter* found = Get(key, ActionParameter::kBoolean);
    return found ? found->boolean : byDefault;
  }
  // A full path in the required text 'name'.
  bool Path(std::string* path) {
    // If 'name' is there but of another kind, Get has recorded that already and this Fail changes
    // nothing.
    if (!Text(kActionKeyName, path)) return Fail(kSPBadParameterError, "no 'name'");
    if (path->empty() || (*path)[0] != '/') return Fail(kSPBadParameterError, "'name' is not a full path");
    return true;
  }
  // Tells a parameter of the wrong kind from an absent one, which the readers answer alike.
  // Optional parameters need this test after they are read.
  bool Malformed() const { return malformed_; }
  // The first failure is kept and later ones are ignored, so the log names the cause and not what
  // followed from it. The result is always false so that a check can return it directly.
  bool Fail(AIErr err, const std::string& problem) {
    if (!entry_.result) {
      entry_.result = err;
      entry_.problem = problem;
    }
    return false;
  }
  AIErr Result() const { return entry_.result; }
  // Logging here gives one entry for each action played, whichever way it ends, including those
  // refused before they start. It also puts the entry after everything the action itself did.
  ~Play() { LogAction(H(), entry_); }

 private:
  const ActionParameter* Get(ActionParamKeyID key, ActionParameter::Kind kind) {
    auto it = parameters_.find(key);
    if (it == parameters_.end()) return nullptr;
    if (it->second.kind != kind) {
      malformed_ = true;
      Fail(kSPBadParameterError, "'" + KeyText(key) + "' is of another kind");
      return nullptr;
    }
    return &it->second;
  }

  const Parameters& parameters_;
  ActionLogEntry entry_;
  bool malformed_ = false;
};

// A null answer has already been recorded as the failure, so callers just return.
_AIDocument* Current(Play& play) {
  _AIDocument* doc = H().Docs().Current();
  if (!doc) play.Fail(kAIActionFailedErr, "no document is open");
  return doc;
}

void SaveDocumentAs(Play& play) {
  std::string path;
  if (!play.Path(&path)) return;
  // The value is dropped, but reading it checks its kind, which the next line asks about.
  play.Flag(kActionKeyFormatParameters, false);  // the host's format has no options to ask for
  if (play.Malformed()) return;
  _AIDocument* doc = Current(play);
  if (!doc) return;
  // "/a/b" becomes "/a/b.sdoc", while "/a/b.SDOC" stays as it is.
  if (!EndsWithNoCase(path, kDocumentExtension)) path += kDocumentExtension;
  std::string problem;
  if (!H().Docs().SaveAs(doc, path, &problem)) play.Fail(kAIActionFailedErr, problem);
}

// Reads no parameters; if some were given they appear in the log only.
void SaveDocument(Play& play) {
  _AIDocument* doc = Current(play);
  if (!doc) return;
  std::string problem;
  if (!H().Docs().Save(doc, &problem)) play.Fail(kAIActionFailedErr, problem);
}

void CloseDocument(Play& play) {
  bool all = play.Flag(kActionKeyAllDocuments, false);
  bool save = play.Flag(kActionKeySaveChanges, false);
  // This must come before any closing: a save flag of the wrong kind reads as false, and the
  // documents would be closed without being saved.
  if (play.Malformed()) return;
  // A current document is required for closing all of them too, so the action fails when none is
  // open.
  _AIDocument* doc = Current(play);
  if (!doc) return;
  // The list is the action's own copy, so the loops do not depend on what closing does to the
  // host's list.
  std::vector<_AIDocument*> closing = all ? H().Docs().All() : std::vector<_AIDocument*>{doc};
  std::string problem;
  // Nothing is closed unless every document to be saved first could be.
  if (save)
    for (_AIDocument* each : closing)
      if (each->modified && !H().Docs().Save(each, &problem)) {
        // Documents saved before the failing one stay saved, but all of them stay open.
        play.Fail(kAIActionFailedErr, problem);
        return;
      }
  for (_AIDocument* each : closing) H().Docs().Close(each);
}

void OpenDocument(Play& play) {
  std::string path;
  if (!play.Path(&path)) return;
  int32_t model = 0;
  // Whether a model was given is kept apart from its value, so that an absent one is not checked
  // as 0.
  bool hasModel = play.Integer(kActionKeyColorModel, &model);
  if (play.Malformed()) return;
  // Checked before Open, so a wrong model does not leave a document open behind a failed action.
  if (hasModel && model != kDocRGBColor && model != kDocCMYKColor) {
    play.Fail(kSPBadParameterError, "'colr' is no colour model");
    return;
  }
  std::string problem;
  _AIDocument* doc = H().Docs().Open(path, &problem);
  if (!doc) {
    play.Fail(kAIActionFailedErr, problem);
    return;
  }
  // The model given takes the place of the one the document was opened with.
  if (hasModel) doc->colorModel = static_cast<AIColorModel>(model);
}

void ExportDocument(Play& play) {
  std::string path, format, extension;
  if (!play.Path(&path)) return;
  if (!play.Text(kActionKeyFormat, &format)) {
    // Text answers false for a missing format and for one of another kind; the latter has its own
    // message already.
    if (!play.Malformed()) play.Fail(kSPBadParameterError, "no 'frmt'");
    return;
  }
  // Optional: without it the extension stays empty and the path is used as given.
  play.Text(kActionKeyExtension, &extension);
  PdfPageOptions pages;
  // Both flags count as set when absent, and the range keeps the default of PdfPageOptions.
  pages.artboardPages = play.Flag(kActionKeyArtboardPages, true);
  pages.allArtboards = play.Flag(kActionKeyAllArtboards, true);
  play.Text(kActionKeyArtboardRange, &pages.range);
  // One test covers the four optional parameters read above, and has to precede their use.
  if (play.Malformed()) return;
  if (format != kAIPDFFileFormatName) {
    play.Fail(kSPBadParameterError, "the host has no format \"" + format + "\"");
    return;
  }
  // Only tests that a document is open; ExportPdf is given the host, not the document.
  if (!Current(play)) return;
  // The extension is passed without its dot: "/a/b" with "pdf" becomes "/a/b.pdf", and "/a/b.PDF"
  // is left alone.
  if (!extension.empty() && !EndsWithNoCase(path, "." + extension)) path += "." + extension;
  std::string problem;
  // Exports write over what is there, as saving does; the plug-in asks the user before.
  AIErr err = ExportPdf(H(), path, pages, H().PdfPreset().Current(), true, &problem);
  if (err) play.Fail(err, problem);
}

// Built on the first call and kept from then on. An action without a row here is answered as not
// found.
const std::map<std::string, void (*)(Play&)>& Actions() {
  static const std::map<std::string, void (*)(Play&)> actions = {
      {kActionSaveDocumentAs, SaveDocumentAs}, {kActionSaveDocument, SaveDocument},
      {kActionCloseDocument, CloseDocument},   {kActionOpenDocument, OpenDocument},
      {kActionExportDocument, ExportDocument}};
  return actions;
}

AIErr PlayHostAction(const std::string& name, ActionDialogMode dialogMode, const Parameters& parameters) {
  Play play(name, dialogMode, parameters);
  auto action = Actions().find(name);
  // The injected failure is asked for last, so a call with an unknown name or a bad dialog mode
  // does not reach it. Whatever happens, the outcome is recorded in the Play and not returned by
  // the action.
  if (action == Actions().end()) play.Fail(kSPNotFoundError, "the host has no such action");
  else if (dialogMode < kActionDialogOn || dialogMode > kActionDialogNone)
    play.Fail(kSPBadParameterError, "no dialog mode " + std::to_string(dialogMode));
  else if (TakeInjectedFailure(H(), name))
    play.Fail(kAIActionFailedErr, "failure injected by the test");
  else
    action->second(play);
  // The result is copied out before the Play is destroyed and writes its log entry.
  return play.Result();
}

// The new block is empty and lives until the plug-in passes it to AIDeleteActionParamValue.
AIErr AINewActionParamValue(AIActionParamValueRef* value) {
  if (!Required(value, "AINewActionParamValue")) return kSPBadParameterError;
  *value = H().Make<_AIActionParamValue>();
  return kSPNoError;
}

AIErr AIDeleteActionParamValue(AIActionParamValueRef value) {
  auto* record = H().Lookup<_AIActionParamValue>(value, "AIDeleteActionParamValue");
  if (!record) return kSPBadHandleError;
  H().Dispose(record);
  return kSPNoError;
}

// The parameter of that key and kind, or the answer why there is none.
AIErr Find(AIActionParamValueRef value, ActionParamKeyID key, ActionParameter::Kind kind, const void* out,
           const char* function, const ActionParameter** found) {
  // The handle is checked before the output pointer, and both before the key. The pointer is taken
  // as untyped so that the three getters can share this test.
  auto* record = H().Lookup<_AIActionParamValue>(value, function);
  if (!record) return kSPBadHandleError;
  if (!Required(out, function)) return kSPBadParameterError;
  auto it = record->values.find(key);
  // A missing key and one of another kind get different errors, and nothing is converted: an
  // integer asked for as text is a bad parameter. In both cases *found is left alone.
  if (it == record->values.end()) return kSPNotFoundError;
  if (it->second.kind != kind) return kSPBadParameterError;
  *found = &it->second;
  return kSPNoError;
}

AIErr Store(AIActionParamValueRef value, ActionParamKeyID key, const ActionParameter& parameter,
            const char* function) {
  auto* record = H().Lookup<_AIActionParamValue>(value, function);
  if (!record) return kSPBadHandleError;
  // Replaces the whole parameter, its kind included, so a key that held text can be set to an
  // integer.
  record->values[key] = parameter;
  return kSPNoError;
}

AIErr AIActionGetStringUS(AIActionParamValueRef value, ActionParamKeyID key, AIUnicodeStringRef text) {
  const ActionParameter* found = nullptr;
  AIErr err = Find(value, key, ActionParameter::kText, text, "AIActionGetStringUS", &found);
  if (err) return err;
  return WriteString(text, "AIActionGetStringUS", found->text) ? kSPNoError : kSPBadHandleError;
}

AIErr AIActionSetStringUS(AIActionParamValueRef value, ActionParamKeyID key, AIUnicodeStringRef text) {
  ActionParameter parameter;
  parameter.kind = ActionParameter::kText;
  // The string is read before Store looks at the block, so with both handles bad the string is the
  // one reported.
  if (!ReadString(text, "AIActionSetStringUS", parameter.text)) return kSPBadHandleError;
  return Store(value, key, parameter, "AIActionSetStringUS");
}

AIErr AIActionGetInteger(AIActionParamValueRef value, ActionParamKeyID key, int32_t* number) {
  const ActionParameter* found = nullptr;
  AIErr err = Find(value, key, ActionParameter::kInteger, number, "AIActionGetInteger", &found);
  if (err) return err;
  *number = found->integer;
  return kSPNoError;
}

AIErr AIActionSetInteger(AIActionParamValueRef value, ActionParamKeyID key, int32_t number) {
  ActionParameter parameter;
  parameter.kind = ActionParameter::kInteger;
  parameter.integer = number;
  return Store(value, key, parameter, "AIActionSetInteger");
}

AIErr AIActionGetBoolean(AIActionParamValueRef value, ActionParamKeyID key, AIBoolean* flag) {
  const ActionParameter* found = nullptr;
  AIErr err = Find(value, key, ActionParameter::kBoolean, flag, "AIActionGetBoolean", &found);
  if (err) return err;
  *flag = found->boolean;
  return kSPNoError;
}

AIErr AIActionSetBoolean(AIActionParamValueRef value, ActionParamKeyID key, AIBoolean flag) {
  ActionParameter parameter;
  parameter.kind = ActionParameter::kBoolean;
  // Any nonzero value counts as true, so a 2 passed in is read back as 1.
  parameter.boolean = flag != 0;
  return Store(value, key, parameter, "AIActionSetBoolean");
}

AIErr PlayActionEvent(const char* actionName, ActionDialogMode dialogMode, AIActionParamValueRef parameters) {
  if (!Required(actionName, "PlayActionEvent")) return kSPBadParameterError;
  auto* record = H().Lookup<_AIActionParamValue>(parameters, "PlayActionEvent");
  if (!record) return kSPBadHandleError;
  // The action works on the block's own map, not on a copy. The block stays with the plug-in
  // afterwards and can be used for another action.
  return PlayHostAction(actionName, dialogMode, record->values);
}

AIErr GetLastActionProblem(AIUnicodeStringRef problem) {
  // A finished action has written its entry before PlayActionEvent returns, so the plug-in can ask
  // for the reason right after a failed call.
  const ActionLogEntry* last = H().Actions().Last();
  // After a success, or before the first action, the answer is an empty text and not an error.
  const std::string text = last && last->result != kSPNoError ? last->problem : "";
  return WriteString(problem, "GetLastActionProblem", text) ? kSPNoError : kSPBadHandleError;
}

// Matched to the suite's members by position, so the order here has to follow the suite's
// declaration.
const AIActionManagerSuite kActionManager = {AINewActionParamValue, AIDeleteActionParamValue, AIActionGetStringUS,
                                             AIActionSetStringUS,   AIActionGetInteger,       AIActionSetInteger,
                                             AIActionGetBoolean,    AIActionSetBoolean,       PlayActionEvent,
                                             GetLastActionProblem};

}  // namespace

// The row points to the table above, which lasts as long as the program.
std::vector<SuiteRow> ActionManagerSuiteRows() { return {{kAIActionManagerSuite, &kActionManager}}; }

}  // namespace kerbix_host
