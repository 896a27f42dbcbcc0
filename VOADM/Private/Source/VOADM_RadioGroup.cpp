/*
 * A button group that also serves as an item parent, answering for dialog and widget through the
 * parent it was given, which it needs for both.
 */
#include "VOADM_RadioGroup.h"

#include <QAbstractButton>
#include <QSignalBlocker>

#include "VOADM_Assert.h"

namespace qVOADM {

VOADM_RadioGroup::VOADM_RadioGroup(VOADM_ItemParent* parent)
    : QButtonGroup(parent ? parent->GetQObject() : nullptr), fParent(parent) {
  VOADM_ASSERT(parent, "Items.cpp");
}

VOADM_Dialog* VOADM_RadioGroup::GetVODialog() { return fParent->GetVODialog(); }

QWidget* VOADM_RadioGroup::GetWidget() { return fParent->GetWidget(); }

void VOADM_RadioGroup::AddButton(QAbstractButton* button) {
  if (button) addButton(button);
}

void VOADM_RadioGroup::UnsetButtonsValue() {
  // An exclusive group does not let its checked button be unchecked, so exclusivity is off while
  // the loop clears them.
  setExclusive(false);
  for (QAbstractButton* button : buttons()) {
    QSignalBlocker blocker(button);
    button->setChecked(false);
  }
  setExclusive(true);
}

}  // namespace qVOADM
