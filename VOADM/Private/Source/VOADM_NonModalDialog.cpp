/*
 * Joins a host panel and a Qt widget into one palette. Create makes the panel with the dialog as
 * its user data, and Init then puts the dialog inside a QAIPaletteWidget built on the panel's
 * platform window. Host callbacks find the dialog again through that user data and pass it
 * notifiers or menu events. Sizes and positions are divided by HostUnitRatio on the way to the
 * host and multiplied by it on the way back. A shared bounds flag keeps changes started here from
 * re-entering Notify.
 */
#include "VOADM_NonModalDialog.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimerEvent>
#include <cmath>
#include <cstdlib>

#include "AIUser.h"
#include "Loc.h"
#include "QAIPaletteWidget.h"
#include "QStyleSelector.h"
#include "SPBlocks.h"
#include "SharedResources.h"
#include "VOADMCocoaUtils.h"
#include "VOADMQtManager.h"
#include "VOADM_Assert.h"
#include "VOADM_Hooks.h"
#include "VOADM_Menu.h"

namespace qVOADM {

using VOADMQtManager::QStyleSelector;
using VOADMQtManager::QtManager;

namespace {

AIPanelSuite* PanelSuite() { return QStyleSelector::sAIPanel; }

// The palette behind a panel; *error is the host's answer when it cannot say.
VOADM_NonModalDialog* DialogOf(AIPanelRef panel, AIErr* error) {
  // A missing suite is turned into an error as well, so the caller has one error to test.
  AIPanelUserData data = nullptr;
  *error = PanelSuite() ? PanelSuite()->GetUserData(panel, &data) : kSPBadParameterError;
  // The cast from void* holds because Create hands over a VOADM_NonModalDialog pointer. A pointer
  // to a base class stored there could give a wrong address here.
  return *error == kSPNoError ? static_cast<VOADM_NonModalDialog*>(data) : nullptr;
}

// Runs a procedure's action on the panel's palette inside the host's application context.
template <class Action>
void RunProcedure(AIPanelRef panel, const char* where, Action action) {
  AIErr error = kSPNoError;
  VOADM_NonModalDialog* dialog = DialogOf(panel, &error);
  // A callback for a panel without a dialog is dropped silently.
  if (error != kSPNoError || !dialog) return;
  // Declared before the hook runs, so the context outlives the whole action.
  internal::AppContextScope context;
  internal::RunHook(where, [&] { action(dialog); });
}

// Cuts towards zero: 10.9 gives 10 and -10.9 gives -10. The value has to fit an int.
int Truncated(double value) { return static_cast<int>(value); }

// Loads the picture only to learn whether it has any bytes. The buffer is released at once, and
// freeing a null one is harmless.
bool HasPicture(int32_t id) {
  char* buffer = nullptr;
  size_t size = internal::LoadPicture(id, &buffer);
  std::free(buffer);
  return size > 0;
}

// A one-id list in a host block; the host takes the block with the list.
uint32_t* IconList(uint32_t id) {
  // Null means the block could not be had; SetIconResourceID then passes a count of 0 with it.
  void* block = nullptr;
  SPBlocksSuite* blocks = QStyleSelector::sSPBlocks;
  if (!blocks || blocks->AllocateBlock(sizeof(uint32_t), "panel icon", &block) != kSPNoError || !block) return nullptr;
  *static_cast<uint32_t*>(block) = id;
  return static_cast<uint32_t*>(block);
}

}  // namespace

// GetParent runs before the QWidget base is built, so it must not touch the object's state. The
// widget starts without a parent and gets one in Init.
VOADM_NonModalDialog::VOADM_NonModalDialog() : QWidget(GetParent()) { QtManager::MakeZUZStyleAware(this, true); }

// Called for its side effect: it counts the dialog, and the destructor gives that count back.
QWidget* VOADM_NonModalDialog::GetParent() {
  QtManager::IncreaseDialogCount();
  return nullptr;
}

VOADM_NonModalDialog::~VOADM_NonModalDialog() {
  // Qt deletes children along with their parent. Unless the dialog leaves fPaletteWidget first,
  // deleting that widget below would enter this destructor again.
  if (fPaletteWidget) setParent(nullptr);
  delete fMenu;
  fMenu = nullptr;
  if (fPaletteWidget) {
    fPaletteWidget->hide();
    delete fPaletteWidget;
    fPaletteWidget = nullptr;
  }
  // The panel goes after the widget that was built on its window, and its icon is unregistered
  // while the reference still names a live panel.
  if (fPanel) {
    VOADMQtManager::SharedResources::UnregisterPanelIcon(fPanel);
    if (PanelSuite()) PanelSuite()->Destroy(fPanel);
    fPanel = nullptr;
  }
  QtManager::DecreaseDialogCountLater(this);
}

// One object, built on the first call and shared by all callers, so the reference may be kept.
const VOADM_Dimensions& VOADM_NonModalDialog::GetPaletteDimensions() {
  static const VOADM_Dimensions metrics(false);
  return metrics;
}

// Gives the factor from host units to Qt units. With a UI scale of 1.5 and a pixel ratio of 2 it
// is 0.75: a Qt width of 300 goes out as 400, and 400 comes back as 300. Callers divide by it
// without a check, so it has to stay above 0.
double VOADM_NonModalDialog::HostUnitRatio() {
  AIReal scale = 1.0;
  AIUserSuite* user = QStyleSelector::sAIUser;
  if (!user || user->GetAIUIScaleFactor(&scale) != kSPNoError) scale = 1.0;
  // A scale the host cannot mean (0, negative, undefined) would divide sizes by 0.
  if (!std::isfinite(scale) || scale <= 0.0) scale = 1.0;
  double pixelRatio = qApp ? qApp->devicePixelRatio() : 1.0;
  if (!std::isfinite(pixelRatio) || pixelRatio <= 0.0) pixelRatio = 1.0;
  return scale / pixelRatio;
}

// Puts the top left corner about 38% into the free area. A 1920 by 1080 area at (0, 0) gives (733,
// 412), and an empty rectangle gives (0, 0).
QPoint VOADM_NonModalDialog::InitialPlacement(const QRect& available) {
  constexpr double kGolden = 0.3819644876794621;
  return QPoint(Truncated(available.left() + available.width() * kGolden),
                Truncated(available.top() + available.height() * kGolden));
}

// Makes the panel, registers the callbacks, sets the icon and only then runs Init, which needs
// fPanel. If the host refuses, the function returns before fPanel is assigned and nothing is
// built, so the methods that test fPanel do nothing. A nonzero flag asks for 2 instead of 1 in the
// host call and also adds the state callback.
void VOADM_NonModalDialog::Create(const char* name, ADMDialogStyle style, int flag, int iconID) {
  if (!name) name = "";
  const double ratio = HostUnitRatio();
  // The default size is in Qt units; the host wants its own.
  AISize minimum{kDefaultWidth / ratio, kDefaultHeight / ratio};
  AIPanelSuite* panels = PanelSuite();
  const char* title = LocTranslate(name);
  AIPanelRef panel = nullptr;
  if (!panels || panels->Create(sADMPluginRef, name, title ? title : name, flag ? 2 : 1, &minimum,
                                style == kADMTabbedResizingFloatingDialogStyle, nullptr, this, &panel) != kSPNoError ||
      !panel)
    return;
  fPanel = panel;
  // A size callback arriving before Init has made fPaletteWidget is ignored by Notify.
  panels->SetSizeChangedNotifyProc(fPanel, PanelSizeChangedNotifyProc);
  panels->SetVisibilityChangedNotifyProc(fPanel, PanelVisibilityChangedNotifyProc);
  if (iconID != 0) {
    // Prefers a separate pair of pictures: icon 15001 looks for 16001 and 17001, and if either is
    // absent 15001 serves as both. The limit test comes first so that adding 2000 cannot overflow.
    if (iconID <= INT32_MAX - 2000 && HasPicture(iconID + 1000) && HasPicture(iconID + 2000))
      SetIconResourceID(iconID + 1000, iconID + 2000);
    else
      SetIconResourceID(iconID, iconID);
  }
  if (flag) panels->SetStateChangedNotifyProc(fPanel, PanelStateChangedNotifyProc);
  Init();
  // Init makes the widget, so it can be named only now. The name is the untranslated one and does
  // not change with the language.
  if (fPaletteWidget) fPaletteWidget->setObjectName(QString::fromUtf8(name));
}

// If either id is above 23999, both go to SetIcon as plain ids. Otherwise each is wrapped in a
// list of one and the pair is registered under fPanel, an entry the destructor removes. For
// example, 16001 and 17001 go as lists, while 24500 and 24500 go to SetIcon.
void VOADM_NonModalDialog::SetIconResourceID(int32_t lightID, int32_t darkID) {
  if (!fPanel || !PanelSuite()) return;
  if (lightID > 23999 || darkID > 23999) {
    PanelSuite()->SetIcon(fPanel, lightID, darkID, lightID < 24000);
    return;
  }
  uint32_t* light = IconList(static_cast<uint32_t>(lightID));
  uint32_t* dark = IconList(static_cast<uint32_t>(darkID));
  // The host owns both blocks from this call on, whatever it answers.
  PanelSuite()->SetIconsByList(fPanel, light, light ? 1 : 0, dark, dark ? 1 : 0);
  VOADMQtManager::SharedResources::RegisterPanelIcon(fPanel, static_cast<uint32_t>(lightID),
                                                     static_cast<uint32_t>(darkID));
}

// Besides the menu itself the panel needs both callbacks: one sends a chosen entry to fMenu, the
// other calls OnMenuUpdate before the menu appears.
void VOADM_NonModalDialog::SetMenu(AIPanelFlyoutMenuRef menu) {
  if (!fPanel || !PanelSuite()) return;
  PanelSuite()->SetFlyoutMenu(fPanel, menu);
  PanelSuite()->SetFlyoutMenuProc(fPanel, PanelFlyoutMenuProc);
  PanelSuite()->SetFlyoutMenuPreVisibilityProc(fPanel, PanelFlyoutUpdateMenuProc);
}

// Builds the Qt side on the panel's window. The dialog must be a child of fPaletteWidget before
// the base Init runs, and the first position is sent to the host last.
void VOADM_NonModalDialog::Init() {
  AIPanelPlatformWindow view = nullptr;
  if (PanelSuite()) PanelSuite()->GetPlatformWindow(fPanel, &view);
  fPaletteWidget = new QAIPaletteWidget(view);
  setParent(fPaletteWidget);
  // The palette is often not the active window, and Qt would otherwise show no tooltips in it.
  fPaletteWidget->setAttribute(Qt::WA_AlwaysShowToolTips, true);
  // With any policy but StrongFocus, focusInEvent starts the timer that hands focus back to the
  // host.
  setFocusPolicy(Qt::ClickFocus);
  VOADM_Dialog::Init();
  move(0, 0);
  fPaletteWidget->move(0, 0);
  // setParent hides a widget, so the dialog has to be shown again explicitly inside its new
  // parent.
  QWidget::show();
  fPaletteWidget->show();
  // The panel is the host's to show: its widget stays hidden until then.
  fPaletteWidget->setVisible(IsVisible());

  // Tries the widget's own screen, then the one under the cursor, then the primary one. With none
  // of them the palette is placed at (0, 0).
  QScreen* screen = this->screen();
  if (!screen) screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  QPoint at = InitialPlacement(screen ? screen->availableGeometry() : QRect());
  const double ratio = HostUnitRatio();
  if (PanelSuite()) PanelSuite()->Move(fPanel, Truncated(at.x() / ratio), Truncated(at.y() / ratio));
}

// Only saves; the panel, menu and widgets are released by the destructor.
void VOADM_NonModalDialog::Destroy() { SaveSettings(); }

// Makes the menu once; a repeated call keeps the existing one, which the destructor deletes.
void VOADM_NonModalDialog::BuildItems() {
  if (!fMenu && fPanel) fMenu = new VOADM_Menu(this);
}

void VOADM_NonModalDialog::Show(bool show) {
  if (fPanel && PanelSuite()) PanelSuite()->Show(fPanel, show);
}

// Asks the host, not Qt, and counts every failure as hidden. Init uses the answer to set the
// widget's first visibility.
bool VOADM_NonModalDialog::IsVisible() {
  AIBoolean shown = false;
  if (!fPanel || !PanelSuite() || PanelSuite()->IsShown(fPanel, &shown) != kSPNoError) return false;
  return shown != 0;
}

void VOADM_NonModalDialog::EnableAllItems(bool enable) { setEnabled(enable); }

// Null becomes an empty title, and a text without a translation is shown as it is.
void VOADM_NonModalDialog::SetText(const char* text, bool localise) {
  if (!fPanel || !PanelSuite()) return;
  if (!text) text = "";
  const char* shown = localise ? LocTranslate(text) : text;
  PanelSuite()->SetTitle(fPanel, shown ? shown : text);
}

// A missing panel, a failing call or a null title all yield an empty string.
void VOADM_NonModalDialog::GetText(char* buffer, size_t size) {
  const char* title = nullptr;
  if (!fPanel || !PanelSuite() || PanelSuite()->GetTitle(fPanel, &title) != kSPNoError || !title) title = "";
  voadm_strncpy_utf8(buffer, title, size);
}

// Takes Qt units and keeps the converted size as pending, to be sent now or by timer. While the
// flag is off, a size callback arriving during the call is ignored by Notify. The former flag
// value is put back, not true, so a call from inside Notify does not lift the outer lock.
void VOADM_NonModalDialog::Size(int32_t width, int32_t height) {
  if (!fPanel) return;
  const bool allowed = BoundsChangeAllowed();
  SetBoundsChangeAllowed(false);
  const double ratio = HostUnitRatio();
  fPendingWidth = width / ratio;
  fPendingHeight = height / ratio;
  if (fInVisibilityCallback) {
    // The host does not take a new size while it tells of a visibility change.
    if (fResizeTimerId) killTimer(fResizeTimerId);
    // Restarting the timer over the overwritten pending size means that several calls in one
    // callback send only the last size.
    fResizeTimerId = startTimer(kDeferredSizeMilliseconds, Qt::CoarseTimer);
  } else {
    SendPendingSize();
  }
  SetBoundsChangeAllowed(allowed);
}

// Shared by Size and the timer branch of event. The pending values are already in host units and
// must not be converted again.
void VOADM_NonModalDialog::SendPendingSize() {
  if (!fPanel || !PanelSuite()) return;
  AISize size{fPendingWidth, fPendingHeight};
  PanelSuite()->SetSize(fPanel, &size);
}

// Left and top stay 0, so right and bottom are the width and height in Qt units. A host width of
// 401 at a ratio of 0.75 is 300.75 and becomes 300. On failure the rectangle is empty.
void VOADM_NonModalDialog::GetBoundsRect(IADMRect& rect) {
  rect = IADMRect{};
  AISize size{0, 0};
  if (!fPanel || !PanelSuite() || PanelSuite()->GetSize(fPanel, &size) != kSPNoError) return;
  const double ratio = HostUnitRatio();
  rect.right = Truncated(size.width * ratio);
  rect.bottom = Truncated(size.height * ratio);
}

void VOADM_NonModalDialog::GetLocalRect(IADMRect& rect) { GetBoundsRect(rect); }

// Only the extent counts; the rectangle's position is not used.
void VOADM_NonModalDialog::SetLocalRect(const IADMRect& rect) { Size(rect.Width(), rect.Height()); }

// Sets the preferred size, not the current one. Right and bottom serve as width and height, which
// fits rectangles from GetBoundsRect, whose left and top are 0.
void VOADM_NonModalDialog::SetBoundsRect(const IADMRect& rect) {
  if (!fPanel || !PanelSuite()) return;
  const double ratio = HostUnitRatio();
  AISize preferred{rect.right / ratio, rect.bottom / ratio};
  PanelSuite()->SetPreferredSize(fPanel, &preferred);
}

// Blocks bounds handling during the call in the same way as Size. At a ratio of 0.75, x = -100
// becomes -133.
void VOADM_NonModalDialog::Move(int32_t x, int32_t y) {
  if (!fPanel || !PanelSuite()) return;
  const bool allowed = BoundsChangeAllowed();
  SetBoundsChangeAllowed(false);
  const double ratio = HostUnitRatio();
  PanelSuite()->Move(fPanel, Truncated(x / ratio), Truncated(y / ratio));
  SetBoundsChangeAllowed(allowed);
}

bool VOADM_NonModalDialog::GetPos(int32_t* x, int32_t* y) {
  int px = 0, py = 0;
  // Cleared first, so the outputs are defined even when false is returned. Either pointer may be
  // null.
  if (x) *x = 0;
  if (y) *y = 0;
  if (!fPanel || !VOADMCocoaUtils::getPalettePos(fPanel, &px, &py)) return false;
  const double ratio = HostUnitRatio();
  if (x) *x = Truncated(px * ratio);
  if (y) *y = Truncated(py * ratio);
  return true;
}

namespace {

// Reads a limit of the panel, changes what change says, writes it back.
template <class Change>
void ChangeLimit(AIPanelRef panel, bool maximum, Change change) {
  AIPanelSuite* panels = PanelSuite();
  if (!panel || !panels) return;
  AISize size{0, 0};
  AIErr error = maximum ? panels->GetMaximumSize(panel, &size) : panels->GetMinimumSize(panel, &size);
  // Without the old limit, a setter of one side would write 0 for the other, so nothing is
  // written.
  if (error != kSPNoError) return;
  change(size, VOADM_NonModalDialog::HostUnitRatio());
  if (maximum) panels->SetMaximumSize(panel, &size);
  else panels->SetMinimumSize(panel, &size);
}

}  // namespace

// Changes the width alone: at a ratio of 0.75, 150 is stored as 200 and the height read from the
// host is kept.
void VOADM_NonModalDialog::SetMinWidth(int32_t n) {
  ChangeLimit(fPanel, false, [&](AISize& s, double r) { s.width = n / r; });
}
void VOADM_NonModalDialog::SetMinHeight(int32_t n) {
  ChangeLimit(fPanel, false, [&](AISize& s, double r) { s.height = n / r; });
}
void VOADM_NonModalDialog::SetMaxWidth(int32_t n) {
  ChangeLimit(fPanel, true, [&](AISize& s, double r) { s.width = n / r; });
}
void VOADM_NonModalDialog::SetMaxHeight(int32_t n) {
  ChangeLimit(fPanel, true, [&](AISize& s, double r) { s.height = n / r; });
}
void VOADM_NonModalDialog::SetMinSize(int32_t width, int32_t height) {
  ChangeLimit(fPanel, false, [&](AISize& s, double r) { s = AISize{width / r, height / r}; });
}
void VOADM_NonModalDialog::SetMaxSize(int32_t width, int32_t height) {
  ChangeLimit(fPanel, true, [&](AISize& s, double r) { s = AISize{width / r, height / r}; });
}

void VOADM_NonModalDialog::SetVerticalIncrement(int32_t n) {
  if (fPanel && PanelSuite()) PanelSuite()->SetVerticalIncrement(fPanel, n / HostUnitRatio());
}

// No value reaches the panel; the constantly false condition marks any call as an error.
void VOADM_NonModalDialog::SetHorizontalIncrement(int32_t) { VOADM_ASSERT(false, "NonModalDialog"); }

// One direction with room is enough: limits of 200 by 100 and 200 by 400 count as resizable
// because of the height. Both limits are in host units, so no conversion is needed.
bool VOADM_NonModalDialog::IsResizable() {
  AIPanelSuite* panels = PanelSuite();
  AISize minimum{0, 0}, maximum{0, 0};
  if (!fPanel || !panels || panels->GetMinimumSize(fPanel, &minimum) != kSPNoError ||
      panels->GetMaximumSize(fPanel, &maximum) != kSPNoError)
    return false;
  return minimum.width < maximum.width || minimum.height < maximum.height;
}

// Falls back to 1 whenever the host cannot tell the state.
int16_t VOADM_NonModalDialog::GetCycleIndex() {
  int16_t state = 1;
  if (!fPanel || !PanelSuite() || PanelSuite()->GetCurrentState(fPanel, &state) != kSPNoError) return 1;
  return state;
}

void VOADM_NonModalDialog::SetCycleIndex(int16_t n) {
  // Setting the current index again makes no host call, even from within a state notification.
  if (fPanel && PanelSuite() && GetCycleIndex() != n) PanelSuite()->SetCurrentState(fPanel, n);
}

// The square of side kSizeGripSize in the bottom right corner, in Qt units.
void VOADM_NonModalDialog::GetSizeGripSize(IADMRect& rect) {
  IADMRect local;
  GetLocalRect(local);
  rect = IADMRect{local.right - kSizeGripSize, local.bottom - kSizeGripSize, local.right, local.bottom};
}

// Acts on bounds changes only. It takes the new size from the host, resizes the dialog, lets
// OnBoundsChanged lay out the contents and then fits the outer widget around them.
void VOADM_NonModalDialog::Notify(IADMNotifier& notifier) {
  if (!notifier.IsNotifierType(kADMBoundsChangedNotifier) || !fPaletteWidget) return;
  IADMRect bounds;
  GetBoundsRect(bounds);
  if (!BoundsChangeAllowed()) return;
  // Resizing or layout code may cause another size callback, which now stops at the test above.
  // That test also proves the flag was true, so setting it to true at the end restores it.
  SetBoundsChangeAllowed(false);
  resize(bounds.Width(), bounds.Height());
  OnBoundsChanged();
  fPaletteWidget->setGeometry(QRect(bounds.left, bounds.top, bounds.Width(), bounds.Height()));
  SetBoundsChangeAllowed(true);
}

VOADM_Item* VOADM_NonModalDialog::GetSendingItem() {
  // sender() is null outside a slot called by a signal, and the cast is null for other kinds of
  // sender; both go to the fallback.
  if (auto* item = dynamic_cast<VOADM_Item*>(sender())) return item;
  return GetFallbackSendingItem();
}

void VOADM_NonModalDialog::PanelSizeChangedNotifyProc(AIPanelRef panel) {
  RunProcedure(panel, "PanelSizeChangedNotifyProc", [](VOADM_NonModalDialog* dialog) {
    IADMNotifier notifier(kADMBoundsChangedNotifier);
    dialog->Notify(notifier);
  });
}

void VOADM_NonModalDialog::PanelVisibilityChangedNotifyProc(AIPanelRef panel, AIBoolean shown) {
  RunProcedure(panel, "PanelVisibilityChangedNotifyProc", [shown](VOADM_NonModalDialog* dialog) {
    // Tells Size to postpone its host call. The destructor clears the mark however the action
    // ends, exceptions included.
    struct Mark {
      bool& set;
      explicit Mark(bool& flag) : set(flag) { set = true; }
      ~Mark() { set = false; }
    } mark(dialog->fInVisibilityCallback);
    IADMNotifier notifier(shown ? kADMPanelShownNotifier : kADMPanelHiddenNotifier);
    dialog->Notify(notifier);
  });
}

// Registered only if Create got a nonzero flag. The new state is not passed on; GetCycleIndex
// reads it from the host.
void VOADM_NonModalDialog::PanelStateChangedNotifyProc(AIPanelRef panel, int16_t) {
  RunProcedure(panel, "PanelStateChangedNotifyProc", [](VOADM_NonModalDialog* dialog) {
    IADMNotifier notifier(kADMPanelStateChangedNotifier);
    dialog->Notify(notifier);
  });
}

void VOADM_NonModalDialog::PanelFlyoutMenuProc(AIPanelRef panel, uint32_t entryID) {
  RunProcedure(panel, "PanelFlyoutMenuProc", [entryID](VOADM_NonModalDialog* dialog) {
    // The menu exists only after BuildItems.
    if (dialog->fMenu) dialog->fMenu->MenuClicked(entryID);
  });
}

void VOADM_NonModalDialog::PanelFlyoutUpdateMenuProc(AIPanelRef panel) {
  RunProcedure(panel, "PanelFlyoutUpdateMenuProc", [](VOADM_NonModalDialog* dialog) { dialog->OnMenuUpdate(); });
}

// Focus is lent to the palette for a little longer than a double-click, 410 ms at an interval of
// 400, so a second click can still land. Each new focus event restarts the wait, and a StrongFocus
// dialog keeps the focus.
void VOADM_NonModalDialog::focusInEvent(QFocusEvent* event) {
  event->accept();
  if (fFocusTimerId) killTimer(fFocusTimerId);
  fFocusTimerId = 0;
  if (focusPolicy() != Qt::StrongFocus)
    fFocusTimerId = startTimer(QApplication::doubleClickInterval() + 10, Qt::CoarseTimer);
}

void VOADM_NonModalDialog::keyPressEvent(QKeyEvent* event) {
  QWidget::keyPressEvent(event);
  if (event->key() == Qt::Key_Escape) {
    // QWidget's handler ignores the key, so accepting has to come after it; otherwise Escape would
    // travel on to the parent widget.
    event->accept();
    VOADMCocoaUtils::focusAIMainWindow();
  }
}

// By the time the timer fires, a child may have taken the focus or a modal dialog may be open; in
// both cases focus stays where it is.
void VOADM_NonModalDialog::ReturnFocusIfIdle() {
  if (hasFocus() && !QApplication::activeModalWidget()) VOADMCocoaUtils::focusAIMainWindow();
}

bool VOADM_NonModalDialog::event(QEvent* event) {
  if (event->type() == QEvent::Timer) {
    const int id = static_cast<QTimerEvent*>(event)->timerId();
    if (id != 0 && id == fFocusTimerId) {
      // Qt timers repeat, so each is stopped at its first tick. The id is cleared because Qt may
      // give the same number to a later timer.
      killTimer(fFocusTimerId);
      fFocusTimerId = 0;
      ReturnFocusIfIdle();
      return true;
    }
    if (id != 0 && id == fResizeTimerId) {
      killTimer(fResizeTimerId);
      fResizeTimerId = 0;
      // This event comes from Qt's loop and not through RunProcedure, so the host context has to
      // be opened here.
      internal::AppContextScope context;
      SendPendingSize();
      return true;
    }
  }
  if (event->type() == static_cast<QEvent::Type>(kVOADMUIColorSchemeChangedEvent)) {
    internal::RunHook("OnUIColorSchemeChanged", [&] { OnUIColorSchemeChanged(); });
    return true;
  }
  return QWidget::event(event);
}

}  // namespace qVOADM
