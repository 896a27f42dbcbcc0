// Pictures: the bundle's pictures by id at single and double resolution, in the interface's
// light or dark look, read back pixel by pixel; raw PNG bytes; pixel images; and what the image
// functions answer for missing pictures, null handles and sizes of 0.
#include <QFile>
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <ostream>
#include <cstring>

#include "IADMDrawer.h"
#include "QSpectrumStyle.h"
#include "Qel_ToolkitServices.h"
#include "SharedResources.h"
#include "ToolkitFixture.h"
#include "VOADM_ComboEntry.h"
#include "VOADM_DropDownList.h"
#include "VOADM_FrameworkServices.h"
#include "VOADM_Image.h"

namespace toolkit_test {
namespace {

using qVOADM::ADMIcon;

// Compares what the picture functions return with the PNG files in the build folder, reached by
// id, by path or through the drawer. The fixture keeps a window open during each of its tests,
// which gives them a Qt application and an item with a palette. Icons from VOADM_LoadImage belong
// to the test and go back through VOADM_DestroyImage. The colour scheme and the framework services
// outlast a single call, so the tests that change them set them back themselves. The last test
// runs a host of its own at a scale factor of 2.
constexpr int kPluginIcon = 16101;     // plugin.png, 32 x 32, and plugin@2x.png
constexpr int kLineTypesIcon = 16100;  // with a light (17100) and a dark (18100) picture

// The pictures as the build drew them, before any bundle copied them.
QString SourcePicture(const char* name) { return QString(KERBIX_BUILD_DIR "/bundle-pictures/png/") + name; }

// Images compare by their pixels alone, whatever their device pixel ratio.
struct Pixels {
  QImage image;
  // The sizes are compared first, so pixel() stays in range for both images. Two null images are
  // equal, so equality alone does not show that a picture was read.
  bool operator==(const Pixels& other) const {
    if (image.size() != other.image.size()) return false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != other.image.pixel(x, y)) return false;
    return true;
  }
  bool operator!=(const Pixels& other) const { return !(*this == other); }
  // Lets a failed comparison print something readable. A null image has no centre pixel to read,
  // and std::dec puts the stream back to decimal for what follows.
  friend std::ostream& operator<<(std::ostream& out, const Pixels& p) {
    out << p.image.width() << "x" << p.image.height() << " at " << p.image.devicePixelRatio();
    if (!p.image.isNull()) out << ", centre pixel " << std::hex << p.image.pixel(p.image.width() / 2, p.image.height() / 2) << std::dec;
    return out;
  }
};
// One common format makes images from files and from pixmaps comparable. Premultiplying also drops
// the colour of fully transparent pixels, so these match whatever colour their file holds.
Pixels Argb(const QImage& image) { return Pixels{image.convertToFormat(QImage::Format_ARGB32_Premultiplied)}; }
Pixels Argb(const QPixmap& pixmap) { return Argb(pixmap.toImage()); }

// A file that cannot be opened gives an empty array, which the callers notice when they compare
// sizes.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window whose item the pictures are loaded for; it also keeps the Qt application alive.
class PictureWindow : public WindowDialog {
 public:
  void BuildItems() override { button = new Button(this, "Picture"); }
  Button* button = nullptr;
};

class Images : public Toolkit {
 protected:
  // The window is made after the base set-up and deleted before the base tear-down, so it exists
  // only while the base fixture is set up.
  void SetUp() override {
    Toolkit::SetUp();
    window = new PictureWindow();
    window->Init();
  }
  void TearDown() override {
    delete window;
    Toolkit::TearDown();
  }
  PictureWindow* window = nullptr;
};

TEST_F(Images, APictureByIdReadsBackPixelByPixel) {
  const QImage expected = Argb(QImage(SourcePicture("plugin.png"))).image;
  ASSERT_EQ(expected.size(), QSize(32, 32));
  qVOADM::IADMImage image(kPluginIcon);
  ASSERT_EQ(image.GetImage().size(), expected.size());
  // Counting gives one failure for the whole picture instead of up to 1024, one for each of its 32
  // x 32 pixels.
  int differing = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      ADMRGBColor colour;
      image.GetPixel(AIPoint{x, y}, colour);
      QRgb want = expected.pixel(x, y);
      if (qAlpha(want) == 0) continue;  // a transparent pixel's colour means nothing
      // Multiplying by 257 repeats an 8-bit value in both bytes of a 16-bit channel: 0x80 becomes
      // 0x8080 and 255 becomes 65535, the full range.
      if (colour.red != qRed(want) * 257 || colour.green != qGreen(want) * 257 || colour.blue != qBlue(want) * 257)
        ++differing;
    }
  EXPECT_EQ(differing, 0);

