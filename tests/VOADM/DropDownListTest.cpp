// Drop-down lists: entries chosen by text and by the scripted user, section titles that cannot
// be chosen, sorted insertion, entries owned once, and the text combo's insertion of typed texts.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <sstream>

#include "Qel_AIMenu.h"
#include "ToolkitFixture.h"
#include "VOADM_ComboEntry.h"
#include "VOADM_DropDownList.h"
#include "VOADM_TextComboBox.h"
#include "VOADM_TextPushButton.h"
#include "kerbix/JobScript.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

// Builds a small modal dialog around one drop-down list and drives it by a script, by calls queued
// with Later while Modal runs, and by key strokes typed into a text combo. The dialog counts its
// notifications per item, which tells a user's choice from the program's. The queued blocks
// collect short failure names in a vector, read after the host message is over, and finish with
// EndModal(1) so that Modal returns.
class ShapesDialog : public VOADM_ModalDialog {
 public:
  // The tests rely on these rows: the title is 0, Round 1, the separator 2 and Cross 3.
  void BuildItems() override {
    list = new VOADM_DropDownList(this);
    list->Move(12, 12);
    title = new VOADM_ComboEntry(list, "Shapes");
    title->MarkAsSectionTitle();
    round = new VOADM_ComboEntry(list, "Round");
    separator = new VOADM_ComboEntrySeparator(list);
    cross = new VOADM_ComboEntry(list, "Cross");
    list->ResizeToFitEntries();
    // A Qt combo box can take a row as current while it is being filled. Clearing it makes the
    // later choice of Cross a real change.
    list->SelectEntry(-1);
    ok = new VOADM_TextPushButton(this, "OK");
    ok->Move(12, 60);
    AccommodateControls();
  }
  // This body runs before the base class destroys the child widgets, so the entries are deleted
  // while their list still exists.
  ~ShapesDialog() override {
    // The client's entries go before the list.
    for (VOADM_ComboEntry* entry : {title, round, separator, cross}) delete entry;
  }
  void OnItemChanged(VOADM_Item* item) override {
    ++changed[item];
    if (item == ok) EndModal(1);
  }
  void OnListOrComboChangedAsync(VOADM_Item* item) override { ++queued[item]; }
  VOADM_DropDownList* list;
  VOADM_ComboEntry *title, *round, *separator, *cross;
  VOADM_TextPushButton* ok;
  // Reading with operator[] adds a count of 0 for an unknown item. A check with empty() therefore
  // works only on a map that has not been read that way.
  std::map<VOADM_Item*, int> changed, queued;
};

struct DialogMenu : Qel_AIMenu {
  DialogMenu(Qel_AIPlugin* plugin, std::function<void()> onGo)
      : Qel_AIMenu(plugin, kToolPalettesMenuGroup, "Shape Options...", 0), onGo(std::move(onGo)) {}
  AIErr GoMenuItem(AIMenuMessage*) override {
    onGo();
    return 0;
  }
  std::function<void()> onGo;
};

TEST_F(Toolkit, TheScriptedUserChoosesADropDownEntryButNoSectionTitle) {
  int changed = -1, queued = -1;
  std::string chosen;
  // The dialog lives only as long as the menu command, so its results are copied to the outer
  // variables before it goes.
  auto* item = new DialogMenu(gPluginObject, [&] {
    ShapesDialog dialog;
    dialog.Modal("Shapes", false);
    changed = dialog.changed[dialog.list];
    queued = dialog.queued[dialog.list];
    chosen = dialog.list->GetActiveEntry() ? dialog.list->currentText().toStdString() : "";
  });
  gPluginObject->AddToHandler(*item);
  // The first line opens the dialog, the other two act on it while Modal runs; pressing OK reaches
  // OnItemChanged, which ends it.
  std::istringstream script(
      "menu \"Shape Options...\"\n"
      "ui-choose Shapes dropdown#1 Cross\n"
      "ui-press Shapes OK\n");
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(kerbix_host::RunScript(host, script, out, error)) << error;
  EXPECT_EQ(chosen, "Cross");
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(queued, 0);  // drop-down lists report at once only

  // The script has to stop with an error at the section title, so no line follows to press OK.
  std::istringstream again(
      "menu \"Shape Options...\"\n"
      "ui-choose Shapes dropdown#1 Shapes\n");
  std::ostringstream out2;
  EXPECT_FALSE(kerbix_host::RunScript(host, again, out2, error));
  EXPECT_NE(error.find("cannot be reached"), std::string::npos) << error;
}

