// Message dialogs answered by a person at the window: the texts shown, the button pressed, the
// result; the layout of their buttons; "Don't Show Again"; nothing shown without interaction;
// links in a message; the text input dialog.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ToolkitFixture.h"
#include "SystemLog.h"
#include "URLOpener.h"
#include "VOADM_MessageDialog.h"
#include "VOADM_PictureLabel.h"
#include "VOADM_TextInputDialog.h"
#include "VOADM_UserInteraction.h"
#include "kerbix/Preferences.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

// What a person saw in the dialog in front.
struct Seen {
  std::vector<std::string> labels;  // top to bottom
  std::vector<std::string> buttons;  // right to left
  std::vector<QRect> buttonRects;
  // Stays empty when no button in the dialog is the default one.
  std::string defaultButton;
  // Stays 0 when the dialog has no picture label.
  int iconID = 0;
  int width = 0;
  bool checkBox = false;
};

// Copies plain values out of the widgets, so the result can still be checked once the dialog has
// ended. Child order says nothing about position, so labels are sorted by their top edge and
// buttons by falling x: index 0 is the rightmost button.
Seen Look(QWidget* dialog) {
  Seen seen;
  std::vector<QLabel*> labels;
  for (QLabel* label : dialog->findChildren<QLabel*>()) labels.push_back(label);
  std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
  for (QLabel* label : labels) seen.labels.push_back(label->text().toStdString());
  std::vector<QPushButton*> buttons;
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) buttons.push_back(button);
  std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() > b->x(); });
  for (QPushButton* button : buttons) {
    seen.buttons.push_back(button->text().toStdString());
    seen.buttonRects.push_back(button->geometry());
    if (button->isDefault()) seen.defaultButton = button->text().toStdString();
  }
  if (auto* icon = dialog->findChild<VOADM_PictureLabel*>()) seen.iconID = icon->GetPictureID();
  seen.width = dialog->width();
  seen.checkBox = dialog->findChild<QCheckBox*>() != nullptr;
  return seen;
}

// Matches the whole text exactly and returns null when no button has it; Press turns that into a
// test failure.
QPushButton* ButtonNamed(QWidget* dialog, const char* text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == QString::fromUtf8(text)) return button;
  return nullptr;
}

// Once the dialog runs: look at it, then act on it as a person does.
void WhenShown(std::function<void(QWidget*)> act) {
  // Must be called before the dialog starts, since starting it blocks the caller: the timer then
  // fires inside the dialog's own event loop. The action is copied into the timer because this
  // function has returned by then. Locals the action captures by reference are still alive, as the
  // test is waiting in the dialog.
  QTimer::singleShot(0, [act] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    act(dialog);
  });
}

// The look comes before the click, because the click may end the dialog. Pass null for seen when
// only the click matters.
void Press(QWidget* dialog, const char* text, Seen* seen) {
  if (seen) *seen = Look(dialog);
  QPushButton* button = ButtonNamed(dialog, text);
  ASSERT_NE(button, nullptr) << text;
  QTest::mouseClick(button, Qt::LeftButton);
}

// The constructor itself runs the dialog and returns once it is answered, so WhenShown stands
// before it and GetResult after it. The empty second text makes no label and the null second
// button text makes no button, which is why both lists hold a single entry.
TEST_F(Toolkit, ACriticalMessageShowsItsTextAndEndsOnOK) {
  Seen seen;
  int result = -1;
  InHostMessage([&] {
    WhenShown([&](QWidget* dialog) { Press(dialog, "OK", &seen); });
    VOADM_CriticalMessageDialog dialog("The disk is full.", false, "", false, "OK", nullptr, true);
    result = dialog.GetResult();
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"The disk is full."}));
  EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(seen.defaultButton, "OK");
  EXPECT_EQ(seen.iconID, VOADM_Dialog::idCriticalErrorIcon);
  EXPECT_EQ(seen.width, VOADM_MessageDialog::kWidth);
}

