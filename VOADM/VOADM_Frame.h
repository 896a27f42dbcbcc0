// A frame that holds items: a plain panel, a box, or a separator line when it is thin.
#pragma once
#include <QFrame>

#include "IADMDrawer.h"
#include "VOADM_ADMTypes.h"
#include "VOADM_Item.h"
#include "VOADM_ItemParent.h"

namespace qVOADM {

using FrameBase = VOADM_QMetaObjectProxy<VOADM_Item, QFrame>;

class VOADM_Frame : public FrameBase, public VOADM_ItemParent {
 public:
  VOADM_Frame(VOADM_ItemParent* parent, bool framed);

  VOADM_Dialog* GetVODialog() override { return VOADM_Item::GetVODialog(); }
  QWidget* GetWidget() override { return this; }

  // A framed frame less than 3 points high is a horizontal line, else one less than 3 points wide
  // a vertical line, else a box.
  void SetBoundsRect(const IADMRect& rect) override;
  // The frame then fills its background with the colour: an ADM colour number or literal, or an
  // RGB colour (the high bytes of its channels).
  void SetBackColor(ADMColor color);
  void SetBackColor(const ADMRGBColor& color);
  void SetBackColor(const ADMRGBColor* color);
  bool IsFramed() const { return fFramed; }

 protected:
  void childEvent(QChildEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FillBackground();

  bool fFramed;
};

}  // namespace qVOADM
