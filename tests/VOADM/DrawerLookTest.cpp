// What the drawer draws into an image, against the drawer's own numbers: the dim colour, every
// colour number, the up arrow, polygons on pixel centres, the tree branch of a list row, a
// word-wrapped box of text, selected pictures in the other scheme and disabled ones recoloured;
// the cursors; the about dialog's date; a dialog that follows an item's bottom.
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>

#include "IADMDrawer.h"
#include "ItemFixture.h"
#include "PngSquare.h"
#include "QSpectrumStyle.h"
#include "VOADM_AboutDialog.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

// Draws through IADMDrawer into small white images, then compares sampled pixels, or the whole
// image, with colours worked out in the test or with the same shape drawn directly by QPainter or
// the widget's style. In the drawing tests QtApplication comes first, so the dialog count is
// raised before a widget exists and lowered after the last is gone. The drawer lives in an inner
// block and is destroyed before Done ends the painter it borrows. The closing tests use no drawer:
// they check cursor shapes, the labels of a running about dialog and the size of an aligned
// dialog.
struct QtApplication {
  QtApplication() { VOADMQtManager::QtManager::IncreaseDialogCount(); }
  ~QtApplication() { VOADMQtManager::QtManager::DecreaseDialogCount(); }
};

// An image, white, with a painter as the drawer is handed one.
struct Picture {
  explicit Picture(QSize size = QSize(40, 40), bool antialiased = false) : image(size, QImage::Format_ARGB32) {
    image.fill(Qt::white);
    painter.begin(&image);
    // A render hint can be set only on an active painter, so this follows begin.
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
  }
  // Ends the painter before the image is handed out, so no painting is pending on it. A second
  // call just returns the image again.
  QImage Done() {
    if (painter.isActive()) painter.end();
    return image;
  }
  // The image is declared before the painter so that it is destroyed after it; a painter must not
  // outlive the device it paints on.
  QImage image;
  QPainter painter;
};

// Sums the differences of the three channels and ignores alpha: (255, 0, 0) against (254, 1, 0)
// gives 2.
int Distance(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

TEST_F(Toolkit, EveryColourNumberFillsInItsColour) {
  QtApplication application;
  QWidget plain;
  QLineEdit field;
  // A palette whose roles are all told apart.
  QPalette palette;
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::WindowText, QColor(200, 100, 40)}, {QPalette::Window, QColor(230, 220, 210)},
      {QPalette::Base, QColor(250, 250, 240)},      {QPalette::Text, QColor(10, 20, 30)},
      {QPalette::Highlight, QColor(0, 90, 180)},    {QPalette::HighlightedText, QColor(255, 250, 200)},
      {QPalette::Light, QColor(245, 245, 245)},     {QPalette::Shadow, QColor(60, 50, 40)},
      {QPalette::Link, QColor(20, 117, 228)},
  };
  for (const auto& [role, colour] : roles) palette.setColor(role, colour);
  // Must follow the loop: setting a role without a group writes it to all groups and would
  // overwrite this disabled colour.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 160, 170));
  plain.setPalette(palette);
  field.setPalette(palette);
  const QColor text = palette.color(QPalette::WindowText);
  // Number 16: number 0's red raised by a half, green and blue its red less a half (here 72).
  const double red = text.redF();
  // Red is 200 / 255 = 0.78, so adding a half passes 1 and is clamped; the expected colour is
  // (255, 72, 72).
  const QColor reddish = QColor::fromRgbF(std::min(red + 0.5, 1.0), std::max(red - 0.5, 0.0), std::max(red - 0.5, 0.0));
  // The line edit is there because numbers 0 and 1 style lookups differ by widget: it takes Text
  // and Base where the plain widget takes WindowText and Window.
  struct Case {
    int32_t number;
    QWidget* widget;
    QColor colour;
  } cases[] = {
      {kADMForegroundColor, &plain, text},
      {kADMForegroundColor, &field, palette.color(QPalette::Text)},
      {kADMBackgroundColor, &plain, palette.color(QPalette::Window)},
      {kADMBackgroundColor, &field, palette.color(QPalette::Base)},
      {kADMHighlightColor, &plain, palette.color(QPalette::Highlight)},
      {kADMHighlightedTextColor, &plain, palette.color(QPalette::HighlightedText)},
      {kADMLightColor, &plain, palette.color(QPalette::Light)},
      {kADMWindowColor, &plain, palette.color(QPalette::Window)},
      {kADMShadowColor, &plain, palette.color(QPalette::Shadow)},
      {kADMDisabledColor, &plain, QColor(150, 160, 170)},
      {kADMButtonUpColor, &plain, palette.color(QPalette::Window)},
      {kADMButtonDownColor, &plain, text},
      {kADMWindowTextColor, &plain, text},
      {kADMRedColor, &plain, reddish},
      {kADMLinkColor, &plain, palette.color(QPalette::Link)},
      {kADMControlFrameColor, &plain,
       VOADMQtManager::QtManager::GetControlColor(&plain, VOADMQtManager::QtManager::kFrameColor, true)},
      {static_cast<int32_t>(0x636363FF), &plain, QColor(99, 99, 99)},
  };
  for (const Case& c : cases) {
    Picture picture({10, 10});
    {
      IADMDrawer drawer(c.widget, &picture.painter, QRect(0, 0, 10, 10));
      // Besides the named numbers, the last case carries its colour in the number itself: the
      // upper three bytes are 0x63, which is 99 in each channel.
      drawer.SetADMColor(c.number);
      drawer.FillRect({0, 0, 10, 10});
    }
    QImage image = picture.Done();
    EXPECT_LE(Distance(image.pixel(5, 5), c.colour), 1) << c.number;
  }
}

