// The product's preferences in the host's store: the option's keys and their plus-one codes, the
// register-mark tool, the enabled names of definition groups, and the presets folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CutPreferences.h"
#include "RunningProduct.h"
#include "ShownMessages.h"
#include "Utilities.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/Preferences.h"

namespace {

using kerbix_host::Preferences;
using Names = std::vector<std::string>;

// Fixture for every test here: the product is already running when the test body begins, so
// `CutPreferences` can be called directly. `Stored` reads the host's store without going through
// `CutPreferences`, which lets a test check the key and the type as well as the value that a later
// load would return.
class Prefs : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    Start();
  }
  // Gives `nullopt` for a key that was not stored. `Value` is a variant, so comparing with it
  // checks the type too: an integer 1 and a double 1.0 are different values.
  std::optional<Preferences::Value> Stored(const std::string& section, const std::string& key) {
    return host.Prefs().Get(section, key);
  }
};

TEST_F(Prefs, MissingKeysGiveTheFreshDefaults) {
  EXPECT_FALSE(CutPreferences::LoadMaterialSize());
  EXPECT_EQ(CutPreferences::LoadSelectedTool(), kRegmarkRound);
  CutOption option;
  option.size = 1;  // a missing key keeps what the option holds
  CutPreferences::LoadOption(option);
  EXPECT_EQ(option.size, 1);
  EXPECT_DOUBLE_EQ(option.strokeWeight, CutOption::kDefaultStrokeWeight);
  // The quantity does not follow the rule of `size`: without a stored slider position it is worked
  // out from the middle of the slider, 0.5.
  EXPECT_EQ(option.quantity, Utilities::SliderValueToQuantity(0.5));
  EXPECT_EQ(option.shape, kRegmarkRound);
  EXPECT_EQ(option.action, kRegmarkActionCorner);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Prefs, OptionIsStoredWithItsCodesPlusOneAndReadBack) {
  CutOption option;
  option.shape = kRegmarkCross;
  option.action = kRegmarkActionAuto;
  option.size = 10;
  option.strokeWeight = 2;
  option.quantity = 12;  // the whole range without artwork
  CutPreferences::SaveOption(option);
  // The cross has code 1 and the automatic action code 2, so 2 and 3 are stored. The quantity is
  // stored as a slider position instead of a count: 12, the top of the range, becomes 1.0.
  EXPECT_EQ(Stored("Kerbix", "Shape"), Preferences::Value(int64_t{2}));
  EXPECT_EQ(Stored("Kerbix", "Action"), Preferences::Value(int64_t{3}));
  EXPECT_EQ(Stored("Kerbix", "Size"), Preferences::Value(10.0));
  EXPECT_EQ(Stored("Kerbix", "StrokeWeight"), Preferences::Value(2.0));
  EXPECT_EQ(Stored("Kerbix", "sliderrealvalue"), Preferences::Value(1.0));

  // A fresh option, so the values below can only have come from the store.
  CutOption read;
  CutPreferences::LoadOption(read);
  EXPECT_EQ(read.shape, kRegmarkCross);
  EXPECT_EQ(read.action, kRegmarkActionAuto);
  EXPECT_EQ(read.size, 10);
  EXPECT_EQ(read.strokeWeight, 2);
  EXPECT_EQ(read.quantity, 12);
}

TEST_F(Prefs, StoredOneIsCodeZero) {
  host.Prefs().Set("Kerbix", "Shape", int64_t{1});
  host.Prefs().Set("Kerbix", "Action", int64_t{1});
  CutOption option;
  // Starting from the cross shows that the stored 1 really was read: 1 - 1 = 0 is the round shape.
  // Had the value been ignored, the cross would remain.
  option.shape = kRegmarkCross;
  CutPreferences::LoadOption(option);
  EXPECT_EQ(option.shape, kRegmarkRound);
  EXPECT_EQ(option.action, kRegmarkActionManual);
}

