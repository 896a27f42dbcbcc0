#include "kerbix/PdfExport.h"

#include <sys/stat.h>

#include "AIActionManager.h"
#include "AIUser.h"
#include "DocumentSuiteHelpers.h"
#include "PdfExportOptions.h"
#include "kerbix/ActionLog.h"
#include "kerbix/JobScript.h"
#include "kerbix/PdfWriter.h"

namespace kerbix_host {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

const std::vector<std::string>& PdfPresets() {
  static const std::vector<std::string> presets = {"[High Quality Print]", "Orbane Pelvo PDF Cut File"};
  return presets;
}

std::string CurrentPdfPreset(Host& host) { return host.PdfPreset().Current(); }

void RememberPdfPreset(Host& host, const std::string& preset) { host.PdfPreset().Remember(preset); }

AIErr ShowPdfOptionsDialog(Host& host, std::string* preset) {
  host.User().RecordAlert("pdf-options", "PDF Options");
  Answer answer = host.User().NextAnswer("pdf-options with " + CurrentPdfPreset(host), "cancel");
  if (answer.kind == "ok") {  // the preset the dialog shows
    *preset = CurrentPdfPreset(host);
    return kSPNoError;
  }
  if (answer.kind != "preset") return kCanceledErr;
  for (const std::string& known : PdfPresets())
    if (known == answer.text) {
      *preset = known;
      return kSPNoError;
    }
  // A person can only pick a preset the dialog lists: the script is wrong, not the plug-in.
  if (ScriptRun* run = CurrentScriptRun()) run->Fail("the PDF options dialog has no preset \"" + answer.text + "\"");
  return kCanceledErr;
}

AIErr ExportPdf(Host& host, const std::string& path, const PdfPageOptions& pages, const std::string& preset,
                bool replaceExisting, std::string* problem) {
  _AIDocument* doc = host.Docs().Current();
  if (!doc) {
    *problem = "no document is open";
    return kNoDocumentErr;
  }
  int count = static_cast<int>(doc->artboards.size());
  std::vector<int> artboards;
  if (pages.allArtboards) {
    for (int i = 0; i < count; ++i) artboards.push_back(i);
  } else if (!ParseArtboardRange(pages.range, count, artboards, problem)) {
    return kSPBadParameterError;
  }
  if (artboards.empty()) {
    *problem = "no artboard to write";
    return kSPBadParameterError;
  }
  std::vector<std::vector<int>> layout;
  if (pages.artboardPages)
    for (int artboard : artboards) layout.push_back({artboard});
  else
    layout.push_back(artboards);
  if (!replaceExisting && Exists(path)) {
    *problem = path + " exists";
    return kAIActionFailedErr;
  }
  if (!WritePdfFile(*doc, path, layout, preset, problem)) return kAIActionFailedErr;
  host.RecordFileWritten(path);
  return kSPNoError;
}

AIErr WriteDocumentWithOptions(AIFilePathRef file, const char* formatName, int32_t formatOptions,
                               AIBoolean replaceExisting, AIBoolean rememberOptions,
                               const AIDocumentWriteOptions* options) {
  const char* function = "WriteDocumentWithOptions";
  auto* path = H().Lookup<_AIFilePath>(file, function);
  if (!path) return kSPBadHandleError;
  if (!Required(formatName, function) || !Required(options, function)) return kSPBadParameterError;
  ActionLogEntry entry;
  entry.action = function;
  entry.parameters = {{"file", path->path},
                      {"format", formatName},
                      {"formatOptions", formatOptions},
                      {"replaceExisting", replaceExisting != 0},
                      {"rememberOptions", rememberOptions != 0},
                      {"artboardPages", options->artboardPages != 0},
                      {"allArtboards", options->allArtboards != 0},
                      {"range", options->range ? options->range : ""}};
  auto finish = [&](AIErr err, const std::string& problem) {
    entry.result = err;
    entry.problem = problem;
    LogAction(H(), entry);
    return err;
  };
  const int32_t needed = kWriteFormatWrite | kWriteFormatAsCopy;
  const int32_t known = needed | kWriteFormatShowOptions;
  if (std::string(formatName) != kAIPDFFileFormatName) return finish(kSPBadParameterError, "no such format");
  if ((formatOptions & needed) != needed || (formatOptions & ~known) != 0)
    return finish(kSPBadParameterError, "the host writes PDF only as a copy, with no further format options");
  if (options->reserved != 0) return finish(kSPBadParameterError, "the options' reserved field is not 0");
  if (path->path.empty() || path->path[0] != '/') return finish(kSPBadParameterError, "the file is not a full path");
  if (!H().Docs().Current()) return finish(kNoDocumentErr, "no document is open");
  if (TakeInjectedFailure(H(), function)) return finish(kAIActionFailedErr, "failure injected by the test");
  std::string preset = CurrentPdfPreset(H());
  if (formatOptions & kWriteFormatShowOptions) {
    AIErr err = ShowPdfOptionsDialog(H(), &preset);
    if (err) return finish(err, "the user cancelled the PDF options");
  }
  entry.parameters["preset"] = preset;
  PdfPageOptions pages;
  pages.artboardPages = options->artboardPages != 0;
  pages.allArtboards = options->allArtboards != 0;
  pages.range = options->range ? options->range : "";
  std::string problem;
  AIErr err = ExportPdf(H(), path->path, pages, preset, replaceExisting != 0, &problem);
  if (err) return finish(err, problem);
  if (rememberOptions) RememberPdfPreset(H(), preset);
  return finish(kSPNoError, "");
}

}  // namespace kerbix_host
