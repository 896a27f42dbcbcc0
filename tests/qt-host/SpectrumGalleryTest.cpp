// The look of the Spectrum style's controls in both themes, measured on what the style draws:
// indicators in their states, arrows, grooves, sliders, spin arrows, menus, headers, tool
// buttons, the size grip, item text and its elision, the palette's roles, and the icons of both
// styles. The expected lengths, places and colours are the look's own numbers; where a shape is
// antialiased, the expected picture is drawn from those numbers and compared with a tolerance.
#include <algorithm>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStyleOption>
#include <QToolButton>

#include "SharedResources.h"
#include "SpectrumStyleFixture.h"
#include "VOADM_Properties.h"

namespace {

using VOADMQtManager::QSpectrumStyle;
using VOADMQtManager::QtManager;

// Light (grey 255) and dark (grey 0) host themes.
const double kThemes[] = {1.0, 0.0};

// The tests draw one element into a small image and check single pixels or the whole picture.
// Colours come from the style's own getters, so what is fixed here is places, sizes and the choice
// of colour.
class SpectrumGallery : public SpectrumPainting {
 protected:
  // The element drawn over a background of the given colour.
  static QImage RenderOn(QSize size, const QColor& background, const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    draw(painter);
    // Ended before the image is returned, as the painter would otherwise still be active on the
    // image being handed out.
    painter.end();
    return image;
  }
  // The largest difference of two pictures of the same size, summed over the three channels.
  static int LargestDifference(const QImage& a, const QImage& b) {
    // Walks the size of a, so b must not be smaller. A limit of 24, as used for the arrows, admits
    // 8 steps in each channel of a pixel or 24 in one.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) largest = std::max(largest, Distance(a.pixel(x, y), QColor(b.pixel(x, y))));
    return largest;
  }
  // How much of a pixel is colour b rather than colour a (0 to 1), by the channel that differs most.
  static double Share(QRgb pixel, const QColor& a, const QColor& b) {
    // Turns an antialiased pixel into a coverage. The channel with the widest span gives the
    // finest division: between grey 109 and grey 240 a pixel of 174 is 65 / 131, about half.
    // Rounding can put a value just outside the span, hence the clamp.
    int channels[3][2] = {{a.red(), b.red()}, {a.green(), b.green()}, {a.blue(), b.blue()}};
    int values[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    int best = 0;
    for (int i = 1; i < 3; ++i)
      if (std::abs(channels[i][1] - channels[i][0]) > std::abs(channels[best][1] - channels[best][0])) best = i;
    double span = channels[best][1] - channels[best][0];
    // The two colours are equal, so no share can be told and the division below would be by 0.
    if (span == 0) return 0;
    return std::clamp((values[best] - channels[best][0]) / span, 0.0, 1.0);
  }
  static QString Theme(double brightness) { return brightness > 0.5 ? "light" : "dark"; }
  static QColor W() { return QSpectrumStyle::WindowBackgroundColor(); }
};

// ---------------------------------------------------------------- check boxes and radios

TEST_F(SpectrumGallery, CheckBoxInEveryState) {
  for (double brightness : kThemes) {
    // Comes first in the loop: the getters below return the colours of the scheme set last.
    QSpectrumStyle::SetupUIColorScheme(brightness);
    const QColor indicator = QSpectrumStyle::IndicatorColors()[0];
    const QColor hover = QSpectrumStyle::IndicatorColors()[1];
    const QColor disabled = QSpectrumStyle::BlendColors(W(), indicator, 0.25);
    const QColor focus = QSpectrumStyle::FocusColor();
    // The filled states take their outline's colour inside, so focus turns the whole partial box
    // to the focus colour but just the outline of an empty one.
    struct Case {
      const char* name;
      QStyle::State state;
      QColor outline, inside;
      bool bar;  // the partial state's bar across the middle
    } cases[] = {
        {"normal", QStyle::State_Enabled | QStyle::State_Off, indicator, W(), false},
        {"hovered", QStyle::State_Enabled | QStyle::State_Off | QStyle::State_MouseOver, hover, W(), false},
        {"focused", QStyle::State_Enabled | QStyle::State_Off | QStyle::State_HasFocus, focus, W(), false},
        {"disabled", QStyle::State_Off, disabled, W(), false},
        {"checked", QStyle::State_Enabled | QStyle::State_On, indicator, indicator, false},
        {"partial", QStyle::State_Enabled | QStyle::State_NoChange, indicator, indicator, true},
        {"partial focused", QStyle::State_Enabled | QStyle::State_NoChange | QStyle::State_HasFocus, focus, focus,
         true},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " " + c.name;
      QStyleOptionButton option;
      option.rect = QRect(0, 0, 14, 14);
      option.state = c.state;
      QImage image = Render({14, 14}, [&](QPainter& p) { style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p); });
      // The outline runs through pixel 1; the inner square from 2 to 11.
      EXPECT_LE(Distance(image.pixel(1, 7), c.outline), 12) << name;
      EXPECT_LE(Distance(image.pixel(7, 1), c.outline), 12) << name;
      EXPECT_LE(Distance(image.pixel(0, 7), W()), 3) << name;
      // Row 3 is above the bar and clear of the check mark, so both ends of the inner square show
      // the plain inside.
      EXPECT_LE(Distance(image.pixel(2, 3), c.inside), 3) << name;
      EXPECT_LE(Distance(image.pixel(11, 3), c.inside), 3) << name;
      // The bar: inset 3.1 across and 6 up and down, so rows 6 and 7 from 4 to 9 are the window
      // (the check mark crosses them when checked).
      for (int x = 4; x <= 9 && !(c.state & QStyle::State_On); ++x) {
        EXPECT_LE(Distance(image.pixel(x, 6), c.bar ? W() : c.inside), 3) << name << " x " << x;
        EXPECT_LE(Distance(image.pixel(x, 7), c.bar ? W() : c.inside), 3) << name << " x " << x;
      }
      if (c.bar) {
        // Rows 5 and 8 border the bar, so it is two rows high and no more.
        EXPECT_LE(Distance(image.pixel(7, 5), c.inside), 3) << name;
        EXPECT_LE(Distance(image.pixel(7, 8), c.inside), 3) << name;
        EXPECT_LE(Distance(image.pixel(2, 7), c.inside), 3) << name;  // the bar stops short of the sides
      }
    }
  }
}

TEST_F(SpectrumGallery, RadioIsADiskWithARingOrASmallInnerDisc) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    const QColor indicator = QSpectrumStyle::IndicatorColors()[0];
    const QColor hover = QSpectrumStyle::IndicatorColors()[1];
    const QColor focus = QSpectrumStyle::FocusColor();
    // On a 14 px indicator the disk is (1, 1, 13, 13), centred at 7.5. Off: the window disk inset
    // 1.2 leaves a ring 1.2 wide. On: the outer disk inset 0.3 and the window disc inset 4.2 more,
    // 4 across.
    struct Case {
      const char* name;
      QStyle::State state;
      QColor ring;
      // The disk is 13 across, so the hole is 13 - 2 * 1.2 = 10.6 when off and 13 - 2 * (0.3 +
      // 4.2) = 4 when on.
      double hole;  // diameter of the window disc along the middle row
    } cases[] = {
        {"off", QStyle::State_Enabled | QStyle::State_Off, indicator, 10.6},
        {"off hovered", QStyle::State_Enabled | QStyle::State_Off | QStyle::State_MouseOver, hover, 10.6},
        {"on", QStyle::State_Enabled | QStyle::State_On, indicator, 4.0},
        {"on focused", QStyle::State_Enabled | QStyle::State_On | QStyle::State_HasFocus, focus, 4.0},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " " + c.name;
      QStyleOptionButton option;
      option.rect = QRect(0, 0, 14, 14);
      option.state = c.state;
      QImage image =
          Render({14, 14}, [&](QPainter& p) { style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &p); });
      // Along row 7 (7 to 8, near the centre line) inside the ring the window's share is the
      // hole's width.
      double hole = 0;
      // Adds up the window's share pixel by pixel to measure the width in fractions: off, the hole
      // runs from 2.2 to 12.8, which is 0.8 + 9 + 0.8 = 10.6; on, from 5.5 to 9.5, which is 0.5 +
      // 3 + 0.5 = 4. What lies outside the ring is window as well and would be counted, so the
      // loop keeps to 2 through 12.
      for (int x = 2; x <= 12; ++x) hole += Share(image.pixel(x, 7), c.ring, W());
      EXPECT_NEAR(hole, c.hole, 0.45) << name;

