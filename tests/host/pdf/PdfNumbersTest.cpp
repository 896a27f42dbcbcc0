// The numbers of a content stream: four decimals as printf's "%.4f" rounds the value's exact
// decimal (a tie, exact only where the double holds it, to the even last place), the zeros that end
// the fraction left out, no minus before a zero, and nothing past 2^53 or not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "PdfNumbers.h"

namespace {

using kerbix_host::pdf::AppendNum;
using kerbix_host::pdf::Checked;
using kerbix_host::pdf::NumberBeyondPdf;
using kerbix_host::pdf::Num;

// Each expected text is the value's exact decimal (as the double holds it, shown) rounded to four
// places, ties to even.
TEST(PdfNumbers, FourDecimalsAsTheExactDecimalRounds) {
  const struct Case {
    double value;
    const char* text;
    const char* why;
  } cases[] = {
      {0, "0", "zero"},
      {-0.0, "0", "a negative zero has no minus"},
      {3, "3", "a whole number has no point"},
      {-2.5, "-2.5", "the zeros that end the fraction are left out"},
      {0.1 + 0.2, "0.3", "0.30000000000000004440..."},
      {1.0 / 3, "0.3333", "0.33333333333333331482..."},
      {1.00005, "1.0001", "1.00005000000000010551...: just above the half"},
      {2.675, "2.675", "2.67499999999999982236...: three places need no rounding"},
      {1234.56785, "1234.5678", "1234.56784999999990759...: just below the half"},
      {99999.99995, "99999.9999", "99999.99994999999762512...: below the half, no carry"},
      {-7.99995, "-8", "-7.99995000000000011652...: the carry reaches the whole number"},
      {0.03125, "0.0312", "an exact tie goes to the even place"},
      {0.09375, "0.0938", "an exact tie goes to the even place"},
      {-0.03125, "-0.0312", "a negative tie too"},
      {0.00005, "0.0001", "0.00005000000000000000239...: just above the half"},
      {-0.00005, "-0.0001", "negative, just beyond the half"},
      {-0.00004, "0", "a negative value that rounds to zero has no minus"},
      {123456789.00005, "123456789", "123456789.00004999339580...: a large value below the half"},
      {1e13 + 0.12345, "10000000000000.123", "10000000000000.12304687...: all the fraction a double holds there"},
      {9007199254740992.0, "9007199254740992", "2^53, the largest a file holds"},
      {-9007199254740992.0, "-9007199254740992", "and its negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Num(c.value), c.text) << c.value;
  }
}

TEST(PdfNumbers, AppendingKeepsWhatTheStreamHolds) {
  std::string out = "q ";
  AppendNum(out, 0.5);
  AppendNum(out, -1);
  EXPECT_EQ(out, "q 0.5-1");
}

// Past 2^53 and what is not finite the file cannot hold: the number is refused, saying which.
TEST(PdfNumbers, ANumberTheFileCannotHoldIsRefused) {
  const struct Case {
    double value;
    const char* message;
  } cases[] = {
      {9007199254740994.0, "a number (9.007199255e+15) beyond the ±9007199254740992 a PDF file can hold"},
      {-1e19, "a number (-1e+19) beyond the ±9007199254740992 a PDF file can hold"},
      {std::numeric_limits<double>::infinity(), "a number that is not finite"},
      {std::numeric_limits<double>::quiet_NaN(), "a number that is not finite"},
  };
  for (const Case& c : cases) {
    std::string out = "kept";
    try {
      AppendNum(out, c.value);
      ADD_FAILURE() << c.value << " was written as " << out;
    } catch (const NumberBeyondPdf& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(out, "kept");
    EXPECT_THROW(Checked(c.value), NumberBeyondPdf) << c.value;
  }
  EXPECT_EQ(Checked(-9007199254740992.0), -9007199254740992.0);
}

}  // namespace
