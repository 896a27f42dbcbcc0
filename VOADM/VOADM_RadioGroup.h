// A set of radio buttons that are exclusive among themselves only. It is no widget: its buttons
// sit in the group's parent, and items made in it belong to that parent.
#pragma once
#include <QButtonGroup>

#include "VOADM_ItemParent.h"

class QAbstractButton;

namespace qVOADM {

class VOADM_RadioGroup : public VOADM_ItemParent, public QButtonGroup {
 public:
  explicit VOADM_RadioGroup(VOADM_ItemParent* parent);

  VOADM_Dialog* GetVODialog() override;
  QWidget* GetWidget() override;
  // How a radio button finds its group.
  QObject* GetQObject() override { return this; }
  VOADM_ItemParent* GetParent() const { return fParent; }

  void AddButton(QAbstractButton* button);
  // Afterwards no button of the group is checked.
  void UnsetButtonsValue();

 private:
  VOADM_ItemParent* fParent;
};

}  // namespace qVOADM