      EXPECT_LE(Distance(image.pixel(7, 7), W()), 6) << name;
      // The ring's colour where it is widest.
      const int solid = c.hole < 5 ? 3 : 1;
      EXPECT_LE(Distance(image.pixel(solid, 7), c.ring), 40) << name;
      EXPECT_LE(Distance(image.pixel(0, 0), W()), 3) << name;
    }
  }
}

// ---------------------------------------------------------------- buttons and fields

TEST_F(SpectrumGallery, PushButtonsInEveryState) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    // Both getters return arrays indexed by state; as used in the table: 0 normal, 1 hovered, 2
    // disabled, 3 pressed, and for the body 4 checked, which keeps the normal frame.
    const QColor* body = QSpectrumStyle::ButtonBodyColors();
    const QColor* frame = QSpectrumStyle::ButtonFrameColors();
    const QColor focus = QSpectrumStyle::FocusColor();
    // An 80 x 24 button: a 1 px outline on row 1 inset 1.5 (2 px on rows 1 and 2 inset 2 for the
    // default button), the body inside.
    struct Case {
      const char* name;
      QStyle::State state;
      // A default button differs from a normal one by its second outline row, not by its colours;
      // with focus, outline and body are both the focus colour.
      bool isDefault;
      QColor outline, body;
    } cases[] = {
        {"normal", QStyle::State_Enabled, false, frame[0], body[0]},
        {"hovered", QStyle::State_Enabled | QStyle::State_MouseOver, false, frame[1], body[1]},
        {"pressed", QStyle::State_Enabled | QStyle::State_Sunken, false, frame[3], body[3]},
        {"checked", QStyle::State_Enabled | QStyle::State_On, false, frame[0], body[4]},
        {"focused", QStyle::State_Enabled | QStyle::State_HasFocus, false, focus, focus},
        {"disabled", QStyle::State_None, false, frame[2], body[2]},
        {"default", QStyle::State_Enabled, true, frame[0], body[0]},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " " + c.name;
      QPushButton button("OK");
      button.setProperty(qVOADM::property::kIsDefault, c.isDefault);
      QStyleOptionButton option;
      // initFrom copies the widget's own rect and state into the option, so the test's values have
      // to be set after it.
      option.initFrom(&button);
      option.rect = QRect(0, 0, 80, 24);
      option.state = c.state;
      QImage image = Render({80, 24}, [&](QPainter& p) { style->drawControl(QStyle::CE_PushButtonBevel, &option, &p, &button); });
      EXPECT_LE(Distance(image.pixel(40, 1), c.outline), 3) << name;
      EXPECT_LE(Distance(image.pixel(40, 2), c.isDefault ? c.outline : c.body), 3) << name;
      EXPECT_LE(Distance(image.pixel(40, 12), c.body), 3) << name;
      EXPECT_LE(Distance(image.pixel(1, 12), c.outline), 3) << name;
      EXPECT_LE(Distance(image.pixel(40, 0), W()), 3) << name;
    }
  }
}

TEST_F(SpectrumGallery, TextFieldFramesInEveryState) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    const QColor* frame = QSpectrumStyle::ControlFrameColors();
    struct Case {
      const char* name;
      QStyle::State state;
      // A read-only field that has the focus keeps its normal frame. The option's state is the
      // same as in the focused case, so the style has to learn the difference from the widget.
      bool readOnly;
      QColor outline;
    } cases[] = {
        {"normal", QStyle::State_Enabled, false, frame[0]},
        {"hovered", QStyle::State_Enabled | QStyle::State_MouseOver, false, frame[1]},
        {"focused", QStyle::State_Enabled | QStyle::State_HasFocus, false, QSpectrumStyle::FocusColor()},
        {"disabled", QStyle::State_None, false, frame[2]},
        {"read-only focused", QStyle::State_Enabled | QStyle::State_HasFocus, true, frame[0]},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " " + c.name;
      QLineEdit field;
      field.setReadOnly(c.readOnly);
      QStyleOptionFrame option;
      option.initFrom(&field);
      option.rect = QRect(0, 0, 80, 22);
      option.state = c.state;
      option.lineWidth = 1;
      QImage image = Render({80, 22}, [&](QPainter& p) { style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &p, &field); });
      // The rounded outline inset 1.5: rows 1 and 20, columns 1 and 78.
      EXPECT_LE(Distance(image.pixel(40, 1), c.outline), 3) << name;
      EXPECT_LE(Distance(image.pixel(40, 20), c.outline), 3) << name;
      EXPECT_LE(Distance(image.pixel(1, 11), c.outline), 3) << name;
      EXPECT_LE(Distance(image.pixel(40, 0), W()), 3) << name;
    }
  }
}

