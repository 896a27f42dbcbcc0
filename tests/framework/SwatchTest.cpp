// Swatches and custom colours: finding and making them the way the line types need.
#include <cstring>
#include <string>

#include "Qel_AICustomColor.h"
#include "Qel_AISwatchList.h"
#include "SuitePointers.h"
#include "WrapperFixture.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace {

// Checks how swatches and custom colours are found or made by name, comparing what the wrappers
// return with the lists of the document they act on. SetUp starts the plug-in first and then opens
// a CMYK document, which becomes the current one; the wrappers are given no document and work on
// that. Crease supplies a colour description that EnsureCustomSwatch turns into a real swatch in a
// named group.
class Swatches : public WrapperTest {
 protected:
  void SetUp() override {
    WrapperTest::SetUp();
    doc = host.Docs().New("", 600, 400, kDocCMYKColor);
  }
  // Describes a spot colour that need not be in the document yet: isCustomDataModel is true and
  // customColor holds the definition. EnsureCustomSwatch changes the record it is given, so each
  // call needs a fresh one from here.
  AIColorWrapper Crease() {
    AIColorWrapper record;
    record.isCustomDataModel = true;
    record.name = ai::UnicodeString("Crease");
    record.customColor.kind = kCustomThreeColor;
    record.customColor.c.rgb = {0, 0, 1};
    record.customColor.flag = kCustomSpotColor;
    return record;
  }
  _AIDocument* doc = nullptr;
};

