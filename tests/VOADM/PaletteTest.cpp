// Palettes in the stand-in host's panels: creation, host units, placement, icons, the deferred
// size, the panel procedures and their contexts, a refused panel, and the flyout menu.
#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "AIPanelFlyoutMenu.h"
#include "QAIPaletteWidget.h"
#include "SharedResources.h"
#include "SuitePointers.h"
#include "ToolkitFixture.h"
#include "VOADMCocoaUtils.h"
#include "VOADM_FrameworkServices.h"
#include "VOADM_Menu.h"
#include "VOADM_MenuEntry.h"
#include "VOADM_NonModalDialog.h"
#include "kerbix/AppState.h"
#include "kerbix/PanelDock.h"

namespace toolkit_test {
namespace {

using kerbix_host::FlyoutEntryInfo;
using kerbix_host::PanelInfo;
using qVOADM::VOADM_MenuEntry;
using qVOADM::VOADM_NonModalDialog;

// Records what the framework calls on a palette so that a test can compare it afterwards. With
// withMenu false the palette stays bare: BuildItems only counts itself, and neither the base's
// version nor the build hook runs.
struct TestPalette : VOADM_NonModalDialog {
  explicit TestPalette(bool withMenu = false) : withMenu(withMenu) {}
  // The count goes up before the early return, so builds tells whether creation got this far even
  // for a palette without a menu. The hook runs after the base's BuildItems, and the entries it
  // makes are added to what the base has set up.
  void BuildItems() override {
    ++builds;
    if (!withMenu) return;
    VOADM_NonModalDialog::BuildItems();
    if (build) build(this);
  }
  // The base handles the notification first. The context depth is read while the host's procedure
  // is still running, which is the only moment at which it can show an open context. The hook
  // comes last, so whatever it does happens with the kind already recorded.
  void Notify(qVOADM::IADMNotifier& notifier) override {
    VOADM_NonModalDialog::Notify(notifier);
    kinds.push_back(notifier.GetNotifierType());
    contexts.push_back(kerbix_host::Host::Current()->App().ContextDepth());
    if (onNotify) onNotify(notifier.GetNotifierType());
  }
  // Keeps the id rather than the pointer, so the list stays readable after the entries are
  // deleted.
  void OnMenuEntryClicked(VOADM_MenuEntry* entry) override { clicked.push_back(entry->GetID()); }
  void OnMenuUpdate() override {
    ++updates;
    contexts.push_back(kerbix_host::Host::Current()->App().ContextDepth());
  }

