// Buttons, toggles and radios in a running modal dialog: every kind clicked by real input reaches
// OnItemChanged exactly once, values set by the program reach it never, and radio groups keep
// one button selected.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "IADMDrawer.h"
#include "PngSquare.h"
#include "SystemLog.h"
#include "ToolkitFixture.h"
#include "VOADM_ButtonGroup.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_Properties.h"
#include "VOADM_Radio.h"
#include "VOADM_RadioGroup.h"
#include "VOADM_TextPushButton.h"
#include "VOADM_Toggle.h"
#include "VOADMQtManager.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

// Holds the button kinds side by side and counts the OnItemChanged calls by item. The item
// pointers have no value until BuildItems has run, so the test reads them from inside the running
// dialog.
class EveryButtonDialog : public VOADM_ModalDialog {
 public:
  void BuildItems() override {
    toggle = new VOADM_Toggle(this, "Mirror", false);
    triple = new VOADM_3StateToggle(this, "Rotate", false);
    plainA = new VOADM_Radio(this, "Round");
    plainB = new VOADM_Radio(this, "Cross");
    group = new VOADM_RadioGroup(this);
    // These two take the group as parent, which makes them exclude each other but not plainA and
    // plainB.
    groupedA = new VOADM_Radio(group, "Millimetres");
    groupedB = new VOADM_Radio(group, "Inches");
    push = new VOADM_TextPushButton(this, "Apply");
    picture = new VOADM_PicturePushButton(this, 16000, 16001);
    pictureToggle = new VOADM_PictureToggle(this, 16003);
    pictureRadioA = new VOADM_PictureRadio(this, 16006);
    pictureRadioB = new VOADM_PictureRadio(this, 16007);
    row = new VOADM_ButtonGroup(this, false);
    segmentA = new VOADM_PicturePushButton(this, 16020);
    segmentB = new VOADM_PicturePushButton(this, 16021);
    // The segments are made as items of the dialog and then moved into the row, so the column
    // below places the row and not the segments.
    row->AddButton(segmentA);
    row->AddButton(segmentB);
    // One column, laid out with the standard gaps.
    VOADM_Item* column[] = {toggle, triple, plainA, plainB, groupedA, groupedB, push, picture, pictureToggle,
                            pictureRadioA, pictureRadioB, row};
    column[0]->Move(12, 12);
    // PutUnder moves its argument below the item it is called on, so the column has to be built
    // from the top down.
    for (size_t i = 1; i < sizeof column / sizeof *column; ++i) column[i - 1]->PutUnder(column[i]);
    // PutUnder without alignment flags leaves the left edge as it was, so the edges are lined up
    // separately.
    for (VOADM_Item* item : column) item->SetLeft(12);
    AccommodateControls();
  }
  void OnItemChanged(VOADM_Item* item) override { ++notified[item]; }
  // The sum over all items also shows a notification for an item that was not clicked, such as a
  // radio switched off by its sibling.
  int Count() const {
    int n = 0;
    for (const auto& entry : notified) n += entry.second;
    return n;
  }

  VOADM_Toggle* toggle;
  VOADM_3StateToggle* triple;
  VOADM_Radio *plainA, *plainB, *groupedA, *groupedB;
  VOADM_RadioGroup* group;
  VOADM_TextPushButton* push;
  VOADM_PicturePushButton *picture, *segmentA, *segmentB;
  VOADM_PictureToggle* pictureToggle;
  VOADM_PictureRadio *pictureRadioA, *pictureRadioB;
  VOADM_ButtonGroup* row;
  std::map<VOADM_Item*, int> notified;
};

