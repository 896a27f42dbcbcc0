// The drawer on an offscreen image: shapes, colours, text alignment, clipping and pictures, read
// back pixel by pixel; a copied drawer on a widget; fonts; picture ids and the picture cache.
#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include "IADMDrawer.h"
#include "PngSquare.h"
#include "VOADM_Image.h"
#include "ToolkitFixture.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

constexpr QRgb kWhite = 0xFFFFFFFF;

// Holds a dialog count, so that the Qt application exists while widgets do.
struct QtApplication {
  QtApplication() { VOADMQtManager::QtManager::IncreaseDialogCount(); }
  ~QtApplication() { VOADMQtManager::QtManager::DecreaseDialogCount(); }
};

struct Canvas {
  explicit Canvas(int w = 40, int h = 40) : image(w, h, QImage::Format_ARGB32) {
    image.fill(Qt::white);
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  QImage Done() {
    painter.end();
    return image;
  }
  QtApplication application;
  QImage image;
  QPainter painter;
  QWidget widget;
};

TEST_F(Toolkit, ShapesFillAndOutlineTheirHostRectangles) {
  Canvas canvas;
  {
    IADMDrawer drawer(&canvas.widget, &canvas.painter, QRect(0, 0, 40, 40));
    drawer.FillRect({2, 2, 6, 6});  // before any colour: red
    drawer.SetADMColor(0x636363FF);
    drawer.DrawRect({10, 10, 20, 20});
    drawer.SetAntialiasing(false);
    drawer.SetRGBColor({0, 0xFFFF, 0});
    drawer.FillEllipse({22, 22, 38, 38});
  }
  QImage image = canvas.Done();
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(6, 6), kWhite);  // right and bottom are exclusive
  // The outline's corners are the rectangle's first and last pixels, its inside is untouched.
  EXPECT_EQ(image.pixel(10, 10), qRgb(99, 99, 99));
  EXPECT_EQ(image.pixel(19, 19), qRgb(99, 99, 99));
  EXPECT_EQ(image.pixel(15, 10), qRgb(99, 99, 99));
  EXPECT_EQ(image.pixel(15, 15), kWhite);
  EXPECT_EQ(image.pixel(20, 20), kWhite);
  // The ellipse fills its centre, not its corners.
  EXPECT_EQ(image.pixel(30, 30), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(22, 22), kWhite);
}

TEST_F(Toolkit, AClipRectangleKeepsDrawingInside) {
  Canvas canvas;
  {
    IADMDrawer drawer(&canvas.widget, &canvas.painter, QRect(0, 0, 40, 40));
    drawer.SetClipRect({10, 0, 20, 40});
    drawer.SetADMColor(0x000000FF);
    drawer.FillRect({0, 0, 40, 40});
  }
  QImage image = canvas.Done();
  EXPECT_EQ(image.pixel(9, 5), kWhite);
  EXPECT_EQ(image.pixel(10, 5), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(19, 5), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(20, 5), kWhite);
}

// Element 2 is a plain box: one colour all round, where a raised or sunken frame shades its
// edges light and dark.
TEST_F(Toolkit, ThePlainBoxElementHasOneColourAllRound) {
  Canvas canvas;
  QPalette palette = canvas.widget.palette();
  palette.setColor(QPalette::WindowText, QColor(10, 20, 30));
  palette.setColor(QPalette::Light, QColor(250, 250, 200));
  palette.setColor(QPalette::Dark, QColor(90, 60, 30));
  canvas.widget.setPalette(palette);
  {
    IADMDrawer drawer(&canvas.widget, &canvas.painter, QRect(0, 0, 40, 40));
    drawer.DrawUIElement(2, {5, 5, 25, 25});
    drawer.DrawUIElement(1, {28, 5, 38, 25});  // raised: shaded
  }
  QImage image = canvas.Done();
  const QRgb ink = qRgb(10, 20, 30);
  for (QPoint edge : {QPoint(15, 5), QPoint(5, 15), QPoint(15, 24), QPoint(24, 15)})
    EXPECT_EQ(image.pixel(edge), ink) << edge.x() << "," << edge.y();
  EXPECT_EQ(image.pixel(15, 15), kWhite);
  EXPECT_NE(image.pixel(33, 5), image.pixel(33, 24));
}

// The leftmost and rightmost columns with ink.
std::pair<int, int> InkColumns(const QImage& image) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