TEST_F(Toolkit, DimmingMovesAColourTowardsTheFarSideOfItsLuminance) {
  QtApplication application;
  QWidget widget;
  struct Case {
    QColor colour;
    int percent;
  } cases[] = {{QColor(200, 40, 40), 50}, {QColor(230, 230, 200), 50}, {QColor(0, 0, 0), 100},
               {QColor(10, 200, 90), 20}, {QColor(128, 128, 128), 0}};
  for (const Case& c : cases) {
    // L = 0.299 r + 0.587 g + 0.114 b; the target a half away on the other side; p / 200 of it.
    const double l = 0.299 * c.colour.redF() + 0.587 * c.colour.greenF() + 0.114 * c.colour.blueF();
    // For (200, 40, 40) at 50 percent, L is 0.344, the target 0.844 and f 0.25, giving (204, 84,
    // 84). Even 100 percent goes only half way: black becomes 64 in each channel.
    const double target = l >= 0.5 ? l - 0.5 : l + 0.5, f = c.percent / 200.0;
    auto channel = [&](double v) { return static_cast<int>(std::lround(std::clamp(v * (1 - f) + target * f, 0.0, 1.0) * 255)); };
    const QColor expected(channel(c.colour.redF()), channel(c.colour.greenF()), channel(c.colour.blueF()));
    Picture picture({10, 10});
    {
      IADMDrawer drawer(&widget, &picture.painter, QRect(0, 0, 10, 10));
      // Multiplying by 257 spreads 8 bits exactly over 16: 255 becomes 65535 and 200 becomes
      // 51400.
      drawer.SetRGBColor(ADMRGBColor{static_cast<uint16_t>(c.colour.red() * 257),
                                     static_cast<uint16_t>(c.colour.green() * 257),
                                     static_cast<uint16_t>(c.colour.blue() * 257)});
      drawer.DimColor(c.percent);
      // The fill ends above row 5, so the pixel read at row 7 can only come from the line and its
      // pen.
      drawer.FillRect({0, 0, 10, 5});
      drawer.DrawLine({0, 7}, {9, 7});  // the pen follows
    }
    QImage image = picture.Done();
    EXPECT_LE(Distance(image.pixel(5, 2), expected), 3) << c.colour.name().toStdString() << " " << c.percent;
    EXPECT_LE(Distance(image.pixel(5, 7), expected), 3) << c.colour.name().toStdString() << " " << c.percent;
  }
}