// Modal does not return until EndModal, so the clicks are queued with Later beforehand and run
// inside the dialog's loop. What they find goes into the outer variables, which outlive the dialog
// and are checked after it has closed.
TEST_F(Toolkit, EveryKindNotifiesOncePerClickAndNeverWhenSetByTheProgram) {
  std::map<std::string, int> counts;
  std::vector<std::string> kinds, failures;
  InHostMessage([&] {
    EveryButtonDialog dialog;
    Later([&] {
      struct Clicked {
        const char* name;
        VOADM_Item* item;
      } clicked[] = {{"toggle", dialog.toggle},
                     {"three-state", dialog.triple},
                     {"radio", dialog.plainA},
                     {"grouped radio", dialog.groupedB},
                     {"push", dialog.push},
                     {"picture", dialog.picture},
                     {"picture toggle", dialog.pictureToggle},
                     {"picture radio", dialog.pictureRadioB},
                     {"segment", dialog.segmentB}};
      for (const Clicked& c : clicked) {
        int before = dialog.Count();
        QTest::mouseClick(c.item->GetWidget(), Qt::LeftButton);
        // Reading through operator[] adds a zero for an item that was not notified, so a lost
        // click appears as a count of 0.
        counts[c.name] = dialog.notified[c.item];
        // The total must grow by exactly one. If a click on a radio also notified its sibling, the
        // radio's own count would still be 1, but the total would be before + 2.
        if (dialog.Count() != before + 1) failures.push_back(c.name);
      }
      // The search covers all levels, so it also finds the segments inside the row. Widgets
      // without the kind property are not items and are skipped.
      for (QWidget* widget : dialog.findChildren<QWidget*>())
        if (widget->property(property::kItemKind).isValid())
          kinds.push_back(widget->property(property::kItemKind).toString().toStdString());

      // The program's changes: none reaches OnItemChanged.
      int before = dialog.Count();
      dialog.toggle->SetValue(false);
      // The click left this toggle at 2, so 1 is a real change. The radios set below are siblings
      // of the clicked ones, so selecting them also switches a selected radio off.
      dialog.triple->SetValue(1);
      dialog.plainB->SetValue(true);
      dialog.groupedA->SetValue(true);
      dialog.pictureToggle->SetValue(false);
      dialog.pictureRadioA->SetValue(true);
      dialog.picture->SetBooleanValue(true);
      dialog.push->SetText("Apply now");
      dialog.push->SetPictureID(16009);
      dialog.group->UnsetButtonsValue();
      dialog.row->UnsetButtonsValue();
      if (dialog.Count() != before) failures.push_back("set by the program");
      dialog.EndModal(1);
    });
    dialog.Modal("Buttons", false);
  });
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(failures.empty()) << failures.front();
  for (const auto& entry : counts) EXPECT_EQ(entry.second, 1) << entry.first;
  // Sorting makes the comparison independent of the order in which the child widgets are found.
  std::sort(kinds.begin(), kinds.end());
  // Fourteen entries: the three picture buttons are the single one and the two segments, the two
  // toggles include the three-state one, and the four radios are the plain and the grouped pair.
  EXPECT_EQ(kinds, (std::vector<std::string>{"button", "group", "picture-button", "picture-button", "picture-button",
                                             "picture-radio", "picture-radio", "picture-toggle", "radio", "radio",
                                             "radio", "radio", "toggle", "toggle"}));
}

TEST_F(Toolkit, RadioGroupsKeepOneSelectedApartFromTheirSiblings) {
  WindowDialog dialog;
  dialog.resize(300, 200);
  auto* plainA = new VOADM_Radio(&dialog, "A");
  auto* plainB = new VOADM_Radio(&dialog, "B");
  auto* group = new VOADM_RadioGroup(&dialog);
  auto* inA = new VOADM_Radio(group, "C");
  auto* inB = new VOADM_Radio(group, "D");
  // A radio made in a group belongs to the group's parent and sits in its widget.
  EXPECT_EQ(inA->GetVOParent(), &dialog);
  EXPECT_EQ(inA->parentWidget(), &dialog);
  // All four radios are children of one widget, where Qt's radio buttons exclude their siblings by
  // default. Belonging to a button group takes C and D out of that set.
  EXPECT_EQ(inA->group(), group);
  plainB->Move(0, 30);
  inA->Move(0, 60);
  inB->Move(0, 90);
  dialog.show();

  QTest::mouseClick(inA, Qt::LeftButton);
  // If the four formed one set, this click would clear C.
  QTest::mouseClick(plainA, Qt::LeftButton);
  EXPECT_TRUE(inA->GetValue());  // the plain radios are not of the group
  EXPECT_TRUE(plainA->GetValue());
  QTest::mouseClick(inB, Qt::LeftButton);
  EXPECT_FALSE(inA->GetValue());
  EXPECT_TRUE(inB->GetValue());
  QTest::mouseClick(inB, Qt::LeftButton);  // clicking the selected one keeps it selected
  EXPECT_TRUE(inB->GetValue());
  QTest::mouseClick(plainB, Qt::LeftButton);
  EXPECT_FALSE(plainA->GetValue());
  EXPECT_TRUE(inB->GetValue());
  // Only the program may leave the group without a selection.
  group->UnsetButtonsValue();
  EXPECT_FALSE(inA->GetValue());
  EXPECT_FALSE(inB->GetValue());
  // B was selected before the group was cleared, so it shows that the clearing stays within the
  // group.
  EXPECT_TRUE(plainB->GetValue());

  // Picture radios exclude each other the same way.
  auto* pa = new VOADM_PictureRadio(&dialog, 16000);
  auto* pb = new VOADM_PictureRadio(&dialog, 16001);
  pa->Move(100, 0);
  pb->Move(150, 0);
  // The dialog is already visible, and Qt keeps children added to a visible parent hidden until
  // they are shown.
  pa->show();
  pb->show();
  QTest::mouseClick(pa, Qt::LeftButton);
  QTest::mouseClick(pb, Qt::LeftButton);
  EXPECT_FALSE(pa->GetValue());
  EXPECT_TRUE(pb->GetValue());
}

