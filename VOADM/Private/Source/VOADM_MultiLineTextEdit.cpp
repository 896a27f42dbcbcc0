/*
 * Wraps a plain text editor as a dialog item and separates changes in progress from finished ones.
 * Each textChanged signal sets a flag, and leaving the field with the flag set emits
 * textChangedFinal once. Text and selections set from code through SetText, SetTextW and
 * SetSelectionRange are kept silent by blocking signals, whereas InsertText counts as a change.
 * The class also adjusts selection on focus changes and lets the zoom keys alter the font size.
 */
#include "VOADM_MultiLineTextEdit.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include "VOADM_Assert.h"
#include "WindowAutomation.h"
#include "VOADM_Translate.h"

namespace qVOADM {

VOADM_MultiLineTextEdit::VOADM_MultiLineTextEdit(VOADM_ItemParent* parent, const char* text, bool localise,
                                                 bool readOnly)
    : MultiLineTextEditBase(parent, readOnly ? kADMReadOnlyMultiLineTextEditItem : kADMMultiLineTextEditItem) {
  SetItemKind(kerbix_sdk::kEditKind);
  if (readOnly) {
    setReadOnly(true);
    // Keeps a read-only field out of the Tab order, while a click can still focus it for selecting
    // and copying.
    setFocusPolicy(Qt::ClickFocus);
  }
  SetTextAndDefaultFont(text, localise);
  document()->setDocumentMargin(2);
  // Connected after the initial text is set, so that text does not count as a change.
  connect(this, &QPlainTextEdit::textChanged, this, &VOADM_MultiLineTextEdit::setTextChangedFlag);
  // The leading 2 and 1 are the prefixes Qt's SIGNAL() and SLOT() macros put before a signature.
  // These strings are not checked by the compiler, so a renamed signal or slot has to be changed
  // here too.
  ConnectToSlot("2textChanged()", "1OnIntermediateTextEditChanged()");
  ConnectToSlot("2textChangedFinal()", "1OnTextEditChanged()");
  ConnectToSlot("2selectionChanged()", "1OnTextEditSelectionChanged()", true);
  ConnectToSlot("2cursorPositionChanged()", "1OnTextEditSelectionChanged()", true);
}

void VOADM_MultiLineTextEdit::SetText(const char* text, bool localise, bool resize) {
  // Keeps textChanged from being sent, so neither the dialog nor fTextChanged takes this for an
  // edit by the user.
  QSignalBlocker block(this);
  VOADM_Item::SetText(text, localise, resize);
}

void VOADM_MultiLineTextEdit::SetTextW(const char16_t* text, bool localise, bool resize) {
  QSignalBlocker block(this);
  VOADM_Item::SetTextW(text, localise, resize);
}

void VOADM_MultiLineTextEdit::GetText(char* buffer, size_t size, bool localized) {
  VOADM_ASSERT_AT(localized, "localized", "Items.cpp", 1837);
  voadm_strncpy_utf8(buffer, toPlainText(), size);
}

std::string VOADM_MultiLineTextEdit::GetInputText() const { return toPlainText().toUtf8().toStdString(); }

// Signals are not blocked here, so the insertion is reported like typed text.
void VOADM_MultiLineTextEdit::InsertText(const char* text, bool localise, bool select) {
  QTextCursor cursor = textCursor();
  int before = cursor.position();
  cursor.insertText(internal::Translate(text, localise, this, -1));
  // The anchor stays behind the new text while the position goes back. With nothing selected and
  // the cursor at 5, inserting "abc" leaves it at 8, and the selection then runs from 8 back to 5.
  if (select) cursor.setPosition(before, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void VOADM_MultiLineTextEdit::SetSelectionRange(int start, int end) {
  QSignalBlocker block(this);
  QTextCursor cursor = textCursor();
  // characterCount includes the closing paragraph separator, so the last valid position is one
  // less. For "hello" it is 5, and a range of 2 to 99 becomes 2 to 5; an empty document allows
  // only 0.
  int last = static_cast<int>(document()->characterCount()) - 1;
  cursor.setPosition(std::clamp(start, 0, last));
  cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

// Start is never greater than end, whichever way the selection was made. With no selection both
// are the cursor position.
void VOADM_MultiLineTextEdit::GetSelectionRange(int& start, int& end) const {
  QTextCursor cursor = textCursor();
  start = cursor.selectionStart();
  end = cursor.selectionEnd();
}

void VOADM_MultiLineTextEdit::SetPlaceholderText(const char* text, bool localise) {
  setPlaceholderText(internal::Translate(text, localise, this, -1));
}

void VOADM_MultiLineTextEdit::ClearPlaceholderText() { setPlaceholderText(QString()); }

void VOADM_MultiLineTextEdit::setTextChangedFlag() { fTextChanged = true; }

void VOADM_MultiLineTextEdit::focusInEvent(QFocusEvent* event) {
  // A popup such as the context menu only borrows the focus; its closing must not clear the flag
  // for an edit still under way.
  if (event->reason() == Qt::PopupFocusReason) {
    QPlainTextEdit::focusInEvent(event);
    return;
  }
  // A new edit starts here, so changes made before the field got the focus are not reported when
  // it is left.
  fTextChanged = false;
  QPlainTextEdit::focusInEvent(event);
  if (!fKeepSelection && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason))
    selectAll();
}

void VOADM_MultiLineTextEdit::focusOutEvent(QFocusEvent* event) {
  if (event->reason() == Qt::PopupFocusReason) {
    QPlainTextEdit::focusOutEvent(event);
    return;
  }
  if (fTextChanged) {
    // Reported once: a second focus-out before the next change reports nothing.
    fTextChanged = false;
    emit textChangedFinal();
  }
  QPlainTextEdit::focusOutEvent(event);
  // Drops the selection by moving the cursor to the start. Switching to another window is left
  // out, so the user finds the cursor where it was.
  if (!fKeepSelection && event->reason() != Qt::ActiveWindowFocusReason) {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
  }
}

void VOADM_MultiLineTextEdit::paintEvent(QPaintEvent* event) {
  if (!isEnabled()) {
    QPalette shown = palette();
    // Setting the palette asks for another repaint, so it is done only while the brush is still
    // there; otherwise each paint would cause the next. Only the disabled group changes, and the
    // highlight returns when the field is enabled.
    if (shown.brush(QPalette::Disabled, QPalette::Highlight).style() != Qt::NoBrush) {
      shown.setBrush(QPalette::Disabled, QPalette::Highlight, Qt::NoBrush);
      setPalette(shown);
    }
  }
  QPlainTextEdit::paintEvent(event);
}

void VOADM_MultiLineTextEdit::keyPressEvent(QKeyEvent* event) {
  // Accepts the equals key without Shift, for keyboards on which plus is its shifted character.
  bool commandEquals = event->key() == Qt::Key_Equal && (event->modifiers() & Qt::ControlModifier);
  if (event->matches(QKeySequence::ZoomIn) || commandEquals) {
    StepFontSize(1);
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::ZoomOut)) {
    StepFontSize(-1);
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void VOADM_MultiLineTextEdit::StepFontSize(int step) {
  QFont shown = font();
  // A font sized in pixels reports a point size of -1, so the unit in use is the one that is
  // changed. Neither goes below 1: 12 points step down to 11, and 1.5 points to 1.
  if (shown.pointSizeF() > 0) shown.setPointSizeF(std::max(1.0, shown.pointSizeF() + step));
  else shown.setPixelSize(std::max(1, shown.pixelSize() + step));
  setFont(shown);
}

}  // namespace qVOADM
