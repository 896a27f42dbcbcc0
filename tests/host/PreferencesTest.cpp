/*
 * Saves preferences to a JSON file and loads them into a second object, so values can only come
 * from the file, then loads a missing and a broken one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kerbix/Preferences.h"

namespace {

using kerbix_host::Preferences;

// The process id keeps test runs at the same time from sharing a file.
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
  // A whole-numbered double must not come back as an integer: std::get throws on the wrong kind.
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
  // The temporary stream closes at the semicolon, so the cut-off text is on disk before Load.
  std::ofstream(path) << "{ \"Kerbix\": ";
  EXPECT_FALSE(prefs.Load(path, &error));
  EXPECT_NE(error.find(path), std::string::npos);
  std::remove(path.c_str());
}

}  // namespace
