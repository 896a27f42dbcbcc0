// Times the plug-in's hot paths over the stand-in host, the product linked in and started by the
// host with the built bundle's resources: building documents of rectangles by job script, saving,
// opening, one register-mark click, single hit tests and automatic placement around the art, both
// the product's own and as the user asks for it in the options dialog; and the rest of the main
// job as the user does it: the line types palette's raster preview, selecting all, styling the
// selection and moving it to the line type layers, the job export, start-up, and automatic marks
// around long curves. Each of those is set against a floor timed in the same run: what the same
// work costs without the plug-in and the host's bookkeeping.
// Prints the median of a few runs of each, how each grows from one size to the next and its ratio
// to its floor; --check exits non-zero when a target is missed.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <charconv>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "CutAlgorithms.h"
#include "CutPlugin.h"
#include "kerbix/Document.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/PdfWriter.h"
#include "kerbix/ToolPanel.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using namespace kerbix_host;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr int kHeavyRuns = 3;  // runs of the whole-job operations, each up to seconds at the largest size
constexpr int kStartRuns = 15;  // start-ups timed, each a tenth of a second: a process's start varies run to run
constexpr int kClicks = 50;  // register-mark clicks timed together, below the art across the page

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "kerbix-bench: %s\n", what.c_str());
  std::exit(1);
}

void Run(Host& host, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::string error;
  if (!RunScript(host, in, out, error)) Fail(error);
}

// A square grid of n rectangles over the same 600 points from (100, 100) whatever n, on a page of
// 800: placement then probes the same grid of cells and only the hit tests see more paths. With a
// name, every rectangle has it (so "select NAME" selects them all); artboards past the page's own
// tile the art in cells of 150 points.
std::string Rectangles(int n, const char* name = nullptr, int artboards = 1) {
  const int side = static_cast<int>(std::ceil(std::sqrt(n)));
  const double cell = 600.0 / side, size = cell * 2 / 3;
  std::string script = "new 800 800\n";
  char line[160];
  for (int i = 1; i < artboards; ++i) {
    const double x = 100 + ((i - 1) % 4) * 150, y = 100 + ((i - 1) / 4 % 4) * 150;
    std::snprintf(line, sizeof line, "artboard %.0f %.0f %.0f %.0f\n", x, y + 150, x + 150, y);
    script += line;
  }
  for (int i = 0; i < n; ++i) {
    const double x = 100 + (i % side) * cell, y = 100 + (i / side) * cell;
    if (name)
      std::snprintf(line, sizeof line, "rect %s %.4f %.4f %.4f %.4f\n", name, x, y + size, x + size, y);
    else
      std::snprintf(line, sizeof line, "rect r%d %.4f %.4f %.4f %.4f\n", i, x, y + size, x + size, y);
    script += line;
  }
  return script;
}

const char* kAutomaticMarks =
    "menu \"Add Kerbix Register Marks...\"\n"
    "ui-press front \"Auto Marks\"\n"
    "ui-press front OK\n";

// The marks on the document's "Regmark" layer.
size_t RegmarkCount(const _AIDocument* doc) {
  size_t marks = 0;
  for (const _AILayer* layer : doc->layers)
    if (layer->title == "Regmark") marks += layer->group->children.size();
  return marks;
}

// Whether the document has raster art on a layer of its own (the preview's).
bool HasRaster(const _AIDocument* doc) {
  for (const _AILayer* layer : doc->layers)
    for (const _AIArt* art : layer->group->children)
      if (art->type == kRasterArt) return true;
  return false;
}

size_t LayerArtCount(const _AIDocument* doc, const std::string& title) {
  for (const _AILayer* layer : doc->layers)
    if (layer->title == title) return layer->group->children.size();
  return 0;
}

