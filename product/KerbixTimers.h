// The product's two timers, made idle with a period of one tick: the QR / USC timer, which the
// palettes switch on and whose tick only switches it off again, and the job export timer, which
// runs the export one step per tick.
#pragma once
#include "Qel_AITimer.h"

class KerbixQRUSCTimer : public Qel_AITimer {
 public:
  static constexpr const char* kName = "QRCodeDialogTimer";
  explicit KerbixQRUSCTimer(Qel_AIPlugin* plugin);
  AIErr GoTimer(AITimerMessage* message) override;
  // The palettes switch it on; its next tick switches it off.
  void SetActive(bool active);
  bool IsActive() const;
};

class KerbixExportJobTimer : public Qel_AITimer {
 public:
  static constexpr const char* kName = "KerbixExportJobTimer";
  explicit KerbixExportJobTimer(Qel_AIPlugin* plugin);
  AIErr GoTimer(AITimerMessage* message) override;
};
