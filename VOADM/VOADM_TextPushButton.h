// The push button with a text and, if asked, a picture beside it.
#pragma once
#include <QPushButton>

#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_TextPushButton : public VOADM_QMetaObjectProxy<VOADM_Item, QPushButton> {
 public:
  VOADM_TextPushButton(VOADM_ItemParent* parent, const char* text);

  void SetAutoDefault(bool on) { setAutoDefault(on); }
  // Drawn as one of a modal dialog's own buttons.
  void SetModalButtonStyle(bool on);
  // id > 0 a picture, id < 0 a transparent space for one, 0 none.
  void SetPictureID(int32_t id);
  int32_t GetPictureID() const { return fPictureID; }

 protected:
  // The picture follows the host's light or dark look.
  bool event(QEvent* event) override;

 private:
  int32_t fPictureID = 0;
};

}  // namespace qVOADM