// The values are 0 for unchecked, 1 for partial and 2 for checked. Clicks go 0, 2, 0 at first, and
// 0, 1, 2 once partial checking is allowed.
TEST_F(Toolkit, ThreeStateTogglesStepByTheirPartialSetting) {
  WindowDialog dialog;
  auto* toggle = new VOADM_3StateToggle(&dialog, "Both", false);
  dialog.show();
  EXPECT_EQ(toggle->GetValue(), 0);
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(toggle->GetValue(), 2);  // straight to checked
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(toggle->GetValue(), 0);
  toggle->AllowPartialCheck(true);
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(toggle->GetValue(), 1);
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(toggle->GetValue(), 2);
  // Pairs of the value set and the value read back. Partial checking is still allowed here, and 7
  // and -1, set while the toggle is at 0, read back as 0.
  const int sets[][2] = {{2, 2}, {1, 1}, {0, 0}, {7, 0}, {-1, 0}};
  for (const auto& s : sets) {
    toggle->SetValue(s[0]);
    EXPECT_EQ(toggle->GetValue(), s[1]) << s[0];
  }
}

TEST_F(Toolkit, PictureButtonsStyleHintsAndBorders) {
  WindowDialog dialog;
  auto* button = new VOADM_PicturePushButton(&dialog, 16000);
  EXPECT_EQ(button->property(property::kButtonStyleHint).toInt(), 0);
  button->SetStyleHint(2);
  EXPECT_EQ(button->property(property::kButtonStyleHint).toInt(), 2);
  // A hint outside 0 to 2 is refused and logged; the one before stays.
  button->SetStyleHint(3);
  EXPECT_EQ(button->property(property::kButtonStyleHint).toInt(), 2);
  bool logged = false;
  // The refusal may stand anywhere among the logged lines, so one match in any of them is enough.
  for (const std::string& line : platform::SystemLogLines()) logged |= line.find("style hint 3 refused") != std::string::npos;
  EXPECT_TRUE(logged);

  button->SetSelectedPictureID(16001);
  EXPECT_EQ(button->GetSelectedPictureID(), 16001);
  button->SetPictureID(16002);  // forgets the selected picture
  EXPECT_EQ(button->GetSelectedPictureID(), 0);
  // A size set by hand, which DisableBorder must replace with the size of the icon.
  button->resize(60, 50);
  button->DisableBorder(true);
  EXPECT_TRUE(button->IsBorderless());
  EXPECT_EQ(button->size(), button->iconSize());
  button->SetAutoRepeatProperty(true);
  // Qt counts these in milliseconds: a held button repeats after one second and then four times a
  // second.
  EXPECT_EQ(button->autoRepeatDelay(), 1000);
  EXPECT_EQ(button->autoRepeatInterval(), 250);
  button->SetHasRollOverProperty(true);
  // With autoRaise, Qt draws a tool button raised only while the pointer is over it.
  EXPECT_TRUE(button->autoRaise());

  // A transparent picture keeps room for one; none leaves the icon empty.
  auto* text = new VOADM_TextPushButton(&dialog, "Go");
  text->SetPictureID(-1);
  EXPECT_FALSE(text->icon().isNull());
  EXPECT_EQ(text->iconSize(), QSize(16, 16));
  text->SetPictureID(0);
  EXPECT_TRUE(text->icon().isNull());
  text->SetModalButtonStyle(true);
  EXPECT_TRUE(text->property(property::kIsModalButton).toBool());
}

