// Modal dialogs: a toolkit dialog on a Qt dialog that runs application-modal in a nested event
// loop inside the host message that opened it.
#pragma once
#include <QDialog>
#include <QSize>

#include "VOADM_Dialog.h"

namespace qVOADM {

class VOADM_ModalDialog : public QDialog, public VOADM_Dialog {
  Q_OBJECT

 public:
  explicit VOADM_ModalDialog(bool resizable = false);
  ~VOADM_ModalDialog() override;

  // Takes a dialog count before the Qt widget is made, then the parent it is to have.
  static QWidget* GetParent(QWidget* widget);
  static const VOADM_Dimensions& GetModalDimensions();

  // Runs the dialog: -1 when the host allows no interaction, else the code it ended with.
  int Modal(const char* title, bool localise);
  // Ends the nested loop with the code; SaveSettings first unless noSave.
  void EndModal(int code, bool noSave = false);
  void SetDefaultItem(VOADM_Item* item);
  void SetCancelItem(VOADM_Item* item);

  QWidget* GetWidget() override { return this; }
  QObject* GetQObject() override { return this; }
  void SetText(const char* text, bool localise) override;
  void GetText(char* buffer, size_t size) override;
  void CenterOnScreen() override;
  void Move(int32_t x, int32_t y);
  void Size(int32_t width, int32_t height) override;
  void GetLocalRect(IADMRect& rect) override;
  void SetLocalRect(const IADMRect& rect) override;
  void GetBoundsRect(IADMRect& rect) override;
  const VOADM_Dimensions& GetDimensions() override { return GetModalDimensions(); }
  void Notify(IADMNotifier&) override {}
  bool Track(IADMTracker&) override { return true; }
  bool IsResizable() override;
  // Called on each tick of the dialog's timer; false stops the timer.
  virtual bool OnTimer() { return false; }
  void CallOnBoundsChanged() override;
  VOADM_Item* GetSendingItem() override;
  void DispatchToItemNotify(VOADM_Item* item, eNotifierType kind) override;
  void DispatchToDialogHandler(ItemHandler handler, VOADM_Item* item) override;

  void SetVerticalIncrement(int32_t n);
  void SetHorizontalIncrement(int32_t n);
  int32_t GetMinWidth() const { return minimumWidth(); }
  int32_t GetMinHeight() const { return minimumHeight(); }
  void SetMinWidth(int32_t n) { setMinimumWidth(n); }
  void SetMinHeight(int32_t n) { setMinimumHeight(n); }
  void SetMinSize(int32_t width, int32_t height) { setMinimumSize(width, height); }
  void SetMaxWidth(int32_t n) { setMaximumWidth(n); }
  void SetMaxHeight(int32_t n) { setMaximumHeight(n); }
  void SetMaxSize(int32_t width, int32_t height) { setMaximumSize(width, height); }
  void SetSizeGripEnabled(bool enabled);

  void StartTimer(int milliseconds);
  void AbortTimer();
  bool IsTimerRunning() const { return fTimerRunning; }

  // Layout passes one layout may cause by resizing the dialog before the toolkit stops it.
  static constexpr int kMaxLayoutPasses = 16;

 public slots:
  void reject() override;
  VOADM_DIALOG_SLOTS

 protected:
  bool event(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PolishSizeGrip();

  VOADM_Item* fCancelItem = nullptr;
  QSize fLastSize{-1, -1};
  int fLayoutPasses = 0;
  bool fTimerRunning = false;
  int fTimerId = 0;
  bool fEnded = false;
};

}  // namespace qVOADM
