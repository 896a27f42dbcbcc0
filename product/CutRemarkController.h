// The one controller through which the register-mark tools and the options place their marks.
#pragma once

class CutRemarkController {
 public:
  static CutRemarkController* Instance();

 private:
  CutRemarkController() = default;
};