// The plug-in's own pictures, which the host does not have: 16600 white in the light interface
// and black in the dark one, 16601 red in both.
size_t BundlePictures(SPPluginRef, int32_t id, char** buffer) {
  // Static, so the three pictures are encoded once and stay valid for later calls.
  static const QByteArray light = Square(14, Qt::white), dark = Square(14, Qt::black), red = Square(14, Qt::red);
  // The loader is asked for an id shifted by the interface: 16600 arrives as 17600 in the light
  // one and as 18600 in the dark one. Red answers to both shifted forms of 16601.
  const QByteArray* data = id == 17600 ? &light : id == 18600 ? &dark : id == 17601 || id == 18601 ? &red : nullptr;
  if (!data) return 0;
  // A call without a buffer only asks whether the picture exists, and any nonzero result says yes.
  if (!buffer) return 1;
  *buffer = static_cast<char*>(std::malloc(data->size()));
  // The caller receives a malloc block of its own, which it can free without touching the static
  // pictures.
  std::memcpy(*buffer, data->constData(), data->size());
  return data->size();
}

// The colour at the centre of the icon for the given state. An icon without a picture gives an
// invalid colour, which equals none of the expected ones.
QColor Middle(const QIcon& icon, QIcon::State state = QIcon::Off) {
  QImage image = icon.pixmap(QSize(14, 14), QIcon::Normal, state).toImage();
  return image.isNull() ? QColor() : QColor(image.pixel(7, 7));
}

TEST_F(Toolkit, PictureButtonsShowTheBundlesPicturesInTheInterfacesBrightness) {
  // The loader and the colour scheme are shared by the whole program, so both are set before the
  // buttons are made and put back at the end.
  IADMDrawer::SetPNGLoader(BundlePictures);
  VOADMQtManager::QtManager::SetupUIColorScheme(1.0);
  {
    // The dialog lives in an inner block, so its buttons are gone before the loader is taken away.
    WindowDialog dialog;
    auto* push = new VOADM_PicturePushButton(&dialog, 16600);
    auto* toggle = new VOADM_PictureToggle(&dialog, 16600, 16601);
    auto* radio = new VOADM_PictureRadio(&dialog, 16600);
    auto* text = new VOADM_TextPushButton(&dialog, "Browse");
    text->SetPictureID(16600);
    struct Shown {
      const char* name;
      QAbstractButton* button;
    } shown[] = {{"picture push button", push}, {"picture toggle", toggle}, {"picture radio", radio}, {"text push button", text}};
    for (const Shown& s : shown) {
      EXPECT_EQ(Middle(s.button->icon()), QColor(Qt::white)) << s.name;
      EXPECT_EQ(s.button->iconSize(), QSize(14, 14)) << s.name;
    }
    // The second picture belongs to the On state, while the loop above read the Off state.
    EXPECT_EQ(Middle(toggle->icon(), QIcon::On), QColor(Qt::red));
    toggle->SetValue(true);
    // Grabbing paints the widget, so this checks what the user would see and not just what the
    // icon holds.
    EXPECT_EQ(QColor(toggle->grab().toImage().pixel(toggle->width() / 2, toggle->height() / 2)), QColor(Qt::red));

    VOADMQtManager::QtManager::SetupUIColorScheme(0.1);
    for (const Shown& s : shown) {
      QEvent changed(static_cast<QEvent::Type>(kVOADMUIColorSchemeChangedEvent));
      // sendEvent returns after the button has handled the event, so the reloaded icon can be
      // checked at once.
      QApplication::sendEvent(s.button, &changed);
      EXPECT_EQ(Middle(s.button->icon()), QColor(Qt::black)) << s.name;
    }
    // Reloading must keep the two states apart: 16601 is still red in the dark interface, while
    // the Off picture has turned black.
    EXPECT_EQ(Middle(toggle->icon(), QIcon::On), QColor(Qt::red));
  }
  VOADMQtManager::QtManager::SetupUIColorScheme(1.0);
  IADMDrawer::SetPNGLoader(nullptr);
}

