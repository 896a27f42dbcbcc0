// A label whose text, or the part of it marked "url<...>", is a link: it opens its web address,
// or, without one, tells the dialog. Its two static operations are the toolkit's way of opening a
// web page or a file in the browser.
#pragma once
#include <string>

#include "VOADM_Label.h"

class QEvent;

namespace qVOADM {

class VOADM_HyperlinkLabel : public VOADM_Label {
  Q_OBJECT

 public:
  VOADM_HyperlinkLabel(VOADM_ItemParent* parent, const char* text, const char* address, bool localise = true,
                       ADMColor color = kADMDummyColor, bool plainLink = false);

  void SetText(const char* text, bool localise = false, bool resize = false) override;

  // The address goes to the system's URL opener as one value; nothing when it forms no URL.
  static bool OpenURLInBrowser(const char* address);
  // Opens the file (not a folder) at that path through its file URL.
  static bool OpenFileSpecInBrowser(const char* path);

  // The rich text shown for a text: the whole text, or the part marked "url<...>", as the link,
  // every part HTML-escaped.
  static QString LinkHTML(const QString& text, const QString& style);

 public slots:
  void OnLinkActivated(const QString& link);

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::string fShownText;
  std::string fAddress;
  ADMColor fColor;
  bool fPlainLink;
};

}  // namespace qVOADM