TEST_F(Swatches, EnsureCustomSwatchMakesOneSwatchAndOneColourAndFindsThemAgain) {
  const size_t swatches = doc->swatches->swatches.size(), colours = doc->customColors.size();
  AIColorWrapper first = Crease();
  // On success the record is rewritten to refer to the document's colour: isCustomDataModel
  // becomes false and color holds that colour with tint 0.
  AISwatchRef made = Qel_AISwatchUtils::EnsureCustomSwatch(first, "Cut Line Types");
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(first.isCustomDataModel);
  ASSERT_EQ(first.color.kind, kCustomColor);
  EXPECT_EQ(first.color.c.c.tint, 0);
  ASSERT_EQ(doc->customColors.size(), colours + 1);
  EXPECT_EQ(first.color.c.c.color, doc->customColors.back());
  EXPECT_EQ(doc->customColors.back()->name, "Crease");
  EXPECT_EQ(doc->swatches->swatches.size(), swatches + 1);
  ASSERT_EQ(doc->swatches->groups.size(), 1u);
  EXPECT_EQ(doc->swatches->groups[0]->name, "Cut Line Types");
  char name[16];
  ASSERT_EQ(Qel_AISwatch(made).GetSwatchNameUTF8(name, sizeof name), 0);
  EXPECT_STREQ(name, "Crease");

  AIColorWrapper again = Crease();
  EXPECT_EQ(Qel_AISwatchUtils::EnsureCustomSwatch(again, "Cut Line Types"), made);
  EXPECT_FALSE(again.isCustomDataModel);
  EXPECT_EQ(again.color.c.c.color, first.color.c.c.color);
  EXPECT_EQ(doc->customColors.size(), colours + 1);
  EXPECT_EQ(doc->swatches->swatches.size(), swatches + 1);
  EXPECT_EQ(Qel_AISwatchList().GetSwatchByNameUTF8AndType("Crease", kCustomColor), made);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Swatches, ASwatchOfTheNameInAnotherKindIsNotTheLineTypesSwatch) {
  Qel_AISwatchList list;
  AISwatchRef process = list.InsertNthSwatch(-1);
  AIColor cmyk{};
  cmyk.kind = kFourColor;
  cmyk.c.f = {1, 0, 0, 0};
  ASSERT_EQ(Qel_AISwatch(process).SetAIColor(cmyk), 0);
  ASSERT_EQ(Qel_AISwatch(process).SetSwatchNameUTF8("Crease"), 0);
  // A lookup by name alone finds this process swatch, so the search for a line type's swatch must
  // compare the kind as well.
  EXPECT_EQ(list.GetSwatchByNameUTF8("Crease"), process);

  AIColorWrapper record = Crease();
  AISwatchRef made = Qel_AISwatchUtils::EnsureCustomSwatch(record, "Cut Line Types");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, process);
  EXPECT_EQ(list.GetSwatchByNameAndType("Crease", kFourColor), process);
  EXPECT_EQ(list.GetSwatchByNameAndType("Crease", kCustomColor), made);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Swatches, EnsureSwatchGroupByNameFindsAGroupThatIsThere) {
  ai::UnicodeString name("Cut Line Types");
  AISwatchGroupRef group = Qel_AISwatchUtils::EnsureSwatchGroupByName(name);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Qel_AISwatchUtils::EnsureSwatchGroupByName(name), group);
  EXPECT_EQ(doc->swatches->groups.size(), 1u);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Swatches, NoSwatchIsMadeWhenItsCustomColourCannotBe) {
  const size_t swatches = doc->swatches->swatches.size(), colours = doc->customColors.size();
  AIColorWrapper record = Crease();
  record.customColor.kind = 9;  // no kind of custom colour the host knows
  // No swatch is left behind when the colour fails, and the record keeps isCustomDataModel true,
  // so the caller can still tell that it refers to no colour.
  EXPECT_EQ(Qel_AISwatchUtils::EnsureCustomSwatch(record, "Cut Line Types"), nullptr);
  EXPECT_EQ(doc->swatches->swatches.size(), swatches);
  EXPECT_EQ(doc->customColors.size(), colours);
  EXPECT_TRUE(record.isCustomDataModel);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Swatches, GetHandleAggresivelyNeverMatchesANameThatDidNotFit) {
  const AICustomColor def{};
  Qel_AICustomColorHandle longer(def, std::string(70, 'A').c_str());
  // One byte too long: the lookup handles names of up to 63 bytes and does not compare a cut copy
  // of a longer one, so even this colour is not found by its full name.
  Qel_AICustomColorHandle exactly64(def, std::string(64, 'B').c_str());
  Qel_AICustomColorHandle cheese(def, "K\xC3\xA4se");
  ASSERT_NE(longer.GetHandle(), nullptr);
  // A cut name would have matched: the first 63 bytes of the long name are no colour's name.
  EXPECT_EQ(Qel_AICustomColorHandle::GetHandleAggresively(std::string(63, 'A').c_str()), nullptr);
  EXPECT_EQ(Qel_AICustomColorHandle::GetHandleAggresively(std::string(64, 'B').c_str()), nullptr);
  // The colour was made from the UTF-8 bytes C3 A4, yet the lookup takes the same letter as the
  // single byte 8A, so the two expect different encodings.
  EXPECT_EQ(Qel_AICustomColorHandle::GetHandleAggresively("K\x8Ase"), cheese.GetHandle());
  Qel_AICustomColorHandle fits(def, std::string(63, 'A').c_str());
  EXPECT_EQ(Qel_AICustomColorHandle::GetHandleAggresively(std::string(63, 'A').c_str()), fits.GetHandle());
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Swatches, CustomColoursByNameRecordAndNewName) {
  AICustomColor def{};
  def.kind = kCustomFourColor;
  def.c.f = {0, 0, 0, 1};
  def.flag = kCustomSpotColor;
  Qel_AICustomColorHandle made(def, "Regmark");
  ASSERT_NE(made.GetHandle(), nullptr);
  Qel_AICustomColorHandle found("Regmark");
  EXPECT_EQ(found.GetHandle(), made.GetHandle());
  EXPECT_EQ(Qel_AICustomColorHandle("Nothing").GetHandle(), nullptr);
  Qel_AICustomColor record(made.GetHandle());
  EXPECT_STREQ(record.name, "Regmark");
  EXPECT_EQ(record.customColor.flag, kCustomSpotColor);
  EXPECT_EQ(record.customColor.c.f.black, 1);
  char name[16] = "Regmark";
  ASSERT_EQ(made.NewCustomColorName(name, sizeof name), 0);
  EXPECT_STREQ(name, "Regmark 2");
  char tiny[4] = "xyz";
  // "Regmark" needs 8 bytes with its terminator, so 4 are too few: the call fails and leaves the
  // buffer as it was.
  EXPECT_NE(made.GetCustomColorNameUTF8(tiny, sizeof tiny), 0);
  EXPECT_STREQ(tiny, "xyz");
  // A record made into a colour gets its handle.
  Qel_AICustomColor copy = record;
  std::strcpy(copy.name, "Copy");
  // copy still carries the first colour's handle; making the colour replaces it.
  Qel_AICustomColorHandle fromRecord(copy);
  EXPECT_EQ(copy.handle, fromRecord.GetHandle());
  EXPECT_NE(copy.handle, record.handle);
  AIColor process{};
  // The tint takes away from the full colour: black 1 times (1 - 0.25) gives 0.75.
  ASSERT_EQ(made.ConvertToNonGlobal(0.25, process), 0);
  EXPECT_EQ(process.kind, kFourColor);
  EXPECT_DOUBLE_EQ(process.c.f.black, 0.75);
  Qel_AICustomColorHandle registration(0);
  ASSERT_EQ(registration.GetCurrentRegistrationColor(), 0);
  EXPECT_EQ(registration.GetHandle(), doc->registration);
  ASSERT_EQ(made.DeleteCustomColor(), 0);
  // Deleting clears the handle of the wrapper it is called on. found wraps the same colour and has
  // to be asked through ValidateCustomColor, which now gives false.
  EXPECT_EQ(made.GetHandle(), nullptr);
  EXPECT_FALSE(found.ValidateCustomColor());
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
