// The wrappers' forms that take or give texts in the platform's own encoding go through the
// system's local encoding, the same converter the rest of the plug-in uses.
#include <cstdlib>
#include <cstring>
#include <string>

#include "FixtureDocument.h"
#include "Qel_AICustomColor.h"
#include "Qel_AILayer.h"
#include "Qel_AISwatchList.h"
#include "WrapperFixture.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace {

struct EncodingCase {
  const char* label;
  const char* setting;   // KERBIX_LOCAL_ENCODING, or null for the default (Mac Roman)
  std::string platform;  // the name in that encoding
  std::string utf8;      // the same name in UTF-8
};

// Mac Roman 0xC6 is U+2206 INCREMENT and 0xF0 the private-use U+F8FF (iconv's "MACINTOSH"
// gives other characters for both); Mac Cyrillic 0x8F is U+041F and 0xE0 U+0430.
const EncodingCase kCases[] = {
    {"MacRomanByDefault", nullptr, "A\xC6" "B\xF0", "A\xE2\x88\x86" "B\xEF\xA3\xBF"},
    {"MacRoman", "0", "\xC6\xF0", "\xE2\x88\x86\xEF\xA3\xBF"},
    {"MacCyrillic", "7", "\x8F\xE0 1", "\xD0\x9F\xD0\xB0 1"},
};

class PlatformEncoding : public WrapperTest, public ::testing::WithParamInterface<EncodingCase> {
 protected:
  void SetUp() override {
    // Each test runs in its own process, so the converter first sees this setting.
    if (GetParam().setting)
      setenv("KERBIX_LOCAL_ENCODING", GetParam().setting, 1);
    else
      unsetenv("KERBIX_LOCAL_ENCODING");
    WrapperTest::SetUp();
    doc = host.Docs().New("", 600, 400, kDocCMYKColor);
  }
  _AIDocument* doc = nullptr;
};

TEST_P(PlatformEncoding, LayerTitleAndNamedArtUseTheLocalEncoding) {
  const EncodingCase& c = GetParam();
  Qel_AILayer layer(static_cast<AILayerHandle>(nullptr), kPlaceAboveAll);
  ASSERT_NE(layer.GetLayer(), nullptr);
  ASSERT_EQ(layer.SetLayerTitleUTF8(c.utf8.c_str()), 0);
  char title[32];
  ASSERT_EQ(layer.GetLayerTitle(title, sizeof title), 0);
  EXPECT_EQ(std::string(title), c.platform);

  _AIArt* named = fixture::AddRect(doc->layers.front()->group, c.utf8, 0, 10, 10, 0);
  fixture::AddRect(doc->layers.front()->group, "other", 20, 10, 30, 0);
  ASSERT_EQ(layer.SelectNamedArtOfLayer(c.platform.c_str(), true, true), 0);
  ASSERT_EQ(kerbix_host::SelectedArt(doc).size(), 1u);
  EXPECT_EQ(kerbix_host::SelectedArt(doc).front(), named);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_P(PlatformEncoding, SwatchesAndCustomColoursUseTheLocalEncoding) {
  const EncodingCase& c = GetParam();
  AIColorWrapper record;
  record.isCustomDataModel = true;
  record.name = ai::UnicodeString(c.utf8);
  record.customColor.kind = kCustomThreeColor;
  record.customColor.c.rgb = {0, 0, 1};
  record.customColor.flag = kCustomSpotColor;
  // The group name is given in the platform's encoding and stored as UTF-8.
  AISwatchRef made = Qel_AISwatchUtils::EnsureCustomSwatch(record, c.platform.c_str());
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(doc->swatches->groups.size(), 1u);
  EXPECT_EQ(doc->swatches->groups[0]->name, c.utf8);
  EXPECT_EQ(doc->customColors.back()->name, c.utf8);

  Qel_AISwatchList list;
  EXPECT_EQ(list.GetSwatchByName(c.platform.c_str()), made);
  EXPECT_EQ(list.GetSwatchByNameAndType(c.platform.c_str(), kCustomColor), made);

  AICustomColorHandle handle = Qel_AICustomColorHandle::GetHandleAggresively(c.platform.c_str());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle, record.color.c.c.color);
  char name[32];
  ASSERT_EQ(Qel_AICustomColorHandle(static_cast<int32_t>(doc->customColors.size() - 1)).GetCustomColorName(
                name, sizeof name),
            0);
  EXPECT_EQ(std::string(name), c.platform);
  EXPECT_EQ(host.Violations(), 0);
}

INSTANTIATE_TEST_SUITE_P(Encodings, PlatformEncoding, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.label); });

}  // namespace