// The floor of the raster preview: the rectangles of Rectangles(n) stroked as the host strokes
// them, into a white image of the preview's size (1,024 pixels over the 800-point page), written
// as PNG into memory.
void PaintRectangles(int n) {
  const int pixels = 1024;
  QImage image(pixels, pixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(pixels / 800.0, pixels / 800.0);
    painter.translate(0, 800);
    painter.scale(1, -1);
    const QPen pen(QColor(0, 0, 0), 1);
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    const double cell = 600.0 / side, size = cell * 2 / 3;
    for (int i = 0; i < n; ++i) {
      const double x = 100 + (i % side) * cell, y = 100 + (i / side) * cell;
      QPainterPath shape;
      shape.moveTo(x, y + size);
      shape.lineTo(x + size, y + size);
      shape.lineTo(x + size, y);
      shape.lineTo(x, y);
      shape.closeSubpath();
      painter.strokePath(shape, pen);
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) Fail("the floor's PNG could not be written");
}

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

// A stroked wave across the art at height base, of that many smooth anchors, its handles along it.
void AddCurve(_AIDocument* doc, int anchors, double base) {
  _AIArt* art = nullptr;
  if (NewArt(doc, kPathArt, kPlaceInsideOnTop, doc->currentLayer->group, &art) != kSPNoError)
    Fail("the host refused a curve");
  const double step = 600.0 / (anchors - 1);
  for (int i = 0; i < anchors; ++i) {
    const double x = 100 + i * step, phase = x / 40;
    const double y = base + 20 * std::sin(phase), slope = 20 * std::cos(phase) / 40;
    const AIRealPoint p{static_cast<AIReal>(x), static_cast<AIReal>(y)};
    const AIRealPoint in{static_cast<AIReal>(x - step / 3), static_cast<AIReal>(y - slope * step / 3)};
    const AIRealPoint out{static_cast<AIReal>(x + step / 3), static_cast<AIReal>(y + slope * step / 3)};
    art->segments.push_back({p, in, out, false});
  }
  art->style.strokePaint = true;
  art->style.stroke.color.kind = kGrayColor;
  art->style.stroke.color.c.g.gray = 1;
  art->style.stroke.width = 2;
  Touch(art);
}

// Runs a program to its end, its output thrown away.
// Runs a program to its end; its peak resident memory in KiB.
long Process(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) Fail("cannot run " + args[0]);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(args[0] + " did not end well");
  return usage.ru_maxrss;
}

// The floor of start-up: a QApplication on the same platform that loads the fonts a window uses.
int BareApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList families = QFontDatabase::families();
  int width = 0;
  for (const QFont& font : {QApplication::font(), QFont("Menlo"), QFontDatabase::systemFont(QFontDatabase::FixedFont)})
    width += QFontMetrics(font).horizontalAdvance("Kerbix Line Types 0123456789");
  return families.isEmpty() || width <= 0 ? 1 : 0;
}

struct Row {
  std::string operation;
  std::vector<int> sizes;
  std::vector<double> seconds;  // median per size
  std::string unit;
  std::vector<double> floor = {};  // the floor's median per size, when the row has one
  std::string floorName = {};
};

void Print(const std::vector<Row>& rows) {
  std::printf("%-34s %8s %12s %14s %8s %12s %7s\n", "operation", "size", "median (ms)", "per unit (us)", "growth",
              "floor (ms)", "ratio");
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.sizes.size(); ++i) {
      char growth[16] = "", floor[16] = "", ratio[16] = "";
      if (i > 0) std::snprintf(growth, sizeof growth, "%.2fx", row.seconds[i] / row.seconds[i - 1]);
      if (!row.floor.empty()) {
        std::snprintf(floor, sizeof floor, "%.3f", row.floor[i] * 1e3);
        std::snprintf(ratio, sizeof ratio, "%.2fx", row.seconds[i] / row.floor[i]);
      }
      std::printf("%-34s %8d %12.3f %14.3f %8s %12s %7s\n", row.operation.c_str(), row.sizes[i],
                  row.seconds[i] * 1e3, row.seconds[i] / (row.unit == "call" ? 1 : row.sizes[i]) * 1e6, growth, floor,
                  ratio);
    }
    if (!row.floorName.empty()) std::printf("%-34s floor: %s\n", "", row.floorName.c_str());
    std::printf("\n");
  }
}

