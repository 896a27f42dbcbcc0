// The line-type and material definition files: the factory readers on a table of fixture files,
// the custom readers and writers with the writer's exact output, and the merge for the palettes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/property_tree/json_parser.hpp>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AIColorUtils.h"
#include "AICustomColor.h"
#include "BoundedJson.h"
#include "CastUtils.h"
#include "CutPreferences.h"
#include "RunningProduct.h"
#include "ShownMessages.h"
#include "SuitePointers.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/Preferences.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Built from the source folder, so the tests do not depend on the directory they are started in.
std::string Fixture(const std::string& name) { return std::string(KERBIX_SOURCE_DIR) + "/tests/product/fixtures/" + name; }

// Used for comparing whole files byte for byte. A missing file reads as empty, so comparing two
// files that are both missing would pass.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Works for any record with a UnicodeString called name, which covers line types and materials.
// One comparison of the result checks the count, the order and the spelling together.
template <class Record>
Names NamesOf(const std::vector<Record>& records) {
  Names names;
  for (const Record& record : records) names.push_back(record.name.as_UTF8());
  return names;
}

// Each test gets its own folder tree under the temporary folder, with "factory" for the files
// passed as factory definitions. The presets folder does not exist until a test calls Presets(),
// and some tests rely on its absence.
class Definitions : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    // These variables choose the language of messages and names. They are settled before Start(),
    // so that the tester's own locale cannot change the texts that the tests compare.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    if (!language.empty()) setenv("LANGUAGE", language.c_str(), 1);
    Start();
    base = fs::temp_directory_path() / ("kerbix-definitions-" + std::to_string(getpid()));
    // The process id keeps runs that happen at the same time apart. An id can come round again,
    // though, so leftovers of an earlier run are removed first.
    fs::remove_all(base);
    fs::create_directories(base / "factory");
    // Fixes the mode of newly created files whatever the tester's shell has set. The old mask is
    // kept because it belongs to the whole process and must be put back.
    oldMask = umask(022);
  }
  void TearDown() override {
    umask(oldMask);
    fs::remove_all(base);
    RunningProduct::TearDown();
  }
  // Copies the fixture under the name the reader looks for and returns the folder, since the
  // loaders take a folder and not a file. Overwriting lets one test go through several fixtures in
  // turn.
  std::string Factory(const std::string& fixture, const char* fileName = "CurveLayerDefinition.json") {
    fs::copy_file(Fixture(fixture), base / "factory" / fileName, fs::copy_options::overwrite_existing);
    return (base / "factory").string();
  }
  // The presets folder, with the fixture as the user's file when one is given.
  fs::path Presets(const std::string& fixture = "", const char* fileName = "CustomLayerDefinition.json") {
    // The shared folder has to be set before the product is asked for its presets folder. After
    // both calls the folder exists, and tests put their files straight into it.
    host.Configure().SetSharedFolder(base.string());
    fs::path folder = CutPreferences::GetDefaultPresetsFolder();
    if (!fixture.empty()) fs::copy_file(Fixture(fixture), folder / fileName, fs::copy_options::overwrite_existing);
    return folder;
  }
  // Sets the name and the plain colour only. The rest of the record stays as its constructor
  // leaves it.
  AIColorWrapper LineType(const char* name, AIColor color) {
    AIColorWrapper record;
    record.name = ai::UnicodeString(name);
    record.color = color;
    return record;
  }

  fs::path base;
  mode_t oldMask = 0;
  std::string language;  // the user's preferred languages, none when empty
};

class PortugueseDefinitions : public Definitions {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which exports the value and then starts the product.
    language = "pt_BR:en";
    Definitions::SetUp();
  }
  void TearDown() override {
    Definitions::TearDown();
    // The base TearDown leaves the variable set, so it is removed here; otherwise tests of other
    // fixtures that run later in the same process would inherit it.
    unsetenv("LANGUAGE");
  }
};

// ---- factory files

