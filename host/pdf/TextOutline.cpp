#include "TextOutline.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host {
namespace {

// Whether some character of the text has no glyph in the font or the faces standing in for it.
bool LacksGlyph(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns())
    for (quint32 glyph : run.glyphIndexes())
      if (glyph == 0) return true;  // the font's "missing glyph"
  return false;
}

// The first character of the line that cannot be drawn, as "U+XXXX"; empty when all can.
std::string MissingCharacter(const QString& line, const QFont& font) {
  if (!LacksGlyph(line, font)) return std::string();
  const QList<uint> characters = line.toUcs4();
  for (uint c : characters) {
    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    if (LacksGlyph(one, font)) return QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper().toStdString();
  }
  return "a character of \"" + line.toStdString() + "\"";  // only in its place among the others
}

}  // namespace

bool TextFrameOutline(const _AIArt& frame, QPainterPath* outline, std::string* problem) {
  *outline = QPainterPath();
  if (!frame.box || frame.text.empty()) return true;
  const AIRealRect& box = *frame.box;
  const double width = box.right - box.left, height = box.top - box.bottom;
  if (!(width > 0) || !(height > 0)) return true;
  // Fonts come from the platform, which only a graphical application has set up.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    *problem = "the text of \"" + ArtName(&frame) + "\" cannot be set: the host has no fonts without its toolkit";
    return false;
  }
  const QStringList lines = QString::fromUtf8(frame.text.data(), static_cast<int>(frame.text.size()))
                                .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  // Set large, then scaled: glyph outlines do not depend on the size they were taken at.
  constexpr int kReference = 1000;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kReference);
  const QFontMetricsF metrics(font);
  const double tall = metrics.lineSpacing() * (lines.size() - 1) + metrics.ascent() + metrics.descent();
  double widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  double scale = height / tall;
  if (widest * scale > width) scale = width / widest;
  QPainterPath glyphs;
  glyphs.setFillRule(Qt::WindingFill);
  for (int i = 0; i < lines.size(); ++i)
    glyphs.addText(QPointF(0, metrics.ascent() + i * metrics.lineSpacing()), font, lines[i]);
  // The font's y axis runs down from the top line; the document's runs up.
  *outline = QTransform(scale, 0, 0, -scale, box.left, box.top).map(glyphs);
  outline->setFillRule(Qt::WindingFill);
  // A glyph no face has is drawn as the font's empty box, or as nothing without fonts.
  for (const QString& line : lines)
    if (const std::string missing = MissingCharacter(line, font); !missing.empty()) {
      *problem = "the text of \"" + ArtName(&frame) + "\" cannot be drawn: the host's fonts have no glyph for " + missing;
      return false;
    }
  return true;
}

}  // namespace kerbix_host