class Bench {
 public:
  explicit Bench(const std::filesystem::path& folder) : folder_(folder) {}

  // Build, save, open and one click at each size. The sizes take turns, run after run, so that a
  // machine that is slower for a while slows every size alike and not the largest alone.
  void Documents(const std::vector<int>& sizes, std::vector<Row>& rows) {
    Row build{"build by job script", sizes, {}, "rectangle"}, save{"save", sizes, {}, "rectangle"},
        open{"open", sizes, {}, "rectangle"}, click{"register-mark click", sizes, {}, "call"};
    std::vector<std::string> scripts;
    for (int n : sizes) scripts.push_back(Rectangles(n));
    std::vector<std::vector<double>> b(sizes.size()), s(sizes.size()), o(sizes.size()), c(sizes.size());
    for (int run = 0; run < kRuns; ++run)
      for (size_t k = 0; k < sizes.size(); ++k) {
        const std::string file = (folder_ / ("bench-" + std::to_string(sizes[k]) + ".sdoc")).string();
        Host host;
        Start(host);
        b[k].push_back(Seconds([&] { Run(host, scripts[k]); }));
        _AIDocument* doc = host.Docs().Current();
        std::string error;
        s[k].push_back(Seconds([&] {
          if (!host.Docs().SaveAs(doc, file, &error)) Fail(error);
        }));
        host.Docs().Close(doc);
        o[k].push_back(Seconds([&] {
          if (!host.Docs().Open(file, &error)) Fail(error);
        }));
        if (!host.Tools().Choose(CutPlugin::kCrossToolName, &error)) Fail(error);
        // The first click makes the mark layer; the ones timed add to it, each at a place of its
        // own below the art. One click takes microseconds, too short to time alone.
        if (!host.Tools().Click(AIRealPoint{20, 20}, &error)) Fail(error);
        c[k].push_back(Seconds([&] {
                         for (int i = 0; i < kClicks; ++i)
                           if (!host.Tools().Click(AIRealPoint{static_cast<AIReal>(40 + 10 * i), 20}, &error))
                             Fail(error);
                       }) /
                       kClicks);
        host.Shutdown();
      }
    for (size_t k = 0; k < sizes.size(); ++k) {
      build.seconds.push_back(Median(b[k]));
      save.seconds.push_back(Median(s[k]));
      open.seconds.push_back(Median(o[k]));
      click.seconds.push_back(Median(c[k]));
    }
    rows.insert(rows.end(), {build, save, open, click});
  }

