// What the Spectrum style shows, measured on widgets and renderings: the combo popup's frame,
// where slider handles and scroll-bar sliders sit, the tab widget's frame, and menus after a
// change of theme.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOption>
#include <QTest>

#include "SpectrumStyleFixture.h"

namespace {

using VOADMQtManager::QSpectrumStyle;
using VOADMQtManager::QtManager;

using SpectrumLook = SpectrumPainting;

TEST_F(SpectrumLook, ComboPopupHasAFlatPlainPanelFrame) {
  QWidget window;
  QtManager::MakeZUZStyleAware(&window, true);
  auto* combo = new QComboBox(&window);
  combo->setStyle(style);
  combo->addItems({"Through Cut", "Crease", "Score"});
  window.resize(200, 60);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  combo->showPopup();
  QApplication::processEvents();
  auto* container = qobject_cast<QFrame*>(combo->view()->parentWidget());
  ASSERT_NE(container, nullptr);
  // 18: a plain panel, the flat one-pixel frame; a styled panel would be the rounded control frame.
  EXPECT_EQ(container->frameStyle(), QFrame::Panel | QFrame::Plain);
  EXPECT_EQ(container->frameShape(), QFrame::Panel);
  EXPECT_EQ(container->frameShadow(), QFrame::Plain);
  combo->hidePopup();
}

TEST_F(SpectrumLook, SliderHandlesSitAtTheNearestPixel) {
  // A horizontal slider 100 px wide: the 12 px handle has 88 px to travel; the handle's left is
  // value x 88 / range rounded to the nearest pixel (halves up).
  struct Case {
    int maximum, value, left;
  } cases[] = {
      {3, 1, 29},   // 29.33
      {3, 2, 59},   // 58.67: truncating gives 58
      {7, 1, 13},   // 12.57
      {7, 5, 63},   // 62.86
      {16, 1, 6},   // 5.5 exactly: up
      {8, 4, 44},   // exact
      {8, 8, 88},   // the far end
  };
  for (const Case& c : cases) {
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, c.maximum);
    slider.setValue(c.value);
    slider.resize(100, 20);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.rect = QRect(0, 0, 100, 20);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = c.maximum;
    option.sliderPosition = c.value;
    option.sliderValue = c.value;
    QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    EXPECT_EQ(handle.left(), c.left) << c.value << " of " << c.maximum;
    EXPECT_EQ(handle.width(), 12);
  }
}

TEST_F(SpectrumLook, ScrollBarSlidersSitAtTheNearestPixel) {
  // A scroll bar 200 x 13 on its own: inset by 1, 11 px buttons at both ends, a 176 px groove
  // from x = 12. Range 0 to 100 with page 10: the slider is 10 x 176 / 110 = 16 px long and
  // travels 160 px, so value v puts it at 12 + round(v x 1.6).
  struct Case {
    int value, left;
  } cases[] = {{1, 14}, {33, 65}, {50, 92}, {66, 118}, {99, 170}, {0, 12}, {100, 172}};
  QScrollBar bar(Qt::Horizontal);
  for (const Case& c : cases) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.rect = QRect(0, 0, 200, 13);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 10;
    option.sliderPosition = c.value;
    option.sliderValue = c.value;
    QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(slider.width(), 16) << c.value;
    EXPECT_EQ(slider.left(), c.left) << c.value;
  }
}

TEST_F(SpectrumLook, TabWidgetFrameTopRunsThroughTheMiddleOfTheTabs) {
  // The pane starts at y 40 under a tab bar 30 px tall: its frame's top goes up to the tabs'
  // middle, overlap - 15 px from the pane's top.
  const int overlap = style->pixelMetric(QStyle::PM_TabBarBaseOverlap);
  const int expectedTop = 40 + overlap - 15;
  QStyleOptionTabWidgetFrame option;
  option.rect = QRect(0, 40, 120, 60);
  option.state = QStyle::State_Enabled;
  option.tabBarSize = QSize(60, 30);
  option.palette = QSpectrumStyle::GetPalette(QtManager::kWindowPalette);
  const QColor background = QSpectrumStyle::WindowBackgroundColor();
  QImage image = Render(QSize(120, 110), [&](QPainter& p) {
    style->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &p, nullptr);
  });
  int firstDrawn = -1;
  for (int y = 0; y < image.height() && firstDrawn < 0; ++y)
    if (Distance(image.pixel(60, y), background) > 30) firstDrawn = y;
  EXPECT_GE(firstDrawn, expectedTop - 1);
  EXPECT_LE(firstDrawn, expectedTop + 1);
}

TEST_F(SpectrumLook, MenusKeepThePopupColoursAfterAThemeChange) {
  QWidget window;
  QtManager::MakeZUZStyleAware(&window, true);
  auto* menu = new QMenu(&window);
  menu->addAction("Through Cut");
  menu->addAction("Crease");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  struct Case {
    double brightness;
  } cases[] = {{0.0}, {1.0}, {0.3}};
  for (const Case& c : cases) {
    QSpectrumStyle::SetupUIColorScheme(c.brightness);
    const QPalette popup = QSpectrumStyle::GetPalette(QtManager::kPopupPalette);
    EXPECT_EQ(menu->palette().color(QPalette::Base), popup.color(QPalette::Base)) << c.brightness;
    EXPECT_EQ(menu->palette().color(QPalette::Highlight), popup.color(QPalette::Highlight)) << c.brightness;
    // What the user sees: an entry's background in the popup colour, not the window's.
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QImage shown = menu->grab().toImage();
    QRect entry = menu->actionGeometry(menu->actions().at(1));
    EXPECT_LE(Distance(shown.pixel(entry.right() - 4, entry.center().y()), popup.color(QPalette::Base)), 3)
        << c.brightness;
    menu->hide();
  }
}

}  // namespace
