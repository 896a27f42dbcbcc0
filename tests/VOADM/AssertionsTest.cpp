// Broken preconditions of the toolkit stop the program with a line that names the condition, the
// source file and the line, as the reports that users send know them.
#include <functional>
#include <string>

#include "IADMDrawer.h"
#include "ItemFixture.h"
#include "VOADM_TextEdit.h"

namespace toolkit_test {
namespace {

// The message as a regular expression that matches it literally.
std::string Literally(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

TEST_F(Toolkit, BrokenPreconditionsNameConditionFileAndLine) {
  WindowDialog dialog;
  KindItem item(&dialog, qVOADM::kADMLabelItem, "Cutting lines");
  item.SetText("Cutting lines", false);
  auto* edit = new qVOADM::VOADM_TextEdit(&dialog, "Job", false, false);
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    std::string message;  // the whole line up to the line number
  } cases[] = {
      {"item without parent", [] { KindItem orphan(nullptr, qVOADM::kADMLabelItem); },
       "Assertion failed: iParent, file Item.cpp, line 54"},
      {"wide text to translate", [&] { item.SetTextW(u"x", true); },
       "Assertion failed: localize == false, file Item.cpp, line 129"},
      {"untranslated text too long",
       [&] {
         char small[4];
         item.GetText(small, sizeof small, false);
       },
       "Assertion failed: (unsigned)maxsize > strlen( iUnlocalizedText ), file Item.cpp, line 176"},
      {"wide text untranslated",
       [&] {
         char16_t wide[8];
         item.GetTextW(wide, 8, false);
       },
       "Assertion failed: localized==true, file Item.cpp, line 198"},
      {"wide length untranslated", [&] { item.GetTextLengthW(false); },
       "Assertion failed: localized == true, file Item.cpp, line 225"},
      {"edit text untranslated",
       [&] {
         char buffer[16];
         edit->GetText(buffer, sizeof buffer, false);
       },
       "Assertion failed: localized, file Items.cpp, line 1653"},
      {"cursor the drawer does not know", [] { qVOADM::ADM2QtCursor(-99); },
       "Assertion failed: id == kADMFingerCursorID, file Drawer, line 1019"},
      {"alignment without marker",
       [] {
         qVOADM::IADMRect r{0, 0, 10, 10};
         VOADM_Item::AlignRectToRect(r, r, 0x3FF);
       },
       "Assertion failed: false, file Item, line "},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(c.breakIt(), Literally(c.message)) << c.what;
  }
}

}  // namespace
}  // namespace toolkit_test
