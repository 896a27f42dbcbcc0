// A scenario with the real bundle started in the stand-in host, its shared user data in a folder
// of the test's own, driven by job-script lines; the palettes' windows read from the report.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/JobScript.h"
#include "kerbix/ScriptedUser.h"
#include "kerbix/WindowUser.h"

struct _AIDocument;

class PaletteScript : public ::testing::Test {
 protected:
  void SetUp() override {
    kerbix_host::ServeModalDialogsToScripts();
    shared = std::filesystem::temp_directory_path() /
             ("kerbix-palette-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(shared);
    std::filesystem::create_directories(shared);
    host.Configure().SetSharedFolder(shared.string());
    std::string error;
    ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
    ASSERT_EQ(host.Startup(), 0);
  }
  void TearDown() override {
    if (host.Running()) host.Shutdown();
    std::filesystem::remove_all(shared);
  }

  // Runs the lines; the failure's message, or empty when every line ran.
  std::string Run(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out;
    std::string error;
    bool ran = kerbix_host::RunScript(host, in, out, error);
    output = out.str();
    if (!ran) return error.empty() ? "failed" : error;
    return std::string();
  }

  nlohmann::json Report() { return nlohmann::json::parse(host.Report()); }
  // The item of that name in the window of that title, as the report lists it; null when absent.
  nlohmann::json Item(const std::string& window, const std::string& name) {
    nlohmann::json report = Report();
    for (const auto& w : report["windows"])
      if (w["title"] == window)
        for (const auto& item : w["items"])
          if (item["name"] == name) return item;
    return nullptr;
  }

  // The texts of the messages and questions the host showed from the first'th alert on (not the
  // choosers and the PDF options dialog).
  std::vector<std::string> AlertTextsSince(size_t first) const {
    std::vector<std::string> texts;
    const auto& alerts = host.User().Alerts();
    for (size_t i = first; i < alerts.size(); ++i)
      if (alerts[i].kind == "message" || alerts[i].kind == "error" || alerts[i].kind == "yes-no")
        texts.push_back(alerts[i].text);
    return texts;
  }

  _AIDocument* Doc() { return host.Docs().Current(); }
  std::filesystem::path PresetsFolder() const { return shared / "Orbane" / "Kerbix"; }

  kerbix_host::Host host;
  std::filesystem::path shared;
  std::string output;  // what the last run printed
};
