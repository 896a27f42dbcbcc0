/*
 * Turns the slots that widgets call into notifications on the items they come from. A slot asks
 * GetSendingItem() for the item and fires its notifier with a kind that tells a finished change
 * from one in progress; the two Async slots call a handler of the dialog instead. The slots do
 * their work inside internal::RunHook under their own names. Init() fixes the order in which a
 * dialog is built, and fBoundsChangeAllowed keeps OnBoundsChanged() from running inside itself.
 */
#include "VOADM_Dialog.h"

#include <algorithm>

#include <QLineEdit>
#include <QWidget>

#include "VOADM_Hooks.h"
#include "VOADM_ListBox.h"
#include "VOADM_NumericEdit.h"

namespace qVOADM {

SPPluginRef VOADM_Dialog::sADMPluginRef = nullptr;
int32_t VOADM_Dialog::idPluginIcon = 16101;
int32_t VOADM_Dialog::idCriticalErrorIcon = 16102;

namespace {

// Restores the bounds-change permission however the hook ends.
class BoundsChangeBlock {
 public:
  explicit BoundsChangeBlock(bool& allowed) : fAllowed(allowed) { fAllowed = false; }
  // Sets true without a saved value, which works because CallOnBoundsChanged() makes the block
  // only when the flag is true.
  ~BoundsChangeBlock() { fAllowed = true; }
  BoundsChangeBlock(const BoundsChangeBlock&) = delete;
  BoundsChangeBlock& operator=(const BoundsChangeBlock&) = delete;

