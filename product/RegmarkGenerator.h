// The drawing of one register mark of each shape into the "Regmark" layer; generators hold no state.
#pragma once
#include "AIDocumentTypes.h"
#include "CutOption.h"

// There is no register-mark group to draw into.
constexpr AIErr kNoRegmarkGroupErr = FourCharCode("!Add");

constexpr const char* kRegmarkArtName = "Kerbix Regmark";

class RegmarkGenerator {
 public:
  virtual ~RegmarkGenerator() = default;
  // One mark centred on point; the appearance is already in document units.
  virtual AIErr AddRegmark(const RegmarkAppearance& appearance, const AIRealPoint& point) = 0;
};

class NoneRegmarkGenerator : public RegmarkGenerator {
 public:
  AIErr AddRegmark(const RegmarkAppearance&, const AIRealPoint&) override { return kSPNoError; }
};

// A circle of the size as diameter, filled and stroked by the appearance's colours.
class RoundRegmarkGenerator : public RegmarkGenerator {
 public:
  // The circle's handle length per unit of radius.
  static constexpr double kHandleFactor = 0.552266001701355;
  AIErr AddRegmark(const RegmarkAppearance& appearance, const AIRealPoint& point) override;
};

// A plus sign of the size as span with arms as wide as the stroke weight, in the stroke colour; on
// a square of the fill colour when there is one.
class CrossRegmarkGenerator : public RegmarkGenerator {
 public:
  AIErr AddRegmark(const RegmarkAppearance& appearance, const AIRealPoint& point) override;
};
