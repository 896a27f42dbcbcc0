// Small jobs made for what a press and a cutting table read: text whose glyphs have several
// contours, strokes that reach into a page from outside it, line types and spot colours named with
// blanks, "#" and accents, art on each of several artboards, a filled path put on a line-type
// layer. Each is made with the real bundle as a designer makes it, exported to its print and cut
// files, and every page is read by Ghostscript and poppler and held against the saved document.
// The same documents, saved and saved over, are read back by the host and compared field by field
// with the model that was saved.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DocumentFields.h"
#include "PaletteScript.h"
#include "PressReading.h"
#include "TestFiles.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using fixture::ProductionFile;

namespace {

const std::string kExport = "\"Export Production Files\"";
const std::string kLineTypes = "\"Create Line Type Layers\"";
const std::string kPreferences = "\"Create Line Type Layers and Materials Preferences\"";
// The user's own line types, named as no factory line type is.
const std::string kTabLock = "Tab #2 Lock";
const std::string kAccented = "Rill\xC3\xA9 D\xC3\xA9" "coupe";
// A spot colour of the print art.
const std::string kGoldFoil = "Gold #1 Foil \xC3\xA9";

// The product's line types: the factory's and the user's two.
const std::vector<std::string> kAvailable = {
    "Through Cut", "Crease", "Reverse Crease", "Perforation", "Half Cut", "Reverse Half Cut", "Cut Crease",
    "Zipper", "Score", "Bleed", "Dimension", "Glue Area", "Drill", kTabLock, kAccented};

// The palette's lines that give the art of that name the line type, as a designer does: select
// it, show the palette again so that it follows the selection, pick the line type.
std::string StyleAs(const std::string& art, const std::string& lineType) {
  return "select " + art + "\npanel " + kLineTypes + " hide\npanel " + kLineTypes + " show\nui-choose " + kLineTypes +
         " list#1 \"" + lineType + "\"\n";
}
// Every line-typed path onto its line type's layer, from the palette's flyout.
const std::string kMoveAll = "select-none\nui-flyout " + kLineTypes + " \"Move all to Line Type Layers\"\n";

// What the stand-in's script cannot draw, written into the saved file as the host's own format
// holds it: text frames, fills and strokes of other colours, art moved between layers by hand.
ordered_json& LayerTitled(ordered_json& doc, const std::string& title) {
  for (auto& layer : doc["layers"])
    if (layer["title"] == title) return layer;
  throw std::runtime_error("no layer " + title);
}
ordered_json& ArtNamed(ordered_json& doc, const std::string& name) {
  for (auto& layer : doc["layers"])
    for (auto& art : layer["art"])
      if (art["name"] == name) return art;
  throw std::runtime_error("no art " + name);
}
ordered_json Cmyk(double c, double m, double y, double k) { return {{"kind", 1}, {"cmyk", {c, m, y, k}}}; }
// A filled shape in the colour, no stroke.
void Filled(ordered_json& art, const ordered_json& colour) {
  art["style"]["fillPaint"] = true;
  art["style"]["fill"]["color"] = colour;
  art["style"]["strokePaint"] = false;
}
// A text frame over box with the style of like, filled with the colour.
ordered_json TextFrame(const ordered_json& like, const std::string& name, const std::string& text,
                       std::vector<double> box, const ordered_json& colour) {
  ordered_json frame = {{"type", 12}, {"name", name}, {"style", like["style"]}, {"box", box}, {"text", text}};
  Filled(frame, colour);
  return frame;
}
// A spot colour defined in CMYK; its index.
int AddSpot(ordered_json& doc, const std::string& name, std::vector<double> cmyk) {
  doc["customColors"].push_back({{"name", name}, {"kind", 0}, {"flags", 1}, {"values", cmyk}});
  return static_cast<int>(doc["customColors"].size()) - 1;
}

struct Case {
  const char* what;
  std::string script;                            // makes the document, "Doc" its file
  std::function<void(ordered_json&)> patch;      // then changes the saved file
  bool individually;                             // print files per artboard
};

std::vector<Case> Cases() {
  return {
      {"text with glyphs of several contours",
       "new 400 300\nrect Frame 10 290 390 10\npath Cut 20 20 380 20 380 280 20 280 closed\n" + StyleAs("Cut", "Through Cut"),
       [](ordered_json& doc) {
         auto& art = LayerTitled(doc, "Layer 1")["art"];
         // B, 8, %, @ and accented letters: holes, dots and accents are contours of their own.
         art.push_back(TextFrame(art[0], "Title", "B8%@\xC3\xA9\xC3\xA0", {40, 240, 360, 140}, Cmyk(0, 0.8, 0.6, 0)));
         art.push_back(TextFrame(art[0], "Lines", "Qi\xC3\xB6\nO&j", {60, 120, 200, 40}, Cmyk(0, 0, 0, 1)));
       },
       false},
      {"strokes that reach into a page from outside it",
       "new 400 300\nartboard 500 300 900 0\npath Reach -40 150 60 150\npath Across 350 60 550 60\n"
       "path Edge -6 20 -6 280\npath Top 100 305 300 305\n" +
           StyleAs("Reach", "Through Cut") + StyleAs("Across", "Crease"),
       [](ordered_json& doc) {
         // Lines just off the page whose wide strokes reach onto it.
         for (const char* name : {"Edge", "Top"}) {
           ordered_json& art = ArtNamed(doc, name);
           art["style"]["stroke"]["width"] = 24.0;
           art["style"]["stroke"]["color"] = Cmyk(0.7, 0, 0.2, 0);
         }
       },
       false},
      {"line types and spot colours named with blanks, \"#\" and accents",
       "new 400 300\nrect Box 20 280 380 20\npath Tab 100 150 300 150\npath Slit 200 60 200 240\nrect Foil 120 220 280 180\n" +
           StyleAs("Box", "Through Cut") + StyleAs("Tab", kTabLock) + StyleAs("Slit", kAccented) + kMoveAll,
       [](ordered_json& doc) {
         const int gold = AddSpot(doc, kGoldFoil, {0, 0.2, 0.8, 0.1});
         Filled(ArtNamed(doc, "Foil"), {{"kind", 3}, {"custom", gold}, {"tint", 0.0}});
       },
       false},
      {"art on each of several artboards",
       "new 300 300\nartboard 400 300 700 0 Lid\nartboard 800 300 1100 0 Label\n"
       "rect Base 20 280 280 20\nrect Lid 420 280 680 20\nrect Label 820 280 1080 20\n"
       "rect BasePrint 60 240 240 60\nrect LidPrint 460 240 640 60\nrect LabelPrint 860 240 1040 60\n" +
           StyleAs("Base", "Through Cut") + StyleAs("Lid", "Through Cut") + StyleAs("Label", "Crease") + kMoveAll,
       [](ordered_json& doc) {
         Filled(ArtNamed(doc, "BasePrint"), Cmyk(0.6, 0.1, 0, 0));
         Filled(ArtNamed(doc, "LidPrint"), Cmyk(0, 0.5, 0.9, 0));
         Filled(ArtNamed(doc, "LabelPrint"), Cmyk(0, 0, 0, 0.7));
       },
       true},
      {"a filled path put on a line-type layer",
       "new 400 300\nrect Box 20 280 380 20\nrect Patch 100 200 300 100\n" + StyleAs("Box", "Through Cut") + kMoveAll,
       [](ordered_json& doc) {
         ordered_json patch = ArtNamed(doc, "Patch");
         Filled(patch, Cmyk(0.3, 0.3, 0, 0));
         auto& art = LayerTitled(doc, "Layer 1")["art"];
         for (size_t i = 0; i < art.size(); ++i)
           if (art[i]["name"] == "Patch") art.erase(i);
         LayerTitled(doc, "Through Cut")["art"].push_back(patch);
       },
       false},
  };
}

class PressReading : public PaletteScript {
 protected:
  void SetUp() override {
    PaletteScript::SetUp();
    if (HasFatalFailure()) return;
    // The user's two line types, added in the preferences.
    std::string script = "new 100 100\nmenu " + kLineTypes + "\n";
    for (const std::string& name : {kTabLock, kAccented})
      script += "menu \"Kerbix Preferences...\"\nui-choose " + kPreferences + " \"Line Type Groups:\" Custom\nui-press " +
                kPreferences + " picture-button#1\nui-type \"New Custom Line Type\" \"Line Type Name:\" \"" + name +
                "\"\nui-press " + kPreferences + " OK\n";
    ASSERT_EQ(Run(script + "close\n"), "");
  }