TEST_F(Definitions, FactoryLineTypesAreReadInFileOrderWithEveryColourKind) {
  // Results are passed through the arguments: the groups in file order, the name of the default
  // group, and an error text that stays empty on success.
  std::vector<LineTypeGroup> groups;
  std::string defaultGroup, error;
  ASSERT_TRUE(CutPreferences::LoadCurveLayerDefinitions(Factory("line-types-valid.json"), groups, defaultGroup, error))
      << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(defaultGroup, "Others");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first, "Standard");
  EXPECT_EQ(groups[1].first, "Others");
  // The order is that of the file and not the alphabet, as "Cut" before "Crease" shows.
  EXPECT_EQ(NamesOf(groups[0].second), (Names{"Cut", "Crease", "Lab line"}));
  // Every child counts whatever its key; the name of 32 characters is left out.
  EXPECT_EQ(NamesOf(groups[1].second),
            (Names{"Grey", "Process", "Screen", "Nothing", "Exactly thirty-one characters!!"}));

  // A line type holds either a custom definition with flags, in customColor, or a plain colour, in
  // color. isCustomDataModel says which of the two is valid, so the checks look at it before they
  // read the members.
  const AIColorWrapper& cut = groups[0].second[0];
  EXPECT_TRUE(cut.isCustomDataModel);
  EXPECT_EQ(cut.customColor.kind, kCustomThreeColor);
  EXPECT_EQ(cut.customColor.flag, kCustomSpotColor);
  EXPECT_EQ(cut.customColor.c.rgb.red, 1);
  EXPECT_EQ(cut.customColor.c.rgb.blue, 0.5);  // the fourth value is ignored
  const AIColorWrapper& crease = groups[0].second[1];  // numbers and booleans given as strings
  EXPECT_TRUE(crease.isCustomDataModel);
  EXPECT_EQ(crease.customColor.kind, kCustomFourColor);
  EXPECT_EQ(crease.customColor.flag, 0);
  EXPECT_EQ(crease.customColor.c.f.cyan, 0.1);
  EXPECT_EQ(crease.customColor.c.f.black, 0.4);
  const AIColorWrapper& lab = groups[0].second[2];
  EXPECT_EQ(lab.customColor.kind, kCustomLabColor);
  // The flags are bits, and this record has both set, so equality is tested against the combined
  // value.
  EXPECT_EQ(lab.customColor.flag, kCustomSpotColor | kCustomRegistrationColor);
  EXPECT_EQ(lab.customColor.c.lab.a, -20.5);

  // The second group holds the plain kinds. For these isCustomDataModel is false and the values
  // are read from color.
  const std::vector<AIColorWrapper>& others = groups[1].second;
  EXPECT_FALSE(others[0].isCustomDataModel);
  EXPECT_EQ(others[0].color.kind, kGrayColor);
  EXPECT_EQ(others[0].color.c.g.gray, 0.5);
  EXPECT_EQ(others[1].color.kind, kFourColor);
  EXPECT_EQ(others[1].color.c.f.magenta, 1);
  EXPECT_EQ(others[2].color.kind, kThreeColor);
  EXPECT_EQ(others[2].color.c.rgb.green, 0.2);
  EXPECT_EQ(others[3].color.kind, kNoneColor);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Definitions, CorruptOrMissingFactoryFilesGiveTheirTexts) {
  const std::string corrupt =
      "The Line Type Definition file seems corrupt and could not be read, please re-install the Orbane Kerbix plug-in.";
  // Each fixture has a different defect, such as no default group, too few colour values or a bad
  // boolean. They all end in the same text, so the user is never told which entry is at fault.
  for (const char* fixture :
       {"line-types-not-json.json", "line-types-no-default.json", "line-types-no-groups.json",
        "line-types-short-rgb.json", "line-types-custom-kind.json", "line-types-document-colour.json",
        "line-types-short-cmyk.json", "line-types-bad-boolean.json", "line-types-bad-number.json",
        "line-types-no-colour.json"}) {
    // Fresh variables for each fixture, so that nothing from an earlier pass can make the next one
    // look right.
    std::vector<LineTypeGroup> groups;
    std::string defaultGroup, error;
    EXPECT_FALSE(CutPreferences::LoadCurveLayerDefinitions(Factory(fixture), groups, defaultGroup, error)) << fixture;
    EXPECT_EQ(error, corrupt) << fixture;
  }
  std::vector<LineTypeGroup> groups;
  std::string defaultGroup, error;
  // This folder was never created, and a missing file has a text of its own, apart from the one
  // for a damaged file.
  EXPECT_FALSE(CutPreferences::LoadCurveLayerDefinitions((base / "none").string(), groups, defaultGroup, error));
  EXPECT_EQ(error, "The Line Type Definition file was not found, please re-install the Orbane Kerbix plug-in.");
}

TEST_F(Definitions, FactoryMaterialsAreReadAndCorruptOnesRefused) {
  std::vector<MaterialGroup> groups;
  std::string defaultGroup, error;
  // The material loader follows the same pattern as the one for line types, with its own file name
  // and its own texts.
  ASSERT_TRUE(CutPreferences::LoadMaterialDefinitions(Factory("materials-valid.json", "MaterialDefinition.json"),
                                                      groups, defaultGroup, error));
  EXPECT_EQ(defaultGroup, "Standard");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(NamesOf(groups[0].second), (Names{"Board", "E Flute"}));
  EXPECT_EQ(groups[1].first, "Mill");
  EXPECT_EQ(NamesOf(groups[1].second), (Names{"Kraft"}));

  // Emptied first, so that the failing load does not start from the groups of the successful one.
  groups.clear();
  EXPECT_FALSE(CutPreferences::LoadMaterialDefinitions(Factory("materials-no-name.json", "MaterialDefinition.json"),
                                                       groups, defaultGroup, error));
  EXPECT_EQ(error,
            "The Materials Definition file seems corrupt and could not be read, please re-install the Orbane Kerbix "
            "plug-in.");
  // The error text is replaced by each call; the one left from the corrupt file must not survive
  // here.
  EXPECT_FALSE(CutPreferences::LoadMaterialDefinitions((base / "none").string(), groups, defaultGroup, error));
  EXPECT_EQ(error, "The Materials Definition file was not found, please re-install the Orbane Kerbix plug-in.");
}