  ADMIcon* icon = qVOADM::VOADM_LoadImage(kPluginIcon, nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(qVOADM::VOADM_GetImageWidth(icon), 32);
  EXPECT_EQ(qVOADM::VOADM_GetImageHeight(icon), 32);
  EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(icon, 1, 0)), Argb(expected));
  // The pixmap has 64 x 64 real pixels at a ratio of 2, so it still covers 32 x 32 units on
  // screen.
  QPixmap doubled = qVOADM::VOADM_GetImageQPixmap(icon, 2, 0);
  EXPECT_EQ(doubled.size(), QSize(64, 64));
  EXPECT_EQ(doubled.devicePixelRatio(), 2.0);
  // The sides are multiplied by the scale, also by a fraction: 32 * 1.5 = 48.
  EXPECT_EQ(qVOADM::VOADM_GetImageQPixmap(icon, 1.5, 3).size(), QSize(48, 48));
  qVOADM::VOADM_DestroyImage(icon);
}

TEST_F(Images, RawBytesAtSingleAndDoubleResolution) {
  struct Case {
    int id;
    const char* file;
    int size;
  };
  // The double-resolution file has its own id, 4000 above the plain one: 16101 + 4000 = 20101.
  // Loaded raw, it reports its real 64 pixels, not 32.
  for (const Case& c : {Case{kPluginIcon, "plugin.png", 32}, Case{kPluginIcon + 4000, "plugin@2x.png", 64}}) {
    qVOADM::VOADM_PNGImage raw;
    ASSERT_TRUE(qVOADM::VOADM_LoadRawImage(c.id, raw)) << c.file;
    EXPECT_EQ(qVOADM::VOADM_GetImageWidth(raw), c.size) << c.file;
    EXPECT_EQ(qVOADM::VOADM_GetImageHeight(raw), c.size) << c.file;
    QByteArray bytes = FileBytes(SourcePicture(c.file));
    // Equal sizes are required before memcmp, which would otherwise read past the shorter of the
    // two buffers.
    ASSERT_EQ(raw.Size(), static_cast<unsigned long>(bytes.size())) << c.file;
    EXPECT_EQ(std::memcmp(raw.Pointer(), bytes.constData(), bytes.size()), 0) << c.file;
  }
  qVOADM::VOADM_PNGImage missing;
  EXPECT_FALSE(qVOADM::VOADM_LoadRawImage(15999, missing));
  EXPECT_EQ(missing.Size(), 0u);
}

// The picture follows the interface's look; on an item whose selected text and base are both
// light, the selected picture is the dark one.
TEST_F(Images, LightAndDarkPicturesAndTheSelectedLook) {
  const Pixels light = Argb(QImage(SourcePicture("line_types_light.png")));
  const Pixels dark = Argb(QImage(SourcePicture("line_types_dark.png")));
  ASSERT_FALSE(light.image.isNull());
  // If both files held the same picture, the checks below could not tell which one was chosen.
  ASSERT_NE(light, dark);
  QPalette palette = window->button->palette();
  palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
  palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
  window->button->setPalette(palette);
  // The button's palette counts at the moment of loading. This icon is checked only after the
  // palette has changed, and must still answer the dark picture for the selected look.
  ADMIcon* alike = qVOADM::VOADM_LoadImage(kLineTypesIcon, window->button);
  palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
  window->button->setPalette(palette);
  ADMIcon* contrasting = qVOADM::VOADM_LoadImage(kLineTypesIcon, window->button);
  ASSERT_NE(alike, nullptr);
  ASSERT_NE(contrasting, nullptr);
  EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(alike, 1, 0)), light);
  // The last argument picks the look: 0 is the normal one, 1 the selected one.
  EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(alike, 1, 1)), dark);
  EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(contrasting, 1, 0)), light);
  // Black selected text on a white base contrasts, so the dark picture is not swapped in.
  EXPECT_NE(Argb(qVOADM::VOADM_GetImageQPixmap(contrasting, 1, 1)), dark);

  // A resized picture keeps its pixels and no longer follows the look; the others turn dark.
  ADMIcon* resized = qVOADM::VOADM_LoadImage(kLineTypesIcon, nullptr);
  ASSERT_NE(resized, nullptr);
  // The size asked for is the one the picture already has, so its pixels stay comparable with the
  // file. The call alone is enough to detach the icon from the interface's look.
  qVOADM::VOADM_ResizeImage(resized, light.image.width(), light.image.height(), true);
  EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(resized, 1, 0)), light);
  // A low value gives the dark interface. The icon loaded before the switch answers with the dark
  // picture without being loaded again.
  VOADMQtManager::QSpectrumStyle::SetupUIColorScheme(0.2);
  EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(resized, 1, 0)), light);
  EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(contrasting, 1, 0)), dark);
  // The scheme is shared by the whole process, so the light look is set again for the tests that
  // follow.
  VOADMQtManager::QSpectrumStyle::SetupUIColorScheme(1.0);
  for (ADMIcon* icon : {alike, contrasting, resized}) qVOADM::VOADM_DestroyImage(icon);
}

