// The Spectrum style's sizes: metrics, content sizes and sub-control rectangles.
#include <climits>

#include <QDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>

#include "HostedQt.h"
#include "QSpectrumStyle.h"
#include "VOADM_Properties.h"

namespace {

using VOADMQtManager::QSpectrumStyle;

// Fixture for tests that ask the style for numbers and rectangles without painting. SetUp runs the
// base set-up, then Hold, and only then fetches the style, so each test gets its pointer anew
// inside its own Hold and Release pair. The fixture never deletes the style.
class SpectrumMetrics : public HostedQt {
 protected:
  void SetUp() override {
    HostedQt::SetUp();
    Hold();
    style = QSpectrumStyle::GetMasterInstance();
  }
  void TearDown() override { Release(); }
  QSpectrumStyle* style = nullptr;
};

TEST_F(SpectrumMetrics, PixelMetricsTable) {
  struct Case {
    QStyle::PixelMetric metric;
    int value;
  };
  const Case kCases[] = {
      {QStyle::PM_DefaultFrameWidth, 2},    {QStyle::PM_SpinBoxFrameWidth, 2},
      {QStyle::PM_ComboBoxFrameWidth, 2},   {QStyle::PM_ScrollBarExtent, 13},
      {QStyle::PM_ScrollBarSliderMin, 13},  {QStyle::PM_SliderThickness, 16},
      {QStyle::PM_SliderLength, 12},        {QStyle::PM_IndicatorWidth, 14},
      {QStyle::PM_IndicatorHeight, 14},     {QStyle::PM_ExclusiveIndicatorWidth, 14},
      {QStyle::PM_MenuButtonIndicator, 12}, {QStyle::PM_CheckBoxLabelSpacing, 5},
      {QStyle::PM_SizeGripSize, 15},        {QStyle::PM_ButtonShiftHorizontal, 0},
      {QStyle::PM_LayoutLeftMargin, 9},     {QStyle::PM_LayoutHorizontalSpacing, -1},
  };
  // No option and no widget are passed here, so these are the general values; the checks below
  // show what a widget or an option changes. A spacing of -1 tells Qt's layouts to ask
  // layoutSpacing for each pair of neighbours.
  for (const Case& c : kCases) EXPECT_EQ(style->pixelMetric(c.metric), c.value) << c.metric;

  QWidget window;
  EXPECT_EQ(style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, &window), 15);
  QScrollArea area;
  // The widget decides the extent: a bar that belongs to a scroll area is 11 px thick, one without
  // a parent 13, the same as with no widget at all.
  EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area.verticalScrollBar()), 11);
  QScrollBar alone;
  EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &alone), 13);

  QStyleOptionSlider slider;
  slider.orientation = Qt::Horizontal;
  // The handle is 12 px long while the slider is tall enough: height 30 gives 12, but height 8
  // cuts it to 8.
  for (auto [height, length] : {std::pair{30, 12}, std::pair{8, 8}}) {
    slider.rect = QRect(0, 0, 100, height);
    EXPECT_EQ(style->pixelMetric(QStyle::PM_SliderLength, &slider), length) << height;
  }
  slider.rect = QRect(0, 0, 100, 20);
  EXPECT_EQ(style->pixelMetric(QStyle::PM_SliderTickmarkOffset, &slider), 8);
  // The vertical gap depends on the pair of control types: 10 px between a button box and a push
  // button, 5 between a group box and a label, none between two labels.
  EXPECT_EQ(style->layoutSpacing(QSizePolicy::ButtonBox, QSizePolicy::PushButton, Qt::Vertical), 10);
  EXPECT_EQ(style->layoutSpacing(QSizePolicy::GroupBox, QSizePolicy::Label, Qt::Vertical), 5);
  EXPECT_EQ(style->layoutSpacing(QSizePolicy::Label, QSizePolicy::Label, Qt::Vertical), 0);
}

