// Trackers: the shared abort flag, the queries over actions, keys and modifiers, and records made
// from real Qt input through the managed-input widget and a picture button.
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "VOADM_InputStateManaged.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_Tracker.h"
#include "kerbix/AppState.h"

namespace toolkit_test {
namespace {

using qVOADM::IADMTracker;
using qVOADM::qADMAction;
using qVOADM::qADMVirtualKey;

// The abort state sits in a block shared by copies, while action, key, modifiers and point can be
// read from each copy. An item may thus be handed a copy and still abort the original.
TEST(Tracker, CopiesShareTheAbortFlag) {
  IADMTracker made(qVOADM::kADMButtonDownAction, 0, qVOADM::kADMNullKey, 3, 4);
  {
    // The copy lives in an inner scope so that it is gone before the flag is read: the block must
    // survive as long as one tracker still uses it.
    IADMTracker copy(made);
    EXPECT_FALSE(made.IsAborted());
    copy.Abort();
  }
  EXPECT_TRUE(made.IsAborted());
  // Assignment lets go of its own block and shares the source's.
  IADMTracker other(qVOADM::kADMButtonUpAction, 0, qVOADM::kADMNullKey, 0, 0);
  other = made;
  EXPECT_TRUE(other.IsAborted());
  EXPECT_EQ(other.GetAction(), qVOADM::kADMButtonDownAction);
  AIPoint point;
  other.GetPoint(point);
  EXPECT_EQ(point.h, 3);
  EXPECT_EQ(point.v, 4);
  // Self-assignment is the risky case for a shared block: releasing the old one before taking the
  // new one would destroy the very block being kept.
  other = other;
  EXPECT_TRUE(other.IsAborted());

  // A default tracker has no block, so Abort has nowhere to store its flag and the tracker goes on
  // reporting that it is not aborted.
  IADMTracker none;
  none.Abort();
  EXPECT_FALSE(none.IsAborted());
  EXPECT_EQ(none.GetAction(), qVOADM::kADMDummyAction);
  IADMTracker fresh(qVOADM::kADMButtonDownAction, 0, qVOADM::kADMNullKey, 0, 0);
  fresh = none;  // now without a block too
  fresh.Abort();
  EXPECT_FALSE(fresh.IsAborted());
}

using Query = bool (IADMTracker::*)() const;
struct NamedQuery {
  const char* name;
  Query query;
};
// Only queries listed here are checked, so a new one needs an entry. The name is what a failed
// comparison prints and what the expected sets spell out.
const NamedQuery kQueries[] = {
    {"IsDoubleClick", &IADMTracker::IsDoubleClick},
    {"DidButtonGoDown", &IADMTracker::DidButtonGoDown},
    {"DidButtonGoUp", &IADMTracker::DidButtonGoUp},
    {"DidWinRightButtonGoDown", &IADMTracker::DidWinRightButtonGoDown},
    {"DidWinRightButtonGoUp", &IADMTracker::DidWinRightButtonGoUp},
    {"DidWinMiddleButtonGoDown", &IADMTracker::DidWinMiddleButtonGoDown},
    {"DidWinMiddleButtonGoUp", &IADMTracker::DidWinMiddleButtonGoUp},
    {"DidMouseMove", &IADMTracker::DidMouseMove},
    {"DidMouseMoveWhileDown", &IADMTracker::DidMouseMoveWhileDown},
    {"DidMouseMoveWhileUp", &IADMTracker::DidMouseMoveWhileUp},
    {"DidMouseScrolled", &IADMTracker::DidMouseScrolled},
    {"DidMacCommandKeyGoDown", &IADMTracker::DidMacCommandKeyGoDown},
    {"DidMacOptionKeyGoDown", &IADMTracker::DidMacOptionKeyGoDown},
    {"DidMacCommandKeyGoUp", &IADMTracker::DidMacCommandKeyGoUp},
    {"DidMacOptionKeyGoUp", &IADMTracker::DidMacOptionKeyGoUp},
    {"DidEnter", &IADMTracker::DidEnter},
    {"DidLeave", &IADMTracker::DidLeave},
    {"DidKeyGoDown", &IADMTracker::DidKeyGoDown},
    {"DidShiftKeyGoDown", &IADMTracker::DidShiftKeyGoDown},
    {"DidEscKeyGoDown", &IADMTracker::DidEscKeyGoDown},
    {"DidSpaceKeyGoDown", &IADMTracker::DidSpaceKeyGoDown},
    {"DidSpaceKeyGoUp", &IADMTracker::DidSpaceKeyGoUp},
    {"IsButtonDown", &IADMTracker::IsButtonDown},
    {"IsShiftKeyDown", &IADMTracker::IsShiftKeyDown},
    {"IsMacCommandKeyDown", &IADMTracker::IsMacCommandKeyDown},
    {"IsWinControlKeyDown", &IADMTracker::IsWinControlKeyDown},
    {"IsMacOptionKeyDown", &IADMTracker::IsMacOptionKeyDown},
    {"IsModKeyDown", &IADMTracker::IsModKeyDown},
    {"IsWinAltKeyDown", &IADMTracker::IsWinAltKeyDown},
    {"IsMacControlKeyDown", &IADMTracker::IsMacControlKeyDown},
    {"IsTabKeyDown", &IADMTracker::IsTabKeyDown},
    {"IsSpaceKeyDown", &IADMTracker::IsSpaceKeyDown},
};

// Returns the names of all queries that hold, so a case fails for a query that is wrongly true as
// well as for one that is missing.
std::set<std::string> TrueQueries(const IADMTracker& tracker) {
  std::set<std::string> names;
  for (const NamedQuery& q : kQueries)
    if ((tracker.*q.query)()) names.insert(q.name);
  return names;
}

// Action, modifiers and key are plain numbers, not the toolkit's constants, so a constant whose
// value changed would not slip through with the test following it.
struct QueryCase {
  int action, modifiers, key;
  std::set<std::string> expected;
};

// One input may satisfy several queries. Action 1000 counts as a double click, a press and a
// release; modifier 0x80 answers to three names at once. Key 32 with action -15 makes the space
// key down but not gone down, which takes action 9. The largest int serves where modifiers alone
// are tested, as no action query accepts it.
TEST(Tracker, QueriesTestActionKeyAndModifiers) {
  const QueryCase cases[] = {
      {2, 0, 0, {"DidButtonGoDown"}},
      {-2, 0, 0, {"DidButtonGoUp"}},
      {1000, 0, 0, {"IsDoubleClick", "DidButtonGoDown", "DidButtonGoUp"}},
      {4, 0, 0, {"DidWinRightButtonGoDown"}},
      {-4, 0, 0, {"DidWinRightButtonGoUp"}},
      {3, 0, 0, {"DidWinMiddleButtonGoDown"}},
      {-3, 0, 0, {"DidWinMiddleButtonGoUp"}},
      {1, 0, 0, {"DidMouseMove", "DidMouseMoveWhileDown"}},
      {-1, 0, 0, {"DidMouseMoveWhileUp"}},
      {12, 0, 0, {"DidMouseScrolled"}},
      {6, 0, 0, {"DidMacCommandKeyGoDown"}},
      {7, 0, 0, {"DidMacOptionKeyGoDown"}},
      {-15, 0, 65, {"DidKeyGoDown"}},
      {-15, 0, 241, {"DidKeyGoDown", "DidShiftKeyGoDown"}},
      {-15, 0, 27, {"DidKeyGoDown", "DidEscKeyGoDown"}},
      {-15, 0, 32, {"DidKeyGoDown", "IsSpaceKeyDown"}},
      {9, 0, 0, {"DidSpaceKeyGoDown", "IsSpaceKeyDown"}},
      {-9, 0, 0, {"DidSpaceKeyGoUp"}},
      {12, 0, 27, {"DidMouseScrolled"}},  // a key code means nothing without a key action
      {2147483647, 0x04, 0, {"IsButtonDown"}},
      {2147483647, 0x08 | 0x10, 0, {}},
      {2147483647, 0x20, 0, {"IsShiftKeyDown"}},
      {2147483647, 0x40, 0, {"IsMacCommandKeyDown", "IsWinControlKeyDown"}},
      {2147483647, 0x80, 0, {"IsMacOptionKeyDown", "IsModKeyDown", "IsWinAltKeyDown"}},
      {2147483647, 0x100, 0, {"IsMacControlKeyDown"}},
      {2147483647, 0x200, 0, {"IsSpaceKeyDown"}},
      {2147483647, 0x400, 0, {"IsTabKeyDown"}},
  };
  for (const QueryCase& c : cases) {
    IADMTracker tracker(static_cast<qADMAction>(c.action), c.modifiers, static_cast<qADMVirtualKey>(c.key), 0, 0);
    EXPECT_EQ(TrueQueries(tracker), c.expected) << c.action << " / " << c.modifiers << " / " << c.key;
    EXPECT_TRUE(tracker.TestAction(static_cast<qADMAction>(c.action)));
    // A tracker built from action, modifiers, key and point carries no character.
    EXPECT_EQ(tracker.GetCharacter(), 0);
  }
}

// A widget item that makes records from its managed input, as owner-drawn items do.
struct Pad : VOADM_QMetaObjectProxy<VOADM_Item, qVOADM::InputStateManaged<QWidget>> {
  // Without a focus policy that allows it, a plain widget would not take the keyboard focus.
  explicit Pad(VOADM_ItemParent* parent) : VOADM_QMetaObjectProxy(parent, qVOADM::kADMCustomItem) {
    setFocusPolicy(Qt::StrongFocus);
  }
  // The event handlers below all end here: the modifier word comes from the managed input's state,
  // the record goes through TrackInsideContext, and Track stores it. Positions are in the widget's
  // own coordinates and are rounded, because Qt gives them as fractions and the tracker takes
  // whole numbers.
  void Record(qADMAction action, QPointF at, qADMVirtualKey key = qVOADM::kADMNullKey) {
    IADMTracker tracker(action, GetModifierWord(), key, qRound(at.x()), qRound(at.y()));
    qVOADM::TrackInsideContext(*this, tracker);
  }
  bool Track(IADMTracker& tracker) override {
    // The stored copy outlives the local tracker it was made from.
    records.push_back(tracker);
    return true;
  }
  void ManagedMousePressEvent(QMouseEvent* e) override { Record(qVOADM::kADMButtonDownAction, e->position()); }
  void ManagedMouseReleaseEvent(QMouseEvent* e) override { Record(qVOADM::kADMButtonUpAction, e->position()); }
  void ManagedMouseDoubleClickEvent(QMouseEvent* e) override { Record(qVOADM::kADMDoubleClickAction, e->position()); }
  void ManagedMouseMoveEvent(QMouseEvent* e) override {
    // A move event names no button of its own, so whether the left one is held has to be read from
    // the set of buttons down.
    Record(e->buttons() & Qt::LeftButton ? qVOADM::kADMMouseMovedDownAction : qVOADM::kADMMouseMovedUpAction,
           e->position());
  }
  void ManagedKeyPressEvent(QKeyEvent* e) override {
    // Keys other than these three become the null key, but are still recorded as a key stroke.
    qADMVirtualKey key = e->key() == Qt::Key_Escape  ? qVOADM::kADMEscapeKey
                         : e->key() == Qt::Key_Space ? qVOADM::kADMSpaceKey
                         : e->key() == Qt::Key_Shift ? qVOADM::kADMShiftKey
                                                     : qVOADM::kADMNullKey;
    Record(qVOADM::kADMKeyStrokeAction, QPointF(), key);
  }
  std::vector<IADMTracker> records;
};

TEST_F(Toolkit, RecordsFromRealMouseAndKeyEvents) {
  WindowDialog dialog;
  dialog.resize(200, 200);
  auto* pad = new Pad(&dialog);
  pad->setGeometry(10, 10, 100, 100);
  dialog.show();

  QTest::mousePress(pad, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 30));
  ASSERT_EQ(pad->records.size(), 1u);
  // A reference into the vector, good only until the next record is added, since growing may move
  // the elements; it is last used before the mouse moves.
  const IADMTracker& press = pad->records.back();
  EXPECT_TRUE(press.DidButtonGoDown());
  EXPECT_TRUE(press.IsButtonDown());
  EXPECT_TRUE(press.IsShiftKeyDown());
  EXPECT_FALSE(press.IsWinControlKeyDown());
  AIPoint at;
  press.GetPoint(at);
  EXPECT_EQ(at.h, 20);
  EXPECT_EQ(at.v, 30);

