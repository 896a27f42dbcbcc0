// Message dialogs: constructing one shows it and records which button ended it.
#pragma once

namespace qVOADM {

class VOADM_CriticalMessageDialog {
 public:
  VOADM_CriticalMessageDialog(const char* heading, const char* message, const char* button);
  int GetResult() const { return fResult; }

 private:
  int fResult = 0;
};

}  // namespace qVOADM
