// Palettes: toolkit dialogs that live in the host's dockable panels. The host owns the panel
// (title, icon, flyout menu, docking, size, visibility); the palette creates it through the
// host's panel suite, puts its widget into the panel's native view and turns the panel's
// procedures into the dialog model. The plug-in object registers palettes, has them save their
// settings and deletes them at shut-down.
#pragma once
#include <QWidget>

#include "AIPanel.h"
#include "VOADM_Dialog.h"

namespace qVOADM {

class QAIPaletteWidget;
class VOADM_Menu;
class VOADM_MenuEntry;

// How a palette's panel behaves.
using ADMDialogStyle = int32_t;
constexpr ADMDialogStyle kADMTabbedFloatingDialogStyle = 3;          // fixed size
constexpr ADMDialogStyle kADMTabbedResizingFloatingDialogStyle = 5;  // the user resizes it

class VOADM_NonModalDialog : public QWidget, public VOADM_Dialog {
  Q_OBJECT

 public:
  VOADM_NonModalDialog();
  ~VOADM_NonModalDialog() override;

  // Takes a dialog count before the Qt widget is made; a palette has no parent.
  static QWidget* GetParent();
  static const VOADM_Dimensions& GetPaletteDimensions();

  // Makes the host panel and builds the palette; a panel the host refuses leaves the palette
  // without panel and items, and every later panel operation does nothing.
  void Create(const char* name, ADMDialogStyle style, int flag, int iconID);
  bool HasPanel() const { return fPanel != nullptr; }
  AIPanelRef GetPanel() const { return fPanel; }
  // Picture ids of the panel's icon in the light and the dark interface.
  void SetIconResourceID(int32_t lightID, int32_t darkID);
  // Attaches the host flyout menu and registers the two flyout procedures.
  void SetMenu(AIPanelFlyoutMenuRef menu);
  VOADM_Menu* GetMenu() const { return fMenu; }

  void Show(bool show);
  bool IsVisible();
  void EnableAllItems(bool enable);

  // Host units over Qt's logical pixels: the host's interface scale over the device pixel ratio.
  static double HostUnitRatio();
  // Where a palette is first placed in an available screen area, in Qt's pixels.
  static QPoint InitialPlacement(const QRect& available);

  virtual void Init();
  virtual void Destroy();
  QWidget* GetWidget() override { return this; }
  QObject* GetQObject() override { return this; }
  // With a flyout menu: the menu object; palettes that want entries call this first.
  void BuildItems() override;
  virtual void BuildItemsNoMenu() {}
  void SetText(const char* text, bool localise) override;
  void GetText(char* buffer, size_t size) override;
  void Size(int32_t width, int32_t height) override;
  void GetLocalRect(IADMRect& rect) override;
  void SetLocalRect(const IADMRect& rect) override;
  void GetBoundsRect(IADMRect& rect) override;
  void SetBoundsRect(const IADMRect& rect);
  void Move(int32_t x, int32_t y);
  bool GetPos(int32_t* x, int32_t* y);
  void SetMinWidth(int32_t n);
  void SetMinHeight(int32_t n);
  void SetMaxWidth(int32_t n);
  void SetMaxHeight(int32_t n);
  void SetMinSize(int32_t width, int32_t height);
  void SetMaxSize(int32_t width, int32_t height);
  void SetVerticalIncrement(int32_t n);
  // Panels have no horizontal step: a programming error.
  void SetHorizontalIncrement(int32_t n);
  int16_t GetCycleIndex();
  void SetCycleIndex(int16_t n);
  void GetSizeGripSize(IADMRect& rect);
  // The flyout menu's hooks: an entry was picked / the menu is about to open.
  virtual void OnMenuEntryClicked(VOADM_MenuEntry*) {}
  virtual void OnMenuUpdate() {}
  const VOADM_Dimensions& GetDimensions() override { return GetPaletteDimensions(); }
  bool IsResizable() override;
  void Notify(IADMNotifier& notifier) override;
  bool Track(IADMTracker&) override { return true; }
  VOADM_Item* GetSendingItem() override;

  // The panel procedures the palette registers with the host.
  static void PanelSizeChangedNotifyProc(AIPanelRef panel);
  static void PanelVisibilityChangedNotifyProc(AIPanelRef panel, AIBoolean shown);
  static void PanelStateChangedNotifyProc(AIPanelRef panel, int16_t state);
  static void PanelFlyoutMenuProc(AIPanelRef panel, uint32_t entryID);
  static void PanelFlyoutUpdateMenuProc(AIPanelRef panel);

  // The palette's widget in the panel's native view; null without a panel.
  QAIPaletteWidget* GetPaletteWidget() const { return fPaletteWidget; }

  // The default size of a new panel, in Qt's pixels, and the size grip's edge.
  static constexpr int kDefaultWidth = 206;
  static constexpr int kDefaultHeight = 100;
  static constexpr int kSizeGripSize = 17;
  // How long a size asked for during a visibility procedure waits before it reaches the host.
  static constexpr int kDeferredSizeMilliseconds = 10;

 public slots:
  VOADM_DIALOG_SLOTS

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void SendPendingSize();
  void ReturnFocusIfIdle();

  AIPanelRef fPanel = nullptr;
  QAIPaletteWidget* fPaletteWidget = nullptr;
  VOADM_Menu* fMenu = nullptr;
  int fFocusTimerId = 0;
  int fResizeTimerId = 0;
  double fPendingWidth = 0;
  double fPendingHeight = 0;
  bool fInVisibilityCallback = false;
};

}  // namespace qVOADM