TEST_F(Toolkit, TheUpArrowIsItsTriangleWithIntegerCorners) {
  QtApplication application;
  QWidget widget;
  // m = min(H, 6); with W >= 2m - 1 the base is 2m - 1 and the depth m, else the base is W made
  // odd and the depth half of it plus one; x = left + (W - base) / 2, y = cy + depth / 2; the
  // corners (x, y), (x + base + 1, y) and (cx, y - depth - 1).
  struct Case {
    // First case: m is 6, the base 11 and the depth 6, so x = (20 - 11) / 2 = 4 and y = 6 + 3 = 9.
    // The corners are then (4, 9), (16, 9) and (10, 2). In the last case (6 - 7) / 2 truncates to
    // 0, so x stays at the left edge, 5.
    IADMRect rect;
    QPolygon corners;
  } cases[] = {
      {{0, 0, 20, 12}, QPolygon({QPoint(4, 9), QPoint(16, 9), QPoint(10, 2)})},
      {{2, 3, 9, 15}, QPolygon({QPoint(2, 11), QPoint(10, 11), QPoint(5, 6)})},   // W 7: base 7, depth 4
      {{0, 0, 20, 4}, QPolygon({QPoint(6, 4), QPoint(14, 4), QPoint(10, -1)})},   // H 4: base 7, depth 4
      {{5, 5, 11, 17}, QPolygon({QPoint(5, 13), QPoint(13, 13), QPoint(8, 8)})},  // W 6 made odd: 7
  };
  for (const Case& c : cases) {
    // With antialiasing the slanted edges leave partly covered pixels, so comparing whole images
    // also catches a corner that is slightly off. The apex at -1 in the third case is clipped
    // alike in both images.
    Picture drawn({24, 20}, true);
    {
      IADMDrawer drawer(&widget, &drawn.painter, QRect(0, 0, 24, 20));
      drawer.SetRGBColor(ADMRGBColor{0, 0, 0});
      drawer.DrawUpArrow(c.rect);
    }
    Picture expected({24, 20}, true);
    // The triangle is fill alone; a pen would widen it past its corners.
    expected.painter.setPen(Qt::NoPen);
    expected.painter.setBrush(Qt::black);
    expected.painter.drawPolygon(c.corners, Qt::OddEvenFill);
    EXPECT_EQ(drawn.Done(), expected.Done()) << c.rect.left << "," << c.rect.top << " " << c.rect.Width() << "x"
                                             << c.rect.Height();
  }
}

TEST_F(Toolkit, OutlinesRunThroughPixelCentres) {
  QtApplication application;
  QWidget widget;
  const IADMPoint points[] = {{3, 3}, {30, 5}, {17, 28}};
  Picture drawn({40, 40}, true);
  {
    IADMDrawer drawer(&widget, &drawn.painter, QRect(0, 0, 40, 40));
    drawer.SetRGBColor(ADMRGBColor{0, 0, 0});
    drawer.DrawPolygon(points, 3);
    drawer.DrawRect({5, 30, 15, 38});
  }
  Picture expected({40, 40}, true);
  // The cap and join are part of the expectation, because they decide which pixels are covered at
  // the corners.
  expected.painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  expected.painter.setBrush(Qt::NoBrush);
  // A pen one pixel wide centred on a whole coordinate would half cover two rows; the added half
  // makes a straight edge cover one row fully.
  const QPointF shifted[] = {{3.5, 3.5}, {30.5, 5.5}, {17.5, 28.5}};
  expected.painter.drawPolygon(shifted, 3, Qt::OddEvenFill);
  // The rectangle is 10 by 8 and its outline runs from centre to centre, hence 9 by 7: the right
  // edge lands on column 14, the last one inside.
  expected.painter.drawRect(QRectF(5.5, 30.5, 9, 7));
  EXPECT_EQ(drawn.Done(), expected.Done());
}

TEST_F(Toolkit, ATreeBranchLeavesFivePixelsOnTheRight) {
  QtApplication application;
  QWidget widget;
  struct Case {
    int32_t element;
    bool disabled;
    QStyle::State state;
  } cases[] = {{9, false, QStyle::State_Children | QStyle::State_Enabled},
               {10, false, QStyle::State_Children | QStyle::State_Open | QStyle::State_Enabled},
               {10, true, QStyle::State_Children | QStyle::State_Open}};
  for (const Case& c : cases) {
    Picture drawn({30, 20});
    {
      IADMDrawer drawer(&widget, &drawn.painter, QRect(0, 0, 30, 20));
      // Disabling comes from the recolour style while the widget itself stays enabled, which is
      // why the third case expects a state without State_Enabled.
      if (c.disabled) drawer.SetRecolorStyle(kADMDisabledRecolor);
      drawer.DrawUIElement(c.element, {0, 0, 30, 20});
    }
    Picture expected({30, 20});
    QStyleOption option;
    option.initFrom(&widget);
    // initFrom fills in the widget's own rectangle and state, so both are replaced after it. The
    // row is 30 wide and the branch gets 25.
    option.rect = QRect(0, 0, 25, 20);
    option.state = c.state | QStyle::State_Item;
    widget.style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &expected.painter, &widget);
    QImage image = drawn.Done();
    EXPECT_EQ(image, expected.Done()) << c.element << " " << c.disabled;
    // Guards against a style that draws nothing, where two blank images would be equal and prove
    // nothing.
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    EXPECT_NE(image, blank) << c.element;
  }
}

