#include "IADMDefaultPainters.h"

#include <QPainter>
#include <QItemDelegate>

#include "VOADM_Assert.h"

namespace qVOADM {

void ItemDelegateDefaultPainter::DrawDefault(QPainter* painter) {
  VOADM_ASSERT(painter, "Drawer");
  if (!painter || !fDelegate) return;
  // The standard row is drawn on the pixel grid.
  const bool antialiasing = painter->testRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::Antialiasing, false);
  // The delegate's own look, not an override that may have called the drawer in the first place.
  fDelegate->QItemDelegate::paint(painter, fOption, fIndex);
  painter->setRenderHint(QPainter::Antialiasing, antialiasing);
}

}  // namespace qVOADM
