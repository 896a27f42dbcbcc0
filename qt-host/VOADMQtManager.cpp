// The count alone until the Qt application is made and destroyed with it.
#include "VOADMQtManager.h"

namespace VOADMQtManager {
namespace {
int gDialogCount = 0;
}

void QtManager::IncreaseDialogCount() { ++gDialogCount; }

void QtManager::DecreaseDialogCount() {
  if (gDialogCount > 0) --gDialogCount;
}

int QtManager::GetDialogCount() { return gDialogCount; }

}  // namespace VOADMQtManager
