/*
 * Builds a push button with a translated caption and an optional picture. The picture's ID is
 * remembered so that event() can load it again when the colour scheme changes.
 */
#include "VOADM_TextPushButton.h"

#include <QEvent>

#include "VOADM_ButtonKinds.h"
#include "VOADM_ButtonPictures.h"
#include "VOADM_Properties.h"

namespace qVOADM {

VOADM_TextPushButton::VOADM_TextPushButton(VOADM_ItemParent* parent, const char* text)
    : VOADM_QMetaObjectProxy(parent, kADMTextPushButtonItem) {
  SetItemKind(kerbix_sdk::kButtonKind);
  SetTextAndDefaultFont(text, true);
  internal::NoFocusOnPalettes(this);
  ConnectToSlot("2clicked()", "1OnButtonClicked()");
}

void VOADM_TextPushButton::SetModalButtonStyle(bool on) { setProperty(property::kIsModalButton, on); }

void VOADM_TextPushButton::SetPictureID(int32_t id) {
  QIcon icon = internal::ButtonPicture(id);
  setIcon(icon);
  setIconSize(internal::ButtonPictureSize(icon));
  fPictureID = id;
}

bool VOADM_TextPushButton::event(QEvent* event) {
  if (event->type() == static_cast<QEvent::Type>(kVOADMUIColorSchemeChangedEvent)) {
    // An ID of 0 means there is no picture to reload; otherwise the icon and its size are looked
    // up afresh.
    if (fPictureID != 0) SetPictureID(fPictureID);
    return true;
  }
  return QPushButton::event(event);
}

}  // namespace qVOADM
