// Hostile art in a user's document, exported to its print file with the real bundle through
// kerbix-host: symbols that show one another many times over, numbers no PDF file holds, art
// nested past the host's limit, text no font can draw; and the program without its fonts. Each
// ends in a file qpdf accepts or in the export saying it failed, with the host's reason in its
// action log; nothing hangs (`timeout` stops the program, so that a hang fails the case).
#include <gtest/gtest.h>
#include <QByteArray>
#include <QImage>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kFailed = "The export failed: ";

// A path as one word of a job script.
std::string Word(const fs::path& path) { return "\"" + path.string() + "\""; }

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

struct Outcome {
  int status = -1;
  std::string out, err;
  json report;  // null when the program printed none
};

class HostileArt : public ::testing::Test {
 protected:
  void SetUp() override {
    root = NewTestFolder("hostile-art");
    ASSERT_FALSE(root.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The program (the build's unless another copy is named) with the bundle, the script and the
  // report; what it printed, its report and its exit status.
  Outcome Host(const std::string& script, const fs::path& program = fs::path(KERBIX_BUILD_DIR) / "kerbix-host") {
    const fs::path file = root / ("script" + std::to_string(++runs) + ".job");
    const fs::path err = root / ("err" + std::to_string(runs));
    WriteFile(file, script);
    const std::string command = "timeout -s KILL 120 " + Quoted(program) + " --bundle " +
                                Quoted(fs::path(KERBIX_BUILD_DIR) / "KerbixAI30.plugin") + " --shared-folder " +
                                Quoted(root / "shared") + " --report " + Quoted(file) + " 2>" + Quoted(err);
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadFile(err);
    const size_t start = outcome.out.find("{\n");
    if (start != std::string::npos) outcome.report = json::parse(outcome.out.substr(start), nullptr, false);
    return outcome;
  }

  // A saved document of one 300 x 200 artboard holding "Frame", a black 1 pt square from
  // (10, 190) to (290, 10), on "Layer 1"; its text, to be made hostile.
  json Document() {
    const fs::path base = root / "base.sdoc";
    Outcome made = Host("new 300 200\nrect Frame 10 190 290 10\nsave-as " + Word(base) + "\n");
    EXPECT_EQ(made.status, 0) << made.err;
    return json::parse(ReadFile(base));
  }
  static json& Frame(json& doc) { return doc["layers"][0]["art"][0]; }

  // The document saved as "Job.sdoc" in a folder of the case's own, opened, and its print file
  // exported with the palette into the case's print folder.
  Outcome ExportPrint(const json& doc) {
    const fs::path dir = root / ("case" + std::to_string(++cases));
    docPath = dir / "doc" / "Job.sdoc";
    printFolder = dir / "print";
    for (const fs::path& f : {dir / "doc", printFolder, dir / "cut"}) fs::create_directories(f);
    WriteFile(docPath, doc.dump(1));
    const std::string palette = "\"Export Production Files\"";
    return Host("open " + Word(docPath) + "\npanel " + palette + " show\nanswer folder " + Word(printFolder) +
                "\nui-press " + palette + " picture-button#1\nanswer folder " + Word(dir / "cut") + "\nui-press " +
                palette + " picture-button#2\nui-press " + palette +
                " Export#1\nanswer preset \"[High Quality Print]\"\ntick\ntick\n");
  }

  static std::vector<std::string> Alerts(const Outcome& outcome) {
    std::vector<std::string> texts;
    for (const auto& alert : outcome.report["alerts"])
      if (alert["kind"] == "message" || alert["kind"] == "error") texts.push_back(alert["text"]);
    return texts;
  }
  // The reasons the host gave for the PDF writes that failed.
  static std::vector<std::string> PdfProblems(const Outcome& outcome) {
    std::vector<std::string> problems;
    for (const auto& entry : outcome.report["actions"])
      if ((entry["action"] == "WriteDocumentWithOptions" || entry["action"] == "adobe_exportDocument") &&
          entry.contains("problem"))
        problems.push_back(entry["problem"]);
    return problems;
  }

  // The print file, checked by qpdf, in qpdf's inspection form (streams uncompressed).
  std::string PrintFileText() {
    const fs::path pdf = printFolder / "Job-PRINT.pdf";
    std::string said;
    EXPECT_TRUE(RunCommand("qpdf --check " + Quoted(pdf) + " 2>&1", said)) << said;
    const fs::path qdf = root / "print.qdf";
    fs::remove(qdf);
    EXPECT_TRUE(RunCommand("qpdf --qdf --object-streams=disable " + Quoted(pdf) + " " + Quoted(qdf) + " 2>&1", said))
        << said;
    return ReadFile(qdf);
  }

  // The export failed with a message naming the host's reason for it, which holds reason, and no
  // print file was left.
  void ExpectFailed(const Outcome& outcome, const std::string& reason) {
    ASSERT_TRUE(outcome.report.is_object()) << outcome.out << outcome.err;
    const std::vector<std::string> alerts = Alerts(outcome);
    ASSERT_EQ(alerts.size(), 1u) << outcome.out;
    EXPECT_EQ(alerts[0].rfind(kFailed, 0), 0u) << alerts[0];
    const std::vector<std::string> problems = PdfProblems(outcome);
    ASSERT_EQ(problems.size(), 1u) << outcome.out;
    EXPECT_NE(problems[0].find(reason), std::string::npos) << problems[0];
    EXPECT_NE(alerts[0].find(": " + problems[0] + ". Operation aborted!"), std::string::npos) << alerts[0];
    EXPECT_EQ(Entries(printFolder), std::vector<std::string>{});
    EXPECT_EQ(outcome.report["violations"], 0);
  }
  void ExpectExported(const Outcome& outcome) {
    ASSERT_TRUE(outcome.report.is_object()) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(Alerts(outcome), std::vector<std::string>{});
    EXPECT_EQ(PdfProblems(outcome), std::vector<std::string>{});
    EXPECT_EQ(Entries(printFolder), std::vector<std::string>{"Job-PRINT.pdf"});
    EXPECT_EQ(outcome.report["violations"], 0);
  }

  // Symbols "S0" to "S<levels - 1>": the art of S0 a group of the frame, the art of each further
  // one a group of `shown` instances of the one below; an instance of the top symbol then stands
  // in the frame's place. With `direct`, a symbol's art is the frame or the one instance itself.
  static void ChainOfSymbols(json& doc, int levels, int shown, bool direct = false) {
    json frame = Frame(doc);
    doc["patterns"] = json::array();
    doc["patterns"].push_back(
        {{"name", "S0"}, {"symbol", true}, {"art", direct ? frame : json{{"type", 1}, {"children", {frame}}}}});
    for (int i = 1; i < levels; ++i) {
      const json instance = {{"type", 13}, {"symbol", i - 1}};
      json art = direct ? instance : json{{"type", 1}, {"children", json::array()}};
      for (int k = 0; !direct && k < shown; ++k) art["children"].push_back(instance);
      doc["patterns"].push_back({{"name", "S" + std::to_string(i)}, {"symbol", true}, {"art", art}});
    }
    Frame(doc) = {{"type", 13}, {"name", "Top"}, {"symbol", levels - 1}};
  }

  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  fs::path root, docPath, printFolder;
  int runs = 0, cases = 0;
};

// Each symbol shows the one below twice: 2^(levels-1) copies of the frame as drawn. The file holds
// each symbol once, as a form its instances draw, and the frame's path once: the file grows with
// the document, not with what it shows.
TEST_F(HostileArt, SymbolsShowingSymbolsAreWrittenOnceEach) {
  for (int levels : {1, 2, 16, 40}) {
    SCOPED_TRACE(std::to_string(levels) + " levels");
    json doc = Document();
    ChainOfSymbols(doc, levels, 2);
    const Outcome outcome = ExportPrint(doc);
    ExpectExported(outcome);
    const std::string text = PrintFileText();
    EXPECT_EQ(Count(text, "/Subtype /Form"), static_cast<size_t>(levels));
    EXPECT_EQ(Count(text, "10 190 m"), 1u);
    EXPECT_EQ(Count(text, " Do\n"), static_cast<size_t>(1 + 2 * (levels - 1)));
  }
}

// The line types palette's preview rasterizes the document: through the same symbols it draws the
// frame, each symbol's art drawn once.
TEST_F(HostileArt, ThePreviewDrawsSymbolsShowingSymbolsOnceEach) {
  for (int levels : {1, 40}) {
    SCOPED_TRACE(std::to_string(levels) + " levels");
    json doc = Document();
    ChainOfSymbols(doc, levels, 2);
    const fs::path dir = root / ("preview" + std::to_string(levels));
    fs::create_directories(dir);
    WriteFile(dir / "Job.sdoc", doc.dump(1));
    const Outcome outcome = Host("open " + Word(dir / "Job.sdoc") +
                                 "\nmenu \"Create Line Type Layers\"\nui-press \"Create Line Type Layers\" Generate\n"
                                 "save-as " + Word(dir / "After.sdoc") + "\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const json after = json::parse(ReadFile(dir / "After.sdoc"));
    ASSERT_EQ(after["layers"][0]["title"], "Pelvo Preview Image");
    const json& raster = after["layers"][0]["art"].at(0);
    ASSERT_EQ(raster["type"], 9);
    const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(raster["raster"].get<std::string>()));
    const QImage image = QImage::fromData(png, "PNG");
    // 1024 pixels across the 300 points: the frame's left edge (10 pt) near pixel 34, halfway down.
    ASSERT_EQ(image.width(), 1024);
    const int middle = image.height() / 2;
    EXPECT_LT(qGray(image.pixel(34, middle)), 64);
    EXPECT_LT(qGray(image.pixel(image.width() - 35, middle)), 64);
    EXPECT_EQ(qGray(image.pixel(image.width() / 2, middle)), 255);
    EXPECT_EQ(qGray(image.pixel(20, middle)), 255);
    EXPECT_EQ(outcome.report["violations"], 0);
  }
}

// The frame inside a chain of instances, each symbol's art the one instance below: the frame lies
// one level deeper than the instances around it, and the top one is on the layer (level 1). Up to
// level 200 it is written; one level more and the file fails, saying why.
TEST_F(HostileArt, ArtNestedPastTheLimitFailsTheFileWithTheReason) {
  struct Case {
    int instances;
    bool written;
  } cases[] = {{198, true}, {199, true}, {200, false}, {400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.instances) + " instances");
    json doc = Document();
    ChainOfSymbols(doc, c.instances, 1, true);
    const Outcome outcome = ExportPrint(doc);
    if (c.written) {
      ExpectExported(outcome);
      EXPECT_EQ(Count(PrintFileText(), "10 190 m"), 1u);
    } else {
      ExpectFailed(outcome, "lies more than 200 levels deep in layers, groups and symbol instances");
    }
  }
}

// A number past 2^53 would be written as an integer readers refuse beyond 64 bits (qpdf:
// "overflow/underflow converting ... to 64-bit integer"), or as one that is not the number.
TEST_F(HostileArt, ANumberNoPdfFileHoldsFailsTheFileWithTheReason) {
  // Points lie on the application's canvas, so a document holding one beyond it never opens; what
  // the canvas does not bound (a stroke's width) meets the writer's own limit.
  const std::string beyondCanvas = "a path reaches beyond the largest canvas";
  struct Case {
    const char* what;
    std::function<void(json& frame)> make;
    std::string reason;  // empty: written
    bool refusedAtOpen;
  } cases[] = {
      {"a stroke 2^53 wide", [](json& f) { f["style"]["stroke"]["width"] = 9007199254740992.0; }, "", false},
      {"a stroke 1e19 wide", [](json& f) { f["style"]["stroke"]["width"] = 1e19; },
       "the art \"Frame\" holds a number (1e+19) beyond the ±9007199254740992 a PDF file can hold", false},
      {"a corner at 1e19",
       [](json& f) { f["segments"][1][0] = f["segments"][1][2] = f["segments"][1][4] = 1e19; }, beyondCanvas, true},
      {"a corner at -1e19 across",
       [](json& f) { f["segments"][2][1] = f["segments"][2][3] = f["segments"][2][5] = -1e19; }, beyondCanvas, true},
      {"a handle at 1e300", [](json& f) { f["segments"][0][4] = 1e300; }, beyondCanvas, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = Document();
    c.make(Frame(doc));
    const Outcome outcome = ExportPrint(doc);
    if (c.refusedAtOpen) {
      EXPECT_NE(outcome.status, 0);
      EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
      EXPECT_EQ(Entries(printFolder), std::vector<std::string>{});
    } else if (c.reason.empty()) {
      ExpectExported(outcome);
      EXPECT_NE(PrintFileText().find("9007199254740992 "), std::string::npos);
    } else {
      ExpectFailed(outcome, c.reason);
    }
  }
}

// Text is written as the outlines of its glyphs; a character no font of the host has would be
// drawn as an empty box.
TEST_F(HostileArt, TextThatCannotBeDrawnFailsTheFileWithTheReason) {
  struct Case {
    const char* text;
    std::string reason;  // empty: written
  } cases[] = {
      {"Kerbix", ""},
      {"\xE2\x93\x98 Info", ""},  // U+24D8, from the font that stands in for the others
      {"Box \xE4\xB8\x80", "the text of \"Title\" cannot be drawn: the host's fonts have no glyph for U+4E00"},
      {"Line\nBox \xEE\x80\x80", "the text of \"Title\" cannot be drawn: the host's fonts have no glyph for U+E000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    json doc = Document();
    json frame = Frame(doc);
    frame["type"] = 12;
    frame["name"] = "Title";
    frame.erase("segments");
    frame.erase("closed");
    frame["box"] = {20, 180, 280, 20};
    frame["text"] = c.text;
    frame["style"]["fillPaint"] = true;
    frame["style"]["fill"]["color"] = {{"kind", 0}, {"gray", 1.0}};
    frame["style"]["strokePaint"] = false;
    Frame(doc) = frame;
    const Outcome outcome = ExportPrint(doc);
    if (c.reason.empty()) {
      ExpectExported(outcome);
      const std::string text = PrintFileText();
      EXPECT_GT(Count(text, " c\n"), 10u) << "the glyphs' curves";
      EXPECT_EQ(Count(text, "BT"), 0u);
    } else {
      ExpectFailed(outcome, c.reason);
    }
  }
}

// The program beside a fonts file of the case's own (host/fonts/fonts.conf, as the build puts it
// beside kerbix-host): without that file, or a font it lists, it does not start.
TEST_F(HostileArt, TheProgramDoesNotStartWithoutItsFonts) {
  const std::string pinned = ReadFile(fs::path(KERBIX_BUILD_DIR) / "fonts" / "fonts.conf");
  const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
  ASSERT_NE(pinned.find("<glob>" + sans + "</glob>"), std::string::npos);
  auto listing = [&](const std::string& font) {
    std::string text = pinned;
    text.replace(text.find("<glob>" + sans + "</glob>"), sans.size() + 13, "<glob>" + font + "</glob>");
    return text;
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path& conf)> make;
    std::string message;  // empty: starts
  } cases[] = {
      {"the pinned file", [&](const fs::path& conf) { WriteFile(conf, pinned); }, ""},
      {"no fonts file", [](const fs::path&) {},
       "kerbix-host: the fonts file cannot be used: cannot read CONF: No such file or directory"},
      {"a folder in its place", [](const fs::path& conf) { fs::create_directory(conf); },
       "kerbix-host: the fonts file cannot be used: cannot read CONF: it is a folder"},
      {"a file cut short", [&](const fs::path& conf) { WriteFile(conf, pinned.substr(0, pinned.size() / 2)); },
       "kerbix-host: the fonts file CONF cannot be read: "},
      {"a file that lists no font", [](const fs::path& conf) { WriteFile(conf, "<fontconfig></fontconfig>\n"); },
       "kerbix-host: the fonts file CONF lists no font file"},
      {"a listed font missing", [&](const fs::path& conf) { WriteFile(conf, listing(root.string() + "/gone.ttf")); },
       "kerbix-host: a font the fonts file CONF lists cannot be used: cannot read ROOT/gone.ttf: No such file or "
       "directory"},
      {"a listed font empty",
       [&](const fs::path& conf) {
         WriteFile(root / "empty.ttf", "");
         WriteFile(conf, listing(root.string() + "/empty.ttf"));
       },
       "kerbix-host: a font the fonts file CONF lists cannot be used: ROOT/empty.ttf is not a font file"},
      {"a listed font a folder",
       [&](const fs::path& conf) {
         fs::create_directory(root / "folder.ttf");
         WriteFile(conf, listing(root.string() + "/folder.ttf"));
       },
       "kerbix-host: a font the fonts file CONF lists cannot be used: cannot read ROOT/folder.ttf: it is a folder"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path bin = root / ("bin" + std::to_string(++n));
    fs::create_directories(bin / "fonts");
    // The program finds its fonts beside itself; a link keeps the copy cheap.
    std::error_code linked;
    fs::create_hard_link(fs::path(KERBIX_BUILD_DIR) / "kerbix-host", bin / "kerbix-host", linked);
    if (linked) fs::copy_file(fs::path(KERBIX_BUILD_DIR) / "kerbix-host", bin / "kerbix-host");
    const fs::path conf = bin / "fonts" / "fonts.conf";
    c.make(conf);
    const Outcome outcome = Host("panel \"Create Line Type Layers\" show\n", bin / "kerbix-host");
    if (c.message.empty()) {
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      ASSERT_TRUE(outcome.report.is_object()) << outcome.out;
      EXPECT_EQ(outcome.report["startup"], 0);
      continue;
    }
    std::string message = c.message;
    message = std::regex_replace(message, std::regex("CONF"), conf.string());
    message = std::regex_replace(message, std::regex("ROOT"), root.string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err.rfind(message, 0), 0u) << outcome.err;
    EXPECT_TRUE(outcome.report.is_null()) << "nothing ran";
  }
}

}  // namespace