TEST_F(Toolkit, TextIsAlignedInItsRectangleAndElidedWhenTooWide) {
  struct Case {
    const char* name;
    std::function<void(IADMDrawer&)> draw;
    bool nearLeft, nearRight;
  };
  const std::vector<Case> cases = {
      {"left", [](IADMDrawer& d) { d.DrawTextLeftUTF8("Cut", {0, 0, 200, 30}); }, true, false},
      {"right", [](IADMDrawer& d) { d.DrawTextRightUTF8("Cut", {0, 0, 200, 30}); }, false, true},
      {"centred", [](IADMDrawer& d) { d.DrawTextCenteredUTF8("Cut", {0, 0, 200, 30}); }, false, false},
  };
  for (const Case& c : cases) {
    Canvas canvas(200, 30);
    {
      IADMDrawer drawer(&canvas.widget, &canvas.painter, QRect(0, 0, 200, 30));
      drawer.SetADMColor(0x000000FF);
      drawer.SetFont(kADMDialogFont);
      c.draw(drawer);
    }
    auto [first, last] = InkColumns(canvas.Done());
    ASSERT_GE(first, 0) << c.name;
    EXPECT_EQ(first < 10, c.nearLeft) << c.name << " " << first;
    EXPECT_EQ(last > 189, c.nearRight) << c.name << " " << last;
    if (!c.nearLeft && !c.nearRight) {
      EXPECT_NEAR((first + last) / 2, 100, 4) << c.name;
    }
  }
  // A text wider than its rectangle ends in an ellipsis and stays inside it.
  Canvas canvas(200, 30);
  {
    IADMDrawer drawer(&canvas.widget, &canvas.painter, QRect(0, 0, 200, 30));
    drawer.SetADMColor(0x000000FF);
    drawer.SetFont(kADMDialogFont);
    drawer.DrawTextLeftUTF8("A very long name of a line type", {0, 0, 60, 30});
    QFontMetrics metrics = drawer.GetFontMetrics();
    EXPECT_TRUE(metrics.elidedText("A very long name of a line type", Qt::ElideRight, 60).endsWith(QChar(0x2026)));
  }
  auto [first, last] = InkColumns(canvas.Done());
  EXPECT_GE(first, 0);
  EXPECT_LT(last, 60);
}

// A widget whose painting hands its drawer on by value, as items' Draw hooks receive it.
class CopyingWidget : public QWidget {
 public:
  bool originalFirst = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    IADMDrawer drawer(this, nullptr);
    if (originalFirst) {
      drawer.SetADMColor(0x0000FFFF);
      drawer.FillRect({0, 0, 10, 10});
    }
    DrawCopy(drawer);
    drawer.SetADMColor(0x0000FFFF);
    drawer.FillRect({0, 20, 10, 30});
  }
  static void DrawCopy(IADMDrawer copy) {
    copy.SetADMColor(0x00FF00FF);
    copy.FillRect({20, 0, 30, 10});
  }
};

TEST_F(Toolkit, ACopiedDrawerDrawsOnTheSameWidget) {
  QtApplication application;
  for (bool originalFirst : {false, true}) {
    CopyingWidget widget;
    widget.originalFirst = originalFirst;
    widget.resize(30, 30);
    QImage image = widget.grab().toImage();
    EXPECT_EQ(image.pixel(25, 5), qRgb(0, 255, 0)) << originalFirst;  // the copy's
    EXPECT_EQ(image.pixel(5, 25), qRgb(0, 0, 255)) << originalFirst;  // the original's, after the copy
    if (originalFirst) {
      EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    }
  }
}

// Icons and pixel images land at the point or centred by their size; an icon takes the drawer's
// recolour style unless one is given.
TEST_F(Toolkit, IconsAndImagesArePlacedAtThePointOrCentred) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("blue.png");
  ASSERT_TRUE(WriteSquare(path, 6, Qt::blue));
  Canvas canvas(60, 40);
  ADMIcon* icon = VOADM_LoadImage(path.toUtf8().constData());
  ASSERT_NE(icon, nullptr);
  IADMImage green(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) green.SetPixel(AIPoint{x, y}, ADMRGBColor{0, 0xFFFF, 0});
  {
    IADMDrawer drawer(&canvas.widget, &canvas.painter, QRect(0, 0, 60, 40));
    drawer.DrawIcon(icon, {2, 2});
    drawer.DrawIconCentered(icon, {20, 20, 40, 30});
    drawer.DrawADMImageCentered(green, {10, 10, 20, 20});
    drawer.DrawIcon(icon, {45, 2}, kADMDisabledRecolor);
    drawer.SetRecolorStyle(kADMDisabledRecolor);
    drawer.DrawIcon(icon, {45, 20});
    drawer.DrawIcon(nullptr, {0, 0});  // nothing to draw
  }
  QImage image = canvas.Done();
  VOADM_DestroyImage(icon);
  const QRgb blue = qRgb(0, 0, 255), greenPixel = qRgb(0, 255, 0);
  struct Probe {
    int x, y;
    QRgb want;
  };
  for (const Probe& p : {Probe{2, 2, blue}, Probe{7, 7, blue}, Probe{8, 8, kWhite}, Probe{1, 1, kWhite},
                         // centred in 20..40 x 20..30: at (27, 22)
                         Probe{27, 22, blue}, Probe{32, 27, blue}, Probe{26, 22, kWhite}, Probe{33, 22, kWhite},
                         Probe{27, 21, kWhite}, Probe{27, 28, kWhite},
                         // a 4 x 2 image centred in 10..20: at (13, 14)
                         Probe{13, 14, greenPixel}, Probe{16, 15, greenPixel}, Probe{12, 14, kWhite},
                         Probe{17, 14, kWhite}, Probe{13, 16, kWhite}, Probe{13, 13, kWhite}})
    EXPECT_EQ(image.pixel(p.x, p.y), p.want) << p.x << "," << p.y;
  // The disabled look is not the picture's own colour, asked for or taken from the drawer.
  EXPECT_NE(image.pixel(47, 4), blue);
  EXPECT_NE(image.pixel(47, 4), kWhite);
  EXPECT_EQ(image.pixel(47, 22), image.pixel(47, 4));
}

