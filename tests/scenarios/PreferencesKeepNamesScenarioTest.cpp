// The preferences dialog never stores a list of enabled names that drops names the user had:
// kerbix-host runs the real bundle over a presets folder and a preferences file that a user's
// machine may hold (an unreadable custom file with every name for keeping it taken, a list too
// long to read, an element of the wrong kind), and the files are read back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PaletteScript.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Preferences.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kTitle = "\"Create Line Type Layers and Materials Preferences\"";
constexpr const char* kUnreadable = "{ \"Version\": \"1\", \"Groups\": ";  // cut short
const std::string kStoredCustom = "Glue Flap|Tuck Slot";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> Split(const std::string& list) {
  std::set<std::string> names;
  std::istringstream in(list);
  for (std::string name; std::getline(in, name, '|');) names.insert(name);
  return names;
}

// The names in the folder.
std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The texts of the alerts the report shows open over the dialog.
std::vector<std::string> MessageTexts(const json& report) {
  std::vector<std::string> texts;
  for (const json& w : report["windows"]) {
    if (w["title"] == "Create Line Type Layers and Materials Preferences" || !w["visible"].get<bool>() ||
        w["kind"] == "palette")
      continue;
    for (const json& item : w["items"])
      if (item["kind"] == "label" && item["text"].is_string() && !item["text"].get<std::string>().empty())
        texts.push_back(item["text"]);
  }
  return texts;
}

class PreferencesKeepNames : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kerbix-keep-names-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // A fresh presets folder and preferences file for a case.
  void NewCase(int n) {
    dir = root / std::to_string(n);
    fs::create_directories(Presets());
  }
  fs::path Presets() const { return dir / "shared" / "Orbane" / "Kerbix"; }
  fs::path PrefsFile() const { return dir / "prefs.json"; }
  json Prefs() const { return json::parse(ReadFile(PrefsFile())); }

  // Runs the script; the report its "report" line printed, if any.
  json Run(const std::string& script) {
    const fs::path job = dir / "run.job", out = dir / "run.out", err = dir / "run.err";
    std::ofstream(job) << script;
    const std::string command = "timeout -s KILL 120 " + std::string(KERBIX_BUILD_DIR) + "/kerbix-host --bundle " +
                                KERBIX_BUILD_DIR + "/KerbixAI30.plugin --prefs '" + PrefsFile().string() +
                                "' --shared-folder '" + (dir / "shared").string() + "' '" + job.string() + "' > '" +
                                out.string() + "' 2> '" + err.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(err);
    const std::string text = ReadFile(out);
    const size_t end = text.find("\n}\n");
    return end == std::string::npos ? json() : json::parse(text.substr(0, end + 2), nullptr, false);
  }

  fs::path root, dir;
};

// An unreadable custom file is set aside under the first free name of a hundred before a new one
// takes its place.
std::string KeptName(int n) {
  return n == 1 ? "CustomLayerDefinition.unreadable.json" : "CustomLayerDefinition.unreadable-" + std::to_string(n) + ".json";
}

