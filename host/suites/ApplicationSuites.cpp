// "AI Runtime Suite" (the host's version) and "AI Undo Suite" (the Edit menu's undo and redo texts).
#include "AIRuntime.h"
#include "AIUndo.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/AppState.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {
namespace {

// Answers two small suites from the host's own state. The version getters share VersionPart, which
// picks one element of the configured appVersion: index 0 is major, 1 is minor and 2 is revision.
// SetUndoTextUS passes both menu texts to the app state and to the log. ApplicationSuiteRows pairs
// each table with its suite name.
AIErr VersionPart(int32_t* out, size_t part, const char* function) {
  if (!Required(out, function)) return kSPBadParameterError;
  *out = H().Setup().appVersion[part];
  return kSPNoError;
}

AIErr GetAppMajorVersion(int32_t* major) { return VersionPart(major, 0, "GetAppMajorVersion"); }
AIErr GetAppMinorVersion(int32_t* minor) { return VersionPart(minor, 1, "GetAppMinorVersion"); }
AIErr GetAppRevisionVersion(int32_t* revision) { return VersionPart(revision, 2, "GetAppRevisionVersion"); }

const AIRuntimeSuite kRuntime = {GetAppMajorVersion, GetAppMinorVersion, GetAppRevisionVersion};

AIErr SetUndoTextUS(AIUnicodeStringRef undoText, AIUnicodeStringRef redoText) {
  std::string undo, redo;
  // Both strings are read before either is stored, so one bad handle leaves the earlier pair of
  // texts in place.
  if (!ReadString(undoText, "SetUndoTextUS", undo) || !ReadString(redoText, "SetUndoTextUS", redo))
    return kSPBadHandleError;
  H().App().SetUndoTexts(undo, redo);
  H().Log("undo-text " + undo + " | " + redo);
  return kSPNoError;
}

const AIUndoSuite kUndo = {SetUndoTextUS};

}  // namespace

std::vector<SuiteRow> ApplicationSuiteRows() { return {{kAIRuntimeSuite, &kRuntime}, {kAIUndoSuite, &kUndo}}; }

}  // namespace kerbix_host
