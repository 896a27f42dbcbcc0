// Groups aligned to an item by their inner rectangle, the native window behind a widget, web
// addresses handed to the system's opener, and texts read back from items and palettes in the
// user's language, cut only between whole characters.
#include <QApplication>
#include <QCoreApplication>
#include <QWindow>

#include <cstdlib>
#include <string>

#include "ItemFixture.h"
#include "SystemLog.h"
#include "URLOpener.h"
#include "VOADMCocoaUtils.h"
#include "VOADM_Group.h"
#include "VOADM_NonModalDialog.h"

namespace toolkit_test {
namespace {

using qVOADM::IADMRect;
using qVOADM::VOADM_Group;

IADMRect Bounds(VOADM_Item& item) {
  IADMRect r;
  item.GetBoundsRect(r);
  return r;
}

TEST_F(Toolkit, AGroupAlignsItsInnerRectangleToTheItem) {
  // A group at (0, 0, 200, 100) and an item at (20, 50, 120, 70) beside it. The inner rectangle
  // is 11 in from the sides and bottom and 21 from the top in modal dialogs, 6 and 9 on palettes.
  struct Case {
    bool palette;
    int32_t flags;
    IADMRect bounds;
  } cases[] = {
      {false, qVOADM::kADMSameTop, {0, 29, 200, 100}},
      {false, qVOADM::kADMSameLeft, {9, 0, 200, 100}},
      {false, qVOADM::kADMSameBottom, {0, 0, 200, 81}},
      {false, qVOADM::kADMSameTop | qVOADM::kADMSameRight, {0, 29, 131, 100}},
      {true, qVOADM::kADMSameTop, {0, 41, 200, 100}},
      {true, qVOADM::kADMSameRight, {0, 0, 126, 100}},
  };
  for (const Case& c : cases) {
    WindowDialog modal;
    PaletteWindow palette;
    VOADM_ItemParent* dialog = c.palette ? static_cast<VOADM_ItemParent*>(&palette) : &modal;
    auto* group = new VOADM_Group(dialog, "Marks", false);
    group->SetBoundsRect(IADMRect{0, 0, 200, 100});
    KindItem item(dialog, qVOADM::kADMLabelItem, "Size");
    item.SetBoundsRect(IADMRect{20, 50, 120, 70});
    item.AlignGroup(group, c.flags);
    EXPECT_EQ(Bounds(*group), c.bounds) << std::hex << c.flags << (c.palette ? " palette" : " modal");
    IADMRect inner;
    group->GetInnerRectangle(inner);
    if (c.flags & 0x80) {
      EXPECT_EQ(inner.top, 50);
    }
  }
}

TEST_F(Toolkit, AWindowGetsItsNativeWindowMadeWhenAskedForIt) {
  for (bool siblingsBefore : {false, true}) {
    WindowDialog window;
    auto* inside = new QWidget(&window);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblingsBefore);
    ASSERT_EQ(window.windowHandle(), nullptr);
    // From inside a window that has none: nothing is made.
    EXPECT_EQ(qVOADM::VOADMCocoaUtils::getWrappingNativeWindow(inside), nullptr);
    EXPECT_EQ(window.windowHandle(), nullptr);
    EXPECT_FALSE(inside->testAttribute(Qt::WA_NativeWindow));
    // The window itself: its native window is made (this system's windows have no AppKit
    // counterpart, so the answer stays null).
    qVOADM::VOADMCocoaUtils::getWrappingNativeWindow(&window);
    EXPECT_NE(window.windowHandle(), nullptr);
    EXPECT_FALSE(inside->testAttribute(Qt::WA_NativeWindow));
    EXPECT_EQ(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings), siblingsBefore);
  }
  EXPECT_EQ(qVOADM::VOADMCocoaUtils::getWrappingNativeWindow(nullptr), nullptr);
}

TEST_F(Toolkit, WebAddressesGoToTheSystemsOpener) {
  const std::string address = "https://www.orbane.com/kerbix?lang=pt";
  platform::ClearSystemLog();
  EXPECT_FALSE(qVOADM::VOADMCocoaUtils::openURLInBrowser(address.c_str()));
  std::vector<std::string> log = platform::SystemLogLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Open URL: " + address);
  // Refused addresses reach nobody.
  platform::ClearSystemLog();
  EXPECT_TRUE(qVOADM::VOADMCocoaUtils::openURLInBrowser("file:///etc/passwd"));
  EXPECT_TRUE(platform::SystemLogLines().empty());
}

// The plug-in started for a user whose first language is Portuguese.
class InPortuguese : public Toolkit {
 protected:
  void SetUp() override {
    setenv("LANGUAGE", "pt", 1);
    Toolkit::SetUp();
    gPluginObject->RegisterUISuitesForAcquire();
    ASSERT_EQ(gPluginObject->AcquireSuites(), 0);
  }
};

// "Score" is "Marca\xC3\xA7\xC3\xA3o" (Marcação, 10 bytes) in the bundle's Portuguese texts.
struct CutCase {
  size_t size;
  const char* text;
};
const CutCase kCuts[] = {
    {64, "Marca\xC3\xA7\xC3\xA3o"}, {11, "Marca\xC3\xA7\xC3\xA3o"}, {10, "Marca\xC3\xA7\xC3\xA3"},
    {7, "Marca"},  // the 6th byte begins "ç": the whole character goes
    {6, "Marca"},  {8, "Marca\xC3\xA7"}, {1, ""},
};

TEST_F(InPortuguese, AnItemGivesItsTranslatedTextBackInWholeCharacters) {
  WindowDialog dialog;
  KindItem item(&dialog, qVOADM::kADMLabelItem);
  item.SetText("Score", true);
  EXPECT_EQ(item.text(), QString::fromUtf8("Marca\xC3\xA7\xC3\xA3o"));
  for (const CutCase& c : kCuts) {
    char buffer[64];
    item.GetText(buffer, c.size, true);
    EXPECT_STREQ(buffer, c.text) << c.size;
  }
  char untranslated[64];
  item.GetText(untranslated, sizeof untranslated, false);
  EXPECT_STREQ(untranslated, "Score");
}

TEST_F(InPortuguese, APaletteGivesItsTranslatedTitleBackInWholeCharacters) {
  struct Palette : qVOADM::VOADM_NonModalDialog {};
  auto* palette = new Palette();
  palette->Create("Score", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 0);
  ASSERT_TRUE(palette->HasPanel());
  for (const CutCase& c : kCuts) {
    char buffer[64];
    palette->GetText(buffer, c.size);
    EXPECT_STREQ(buffer, c.text) << c.size;
  }
  delete palette;
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
}  // namespace toolkit_test