TEST_F(Definitions, ShippedFilesAreReadWithSpotRGBLineTypesAndShortNames) {
  std::vector<LineTypeGroup> lineTypes;
  std::string defaultGroup, error;
  // The form without a folder reads the files that ship with the product, not the fixtures.
  ASSERT_TRUE(CutPreferences::LoadCurveLayerDefinitions(lineTypes, defaultGroup, error)) << error;
  EXPECT_EQ(defaultGroup, "Standard");
  ASSERT_EQ(lineTypes.size(), 1u);
  EXPECT_EQ(lineTypes[0].first, "Standard");
  // The file's own count: no name was dropped for its length.
  std::string text = ReadAll(std::string(KERBIX_SOURCE_DIR) + "/resources/CurveLayerDefinition.json");
  // Counts the quoted key "name" in the raw text. The loader drops names that are too long without
  // an error, so a shorter list than the file's count is the only sign of one.
  size_t names = 0;
  for (size_t at = text.find("\"name\""); at != std::string::npos; at = text.find("\"name\"", at + 1)) ++names;
  EXPECT_EQ(lineTypes[0].second.size(), names);
  for (const AIColorWrapper& record : lineTypes[0].second) {
    EXPECT_TRUE(record.isCustomDataModel) << record.name.as_UTF8();
    EXPECT_EQ(record.customColor.kind, kCustomThreeColor) << record.name.as_UTF8();
    // Only the spot bit is tested, so a line type may carry other flags as well.
    EXPECT_TRUE(record.customColor.flag & kCustomSpotColor) << record.name.as_UTF8();
  }
  EXPECT_EQ(NamesOf(lineTypes[0].second).at(0), "Through Cut");

  std::vector<MaterialGroup> materials;
  ASSERT_TRUE(CutPreferences::LoadMaterialDefinitions(materials, defaultGroup, error)) << error;
  ASSERT_EQ(materials.size(), 1u);
  // A lower bound and not an exact count, so materials can be added without a change here.
  EXPECT_GE(materials[0].second.size(), 10u);
}

// ---- records

TEST_F(Definitions, ColoursOfCustomDefinitions) {
  // A definition of some kind with up to four values, and the plain colour expected from it. Only
  // the four-colour kind uses the fourth value.
  struct Case {
    AICustomColorTag kind;
    AIReal values[4];
    AIColorTag colourKind;
    AIReal first, second, third;
  };
  const Case cases[] = {
      {kCustomThreeColor, {0.25, 0.5, 1, 0}, kThreeColor, 0.25, 0.5, 1},
      {kCustomFourColor, {0.1, 0.2, 0.3, 0.4}, kFourColor, 0.1, 0.2, 0.3},
      {kCustomLabColor, {100, 0, 0, 0}, kThreeColor, 1, 1, 1},  // the white of Lab
      {kCustomLabColor, {0, 0, 0, 0}, kThreeColor, 0, 0, 0},
      {kCustomLabColor, {53.24, 80.09, 67.2, 0}, kThreeColor, 1, 0, 0},  // about sRGB red (D65 white)
      {7, {0, 0, 0, 0}, kNoneColor, 0, 0, 0},
  };
  for (const Case& c : cases) {
    AIColorWrapper record;
    record.isCustomDataModel = true;
    record.customColor.kind = c.kind;
    // The members of c are chosen by kind, so the values have to go into the one that belongs to
    // the kind set just above.
    if (c.kind == kCustomFourColor)
      record.customColor.c.f = {c.values[0], c.values[1], c.values[2], c.values[3]};
    else if (c.kind == kCustomLabColor)
      record.customColor.c.lab = {c.values[0], c.values[1], c.values[2]};
    else
      record.customColor.c.rgb = {c.values[0], c.values[1], c.values[2]};
    // RGB and CMYK definitions keep their numbers, while Lab is converted to RGB. The unknown kind
    // 7 gives no colour at all instead of an error.
    AIColor colour = record.GetAIColor();
    EXPECT_EQ(colour.kind, c.colourKind) << c.kind;
    // An empty colour has no values to compare.
    if (c.colourKind == kNoneColor) continue;
    // The same members for CMYK's first three.
    EXPECT_NEAR(colour.c.rgb.red, c.first, 0.02) << c.kind << " " << c.values[0];
    // The margin of 0.02 leaves room for the rounded Lab numbers in the table; (53.24, 80.09,
    // 67.2) is only approximately pure red.
    EXPECT_NEAR(colour.c.rgb.green, c.second, 0.02) << c.kind << " " << c.values[0];
    EXPECT_NEAR(colour.c.rgb.blue, c.third, 0.02) << c.kind << " " << c.values[0];
  }
  AIColorWrapper plain;
  plain.color.kind = kGrayColor;
  plain.color.c.g.gray = 0.3;
  // A record that holds a plain colour gives it back as it stands, without any conversion.
  EXPECT_EQ(plain.GetAIColor().kind, kGrayColor);
  EXPECT_EQ(plain.GetAIColor().c.g.gray, 0.3);
}

