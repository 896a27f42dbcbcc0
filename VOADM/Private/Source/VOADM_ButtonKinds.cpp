/*
 * Takes keyboard focus away from widgets on non-modal dialogs; null and widgets elsewhere are left
 * untouched.
 */
#include "VOADM_ButtonKinds.h"

#include <QWidget>

#include "VOADMQtManager.h"

namespace qVOADM {
namespace internal {

void NoFocusOnPalettes(QWidget* widget) {
  if (widget && VOADMQtManager::QtManager::IsOnNonModalDialog(widget)) widget->setFocusPolicy(Qt::NoFocus);
}

}  // namespace internal
}  // namespace qVOADM
