#include "PdfNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kerbix_host::pdf {
namespace {

std::string Shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

}  // namespace

NumberBeyondPdf::NumberBeyondPdf(double value)
    : std::runtime_error(std::isfinite(value) ? "a number (" + Shown(value) +
                                                    ") beyond the ±9007199254740992 a PDF file can hold"
                                              : std::string("a number that is not finite")) {}

double Checked(double value) {
  if (!std::isfinite(value) || std::fabs(value) > kMaxPdfNumber) throw NumberBeyondPdf(value);
  return value;
}

void AppendNum(std::string& out, double value) {
  Checked(value);
  // In ten-thousandths, a value of the size drawings have lies close to a whole number or well off
  // the half between two: it then rounds to the nearest whole one as its exact decimal does, the
  // error of the product (below 2^-53 of it, under 1e-4 here) too small to cross a half.
  const double scaled = value * 10000.0;
  if (std::fabs(scaled) < 1e12) {
    const double whole = std::nearbyint(scaled);
    if (std::fabs(scaled - whole) < 0.499) {
      long long n = static_cast<long long>(whole);
      if (n < 0) {
        out += '-';
        n = -n;
      }
      char digits[24];
      auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n / 10000);
      out.append(digits, static_cast<size_t>(end - digits));
      int fraction = static_cast<int>(n % 10000), places = 4;
      if (fraction == 0) return;
      while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
      }
      char tail[5] = {'.', '0', '0', '0', '0'};
      for (int i = places; i > 0; --i, fraction /= 10) tail[i] = static_cast<char>('0' + fraction % 10);
      out.append(tail, static_cast<size_t>(places + 1));
      return;
    }
  }
  char text[320];  // room for the largest double's every digit
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  if (ec != std::errc()) {
    out += '0';
    return;
  }
  const char* last = end;
  while (last[-1] == '0') --last;
  if (last[-1] == '.') --last;
  if (last - text == 2 && text[0] == '-' && text[1] == '0') {
    out += '0';
    return;
  }
  out.append(text, static_cast<size_t>(last - text));
}

std::string Num(double value) {
  std::string out;
  AppendNum(out, value);
  return out;
}

}  // namespace kerbix_host::pdf
