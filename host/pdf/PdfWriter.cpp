/*
 * Checks the page lists, has a module loaded at run time build the PDF bytes, then puts them at
 * the path. The load is tried once per process, and its outcome, entry point or reason, serves
 * every later call. The module calls back into the host through the function table passed with
 * each build.
 */
#include "kerbix/PdfWriter.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "PdfWriterModule.h"
#include "TextOutline.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/HostFiles.h"

namespace kerbix_host {
namespace {

// Filled by position, so the order must match the members of WriterImports.
const pdf::WriterImports kImports{ArtBounds,     ArtName,          EmptyRect,       UnionRect,
                                  IntersectRect, LayersInPreorder, TextFrameOutline};

// The module's entry point, loaded on the first call; null with the reason when it cannot be.
struct LoadedWriter {
  pdf::BuildPdfFunction build = nullptr;
  std::string problem;
};

std::string ModulePath() {
  if (const char* named = std::getenv(kPdfWriterSetting)) return named;
  // If the link cannot be read, the directory is empty and just the module's name is left.
  std::error_code ec;
  return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / KERBIX_PDF_WRITER_NAME).string();
}

const LoadedWriter& Writer() {
  static const LoadedWriter writer = [] {
    LoadedWriter loaded;
    const std::string path = ModulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) loaded.build = reinterpret_cast<pdf::BuildPdfFunction>(dlsym(module, pdf::kBuildPdfEntry));
    if (!loaded.build) {
      // Covers a failed dlopen as well as a failed dlsym.
      const char* reason = dlerror();
      loaded.problem = "the PDF writer " + path + " cannot be loaded" +
                       (reason ? std::string(": ") + reason : std::string());
    }
    return loaded;
  }();
  return writer;
}

}  // namespace

bool WritePdfFile(const _AIDocument& document, const std::string& path, const std::vector<std::vector<int>>& pages,
                  const std::string& preset, std::string* problem) {
  // Indices count from 0: with three artboards, 2 passes and 3 is refused before any module is
  // loaded.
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
  // Reached only after a successful build, so a failed one leaves the file at path untouched.
  return ReplaceFile(path, bytes, problem);
}

}  // namespace kerbix_host