// A drop-down entry's picture is the picture of the interface's look, in every mode: the combo's
// own colours do not swap in the opposite picture for the highlighted row.
TEST_F(Images, AComboEntrysPictureFollowsTheLookAlone) {
  const Pixels light = Argb(QImage(SourcePicture("line_types_light.png")));
  const Pixels dark = Argb(QImage(SourcePicture("line_types_dark.png")));
  ASSERT_NE(light, dark);
  auto* combo = new qVOADM::VOADM_DropDownList(window);
  // This is the palette that gives a button's icon the dark picture when selected; the combo has
  // to ignore it.
  QPalette palette = combo->palette();
  palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
  palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
  combo->setPalette(palette);
  // The entry is a local object and goes at the end of the test, while its list lives on until
  // TearDown deletes the window.
  qVOADM::VOADM_ComboEntry entry(combo, "Line types", false);
  entry.SetPictureID(kLineTypesIcon);
  ASSERT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->itemData(0, qVOADM::VOADM_DropDownList::kPictureRole).toInt(), kLineTypesIcon);
  const QIcon icon = combo->itemIcon(0);
  const QSize size = light.image.size();
  EXPECT_EQ(Argb(icon.pixmap(size, QIcon::Normal, QIcon::Off)), light);
  // The icon holds no picture of its own for the selected state. Qt then derives one from the
  // normal picture, possibly tinted, so the next check only rules out the dark picture and does
  // not ask for the light one.
  EXPECT_TRUE(icon.availableSizes(QIcon::Selected, QIcon::Off).isEmpty());
  EXPECT_NE(Argb(icon.pixmap(size, QIcon::Selected, QIcon::Off)), dark);
}

// The drawer finds the bundle's pictures through the loader the framework gives it at start-up:
// the bytes by id, whether one exists, and its light and dark variants.
TEST_F(Images, TheDrawerLoadsTheBundlesPicturesOnceThePluginStarted) {
  char* data = nullptr;
  const size_t size = qVOADM::IADMDrawer::LoadPNGFromResources(kPluginIcon, &data);
  const QByteArray bytes = FileBytes(SourcePicture("plugin.png"));
  ASSERT_EQ(size, static_cast<size_t>(bytes.size()));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::memcmp(data, bytes.constData(), size), 0);
  // The loader hands over a buffer from malloc, and the caller has to free it.
  std::free(data);
  // The pointer is cleared so that the check after the failed load shows that no buffer was handed
  // out.
  data = nullptr;
  EXPECT_EQ(qVOADM::IADMDrawer::LoadPNGFromResources(15999, &data), 0u);
  EXPECT_EQ(data, nullptr);

  using Drawer = qVOADM::IADMDrawer;
  // The plain id 16100 is given, and the drawer finds the variant itself: 17100 for light, 18100
  // for dark.
  EXPECT_EQ(Argb(Drawer::LoadPixmapFromResources(kLineTypesIcon, 1, Drawer::kAlwaysLight)),
            Argb(QImage(SourcePicture("line_types_light.png"))));
  EXPECT_EQ(Argb(Drawer::LoadPixmapFromResources(kLineTypesIcon, 1, Drawer::kAlwaysDark)),
            Argb(QImage(SourcePicture("line_types_dark.png"))));
}

