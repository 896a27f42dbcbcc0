// The preferences dialog as a user works with it: kerbix-host runs the real bundle with a job
// script, and the preferences, the user's definition files, the alerts and the windows it reports
// are checked afterwards. Shared by the scenarios of each part of the dialog.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace preferences_dialog {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kTitle = "\"Create Line Type Layers and Materials Preferences\"";

// Every JSON object the run printed: the reports of the script's "report" lines, then the last.
inline std::vector<json> Reports(const std::string& text) {
  std::vector<json> reports;
  std::istringstream lines(text);
  std::string line, object;
  for (;;) {
    bool more = static_cast<bool>(std::getline(lines, line));
    if (more && !object.empty()) {
      object += line + "\n";
      if (line == "}") {
        reports.push_back(json::parse(object));
        object.clear();
      }
    } else if (more && line == "{") {
      object = line + "\n";
    }
    if (!more) return reports;
  }
}

class PreferencesScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(KERBIX_BUILD_DIR) / "tests" / "preferences-scenarios" / test->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "shared");
  }

  // Runs the script with this test's preferences file and shared folder; its reports.
  std::vector<json> Run(const std::string& script, const std::string& name,
                        const std::string& bundle = std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin",
                        const fs::path& prefs = fs::path()) {
    fs::path job = dir / (name + ".job");
    std::ofstream(job) << script;
    fs::path out = dir / (name + ".out"), err = dir / (name + ".err");
    std::string command = std::string(KERBIX_BUILD_DIR) + "/kerbix-host --bundle " + bundle + " --prefs \"" +
                          (prefs.empty() ? dir / "prefs.json" : prefs).string() + "\" --shared-folder " +
                          (dir / "shared").string() + " --report " + job.string() + " > " + out.string() + " 2> " +
                          err.string();
    int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << name << ": " << ReadFile(err);
    std::vector<json> reports = Reports(ReadFile(out));
    EXPECT_FALSE(reports.empty()) << name;
    if (!reports.empty()) {
      EXPECT_EQ(reports.back()["violations"], 0) << name;
    }
    return reports;
  }

  json Prefs() { return json::parse(ReadFile(dir / "prefs.json")); }
  fs::path Presets() const { return dir / "shared" / "Orbane" / "Kerbix"; }
  json Custom(const char* file) { return json::parse(ReadFile(Presets() / file)); }

  // The factory names of a definition file's "Standard" group, as the bundle ships them.
  static std::vector<std::string> StandardNames(const char* file) {
    json definitions = json::parse(ReadFile(fs::path(KERBIX_BUILD_DIR) / "KerbixAI30.plugin/Contents/Resources" / file));
    std::vector<std::string> names;
    for (const json& element : definitions["Groups"]["Standard"]) names.push_back(element["name"]);
    return names;
  }

  static std::string JoinedWithout(const std::vector<std::string>& names, const std::string& left) {
    std::string joined;
    for (const std::string& name : names) {
      if (name == left) continue;
      joined += (joined.empty() ? "" : "|") + name;
    }
    return joined;
  }

  fs::path dir;
};

// The report's list that holds an entry of that text (hidden rows included), with its entries.
inline const json* ListWithEntry(const json& report, const std::string& window, const std::string& text) {
  for (const json& w : report["windows"]) {
    if (w["title"] != window) continue;
    for (const json& item : w["items"]) {
      if (item["kind"] != "list" || !item["visible"].get<bool>()) continue;
      for (const json& entry : item["entries"])
        if (entry["text"] == text) return &item;
    }
  }
  return nullptr;
}

inline std::vector<std::string> AlertTexts(const json& report) {
  std::vector<std::string> texts;
  for (const json& alert : report["alerts"]) texts.push_back(alert["text"]);
  return texts;
}

// A custom definition file of line types of these names (red spot colours).
inline std::string CustomLineTypes(const std::vector<std::string>& names) {
  std::string elements;
  for (const std::string& name : names)
    elements += std::string(elements.empty() ? "" : ", ") + "{\"name\": \"" + name +
                "\", \"isCustomDataModel\": \"true\", \"customColor\": {\"kind\": \"1\", \"flag\": \"1\", \"rgb\": "
                "[\"1\", \"0\", \"0\"]}}";
  return "{\"Version\": \"1\", \"Groups\": {\"Custom\": [" + elements + "]}}\n";
}

// The first n entries of the dialog's visible list holding an entry of that text: the rows that
// show the group's n records (the list keeps further rows hidden for reuse).
inline std::vector<std::string> ShownEntries(const json& report, const std::string& text, size_t n) {
  std::vector<std::string> shown;
  const json* list = ListWithEntry(report, "Create Line Type Layers and Materials Preferences", text);
  if (!list) return shown;
  for (const json& entry : (*list)["entries"])
    if (shown.size() < n) shown.push_back(entry["text"]);
  return shown;
}

// The names of the line types of the user's definition file.
inline std::vector<std::string> CustomLineTypeNames(const fs::path& file) {
  const json definitions = json::parse(ReadFile(file));
  std::vector<std::string> names;
  for (const json& element : definitions["Groups"]["Custom"]) names.push_back(element["name"]);
  return names;
}

}  // namespace preferences_dialog
