// The font every item kind draws its text in, read back from its widget: 12 px in modal dialogs,
// 10 px on palettes, the numeric edit and the modal dialog's button row (and the buttons of its
// own) included.
#include <QFont>
#include <QFontInfo>
#include <QPushButton>

#include <functional>

#include "ToolkitFixture.h"
#include "VOADM_CustomItem.h"
#include "VOADM_DropDownList.h"
#include "VOADM_Group.h"
#include "VOADM_Label.h"
#include "VOADM_ListBox.h"
#include "VOADM_ModalDialogButtons.h"
#include "VOADM_MultiLineTextEdit.h"
#include "VOADM_NumericEdit.h"
#include "VOADM_Properties.h"
#include "VOADM_Radio.h"
#include "VOADM_Slider.h"
#include "VOADM_TextEdit.h"
#include "VOADM_TextPushButton.h"
#include "VOADM_Toggle.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

// One row of the table: the name goes into failure messages, and make creates the item under the
// given parent and hands back only its widget, which is what the font checks read.
struct KindCase {
  const char* name;
  std::function<QWidget*(VOADM_ItemParent*)> make;
};

// The table is a function-local static, built at the first call and the same for both dialogs.
// Since both walk it in order, widgets[i] belongs to Kinds()[i], and a kind added here is checked
// in both places.
const std::vector<KindCase>& Kinds() {
  static const std::vector<KindCase> kinds = {
      {"label", [](VOADM_ItemParent* p) { return (new VOADM_Label(p, "Size", false))->GetWidget(); }},
      {"multi-line label", [](VOADM_ItemParent* p) { return (new VOADM_MultiLineLabel(p, "Two\nlines"))->GetWidget(); }},
      {"toggle", [](VOADM_ItemParent* p) { return (new VOADM_Toggle(p, "Mirror", false))->GetWidget(); }},
      {"radio", [](VOADM_ItemParent* p) { return (new VOADM_Radio(p, "Round"))->GetWidget(); }},
      {"text push button", [](VOADM_ItemParent* p) { return (new VOADM_TextPushButton(p, "Apply"))->GetWidget(); }},
      {"text edit", [](VOADM_ItemParent* p) { return (new VOADM_TextEdit(p, "Untitled", false, false))->GetWidget(); }},
      {"read-only text edit", [](VOADM_ItemParent* p) { return (new VOADM_TextEdit(p, "Fixed", false, true))->GetWidget(); }},
      {"multi-line text edit",
       [](VOADM_ItemParent* p) { return (new VOADM_MultiLineTextEdit(p, "Notes", false, false))->GetWidget(); }},
      {"numeric edit", [](VOADM_ItemParent* p) { return (new VOADM_NumericEdit(p, 0, 100, 1, false, -1))->GetWidget(); }},
      {"slider", [](VOADM_ItemParent* p) { return (new VOADM_Slider(p, 0, 10, 1, false))->GetWidget(); }},
      {"group", [](VOADM_ItemParent* p) { return (new VOADM_Group(p, "Marks", false))->GetWidget(); }},
      {"custom item", [](VOADM_ItemParent* p) { return (new VOADM_CustomItem(p))->GetWidget(); }},
      {"list box", [](VOADM_ItemParent* p) { return (new VOADM_ListBox(p, false))->GetWidget(); }},
      {"drop-down list", [](VOADM_ItemParent* p) { return (new VOADM_DropDownList(p))->GetWidget(); }},
  };
  return kinds;
}

class ItemsDialog : public VOADM_ModalDialog {
 public:
  void BuildItems() override {
    for (const KindCase& kind : Kinds()) widgets.push_back(kind.make(this));
    // The row stays out of widgets, whose size must equal that of Kinds(); the test checks it
    // separately.
    row = new VOADM_ModalDialogButtons(this, false);
    row->AddAcceptButton(1, "OK", false);
  }
  std::vector<QWidget*> widgets;
  VOADM_ModalDialogButtons* row = nullptr;
};

class ItemsPalette : public WindowDialog {
 public:
  // Set in the constructor so that the mark is already there when Init() runs and the items are
  // made.
  ItemsPalette() { setProperty(property::kOnNonModalDialog, true); }
  void BuildItems() override {
    for (const KindCase& kind : Kinds()) widgets.push_back(kind.make(this));
  }
  std::vector<QWidget*> widgets;
};

// The pixel size the widget's text is drawn at, as Qt resolves its font.
int ShownPixelSize(QWidget* widget) { return QFontInfo(widget->font()).pixelSize(); }

TEST_F(Toolkit, EveryItemKindDrawsInTheToolkitsFontOfItsPlace) {
  InHostMessage([&] {
    ItemsDialog dialog;
    dialog.Init();
    // Guards the indexing below. A failed ASSERT leaves only the lambda, so the palette half still
    // runs.
    ASSERT_EQ(dialog.widgets.size(), Kinds().size());
    for (size_t i = 0; i < Kinds().size(); ++i) {
      // Two readings per widget: font().pixelSize() is the size asked for, and is -1 for a font
      // sized in points, while QFontInfo gives the size of the font Qt matched. A font set in
      // points thus fails here even if it happens to resolve to 12 px.
      EXPECT_EQ(dialog.widgets[i]->font().pixelSize(), 12) << "modal dialog: " << Kinds()[i].name;
      EXPECT_EQ(ShownPixelSize(dialog.widgets[i]), 12) << "modal dialog: " << Kinds()[i].name;
    }
    EXPECT_EQ(dialog.row->font().pixelSize(), 12) << "button row";
    // The row's own buttons take the row's font.
    auto* ok = dialog.row->findChild<QPushButton*>();
    // findChild gives null when the row holds no push button, so this stops before ok is used.
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ShownPixelSize(ok), 12) << "the row's own button";
  });

  auto* palette = new ItemsPalette;
  palette->Init();
  ASSERT_EQ(palette->widgets.size(), Kinds().size());
  // EXPECT does not end the loop, so one run names every kind with a wrong size.
  for (size_t i = 0; i < Kinds().size(); ++i) {
    EXPECT_EQ(palette->widgets[i]->font().pixelSize(), 10) << "palette: " << Kinds()[i].name;
    EXPECT_EQ(ShownPixelSize(palette->widgets[i]), 10) << "palette: " << Kinds()[i].name;
  }
  // Deleted before the count is read, so violations during the palette's destruction count too.
  delete palette;
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
}  // namespace toolkit_test
