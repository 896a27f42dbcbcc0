// List boxes in a running modal dialog: entries of every kind chosen by the scripted user and by
// real mouse events, the direct and the queued notifications, the delayed selection of multiple
// lists, entries that take clicks themselves, and who deletes the entries.
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>
#include <sstream>

#include "Qel_AIMenu.h"
#include "ToolkitFixture.h"
#include "VOADM_DelayedSelectionModel.h"
#include "VOADM_ListBox.h"
#include "VOADM_ListEntry.h"
#include "VOADM_ListSeparator.h"
#include "VOADM_TabListBox.h"
#include "VOADM_TabListEntry.h"
#include "VOADM_TextPushButton.h"
#include "VOADM_Tracker.h"
#include "kerbix/JobScript.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

// Runs list boxes inside modal dialogs, driven either by a job script or by callbacks that act
// while the dialog is open. ListsDialog counts the direct and the queued notifications for each
// item, so tests can tell whether, when and how often a list reported. Callbacks are handed to
// Later before Modal is called, because Modal holds the caller until EndModal, which is why they
// finish with EndModal. Several tests collect failure texts inside the callback and check them
// after the dialog has closed. The counter here is raised by entry destructors and must be reset
// by the test that reads it.
int sEntriesDeleted = 0;

struct CountedEntry : VOADM_ListEntry {
  CountedEntry(VOADM_ListBox* list, const char* text) : VOADM_ListEntry(list, text) {}
  ~CountedEntry() override { ++sEntriesDeleted; }
};

// Takes every press on its row itself.
struct GrabbingEntry : VOADM_ListEntry {
  GrabbingEntry(VOADM_ListBox* list, const char* text) : VOADM_ListEntry(list, text) {}
  // Aborting tells the list not to act on the press, so the row is neither selected nor reported.
  // The release is still delivered here, which is why the test expects two recorded actions.
  bool Track(IADMTracker& tracker) override {
    actions.push_back(tracker.GetAction());
    tracker.Abort();
    return true;
  }
  std::vector<int> actions;
};

class ListsDialog : public VOADM_ModalDialog {
 public:
  // Entries attach themselves to the list passed to their constructor, and creation order fixes
  // the row numbers. The separator takes a row too, so in the single list Alpha is 0, the
  // separator 1, Beta 2 and Gamma 3. The tests rely on these numbers, and on the order of the
  // lists in the report.
  void BuildItems() override {
    single = new VOADM_ListBox(this, false);
    multiple = new VOADM_ListBox(this, true);
    tab = new VOADM_TabListBox(this, false, false, false);
    ok = new VOADM_TextPushButton(this, "OK");
    single->Move(12, 12);
    single->Size(160, 120);
    multiple->Move(190, 12);
    multiple->Size(160, 120);
    tab->Move(368, 12);
    tab->Size(160, 120);
    ok->Move(12, 150);
    new VOADM_ListEntry(single, "Alpha");
    new VOADM_ListSeparator(single);
    checked = new VOADM_ListEntry(single, "Beta");
    checked->SetUserCheckable();
    checked->SetCheckState(true);
    checked->SetTipString("The second letter");
    grabbing = new GrabbingEntry(single, "Gamma");
    for (const char* text : {"One", "Two", "Three"}) new VOADM_ListEntry(multiple, text);
    new VOADM_TabListEntry(tab);
    AccommodateControls();
  }
  void OnItemChanged(VOADM_Item* item) override {
    // Counted before the OK check, so the closing press is recorded as well.
    ++direct[item];
    if (item == ok) EndModal(1);
  }
  void OnListOrComboChangedAsync(VOADM_Item* item) override { ++queued[item]; }

  VOADM_ListBox *single, *multiple;
  VOADM_TabListBox* tab;
  VOADM_ListEntry* checked;
  GrabbingEntry* grabbing;
  VOADM_TextPushButton* ok;
  // Looking up an item with [] inserts a zero for it. Checking these maps with empty() therefore
  // means something only before the first such lookup.
  std::map<VOADM_Item*, int> direct, queued;
};