TEST_F(Toolkit, AMessageWithAHeadingAndThreeButtonsAnswersTheButtonPressed) {
  // The result is the button's index in the constructor's arguments, not its place on screen:
  // "Don't Save" stands leftmost but answers 2.
  struct Case {
    const char* pressed;
    int result;
  } cases[] = {{"Save", 0}, {"Cancel", 1}, {"Don't Save", 2}};
  for (const Case& c : cases) {
    Seen seen;
    int result = -1;
    InHostMessage([&] {
      WhenShown([&](QWidget* dialog) { Press(dialog, c.pressed, &seen); });
      VOADM_MessageDialog dialog("Save the changes?", false, "They are lost otherwise.", false, "Save", "Cancel",
                                 "Don't Save", 0);
      result = dialog.GetResult();
    });
    EXPECT_EQ(result, c.result) << c.pressed;
    EXPECT_EQ(seen.labels, (std::vector<std::string>{"Save the changes?", "They are lost otherwise."}));
    EXPECT_EQ(seen.iconID, VOADM_Dialog::idPluginIcon);
    EXPECT_EQ(seen.defaultButton, "Save");
    // Button 0 rightmost at the margin, button 1 left of it at the same height, button 2 apart
    // at the left edge of the message.
    ASSERT_EQ(seen.buttons, (std::vector<std::string>{"Save", "Cancel", "Don't Save"}));
    // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge: a
    // button at x 100 that is 80 wide has right() 179 and ends at 180.
    EXPECT_EQ(seen.buttonRects[0].right() + 1, VOADM_MessageDialog::kWidth - VOADM_MessageDialog::kMargin);
    EXPECT_LT(seen.buttonRects[1].right(), seen.buttonRects[0].left());
    EXPECT_EQ(seen.buttonRects[1].center().y(), seen.buttonRects[0].center().y());
    EXPECT_EQ(seen.buttonRects[2].left(), VOADM_MessageDialog::kTextLeft);
  }
}

TEST_F(Toolkit, EscapeAnswersTheCancelButtonEvenWithoutOne) {
  struct Case {
    const char* button1;
    int result;
  } cases[] = {{"Cancel", 1}, {"", 1}};  // an empty second text makes no button, its index stays
  for (const Case& c : cases) {
    int result = -1;
    InHostMessage([&] {
      WhenShown([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
      VOADM_MessageDialog dialog("Go on?", false, "", false, "OK", c.button1, true);
      result = dialog.GetResult();
    });
    EXPECT_EQ(result, c.result) << c.button1;
  }
}

TEST_F(Toolkit, WithoutInteractionNoMessageDialogIsShown) {
  // Has to be set before the dialogs are constructed, as construction is what would show them.
  VOADM_SetInteractWithUser(false);
  bool shown = false;
  int plain = -1, optional = -1;
  InHostMessage([&] {
    // Should a dialog appear after all, this closes it, so the test fails on the flag instead of
    // waiting for a person to answer.
    QTimer::singleShot(0, [&] {
      if (QApplication::activeModalWidget()) {
        shown = true;
        QApplication::activeModalWidget()->close();
      }
    });
    VOADM_MessageDialog dialog("Go on?", false, "", false, "OK", "Cancel", true);
    plain = dialog.GetResult();
    VOADM_OptionalMessageDialog other("Go on?", false, "", false, "Yes", "No", "Later", "key", 0);
    optional = other.GetResult();
  });
  EXPECT_FALSE(shown);
  EXPECT_EQ(plain, 1);     // the cancel button's index
  EXPECT_EQ(optional, 2);
}

TEST_F(Toolkit, DontShowAgainIsStoredAndHonoured) {
  const std::string name = VOADM_OptionalMessageDialog::PreferenceName("BigFile");
  EXPECT_EQ(name, "plugin/DontShowWarningAgain/Orbane/BigFile");
  // Button 1 with the box on stores nothing; button 0 with it on does.
  struct Case {
    const char* pressed;
    bool tick;
    int result;
    // The order matters, because all cases share one key: the case that stores the mark must be
    // last, as the dialog is not shown again after it.
    bool stored;
  } cases[] = {{"Keep", true, 1, false}, {"Open", false, 0, false}, {"Open", true, 0, true}};
  for (const Case& c : cases) {
    Seen seen;
    int result = -1;
    InHostMessage([&] {
      WhenShown([&](QWidget* dialog) {
        auto* box = dialog->findChild<QCheckBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Don't Show Again");
        // Clicks 4 pixels from the left edge, on the box itself; the default click point is the
        // widget's centre, which depends on its width.
        if (c.tick) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        Press(dialog, c.pressed, &seen);
      });
      VOADM_OptionalMessageDialog dialog("The file is big.", false, "", false, "Open", "Keep", "BigFile", true);
      result = dialog.GetResult();
    });
    EXPECT_EQ(result, c.result) << c.pressed << c.tick;
    EXPECT_TRUE(seen.checkBox);
    // A missing preference and one stored as false both count as not stored; the value is read
    // only when there is one.
    auto stored = host.Prefs().Get("", name);
    EXPECT_EQ(stored.has_value() && std::get<bool>(*stored), c.stored) << c.pressed << c.tick;
  }
  // Marked: not shown again; the answer is the default button.
  bool shown = false;
  int result = -1;
  InHostMessage([&] {
    QTimer::singleShot(0, [&] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        shown = true;
        dialog->close();
      }
    });
    // Relies on the mark left by the last case above. The final argument is false here, which
    // makes "Keep" the default, so the answer is 1 although the dialog was last answered with
    // "Open", 0.
    VOADM_OptionalMessageDialog dialog("The file is big.", false, "", false, "Open", "Keep", "BigFile", false);
    result = dialog.GetResult();
  });
  EXPECT_FALSE(shown);
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(VOADM_OptionalMessageDialog::CanBeShown("BigFile"));
  EXPECT_TRUE(VOADM_OptionalMessageDialog::CanBeShown("Other"));
}

