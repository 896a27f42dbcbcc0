/*
 * Shows a label with a link in it and acts on a click. A label with an address opens it in the
 * browser; one without calls the OnHyperlinkClicked slot. The link's colour and underline are
 * written into its HTML, so SetText rebuilds that HTML whenever hover, palette or enabled state
 * changes.
 */
#include "VOADM_HyperlinkLabel.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

#include "Loc.h"
#include "URLOpener.h"
#include "VOADMQtManager.h"
#include "VOADM_Assert.h"
#include "VOADM_Hooks.h"

namespace qVOADM {

VOADM_HyperlinkLabel::VOADM_HyperlinkLabel(VOADM_ItemParent* parent, const char* text, const char* address,
                                           bool localise, ADMColor color, bool plainLink)
    : VOADM_Label(parent, "", false), fAddress(address ? address : ""), fColor(color), fPlainLink(plainLink) {
  // Qt emits linkActivated only while it does not open links itself.
  setOpenExternalLinks(false);
  setMouseTracking(true);
  setTextFormat(Qt::RichText);
  SetText(text, localise, true);
  connect(this, SIGNAL(linkActivated(const QString&)), this, SLOT(OnLinkActivated(const QString&)));
}

// Only the part inside "url<...>" becomes the link: "See url<the help> now" links "the help" and
// leaves the rest plain. Without the marker the whole text is the link. The pieces are escaped so
// that their characters are not read as markup.
QString VOADM_HyperlinkLabel::LinkHTML(const QString& text, const QString& style) {
  const QString open = QStringLiteral("<a style=\"%1\" href=\".\">").arg(style.toHtmlEscaped());
  const qsizetype marker = text.indexOf(QStringLiteral("url<"));
  if (marker < 0) return open + text.toHtmlEscaped() + QStringLiteral("</a>");
  const qsizetype end = text.indexOf(QLatin1Char('>'), marker + 4);
  VOADM_ASSERT_AT(end != -1, "pos != -1", "Items.cpp", 1448);
  return text.left(marker).toHtmlEscaped() + open + text.mid(marker + 4, end - marker - 4).toHtmlEscaped() +
         QStringLiteral("</a>") + text.mid(end + 1).toHtmlEscaped();
}

void VOADM_HyperlinkLabel::SetText(const char* text, bool localise, bool resize) {
  if (!text) text = "";
  const bool dotted = fAddress.empty() && !fPlainLink;
  QString style = dotted ? QStringLiteral("text-underline-style:dotted;") : QString();
  ADMColor code = fColor;
  if (code == kADMDummyColor) {
    // A dotted link has no address and looks like ordinary text until the mouse is over it; then
    // it turns black, or white in dark mode.
    if (dotted) {
      const bool hovered = underMouse() && isEnabled();
      const ADMColor black = 0x000000FF, white = static_cast<ADMColor>(0xFFFFFFFF);
      code = hovered ? (VOADMQtManager::QtManager::IsInDarkMode(this) ? white : black) : kADMWindowTextColor;
    } else {
      code = kADMLinkColor;
    }
  }
  QColor colour;
  IADMDrawer::ADM2QtColor(code, colour, this);
  style += QStringLiteral("color:") + colour.name() + QStringLiteral(";");

  const char* shown = localise ? LocTranslate(text) : text;
  // Kept in its translated form, so that event() can rebuild the label without translating a
  // second time.
  fShownText = shown ? shown : text;
  const bool wasUnderMouse = underMouse();
  const bool blocked = blockSignals(true);
  setText(LinkHTML(QString::fromUtf8(fShownText.c_str()), style));
  blockSignals(blocked);
  if (resize) {
    this->resize(sizeHint());
  } else {
    // The width stays as it is and the height follows the text at that width.
    const int h = heightForWidth(width());
    if (h > 0) this->resize(width(), h);
  }
  if (fColor != kADMDummyColor) SetTextColor(fColor);
  // A move outside the label and one back to the cursor make Qt look for a link in the new text,
  // so the hover state fits it.
  if (wasUnderMouse) {
    // Qt's link hover state follows mouse moves only.
    QMouseEvent away(QEvent::MouseMove, QPointF(-1, -1), QPointF(-1, -1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(this, &away);
    const QPointF here = mapFromGlobal(QCursor::pos());
    QMouseEvent back(QEvent::MouseMove, here, QCursor::pos(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(this, &back);
  }
}

void VOADM_HyperlinkLabel::OnLinkActivated(const QString&) {
  if (fAddress.empty()) internal::RunHook("OnHyperlinkClicked", [&] { CallSlot("OnHyperlinkClicked"); });
  else OpenURLInBrowser(fAddress.c_str());
}

bool VOADM_HyperlinkLabel::event(QEvent* event) {
  const bool handled = VOADM_Label::event(event);
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ApplicationPaletteChange:
    case QEvent::EnabledChange: {
      // A copy, because SetText assigns fShownText while working from the text it was given.
      const std::string text = fShownText;
      SetText(text.c_str(), false, false);
      break;
    }
    default:
      break;
  }
  return handled;
}

void VOADM_HyperlinkLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  // The hand cursor shows that the press is on the link; accepting it keeps the press from going
  // on to the parent.
  if (cursor().shape() == Qt::PointingHandCursor) event->accept();
}

bool VOADM_HyperlinkLabel::OpenURLInBrowser(const char* address) {
  if (!address || !*address) return false;
  const QUrl url(QString::fromUtf8(address), QUrl::StrictMode);
  // An address without a scheme, such as a bare host name, is refused rather than completed.
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  return platform::OpenURL(address);
}

bool VOADM_HyperlinkLabel::OpenFileSpecInBrowser(const char* path) {
  if (!path || !*path) return false;
  const QFileInfo info(QString::fromUtf8(path));
  // Folders are refused. A path that does not exist passes this test, as isDir() is false for it.
  if (info.isDir()) return false;
  const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
  if (!url.isValid()) return false;
  return platform::OpenURL(url.toString(QUrl::FullyEncoded).toStdString());
}

}  // namespace qVOADM