// A Lab line type gives the RGB that the colour utilities give for it. Lab (50, 20, -30) through
// XYZ with the D65 white: fy = 66/116, fx = fy + 0.04, fz = fy + 0.15; X = 0.95047 fx^3 = 0.21464,
// Y = fy^3 = 0.18419, Z = 1.08883 fz^3 = 0.40465; linear sRGB by the sRGB matrix, companded:
// (0.49636, 0.42926, 0.66681). The D50 white with Bradford adaptation would give red 0.52114.
TEST_F(Definitions, LabLineTypesTakeTheColourUtilitiesRGB) {
  AIColorWrapper record;
  record.isCustomDataModel = true;
  record.customColor.kind = kCustomLabColor;
  record.customColor.c.lab = {50, 20, -30};
  const AIColor colour = record.GetAIColor();
  const AIColor utilities = AIColorUtils::GetRGBColor(record.customColor.c.lab);
  ASSERT_EQ(colour.kind, kThreeColor);
  // Exact equality, not a tolerance, since both sides must come from the same conversion.
  EXPECT_EQ(colour.c.rgb.red, utilities.c.rgb.red);
  EXPECT_EQ(colour.c.rgb.green, utilities.c.rgb.green);
  EXPECT_EQ(colour.c.rgb.blue, utilities.c.rgb.blue);
  // The fixed numbers are needed beside the comparison above: if record and utilities were wrong
  // in the same way, only these would show it. The margin is far smaller than the gap of about
  // 0.025 to the D50 red.
  EXPECT_NEAR(colour.c.rgb.red, 0.49636, 1e-4);
  EXPECT_NEAR(colour.c.rgb.green, 0.42926, 1e-4);
  EXPECT_NEAR(colour.c.rgb.blue, 0.66681, 1e-4);
}

TEST_F(Definitions, WritersRaiseTheirTexts) {
  CastUtils::Tree tree;
  AIColor gradient{};
  gradient.kind = kGradient;
  // Caught by hand because the text of the exception matters here as well as its type. ADD_FAILURE
  // covers the case in which nothing is thrown.
  try {
    CastUtils::ToTree(gradient, tree);
    ADD_FAILURE() << "a gradient was written";
  } catch (const boost::property_tree::ptree_error& e) {
    EXPECT_STREQ(e.what(), "color type not supported");
  }
  AICustomColor invalid{};
  invalid.kind = 5;
  try {
    CastUtils::ToTree(invalid, tree);
    ADD_FAILURE() << "an invalid custom colour was written";
  } catch (const boost::property_tree::ptree_error& e) {
    EXPECT_STREQ(e.what(), "invalid color mode");
  }
  // Reading reports failure by its result, unlike writing, which throws. That holds for valid JSON
  // with an unusable colour and for text that is no JSON; an exception escaping from either call
  // would fail the test.
  EXPECT_FALSE(AIColorWrapper::FromJson("{\"name\": \"x\", \"isCustomDataModel\": false, \"color\": {\"kind\": 3}}"));
  EXPECT_FALSE(MaterialWrapper::FromJson("[not json"));
  ASSERT_TRUE(MaterialWrapper::FromJson("{\"Name\": \"Kraft\"}"));
}

// ---- custom files

