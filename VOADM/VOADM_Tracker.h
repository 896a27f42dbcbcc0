// The input record handed to an item's Track hook: what happened, the modifier word, the key and
// the point, with an abort flag that every copy of one record shares, so that a hook that takes
// the event can tell the caller.
#pragma once
#include <cstdint>

#include <Qt>

#include "SPTypes.h"

namespace qVOADM {

enum qADMAction : int32_t {
  kADMMouseMovedDownAction = 1,
  kADMMouseMovedUpAction = -1,
  kADMButtonDownAction = 2,
  kADMButtonUpAction = -2,
  kADMWinMiddleButtonDownAction = 3,
  kADMWinMiddleButtonUpAction = -3,
  kADMWinRightButtonDownAction = 4,
  kADMWinRightButtonUpAction = -4,
  kADMMacCommandKeyDownAction = 6,
  kADMMacOptionKeyDownAction = 7,
  kADMSpaceKeyDownAction = 9,
  kADMSpaceKeyUpAction = -9,
  kADMMouseScrolledAction = 12,
  kADMKeyStrokeAction = -15,
  kADMDoubleClickAction = 1000,
  kADMToolTipAction = 1001,
  kADMDummyAction = 2147483647,
};

enum qADMVirtualKey : int32_t {
  kADMNullKey = 0,
  kADMEscapeKey = 27,
  kADMSpaceKey = 32,
  kADMZeroKey = 48,
  kADMKeypadZeroKey = 224,
  kADMShiftKey = 241,
  kADMControlKey = 244,  // the command key on macOS
};

// Bits of the modifier word.
enum : int32_t {
  kADMLeftButtonDownModifier = 0x04,
  kADMMiddleButtonDownModifier = 0x08,
  kADMRightButtonDownModifier = 0x10,
  kADMShiftKeyDownModifier = 0x20,
  kADMControlKeyDownModifier = 0x40,  // the command key on macOS
  kADMAltKeyDownModifier = 0x80,      // option
  kADMMetaKeyDownModifier = 0x100,    // the control key on macOS
  kADMSpaceKeyDownModifier = 0x200,
  kADMTabKeyDownModifier = 0x400,
};

class IADMTracker {
 public:
  // No action and no abort flag: Abort does nothing, IsAborted stays false.
  IADMTracker();
  IADMTracker(qADMAction action, int32_t modifiers, qADMVirtualKey key, int32_t h, int32_t v);
  IADMTracker(const IADMTracker& other);
  IADMTracker& operator=(const IADMTracker& other);
  ~IADMTracker();

  // The keyboard bits of the modifier word for Qt's keyboard modifiers.
  static int32_t KeyboardModifierBits(Qt::KeyboardModifiers modifiers);
  // The button bits of the modifier word for the mouse buttons held.
  static int32_t MouseButtonBits(Qt::MouseButtons buttons);

  qADMAction GetAction() const { return fAction; }
  bool TestAction(qADMAction action) const { return fAction == action; }
  int32_t GetModifiers() const { return fModifiers; }
  qADMVirtualKey GetVirtualKey() const { return fVirtualKey; }
  void GetPoint(AIPoint& point) const { point = AIPoint{fH, fV}; }
  int32_t GetCharacter() const { return 0; }

  void Abort();
  bool IsAborted() const;

  bool IsDoubleClick() const { return fAction == kADMDoubleClickAction; }
  bool DidButtonGoDown() const { return fAction == kADMButtonDownAction || IsDoubleClick(); }
  bool DidButtonGoUp() const { return fAction == kADMButtonUpAction || IsDoubleClick(); }
  bool DidWinRightButtonGoDown() const { return fAction == kADMWinRightButtonDownAction; }
  bool DidWinRightButtonGoUp() const { return fAction == kADMWinRightButtonUpAction; }
  bool DidWinMiddleButtonGoDown() const { return fAction == kADMWinMiddleButtonDownAction; }
  bool DidWinMiddleButtonGoUp() const { return fAction == kADMWinMiddleButtonUpAction; }
  bool DidMouseMove() const { return fAction == kADMMouseMovedDownAction; }
  bool DidMouseMoveWhileDown() const { return fAction == kADMMouseMovedDownAction; }
  bool DidMouseMoveWhileUp() const { return fAction == kADMMouseMovedUpAction; }
  bool DidMouseScrolled() const { return fAction == kADMMouseScrolledAction; }
  bool DidMacCommandKeyGoDown() const { return fAction == kADMMacCommandKeyDownAction; }
  bool DidMacOptionKeyGoDown() const { return fAction == kADMMacOptionKeyDownAction; }
  // Nothing on this system makes these.
  bool DidMacCommandKeyGoUp() const { return false; }
  bool DidMacOptionKeyGoUp() const { return false; }
  bool DidEnter() const { return false; }
  bool DidLeave() const { return false; }
  bool DidKeyGoDown() const { return fAction == kADMKeyStrokeAction; }
  bool DidShiftKeyGoDown() const { return DidKeyGoDown() && fVirtualKey == kADMShiftKey; }
  bool DidEscKeyGoDown() const { return DidKeyGoDown() && fVirtualKey == kADMEscapeKey; }
  bool DidSpaceKeyGoDown() const { return fAction == kADMSpaceKeyDownAction; }
  bool DidSpaceKeyGoUp() const { return fAction == kADMSpaceKeyUpAction; }
  bool IsButtonDown() const { return (fModifiers & kADMLeftButtonDownModifier) != 0; }
  bool IsShiftKeyDown() const { return (fModifiers & kADMShiftKeyDownModifier) != 0; }
  bool IsMacCommandKeyDown() const { return (fModifiers & kADMControlKeyDownModifier) != 0; }
  bool IsWinControlKeyDown() const { return (fModifiers & kADMControlKeyDownModifier) != 0; }
  bool IsMacOptionKeyDown() const { return (fModifiers & kADMAltKeyDownModifier) != 0; }
  bool IsModKeyDown() const { return (fModifiers & kADMAltKeyDownModifier) != 0; }
  bool IsWinAltKeyDown() const { return (fModifiers & kADMAltKeyDownModifier) != 0; }
  bool IsMacControlKeyDown() const { return (fModifiers & kADMMetaKeyDownModifier) != 0; }
  bool IsTabKeyDown() const { return (fModifiers & kADMTabKeyDownModifier) != 0; }
  bool IsSpaceKeyDown() const {
    return fAction == kADMSpaceKeyDownAction || (fAction == kADMKeyStrokeAction && fVirtualKey == kADMSpaceKey) ||
           (fModifiers & kADMSpaceKeyDownModifier) != 0;
  }

 private:
  struct AbortBlock {
    int32_t references;
    bool aborted;
  };
  void Release();

  qADMAction fAction;
  int32_t fModifiers;
  qADMVirtualKey fVirtualKey;
  int32_t fH;
  int32_t fV;
  AbortBlock* fAbort;
};

}  // namespace qVOADM