  // Single hit tests and one automatic placement around n rectangles, straight and through the
  // options dialog, the sizes taking turns.
  void Placement(const std::vector<int>& sizes, std::vector<Row>& rows) {
    Row hit{"one hit test", sizes, {}, "call"}, place{"automatic placement", sizes, {}, "call"},
        dialog{"placement by options dialog", sizes, {}, "call"};
    std::vector<std::vector<double>> hits(sizes.size()), places(sizes.size()), dialogs(sizes.size());
    for (int run = 0; run < kRuns; ++run)
      for (size_t k = 0; k < sizes.size(); ++k) {
        const int n = sizes[k];
        std::vector<double>& h = hits[k];
        std::vector<double>& p = places[k];
        Host host;
        Start(host);
        Run(host, Rectangles(n));
        _AIDocument* doc = host.Docs().Current();
        const AIRealRect art = ArtBounds(doc->layers.front()->group, nullptr, kNoHiddenArt);
        const AIDoubleRect artwork{art.left, art.top, art.right, art.bottom};
        const AIDoubleRect page{0, doc->height, doc->width, 0};
        CutAlgorithms::HostHitTester tester;
        // A hit with its outline kept costs a fraction of a microsecond: enough of them to time.
        const int probes = 100000;
        h.push_back(Seconds([&] {
                      for (int i = 0; i < probes; ++i) {
                        const double t = static_cast<double>(i) / probes;
                        tester.Hit(AIRealPoint{static_cast<AIReal>(art.left + t * (art.right - art.left)),
                                               static_cast<AIReal>(art.bottom + (1 - t) * (art.top - art.bottom))});
                      }
                    }) /
                    probes);
        std::vector<AIRealPoint> marks;
        p.push_back(Seconds([&] { CutAlgorithms::PlaceManyMarks(20, 8, 1, page, artwork, page, tester, marks); }));
        if (marks.empty()) Fail("the placement found no place around " + std::to_string(n) + " paths");
        // The same as the user asks for it: the menu item, automatic marks in the options dialog, OK.
        dialogs[k].push_back(Seconds([&] { Run(host, kAutomaticMarks); }));
        if (RegmarkCount(host.Docs().Current()) == 0)
          Fail("the options dialog placed no marks around " + std::to_string(n) + " paths");
        host.Shutdown();
      }
    for (size_t k = 0; k < sizes.size(); ++k) {
      hit.seconds.push_back(Median(hits[k]));
      place.seconds.push_back(Median(places[k]));
      dialog.seconds.push_back(Median(dialogs[k]));
    }
    rows.insert(rows.end(), {hit, place, dialog});
  }

  // The line types palette's raster preview ("Generate") of n rectangles, against Qt's painter
  // drawing the same rectangles into an image of the same size and writing it as PNG.
  void Preview(const std::vector<int>& sizes, std::vector<Row>& rows) {
    Row preview{"raster preview (Generate)", sizes, {}, "rectangle"};
    preview.floorName = "Qt's painter and PNG writer, the same rectangles, no host";
    std::vector<std::vector<double>> times(sizes.size()), floors(sizes.size());
    for (int run = 0; run < kHeavyRuns; ++run)
      for (size_t k = 0; k < sizes.size(); ++k) {
        Host host;
        Start(host);
        Run(host, Rectangles(sizes[k]));
        Run(host, "menu \"Create Line Type Layers\"\n");
        times[k].push_back(Seconds([&] { Run(host, "ui-press \"Create Line Type Layers\" Generate\n"); }));
        if (!HasRaster(host.Docs().Current())) Fail("Generate made no raster preview");
        host.Shutdown();
        floors[k].push_back(Seconds([&] { PaintRectangles(sizes[k]); }));
      }
    for (size_t k = 0; k < sizes.size(); ++k) {
      preview.seconds.push_back(Median(times[k]));
      preview.floor.push_back(Median(floors[k]));
    }
    rows.push_back(preview);
  }

  // What the user does in the line types palette with every path selected: select all, give the
  // selection a line type, move it to the line type layers; each against building the document.
  // Each takes milliseconds at 10,000 paths, so a run more than the heavy parts have steadies
  // their medians.
  void LineTypes(const std::vector<int>& sizes, std::vector<Row>& rows) {
    Row select{"select all", sizes, {}, "rectangle"}, style{"style the selection", sizes, {}, "rectangle"},
        move{"move selection to line type layers", sizes, {}, "rectangle"};
    std::vector<std::vector<double>> b(sizes.size()), s(sizes.size()), t(sizes.size()), m(sizes.size());
    std::vector<std::string> scripts;
    for (int n : sizes) scripts.push_back(Rectangles(n, "p"));
    const std::string palette = "\"Create Line Type Layers\"";
    for (int run = 0; run < kRuns; ++run)
      for (size_t k = 0; k < sizes.size(); ++k) {
        Host host;
        Start(host);
        b[k].push_back(Seconds([&] { Run(host, scripts[k]); }));
        // The line type's layer made first, with nothing selected.
        Run(host, "menu " + palette + "\nui-choose " + palette + " list#1 \"Through Cut\"\nui-press " + palette +
                      " \"Create Line Type Layer\"\n");
        s[k].push_back(Seconds([&] { Run(host, "select p\n"); }));
        t[k].push_back(Seconds([&] { Run(host, "ui-choose " + palette + " list#1 \"Through Cut\"\n"); }));
        Run(host, "panel " + palette + " hide\npanel " + palette + " show\n");
        m[k].push_back(
            Seconds([&] { Run(host, "ui-press " + palette + " \"Move Selection to Line Type Layers\"\n"); }));
        if (LayerArtCount(host.Docs().Current(), "Through Cut") != static_cast<size_t>(sizes[k]))
          Fail("the selection did not go to the line type layer at " + std::to_string(sizes[k]) + " paths");
        host.Shutdown();
      }
    for (size_t k = 0; k < sizes.size(); ++k)
      for (auto [row, times] : {std::pair<Row*, std::vector<double>*>{&select, &s[k]}, {&style, &t[k]}, {&move, &m[k]}}) {
        row->seconds.push_back(Median(*times));
        row->floor.push_back(Median(b[k]));
        row->floorName = "building the same document by job script";
      }
    rows.insert(rows.end(), {select, style, move});
  }

