// The dialog base: every toolkit dialog builds its items in a hook, fills them from its settings in
// another, stores them back in a third, lays them out when its size changes and hears of the
// user's changes through one handler. The concrete kinds bring the Qt widget.
#pragma once
#include <cstddef>
#include <cstdint>

#include "SPTypes.h"
#include "VOADM_Dimensions.h"
#include "VOADM_Item.h"
#include "VOADM_ItemParent.h"
#include "VOADM_Types.h"

class QObject;
class QWidget;

namespace qVOADM {

class VOADM_Dialog : public VOADM_ItemParent {
 public:
  using ItemHandler = void (VOADM_Dialog::*)(VOADM_Item* item);

  VOADM_Dialog() = default;
  ~VOADM_Dialog() override = default;
  VOADM_Dialog(const VOADM_Dialog&) = delete;
  VOADM_Dialog& operator=(const VOADM_Dialog&) = delete;

  // The host's plug-in reference, for the context push and the bundle's resources.
  static void RegisterPlugin(SPPluginRef plugin) { sADMPluginRef = plugin; }
  static SPPluginRef sADMPluginRef;
  static int32_t idPluginIcon;
  static int32_t idCriticalErrorIcon;

  VOADM_Dialog* GetVODialog() override { return this; }
  QWidget* GetWidget() override = 0;
  QObject* GetQObject() override;

  // A dialog's parent is the screen.
  void ParentToLocalPoint(IADMPoint& point) override { ScreenToLocalPoint(point); }
  void LocalToParentPoint(IADMPoint& point) override { LocalToScreenPoint(point); }
  void ParentToLocalRect(IADMRect& rect) override { ScreenToLocalRect(rect); }
  void LocalToParentRect(IADMRect& rect) override { LocalToScreenRect(rect); }

  // The hooks; empty here.
  virtual void BuildItems() {}
  virtual void LoadSettings() {}
  virtual void SaveSettings() {}
  virtual void OnBoundsChanged() {}
  virtual void OnItemChanged(VOADM_Item*) {}
  virtual void OnListOrComboChangedAsync(VOADM_Item*) {}
  virtual void OnUIColorSchemeChanged() {}
  virtual void OnUIDPIScalingChanged() {}

  virtual void SetText(const char* text, bool localise) = 0;
  virtual void GetText(char* buffer, size_t size) = 0;
  virtual void CenterOnScreen() {}
  virtual void Size(int32_t width, int32_t height) = 0;
  virtual const VOADM_Dimensions& GetDimensions() = 0;
  virtual void GetBoundsRect(IADMRect& rect) = 0;
  // Repaints the dialog's widget.
  virtual void Invalidate();
  virtual bool IsResizable() = 0;
  // Margins, the first size, the items, the settings, the first layout.
  virtual void Init();
  // OnBoundsChanged when allowed, with re-entry shut out.
  virtual void CallOnBoundsChanged();
  virtual void Notify(IADMNotifier& notifier) = 0;
  virtual bool Track(IADMTracker& tracker) = 0;

  // The bodies of the Qt slots that items' signals are connected to; the kinds declare them as
  // their slots with VOADM_DIALOG_SLOTS. An exception from a hook ends at this boundary.
  virtual void OnButtonClicked();
  virtual void OnPictureButtonClicked();
  virtual void OnLabelClicked();
  virtual void OnHyperlinkClicked();
  virtual void OnPictureLabelClicked();
  virtual void OnRadioButtonClicked();
  virtual void OnCheckBoxClicked();
  virtual void OnListBoxChanged();
  virtual void OnListBoxChangedAsync();
  virtual void OnListBoxItemDoubleClicked();
  virtual void OnComboBoxChanged();
  virtual void OnComboBoxEdited();
  virtual void OnComboBoxEditedAsync();
  virtual void OnSliderChanged();
  virtual void OnSliderMoved();
  virtual void OnScrollBarChanged();
  virtual void OnTextEditChanged();
  virtual void OnIntermediateTextEditChanged();
  virtual void OnNumericTextEditChanged();
  virtual void OnTextEditSelectionChanged();
  virtual void OnActiveTabPanelChanged();

