// The preferences dialog and the legal notices as a user works with them: kerbix-host runs the
// real bundle with a job script, and the preferences, the user's definition files, the alerts
// and the windows it reports are checked afterwards.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kTitle = "\"Create Line Type Layers and Materials Preferences\"";

// Every JSON object the run printed: the reports of the script's "report" lines, then the last.
std::vector<json> Reports(const std::string& text) {
  std::vector<json> reports;
  std::istringstream lines(text);
  std::string line, object;
  for (;;) {
    bool more = static_cast<bool>(std::getline(lines, line));
    if (more && !object.empty()) {
      object += line + "\n";
      if (line == "}") {
        reports.push_back(json::parse(object));
        object.clear();
      }
    } else if (more && line == "{") {
      object = line + "\n";
    }
    if (!more) return reports;
  }
}

class PreferencesScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(KERBIX_BUILD_DIR) / "tests" / "preferences-scenarios" / test->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "shared");
  }

  // Runs the script with this test's preferences file and shared folder; its reports.
  std::vector<json> Run(const std::string& script, const std::string& name,
                        const std::string& bundle = std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin",
                        const fs::path& prefs = fs::path()) {
    fs::path job = dir / (name + ".job");
    std::ofstream(job) << script;
    fs::path out = dir / (name + ".out"), err = dir / (name + ".err");
    std::string command = std::string(KERBIX_BUILD_DIR) + "/kerbix-host --bundle " + bundle + " --prefs \"" +
                          (prefs.empty() ? dir / "prefs.json" : prefs).string() + "\" --shared-folder " +
                          (dir / "shared").string() + " --report " + job.string() + " > " + out.string() + " 2> " +
                          err.string();
    int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << name << ": " << ReadFile(err);
    std::vector<json> reports = Reports(ReadFile(out));
    EXPECT_FALSE(reports.empty()) << name;
    if (!reports.empty()) {
      EXPECT_EQ(reports.back()["violations"], 0) << name;
    }
    return reports;
  }

  json Prefs() { return json::parse(ReadFile(dir / "prefs.json")); }
  fs::path Presets() const { return dir / "shared" / "Orbane" / "Kerbix"; }
  json Custom(const char* file) { return json::parse(ReadFile(Presets() / file)); }

  // The factory names of a definition file's "Standard" group, as the bundle ships them.
  static std::vector<std::string> StandardNames(const char* file) {
    json definitions = json::parse(ReadFile(fs::path(KERBIX_BUILD_DIR) / "KerbixAI30.plugin/Contents/Resources" / file));
    std::vector<std::string> names;
    for (const json& element : definitions["Groups"]["Standard"]) names.push_back(element["name"]);
    return names;
  }

  static std::string JoinedWithout(const std::vector<std::string>& names, const std::string& left) {
    std::string joined;
    for (const std::string& name : names) {
      if (name == left) continue;
      joined += (joined.empty() ? "" : "|") + name;
    }
    return joined;
  }

  fs::path dir;
};

// The report's list that holds an entry of that text (hidden rows included), with its entries.
const json* ListWithEntry(const json& report, const std::string& window, const std::string& text) {
  for (const json& w : report["windows"]) {
    if (w["title"] != window) continue;
    for (const json& item : w["items"]) {
      if (item["kind"] != "list" || !item["visible"].get<bool>()) continue;
      for (const json& entry : item["entries"])
        if (entry["text"] == text) return &item;
    }
  }
  return nullptr;
}

std::vector<std::string> AlertTexts(const json& report) {
  std::vector<std::string> texts;
  for (const json& alert : report["alerts"]) texts.push_back(alert["text"]);
  return texts;
}

