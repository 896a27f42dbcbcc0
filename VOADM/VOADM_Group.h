// A titled group box that holds items, optionally with a check box in its title.
#pragma once
#include <QGroupBox>

#include "VOADM_Item.h"
#include "VOADM_ItemParent.h"

namespace qVOADM {

using GroupBase = VOADM_QMetaObjectProxy<VOADM_Item, QGroupBox>;

class VOADM_Group : public GroupBase, public VOADM_ItemParent {
 public:
  VOADM_Group(VOADM_ItemParent* parent, const char* title, bool localise);

  VOADM_Dialog* GetVODialog() override { return VOADM_Item::GetVODialog(); }
  QWidget* GetWidget() override { return this; }

  // The bounds inset by the group inset on the left, right and bottom and the group title inset
  // on top; SetInnerRectangle sets the bounds that have that inner rectangle.
  void GetInnerRectangle(IADMRect& rect);
  void SetInnerRectangle(const IADMRect& rect);
  // The item aligned to the inner rectangle; an item that lies in the group is placed in the
  // group's own coordinates.
  void AlignItemInside(VOADM_Item* item, int32_t flags);

  // Set by the program: no change of the user's.
  void Check(bool checked);
  bool IsChecked() const { return isChecked(); }
  bool IsCheckable() const { return isCheckable(); }
  // A checkable group tells the dialog when the user clicks its check box.
  void SetCheckable(bool checkable);

 protected:
  void childEvent(QChildEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Insets(int32_t& side, int32_t& top);
};

}  // namespace qVOADM
