// The item base: a control of a toolkit dialog, one object with the Qt widget that shows it. It
// keeps the item's kind, its parent and its unlocalised text, answers the item operations (texts,
// bounds in points and pixels, showing, enabling, tips, fonts, alignment) by driving its widget,
// and is the one place where a widget's signals meet the dialog's slots and where notifications
// reach the item's Notify.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include <QString>
#include <QWidget>

#include "SPTypes.h"
#include "VOADM_Types.h"

class QObject;

namespace qVOADM {

class IADMDrawer;
class IADMTracker;
class VOADM_Dialog;
class VOADM_ItemParent;

namespace internal {

// The widget that an item parent's items sit in.
QWidget* WidgetOf(VOADM_ItemParent* parent);

// The virtual base of every item and every item parent.
class VOADM_ItemBase {
 public:
  virtual ~VOADM_ItemBase() = default;
  virtual VOADM_Dialog* GetVODialog() = 0;
  virtual QWidget* GetWidget() = 0;
  // The Qt object that signals come from or go to.
  virtual QObject* GetQObject();
};

// A spin box widget whose text an item may set while its modified flag stays clear (the
// numeric edit).
class NumericTextTarget {
 public:
  virtual ~NumericTextTarget() = default;
  virtual void SetTextKeepModified(const QString& text) = 0;
  virtual void ClearModified() = 0;
};

// A text field's block of the key forwarding to the host while it has the focus: held at most once
// (focus events need not pair up), and given back when the field goes, since a field destroyed
// while it has the focus gets no focus-out of its own.
class KeyForwardingHold {
 public:
  KeyForwardingHold() = default;
  KeyForwardingHold(const KeyForwardingHold&) = delete;
  KeyForwardingHold& operator=(const KeyForwardingHold&) = delete;
  ~KeyForwardingHold();
  void Set(bool on);

 private:
  bool fHeld = false;
};

}  // namespace internal

class VOADM_Item : public virtual internal::VOADM_ItemBase {
 public:
  // The parent must not be null; an item made in a radio group belongs to the group's parent.
  VOADM_Item(VOADM_ItemParent* parent, ADMItemType type);
  ~VOADM_Item() override;
  VOADM_Item(const VOADM_Item&) = delete;
  VOADM_Item& operator=(const VOADM_Item&) = delete;

  VOADM_Dialog* GetVODialog() override;
  QWidget* GetWidget() override { return fWidget; }
  // Kind 2 (the user changed the item) reaches the dialog's OnItemChanged.
  virtual void Notify(IADMNotifier& notifier);
  // richText false shows the tip's characters literally, also when they look like markup.
  virtual void SetTipString(const char* text, bool localise = false, bool richText = false);
  virtual void SetText(const char* text, bool localise = false, bool resize = false);
  // UTF-16 text up to its 0; never localised, and the unlocalised text stays.
  virtual void SetTextW(const char16_t* text, bool localise = false, bool resize = false);
  // At most size - 1 bytes, never ending in a cut character.
  virtual void GetText(char* buffer, size_t size, bool localized = true);
  // At most count - 1 units and a 0; nothing at all for a count below 1.
  virtual void GetTextW(char16_t* buffer, int32_t count, bool localized = true);
  virtual void Show(bool show = true);
  // False only when the widget itself was hidden.
  virtual bool IsVisible();
  virtual void Activate(bool activate = true);
  virtual bool IsActive();
  virtual void Invalidate();
  // True accepts the event.
  virtual bool Track(IADMTracker& tracker);
  virtual void Draw(IADMDrawer& drawer);
  // The widget's geometry in its parent, in points.
  virtual void GetBoundsRect(IADMRect& rect);
  // Then Notify with kind 1.
  virtual void SetBoundsRect(const IADMRect& rect);
  virtual void GetBestSize(AIPoint* size);
  virtual void Enable(bool enable = true);
  virtual bool IsEnabled();
  virtual QString GetTextInt();
  // Throws std::runtime_error for a widget without text.
  virtual void SetTextInt(const QString& text);

  VOADM_ItemParent* GetVOParent() const { return fParent; }
  // Moves the item into another parent of the same dialog.
  void SetVOParent(VOADM_ItemParent* parent);
  bool IsItemType(ADMItemType type) const { return fType == type; }
  // The text last given to SetText, before translation; null when none was.
  const char* GetUnlocalizedText() const { return iUnlocalizedText; }
  // Bytes of the UTF-8 text (localized) or of the unlocalised text.
  size_t GetTextLength(bool localized = true);
  // UTF-16 units of the shown text.
  size_t GetTextLengthW(bool localized = true);
  // The width in points of the text in the widget's font; -1 for no text or no widget.
  int32_t GetTextBoundsWidth(const char* text);
  void SetFont(ADMFont font);
  // An item made with its text: the text first, then the default font, which sizes the item,
  // once, for its text.
  void SetTextAndDefaultFont(const char* text, bool localise);

