// The files behind the preferences dialog: a missing factory file, custom files that cannot be read
// in full or hold names too long for a list, the custom file's mode and a link in its place, and
// files with names near the system's limit.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PreferencesDialogScenario.h"

namespace preferences_dialog {
namespace {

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

}  // namespace
}  // namespace preferences_dialog