  // The job export as the user runs it (print files, then cut files) of n rectangles on a number
  // of artboards, against the host's PDF writer writing the same files alone; and the host's PDF
  // write of one page against a minimal writer of the same content stream.
  void Export(const std::vector<int>& sizes, const std::vector<int>& artboards, std::vector<Row>& rows) {
    struct Case {
      int paths, artboards;
    };
    std::vector<Case> cases;
    for (int n : sizes) cases.push_back({n, 1});
    for (int a : artboards)
      if (a != 1) cases.push_back({10000, a});
    std::vector<std::vector<double>> e(cases.size()), f(cases.size()), w(cases.size()), mw(cases.size());
    for (int run = 0; run < kHeavyRuns; ++run)
      for (size_t k = 0; k < cases.size(); ++k) {
        const std::filesystem::path dir = folder_ / "export";
        std::filesystem::remove_all(dir);
        for (const char* sub : {"doc", "print", "cut", "alone"}) std::filesystem::create_directories(dir / sub);
        Host host;
        Start(host);
        Run(host, Rectangles(cases[k].paths, nullptr, cases[k].artboards));
        Run(host, "save-as " + (dir / "doc" / "Job.sdoc").string() + "\n");
        const std::string palette = "\"Export Production Files\"";
        Run(host, "panel " + palette + " show\nanswer folder " + (dir / "print").string() + "\nui-press " + palette +
                      " picture-button#1\nanswer folder " + (dir / "cut").string() + "\nui-press " + palette +
                      " picture-button#2\n");
        e[k].push_back(Seconds([&] {
          Run(host, "ui-press " + palette + " Export#1\nanswer preset \"[High Quality Print]\"\ntick 2\n");
          Run(host, "ui-press " + palette + " Export#2\nanswer preset \"Orbane Pelvo PDF Cut File\"\ntick 2\n");
        }));
        if (std::filesystem::is_empty(dir / "print") || std::filesystem::is_empty(dir / "cut"))
          Fail("the export wrote no files at " + std::to_string(cases[k].paths) + " paths");
        const _AIDocument& doc = *host.Docs().Current();
        f[k].push_back(Seconds([&] { WriteFilesAlone(doc, dir / "alone"); }));
        if (cases[k].artboards == 1) {
          const std::string file = (dir / "alone" / "page.pdf").string();
          std::string problem;
          w[k].push_back(Seconds([&] {
            if (!WritePdfFile(doc, file, {{0}}, "[High Quality Print]", &problem)) Fail(problem);
          }));
          mw[k].push_back(Seconds([&] { MinimalPdf(doc, file); }));
        }
        host.Shutdown();
      }
    Row bySize{"job export (print and cut runs)", sizes, {}, "rectangle"};
    Row byBoards{"job export, 10,000 paths", artboards, {}, "call"};
    Row write{"host's PDF write, one page", sizes, {}, "rectangle"};
    bySize.floorName = byBoards.floorName = "the host's PDF writer writing the same files alone";
    write.floorName = "a minimal writer of the same content stream through qpdf";
    for (size_t k = 0; k < cases.size(); ++k) {
      if (cases[k].artboards == 1) {
        bySize.seconds.push_back(Median(e[k]));
        bySize.floor.push_back(Median(f[k]));
        write.seconds.push_back(Median(w[k]));
        write.floor.push_back(Median(mw[k]));
      }
      if (cases[k].paths == 10000) {
        byBoards.seconds.push_back(Median(e[k]));
        byBoards.floor.push_back(Median(f[k]));
      }
    }
    std::filesystem::remove_all(folder_ / "export");
    rows.insert(rows.end(), {bySize, byBoards, write});
  }

