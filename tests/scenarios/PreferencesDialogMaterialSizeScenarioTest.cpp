// The preferences dialog's toggle "Material Size from Artboard" and its Cancel: the toggle writes
// the document at once, Cancel stores nothing, OK stores the preference.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "PreferencesDialogScenario.h"

namespace preferences_dialog {
namespace {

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

}  // namespace
}  // namespace preferences_dialog