TEST_F(PreferencesScenario, EnabledNamesAndCustomDefinitionsReachTheDiskOnOKAndComeBackAtTheNextStart) {
  std::string script = std::string("menu \"Kerbix Preferences...\"\n") +
                       // A factory line type and a factory material switched off.
                       "ui-press " + kTitle + " Crease\n" + "ui-key " + kTitle + " Space\n" + "ui-choose " + kTitle +
                       " \"Material Groups:\" Standard\n" + "ui-press " + kTitle + " \"Corrugated E Flute\"\n" +
                       "ui-key " + kTitle + " Space\n" +
                       // Two custom line types, the second removed again, the first recoloured and renamed.
                       "ui-choose " + kTitle + " \"Line Type Groups:\" Custom\n" + "ui-press " + kTitle +
                       " picture-button#1\n" + "answer color 0 0 1\n" +
                       "ui-press \"New Custom Line Type\" custom#1\n" +
                       "ui-type \"New Custom Line Type\" \"Line Type Name:\" \"Glue Flap\"\n" + "ui-press " + kTitle +
                       " picture-button#1\n" + "ui-type \"New Custom Line Type\" \"Line Type Name:\" \"Spare Line\"\n" +
                       "ui-press " + kTitle + " \"Spare Line\"\n" + "ui-press " + kTitle + " picture-button#2\n" +
                       "ui-press " + kTitle + " \"Glue Flap\" double\n" +
                       "ui-type \"New Custom Line Type\" \"Line Type Name:\" \"Glue Tab\"\n" +
                       // The same for materials.
                       "ui-choose " + kTitle + " \"Material Groups:\" Custom\n" + "ui-press " + kTitle +
                       " picture-button#1\n" + "ui-type \"New Custom Material Type\" \"Material Name:\" \"Birch Ply\"\n" +
                       "ui-press " + kTitle + " picture-button#1\n" +
                       "ui-type \"New Custom Material Type\" \"Material Name:\" \"Cork 2 mm\"\n" + "ui-press " + kTitle +
                       " \"Cork 2 mm\"\n" + "ui-press " + kTitle + " picture-button#2\n" + "ui-press " + kTitle +
                       " \"Birch Ply\" double\n" +
                       "ui-type \"New Custom Material Type\" \"Material Name:\" \"Birch Ply 3 mm\"\n" + "ui-press " +
                       kTitle + " OK\n";
  std::vector<json> first = Run(script, "first");
  ASSERT_FALSE(first.empty());
  // Nothing but the colour picker was shown: no refusal, no warning.
  ASSERT_EQ(first.back()["alerts"].size(), 1u) << first.back()["alerts"];
  EXPECT_EQ(first.back()["alerts"][0]["kind"], "color-picker");

  json prefs = Prefs();
  EXPECT_EQ(prefs["Kerbix/Line Types"]["Standard"], JoinedWithout(StandardNames("CurveLayerDefinition.json"), "Crease"));
  EXPECT_EQ(prefs["Kerbix/Line Types"]["Custom"], "Glue Tab");
  EXPECT_EQ(prefs["Kerbix/Materials"]["Standard"],
            JoinedWithout(StandardNames("MaterialDefinition.json"), "Corrugated E Flute"));
  EXPECT_EQ(prefs["Kerbix/Materials"]["Custom"], "Birch Ply 3 mm");
  EXPECT_EQ(prefs["Kerbix"]["MaterialSize"], false);

  json lineTypes = Custom("CustomLayerDefinition.json");
  ASSERT_EQ(lineTypes["Groups"]["Custom"].size(), 1u) << lineTypes;
  const json& glue = lineTypes["Groups"]["Custom"][0];
  EXPECT_EQ(glue["name"], "Glue Tab");
  EXPECT_EQ(glue["isCustomDataModel"], "true");
  EXPECT_EQ(glue["customColor"]["kind"], "1");
  EXPECT_EQ(glue["customColor"]["flag"], "1");
  EXPECT_EQ(glue["customColor"]["rgb"], json::array({"0", "0", "1"}));
  json materials = Custom("CustomMaterialsDefinition.json");
  ASSERT_EQ(materials["Groups"]["Custom"].size(), 1u) << materials;
  EXPECT_EQ(materials["Groups"]["Custom"][0]["name"], "Birch Ply 3 mm");

  // The next start shows what was stored, and OK without a change stores the same again.
  const std::string storedPrefs = ReadFile(dir / "prefs.json");
  const std::string storedLineTypes = ReadFile(Presets() / "CustomLayerDefinition.json");
  const std::string storedMaterials = ReadFile(Presets() / "CustomMaterialsDefinition.json");
  std::vector<json> second = Run(std::string("menu \"Kerbix Preferences...\"\nreport\n") + "ui-choose " + kTitle +
                                     " \"Line Type Groups:\" Custom\nreport\nui-press " + kTitle + " OK\n",
                                 "second");
  ASSERT_GE(second.size(), 3u);
  const json* standard = ListWithEntry(second[0], "Create Line Type Layers and Materials Preferences", "Crease");
  ASSERT_NE(standard, nullptr);
  for (const json& entry : (*standard)["entries"])
    EXPECT_EQ(entry["checked"], entry["text"] != "Crease") << entry;
  const json* custom = ListWithEntry(second[1], "Create Line Type Layers and Materials Preferences", "Glue Tab");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ((*custom)["entries"][0]["text"], "Glue Tab");
  EXPECT_EQ((*custom)["entries"][0]["checked"], true);
  EXPECT_EQ(ReadFile(dir / "prefs.json"), storedPrefs);
  EXPECT_EQ(ReadFile(Presets() / "CustomLayerDefinition.json"), storedLineTypes);
  EXPECT_EQ(ReadFile(Presets() / "CustomMaterialsDefinition.json"), storedMaterials);
}

TEST_F(PreferencesScenario, ChecksSurviveShowingTheOtherSideAndComingBack) {
  // The line types' checks are kept while the materials are in front, and after choosing the
  // same line-type group again.
  Run(std::string("menu \"Kerbix Preferences...\"\n") + "ui-press " + kTitle + " Crease\nui-key " + kTitle +
          " Space\nui-choose " + kTitle + " \"Material Groups:\" Standard\nui-choose " + kTitle +
          " \"Line Type Groups:\" Standard\nui-press " + kTitle + " OK\n",
      "run");
  EXPECT_EQ(Prefs()["Kerbix/Line Types"]["Standard"],
            JoinedWithout(StandardNames("CurveLayerDefinition.json"), "Crease"));
}

TEST_F(PreferencesScenario, CancelLeavesTheDiskAsItWasButTheToggleHasWrittenTheDocument) {
  Run(std::string("new 400 300\nmenu \"Kerbix Preferences...\"\n") + "ui-press " + kTitle + " Crease\nui-key " +
          kTitle + " Space\nui-choose " + kTitle + " \"Line Type Groups:\" Custom\nui-press " + kTitle +
          " picture-button#1\nui-type \"New Custom Line Type\" \"Line Type Name:\" \"Glue Flap\"\nui-press " + kTitle +
          " \"Material Size from Artboard\"\n" + "save-as " + (dir / "job.sdoc").string() + "\nui-press " + kTitle +
          " Cancel\n",
      "run");
  json prefs = Prefs();
  EXPECT_FALSE(prefs.contains("Kerbix/Line Types")) << prefs;
  EXPECT_FALSE(prefs.contains("Kerbix/Materials")) << prefs;
  EXPECT_FALSE(prefs.contains("Kerbix") && prefs["Kerbix"].contains("MaterialSize")) << prefs;
  EXPECT_FALSE(fs::exists(Presets() / "CustomLayerDefinition.json"));
  EXPECT_FALSE(fs::exists(Presets() / "CustomMaterialsDefinition.json"));
  // While the dialog is open the document follows the toggle.
  EXPECT_NE(ReadFile(dir / "job.sdoc").find("<cutter:MaterialSize>Yes</cutter:MaterialSize>"), std::string::npos);
}