  // The case's document made, saved as Doc.sdoc in a folder of its own, changed in the file and
  // opened again.
  void Make(const Case& c) {
    ASSERT_NO_FATAL_FAILURE(NewFolder());
    ASSERT_EQ(Run(c.script + "select-none\nsave-as \"" + document.string() + "\"\nclose\n"), "");
    ordered_json doc = ordered_json::parse(ReadFile(document));
    c.patch(doc);
    std::ofstream(document, std::ios::binary) << doc.dump(1);
    ASSERT_EQ(Run("open \"" + document.string() + "\"\n"), "");
  }

  // A folder of the case's own with the document's, print and cut folders; no document open.
  void NewFolder() {
    folder = shared / "cases" / std::to_string(++cases);
    for (const char* f : {"doc", "print", "cut"}) fs::create_directories(folder / f);
    document = folder / "doc" / "Doc.sdoc";
    while (Doc()) ASSERT_EQ(Run("close\n"), "");
  }

  // Both exports of the open document, then every file held against it.
  void ExportAndHold(bool individually) {
    const size_t artboards = Doc()->artboards.size();
    ASSERT_NO_FATAL_FAILURE(ExportBoth(individually));
    EXPECT_EQ(host.Violations(), 0);
    const std::vector<std::string> print = Entries(folder / "print"), cut = Entries(folder / "cut");
    ASSERT_EQ(print.size(), individually && artboards > 1 ? artboards : 1u);
    ASSERT_EQ(cut.size(), artboards);
    for (size_t i = 0; i < artboards; ++i) {
      const int artboard = static_cast<int>(i);
      EXPECT_EQ(fixture::HoldFileAgainstDocument(document, ProductionFile::kCut, kAvailable, folder / "cut" / cut[i],
                                                 artboard),
                std::vector<std::string>{});
      if (print.size() > 1) {
        EXPECT_EQ(fixture::HoldFileAgainstDocument(document, ProductionFile::kPrint, kAvailable,
                                                   folder / "print" / print[i], artboard),
                  std::vector<std::string>{});
      }
    }
    if (print.size() == 1) {
      EXPECT_EQ(fixture::HoldFileAgainstDocument(document, ProductionFile::kPrint, kAvailable, folder / "print" / print[0]),
                std::vector<std::string>{});
    }
  }