TEST_F(Definitions, CustomLineTypesOfTheCustomGroupOnly) {
  ShownMessages user;
  Presets("custom-line-types.json");
  // The odd name shows whether a load has replaced the group's name, since a successful one always
  // sets "Custom".
  LineTypeGroup group{"before", {}};
  // With true the list is meant for use, and names over 31 characters are left out. With false, as
  // further down, they are kept but shortened.
  ASSERT_TRUE(CutPreferences::LoadCustomerLayerDefinitions(group, true));
  EXPECT_EQ(group.first, "Custom");
  EXPECT_EQ(NamesOf(group.second), (Names{"Mine", "Also mine", "Exactly thirty-one characters!!"}));
  EXPECT_EQ(group.second[0].customColor.c.rgb.green, 1);

  // Shown in the preferences: cut to 28 characters and "...".
  ASSERT_TRUE(CutPreferences::LoadCustomerLayerDefinitions(group, false));
  // The group still held the first result, so this also shows that a load replaces the records and
  // does not append to them.
  EXPECT_EQ(NamesOf(group.second), (Names{"Mine", "A name that is far too long ...", "Also mine",
                                          "Exactly thirty-two character...", "Exactly thirty-one characters!!"}));
  // 28 characters and three dots make 31, which is just the longest name allowed.
  EXPECT_EQ(group.second[1].name.length(), 31u);
  // The number of messages is left open. Each must have this text, and the check after the loop
  // makes sure that there was at least one.
  for (const std::string& message : user.Messages())
    EXPECT_EQ(message, "The name of a line type can not be longer than 31 characters.");
  EXPECT_FALSE(user.Messages().empty());
}

TEST_F(Definitions, CustomFilesThatCannotBeRead) {
  LineTypeGroup group{"before", {}};
  // No presets folder: the group stays as it was.
  EXPECT_FALSE(CutPreferences::LoadCustomerLayerDefinitions(group, true));
  EXPECT_EQ(group.first, "before");
  // No file: an empty "Custom" group.
  fs::path folder = Presets();
  // A missing file counts as a failed load although the group has been set up, so the result and
  // the group have to be looked at separately.
  EXPECT_FALSE(CutPreferences::LoadCustomerLayerDefinitions(group, true));
  EXPECT_EQ(group.first, "Custom");
  EXPECT_TRUE(group.second.empty());
  // A broken element ends the reading; what came before stays.
  Presets("custom-line-types-broken.json");
  EXPECT_FALSE(CutPreferences::LoadCustomerLayerDefinitions(group, true));
  // The result is false and yet a record is there, so a caller must not take false to mean an
  // empty group.
  EXPECT_EQ(NamesOf(group.second), (Names{"First"}));
  // No entries, as the writer writes them.
  Presets("custom-empty.json");
  EXPECT_TRUE(CutPreferences::LoadCustomerLayerDefinitions(group, true));
  EXPECT_TRUE(group.second.empty());
  Presets("custom-empty.json", "CustomMaterialsDefinition.json");
  // Starts with one record, so that an empty list afterwards proves that the loader cleared it.
  MaterialGroup materials{"before", {MaterialWrapper{}}};
  EXPECT_TRUE(CutPreferences::LoadCustomerMaterialDefinitions(materials, true));
  EXPECT_EQ(materials.first, "Custom");
  EXPECT_TRUE(materials.second.empty());
}

