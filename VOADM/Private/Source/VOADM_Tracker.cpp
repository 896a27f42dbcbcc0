/*
 * Carries one input event's action, modifiers, key and position, with an abort flag shared by all
 * copies of a tracker. The flag lives in a counted block, so aborting one copy is seen by the
 * others, and the last copy to go deletes it. A default-made tracker has no block: Abort() does
 * nothing and IsAborted() stays false.
 */
#include "VOADM_Tracker.h"

namespace qVOADM {

IADMTracker::IADMTracker()
    : fAction(kADMDummyAction), fModifiers(0), fVirtualKey(kADMNullKey), fH(0), fV(0), fAbort(nullptr) {}

IADMTracker::IADMTracker(qADMAction action, int32_t modifiers, qADMVirtualKey key, int32_t h, int32_t v)
    : fAction(action), fModifiers(modifiers), fVirtualKey(key), fH(h), fV(v), fAbort(new AbortBlock{1, false}) {}

IADMTracker::IADMTracker(const IADMTracker& other)
    : fAction(other.fAction),
      fModifiers(other.fModifiers),
      fVirtualKey(other.fVirtualKey),
      fH(other.fH),
      fV(other.fV),
      fAbort(other.fAbort) {
  if (fAbort) ++fAbort->references;
}

IADMTracker& IADMTracker::operator=(const IADMTracker& other) {
  if (this == &other) return *this;
  // Take the source's block before letting go of ours: they may be the same block.
  if (other.fAbort) ++other.fAbort->references;
  Release();
  fAction = other.fAction;
  fModifiers = other.fModifiers;
  fVirtualKey = other.fVirtualKey;
  fH = other.fH;
  fV = other.fV;
  fAbort = other.fAbort;
  return *this;
}

IADMTracker::~IADMTracker() { Release(); }

void IADMTracker::Release() {
  if (fAbort && --fAbort->references == 0) delete fAbort;
  // Cleared so that a second Release() does not count down twice.
  fAbort = nullptr;
}

int32_t IADMTracker::KeyboardModifierBits(Qt::KeyboardModifiers modifiers) {
  // Qt's Shift, Control, Alt and Meta bits, 0x02000000 to 0x10000000, land on 0x20 to 0x100; the
  // mask drops the rest, such as the keypad bit.
  return static_cast<int32_t>((static_cast<uint32_t>(modifiers.toInt()) >> 20) & 0x1E0u);
}

int32_t IADMTracker::MouseButtonBits(Qt::MouseButtons buttons) {
  int32_t bits = 0;
  if (buttons & Qt::LeftButton) bits |= kADMLeftButtonDownModifier;
  if (buttons & Qt::MiddleButton) bits |= kADMMiddleButtonDownModifier;
  if (buttons & Qt::RightButton) bits |= kADMRightButtonDownModifier;
  return bits;
}

void IADMTracker::Abort() {
  if (fAbort) fAbort->aborted = true;
}

bool IADMTracker::IsAborted() const { return fAbort && fAbort->aborted; }

}  // namespace qVOADM
