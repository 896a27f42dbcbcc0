// The one controller through which the register-mark tools and the options place their marks.
#pragma once
#include <memory>
#include <vector>

#include "CutOption.h"
#include "RegmarkGenerator.h"

class CutRemarkController {
 public:
  static CutRemarkController* Instance();

  // Round for 0, cross for 1, a generator that draws nothing for any other shape.
  static std::shared_ptr<RegmarkGenerator> GetRegmarkGenerator(int shape);
  // One mark of the appearance's shape at point; the generator's result.
  AIErr AddRegmark(const RegmarkAppearance& appearance, const AIRealPoint& point);
  // The marks in list order, stopping at the first failure.
  AIErr AddRegmarks(const RegmarkAppearance& appearance, const std::vector<AIRealPoint>& points);

 private:
  CutRemarkController() = default;
};
