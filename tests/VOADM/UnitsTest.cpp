// Units: the texts of dimensions in every unit, their parsing, the validator's pattern, and the
// controller that binds a field to a dimension (limits, precision, placeholders, steps), with the
// document's scale from the stand-in host.
#include <QRegularExpressionValidator>
#include <QSignalSpy>

#include <cmath>
#include <limits>

#include "ToolkitFixture.h"
#include "VOADM_DimensionController.h"
#include "VOADM_Units.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace toolkit_test {
namespace {

using qVOADM::Dimension;
using qVOADM::DimensionAsString;
using qVOADM::DimensionController;
using qVOADM::DimensionFromString;

// Checks that turn a number and its units into text, read such text back, and keep an edited field
// in step with a value. The first groups run tables of cases through free functions. The
// controller tests go through Field, whose string plays the edit box: a test puts text there,
// Parse reads it, clips or restores the value and writes the string again. Steps on one Field
// build on each other, so their order matters. A parse that fails is known by the units kFailed.
constexpr ADMUnits kFailed = qVOADM::kADMParseFailedUnits;

struct FormatCase {
  double magnitude;
  ADMUnits units;
  // -1 asks for the units' own precision: 1.23456 in shows 1.2346, as inches carry 4 decimals in
  // the next test's table.
  int precision;
  const char* text;
};

TEST(Units, DimensionsReadInEveryUnit) {
  // Picas split into whole picas and points, 12 to the pica, so 0.25 gives 0p3. 12.99999 leaves
  // 11.99988 points, which round to 12 and must carry to 13p0 instead of showing 12p12. Units
  // without a text, such as 0 and 99, give the bare number.
  const FormatCase cases[] = {
      {12.5, 3, -1, "12.5 mm"},     {1, 1, -1, "1 pt"},           {1.23456, 2, -1, "1.2346 in"},
      {2.5, 4, -1, "2.5 cm"},       {50, 6, -1, "50%"},           {45, 7, -1, "45\xC2\xB0"},
      {3.5, 8, -1, "3.5 H"},        {10, 10, -1, "10 px"},        {2, 13, -1, "2 ft"},
      {2, 14, -1, "2 m"},           {3, 15, -1, "3 yd"},          {2, 16, -1, "2 ft"},
      {5, 0, -1, "5"},              {5, 9, -1, "5"},              {5, 99, -1, "5"},
      {12.5, 5, -1, "12p6"},        {3, 5, -1, "3p0"},            {0.25, 5, -1, "0p3"},
      // Trailing zeros go only after a decimal point; half rounds up.
      {100, 1, 0, "100 pt"},           {2.0004, 1, 3, "2 pt"},       {2.0005, 1, 3, "2.001 pt"},
      {1234.5, 1, 1, "1234.5 pt"},  {12.34, 3, 1, "12.3 mm"},     {0.00004, 1, 3, "0 pt"},
      // Negatives: rounded by the number format, tiny ones vanish, and never "-0".
      {-12.3456, 3, 2, "-12.35 mm"}, {-0.00004, 1, 3, "0 pt"},   {-0.00049, 1, 3, "0 pt"},
      {-0.0006, 1, 3, "-0.001 pt"},
      // Picas keep their sign, and points that round to a whole pica carry into the picas.
      {-0.5, 5, -1, "-0p6"},        {-12.5, 5, -1, "-12p6"},      {12.99999, 5, -1, "13p0"},
      {-12.99999, 5, -1, "-13p0"},  {12.99999, 5, 2, "13p0"},     {-0.000001, 5, -1, "0p0"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(DimensionAsString(Dimension(c.magnitude, c.units), c.precision, false).toStdString(), c.text)
        << c.magnitude << " in units " << c.units << " at precision " << c.precision;
}

TEST(Units, TableOfTextsFactorsAndPrecisions) {
  struct Row {
    ADMUnits units;
    const char* text;
    bool isLength;
    // One unit in points: a foot is 12 x 72 = 864. Units that are no length, and numbers such as
    // -5 and 40, get the neutral factor 1.
    double points;
    int precision;
  };
  const Row rows[] = {{0, "", false, 1, 3},       {1, "pt", true, 1, 3},      {2, "in", true, 72, 4},
                      {3, "mm", true, 2.834645669291339, 3},                  {4, "cm", true, 28.346456692913385, 4},
                      {5, "pc", true, 12, 3},     {6, "%", false, 1, 2},      {7, "\xC2\xB0", false, 1, 2},
                      {8, "H", true, 0.7086614173228347, 3},                  {9, "", false, 1, 3},
                      {10, "px", true, 1, 3},     {11, "", false, 1, 3},      {13, "ft", true, 864, 3},
                      {14, "m", true, 2834.645669291339, 3},                  {15, "yd", true, 2592, 3},
                      {16, "ft", true, 864, 3},   {-5, "", false, 1, 3},      {40, "", false, 1, 3}};
  for (const Row& r : rows) {
    // Starts as the opposite of the expected answer, so a function that left the flag unwritten
    // would be caught.
    bool isLength = !r.isLength;
    EXPECT_EQ(qVOADM::UnitsAsString(r.units, &isLength).toStdString(), r.text) << r.units;
    EXPECT_EQ(isLength, r.isLength) << r.units;
    EXPECT_DOUBLE_EQ(qVOADM::ConversionFactorToPoints(r.units), r.points) << r.units;
    EXPECT_EQ(qVOADM::Precision(r.units), r.precision) << r.units;
  }
  // The first unit of a text in the toolkit's order; texts compare exactly.
  EXPECT_EQ(qVOADM::UnitsFromString("mm"), 3);
  // Units 13 and 16 share this text, so going from units to text and back turns 13 into 16.
  EXPECT_EQ(qVOADM::UnitsFromString("ft"), 16);
  EXPECT_EQ(qVOADM::UnitsFromString("\xC2\xB0"), 7);
  EXPECT_EQ(qVOADM::UnitsFromString("MM"), 0);
  EXPECT_EQ(qVOADM::UnitsFromString(""), 0);
}

TEST(Units, ConversionsGoThroughPoints) {
  EXPECT_NEAR(Dimension(1, 2).ValueExpressedIn(3), 25.4, 1e-12);
  EXPECT_DOUBLE_EQ(Dimension(5, 0).ValueExpressedIn(3), 5);  // no unit, no conversion
  EXPECT_DOUBLE_EQ(Dimension(7, 3).ValueExpressedIn(3), 7);
  Dimension picas = Dimension(72, 1).ExpressedIn(5);
  EXPECT_EQ(picas.Units(), 5);
  EXPECT_DOUBLE_EQ(picas.Magnitude(), 6);
  EXPECT_DOUBLE_EQ(Dimension(2, 2).Points(), 144);
}

struct ParseCase {
  const char* text;
  // Serves twice: a text without a unit is read in these units, and the result is given in them
  // whatever unit was typed.
  ADMUnits units;
  double magnitude;  // ignored when the text fails
  bool fails;
};

TEST(Units, TextsParseIntoTheFieldsUnits) {
  // A typed unit is converted by way of points: 1 yd is 2592 / 864 = 3 ft. The minus sign covers
  // picas and points together, so -1p6 is -(12 + 6) = -18 pt. Lengths are refused in fields of
  // percent or of no unit, and a percentage in a length field. Numbers too large are clipped, not
  // refused, and the bounds differ: 1000000 above, -999999 below.
  const ParseCase cases[] = {
      {"12.5 mm", 3, 12.5, false}, {"12", 3, 12, false},          {"  12.5mm ", 3, 12.5, false},
      {"1 in", 3, 25.4, false},    {"-4,5 cm", 3, -45, false},    {"72 pt", 2, 1, false},
      {"2 M", 3, 2000, false},     {"3p6", 5, 3.5, false},        {"3p6", 1, 42, false},
      {"p6", 1, 6, false},         {"2p", 1, 24, false},          {"-1p6", 1, -18, false},
      {"50%", 6, 50, false},       {"45\xC2\xB0", 7, 45, false},  {"5", 0, 5, false},
      {"3 ft", 13, 3, false},      {"1 yd", 16, 3, false},        {"1 m", 14, 1, false},
      {"1 yd", 15, 1, false},      {".5 in", 1, 36, false},       {"2000000", 1, 1000000, false},
      {"-2000000", 1, -999999, false},
      {"abc", 3, 0, true},         {"", 3, 0, true},              {"12 kg", 3, 0, true},
      {"50 mm", 6, 0, true},       {"5 %", 3, 0, true},           {"3p6", 6, 0, true},
      {"5 mm", 0, 0, true},        {"1.2.3", 1, 0, true},         {"p", 1, 0, true},
  };
  for (const ParseCase& c : cases) {
    Dimension d = DimensionFromString(QString::fromUtf8(c.text), c.units, 0, false);
    if (c.fails) {
      // The units carry the failure; a magnitude of 0 alone could also come from a text that
      // parsed.
      EXPECT_EQ(d.Units(), kFailed) << c.text;
      EXPECT_EQ(d.Magnitude(), 0) << c.text;
    } else {
      EXPECT_EQ(d.Units(), c.units) << c.text;
      EXPECT_NEAR(d.Magnitude(), c.magnitude, 1e-9) << c.text;
    }
  }
}

TEST(Units, TheValidatorTakesDimensionTexts) {
  QRegularExpressionValidator validator(qVOADM::DimensionPattern());
  for (const char* text : {"12.5 mm", "12", "3p6", "-4,5 cm", "12.5 MM", "50%", "3 p 6", "10 px", ""}) {
    QString input = QString::fromUtf8(text);
    int position = 0;
    EXPECT_EQ(validator.validate(input, position), QValidator::Acceptable) << text;
  }
  for (const char* text : {"abc", "12 kg", "1-2"}) {
    QString input = QString::fromUtf8(text);
    int position = 0;
    // Invalid, not Intermediate: no further typing could complete these texts, so a line edit with
    // this validator refuses them.
    EXPECT_EQ(validator.validate(input, position), QValidator::Invalid) << text;
  }
}

// A field the controller is bound to; what the controller wrote is counted.
struct Field {
  // Has to stay ahead of the controller: members are built in order, and the controller writes its
  // first text while it is being constructed.
  QString text;
  int writes = 0;
  // Both setters store and count alike, so a write shows whichever of the two the controller uses.
  DimensionController controller{[this] { return text; },
                                 [this](const QString& t) {
                                   text = t;
                                   ++writes;
                                 },
                                 [this](const QString& t) {
                                   text = t;
                                   ++writes;
                                 },
                                 Dimension(0, 1), false};
  // Plays one edit: the text goes in directly, without raising the count, and Parse may then
  // replace it, so the result is what the field shows afterwards.
  QString Typed(const char* typed) {
    text = QString::fromUtf8(typed);
    controller.Parse();
    return text;
  }
};

TEST(Units, TheControllerClipsToItsLimitsInPoints) {
  Field field;
  EXPECT_EQ(field.text, "0 pt");  // the first value is shown at once
  // Default limits: nothing below the smallest positive number.
  EXPECT_EQ(field.Typed("-5"), "0 pt");
  // The held value is the tiny lower limit itself; 0 pt is only its rounded text.
  EXPECT_GT(field.controller.GetDimension().Magnitude(), 0);
  field.controller.SetLowerLimit(0);
  field.controller.SetUpperLimit(72);
  // The limits stay in points, so 72 now means 1 in, while a bare -1 is read as inches.
  field.controller.ChangeUnits(2);
  EXPECT_EQ(field.Typed("2 in"), "1 in");
  EXPECT_EQ(field.Typed("-1"), "0 in");
  EXPECT_EQ(field.Typed("36 pt"), "0.5 in");
  EXPECT_TRUE(field.controller.InRange(Dimension(72, 1)));
  EXPECT_FALSE(field.controller.InRange(Dimension(1.01, 2)));
  field.controller.ChangeUnits(3);
  EXPECT_EQ(field.text, "12.7 mm");
  field.controller.SetPrecision(0);
  field.controller.FormatImmediate();
  EXPECT_EQ(field.text, "13 mm");
  field.controller.SetPrecision(-5);
  EXPECT_EQ(field.controller.GetPrecision(), 3);
}

TEST(Units, PlaceholdersAndTextsThatDoNotParse) {
  Field field;
  // Puts 0 outside the limits, so a placeholder for 0 shows that placeholders are exempt from
  // clipping.
  field.controller.SetLowerLimit(1);
  field.controller.AddPlaceholderForValue("Auto", 0);
  field.controller.AddPlaceholderForValue("Auto", 7);  // the text keeps its first value
  field.controller.AddPlaceholderForValue("None", 0);  // and the value its first text
  EXPECT_EQ(field.Typed("Auto"), "Auto");
  EXPECT_EQ(field.controller.GetDimension().Magnitude(), 0);  // below the lower limit all the same
  EXPECT_TRUE(field.controller.IsTextValid());
  EXPECT_EQ(field.Typed("None"), "Auto");  // 0 shows its first text
  EXPECT_EQ(field.controller.GetDimension().Magnitude(), 0);
  // Text to value and value to text are separate lookups. 7 took Auto as its text although Auto
  // still reads as 0, so parsing the shown text again would turn 7 into 0.
  field.controller.SetMagnitude(7);
  EXPECT_EQ(field.text, "Auto");
  EXPECT_EQ(field.Typed("5"), "5 pt");
  QSignalSpy parsed(&field.controller, &DimensionController::Parsed);
  int writes = field.writes;
  EXPECT_EQ(field.Typed("five"), "5 pt");  // the previous value comes back
  EXPECT_EQ(field.writes, writes + 1);
  EXPECT_EQ(parsed.count(), 1);
  field.text = "garbage";
  EXPECT_FALSE(field.controller.IsTextValid());
  field.text = "6";
  field.controller.ParseImmediate();  // silent: takes the value, leaves the text
  EXPECT_EQ(field.text, "6");
  EXPECT_EQ(field.controller.GetDimension().Magnitude(), 6);
  // One more since the failed edit: ParseImmediate emits Parsed although it writes no text, while
  // IsTextValid looks at the text without emitting.
  EXPECT_EQ(parsed.count(), 2);
}

TEST(Units, StepsMoveToTheNextMultiple) {
  struct StepCase {
    double from;
    double step;
    const char* text;
  };
  // A step goes to the next multiple of itself: 21 by 10 gives 30, and only from a multiple, such
  // as 30, is it a full step. A step as small as 1e-11 leaves the value alone.
  const StepCase cases[] = {{21, 10, "30 pt"},  {30, 10, "40 pt"}, {21, -10, "20 pt"},  {20, -10, "10 pt"},
                            {2.3, 0.25, "2.5 pt"}, {95, 10, "100 pt"}, {99.5, 1, "100 pt"}, {7, 1e-11, "7 pt"}};
  for (const StepCase& c : cases) {
    Field field;
    field.controller.SetUpperLimit(100);
    field.controller.SetMagnitude(c.from);
    field.controller.StepBy(c.step);
    EXPECT_EQ(field.text.toStdString(), c.text) << c.from << " by " << c.step;
  }
  struct WholeCase {
    double from;
    void (DimensionController::*step)();
    double to;
  };
  // DecreaseByTen is not the same as StepBy(-10): from 21 it gives 10, where StepBy gives 20.
  const WholeCase wholes[] = {
      {2.5, &DimensionController::IncreaseByOne, 3}, {2, &DimensionController::IncreaseByOne, 3},
      {2.5, &DimensionController::DecreaseByOne, 2}, {3, &DimensionController::DecreaseByOne, 2},
      {21, &DimensionController::IncreaseByTen, 30}, {30, &DimensionController::IncreaseByTen, 40},
      {21, &DimensionController::DecreaseByTen, 10}, {30, &DimensionController::DecreaseByTen, 20}};
  for (const WholeCase& c : wholes) {
    Field field;
    field.controller.SetMagnitude(c.from);
    (field.controller.*c.step)();
    EXPECT_DOUBLE_EQ(field.controller.GetDimension().Magnitude(), c.to) << c.from;
  }
}

// The stand-in host's document scale: texts show the value as the user sees it in the scaled
// document, and typed texts are read back the same way.
TEST_F(Toolkit, TextsHonourTheDocumentScale) {
  _AIDocument* document = host.Docs().New("Large", 600, 400, kDocCMYKColor);
  document->scale = 10;
  EXPECT_EQ(qVOADM::NumberToString(1.5, 3, true), "15.000");
  EXPECT_EQ(DimensionAsString(Dimension(1.5, 1), -1, true), "15 pt");
  EXPECT_EQ(DimensionAsString(Dimension(1.5, 1), -1, false), "1.5 pt");
  // Reading divides by the scale where writing multiplies, 15 / 10 = 1.5, so a shown text reads
  // back to its value.
  EXPECT_DOUBLE_EQ(DimensionFromString("15 pt", 1, 0, true).Magnitude(), 1.5);
  EXPECT_DOUBLE_EQ(DimensionFromString("15 pt", 1, 0, false).Magnitude(), 15);
  // A document without a usable scale counts as unscaled: nothing is divided by 0.
  for (double scale : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
    // NaN compares false with everything, so a test for scale <= 0 alone would let it through to
    // the division.
    document->scale = scale;
    Dimension d = DimensionFromString("15 pt", 1, 0, true);
    EXPECT_EQ(d.Units(), 1) << scale;
    EXPECT_DOUBLE_EQ(d.Magnitude(), 15) << scale;
    EXPECT_EQ(DimensionAsString(Dimension(1.5, 1), -1, true), "1.5 pt") << scale;
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
}  // namespace toolkit_test
