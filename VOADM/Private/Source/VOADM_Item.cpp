#include "VOADM_Item.h"

#include <cstring>
#include <stdexcept>

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

#include "VOADM_Assert.h"
#include "VOADM_Dialog.h"
#include "VOADM_Hooks.h"
#include "VOADM_ItemParent.h"

namespace qVOADM {

namespace internal {

QObject* VOADM_ItemBase::GetQObject() { return GetWidget(); }

QWidget* WidgetOf(VOADM_ItemParent* parent) { return parent ? parent->GetWidget() : nullptr; }

}  // namespace internal

VOADM_Item::VOADM_Item(VOADM_ItemParent* iParent, ADMItemType type) : fParent(iParent), fType(type) {
  VOADM_ASSERT(iParent, "Item.cpp");
}

VOADM_Dialog* VOADM_Item::GetVODialog() { return fParent ? fParent->GetVODialog() : nullptr; }

void VOADM_Item::Notify(IADMNotifier& notifier) {
  if (!notifier.IsNotifierType(kADMUserChangedNotifier)) return;
  if (VOADM_Dialog* dialog = GetVODialog()) dialog->OnItemChanged(this);
}

void VOADM_Item::GetBoundsRect(IADMRect& rect) {
  QWidget* widget = GetWidget();
  if (!widget) {
    rect = IADMRect{};
    return;
  }
  QRect geometry = widget->geometry();
  rect = IADMRect{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                  geometry.top() + geometry.height()};
}

void VOADM_Item::SendNotify(IADMNotifier& notifier) { Notify(notifier); }

void VOADM_Item::FireNotifier(eNotifierType kind) {
  internal::AppContextScope context;
  IADMNotifier notifier(kind);
  Notify(notifier);
}

void VOADM_Item::ConnectToSlot(const char* signal, const char* slot, bool queued) {
  VOADM_Dialog* dialog = GetVODialog();
  QObject* receiver = dialog ? dialog->GetQObject() : nullptr;
  QWidget* widget = GetWidget();
  bool connected = widget && receiver && signal && slot &&
                   QObject::connect(widget, signal, receiver, slot, queued ? Qt::QueuedConnection : Qt::AutoConnection);
  if (!connected) throw std::runtime_error("Connection to dialog slot failed!");
}

void VOADM_Item::DisconnectFromSlot(const char* slot) {
  VOADM_Dialog* dialog = GetVODialog();
  QObject* receiver = dialog ? dialog->GetQObject() : nullptr;
  if (GetWidget() && receiver && slot) QObject::disconnect(GetWidget(), nullptr, receiver, slot);
}

void VOADM_Item::CallSlot(const char* name) {
  VOADM_Dialog* dialog = GetVODialog();
  QObject* receiver = dialog ? dialog->GetQObject() : nullptr;
  if (!receiver || !name) throw std::runtime_error("Meta-call to dialog slot failed!");
  struct Fallback {
    VOADM_Dialog* dialog;
    ~Fallback() { dialog->SetFallbackSendingItem(nullptr); }
  } reset{dialog};
  dialog->SetFallbackSendingItem(this);
  if (!QMetaObject::invokeMethod(receiver, name, Qt::DirectConnection))
    throw std::runtime_error("Meta-call to dialog slot failed!");
}

char* voadm_strncpy(char* destination, const char* source, size_t size) {
  if (!destination || size == 0) return destination;
  size_t n = source ? std::strlen(source) : 0;
  if (n > size - 1) n = size - 1;
  if (n) std::memcpy(destination, source, n);
  destination[n] = '\0';
  return destination;
}

char* voadm_strncpy_utf8(char* destination, const char* source, size_t size) {
  voadm_strncpy(destination, source, size);
  if (!destination || size == 0) return destination;
  // Drop a character the cut left incomplete: walk back to its lead byte and check its length.
  size_t n = std::strlen(destination);
  size_t lead = n;
  while (lead > 0 && (static_cast<unsigned char>(destination[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) {
    if (n > 0) destination[0] = '\0';  // nothing but continuation bytes
    return destination;
  }
  unsigned char first = static_cast<unsigned char>(destination[lead - 1]);
  size_t length = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 1;
  if (n - (lead - 1) < length) destination[lead - 1] = '\0';
  return destination;
}

char* voadm_strncpy_utf8(char* destination, const QString& source, size_t size) {
  QByteArray utf8 = source.toUtf8();
  return voadm_strncpy_utf8(destination, utf8.constData(), size);
}

}  // namespace qVOADM
