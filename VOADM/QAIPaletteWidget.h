// The widget that stands in a host panel's native view. On this system the panel's view cannot
// hold a Qt widget, so the palette widget is a top-level tool window that the host shows, hides
// and titles with its panel (it finds the widget by the view it was made for).
#pragma once
#include <QWidget>

#include "AIPanel.h"

namespace qVOADM {

class QAIPaletteWidget : public QWidget {
  Q_OBJECT

 public:
  explicit QAIPaletteWidget(AIPanelPlatformWindow nativeView);
  ~QAIPaletteWidget() override;

  AIPanelPlatformWindow NativeView() const { return fNativeView; }
  void setGeometry(const QRect& rect);
  void setGeometry(int x, int y, int w, int h) { setGeometry(QRect(x, y, w, h)); }

 protected:
  bool focusNextPrevChild(bool next) override;

 private:
  AIPanelPlatformWindow fNativeView;
};

}  // namespace qVOADM
