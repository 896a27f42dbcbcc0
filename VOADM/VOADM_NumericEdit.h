// A numeric field with a unit: it shows its value in the unit asked for, takes what the user
// types with or without a unit, keeps the value within its limits, and steps it with the arrows,
// the up and down keys and the wheel. The user's changes reach the dialog as one notification.
#pragma once
#include <cstddef>
#include <memory>

#include <QAbstractSpinBox>
#include <QString>

#include "VOADM_DimensionController.h"
#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_NumericEdit : public VOADM_QMetaObjectProxy<VOADM_Item, QAbstractSpinBox>,
                          public internal::NumericTextTarget {
  Q_OBJECT

 public:
  // Limits in points; a precision below 0 takes the decimals of a stepForPrecision below 1, else
  // the unit's default. Immediate fields take what is typed while it is typed.
  VOADM_NumericEdit(VOADM_ItemParent* parent, double minimum, double maximum, double stepForPrecision,
                    bool immediate, int precision);
  ~VOADM_NumericEdit() override;

  void SetValue(double value, ADMUnits units);
  double GetValue(ADMUnits units) const;
  void SetFloatValue(double points);
  double GetFloatValue() const;
  void SetIntValue(int points) { SetFloatValue(points); }
  int GetIntValue() const;

  void SetMinFloatValue(double points) { fController->SetLowerLimit(points); }
  void SetMaxFloatValue(double points) { fController->SetUpperLimit(points); }
  double GetMinFloatValue() const { return fController->LowerLimit(); }
  double GetMaxFloatValue() const { return fController->UpperLimit(); }
  void SetMinIntValue(int points) { SetMinFloatValue(points); }
  void SetMaxIntValue(int points) { SetMaxFloatValue(points); }
  int GetMinIntValue() const;
  int GetMaxIntValue() const;

  void SetPrecision(int precision) { fController->SetPrecision(precision); }
  int GetPrecision() const { return fController->GetPrecision(); }
  // Room for n characters of digits in the size hint (at least 1).
  void SetDigits(int digits);
  int GetDigits() const { return fDigits; }
  // Room for the widest value within the limits at the precision.
  void AdjustSize();

  void SetStepFloatAmount(double step) { fStep = step; }
  double GetStepFloatAmount() const { return fStep; }
  void SetStepIntAmount(int step) { fStep = step; }
  int GetStepIntAmount() const;
  void SetIntermediateSpinNotify(bool notify) { fIntermediateSpinNotify = notify; }

  void SetUnits(ADMUnits units);
  ADMUnits GetUnits() const { return fUnits; }
  void SetAllowUnits(bool allow);
  void ShowUnits(bool show);
  // The units the host's rulers show: the current document's, else those of the host's preference.
  static ADMUnits GetCurrentRulerUnits(QWidget* widget);

  void SetAllowEmpty(bool allow);
  void AddPlaceholderForValue(const QString& text, double value) { fController->AddPlaceholderForValue(text, value); }
  void ShowButtons(bool show);

  void SetTextKeepModified(const QString& text) override;
  // The item's SetText: the program's text is never the user's change.
  void ClearModified() override { setModified(false); }
  void SetTextKeepModifiedNoParse(const QString& text);
  bool DefaultTextToFloat(const char* text, double* value);
  void DefaultFloatToText(double points, char* buffer, size_t size) const;
  bool IsTextValid() const { return fController->IsTextValid(); }
  void ValidateText() { fController->Parse(); }

  bool HonorsDocumentScaleFactor() const { return fController->HonorsDocumentScaleFactor(); }
  void SetHonorDocumentScaleFactor(bool honour) { fController->SetHonorDocumentScaleFactor(honour); }

  bool isModified() const;
  void setModified(bool modified);
  void SelectAll() { selectAll(); }
  // 0 left, 1 centred, 2 right.
  void SetJustify(int justify);
  void SetReadOnly(bool readOnly);

  DimensionController& Controller() { return *fController; }

 public slots:
  void ParseAndCallOnNumericTextEditChanged(bool forceFullParse = false);

 public:
  QSize sizeHint() const override;
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void SetTextInField(const QString& text, bool parse);
  void Notify() { CallSlot("OnNumericTextEditChanged"); }

  ADMUnits fUnits = 0;
  bool fAllowUnits = true;
  bool fAllowEmpty = false;
  bool fImmediate;
  bool fIntermediateSpinNotify = true;
  double fStep = 1.0;
  int fDigits = -1;
  // While a wheel turn or a page key steps: Qt did not make those ten steps for Ctrl.
  bool fStepsAsGiven = false;
  QString fTextBeforeEditing;
  bool fSavedTextBeforeEditing = false;
  internal::KeyForwardingHold fKeysBlocked;
  // Made once the widget is; the text setters it calls wait for it.
  std::unique_ptr<DimensionController> fController;
};

}  // namespace qVOADM
