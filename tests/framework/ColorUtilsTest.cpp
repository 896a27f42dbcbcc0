// AIColorUtils against the stand-in host's conversions, checked against values computed by hand
// from the formulas of AIColorConversion.h.
#include <algorithm>
#include <string>

#include "AIColorUtils.h"
#include "AICustomColor.h"
#include "FrameworkErrors.h"
#include "SuitePointers.h"
#include "UtilitiesFixture.h"
#include "kerbix/Documents.h"

namespace {

// Checks the conversion of colours to screen, RGB and CMYK values and to lightness. Process builds
// plain colours, the two Definition functions build custom ones, and Custom registers a definition
// with the host and returns a colour holding its handle and a tint. Conversions searches the
// host's call log to show which route a colour took. Screen values are 16-bit and cut off, not
// rounded: 0.5 * 65535 = 32767.5 is expected as 32767.
class ColorUtils : public UtilitiesTest {
 protected:
  void SetUp() override {
    UtilitiesTest::SetUp();
    Start();
    host.Docs().New("", 100, 100, kDocCMYKColor);
  }
  // The tint belongs to the colour and not to the registered definition, so functions given only a
  // handle or a definition have no tint to apply.
  AIColor Custom(const AICustomColor& definition, double tint) {
    AICustomColorHandle handle = nullptr;
    ai::UnicodeString name("Line");
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that must return one.
    EXPECT_EQ(sAICustomColor->NewCustomColor(&definition, name.ref(), &handle), 0);
    AIColor color{};
    color.kind = kCustomColor;
    color.c.c.color = handle;
    color.c.c.tint = tint;
    return color;
  }
  // Matches whole log entries and counts over the entire log, so later checks in a test expect
  // running totals.
  int Conversions(const std::string& which) const {
    return static_cast<int>(std::count(host.CallLog().begin(), host.CallLog().end(), "convert-color " + which));
  }
};

AICustomColor CMYKDefinition(double c, double m, double y, double k) {
  AICustomColor d{};
  d.kind = kCustomFourColor;
  d.c.f = AIFourColorStyle{c, m, y, k};
  d.flag = kCustomSpotColor;
  return d;
}

AICustomColor RGBDefinition(double r, double g, double b) {
  AICustomColor d{};
  d.kind = kCustomThreeColor;
  d.c.rgb = AIThreeColorStyle{r, g, b};
  return d;
}

// Grey uses only a, and RGB the first three values; for none, pattern and gradient the values are
// ignored.
AIColor Process(AIColorTag kind, double a = 0, double b = 0, double c = 0, double d = 0) {
  AIColor color{};
  color.kind = kind;
  if (kind == kGrayColor) color.c.g.gray = a;
  if (kind == kFourColor) color.c.f = AIFourColorStyle{a, b, c, d};
  if (kind == kThreeColor) color.c.rgb = AIThreeColorStyle{a, b, c};
  return color;
}

void ExpectScreen(const ADMRGBColor& got, uint16_t r, uint16_t g, uint16_t b, const std::string& what) {
  EXPECT_EQ(got.red, r) << what;
  EXPECT_EQ(got.green, g) << what;
  EXPECT_EQ(got.blue, b) << what;
}

TEST_F(ColorUtils, ColoursOfEveryKindAsScreenColours) {
  struct Case {
    const char* what;
    AIColor color;
    uint16_t r, g, b;
  };
  // A CMYK channel is (1 - ink) * (1 - black): red is 0.8 * 0.5 = 0.4, and 0.4 * 65535 = 26214.
  // Grey counts ink, so 0.25 leaves 0.75 * 65535 = 49151.25, cut to 49151.
  const Case cases[] = {
      {"RGB 1 and 0.5", Process(kThreeColor, 1, 0.5, 0), 65535, 32767, 0},
      {"grey 25 % is 0.75 light", Process(kGrayColor, 0.25), 49151, 49151, 49151},
      {"CMYK (0.2, 0, 0, 0.5)", Process(kFourColor, 0.2, 0, 0, 0.5), 26214, 32767, 32767},
      {"none is white", Process(kNoneColor), 65535, 65535, 65535},
      {"a pattern is black", Process(kPattern), 0, 0, 0},
      {"a gradient is black", Process(kGradient), 0, 0, 0},
  };
  for (const Case& c : cases) {
    // No row expects 1, 2, 3, so a call that returned 0 without writing the colour would be
    // caught.
    ADMRGBColor screen{1, 2, 3};
    ASSERT_EQ(AIColorUtils::GetADMRGBColor(c.color, screen, false), 0) << c.what;
    ExpectScreen(screen, c.r, c.g, c.b, c.what);
    // This local hides the fixture's host inside the loop; the Violations check after the loop
    // means the fixture's again.
    AIRGBColor host{};
    ASSERT_EQ(AIColorUtils::GetAIRGBColor(c.color, host, false), 0) << c.what;
    EXPECT_EQ(host.red, c.r) << c.what;
    EXPECT_EQ(host.blue, c.b) << c.what;
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ColorUtils, CustomCMYKColoursTakeTheirTintUnlessItIsIgnored) {
  AIColor red = Custom(CMYKDefinition(0, 1, 1, 0), 0.5);
  ADMRGBColor screen{};
  ASSERT_EQ(AIColorUtils::GetADMRGBColor(red, screen, false), 0);
  ExpectScreen(screen, 65535, 32767, 32767, "CMYK sample (0, 0.5, 0.5, 0)");
  ASSERT_EQ(AIColorUtils::GetADMRGBColor(red, screen, true), 0);
  ExpectScreen(screen, 65535, 0, 0, "CMYK sample (0, 1, 1, 0)");
  // An RGB custom colour gives its own values at any tint.
  AIColor rgb = Custom(RGBDefinition(0.2, 0.4, 0.6), 0.7);
  ASSERT_EQ(AIColorUtils::GetADMRGBColor(rgb, screen, false), 0);
  ExpectScreen(screen, 13107, 26214, 39321, "custom RGB");
  // GetRGBColor applies the tint too: magenta at 0.5 leaves green at 0.5, where the full ink would
  // leave 0.
  AIColor tinted = AIColorUtils::GetRGBColor(red);
  EXPECT_EQ(tinted.kind, kThreeColor);
  EXPECT_NEAR(tinted.c.rgb.green, 0.5, 1e-6);
  EXPECT_EQ(AIColorUtils::GetCustomColorFlag(red), kCustomSpotColor);
  EXPECT_EQ(AIColorUtils::GetCustomColorFlag(Process(kThreeColor)), 0);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ColorUtils, UnreadableCustomColours) {
  AIColor gone = Custom(RGBDefinition(1, 0, 0), 0);
  // The colour keeps its handle while the definition behind it is gone, which is what makes the
  // calls below fail.
  ASSERT_EQ(sAICustomColor->DeleteCustomColor(gone.c.c.color), 0);
  ADMRGBColor screen{1, 2, 3};
  EXPECT_EQ(AIColorUtils::GetADMRGBColor(gone, screen, false), kQelCustomColorUnreadableErr);
  // A failed call leaves the caller's colour as it was, so a value set beforehand survives the
  // error.
  ExpectScreen(screen, 1, 2, 3, "left alone");
  EXPECT_EQ(AIColorUtils::GetADMRGBColorInGamut(gone, screen), kQelCustomColorUnreadableErr);
  AIRGBColor host{};
  EXPECT_EQ(AIColorUtils::GetAIRGBColor(static_cast<void*>(gone.c.c.color), host), kQelCustomColorUnreadableErr);
  // These two return a plain value and no error code; an unreadable definition gives 0, which is
  // also the lightness of black.
  EXPECT_EQ(AIColorUtils::GetCustomColorFlag(gone), 0);
  EXPECT_EQ(AIColorUtils::GetLightness(gone), 0);
}

TEST_F(ColorUtils, CustomColourHandlesAndDefinitions) {
  AIColor red = Custom(CMYKDefinition(0, 1, 1, 0), 0.5);
  AIRGBColor host{};
  ASSERT_EQ(AIColorUtils::GetAIRGBColor(static_cast<void*>(red.c.c.color), host), 0);
  EXPECT_EQ(host.green, 0);  // the definition, without tint
  ADMRGBColor screen{};
  ASSERT_EQ(AIColorUtils::GetADMRGBColor(RGBDefinition(0, 0.5, 1), screen), 0);
  ExpectScreen(screen, 0, 32767, 65535, "RGB definition");
}

TEST_F(ColorUtils, InGamutColoursGoThroughCMYKOnlyWhenTheyAreRGB) {
  ADMRGBColor screen{};
  ASSERT_EQ(AIColorUtils::GetADMRGBColorInGamut(Process(kThreeColor, 0.25, 0.5, 1), screen), 0);
  // RGB (0.25, 0.5, 1) becomes CMYK (0.75, 0.5, 0, 0) and comes back unchanged: 0.25 * 65535 =
  // 16383.75, cut to 16383.
  ExpectScreen(screen, 16383, 32767, 65535, "RGB back from CMYK");
  EXPECT_EQ(Conversions("2 4"), 1);
  EXPECT_EQ(Conversions("4 2"), 1);
  ASSERT_EQ(AIColorUtils::GetADMRGBColorInGamut(Custom(RGBDefinition(1, 1, 0), 0), screen), 0);
  EXPECT_EQ(Conversions("2 4"), 2);
  ASSERT_EQ(AIColorUtils::GetADMRGBColorInGamut(Custom(CMYKDefinition(0, 1, 1, 0), 0.5), screen), 0);
  ExpectScreen(screen, 65535, 32767, 32767, "custom CMYK with its tint");
  // Still 2: a custom colour defined in CMYK does not take the step from RGB to CMYK.
  EXPECT_EQ(Conversions("2 4"), 2);
}

TEST_F(ColorUtils, LabColours) {
  AIColor mid = AIColorUtils::GetRGBColor(AILabColorStyle{50, 0, 0});
  EXPECT_EQ(mid.kind, kThreeColor);
  // L 50: Y = (66 / 116)^3, then the sRGB curve: 1.055 Y^(1 / 2.4) - 0.055.
  EXPECT_NEAR(mid.c.rgb.red, 0.466327, 1e-4);
  EXPECT_NEAR(mid.c.rgb.blue, 0.466327, 1e-4);
  AIColor white = AIColorUtils::GetRGBColor(AILabColorStyle{100, 0, 0});
  EXPECT_NEAR(white.c.rgb.green, 1, 1e-4);
  AICustomColor lab{};
  lab.kind = kCustomLabColor;
  lab.c.lab = AILabColorStyle{37, 20, -10};
  // L is taken straight from the definition, so the tint of 0.5 leaves it at 37.
  EXPECT_FLOAT_EQ(AIColorUtils::GetLightness(Custom(lab, 0.5)), 37);
  ASSERT_EQ(AIColorUtils::ConvertToCMYK(lab), 0);
  EXPECT_EQ(lab.kind, kCustomFourColor);
  AICustomColorUnion paper{};
  paper.lab = AILabColorStyle{100, 0, 0};
  // The union carries no kind, so the caller must know which member is filled. The call reads lab
  // and writes f into the same storage, so the Lab values are gone afterwards.
  ASSERT_EQ(AIColorUtils::ConvertLABToCMYK(paper), 0);
  EXPECT_NEAR(paper.f.cyan + paper.f.magenta + paper.f.yellow + paper.f.black, 0, 1e-3);
}

TEST_F(ColorUtils, LightnessOfInksAndColours) {
  // L = 116 f(Y) - 16 with Y the luminance of the ink's RGB: cyan (0, 1, 1), magenta (1, 0, 1),
  // yellow (1, 1, 0), black (0, 0, 0).
  EXPECT_NEAR(AIColorUtils::GetCyanLightness(), 91.1132, 1e-2);
  // Magenta's luminance is 0.2126 + 0.0722 = 0.2848; its cube root is 0.658, and 116 * 0.658 - 16
  // gives about 60.3.
  EXPECT_NEAR(AIColorUtils::GetMagentaLightness(), 60.3242, 1e-2);
  EXPECT_NEAR(AIColorUtils::GetYellowLightness(), 97.1393, 1e-2);
  EXPECT_NEAR(AIColorUtils::GetBlackLightness(), 0, 1e-3);
  EXPECT_NEAR(AIColorUtils::GetLightness(Process(kThreeColor, 1, 1, 1)), 100, 1e-2);
  EXPECT_NEAR(AIColorUtils::GetLightness(Process(kGrayColor, 1)), 0, 1e-3);
  // Lightness is that of the full ink: a tint of 0.8 gives the same 91.1132 as cyan itself.
  EXPECT_NEAR(AIColorUtils::GetLightness(Custom(CMYKDefinition(1, 0, 0, 0), 0.8)), 91.1132, 1e-2);
  EXPECT_EQ(AIColorUtils::GetLightness(Process(kNoneColor)), 0);
  const float cmyk[4] = {0, 0, 0, 0};
  EXPECT_NEAR(AIColorUtils::GetLightnessFromCMYK(cmyk), 100, 1e-2);
}

TEST_F(ColorUtils, FixedAndInkScreenColours) {
  ExpectScreen(AIColorUtils::GetADMBlackColor(), 0, 0, 0, "black");
  ExpectScreen(AIColorUtils::GetADMLightGrayColor(), 0xCCCC, 0xCCCC, 0xCCCC, "light grey");
  ExpectScreen(AIColorUtils::GetADMWhiteColor(), 0xFFFF, 0xFFFF, 0xFFFF, "white");
  ExpectScreen(AIColorUtils::GetADMRGBColorFromCyan(), 0, 65535, 65535, "cyan");
  ExpectScreen(AIColorUtils::GetADMRGBColorFromMagenta(), 65535, 0, 65535, "magenta");
  ExpectScreen(AIColorUtils::GetADMRGBColorFromYellow(), 65535, 65535, 0, "yellow");
  ExpectScreen(AIColorUtils::GetADMRGBColorFromBlack(), 0, 0, 0, "black ink");
  const float half[4] = {0.5f, 0, 0, 0.5f};
  ExpectScreen(AIColorUtils::GetADMRGBColorFromCMYK(half), 16383, 32767, 32767, "(0.5, 0, 0, 0.5)");
}

TEST_F(ColorUtils, RGBDefinitionsBecomeCMYK) {
  AICustomColor d = RGBDefinition(0.25, 0.5, 1);
  ASSERT_EQ(AIColorUtils::ConvertToCMYK(d), 0);
  EXPECT_EQ(d.kind, kCustomFourColor);
  // K = 1 - max = 0; C = 1 - R, M = 1 - G, Y = 1 - B.
  EXPECT_NEAR(d.c.f.cyan, 0.75, 1e-6);
  EXPECT_NEAR(d.c.f.magenta, 0.5, 1e-6);
  EXPECT_NEAR(d.c.f.yellow, 0, 1e-6);
  EXPECT_NEAR(d.c.f.black, 0, 1e-6);
  AICustomColorUnion dark{};
  dark.rgb = AIThreeColorStyle{0.2, 0.1, 0};
  // Black is 1 - 0.2 = 0.8, and the other inks share what is left, (1 - channel - K) / (1 - K):
  // cyan 0 / 0.2 = 0, magenta 0.1 / 0.2 = 0.5, yellow 0.2 / 0.2 = 1.
  ASSERT_EQ(AIColorUtils::ConvertRGBToCMYK(dark), 0);
  EXPECT_NEAR(dark.f.black, 0.8, 1e-6);
  EXPECT_NEAR(dark.f.cyan, 0, 1e-6);
  EXPECT_NEAR(dark.f.magenta, 0.5, 1e-6);
  EXPECT_NEAR(dark.f.yellow, 1, 1e-6);
  AICustomColor odd{};
  odd.kind = 7;
  // A kind that cannot be converted is reported by a nonzero result, and the definition keeps its
  // kind.
  EXPECT_NE(AIColorUtils::ConvertToCMYK(odd), 0);
  EXPECT_EQ(odd.kind, 7);
}

}  // namespace
