// The item base: a control of a toolkit dialog, one object with the Qt widget that shows it. This
// holds what dialogs rely on (parenting, notification, the tie between a widget's signals and the
// dialog's slots, bounds); the item kinds add their own operations.
#pragma once
#include <cstddef>
#include <utility>

#include <QString>
#include <QWidget>

#include "VOADM_Types.h"

class QObject;

namespace qVOADM {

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

}  // namespace internal

class VOADM_Item : public virtual internal::VOADM_ItemBase {
 public:
  VOADM_Item(VOADM_ItemParent* parent, ADMItemType type);
  ~VOADM_Item() override = default;
  VOADM_Item(const VOADM_Item&) = delete;
  VOADM_Item& operator=(const VOADM_Item&) = delete;

  VOADM_Dialog* GetVODialog() override;
  QWidget* GetWidget() override { return fWidget; }
  // Kind 2 (the user changed the item) reaches the dialog's OnItemChanged.
  virtual void Notify(IADMNotifier& notifier);
  // The widget's geometry in its parent, in points.
  virtual void GetBoundsRect(IADMRect& rect);

  VOADM_ItemParent* GetVOParent() const { return fParent; }
  bool IsItemType(ADMItemType type) const { return fType == type; }

  // Notify at once.
  void SendNotify(IADMNotifier& notifier);
  // Notify inside the host's application context.
  void FireNotifier(eNotifierType kind);

  // Connects a signal of the widget ("2clicked()") to a slot of the dialog ("1OnButtonClicked()");
  // throws std::runtime_error when Qt refuses.
  void ConnectToSlot(const char* signal, const char* slot, bool queued = false);
  void DisconnectFromSlot(const char* slot);
  // Calls the dialog's slot of that plain name at once, with this item as the sending item;
  // throws std::runtime_error when the slot cannot be called.
  void CallSlot(const char* name);

 protected:
  // The kind's widget, set by the proxy once the widget part exists.
  void SetItemWidget(QWidget* widget) { fWidget = widget; }

 private:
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

// Bounded copies: at most size - 1 bytes and a terminating zero; the UTF-8 forms never end in a
// cut character.
char* voadm_strncpy(char* destination, const char* source, size_t size);
char* voadm_strncpy_utf8(char* destination, const char* source, size_t size);
char* voadm_strncpy_utf8(char* destination, const QString& source, size_t size);

}  // namespace qVOADM

