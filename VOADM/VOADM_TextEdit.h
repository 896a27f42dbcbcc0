// Single-line text fields: the plain edit, the password edit and the search field with its search
// icon and clear button. A finished edit notifies kind 2 only when the user changed the text;
// typing notifies kind 3, which reaches OnItemChanged only while notify-while-typing is on.
#pragma once
#include <cstddef>
#include <string>

#include <QLineEdit>

#include "VOADM_Item.h"
#include "VOADM_PicturePushButton.h"

namespace qVOADM {

using TextEditBase = VOADM_QMetaObjectProxy<VOADM_Item, QLineEdit>;

class VOADM_TextEdit : public TextEditBase {
 public:
  VOADM_TextEdit(VOADM_ItemParent* parent, const char* text, bool localise, bool readOnly);
  ~VOADM_TextEdit() override;

  void Notify(IADMNotifier& notifier) override;
  // The field's current text; localized must be true.
  void GetText(char* buffer, size_t size, bool localized = true) override;
  std::string GetInputText() const;

  void SelectAll();
  void SetSelectionRange(int start, int length);
  // In characters, however many bytes their UTF-8 form takes.
  void SetMaxTextLength(int length);
  void SetPlaceholderText(const char* text, bool localise);
  void ClearPlaceholderText();

  // Each keystroke that changes the text reaches OnItemChanged.
  bool fNotifyWhileTyping = false;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  internal::KeyForwardingHold fKeysBlocked;
};

class VOADM_PasswordEdit : public VOADM_TextEdit {
 public:
  explicit VOADM_PasswordEdit(VOADM_ItemParent* parent);
};

class VOADM_SearchEdit : public VOADM_TextEdit {
  Q_OBJECT

 public:
  VOADM_SearchEdit(VOADM_ItemParent* parent, const char* placeholder);

  void SetText(const char* text, bool localise = false, bool resize = false) override;
  VOADM_PicturePushButton* GetSearchButton() const { return fSearchButton; }
  VOADM_PicturePushButton* GetClearButton() const { return fClearButton; }

  static constexpr int kSearchPicture = 16046;
  static constexpr int kClearPicture = 16088;

 public slots:
  void textChangedInternal(const QString& text);
  // Empties a field that holds a text and tells the dialog, as any change of the user's.
  void clearSearch();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  VOADM_PicturePushButton* fSearchButton = nullptr;
  VOADM_PicturePushButton* fClearButton = nullptr;
};

}  // namespace qVOADM
