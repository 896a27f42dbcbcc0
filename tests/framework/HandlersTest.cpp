// The notifier, timer and tool handlers on their own: objects made from handles, no host.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FrameworkErrors.h"
#include "Qel_AIMenu.h"
#include "Qel_AINotifier.h"
#include "Qel_AITimer.h"
#include "Qel_AITool.h"

namespace {

// The handlers are driven directly with handles made from small numbers, each kind in its own
// range so that no two kinds share a value. Counting subclasses record calls and deletions and
// return distinctive codes, so a test can tell an answer from the 0 given when nothing matches.
// Objects are added to a handler, which finds them by the handle in a message and deletes what is
// still registered when it goes. An object taken out again belongs to the test, which must delete
// it itself. Handlers often live in an inner block so that the deletions can be counted after it.
AINotifierHandle NotifierHandle(int i) { return reinterpret_cast<AINotifierHandle>(static_cast<intptr_t>(0x100 + i)); }
AITimerHandle TimerHandle(int i) { return reinterpret_cast<AITimerHandle>(static_cast<intptr_t>(0x200 + i)); }
AIToolHandle ToolHandle(int i) { return reinterpret_cast<AIToolHandle>(static_cast<intptr_t>(0x300 + i)); }
AIMenuItemHandle MenuHandle(int i) { return reinterpret_cast<AIMenuItemHandle>(static_cast<intptr_t>(0x400 + i)); }

// Wraps a host item without a plug-in, so it cannot unregister itself.
struct CountingMenu : Qel_AIMenu {
  CountingMenu(int i, int* deleted) : Qel_AIMenu(nullptr, MenuHandle(i)), deleted(deleted) {}
  ~CountingMenu() override { ++*deleted; }
  // Counted because AddMenu calls it on each registration, a repeated one included.
  AIErr SetAutoEnabling() override {
    ++autoEnablings;
    return 0;
  }
  AIErr GoMenuItem(AIMenuMessage*) override {
    ++goes;
    // A nonzero result shows that the handler passes the item's answer back; 0 is what it gives
    // when no item matches.
    return 3;
  }
  int* deleted;
  int autoEnablings = 0;
  int goes = 0;
};

struct CountingNotifier : Qel_AINotifier {
  CountingNotifier(int i, int* deleted) : Qel_AINotifier(NotifierHandle(i)), deleted(deleted) {}
  ~CountingNotifier() override { ++*deleted; }
  AIErr HandleNotification(AINotifierMessage*) override {
    ++calls;
    return 0;
  }
  int* deleted;
  int calls = 0;
};

struct CountingTimer : Qel_AITimer {
  explicit CountingTimer(int i) : Qel_AITimer(TimerHandle(i)) {}
  AIErr GoTimer(AITimerMessage*) override {
    ++calls;
    return 0;
  }
  int calls = 0;
};

struct CountingTool : Qel_AITool {
  // The counter is optional: the slot test does not count deletions and leaves it null, which the
  // destructor has to allow for.
  explicit CountingTool(int i, int* deleted = nullptr) : Qel_AITool(ToolHandle(i)), deleted(deleted) {}
  ~CountingTool() override {
    if (deleted) ++*deleted;
  }
  AIErr ToolMouseDrag(AIToolMessage*) override { return 7; }
  int* deleted;
};

TEST(NotifierHandler, DeletesEveryRegisteredNotifier) {
  int deleted = 0;
  {
    Qel_AINotifierHandler handler;
    for (int i = 0; i < 5; ++i) handler.AddNotifier(*new CountingNotifier(i, &deleted));
  }
  // Read after the block, because the deletions happen in the handler's destructor.
  EXPECT_EQ(deleted, 5);
}

TEST(NotifierHandler, TwiceRegisteredAnswersOnceAndGoesWhole) {
  int deleted = 0;
  auto* notifier = new CountingNotifier(1, &deleted);
  Qel_AINotifierHandler handler;
  handler.AddNotifier(*notifier);
  // The second registration adds no second entry: the message below is answered once, and a single
  // removal empties the list.
  handler.AddNotifier(*notifier);
  AINotifierMessage message{};
  message.notifier = NotifierHandle(1);
  EXPECT_EQ(handler.AIMessageHandler(kCallerAINotify, kSelectorAINotify, &message), 0);
  EXPECT_EQ(notifier->calls, 1);
  // Another caller's message is not a notification.
  handler.AIMessageHandler(kCallerAITimer, kSelectorAIGoTimer, &message);
  EXPECT_EQ(notifier->calls, 1);
  EXPECT_EQ(handler.RemoveNotifier(*notifier), 0);
  EXPECT_EQ(handler.Count(), 0u);
  EXPECT_EQ(handler.RemoveNotifier(*notifier), kQelNotifierNotRegisteredErr);
  // Once removed, the notifier is no longer deleted by the handler, so the test has to do it.
  delete notifier;
}

// Takes itself out of its handler when deleted, as a notifier of a plug-in does.
struct LeavingNotifier : Qel_AINotifier {
  LeavingNotifier(int i, Qel_AINotifierHandler& handler, std::vector<int>& deleted, bool deleteOnCall = false)
      : Qel_AINotifier(NotifierHandle(i)), id(i), handler(handler), deleted(deleted), deleteOnCall(deleteOnCall) {
    // Registers itself, so a bare new is enough in the tests. The handler is held by reference and
    // must still exist when this object is deleted.
    handler.AddNotifier(*this);
  }
  ~LeavingNotifier() override {
    deleted.push_back(id);
    // This also runs while the handler's own destructor is deleting its notifiers, so the list
    // shrinks under that loop.
    handler.RemoveNotifier(*this);
  }
  AIErr HandleNotification(AINotifierMessage*) override {
    ++calls;
    // No member may be touched after this. The return below uses a constant, and the handler must
    // not go back to this object either.
    if (deleteOnCall) delete this;
    return 0;
  }
  int id;
  Qel_AINotifierHandler& handler;
  std::vector<int>& deleted;
  bool deleteOnCall;
  int calls = 0;
};

TEST(NotifierHandler, NotifiersLeavingTheListAsTheyGoAreEachDeletedOnce) {
  std::vector<int> deleted;
  {
    Qel_AINotifierHandler handler;
    for (int i = 0; i < 5; ++i) new LeavingNotifier(i, handler, deleted);
    EXPECT_EQ(handler.Count(), 5u);
  }
  // Each id appears once and in order of registration, although every deletion took an entry out
  // of the list being emptied. A skipped or repeated entry would show here.
  EXPECT_EQ(deleted, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(NotifierHandler, ANotifierThatDeletesItselfEndsTheWalk) {
  // Declared before the handler so that it outlives it: the two notifiers left at the end still
  // write their ids here when the handler deletes them.
  std::vector<int> deleted;
  Qel_AINotifierHandler handler;
  new LeavingNotifier(1, handler, deleted, true);
  auto* same = new LeavingNotifier(1, handler, deleted);  // the same host handle, later in the list
  auto* other = new LeavingNotifier(2, handler, deleted);
  AINotifierMessage message{};
  message.notifier = NotifierHandle(1);
  EXPECT_EQ(handler.AIMessageHandler(kCallerAINotify, kSelectorAINotify, &message), 0);
  EXPECT_EQ(deleted, std::vector<int>{1});
  // Both notifiers carry handle 1, but the walk stopped after the first deleted itself. Of the
  // three registered, two remain.
  EXPECT_EQ(same->calls, 0);
  EXPECT_EQ(handler.Count(), 2u);
  message.notifier = NotifierHandle(2);
  handler.AIMessageHandler(kCallerAINotify, kSelectorAINotify, &message);
  EXPECT_EQ(other->calls, 1);
}

TEST(TimerHandler, HundredRegistrationsInALifetime) {
  Qel_AITimerHandler handler;
  std::vector<CountingTimer*> timers;
  for (int i = 0; i < 100; ++i) {
    timers.push_back(new CountingTimer(i));
    ASSERT_EQ(handler.AddTimer(*timers.back()), 0);
  }
  // Lives on the stack, so the handler must not end up owning it. Both attempts to add it are
  // refused.
  CountingTimer extra(100);
  EXPECT_EQ(handler.AddTimer(extra), kQelTableFullErr);
  EXPECT_EQ(handler.RemoveTimer(timers[5]), 0);
  EXPECT_EQ(handler.RemoveTimer(timers[5]), kQelTimerNotRegisteredErr);
  delete timers[5];
  // Removal does not give the place back: the limit of 100 counts registrations made, not timers
  // present. The tool table below behaves differently.
  EXPECT_EQ(handler.AddTimer(extra), kQelTableFullErr);
}

TEST(TimerHandler, MessageFindsItsTimerOnly) {
  Qel_AITimerHandler handler;
  auto* timer = new CountingTimer(3);
  handler.AddTimer(*timer);
  AITimerMessage message{};
  message.timer = TimerHandle(4);
  EXPECT_EQ(handler.AIMessageHandler(kCallerAITimer, kSelectorAIGoTimer, &message), 0);
  EXPECT_EQ(timer->calls, 0);
  message.timer = TimerHandle(3);
  handler.AIMessageHandler(kCallerAITimer, kSelectorAIGoTimer, &message);
  EXPECT_EQ(timer->calls, 1);
}

TEST(ToolHandler, TenSlotsAndAnEmptiedSlotIsReused) {
  Qel_AIToolHandler handler;
  std::vector<CountingTool*> tools;
  for (int i = 0; i < 10; ++i) {
    tools.push_back(new CountingTool(i));
    ASSERT_EQ(handler.AddTool(*tools.back()), 0);
  }
  // The table is full at this point, yet adding a tool it already holds succeeds, so the search
  // for the tool comes before the search for a free slot.
  EXPECT_EQ(handler.AddTool(*tools[2]), 0);  // already there
  // Held by a unique_ptr because the first attempt to add it fails and leaves ownership with the
  // test. It is released at the end, after the second attempt has succeeded.
  auto eleventh = std::make_unique<CountingTool>(10);
  EXPECT_EQ(handler.AddTool(*eleventh), kQelTableFullErr);
  EXPECT_EQ(handler.RemoveTool(tools[4]), 0);
  delete tools[4];
  EXPECT_EQ(handler.AddTool(*eleventh), 0);
  AIToolMessage message{};
  message.tool = ToolHandle(10);
  // The 7 comes from ToolMouseDrag, which shows that the tool in the reused slot is found by its
  // handle and that its result is passed back.
  EXPECT_EQ(handler.AIMessageHandler(kCallerAITool, kSelectorAIToolMouseDrag, &message), 7);
  EXPECT_EQ(handler.AIMessageHandler(kCallerAITool, "AI Something Else", &message), 0);
  message.tool = ToolHandle(42);
  EXPECT_EQ(handler.AIMessageHandler(kCallerAITool, kSelectorAIToolMouseDrag, &message), 0);
  eleventh.release();  // the handler owns it now
}

TEST(MenuHandler, DeletesItemsThatCannotUnregisterThemselvesOnce) {
  int deleted = 0;
  {
    Qel_AIMenuHandler handler;
    for (int i = 0; i < 3; ++i) handler.AddMenu(*new CountingMenu(i, &deleted));
  }
  EXPECT_EQ(deleted, 3);
}

TEST(MenuHandler, RegisteringTwiceAsksForAutoEnablingTwiceAndListsOnce) {
  int deleted = 0;
  auto* item = new CountingMenu(1, &deleted);
  Qel_AIMenuHandler handler;
  EXPECT_EQ(handler.AddMenu(*item), 0);
  EXPECT_EQ(handler.AddMenu(*item), 0);
  // Auto-enabling is asked for before or regardless of the check for a duplicate, while the list
  // keeps one entry.
  EXPECT_EQ(item->autoEnablings, 2);
  EXPECT_EQ(handler.Count(), 1u);
  AIMenuMessage message{};
  message.menuItem = MenuHandle(1);
  EXPECT_EQ(handler.AIMessageHandler(kCallerAIMenu, kSelectorAIGoMenuItem, &message), 3);
  EXPECT_EQ(item->goes, 1);
  // Another item's handle, another selector or another caller: nothing answers.
  EXPECT_EQ(handler.AIMessageHandler(kCallerAIMenu, "AI Something Else", &message), 0);
  EXPECT_EQ(handler.AIMessageHandler(kCallerAITool, kSelectorAIGoMenuItem, &message), 0);
  message.menuItem = MenuHandle(2);
  EXPECT_EQ(handler.AIMessageHandler(kCallerAIMenu, kSelectorAIGoMenuItem, &message), 0);
  EXPECT_EQ(item->goes, 1);
  EXPECT_EQ(handler.RemoveMenu(item), 0);
  EXPECT_EQ(handler.RemoveMenu(item), kQelMenuNotRegisteredErr);
  delete item;
}

TEST(ToolHandler, DeletesToolsThatCannotUnregisterThemselvesOnce) {
  int deleted = 0;
  {
    Qel_AIToolHandler handler;
    for (int i = 0; i < 3; ++i) handler.AddTool(*new CountingTool(i, &deleted));
    auto* removed = new CountingTool(9, &deleted);
    handler.AddTool(*removed);
    EXPECT_EQ(handler.RemoveTool(removed), 0);
    EXPECT_EQ(handler.RemoveTool(removed), kQelToolNotRegisteredErr);
    delete removed;
  }
  // Three are deleted by the handler and one by the test. A removed tool still held by the handler
  // would be deleted twice.
  EXPECT_EQ(deleted, 4);
}

}  // namespace
