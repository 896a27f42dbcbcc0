#include "CutRemarkController.h"

CutRemarkController* CutRemarkController::Instance() {
  static CutRemarkController controller;
  return &controller;
}