TEST_F(Toolkit, FontNumbersGiveTheirSizeWeightAndFamilies) {
  QtApplication application;
  struct Case {
    ADMFont number;
    int pixels;
    bool bold, italic;
  } cases[] = {{kADMDialogFont, 12, false, false}, {kADMPaletteFont, 10, false, false},
               {kADMBoldDialogFont, 12, true, false}, {kADMBoldItalicPaletteFont, 10, true, true},
               {kADMSmallFont, 11, false, false}};
  for (const Case& c : cases) {
    QFont font;
    IADMDrawer::ADM2QtFont(c.number, font);
    EXPECT_EQ(font.pixelSize(), c.pixels) << c.number;
    EXPECT_EQ(font.bold(), c.bold) << c.number;
    EXPECT_EQ(font.italic(), c.italic) << c.number;
    // What is drawn: the stand-in system's sans-serif face, in the weight and slant asked for.
    const QFontInfo drawn(font);
    EXPECT_EQ(drawn.family().toStdString(), "DejaVu Sans") << c.number;
    EXPECT_EQ(drawn.pixelSize(), c.pixels) << c.number;
    EXPECT_EQ(drawn.bold(), c.bold) << c.number;
    EXPECT_EQ(drawn.italic(), c.italic) << c.number;
    EXPECT_FALSE(drawn.fixedPitch()) << c.number;
  }
  QFont fixed;
  IADMDrawer::ADM2QtFont(kADMFixedWidthFont, fixed);
  EXPECT_EQ(fixed.families(), (QStringList{"Menlo", "Monaco"}));
  EXPECT_EQ(fixed.styleHint(), QFont::Monospace);
  EXPECT_EQ(fixed.pixelSize(), 12);
  // The stand-in system answers the fixed families with its fixed-width face.
  const QFontInfo drawn(fixed);
  EXPECT_EQ(drawn.family().toStdString(), "DejaVu Sans Mono");
  EXPECT_TRUE(drawn.fixedPitch());
  EXPECT_EQ(drawn.pixelSize(), 12);
}

TEST_F(Toolkit, ColourNumbersComeFromThePalette) {
  QtApplication application;
  QWidget widget;
  QColor colour(1, 2, 3);
  IADMDrawer::ADM2QtColor(kADMDummyColor, colour, &widget);
  EXPECT_EQ(colour, QColor(1, 2, 3));
  IADMDrawer::ADM2QtColor(kADMHighlightColor, colour, &widget);
  EXPECT_EQ(colour, widget.palette().color(QPalette::Active, QPalette::Highlight));
  IADMDrawer::ADM2QtColor(kADMControlFrameColor, colour, &widget);
  EXPECT_EQ(colour, VOADMQtManager::QtManager::GetControlColor(&widget, VOADMQtManager::QtManager::kFrameColor, true));
  widget.setEnabled(false);
  IADMDrawer::ADM2QtColor(kADMWindowTextColor, colour, &widget);
  EXPECT_EQ(colour, widget.palette().color(QPalette::Disabled, QPalette::WindowText));
  IADMDrawer::ADM2QtColor(0x12345678 | 0xFF, colour, &widget);
  EXPECT_EQ(colour, QColor(0x12, 0x34, 0x56));
}

