// The text field of the toolkit's text input dialog: its typing reaches the dialog's slot by name.
#pragma once
#include <QLineEdit>

#include "VOADM_Item.h"
#include "VOADM_ItemKinds.h"

namespace qVOADM {
namespace internal {

class DialogTextEdit : public VOADM_QMetaObjectProxy<VOADM_Item, QLineEdit> {
 public:
  explicit DialogTextEdit(VOADM_ItemParent* parent) : VOADM_QMetaObjectProxy(parent, kADMTextEditItem) {
    SetItemKind(kEditKind);
    resize(sizeHint());
    ConnectToSlot("2textEdited(QString)", "1OnTextEditChanged()");
  }
};

}  // namespace internal
}  // namespace qVOADM
