// The job export as the user runs it (print files, then cut files) of n rectangles on a number of
// artboards, against the host's PDF writer writing the same files alone; and the host's PDF write
// of one page against a minimal writer of the same content stream, its growth judged on its
// instructions where valgrind is installed (Instructions.cpp).
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <charconv>

#include "Bench.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/PdfWriter.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

// The PDF files an export run writes, written by the host's PDF writer alone from the user's
// document: per run the preset file (every artboard) and its files: the print file with every
// artboard a page, the cut files one per artboard when there are several.
void WriteFilesAlone(const _AIDocument& doc, const std::filesystem::path& dir) {
  std::vector<std::vector<int>> every;
  for (size_t i = 0; i < doc.artboards.size(); ++i) every.push_back({static_cast<int>(i)});
  std::string problem;
  auto write = [&](const std::string& name, const std::vector<std::vector<int>>& pages) {
    if (!WritePdfFile(doc, (dir / name).string(), pages, "[High Quality Print]", &problem)) Fail(problem);
  };
  write("print-preset.pdf", every);
  write("Job-PRINT.pdf", every);
  write("cut-preset.pdf", every);
  if (every.size() == 1) {
    write("Job-CUT.pdf", every);
  } else {
    for (size_t i = 0; i < every.size(); ++i) write(std::to_string(i + 1) + "Job-CUT.pdf", {every[i]});
  }
}

void AppendNumber(std::string& out, double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  const char* last = ec == std::errc() ? end : text;
  while (last > text && last[-1] == '0') --last;
  if (last > text && last[-1] == '.') --last;
  out.append(text, static_cast<size_t>(last - text));
  out += ' ';
}

// The least a writer of one page of the document's paths does: a colour, a width and the path
// operators per path (a line for a straight segment) in one content stream, one page through
// qpdf, written to the file.
void MinimalPdf(const _AIDocument& doc, const std::string& file) {
  std::string content;
  std::function<void(const _AIArt*)> paths = [&](const _AIArt* art) {
    for (auto it = art->children.rbegin(); it != art->children.rend(); ++it) paths(*it);
    if (art->type != kPathArt || art->segments.empty()) return;
    content += "0 0 0 1 K ";
    AppendNumber(content, art->style.stroke.width);
    content += "w\n";
    const auto& s = art->segments;
    AppendNumber(content, s[0].p.h);
    AppendNumber(content, s[0].p.v);
    content += "m\n";
    for (size_t i = 1; i <= s.size(); ++i) {
      if (i == s.size() && !art->closed) break;
      const AIPathSegment &a = s[i - 1], &b = s[i % s.size()];
      const bool straight = a.out.h == a.p.h && a.out.v == a.p.v && b.in.h == b.p.h && b.in.v == b.p.v;
      if (straight) {
        AppendNumber(content, b.p.h);
        AppendNumber(content, b.p.v);
        content += "l\n";
        continue;
      }
      for (const AIRealPoint& p : {a.out, b.in, b.p}) {
        AppendNumber(content, p.h);
        AppendNumber(content, p.v);
      }
      content += "c\n";
    }
    content += art->closed ? "h S\n" : "S\n";
  };
  for (auto it = doc.layers.rbegin(); it != doc.layers.rend(); ++it) paths((*it)->group);
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
  page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
  page.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 800 800]"));
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
  page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
  QPDFWriter writer(pdf, file.c_str());
  writer.setDeterministicID(true);
  writer.write();
}

// The host's PDF write of the document's first artboard as one page.
void WritePage(const _AIDocument& doc, const std::string& file) {
  std::string problem;
  if (!WritePdfFile(doc, file, {{0}}, "[High Quality Print]", &problem)) Fail(problem);
}

// The instructions of the one-page write, whose growth is judged on them: some tenths of a second
// at the largest size. Written once first, as in the timed runs, which write it after the export.
// And those of the largest document's export, its target: some seconds, some minutes counted.
void Count(const Context& context, Counts& counts) {
  const std::string file = (context.folder / "count-page.pdf").string();
  for (size_t k = 0; k < context.documents.size(); ++k) {
    Host host;
    Start(host);
    Run(host, Rectangles(context.documents[k]));
    const _AIDocument& doc = *host.Docs().Current();
    counts.Add("host's PDF write, one page", k, Counted([&] { WritePage(doc, file); }, [&] { WritePage(doc, file); }));
    host.Shutdown();
  }
  const size_t largest = context.documents.size() - 1;
  const std::filesystem::path dir = context.folder / "count-export";
  for (const char* sub : {"doc", "print", "cut"}) std::filesystem::create_directories(dir / sub);
  Host host;
  Start(host);
  Run(host, Rectangles(context.documents[largest]));
  Run(host, "save-as " + (dir / "doc" / "Job.sdoc").string() + "\n");
  Run(host, kShowExportPalette + ChooseExportFolders(dir / "print", dir / "cut"));
  counts.Add("job export (print and cut runs)", largest, Counted(nullptr, [&] { Run(host, kExportRuns); }));
  host.Shutdown();
  std::filesystem::remove_all(dir);
}

