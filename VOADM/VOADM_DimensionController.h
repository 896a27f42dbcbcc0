// Binds one text field to a dimension: parses what the user typed, clips it to limits kept in
// points, writes it back in its canonical form, steps it, and shows placeholder texts for
// special values ("Auto" for 0).
#pragma once
#include <functional>
#include <map>

#include <QObject>
#include <QString>

#include "VOADM_Units.h"

class QRegularExpressionValidator;

namespace qVOADM {

class DimensionController : public QObject {
  Q_OBJECT

 public:
  using TextGetter = std::function<QString()>;
  using TextSetter = std::function<void(const QString&)>;
  using OldValueFunction = std::function<double(ADMUnits)>;

  DimensionController(TextGetter getter, TextSetter setter, TextSetter setterWithoutParse, const Dimension& initial,
                      bool honourScale);

  // The dimension becomes d (clipped unless d is a placeholder value); unless silent the field
  // shows its canonical text.
  void SetDimension(const Dimension& d, bool silent);
  const Dimension& GetDimension() const { return fDimension; }
  void SetMagnitude(double magnitude);
  void SetMagnitudeInUnits(const Dimension& d);
  void ChangeUnits(ADMUnits units);

  // The field's text as a dimension in the current units (units kADMParseFailedUnits on failure).
  Dimension GetDimensionFromString() const;
  // The placeholder text of the current magnitude, else its canonical text.
  QString GetStringFromDimension() const;
  Dimension GetClippedDimension(const Dimension& d) const;
  bool InRange(const Dimension& d) const;
  bool IsTextValid() const;

  // Limits in points; changing them reformats nothing.
  void SetUpperLimit(double points) { fUpperLimit = points; }
  void SetLowerLimit(double points) { fLowerLimit = points; }
  double UpperLimit() const { return fUpperLimit; }
  double LowerLimit() const { return fLowerLimit; }

  // A negative precision stands for the units' default.
  void SetPrecision(int precision) { fPrecision = precision < 0 ? -1 : precision; }
  int GetPrecision() const { return fPrecision >= 0 ? fPrecision : Precision(fDimension.Units()); }

  bool HonorsDocumentScaleFactor() const { return fHonourScale; }
  void SetHonorDocumentScaleFactor(bool honour) { fHonourScale = honour; }

  // The first text and the first value given keep their pairing.
  void AddPlaceholderForValue(const QString& text, double value);
  // The field's previous value, which the host uses for relative input.
  void BindOldValueFunction(OldValueFunction function);

  // Moves to the next multiple of |step| in its direction, then parses.
  void StepBy(double step);
  void IncreaseByOne();
  void DecreaseByOne();
  void IncreaseByTen();
  void DecreaseByTen();

  // A validator for DimensionPattern, owned by parent.
  QRegularExpressionValidator* CreateValidator(QObject* parent) const;

 signals:
  void Parsed();
  // For clients; the controller itself never emits it.
  void OutOfRange();

 public slots:
  void Parse() { Parse(false); }
  void ParseImmediate() { Parse(true); }
  void FormatImmediate();

 private:
  void Parse(bool silent);
  bool IsPlaceholderValue(double value) const { return fTextsByValue.count(value) != 0; }

  Dimension fDimension{0.0, kADMPointUnits};
  std::map<QString, double> fValuesByText;
  std::map<double, QString> fTextsByValue;
  TextGetter fGetText;
  TextSetter fSetText;
  TextSetter fSetTextWithoutParse;
  OldValueFunction fOldValue = [](ADMUnits) { return 0.0; };
  double fUpperLimit = 1.7976931348623157e308;
  double fLowerLimit = 2.2250738585072014e-308;
  int fPrecision = -1;
  bool fHonourScale;
};

}  // namespace qVOADM
