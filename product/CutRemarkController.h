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
  // The marks in list order, stopping at the first failure; drawn (when given) counts those drawn.
  AIErr AddRegmarks(const RegmarkAppearance& appearance, const std::vector<AIRealPoint>& points,
                    int* drawn = nullptr);

  // Replaces the active artboard's marks by the option's placement; missing counts the corner marks
  // without room, placed (when given) the marks drawn. The manual action and unknown actions place
  // nothing and keep the marks.
  AIErr GenerateMarks(const CutOption& option, int& missing, int* placed = nullptr);
  // The active artboard's marks go, then four corner marks and an orientation mark are drawn.
  AIErr GenerateFourMarks(const RegmarkAppearance& appearance, int& missing, int* placed = nullptr);
  // The active artboard's marks go, then about quantity marks are spread around the artwork.
  AIErr GenerateManyMarks(const RegmarkAppearance& appearance, long quantity, int* placed = nullptr);

 private:
  CutRemarkController() = default;
};
