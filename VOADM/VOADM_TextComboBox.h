// An editable drop-down list: the user picks an entry or types a text; typed texts can be
// inserted into the list in alphabetical order.
#pragma once
#include <string>

#include "VOADM_DropDownList.h"

namespace qVOADM {

class VOADM_TextComboBox : public VOADM_DropDownList {
  Q_OBJECT

 public:
  explicit VOADM_TextComboBox(VOADM_ItemParent* parent);

  // The edit text.
  void GetText(char* buffer, size_t size, bool localized = true) override;
  // Chooses the matching row and shows the text, signals blocked.
  void SetText(const char* text, bool localise = false, bool resize = false) override;
  std::string GetInputText() const;
  void SetAutoInsertable(bool insert);
  void SetCaseSensitive(bool sensitive);

 signals:
  void EditingFinished();

 public slots:
  void textEdited();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Takes the typed text as Return does: the matching row, or a new row when insertion is on.
  void CommitEditText();

  bool fTextModified = false;
};

}  // namespace qVOADM