TEST_F(Toolkit, TextInABoxIsWordWrapped) {
  QtApplication application;
  QWidget widget;
  const char* const text = "Crease lines are drawn on their own layer above the cut";
  const IADMRect box{4, 4, 104, 80};
  Picture drawn({110, 90});
  {
    IADMDrawer drawer(&widget, &drawn.painter, QRect(0, 0, 110, 90));
    drawer.SetRGBColor(ADMRGBColor{0, 0, 0});
    drawer.DrawTextInABox(text, box);
  }
  Picture expected({110, 90});
  // The font has to be read while the painter is still active, before Done ends it; wrapping and
  // line height agree only if both sides use the same font.
  expected.painter.setFont(drawn.painter.font());
  expected.painter.setPen(Qt::black);
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
  const QRect measured = expected.painter.boundingRect(QRect(4, 4, 100, 76), flags, QString::fromUtf8(text));
  ASSERT_GT(measured.height(), expected.painter.fontMetrics().height());  // more than one line
  // The rectangle is exactly as high as the wrapped text, so vertical centring has no room to
  // share out and the text starts at the top of the box, at 4.
  expected.painter.drawText(QRect(4, 4, 100, measured.height()), flags, QString::fromUtf8(text));
  EXPECT_EQ(drawn.Done(), expected.Done());
}

// The pictures of the selected and disabled looks.
std::map<int32_t, QByteArray>& Pictures() {
  // The loader is a plain function with no context argument, so the test passes it the pictures
  // through this shared map.
  static std::map<int32_t, QByteArray> pictures;
  return pictures;
}
// Works in two modes: without a buffer pointer it only says whether the picture exists, as 1 or 0;
// with one it allocates a copy with malloc, keeps no pointer to it and returns its size in bytes.
// An unknown id returns 0 and leaves the buffer untouched.
size_t Loader(SPPluginRef, int32_t id, char** buffer) {
  auto found = Pictures().find(id);
  if (found == Pictures().end()) return 0;
  if (!buffer) return 1;
  *buffer = static_cast<char*>(std::malloc(found->second.size()));
  std::memcpy(*buffer, found->second.constData(), found->second.size());
  return found->second.size();
}

TEST_F(Toolkit, SelectedPicturesComeInTheOtherSchemeAndDisabledOnesGreyed) {
  QtApplication application;
  VOADMQtManager::QSpectrumStyle::SetupUIColorScheme(1.0);  // light
  IADMDrawer::SetPNGLoader(Loader);
  // The test draws number 16500, and the pictures sit 1000 above it for the light scheme and 2000
  // above for the dark one. Blue or red in the image therefore tells which was fetched.
  Pictures()[17500] = Square(6, Qt::blue);  // light
  Pictures()[18500] = Square(6, Qt::red);   // dark
  // A light highlighted text on a light base: selected pictures are inverted.
  QWidget inverting;
  QPalette same = inverting.palette();
  same.setColor(QPalette::HighlightedText, Qt::white);
  same.setColor(QPalette::Base, Qt::white);
  inverting.setPalette(same);
  QWidget plain;
  QPalette apart = plain.palette();
  apart.setColor(QPalette::HighlightedText, Qt::white);
  apart.setColor(QPalette::Base, Qt::black);
  plain.setPalette(apart);
  // Disabled: blue's grey (5 x 255 / 32 = 39) at a quarter alpha over white.
  const int grey = 39, alpha = 255 >> 2;
  // Worked out: alpha is 63, and (39 - 255) * 63 / 255 truncates to -53, so each channel is 202.
  const QColor greyed(255 + (grey - 255) * alpha / 255, 255 + (grey - 255) * alpha / 255, 255 + (grey - 255) * alpha / 255);
  struct Case {
    const char* name;
    QWidget* widget;
    int32_t style;
    QColor colour;
  } cases[] = {
      {"plain", &inverting, kADMNoRecolor, Qt::blue},
      {"selected, inverted", &inverting, kADMSelectedRecolor, Qt::red},
      {"selected, not inverted", &plain, kADMSelectedRecolor, Qt::blue},
      {"disabled", &plain, kADMDisabledRecolor, greyed},
  };
  for (const Case& c : cases) {
    Picture picture({20, 20});
    {
      IADMDrawer drawer(c.widget, &picture.painter, QRect(0, 0, 20, 20));
      drawer.DrawResPicture(VOADM_Dialog::sADMPluginRef, 16500, {4, 4}, c.style);
    }
    QImage image = picture.Done();
    // The picture's corner is at (4, 4): pixel (6, 6) lies inside it, while (3, 3) lies just
    // outside and must stay pure white.
    EXPECT_LE(Distance(image.pixel(6, 6), c.colour), 6) << c.name;
    EXPECT_LE(Distance(image.pixel(3, 3), Qt::white), 0) << c.name;
  }
  // The loader is set on the class, not on one drawer, so it would otherwise stay in place for the
  // tests that follow.
  IADMDrawer::SetPNGLoader(nullptr);
}