 private:
  bool& fAllowed;
};

}  // namespace

QObject* VOADM_Dialog::GetQObject() { return GetWidget(); }

void VOADM_Dialog::Invalidate() {
  if (QWidget* widget = GetWidget()) widget->update();
}

// The order matters: the items are built into a dialog that already has margins and a size, the
// settings are loaded once the items exist, and the explicit bounds call comes last, when the
// items are there to be laid out.
void VOADM_Dialog::Init() {
  InitializeDialogMargins(GetDimensions());
  Size(100, 100);
  BuildItems();
  fBoundsChangeAllowed = true;
  LoadSettings();
  CallOnBoundsChanged();
}

void VOADM_Dialog::CallOnBoundsChanged() {
  // If OnBoundsChanged() resizes the dialog and that leads back here, the call ends at this line
  // instead of recursing.
  if (!fBoundsChangeAllowed) return;
  BoundsChangeBlock block(fBoundsChangeAllowed);
  OnBoundsChanged();
}

void VOADM_Dialog::NotifySendingItem(eNotifierType kind, const char* slot) {
  internal::RunHook(slot, [&] {
    if (VOADM_Item* item = GetSendingItem()) DispatchToItemNotify(item, kind);
  });
}

void VOADM_Dialog::OnButtonClicked() { NotifySendingItem(kADMUserChangedNotifier, "OnButtonClicked"); }
void VOADM_Dialog::OnPictureButtonClicked() { NotifySendingItem(kADMUserChangedNotifier, "OnPictureButtonClicked"); }
void VOADM_Dialog::OnLabelClicked() { NotifySendingItem(kADMUserChangedNotifier, "OnLabelClicked"); }
void VOADM_Dialog::OnHyperlinkClicked() { NotifySendingItem(kADMUserChangedNotifier, "OnHyperlinkClicked"); }
void VOADM_Dialog::OnPictureLabelClicked() { NotifySendingItem(kADMUserChangedNotifier, "OnPictureLabelClicked"); }
void VOADM_Dialog::OnRadioButtonClicked() { NotifySendingItem(kADMUserChangedNotifier, "OnRadioButtonClicked"); }
void VOADM_Dialog::OnCheckBoxClicked() { NotifySendingItem(kADMUserChangedNotifier, "OnCheckBoxClicked"); }
void VOADM_Dialog::OnListBoxChanged() { NotifySendingItem(kADMUserChangedNotifier, "OnListBoxChanged"); }
void VOADM_Dialog::OnComboBoxChanged() { NotifySendingItem(kADMUserChangedNotifier, "OnComboBoxChanged"); }
void VOADM_Dialog::OnComboBoxEdited() { NotifySendingItem(kADMUserChangedNotifier, "OnComboBoxEdited"); }
void VOADM_Dialog::OnSliderChanged() { NotifySendingItem(kADMUserChangedNotifier, "OnSliderChanged"); }
// A move in progress is reported as intermediate; OnSliderChanged() gives the user-changed kind.
void VOADM_Dialog::OnSliderMoved() { NotifySendingItem(kADMIntermediateChangedNotifier, "OnSliderMoved"); }
void VOADM_Dialog::OnScrollBarChanged() { NotifySendingItem(kADMUserChangedNotifier, "OnScrollBarChanged"); }
void VOADM_Dialog::OnIntermediateTextEditChanged() {
  NotifySendingItem(kADMIntermediateChangedNotifier, "OnIntermediateTextEditChanged");
}
void VOADM_Dialog::OnTextEditSelectionChanged() {
  NotifySendingItem(kADMTextSelectionChangedNotifier, "OnTextEditSelectionChanged");
}
void VOADM_Dialog::OnActiveTabPanelChanged() { NotifySendingItem(kADMUserChangedNotifier, "OnActiveTabPanelChanged"); }

// Unlike OnListBoxChanged(), this calls the dialog's own handler and does not fire the item's
// notifier.
void VOADM_Dialog::OnListBoxChangedAsync() {
  internal::RunHook("OnListBoxChangedAsync",
                    [&] { DispatchToDialogHandler(&VOADM_Dialog::OnListOrComboChangedAsync, GetSendingItem()); });
}

void VOADM_Dialog::OnComboBoxEditedAsync() {
  internal::RunHook("OnComboBoxEditedAsync",
                    [&] { DispatchToDialogHandler(&VOADM_Dialog::OnListOrComboChangedAsync, GetSendingItem()); });
}

// A double click in a list box is the user's change of the list's default item, when it is enabled.
void VOADM_Dialog::OnListBoxItemDoubleClicked() {
  internal::RunHook("OnListBoxItemDoubleClicked", [&] {
    auto* list = dynamic_cast<VOADM_ListBox*>(GetSendingItem());
    VOADM_Item* item = list ? list->GetDefaultItem() : nullptr;
    if (item && item->IsEnabled()) DispatchToItemNotify(item, kADMUserChangedNotifier);
  });
}

void VOADM_Dialog::OnTextEditChanged() {
  internal::RunHook("OnTextEditChanged", [&] {
    VOADM_Item* item = GetSendingItem();
    if (!item) return;
    // Editing finished without a change since the last time is no change.
    if (auto* edit = qobject_cast<QLineEdit*>(item->GetWidget())) {
      // QLineEdit finishes editing on Return and again when focus leaves; the second time the flag
      // is already clear and nothing is fired. Text set by setText() also leaves it clear. Widgets
      // of other classes skip this test and notify on each call.
      bool modified = edit->isModified();
      edit->setModified(false);
      if (!modified) return;
    }
    DispatchToItemNotify(item, kADMUserChangedNotifier);
  });
}

// A numeric edit calls this itself after each parse; only a change of the user's since the last
// call notifies.
void VOADM_Dialog::OnNumericTextEditChanged() {
  internal::RunHook("OnNumericTextEditChanged", [&] {
    auto* edit = dynamic_cast<VOADM_NumericEdit*>(GetSendingItem());
    if (!edit) return;
    bool modified = edit->isModified();
    // Cleared before the dispatch, so a handler that makes the field parse again does not notify
    // twice.
    edit->setModified(false);
    if (modified) DispatchToItemNotify(edit, kADMUserChangedNotifier);
  });
}

void VOADM_Dialog::DispatchToItemNotify(VOADM_Item* item, eNotifierType kind) {
  if (item) item->FireNotifier(kind);
}

void VOADM_Dialog::DispatchToDialogHandler(ItemHandler handler, VOADM_Item* item) {
  if (!handler || !item) return;
  // Lives until the handler returns, so the whole call runs within it.
  internal::AppContextScope context;
  (this->*handler)(item);
}

void VOADM_Dialog::AccommodateControls() {
  // Static, so shared by all dialogs: while one is being fitted, a call that SetLocalRect() may
  // lead to returns at once.
  static bool running = false;
  if (IsResizable() || running) return;
  QWidget* widget = GetWidget();
  if (!widget) return;
  running = true;
  bool any = false;
  IADMRect all;
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    auto* item = dynamic_cast<VOADM_Item*>(child);
    if (!item) continue;
    IADMRect bounds;
    item->GetBoundsRect(bounds);
    if (!any) {
      all = bounds;
      any = true;
    } else {
      all.left = std::min(all.left, bounds.left);
      all.top = std::min(all.top, bounds.top);
      all.right = std::max(all.right, bounds.right);
      all.bottom = std::max(all.bottom, bounds.bottom);
    }
  }
  IADMRect local;
  GetLocalRect(local);
  if (any) {
    int32_t margin = GetDimensions().sideMargin;
    // The dialog only grows. With local 0, 0, 100, 100, items reaching right 150 and bottom 80 and
    // a margin of 12, right becomes 162 and bottom stays 100, since 92 is less.
    IADMRect wanted{std::min(local.left, all.left), std::min(local.top, all.top),
                    std::max(local.right, all.right + margin), std::max(local.bottom, all.bottom + margin)};
    if (wanted != local) SetLocalRect(wanted);
  }
  running = false;
}

void VOADM_Dialog::SetMask(uint32_t mask) {
  // Only bit 0x20000 of the mask has an effect; GetMask() gives it back as the difference between
  // 0x60006 and 0x40006.
  if (QWidget* widget = GetWidget()) widget->setMouseTracking((mask & 0x20000u) != 0);
}

uint32_t VOADM_Dialog::GetMask() {
  QWidget* widget = GetWidget();
  return widget && widget->hasMouseTracking() ? 0x60006u : 0x40006u;
}

}  // namespace qVOADM