  // The peak memory of kerbix-host exporting a saved document of n rectangles ten times in a row
  // (print and cut files each time, into folders of their own), against exporting it once: what an
  // export makes must go when it is done. Each run is a process of its own, for its own peak.
  double ExportMemory(int n) {
    const std::filesystem::path dir = folder_ / "memory";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string doc = (dir / "Job.sdoc").string();
    {
      Host host;
      Start(host);
      Run(host, Rectangles(n));
      Run(host, "save-as " + doc + "\n");
      host.Shutdown();
    }
    const std::string build = KERBIX_BUILD_DIR;
    auto peak = [&](int exports) {
      const std::string job = (dir / ("exports-" + std::to_string(exports) + ".job")).string();
      const std::string palette = "\"Export Production Files\"";
      std::string script = "open " + doc + "\npanel " + palette + " show\n";
      for (int k = 0; k < exports; ++k) {
        const std::filesystem::path print = dir / ("print-" + std::to_string(exports) + "-" + std::to_string(k));
        const std::filesystem::path cut = dir / ("cut-" + std::to_string(exports) + "-" + std::to_string(k));
        std::filesystem::create_directories(print);
        std::filesystem::create_directories(cut);
        script += "answer folder " + print.string() + "\nui-press " + palette + " picture-button#1\nanswer folder " +
                  cut.string() + "\nui-press " + palette + " picture-button#2\n";
        script += "ui-press " + palette + " Export#1\nanswer preset \"[High Quality Print]\"\ntick 2\n";
        script += "ui-press " + palette + " Export#2\nanswer preset \"Orbane Pelvo PDF Cut File\"\ntick 2\n";
      }
      std::FILE* out = std::fopen(job.c_str(), "w");
      if (!out) Fail("cannot write " + job);
      std::fputs(script.c_str(), out);
      std::fclose(out);
      const long kib = Process({build + "/kerbix-host", "--bundle", build + "/KerbixAI30.plugin", job});
      for (int k = 0; k < exports; ++k)
        if (std::filesystem::is_empty(dir / ("cut-" + std::to_string(exports) + "-" + std::to_string(k))))
          Fail("export " + std::to_string(k + 1) + " of " + std::to_string(exports) + " wrote no cut file");
      return kib;
    };
    const long one = peak(1), ten = peak(10);
    std::printf("peak memory of kerbix-host exporting %d rectangles: once %.0f MiB, ten times %.0f MiB\n", n,
                one / 1024.0, ten / 1024.0);
    std::filesystem::remove_all(dir);
    return static_cast<double>(ten) / static_cast<double>(one);
  }

  // Automatic marks through the options dialog on 6,000 rectangles crossed by two stroked curves of
  // 1,260 anchors, against the same drawing with those curves as 4-anchor paths.
  void LongCurves(std::vector<Row>& rows) {
    Row marks{"automatic marks, 6,000 paths", {1260}, {}, "call"};
    marks.floorName = "the same drawing with the two curves as 4-anchor paths";
    std::vector<double> longs, shorts;
    for (int run = 0; run < kHeavyRuns; ++run)
      for (int anchors : {1260, 4}) {
        Host host;
        Start(host);
        Run(host, Rectangles(6000));
        for (double base : {300.0, 500.0}) AddCurve(host.Docs().Current(), anchors, base);
        (anchors == 4 ? shorts : longs).push_back(Seconds([&] { Run(host, kAutomaticMarks); }));
        if (RegmarkCount(host.Docs().Current()) == 0) Fail("no marks were placed around the curves");
        host.Shutdown();
      }
    marks.seconds.push_back(Median(longs));
    marks.floor.push_back(Median(shorts));
    rows.push_back(marks);
  }

