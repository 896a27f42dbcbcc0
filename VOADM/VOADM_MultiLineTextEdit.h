// The multi-line text field. Every change of its text is reported as typing (kind 3); when the
// field loses the focus after a change, the final change is reported once (kind 2).
#pragma once
#include <cstddef>
#include <string>

#include <QPlainTextEdit>

#include "VOADM_Item.h"

namespace qVOADM {

using MultiLineTextEditBase = VOADM_QMetaObjectProxy<VOADM_Item, QPlainTextEdit>;

class VOADM_MultiLineTextEdit : public MultiLineTextEditBase {
  Q_OBJECT

 public:
  VOADM_MultiLineTextEdit(VOADM_ItemParent* parent, const char* text, bool localise, bool readOnly);

  // With the widget's signals blocked: a text the program sets is no change of the user's.
  void SetText(const char* text, bool localise = false, bool resize = false) override;
  void SetTextW(const char16_t* text, bool localise = false, bool resize = false) override;
  // The field's text; localized must be true.
  void GetText(char* buffer, size_t size, bool localized = true) override;
  std::string GetInputText() const;

  // Inserts at the cursor; select selects what was inserted.
  void InsertText(const char* text, bool localise, bool select);
  void SetSelectionRange(int start, int end);
  void GetSelectionRange(int& start, int& end) const;
  // Focus changes leave the selection alone.
  void SetKeepSelection(bool keep) { fKeepSelection = keep; }
  void SetPlaceholderText(const char* text, bool localise);
  void ClearPlaceholderText();

 signals:
  void textChangedFinal();

 public slots:
  void setTextChangedFlag();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // One step larger or smaller, never below 1, in the unit the font is sized in.
  void StepFontSize(int step);
  bool fTextChanged = false;
  bool fKeepSelection = false;
};

}  // namespace qVOADM
