// The management of Qt inside the host: the count of open dialogs decides the Qt application's life.
#pragma once

namespace VOADMQtManager {

class QtManager {
 public:
  static void IncreaseDialogCount();
  static void DecreaseDialogCount();
  static int GetDialogCount();
};

}  // namespace VOADMQtManager
