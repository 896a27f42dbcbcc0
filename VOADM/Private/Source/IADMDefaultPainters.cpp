#include "IADMDefaultPainters.h"

#include <QStyledItemDelegate>

namespace qVOADM {

void ItemDelegateDefaultPainter::DrawDefault(QPainter* painter) {
  // The delegate's own look, not an override that may have called the drawer in the first place.
  if (fDelegate && painter) fDelegate->QStyledItemDelegate::paint(painter, fOption, fIndex);
}

}  // namespace qVOADM