  // The item whose signal is being handled.
  virtual VOADM_Item* GetSendingItem() { return fFallbackSendingItem; }
  // The item's Notify of that kind, inside the host's application context.
  virtual void DispatchToItemNotify(VOADM_Item* item, eNotifierType kind);
  // The handler on this dialog with the item, inside the host's application context.
  virtual void DispatchToDialogHandler(ItemHandler handler, VOADM_Item* item);

  // A dialog that is not resizable grows to hold all its items.
  void AccommodateControls();
  // Bit 0x20000 switches mouse tracking of the dialog's widget on.
  void SetMask(uint32_t mask);
  uint32_t GetMask();

  // Set by an item's CallSlot for the duration of the slot it calls.
  void SetFallbackSendingItem(VOADM_Item* item) { fFallbackSendingItem = item; }
  VOADM_Item* GetFallbackSendingItem() const { return fFallbackSendingItem; }

 protected:
  bool BoundsChangeAllowed() const { return fBoundsChangeAllowed; }
  void SetBoundsChangeAllowed(bool allowed) { fBoundsChangeAllowed = allowed; }
  // Runs one dispatch of a user's change: the sending item's Notify of that kind.
  void NotifySendingItem(eNotifierType kind, const char* slot);

 private:
  VOADM_Item* fFallbackSendingItem = nullptr;
  bool fBoundsChangeAllowed = false;
};

}  // namespace qVOADM

// The dialog slots, declared by each concrete kind after "public slots:" so that Qt connects
// items' signals to them by name.
#define VOADM_DIALOG_SLOTS                                                                      \
  void OnButtonClicked() override { qVOADM::VOADM_Dialog::OnButtonClicked(); }                  \
  void OnPictureButtonClicked() override { qVOADM::VOADM_Dialog::OnPictureButtonClicked(); }    \
  void OnLabelClicked() override { qVOADM::VOADM_Dialog::OnLabelClicked(); }                    \
  void OnHyperlinkClicked() override { qVOADM::VOADM_Dialog::OnHyperlinkClicked(); }            \
  void OnPictureLabelClicked() override { qVOADM::VOADM_Dialog::OnPictureLabelClicked(); }      \
  void OnRadioButtonClicked() override { qVOADM::VOADM_Dialog::OnRadioButtonClicked(); }        \
  void OnCheckBoxClicked() override { qVOADM::VOADM_Dialog::OnCheckBoxClicked(); }              \
  void OnListBoxChanged() override { qVOADM::VOADM_Dialog::OnListBoxChanged(); }                \
  void OnListBoxChangedAsync() override { qVOADM::VOADM_Dialog::OnListBoxChangedAsync(); }      \
  void OnListBoxItemDoubleClicked() override { qVOADM::VOADM_Dialog::OnListBoxItemDoubleClicked(); } \
  void OnComboBoxChanged() override { qVOADM::VOADM_Dialog::OnComboBoxChanged(); }              \
  void OnComboBoxEdited() override { qVOADM::VOADM_Dialog::OnComboBoxEdited(); }                \
  void OnComboBoxEditedAsync() override { qVOADM::VOADM_Dialog::OnComboBoxEditedAsync(); }      \
  void OnSliderChanged() override { qVOADM::VOADM_Dialog::OnSliderChanged(); }                  \
  void OnSliderMoved() override { qVOADM::VOADM_Dialog::OnSliderMoved(); }                      \
  void OnScrollBarChanged() override { qVOADM::VOADM_Dialog::OnScrollBarChanged(); }            \
  void OnTextEditChanged() override { qVOADM::VOADM_Dialog::OnTextEditChanged(); }              \
  void OnIntermediateTextEditChanged() override { qVOADM::VOADM_Dialog::OnIntermediateTextEditChanged(); } \
  void OnNumericTextEditChanged() override { qVOADM::VOADM_Dialog::OnNumericTextEditChanged(); } \
  void OnTextEditSelectionChanged() override { qVOADM::VOADM_Dialog::OnTextEditSelectionChanged(); } \
  void OnActiveTabPanelChanged() override { qVOADM::VOADM_Dialog::OnActiveTabPanelChanged(); }
