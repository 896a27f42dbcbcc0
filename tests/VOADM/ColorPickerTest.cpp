// The toolkit reaches the host's colour picker through the picker the framework hands it at
// start-up; the scripted user answers it.
#include "SPTypes.h"
#include "ToolkitFixture.h"
#include "VOADM_ADMTypes.h"
#include "VOADM_Hooks.h"
#include "kerbix/ScriptedUser.h"

namespace toolkit_test {
namespace {

TEST_F(Toolkit, TheToolkitsColourPickerIsTheHostsAnsweredOrCancelled) {
  ADMRGBColor colour{0x1000, 0x2000, 0x3000};
  host.User().QueueAnswer(Reply("cancel"));
  EXPECT_NE(qVOADM::internal::ChooseColor(colour), 0);
  EXPECT_EQ(colour.red, 0x1000);
  EXPECT_EQ(colour.blue, 0x3000);
  host.User().QueueAnswer(Reply("color", 1, 0, 0.5));
  ASSERT_EQ(qVOADM::internal::ChooseColor(colour), 0);
  EXPECT_EQ(colour.red, 65535);
  EXPECT_EQ(colour.green, 0);
  EXPECT_EQ(colour.blue, 32768);
  size_t pickers = 0;
  for (const kerbix_host::Alert& alert : host.User().Alerts()) pickers += alert.kind == "color-picker";
  EXPECT_EQ(pickers, 2u);
  EXPECT_EQ(host.User().PendingAnswers(), 0u);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
}  // namespace toolkit_test
