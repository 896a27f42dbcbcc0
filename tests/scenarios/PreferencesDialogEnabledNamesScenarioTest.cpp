// The preferences dialog's check lists: which names of each group the palettes offer, kept across
// the groups and sides the user looks at, stored by OK and shown again at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PreferencesDialogScenario.h"

namespace preferences_dialog {
namespace {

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

}  // namespace
}  // namespace preferences_dialog
