/*
 * Wraps Qt check boxes as two-state and three-state dialog items. Values set by the program are
 * applied with signals blocked, while clicks go to OnCheckBoxClicked. The three-state variant maps
 * Qt's states to 0, 1 and 2 and can skip the partial state on clicks.
 */
#include "VOADM_Toggle.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>

#include "VOADM_ButtonKinds.h"

namespace qVOADM {

VOADM_Toggle::VOADM_Toggle(VOADM_ItemParent* parent, const char* text, bool localise)
    : VOADM_QMetaObjectProxy(parent, kADMCheckBoxItem) {
  SetItemKind(kerbix_sdk::kToggleKind);
  SetTextAndDefaultFont(text, localise);
  internal::NoFocusOnPalettes(this);
  ConnectToSlot("2clicked()", "1OnCheckBoxClicked()");
}

void VOADM_Toggle::SetValue(bool checked) {
  QSignalBlocker blocker(this);
  setChecked(checked);
}

int32_t VOADM_Toggle::GetOffsetToText() {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).left();
}

VOADM_3StateToggle::VOADM_3StateToggle(VOADM_ItemParent* parent, const char* text, bool localise)
    : VOADM_Toggle(parent, text, localise) {
  setTristate(true);
  QSignalBlocker blocker(this);
  setCheckState(Qt::Unchecked);
}

int32_t VOADM_3StateToggle::GetValue() const {
  switch (checkState()) {
    case Qt::Checked:
      return 2;
    case Qt::PartiallyChecked:
      return 1;
    default:
      return 0;
  }
}

void VOADM_3StateToggle::SetValue(int32_t state) {
  QSignalBlocker blocker(this);
  setCheckState(state == 2 ? Qt::Checked : state == 1 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void VOADM_3StateToggle::nextCheckState() {
  QCheckBox::nextCheckState();
  // Qt steps from unchecked to partial to checked. When partial is not allowed, the step into it
  // is carried on to checked, because isChecked() is already true in the partial state.
  if (!fPartialCheckAllowed && checkState() == Qt::PartiallyChecked)
    setCheckState(isChecked() ? Qt::Checked : Qt::Unchecked);
}

}  // namespace qVOADM
