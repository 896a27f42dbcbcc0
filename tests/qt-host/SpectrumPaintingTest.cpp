// Offscreen renderings of the Spectrum style's controls, checked pixel by pixel.
#include <climits>

#include <QDialog>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>

#include "SpectrumStyleFixture.h"
#include "QSpectrumStyle.h"
#include "VOADM_Properties.h"

namespace {

using VOADMQtManager::QSpectrumStyle;


TEST_F(SpectrumPainting, ModalPillButtonInItsStates) {
  QDialog dialog;
  auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
  // The button is never shown; it is passed to drawControl as the widget, so the style can find
  // this property on it.
  button->setProperty(qVOADM::property::kIsModalButton, true);
  const QColor w = QSpectrumStyle::WindowBackgroundColor();
  struct Case {
    QStyle::State state;
    QColor body;
  };
  QPalette palette = QSpectrumStyle::GetPalette(VOADMQtManager::QtManager::kWindowPalette);
  // Each state picks its own body colour: the palette's button colour at rest, the indicator
  // colour when pressed, the focus colour with focus, and the button text colour under the mouse.
  const Case kCases[] = {
      {QStyle::State_Enabled, palette.color(QPalette::Active, QPalette::Button)},
      {QStyle::State_Enabled | QStyle::State_Sunken, QSpectrumStyle::IndicatorColors()[0]},
      {QStyle::State_Enabled | QStyle::State_HasFocus, QSpectrumStyle::FocusColor()},
      {QStyle::State_Enabled | QStyle::State_MouseOver, palette.color(QPalette::Active, QPalette::ButtonText)},
  };
  for (const Case& c : kCases) {
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 92, 22);
    option.state = c.state;
    option.palette = palette;
    QImage image = Render(option.rect.size(), [&](QPainter& p) {
      style->drawControl(QStyle::CE_PushButtonBevel, &option, &p, button);
    });
    // (46, 11) is the middle of the 92 x 22 button. Only the bevel is drawn, so no label covers
    // the body there.
    EXPECT_LE(Distance(image.pixel(46, 11), c.body), 3) << c.state;
    // A pill: the corners stay background, the middle of the left end is outline or body.
    EXPECT_LE(Distance(image.pixel(0, 0), w), 3) << c.state;
    // (2, 2) lies in the rounded corner, where smoothing may tint it, so the limit is 30 instead
    // of 3. At the same column but half way down, the pill must differ by more than that.
    EXPECT_LE(Distance(image.pixel(2, 2), w), 30) << c.state;
    EXPECT_GT(Distance(image.pixel(2, 11), w), 30) << c.state;
  }
}

TEST_F(SpectrumPainting, CheckedCheckBoxShowsTheMarkInTheWindowColour) {
  QStyleOptionButton option;
  option.rect = QRect(0, 0, 14, 14);
  option.state = QStyle::State_Enabled | QStyle::State_On;
  QImage checked = Render({14, 14}, [&](QPainter& p) { style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p); });
  const QColor indicator = QSpectrumStyle::IndicatorColors()[0];
  const QColor w = QSpectrumStyle::WindowBackgroundColor();
  EXPECT_LE(Distance(checked.pixel(3, 11), indicator), 3);   // inside, off the mark
  EXPECT_LE(Distance(checked.pixel(6, 9), w), 40);            // on the mark's stroke
  option.state = QStyle::State_Enabled | QStyle::State_Off;
  QImage unchecked = Render({14, 14}, [&](QPainter& p) { style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p); });
  EXPECT_LE(Distance(unchecked.pixel(7, 7), w), 3);
  // The limit is wide because a thin outline may be blended with the window colour.
  EXPECT_LE(Distance(unchecked.pixel(1, 7), indicator), 60);  // the outline
}

TEST_F(SpectrumPainting, SliderHandleIsADiskInTheIndicatorColour) {
  QStyleOptionSlider option;
  option.rect = QRect(0, 0, 100, 20);
  option.orientation = Qt::Horizontal;
  option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
  option.minimum = 0;
  option.maximum = 100;
  option.sliderPosition = 50;
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  // The rectangle comes from the same option that is then drawn, so the pixels are looked up where
  // the style says the handle is. Position 50 of 100 puts its left edge at 50 x 88 / 100 = 44,
  // well clear of the groove pixel tested at x = 10.
  QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle);
  ASSERT_EQ(handle.size(), QSize(12, 12));
  QImage image = Render({100, 20}, [&](QPainter& p) { style->drawComplexControl(QStyle::CC_Slider, &option, &p); });
  QPoint centre = handle.center();
  EXPECT_LE(Distance(image.pixel(centre), QSpectrumStyle::IndicatorColors()[0]), 3);
  // The disk's corner box stays background; the groove shows away from the handle.
  EXPECT_LE(Distance(image.pixel(handle.topLeft()), QSpectrumStyle::WindowBackgroundColor()), 30);
  EXPECT_LE(Distance(image.pixel(10, 10), QSpectrumStyle::SliderGrooveColors()[0]), 3);
}