// ---------------------------------------------------------------- arrows

// An arrow as the look draws it: a 12 : 5 triangle fitted into the box, a stroked chevron when its
// base is more than 5 px (the box moved by half a pixel and made 1 px smaller), else filled.
QPainterPath ArrowPath(QRectF box, Qt::ArrowType type, bool* chevron) {
  // The base is the side across the arrow's direction: the width for up and down, the height for
  // left and right.
  const bool vertical = type == Qt::UpArrow || type == Qt::DownArrow;
  const double base = vertical ? box.width() : box.height();
  *chevron = base > 5;
  // A 7 x 5 box at (4, 4) becomes 6 x 4 at (4.5, 4.5), which puts the box's edges on pixel
  // centres.
  if (*chevron) box = QRectF(box.x() + 0.5, box.y() + 0.5, box.width() - 1, box.height() - 1);
  double w, h;
  if (vertical) {
    // The base takes the full width and the height follows at 5 / 12; if that is more than the box
    // has, the height leads instead. Width 6 gives height 2.5 within 4, so a down arrow runs from
    // (10.5, 5.25) over (7.5, 7.75) to (4.5, 5.25).
    w = box.width(), h = w * 5 / 12;
    if (h > box.height()) h = box.height(), w = h * 12 / 5;
  } else {
    // The same fit turned on its side. The scroll bar's box of 3.6 x 9 shrinks to 2.6 x 8; base 8
    // would need a width of 3.33, so the width of 2.6 leads and the base becomes 6.24.
    h = box.height(), w = h * 5 / 12;
    if (w > box.width()) w = box.width(), h = w * 12 / 5;
  }
  const QRectF fit(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
  const QPointF g = fit.topLeft(), f = fit.bottomRight(), c = fit.center();
  QPainterPath path;
  switch (type) {
    case Qt::UpArrow:
      path.moveTo(g.x(), f.y()), path.lineTo(c.x(), g.y()), path.lineTo(f.x(), f.y());
      break;
    case Qt::DownArrow:
      path.moveTo(f.x(), g.y()), path.lineTo(c.x(), f.y()), path.lineTo(g.x(), g.y());
      break;
    case Qt::LeftArrow:
      path.moveTo(f.x(), f.y()), path.lineTo(g.x(), c.y()), path.lineTo(f.x(), g.y());
      break;
    default:
      path.moveTo(g.x(), g.y()), path.lineTo(f.x(), c.y()), path.lineTo(g.x(), f.y());
  }
  // A chevron stays open: closed, its stroke would also run along the base.
  if (!*chevron) path.closeSubpath();
  return path;
}

void DrawExpectedArrow(QPainter& p, const QRectF& box, Qt::ArrowType type, const QColor& colour, double pen) {
  bool chevron = false;
  QPainterPath path = ArrowPath(box, type, &chevron);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (chevron) {
    // Square caps carry the stroke half a pen width past both ends and the mitre join keeps the
    // tip sharp; other caps or joins would change the pixels there.
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
  }
  p.drawPath(path);
}

TEST_F(SpectrumGallery, ArrowsAreChevronsAboveFivePixelsAndTrianglesUpToFive) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    const QColor arrow = QSpectrumStyle::ArrowIndicatorColors()[0];
    // The boxes sit on both sides of the limit: bases of 6 and more give chevrons, 5 a filled
    // triangle. For left and right arrows the height is the base, so 5 x 6 is a chevron though its
    // width is 5. The last case, without the enabled state, takes the disabled colour, index 2.
    struct Case {
      QStyle::PrimitiveElement element;
      Qt::ArrowType type;
      QRect box;
      QStyle::State state;
      QColor colour;
    } cases[] = {
        {QStyle::PE_IndicatorArrowDown, Qt::DownArrow, QRect(4, 4, 7, 5), QStyle::State_Enabled, arrow},
        {QStyle::PE_IndicatorArrowDown, Qt::DownArrow, QRect(4, 4, 6, 5), QStyle::State_Enabled, arrow},
        {QStyle::PE_IndicatorArrowDown, Qt::DownArrow, QRect(4, 4, 5, 5), QStyle::State_Enabled, arrow},
        {QStyle::PE_IndicatorArrowUp, Qt::UpArrow, QRect(3, 5, 12, 8), QStyle::State_Enabled, arrow},
        {QStyle::PE_IndicatorArrowRight, Qt::RightArrow, QRect(4, 3, 5, 7), QStyle::State_Enabled, arrow},
        {QStyle::PE_IndicatorArrowLeft, Qt::LeftArrow, QRect(4, 3, 5, 6), QStyle::State_Enabled, arrow},
        {QStyle::PE_IndicatorArrowLeft, Qt::LeftArrow, QRect(4, 3, 5, 5), QStyle::State_Enabled, arrow},
        {QStyle::PE_IndicatorSpinUp, Qt::UpArrow, QRect(2, 2, 14, 10), QStyle::State_None,
         QSpectrumStyle::ArrowIndicatorColors()[2]},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " " + std::to_string(c.type) + " " +
                               std::to_string(c.box.width()) + "x" + std::to_string(c.box.height());
      QStyleOption option;
      option.rect = c.box;
      option.state = c.state;
      QImage drawn = Render({20, 16}, [&](QPainter& p) { style->drawPrimitive(c.element, &option, &p); });
      QImage expected = Render({20, 16}, [&](QPainter& p) { DrawExpectedArrow(p, c.box, c.type, c.colour, 1.4); });
      EXPECT_LE(LargestDifference(drawn, expected), 24) << name;
    }
  }
}

