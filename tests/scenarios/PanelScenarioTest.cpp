// The product's palettes as host panels in the real bundle: their titles, sizes and icons, and
// the palette menu items that show and hide them with their check marks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/MenuBar.h"
#include "kerbix/PanelDock.h"
#include "kerbix/WindowUser.h"

namespace {

using kerbix_host::Host;
using kerbix_host::PanelInfo;

// The pointer leads into the vector passed in, so it must not outlive that vector; nullptr when no
// panel has the title.
const PanelInfo* Panel(const std::vector<PanelInfo>& panels, const std::string& title) {
  for (const PanelInfo& p : panels)
    if (p.title == title) return &p;
  return nullptr;
}

// Update() runs before the items are read, so the mark reflects the panels as they are now. A
// missing item is recorded as a failure, so the false returned for it cannot pass as an unchecked
// item.
bool Checked(Host& host, const std::string& text) {
  host.Menus().Update();
  for (const auto& item : host.Menus().Items())
    if (item.text == text) return item.checked;
  ADD_FAILURE() << "no menu item " << text;
  return false;
}

TEST(PanelScenario, ThePalettesAreHiddenHostPanelsWithTheirSizesAndIcons) {
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  std::vector<PanelInfo> panels = host.Dock().All();
  struct Case {
    const char* title;
    // Equal minimum and maximum fix a dimension, as the width is in all four rows. The two rows
    // with a height step of 21 have a maximum height of 0, below their minimum, so 0 is no upper
    // bound there.
    double minWidth, maxWidth, minHeight, maxHeight, step;
    // The base number of the pictures: 16100 expects 17100 as the only light icon and 18100 as the
    // only dark one.
    uint32_t icon;
  } cases[] = {{"Create Line Type Layers", 240, 240, 264, 0, 21, 16100},
               {"Assign Cut Material", 240, 240, 248, 0, 21, 16204},
               {"QR / USC", 249, 249, 254, 254, 0, 16205},
               {"Export Production Files", 520, 520, 330, 330, 0, 16248}};
  // The loop looks up only the titles listed, so an additional panel would show up only in this
  // count.
  ASSERT_EQ(panels.size(), 4u);
  for (const Case& c : cases) {
    const PanelInfo* p = Panel(panels, c.title);
    ASSERT_NE(p, nullptr) << c.title;
    EXPECT_FALSE(p->visible);
    EXPECT_EQ(p->minimum.width, c.minWidth) << c.title;
    EXPECT_EQ(p->maximum.width, c.maxWidth) << c.title;
    EXPECT_EQ(p->minimum.height, c.minHeight) << c.title;
    EXPECT_EQ(p->maximum.height, c.maxHeight) << c.title;
    EXPECT_EQ(p->increments.height, c.step) << c.title;
    // The bundle ships the light and dark pictures of every palette icon.
    EXPECT_EQ(p->lightIcons, std::vector<uint32_t>{c.icon + 1000}) << c.title;
    EXPECT_EQ(p->darkIcons, std::vector<uint32_t>{c.icon + 2000}) << c.title;
  }
  // Shutting down must leave the dock empty, and the violations are read afterwards so that those
  // of the shutdown count too.
  host.Shutdown();
  EXPECT_TRUE(host.Dock().All().empty());
  EXPECT_EQ(host.Violations(), 0);
}

TEST(PanelScenario, ThePaletteMenuItemTogglesItsPanelAndTheCheckMarkFollows) {
  kerbix_host::ServeModalDialogsToScripts();
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  const std::string title = "Create Line Type Layers";
  EXPECT_FALSE(Checked(host, title));
  std::ostringstream out;
  std::istringstream show("menu \"Create Line Type Layers\"\n");
  ASSERT_TRUE(kerbix_host::RunScript(host, show, out, error)) << error;
  EXPECT_TRUE(Panel(host.Dock().All(), title)->visible);
  EXPECT_TRUE(Checked(host, title));
  // The same command as before, in a new stream because the first has been read to its end.
  std::istringstream hide("menu \"Create Line Type Layers\"\n");
  ASSERT_TRUE(kerbix_host::RunScript(host, hide, out, error)) << error;
  EXPECT_FALSE(Panel(host.Dock().All(), title)->visible);
  EXPECT_FALSE(Checked(host, title));
  // Shown again from the menu, then hidden from the host's panel menu.
  std::istringstream again("menu \"Create Line Type Layers\"\npanel \"Create Line Type Layers\" hide\n");
  ASSERT_TRUE(kerbix_host::RunScript(host, again, out, error)) << error;
  // The item was picked only once since the last check, so the mark has to come from the panel's
  // visibility, not from counting picks.
  EXPECT_FALSE(Checked(host, title));
  std::istringstream unknown("panel \"No Such Palette\" show\n");
  EXPECT_FALSE(kerbix_host::RunScript(host, unknown, out, error));
  // Only part of the message is compared, as the script runner puts the line number and command
  // before it.
  EXPECT_NE(error.find("no such panel: No Such Palette"), std::string::npos) << error;
  host.Shutdown();
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
