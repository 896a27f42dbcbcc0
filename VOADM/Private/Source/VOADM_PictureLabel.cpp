/*
 * Shows a picture in a dialog and reports clicks on it. The picture is held as an icon, loaded by
 * resource id or taken from the caller, and painted centred, shrunk when it does not fit. Mouse
 * events go through the item's tracker before the widget's own handling, and painting runs in a
 * drawer that gets the default painting as a callback. A nonzero fPictureID lets the picture be
 * loaded again when the colour scheme changes.
 */
#include "VOADM_PictureLabel.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "VOADM_Hooks.h"
#include "VOADM_Image.h"
#include "WindowAutomation.h"
#include "VOADM_Tracker.h"

namespace qVOADM {

VOADM_PictureLabel::VOADM_PictureLabel(VOADM_ItemParent* parent, int32_t pictureID)
    : VOADM_QMetaObjectProxy(parent, kADMPictureLabelItem),
      fDefaultPainter([this](QPainter* painter) { defaultPaintEvent(painter); }) {
  SetItemKind(kerbix_sdk::kPictureLabelKind);
  SetPictureID(pictureID);
}

// The label takes the first size the icon lists; an icon without sizes leaves it 0 x 0.
void VOADM_PictureLabel::SetPictureID(int32_t id) {
  fPicture = IADMDrawer::LoadIconFromResources(id);
  fPictureID = id;
  const QList<QSize> sizes = fPicture.availableSizes();
  resize(sizes.isEmpty() ? QSize(0, 0) : sizes.first());
  update();
}

void VOADM_PictureLabel::SetIcon(const QIcon& icon) {
  fPicture = icon;
  update();
}

void VOADM_PictureLabel::SetPicture(ADMIcon* image) {
  fPicture = VOADM_GetImageQIcon(image);
  // With id 0 a scheme change leaves the picture alone, and defaultPaintEvent may smooth it when
  // scaling.
  fPictureID = 0;
  resize(VOADM_GetImageWidth(image), VOADM_GetImageHeight(image));
  update();
}

void VOADM_PictureLabel::SetCursorID(int32_t id) { setCursor(ADM2QtCursor(id)); }

void VOADM_PictureLabel::UseAsBackground() {
  lower();
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

bool VOADM_PictureLabel::event(QEvent* event) {
  if (event->type() == static_cast<QEvent::Type>(kVOADMUIColorSchemeChangedEvent)) {
    if (fPictureID) SetPictureID(fPictureID);
    return true;
  }
  return QWidget::event(event);
}

namespace {

bool TrackMouse(VOADM_Item& item, QMouseEvent* event, qADMAction action, int32_t modifiers) {
  // Positions can be fractional; the tracker takes whole numbers, so 10.6 is passed as 11.
  const QPointF at = event->position();
  IADMTracker tracker(action, modifiers, kADMNullKey, static_cast<int32_t>(std::lround(at.x())),
                      static_cast<int32_t>(std::lround(at.y())));
  return TrackInsideContext(item, tracker);
}

}  // namespace

void VOADM_PictureLabel::mousePressEvent(QMouseEvent* event) {
  // The widget's own handling runs only when tracking returns true; release and move follow the
  // same rule.
  if (TrackMouse(*this, event, kADMButtonDownAction, IADMTracker::KeyboardModifierBits(event->modifiers())))
    QWidget::mousePressEvent(event);
}

void VOADM_PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Any button other than left and right is tracked as the middle one.
  const qADMAction action = event->button() == Qt::LeftButton    ? kADMButtonUpAction
                            : event->button() == Qt::RightButton ? kADMWinRightButtonUpAction
                                                                 : kADMWinMiddleButtonUpAction;
  if (!TrackMouse(*this, event, action, IADMTracker::KeyboardModifierBits(event->modifiers()))) return;
  const QPoint at = event->position().toPoint();
  // The widget pressed on also receives a release outside its area, so the position decides
  // whether this was a click.
  if (at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height())
    internal::RunHook("OnPictureLabelClicked", [&] { CallSlot("OnPictureLabelClicked"); });
  QWidget::mouseReleaseEvent(event);
}

void VOADM_PictureLabel::mouseMoveEvent(QMouseEvent* event) {
  if (TrackMouse(*this, event, kADMMouseMovedDownAction, IADMTracker::MouseButtonBits(event->buttons())))
    QWidget::mouseMoveEvent(event);
}

void VOADM_PictureLabel::paintEvent(QPaintEvent*) {
  IADMDrawer drawer(this, &fDefaultPainter);
  internal::RunHook("Draw", [&] { DrawInsideContext(*this, drawer); });
}

void VOADM_PictureLabel::defaultPaintEvent(QPainter* painter) {
  const QList<QSize> sizes = fPicture.availableSizes();
  if (sizes.isEmpty()) return;
  const QPixmap pixmap = fPicture.pixmap(sizes.first(), isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
  // The pixmap counts device pixels; 64 of them at a ratio of 2 are 32 units of the widget.
  const double ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1;
  int w = static_cast<int>(std::lround(pixmap.width() / ratio));
  int h = static_cast<int>(std::lround(pixmap.height() / ratio));
  if (w <= 0 || h <= 0) return;
  bool scaling;
  if (w > width() || h > height()) {
    // The smaller factor keeps the proportions: 200 x 100 in a 100 x 80 label gives min(0.5, 0.8)
    // = 0.5, so 100 x 50 is drawn 15 below the top.
    const double factor = std::min(static_cast<double>(width()) / w, static_cast<double>(height()) / h);
    w = static_cast<int>(std::lround(w * factor));
    h = static_cast<int>(std::lround(h * factor));
    scaling = true;
  } else {
    // A picture that fits is still enlarged by the screen when the screen's ratio is above the
    // picture's own.
    const QScreen* shown = screen();
    scaling = shown && shown->devicePixelRatio() > ratio;
  }
  if (scaling && fPictureID == 0) painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter->drawPixmap(QRect((width() - w) / 2, (height() - h) / 2, w, h), pixmap);
}

}  // namespace qVOADM
