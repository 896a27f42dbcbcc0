// Lengths, angles and percentages with their unit, as numeric fields show them: the unit table
// (texts and factors to points), the formatting and parsing of a dimension's text ("12.5 mm",
// "3p6", "45°") and the regular expression a field's text must match.
#pragma once
#include <QRegularExpression>
#include <QString>

#include "VOADM_ADMTypes.h"

namespace qVOADM {

// Unit codes with a meaning to the toolkit; the others have no text and the factor 1.
enum : ADMUnits {
  kADMNoUnits = 0,
  kADMPointUnits = 1,
  kADMInchUnits = 2,
  kADMMillimeterUnits = 3,
  kADMCentimeterUnits = 4,
  kADMPicaUnits = 5,
  kADMPercentUnits = 6,
  kADMDegreeUnits = 7,
  kADMQUnits = 8,
  kADMPixelUnits = 10,
  kADMFootUnits = 13,
  kADMMeterUnits = 14,
  kADMYardUnits = 15,
  kADMFeetUnits = 16,
  // What a text that does not parse gives.
  kADMParseFailedUnits = -99,
};

// A magnitude with its unit code; converted through points.
class Dimension {
 public:
  Dimension() = default;
  Dimension(double magnitude, ADMUnits units) : fMagnitude(magnitude), fUnits(units) {}

  double Magnitude() const { return fMagnitude; }
  ADMUnits Units() const { return fUnits; }
  double Points() const;
  // The magnitude itself for the same units or a dimension without units; else converted.
  double ValueExpressedIn(ADMUnits units) const;
  Dimension ExpressedIn(ADMUnits units) const { return Dimension(ValueExpressedIn(units), units); }
  bool Failed() const { return fUnits == kADMParseFailedUnits; }

 private:
  double fMagnitude = 0.0;
  ADMUnits fUnits = kADMPointUnits;
};

double ConversionFactorToPoints(ADMUnits units);
// The unit's text; *isLength (may be null) tells whether it is a length unit, written after a blank.
QString UnitsAsString(ADMUnits units, bool* isLength = nullptr);
// The first unit whose text is exactly text; 0 when none.
ADMUnits UnitsFromString(const QString& text);
// The digits after the decimal point that a unit shows by default.
int Precision(ADMUnits units);

// The value rounded to precision decimals and formatted by the host's number conventions;
// honourScale shows it as the user sees it in a scaled document.
QString NumberToString(double value, int precision, bool honourScale);
// The canonical text of a dimension; precision -1 is the unit's default.
QString DimensionAsString(const Dimension& dimension, int precision, bool honourScale);
// The text as a dimension in units; a text that does not parse gives units kADMParseFailedUnits.
Dimension DimensionFromString(const QString& text, ADMUnits units, double oldValue, bool honourScale);
// The regular expression (case-insensitive) of a dimension's text.
QRegularExpression DimensionPattern();

}  // namespace qVOADM