TEST_F(PreferencesKeepNames, AnUnreadableCustomFileKeepsItsEnabledNamesWhetherOrNotItCanBeSetAside) {
  const std::string addLineType = std::string("menu \"Kerbix Preferences...\"\nui-choose ") + kTitle +
                                  " \"Line Type Groups:\" Custom\nui-press " + kTitle +
                                  " picture-button#1\nui-type \"New Custom Line Type\" \"Line Type Name:\" \"Tab Lock\"\n" +
                                  "ui-press " + kTitle + " OK\nreport\nui-press front OK\n";
  struct Case {
    const char* what;
    int keptBefore;        // set-aside files already there, from 1 on
    bool setAside;         // whether this one can be set aside
    std::set<std::string> enabled;  // the stored custom list afterwards
  } cases[] = {
      {"every name for a kept file taken", 100, false, Split(kStoredCustom)},
      {"one name left", 99, true, {"Glue Flap", "Tuck Slot", "Tab Lock"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase(++n);
    std::ofstream(Presets() / "CustomLayerDefinition.json") << kUnreadable;
    for (int k = 1; k <= c.keptBefore; ++k) std::ofstream(Presets() / KeptName(k)) << "kept " << k;
    std::ofstream(PrefsFile()) << json{{"Kerbix/Line Types", {{"Custom", kStoredCustom}}}}.dump();
    const json report = Run(addLineType);
    const std::vector<std::string> messages = MessageTexts(report);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Split(Prefs()["Kerbix/Line Types"]["Custom"].get<std::string>()), c.enabled);
    for (int k = 1; k <= c.keptBefore; ++k) EXPECT_EQ(ReadFile(Presets() / KeptName(k)), "kept " + std::to_string(k));
    if (!c.setAside) {
      // Nothing saved, and the real cause said: the folder takes files, the names are taken.
      EXPECT_EQ(messages[0].find("could not be written in the presets folder"), std::string::npos) << messages[0];
      EXPECT_NE(messages[0].find("could not be set aside"), std::string::npos) << messages[0];
      EXPECT_NE(messages[0].find(KeptName(100)), std::string::npos) << messages[0];
      EXPECT_EQ(ReadFile(Presets() / "CustomLayerDefinition.json"), kUnreadable);
      EXPECT_EQ(FileNames(Presets()).size(), 100u + 2u);  // the hundred, the user's file, the materials file
    } else {
      EXPECT_NE(messages[0].find(KeptName(100)), std::string::npos) << messages[0];
      EXPECT_EQ(ReadFile(Presets() / KeptName(100)), kUnreadable);
      const json written = json::parse(ReadFile(Presets() / "CustomLayerDefinition.json"));
      ASSERT_EQ(written["Groups"]["Custom"].size(), 1u);
      EXPECT_EQ(written["Groups"]["Custom"][0]["name"], "Tab Lock");
    }
  }
}

// More than the 1 MiB a list may have: 33,825 names of 31 bytes.
std::string TooLongList() {
  std::string list;
  for (int i = 0; i < 33825; ++i) list += (i ? "|" : "") + std::string("Line type number ") + std::to_string(1000000000 + i) + "xxxx";
  return list;
}

TEST_F(PreferencesKeepNames, AListTooLongToReadStaysUnlessTheUserChangesIt) {
  const std::string tooLong = TooLongList();
  ASSERT_GT(tooLong.size(), 1024u * 1024u);
  const std::string ok = std::string("menu \"Kerbix Preferences...\"\nui-press ") + kTitle + " OK\n";
  struct Case {
    const char* what;
    std::string script;
    bool kept;
  } cases[] = {
      {"OK with nothing touched", ok, true},
      {"Cancel", std::string("menu \"Kerbix Preferences...\"\nui-press ") + kTitle + " Cancel\n", true},
      // The list shown stands for it: changed, it is stored as the user left it.
      {"a line type switched off",
       std::string("menu \"Kerbix Preferences...\"\nui-press ") + kTitle + " Crease\nui-key " + kTitle + " Space\n" +
           "ui-press " + kTitle + " OK\n",
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase(++n);
    std::ofstream(PrefsFile()) << json{{"Kerbix/Line Types", {{"Standard", tooLong}}},
                                      {"Kerbix/Materials", {{"Custom", tooLong}}}}
                                      .dump();
    Run(c.script);
    const json prefs = Prefs();
    EXPECT_EQ(prefs["Kerbix/Materials"]["Custom"], tooLong);
    if (c.kept) {
      EXPECT_EQ(prefs["Kerbix/Line Types"]["Standard"], tooLong);
    } else {
      const std::set<std::string> stored = Split(prefs["Kerbix/Line Types"]["Standard"].get<std::string>());
      EXPECT_FALSE(stored.count("Crease"));
      EXPECT_TRUE(stored.count("Through Cut"));
    }
  }
}

// A name of another kind than text makes the element unreadable, in either custom file, and the
// file is left as it is.
TEST_F(PreferencesKeepNames, ANameOfTheWrongKindLeavesEitherCustomFileAlone) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
  } cases[] = {
      {"a material named with an array", "CustomMaterialsDefinition.json",
       R"({"Version": "1", "Groups": {"Custom": [{"name": ["Birch", "Ply"]}, {"name": "Oak"}]}})"},
      {"a material named with an object", "CustomMaterialsDefinition.json",
       R"({"Version": "1", "Groups": {"Custom": [{"name": {"en": "Birch"}}]}})"},
      {"a line type named with an array", "CustomLayerDefinition.json",
       R"({"Version": "1", "Groups": {"Custom": [{"name": ["Glue", "Flap"], "isCustomDataModel": "true",)"
       R"( "customColor": {"kind": "1", "flag": "1", "rgb": ["0", "1", "0"]}}]}})"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase(++n);
    std::ofstream(Presets() / c.file) << c.text;
    Run(std::string("menu \"Kerbix Preferences...\"\nui-press ") + kTitle + " OK\n");
    EXPECT_EQ(ReadFile(Presets() / c.file), c.text);
    EXPECT_EQ(FileNames(Presets()).count(c.file), 1u);
  }
}

// The material palette enables a document's material that the user had switched off, and
// stores every group's list again: one too long to read stays as it was.
class MaterialPaletteKeepsNames : public PaletteScript {
 protected:
  void SetUp() override {
    host.Prefs().Set("Kerbix/Materials", "Standard", std::string("Folding Carton 250 gsm|PET 0.3 mm"));
    host.Prefs().Set("Kerbix/Materials", "Custom", TooLongList());
    PaletteScript::SetUp();
    std::ofstream(PresetsFolder() / "CustomMaterialsDefinition.json")
        << R"({"Version": "1", "Groups": {"Custom": [{"name": "Oak"}]}})";
  }
};

TEST_F(MaterialPaletteKeepsNames, AListTooLongToReadStaysWhenTheDocumentsMaterialIsEnabled) {
  ASSERT_EQ(Run("new 600 400\n"), "");
  const std::string packet = Doc()->xmp;
  const size_t at = packet.find("</rdf:Description>");
  ASSERT_NE(at, std::string::npos);
  Doc()->xmp = packet.substr(0, at) + "<cutter:Material>Honeycomb Board</cutter:Material>" + packet.substr(at);
  // The palette says it checks the material again.
  ASSERT_EQ(Run("panel \"Assign Cut Material\" show\nui-press front OK\n"), "");
  const auto standard = host.Prefs().Get("Kerbix/Materials", "Standard");
  ASSERT_TRUE(standard && std::holds_alternative<std::string>(*standard));
  EXPECT_EQ(Split(std::get<std::string>(*standard)),
            (std::set<std::string>{"Folding Carton 250 gsm", "PET 0.3 mm", "Honeycomb Board"}));
  const auto custom = host.Prefs().Get("Kerbix/Materials", "Custom");
  ASSERT_TRUE(custom && std::holds_alternative<std::string>(*custom));
  EXPECT_EQ(std::get<std::string>(*custom), TooLongList());
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
