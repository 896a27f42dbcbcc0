/*
 * Buttons that show a resource picture, as a push button, a toggle and a radio button, each class
 * building on the one before. Both picture ids are kept so that a colour scheme change can rebuild
 * the icon through SetSelectedPictureID, which loads the normal picture and then adds the selected
 * one. Presses are offered to the item's tracker first. Buttons inside a line edit also keep a
 * light icon in a property for the time the field has the focus.
 */
#include "VOADM_PicturePushButton.h"

#include <cmath>

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "SystemLog.h"
#include "VOADM_ButtonKinds.h"
#include "VOADM_ButtonPictures.h"
#include "VOADM_Properties.h"
#include "VOADM_Radio.h"
#include "VOADM_Tracker.h"

namespace qVOADM {

VOADM_PicturePushButton::VOADM_PicturePushButton(VOADM_ItemParent* parent, int32_t pictureId,
                                                 int32_t selectedPictureId)
    : VOADM_QMetaObjectProxy(parent, kADMPicturePushButtonItem), fPictureID(pictureId) {
  SetItemKind(kerbix_sdk::kPictureButtonKind);
  // This loads the normal picture as well, so the icon is complete before sizeHint() is taken.
  SetSelectedPictureID(selectedPictureId);
  resize(sizeHint());
  internal::NoFocusOnPalettes(this);
  // The leading 2 and 1 are the codes Qt's SIGNAL and SLOT macros put before a signature.
  ConnectToSlot("2clicked()", "1OnPictureButtonClicked()");
}

void VOADM_PicturePushButton::SetPictureID(int32_t id) {
  QSize kept = size();
  QIcon icon = internal::ButtonPicture(id);
  setIcon(icon);
  setIconSize(internal::ButtonPictureSize(icon));
  resize(kept);
  fPictureID = id;
  // A new normal picture drops the selected one, so a caller who wants both sets the normal id
  // first.
  fSelectedPictureID = 0;
  UpdateActiveInputIcon();
}

void VOADM_PicturePushButton::SetSelectedPictureID(int32_t id) {
  SetPictureID(fPictureID);
  QIcon combined = icon();
  if (id > 0 && internal::AddSelectedPicture(combined, id)) {
    QSize kept = size();
    setIcon(combined);
    resize(kept);
    // Set before the call below, which reads it to build the light icon.
    fSelectedPictureID = id;
    UpdateActiveInputIcon();
  }
  // Kept even when no selected picture was added: SetPictureID reset it to 0, and the next scheme
  // change passes it in again.
  fSelectedPictureID = id;
}

void VOADM_PicturePushButton::SetDisabledPictureID(int32_t) {}

void VOADM_PicturePushButton::DisableBorder(bool resizeToIcon) {
  fBorderless = true;
  if (resizeToIcon) resize(iconSize());
  update();
}

void VOADM_PicturePushButton::SetStyleHint(int32_t hint) {
  if (hint < 0 || hint > 2) {
    platform::SystemLog("Kerbix dialog: picture button style hint %d refused (0, 1 or 2)", hint);
    return;
  }
  // An unset property reads as 0, so hint 0 on such a button returns here and leaves its size
  // alone.
  if (property(property::kButtonStyleHint).toInt() == hint) return;
  setProperty(property::kButtonStyleHint, hint);
  // The tool button caches its size hint; switching its style makes it measure again.
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  resize(sizeHint());
}

void VOADM_PicturePushButton::SetAutoRepeatProperty(bool on) {
  setAutoRepeat(on);
  if (on) {
    // The first repeat comes after one second, the following ones four times a second.
    setAutoRepeatDelay(1000);
    setAutoRepeatInterval(250);
  }
}

void VOADM_PicturePushButton::SetLocalRect(const IADMRect& rect) {
  setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

// No toggled signal goes out for a value the program sets. True makes a plain button checkable
// first; false on an unchecked button changes nothing.
void VOADM_PicturePushButton::SetBooleanValue(bool value) {
  QSignalBlocker blocker(this);
  if (value && !isCheckable()) setCheckable(true);
  if (isChecked() != value) toggle();
}

void VOADM_PicturePushButton::UpdateActiveInputIcon() {
  if (!qobject_cast<QLineEdit*>(parentWidget())) return;
  QIcon active = internal::LightButtonPicture(fPictureID, fSelectedPictureID);
  setProperty(property::kActiveInputIcon, active.isNull() ? QVariant() : QVariant::fromValue(active));
  // While the field has the focus the style keeps the normal icon aside and shows the active one.
  if (property(property::kInactiveInputIcon).value<QIcon>().isNull()) return;
  // The normal icon is put aside before the active one replaces it; in the other order icon()
  // would return the active one.
  setProperty(property::kInactiveInputIcon, QVariant::fromValue(icon()));
  if (!active.isNull()) setIcon(active);
}

bool VOADM_PicturePushButton::event(QEvent* event) {
  if (event->type() == static_cast<QEvent::Type>(kVOADMUIColorSchemeChangedEvent)) {
    SetSelectedPictureID(fSelectedPictureID);
    return true;
  }
  return QToolButton::event(event);
}

void VOADM_PicturePushButton::mousePressEvent(QMouseEvent* event) {
  QPointF at = event->position();
  IADMTracker tracker(kADMButtonDownAction, IADMTracker::KeyboardModifierBits(event->modifiers()), kADMNullKey,
                      static_cast<int32_t>(std::lround(at.x())), static_cast<int32_t>(std::lround(at.y())));
  // A press the tracker declines is accepted all the same, so Qt does not pass it on to the parent
  // widget.
  if (TrackInsideContext(*this, tracker)) QToolButton::mousePressEvent(event);
  else event->accept();
}

void VOADM_PicturePushButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // The selected picture shows while a push button is held down.
  if (!isCheckable() && fSelectedPictureID > 0 && isDown()) option.state |= QStyle::State_On;
  // Drawing only the label leaves out the button's frame and background.
  if (fBorderless) painter.drawControl(QStyle::CE_ToolButtonLabel, option);
  else painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

VOADM_PictureToggle::VOADM_PictureToggle(VOADM_ItemParent* parent, int32_t pictureId, int32_t selectedPictureId)
    : VOADM_PicturePushButton(parent, pictureId, selectedPictureId) {
  // The base constructor has already set its own kind; the later call replaces it.
  SetItemKind(kerbix_sdk::kPictureToggleKind);
  setCheckable(true);
}

void VOADM_PictureToggle::SetValue(bool checked) {
  QSignalBlocker blocker(this);
  setChecked(checked);
}

VOADM_PictureRadio::VOADM_PictureRadio(VOADM_ItemParent* parent, int32_t pictureId, int32_t selectedPictureId)
    : VOADM_PictureToggle(parent, pictureId, selectedPictureId) {
  SetItemKind(kerbix_sdk::kPictureRadioKind);
  // Qt applies this among buttons of the same parent widget; for a button in a button group the
  // group's own setting counts instead.
  setAutoExclusive(true);
  internal::JoinRadioGroup(parent, this);
}

}  // namespace qVOADM