// Numbers from the preferences file are outside input: out of range, they are no value of ours.
TEST_F(Prefs, StoredNumbersOutOfRangeKeepTheDefaults) {
  // Taking one from INT32_MIN does not fit in 32 bits, so the range has to be checked before the
  // plus-one is undone.
  host.Prefs().Set("Kerbix", "Shape", int64_t{INT32_MIN});
  host.Prefs().Set("Kerbix", "Action", int64_t{INT32_MIN});
  // Too large, below 0, above 1, and not a number. NaN makes every ordering comparison false, so a
  // test such as "below 0 or above 1" alone would let it through.
  for (double slider : {1e308, -1.0, 1.5, std::nan("")}) {
    host.Prefs().Set("Kerbix", "sliderrealvalue", slider);
    CutOption option;
    option.shape = kRegmarkCross;
    option.action = kRegmarkActionAuto;
    CutPreferences::LoadOption(option);
    // A refused slider value counts as a missing one and gives the middle position, while shape
    // and action keep what the option held.
    EXPECT_EQ(option.quantity, Utilities::SliderValueToQuantity(0.5)) << slider;
    EXPECT_EQ(option.shape, kRegmarkCross);
    EXPECT_EQ(option.action, kRegmarkActionAuto);
  }
  // Without artwork the range is 12: the ends of the slider give 2 and 12 marks.
  EXPECT_EQ(Utilities::SliderValueToQuantity(1e308), 12);
  // C++ leaves the conversion of a double outside the integer's range, or of NaN, undefined, so
  // the ends have to be applied before any such conversion. NaN goes to the lower end.
  EXPECT_EQ(Utilities::SliderValueToQuantity(-1e308), 2);
  EXPECT_EQ(Utilities::SliderValueToQuantity(std::nan("")), 2);
}

TEST_F(Prefs, MaterialSizeRoundTrip) {
  CutPreferences::SaveMaterialSize(true);
  EXPECT_EQ(Stored("Kerbix", "MaterialSize"), Preferences::Value(true));
  EXPECT_TRUE(CutPreferences::LoadMaterialSize());
}

// One stored value and the tool it is read as; `nullopt` leaves the key unset.
struct ToolCase {
  std::optional<Preferences::Value> stored;
  RegmarkShape read;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of `ToolCase`.
// Without it a failure would show the case as raw bytes.
void PrintTo(const ToolCase& c, std::ostream* os) {
  if (!c.stored) *os << "missing";
  else if (const int64_t* i = std::get_if<int64_t>(&*c.stored)) *os << "integer " << *i;
  else *os << "not an integer";
}

class SelectedTool : public Prefs, public ::testing::WithParamInterface<ToolCase> {};

// This key holds the plain index, unlike "Shape": 1 is the cross here, but the round shape there.
TEST_P(SelectedTool, OnlyAStoredOneMeansTheCrossTool) {
  if (GetParam().stored) host.Prefs().Set("Kerbix", "SelectedTool", *GetParam().stored);
  EXPECT_EQ(CutPreferences::LoadSelectedTool(), GetParam().read);
}

// The last case holds the double 1.0: it equals one, but it is not an integer, so it is read as
// the round tool.
INSTANTIATE_TEST_SUITE_P(Stored, SelectedTool,
                         ::testing::Values(ToolCase{std::nullopt, kRegmarkRound}, ToolCase{int64_t{0}, kRegmarkRound},
                                           ToolCase{int64_t{1}, kRegmarkCross}, ToolCase{int64_t{2}, kRegmarkRound},
                                           ToolCase{int64_t{-1}, kRegmarkRound}, ToolCase{1.0, kRegmarkRound}));

TEST_F(Prefs, SelectedToolIsStoredAsItsIndex) {
  CutPreferences::SaveSelectedTool(kRegmarkCross);
  EXPECT_EQ(Stored("Kerbix", "SelectedTool"), Preferences::Value(int64_t{1}));
}

// ---- enabled names

LineTypeGroup LineTypes(const std::string& name, const Names& names) {
  // A group is a pair of its name and its records. Only the names of the records are filled in, as
  // they are all these tests compare.
  LineTypeGroup group{name, {}};
  for (const std::string& n : names) {
    AIColorWrapper record;
    record.name = ai::UnicodeString(n);
    group.second.push_back(record);
  }
  return group;
}

MaterialGroup Materials(const std::string& name, const Names& names) {
  MaterialGroup group{name, {}};
  for (const std::string& n : names) group.second.push_back(MaterialWrapper{ai::UnicodeString(n)});
  return group;
}

// `stored` tells two states apart: `nullopt` means the key is missing and the group's default
// applies, while an empty string is a stored list with nothing enabled.
struct NamesCase {
  const char* group;
  std::optional<std::string> stored;
  Names enabled;
};

void PrintTo(const NamesCase& c, std::ostream* os) {
  *os << c.group << (c.stored ? " stored '" + *c.stored + "'" : " nothing stored");
}

class EnabledNames : public Prefs, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(EnabledNames, AreTheStoredListOrTheGroupsDefault) {
  const NamesCase& c = GetParam();
  const Names definitions{"Cut", "Crease", "Perf"};
  // The loader has to replace what the caller's list holds; if it appended, this entry would show
  // up in the result.
  Names names{"left over"};
  // The two kinds keep their lists apart.
  if (c.stored) host.Prefs().Set("Kerbix/Line Types", c.group, *c.stored);
  CutPreferences::LoadAvailableLayerNames(LineTypes(c.group, definitions), names);
  EXPECT_EQ(names, c.enabled);
  // Nothing is stored for the materials yet, so the group's default applies: every definition for
  // "Standard", none for another name.
  CutPreferences::LoadAvailableMaterialNames(Materials(c.group, definitions), names);
  EXPECT_EQ(names, std::string(c.group) == "Standard" ? definitions : Names{});