TEST_F(PreferencesScenario, NamesTheListsCannotHoldAreRefusedWithAMessage) {
  const std::string longName(32, 'L');
  const std::string longest(31, 'L');
  struct Case {
    const char* dialog;
    const char* edit;
    std::string name;
    const char* message;  // null: accepted
  };
  // An empty name is typed by emptying the field the case before typed into.
  const std::vector<Case> cases = {
      {"New Custom Line Type", "Line Type Name:", "Cut|Crease",
       "The name of your new line type can not contain a vertical bar (|)."},
      {"New Custom Line Type", "Line Type Name:", "", "Please specify a name for the new line type."},
      {"New Custom Line Type", "Line Type Name:", longName,
       "The name of your new line type can not be longer than 31 characters."},
      // Only the user's own names are taken, not the factory's.
      {"New Custom Line Type", "Line Type Name:", "Through Cut", nullptr},
      {"New Custom Line Type", "Line Type Name:", longest, nullptr},
      {"New Custom Material Type", "Material Name:", "Foil|Board",
       "The name of your new material can not contain a vertical bar (|)."},
      {"New Custom Material Type", "Material Name:", "", "Please specify a name for the new material."},
      {"New Custom Material Type", "Material Name:", longName,
       "The name of your new material can not be longer than 31 characters."},
      {"New Custom Material Type", "Material Name:", longest, nullptr},
  };

  std::string script = "menu \"Kerbix Preferences...\"\n";
  std::string open;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (open != c.dialog) {
      script += std::string("ui-choose ") + kTitle + " \"" +
                (std::string(c.dialog) == "New Custom Line Type" ? "Line Type Groups:" : "Material Groups:") +
                "\" Custom\nui-press " + kTitle + " picture-button#1\n";
      open = c.dialog;
    }
    if (c.name.empty()) {
      for (const char* key : {"Ctrl+A", "Backspace", "Return"}) script += std::string("ui-key \"") + c.dialog + "\" " + key + "\n";
    } else {
      script += std::string("ui-type \"") + c.dialog + "\" \"" + c.edit + "\" \"" + c.name + "\"\n";
    }
    if (c.message) expected.push_back(c.message);
    else open.clear();
  }
  // The same name again is taken by the custom entry just made.
  script += std::string("ui-choose ") + kTitle + " \"Line Type Groups:\" Custom\nui-press " + kTitle +
            " picture-button#1\nui-type \"New Custom Line Type\" \"Line Type Name:\" \"" + longest +
            "\"\nui-press \"New Custom Line Type\" Cancel\nui-press " + kTitle + " OK\n";
  expected.push_back("The name of your new line type already exists, please specify another one.");
  std::vector<json> reports = Run(script, "run");
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(AlertTexts(reports.back()), expected);
  json prefs = Prefs();
  EXPECT_EQ(prefs["Kerbix/Line Types"]["Custom"], "Through Cut|" + longest);
  EXPECT_EQ(prefs["Kerbix/Materials"]["Custom"], longest);
  json lineTypes = Custom("CustomLayerDefinition.json");
  ASSERT_EQ(lineTypes["Groups"]["Custom"].size(), 2u) << lineTypes;
  EXPECT_EQ(lineTypes["Groups"]["Custom"][0]["name"], "Through Cut");
  EXPECT_EQ(lineTypes["Groups"]["Custom"][1]["name"], longest);
  json materials = Custom("CustomMaterialsDefinition.json");
  ASSERT_EQ(materials["Groups"]["Custom"].size(), 1u) << materials;
  EXPECT_EQ(materials["Groups"]["Custom"][0]["name"], longest);
}

TEST_F(PreferencesScenario, WithoutTheFactoryLineTypesTheUsersLineTypesAreLeftAsTheyAre) {
  // A bundle whose line-type definitions are missing: its code is the real one's.
  fs::path real = fs::path(KERBIX_BUILD_DIR) / "KerbixAI30.plugin" / "Contents";
  fs::path bundle = dir / "KerbixAI30.plugin";
  fs::create_directories(bundle / "Contents");
  fs::create_directory_symlink(real / "MacOS", bundle / "Contents" / "MacOS");
  fs::copy(real / "Resources", bundle / "Contents" / "Resources", fs::copy_options::recursive);
  fs::remove(bundle / "Contents" / "Resources" / "CurveLayerDefinition.json");
  fs::create_directories(Presets());
  const std::string users =
      "{\"Version\": \"1\", \"Groups\": {\"Custom\": [{\"name\": \"Glue Flap\", \"isCustomDataModel\": \"true\", "
      "\"customColor\": {\"kind\": \"1\", \"flag\": \"1\", \"rgb\": [\"0\", \"1\", \"0\"]}}]}}\n";
  std::ofstream(Presets() / "CustomLayerDefinition.json") << users;
  std::vector<json> reports = Run(std::string("menu \"Kerbix Preferences...\"\nui-press ") + kTitle + " OK\n", "run",
                                  bundle.string());
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(AlertTexts(reports.back()),
            std::vector<std::string>{
                "The Line Type Definition file was not found, please re-install the Orbane Kerbix plug-in."});
  EXPECT_EQ(ReadFile(Presets() / "CustomLayerDefinition.json"), users);
  json prefs = Prefs();
  EXPECT_FALSE(prefs.contains("Kerbix/Line Types")) << prefs;
  // The materials' side works as ever.
  EXPECT_TRUE(prefs["Kerbix/Materials"].contains("Standard")) << prefs;
}