bool Logged(const std::string& line) {
  for (const std::string& logged : platform::SystemLogLines())
    if (logged == line) return true;
  return false;
}

TEST_F(Toolkit, LinksInAMessageOpenOnlyWebPages) {
  struct Case {
    const char* address;
    bool opened;
  } cases[] = {{"https://example.com/help?a=1;b=2", true},
               {"http://example.com/", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"x-program:run", false}};
  for (const Case& c : cases) {
    // Clears lines from earlier rounds and tests, so a match below can only come from this case.
    platform::ClearSystemLog();
    std::string message = std::string("See <a href=\"") + c.address + "\">the help</a>.";
    InHostMessage([&] {
      WhenShown([&](QWidget* dialog) {
        QLabel* link = nullptr;
        for (QLabel* label : dialog->findChildren<QLabel*>())
          if (label->text().contains("href=")) link = label;
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->textFormat(), Qt::RichText);
        // Sends the label's signal directly, so the test does not depend on where the link is
        // drawn within the text.
        emit link->linkActivated(QString::fromUtf8(c.address));
        Press(dialog, "OK", nullptr);
      });
      VOADM_MessageDialog dialog(message.c_str(), false, "", false, "OK", nullptr, true);
    });
    EXPECT_EQ(Logged(platform::OpenURLLogLine(c.address)), c.opened) << c.address;
  }
}

TEST_F(Toolkit, AMessageWithoutLinksShowsMarkupAsItStands) {
  Seen seen;
  InHostMessage([&] {
    WhenShown([&](QWidget* dialog) {
      for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().startsWith("<b>")) {
          // QLabel::text() returns the string as it was set in either format, so only the format
          // shows that the tags appear as characters. The label list checked at the end also
          // proves that this label existed.
          EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
      Press(dialog, "OK", &seen);
    });
    VOADM_MessageDialog dialog("<b>Layer</b> is locked.", false, "", false, "OK", nullptr, true);
  });
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"<b>Layer</b> is locked."}));
}

TEST_F(Toolkit, TheTextInputDialogTakesATextTheCheckAccepts) {
  // Refuses exactly "x" and accepts everything else, the empty text included; the button's
  // disabled state is what stops an empty text.
  auto refuseX = [](const char* text, void*) { return std::string(text) != "x"; };
  int code = -1;
  std::string entered;
  bool okEnabledWhenEmpty = true, stillOpenAfterRefusal = false;
  InHostMessage([&] {
    // Unlike the message dialogs, this one runs only when Modal is called, which leaves room to
    // set the check first.
    VOADM_TextInputDialog dialog("Name:", false, "", false);
    dialog.SetAcceptanceCheck(refuseX, nullptr);
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      ASSERT_NE(shown, nullptr);
      QLineEdit* edit = shown->findChild<QLineEdit*>();
      QPushButton* ok = ButtonNamed(shown, "OK");
      ASSERT_TRUE(edit && ok);
      okEnabledWhenEmpty = ok->isEnabled();
      QTest::keyClicks(edit, "x");
      QTest::mouseClick(ok, Qt::LeftButton);
      // After a refusal the text is left selected, so the typing that follows replaces it: the
      // result is "Cut", not "xCut".
      stillOpenAfterRefusal = shown->isVisible() && edit->selectedText() == "x";
      QTest::keyClicks(edit, "Cut");
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    code = dialog.Modal("", false);
    entered = dialog.GetEnteredText();
  });
  EXPECT_FALSE(okEnabledWhenEmpty);
  EXPECT_TRUE(stillOpenAfterRefusal);
  // Here 1 means OK, whereas in the message dialogs the first button answers 0.
  EXPECT_EQ(code, 1);
  EXPECT_EQ(entered, "Cut");
}

}  // namespace
}  // namespace toolkit_test
