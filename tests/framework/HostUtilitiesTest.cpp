// Qel_AIUtilities and AIDocumentUtils against the stand-in host.
#include <string>

#include "Qel_AIUtilities.h"
#include "UtilitiesFixture.h"

namespace {

TEST_F(UtilitiesTest, SharedUserFolderIsTheSystemsFolderWithTheMakersName) {
  Start();
  EXPECT_EQ(Qel_AIUtilities::GetSharedUserFolder(), root + "/shared/Orbane");
  std::filesystem::remove(root + "/shared");
  EXPECT_EQ(Qel_AIUtilities::GetSharedUserFolder(), "");
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