// The document's "MaterialSize" as its saved XMP packet holds it, read with an XML parser.
std::string DocumentMaterialSize(const fs::path& document) {
  json saved = json::parse(ReadFile(document));
  QXmlStreamReader xml(QString::fromStdString(saved.value("xmp", std::string())));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    for (const QXmlStreamAttribute& attribute : xml.attributes())
      if (attribute.name() == QLatin1String("MaterialSize")) return attribute.value().toString().toStdString();
    if (xml.name() == QLatin1String("MaterialSize")) return xml.readElementText().toStdString();
  }
  return xml.hasError() ? "unreadable packet: " + xml.errorString().toStdString() : std::string();
}

// The texts of the labels of the message in front when the report was made.
std::vector<std::string> MessageTexts(const json& report) {
  std::vector<std::string> texts;
  for (const json& w : report["windows"]) {
    if (w["title"] == "Create Line Type Layers and Materials Preferences" || !w["visible"].get<bool>()) continue;
    if (w["kind"] == "palette") continue;
    for (const json& item : w["items"])
      if (item["kind"] == "label" && item.contains("text") && item["text"].is_string() && !item["text"].get<std::string>().empty())
        texts.push_back(item["text"]);
  }
  return texts;
}

// The names of the files in a folder.
std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string CustomFile(const std::string& elements) {
  return "{\"Version\": \"1\", \"Groups\": {\"Custom\": [" + elements + "]}}\n";
}

// What a user's presets folder may end up holding where a definition file goes, none of it readable
// in full. OK leaves it, and the names it enables, as they are; once the user changes that side's
// custom entries it is kept beside the new file under a name that says so, and the user told where.
TEST_F(PreferencesScenario, CustomFilesNotReadInFullAreKeptUntilTheUserChangesThem) {
  const std::string glue =
      R"({"name": "Glue Flap", "isCustomDataModel": "true", "customColor": {"kind": "1", "flag": "1", "rgb": ["0", "1", "0"]}})";
  const std::string birch = R"({"name": "Birch Ply"})";
  const std::string lineTypes = CustomFile(glue), materials = CustomFile(birch);
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  const std::string pad(16 * 1024 * 1024, ' ');  // the readers' limit is 16 MiB
  struct Case {
    const char* what;
    std::string lineTypes, materials;
  };
  const std::vector<Case> cases = {
      {"cut short", lineTypes.substr(0, lineTypes.size() / 2), materials.substr(0, materials.size() - 5)},
      {"an entry of another kind after a good one",
       CustomFile(glue + R"(, {"name": "Odd", "isCustomDataModel": "true", "customColor": {"kind": "7", "flag": "1", "rgb": ["0", "0", "0"]}})"),
       CustomFile(birch + R"(, ["Oak"])")},
      {"colour values that are no finite numbers",
       CustomFile(glue + R"(, {"name": "Nan", "isCustomDataModel": "true", "customColor": {"kind": "1", "flag": "1", "rgb": ["nan", "1e999", "0"]}})"),
       CustomFile(birch + R"(, "Oak")")},
      {"over the size limit", lineTypes + pad, materials + pad},
      {"nested too deeply", CustomFile(glue + ", " + deep), CustomFile(birch + ", " + deep)},
      {"a name that is no UTF-8", CustomFile(R"({"name": "Caf)" "\xE9" R"(", "isCustomDataModel": "false", "color": {"kind": "6"}})"),
       CustomFile(R"({"name": "Caf)" "\xE9" R"("})")},
  };
  const std::string open = "menu \"Kerbix Preferences...\"\n";
  const std::string lookAtCustom = std::string("ui-choose ") + kTitle + " \"Line Type Groups:\" Custom\nui-choose " +
                                   kTitle + " \"Material Groups:\" Custom\n";
  const std::string ok = std::string("ui-press ") + kTitle + " OK\n";
  const std::string addBoth =
      std::string("ui-choose ") + kTitle + " \"Line Type Groups:\" Custom\nui-press " + kTitle +
      " picture-button#1\nui-type \"New Custom Line Type\" \"Line Type Name:\" \"Tuck Slot\"\nui-choose " + kTitle +
      " \"Material Groups:\" Custom\nui-press " + kTitle +
      " picture-button#1\nui-type \"New Custom Material Type\" \"Material Name:\" Cork\n";
  const fs::path lineTypesFile = Presets() / "CustomLayerDefinition.json";
  const fs::path materialsFile = Presets() / "CustomMaterialsDefinition.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Presets());
    fs::create_directories(Presets());
    std::ofstream(lineTypesFile, std::ios::binary) << c.lineTypes;
    std::ofstream(materialsFile, std::ios::binary) << c.materials;
    std::ofstream(dir / "prefs.json") << R"({"Kerbix/Line Types": {"Custom": "Glue Flap"}, "Kerbix/Materials": {"Custom": "Birch Ply"}})";

    // Looked at and left: nothing changes.
    std::vector<json> untouched = Run(open + lookAtCustom + ok, "untouched");
    ASSERT_FALSE(untouched.empty());
    EXPECT_EQ(AlertTexts(untouched.back()), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(lineTypesFile), c.lineTypes);
    EXPECT_EQ(ReadFile(materialsFile), c.materials);
    EXPECT_EQ(FileNames(Presets()), (std::set<std::string>{"CustomLayerDefinition.json", "CustomMaterialsDefinition.json"}));
    EXPECT_EQ(Prefs()["Kerbix/Line Types"]["Custom"], "Glue Flap");
    EXPECT_EQ(Prefs()["Kerbix/Materials"]["Custom"], "Birch Ply");

    // A custom line type and a custom material added: the old files are kept, the user told where.
    std::vector<json> changed =
        Run(open + addBoth + ok + "report\nui-press front OK\nreport\nui-press front OK\n", "changed");
    ASSERT_EQ(changed.size(), 3u);
    const fs::path keptLineTypes = Presets() / "CustomLayerDefinition.unreadable.json";
    const fs::path keptMaterials = Presets() / "CustomMaterialsDefinition.unreadable.json";
    EXPECT_EQ(MessageTexts(changed[0]), std::vector<std::string>{"The custom layer file could not be read and was kept as: " +
                                                                 keptLineTypes.string()});
    EXPECT_EQ(MessageTexts(changed[1]), std::vector<std::string>{
                                            "The custom materials file could not be read and was kept as: " +
                                            keptMaterials.string()});
    EXPECT_EQ(ReadFile(keptLineTypes), c.lineTypes);
    EXPECT_EQ(ReadFile(keptMaterials), c.materials);
    json written = Custom("CustomLayerDefinition.json");
    ASSERT_EQ(written["Groups"]["Custom"].size(), 1u) << written;
    EXPECT_EQ(written["Groups"]["Custom"][0]["name"], "Tuck Slot");
    written = Custom("CustomMaterialsDefinition.json");
    ASSERT_EQ(written["Groups"]["Custom"].size(), 1u) << written;
    EXPECT_EQ(written["Groups"]["Custom"][0]["name"], "Cork");
    // The kept file's entries stay enabled, for when the user mends it and puts it back.
    EXPECT_EQ(Prefs()["Kerbix/Line Types"]["Custom"], "Tuck Slot|Glue Flap");
    EXPECT_EQ(Prefs()["Kerbix/Materials"]["Custom"], "Cork|Birch Ply");
  }
}