  QTest::mouseMove(pad, QPoint(40, 50));
  // QTest's move carries the held button.
  ASSERT_EQ(pad->records.size(), 2u);
  EXPECT_TRUE(pad->records.back().DidMouseMoveWhileDown());
  EXPECT_TRUE(pad->records.back().IsButtonDown());

  QTest::mouseRelease(pad, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(40, 50));
  const IADMTracker& release = pad->records.back();
  EXPECT_TRUE(release.DidButtonGoUp());
  EXPECT_FALSE(release.IsButtonDown());  // the released button is no longer held
  EXPECT_TRUE(release.IsWinControlKeyDown());
  EXPECT_TRUE(release.IsWinAltKeyDown());
  EXPECT_FALSE(release.IsShiftKeyDown());

  pad->records.clear();
  // A double click arrives as a series of press and release events, so the records are searched
  // for the one double click instead of being checked by position.
  QTest::mouseDClick(pad, Qt::LeftButton, Qt::MetaModifier, QPoint(5, 6));
  int doubles = 0;
  for (const IADMTracker& t : pad->records)
    if (t.IsDoubleClick()) {
      ++doubles;
      EXPECT_TRUE(t.IsMacControlKeyDown());
    }
  EXPECT_EQ(doubles, 1);

  // Escape, then the space bar held over a click.
  pad->records.clear();
  QTest::keyPress(pad, Qt::Key_Escape);
  ASSERT_EQ(pad->records.size(), 1u);
  EXPECT_TRUE(pad->records.back().DidEscKeyGoDown());
  QTest::keyRelease(pad, Qt::Key_Escape);
  QTest::keyPress(pad, Qt::Key_Space);
  // The click itself carries no modifier, so the space bit in its record can only come from the
  // key press before it, which the managed input has remembered. The release further down must
  // clear it again for the next click.
  QTest::mouseClick(pad, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
  EXPECT_TRUE(pad->records.back().IsSpaceKeyDown());
  EXPECT_EQ(pad->records.back().GetModifiers() & qVOADM::kADMSpaceKeyDownModifier, qVOADM::kADMSpaceKeyDownModifier);
  QTest::keyRelease(pad, Qt::Key_Space);
  QTest::mouseClick(pad, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
  EXPECT_FALSE(pad->records.back().IsSpaceKeyDown());
  EXPECT_EQ(host.App().ContextDepth(), 0);
}

// A picture button hands its press to Track inside the application context; a false answer
// swallows the press, so no click follows.
struct PressProbe : qVOADM::VOADM_PicturePushButton {
  PressProbe(VOADM_ItemParent* parent, kerbix_host::Host* host) : VOADM_PicturePushButton(parent, 16000), host(host) {}
  bool Track(IADMTracker& tracker) override {
    records.push_back(tracker);
    // Read inside Track, where the context is still pushed; once the click has returned, the depth
    // is back at 0.
    depths.push_back(host->App().ContextDepth());
    // The test switches this answer between clicks, so one button shows both outcomes.
    return accept;
  }
  kerbix_host::Host* host;
  bool accept = true;
  std::vector<IADMTracker> records;
  std::vector<int> depths;
};

TEST_F(Toolkit, PictureButtonPressesGoThroughTrack) {
  WindowDialog dialog;
  dialog.resize(200, 200);
  auto* button = new PressProbe(&dialog, &host);
  button->setGeometry(10, 10, 40, 30);
  int clicks = 0;
  QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
  dialog.show();
  // The click consists of a press and a release, yet one record is expected: the release does not
  // go through Track.
  QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 7));
  ASSERT_EQ(button->records.size(), 1u);
  EXPECT_EQ(button->records[0].GetAction(), qVOADM::kADMButtonDownAction);
  EXPECT_TRUE(button->records[0].IsShiftKeyDown());
  AIPoint at;
  button->records[0].GetPoint(at);
  EXPECT_EQ(at.h, 12);
  EXPECT_EQ(at.v, 7);
  EXPECT_EQ(button->depths[0], 1);
  EXPECT_EQ(clicks, 1);
  button->accept = false;
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
  // The refused press was still offered to Track, which makes two records, while the click count
  // stays at the 1 left by the accepted press.
  EXPECT_EQ(button->records.size(), 2u);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(host.App().ContextDepth(), 0);
}

}  // namespace
}  // namespace toolkit_test
