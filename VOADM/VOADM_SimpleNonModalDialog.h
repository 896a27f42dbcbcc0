// A free-floating tool window that follows the toolkit's dialog model without living in a host
// panel. Its calls arrive from the host's run loop and go through the base's dispatch, inside the
// host's application context.
#pragma once
#include <QDialog>

#include "VOADM_Dialog.h"

namespace qVOADM {

typedef int32_t ADMDialogStyle;

class VOADM_SimpleNonModalDialog : public QDialog, public VOADM_Dialog {
  Q_OBJECT

 public:
  VOADM_SimpleNonModalDialog();
  ~VOADM_SimpleNonModalDialog() override;

  // Takes a dialog count before the widget is made.
  static QWidget* GetParent(QWidget* widget);
  static const VOADM_Dimensions& GetSimpleNonModalDimensions();

  // Titles, builds and lays out the dialog; the style and the number are not used.
  void Create(const char* name, ADMDialogStyle style = 0, int32_t options = 0);

  QWidget* GetWidget() override { return this; }
  QObject* GetQObject() override { return this; }
  void SetText(const char* text, bool localise) override;
  void GetText(char* buffer, size_t size) override;
  void CenterOnScreen() override;
  void Size(int32_t width, int32_t height) override;
  void GetLocalRect(IADMRect& rect) override { rect = IADMRect{0, 0, width(), height()}; }
  void SetLocalRect(const IADMRect& rect) override { Size(rect.Width(), rect.Height()); }
  void GetBoundsRect(IADMRect& rect) override;
  const VOADM_Dimensions& GetDimensions() override { return GetSimpleNonModalDimensions(); }
  void Notify(IADMNotifier&) override {}
  bool Track(IADMTracker&) override { return true; }
  bool IsResizable() override;
  VOADM_Item* GetSendingItem() override;

  void Show(bool show);
  bool IsVisible() const { return isVisible(); }
  void Activate(bool activate);
  bool IsActive() const { return isActiveWindow(); }
  void Move(int32_t x, int32_t y) { move(x, y); }

  void SetVerticalIncrement(int32_t n) { setSizeIncrement(sizeIncrement().width(), n); }
  void SetHorizontalIncrement(int32_t n) { setSizeIncrement(n, sizeIncrement().height()); }
  int32_t GetMinWidth() const { return minimumWidth(); }
  int32_t GetMinHeight() const { return minimumHeight(); }
  void SetMinWidth(int32_t n) { setMinimumWidth(n); }
  void SetMinHeight(int32_t n) { setMinimumHeight(n); }

 public slots:
  VOADM_DIALOG_SLOTS

 protected:
  bool event(QEvent* event) override;
};

}  // namespace qVOADM
