// The document suite's PDF write: its checks, the host's PDF options dialog it may show, and the
// record of the action; the writing itself is the PDF export's.
#include "AIActionManager.h"
#include "AIUser.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/ActionLog.h"
#include "kerbix/Documents.h"
#include "kerbix/PdfExport.h"
#include "kerbix/PdfPresetChoice.h"
#include "kerbix/ScriptedUser.h"

namespace kerbix_host {
namespace {

// The host's PDF options dialog: the scripted user answers `preset NAME` (one of PdfPresets) or
// cancels. kCanceledErr when cancelled.
AIErr ShowPdfOptionsDialog(Host& host, std::string* preset) {
  // The alert is recorded before an answer is taken, so even a cancelled dialog leaves a trace.
  host.User().RecordAlert("pdf-options", "PDF Options");
  Answer answer = host.User().NextAnswer("pdf-options with " + host.PdfPreset().Current(), "cancel");
  if (answer.kind == "ok") {  // the preset the dialog shows
    *preset = host.PdfPreset().Current();
    return kSPNoError;
  }
  // An answer of another kind than "ok" or "preset" counts as cancelling, and the caller's preset
  // is left as it was.
  if (answer.kind != "preset") return kCanceledErr;
  // The scripted name must equal a listed preset exactly, including case.
  for (const std::string& known : PdfPresets())
    if (known == answer.text) {
      *preset = known;
      return kSPNoError;
    }
  // A person can only pick a preset the dialog lists: the script is wrong, not the plug-in.
  host.User().ImpossibleAnswer("the PDF options dialog has no preset \"" + answer.text + "\"");
  return kCanceledErr;
}

}  // namespace

// A bad file handle or a null argument returns at once and leaves no action record. From the
// definition of finish on, each exit goes through it, so a call that gets that far is logged once,
// whether it succeeds or is refused.
AIErr WriteDocumentWithOptions(AIFilePathRef file, const char* formatName, int32_t formatOptions,
                               AIBoolean replaceExisting, AIBoolean rememberOptions,
                               const AIDocumentWriteOptions* options) {
  const char* function = "WriteDocumentWithOptions";
  auto* path = H().Lookup<_AIFilePath>(file, function);
  if (!path) return kSPBadHandleError;
  if (!Required(formatName, function) || !Required(options, function)) return kSPBadParameterError;
  ActionLogEntry entry;
  entry.action = function;
  // The parameters are captured before they are judged, so a refused write still logs what was
  // asked for. A null range is logged as an empty string.
  entry.parameters = {{"file", path->path},
                      {"format", formatName},
                      {"formatOptions", formatOptions},
                      {"replaceExisting", replaceExisting != 0},
                      {"rememberOptions", rememberOptions != 0},
                      {"artboardPages", options->artboardPages != 0},
                      {"allArtboards", options->allArtboards != 0},
                      {"range", options->range ? options->range : ""}};
  // Captures entry by reference, so parameters added later, such as the preset, are in the logged
  // record too.
  auto finish = [&](AIErr err, const std::string& problem) {
    entry.result = err;
    entry.problem = problem;
    LogAction(H(), entry);
    return err;
  };
  const int32_t needed = kWriteFormatWrite | kWriteFormatAsCopy;
  const int32_t known = needed | kWriteFormatShowOptions;
  if (std::string(formatName) != kAIPDFFileFormatName) return finish(kSPBadParameterError, "no such format");
  // Both needed bits must be set and only the show-options bit may join them. Write alone fails
  // the first test; write, as-copy and one unknown bit pass the first and fail the second.
  if ((formatOptions & needed) != needed || (formatOptions & ~known) != 0)
    return finish(kSPBadParameterError, "the host writes PDF only as a copy, with no further format options");
  if (options->reserved != 0) return finish(kSPBadParameterError, "the options' reserved field is not 0");
  // Only the leading slash is tested: "/tmp/a.pdf" passes and "tmp/a.pdf" is refused.
  if (path->path.empty() || path->path[0] != '/') return finish(kSPBadParameterError, "the file is not a full path");
  if (!H().Docs().Current()) return finish(kNoDocumentErr, "no document is open");
  // Asked for only after the argument and document checks, so an invalid call reports its own
  // error rather than the injected one.
  if (TakeInjectedFailure(H(), function)) return finish(kAIActionFailedErr, "failure injected by the test");
  // Without the dialog the current preset is used; with it, this value is the start that the
  // answer may replace.
  std::string preset = H().PdfPreset().Current();
  if (formatOptions & kWriteFormatShowOptions) {
    AIErr err = ShowPdfOptionsDialog(H(), &preset);
    if (err) return finish(err, "the user cancelled the PDF options");
  }
  // Added only once the choice is final, so the record of a cancelled or earlier refused write has
  // no preset.
  entry.parameters["preset"] = preset;
  PdfPageOptions pages;
  pages.artboardPages = options->artboardPages != 0;
  pages.allArtboards = options->allArtboards != 0;
  pages.range = options->range ? options->range : "";
  std::string problem;
  AIErr err = ExportPdf(H(), path->path, pages, preset, replaceExisting != 0, &problem);
  if (err) return finish(err, problem);
  // Reached only after a successful export, so a failed write does not change the remembered
  // preset.
  if (rememberOptions) H().PdfPreset().Remember(preset);
  return finish(kSPNoError, "");
}

}  // namespace kerbix_host