  void GetLocalRect(IADMRect& rect);
  void GetLocalBoundsRect(IADMRect& rect);
  int32_t Width();
  int32_t Height();
  int32_t Left();
  int32_t Top();
  int32_t Right();
  int32_t Bottom();
  void GetSize(int32_t& width, int32_t& height);
  void Size(int32_t width, int32_t height);
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  // Relative: shifted by (x, y); else the top-left corner goes to (x, y). The size stays.
  void Move(int32_t x, int32_t y, bool relative = false);
  void SetLeft(int32_t x);
  void SetTop(int32_t y);
  void SetRight(int32_t x);
  void SetBottom(int32_t y);
  void AdjustSize(int32_t dw, int32_t dh);
  void ResizeToBestSize();
  void GrowToBestSize();
  // The widget's device pixel ratio.
  double GetScaleFactor();
  void GetPixelBoundsRect(IADMRect& rect);
  int32_t GetPixelWidth();
  int32_t GetPixelHeight();
  void GetPixelSize(int32_t& width, int32_t& height);
  void SetPixelBoundsRect(const IADMRect& rect);
  void LocalToScreenPoint(IADMPoint& point);
  void LocalToScreenRect(IADMRect& rect);

  // Alignment: the flags hold kADMAlignMarker and the bits of what is aligned.
  static void AlignRectToRect(IADMRect& rect, const IADMRect& reference, int32_t flags);
  void AlignToRect(const IADMRect& reference, int32_t flags);
  void AlignItem(VOADM_Item* other, int32_t flags);
  void AlignRect(IADMRect& rect, int32_t flags);
  // All given items aligned to the union of their bounds; the first is required.
  void AlignItems(int32_t flags, VOADM_Item* i1, VOADM_Item* i2 = nullptr, VOADM_Item* i3 = nullptr,
                  VOADM_Item* i4 = nullptr, VOADM_Item* i5 = nullptr, VOADM_Item* i6 = nullptr,
                  VOADM_Item* i7 = nullptr, VOADM_Item* i8 = nullptr, VOADM_Item* i9 = nullptr,
                  VOADM_Item* i10 = nullptr);
  void AlignToParent(int32_t flags);
  // The parent grows or shrinks around the item.
  void AlignParent(int32_t flags);
  void AlignDialog(int32_t flags);
  // The group's inner rectangle (its bounds inside its margins) aligned to this item.
  void AlignGroup(VOADM_Item* group, int32_t flags);
  // The other item placed next to this one; a gap of kADMStandardSpacing is the dialog's
  // standard gap between the two.
  void PutUnder(VOADM_Item* other, int32_t flags = kADMAlignMarker, int32_t gap = kADMStandardSpacing);
  void PutRight(VOADM_Item* other, int32_t flags = kADMAlignMarker, int32_t gap = kADMStandardSpacing);
  void PutAbove(VOADM_Item* other, int32_t flags = kADMAlignMarker, int32_t gap = kADMStandardSpacing);
  void PutLeft(VOADM_Item* other, int32_t flags = kADMAlignMarker, int32_t gap = kADMStandardSpacing);

  // Notify at once.
  void SendNotify(IADMNotifier& notifier);
  // Notify inside the host's application context.
  void FireNotifier(eNotifierType kind);
  // A tool button shows its frame only under the mouse; other widgets: nothing.
  void SetHasRollOverProperty(bool rollOver);

  // Connects a signal of the widget ("2clicked()") to a slot of the dialog ("1OnButtonClicked()");
  // throws std::runtime_error when Qt refuses.
  void ConnectToSlot(const char* signal, const char* slot, bool queued = false);
  void DisconnectFromSlot(const char* slot);
  // Calls the dialog's slot of that plain name at once, with this item as the sending item;
  // throws std::runtime_error when the slot cannot be called.
  void CallSlot(const char* name);

  // Text fields call it as they gain (true) and lose (false) the focus, so that keys typed into
  // them stay with Qt.
  static void BlockPluginKeyForwarding(bool on);

 protected:
  // The kind's widget, set by the proxy once the widget part exists.
  void SetItemWidget(QWidget* widget) { fWidget = widget; }
  // The kind name the host's window automation classifies the widget by.
  void SetItemKind(const char* kind);

 private:
  char* iUnlocalizedText = nullptr;
  VOADM_ItemParent* fParent;
  ADMItemType fType;
  QWidget* fWidget = nullptr;
};

// Joins an item base with a Qt widget class: the item first, the widget second, the widget a
// child of the parent's widget. Qt deleting the widget deletes the whole item.
template <class ItemBase, class Widget>
class VOADM_QMetaObjectProxy : public ItemBase, public Widget {
 public:
  template <class... Args>
  VOADM_QMetaObjectProxy(VOADM_ItemParent* parent, ADMItemType type, Args&&... args)
      : ItemBase(parent, type), Widget(internal::WidgetOf(parent), std::forward<Args>(args)...) {
    ItemBase::SetItemWidget(this);
  }
  QWidget* GetWidget() override { return this; }
};

// Track and Draw of the item inside the host's application context, with a copy of the record
// (the tracker's copy shares its abort flag).
bool TrackInsideContext(VOADM_Item& item, IADMTracker& tracker);
void DrawInsideContext(VOADM_Item& item, IADMDrawer& drawer);

// Bounded copies: at most size - 1 bytes and a terminating zero; the UTF-8 forms never end in a
// cut character.
char* voadm_strncpy(char* destination, const char* source, size_t size);
char* voadm_strncpy_utf8(char* destination, const char* source, size_t size);
char* voadm_strncpy_utf8(char* destination, const QString& source, size_t size);

}  // namespace qVOADM

namespace VOADMQtHelper {
// Whether the widget lies on a palette.
bool isOnNonModalDialog(QWidget* widget);
}  // namespace VOADMQtHelper
