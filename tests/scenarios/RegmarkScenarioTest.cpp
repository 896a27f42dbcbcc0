// A job script chooses a register-mark tool of the real bundle and clicks; the mark is in the
// document.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"

namespace {

// The run goes through the loaded bundle: the script picks each tool by its name and clicks once
// with it, and the checks then read the resulting art straight from the host's current document.
TEST(RegmarkScenario, ClickingWithTheRoundToolPutsAMarkOnTheRegmarkLayer) {
  kerbix_host::Host host;
  std::string error;
  ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  std::istringstream in(
      "new 600 400\n"
      "rect Box 10 390 590 10\n"
      "tool \"Kerbix Register Round Mark Tool\"\n"
      "click 200 150\n"
      "tool \"Kerbix Register Cross Mark Tool\"\n"
      "click 300 150\n");
  std::ostringstream out;
  ASSERT_TRUE(kerbix_host::RunScript(host, in, out, error)) << error;

  _AIDocument* doc = host.Docs().Current();
  ASSERT_NE(doc, nullptr);
  // These size checks are assertions because the lines after them index into the lists and would
  // read past the end if an item were missing.
  ASSERT_GE(doc->layers.size(), 2u);
  const _AILayer* top = doc->layers.front();
  EXPECT_EQ(top->title, "Regmark");
  // New art goes in front, so the cross from the second click is child 0 and the round mark from
  // the first click is child 1.
  ASSERT_EQ(top->group->children.size(), 2u);
  const _AIArt* cross = top->group->children[0];
  const _AIArt* round = top->group->children[1];
  EXPECT_EQ(round->name, "Kerbix Regmark");
  EXPECT_EQ(cross->name, "Kerbix Regmark");
  EXPECT_EQ(round->type, kPathArt);
  EXPECT_EQ(cross->type, kCompoundPathArt);  // the cross tool's default has no fill
  ASSERT_EQ(round->segments.size(), 4u);
  EXPECT_NEAR(round->segments[1].p.h, 200, 1e-6);
  // Segment 1 sits at the click's h and half the mark's size from its v: 150 + 17.0079 / 2 =
  // 158.5039.
  EXPECT_NEAR(round->segments[1].p.v, 150 + 17.007874015748033 / 2, 1e-5);
  EXPECT_EQ(host.Violations(), 0);
  host.Shutdown();
}

}  // namespace
