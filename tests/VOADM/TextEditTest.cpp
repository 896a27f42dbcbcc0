// Text fields typed into as a user types: the notifications each kind sends per key and on the
// final change, program changes that send none, the maximum length, selections and the search
// field's clear button.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "PluginKeyForwardBlocker.h"
#include "ToolkitFixture.h"
#include "VOADM_MultiLineTextEdit.h"
#include "VOADM_Properties.h"
#include "VOADM_TextEdit.h"
#include "kerbix/AppState.h"
#include "kerbix/Clock.h"

namespace toolkit_test {
namespace {

using qVOADM::IADMNotifier;
using qVOADM::VOADM_MultiLineTextEdit;
using qVOADM::VOADM_PasswordEdit;
using qVOADM::VOADM_SearchEdit;
using qVOADM::VOADM_TextEdit;

// An edit kind that records every notification it is handed before handling it as its kind does.
template <class Edit>
struct Recorded : Edit {
  // The base is built before the pointer is stored, and a virtual call made while it is being
  // built does not reach this Notify, so the list holds only what arrives after construction.
  template <class... Args>
  explicit Recorded(std::vector<int>* kinds, Args&&... args) : Edit(std::forward<Args>(args)...), kinds(kinds) {}
  void Notify(IADMNotifier& notifier) override {
    kinds->push_back(notifier.GetNotifierType());
    Edit::Notify(notifier);
  }
  std::vector<int>* kinds;
};

// TypingText is no class of its own: it is the Text edit with fNotifyWhileTyping switched on, so
// five kinds cover four classes.
enum class Kind { Text, TypingText, Password, Search, MultiLine };

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind; the "?" is for a value outside the enum.
const char* Name(Kind kind) {
  switch (kind) {
    case Kind::Text: return "text";
    case Kind::TypingText: return "text notifying while typing";
    case Kind::Password: return "password";
    case Kind::Search: return "search";
    case Kind::MultiLine: return "multi-line";
  }
  return "?";
}

// A modal dialog with the edit under test and a second field to move the focus to.
class EditDialog : public qVOADM::VOADM_ModalDialog {
 public:
  explicit EditDialog(Kind kind) : kind(kind) {}
  // Both field pointers are null until this has run, so a test calls Init, or lets Modal build the
  // items, before it touches them. The kind has to be known by then, which is why the constructor
  // takes it.
  void BuildItems() override {
    switch (kind) {
      case Kind::Text:
      case Kind::TypingText: {
        auto* text = new Recorded<VOADM_TextEdit>(&kinds, this, "", false, false);
        text->fNotifyWhileTyping = kind == Kind::TypingText;
        edit = text;
        break;
      }
      case Kind::Password: edit = new Recorded<VOADM_PasswordEdit>(&kinds, this); break;
      case Kind::Search: edit = new Recorded<VOADM_SearchEdit>(&kinds, this, "Find"); break;
      case Kind::MultiLine: edit = new Recorded<VOADM_MultiLineTextEdit>(&kinds, this, "", false, false); break;
    }
    edit->GetWidget()->setGeometry(10, 10, 200, 24);
    // The second field gets no recorder. It is there to take the focus, because losing the focus
    // is what ends an edit in the first one.
    other = new TextEdit(this);
    other->setGeometry(10, 50, 200, 24);
  }
  void OnItemChanged(VOADM_Item* item) override {
    // The second field loses the focus in these tests too, and whatever it reports must not enter
    // the count.
    if (item == edit) ++changes;
  }
  // Password and search edits take the first branch, being line edits by inheritance; the
  // multi-line edit is not one and needs its own cast. The buffer holds 63 bytes and the
  // terminator, ample for the short texts used here.
  std::string Text() {
    char buffer[64];
    if (auto* line = dynamic_cast<VOADM_TextEdit*>(edit)) line->GetText(buffer, sizeof buffer, true);
    else dynamic_cast<VOADM_MultiLineTextEdit*>(edit)->GetText(buffer, sizeof buffer, true);
    return buffer;
  }
  // Declaring this overload hides the dialog's own SetText, which sets the dialog's text and not
  // the field's; the using declaration after it brings that one back.
  void SetText(const char* text) {
    if (auto* line = dynamic_cast<VOADM_TextEdit*>(edit)) line->SetText(text, false, false);
    else dynamic_cast<VOADM_MultiLineTextEdit*>(edit)->SetText(text, false, false);
  }
  using VOADM_ModalDialog::SetText;

