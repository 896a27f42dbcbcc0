// The suite manager against a basic suite of the test's own, so failures can be placed exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Qel_AISuiteManager.h"
#include "SuitePointers.h"

namespace {

// Runs the suite manager against a basic suite whose acquire and release functions note each name
// they are asked for, and whose acquire hands out one dummy address. gAcquired and gReleased keep
// the names in call order, and gFailing picks one suite to refuse. These variables outlive a test,
// so SetUp empties them, then initialises the manager and gives it the basic suite.
std::vector<std::string> gAcquired, gReleased;
std::string gFailing;
int gDummySuite;

SPErr Acquire(const char* name, int32_t, const void** suite) {
  // Noted before the refusal, so a failed request appears in gAcquired as well.
  gAcquired.push_back(name);
  if (gFailing == name) {
    *suite = nullptr;
    return kSPSuiteNotFoundError;
  }
  *suite = &gDummySuite;
  return 0;
}
SPErr Release(const char* name, int32_t) {
  gReleased.push_back(name);
  return 0;
}
ASBoolean Equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

SPBasicSuite gBasic = {Acquire, Release, Equal, nullptr, nullptr, nullptr, nullptr};

class SuiteManager : public ::testing::Test {
 protected:
  void SetUp() override {
    gAcquired.clear();
    gReleased.clear();
    gFailing.clear();
    manager = Qel_AISuiteManager::Instance();
    manager->Initialize();
    manager->RefreshBasic(&gBasic);
  }
  Qel_AISuiteManager* manager = nullptr;
};

// The names go in backwards to show that acquiring follows the table. A failed run still counts as
// one nesting level, and sAIMenu stays null because the run stops before it.
TEST_F(SuiteManager, FailingThirdEntryKeepsTheFirstTwoAndStops) {
  // Table order: AI Notifier, AI Annotator, AI Art, AI Menu.
  for (const char* name : {"AI Menu Suite", "AI Art Suite", "AI Annotator Suite", "AI Notifier Suite"})
    ASSERT_EQ(manager->AddSuiteToAcquireList(name, -1), 0);
  gFailing = "AI Art Suite";
  EXPECT_EQ(manager->AcquireSuites(), kSPSuiteNotFoundError);
  EXPECT_EQ(gAcquired, (std::vector<std::string>{"AI Notifier Suite", "AI Annotator Suite", "AI Art Suite"}));
  EXPECT_EQ(manager->GetNestingCount(), 1);
  EXPECT_NE(sAINotifier, nullptr);
  EXPECT_EQ(sAIMenu, nullptr);
}

TEST_F(SuiteManager, RegisteringWhileAcquiredAcquiresOnceOnly) {
  // Acquiring an empty list is enough to make the next registration acquire its suite at once;
  // registering the name again adds no second call.
  ASSERT_EQ(manager->AcquireSuites(), 0);
  EXPECT_EQ(manager->AddSuiteToAcquireList("AI Timer Suite", -1), 0);
  EXPECT_EQ(gAcquired.size(), 1u);
  EXPECT_EQ(manager->AddSuiteToAcquireList("AI Timer Suite", -1), 0);
  EXPECT_EQ(gAcquired.size(), 1u);
  EXPECT_NE(sAITimer, nullptr);
}

TEST_F(SuiteManager, UnknownNameOrVersionGivesOne) {
  EXPECT_EQ(manager->AddSuiteToAcquireList("AI Timer Suite", 999), 1);
  EXPECT_EQ(manager->AddSuiteToAcquireList("No Such Suite", -1), 1);
  EXPECT_EQ(manager->AddSuiteToAcquireList("AI Timer Suite", 1005), 0);
  EXPECT_EQ(manager->RemoveSuiteFromAcquireList("No Such Suite", -1), 1);
}

TEST_F(SuiteManager, ReleaseAboveOneOnlyCountsDown) {
  manager->AddSuiteToAcquireList("AI Timer Suite", -1);
  manager->AcquireSuites();
  manager->AcquireSuites();
  // Two acquires make the count 2: this release takes it to 1 and calls nothing, the next takes it
  // to 0, returns the suite and clears sAITimer.
  EXPECT_EQ(manager->ReleaseSuites(), 0);
  EXPECT_EQ(manager->GetNestingCount(), 1);
  EXPECT_TRUE(gReleased.empty());
  EXPECT_NE(sAITimer, nullptr);
  manager->ReleaseSuites();
  EXPECT_EQ(gReleased, std::vector<std::string>{"AI Timer Suite"});
  EXPECT_EQ(sAITimer, nullptr);
  EXPECT_EQ(manager->GetNestingCount(), 0);
}

TEST_F(SuiteManager, WithoutBasicSuiteNothingIsCalled) {
  manager->RefreshBasic(nullptr);
  manager->AddSuiteToAcquireList("AI Timer Suite", -1);
  EXPECT_NE(manager->AcquireSuites(), 0);
  EXPECT_TRUE(gAcquired.empty());
}

TEST_F(SuiteManager, TableVersionComesFromThisBuildsTable) {
  EXPECT_EQ(Qel_AISuiteManager::TableVersion("AI Annotator Drawer Suite"), 1009);
  EXPECT_EQ(Qel_AISuiteManager::TableVersion("No Such Suite"), -1);
}

}  // namespace
