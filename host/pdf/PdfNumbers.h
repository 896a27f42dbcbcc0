// Numbers as the host writes them into a PDF file: four decimals at most, and none the file cannot
// hold.
#pragma once
#include <stdexcept>
#include <string>

namespace kerbix_host::pdf {

// The largest magnitude of a number the host writes into a PDF file: 2^53, up to which a double
// holds every whole number. Beyond it numbers are whole, written as integers, and soon past what
// readers take (qpdf refuses an integer beyond 64 bits).
constexpr double kMaxPdfNumber = 9007199254740992.0;

// A number the file cannot hold; whoever knows what it belongs to says so.
struct NumberBeyondPdf : std::runtime_error {
  explicit NumberBeyondPdf(double value);
};

// value itself; NumberBeyondPdf when it is not finite or beyond kMaxPdfNumber.
double Checked(double value);

// Appends value with four decimals, as printf's "%.4f" rounds them, without the zeros that end the
// fraction. A content stream is mostly such numbers.
// NumberBeyondPdf for a number the file cannot hold.
void AppendNum(std::string& out, double value);
std::string Num(double value);

}  // namespace kerbix_host::pdf
