/*
 * Makes an editable drop-down list whose typed text may become an entry of the list. Typing sets
 * fTextModified, which focus-in clears; on focus-out a modified text is committed, by selecting
 * the matching row or, when insertion is on, adding one. Texts set by the program go in with the
 * box's signals blocked, so they are not reported as user edits.
 */
#include "VOADM_TextComboBox.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "VOADM_Translate.h"

namespace qVOADM {

VOADM_TextComboBox::VOADM_TextComboBox(VOADM_ItemParent* parent) : VOADM_DropDownList(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  ConnectToSlot("2editTextChanged(QString)", "1OnComboBoxEdited()");
  ConnectToSlot("2activated(int)", "1OnComboBoxEditedAsync()");
  connect(lineEdit(), &QLineEdit::textEdited, this, &VOADM_TextComboBox::textEdited);
  connect(lineEdit(), &QLineEdit::editingFinished, this, &VOADM_TextComboBox::EditingFinished);
  ConnectToSlot("2EditingFinished()", "1OnComboBoxEditedAsync()");
  setFocusPolicy(Qt::StrongFocus);
}

void VOADM_TextComboBox::GetText(char* buffer, size_t size, bool) { voadm_strncpy_utf8(buffer, currentText(), size); }

void VOADM_TextComboBox::SetText(const char* text, bool localise, bool) {
  QString shown = internal::Translate(text, localise, this, 1);
  QSignalBlocker blocker(this);
  // An unknown text gives index -1, which empties the edit field, so the text has to be set after
  // the index.
  setCurrentIndex(findText(shown, Qt::MatchExactly));
  setEditText(shown);
}

std::string VOADM_TextComboBox::GetInputText() const { return lineEdit()->text().toUtf8().toStdString(); }

void VOADM_TextComboBox::SetAutoInsertable(bool insert) {
  setInsertPolicy(insert ? QComboBox::InsertAlphabetically : QComboBox::NoInsert);
}

void VOADM_TextComboBox::SetCaseSensitive(bool sensitive) {
  if (QCompleter* completer = this->completer())
    completer->setCaseSensitivity(sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void VOADM_TextComboBox::textEdited() { fTextModified = lineEdit()->isModified(); }

void VOADM_TextComboBox::focusInEvent(QFocusEvent* event) {
  lineEdit()->setPlaceholderText(QString());
  fTextModified = false;
  VOADM_DropDownList::focusInEvent(event);
}

void VOADM_TextComboBox::CommitEditText() {
  QString text = lineEdit()->text();
  int row = findText(text, Qt::MatchExactly);
  if (row < 0 && insertPolicy() == QComboBox::InsertAlphabetically && !text.isEmpty()) {
    // The first row that does not sort before the text is its place: "Courier" goes between
    // "Arial" and "Times" at row 1. This relies on rows that are already in order.
    row = 0;
    while (row < count() && itemText(row).compare(text) < 0) ++row;
    insertItem(row, text);
  }
  // Without a match and with insertion off, row stays -1 and the typed text is left as it is.
  if (row >= 0) setCurrentIndex(row);
  fTextModified = false;
}

void VOADM_TextComboBox::focusOutEvent(QFocusEvent* event) {
  {
    QSignalBlocker blocker(this);
    if (event->reason() != Qt::PopupFocusReason && fTextModified) CommitEditText();
    VOADM_DropDownList::focusOutEvent(event);
  }
  lineEdit()->setPlaceholderText(fPlaceholder);
}

}  // namespace qVOADM
