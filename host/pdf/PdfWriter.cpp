#include "kerbix/PdfWriter.h"

#include <dlfcn.h>

#include "PdfWriterModule.h"
#include "TextOutline.h"
#include "kerbix/Document.h"
#include "kerbix/HostFiles.h"

namespace kerbix_host {
namespace {

const pdf::WriterImports kImports{ArtBounds,     ArtName,          EmptyRect,       UnionRect,
                                  IntersectRect, LayersInPreorder, TextFrameOutline};

// The module's entry point, loaded on the first call; null with the reason when it cannot be.
struct LoadedWriter {
  pdf::BuildPdfFunction build = nullptr;
  std::string problem;
};

const LoadedWriter& Writer() {
  static const LoadedWriter writer = [] {
    LoadedWriter loaded;
    void* module = dlopen(KERBIX_PDF_WRITER_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (module) loaded.build = reinterpret_cast<pdf::BuildPdfFunction>(dlsym(module, pdf::kBuildPdfEntry));
    if (!loaded.build) {
      const char* reason = dlerror();
      loaded.problem = std::string("the PDF writer ") + KERBIX_PDF_WRITER_MODULE + " cannot be loaded" +
                       (reason ? std::string(": ") + reason : std::string());
    }
    return loaded;
  }();
  return writer;
}

}  // namespace

bool WritePdfFile(const _AIDocument& document, const std::string& path, const std::vector<std::vector<int>>& pages,
                  const std::string& preset, std::string* problem) {
  for (const auto& page : pages)
    for (int artboard : page)
      if (page.empty() || artboard < 0 || artboard >= static_cast<int>(document.artboards.size())) {
        *problem = "no such artboard";
        return false;
      }
  if (pages.empty()) {
    *problem = "no page to write";
    return false;
  }
  const LoadedWriter& writer = Writer();
  if (!writer.build) {
    *problem = writer.problem;
    return false;
  }
  std::string bytes;
  if (!writer.build(&kImports, document, pages, preset, &bytes, problem)) return false;
  return ReplaceFile(path, bytes, problem);
}

}  // namespace kerbix_host
