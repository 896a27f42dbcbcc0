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

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EveryWindow.h"
#include "kerbix/WindowItems.h"
#include "kerbix/JobScript.h"

namespace {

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

void Check(std::set<std::string>& missing, const std::string& where, const QFont& font, const QString& text) {
  if (char32_t c = Undrawn(font, text))
    missing.insert(where + ": \"" + text.toStdString() + "\" has " + Hex(c) + ", which no face draws");
}

// Each text of the window's items: what no face draws is noted.
void CheckWindow(QWidget* window, std::set<std::string>& missing) {
  const std::string title = windows::WindowTitle(window);
  for (const windows::WindowItem& item : windows::ReadItems(window)) {
    if (!item.widget || !item.visible) continue;
    const std::string where = title + " / " + item.kind + " " + item.name;
    const QFont font = item.widget->font();
    Check(missing, where, font, QString::fromStdString(item.text));
    if (!item.widget->toolTip().isEmpty()) Check(missing, where + " (tip)", QToolTip::font(), item.widget->toolTip());
    QAbstractItemView* view = qobject_cast<QAbstractItemView*>(item.widget.data());
    if (auto* combo = qobject_cast<QComboBox*>(item.widget.data())) view = combo->view();
    if (view)
      for (const std::string& entry : windows::EntryTexts(view))
        Check(missing, where + " (entry)", view->font(), QString::fromStdString(entry));
  }
  // Rich texts such as the legal notices are read as their words.
  for (QTextEdit* edit : window->findChildren<QTextEdit*>())
    if (edit->isVisible()) Check(missing, title + " / text", edit->font(), edit->toPlainText());
}

class GlyphCoverage : public EveryWindow {};

TEST_P(GlyphCoverage, EveryCharacterOfEveryWindowIsDrawn) {
  const std::string missing = Walk(CheckWindow);
  EXPECT_TRUE(missing.empty()) << missing;
}

INSTANTIATE_TEST_SUITE_P(Languages, GlyphCoverage, ::testing::Values("en", "pt_BR"), LanguageName);

}  // namespace
