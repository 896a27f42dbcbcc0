/*
 * Turns numbers into text and typed text back into a value in the field's unit. Parsing tries the
 * picas form first, then a number with an optional unit; lengths are converted by way of points.
 * The document scale is multiplied in when formatting and divided out when parsing, so a shown
 * value reads back as itself, up to rounding and clipping.
 */
#include "VOADM_HostNumberText.h"

#include <cmath>

#include <QRegularExpression>

#include "VOADM_Hooks.h"
#include "VOADM_Units.h"

namespace qVOADM {
namespace internal {

namespace {

// The toolkit's unit of a host unit code.
ADMUnits ToolkitUnits(int32_t hostUnits) {
  switch (hostUnits) {
    case 12:
      return kADMFootUnits;
    case 15:
      return kADMMeterUnits;
    case 16:
      return kADMYardUnits;
    default:
      return hostUnits;
  }
}

// A number typed with "." or "," before its decimals; an empty text is 0.
double ReadNumber(QString text, bool* ok) {
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  if (text.isEmpty() || text == QLatin1String(".")) {
    *ok = true;
    return 0.0;
  }
  return text.toDouble(ok);
}

// The unit whose text is this one in any case; kADMParseFailedUnits when none is.
ADMUnits UnitOfText(const QString& text) {
  static const ADMUnits kUnits[] = {kADMPointUnits, kADMInchUnits,   kADMMillimeterUnits, kADMPicaUnits,
                                    kADMCentimeterUnits, kADMPixelUnits, kADMQUnits,       kADMDegreeUnits,
                                    kADMPercentUnits,    kADMMeterUnits, kADMYardUnits,    kADMFootUnits};
  for (ADMUnits units : kUnits)
    if (UnitsAsString(units).compare(text, Qt::CaseInsensitive) == 0) return units;
  return kADMParseFailedUnits;
}

}  // namespace

QString HostFormatNumber(double value, int16_t precision, bool scaled) {
  if (scaled) value *= DocumentScale();
  return QString::number(value, 'f', precision < 0 ? 0 : precision);
}

bool HostParseUnitText(const QString& text, const HostUnitParameters& parameters, bool scaled, double* value) {
  // Tried before kNumber, which would take "1p6" as 1 with the unknown unit "p6". A text such as
  // "12pt" fails here and goes on to kNumber.
  static const QRegularExpression kPicas(QStringLiteral("^([-+]?)\\s*(\\d*(?:[.,]\\d*)?)\\s*p\\s*(\\d*(?:[.,]\\d*)?)$"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kNumber(QStringLiteral("^([-+]?)\\s*(\\d+(?:[.,]\\d*)?|[.,]\\d+)\\s*(.*)$"));
  if (!value) return false;
  const QString trimmed = text.trimmed();
  const ADMUnits fieldUnits = ToolkitUnits(parameters.units);
  bool fieldIsLength = false;
  UnitsAsString(fieldUnits, &fieldIsLength);

  double result = 0.0;
  QRegularExpressionMatch picas = kPicas.match(trimmed);
  if (picas.hasMatch()) {
    bool wholeOk = false, pointsOk = false;
    double whole = ReadNumber(picas.captured(2), &wholeOk);
    double points = ReadNumber(picas.captured(3), &pointsOk);
    // Either side of the "p" may be missing, but not both: "2p" is 24 points and "p6" is 6, while
    // "p" alone is refused.
    if (!fieldIsLength || !wholeOk || !pointsOk || (picas.captured(2).isEmpty() && picas.captured(3).isEmpty()))
      return false;
    // 12 points make a pica, so "1p6" is 1 * 12 + 6 = 18 points, then divided into the field's
    // unit.
    result = (whole * 12.0 + points) / ConversionFactorToPoints(fieldUnits);
    // The sign is captured apart from the digits and applied last, so "-0p6" gives -6 points; a
    // minus on the whole 0 would be lost.
    if (picas.captured(1) == QLatin1String("-")) result = -result;
  } else {
    QRegularExpressionMatch number = kNumber.match(trimmed);
    if (!number.hasMatch()) return false;
    bool ok = false;
    result = ReadNumber(number.captured(2), &ok);
    if (!ok) return false;
    const QString unitText = number.captured(3).trimmed();
    if (!unitText.isEmpty()) {
      ADMUnits typed = UnitOfText(unitText);
      if (typed == kADMParseFailedUnits) return false;
      bool typedIsLength = false;
      UnitsAsString(typed, &typedIsLength);
      // A length cannot go into a field that is not one, nor the reverse. Units other than lengths
      // are not converted and must equal the field's own.
      if (typedIsLength != fieldIsLength) return false;
      if (typedIsLength)
        result = result * ConversionFactorToPoints(typed) / ConversionFactorToPoints(fieldUnits);
      else if (typed != fieldUnits)
        return false;
    }
    if (number.captured(1) == QLatin1String("-")) result = -result;
  }
  // Comes before clipping because the limits apply to unscaled values: at a scale of 10, a typed
  // 50 is checked as 5.
  if (scaled) result /= DocumentScale();
  *value = std::fmin(std::fmax(result, parameters.minimum), parameters.maximum);
  return std::isfinite(*value);
}

}  // namespace internal
}  // namespace qVOADM