void Export(const Context& context, Results& results) {
  const std::vector<int>& sizes = context.documents;
  const std::vector<int> artboards = {1, 4, 16};
  struct Drawing {
    int paths, artboards;
  };
  std::vector<Drawing> drawings;
  for (int n : sizes) drawings.push_back({n, 1});
  for (int a : artboards)
    if (a != 1) drawings.push_back({10000, a});
  Samples e(drawings.size()), f(drawings.size()), w(sizes.size()), mw(sizes.size());  // one page: one artboard
  const std::filesystem::path dir = context.folder / "export";
  // One export of drawing k in a host of its own, then the files alone and the one-page writes.
  struct Times {
    double exported, alone, page, minimal;
  };
  auto once = [&](size_t k) {
    std::filesystem::remove_all(dir);
    for (const char* sub : {"doc", "print", "cut", "alone"}) std::filesystem::create_directories(dir / sub);
    Host host;
    Start(host);
    Run(host, Rectangles(drawings[k].paths, nullptr, drawings[k].artboards));
    Run(host, "save-as " + (dir / "doc" / "Job.sdoc").string() + "\n");
    Run(host, kShowExportPalette + ChooseExportFolders(dir / "print", dir / "cut"));
    Times times{};
    times.exported = CpuSeconds([&] { Run(host, kExportRuns); });
    if (std::filesystem::is_empty(dir / "print") || std::filesystem::is_empty(dir / "cut"))
      Fail("the export wrote no files at " + std::to_string(drawings[k].paths) + " paths");
    const _AIDocument& doc = *host.Docs().Current();
    times.alone = CpuSeconds([&] { WriteFilesAlone(doc, dir / "alone"); });
    if (drawings[k].artboards == 1) {
      const std::string file = (dir / "alone" / "page.pdf").string();
      times.page = CpuSeconds([&] { WritePage(doc, file); });
      times.minimal = CpuSeconds([&] { MinimalPdf(doc, file); });
    }
    host.Shutdown();
    return times;
  };
  // The drawings of 10,000 paths on several artboards, each export a second or two, run as often as
  // the light operations (the artboards' ratio to the files is close to its target). The largest
  // document's export, of some fifteen seconds, runs in the first kHeavyRuns rounds only, and the
  // next size's, a tenth of its paths, in the same rounds, each time exported ten times, its figures
  // the mean: a sample as long as the largest's, which sees the same passing load. One export of a
  // second and a half took 1.0 s or 1.8 s as the machine's load came and went, and the growth
  // against single ones read 8.5x to 12.6x from one run of the bench to the next.
  const size_t largest = sizes.size() - 1, next = largest - 1;
  constexpr int kExportsOfNext = 10;
  for (int run = 0; run < kRuns; ++run)
    for (size_t k = 0; k < drawings.size(); ++k) {
      if ((k == largest || k == next) && run >= kHeavyRuns) continue;
      const int exports = k == next ? kExportsOfNext : 1;
      Times mean{};
      for (int i = 0; i < exports; ++i) {
        const Times times = once(k);
        mean.exported += times.exported / exports;
        mean.alone += times.alone / exports;
        mean.page += times.page / exports;
        mean.minimal += times.minimal / exports;
      }
      e.Add(k, mean.exported);
      f.Add(k, mean.alone);
      if (drawings[k].artboards == 1) {
        w.Add(k, mean.page);
        mw.Add(k, mean.minimal);
      }
    }
  const char* const alone = "the host's PDF writer writing the same files alone";
  Row bySize{"job export (print and cut runs)", sizes, "rectangle", alone};
  Row byBoards{"job export, 10,000 paths", artboards, "call", alone};
  Row write{"host's PDF write, one page", sizes, "rectangle", "a minimal writer of the same content stream through qpdf"};
  for (size_t k = 0; k < drawings.size(); ++k) {
    if (drawings[k].artboards == 1) {
      bySize.runs.push_back(e.Runs()[k]);
      bySize.floors.push_back(f.Runs()[k]);
      write.runs.push_back(w.Runs()[k]);
      write.floors.push_back(mw.Runs()[k]);
    }
    if (drawings[k].paths == 10000) {
      byBoards.runs.push_back(e.Runs()[k]);
      byBoards.floors.push_back(f.Runs()[k]);
    }
  }
  std::filesystem::remove_all(dir);
  for (const Row* row : {&bySize, &byBoards, &write}) results.Add(*row);
  const size_t last = sizes.size() - 1;
  results.LargestGrowth(context, bySize, 12);
  const Counts counts = CountInstructions(context, "export");
  results.LargestGrowth(context, write, counts, 12);
  const std::vector<double> exported = counts.Of(bySize.operation);
  if (!context.quick && !exported.empty())
    results.Target("job export of 100,000 paths, billions of instructions", exported.back() / 1e9, 30, "");
  results.Target("host's PDF write against a minimal writer, largest", write.AgainstFloor(last), 1.5);
  // Judged on CPU time, the target's own measure. Counted under callgrind the export executed 5.5
  // times the instructions of its files written alone (9.1 and 1.66 billion) while the document's
  // opens and saves ran through a JSON tree: the files' instructions run the slower, and the
  // ratio is not judged on them.
  results.Target("job export, 10,000 paths, 16 artboards, against its files",
                 byBoards.AgainstFloor(artboards.size() - 1), 3);
}

}  // namespace

KERBIX_BENCH_CASE("export", Export, Count);

}  // namespace kerbix_bench