TEST_F(SpectrumMetrics, PushButtonMinimumsByWhereTheButtonIs) {
  QDialog modal;
  QWidget palette;
  palette.setProperty(qVOADM::property::kOnNonModalDialog, true);
  QProgressDialog message;
  struct Case {
    QWidget* parent;
    const char* text;
    QSize minimum;
  };
  // The same text gets a different minimum by parent: plain dialog, widget carrying the non-modal
  // property, progress dialog. An empty text drops the expected width on the plain dialog but
  // keeps its height of 26; on the progress dialog it still gets the full 82 x 22.
  const Case kCases[] = {{&modal, "OK", {92, 26}}, {&palette, "OK", {75, 23}}, {&message, "OK", {82, 22}},
                         {&modal, "", {0, 26}},    {&message, "", {82, 22}}};
  for (const Case& c : kCases) {
    QPushButton button(QString::fromLatin1(c.text), c.parent);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // Contents of 10 x 10 are smaller than the minimums in the table, so the result shows the
    // minimum and not the text's own size.
    QSize size = style->sizeFromContents(QStyle::CT_PushButton, &option, QSize(10, 10), &button);
    EXPECT_GE(size.width(), c.minimum.width()) << c.text;
    EXPECT_GE(size.height(), c.minimum.height()) << c.text;
    // A width of 0 in the table means that no exact width is required, so only the height is
    // compared exactly.
    if (c.minimum.width()) {
      EXPECT_EQ(size.width(), c.minimum.width()) << "a short text gets the minimum width";
    }
    EXPECT_EQ(size.height(), c.minimum.height()) << c.text;
  }
}

TEST_F(SpectrumMetrics, SpinBoxArrowsSitOnTheLeft) {
  QStyleOptionSpinBox spin;
  spin.rect = QRect(0, 0, 80, 22);
  spin.frame = true;
  spin.buttonSymbols = QAbstractSpinBox::UpDownArrows;
  QRect up = style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp);
  QRect down = style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown);
  QRect edit = style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField);
  // Inner rectangle (2, 2)-(77, 19), half = 9.
  EXPECT_EQ(up, QRect(QPoint(1, 1), QPoint(17, 10)));
  // Corners are inclusive: up covers rows 1 to 10 and down rows 11 to 20, so the two meet with
  // neither a gap nor a shared row.
  EXPECT_EQ(down, QRect(QPoint(1, 11), QPoint(17, 20)));
  // The edit field starts at column 18, right after the buttons' last column, 17.
  EXPECT_EQ(edit, QRect(QPoint(18, 3), QPoint(77, 18)));
  spin.buttonSymbols = QAbstractSpinBox::NoButtons;
  EXPECT_TRUE(style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp).isNull());
  // Without buttons the field takes over their columns and starts at the inner left edge, 2
  // instead of 18; its other edges stay put.
  EXPECT_EQ(style->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField),
            QRect(QPoint(2, 3), QPoint(77, 18)));
}

TEST_F(SpectrumMetrics, StandAloneScrollBarIsInsetWithButtonsAtBothEnds) {
  QScrollBar bar(Qt::Horizontal);
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.rect = QRect(0, 0, 200, 13);
  option.orientation = Qt::Horizontal;
  option.minimum = 0;
  option.maximum = 100;
  option.pageStep = 100;
  option.sliderPosition = 0;
  EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar),
            QRect(1, 1, 11, 11));
  // The last button starts at 200 - 1 - 11 = 188.
  EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar),
            QRect(188, 1, 11, 11));
  // Page step equal to the range: the slider covers half of the 176 px groove.
  QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
  // Length is groove x page / (range + page): 176 x 100 / (100 + 100) = 88.
  EXPECT_EQ(slider.width(), 88);
  EXPECT_EQ(slider.height(), 9);
}

