// The picture registry: ids, variants, the host's bundles and the compiled-in fallback, dynamic
// pictures and the colour-scheme event.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "HostedQt.h"
#include "SharedResources.h"
#include "kerbix/HostConfiguration.h"

namespace {

using VOADMQtManager::SharedResources;
namespace fs = std::filesystem;

constexpr int kDark = SharedResources::kDarkVariant;
constexpr int k2x = SharedResources::kDoubleResolution;
constexpr int kLess = SharedResources::kLessSpecificVariant;

// flags goes in as the variant wanted and comes back as the variant found. The buffer belongs to
// the caller and is freed here after the copy; with nothing found the size is 0, the result is
// empty and free gets a null pointer.
std::string Load(uint32_t id, int& flags) {
  void* buffer = nullptr;
  size_t size = SharedResources::GetBuiltinResource(id, flags, &buffer);
  std::string bytes = size ? std::string(static_cast<const char*>(buffer), size) : std::string();
  std::free(buffer);
  return bytes;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads from Qt's resource system by the name with its variant suffix, such as SP_Info_Xs_N_D; an
// empty string means that no such picture could be opened.
std::string CompiledIn(const char* name) {
  QFile file(QString(":/IllustratorIcons/%1.png").arg(name));
  if (!file.open(QIODevice::ReadOnly)) return std::string();
  QByteArray data = file.readAll();
  return std::string(data.constData(), data.size());
}

// A PNG of one colour, so that a test can tell which file was read.
std::string SolidPng(QColor colour, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  image.save(&out, "PNG");
  return std::string(bytes.constData(), bytes.size());
}

class Pictures : public HostedQt {
 protected:
  void SetUp() override {
    HostedQt::SetUp();
    Hold();
  }
  void TearDown() override {
    Release();
    if (!temp_.empty()) fs::remove_all(temp_);
  }
  // A host bundles folder of the test's own, with the files given (identifier/name -> bytes).
  void UseBundles(const std::vector<std::pair<std::string, std::string>>& files) {
    // The process id keeps the folders of tests running at the same time apart; TearDown removes
    // the folder.
    temp_ = fs::temp_directory_path() / ("kerbix-bundles-" + std::to_string(::getpid()));
    for (const auto& [file, bytes] : files) {
      // com.adobe.illustrator/SP_Commit_Sm_N.png becomes
      // com.adobe.illustrator/Contents/Resources/SP_Commit_Sm_N.png under temp_, the layout in
      // which the pictures are looked up.
      fs::path identifier = fs::path(file).parent_path(), name = fs::path(file).filename();
      fs::path folder = temp_ / identifier / "Contents" / "Resources";
      fs::create_directories(folder);
      std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    host.Configure().SetHostBundlesFolder(temp_.string());
  }
  fs::path temp_;
};

TEST_F(Pictures, UnknownIdYieldsNothing) {
  int flags = 0;
  // Starts non-null to show that a failed lookup clears the pointer instead of leaving it as it
  // was.
  void* buffer = reinterpret_cast<void*>(1);
  EXPECT_EQ(SharedResources::GetBuiltinResource(16015, flags, &buffer), 0u);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(flags, 0);
}

TEST_F(Pictures, TheHostsBundleHoldsEveryVariantOfItsPictures) {
  std::string folder = std::string(KERBIX_BUILD_DIR) + "/host-bundles/com.adobe.dvaui.framework/Contents/Resources/";
  struct Case {
    int flags;
    const char* file;
  } cases[] = {{0, "SP_Info_Xs_N.png"}, {kDark, "SP_Info_Xs_N_D.png"}, {k2x, "SP_Info_Xs_N@2x.png"},
               {kDark | k2x, "SP_Info_Xs_N_D@2x.png"}};
  for (const Case& c : cases) {
    // A copy, because Load overwrites it; getting the same flags back means that the exact variant
    // was found.
    int flags = c.flags;
    EXPECT_EQ(Load(16001, flags), FileBytes(folder + c.file)) << c.file;
    EXPECT_EQ(flags, c.flags) << c.file;
  }
}

TEST_F(Pictures, WithoutTheHostsPicturesTheCompiledInOnesStandInLessSpecifically) {
  host.Configure().SetHostBundlesFolder("");
  // The compiled-in set answers with the dark picture at normal resolution: the double-resolution
  // flag is dropped and the less-specific one is added.
  int flags = kDark | k2x;
  EXPECT_EQ(Load(16001, flags), CompiledIn("SP_Info_Xs_N_D"));
  EXPECT_EQ(flags, kDark | kLess);
  flags = 0;
  EXPECT_EQ(Load(16001, flags), CompiledIn("SP_Info_Xs_N"));
  EXPECT_EQ(flags, 0);
}

TEST_F(Pictures, LessSpecificVariantsAreTriedInTurn) {
  std::string light = SolidPng(Qt::white, 14), light2x = SolidPng(Qt::gray, 28);
  UseBundles({{"com.adobe.illustrator/SP_Commit_Sm_N.png", light},
              {"com.adobe.illustrator/SP_Commit_Sm_N@2x.png", light2x}});
  // The compiled-in dark picture comes before the host's light one: dark before light.
  int flags = kDark | k2x;
  EXPECT_EQ(Load(16009, flags), CompiledIn("SP_Commit_Sm_N_D"));
  EXPECT_EQ(flags, kDark | kLess);
  // In the light the exact double-resolution file exists, so it is taken and no less-specific flag
  // is added.
  flags = k2x;
  EXPECT_EQ(Load(16009, flags), light2x);
  EXPECT_EQ(flags, k2x);
  flags = 0;
  EXPECT_EQ(Load(16009, flags), light);
}

TEST_F(Pictures, CompiledInPicturesAreNeverReadFromBundles) {
  UseBundles({{"com.adobe.illustrator/UI_ResizeGripper_10x10_N.png", SolidPng(Qt::red, 10)}});
  int flags = 0;
  std::string bytes = Load(16087, flags);
  // Without this check, two empty strings would count as equal pictures.
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, CompiledIn("UI_ResizeGripper_10x10_N"));
}

TEST_F(Pictures, IconTakesTheDarkPictureOnADarkWidget) {
  QWidget widget;
  VOADMQtManager::QtManager::MakeZUZStyleAware(&widget, true);
  // Brightness 0 puts the scheme in dark mode, so the expected picture is loaded with the dark
  // flag.
  VOADMQtManager::QtManager::SetupUIColorScheme(0.0);
  QIcon icon = SharedResources::GetBuiltinIcon(16001, &widget);
  ASSERT_FALSE(icon.isNull());
  QImage expected;
  int flags = kDark;
  std::string dark = Load(16001, flags);
  expected.loadFromData(reinterpret_cast<const uchar*>(dark.data()), static_cast<int>(dark.size()), "PNG");
  // Both images are brought to one pixel format, because QImage counts images of different formats
  // as unequal, whatever they show.
  QImage shown = icon.pixmap(expected.size()).toImage().convertToFormat(expected.format());
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(SharedResources::GetBuiltinPixmap(16015, &widget).isNull());
}

TEST_F(Pictures, PanelIconsKeepTheLastPair) {
  int panel = 0;
  SharedResources::RegisterPanelIcon(&panel, 17100, 18100);
  // Same key again: the pair 17100, 18100 is replaced, not added to, so each list holds one id.
  SharedResources::RegisterPanelIcon(&panel, 16100, 16200);
  std::vector<uint32_t> light, dark;
  ASSERT_TRUE(SharedResources::GetPanelIcons(&panel, &light, &dark));
  EXPECT_EQ(light, std::vector<uint32_t>{16100});
  EXPECT_EQ(dark, std::vector<uint32_t>{16200});
  SharedResources::UnregisterPanelIcon(&panel);
  EXPECT_FALSE(SharedResources::GetPanelIcons(&panel, &light, &dark));
}

// The callback is a plain function with a key as its sole argument, so its record goes through
// this global. It points at a local vector, so it is cleared before that vector goes, and it must
// be set whenever a reload can run with Reload still registered.
std::vector<int>* gCalled = nullptr;
void Reload(void* key) { gCalled->push_back(*static_cast<int*>(key)); }

TEST_F(Pictures, ReloadCallsEveryPictureInKeyOrderAndTellsEveryWidget) {
  std::vector<int> called;
  gCalled = &called;
  // The keys are addresses in one array, so they rise with the index: registering 2, 0, 1 and
  // dropping 1 must call 0 and then 2.
  int keys[3] = {0, 1, 2};
  SharedResources::RegisterDynamicIcon(&keys[2], Reload);
  SharedResources::RegisterDynamicIcon(&keys[0], Reload);
  SharedResources::RegisterDynamicIcon(&keys[1], Reload);
  EXPECT_TRUE(SharedResources::UnregisterDynamicIcon(&keys[1]));
  EXPECT_FALSE(SharedResources::UnregisterDynamicIcon(&keys[1]));
  QWidget window;
  auto* frame = new QWidget(&window);
  auto* picture = new SchemeWatcher(frame);  // not a window: it hears of the change as well
  SharedResources::ReloadDynamicIcons();
  EXPECT_EQ(called, (std::vector<int>{0, 2}));
  EXPECT_EQ(picture->events, 1);
  SharedResources::UnregisterDynamicIcon(&keys[0]);
  SharedResources::UnregisterDynamicIcon(&keys[2]);
  // With no dynamic picture left the widgets still get their event.
  SharedResources::ReloadDynamicIcons();
  EXPECT_EQ(picture->events, 2);
  gCalled = nullptr;
}

}  // namespace
