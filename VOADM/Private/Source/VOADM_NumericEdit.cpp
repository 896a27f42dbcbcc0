/*
 * A numeric entry field on Qt's spin box. A DimensionController holds the value with its unit,
 * limits and precision, and reads and writes the field's text through callbacks. Typed text is
 * parsed by the controller and then reported through Notify, at each edit in immediate mode and
 * otherwise when editing ends. Arrow keys, page keys and the wheel all arrive in stepBy, which
 * applies the modifier keys itself. Text set by code is written with the line edit's signals
 * blocked, so that it does not pass for typing.
 */
#include "VOADM_NumericEdit.h"

#include <cmath>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include "AIDocument.h"
#include "AIPreference.h"
#include "PluginKeyForwardBlocker.h"
#include "SuitePointers.h"
#include "VOADMQtManager.h"
#include "VOADM_Assert.h"
#include "VOADM_Hooks.h"
#include "WindowAutomation.h"

namespace qVOADM {

namespace {

// 2.5 gives 3 and -2.5 gives -3. The result has to fit an int.
int RoundedHalfAway(double value) { return static_cast<int>(std::lround(value)); }

// Integer digits beyond the first, and one for a minus sign, of a limit of 10 or more.
int ExtraDigits(double limit) {
  // 1000 gives 3 and -250 gives 2 + 1 = 3. For -5 the result is 0, as the sign is counted only
  // from a magnitude of 10 on.
  double magnitude = std::fabs(limit);
  // The negated comparison also catches NaN. An infinite limit adds no width.
  if (!(magnitude >= 10.0) || !std::isfinite(magnitude)) return 0;
  return static_cast<int>(std::log10(magnitude)) + (limit < 0 ? 1 : 0);
}

}  // namespace

VOADM_NumericEdit::VOADM_NumericEdit(VOADM_ItemParent* parent, double minimum, double maximum,
                                     double stepForPrecision, bool immediate, int precision)
    : VOADM_QMetaObjectProxy(parent, kADMTextEditItem), fImmediate(immediate) {
  setProperty(kerbix_sdk::kItemKindProperty, QString::fromLatin1(kerbix_sdk::kNumericKind));
  // The three callbacks are the controller's way to the text: read it, write it and parse, write
  // it without parsing.
  fController = std::make_unique<DimensionController>(
      [this] { return lineEdit()->text(); }, [this](const QString& text) { SetTextKeepModified(text); },
      [this](const QString& text) { SetTextKeepModifiedNoParse(text); }, Dimension(0.0, kADMPointUnits), false);
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  SetUnits(0);
  fController->SetLowerLimit(minimum);
  fController->SetUpperLimit(maximum);
  // An explicit precision wins and also sizes the field. Otherwise the precision comes from a step
  // between 0 and 1, and any other step leaves the controller's own.
  if (precision >= 0) {
    fController->SetPrecision(precision);
    AdjustSize();
  } else if (stepForPrecision > 0.0 && stepForPrecision < 1.0) {
    // A step of 0.01 has a logarithm of -2, which floor and the sign turn into 2 decimals; 0.05
    // also gives 2. The small addend keeps a logarithm that comes out just under -2 from falling
    // to -3.
    fController->SetPrecision(static_cast<int>(-std::floor(std::log10(stepForPrecision) + 0.0001)));
  }
  SetFont(kADMDefaultFont);
  fController->BindOldValueFunction([this](ADMUnits units) { return GetValue(units); });
  fController->FormatImmediate();
  // textEdited is emitted for the user's edits only, not for setText. Immediate mode therefore
  // parses at each edit and formats at the end, while the other mode does all its parsing at the
  // end.
  if (fImmediate) {
    connect(this, SIGNAL(editingFinished()), fController.get(), SLOT(FormatImmediate()));
    connect(lineEdit(), SIGNAL(textEdited(const QString&)), this, SLOT(ParseAndCallOnNumericTextEditChanged()));
  } else {
    connect(this, SIGNAL(editingFinished()), this, SLOT(ParseAndCallOnNumericTextEditChanged()));
  }
  // Tab and click give focus but the wheel does not, which fits wheelEvent's refusal to act
  // without focus.
  setFocusPolicy(Qt::StrongFocus);
}

VOADM_NumericEdit::~VOADM_NumericEdit() = default;

// ---------------------------------------------------------------- values and limits

void VOADM_NumericEdit::SetValue(double value, ADMUnits units) { fController->SetMagnitudeInUnits(Dimension(value, units)); }

double VOADM_NumericEdit::GetValue(ADMUnits units) const { return fController->GetDimension().ValueExpressedIn(units); }

void VOADM_NumericEdit::SetFloatValue(double points) { SetValue(points, kADMPointUnits); }

double VOADM_NumericEdit::GetFloatValue() const { return GetValue(kADMPointUnits); }

// Counted in points whatever unit is shown: 10.5 points gives 11.
int VOADM_NumericEdit::GetIntValue() const { return RoundedHalfAway(GetFloatValue()); }

int VOADM_NumericEdit::GetMinIntValue() const { return RoundedHalfAway(GetMinFloatValue()); }

int VOADM_NumericEdit::GetMaxIntValue() const { return RoundedHalfAway(GetMaxFloatValue()); }

int VOADM_NumericEdit::GetStepIntAmount() const { return RoundedHalfAway(fStep); }

// From now on sizeHint reserves room for this many digits, at least 1.
void VOADM_NumericEdit::SetDigits(int digits) {
  fDigits = digits < 1 ? 1 : digits;
  setSpecialValueText(QString());  // drops the spin box's cached size hints
  resize(sizeHint());
}

// The one added is the first integer digit. Limits of -100 and 1000 with 2 decimals give 3 + 2 + 1
// = 6, and sizeHint adds the decimal point, enough for both -100.00 and 1000.00.
void VOADM_NumericEdit::AdjustSize() {
  int digits = std::max(ExtraDigits(GetMinFloatValue()), ExtraDigits(GetMaxFloatValue()));
  SetDigits(digits + GetPrecision() + 1);
}

// ---------------------------------------------------------------- units

void VOADM_NumericEdit::SetUnits(ADMUnits units) {
  // Remembered even while units are not allowed, so that SetAllowUnits can bring the unit back
  // later.
  fUnits = units;
  if (!fAllowUnits) return;
  if (!fAllowEmpty) {
    fController->ChangeUnits(units);
    return;
  }
  // Changing the unit can write a formatted value into the field. One the user had left empty is
  // emptied again, with signals blocked so that nobody takes this for an edit.
  bool wasEmpty = lineEdit()->text().isEmpty();
  fController->ChangeUnits(units);
  if (wasEmpty && !lineEdit()->text().isEmpty()) {
    QSignalBlocker block(lineEdit());
    lineEdit()->clear();
  }
}

void VOADM_NumericEdit::SetAllowUnits(bool allow) {
  fAllowUnits = allow;
  fController->ChangeUnits(allow ? fUnits : kADMNoUnits);
}

// Hides or shows the unit without touching the permission or the remembered unit. It has no effect
// while units are not allowed.
void VOADM_NumericEdit::ShowUnits(bool show) {
  if (fAllowUnits) fController->ChangeUnits(show ? fUnits : kADMNoUnits);
}

// The current document's rulers; without a document the host's preference "rulerType", which the
// host keeps as 1 (millimetres) until the user sets it. A value the table lacks means no unit.
ADMUnits VOADM_NumericEdit::GetCurrentRulerUnits(QWidget*) {
  int16_t hostUnits = 0;
  if (sAIDocument && sAIDocument->GetDocumentRulerUnits(&hostUnits) == kSPNoError)
    return internal::ConvertedHostUnits(hostUnits);
  static constexpr ADMUnits kByRulerType[] = {2, 3, 1, 5, 4, 0, 10, 13, 14, 15, 16};
  int32_t rulerType = 1;
  // Read into its own variable, so a failing call cannot disturb the default.
  int32_t stored = 0;
  if (sAIPreference && sAIPreference->GetIntegerPreference(nullptr, "rulerType", &stored) == kSPNoError)
    rulerType = stored;
  // The table has 11 entries, so 0 to 10 are valid: 1 yields 3, while -1 and 11 yield no unit.
  if (rulerType < 0 || rulerType >= static_cast<int32_t>(sizeof kByRulerType / sizeof kByRulerType[0]))
    return kADMNoUnits;
  return kByRulerType[rulerType];
}

void VOADM_NumericEdit::SetAllowEmpty(bool allow) {
  fAllowEmpty = allow;
  // The unit stays the same; the call is made because it can rewrite the text and so fill a field
  // left empty.
  if (!allow) fController->ChangeUnits(fController->GetDimension().Units());
}

void VOADM_NumericEdit::ShowButtons(bool show) {
  QAbstractSpinBox::ButtonSymbols wanted = show ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons;
  if (buttonSymbols() == wanted) return;
  // The style's work must be complete before it is undone. The button change then happens between
  // unpolish and polish, so the style prepares the widget anew for its new look.
  ensurePolished();
  style()->unpolish(this);
  setButtonSymbols(wanted);
  setSpecialValueText(QString());
  style()->polish(this);
  resize(sizeHint());
}

// ---------------------------------------------------------------- text

void VOADM_NumericEdit::SetTextInField(const QString& text, bool parse) {
  QLineEdit* edit = lineEdit();
  // A write of the same text causes neither a parse nor a notification, which keeps controller and
  // field from answering each other endlessly.
  if (edit->text() != text) {
    {
      QSignalBlocker block(edit);
      // setText clears the modified mark, so it is carried across. The blocker ends with this
      // scope, before the parse and Notify below.
      bool modified = edit->isModified();
      edit->setText(text);
      edit->setModified(modified);
    }
    // While the controller is made there is nothing to parse or tell yet.
    if (fImmediate && fController) {
      if (parse)
        ParseAndCallOnNumericTextEditChanged(false);
      else
        Notify();
    }
  }
  // A focused field is ready to be overtyped; an unfocused one shows the beginning of a long text.
  if (hasFocus())
    edit->selectAll();
  else
    edit->setCursorPosition(0);
}

void VOADM_NumericEdit::SetTextKeepModified(const QString& text) { SetTextInField(text, true); }

void VOADM_NumericEdit::SetTextKeepModifiedNoParse(const QString& text) { SetTextInField(text, false); }

// Converts with the field's current unit but leaves the field alone. On failure value is not
// written, and it may be null if only the check matters.
bool VOADM_NumericEdit::DefaultTextToFloat(const char* text, double* value) {
  Dimension d = DimensionFromString(QString::fromUtf8(text ? text : ""), fController->GetDimension().Units(), 0.0,
                                    HonorsDocumentScaleFactor());
  if (d.Failed()) return false;
  if (value) *value = d.Points();
  return true;
}

// The reverse of DefaultTextToFloat: points are first expressed in the field's unit, then
// formatted.
void VOADM_NumericEdit::DefaultFloatToText(double points, char* buffer, size_t size) const {
  Dimension d = Dimension(points, kADMPointUnits).ExpressedIn(fController->GetDimension().Units());
  voadm_strncpy_utf8(buffer, DimensionAsString(d, -1, HonorsDocumentScaleFactor()), size);
}

bool VOADM_NumericEdit::isModified() const { return lineEdit()->isModified(); }

void VOADM_NumericEdit::setModified(bool modified) { lineEdit()->setModified(modified); }

void VOADM_NumericEdit::SetJustify(int justify) {
  VOADM_ASSERT_AT(justify >= 0 && justify <= 2, "0", "Items.cpp", 2238);
  // 0 is left, 1 is centre, and whatever else gets past the assertion is right.
  setAlignment(justify == 0 ? Qt::AlignLeft : justify == 1 ? Qt::AlignHCenter : Qt::AlignRight);
}

// The style is withdrawn from both widgets before the change and applied again after it, so that
// it can follow the new state. A read-only field can still be clicked but is skipped by Tab.
void VOADM_NumericEdit::SetReadOnly(bool readOnly) {
  if (isReadOnly() == readOnly) return;
  QStyle* widgetStyle = style();
  widgetStyle->unpolish(lineEdit());
  widgetStyle->unpolish(this);
  setReadOnly(readOnly);
  setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
  widgetStyle->polish(this);
  widgetStyle->polish(lineEdit());
}

// The lighter ParseImmediate serves only unforced calls in immediate mode. Notify follows in both
// cases, whether or not the value changed.
void VOADM_NumericEdit::ParseAndCallOnNumericTextEditChanged(bool forceFullParse) {
  if (forceFullParse || !fImmediate)
    fController->Parse();
  else
    fController->ParseImmediate();
  Notify();
}

// ---------------------------------------------------------------- Qt's spin box

QSize VOADM_NumericEdit::sizeHint() const {
  QStyleOptionSpinBox option;
  initStyleOption(&option);
  int frame = style()->pixelMetric(QStyle::PM_SpinBoxFrameWidth, &option, this);
  QSize own = QAbstractSpinBox::sizeHint();
  QSize edit = lineEdit()->sizeHint();
  QSize hint(std::max(edit.width() + 2 * frame, own.width()),
             std::max(lineEdit()->minimumSizeHint().height() + 2 * frame, own.height()));
  if (fDigits > 0) {
    QString sample(fDigits, QLatin1Char('0'));
    if (GetPrecision() != 0) sample += QLatin1Char('.');
    bool isLength = false;
    QString unit = UnitsAsString(fController->GetDimension().Units(), &isLength);
    if (isLength) sample += QLatin1Char(' ');
    sample += unit;
    QRect field = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
    // The style must measure the edit part inside the proposed size, not the widget's present one,
    // or the hint would depend on how large the field is now.
    option.rect = QRect(QPoint(0, 0), hint);
    field = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
    // Swaps the measured edit width for the sample's plus 4: a hint of 80 with an edit part of 60
    // and a sample of 50 gives 80 + 50 + 4 - 60 = 74.
    hint.setWidth(hint.width() + QFontMetrics(lineEdit()->font()).horizontalAdvance(sample) + 4 - field.width());
  }
  return hint;
}

void VOADM_NumericEdit::stepBy(int steps) {
  if (steps == 0) return;
  Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
  // Qt's spin box already made an arrow key or button with Ctrl held ten steps; here Ctrl halves
  // one. Its page keys are ten steps with or without Ctrl, and stay so.
  if ((modifiers & Qt::ControlModifier) && !fStepsAsGiven && steps % 10 == 0) steps /= 10;
  // Typed text not yet taken over must become the value first, or the step would start from the
  // old number.
  fController->ParseImmediate();
  double before = GetFloatValue();
  setModified(true);
  double delta = steps * fStep;
  if (modifiers & Qt::ControlModifier) delta *= 0.5;
  if (modifiers & Qt::ShiftModifier) delta *= 10.0;
  if (HonorsDocumentScaleFactor()) {
    internal::AppContextScope context;
    // Keeps the step in the scaled numbers the field shows: at a document scale of 2, a step of 10
    // changes the value by 5 points.
    delta /= internal::DocumentScale();
  }
  fController->StepBy(delta);
  // Immediate mode already notifies when the new text is written. Otherwise a step is reported
  // only on request and only if the value moved, so not at a limit.
  if (!fImmediate && fIntermediateSpinNotify && GetFloatValue() != before) Notify();
}

// Follows the controller's limits; exactly at a limit, that direction is off.
QAbstractSpinBox::StepEnabled VOADM_NumericEdit::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  StepEnabled enabled = StepNone;
  double points = GetFloatValue();
  if (points > GetMinFloatValue()) enabled |= StepDownEnabled;
  if (points < GetMaxFloatValue()) enabled |= StepUpEnabled;
  return enabled;
}