TEST_F(Toolkit, DropDownEntriesAreFoundByTextAndKeepTheirRows) {
  std::vector<std::string> failures;
  InHostMessage([&] {
    ShapesDialog dialog;
    Later([&] {
      VOADM_DropDownList* list = dialog.list;
      list->SelectByText("Cross");
      if (list->GetActiveEntry() != dialog.cross || list->GetActiveEntryIndex() != 3) failures.push_back("by text");
      // An unknown text clears the choice: the active row goes from 3 to -1 instead of staying on
      // Cross.
      list->SelectByText("Square");
      if (list->GetActiveEntryIndex() != -1) failures.push_back("no row for an unknown text");
      if (!dialog.changed.empty()) failures.push_back("the program's choice notified");
      if (list->FindEntry("round") != nullptr || list->FindEntry("Round") != dialog.round) failures.push_back("exact");
      if (dialog.title->IsEnabled() || list->GetEntry(2) != dialog.separator || list->NumberOfEntries() != 4)
        failures.push_back("section title and separator rows");

      // Sorted places, in byte order.
      VOADM_DropDownList sorted(&dialog);
      auto* b = new VOADM_ComboEntry(&sorted, "B");
      auto* d = new VOADM_ComboEntry(&sorted, "D");
      // The index -1 asks for the sorted place. C goes between B and D, at row 1; the small b has
      // a higher byte value than D and goes last, to row 3.
      auto* c = new VOADM_ComboEntry(-1, &sorted, "C");
      auto* lower = new VOADM_ComboEntry(-1, &sorted, "b");
      if (c->GetIndex() != 1 || lower->GetIndex() != 3) failures.push_back("sorted insertion");
      delete c;
      // With C gone, D moves from row 2 to 1 and b from 3 to 2.
      if (d->GetIndex() != 1 || lower->GetIndex() != 2 || b->GetIndex() != 0) failures.push_back("rows after a delete");
      // An equal text takes the place of the first entry not below it: before its equal.
      auto* twin = new VOADM_ComboEntry(-1, &sorted, "D");
      if (twin->GetIndex() != 1 || d->GetIndex() != 2) failures.push_back("sorted insertion before an equal entry");

      char text[8];
      d->GetText(text, sizeof text, false);
      if (std::string(text) != "D") failures.push_back("untranslated text");
      // b, d and lower are still in the list: it deletes them when it goes.
      dialog.EndModal(1);
    });
    dialog.Modal("Shapes", false);
  });
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(failures.empty()) << failures.front();
}

// An entry that outlives its list keeps its texts and leaves the gone list alone.
TEST_F(Toolkit, AnEntryOutlivingItsListDoesNotTouchIt) {
  std::vector<std::string> failures;
  InHostMessage([&] {
    ShapesDialog dialog;
    Later([&] {
      auto* list = new VOADM_DropDownList(&dialog);
      auto* kept = new VOADM_ComboEntry(list, "Kept");
      // Without this call the list would delete the entry along with itself, and the uses of kept
      // below would touch freed memory.
      list->clear();  // the row goes without its entry
      delete list;
      if (kept->GetIndex() != -1 || kept->GetList() != nullptr) failures.push_back("no list");
      kept->SetText("Still");
      char text[8];
      kept->GetText(text, sizeof text, false);
      if (std::string(text) != "Still") failures.push_back("texts kept");
      delete kept;
      dialog.EndModal(1);
    });
    dialog.Modal("Shapes", false);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(Toolkit, TheTextComboInsertsTypedTextsOnlyWhenAsked) {
  std::vector<std::string> failures;
  InHostMessage([&] {
    ShapesDialog dialog;
    Later([&] {
      for (bool insert : {false, true}) {
        VOADM_TextComboBox combo(&dialog);
        new VOADM_ComboEntry(&combo, "Apple");
        new VOADM_ComboEntry(&combo, "Cherry");
        combo.SetAutoInsertable(insert);
        combo.show();
        combo.lineEdit()->setFocus();
        // The typed text then replaces what the field already shows instead of being added to it.
        combo.lineEdit()->selectAll();
        QTest::keyClicks(combo.lineEdit(), "Banana");
        QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
        if (combo.GetInputText() != "Banana") failures.push_back("typed text");
        // Cherry is the last row in both rounds: row 1 of 2 without insertion, row 2 of 3 once
        // Banana stands between the others.
        int expected = insert ? 3 : 2;
        if (combo.NumberOfEntries() != expected) failures.push_back("rows with insert " + std::to_string(insert));
        if (insert && combo.itemText(1) != "Banana") failures.push_back("alphabetical place");
        combo.SetText("Cherry");
        if (combo.currentText() != "Cherry" || combo.GetActiveEntryIndex() != expected - 1) failures.push_back("SetText");
      }
      dialog.EndModal(1);
    });
    dialog.Modal("Shapes", false);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace toolkit_test