  // Start-up and shut-down of the host with the plug-in and an empty job, as whole processes,
  // against a bare QApplication that loads its fonts.
  void Startup(const std::string& self, std::vector<Row>& rows) {
    Row start{"start-up and shut-down, empty job", {0}, {}, "call"};
    start.floorName = "a bare QApplication with its fonts loaded";
    const std::string job = (folder_ / "empty.job").string();
    std::FILE* out = std::fopen(job.c_str(), "w");
    if (!out) Fail("cannot write " + job);
    std::fclose(out);
    const std::string build = KERBIX_BUILD_DIR;
    const std::vector<std::string> host = {build + "/kerbix-host", "--bundle", build + "/KerbixAI30.plugin", job};
    const std::vector<std::string> bare = {self, "--bare-application"};
    std::vector<double> h, b;
    Process(host);  // once each first, so that both start from warm caches
    Process(bare);
    for (int run = 0; run < kStartRuns; ++run) {
      h.push_back(Seconds([&] { Process(host); }));
      b.push_back(Seconds([&] { Process(bare); }));
    }
    start.seconds.push_back(Median(h));
    start.floor.push_back(Median(b));
    rows.push_back(start);
  }

 private:
  void Start(Host& host) {
    host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
    if (host.Startup() != 0) Fail("the plug-in did not start");
  }

  std::filesystem::path folder_;
};

double Ratio(const Row& row, size_t a, size_t b) { return row.seconds[a] / row.seconds[b]; }