  // Removes the line types' list, so the second half can only succeed by reading the materials'
  // own section.
  host.Prefs().Clear();
  if (c.stored) host.Prefs().Set("Kerbix/Materials", c.group, *c.stored);
  CutPreferences::LoadAvailableMaterialNames(Materials(c.group, definitions), names);
  EXPECT_EQ(names, c.enabled);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// The default needs the exact name "Standard", so "standard" gets none. A stored list with k bars
// gives k + 1 names, empty ones included: "A||B" is three and "|" is two, but the empty string is
// no name at all. "Gone" is returned although no definition has that name.
INSTANTIATE_TEST_SUITE_P(
    Lists, EnabledNames,
    ::testing::Values(NamesCase{"Standard", std::nullopt, {"Cut", "Crease", "Perf"}},
                      NamesCase{"Custom", std::nullopt, {}}, NamesCase{"standard", std::nullopt, {}},
                      NamesCase{"Standard", std::string(""), {}}, NamesCase{"Standard", std::string("Perf|Cut"), {"Perf", "Cut"}},
                      NamesCase{"Custom", std::string("A||B"), {"A", "", "B"}},
                      NamesCase{"Custom", std::string("|"), {"", ""}},
                      NamesCase{"Standard", std::string("Gone|Cut"), {"Gone", "Cut"}}));

TEST_F(Prefs, NamesAreStoredJoinedInTheirOrder) {
  EXPECT_TRUE(CutPreferences::SaveAvailableLayerNames("Custom", {"B", "A"}));
  EXPECT_EQ(Stored("Kerbix/Line Types", "Custom"), Preferences::Value(std::string("B|A")));
  // An empty list is stored as an empty string. If the key were left out, "Standard" would fall
  // back to its default and "Board" would be enabled again.
  EXPECT_TRUE(CutPreferences::SaveAvailableMaterialNames("Standard", {}));
  EXPECT_EQ(Stored("Kerbix/Materials", "Standard"), Preferences::Value(std::string()));
  Names names;
  CutPreferences::LoadAvailableMaterialNames(Materials("Standard", {"Board"}), names);
  EXPECT_TRUE(names.empty());
}

TEST_F(Prefs, ANameHoldingTheSeparatorIsNotStored) {
  ShownMessages user;
  // Stored as it stands it would come back as two names that were never enabled.
  EXPECT_FALSE(CutPreferences::SaveAvailableLayerNames("Custom", {"A", "B|C", "D"}));
  EXPECT_EQ(Stored("Kerbix/Line Types", "Custom"), Preferences::Value(std::string("A|D")));
  EXPECT_FALSE(CutPreferences::SaveAvailableMaterialNames("Custom", {"|"}));
  EXPECT_EQ(Stored("Kerbix/Materials", "Custom"), Preferences::Value(std::string()));
  const std::string refused = "These names contain a vertical bar (|) and were not stored as enabled: ";
  // One message for each save, naming only the refused entries.
  EXPECT_EQ(user.Messages(), (std::vector<std::string>{refused + "\"B|C\"", refused + "\"|\""}));
}

TEST_F(Prefs, StandardDefaultKeepsEveryNameWhole) {
  // More names than a stored list can hold, one of them with the separator.
  Names definitions{"Through|Cut"};
  // The default is copied from the definitions without being joined and split, so the name with
  // the bar stays one entry.
  for (int i = 0; i < 200; ++i) definitions.push_back("Line type number " + std::to_string(1000 + i) + " of Standard");
  Names names;
  CutPreferences::LoadAvailableLayerNames(LineTypes("Standard", definitions), names);
  EXPECT_EQ(names, definitions);
}

TEST_F(Prefs, StoredListsAreReadWholeUpToTheLimit) {
  const size_t limit = CutPreferences::kMaxNameListBytes;
  // Far more than 1,000 names of 255 bytes fit.
  EXPECT_GT(limit, 1000u * 256u);
  // One byte over the limit counts as nothing stored, not as a list to be cut short: "Standard"
  // gives its definitions and "Custom" gives none.
  host.Prefs().Set("Kerbix/Line Types", "Standard", std::string(limit + 1, 'x'));
  host.Prefs().Set("Kerbix/Line Types", "Custom", std::string(limit + 1, 'x'));
  Names names;
  CutPreferences::LoadAvailableLayerNames(LineTypes("Standard", {"Cut"}), names);
  EXPECT_EQ(names, Names{"Cut"});
  CutPreferences::LoadAvailableLayerNames(LineTypes("Custom", {"Mine"}), names);
  EXPECT_TRUE(names.empty());
  // The bar is the last byte of each list, so losing even one byte would lose the empty second
  // name.
  for (size_t length : {size_t{4095}, size_t{4096}, size_t{5800}, limit}) {
    const std::string stored = std::string(length - 1, 'x') + "|";
    host.Prefs().Set("Kerbix/Line Types", "Custom", stored);
    CutPreferences::LoadAvailableLayerNames(LineTypes("Custom", {"Mine"}), names);
    EXPECT_EQ(names, (Names{std::string(length - 1, 'x'), ""})) << length;
  }
}

TEST_F(Prefs, AListTooLongToBeReadBackIsNotStored) {
  ShownMessages user;
  host.Prefs().Set("Kerbix/Materials", "Custom", std::string("Mine"));
  // Names of 255 bytes and their bars, one byte more than the limit.
  const size_t limit = CutPreferences::kMaxNameListBytes;
  // Each full name takes 256 bytes with its bar, and the last name has no bar. With a limit of
  // 1000, for example, three names take 768 bytes and the last has 232 + 1 = 233, which makes
  // 1001.
  Names names(limit / 256, std::string(255, 'n'));
  names.push_back(std::string(limit % 256 + 1, 'n'));
  EXPECT_FALSE(CutPreferences::SaveAvailableMaterialNames("Custom", names));
  // Unlike a name with a bar, which is left out alone, a list that is too long is refused whole
  // and the earlier one stays.
  EXPECT_EQ(Stored("Kerbix/Materials", "Custom"), Preferences::Value(std::string("Mine")));
  EXPECT_EQ(user.Messages(),
            (std::vector<std::string>{"The list of enabled names is too long to be stored for the group: \"Custom\""}));
  // One byte fewer is stored and read back.
  names.back().pop_back();
  // If the limit is a multiple of 256, the last name is now empty and the list ends in a bar,
  // which still has to be read back as an empty name.
  EXPECT_TRUE(CutPreferences::SaveAvailableMaterialNames("Custom", names));
  Names back;
  CutPreferences::LoadAvailableMaterialNames(Materials("Custom", {}), back);
  EXPECT_EQ(back, names);
}

// ---- the presets folder

class PresetsFolder : public Prefs {
 protected:
  // The process id keeps test programs running side by side out of each other's folders, and
  // removing the folder first clears what an interrupted run with the same id left. The mask is
  // fixed at 022 so that the expected permissions do not depend on the environment.
  void SetUp() override {
    Prefs::SetUp();
    base = std::filesystem::temp_directory_path() / ("kerbix-presets-" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    oldMask = umask(022);
  }
  void TearDown() override {
    // The mask belongs to the whole process, so it has to be given back before other tests make
    // files.
    umask(oldMask);
    std::filesystem::remove_all(base);
    Prefs::TearDown();
  }
  static unsigned Permissions(const std::filesystem::path& path) {
    // Zeroed first, so a failed `stat` gives 0 and the comparison fails instead of reading an
    // undefined value.
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
  }
  std::filesystem::path base;
  mode_t oldMask = 0;
};

TEST_F(PresetsFolder, NoneWithoutASharedFolder) {
  EXPECT_EQ(CutPreferences::GetDefaultPresetsFolder(), "");
  host.Configure().SetSharedFolder((base / "missing").string());
  EXPECT_EQ(CutPreferences::GetDefaultPresetsFolder(), "");
  // The shared folder itself is never made here, only looked for.
  EXPECT_FALSE(std::filesystem::exists(base / "missing"));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(PresetsFolder, IsMadeWithTheUsersStandardPermissions) {
  host.Configure().SetSharedFolder(base.string());
  std::string folder = CutPreferences::GetDefaultPresetsFolder();
  // Two levels are made below the shared folder. With the mask 022, full permissions of 0777
  // become 0755 on both.
  EXPECT_EQ(folder, (base / "Orbane" / "Kerbix").string());
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  // Not writable by every user of the machine.
  EXPECT_EQ(Permissions(base / "Orbane"), 0755u);
  EXPECT_EQ(Permissions(folder), 0755u);
  // Asked again, the same folder.
  EXPECT_EQ(CutPreferences::GetDefaultPresetsFolder(), folder);
}

TEST_F(PresetsFolder, AnExistingFolderKeepsItsPermissions) {
  std::filesystem::create_directories(base / "Orbane");
  // The owner can still enter and write, so the inner folder can be made while the outer one keeps
  // its 0700.
  chmod((base / "Orbane").c_str(), 0700);
  host.Configure().SetSharedFolder(base.string());
  std::string folder = CutPreferences::GetDefaultPresetsFolder();
  EXPECT_EQ(Permissions(base / "Orbane"), 0700u);
  EXPECT_EQ(Permissions(folder), 0755u);
  // Differs from what a newly made folder gets, so a second call that set the permissions again
  // would be noticed.
  chmod(folder.c_str(), 0750);
  EXPECT_EQ(CutPreferences::GetDefaultPresetsFolder(), folder);
  EXPECT_EQ(Permissions(folder), 0750u);
}

TEST_F(PresetsFolder, AFileInItsPlaceIsStillItsPath) {
  std::filesystem::create_directories(base / "Orbane");
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // product looks at the path.
  std::ofstream(base / "Orbane" / "Kerbix") << "not a folder";
  host.Configure().SetSharedFolder(base.string());
  EXPECT_EQ(CutPreferences::GetDefaultPresetsFolder(), (base / "Orbane" / "Kerbix").string());
}

TEST_F(PresetsFolder, NoneWhenItCannotBeMade) {
  // No folder can be made beneath a regular file, so the inner level fails and the answer is empty
  // instead of a path that cannot be used.
  std::ofstream(base / "Orbane") << "a file where the maker's folder belongs";
  host.Configure().SetSharedFolder(base.string());
  EXPECT_EQ(CutPreferences::GetDefaultPresetsFolder(), "");
}

}  // namespace