// Long lists of enabled custom names: the palette lists every one at the next start, and OK in
// the preferences stores them all again.
TEST_F(PreferencesScenario, LongListsOfEnabledCustomNamesComeBackWhole) {
  struct Case {
    const char* palette;
    const char* section;
    const char* factory;
    const char* file;
    int count;
    std::function<std::string(int)> name;
    std::function<json(const std::string&)> element;
  };
  auto numbered = [](const char* format, int i) {
    char text[64];
    std::snprintf(text, sizeof text, format, i);
    return std::string(text);
  };
  const std::vector<Case> cases = {
      // 200 names of 28 bytes: 5.8 KB of stored text.
      {"Create Line Type Layers", "Kerbix/Line Types", "CurveLayerDefinition.json", "CustomLayerDefinition.json", 200,
       [&](int i) { return numbered("Line type number %04d of mine", i); },
       [](const std::string& name) {
         return json{{"name", name},
                     {"isCustomDataModel", true},
                     {"customColor", {{"kind", 1}, {"flag", 1}, {"rgb", {0, 0.5, 1}}}}};
       }},
      // 1,000 names of 31 bytes, the longest a name may be: 32 KB.
      {"Assign Cut Material", "Kerbix/Materials", "MaterialDefinition.json", "CustomMaterialsDefinition.json", 1000,
       [&](int i) { return numbered("Material number %04d of my own!", i); },
       [](const std::string& name) { return json{{"name", name}}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.palette);
    std::vector<std::string> names;
    json elements = json::array();
    std::string joined;
    for (int i = 0; i < c.count; ++i) {
      names.push_back(c.name(i));
      elements.push_back(c.element(names.back()));
      joined += (i ? "|" : "") + names.back();
    }
    fs::create_directories(Presets());
    std::ofstream(Presets() / c.file) << json{{"Version", 1}, {"Groups", {{"Custom", elements}}}}.dump();
    std::ofstream(dir / "prefs.json") << json{{c.section, {{"Custom", joined}}}}.dump();

    std::vector<json> reports = Run(std::string("new 400 300\npanel \"") + c.palette + "\" show\nreport\n" +
                                        "menu \"Kerbix Preferences...\"\nui-press " + kTitle + " OK\n",
                                    "run");
    ASSERT_FALSE(reports.empty());
    const json* list = ListWithEntry(reports[0], c.palette, names.front());
    ASSERT_NE(list, nullptr);
    // The factory's "Standard" group, enabled whole as nothing is stored for it, then the user's.
    std::vector<std::string> listed, expected = StandardNames(c.factory);
    expected.insert(expected.end(), names.begin(), names.end());
    for (const json& entry : (*list)["entries"]) listed.push_back(entry["text"]);
    EXPECT_EQ(listed, expected);
    // Stored again whole, in its order.
    std::vector<std::string> stored;
    std::istringstream text(Prefs()[c.section]["Custom"].get<std::string>());
    for (std::string name; std::getline(text, name, '|');) stored.push_back(name);
    EXPECT_EQ(stored, names);
  }
}

// The preference "Material Size from Artboard" as the document holds it once the dialog has closed:
// the toggle writes the document at once, Cancel takes that back, OK stores and keeps it.
TEST_F(PreferencesScenario, TheDocumentHoldsTheStoredMaterialSizeOnceTheDialogHasClosed) {
  struct Case {
    const char* button;
    const char* document;  // the document's "MaterialSize" afterwards
    bool stored;           // the preference afterwards
    bool modified;         // whether the saved document counts as changed afterwards
  };
  const std::vector<Case> cases = {{"Cancel", "No", false, false}, {"OK", "Yes", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    fs::remove(dir / "prefs.json");
    const fs::path job = dir / "job.sdoc", after = dir / "after.sdoc";
    std::vector<json> reports =
        Run("new 400 300\nsave-as \"" + job.string() + "\"\nmenu \"Kerbix Preferences...\"\nui-press " + kTitle +
                " \"Material Size from Artboard\"\nui-press " + kTitle + " " + c.button + "\nreport\nsave-as \"" +
                after.string() + "\"\n",
            c.button);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0]["documents"][0]["modified"], c.modified);
    EXPECT_EQ(DocumentMaterialSize(after), c.document);
    json prefs = Prefs();
    EXPECT_EQ(prefs.contains("Kerbix") && prefs["Kerbix"].value("MaterialSize", false), c.stored) << prefs;
  }
}

