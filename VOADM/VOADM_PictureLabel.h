// A static picture from the bundle's resources, drawn at its own size or shrunk to fit and
// centred, with a click notification.
#pragma once
#include <QIcon>
#include <QWidget>

#include "IADMDefaultPainters.h"
#include "IADMDrawer.h"
#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_PictureLabel : public VOADM_QMetaObjectProxy<VOADM_Item, QWidget> {
  Q_OBJECT
  Q_PROPERTY(QIcon icon READ GetIcon WRITE SetIcon)

 public:
  VOADM_PictureLabel(VOADM_ItemParent* parent, int32_t pictureID);

  void SetPictureID(int32_t id);
  int32_t GetPictureID() const { return fPictureID; }
  void SetIcon(const QIcon& icon);
  // The image's picture at the image's size (0 x 0 without one); no resource id any more.
  void SetPicture(ADMIcon* image);
  QIcon GetIcon() const { return fPicture; }
  void SetDisabledPictureID(int32_t) {}
  void SetCursorID(int32_t id);
  void UseAsBackground();

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  virtual void defaultPaintEvent(QPainter* painter);

 private:
  QIcon fPicture;
  int32_t fPictureID = 0;
  ItemDefaultPainter fDefaultPainter;
};

}  // namespace qVOADM
