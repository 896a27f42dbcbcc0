// Every text the product's windows show is drawn: each character is in the face its item draws
// with, or in a face Qt falls back to, in the base language and in Brazilian Portuguese. The
// windows are opened as a person opens them, through the menus, palettes and dialogs.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QGlyphRun>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolTip>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PaletteScript.h"
#include "WindowItems.h"
#include "kerbix/JobScript.h"

namespace {

namespace fs = std::filesystem;
namespace windows = kerbix_host::windows;

// The first character of text that neither the font nor any face Qt falls back to for it can
// draw, or 0 when every one is drawn. Blanks, line ends and format marks draw nothing anyway.
char32_t Undrawn(const QFont& font, const QString& text) {
  for (char32_t c : text.toUcs4()) {
    const QChar::Category category = QChar::category(c);
    if (QChar::isSpace(c) || category == QChar::Other_Control || category == QChar::Other_Format) continue;
    const QString one = QString::fromUcs4(&c, 1);
    QTextLayout layout(one, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool drawn = false;
    for (const QGlyphRun& run : layout.glyphRuns())
      for (quint32 glyph : run.glyphIndexes()) drawn = drawn || glyph != 0;
    if (!drawn) return c;
  }
  return 0;
}

std::string Hex(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// Each window's item texts, checked where the script says "glyphs"; what no face draws is noted.
std::set<std::string>& Missing() {
  static std::set<std::string> missing;
  return missing;
}
std::set<std::string>& WindowsSeen() {
  static std::set<std::string> seen;
  return seen;
}

void Check(const std::string& where, const QFont& font, const QString& text) {
  if (char32_t c = Undrawn(font, text))
    Missing().insert(where + ": \"" + text.toStdString() + "\" has " + Hex(c) + ", which no face draws");
}

void CheckWindow(QWidget* window) {
  const std::string title = windows::WindowTitle(window);
  WindowsSeen().insert(title);
  for (const windows::WindowItem& item : windows::ReadItems(window)) {
    if (!item.widget || !item.visible) continue;
    const std::string where = title + " / " + item.kind + " " + item.name;
    const QFont font = item.widget->font();
    Check(where, font, QString::fromStdString(item.text));
    if (!item.widget->toolTip().isEmpty()) Check(where + " (tip)", QToolTip::font(), item.widget->toolTip());
    QAbstractItemView* view = qobject_cast<QAbstractItemView*>(item.widget.data());
    if (auto* combo = qobject_cast<QComboBox*>(item.widget.data())) view = combo->view();
    if (view)
      for (const std::string& entry : windows::EntryTexts(view))
        Check(where + " (entry)", view->font(), QString::fromStdString(entry));
  }
  // Rich texts such as the legal notices are read as their words.
  for (QTextEdit* edit : window->findChildren<QTextEdit*>())
    if (edit->isVisible()) Check(title + " / text", edit->font(), edit->toPlainText());
}

// "glyphs": checks every window shown now.
bool CheckShownWindows(kerbix_host::Host&, const std::vector<std::string>&, std::ostream&, std::string&) {
  for (QWidget* window : windows::Windows())
    if (window->isVisible()) CheckWindow(window);
  return true;
}

class GlyphCoverage : public PaletteScript, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The language is chosen as the plug-in starts.
    setenv("LANGUAGE", GetParam(), 1);
    kerbix_host::RegisterScriptCommand("glyphs", CheckShownWindows);
    PaletteScript::SetUp();
  }
  // The menu item's text as this language shows it.
  std::string Menu(const std::string& name) {
    const nlohmann::json report = Report();
    for (const auto& item : report["menus"])
      if (item["name"] == name) return "\"" + item["text"].get<std::string>() + "\"";
    ADD_FAILURE() << "no menu item " << name;
    return "none";
  }
};

TEST_P(GlyphCoverage, EveryCharacterOfEveryWindowIsDrawn) {
  Missing().clear();
  WindowsSeen().clear();
  const fs::path locked = fs::path(KERBIX_SOURCE_DIR) / "examples" / "locked-regmark.sdoc";
  // The palettes and dialogs, each opened as a person opens it and checked while it is shown.
  // Menu items go by the text each language shows; the dialogs are in front.
  const std::string script =
      // The palettes, without a document and then with one.
      "menu " + Menu("Create Line Type Layers") + "\nmenu " + Menu("Assign Cut Material") + "\nmenu " +
      Menu("QR - USC") + "\nmenu " + Menu("Export Job") + "\nglyphs\n" +
      "open \"" + locked.string() + "\"\nglyphs\n" +
      // The register-mark options.
      "menu " + Menu("Add Kerbix Register Marks...") + "\nglyphs\nui-key front Escape\n" +
      // The preferences, and the dialogs for a new line type and a new material.
      "menu " + Menu("Kerbix Preferences...") + "\nglyphs\n" +
      "ui-choose front \"Line Type Groups:\" Custom\nui-press front picture-button#1\nglyphs\nui-key front Escape\n" +
      "ui-choose front \"Material Groups:\" Custom\nui-press front picture-button#1\nglyphs\nui-key front Escape\n" +
      "ui-key front Escape\n" +
      // The legal notices.
      "menu " + Menu("Legal Notices...") + "\nglyphs\nui-key front Escape\n" +
      // A message dialog: the warning about the job's locked register-mark layer.
      "tool \"Kerbix Register Cross Mark Tool\"\nclick 300 300\nglyphs\nui-press front OK\n";
  EXPECT_EQ(Run(script), "");
  std::string missing;
  for (const std::string& line : Missing()) missing += line + "\n";
  EXPECT_TRUE(Missing().empty()) << missing;
  // The walk reached every window: four palettes and five dialogs have titles of their own.
  std::string seen;
  for (const std::string& title : WindowsSeen()) seen += title + "; ";
  EXPECT_GE(WindowsSeen().size(), 9u) << seen;
  EXPECT_EQ(host.Violations(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, GlyphCoverage, ::testing::Values("en", "pt_BR"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "en" ? std::string("Base") : std::string("BrazilianPortuguese");
                         });

}  // namespace