TEST_F(SpectrumGallery, ScrollBarArrowsHaveTheThinnerPen) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    // A horizontal line button 11 x 11: inset by t = (11 - 9) / 2 = 1, then 0.4 x 9 = 3.6 along
    // the bar, centred.
    QStyleOptionSlider option;
    option.rect = QRect(2, 2, 11, 11);
    option.orientation = Qt::Horizontal;
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    QImage drawn =
        Render({16, 16}, [&](QPainter& p) { style->drawControl(QStyle::CE_ScrollBarAddLine, &option, &p); });
    // x is 2 + 1 + 2.7 = 5.7 and y is 2 + 1 = 3: the inset on both axes, then the centring along
    // the bar.
    const QRectF box(2 + 1 + (9 - 3.6) / 2, 3, 3.6, 9);
    QImage expected = Render({16, 16}, [&](QPainter& p) {
      DrawExpectedArrow(p, box, Qt::RightArrow, QSpectrumStyle::ScrollBarArrowColors()[0], 1.2);
    });
    EXPECT_LE(LargestDifference(drawn, expected), 24) << Theme(brightness).toStdString();
  }
}

// ---------------------------------------------------------------- bars and sliders

TEST_F(SpectrumGallery, SliderGrooveIsATwoPixelLineThreePixelsInFromBothEnds) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    const QColor groove = QSpectrumStyle::ButtonFrameColors()[0];
    struct Case {
      Qt::Orientation orientation;
      int value;  // the handle at the other end
      // Three pixels off both ends leave 100 - 6 = 94 and 80 - 6 = 74, and two pixels in the
      // middle of 20 start at 10 - 1 = 9.
      QRect rect, line;
    } cases[] = {
        {Qt::Horizontal, 100, QRect(0, 0, 100, 20), QRect(3, 9, 94, 2)},
        {Qt::Horizontal, 0, QRect(0, 0, 100, 20), QRect(3, 9, 94, 2)},
        {Qt::Vertical, 0, QRect(0, 0, 20, 80), QRect(9, 3, 2, 74)},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " " + std::to_string(c.orientation) + " " +
                               std::to_string(c.value);
      QStyleOptionSlider option;
      option.rect = c.rect;
      option.orientation = c.orientation;
      option.state = QStyle::State_Enabled | (c.orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
      option.minimum = 0;
      option.maximum = 100;
      option.sliderPosition = option.sliderValue = c.value;
      option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
      EXPECT_EQ(style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove), c.line) << name;
      QImage image = Render(c.rect.size(), [&](QPainter& p) { style->drawComplexControl(QStyle::CC_Slider, &option, &p); });
      const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle);
      // Three pixels more on each side leave out the handle's antialiased rim and anything drawn
      // close around it. With the handle at 0 and at 100, the two horizontal cases each check the
      // end that the other has to skip.
      const QRect around = handle.adjusted(-3, -3, 3, 3);
      // Every pixel of the line away from the handle is the groove, the pixels beyond its ends and
      // beside it are the window.
      for (int y = c.line.top() - 1; y <= c.line.bottom() + 1; ++y)
        for (int x = c.line.left() - 1; x <= c.line.right() + 1; ++x) {
          if (around.contains(x, y)) continue;
          // One pixel around the line is walked as well, so a groove that is too long or too thick
          // fails here.
          const QColor want = c.line.contains(x, y) ? groove : W();
          EXPECT_LE(Distance(image.pixel(x, y), want), 3) << name << " at " << x << "," << y;
        }
    }
  }
}

TEST_F(SpectrumGallery, ScrollBarSliderRadiiFollowItsExtents) {
  // Radius max(0.35 s, s / 2 - 1) on each axis, then the one along the bar at most 0.9 of the one
  // across: a horizontal slider 40 x 9 has 3.15 along and 3.5 across; a vertical 9 x 40 the other
  // way round. On black, the corners' coverage shows.
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    const QColor body = QSpectrumStyle::ScrollBarBodyColors()[0];
    struct Case {
      Qt::Orientation orientation;
      QRect rect;
      // Across a 9 px bar: max(0.35 * 9, 9 / 2 - 1) = 3.5. Along 40 px the rule gives 19, cut to
      // 0.9 * 3.5 = 3.15. The 13 px bar has 5.5 across and 0.9 * 5.5 = 4.95 along.
      double rx, ry;
    } cases[] = {
        {Qt::Horizontal, QRect(2, 2, 40, 9), 3.15, 3.5},
        {Qt::Vertical, QRect(2, 2, 9, 40), 3.5, 3.15},
        {Qt::Horizontal, QRect(2, 2, 30, 13), 0.9 * 5.5, 5.5},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " " + std::to_string(c.orientation);
      QStyleOptionSlider option;
      option.rect = c.rect;
      option.orientation = c.orientation;
      option.state = QStyle::State_Enabled | (c.orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
      const QSize size(50, 50);
      QImage drawn = RenderOn(size, Qt::black, [&](QPainter& p) { style->drawControl(QStyle::CE_ScrollBarSlider, &option, &p); });
      QImage expected = RenderOn(size, Qt::black, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        p.drawRoundedRect(QRectF(c.rect), c.rx, c.ry, Qt::AbsoluteSize);
      });
      EXPECT_LE(LargestDifference(drawn, expected), 12) << name;
    }
  }
}