  Kind kind;
  VOADM_Item* edit = nullptr;
  TextEdit* other = nullptr;
  std::vector<int> kinds;
  int changes = 0;
};

// The user clicks into the field, as a person moves the focus.
void ClickInto(QWidget* widget) {
  // A click moves the focus only if the widget's window is the active one, so callers activate the
  // window first. Processing events afterwards delivers what the focus change has queued.
  QTest::mouseClick(widget, Qt::LeftButton);
  QApplication::processEvents();
}

// Typed one character a key, whatever its encoding.
void Type(QWidget* widget, const QString& text) {
  // The key code is unknown and the text carries the character, so letters outside ASCII need no
  // key of their own. One event goes out per UTF-16 unit, so a character outside the basic plane
  // would arrive as two halves.
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

int Count(const std::vector<int>& kinds, int kind) { return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind)); }

TEST_F(Toolkit, TypingIntoEachEditNotifiesPerKeyAndOnceWhenDone) {
  // The two numbers differ because Notify hears of each key while the dialog hears only from kinds
  // that report while typing. For "abc" a plain text edit gives 0 dialog changes and 3 notices, a
  // search edit 3 and 3; leaving the field then adds one change, making 1 and 4.
  struct Case {
    Kind kind;
    int changesAfterTyping;  // OnItemChanged calls while typing "abc"
    int typingNotifies;      // kind 3 handed to Notify
  } cases[] = {
      {Kind::Text, 0, 3}, {Kind::TypingText, 3, 3}, {Kind::Password, 0, 3}, {Kind::Search, 3, 3},
      {Kind::MultiLine, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.kind));
    InHostMessage([&] {
      EditDialog dialog(c.kind);
      // Minus one marks a step that never ran. Starting from 0 would let the kinds that expect no
      // change while typing pass without a key being sent.
      int changesTyped = -1, changesDone = -1, changesAgain = -1, changesSet = -1;
      std::vector<int> kindsTyped;
      std::string typed, set;
      // Modal does not return until the dialog ends, so the user's steps are queued beforehand and
      // run inside its event loop. They only take readings; the expectations follow once Modal is
      // back.
      Later([&] {
        QApplication::setActiveWindow(&dialog);
        ClickInto(dialog.edit->GetWidget());
        QTest::keyClicks(dialog.edit->GetWidget(), "abc");
        QApplication::processEvents();  // the multi-line edit's queued selection notices
        changesTyped = dialog.changes;
        // A copy, because the list keeps growing: the final change adds its own notice later, and
        // the check that typing alone sends none needs the state as it is now.
        kindsTyped = dialog.kinds;
        typed = dialog.Text();
        ClickInto(dialog.other);  // the final change
        changesDone = dialog.changes;
        ClickInto(dialog.edit->GetWidget());
        ClickInto(dialog.other);  // left again without typing
        changesAgain = dialog.changes;
        dialog.SetText("set by the program");
        // Gives a queued notice the chance to arrive before the count is read; without this turn
        // of the loop a late one would go unseen.
        QApplication::processEvents();
        changesSet = dialog.changes;
        set = dialog.Text();
        // Ends the loop that Modal is running; without it the test would hang.
        dialog.EndModal(1);
      });
      dialog.Modal("Edits", false);
      EXPECT_EQ(typed, "abc");
      EXPECT_EQ(changesTyped, c.changesAfterTyping);
      EXPECT_EQ(Count(kindsTyped, qVOADM::kADMIntermediateChangedNotifier), c.typingNotifies);
      EXPECT_EQ(Count(kindsTyped, qVOADM::kADMUserChangedNotifier), 0);
      EXPECT_EQ(changesDone, c.changesAfterTyping + 1);
      // Counted over the whole run, so neither the second visit to the field nor the program's
      // text may add another.
      EXPECT_EQ(Count(dialog.kinds, qVOADM::kADMUserChangedNotifier), 1);
      EXPECT_EQ(changesAgain, changesDone);
      EXPECT_EQ(changesSet, changesDone);
      EXPECT_EQ(set, "set by the program");
    });
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Toolkit, ThePasswordEditHidesWhatIsTyped) {
  InHostMessage([&] {
    EditDialog dialog(Kind::Password);
    // Init builds the items without running a modal loop. That is enough here, since QTest hands
    // the key events straight to the widget.
    dialog.Init();
    auto* edit = dynamic_cast<VOADM_PasswordEdit*>(dialog.edit);
    QTest::keyClicks(edit, "secret");
    EXPECT_EQ(edit->GetInputText(), "secret");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_NE(edit->displayText(), QString("secret"));
  });
}

TEST_F(Toolkit, TheMaximumLengthCountsCharactersNotBytes) {
  InHostMessage([&] {
    EditDialog dialog(Kind::Text);
    dialog.Init();
    auto* edit = dynamic_cast<VOADM_TextEdit*>(dialog.edit);
    edit->SetMaxTextLength(4);
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and "\x9Fe" would be read as one oversized value. Five characters are typed against a limit
    // of four, so the last is refused.
    Type(edit, QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
    EXPECT_EQ(edit->GetInputText(), "Gr\xC3\xBC\xC3\x9F");  // four characters, six bytes
    char buffer[16];
    edit->GetText(buffer, sizeof buffer, true);
    EXPECT_STREQ(buffer, "Gr\xC3\xBC\xC3\x9F");
    // The size includes the terminator. Five bytes would hold G, r, both bytes of the third letter
    // and only the first byte of the fourth; half a character is not valid UTF-8, so four bytes
    // are returned.
    edit->GetText(buffer, 6, true);  // room for five bytes: the cut character goes
    EXPECT_STREQ(buffer, "Gr\xC3\xBC");
    // A program's text longer than the limit is cut to it as well.
    edit->SetText("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", false, false);
    // Five euro signs of three bytes each, 15 bytes, come down to four signs or 12 bytes. A limit
    // counted in bytes would have left just one.
    EXPECT_EQ(edit->GetInputText(), "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
  });
}

TEST_F(Toolkit, SelectionsSetByTheProgramAreQuietAndTheUsersAreReported) {
  for (Kind kind : {Kind::Text, Kind::MultiLine}) {
    SCOPED_TRACE(Name(kind));
    InHostMessage([&] {
      EditDialog dialog(kind);
      dialog.Init();
      dialog.show();
      QApplication::processEvents();
      // Building and showing the dialog may already have sent notices; only those from here on
      // matter.
      dialog.kinds.clear();
      dialog.SetText("abcdef");
      QString selected;
      if (auto* line = dynamic_cast<VOADM_TextEdit*>(dialog.edit)) {
        // The two classes read their second number differently. Here 1 and 3 select the three
        // characters from offset 1, "bcd"; the multi-line edit takes an end one past the last
        // character and needs 1 and 4 for the same text.
        line->SetSelectionRange(1, 3);
        selected = line->selectedText();
      } else {
        auto* multi = dynamic_cast<VOADM_MultiLineTextEdit*>(dialog.edit);
        multi->SetSelectionRange(1, 4);
        int start = -1, end = -1;
        multi->GetSelectionRange(start, end);
        EXPECT_EQ(start, 1);
        EXPECT_EQ(end, 4);
        selected = multi->textCursor().selectedText();
      }
      // The multi-line edit queues its selection notices, so a zero count means something only
      // after the queue has been emptied.
      QApplication::processEvents();
      EXPECT_EQ(selected, QString("bcd"));
      EXPECT_EQ(Count(dialog.kinds, qVOADM::kADMTextSelectionChangedNotifier), 0);
      // Shift with an arrow key changes the selection as a user would. The number of notices per
      // key is left open, hence at least one, and the text is untouched, so the dialog hears of no
      // change.
      QTest::keyClick(dialog.edit->GetWidget(), Qt::Key_Right, Qt::ShiftModifier);
      QApplication::processEvents();
      EXPECT_GE(Count(dialog.kinds, qVOADM::kADMTextSelectionChangedNotifier), 1);
      EXPECT_EQ(dialog.changes, 0);
    });
  }
}

TEST_F(Toolkit, TabIntoAMultiLineFieldSelectsAllOfItUnlessToldToKeepTheSelection) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping" : "selecting all");
    InHostMessage([&] {
      EditDialog dialog(Kind::MultiLine);
      dialog.Init();
      dialog.show();
      dialog.activateWindow();
      // Tab moves the focus only in an active window. An ASSERT inside the lambda leaves the
      // lambda alone, so the other case still runs after a failure.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      auto* multi = dynamic_cast<VOADM_MultiLineTextEdit*>(dialog.edit);
      multi->SetKeepSelection(keep);
      dialog.SetText("abcdef");
      multi->SetSelectionRange(1, 3);
      // The focus has to start in the second field and come back by Tab, because the reason for
      // the focus change decides whether everything is selected. The multi-line edit was built
      // first, so Tab wraps round to it.
      dialog.other->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(dialog.other, Qt::Key_Tab);
      ASSERT_TRUE(multi->hasFocus());
      EXPECT_EQ(multi->textCursor().selectedText(), QString(keep ? "bc" : "abcdef"));
    });
  }
}

TEST_F(Toolkit, PlaceholdersAreSetAndCleared) {
  InHostMessage([&] {
    EditDialog text(Kind::Text), multi(Kind::MultiLine), search(Kind::Search);
    text.Init();
    multi.Init();
    search.Init();
    // The search edit takes its placeholder from the constructor. The cast goes sideways from the
    // item base to the widget base, which works because the object is both.
    EXPECT_EQ(dynamic_cast<QLineEdit*>(search.edit)->placeholderText(), QString("Find"));
    auto* line = dynamic_cast<VOADM_TextEdit*>(text.edit);
    auto* lines = dynamic_cast<VOADM_MultiLineTextEdit*>(multi.edit);
    line->SetPlaceholderText("Name", true);  // no translation: the text itself
    lines->SetPlaceholderText("Notes", false);
    EXPECT_EQ(line->placeholderText(), QString("Name"));
    EXPECT_EQ(lines->placeholderText(), QString("Notes"));
    line->ClearPlaceholderText();
    lines->ClearPlaceholderText();
    EXPECT_TRUE(line->placeholderText().isEmpty());
    EXPECT_TRUE(lines->placeholderText().isEmpty());
  });
}

TEST_F(Toolkit, ReadOnlyEditsHaveTheirOwnKindAndTakeNoTyping) {
  InHostMessage([&] {
    EditDialog dialog(Kind::Text);
    dialog.Init();
    // The last constructor argument makes an edit read-only. Both are stack objects declared after
    // the dialog, so they go before it; a Qt parent that went first would delete its children
    // itself.
    VOADM_TextEdit line(&dialog, "fixed", false, true);
    VOADM_MultiLineTextEdit lines(&dialog, "fixed", false, true);
    EXPECT_TRUE(line.IsItemType(qVOADM::kADMReadOnlyTextEditItem));
    EXPECT_TRUE(lines.IsItemType(qVOADM::kADMReadOnlyMultiLineTextEditItem));
    EXPECT_TRUE(dialog.edit->IsItemType(qVOADM::kADMTextEditItem));
    QTest::keyClicks(&line, "x");
    QTest::keyClicks(&lines, "x");
    EXPECT_EQ(line.GetInputText(), "fixed");
    EXPECT_EQ(lines.GetInputText(), "fixed");
    EXPECT_EQ(line.property("_voadm_kind").toString(), QString("edit"));
  });
}

TEST_F(Toolkit, GettingAnUntranslatedTextOfAnEditStops) {
  InHostMessage([&] {
    EditDialog dialog(Kind::Text);
    dialog.Init();
    char buffer[8];
    // The statement runs in a separate process that must die with "localized" in its error output,
    // so the test's own process carries on with its dialog intact.
    EXPECT_DEATH(dynamic_cast<VOADM_TextEdit*>(dialog.edit)->GetText(buffer, sizeof buffer, false), "localized");
  });
}

// A palette-like window whose calls come from the host's run loop.
class EditWindow : public WindowDialog {
 public:
  explicit EditWindow(Kind kind) : kind(kind) {}
  void BuildItems() override {
    if (kind == Kind::Search) edit = new Recorded<VOADM_SearchEdit>(&kinds, this, nullptr);
    else edit = new Recorded<VOADM_TextEdit>(&kinds, this, "", false, false);
    edit->setGeometry(10, 10, 200, 24);
  }
  void OnItemChanged(VOADM_Item*) override {
    ++changes;
    // The depth is taken during the call, since a context pushed for it is popped again by the
    // time the test can look. The host pointer must therefore be set before the first change.
    depths.push_back(host->App().ContextDepth());
  }
  Kind kind;
  VOADM_TextEdit* edit = nullptr;
  kerbix_host::Host* host = nullptr;
  std::vector<int> kinds, depths;
  int changes = 0;
};

TEST_F(Toolkit, TheSearchFieldsClearReachesTheDialogThroughNotify) {
  // Once in a modal dialog (inside the host message, no push), once from the run loop (pushed).
  InHostMessage([&] {
    EditDialog dialog(Kind::Search);
    dialog.Init();
    dialog.show();
    auto* search = dynamic_cast<VOADM_SearchEdit*>(dialog.edit);
    // Visibility is asked relative to the field, so the answer depends on the button's own hidden
    // state and not on whether the window is on screen.
    EXPECT_FALSE(search->GetClearButton()->isVisibleTo(search));
    QTest::keyClicks(search, "ab");
    EXPECT_TRUE(search->GetClearButton()->isVisibleTo(search));
    // Typing already counts once per key in a search edit, so the clear is measured as one more
    // than this number.
    int typed = dialog.changes;
    dialog.kinds.clear();
    QTest::mouseClick(search->GetClearButton(), Qt::LeftButton);
    EXPECT_EQ(search->GetInputText(), "");
    EXPECT_FALSE(search->GetClearButton()->isVisibleTo(search));
    EXPECT_EQ(dialog.changes, typed + 1);
    EXPECT_EQ(Count(dialog.kinds, qVOADM::kADMUserChangedNotifier), 1);
    search->clearSearch();  // an empty field: nothing
    EXPECT_EQ(dialog.changes, typed + 1);
    EXPECT_EQ(host.App().ContextDepth(), 0);
  });

  // Built outside a host message on purpose: the queued action runs from the host's loop when it
  // is pumped, and that is the case in which a context has to be pushed.
  auto* window = new EditWindow(Kind::Search);
  window->host = &host;
  window->Init();
  window->show();
  Later([&] {
    QTest::keyClicks(window->edit, "x");
    // Typing "x" has recorded a notice and a depth of its own; once they are dropped, the expected
    // single depth of 1 belongs to the clear.
    window->kinds.clear();
    window->depths.clear();
    QTest::mouseClick(dynamic_cast<VOADM_SearchEdit*>(window->edit)->GetClearButton(), Qt::LeftButton);
  });
  host.Loop().Pump();
  EXPECT_EQ(Count(window->kinds, qVOADM::kADMUserChangedNotifier), 1);
  EXPECT_EQ(window->depths, std::vector<int>{1});
  EXPECT_EQ(host.App().ContextDepth(), 0);
  delete window;
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Toolkit, OnAPaletteReturnEndsTheEditAndGivesUpTheFocus) {
  auto* window = new EditWindow(Kind::Text);
  window->setProperty(qVOADM::property::kOnNonModalDialog, true);
  window->host = &host;
  window->Init();
  window->show();
  // Each starts as the opposite of what is expected, so an action that never ran fails the test.
  bool focusedBefore = false, focusedAfter = true;
  int blocked = -1;
  Later([&] {
    QApplication::setActiveWindow(window);
    window->edit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    focusedBefore = window->edit->hasFocus();
    blocked = VOADMQtManager::PluginKeyForwardBlocker::Instance().BlockCount();
    QTest::keyClicks(window->edit, "x");
    QTest::keyClick(window->edit, Qt::Key_Return);
    QApplication::processEvents();
    focusedAfter = window->edit->hasFocus();
  });
  host.Loop().Pump();
  EXPECT_TRUE(focusedBefore);
  EXPECT_EQ(blocked, 1);  // keys typed into the field stay with it
  EXPECT_FALSE(focusedAfter);
  // A line edit can finish both on Return and on losing the focus, and here the two follow each
  // other; the dialog must hear of one change only.
  EXPECT_EQ(window->changes, 1);
  EXPECT_EQ(VOADMQtManager::PluginKeyForwardBlocker::Instance().BlockCount(), 0);
  delete window;
}

// A field deleted while it has the focus gets no focus-out of its own (Qt's widget part alone sees
// the focus go); a window that goes hides first, which moves the focus out of the field.
TEST_F(Toolkit, AFieldThatGoesWhileFocusedGivesTheHostItsKeysBack) {
  // With the field alone deleted, the block count is read while the window still stands, so the
  // drop to 0 comes from the field's own end. The window is deleted only after that reading.
  struct Case {
    const char* name;
    bool fieldAlone;  // the field is deleted, its window stays
  } cases[] = {{"the field", true}, {"its window", false}};
  for (const Case& c : cases) {
    auto* window = new EditWindow(Kind::Text);
    window->host = &host;
    window->Init();
    window->show();
    QApplication::setActiveWindow(window);
    window->edit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(window->edit->hasFocus()) << c.name;
    EXPECT_EQ(VOADMQtManager::PluginKeyForwardBlocker::Instance().BlockCount(), 1) << c.name;
    if (c.fieldAlone) delete window->edit;
    else delete window;
    EXPECT_EQ(VOADMQtManager::PluginKeyForwardBlocker::Instance().BlockCount(), 0) << c.name;
    if (c.fieldAlone) delete window;
  }
}

TEST_F(Toolkit, TheMultiLineEditZoomsItsFontByKeys) {
  InHostMessage([&] {
    EditDialog dialog(Kind::MultiLine);
    dialog.Init();
    QWidget* edit = dialog.edit->GetWidget();
    QFont font = edit->font();
    // A pixel size is set explicitly because a font sized in points reports -1 for it. Starting at
    // 2 brings the lower bound within a few keys: one step up gives 3, then three steps down give
    // 2, 1 and 1 again.
    font.setPixelSize(2);
    edit->setFont(font);
    QTest::keyClick(edit, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(edit->font().pixelSize(), 3);
    QTest::keyClick(edit, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(edit->font().pixelSize(), 1);
    EXPECT_EQ(dynamic_cast<VOADM_MultiLineTextEdit*>(dialog.edit)->GetInputText(), "");  // the keys typed nothing
  });
}

}  // namespace
}  // namespace toolkit_test