TEST_F(Toolkit, APicturePushButtonShowsItsSelectedPictureWhileHeld) {
  IADMDrawer::SetPNGLoader(BundlePictures);
  VOADMQtManager::QtManager::SetupUIColorScheme(1.0);
  {
    WindowDialog dialog;
    auto* selected = new VOADM_PicturePushButton(&dialog, 16600, 16601);
    auto* plain = new VOADM_PicturePushButton(&dialog, 16600);
    dialog.show();
    auto middle = [](QWidget* w) { return QColor(w->grab().toImage().pixel(w->width() / 2, w->height() / 2)); };
    // The button with a second picture goes from white to red while pressed and back to white on
    // release. The other one stays white throughout.
    for (VOADM_PicturePushButton* button : {selected, plain}) {
      const bool hasSelected = button == selected;
      EXPECT_EQ(middle(button), QColor(Qt::white)) << hasSelected;
      QTest::mousePress(button, Qt::LeftButton);
      EXPECT_EQ(middle(button), hasSelected ? QColor(Qt::red) : QColor(Qt::white)) << hasSelected;
      QTest::mouseRelease(button, Qt::LeftButton);
      EXPECT_EQ(middle(button), QColor(Qt::white)) << hasSelected;
    }
  }
  IADMDrawer::SetPNGLoader(nullptr);
}

TEST_F(Toolkit, ButtonGroupsJoinTheirSegments) {
  WindowDialog dialog;
  // The last argument chooses the direction: false gives a row, true a column.
  auto* row = new VOADM_ButtonGroup(&dialog, false);
  auto* a = new VOADM_PicturePushButton(&dialog, 16000);
  auto* b = new VOADM_PicturePushButton(&dialog, 16001);
  auto* c = new VOADM_PicturePushButton(&dialog, 16002);
  row->AddButton(a);
  row->AddButton(b);
  row->AddSpace(5);
  row->AddButton(c);
  row->AddButton(c);  // already in the group: ignored
  // Joining the row changes the button's parent widget and turns its style hint from the initial 0
  // into 1.
  EXPECT_EQ(a->parentWidget(), row);
  EXPECT_EQ(a->property(property::kButtonStyleHint).toInt(), 1);
  // a and b share a border line; c starts a segment of its own after the space.
  EXPECT_EQ(a->pos(), QPoint(1, 1));
  // QRect::right() is the last column inside the rectangle, so b begins on a's border. If a were
  // 20 wide at x = 1, right() would be 20 and b would start at 20.
  EXPECT_EQ(b->pos(), QPoint(a->geometry().right(), 1));
  // Counting from that last column, a space of 5 leaves four free columns: with b ending at 39, c
  // starts at 44.
  EXPECT_EQ(c->pos(), QPoint(b->geometry().right() + 5, 1));
  EXPECT_EQ(a->height(), b->height());
  // The hint tells which side is joined: 2 for a neighbour on the right, 1 for one on the left.
  // The space leaves c without a joined side and so without a hint.
  EXPECT_EQ(a->property(property::kMultiButtonStyleHint).toInt(), 2);
  EXPECT_EQ(b->property(property::kMultiButtonStyleHint).toInt(), 1);
  EXPECT_FALSE(c->property(property::kMultiButtonStyleHint).isValid());
  // One pixel stays free all round. If c ended at column 63, the row would be 65 wide, columns 0
  // to 64.
  EXPECT_EQ(row->size(), QSize(c->geometry().right() + 2, c->height() + 2));

  // A vertical group joins above and below.
  auto* column = new VOADM_ButtonGroup(&dialog, true);
  auto* d = new VOADM_PicturePushButton(&dialog, 16003);
  auto* e = new VOADM_PicturePushButton(&dialog, 16004);
  column->AddButton(d);
  column->AddButton(e);
  // bottom() is likewise the last line inside, so e starts on the lower border of d.
  EXPECT_EQ(e->pos(), QPoint(1, d->geometry().bottom()));
  // In a column, 8 stands for a neighbour below and 4 for one above.
  EXPECT_EQ(d->property(property::kMultiButtonStyleHint).toInt(), 8);
  EXPECT_EQ(e->property(property::kMultiButtonStyleHint).toInt(), 4);
  EXPECT_EQ(column->size(), QSize(e->width() + 2, e->geometry().bottom() + 2));
}

}  // namespace
}  // namespace toolkit_test
