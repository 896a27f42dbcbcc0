// The push buttons, check box and text field the toolkit's own dialogs (message, text input and
// about dialogs) are built from: items whose user signal reaches the dialog's slot by name.
#pragma once
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "VOADM_Item.h"
#include "VOADM_ItemKinds.h"

namespace qVOADM {
namespace internal {

class DialogPushButton : public VOADM_QMetaObjectProxy<VOADM_Item, QPushButton> {
 public:
  DialogPushButton(VOADM_ItemParent* parent, const QString& text)
      : VOADM_QMetaObjectProxy(parent, kADMTextPushButtonItem) {
    setProperty(kKindProperty, kButtonKind);
    setText(text);
    setAutoDefault(false);
    resize(sizeHint().expandedTo(QSize(70, 0)));
    ConnectToSlot("2clicked()", "1OnButtonClicked()");
  }
};

class DialogCheckBox : public VOADM_QMetaObjectProxy<VOADM_Item, QCheckBox> {
 public:
  DialogCheckBox(VOADM_ItemParent* parent, const QString& text) : VOADM_QMetaObjectProxy(parent, kADMCheckBoxItem) {
    setProperty(kKindProperty, kToggleKind);
    setText(text);
    resize(sizeHint());
    ConnectToSlot("2clicked()", "1OnCheckBoxClicked()");
  }
};

class DialogTextEdit : public VOADM_QMetaObjectProxy<VOADM_Item, QLineEdit> {
 public:
  explicit DialogTextEdit(VOADM_ItemParent* parent) : VOADM_QMetaObjectProxy(parent, kADMTextEditItem) {
    setProperty(kKindProperty, kEditKind);
    resize(sizeHint());
    ConnectToSlot("2textEdited(QString)", "1OnTextEditChanged()");
  }
};

}  // namespace internal
}  // namespace qVOADM