TEST_F(SpectrumMetrics, WideRangesAreComputedWithoutOverflow) {
  QStyleOptionSlider option;
  option.rect = QRect(0, 0, 200, 13);
  option.orientation = Qt::Horizontal;
  // The range is 2^30 - 1 + 2^30 = INT_MAX, the largest an int can hold, so adding the page step
  // to it already needs a wider type.
  option.minimum = INT_MIN / 2;
  option.maximum = INT_MAX / 2;
  option.pageStep = INT_MAX / 2;
  option.sliderPosition = option.maximum;
  QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
  // A range of 2^30 or more gets the smallest slider, placed at the far end.
  EXPECT_EQ(slider.width(), 13);
  QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove);
  EXPECT_EQ(slider.right(), groove.right());

  option.minimum = 0;
  // 2^29 is under the limit, so the length is proportional again: a page equal to the range gives
  // half the groove. The product of groove width and page still passes 32 bits, for any groove of
  // 4 px or more.
  option.maximum = 1 << 29;
  option.pageStep = 1 << 29;
  slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
  EXPECT_EQ(slider.width(), groove.width() / 2);

  QStyleOptionSlider handle;
  handle.rect = QRect(0, 0, 200, 20);
  handle.orientation = Qt::Horizontal;
  // Here even maximum - minimum, 2^32 - 1, does not fit an int. The handle must still end on the
  // last pixel, 199, of the 200 px slider.
  handle.minimum = INT_MIN;
  handle.maximum = INT_MAX;
  handle.sliderPosition = INT_MAX;
  QRect h = style->subControlRect(QStyle::CC_Slider, &handle, QStyle::SC_SliderHandle);
  EXPECT_EQ(h.size(), QSize(12, 12));
  EXPECT_EQ(h.right(), 199);
}

TEST_F(SpectrumMetrics, UnknownSubControlsAndOptionsGiveEmptyRectangles) {
  QStyleOptionSpinBox spin;
  spin.rect = QRect(0, 0, 80, 22);
  // 0x100 is none of the spin box's sub-controls, whose flags run from 1 to 8.
  EXPECT_TRUE(style->subControlRect(QStyle::CC_SpinBox, &spin, static_cast<QStyle::SubControl>(0x100)).isNull());
  // A bare complex option has neither combo box nor slider fields. Its type tag makes
  // qstyleoption_cast return null for those classes, and the answer has to be a null rectangle, as
  // it is for a null option.
  QStyleOptionComplex plain;
  plain.rect = QRect(0, 0, 80, 22);
  EXPECT_TRUE(style->subControlRect(QStyle::CC_ComboBox, &plain, QStyle::SC_ComboBoxArrow).isNull());
  EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &plain, QStyle::SC_ScrollBarSlider).isNull());
  EXPECT_TRUE(style->subControlRect(QStyle::CC_Slider, nullptr, QStyle::SC_SliderHandle).isNull());
}

TEST_F(SpectrumMetrics, DisabledIconsAreGreyWithAQuarterAlpha) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 0, 200));
  image.setPixel(1, 0, qRgba(0, 0, 255, 0));
  QPixmap disabled = style->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(image), nullptr);
  // This format is not premultiplied, so the colour channels can be compared without dividing out
  // the alpha.
  QImage result = disabled.toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(result.pixel(0, 0)), 50);
  EXPECT_EQ(qRed(result.pixel(0, 0)), qGreen(result.pixel(0, 0)));
  // Qt's grey weighs red by 11/32: 255 x 11 / 32 is about 87. At alpha 50 a pixmap stored
  // premultiplied cannot keep every grey level, hence the tolerance.
  EXPECT_NEAR(qRed(result.pixel(0, 0)), 255 * 11 / 32, 2);
  EXPECT_EQ(qAlpha(result.pixel(1, 0)), 0);
  QPixmap normal = QPixmap::fromImage(image);
  // An equal cache key means that the same pixmap came back, not a redrawn copy.
  EXPECT_EQ(style->generatedIconPixmap(QIcon::Active, normal, nullptr).cacheKey(), normal.cacheKey());
}

}  // namespace