TEST_F(Images, ResizingTakesTheSizeAskedFor) {
  struct Case {
    int width, height;
    bool keepAspect;
    int wantWidth, wantHeight;
  };
  // The picture starts at 32 x 32. With its aspect kept it is fitted into 40 x 20 and becomes 20 x
  // 20; without, it is stretched to 40 x 20. A side of 0 or below leaves the size as it was.
  for (const Case& c : {Case{16, 16, true, 16, 16}, Case{40, 20, false, 40, 20}, Case{40, 20, true, 20, 20},
                        Case{0, 20, true, 32, 32}, Case{20, -1, false, 32, 32}}) {
    ADMIcon* icon = qVOADM::VOADM_LoadImage(kPluginIcon, nullptr);
    ASSERT_NE(icon, nullptr);
    qVOADM::VOADM_ResizeImage(icon, c.width, c.height, c.keepAspect);
    EXPECT_EQ(qVOADM::VOADM_GetImageWidth(icon), c.wantWidth) << c.width << "x" << c.height;
    EXPECT_EQ(qVOADM::VOADM_GetImageHeight(icon), c.wantHeight) << c.width << "x" << c.height;
    qVOADM::VOADM_DestroyImage(icon);
  }
}

TEST_F(Images, PixelImagesKeepTheHighByteOfEachChannel) {
  qVOADM::IADMImage image(4, 3);
  EXPECT_EQ(image.GetImage().format(), QImage::Format_ARGB32);
  struct Case {
    AIPoint point;
    ADMRGBColor set, got;
  };
  // A channel is stored as its high byte and read back with that byte doubled: 0x8000 is kept as
  // 0x80 and returns as 0x8080, 0x1234 returns as 0x1212, and 0x00FF loses everything and returns
  // as 0.
  const Case cases[] = {{{0, 0}, {0xFFFF, 0x8000, 0x00FF}, {0xFFFF, 0x8080, 0x0000}},
                        {{3, 2}, {0x1234, 0xABCD, 0x7F7F}, {0x1212, 0xABAB, 0x7F7F}}};
  for (const Case& c : cases) {
    image.SetPixel(c.point, c.set);
    ADMRGBColor got;
    image.GetPixel(c.point, got);
    EXPECT_EQ(got.red, c.got.red);
    EXPECT_EQ(got.green, c.got.green);
    EXPECT_EQ(got.blue, c.got.blue);
    EXPECT_EQ(qAlpha(image.GetImage().pixel(c.point.h, c.point.v)), 255);
  }
  // The columns of a 4 pixel wide image run from 0 to 3, so 4 is the first one outside.
  image.SetPixel(AIPoint{4, 0}, ADMRGBColor{1, 1, 1});  // outside: passed over
  ADMRGBColor outside{7, 7, 7};
  image.GetPixel(AIPoint{-1, 0}, outside);
  // Reading outside the image overwrites the caller's colour: red becomes 0 and does not keep its
  // 7.
  EXPECT_EQ(outside.red, 0);
}

// Bytes that are not a PNG picture, from a bundle that answers them for one id.
size_t NotAPicture(int32_t id, char** buffer) {
  *buffer = nullptr;
  // The same bytes are answered for the plain id and for its light variant, 1000 higher, so a
  // look-up of either one finds them. A size of 0 with a null buffer means that there is no
  // picture.
  if (id != 16500 && id != 17500) return 0;
  static const char kText[] = "not a picture";
  *buffer = static_cast<char*>(std::malloc(sizeof kText));
  std::memcpy(*buffer, kText, sizeof kText);
  // The size counts the terminating zero as well: 13 characters make 14 bytes.
  return sizeof kText;
}