void VOADM_NumericEdit::focusInEvent(QFocusEvent* event) {
  fKeysBlocked.Set(true);
  // The return from a popup, such as a context menu, continues the same editing, so the saved text
  // must not be overwritten.
  if (event->reason() == Qt::PopupFocusReason) {
    QAbstractSpinBox::focusInEvent(event);
    return;
  }
  // Saved before the base class and the parse can alter the text; focusOutEvent may put it back.
  if (fAllowEmpty) {
    fTextBeforeEditing = lineEdit()->text();
    fSavedTextBeforeEditing = true;
  }
  QAbstractSpinBox::focusInEvent(event);
  QString text = lineEdit()->text();
  if (fAllowEmpty && text.isEmpty()) {
    setModified(false);
    return;
  }
  fController->Parse();
  // Parsing can rewrite the text. The field counts as modified only if that happened.
  setModified(lineEdit()->text() != text);
}

void VOADM_NumericEdit::focusOutEvent(QFocusEvent* event) {
  fKeysBlocked.Set(false);
  if (event->reason() == Qt::PopupFocusReason) {
    QAbstractSpinBox::focusOutEvent(event);
    return;
  }
  bool empty = false;
  // Invalid text is replaced by what stood there when editing began. This must precede the base
  // call, where editingFinished can start a parse.
  if (fAllowEmpty && !fController->IsTextValid()) {
    if (fSavedTextBeforeEditing) {
      QSignalBlocker block(lineEdit());
      lineEdit()->setText(fTextBeforeEditing);
    } else {
      empty = true;
    }
  }
  fSavedTextBeforeEditing = false;
  QAbstractSpinBox::focusOutEvent(event);
  // When only the window loses activation, the cursor stays so that editing can resume in place.
  if (event->reason() != Qt::ActiveWindowFocusReason) lineEdit()->setCursorPosition(0);
  // Done after the base call, because a parse started there could fill the field again.
  if (empty) {
    QSignalBlocker block(lineEdit());
    lineEdit()->clear();
  }
}