// What may stand in the user's presets folder in place of a definition file: none of it blocks,
// crashes or is touched, and the reader reports no custom group.
TEST_F(Definitions, CustomFilesThatAreNoFilesOrNestTooDeeplyAreRefusedUntouched) {
  fs::path folder = Presets();
  fs::path file = folder / "CustomLayerDefinition.json";
  // Balanced brackets, so depth is the only thing wrong with the text. A parser that calls itself
  // for each level could run out of stack on it.
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  struct Case {
    const char* what;
    // Each case creates its own kind of entry at the same path, and the loop calls it only once
    // the previous one is gone.
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { fs::create_directory(file); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
      {"10,000 levels", [&] { std::ofstream(file) << "{\"Groups\": {\"Custom\": " << deep << "}}"; }},
  };
  for (const Case& c : cases) {
    // The entry left by the previous case may be a folder or a FIFO, and the next one cannot be
    // made while it stands.
    fs::remove_all(file);
    c.make();
    // The type is taken without opening the entry or following a link. That matters for the FIFO,
    // because opening one for reading normally waits until somebody writes to it.
    fs::file_status before = fs::symlink_status(file);
    LineTypeGroup group{"before", {}};
    // No case may hang here: for the FIFO, returning at all is part of what is tested.
    EXPECT_FALSE(CutPreferences::LoadCustomerLayerDefinitions(group, true)) << c.what;
    EXPECT_TRUE(group.second.empty()) << c.what;
    EXPECT_EQ(fs::symlink_status(file).type(), before.type()) << c.what;
  }
  fs::remove_all(file);
  // A factory file nested as deeply counts as corrupt.
  std::vector<LineTypeGroup> groups;
  std::string defaultGroup, error;
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the loader opens it.
  std::ofstream(base / "factory" / "CurveLayerDefinition.json") << "{\"Default\": \"x\", \"Groups\": " << deep << "}";
  EXPECT_FALSE(CutPreferences::LoadCurveLayerDefinitions((base / "factory").string(), groups, defaultGroup, error));
  EXPECT_EQ(error,
            "The Line Type Definition file seems corrupt and could not be read, please re-install the Orbane Kerbix "
            "plug-in.");
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// Nesting within the bound still reads; one level beyond it is refused.
TEST(BoundedJsonText, DepthIsCountedOutsideStringsOnly) {
  boost::property_tree::iptree tree;
  // Nested exactly to the limit, which is still allowed. The extra pair of brackets two lines
  // below makes it one too many.
  std::string within = std::string(BoundedJson::kMaxDepth, '[') + std::string(BoundedJson::kMaxDepth, ']');
  EXPECT_NO_THROW(BoundedJson::Parse(within, tree));
  EXPECT_THROW(BoundedJson::Parse("[" + within + "]", tree), boost::property_tree::json_parser_error);
  // The brace counts 1 and the bracket around the 1 makes 2. The six brackets inside the string do
  // not count, and the escaped quote between them does not end the string.
  EXPECT_EQ(BoundedJson::NestingDepth("{\"a\": \"[[[[\\\"[[\", \"b\": [1]}"), 2);
}

TEST_F(Definitions, WriterGivesTheGoldenFileAndReadsBack) {
  fs::path folder = Presets();
  AIColorWrapper spot;
  // JSON lets a writer put the slash either plain or escaped; the golden file settles which form
  // is written.
  spot.name = ai::UnicodeString("Cut/Crease");
  spot.isCustomDataModel = true;
  spot.customColor.kind = kCustomThreeColor;
  spot.customColor.flag = kCustomSpotColor;
  spot.customColor.c.rgb = {0.5, 0.1, 1};
  // Cleared by the braces, so that no member is left with a random value before the kind and its
  // colour are set.
  AIColor process{};
  process.kind = kFourColor;
  process.c.f = {0, 0.25, 1, 0};
  AIColor grey{};
  grey.kind = kGrayColor;
  grey.c.g.gray = 0.75;
  AIColor none{};
  none.kind = kNoneColor;
  // One record of each form the writer supports here. The group's own name does not reach the
  // file: all four records come back from the "Custom" group below.
  LineTypeGroup group{"Whatever", {spot, LineType("Process", process), LineType("Grey", grey), LineType("None", none)}};
  ASSERT_TRUE(CutPreferences::SaveCustomerLayerDefinitions(group));
  // Compares every byte, so a change in indentation, number format or key order fails even if the
  // file could still be read.
  EXPECT_EQ(ReadAll(folder / "CustomLayerDefinition.json"), ReadAll(Fixture("custom-line-types-golden.json")));
  // Beside it nothing is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  LineTypeGroup back;
  ASSERT_TRUE(CutPreferences::LoadCustomerLayerDefinitions(back, true));
  ASSERT_EQ(NamesOf(back.second), (Names{"Cut/Crease", "Process", "Grey", "None"}));
  // Values such as 0.1 have no exact binary form, so equality here means that the text carries
  // enough digits to give the same number back.
  EXPECT_EQ(back.second[0].customColor.c.rgb.green, 0.1);
  EXPECT_EQ(back.second[1].color.c.f.magenta, 0.25);
  EXPECT_EQ(back.second[2].color.c.g.gray, 0.75);
  EXPECT_EQ(back.second[3].color.kind, kNoneColor);

  // No entries: "Custom" as the empty string.
  ASSERT_TRUE(CutPreferences::SaveCustomerMaterialDefinitions(MaterialGroup{"Custom", {}}));
  EXPECT_EQ(ReadAll(folder / "CustomMaterialsDefinition.json"), ReadAll(Fixture("custom-empty.json")));
}

TEST_F(Definitions, DocumentCustomColourIsWrittenAsItsDefinition) {
  fs::path folder = Presets();
  // A document has to be open, since the custom colour created below belongs to it.
  ASSERT_EQ(Run("new 600 400"), "");
  AICustomColor definition{};
  definition.kind = kCustomLabColor;
  definition.flag = kCustomSpotColor;
  definition.c.lab = {50, 10, -10};
  AICustomColorHandle handle = nullptr;
  ai::UnicodeString name("Doc spot");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&definition, name.ref(), &handle), kSPNoError);
  AIColor colour{};
  colour.kind = kCustomColor;
  // The colour itself holds only a handle, which means nothing outside this document. The writer
  // therefore has to fetch the definition behind it and store its kind, flag and values.
  colour.c.c.color = handle;
  ASSERT_TRUE(CutPreferences::SaveCustomerLayerDefinitions(LineTypeGroup{"Custom", {LineType("Doc", colour)}}));
  LineTypeGroup back;
  ASSERT_TRUE(CutPreferences::LoadCustomerLayerDefinitions(back, true));
  ASSERT_EQ(back.second.size(), 1u);
  // The record was saved as a plain colour and comes back as a custom definition, so saving and
  // loading does not keep the form for such colours.
  EXPECT_TRUE(back.second[0].isCustomDataModel);
  EXPECT_EQ(back.second[0].customColor.kind, kCustomLabColor);
  EXPECT_EQ(back.second[0].customColor.flag, kCustomSpotColor);
  EXPECT_EQ(back.second[0].customColor.c.lab.b, -10);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Definitions, FailedWriteLeavesTheOldFile) {
  ShownMessages user;
  fs::path folder = Presets("custom-line-types.json");
  std::string before = ReadAll(folder / "CustomLayerDefinition.json");
  AIColor gradient{};
  gradient.kind = kGradient;
  // The gradient makes the writer fail while it builds the text, and by then the existing file
  // must not have been emptied or replaced.
  EXPECT_FALSE(CutPreferences::SaveCustomerLayerDefinitions(LineTypeGroup{"Custom", {LineType("G", gradient)}}));
  EXPECT_EQ(ReadAll(folder / "CustomLayerDefinition.json"), before);
  // A folder that refuses new files.
  chmod(folder.c_str(), 0555);
  // Permissions do not hold back a superuser, who can write in spite of the mode. The outcome is
  // checked only where the folder really refuses.
  bool refused = access(folder.c_str(), W_OK) != 0;  // not so for a superuser
  AIColor none{};
  none.kind = kNoneColor;
  bool saved = CutPreferences::SaveCustomerLayerDefinitions(LineTypeGroup{"Custom", {LineType("N", none)}});
  // Restored before any check, so that TearDown can delete the folder's content again.
  chmod(folder.c_str(), 0755);
  if (refused) {
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(folder / "CustomLayerDefinition.json"), before);
  }
  // No presets folder at all.
  host.Configure().SetSharedFolder("");
  // An empty shared folder leaves the product without a presets folder, so even a group with no
  // entries cannot be saved.
  EXPECT_FALSE(CutPreferences::SaveCustomerLayerDefinitions(LineTypeGroup{"Custom", {}}));
  ASSERT_FALSE(user.Messages().empty());
  // Only the first and the last message are fixed; how many stand between them depends on whether
  // the folder refused the write.
  EXPECT_EQ(user.Messages().front(), "The custom layer file could not be written in the presets folder.");
  EXPECT_EQ(user.Messages().back(), "The presets folder does not exist.");
}