// visualItemRect gives viewport coordinates, so the event must go to the viewport; sent to the
// list itself it would be off by the frame.
void ClickRow(VOADM_ListBox* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QRect place = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, place.center());
}

// A double click reaches the widget as a complete first click followed by the double-click event
// and its release. That first click is the one a multiple list has to hold back.
void DoubleClickRow(VOADM_ListBox* list, int row) {
  QPoint at = list->visualItemRect(list->item(row)).center();
  QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Gives the script a way in: choosing the menu item by its title runs the callback, which opens
// the dialog.
struct DialogMenu : Qel_AIMenu {
  DialogMenu(Qel_AIPlugin* plugin, std::function<void()> onGo)
      : Qel_AIMenu(plugin, kToolPalettesMenuGroup, "List Options...", 0), onGo(std::move(onGo)) {}
  AIErr GoMenuItem(AIMenuMessage*) override {
    onGo();
    return 0;
  }
  std::function<void()> onGo;
};

TEST_F(Toolkit, TheScriptedUserChoosesAndAddsListEntriesAndTheReportShowsThem) {
  std::map<std::string, int> direct, queued;
  std::vector<std::string> multipleSelection;
  auto* item = new DialogMenu(gPluginObject, [&] {
    ListsDialog dialog;
    dialog.Modal("Lists", false);
    // The dialog and its entries die at the end of this callback, so counts and texts are copied
    // out first, after Modal has returned. The selection comes in row order, whatever order the
    // user clicked in.
    direct = {{"single", dialog.direct[dialog.single]}, {"multiple", dialog.direct[dialog.multiple]}};
    queued = {{"single", dialog.queued[dialog.single]}, {"multiple", dialog.queued[dialog.multiple]}};
    for (VOADM_ListEntry* entry : dialog.multiple->GetVisuallySortedSelection()) {
      char text[32];
      entry->GetText(text, sizeof text);
      multipleSelection.push_back(text);
    }
  });
  gPluginObject->AddToHandler(*item);
  // The first command opens the dialog and the others act on it while it is open. Pressing Three
  // with ctrl adds it to One instead of replacing it, and OK ends the dialog so that its results
  // can be read.
  std::istringstream script(
      "menu \"List Options...\"\n"
      "ui-choose Lists list#1 Beta\n"
      "ui-press Lists One\n"
      "ui-press Lists Three ctrl\n"
      "report\n"
      "ui-press Lists OK\n");
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(kerbix_host::RunScript(host, script, out, error)) << error;
  EXPECT_EQ(direct["single"], 1);
  EXPECT_EQ(queued["single"], 1);
  // One notification of each sort for each press, One and then Three.
  EXPECT_EQ(direct["multiple"], 2);
  EXPECT_EQ(queued["multiple"], 2);
  EXPECT_EQ(multipleSelection, (std::vector<std::string>{"One", "Three"}));

  nlohmann::json report = nlohmann::json::parse(out.str());
  nlohmann::json lists = nlohmann::json::array();
  for (const auto& window : report["windows"])
    if (window["title"] == "Lists")
      for (const auto& it : window["items"])
        if (it["kind"] == "list") lists.push_back(it);
  // The tab list is reported as a list too, which makes three in order of creation.
  ASSERT_EQ(lists.size(), 3u);
  // Index 2, since the separator above Beta has an entry of its own in the report. For an entry
  // the user cannot check, "checked" is null and not false, as Alpha shows below.
  EXPECT_EQ(lists[0]["entries"][2], (nlohmann::json{{"text", "Beta"}, {"selected", true}, {"checked", true}}));
  EXPECT_EQ(lists[0]["entries"][0], (nlohmann::json{{"text", "Alpha"}, {"selected", false}, {"checked", nullptr}}));
  EXPECT_EQ(lists[1]["entries"][1]["selected"], false);
  EXPECT_EQ(lists[1]["entries"][2]["selected"], true);
  EXPECT_EQ(host.Violations(), 0) << (host.Violations() ? host.ViolationTexts().front() : "");
}

TEST_F(Toolkit, ADoubleClickKeepsAGroupAndASingleClickCollapsesItAfterTheDelay) {
  std::vector<std::string> failures;
  InHostMessage([&] {
    ListsDialog dialog;
    Later([&] {
      VOADM_ListBox* list = dialog.multiple;
      for (int row = 0; row < 3; ++row) list->GetEntry(row)->Select(true);
      if (list->NumberOfSelectedEntries() != 3) failures.push_back("Select(true) selects");
      // Gives a queued notification the chance to arrive before the test claims that there was
      // none.
      QApplication::processEvents();
      if (!dialog.direct.empty() || !dialog.queued.empty()) failures.push_back("the program's selection notified");

      DoubleClickRow(list, 1);
      // Waits beyond the double-click interval, so a collapse still pending from the first click
      // would have happened by now.
      QTest::qWait(QApplication::doubleClickInterval() + 100);
      if (list->NumberOfSelectedEntries() != 3) failures.push_back("a double click kept the group");
      if (dialog.direct[list] != 0 || dialog.queued[list] != 0) failures.push_back("a double click notified");

      // When a selected row of a group is clicked, a double click may still follow, so neither the
      // collapse nor its notification may come at once.
      ClickRow(list, 1);
      if (dialog.direct[list] != 0) failures.push_back("a click on the group notified before the delay");
      (void)WaitFor([&] { return list->NumberOfSelectedEntries() == 1; });
      // The collapse makes its direct call at once, but the queued one needs a further turn of the
      // event loop before it can be counted.
      QApplication::processEvents();
      if (list->NumberOfSelectedEntries() != 1) failures.push_back("the click collapsed the group after the delay");
      if (dialog.direct[list] != 1 || dialog.queued[list] != 1) failures.push_back("one direct and one queued");

      // A query inside the delay window commits first and notifies inside the query.
      for (int row = 0; row < 3; ++row) list->GetEntry(row)->Select(true);
      ClickRow(list, 2);
      int before = dialog.direct[list];
      // No time passes between the click and this query, so the collapse to row 2 and its
      // notification can only have come from the query itself.
      VOADM_ListEntry* active = list->GetActiveEntry();
      if (dialog.direct[list] != before + 1) failures.push_back("the query committed with a notification");
      if (active != list->GetEntry(2) || list->NumberOfSelectedEntries() != 1) failures.push_back("query result");
      dialog.EndModal(1);
    });
    dialog.Modal("Lists", false);
  });
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(failures.empty()) << failures.front();
}

// Choosing an entry by its text, or selecting one, inside the delay window first lets the user's
// held-back click take effect, with its notification, so that the click cannot undo the choice
// later.
TEST_F(Toolkit, SelectingByTextCommitsTheUsersPendingClickWithItsNotification) {
  std::vector<std::string> failures;
  InHostMessage([&] {
    ListsDialog dialog;
    Later([&] {
      VOADM_ListBox* list = dialog.multiple;
      for (int row = 0; row < 3; ++row) list->GetEntry(row)->Select(true);
      ClickRow(list, 2);  // held back: the group would collapse to Three after the delay
      if (dialog.direct[list] != 0) failures.push_back("the click notified before the delay");
      // Two steps happen here. The held click first collapses the group to Three and notifies,
      // giving a count of 1; then "tw" matches Two by its beginning, in any case, and replaces
      // Three without notifying.
      list->SelectByText("tw", false);
      if (dialog.direct[list] != 1) failures.push_back("the commit notified inside SelectByText");
      if (list->NumberOfSelectedEntries() != 1 || list->GetActiveEntry() != list->GetEntry(1))
        failures.push_back("Two alone is chosen");
      // Outlasts the original delay to show that the click was used up and does not bring Three
      // back.
      QTest::qWait(QApplication::doubleClickInterval() + 100);
      if (list->NumberOfSelectedEntries() != 1 || list->GetActiveEntry() != list->GetEntry(1))
        failures.push_back("the click did not come back after the delay");
      if (dialog.direct[list] != 1) failures.push_back("the program's choice itself notified");

      list->SelectByText("Four", false);  // no such entry: nothing happens
      if (list->GetActiveEntry() != list->GetEntry(1) || dialog.direct[list] != 1) failures.push_back("no match");

      // Selecting an entry does the same.
      for (int row = 0; row < 3; ++row) list->GetEntry(row)->Select(true);
      ClickRow(list, 0);
      // The held click first leaves One alone and raises the count from 1 to 2. Select then adds
      // Three, so two entries remain; in the opposite order the collapse would have removed Three
      // again.
      list->GetEntry(2)->Select(true);
      if (dialog.direct[list] != 2) failures.push_back("the commit notified inside Select");
      if (list->NumberOfSelectedEntries() != 2 || !list->GetEntry(0)->IsSelected() || !list->GetEntry(2)->IsSelected())
        failures.push_back("One and Three are chosen");
      dialog.EndModal(1);
    });
    dialog.Modal("Lists", false);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(Toolkit, EntriesTakeClicksChecksAndTexts) {
  std::vector<std::string> failures;
  InHostMessage([&] {
    ListsDialog dialog;
    Later([&] {
      VOADM_ListBox* list = dialog.single;
      ClickRow(list, 3);  // the entry that takes the press itself
      if (dialog.grabbing->actions != std::vector<int>{kADMButtonDownAction, kADMButtonUpAction})
        failures.push_back("Track saw the press and the release");
      if (list->GetActiveEntry() != nullptr || dialog.direct[list] != 0) failures.push_back("an aborted press selects");

      ClickRow(list, 0);
      // A single list has no group to protect, so the click selects and notifies without any
      // delay.
      if (list->GetActiveEntry() != list->GetEntry(0) || dialog.direct[list] != 1)
        failures.push_back("a click selects: " + std::to_string(list->currentRow()) + " " + std::to_string(dialog.direct[list]));
      if (list->FindEntry("be") != dialog.checked) failures.push_back("FindEntry by a prefix in any case");
      list->SelectByText("GAM");
      if (!dialog.grabbing->IsSelected() || dialog.direct[list] != 1) failures.push_back("SelectByText is silent");
      if (!dialog.checked->IsChecked()) failures.push_back("checked");
      dialog.checked->SetCheckState(false);
      if (dialog.checked->IsChecked()) failures.push_back("unchecked");
      if (dialog.checked->toolTip() != "The second letter") failures.push_back("tip");
      // Room for three characters and the terminating zero, so "Beta" is cut to "Bet".
      char text[4];
      dialog.checked->GetText(text, sizeof text);
      if (std::string(text) != "Bet") failures.push_back("bounded text");
      // Separators count as entries, so the valid rows are 0 to 3, and asking for the row just
      // past the end gives null.
      if (list->NumberOfEntries() != 4 || list->GetEntry(4) != nullptr) failures.push_back("rows");
      if (dialog.tab->NumberOfEntries() != 1) failures.push_back("tab entry");
      // Row 1 is the separator. Removing it moves Beta from row 2 to row 1, so an index kept from
      // before would be out of date.
      list->RemoveEntry(1);
      if (list->NumberOfEntries() != 3 || dialog.checked->GetIndex() != 1) failures.push_back("RemoveEntry");
      dialog.EndModal(1);
    });
    dialog.Modal("Lists", false);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
}

// The last row's separator pixel is not scrolled to, and a row's tip stays over the row itself,
// not over the separator pixel under it.
TEST_F(Toolkit, TheSeparatorPixelIsLeftOutOfTheScrollRangeAndTheTipsRow) {
  InHostMessage([&] {
    ListsDialog dialog;
    Later([&] {
      VOADM_ListBox* list = dialog.multiple;
      for (const char* text : {"Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"}) new VOADM_ListEntry(list, text);
      list->SetEntryHeight(20);
      QScrollBar* bar = list->verticalScrollBar();
      for (bool separated : {false, true}) {
        SCOPED_TRACE(separated ? "separated" : "not separated");
        list->SetEntriesSeparated(separated);
        // Qt lays the rows out lazily, so pending events must run before the scroll range is read.
        QApplication::processEvents();
        // Three entries and seven more make ten rows: 200 pixels, or 210 with a separator pixel
        // each. For a viewport 118 pixels high the maximum would be 200 - 118 = 82, or 210 - 118 -
        // 1 = 91, since the last separator is not scrolled to.
        const int content = 10 * (separated ? 21 : 20);
        EXPECT_EQ(bar->maximum(), content - list->viewport()->height() - (separated ? 1 : 0));
      }
      // Scrolled back to the top, the first row covers y 0 to 19 and its separator pixel is y 20,
      // as used by the mouse moves below. The loop has left the separators on.
      bar->setValue(0);
      dialog.show();
      QApplication::processEvents();
      // The tip of the first row: it goes when the pointer reaches the row's separator pixel.
      const AIPoint at{4, 4};
      list->ShowToolTip(at, "First", list->GetEntry(0), nullptr, false);
      // Qt offers no handle to its tip window, so it is looked up by class name among the
      // top-level widgets. It may be deleted once it goes away, and QPointer then turns null
      // instead of dangling, which the wait below accepts as gone.
      QPointer<QWidget> tip;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
      ASSERT_NE(tip, nullptr);
      QTest::mouseMove(list->viewport(), QPoint(10, 19));
      EXPECT_TRUE(tip->isVisible());
      QTest::mouseMove(list->viewport(), QPoint(10, 20));
      EXPECT_TRUE(WaitFor([&] { return !tip || !tip->isVisible(); }));
      dialog.EndModal(1);
    });
    dialog.Modal("Lists", false);
  });
}

TEST_F(Toolkit, ListGeometryFollowsTheEntryHeightAndSeparators) {
  InHostMessage([&] {
    ListsDialog dialog;
    Later([&] {
      VOADM_ListBox* list = dialog.single;
      QMargins m = list->contentsMargins();
      list->SetEntryHeight(20);
      list->SetEntriesSeparated(true);
      EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 21);
      // Three rows of 21 are 63 pixels, less the separator under the last row: 62. The margins are
      // added because the height is that of the whole widget.
      EXPECT_EQ(list->GetOptimumHeight(3), m.top() + m.bottom() + 62);
      list->SetEntriesSeparated(false);
      int asked = 71 + m.top() + m.bottom();  // room for 3.55 rows
      // Only whole rows are kept: 71 / 20 is 3.55, so three rows of 20 give 60 plus the margins.
      // The height returned is also the one applied.
      EXPECT_EQ(list->SizeConstrained(160, asked), 60 + m.top() + m.bottom());
      EXPECT_EQ(list->height(), 60 + m.top() + m.bottom());
      dialog.EndModal(1);
    });
    dialog.Modal("Lists", false);
  });
}

// A list class that empties itself its own way: the base still deletes the entries it holds.
struct OwnFlushList : VOADM_ListBox {
  using VOADM_ListBox::VOADM_ListBox;
  // Leaves the entries where they are and does not call the base, so deleting them is left
  // entirely to the base class.
  void Flush() override { ++flushes; }
  int flushes = 0;
};

TEST_F(Toolkit, AListDeletesItsEntriesWhateverItsSubclassFlushes) {
  sEntriesDeleted = 0;
  InHostMessage([&] {
    ListsDialog dialog;
    Later([&] {
      auto* list = new OwnFlushList(&dialog, false);
      for (const char* text : {"a", "b", "c"}) new CountedEntry(list, text);
      // Once the base destructor runs, C++ no longer dispatches to the override, so the base has
      // to delete the entries itself. Deleting the list while the dialog is open also takes it off
      // its parent, which will not delete it a second time.
      delete list;
      dialog.EndModal(1);
    });
    dialog.Modal("Lists", false);
  });
  // Exactly three: a lower count would mean entries left behind, a higher one entries destroyed
  // twice.
  EXPECT_EQ(sEntriesDeleted, 3);
}

}  // namespace
}  // namespace toolkit_test