  void ExportBoth(bool individually) {
    const size_t alerts = host.User().Alerts().size();
    ASSERT_EQ(Run("panel " + kExport + " show\n"), "");
    std::string script = "answer folder \"" + (folder / "print").string() + "\"\nui-press " + kExport +
                         " picture-button#1\nanswer folder \"" + (folder / "cut").string() + "\"\nui-press " + kExport +
                         " picture-button#2\n";
    if (Item("Export Production Files", "Export Artboards Individually")["value"].get<bool>() != individually)
      script += "ui-press " + kExport + " \"Export Artboards Individually\"\n";
    script += "ui-press " + kExport + " Export#1\nanswer preset \"[High Quality Print]\"\ntick 2\nui-press " + kExport +
              " Export#2\nanswer preset \"Orbane Pelvo PDF Cut File\"\ntick 2\n";
    ASSERT_EQ(Run(script), "");
    EXPECT_EQ(AlertTextsSince(alerts), std::vector<std::string>{});
  }

  fs::path folder, document;
  int cases = 0;
};

TEST_F(PressReading, EveryPageOfEachJobReadsAsItsDocumentDrawsIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Make(c));
    ASSERT_NO_FATAL_FAILURE(ExportAndHold(c.individually));
  }
}

// Every sample document of the project with more than one artboard, exported as it is.
TEST_F(PressReading, EveryExampleOfSeveralArtboardsReadsAsItDraws) {
  int examples = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(KERBIX_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".sdoc" || ordered_json::parse(ReadFile(entry.path()))["artboards"].size() < 2)
      continue;
    SCOPED_TRACE(entry.path().string());
    ++examples;
    ASSERT_NO_FATAL_FAILURE(NewFolder());
    fs::copy_file(entry.path(), document);
    ASSERT_EQ(Run("open \"" + document.string() + "\"\n"), "");
    ASSERT_NO_FATAL_FAILURE(ExportAndHold(false));
  }
  EXPECT_GE(examples, 3);  // the demo's box, the sample and the sample with a locked mark
}

// A saved document read back by the host's reader holds every field of the model that was saved;
// so does the file a second save puts in its place, which keeps the first file's permissions.
TEST_F(PressReading, EachDocumentSavedAndSavedOverReadsBackFieldByField) {
  auto readBack = [&](const fs::path& file) {
    const fs::path copy = folder / "read-back.sdoc";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    _AIDocument* saved = Doc();
    std::string error;
    _AIDocument* read = host.Docs().Open(copy.string(), &error);
    std::vector<std::string> differences = read ? fixture::DocumentDifferences(*saved, *read)
                                                : std::vector<std::string>{"not read: " + error};
    if (read) host.Docs().Close(read);
    host.Docs().Activate(saved);
    fs::remove(copy);
    return differences;
  };
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // As the designer made it, before it was ever saved.
    ASSERT_NO_FATAL_FAILURE(NewFolder());
    ASSERT_EQ(Run(c.script + "select-none\nsave-as \"" + document.string() + "\"\n"), "");
    EXPECT_EQ(readBack(document), std::vector<std::string>{});
    ASSERT_EQ(Run("close\n"), "");
    // With what the script cannot draw.
    ASSERT_NO_FATAL_FAILURE(Make(c));
    const fs::path saved = folder / "doc" / "Saved.sdoc";
    ASSERT_EQ(Run("save-as \"" + saved.string() + "\"\n"), "");
    EXPECT_EQ(readBack(saved), std::vector<std::string>{});
    // Changed and saved over: the new file replaces the old one whole.
    ASSERT_EQ(chmod(saved.c_str(), 0640), 0);
    ASSERT_EQ(Run("layer \"Added #1 \xC3\xA9\"\nrect \"Added \xC3\xA9\" 30 40 50 20\nsave\n"), "");
    EXPECT_EQ(readBack(saved), std::vector<std::string>{});
    struct stat info {};
    ASSERT_EQ(stat(saved.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(folder / "doc"), (std::vector<std::string>{"Doc.sdoc", "Saved.sdoc"}));
    EXPECT_EQ(host.Violations(), 0);
  }
}

}  // namespace