TEST_F(Images, MissingAndUndecodablePicturesGiveNoImage) {
  // Only the picture loader is filled in; the other services keep their default values until
  // Install is called further down.
  qVOADM::VOADM_FrameworkServices services;
  services.loadPicture = NotAPicture;
  qVOADM::VOADM_SetFrameworkServices(services);
  EXPECT_EQ(qVOADM::VOADM_LoadImage(16500, window->button), nullptr);  // an icon without sizes
  EXPECT_EQ(qVOADM::VOADM_LoadImage(16501, window->button), nullptr);  // no bytes at all
  qVOADM::VOADM_PNGImage raw;
  // The byte arrays are temporaries that live until the end of this statement, so the pointer is
  // valid only while Set runs.
  EXPECT_TRUE(raw.Set(reinterpret_cast<const unsigned char*>(FileBytes(SourcePicture("plugin.png")).constData()),
                      static_cast<unsigned long>(FileBytes(SourcePicture("plugin.png")).size())));
  // The result tells whether bytes were found, not whether they could be decoded. The picture set
  // before is kept, so the width is still 32.
  EXPECT_TRUE(qVOADM::VOADM_LoadRawImage(16500, raw));  // found, but not decoded: the image stays
  EXPECT_EQ(raw.Width(), 32);
  qVOADM::VOADM_PNGImage empty;
  EXPECT_TRUE(qVOADM::VOADM_LoadRawImage(16500, empty));
  EXPECT_EQ(empty.Size(), 0u);
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_TRUE(qVOADM::IADMImage(16500).GetImage().isNull());
  // The real services have to be back before the next load by id, because the replaced loader has
  // no bytes for kPluginIcon.
  Qel_ToolkitServices::Install();

  // The cast picks the overload for icons, as there is another one for raw images.
  EXPECT_EQ(qVOADM::VOADM_GetImageWidth(static_cast<ADMIcon*>(nullptr)), 0);
  EXPECT_EQ(qVOADM::VOADM_GetImageHeight(static_cast<ADMIcon*>(nullptr)), 0);
  EXPECT_TRUE(qVOADM::VOADM_GetImageQIcon(nullptr).isNull());
  EXPECT_TRUE(qVOADM::VOADM_GetImageQPixmap(nullptr, 1, 0).isNull());
  // Nothing is compared for these two calls: they pass if a null icon does no harm.
  qVOADM::VOADM_ResizeImage(nullptr, 10, 10, true);
  qVOADM::VOADM_DestroyImage(nullptr);
  ADMIcon* icon = qVOADM::VOADM_LoadImage(kPluginIcon, nullptr);
  ASSERT_NE(icon, nullptr);
  // A scale that leaves less than one pixel gives a null pixmap, just like 0 or a negative one: 32
  // * 0.01 is 0.32.
  for (double scale : {0.0, -1.0, 0.01}) EXPECT_TRUE(qVOADM::VOADM_GetImageQPixmap(icon, scale, 0).isNull()) << scale;
  qVOADM::VOADM_DestroyImage(icon);

  ADMIcon* file = qVOADM::VOADM_LoadImage(SourcePicture("plugin@2x.png").toUtf8().constData());
  ASSERT_NE(file, nullptr);
  // A picture loaded by path counts at its full pixel size: the @2x in the file name does not
  // halve it to 32.
  EXPECT_EQ(qVOADM::VOADM_GetImageWidth(file), 64);
  EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(file, 1, 0)), Argb(QImage(SourcePicture("plugin@2x.png"))));
  qVOADM::VOADM_DestroyImage(file);
  EXPECT_EQ(qVOADM::VOADM_LoadImage(SourcePicture("missing.png").toUtf8().constData()), nullptr);
  EXPECT_EQ(qVOADM::VOADM_LoadImage(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

// On a double-resolution screen an icon holds the @2x picture as well, and shows it at scale 2.
TEST(ImagesOnADoubleResolutionScreen, IconsTakeTheDoubleResolutionPicture) {
  // Qt reads this variable when the application object is created, so it is set before the host
  // starts and before the first window. That is why the test does not use the fixture.
  qputenv("QT_SCALE_FACTOR", "2");
  kerbix_host::Host host;
  host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
  ASSERT_EQ(host.Startup(), 0);
  ASSERT_EQ(HoldServiceSuites(), 0);
  {
    // The inner block ends the life of the window and the icon before the host shuts down.
    auto* window = new PictureWindow();
    window->Init();
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    ADMIcon* icon = qVOADM::VOADM_LoadImage(kPluginIcon, nullptr);
    ASSERT_NE(icon, nullptr);
    // The width stays that of the plain picture, 32, although the icon also holds the one of 64
    // pixels.
    EXPECT_EQ(qVOADM::VOADM_GetImageWidth(icon), 32);
    EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(icon, 2, 0)), Argb(QImage(SourcePicture("plugin@2x.png"))));
    EXPECT_EQ(Argb(qVOADM::VOADM_GetImageQPixmap(icon, 1, 0)), Argb(QImage(SourcePicture("plugin.png"))));
    qVOADM::VOADM_DestroyImage(icon);
    delete window;
  }
  host.Shutdown();
}

}  // namespace
}  // namespace toolkit_test
