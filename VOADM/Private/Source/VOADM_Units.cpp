/*
 * Converts measurements between units and turns them into text and back. A table indexed by unit
 * code gives each unit's text, whether it is a length, and its size in points, through which
 * conversions go. Formatting rounds, drops trailing zeros and adds the unit, with picas written in
 * their own form; the host does the basic number formatting and the parsing.
 */
#include "VOADM_Units.h"

#include <cmath>

#include "VOADM_HostNumberText.h"

namespace qVOADM {

namespace {

struct UnitEntry {
  const char* text;  // UTF-8
  bool isLength;
  // Entries that are not lengths have 1.0, so converting them to points leaves the number alone.
  double pointsPerUnit;
};

constexpr UnitEntry kNoUnit = {"", false, 1.0};

// Codes 0 to 16.
constexpr UnitEntry kUnitTable[] = {
    kNoUnit,
    {"pt", true, 1.0},
    {"in", true, 72.0},
    {"mm", true, 2.834645669291339},
    {"cm", true, 28.346456692913385},
    {"pc", true, 12.0},
    {"%", false, 1.0},
    {"\xC2\xB0", false, 1.0},
    {"H", true, 0.7086614173228347},
    kNoUnit,
    {"px", true, 1.0},
    kNoUnit,
    kNoUnit,
    {"ft", true, 864.0},
    {"m", true, 2834.645669291339},
    {"yd", true, 2592.0},
    {"ft", true, 864.0},
};

const UnitEntry& Entry(ADMUnits units) {
  constexpr ADMUnits n = sizeof kUnitTable / sizeof kUnitTable[0];
  // A code outside the table acts like no unit: empty text, factor 1.
  return units >= 0 && units < n ? kUnitTable[units] : kNoUnit;
}

// The order in which unit texts are matched and listed.
constexpr ADMUnits kUnitOrder[] = {1, 2, 3, 5, 4, 10, 8, 7, 6, 14, 15, 16, 13};

// The decimals of a formatted number without their trailing zeros, and no "-0".
QString Trimmed(QString text) {
  // Trimming stops at the point, so "100.00" becomes "100" and "12.50" becomes "12.5"; a text
  // without a point keeps its zeros.
  if (text.contains(QLatin1Char('.'))) {
    while (text.size() > 1 && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.')))) {
      bool point = text.endsWith(QLatin1Char('.'));
      text.chop(1);
      if (point || text.size() < 2) break;
    }
  }
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

// Rounds a positive value half up at precision decimals, the way the fields show it.
double RoundedUp(double value, int precision) {
  double factor = std::pow(10.0, precision);
  // The addend lies slightly above a half to catch halves that binary holds a little low: 1.005 at
  // two decimals gives 100.49999999999999, then 101 after truncation, so 1.01.
  return std::trunc(value * factor + 0.5000001192092896) / factor;
}

// Precision is the count of decimals; nothing shows below one or above fifteen of them.
int Decimals(int precision) { return precision < 0 ? 0 : precision > 15 ? 15 : precision; }

// Whole picas, "p", then the points; the sign goes in front of the whole text, and points that
// round up to a whole pica carry into the picas.
QString PicasAsString(double magnitude, int precision) {
  bool negative = magnitude < 0.0;
  double picas = std::fabs(magnitude);
  double whole = std::floor(picas);
  // -2.25 has whole 2 and points 3 and becomes "-2p3"; 1.9999 at two decimals has 11.9988 points,
  // which round to 12 and carry to "2p0".
  double points = (picas - whole) * 12.0;
  if (points < std::pow(10.0, -(precision + 1))) points = 0.0;
  points = RoundedUp(points, precision);
  if (points >= 12.0) {
    whole += 1.0;
    points = 0.0;
  }
  QString text = Trimmed(NumberToString(whole, 0, false)) + QLatin1Char('p') +
                 Trimmed(NumberToString(points, precision, false));
  // A value that rounds to nothing shows no minus.
  if (negative && (whole > 0.0 || points > 0.0)) text.prepend(QLatin1Char('-'));
  return text;
}

}  // namespace

double Dimension::Points() const { return fMagnitude * ConversionFactorToPoints(fUnits); }

double Dimension::ValueExpressedIn(ADMUnits units) const {
  // A magnitude without units is taken to be in the requested unit already. Otherwise 1 in asked
  // for in mm gives 72 / 2.8346 = 25.4.
  if (units == fUnits || fUnits == kADMNoUnits) return fMagnitude;
  return Points() / ConversionFactorToPoints(units);
}

double ConversionFactorToPoints(ADMUnits units) { return Entry(units).pointsPerUnit; }

QString UnitsAsString(ADMUnits units, bool* isLength) {
  const UnitEntry& entry = Entry(units);
  if (isLength) *isLength = entry.isLength;
  return QString::fromUtf8(entry.text);
}

ADMUnits UnitsFromString(const QString& text) {
  // The first match wins: "ft" belongs to codes 16 and 13 and gives 16.
  for (ADMUnits units : kUnitOrder)
    if (UnitsAsString(units) == text) return units;
  return kADMNoUnits;
}

int Precision(ADMUnits units) {
  switch (units) {
    case kADMInchUnits:
    case kADMCentimeterUnits:
      return 4;
    case kADMPercentUnits:
    case kADMDegreeUnits:
      return 2;
    default:
      return 3;
  }
}

QString NumberToString(double value, int precision, bool honourScale) {
  precision = Decimals(precision);
  if (std::fabs(value) < std::pow(10.0, -(precision + 1))) value = 0.0;
  if (value > 0.0) value = RoundedUp(value, precision);
  return internal::HostFormatNumber(value, static_cast<int16_t>(precision), honourScale);
}

QString DimensionAsString(const Dimension& dimension, int precision, bool honourScale) {
  if (precision == -1) precision = Precision(dimension.Units());
  if (dimension.Units() == kADMPicaUnits) return PicasAsString(dimension.Magnitude(), Decimals(precision));
  bool isLength = false;
  QString unit = UnitsAsString(dimension.Units(), &isLength);
  QString text = Trimmed(NumberToString(dimension.Magnitude(), precision, honourScale));
  if (unit.isEmpty()) return text;
  // Lengths get a space, as in "12.5 mm", other units none, as in "50%".
  return isLength ? text + QLatin1Char(' ') + unit : text + unit;
}

Dimension DimensionFromString(const QString& text, ADMUnits units, double oldValue, bool honourScale) {
  internal::HostUnitParameters parameters;
  // The host parser gets separate codes for feet, metres and yards, while the result keeps the
  // caller's unit.
  parameters.units = units == kADMFootUnits || units == kADMFeetUnits ? 12
                     : units == kADMMeterUnits                          ? 15
                     : units == kADMYardUnits                           ? 16
                                                                        : units;
  parameters.oldValue = oldValue;
  double value = 0.0;
  // A failure is told by the units, since a magnitude of 0 can also be a valid entry.
  if (!internal::HostParseUnitText(text, parameters, honourScale, &value))
    return Dimension(0.0, kADMParseFailedUnits);
  return Dimension(value, units);
}

QRegularExpression DimensionPattern() {
  QStringList texts;
  // The order matters for "mm", which has to be tried before "m".
  for (ADMUnits units : kUnitOrder) texts << QRegularExpression::escape(UnitsAsString(units));
  // {0,5}: a bare "{,5}" is literal text to PCRE2 before 10.43.
  QString pattern = QStringLiteral("((\\s*-?\\s*\\d{0,5}[\\.,]?\\d*)\\s*(") + texts.join(QLatin1Char('|')) +
                    QStringLiteral(")?)|((\\s*-?\\s*\\d{0,5})\\s*p\\s*(\\s*\\d{0,5}[\\.,]?\\d*)?)");
  // The pattern has no anchors and can match an empty text, so a caller that checks a whole entry
  // has to ask for an exact match.
  return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

}  // namespace qVOADM
