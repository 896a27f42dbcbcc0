// Picture buttons on a tool button: the push button, which may show a second picture while it is
// held down, and its two-state forms, the picture toggle and the picture radio.
#pragma once
#include <QToolButton>

#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_PicturePushButton : public VOADM_QMetaObjectProxy<VOADM_Item, QToolButton> {
 public:
  // A selected id of 0: no second picture.
  VOADM_PicturePushButton(VOADM_ItemParent* parent, int32_t pictureId, int32_t selectedPictureId = 0);

  // Forgets the selected picture; the size stays.
  void SetPictureID(int32_t id);
  void SetSelectedPictureID(int32_t id);
  // Disabled buttons show their picture dimmed by the style.
  void SetDisabledPictureID(int32_t id);
  int32_t GetPictureID() const { return fPictureID; }
  int32_t GetSelectedPictureID() const { return fSelectedPictureID; }
  // Only the picture is drawn; resizeToIcon makes the button as large as its picture.
  void DisableBorder(bool resizeToIcon);
  bool IsBorderless() const { return fBorderless; }
  // 0, 1 or 2; another hint is refused.
  void SetStyleHint(int32_t hint);
  // Repeats while held: after 1000 ms, every 250 ms.
  void SetAutoRepeatProperty(bool on);
  // The geometry without the bounds-changed notification.
  void SetLocalRect(const IADMRect& rect);
  // True makes the button checkable when it is not.
  void SetBooleanValue(bool value);
  // For a button inside a line edit: the icon shown while the field has the focus.
  void UpdateActiveInputIcon();

 protected:
  bool event(QEvent* event) override;
  // The press goes to Track first; a false answer swallows it.
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t fPictureID;
  int32_t fSelectedPictureID = 0;
  bool fBorderless = false;
};

class VOADM_PictureToggle : public VOADM_PicturePushButton {
 public:
  VOADM_PictureToggle(VOADM_ItemParent* parent, int32_t pictureId, int32_t selectedPictureId = 0);

  bool GetValue() const { return isChecked(); }
  void SetValue(bool checked);
};

class VOADM_PictureRadio : public VOADM_PictureToggle {
 public:
  // The parent may be a radio group.
  VOADM_PictureRadio(VOADM_ItemParent* parent, int32_t pictureId, int32_t selectedPictureId = 0);
};

}  // namespace qVOADM
