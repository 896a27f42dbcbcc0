/*
 * Radio buttons that join the button group they are created under, with a joining helper that
 * picture radio buttons share.
 */
#include "VOADM_Radio.h"

#include <QButtonGroup>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>

#include "VOADM_ButtonKinds.h"
#include "VOADM_ItemParent.h"

namespace qVOADM {

namespace internal {
void JoinRadioGroup(VOADM_ItemParent* parent, QAbstractButton* button) {
  // With no parent, or a parent whose object is not a button group, the button stays ungrouped.
  if (auto* group = qobject_cast<QButtonGroup*>(parent ? parent->GetQObject() : nullptr)) group->addButton(button);
}
}  // namespace internal

VOADM_Radio::VOADM_Radio(VOADM_ItemParent* parent, const char* text)
    : VOADM_QMetaObjectProxy(parent, kADMRadioButtonItem) {
  SetItemKind(kerbix_sdk::kRadioKind);
  SetTextAndDefaultFont(text, true);
  internal::JoinRadioGroup(parent, this);
  internal::NoFocusOnPalettes(this);
  ConnectToSlot("2clicked()", "1OnRadioButtonClicked()");
}

void VOADM_Radio::SetValue(bool checked) {
  // A value set by the program sends no signals.
  QSignalBlocker blocker(this);
  setChecked(checked);
}

// The style decides where the contents begin, so the offset is asked from it.
int32_t VOADM_Radio::GetOffsetToText() {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).left();
}

}  // namespace qVOADM
