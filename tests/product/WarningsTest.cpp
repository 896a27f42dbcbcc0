// The product's warnings come up as message dialogs: what a person reads there, and that a name
// from a document or a file never becomes a link.
#include "CutPreferences.h"
#include "RunningProduct.h"
#include "ShownMessages.h"
#include "Utilities.h"

namespace {

class Warnings : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    Start();
  }
};

TEST_F(Warnings, NamesWithAVerticalBarAreNamedInTheWarning) {
  ShownMessages user;
  EXPECT_FALSE(CutPreferences::SaveAvailableLayerNames("Standard", {"Cut", "Crease|Fold", "a|b"}));
  ASSERT_EQ(user.Messages().size(), 1u);
  EXPECT_EQ(user.Messages()[0],
            "These names contain a vertical bar (|) and were not stored as enabled: \"Crease|Fold\", \"a|b\"");
  EXPECT_TRUE(CutPreferences::SaveAvailableLayerNames("Standard", {"Cut"}));
  EXPECT_EQ(user.Messages().size(), 1u);  // nothing to warn of
}

TEST_F(Warnings, ANameWithMarkupIsShownAsItStandsAndOpensNothing) {
  ShownMessages user;
  const std::string name = "<a href=\"https://example.com/\">Cut</a>|x";
  EXPECT_FALSE(CutPreferences::SaveAvailableMaterialNames("Standard", {name}));
  ASSERT_EQ(user.Messages().size(), 1u);
  EXPECT_EQ(user.Messages()[0],
            "These names contain a vertical bar (|) and were not stored as enabled: \"" + name + "\"");
}

}  // namespace
