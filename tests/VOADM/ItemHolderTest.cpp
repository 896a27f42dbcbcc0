// Frames and groups: the frame's shape by its size, clicks that pass through them while they are
// empty, the group's inner rectangle and margins, and checkable groups.
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "ToolkitFixture.h"
#include "VOADM_Frame.h"
#include "VOADM_Group.h"

namespace toolkit_test {
namespace {

using qVOADM::IADMRect;
using qVOADM::VOADM_Frame;
using qVOADM::VOADM_Group;

class HolderDialog : public qVOADM::VOADM_ModalDialog {
 public:
  void BuildItems() override {
    under = new Button(this, "Under");
    under->setGeometry(20, 20, 80, 24);
  }
  void OnItemChanged(VOADM_Item* item) override { changed.push_back(item); }
  Button* under = nullptr;
  std::vector<VOADM_Item*> changed;
};

TEST_F(Toolkit, AFramesShapeFollowsItsSize) {
  struct Case {
    bool framed;
    IADMRect bounds;
    QFrame::Shape shape;
  } cases[] = {
      {true, {0, 0, 200, 1}, QFrame::HLine}, {true, {0, 0, 1, 80}, QFrame::VLine},
      {true, {0, 0, 200, 80}, QFrame::Box},  {true, {5, 5, 7, 7}, QFrame::HLine},
      {false, {0, 0, 200, 80}, QFrame::NoFrame},
  };
  InHostMessage([&] {
    HolderDialog dialog;
    dialog.Init();
    for (const Case& c : cases) {
      auto* frame = new VOADM_Frame(&dialog, c.framed);
      frame->SetBoundsRect(c.bounds);
      EXPECT_EQ(frame->frameShape(), c.shape) << c.framed << " " << c.bounds.Width() << "x" << c.bounds.Height();
      IADMRect bounds;
      frame->GetBoundsRect(bounds);
      EXPECT_EQ(bounds, c.bounds);
    }
  });
}

TEST_F(Toolkit, FramesAndGroupsLetClicksThroughUntilTheyHoldAnItem) {
  for (bool group : {false, true}) {
    SCOPED_TRACE(group ? "group" : "frame");
    InHostMessage([&] {
      HolderDialog dialog;
      dialog.Init();
      dialog.Size(300, 200);
      qVOADM::VOADM_ItemParent* holder = nullptr;
      QWidget* widget = nullptr;
      if (group) {
        auto* g = new VOADM_Group(&dialog, "Options", false);
        holder = g;
        widget = g;
      } else {
        auto* f = new VOADM_Frame(&dialog, true);
        holder = f;
        widget = f;
      }
      widget->setGeometry(10, 10, 200, 100);  // over the button
      dialog.show();
      QApplication::processEvents();
      // The click goes to the window at a point, and Qt finds the widget there.
      QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
      ASSERT_EQ(dialog.changed.size(), 1u);
      EXPECT_EQ(dialog.changed[0], dialog.under);
      auto* inside = new Button(holder, "Inside");
      inside->setGeometry(150, 60, 40, 20);
      inside->show();
      QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
      EXPECT_EQ(dialog.changed.size(), 1u);  // the holder took it
      QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(170, 80));
      ASSERT_EQ(dialog.changed.size(), 2u);
      EXPECT_EQ(dialog.changed[1], inside);
    });
  }
}

TEST_F(Toolkit, AGroupsInnerRectangleAndMarginsComeFromItsDialogsMetrics) {
  InHostMessage([&] {
    HolderDialog dialog;
    dialog.Init();
    VOADM_Group* group = new VOADM_Group(&dialog, "Marks", false);
    EXPECT_EQ(group->title(), QString("Marks"));
    EXPECT_EQ(group->property("_voadm_kind").toString(), QString("group"));
    EXPECT_TRUE(group->IsItemType(qVOADM::kADMFrameItem));
    IADMRect margins;
    group->GetMargins(margins);
    EXPECT_EQ(margins, (IADMRect{11, 5, 11, 11}));
    group->setGeometry(10, 10, 200, 100);
    IADMRect inner;
    group->GetInnerRectangle(inner);
    EXPECT_EQ(inner, (IADMRect{21, 31, 199, 99}));
    group->SetInnerRectangle(IADMRect{40, 50, 100, 90});
    IADMRect bounds;
    group->GetBoundsRect(bounds);
    EXPECT_EQ(bounds, (IADMRect{29, 29, 111, 101}));
    group->GetInnerRectangle(inner);
    EXPECT_EQ(inner, (IADMRect{40, 50, 100, 90}));
    VOADM_Frame frame(&dialog, false);
    frame.GetMargins(margins);
    EXPECT_EQ(margins, (IADMRect{11, 5, 11, 11}));
  });
}

TEST_F(Toolkit, ACheckableGroupNotifiesWhenTheUserChecksIt) {
  InHostMessage([&] {
    HolderDialog dialog;
    dialog.Init();
    auto* group = new VOADM_Group(&dialog, "Auto marks", false);
    group->setGeometry(10, 60, 200, 100);
    dialog.Size(300, 200);
    dialog.show();
    EXPECT_FALSE(group->IsCheckable());
    group->SetCheckable(true);
    group->SetCheckable(true);  // unchanged: connected once
    EXPECT_TRUE(group->IsCheckable());
    group->Check(false);  // the program's: no notification
    EXPECT_FALSE(group->IsChecked());
    EXPECT_TRUE(dialog.changed.empty());
    // An empty checkable group still takes the click on its check box.
    EXPECT_FALSE(group->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::keyClick(group, Qt::Key_Space);
    EXPECT_TRUE(group->IsChecked());
    ASSERT_EQ(dialog.changed.size(), 1u);
    EXPECT_EQ(dialog.changed[0], group);
    group->SetCheckable(false);
    group->SetCheckable(true);
    group->SetCheckable(false);
    QTest::keyClick(group, Qt::Key_Space);
    EXPECT_EQ(dialog.changed.size(), 1u);
  });
}

}  // namespace
}  // namespace toolkit_test