// Runs without the fixture, since the lookup needs nothing but the number.
TEST(DrawerCursors, EachCursorNumberIsItsShape) {
  const std::pair<int32_t, Qt::CursorShape> cases[] = {
      {-7, Qt::SizeHorCursor}, {-6, Qt::ClosedHandCursor}, {-5, Qt::PointingHandCursor}, {-4, Qt::ArrowCursor}};
  for (const auto& [id, shape] : cases) EXPECT_EQ(ADM2QtCursor(id), shape) << id;
}

// The about dialog shows its build date in the long form of the default language.
TEST_F(Toolkit, TheAboutDialogShowsTheBuildDateInTheLongForm) {
  // A day below ten is padded with a second space, as in the second case. Text whose month is not
  // recognised is shown unchanged.
  struct Case {
    const char* built;
    QString shown;
  } cases[] = {
      {"Dec 17 2026", QLocale().toString(QDate(2026, 12, 17), QLocale::LongFormat)},
      {"Mar  5 2025", QLocale().toString(QDate(2025, 3, 5), QLocale::LongFormat)},
      {"Foo 12 2025", "Foo 12 2025"},
  };
  for (const Case& c : cases) {
    QStringList labels;
    InHostMessage([&] {
      // Queued before the dialog is constructed because the constructor runs the modal loop and
      // returns only once the dialog is closed; the timer fires inside that loop.
      QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed assertion leaves only this lambda; the labels then stay empty and the check
        // after the message fails as well.
        ASSERT_NE(dialog, nullptr);
        for (QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
        // Closing ends the modal loop; without it the constructor would not return and the test
        // would hang.
        dialog->close();
      });
      VOADM_AboutDialog about("Kerbix", "Cutting preparation", c.built, false);
    });
    EXPECT_TRUE(labels.contains(c.shown)) << c.built << ": " << labels.join(" | ").toStdString();
  }
}

// A dialog whose bottom, or right and bottom, follow an item's, its margins kept.
TEST_F(Toolkit, ADialogFollowsAnItemsBottomAndRight) {
  // The item ends at 240 and 90 and the margins are 12, so a followed side becomes 252 wide or 102
  // high, while a side without its flag keeps the 300 or 200 set below.
  struct Case {
    int32_t flags;
    QSize size;
  } cases[] = {
      {kADMSameBottom, QSize(300, 90 + 12)},
      {kADMSameRight, QSize(240 + 12, 200)},
      {kADMSameRight | kADMSameBottom, QSize(240 + 12, 90 + 12)},
  };
  for (const Case& c : cases) {
    WindowDialog dialog;
    dialog.resize(300, 200);
    dialog.SetMargins({12, 12, 12, 12});
    // Allocated with new and left to the dialog, which deletes it as its child at the end of the
    // pass.
    auto* item = new KindItem(&dialog, kADMLabelItem);
    item->SetBoundsRect({20, 30, 240, 90});
    item->AlignDialog(c.flags);
    EXPECT_EQ(dialog.size(), c.size) << std::hex << c.flags;
  }
}

}  // namespace
}  // namespace toolkit_test
