// The host's number conventions that unit texts rest on: the host formats a number for the user
// and parses what the user typed, units and picas included. The stand-in host's user suite has no
// such operations, so the toolkit keeps them here, in one place, with the conventions of the C
// locale: "." or "," before the decimals, the unit texts of the toolkit's table in any case.
#pragma once
#include <cstdint>

#include <QString>

namespace qVOADM {
namespace internal {

// What the host is told about the field a text is parsed for. Units are the host's codes: the
// toolkit's, but for feet 12, metres 15 and yards 16.
struct HostUnitParameters {
  int32_t units = 1;
  double minimum = -999999.0;
  double maximum = 1000000.0;
  double oldValue = 0.0;
  int32_t flags = 4;
};

// The value with precision decimals; scaled shows it as the user sees it in a document with a
// scale (the value times the scale).
QString HostFormatNumber(double value, int16_t precision, bool scaled);
// The text as a value in the parameters' units, clipped to their minimum and maximum; scaled reads
// it as the user sees it in a scaled document. False when the text is not a number with a unit
// the field can take.
bool HostParseUnitText(const QString& text, const HostUnitParameters& parameters, bool scaled, double* value);

}  // namespace internal
}  // namespace qVOADM