// One build of n rectangles, its save and one open, for a profiler to count (--once n).
void Once(const std::filesystem::path& folder, int n) {
  const std::string file = (folder / ("once-" + std::to_string(n) + ".sdoc")).string();
  std::string error;
  Host host;
  host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
  if (host.Startup() != 0) Fail("the plug-in did not start");
  const double b = Seconds([&] { Run(host, Rectangles(n)); });
  _AIDocument* doc = host.Docs().Current();
  if (!host.Docs().SaveAs(doc, file, &error)) Fail(error);
  host.Docs().Close(doc);
  const double o = Seconds([&] {
    if (!host.Docs().Open(file, &error)) Fail(error);
  });
  host.Shutdown();
  std::printf("%d rectangles: build %.3f s, open %.3f s\n", n, b, o);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--bare-application") return BareApplication(argc, argv);
  // Every size runs on memory as warm as the others. By default the allocator keeps what a host
  // frees for the next one only up to some tens of megabytes: a document of 10,000 paths is then
  // built, opened and clicked in pages already in use, while one of 100,000 gets fresh pages from
  // the system on every run and pays for faulting them in, a cost of this machine's virtual
  // memory (several times larger in a virtual machine than on bare metal) and not of the host's
  // or the plug-in's work. Blocks up to the most the allocator serves from its heap stay there, and
  // freed memory is not given back while the bench runs.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  bool quick = false, check = false;
  int once = 0;
  std::string only;  // one part of the bench alone, for a profiler or a quick look
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      quick = true;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--once" && i + 1 < argc) {
      once = std::atoi(argv[++i]);
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: kerbix-bench [--quick] [--check] [--once N] [--only PART]\n");
      return 2;
    }
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kerbix-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The plug-in's preferences and shared data stay out of the user's own folders.
  setenv("HOME", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  unsetenv("KERBIX_SHARED_FOLDER");

  if (once > 0) {
    Once(folder, once);
    std::filesystem::remove_all(folder);
    return 0;
  }

  Bench bench(folder);
  std::vector<Row> rows;
  const std::vector<int> documents = quick ? std::vector<int>{1000, 10000} : std::vector<int>{1000, 10000, 100000};
  auto part = [&](const char* name) { return only.empty() || only == name; };
  if (part("documents")) bench.Documents(documents, rows);
  if (part("placement")) bench.Placement({16, 256, 1000}, rows);
  if (part("preview")) bench.Preview(documents, rows);
  if (part("line-types")) bench.LineTypes(documents, rows);
  if (part("export")) bench.Export(documents, {1, 4, 16}, rows);
  if (part("curves")) bench.LongCurves(rows);
  if (part("start-up")) bench.Startup(std::filesystem::read_symlink("/proc/self/exe").string(), rows);
  const double exportMemory = part("memory") ? bench.ExportMemory(documents.back()) : 0;
  Print(rows);

  auto find = [&](const std::string& name) -> const Row* {
    for (const Row& r : rows)
      if (r.operation == name) return &r;
    return nullptr;
  };
  const size_t last = documents.size() - 1;
  int missed = 0;
  auto target = [&](const std::string& what, double value, double limit, const char* unit = "x") {
    const bool met = value <= limit;
    if (!met) ++missed;
    std::printf("  %-62s %9.2f%s (at most %g%s)%s\n", what.c_str(), value, unit, limit, unit, met ? "" : "  MISSED");
  };
  const std::string largest = quick ? "10,000 against 1,000" : "100,000 against 10,000";
  std::printf("targets\n");
  if (const Row* hit = find("one hit test")) target("one hit test, 1,000 paths against 16", Ratio(*hit, 2, 0), 2);
  if (const Row* place = find("automatic placement"))
    target("one placement, 1,000 paths against 16", Ratio(*place, 2, 0), 10);
  if (const Row* dialog = find("placement by options dialog"))
    target("the same by the options dialog", Ratio(*dialog, 2, 0), 10);
  if (const Row* click = find("register-mark click"))
    target("register-mark click, largest against 1,000", Ratio(*click, last, 0), 2);
  for (const char* name : {"build by job script", "open", "raster preview (Generate)", "select all",
                           "style the selection", "move selection to line type layers",
                           "job export (print and cut runs)", "host's PDF write, one page"})
    if (const Row* r = find(name)) target(std::string(name) + ", growth " + largest, Ratio(*r, last, last - 1), 12);
  if (const Row* preview = find("raster preview (Generate)"))
    target("raster preview against its floor, largest", preview->seconds[last] / preview->floor[last], 2);
  for (const char* name : {"select all", "style the selection", "move selection to line type layers"})
    if (const Row* r = find(name)) {
      target(std::string(name) + ", largest, seconds", r->seconds[last], 1, " s");
      target(std::string(name) + " against building, largest", r->seconds[last] / r->floor[last], 2);
    }
  if (const Row* marks = find("automatic marks, 6,000 paths"))
    target("automatic marks, long curves against short", marks->seconds[0] / marks->floor[0], 3);
  if (const Row* write = find("host's PDF write, one page"))
    target("host's PDF write against a minimal writer, largest", write->seconds[last] / write->floor[last], 1.5);
  if (const Row* boards = find("job export, 10,000 paths"))
    target("job export, 10,000 paths, 16 artboards, against its files", boards->seconds.back() / boards->floor.back(),
           5);
  if (const Row* start = find("start-up and shut-down, empty job"))
    target("start-up against a bare QApplication with its fonts", start->seconds[0] / start->floor[0], 1.5);
  if (exportMemory > 0)
    target("peak memory, ten exports against one, " + std::string(quick ? "10,000" : "100,000") + " paths",
           exportMemory, 1.5);
  std::filesystem::remove_all(folder);
  if (check && missed > 0) {
    std::printf("%d target(s) missed\n", missed);
    return 1;
  }
  return 0;
}