// Names at the system's limit of 255 bytes: a document and the preferences are written under them
// and replaced, and nothing else is left in their folder.
TEST_F(PreferencesScenario, FilesWithNamesNearTheLimitAreSavedAndReplaced) {
  const fs::path folder = dir / "long";
  fs::create_directories(folder);
  const std::string documentName = std::string(245, 'd') + ".sdoc";  // 250 bytes
  const std::string prefsName(250, 'p');
  const std::string document = (folder / documentName).string();
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> art;  // of the saved document's one layer
  };
  const std::vector<Case> cases = {
      {"made", "new 100 100\nrect Box 0 100 100 0\nsave-as \"" + document + "\"\n", {"Box"}},
      {"replaced", "open \"" + document + "\"\nrect Flap 0 10 10 0\nsave\n", {"Box", "Flap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<json> reports =
        Run(c.script + "menu \"Kerbix Preferences...\"\nui-press " + kTitle + " OK\n", c.what,
            std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", folder / prefsName);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(AlertTexts(reports.back()), std::vector<std::string>{});
    std::set<std::string> art;
    const json saved = json::parse(ReadFile(document));
    for (const json& layer : saved["layers"])
      for (const json& each : layer["art"]) art.insert(each["name"].get<std::string>());
    EXPECT_EQ(art, std::set<std::string>(c.art.begin(), c.art.end()));
    EXPECT_TRUE(json::parse(ReadFile(folder / prefsName))["Kerbix/Line Types"].contains("Standard"));
    EXPECT_EQ(FileNames(folder), (std::set<std::string>{documentName, prefsName}));
  }
}

// The user's line-type file is replaced keeping its mode; a link in its place is neither followed
// nor replaced, as the host's own saves refuse one.
TEST_F(PreferencesScenario, TheCustomFileKeepsItsModeAndALinkInItsPlaceIsLeftAlone) {
  const std::string glue = CustomFile(
      R"({"name": "Glue Flap", "isCustomDataModel": "true", "customColor": {"kind": "1", "flag": "1", "rgb": ["0", "1", "0"]}})");
  const fs::path file = Presets() / "CustomLayerDefinition.json";
  const fs::path elsewhere = dir / "elsewhere.json";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> alerts;
  };
  const std::vector<Case> cases = {
      {"a private file", [&] { std::ofstream(file) << glue; fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); }, {}},
      {"a file the group may read",
       [&] {
         std::ofstream(file) << glue;
         fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
       },
       {}},
      {"a link to a file elsewhere",
       [&] {
         std::ofstream(elsewhere) << glue;
         fs::create_symlink(elsewhere, file);
       },
       {"The custom layer file could not be written in the presets folder."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Presets());
    fs::create_directories(Presets());
    fs::remove(elsewhere);
    c.make();
    const fs::file_status before = fs::symlink_status(file);
    std::vector<json> reports = Run(std::string("menu \"Kerbix Preferences...\"\nui-choose ") + kTitle +
                                        " \"Line Type Groups:\" Custom\nui-press " + kTitle +
                                        " picture-button#1\nui-type \"New Custom Line Type\" \"Line Type Name:\" \"Tuck Slot\"\n" +
                                        "ui-press " + kTitle + " OK\nreport\n" +
                                        (c.alerts.empty() ? "" : "ui-press front OK\n"),
                                    "run");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(MessageTexts(reports[0]), c.alerts);
    EXPECT_EQ(fs::symlink_status(file).type(), before.type());
    EXPECT_EQ(fs::symlink_status(file).permissions(), before.permissions());
    if (before.type() == fs::file_type::symlink) {
      EXPECT_EQ(fs::read_symlink(file), elsewhere);
      EXPECT_EQ(ReadFile(elsewhere), glue);
    } else {
      std::vector<std::string> names;
      const json written = Custom("CustomLayerDefinition.json");
      for (const json& element : written["Groups"]["Custom"]) names.push_back(element["name"]);
      EXPECT_EQ(names, (std::vector<std::string>{"Glue Flap", "Tuck Slot"}));
    }
    EXPECT_EQ(FileNames(Presets()), (std::set<std::string>{"CustomLayerDefinition.json", "CustomMaterialsDefinition.json"}));
  }
}

// The words of a text; of an HTML text as a browser shows them, the line feeds taken as blanks.
std::vector<std::string> Words(std::string text, bool html) {
  if (html) text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
  for (auto [entity, character] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                   {"&#x27;", "'"}, {"&amp;", "&"}}) {
    if (!html) break;
    text = std::regex_replace(text, std::regex(entity), character);
  }
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST_F(PreferencesScenario, TheLegalNoticesShowEveryLibraryWithoutJoinedWords) {
  std::vector<json> reports =
      Run("menu \"Legal Notices...\"\nreport\nui-press \"Legal Notices\" OK\n", "run");
  ASSERT_GE(reports.size(), 2u);
  std::string shown;
  for (const json& w : reports[0]["windows"])
    if (w["title"] == "Legal Notices")
      for (const json& item : w["items"])
        if (item["kind"] == "edit") shown = item["value"];
  ASSERT_FALSE(shown.empty());
  // Each library the bundle links, with the licence text it asks to be shown.
  for (const char* notice : {"Qt 6", "GNU LESSER GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007",
                             "GNU GENERAL PUBLIC LICENSE", "Boost Software License - Version 1.0",
                             "Exempi and the XMP Toolkit core", "Adobe Systems Incorporated",
                             "RSA Data Security, Inc. MD5 Message-Digest Algorithm", "Expat",
                             "Thai Open Source Software Center Ltd", "QR Code generator", "Project Nayuki", "GLib",
                             "Version 2.1, February 1999", "zlib", "Jean-loup Gailly and Mark Adler"})
    EXPECT_NE(shown.find(notice), std::string::npos) << notice;
  // Joining the lines without their line feeds keeps every word apart.
  std::string source = ReadFile(fs::path(KERBIX_SOURCE_DIR) / "resources" / "LegalNotices.html");
  std::vector<std::string> words = Words(shown, false);
  std::vector<std::string> expected = Words(source, true);
  // The document's title is no part of what the view shows.
  expected.erase(expected.begin(), expected.begin() + 2);
  EXPECT_EQ(words, expected);
}

}  // namespace

