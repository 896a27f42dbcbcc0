// The preferences dialog's custom entries: adding, editing and removing the user's own line types
// and materials, and the names the new-definition dialogs refuse.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "PreferencesDialogScenario.h"

namespace preferences_dialog {
namespace {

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
}  // namespace preferences_dialog
