// A slider drawn by the toolkit as a ramp from white to a colour, with a thumb picture under it.
#pragma once
#include <QAbstractSlider>

#include "VOADM_ADMTypes.h"
#include "VOADM_Item.h"

namespace qVOADM {

struct ADMIcon;
typedef ADMRGBColor _t_ADMRGBColor;

class VOADM_TintSlider : public VOADM_QMetaObjectProxy<VOADM_Item, QAbstractSlider> {
 public:
  VOADM_TintSlider(VOADM_ItemParent* parent, const _t_ADMRGBColor& colour, double minimum, double maximum,
                   double step, bool notifyOnChange);
  ~VOADM_TintSlider() override;

  double GetValue() const { return value() / fScale; }
  void SetValue(double value);
  double GetMinimum() const { return minimum() / fScale; }
  double GetMaximum() const { return maximum() / fScale; }
  const _t_ADMRGBColor& GetColor() const { return fColor; }
  void SetColor(const _t_ADMRGBColor& colour);
  // The ramp's rectangle in widget pixels.
  QRect RampRect() const;
  // The value in Qt's integer units for a point x pixels from the left.
  int ValueOfX(int x) const;
  // The ramp from white to the colour, its frame and the thumb under it at the value.
  void Draw(IADMDrawer& drawer) override;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  _t_ADMRGBColor fColor;
  ADMIcon* fThumb = nullptr;
  double fScale;
  bool fDragging = false;
};

}  // namespace qVOADM
