// Labels: the static text VOADM_Label (colours, alignment, word wrap, a click notification) and
// the word-wrapped boxed text VOADM_MultiLineLabel.
#pragma once
#include <memory>

#include <QLabel>

#include "IADMDrawer.h"
#include "VOADM_Item.h"
#include "VOADM_Units.h"

class QMouseEvent;

namespace qVOADM {

enum ADMJustify : int32_t { kADMLeftJustify = 0, kADMCenterJustify = 1, kADMRightJustify = 2 };

class DimensionController;

class VOADM_Label : public VOADM_QMetaObjectProxy<VOADM_Item, QLabel> {
 public:
  VOADM_Label(VOADM_ItemParent* parent, const char* text, bool localise = true);
  ~VOADM_Label() override;

  using VOADM_Item::SetWidth;
  void SetWidth(int32_t width, bool wordWrap);
  void SetJustify(ADMJustify justify);
  void CenterVertically();
  void CenterWordWrapped();
  void SetMargin(int32_t margin) { setMargin(margin); }
  void SetForeColor(ADMColor color) { SetTextColor(color); }
  void SetTextColor(ADMColor color);
  void SetTextColor(const _t_ADMRGBColor& color);
  void SetBackgroundColor(ADMColor color);
  void SetBackgroundColor(const _t_ADMRGBColor& color);
  // The focus goes to that item's widget when the label's mnemonic is used.
  void SetDefaultItem(VOADM_Item* item);
  void UseEllipsis(bool) {}
  // A value shown as a dimension: kept in points, shown in the label's units.
  void SetUnits(ADMUnits units);
  void SetFloatValue(double points);
  double GetFloatValue() const;

 protected:
  VOADM_Label(VOADM_ItemParent* parent, ADMItemType type);
  void mousePressEvent(QMouseEvent* event) override;

 private:
  VOADM_Label(VOADM_ItemParent* parent, ADMItemType type, bool withText, const char* initial, bool localise);
  void SetTextQColor(const QColor& color);

  std::unique_ptr<DimensionController> fDimension;
};

class VOADM_MultiLineLabel : public VOADM_Label {
 public:
  VOADM_MultiLineLabel(VOADM_ItemParent* parent, const char* text);
};

}  // namespace qVOADM
