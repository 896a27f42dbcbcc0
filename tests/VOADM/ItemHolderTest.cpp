// Frames and groups: the frame's shape by its size, clicks that pass through them while they are
// empty, the group's inner rectangle and margins, and checkable groups.
#include <QApplication>
#include <QImage>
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

// A framed frame is a separator line from the moment it is made, before anyone sizes it.
TEST_F(Toolkit, AFramedFrameIsALineFromTheStart) {
  InHostMessage([&] {
    HolderDialog dialog;
    dialog.Init();
    auto* framed = new VOADM_Frame(&dialog, true);
    auto* plain = new VOADM_Frame(&dialog, false);
    EXPECT_EQ(framed->Height(), 2);
    EXPECT_EQ(framed->frameShape(), QFrame::HLine);
    EXPECT_EQ(plain->Height(), 2);
    EXPECT_EQ(plain->frameShape(), QFrame::NoFrame);
    // It draws: its pixels are not all the dialog's background.
    const QImage drawn = framed->grab().toImage();
    const QImage empty = plain->grab().toImage();
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) differing += drawn.pixel(x, y) != empty.pixel(x, y);
    EXPECT_GT(differing, framed->Width() / 2);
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

// The frame's background: a palette colour number makes the role, any other colour goes into
// its palette; either way the frame fills it and its shadow is plain.
TEST_F(Toolkit, AFramesBackColourFillsIt) {
  InHostMessage([&] {
    HolderDialog dialog;
    dialog.Init();
    auto* frame = new VOADM_Frame(&dialog, false);
    frame->SetBoundsRect(IADMRect{10, 10, 60, 40});
    frame->setFrameShadow(QFrame::Sunken);
    frame->SetBackColor(qVOADM::ADMColor(0x336699FF));
    EXPECT_TRUE(frame->autoFillBackground());
    EXPECT_EQ(frame->frameShadow(), QFrame::Plain);
    EXPECT_EQ(QColor(frame->grab().toImage().pixel(25, 15)), QColor(0x33, 0x66, 0x99));

    frame->SetBackColor(qVOADM::kADMHighlightColor);
    EXPECT_EQ(frame->backgroundRole(), QPalette::Highlight);
    EXPECT_EQ(QColor(frame->grab().toImage().pixel(25, 15)), frame->palette().color(QPalette::Highlight));

    frame->SetBackColor(ADMRGBColor{0xFF00, 0x8000, 0x10FF});
    EXPECT_EQ(QColor(frame->grab().toImage().pixel(25, 15)), QColor(0xFF, 0x80, 0x10));
    frame->SetBackColor(static_cast<const ADMRGBColor*>(nullptr));  // no colour: nothing changes
    EXPECT_EQ(QColor(frame->grab().toImage().pixel(25, 15)), QColor(0xFF, 0x80, 0x10));
  });
}

// An item beside the group is aligned in the dialog's coordinates, one inside it in the group's.
TEST_F(Toolkit, AnItemIsAlignedInsideTheGroupsInnerRectangle) {
  InHostMessage([&] {
    HolderDialog dialog;
    dialog.Init();
    auto* group = new VOADM_Group(&dialog, "Marks", false);
    group->setGeometry(10, 10, 200, 100);  // inner rectangle 21, 31, 199, 99
    // The alignment bits that move an item by an edge: left 0x1, right 0x2, top 0x20, bottom 0x40.
    const int32_t byTopLeft = qVOADM::kADMAlignMarker | 0x1 | 0x20;
    const int32_t byBottomRight = qVOADM::kADMAlignMarker | 0x2 | 0x40;
    auto* beside = new Button(&dialog, "Beside");
    beside->SetBoundsRect(IADMRect{0, 0, 40, 20});
    group->AlignItemInside(beside, byTopLeft);
    IADMRect bounds;
    beside->GetBoundsRect(bounds);
    EXPECT_EQ(bounds, (IADMRect{21, 31, 61, 51}));

    auto* inside = new Button(group, "Inside");
    inside->SetBoundsRect(IADMRect{0, 0, 40, 20});
    group->AlignItemInside(inside, byBottomRight);
    inside->GetBoundsRect(bounds);
    EXPECT_EQ(bounds, (IADMRect{149, 69, 189, 89}));
    EXPECT_EQ(inside->geometry(), QRect(149, 69, 40, 20));
    group->AlignItemInside(nullptr, byTopLeft);  // nothing to align
    // Same edges: the item stretches to the inner rectangle.
    group->AlignItemInside(inside, qVOADM::kADMSameLeft | qVOADM::kADMSameTop);
    inside->GetBoundsRect(bounds);
    EXPECT_EQ(bounds, (IADMRect{11, 21, 189, 89}));
  });
}

}  // namespace
}  // namespace toolkit_test