TEST_F(SpectrumGallery, APressedSpinArrowIsFilledInThePressedColour) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    // The pressed arrow borrows the pressed colour of the segmented buttons, while plain and
    // hovered arrows use the control body's.
    const QColor pressed = QSpectrumStyle::MultiButtonBodyColors()[3];
    const QColor body = QSpectrumStyle::ControlBodyColors()[0];
    const QColor hover = QSpectrumStyle::ControlBodyColors()[1];
    // An 80 x 22 spin box: inner (2, 2)-(77, 19); the up arrow x 1 to 17, y 1 to 10, filled from
    // (2, 2) to (16, 10); the down arrow y 11 to 20, filled from (2, 11) to (16, 19).
    struct Case {
      const char* name;
      QStyle::SubControls active;
      QStyle::State extra;
      QColor up, down;
    } cases[] = {
        {"up pressed", QStyle::SC_SpinBoxUp, QStyle::State_Sunken, pressed, body},
        {"down pressed", QStyle::SC_SpinBoxDown, QStyle::State_Sunken, body, pressed},
        {"up hovered", QStyle::SC_SpinBoxUp, QStyle::State_MouseOver, hover, body},
        {"none", QStyle::SC_None, QStyle::State_None, body, body},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " " + c.name;
      QSpinBox spin;
      QStyleOptionSpinBox option;
      option.initFrom(&spin);
      option.rect = QRect(0, 0, 80, 22);
      option.frame = true;
      option.state = QStyle::State_Enabled | QStyle::State_Active | c.extra;
      // The extra state applies to the active sub-control alone: with the up arrow sunken, the
      // down arrow must keep the body colour.
      option.activeSubControls = c.active;
      option.subControls = QStyle::SC_All;
      option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
      QImage image = Render({80, 22}, [&](QPainter& p) { style->drawComplexControl(QStyle::CC_SpinBox, &option, &p); });
      // Points just inside the corners of the fill, away from the chevron in the middle; (15, 9)
      // here and (15, 12) below lie close to the line between the two halves.
      for (QPoint at : {QPoint(3, 3), QPoint(15, 9), QPoint(3, 9)})
        EXPECT_LE(Distance(image.pixel(at), c.up), 3) << name << " up at " << at.x() << "," << at.y();
      for (QPoint at : {QPoint(3, 12), QPoint(15, 18), QPoint(15, 12)})
        EXPECT_LE(Distance(image.pixel(at), c.down), 3) << name << " down at " << at.x() << "," << at.y();
    }
  }
}

// ---------------------------------------------------------------- combo boxes, menus, headers

TEST_F(SpectrumGallery, TheComboArrowSitsInTheRightmostSixteenPixels) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    QStyleOptionComboBox option;
    option.rect = QRect(0, 0, 120, 22);
    option.frame = true;
    option.state = QStyle::State_Enabled;
    option.palette = QSpectrumStyle::GetPalette(QtManager::kWindowPalette);
    // Inside the 2 px frame: the arrow area x 102 to 117, y 2 to 19; the 7 x 5 arrow box at its
    // centre (109, 10) minus (2, 1).
    const QRect area = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow);
    // 120 less the frame's 2 ends the inside at x 117, and the 16 px up to there begin at 102. The
    // edit field stops at 100, which leaves x 101 free between them.
    EXPECT_EQ(area, QRect(QPoint(102, 2), QPoint(117, 19)));
    EXPECT_EQ(style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField),
              QRect(QPoint(3, 3), QPoint(100, 18)));
    QImage drawn = Render({120, 22}, [&](QPainter& p) { style->drawComplexControl(QStyle::CC_ComboBox, &option, &p); });
    const QColor body = QSpectrumStyle::ControlBodyColors()[0];
    // Drawn on the body colour and not on the window, because the arrow area lies inside the
    // control's filled body.
    QImage expected = RenderOn({120, 22}, body, [&](QPainter& p) {
      DrawExpectedArrow(p, QRectF(107, 9, 7, 5), Qt::DownArrow, QSpectrumStyle::ArrowIndicatorColors()[0], 1.4);
    });
    // Compares x 103 to 115 and y 3 to 18, leaving out the rim of the area, where the antialiased
    // frame may reach in.
    EXPECT_LE(LargestDifference(drawn.copy(area.adjusted(1, 1, -2, -1)), expected.copy(area.adjusted(1, 1, -2, -1))), 24)
        << Theme(brightness).toStdString();
  }
}

TEST_F(SpectrumGallery, MenuItemsSizes) {
  QMenu menu;
  QStyleOptionMenuItem option;
  option.initFrom(&menu);
  // Enters the width of the items other than the separator: 100 of contents, 20 for the icons, and
  // 36 more, or 48 with a submenu.
  option.maxIconWidth = 20;
  const int fontHeight = option.fontMetrics.height();
  struct Case {
    QStyleOptionMenuItem::MenuItemType type;
    bool icon;
    QSize size;
  } cases[] = {
      {QStyleOptionMenuItem::Normal, false, QSize(100 + 20 + 36, fontHeight + 6)},
      {QStyleOptionMenuItem::SubMenu, false, QSize(100 + 20 + 48, fontHeight + 6)},
      {QStyleOptionMenuItem::Separator, false, QSize(5, 5)},
      {QStyleOptionMenuItem::Normal, true,
       QSize(100 + 20 + 36, std::max(fontHeight, style->pixelMetric(QStyle::PM_SmallIconSize)) + 6)},
  };
  for (const Case& c : cases) {
    option.menuItemType = c.type;
    QPixmap square(16, 16);
    square.fill(Qt::red);
    // One option serves all cases, so the icon is set back to none where the case has none. With
    // an icon the height follows the larger of the font's height and the small-icon metric, not
    // the pixmap's 16 px.
    option.icon = c.icon ? QIcon(square) : QIcon();
    // The contents' height of 10 does not enter: the expected heights come from font or icon plus
    // 6, and a separator is 5 x 5 whatever its contents.
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(100, 10), &menu), c.size) << c.type;
  }
}

