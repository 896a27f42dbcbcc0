// The register-mark options: which mark to draw (shape, size, stroke weight, colours) and what
// confirming the options does. The preferences keep them; the tools, the options dialog and the
// automatic placement read them.
#pragma once
#include <cstdint>

#include "AIColor.h"

// A mark's shape, which is also the index of its tool. Any other value draws no mark.
enum RegmarkShape : int32_t { kRegmarkRound = 0, kRegmarkCross = 1 };

// What confirming the options does.
enum RegmarkAction : int32_t { kRegmarkActionManual = 0, kRegmarkActionCorner = 1, kRegmarkActionAuto = 2 };

constexpr double kPointsPerMillimetre = 2.834645669291339;

// One mark as the generators draw it; lengths in points.
struct RegmarkAppearance {
  RegmarkShape shape = kRegmarkRound;
  double size = 0;          // the round mark's diameter, the cross's span
  double strokeWeight = 0;  // the round mark's stroke, the cross's arm width
  AIColor fill{};
  AIColor stroke{};
};

class CutOption {
 public:
  static constexpr double kDefaultSize = 17.007874015748033;         // 6 mm
  static constexpr double kDefaultStrokeWeight = 2.8346456692913384;  // 1 mm
  static constexpr double kDefaultSliderValue = 0.5;

  // The fresh defaults; the quantity follows the current artwork.
  CutOption();
  virtual ~CutOption() = default;

  RegmarkAppearance getAppearance() const;
  // Size and stroke weight divided by the document scale: what the generators receive.
  RegmarkAppearance getScaledAppearance() const;
  void setAppearance(const RegmarkAppearance& appearance);

  // A cross needs arms: a stroke weight of exactly 0 becomes 1 mm.
  static void ValidateAppearance(RegmarkAppearance& appearance);
  // The space one mark takes; 0 for a shape that draws no mark.
  static double GetOuterSize(const RegmarkAppearance& appearance);

  RegmarkShape shape = kRegmarkRound;
  int action = kRegmarkActionCorner;
  long quantity = 0;  // the number of marks of the automatic action
  double size = kDefaultSize;
  double strokeWeight = kDefaultStrokeWeight;
  AIColor fill{};
  AIColor stroke{};
};

// The default colours: a black four-colour fill and no stroke.
AIColor RegmarkBlack();
AIColor RegmarkNoColor();
