// Owner-drawn items: the records a custom item makes from real input, the virtual keys, the space's
// click, the nine-point selector, and the colour patch answered, cancelled and double-clicked.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include "ToolkitFixture.h"
#include "VOADM_9PointSel.h"
#include "VOADM_CustomItem.h"
#include "VOADM_RGBColorPatch.h"
#include "VOADM_Space.h"
#include "kerbix/AppState.h"
#include "kerbix/ScriptedUser.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

struct Seen {
  int action;
  int modifiers;
  int key;
  int h, v;
  int depth;
  bool operator==(const Seen& o) const {
    return action == o.action && modifiers == o.modifiers && key == o.key && h == o.h && v == o.v && depth == o.depth;
  }
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.action << ", 0x" << std::hex << s.modifiers << std::dec << ", " << s.key << ", " << s.h
            << ", " << s.v << ", depth " << s.depth << "}";
}

struct Recorder : VOADM_CustomItem {
  Recorder(VOADM_ItemParent* parent, kerbix_host::Host* host) : VOADM_CustomItem(parent), host(host) {}
  bool Track(IADMTracker& tracker) override {
    AIPoint at;
    tracker.GetPoint(at);
    seen.push_back({tracker.GetAction(), tracker.GetModifiers(), tracker.GetVirtualKey(), at.h, at.v,
                    host->App().ContextDepth()});
    return false;
  }
  std::vector<int> Actions() const {
    std::vector<int> actions;
    for (const Seen& s : seen) actions.push_back(s.action);
    return actions;
  }
  kerbix_host::Host* host;
  std::vector<Seen> seen;
};

// A double click as the window system delivers it: press, release, double click, release.
void DoubleClick(QWidget* widget, QPoint at) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

class ChangeDialog : public WindowDialog {
 public:
  explicit ChangeDialog(kerbix_host::Host* host) : host(host) { resize(200, 200); }
  void OnItemChanged(VOADM_Item* item) override {
    changed.push_back(item);
    depths.push_back(host->App().ContextDepth());
  }
  kerbix_host::Host* host;
  std::vector<VOADM_Item*> changed;
  std::vector<int> depths;
};

