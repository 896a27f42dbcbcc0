// A row (or column) of picture buttons drawn as joined segments; a space between buttons starts a
// new segment.
#pragma once
#include <QList>
#include <QRect>
#include <QWidget>

#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_PicturePushButton;

class VOADM_ButtonGroup : public VOADM_QMetaObjectProxy<VOADM_Item, QWidget> {
 public:
  VOADM_ButtonGroup(VOADM_ItemParent* parent, bool vertical);

  // Appends the button; one already in the group is ignored.
  void AddButton(VOADM_PicturePushButton* button);
  // A gap before the next button; kADMStandardSpacing is the dialog's standard gap.
  void AddSpace(int32_t n);
  void UnsetButtonsValue();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool fVertical;
  int32_t fNextOffset = 1;
  int32_t fGreatestThickness = 0;
  QList<QRect> fSegments;
};

}  // namespace qVOADM