  bool withMenu;
  int builds = 0, updates = 0;
  // contexts gets one depth for each notification and one for each menu update, so when both lists
  // start out empty its size is that of kinds plus the updates since then. A click adds nothing to
  // it.
  std::vector<int> kinds, contexts;
  std::vector<uint32_t> clicked;
  std::function<void(int)> onNotify;
  std::function<void(TestPalette*)> build;
};

class Palettes : public Toolkit {
 protected:
  // The base must run first, because gPluginObject and host are used right after it. The UI suites
  // have to be registered before AcquireSuites asks for them; a result other than 0 is a fatal
  // failure here, and the test body is then not run.
  void SetUp() override {
    Toolkit::SetUp();
    gPluginObject->RegisterUISuitesForAcquire();
    ASSERT_EQ(gPluginObject->AcquireSuites(), 0);
  }
  // Returns a copy of the panel's state at this moment, so a test has to call it again after each
  // change. An unknown title fails the test without stopping it and yields an empty PanelInfo.
  PanelInfo Panel(const std::string& title) {
    for (const PanelInfo& p : host.Dock().All())
      if (p.title == title) return p;
    ADD_FAILURE() << "no panel " << title;
    return {};
  }
  // Counts the log entries that begin with the given panel's size call. The space after the
  // identifier keeps a panel named "Icon 1" from also counting the calls of "Icon 10".
  int SizeCalls(const std::string& identifier) {
    int n = 0;
    for (const std::string& entry : host.CallLog()) n += entry.rfind("panel size " + identifier + " ", 0) == 0;
    return n;
  }
};

TEST_F(Palettes, CreationAsksForTheDefaultSizeInHostUnits) {
  // A scale of 0 or below means nothing to the host: sizes stay as at 1 rather than divide by 0.
  struct Case {
    double scale, width, height;
  } cases[] = {{1, 206, 100}, {2, 103, 50}, {0, 206, 100}, {-2, 206, 100}};
  int n = 0;
  for (const Case& c : cases) {
    // The scale has to be in place before Create, which converts the default minimum of 206 x 100
    // as it makes the panel: at 2 that gives 103 x 50.
    host.Dock().SetUIScaleFactor(c.scale);
    std::string name = "Ratio " + std::to_string(n++);
    auto* palette = new TestPalette();
    palette->Create(name.c_str(), qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 0);
    ASSERT_TRUE(palette->HasPanel());
    PanelInfo info = Panel(name);
    EXPECT_EQ(info.minimum.width, c.width) << c.scale;
    EXPECT_EQ(info.minimum.height, c.height) << c.scale;
    // A third argument of 0 to Create gives a panel with one state; a 1, as in the procedures test
    // below, gives two.
    EXPECT_EQ(info.stateCount, 1);
    EXPECT_EQ(palette->GetPaletteWidget()->objectName().toStdString(), name);
    delete palette;
  }
  EXPECT_TRUE(host.Dock().All().empty());
  EXPECT_EQ(host.Violations(), 0);
}

// On a screen of two device pixels per point, with the host's interface scaled by 5, one host
// unit is 2.5 of Qt's pixels: what goes to the host is divided by 2.5, what comes back multiplied,
// and whole numbers are cut, never rounded.
class ScaledPalettes : public Palettes {
 protected:
  // Qt reads QT_SCALE_FACTOR when the application object starts up, so the variable must be set
  // before the base's SetUp. The host's own scale can only follow it, since host is ready only
  // then.
  void SetUp() override {
    qputenv("QT_SCALE_FACTOR", "2");
    Palettes::SetUp();
    host.Dock().SetUIScaleFactor(5);
  }
};

TEST_F(ScaledPalettes, SizesLimitsStepsAndMovesReachTheHostInItsUnits) {
  auto* palette = new TestPalette();
  palette->Create("Scaled", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 0);
  // Both checks are fatal because the figures below rest on them: 5 divided by 2 device pixels
  // gives 2.5, and the default minimum of 206 x 100 becomes 82.4 x 40.
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
  ASSERT_EQ(VOADM_NonModalDialog::HostUnitRatio(), 2.5);
  PanelInfo info = Panel("Scaled");
  EXPECT_DOUBLE_EQ(info.minimum.width, 82.4);
  EXPECT_DOUBLE_EQ(info.minimum.height, 40);
  const QPoint placed = VOADM_NonModalDialog::InitialPlacement(palette->screen()->availableGeometry());
  EXPECT_EQ(info.position.h, static_cast<int>(placed.x() / 2.5));
  EXPECT_EQ(info.position.v, static_cast<int>(placed.y() / 2.5));

  // Each row makes one call and names the field of the host's panel in which it must arrive. The
  // rows run in order and build on each other: "minimum width" changes 100 to 260 / 2.5 = 104 and
  // still expects the height of 40.4 left by the row before. Sizes and steps keep their fractions,
  // while positions are whole numbers: the move to 101, 52 gives 40.4 and 20.8, which are cut to
  // 40 and 20. The local rectangle counts by its extent, 250 x 101, not by its corner.
  struct Case {
    const char* what;
    std::function<void()> call;
    std::function<AISize(const PanelInfo&)> received;
    double width, height;
  } cases[] = {
      {"minimum", [&] { palette->SetMinSize(250, 101); }, [](const PanelInfo& p) { return p.minimum; }, 100, 40.4},
      {"minimum width", [&] { palette->SetMinWidth(260); }, [](const PanelInfo& p) { return p.minimum; }, 104, 40.4},
      {"minimum height", [&] { palette->SetMinHeight(50); }, [](const PanelInfo& p) { return p.minimum; }, 104, 20},
      {"maximum", [&] { palette->SetMaxSize(1000, 500); }, [](const PanelInfo& p) { return p.maximum; }, 400, 200},
      {"maximum width", [&] { palette->SetMaxWidth(900); }, [](const PanelInfo& p) { return p.maximum; }, 360, 200},
      {"maximum height", [&] { palette->SetMaxHeight(450); }, [](const PanelInfo& p) { return p.maximum; }, 360, 180},
      {"size", [&] { palette->Size(300, 201); }, [](const PanelInfo& p) { return p.size; }, 120, 80.4},
      {"local rectangle", [&] { palette->SetLocalRect({10, 10, 260, 111}); }, [](const PanelInfo& p) { return p.size; },
       100, 40.4},
      {"preferred size", [&] { palette->SetBoundsRect({0, 0, 300, 150}); }, [](const PanelInfo& p) { return p.preferred; },
       120, 60},
      {"move", [&] { palette->Move(101, 52); },
       [](const PanelInfo& p) { return AISize{p.position.h, p.position.v}; }, 40, 20},
      {"vertical step", [&] { palette->SetVerticalIncrement(21); }, [](const PanelInfo& p) { return p.increments; }, 0,
       8.4},
  };
  for (const Case& c : cases) {
    c.call();
    // The panel is read afresh after the call, as an earlier PanelInfo would still show the old
    // values.
    AISize got = c.received(Panel("Scaled"));
    EXPECT_DOUBLE_EQ(got.width, c.width) << c.what;
    EXPECT_DOUBLE_EQ(got.height, c.height) << c.what;
  }
  EXPECT_TRUE(palette->IsResizable());

  // Without a step, the user drags the panel to 121 x 81 host units: 302.5 x 202.5 pixels, cut
  // to 302 x 202, and the palette is laid out at that size.
  palette->SetVerticalIncrement(0);
  std::string error;
  ASSERT_TRUE(host.Dock().ResizeByUser("Scaled", AISize{121, 81}, &error)) << error;
  qVOADM::IADMRect bounds;
  palette->GetBoundsRect(bounds);
  EXPECT_EQ(bounds, (qVOADM::IADMRect{0, 0, 302, 202}));
  palette->GetLocalRect(bounds);
  EXPECT_EQ(bounds, (qVOADM::IADMRect{0, 0, 302, 202}));
  EXPECT_EQ(palette->width(), 302);
  EXPECT_EQ(palette->height(), 202);
  // The size grip is the 17-point square at the bottom right.
  palette->GetSizeGripSize(bounds);
  // 302 - 17 = 285 and 202 - 17 = 185; the far corner is that of the palette itself.
  EXPECT_EQ(bounds, (qVOADM::IADMRect{285, 185, 302, 202}));

  // The panel's place on the screen, read back: 1 left of its view and 32 above, in host units.
  palette->GetPaletteWidget()->move(40, 72);
  // The expected place is worked out from the geometry the widget reports, not from the numbers
  // passed to move. With the view at 40, 72 it would be 39 * 2.5 = 97.5, cut to 97, and 40 * 2.5 =
  // 100.
  const QRect view = palette->GetPaletteWidget()->geometry();
  int32_t x = 0, y = 0;
  ASSERT_TRUE(palette->GetPos(&x, &y));
  EXPECT_EQ(x, static_cast<int>((view.left() - 1) * 2.5));
  EXPECT_EQ(y, static_cast<int>((view.top() - 32) * 2.5));
  delete palette;
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Palettes, FirstPlacementIsTheGoldenSectionOfTheScreen) {
  // The point lies about 0.382 of the way along each side, counted from the rectangle's own
  // corner: 1440 * 0.382 is 550, and 25 + 875 * 0.382 is 359 once cut. An empty rectangle gives
  // the origin.
  EXPECT_EQ(VOADM_NonModalDialog::InitialPlacement(QRect(0, 25, 1440, 875)), QPoint(550, 359));
  EXPECT_EQ(VOADM_NonModalDialog::InitialPlacement(QRect()), QPoint(0, 0));
  auto* palette = new TestPalette();
  palette->Create("Placed", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 0);
  PanelInfo info = Panel("Placed");
  QPoint expected = VOADM_NonModalDialog::InitialPlacement(palette->screen()->availableGeometry());
  // No scale is set in this fixture, so host units equal pixels and the point arrives undivided.
  EXPECT_EQ(info.position.h, expected.x());
  EXPECT_EQ(info.position.v, expected.y());
  delete palette;
}

// The bundle's pictures as the test says they are.
std::vector<int32_t> gPictures;
// Hands out a picture only for the ids in gPictures; for others it returns 0 and leaves the buffer
// null. The four bytes are just the beginning of a PNG signature, not an image that could be
// drawn. The block comes from malloc and passes to the caller, and nothing here frees it.
size_t TestPictures(int32_t id, char** buffer) {
  *buffer = nullptr;
  if (std::find(gPictures.begin(), gPictures.end(), id) == gPictures.end()) return 0;
  *buffer = static_cast<char*>(std::malloc(4));
  std::memcpy(*buffer, "\x89PNG", 4);
  return 4;
}

TEST_F(Palettes, IconsUseTheLightAndDarkPicturesWhenTheBundleHasBoth) {
  qVOADM::VOADM_FrameworkServices services;
  services.loadPicture = TestPictures;
  qVOADM::VOADM_SetFrameworkServices(services);
  // Icon 16100 has its light picture at 17100 and its dark one at 18100, which is 1000 and 2000
  // higher. Both must exist to be used: with 17100 alone, the light and the dark list each fall
  // back to 16100. The last member says whether SharedResources keeps a record of the panel's
  // icons.
  struct Case {
    std::vector<int32_t> pictures;
    int32_t icon;
    uint32_t light, dark;
    bool png, registered;
  } cases[] = {
      {{17100, 18100}, 16100, 17100, 18100, true, true},
      {{17100}, 16100, 16100, 16100, true, true},
      {{}, 16100, 16100, 16100, true, true},
      {{}, 24000, 24000, 24000, false, false},  // the host's own picture: straight to the host
  };
  int n = 0;
  for (const Case& c : cases) {
    // The choice of pictures is made during Create, so the list must be set before it.
    gPictures = c.pictures;
    std::string name = "Icon " + std::to_string(n++);
    auto* palette = new TestPalette();
    palette->Create(name.c_str(), qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, c.icon);
    PanelInfo info = Panel(name);
    EXPECT_EQ(info.lightIcons, std::vector<uint32_t>{c.light}) << name;
    EXPECT_EQ(info.darkIcons, std::vector<uint32_t>{c.dark}) << name;
    EXPECT_EQ(info.iconsArePNG, c.png) << name;
    std::vector<uint32_t> light;
    EXPECT_EQ(VOADMQtManager::SharedResources::GetPanelIcons(palette->GetPanel(), &light, nullptr), c.registered);
    if (c.registered) {
      EXPECT_EQ(light, std::vector<uint32_t>{c.light});
    }
    // The reference is taken while the palette still exists and then serves only as a key: once
    // the palette is deleted, looking it up must find nothing.
    AIPanelRef panel = palette->GetPanel();
    delete palette;
    EXPECT_FALSE(VOADMQtManager::SharedResources::GetPanelIcons(panel, nullptr, nullptr));
  }
  // The host took every list block: none was freed twice or by the plug-in, and the reload
  // hands new ones over again.
  gPictures = {};
  auto* palette = new TestPalette();
  palette->Create("Reloaded", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 16100);
  VOADMQtManager::SharedResources::ReloadDynamicIcons();
  EXPECT_EQ(Panel("Reloaded").lightIcons, std::vector<uint32_t>{16100});
  delete palette;
  // The services are set for the whole process, so without this later tests would go on using the
  // loader above.
  qVOADM::VOADM_SetFrameworkServices({});
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Palettes, ASizeAskedForWhileThePanelIsShownReachesTheHostOnceLater) {
  auto* palette = new TestPalette();
  palette->Create("Deferred", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 0);
  // Set after Create, so notifications sent during creation cannot trigger it. The three sizes are
  // asked for inside the panel's procedure, where each must wait and the last one replaces those
  // before it.
  palette->onNotify = [palette](int kind) {
    if (kind != qVOADM::kADMPanelShownNotifier) return;
    palette->Size(300, 200);
    palette->Size(310, 210);
    palette->Size(320, 220);
  };
  // Creation may have logged size calls of its own, so the checks count from here.
  int before = SizeCalls("Deferred");
  std::string error;
  ASSERT_TRUE(host.Dock().ShowByUser("Deferred", true, &error)) << error;
  EXPECT_EQ(SizeCalls("Deferred"), before);
  EXPECT_TRUE(WaitFor([&] { return SizeCalls("Deferred") > before; }));
  // One more round of events gives a second deferred call the chance to turn up before exactly one
  // is claimed.
  QCoreApplication::processEvents();
  EXPECT_EQ(SizeCalls("Deferred"), before + 1);
  EXPECT_EQ(Panel("Deferred").size.width, 320);
  EXPECT_EQ(Panel("Deferred").size.height, 220);
  // Outside the procedure a size goes at once.
  palette->Size(330, 230);
  // No events are processed between the request and this check, so the call cannot have been
  // deferred.
  EXPECT_EQ(SizeCalls("Deferred"), before + 2);
  delete palette;
  EXPECT_EQ(host.App().ContextDepth(), 0);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Palettes, EveryProcedureRunsInsideOneBalancedContext) {
  auto* palette = new TestPalette(true);
  palette->build = [](TestPalette* p) { new VOADM_MenuEntry(p, "Only", false); };
  palette->Create("Procedures", qVOADM::kADMTabbedResizingFloatingDialogStyle, 1, 0);
  ASSERT_EQ(Panel("Procedures").stateCount, 2);
  // Drops what creation recorded, so that the lists below hold only the effects of the five user
  // actions. Both are cleared together to keep their sizes comparable.
  palette->kinds.clear();
  palette->contexts.clear();
  std::string error;
  ASSERT_TRUE(host.Dock().ShowByUser("Procedures", true, &error)) << error;
  ASSERT_TRUE(host.Dock().ResizeByUser("Procedures", AISize{260, 180}, &error)) << error;
  // States count from 1, so 2 is the second and last state of this panel, and GetCycleIndex must
  // report the same number afterwards.
  ASSERT_TRUE(host.Dock().ChangeStateByUser("Procedures", 2, &error)) << error;
  ASSERT_TRUE(host.Dock().PickFlyout("Procedures", "Only", &error)) << error;
  ASSERT_TRUE(host.Dock().ShowByUser("Procedures", false, &error)) << error;
  EXPECT_EQ(palette->kinds, (std::vector<int>{5, 1, 1, 4, 6}));
  EXPECT_EQ(palette->updates, 1);
  EXPECT_EQ(palette->clicked, std::vector<uint32_t>{1});
  for (int depth : palette->contexts) EXPECT_EQ(depth, 1);
  // Five notifications and one menu update make six. This also proves that the loop above had
  // depths to check and did not pass on an empty list.
  EXPECT_EQ(palette->contexts.size(), 6u);
  EXPECT_EQ(palette->GetCycleIndex(), 2);
  // The size procedure laid the palette out at the panel's size.
  EXPECT_EQ(palette->GetPaletteWidget()->width(), 260);
  EXPECT_EQ(palette->width(), 260);
  EXPECT_EQ(host.App().ContextDepth(), 0);
  delete palette;
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Palettes, ARefusedPanelLeavesAPaletteWhoseOperationsDoNothing) {
  // Must come before Create, which is where the host is asked for the panel.
  host.Dock().SetRefusesPanels(true);
  auto* palette = new TestPalette(true);
  palette->Create("Refused", qVOADM::kADMTabbedResizingFloatingDialogStyle, 1, 16100);
  EXPECT_FALSE(palette->HasPanel());
  // BuildItems never ran, so the palette has no menu although it was made with withMenu true.
  EXPECT_EQ(palette->builds, 0);
  EXPECT_EQ(palette->GetPaletteWidget(), nullptr);
  EXPECT_EQ(palette->GetMenu(), nullptr);
  palette->Show(true);
  EXPECT_FALSE(palette->IsVisible());
  palette->Size(300, 300);
  palette->Move(10, 10);
  palette->SetText("Other", false);
  palette->SetMinSize(10, 10);
  palette->SetVerticalIncrement(21);
  palette->SetCycleIndex(2);
  palette->SetIconResourceID(16100, 16100);
  // Filled with other values beforehand, so an empty rectangle afterwards shows that GetBoundsRect
  // wrote it and did not just return early. The title buffer below starts as "x" for the same
  // reason.
  qVOADM::IADMRect bounds{1, 2, 3, 4};
  palette->GetBoundsRect(bounds);
  EXPECT_EQ(bounds, qVOADM::IADMRect{});
  EXPECT_FALSE(palette->IsResizable());
  // Still the first state: the SetCycleIndex(2) above left no trace.
  EXPECT_EQ(palette->GetCycleIndex(), 1);
  char title[8] = "x";
  palette->GetText(title, sizeof title);
  EXPECT_STREQ(title, "");
  delete palette;
  EXPECT_TRUE(host.Dock().All().empty());
  // No call with a null panel reached the host.
  EXPECT_EQ(host.Violations(), 0);
}

// Puts a flyout level into short strings, such as "4 C" for an entry and "3-" for a separator.
// Submenus are not followed; a test passes their entries in separately.
std::vector<std::string> Texts(const std::vector<FlyoutEntryInfo>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(std::to_string(e.id) + (e.separator ? "-" : " " + e.text));
  return out;
}

TEST_F(Palettes, FlyoutEntriesGetIdsInOrderAndReachThePalette) {
  VOADM_MenuEntry *a = nullptr, *b = nullptr, *c = nullptr, *sub = nullptr, *inserted = nullptr;
  qVOADM::VOADM_TwoStateMenuEntry* two = nullptr;
  auto* palette = new TestPalette(true);
  // Runs inside Create, so the pointers are null until that call returns. Ids follow the order of
  // creation, not the order in the menu: "After A" is made sixth and gets 6, yet stands second.
  // The separator, made with a null text, uses up 3, and "Inner" draws 5 from the same count
  // although it sits in a submenu.
  palette->build = [&](TestPalette* p) {
    a = new VOADM_MenuEntry(p, "A", false);
    b = new VOADM_MenuEntry(p, "B", false);
    new VOADM_MenuEntry(p, nullptr, false);
    c = new VOADM_MenuEntry(p, "C", false);
    sub = new VOADM_MenuEntry(a->GetSubMenu(), "Inner", false);
    inserted = new VOADM_MenuEntry(p, a, "After A", false);
    new VOADM_MenuEntry(p, c, "After C", false);  // after the last entry: appended
    two = new qVOADM::VOADM_TwoStateMenuEntry(p, "Off", "On", false);
  };
  palette->Create("Flyout", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 0);
  ASSERT_NE(palette->GetMenu(), nullptr);
  EXPECT_EQ(a->GetID(), 1u);
  EXPECT_EQ(b->GetID(), 2u);
  EXPECT_EQ(c->GetID(), 4u);
  EXPECT_EQ(sub->GetID(), 5u);
  EXPECT_EQ(inserted->GetID(), 6u);
  b->Check(true);
  c->Enable(false);
  EXPECT_TRUE(b->IsChecked());
  EXPECT_FALSE(a->IsChecked());
  // Taken after Check and Enable, so it shows what the host received. With "After A" inserted and
  // the separator counted, B is at index 2 and C at index 4.
  std::vector<FlyoutEntryInfo> flyout = Panel("Flyout").flyout;
  EXPECT_EQ(Texts(flyout), (std::vector<std::string>{"1 A", "6 After A", "2 B", "3-", "4 C", "7 After C", "8 Off"}));
  EXPECT_TRUE(flyout[2].checked);
  EXPECT_FALSE(flyout[4].enabled);
  EXPECT_EQ(Texts(flyout[0].subMenu), std::vector<std::string>{"5 Inner"});

  std::string error;
  ASSERT_TRUE(host.Dock().ShowByUser("Flyout", true, &error));
  // "A > Inner" names an entry in a submenu by its path. The two-state entry has to be picked as
  // "Off" first and then as "On", because the first click changes its text; both clicks report id
  // 8.
  for (const char* entry : {"B", "A > Inner", "Off", "On"}) EXPECT_TRUE(host.Dock().PickFlyout("Flyout", entry, &error)) << error;
  EXPECT_EQ(palette->clicked, (std::vector<uint32_t>{2, 5, 8, 8}));
  EXPECT_EQ(Texts(Panel("Flyout").flyout).back(), "8 Off");  // clicked twice: the first text again
  EXPECT_FALSE(host.Dock().PickFlyout("Flyout", "C", &error));
  EXPECT_EQ(error, "the flyout entry 'C' of 'Flyout' is disabled");
  EXPECT_FALSE(host.Dock().PickFlyout("Flyout", "Nothing", &error));
  EXPECT_EQ(palette->clicked.size(), 4u);
  // An id no entry has is ignored.
  palette->GetMenu()->MenuClicked(99);
  EXPECT_EQ(palette->clicked.size(), 4u);

  // Inserting after an entry the host menu no longer holds gives id 0; its calls do nothing.
  sAIPanelFlyoutMenu->RemoveItem(palette->GetMenu()->GetHostMenu(), b->GetID());
  auto* orphan = new VOADM_MenuEntry(palette, b, "Orphan", false);
  EXPECT_EQ(orphan->GetID(), 0u);
  orphan->Check(true);
  EXPECT_FALSE(orphan->IsChecked());
  delete orphan;  // no menu holds it
  delete palette;
  EXPECT_EQ(host.Violations(), 0);
}

// An entry that tells when it goes.
struct CountedEntry : VOADM_MenuEntry {
  CountedEntry(VOADM_NonModalDialog* palette, const char* text, std::vector<uint32_t>* gone)
      : VOADM_MenuEntry(palette, text, false), gone(gone) {}
  CountedEntry(qVOADM::VOADM_SubMenu* menu, const char* text, std::vector<uint32_t>* gone)
      : VOADM_MenuEntry(menu, text, false), gone(gone) {}
  // The base part of the entry is still whole while this body runs, so GetID can be called here.
  ~CountedEntry() override { gone->push_back(GetID()); }
  // Not owned. The list belongs to the test and must outlive the palette, whose deletion writes to
  // it.
  std::vector<uint32_t>* gone;
};

TEST_F(Palettes, AGoingPaletteDeletesItsFlyoutEntriesFromTheHighestIdDown) {
  std::vector<uint32_t> gone;
  auto* palette = new TestPalette(true);
  palette->build = [&](TestPalette* p) {
    auto* first = new CountedEntry(p, "First", &gone);
    new CountedEntry(p, "Second", &gone);
    new CountedEntry(first->GetSubMenu(), "Inner", &gone);
    new CountedEntry(p, "Third", &gone);
  };
  palette->Create("Going", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 0);
  ASSERT_EQ(Texts(Panel("Going").flyout), (std::vector<std::string>{"1 First", "2 Second", "4 Third"}));
  delete palette;
  // "Inner" has id 3 and goes before "First", id 1, whose submenu holds it. A submenu's entry is
  // made after the entry it hangs on and so has the higher id, which means that going downwards
  // removes the contents before their holder.
  EXPECT_EQ(gone, (std::vector<uint32_t>{4, 3, 2, 1}));
  EXPECT_EQ(host.Violations(), 0);
}

TEST(PaletteUtilities, OnlyWebAddressesGoToTheBrowser) {
  struct Case {
    const char* url;
    bool web;
  } cases[] = {{"https://example.com/help", true}, {"http://example.com", true},  {"HTTPS://example.com", true},
               {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"/usr/bin/xterm", false},
               {"ftp://example.com", false},       {"https://", false},            {"", false}};
  for (const Case& c : cases) EXPECT_EQ(qVOADM::VOADMCocoaUtils::IsWebAddress(c.url), c.web) << c.url;
  // Refused addresses are reported as not opened.
  EXPECT_TRUE(qVOADM::VOADMCocoaUtils::openURLInBrowser("file:///etc/passwd"));
  EXPECT_TRUE(qVOADM::VOADMCocoaUtils::openURLInBrowser(nullptr));
}

}  // namespace
}  // namespace toolkit_test