TEST_F(SpectrumPainting, BusyProgressBarIsStripedAndItsStripesMove) {
  QProgressBar bar;
  // Minimum and maximum both 0 is Qt's sign for a busy bar.
  bar.setRange(0, 0);
  bar.resize(120, 12);
  QStyleOptionProgressBar option;
  option.initFrom(&bar);
  option.rect = QRect(0, 0, 120, 12);
  option.minimum = option.maximum = option.progress = 0;
  option.state |= QStyle::State_Horizontal | QStyle::State_Enabled;
  QImage image = Render({120, 12}, [&](QPainter& p) { style->drawControl(QStyle::CE_ProgressBarContents, &option, &p, &bar); });
  const QColor focus = QSpectrumStyle::FocusColor();
  const QColor stripe = QSpectrumStyle::BarberPoleBrush().color();
  // Along the middle row, pixels of both the focus colour and the darker stripe colour.
  int plain = 0, striped = 0;
  // The loop leaves out 8 px at each end and looks at 104 pixels. Blended pixels at the stripes'
  // edges count for neither colour, so each count needs to pass only 30.
  for (int x = 8; x < 112; ++x) {
    if (Distance(image.pixel(x, 6), focus) <= 3) ++plain;
    if (Distance(image.pixel(x, 6), stripe) <= 3) ++striped;
  }
  EXPECT_GT(plain, 30);
  EXPECT_GT(striped, 30);

  // Registering the bar starts the timer. The first image was rendered before this and serves as
  // the reference for the movement.
  style->RegisterForAnimation(&bar);
  EXPECT_NE(style->AnimationTimerId(), 0);
  // The pole moves at the animation's next tick, however late a loaded machine delivers it.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // The bar is not on screen, so each try renders it afresh; the wait ends at the first
        // image that differs, or fails after 10 seconds.
        return Render({120, 12}, [&](QPainter& p) {
                 style->drawControl(QStyle::CE_ProgressBarContents, &option, &p, &bar);
               }) != image;
      },
      10000));
  style->UnregisterFromAnimation(&bar);
  // With its only bar gone, the style has to stop the timer, which reads as id 0.
  EXPECT_EQ(style->AnimationTimerId(), 0);
}

TEST_F(SpectrumPainting, ProgressBarWithEqualBoundsIsEmptyAndAWideRangeFillsExactly) {
  QStyleOptionProgressBar option;
  option.rect = QRect(0, 0, 100, 12);
  option.state = QStyle::State_Horizontal | QStyle::State_Enabled;
  // Equal bounds other than 0 do not mean busy: the bar must stay empty, without stripes, and the
  // zero range must not be divided by.
  option.minimum = option.maximum = option.progress = 5;
  QImage same = Render({100, 12}, [&](QPainter& p) { style->drawControl(QStyle::CE_ProgressBarContents, &option, &p); });
  for (int x = 0; x < 100; x += 9) EXPECT_LE(Distance(same.pixel(x, 6), QSpectrumStyle::WindowBackgroundColor()), 3) << x;

  // Half of a range that overflows 32-bit products.
  option.minimum = 0;
  option.maximum = INT_MAX;
  // INT_MAX / 2 x 100 px is about 107 thousand million, far over 32 bits. The fill should end near
  // x = 50, so the samples at 40 and 60 stay clear of rounding at the edge.
  option.progress = INT_MAX / 2;
  QImage half = Render({100, 12}, [&](QPainter& p) { style->drawControl(QStyle::CE_ProgressBarContents, &option, &p); });
  EXPECT_LE(Distance(half.pixel(40, 6), QSpectrumStyle::FocusColor()), 3);
  EXPECT_LE(Distance(half.pixel(60, 6), QSpectrumStyle::WindowBackgroundColor()), 3);
}

TEST_F(SpectrumPainting, TwoBusyBarsShareOneTimerUntilBothAreDeterminate) {
  QWidget window;
  VOADMQtManager::QtManager::MakeZUZStyleAware(&window, true);
  auto* first = new QProgressBar(&window);
  auto* second = new QProgressBar(&window);
  first->setRange(0, 0);
  second->setRange(0, 0);
  window.show();
  QApplication::processEvents();
  // This is the style the bars themselves use once the window is shown and events have run, so the
  // timer is checked there and not through the fixture's pointer.
  QSpectrumStyle* spectrum = dynamic_cast<QSpectrumStyle*>(first->style());
  ASSERT_NE(spectrum, nullptr);
  EXPECT_TRUE(spectrum->IsAnimating(first));
  EXPECT_TRUE(spectrum->IsAnimating(second));
  int timer = spectrum->AnimationTimerId();
  EXPECT_NE(timer, 0);
  first->setRange(0, 10);
  // repaint draws at once, so the style meets the new range before the next check. The timer id
  // must not change, because the second bar is still busy.
  first->repaint();
  EXPECT_FALSE(spectrum->IsAnimating(first));
  EXPECT_EQ(spectrum->AnimationTimerId(), timer);
  // The second bar keeps its busy range; hiding it is enough to end its animation, and as the last
  // one it takes the timer with it.
  second->hide();
  EXPECT_EQ(spectrum->AnimationTimerId(), 0);
}

}  // namespace