void VOADM_NumericEdit::keyPressEvent(QKeyEvent* event) {
  // A read-only field takes no key; its dialog gets them all (Escape still closes it).
  if (isReadOnly()) {
    event->ignore();
    return;
  }
  bool onPalette = VOADMQtManager::QtManager::IsOnNonModalDialog(this);
  // Escape commits only on a palette; elsewhere it takes the ordinary path through Qt's spin box.
  bool commit = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                (event->key() == Qt::Key_Escape && onPalette);
  if (!commit) {
    const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    // stepBy reads this flag during the base call, so it is set for that call alone.
    fStepsAsGiven = page;
    QAbstractSpinBox::keyPressEvent(event);
    fStepsAsGiven = false;
    return;
  }
  Dimension typed;
  {
    // Both the base handler and clearFocus can cause editingFinished. With the signal blocked, the
    // forced parse below is the only one and listeners hear once. The typed value is read first,
    // before anything can rewrite the text.
    QSignalBlocker block(this);
    typed = DimensionFromString(lineEdit()->text(), fController->GetDimension().Units(), 0.0,
                                HonorsDocumentScaleFactor());
    bool modified = isModified();
    QAbstractSpinBox::keyPressEvent(event);
    if (onPalette) {
      event->accept();
      clearFocus();
    }
    setModified(modified);
  }
  ParseAndCallOnNumericTextEditChanged(true);
  if (onPalette) return;
  // Half a unit of the last decimal shown: with 2 decimals, 0.005. Typing 12.344 and getting 12.34
  // counts as taken, whereas 500 cut to a limit of 100 does not; Return then stays here and the
  // user sees the corrected value.
  double tolerance = 0.5 * std::pow(0.1, GetPrecision());
  bool takenAsTyped = !typed.Failed() && std::fabs(fController->GetDimension().Magnitude() - typed.Magnitude()) < tolerance;
  if (takenAsTyped)
    event->ignore();  // Return goes on to the dialog's default button
  else
    event->accept();
}

void VOADM_NumericEdit::wheelEvent(QWheelEvent* event) {
  if (isReadOnly()) {
    event->accept();
    return;
  }
  // Left to the parent, so a surrounding area can scroll without changing numbers on its way.
  if (!hasFocus() || !rect().contains(event->position().toPoint())) {
    event->ignore();
    return;
  }
  QPoint angle = event->angleDelta();
  // Some platforms turn a wheel movement with a modifier held into a horizontal one, so the larger
  // axis is used and handed on as vertical.
  int larger = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
  // The copy carries no modifiers, so Qt does not multiply the steps. stepBy reads the keyboard
  // state itself and still honours Ctrl and Shift, and the flag below keeps it from dividing ten
  // wheel steps by 10.
  QWheelEvent plain(event->position(), event->globalPosition(), QPoint(), QPoint(0, larger), event->buttons(),
                    Qt::NoModifier, event->phase(), event->inverted(), event->source());
  fStepsAsGiven = true;
  QAbstractSpinBox::wheelEvent(&plain);
  fStepsAsGiven = false;
  event->setAccepted(plain.isAccepted());
}

}  // namespace qVOADM
