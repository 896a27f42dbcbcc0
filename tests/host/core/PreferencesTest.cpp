/*
 * Checks that preferences survive a save to a JSON file and a load from it, and that files which
 * cannot be used are refused without being changed. The tests write files under the temporary
 * folder, run Save, Load or SetPreferencesFile on them, then compare the returned values, the
 * error text and the bytes left on disk. Values are stored by a section and a key, and each comes
 * back as a variant holding one of several kinds.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ProcessState.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/Preferences.h"

namespace {

using kerbix_host::Preferences;

// Builds a path without creating anything, so a test can use it as a missing file. The process id
// keeps runs side by side apart, but the same name gives the same path again within one process.
std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".json")).string();
}

TEST(Preferences, EveryKindSurvivesTheFile) {
  std::string path = TempFile("kerbix-prefs-");
  Preferences out;
  out.Set("Kerbix", "SelectedTool", int64_t{1});
  out.Set("Kerbix", "Scale", 2.0);
  out.Set("Kerbix", "Enabled", true);
  out.Set("Orbane Kerbix", "ExportJobPrintFolder", std::string("/jobs/print"));
  std::string error;
  ASSERT_TRUE(out.Save(path, &error)) << error;

  Preferences in;
  ASSERT_TRUE(in.Load(path, &error)) << error;
  EXPECT_EQ(std::get<int64_t>(*in.Get("Kerbix", "SelectedTool")), 1);
  // std::get throws when the variant holds another kind, so 2.0 must come back as a double and not
  // as the integer 2.
  EXPECT_EQ(std::get<double>(*in.Get("Kerbix", "Scale")), 2.0);
  EXPECT_EQ(std::get<bool>(*in.Get("Kerbix", "Enabled")), true);
  EXPECT_EQ(std::get<std::string>(*in.Get("Orbane Kerbix", "ExportJobPrintFolder")), "/jobs/print");
  EXPECT_FALSE(in.Get("Kerbix", "Missing").has_value());
  std::remove(path.c_str());
}

TEST(Preferences, MissingFileIsEmptyAndBrokenFileIsAnError) {
  Preferences prefs;
  std::string error;
  EXPECT_TRUE(prefs.Load(TempFile("kerbix-none-"), &error));
  EXPECT_EQ(prefs.Size(), 0u);
  std::string path = TempFile("kerbix-broken-");
  // The temporary stream closes at the end of the statement, so the cut-off text is on disk before
  // Load reads it.
  std::ofstream(path) << "{ \"Kerbix\": ";
  EXPECT_FALSE(prefs.Load(path, &error));
  EXPECT_NE(error.find(path), std::string::npos);
  std::remove(path.c_str());
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Preferences, EntriesTheHostDoesNotKnowAreKeptAndWrittenBack) {
  std::string path = TempFile("kerbix-unknown-");
  const auto stored = nlohmann::ordered_json::parse(R"({
    "Kerbix": {"Scale": 2.5, "list": [1, {"a": null}], "nothing": null, "huge": 18446744073709551615},
    "Other Plug-in": {"window": {"x": 10, "y": 20}},
    "flat": 7
  })");
  std::ofstream(path) << stored.dump();
  Preferences prefs;
  std::string error;
  ASSERT_TRUE(prefs.Load(path, &error)) << error;
  // Only Scale counts: lists, nulls, nested objects, a number beyond int64_t (2^64 - 1) and a
  // value outside a section do not.
  EXPECT_EQ(prefs.Size(), 1u);
  prefs.Set("Kerbix", "Scale", 3.0);
  prefs.Set("Kerbix", "New", std::string("n"));
  ASSERT_TRUE(prefs.Save(path, &error)) << error;
  nlohmann::ordered_json expected = stored;
  expected["Kerbix"]["Scale"] = 3.0;
  expected["Kerbix"]["New"] = "n";
  // Plain json sorts its keys, so this compares contents whatever order the members were written
  // in.
  EXPECT_EQ(nlohmann::json::parse(ReadAll(path)), nlohmann::json(expected));
  std::remove(path.c_str());
}

TEST(Preferences, AFileThatExistsButCannotBeReadIsAnErrorAndStaysAsItIs) {
  namespace fs = std::filesystem;
  const fs::path dir = TempFile("kerbix-unreadable-");
  fs::create_directories(dir);
  const fs::path folder = dir / "folder.json", locked = dir / "locked.json", deep = dir / "deep.json";
  fs::create_directory(folder);
  std::ofstream(locked) << "{\"Kerbix\": {\"Scale\": 2}}";
  chmod(locked.c_str(), 0);
  // The brackets balance, so depth alone is the reason to refuse this text.
  std::ofstream(deep) << std::string(90000, '[') + std::string(90000, ']');
  std::vector<std::pair<fs::path, std::string>> cases = {{folder, "it is a folder"}, {deep, "nested too deep"}};
  // Privileged users read any file.
  if (geteuid() != 0) cases.push_back({locked, "Permission denied"});
  for (const auto& [path, why] : cases) {
    SCOPED_TRACE(path.string());
    const std::string before = fs::is_regular_file(path) ? ReadAll(path) : "";
    {
      // The inner scope destroys both objects before the file is compared, so a write made on
      // destruction would show too.
      Preferences preferences;
      kerbix_host::HostConfiguration configure(preferences);
      std::string error;
      EXPECT_FALSE(configure.SetPreferencesFile(path.string(), &error));
      EXPECT_NE(error.find("preferences"), std::string::npos) << error;
      EXPECT_NE(error.find(why), std::string::npos) << error;
      EXPECT_EQ(configure.Setup().preferencesFile, "");
    }
    if (fs::is_regular_file(path)) EXPECT_EQ(ReadAll(path), before);
    else EXPECT_TRUE(fs::is_directory(path));
  }
  fs::remove_all(dir);
}

TEST(Preferences, AFailedSaveSaysWhyAndLeavesTheOldFile) {
  std::string path = TempFile("kerbix-full-");
  const std::string old = "{\"Kerbix\": {\"Scale\": 2.0}}\n";
  // The old file must be written before the limit is set; the 4000-character value then takes the
  // new text past 200 bytes.
  std::ofstream(path) << old;
  Preferences prefs;
  prefs.Set("Kerbix", "Text", std::string(4000, 't'));
  // A file size limit stands in for a full disk.
  kerbix_test::ScopedProcessState keep;
  ASSERT_TRUE(kerbix_test::LimitFileSize(200));
  std::string error;
  EXPECT_FALSE(prefs.Save(path, &error));
  EXPECT_EQ(error, "preferences not saved: cannot write " + path + ": File too large");
  EXPECT_EQ(ReadAll(path), old);
  std::remove(path.c_str());
}

}  // namespace