namespace {

// A custom definition file of line types of these names (red spot colours).
std::string CustomLineTypes(const std::vector<std::string>& names) {
  std::string elements;
  for (const std::string& name : names)
    elements += std::string(elements.empty() ? "" : ", ") + "{\"name\": \"" + name +
                "\", \"isCustomDataModel\": \"true\", \"customColor\": {\"kind\": \"1\", \"flag\": \"1\", \"rgb\": "
                "[\"1\", \"0\", \"0\"]}}";
  return "{\"Version\": \"1\", \"Groups\": {\"Custom\": [" + elements + "]}}\n";
}

// The first n entries of the dialog's visible list holding an entry of that text: the rows that
// show the group's n records (the list keeps further rows hidden for reuse).
std::vector<std::string> ShownEntries(const json& report, const std::string& text, size_t n) {
  std::vector<std::string> shown;
  const json* list = ListWithEntry(report, "Create Line Type Layers and Materials Preferences", text);
  if (!list) return shown;
  for (const json& entry : (*list)["entries"])
    if (shown.size() < n) shown.push_back(entry["text"]);
  return shown;
}

// The names of the line types of the user's definition file.
std::vector<std::string> CustomLineTypeNames(const fs::path& file) {
  const json definitions = json::parse(ReadFile(file));
  std::vector<std::string> names;
  for (const json& element : definitions["Groups"]["Custom"]) names.push_back(element["name"]);
  return names;
}

// The item of that name in the preferences dialog of the report.
json DialogItem(const json& report, const std::string& name) {
  for (const json& w : report["windows"])
    if (w["title"] == "Create Line Type Layers and Materials Preferences")
      for (const json& item : w["items"])
        if (item["name"] == name) return item;
  return json();
}

bool WindowShown(const json& report, const std::string& title) {
  for (const json& w : report["windows"])
    if (w["title"] == title && w["visible"].get<bool>()) return true;
  return false;
}

// Only the user's own group can be edited: its add and remove buttons are there, and a double
// click on one of its entries opens it for editing; a factory group offers neither.
TEST_F(PreferencesScenario, OnlyTheCustomGroupCanBeEdited) {
  fs::create_directories(Presets());
  std::ofstream(Presets() / "CustomLayerDefinition.json") << CustomLineTypes({"Glue Flap"});
  struct Case {
    const char* group;
    const char* entry;
    bool editable;
  } cases[] = {{"Standard", "Crease", false}, {"Custom", "Glue Flap", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    std::vector<json> reports =
        Run(std::string("menu \"Kerbix Preferences...\"\nui-choose ") + kTitle + " \"Line Type Groups:\" " + c.group +
                "\nreport\nui-press " + kTitle + " \"" + c.entry + "\" double\nreport\n" +
                (c.editable ? "ui-press \"New Custom Line Type\" Cancel\n" : "") + "ui-press " + kTitle + " Cancel\n",
            c.group);
    ASSERT_GE(reports.size(), 2u);
    for (const char* button : {"picture-button#1", "picture-button#2"}) {
      const json item = DialogItem(reports[0], button);
      EXPECT_EQ(!item.is_null() && item["visible"].get<bool>(), c.editable) << button;
    }
    EXPECT_EQ(WindowShown(reports[1], "New Custom Line Type"), c.editable);
  }
}

// Remove takes the line type of the row the user chose, whichever it is.
TEST_F(PreferencesScenario, RemoveTakesTheChosenRow) {
  struct Case {
    const char* chosen;
    std::vector<std::string> left;
  } cases[] = {{"Alpha", {"Beta", "Gamma"}}, {"Beta", {"Alpha", "Gamma"}}, {"Gamma", {"Alpha", "Beta"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    fs::remove_all(Presets());
    fs::create_directories(Presets());
    std::ofstream(Presets() / "CustomLayerDefinition.json") << CustomLineTypes({"Alpha", "Beta", "Gamma"});
    std::ofstream(dir / "prefs.json") << R"({"Kerbix/Line Types": {"Custom": "Alpha|Beta|Gamma"}})";
    Run(std::string("menu \"Kerbix Preferences...\"\nui-choose ") + kTitle + " \"Line Type Groups:\" Custom\nui-press " +
            kTitle + " " + c.chosen + "\nui-press " + kTitle + " picture-button#2\nui-press " + kTitle + " OK\n",
        c.chosen);
    EXPECT_EQ(CustomLineTypeNames(Presets() / "CustomLayerDefinition.json"), c.left);
    EXPECT_EQ(Prefs()["Kerbix/Line Types"]["Custom"], c.left[0] + "|" + c.left[1]);
  }
}

// In Brazilian Portuguese the factory line types are listed under their translated names, and
// are enabled by their own.
TEST_F(PreferencesScenario, StandardNamesAreShownTranslatedAndStoredAsTheyAre) {
  setenv("LANGUAGE", "pt_BR", 1);
  std::vector<json> reports =
      Run(std::string("menu \"Prefer\xC3\xAAncias do Kerbix...\"\nreport\nui-press ") + kTitle + " Vinco\nui-key " +
              kTitle + " Space\nui-press " + kTitle + " OK\n",
          "run");
  unsetenv("LANGUAGE");
  ASSERT_GE(reports.size(), 2u);
  const std::vector<std::string> names = StandardNames("CurveLayerDefinition.json");
  const std::vector<std::string> shown = ShownEntries(reports[0], "Vinco", names.size());
  ASSERT_EQ(shown.size(), names.size());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Corte passante"), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "Through Cut"), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "Crease"), shown.end());
  EXPECT_EQ(Prefs()["Kerbix/Line Types"]["Standard"], JoinedWithout(names, "Crease"));
}

// A custom name longer than a list can hold is announced once, shown cut to 28 characters and
// "...", and written back cut by OK.
TEST_F(PreferencesScenario, ACustomNameOfFortyCharactersIsCutWithOneWarning) {
  const std::string name = "Forty characters long custom line type 1";
  ASSERT_EQ(name.size(), 40u);
  const std::string cut = name.substr(0, 28) + "...";
  fs::create_directories(Presets());
  std::ofstream(Presets() / "CustomLayerDefinition.json") << CustomLineTypes({name, "Glue Flap"});
  std::vector<json> reports = Run(std::string("menu \"Kerbix Preferences...\"\nreport\nui-press front OK\nui-choose ") +
                                      kTitle + " \"Line Type Groups:\" Custom\nreport\nui-press " + kTitle + " OK\n",
                                  "run");
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(MessageTexts(reports[0]),
            std::vector<std::string>{"The name of a line type can not be longer than 31 characters."});
  EXPECT_EQ(MessageTexts(reports[1]), std::vector<std::string>{});
  EXPECT_EQ(ShownEntries(reports[1], "Glue Flap", 2), (std::vector<std::string>{cut, "Glue Flap"}));
  EXPECT_EQ(CustomLineTypeNames(Presets() / "CustomLayerDefinition.json"), (std::vector<std::string>{cut, "Glue Flap"}));
}

// The texts of the messages and questions the run showed (not the choosers, the colour picker
// and the PDF options).
std::vector<std::string> MessageAlerts(const json& report) {
  std::vector<std::string> texts;
  for (const json& alert : report["alerts"]) {
    const std::string kind = alert["kind"];
    if (kind.find("-chooser") == std::string::npos && kind != "color-picker" && kind != "pdf-options")
      texts.push_back(alert["text"]);
  }
  return texts;
}

// A custom line type named like a factory one is the user's to make; the palettes keep the first
// of a name, so the job still has one line type of that name: one entry in the palette, one layer,
// one spot colour (the factory's, whose group comes first) and one separation in the cut file.
TEST_F(PreferencesScenario, ACustomLineTypeNamedLikeAFactoryOneIsAcceptedAndTheJobHasOneOfThatName) {
  fs::create_directories(dir / "cut");
  const fs::path document = dir / "job.sdoc";
  const std::string palette = "\"Create Line Type Layers\"";
  const std::string exportPalette = "\"Export Production Files\"";
  std::vector<json> reports = Run(
      std::string("menu \"Kerbix Preferences...\"\nui-choose ") + kTitle + " \"Line Type Groups:\" Custom\nui-press " +
          kTitle + " picture-button#1\nanswer color 0 0 1\nui-press \"New Custom Line Type\" custom#1\n" +
          "ui-type \"New Custom Line Type\" \"Line Type Name:\" \"Through Cut\"\nui-press " + kTitle + " OK\n" +
          "new 300 200\nrect Box 20 180 280 20\nsave-as \"" + document.string() + "\"\n" +
          "select Box\nmenu \"Create Line Type Layers\"\nreport\nui-choose " + palette + " list#1 \"Through Cut\"\n" +
          "select-none\nui-flyout " + palette + " \"Move all to Line Type Layers\"\nsave\n" +
          "panel " + exportPalette + " show\nanswer folder \"" + (dir / "cut").string() + "\"\nui-press " +
          exportPalette + " picture-button#2\nui-press " + exportPalette + " Export#2\n" +
          "answer preset \"Orbane Pelvo PDF Cut File\"\ntick\ntick\n",
      "run");
  ASSERT_EQ(reports.size(), 2u);
  // Accepted: no refusal (nor any other message), and the user's file holds it.
  EXPECT_EQ(MessageAlerts(reports.back()), std::vector<std::string>{});
  EXPECT_EQ(CustomLineTypeNames(Presets() / "CustomLayerDefinition.json"), std::vector<std::string>{"Through Cut"});
  EXPECT_EQ(Prefs()["Kerbix/Line Types"]["Custom"], "Through Cut");

  // Listed once.
  int listed = 0;
  for (const json& w : reports[0]["windows"])
    if (w["title"] == "Create Line Type Layers")
      for (const json& item : w["items"])
        if (item["kind"] == "list")
          for (const json& entry : item["entries"]) listed += entry["text"] == "Through Cut";
  EXPECT_EQ(listed, 1);

  // One layer holding the path, one spot colour: the factory's red, not the user's blue.
  const json saved = json::parse(ReadFile(document));
  int layers = 0;
  for (const json& layer : saved["layers"])
    if (layer["title"] == "Through Cut") {
      ++layers;
      ASSERT_EQ(layer["art"].size(), 1u) << layer;
      EXPECT_EQ(layer["art"][0]["name"], "Box");
    }
  EXPECT_EQ(layers, 1);
  std::vector<json> colours;
  for (const json& colour : saved["customColors"])
    if (colour["name"] == "Through Cut") colours.push_back(colour["values"]);
  EXPECT_EQ(colours, std::vector<json>{json::array({1.0, 0.0, 0.0})});

  // The cut file: one separation and one layer of that name.
  const fs::path pdf = dir / "cut" / "job-CUT.pdf";
  std::string text;
  ASSERT_TRUE(RunCommand("qpdf --qdf --object-streams=disable " + Quoted(pdf) + " -", text)) << pdf;
  auto count = [&](const std::regex& pattern) {
    return std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator());
  };
  EXPECT_EQ(count(std::regex("/Separation\\s+/Through#20Cut\\b")), 1);
  EXPECT_EQ(count(std::regex("/Name \\(Through Cut\\)")), 1);
}

}  // namespace