TEST_F(SpectrumGallery, TheTickedEntryOfADropDownMenuShowsInTheFocusColour) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    const QPalette popup = QSpectrumStyle::GetPalette(QtManager::kPopupPalette);
    struct Case {
      bool dropDown, checked;
      QColor text;
    } cases[] = {
        {true, true, QSpectrumStyle::FocusColor()},
        {true, false, popup.color(QPalette::Text)},
        {false, true, popup.color(QPalette::Text)},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + (c.dropDown ? " drop-down" : " menu") +
                               (c.checked ? " ticked" : "");
      QMenu outer;
      // The mark sits on the outer menu while the item is drawn for the inner one, so the style
      // has to climb from menu to parent menu to find it.
      outer.setProperty(qVOADM::property::kIsDropDownMenu, c.dropDown);
      QMenu* inner = outer.addMenu("More");  // the chain's outermost menu decides
      QStyleOptionMenuItem option;
      option.initFrom(inner);
      option.palette = popup;
      option.rect = QRect(0, 0, 160, 22);
      option.state = QStyle::State_Enabled;
      option.menuItemType = QStyleOptionMenuItem::Normal;
      option.checkType = QStyleOptionMenuItem::NonExclusive;
      option.checked = c.checked;
      option.maxIconWidth = 0;
      // Wide letters with upright stems, so that some pixel is covered as fully as possible by the
      // text colour.
      option.text = "MMMMMMMM";
      QImage image = RenderOn({160, 22}, popup.color(QPalette::Base),
                              [&](QPainter& p) { style->drawControl(QStyle::CE_MenuItem, &option, &p, inner); });
      // The text starts at 18; its most inked pixel is the text colour.
      int best = 0;
      // Named for the light theme: the search takes the pixel farthest from the base colour, which
      // in the dark theme is the lightest. Edge pixels are mixtures with the background, so the
      // farthest one is closest to the true text colour.
      QRgb darkest = 0;
      for (int y = 0; y < 22; ++y)
        for (int x = 18; x < 148; ++x) {
          int d = Distance(image.pixel(x, y), popup.color(QPalette::Base));
          if (d > best) best = d, darkest = image.pixel(x, y);
        }
      EXPECT_LE(Distance(darkest, c.text), 30) << name;
      // The tick in the first 16 px.
      bool tick = false;
      for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 16; ++x) tick |= Distance(image.pixel(x, y), popup.color(QPalette::Base)) > 60;
      EXPECT_EQ(tick, c.checked) << name;
    }
  }
}

TEST_F(SpectrumGallery, HeaderLabelsAreInsetAndLeaveRoomForTheSortIndicator) {
  // A lone section (0, 0)-(99, 19), inset by the 1 px header margin: 2 more on each side, 4 on
  // the side the text is aligned to, and 17 more off the right with a sort indicator.
  struct Case {
    Qt::Alignment alignment;
    QStyleOptionHeader::SortIndicator sort;
    // The header margin leaves 1 to 98. Centred: 1 + 2 = 3 and 98 - 2 = 96. Left-aligned: 1 + 4 =
    // 5. Right-aligned: 98 - 4 = 94. A sort indicator takes 17 more: 96 - 17 = 79 and 94 - 17 =
    // 77.
    int left, right;
    int width;  // the section's size from 60 x 20 contents
  } cases[] = {
      {Qt::AlignCenter, QStyleOptionHeader::None, 3, 96, 64},
      {Qt::AlignLeft | Qt::AlignVCenter, QStyleOptionHeader::None, 5, 96, 64},
      {Qt::AlignRight | Qt::AlignVCenter, QStyleOptionHeader::None, 3, 94, 64},
      {Qt::AlignLeft | Qt::AlignVCenter, QStyleOptionHeader::SortUp, 5, 79, 81},
      {Qt::AlignRight | Qt::AlignVCenter, QStyleOptionHeader::SortDown, 3, 77, 81},
  };
  for (const Case& c : cases) {
    QStyleOptionHeader option;
    option.rect = QRect(0, 0, 100, 20);
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.textAlignment = c.alignment;
    option.sortIndicator = c.sort;
    option.text = "Name";
    const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &option);
    EXPECT_EQ(label.left(), c.left) << c.alignment << " " << c.sort;
    EXPECT_EQ(label.right(), c.right) << c.alignment << " " << c.sort;
    EXPECT_EQ(label.top(), 1);
    EXPECT_EQ(label.bottom(), 18);
    // The qualified name calls the base class's version without virtual dispatch. That result may
    // hold margins of its own, so the test fixes the surplus over it: 64 - 60 = 4, and 81 - 60 = 4
    // + 17 = 21 with a sort indicator.
    const QSize common = style->QCommonStyle::sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(60, 20));
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(60, 20)).width(),
              common.width() + c.width - 60)
        << c.alignment << " " << c.sort;
  }
  // The sort arrow: 13 x 5, its right edge 1 + 4 inside the section's, vertically centred.
  QStyleOptionHeader option;
  option.rect = QRect(0, 0, 100, 20);
  option.position = QStyleOptionHeader::OnlyOneSection;
  option.sortIndicator = QStyleOptionHeader::SortUp;
  // The section ends at x 99, so the arrow ends at 99 - 5 = 94 and starts at 94 - 13 + 1 = 82; the
  // top is (20 - 5) / 2, cut to 7.
  EXPECT_EQ(style->subElementRect(QStyle::SE_HeaderArrow, &option), QRect(QPoint(82, 7), QSize(13, 5)));
}

// ---------------------------------------------------------------- tool buttons and the size grip

TEST_F(SpectrumGallery, AToolButtonsMenuIndicatorIsDrawnAtFourFifthsOpacity) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    const QColor arrow = QSpectrumStyle::ArrowIndicatorColors()[0];
    // Hint 0: the 5 x 3 box from (x2 - 8, y2 - 6) to (x2 - 4, y2 - 4); hint 2 (mini): one pixel
    // nearer the corner. The triangle covers the box's middle pixel of its second row in full.
    struct Case {
      int hint;
      // (23, 24) for hint 0 and (24, 25) for hint 2: the box's left plus 2 and its top plus 1.
      QPoint full;
    } cases[] = {{0, QPoint(29 - 8 + 2, 29 - 6 + 1)}, {2, QPoint(29 - 7 + 2, 29 - 5 + 1)}};
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " hint " + std::to_string(c.hint);
      QToolButton button;
      button.setProperty(qVOADM::property::kButtonStyleHint, c.hint);
      QStyleOptionToolButton option;
      option.initFrom(&button);
      option.rect = QRect(0, 0, 30, 30);
      option.state = QStyle::State_Enabled;
      // HasMenu without the SC_ToolButtonMenu part: the menu shows as a small arrow in the corner,
      // not as a segment of its own.
      option.features = QStyleOptionToolButton::HasMenu;
      option.subControls = QStyle::SC_ToolButton;
      option.toolButtonStyle = Qt::ToolButtonIconOnly;
      QImage image =
          Render({30, 30}, [&](QPainter& p) { style->drawComplexControl(QStyle::CC_ToolButton, &option, &p, &button); });
      // Under the arrow: the button's body; the arrow blends four fifths of the way to its colour.
      const QColor under(image.pixel(c.full.x() - 6, c.full.y()));
      EXPECT_LE(Distance(image.pixel(c.full), QSpectrumStyle::BlendColors(under, arrow, 0.8)), 9) << name;
      // Three rows lower, below the box's three rows, the body must be plain again.
      EXPECT_LE(Distance(image.pixel(c.full.x(), c.full.y() + 3), under), 9) << name;
    }
  }
}

