// A numeric field that may be empty, as a person works it: clicking in, clearing or typing, and
// leaving with Tab. Entering an empty field shows no value and units keep it empty; what is not a
// value when the person leaves (cleared or garbage) gives way to the value the field holds.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ToolkitFixture.h"
#include "VOADM_NumericEdit.h"

namespace toolkit_test {
namespace {

using qVOADM::VOADM_NumericEdit;

constexpr double kMillimetre = 2.834645669291339;

struct Field {
  Field() {
    edit = new VOADM_NumericEdit(&window, 0, 100 * kMillimetre, 1, false, -1);
    edit->SetUnits(3);
    edit->SetValue(10, 3);
    next = new TextEdit(&window);
    edit->SetBoundsRect(qVOADM::IADMRect{10, 10, 110, 30});
    next->SetBoundsRect(qVOADM::IADMRect{10, 40, 110, 60});
    window.resize(140, 80);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    next->setFocus(Qt::OtherFocusReason);  // the person has not come to the field yet
  }
  // The person leaves the window before it goes.
  ~Field() {
    window.hide();
    QApplication::processEvents();
  }
  QLineEdit* line() { return edit->findChild<QLineEdit*>(); }
  // Clicks into the field, selects all of it and replaces it by what is typed (nothing: cleared).
  void Type(const QString& text) {
    QTest::mouseClick(line(), Qt::LeftButton, Qt::NoModifier, line()->rect().center());
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClick(line(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(line(), Qt::Key_Backspace);
    else QTest::keyClicks(line(), text);
  }
  void Leave() {
    QTest::keyClick(line(), Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
  }
  WindowDialog window;
  VOADM_NumericEdit* edit = nullptr;
  TextEdit* next = nullptr;
};

TEST_F(Toolkit, AFieldThatMayBeEmpty) {
  struct Case {
    const char* name;
    bool allowEmpty;
    bool emptyBefore;     // the program emptied the field before the person came
    const char* typed;    // null: the person only clicks in
    const char* editing;  // shown while the person is in the field
    const char* left;     // shown once the person has left it
    double millimetres;
  } cases[] = {
      // Entering an empty field that may be empty shows no value...
      {"passed through", true, true, nullptr, "", "10 mm", 10},
      {"empty filled", true, true, "5", "5", "5 mm", 5},
      // ...where one that may not shows it at once.
      {"not allowed, passed through", false, true, nullptr, "10 mm", "10 mm", 10},
      // What is not a value gives way to the value when the person leaves.
      {"cleared", true, false, "", "", "10 mm", 10},
      {"garbage", true, false, "abc", "abc", "10 mm", 10},
      {"empty, garbage", true, true, "abc", "abc", "10 mm", 10},
      {"typed", true, false, "25", "25", "25 mm", 25},
      {"not allowed, cleared", false, false, "", "", "10 mm", 10},
  };
  for (const Case& c : cases) {
    Field field;
    field.edit->SetAllowEmpty(c.allowEmpty);
    if (c.emptyBefore) field.edit->SetTextKeepModifiedNoParse(QString());
    if (c.typed) {
      field.Type(QString::fromUtf8(c.typed));
    } else {
      QTest::mouseClick(field.line(), Qt::LeftButton, Qt::NoModifier, field.line()->rect().center());
      EXPECT_TRUE(field.edit->hasFocus()) << c.name;
      EXPECT_EQ(field.edit->isModified(), !c.allowEmpty) << c.name;  // only a parse that changed the text
    }
    EXPECT_EQ(field.line()->text().toStdString(), c.editing) << c.name;
    field.Leave();
    EXPECT_EQ(field.line()->text().toStdString(), c.left) << c.name;
    EXPECT_NEAR(field.edit->GetValue(3), c.millimetres, 1e-9) << c.name;
  }
}

TEST_F(Toolkit, TakingTheEmptyPermissionAwayShowsTheValueAgain) {
  Field field;
  field.edit->SetAllowEmpty(true);
  field.edit->SetTextKeepModifiedNoParse(QString());
  field.edit->SetUnits(4);  // another unit keeps an empty field empty
  EXPECT_EQ(field.line()->text(), QString());
  field.edit->SetAllowEmpty(false);
  EXPECT_EQ(field.line()->text(), QString("1 cm"));
}

}  // namespace
}  // namespace toolkit_test