TEST(DrawerIds, ExtendedIdsRoundTrip) {
  struct Case {
    int32_t id;
    double scale;
    bool dark;
    int32_t ext;
  } cases[] = {{16542, 2, true, 22542}, {16542, 1, false, 17542}, {16542, 1, true, 18542},
               {16542, 2, false, 21542}, {24010, 1, true, 26010}, {15000, 2, true, 19000}};
  for (const Case& c : cases) {
    EXPECT_EQ(IADMDrawer::ResIdToExtId(c.id, c.scale, c.dark), c.ext) << c.id;
    if (c.id < 16000 || c.id > 16999) continue;
    double scale = 0;
    bool dark = !c.dark;
    EXPECT_EQ(IADMDrawer::ExtIdToResId(c.ext, scale, dark), c.id);
    EXPECT_EQ(scale, c.scale > 1 ? 2 : 1);
    EXPECT_EQ(dark, c.dark);
  }
  double scale = 0;
  bool dark = false;
  EXPECT_EQ(IADMDrawer::ExtIdToResId(19542, scale, dark), 0);
}

// The bundle's pictures of the test: a square of a colour by id, and a count of look-ups.
std::map<int32_t, QByteArray>& Pictures() {
  static std::map<int32_t, QByteArray> pictures;
  return pictures;
}
std::vector<int32_t>& LookUps() {
  static std::vector<int32_t> ids;
  return ids;
}

size_t TestLoader(SPPluginRef, int32_t id, char** buffer) {
  LookUps().push_back(id);
  auto found = Pictures().find(id);
  if (found == Pictures().end()) return 0;
  if (!buffer) return 1;
  *buffer = static_cast<char*>(std::malloc(found->second.size()));
  std::memcpy(*buffer, found->second.constData(), found->second.size());
  return found->second.size();
}

TEST_F(Toolkit, PicturesAreLookedUpByTheirVariantsAndAMissIsRemembered) {
  QtApplication application;
  IADMDrawer::SetPNGLoader(TestLoader);
  Pictures()[16542] = Square(8, Qt::blue);
  LookUps().clear();
  QPixmap dark2x = IADMDrawer::LoadPixmapFromResources(16542, 2, IADMDrawer::kAlwaysDark);
  EXPECT_EQ(LookUps(), (std::vector<int32_t>{22542, 20542, 16542}));
  ASSERT_FALSE(dark2x.isNull());
  EXPECT_EQ(dark2x.devicePixelRatio(), 1);  // the plain picture is a 1x picture

  LookUps().clear();
  EXPECT_TRUE(IADMDrawer::LoadPixmapFromResources(16777, 1, IADMDrawer::kAlwaysLight).isNull());
  EXPECT_TRUE(IADMDrawer::LoadPixmapFromResources(16777, 1, IADMDrawer::kAlwaysLight).isNull());
  EXPECT_EQ(LookUps(), (std::vector<int32_t>{17777, 16777}));  // once only

  // A large picture is loaded each time: it is not kept in the cache.
  Pictures()[17600] = Square(200, Qt::red);
  LookUps().clear();
  EXPECT_FALSE(IADMDrawer::LoadPixmapFromResources(16600, 1, IADMDrawer::kAlwaysLight).isNull());
  EXPECT_FALSE(IADMDrawer::LoadPixmapFromResources(16600, 1, IADMDrawer::kAlwaysLight).isNull());
  EXPECT_EQ(LookUps(), (std::vector<int32_t>{17600, 17600}));
  IADMDrawer::SetPNGLoader(nullptr);
}

TEST_F(Toolkit, AVectorPictureIsDrawnAtNoMoreThanTheCap) {
  QtApplication application;
  IADMDrawer::SetPNGLoader(TestLoader);
  Pictures()[25001] =
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20' fill='red'/></svg>";
  Pictures()[25002] =
      "<svg xmlns='http://www.w3.org/2000/svg' width='400000' height='200000'>"
      "<rect width='400000' height='200000' fill='red'/></svg>";
  QPixmap small = IADMDrawer::LoadPixmapFromSVGResources(24001, 1, IADMDrawer::kAlwaysLight);
  EXPECT_EQ(small.size(), QSize(20, 10));  // half its size: 2x artwork at its nominal size
  QPixmap huge = IADMDrawer::LoadPixmapFromSVGResources(24002, 1, IADMDrawer::kAlwaysLight);
  EXPECT_EQ(huge.size(), QSize(IADMDrawer::kMaxVectorPictureSide, IADMDrawer::kMaxVectorPictureSide / 2));
  EXPECT_EQ(QColor(huge.toImage().pixel(10, 10)), QColor(Qt::red));
  IADMDrawer::SetPNGLoader(nullptr);
}

}  // namespace
}  // namespace toolkit_test