TEST_F(Toolkit, ACustomItemTracksEveryMouseWheelAndKeyEventInsideTheContext) {
  ChangeDialog dialog(&host);
  auto* item = new Recorder(&dialog, &host);
  item->setGeometry(10, 10, 100, 100);
  dialog.show();
  EXPECT_EQ(item->focusPolicy(), Qt::NoFocus);

  QTest::mousePress(item, Qt::RightButton, Qt::NoModifier, QPoint(20, 30));
  QTest::mouseRelease(item, Qt::RightButton, Qt::NoModifier, QPoint(20, 30));
  QTest::mousePress(item, Qt::MiddleButton, Qt::ShiftModifier, QPoint(3, 4));
  QTest::mouseRelease(item, Qt::MiddleButton, Qt::NoModifier, QPoint(3, 4));
  EXPECT_EQ(item->seen, (std::vector<Seen>{{4, 0x10, 0, 20, 30, 1},
                                           {-4, 0, 0, 20, 30, 1},
                                           {3, 0x28, 0, 3, 4, 1},
                                           {-3, 0, 0, 3, 4, 1}}));

  // One double click as the window system delivers it: the press and release, then one double
  // click; Qt's own forwarding of the double click to the press handler makes no second press.
  item->seen.clear();
  DoubleClick(item, QPoint(5, 6));
  EXPECT_EQ(item->Actions(), (std::vector<int>{2, -2, 1000, -2}));

  // Moves without a held button only once the mask asks for them.
  item->seen.clear();
  EXPECT_EQ(item->GetMask(), 0x40006);
  QMouseEvent move(QEvent::MouseMove, QPointF(7.5, 8.4), item->mapToGlobal(QPointF(7.5, 8.4)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(item, &move);
  EXPECT_TRUE(item->seen.empty());
  item->SetMask(0x20000);
  EXPECT_EQ(item->GetMask(), 0x60006);
  QApplication::sendEvent(item, &move);
  EXPECT_EQ(item->seen, (std::vector<Seen>{{-1, 0, 0, 8, 8, 1}}));
  // A mask without the bit stops them again.
  item->SetMask(0x40006);
  EXPECT_EQ(item->GetMask(), 0x40006);
  QApplication::sendEvent(item, &move);
  EXPECT_EQ(item->seen.size(), 1u);

  // Keys after Focus: the space bar held over a click, its auto-repeated and its real release.
  item->seen.clear();
  item->Focus();
  QTest::keyPress(item, Qt::Key_Space);
  QTest::mousePress(item, Qt::LeftButton, Qt::NoModifier, QPoint(1, 2));
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
  QApplication::sendEvent(item, &repeat);
  QTest::keyRelease(item, Qt::Key_Space);
  QTest::keyPress(item, Qt::Key_Escape);
  // The keypad's 0: its own virtual key, and no space bar in the modifier word.
  QTest::keyPress(item, Qt::Key_0, Qt::KeypadModifier);
  EXPECT_EQ(item->seen, (std::vector<Seen>{{-15, 0x200, 32, 0, 0, 1},
                                           {2, 0x204, 0, 1, 2, 1},
                                           {-15, 0x4, 32, 0, 0, 1},
                                           {-9, 0x4, 32, 0, 0, 1},
                                           {-15, 0x4, 27, 0, 0, 1},
                                           {-15, 0x4, 224, 0, 0, 1}}));
  QTest::mouseRelease(item, Qt::LeftButton, Qt::NoModifier, QPoint(1, 2));

  // The wheel: the vertical turn as h, the horizontal one as v.
  item->seen.clear();
  QWheelEvent wheel(QPointF(5, 5), item->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(30, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(item, &wheel);
  EXPECT_EQ(item->seen, (std::vector<Seen>{{12, 0, 0, -120, 30, 1}}));
  EXPECT_EQ(host.App().ContextDepth(), 0);
  EXPECT_TRUE(dialog.changed.empty());
}

TEST_F(Toolkit, QtKeysMapToTheirVirtualKeys) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    int expected;
  };
  const Case cases[] = {{Qt::Key_Space, Qt::NoModifier, 32},   {Qt::Key_0, Qt::NoModifier, 48},
                        {Qt::Key_0, Qt::KeypadModifier, 224}, {Qt::Key_Escape, Qt::NoModifier, 27},
                        {Qt::Key_Shift, Qt::ShiftModifier, 241}, {Qt::Key_Control, Qt::NoModifier, 244},
                        {Qt::Key_1, Qt::KeypadModifier, 0},   {Qt::Key_A, Qt::NoModifier, 0}};
  for (const Case& c : cases) EXPECT_EQ(QtKeyToADM(c.key, c.modifiers), c.expected) << c.key;
}

TEST_F(Toolkit, ASpacesClickReachesTheDialogThroughNotifyInsideTheContext) {
  ChangeDialog dialog(&host);
  auto* space = new VOADM_Space(&dialog);
  space->setGeometry(0, 0, 50, 20);
  dialog.show();
  // The press notifies, not the release.
  QTest::mousePress(space, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(dialog.changed, std::vector<VOADM_Item*>{space});
  QTest::mouseRelease(space, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseClick(space, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(dialog.changed, std::vector<VOADM_Item*>{space});
  // The tracking context and the notification's own.
  EXPECT_EQ(dialog.depths, std::vector<int>{2});
  IADMTracker press(kADMButtonDownAction, 0, kADMNullKey, 1, 1);
  EXPECT_FALSE(space->Track(press));
  EXPECT_EQ(host.App().ContextDepth(), 0);
}

// The colour of the pixel at (x, y) as the item paints itself.
QRgb PixelAt(QWidget* widget, int x, int y) { return widget->grab().toImage().pixel(x, y); }

TEST_F(Toolkit, TheNinePointSelectorSelectsTheSquareUnderAReleaseAndNotifies) {
  ChangeDialog dialog(&host);
  auto* selector = new VOADM_9PointSel(&dialog);
  selector->move(10, 10);
  dialog.show();
  EXPECT_EQ(selector->width(), 19);
  EXPECT_EQ(selector->height(), 19);
  EXPECT_EQ(selector->GetSelection(), kTopLeft);
  struct Case {
    QPoint at;
    PointAlignmentPos expected;
  };
  const Case cases[] = {{{15, 1}, kTopRight}, {{6, 13}, kBottomCenter}, {{5, 5}, kTopLeft},
                        {{7, 7}, kMiddleCenter}, {{18, 18}, kBottomRight}, {{13, 6}, kMiddleRight}};
  for (const Case& c : cases) {
    dialog.changed.clear();
    QTest::mouseClick(selector, Qt::LeftButton, Qt::NoModifier, c.at);
    EXPECT_EQ(selector->GetSelection(), c.expected) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(dialog.changed, std::vector<VOADM_Item*>{selector});
  }
  // Out of the squares the column and row stay within the grid; a press alone selects nothing.
  IADMTracker far(kADMDoubleClickAction, 0, kADMNullKey, 40, -30);
  EXPECT_TRUE(selector->Track(far));
  EXPECT_EQ(selector->GetSelection(), kTopRight);
  IADMTracker press(kADMButtonDownAction, 0, kADMNullKey, 1, 1);
  EXPECT_TRUE(selector->Track(press));
  EXPECT_EQ(selector->GetSelection(), kTopRight);

  // The selected square is filled, the others only outlined.
  selector->SetSelection(kMiddleCenter);
  const QRgb background = PixelAt(selector, 5, 5);  // between the squares
  EXPECT_NE(PixelAt(selector, 9, 9), background);   // inside the middle square
  EXPECT_EQ(PixelAt(selector, 2, 9), background);   // inside the middle left square
  EXPECT_NE(PixelAt(selector, 0, 9), background);   // the middle left square's outline
}

TEST_F(Toolkit, ConvertPositionMovesTheReferencePointBetweenPositions) {
  AIReal x = 10, y = 20, w = 100, h = 40;
  VOADM_9PointSel::ConvertPosition(kTopLeft, kBottomRight, x, y, w, h);
  EXPECT_DOUBLE_EQ(x, 110);
  EXPECT_DOUBLE_EQ(y, 60);
  VOADM_9PointSel::ConvertPosition(kBottomRight, kMiddleCenter, x, y, w, h);
  EXPECT_DOUBLE_EQ(x, 60);
  EXPECT_DOUBLE_EQ(y, 40);
  VOADM_9PointSel::ConvertPosition(kMiddleCenter, kMiddleCenter, x, y, w, h);
  EXPECT_DOUBLE_EQ(x, 60);
  EXPECT_DOUBLE_EQ(y, 40);
}

size_t Pickers(kerbix_host::Host& host) {
  size_t pickers = 0;
  for (const kerbix_host::Alert& alert : host.User().Alerts()) pickers += alert.kind == "color-picker";
  return pickers;
}

TEST_F(Toolkit, TheColourPatchTakesTheColourTheUserChoosesAndKeepsItsOwnOnCancel) {
  ChangeDialog dialog(&host);
  auto* patch = new VOADM_RGBColorPatch(&dialog, ADMRGBColor{0x1000, 0x2000, 0x3000});
  patch->setGeometry(10, 10, 30, 20);
  dialog.show();
  EXPECT_EQ(patch->cursor().shape(), Qt::PointingHandCursor);

  host.User().QueueAnswer(Reply("cancel"));
  IADMTracker press(kADMButtonDownAction, 0, kADMNullKey, 3, 3);
  EXPECT_FALSE(patch->Track(press));
  EXPECT_EQ(patch->GetColor().red, 0x1000);
  EXPECT_EQ(patch->GetColor().green, 0x2000);
  EXPECT_EQ(patch->GetColor().blue, 0x3000);
  EXPECT_EQ(Pickers(host), 1u);

  // A press opens the picker at once, before any release.
  host.User().QueueAnswer(Reply("color", 1, 0, 0.5));
  QTest::mousePress(patch, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  EXPECT_EQ(Pickers(host), 2u);
  EXPECT_EQ(patch->GetColor().red, 65535);
  EXPECT_EQ(patch->GetColor().green, 0);
  EXPECT_EQ(patch->GetColor().blue, 32768);
  QTest::mouseRelease(patch, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));

  // Releases, moves, keys and other buttons open nothing and change nothing.
  for (qADMAction action : {kADMButtonUpAction, kADMMouseMovedDownAction, kADMKeyStrokeAction,
                            kADMWinRightButtonDownAction}) {
    IADMTracker other(action, 0, kADMNullKey, 3, 3);
    EXPECT_TRUE(patch->Track(other));
  }
  EXPECT_EQ(Pickers(host), 2u);
  EXPECT_EQ(patch->GetColor().red, 65535);
  EXPECT_TRUE(dialog.changed.empty());
  EXPECT_EQ(host.User().PendingAnswers(), 0u);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Toolkit, OneDoubleClickOnTheColourPatchOpensThePickerOnce) {
  ChangeDialog dialog(&host);
  auto* patch = new VOADM_RGBColorPatch(&dialog, ADMRGBColor{0, 0, 0});
  patch->setGeometry(10, 10, 30, 20);
  dialog.show();
  host.User().QueueAnswer(Reply("color", 0, 1, 0));
  host.User().QueueAnswer(Reply("color", 0, 0, 1));
  DoubleClick(patch, QPoint(4, 4));
  EXPECT_EQ(Pickers(host), 1u);
  EXPECT_EQ(patch->GetColor().green, 65535);
  EXPECT_EQ(host.User().PendingAnswers(), 1u);
}

TEST_F(Toolkit, TheColourPatchIsItsColourOutlinedInTheForegroundColour) {
  ChangeDialog dialog(&host);
  auto* patch = new VOADM_RGBColorPatch(&dialog, ADMRGBColor{0xFFFF, 0, 0});
  patch->setGeometry(10, 10, 30, 20);
  dialog.show();
  const QImage shown = patch->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(15, 10)), QColor(255, 0, 0));
  const QColor outline = patch->palette().color(QPalette::WindowText);
  for (QPoint edge : {QPoint(15, 0), QPoint(0, 10), QPoint(29, 10), QPoint(15, 19)})
    EXPECT_EQ(QColor(shown.pixel(edge)), outline) << edge.x() << "," << edge.y();
  EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(255, 0, 0));
}

}  // namespace
}  // namespace toolkit_test