TEST_F(SpectrumGallery, TheSizeGripIsItsTenPixelPictureAtTheCorner) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    QStyleOption option;
    option.rect = QRect(0, 0, 15, 15);
    option.state = QStyle::State_Enabled;
    QImage drawn = Render({15, 15}, [&](QPainter& p) { style->drawControl(QStyle::CE_SizeGrip, &option, &p); });
    // The grip picture at 10 x 10, its top-left at (x2 - 10, y2 - 10).
    QPixmap grip = VOADMQtManager::SharedResources::GetBuiltinPixmap(16087, nullptr);
    ASSERT_FALSE(grip.isNull());
    QImage expected = Render({15, 15}, [&](QPainter& p) {
      // The last pixel is 14, so the grip starts at 14 - 10 = 4, fills 4 to 13 and leaves one
      // pixel free at the right and bottom.
      p.drawPixmap(QRect(4, 4, 10, 10), grip);
    });
    EXPECT_LE(LargestDifference(drawn, expected), 24) << Theme(brightness).toStdString();
    // Counts pixels clearly different from the window: two blank pictures would pass the
    // comparison above.
    int inked = 0;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 15; ++x) inked += Distance(drawn.pixel(x, y), W()) > 30;
    EXPECT_GT(inked, 5) << Theme(brightness).toStdString();
  }
  // A size grip widget is as large as its size hint, 15 x 15.
  QWidget window;
  QtManager::MakeZUZStyleAware(&window, true);
  auto* grip = new QSizeGrip(&window);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(grip->size(), QSize(15, 15));
  EXPECT_EQ(grip->minimumSize(), QSize(15, 15));
  EXPECT_EQ(grip->maximumSize(), QSize(15, 15));
}

// ---------------------------------------------------------------- dialog button boxes

TEST_F(SpectrumGallery, ButtonBoxButtonsAreModalPillsByTheirRole) {
  QWidget window;
  QtManager::MakeZUZStyleAware(&window, true);
  auto* box = new QDialogButtonBox(&window);
  struct Case {
    QDialogButtonBox::ButtonRole role;
    bool modal;
  } cases[] = {
      {QDialogButtonBox::AcceptRole, true},      {QDialogButtonBox::RejectRole, true},
      {QDialogButtonBox::DestructiveRole, true}, {QDialogButtonBox::YesRole, true},
      {QDialogButtonBox::NoRole, true},          {QDialogButtonBox::ApplyRole, true},
      {QDialogButtonBox::ActionRole, false},     {QDialogButtonBox::HelpRole, false},
      {QDialogButtonBox::ResetRole, false},
  };
  std::vector<QPushButton*> buttons;
  for (const Case& c : cases) {
    auto* button = new QPushButton(QString("Role %1").arg(c.role));
    // Set to true on all of them first, so a false at the end proves that the value was taken back
    // for the action, help and reset roles.
    button->setProperty(qVOADM::property::kIsModalButton, true);
    box->addButton(button, c.role);
    buttons.push_back(button);
  }
  window.show();
  // Qt polishes widgets when they are first shown, so the property is compared after that and not
  // right after addButton, which also makes the box the button's owner.
  QApplication::processEvents();
  for (size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i]->property(qVOADM::property::kIsModalButton).toBool(), cases[i].modal) << cases[i].role;
}

// ---------------------------------------------------------------- item text

TEST_F(SpectrumGallery, ItemTextIsElidedOnlyWhenItOverflowsByMoreThanItsLastCharacter) {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  const QFontMetrics metrics(font);
  const QString text = "Through Cut Material W";
  const int full = metrics.horizontalAdvance(text);
  // The most the text may overflow and still be drawn whole: with full = 130 and last = 10, width
  // 120 shows all of it and 119 gets the ellipsis.
  const int last = metrics.horizontalAdvance(text.back());
  struct Case {
    const char* name;
    int width;
    bool elided;
  } cases[] = {
      {"fits", full, false},
      {"one pixel short", full - 1, false},
      {"short by its last character", full - last, false},
      {"one pixel more", full - last - 1, true},
      {"much shorter", full / 2, true},
  };
  // Both the Spectrum style and the application's own must follow the rule; the palette is the
  // Spectrum one for both, so the text colour is the same.
  QStyle* styles[] = {style, qApp->style()};
  for (QStyle* drawing : styles) {
    for (const Case& c : cases) {
      const std::string name = std::string(drawing == style ? "spectrum " : "application ") + c.name;
      const QRect rect(2, 2, c.width, 20);
      const QString shown = c.elided ? metrics.elidedText(text, Qt::ElideRight, c.width) : text;
      // Guards the case itself: were the text to fit after all, both pictures would show it whole
      // and the elision would go unchecked.
      if (c.elided) {
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << name;
      }
      const QSize size(full + 8, 24);
      QImage drawn = Render(size, [&](QPainter& p) {
        p.setFont(font);
        drawing->drawItemText(&p, rect, Qt::AlignLeft | Qt::AlignVCenter, style->standardPalette(), true, text,
                              QPalette::WindowText);
      });
      QImage expected = Render(size, [&](QPainter& p) {
        p.setFont(font);
        p.setPen(style->standardPalette().color(QPalette::WindowText));
        // The painter draws the expected string into the same rect with the same alignment, so
        // position and clipping agree and the pictures must be equal pixel for pixel.
        p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
      });
      EXPECT_EQ(drawn, expected) << name;
    }
  }
}

