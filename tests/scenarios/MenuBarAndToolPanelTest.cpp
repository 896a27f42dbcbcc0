// The real bundle in the stand-in host's menu bar and tool panel, driven by a job script.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "kerbix/Document.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"

namespace {

using kerbix_host::Host;

TEST(MenuBarAndToolPanel, BundleRunsTheUsersMenuAndToolCommandsWithoutViolations) {
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  // The cursor is tracked over a document's window.
  host.Docs().New("", 100, 100, kDocCMYKColor);
  std::istringstream script("tool \"Selection Tool\"\ntrack 10 20\nmenu \"No Such Item\"\n");
  std::ostringstream out;
  EXPECT_FALSE(kerbix_host::RunScript(host, script, out, error));
  EXPECT_EQ(error, "line 3: menu: no menu item shows 'No Such Item'");
  host.Shutdown();

  nlohmann::json report = nlohmann::json::parse(host.Report());
  std::vector<std::string> groups;
  for (const auto& group : report["menuGroups"]) groups.push_back(group["name"]);
  ASSERT_GE(groups.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(groups.begin(), groups.begin() + 4),
            (std::vector<std::string>{"Tool Palettes", "Preferences", "Help Menu", "Help"}));
  EXPECT_EQ(report["selectedTool"], "Selection Tool");
  EXPECT_EQ(report["violations"], 0);
}

}  // namespace