TEST_F(Definitions, WriterRefusesALinkAndKeepsTheFilesMode) {
  ShownMessages user;
  fs::path folder = Presets();
  std::ofstream(base / "elsewhere.txt") << "not to be touched";
  // The custom file's name now leads to a file outside the presets folder. The writer must neither
  // write through the link nor put a file in its place, and the two checks after the call cover
  // one each.
  fs::create_symlink(base / "elsewhere.txt", folder / "CustomMaterialsDefinition.json");
  EXPECT_FALSE(CutPreferences::SaveCustomerMaterialDefinitions(MaterialGroup{"Custom", {}}));
  EXPECT_EQ(ReadAll(base / "elsewhere.txt"), "not to be touched");
  EXPECT_EQ(fs::read_symlink(folder / "CustomMaterialsDefinition.json"), base / "elsewhere.txt");
  EXPECT_EQ(user.Messages(),
            std::vector<std::string>{"The custom materials file could not be written in the presets folder."});
  // A private file stays private.
  std::ofstream(folder / "CustomLayerDefinition.json") << "{}";
  // With the mask of 022 a new file would usually get 0644, so 0600 after saving shows that the
  // mode was carried over from the old file.
  ASSERT_EQ(chmod((folder / "CustomLayerDefinition.json").c_str(), 0600), 0);
  ASSERT_TRUE(CutPreferences::SaveCustomerLayerDefinitions(LineTypeGroup{"Custom", {}}));
  struct stat st {};
  // lstat describes the entry itself and not what a link points to, so the next check would notice
  // a link.
  ASSERT_EQ(lstat((folder / "CustomLayerDefinition.json").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // The mask leaves the permission bits and drops the file type, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(ReadAll(folder / "CustomLayerDefinition.json"), ReadAll(Fixture("custom-empty.json")));
}

// A file set aside earlier is never replaced by the next one set aside.
TEST_F(Definitions, UnreadableFilesAreSetAsideUnderFreeNames) {
  ShownMessages user;
  fs::path folder = Presets();
  for (const char* text : {"first", "second"}) {
    std::ofstream(folder / "CustomMaterialsDefinition.json") << text;
    // The content is no JSON, yet the file counts as present: this asks whether it exists and not
    // whether it can be read.
    ASSERT_TRUE(CutPreferences::HasCustomerMaterialDefinitions());
    // Moves the file away under a free name, so that its own name can be used again. The second
    // pass finds the first name taken and gets "-2".
    ASSERT_TRUE(CutPreferences::SetAsideCustomerMaterialDefinitions()) << text;
    EXPECT_FALSE(CutPreferences::HasCustomerMaterialDefinitions());
  }
  EXPECT_EQ(ReadAll(folder / "CustomMaterialsDefinition.unreadable.json"), "first");
  EXPECT_EQ(ReadAll(folder / "CustomMaterialsDefinition.unreadable-2.json"), "second");
  // The message names the folder in full, so the user can find the file that was kept.
  const std::string kept = "The custom materials file could not be read and was kept as: " + folder.string();
  EXPECT_EQ(user.Messages(), (std::vector<std::string>{kept + "/CustomMaterialsDefinition.unreadable.json",
                                                       kept + "/CustomMaterialsDefinition.unreadable-2.json"}));
  // Nothing there: nothing to set aside, and it says so.
  EXPECT_FALSE(CutPreferences::SetAsideCustomerMaterialDefinitions());
  EXPECT_EQ(user.Messages().back(),
            "The custom materials file could not be read, and it was not replaced, as it could not be set aside: "
            "No such file or directory.");
}

// ---- merged lists

TEST_F(Definitions, AvailableLineTypesMergeFactoryAndCustomWithEnabledNames) {
  Presets("custom-line-types.json");
  // Enabled by name; the list's order does not matter.
  host.Prefs().Set("Kerbix/Line Types", "Standard", std::string("Crease|Through Cut|Unknown"));
  host.Prefs().Set("Kerbix/Line Types", "Custom", std::string("Also mine|Mine|Through Cut"));
  std::vector<AIColorWrapper> records;
  // The user's own records are added after those of Standard, and only those whose names are
  // listed for the group. "Mine" comes before "Also mine" because the file has them so.
  ASSERT_TRUE(CutPreferences::LoadAvailableCurveLayers(records));
  // File order within a group; the earlier group's "Through Cut" wins.
  EXPECT_EQ(NamesOf(records), (Names{"Through Cut", "Crease", "Mine", "Also mine"}));
}

TEST_F(Definitions, AvailableListsWithoutStoredNamesHoldAllOfStandard) {
  std::vector<MaterialWrapper> materials;
  // Nothing is stored under the preferences and there is no presets folder, yet the load succeeds,
  // with the whole of the first factory group.
  ASSERT_TRUE(CutPreferences::LoadAvailableMaterials(materials));
  std::vector<MaterialGroup> groups;
  std::string defaultGroup, error;
  ASSERT_TRUE(CutPreferences::LoadMaterialDefinitions(groups, defaultGroup, error));
  EXPECT_EQ(NamesOf(materials), NamesOf(groups[0].second));
}

TEST_F(PortugueseDefinitions, StandardNamesAreShownTranslatedButEnabledByTheirOwn) {
  Presets();
  AIColor none{};
  none.kind = kNoneColor;
  // "Vinco" is the translation of "Crease": the factory's comes first.
  ASSERT_TRUE(CutPreferences::SaveCustomerLayerDefinitions(
      LineTypeGroup{"Custom", {LineType("Vinco", none), LineType("Crease", none)}}));
  // The stored list is matched against the names in the file. "Corte passante", a translation,
  // therefore enables nothing by itself; "Through Cut" is what brings that line type in.
  host.Prefs().Set("Kerbix/Line Types", "Standard", std::string("Crease|Through Cut|Corte passante"));
  host.Prefs().Set("Kerbix/Line Types", "Custom", std::string("Vinco|Crease"));
  std::vector<AIColorWrapper> records;
  ASSERT_TRUE(CutPreferences::LoadAvailableCurveLayers(records));
  // Duplicates are judged by the name shown. The factory's "Crease" appears as "Vinco" and shuts
  // out the user's "Vinco", while the user's "Crease" is not translated and so clashes with
  // nothing.
  EXPECT_EQ(NamesOf(records), (Names{"Corte passante", "Vinco", "Crease"}));
  // The user's "Vinco" was saved with a plain empty colour, so the custom definition found here
  // can only be the factory's.
  EXPECT_TRUE(records[1].isCustomDataModel);  // the factory's record

  std::vector<MaterialWrapper> materials;
  ASSERT_TRUE(CutPreferences::LoadAvailableMaterials(materials));
  ASSERT_FALSE(materials.empty());
  // Materials are translated in the same way. The name holds characters of more than one byte, so
  // it is compared as UTF-8.
  EXPECT_EQ(materials[0].name.as_UTF8(), "Cartão 250 g/m²");
}

}  // namespace