TEST_F(SpectrumGallery, TabbedItemTextIsShortenedToAnEllipsis) {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  const QFontMetrics metrics(font);
  const QString text = "Crease\tRule 2 pt";
  // Measured in a box of 4000 px, wide enough to leave the text whole, with the tab expanded;
  // subtracting 0, 12 and 30 from it makes one rect that fits and two that do not.
  const QRect wide(0, 0, metrics.boundingRect(QRect(0, 0, 4000, 20), Qt::TextExpandTabs, text).width(), 20);
  for (int narrower : {0, 12, 30}) {
    const QRect rect(0, 0, wide.width() - narrower, 20);
    // From the end one character at a time, the last remaining one replaced by "…", until it fits.
    QString shown = text;
    auto width = [&](const QString& s) {
      return metrics.boundingRect(QRect(0, 0, 4000, 20), Qt::TextExpandTabs, s).width();
    };
    // The first round turns "2 pt" into "2 …", the next chops the … and replaces the space: "2…".
    // One character is kept at the least, so the index below stays valid.
    while (shown.size() > 1 && width(shown) > rect.width()) {
      shown.chop(1);
      shown[shown.size() - 1] = QChar(0x2026);
    }
    // With 0 taken off the loop never runs and the text must be drawn whole.
    if (narrower) {
      ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << narrower;
    }
    const QSize size(wide.width() + 8, 20);
    QImage drawn = Render(size, [&](QPainter& p) {
      p.setFont(font);
      style->drawItemText(&p, rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, style->standardPalette(),
                          true, text, QPalette::WindowText);
    });
    QImage expected = Render(size, [&](QPainter& p) {
      p.setFont(font);
      p.setPen(style->standardPalette().color(QPalette::WindowText));
      p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, shown);
    });
    EXPECT_EQ(drawn, expected) << narrower;
  }
}

// ---------------------------------------------------------------- palette roles and icons

TEST_F(SpectrumGallery, TheStandardPalettesRolesInBothThemes) {
  for (double brightness : kThemes) {
    QSpectrumStyle::SetupUIColorScheme(brightness);
    const QPalette palette = style->standardPalette();
    const QColor w = W(), text = QSpectrumStyle::WindowTextColor();
    struct Case {
      QPalette::ColorRole role;
      // all is expected in both the active and inactive groups. Disabled text fades to a quarter
      // and the link to half of its grey, the base takes the disabled control frame's colour, and
      // the bevel roles move closer to the window: 105 instead of 120 for Light and Dark, 125
      // instead of 200 for Shadow.
      QColor all, disabled;
    } cases[] = {
        {QPalette::Window, w, w},
        {QPalette::WindowText, text, QSpectrumStyle::BlendColors(w, text, 0.25)},
        {QPalette::Button, w, w},
        {QPalette::ButtonText, text, QSpectrumStyle::BlendColors(w, text, 0.25)},
        {QPalette::Base, QSpectrumStyle::EditBackgroundColor(), QSpectrumStyle::ControlFrameColors()[2]},
        {QPalette::Text, QSpectrumStyle::EditTextColor(),
         QSpectrumStyle::BlendColors(w, QSpectrumStyle::EditTextColor(), 0.25)},
        {QPalette::Link, QSpectrumStyle::FocusColor(),
         QSpectrumStyle::BlendColors(
             w, QColor(QSpectrumStyle::Grey(QSpectrumStyle::FocusColor()), QSpectrumStyle::Grey(QSpectrumStyle::FocusColor()),
                       QSpectrumStyle::Grey(QSpectrumStyle::FocusColor())),
             0.5)},
        {QPalette::Light, w.lighter(120), w.lighter(105)},
        {QPalette::Midlight, w.lighter(110), w},
        {QPalette::Mid, w.lighter(110), w},
        {QPalette::Dark, w.darker(120), w.darker(105)},
        {QPalette::Shadow, w.darker(200), w.darker(125)},
    };
    for (const Case& c : cases) {
      const std::string name = Theme(brightness).toStdString() + " role " + std::to_string(c.role);
      EXPECT_EQ(palette.color(QPalette::Active, c.role).rgb(), c.all.rgb()) << name;
      EXPECT_EQ(palette.color(QPalette::Inactive, c.role).rgb(), c.all.rgb()) << name;
      EXPECT_EQ(palette.color(QPalette::Disabled, c.role).rgb(), c.disabled.rgb()) << name;
    }
  }
}

TEST_F(SpectrumGallery, BothStylesKeepSelectedIconsAndGreyDisabledOnes) {
  // Red is constant, green rises with x, blue with y, and alpha falls from 255 to 255 - 16 * 7 =
  // 143, so a mix-up of channels, axes or opacity shows up somewhere.
  QImage picture(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture.setPixel(x, y, qRgba(200, 40 + 20 * x, 10 * y, 255 - 16 * x));
  const QPixmap pixmap = QPixmap::fromImage(picture);
  QStyle* styles[] = {style, qApp->style()};
  for (QStyle* drawing : styles) {
    const std::string name = drawing == style ? "spectrum" : "application";
    // Compared with the pixmap's own image and not with picture, since turning an image with alpha
    // into a pixmap may round its values.
    EXPECT_EQ(drawing->generatedIconPixmap(QIcon::Selected, pixmap, nullptr).toImage(), pixmap.toImage()) << name;
    EXPECT_EQ(drawing->generatedIconPixmap(QIcon::Active, pixmap, nullptr).toImage(), pixmap.toImage()) << name;
    // A pixmap with alpha is kept premultiplied, so the result is converted back to plain ARGB
    // before its channels are read.
    QImage disabled =
        drawing->generatedIconPixmap(QIcon::Disabled, pixmap, nullptr).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(disabled.size(), picture.size()) << name;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const QRgb p = picture.pixel(x, y), d = disabled.pixel(x, y);
        // The weights add up to 32, so a grey stays as it is. For (200, 40, 0) the sum is 2200 +
        // 640 = 2840, and 2840 / 32 is cut to 88.
        const int grey = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
        // Kept premultiplied, a quarter alpha holds the grey to a few steps.
        EXPECT_NEAR(qAlpha(d), qAlpha(p) >> 2, 1) << name << " " << x << "," << y;
        EXPECT_NEAR(qRed(d), grey, 6) << name << " " << x << "," << y;
        EXPECT_NEAR(qGreen(d), grey, 6) << name << " " << x << "," << y;
        EXPECT_NEAR(qBlue(d), grey, 6) << name << " " << x << "," << y;
      }
  }
}

}  // namespace
