/*
 * Runs a Qt application inside the host for as long as dialogs are counted: the first
 * IncreaseDialogCount creates it and the last decrease deletes it, with one mutex around the
 * count. SetSPBasicSuite must come first, since creation acquires the host's suites. Modal dialogs
 * get their parent from GetModalDialogParent, which puts an invisible widget in between when the
 * window at hand has the wrong style. Style and palette queries look for a dynamic property along
 * the parent chain, cache what they find, and then ask either QSpectrumStyle or the application's
 * palette.
 */
#include "VOADMQtManager.h"

#include <dlfcn.h>

#include <set>

#include <boost/thread/mutex.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QCursor>
#include <QDialog>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QTranslator>
#include <qpa/qwindowsysteminterface.h>

#include "CocoaHooks.h"
#include "EditShortcutMonitor.h"
#include "NativeWindows.h"
#include "PluginKeyForwardBlocker.h"
#include "QAppStyle.h"
#include "QSpectrumStyle.h"
#include "QStyleSelector.h"
#include "SuitePointers.h"
#include "SystemVersion.h"
#include "VOADM_Assert.h"
#include "VOADM_Dialog.h"
#include "VOADM_NonModalDialog.h"
#include "VOADM_Properties.h"

int qInitResources_KerbixQtTranslations();
int qCleanupResources_KerbixQtTranslations();

namespace VOADMQtManager {
namespace {

// The platform's own look stands in for the native style of the host's system.
constexpr const char* kNativeStyleName = "Fusion";

// Guards iNrDialogs, and is held while Create and Destroy run. A boost::mutex cannot be locked
// twice by one thread, so code reached from those two must not call the counting functions.
boost::mutex gDialogCountMutex;

// Qt keeps references to both for the application's life.
int gArgc = 0;
char* gArgv[6] = {};
// Owns the text that gArgv[2] points to, so it must not change while the application lives.
std::string gPlatformPluginFolder;

// Set only after a translator has been loaded and installed, so a non-null value means both.
QTranslator* gTranslator = nullptr;
// Made by the first DecreaseDialogCountLater that is given an object, and deleted in Destroy.
QAppInstanceGuard* gGuard = nullptr;
// The border drawing helper; null means that the option is off.
QObject* gDrawBorders = nullptr;
bool gNativeWindows = false;

QEvent::Type AsyncUpdateChildEventType() {
  // Qt hands out a new number at each registration, so it is asked for once and kept.
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// A toolkit dialog, whatever its kind; the check must hold for the namespaced class names.
bool IsToolkitDialog(QObject* object) { return dynamic_cast<qVOADM::VOADM_Dialog*>(object) != nullptr; }

// ---------------------------------------------------------------- the modal parent

class ModalDialogParent : public QWidget {
 public:
  // Posted when a dialog is shown and handled after the show has finished. The guarded pointer
  // covers a dialog that is deleted before the event arrives.
  class AsyncUpdateChildEvent : public QEvent {
   public:
    explicit AsyncUpdateChildEvent(QWidget* child) : QEvent(AsyncUpdateChildEventType()), fChild(child) {}
    QPointer<QWidget> fChild;
  };

  // With a parent widget this is a child inside it, because the frameless hint alone does not make
  // a window; without one it is a window of its own. The live set lets Destroy find the instances
  // that are left over.
  explicit ModalDialogParent(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    AsyncUpdateChildEventType();
    Live().insert(this);
  }
  ~ModalDialogParent() override { Live().erase(this); }

  static std::set<ModalDialogParent*>& Live() {
    static std::set<ModalDialogParent*> live;
    return live;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != AsyncUpdateChildEventType()) return QWidget::event(event);
    QWidget* child = static_cast<AsyncUpdateChildEvent*>(event)->fChild;
    if (child) {
      auto* dialog = qobject_cast<QDialog*>(child);
      // A QDialog says by its size grip whether it may be resized. Another widget counts as fixed
      // when its minimum and maximum sizes are equal.
      bool resizable = dialog ? dialog->isSizeGripEnabled() : child->minimumSize() != child->maximumSize();
      if (resizable) MakeWindowResizable(GetWrappingNSWindow(child));
    }
    return true;
  }

  void childEvent(QChildEvent* event) override {
    QObject* child = event->child();
    if (event->added()) {
      // Only dialog windows are watched; other children come and go without further handling.
      if (IsDialogWindow(child)) child->installEventFilter(this);
    } else if (event->removed()) {
      child->removeEventFilter(this);
      // The last child takes this parent with it. The deletion is deferred because this object is
      // still handling the event; GetModalDialogParent carries out such deletions before it looks
      // for a window.
      if (children().isEmpty()) deleteLater();
    }
    QWidget::childEvent(event);
  }

  // Watches dialogs from outside and returns false throughout, so the dialog still handles each
  // event itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QWidget*>(watched);
    if (!dialog) return false;
    switch (event->type()) {
      case QEvent::Show:
        OnDialogShown(dialog);
        break;
      case QEvent::Hide:
        // Undoes the show() in OnDialogShown. A dialog nested in another dialog leaves this parent
        // visible.
        if (dialog->parentWidget() == this) hide();
        break;
      case QEvent::ChildAdded:
        // A dialog opened from a watched dialog is watched as well, so it gets the same font,
        // title bar and placing.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); IsDialogWindow(child))
          child->installEventFilter(this);
        break;
      case QEvent::Polish:
        // Toolkit dialogs keep their own font and flags. For the others the window type is kept
        // while the hints are replaced, unless the dialog already has a custom or frameless
        // window.
        if (!IsToolkitDialog(dialog)) {
          QFont font = dialog->font();
          font.setPixelSize(12);
          dialog->setFont(font);
          // A title bar without buttons. Polishing comes before the native window is made, so
          // the flags reach it without the window being taken down and hidden again.
          if (!(dialog->windowFlags() & (Qt::CustomizeWindowHint | Qt::FramelessWindowHint)))
            dialog->overrideWindowFlags(dialog->windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static bool IsDialogWindow(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->windowType() == Qt::Dialog;
  }

  // The first control that takes Tab focus, enabled and visible within the dialog.
  static QWidget* FirstTabStop(QWidget* dialog) {
    // StrongFocus is several bits, and all of them must be present. A control with TabFocus (1)
    // fails against StrongFocus (11), one with WheelFocus (15) passes. When Tab reaches all
    // controls, the single TabFocus bit is enough.
    Qt::FocusPolicy wanted =
        QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls ? Qt::TabFocus : Qt::StrongFocus;
    // The focus chain is a ring, so the walk ends when it is back at the dialog.
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
      if ((w->focusPolicy() & wanted) == wanted && w->isEnabled() && w->isVisibleTo(dialog)) return w;
    return nullptr;
  }

  void OnDialogShown(QWidget* dialog) {
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : FirstTabStop(dialog);
    if (focus) {
      // The two events are sent straight to the control and do not move the focus. A QLineEdit,
      // for one, selects its text on a Tab focus-in and keeps the selection on a focus-out caused
      // by window activation.
      QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
      QCoreApplication::sendEvent(focus, &in);
      QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
      QCoreApplication::sendEvent(focus, &out);
    }
    if (dialog->parentWidget() == this) show();
    if (IsToolkitDialog(dialog)) return;
    QWidget* parent = dialog->parentWidget();
    // Centres a nested dialog over the dialog that opened it: a parent at x 100, 400 wide, puts a
    // dialog 200 wide at 100 + 200 / 2 = 200. A direct child of this invisible parent is not
    // moved.
    if (parent && parent != this)
      dialog->move(parent->x() + (parent->width() - dialog->width()) / 2,
                   parent->y() + (parent->height() - dialog->height()) / 2);
    // Qt's event queue takes ownership of the event, which is why it is made with new.
    QCoreApplication::postEvent(this, new AsyncUpdateChildEvent(dialog));
  }
};

// ---------------------------------------------------------------- debugging aids

class DrawBordersHelper : public QObject {
 public:
  explicit DrawBordersHelper(QObject* parent) : QObject(parent) {}

  // Installing the same filter again on a widget only moves it to the front, so a widget reached
  // twice is still drawn once.
  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (event->type() == QEvent::ChildAdded) {
      if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) Watch(child);
    } else if (event->type() == QEvent::Paint && !widget->inherits("QGLWidget")) {
      // The filter runs before the widget's own paint handling, which follows because false is
      // returned.
      PaintBorders(widget);
    }
    return false;
  }

 private:
  void PaintBorders(QWidget* widget) {
    QPalette::ColorRole role = widget->backgroundRole();
    QColor background = widget->palette().color(QPalette::Active, role == QPalette::NoRole ? QPalette::Window : role);
    // The weights add up to 32, so the result stays within 0 to 255. White gives 255; pure green
    // gives 16 * 255 / 32 = 127, which still counts as dark and gets the bright line.
    int grey = (11 * background.red() + 16 * background.green() + 5 * background.blue()) / 32;
    bool aware = QtManager::IsZUZStyleAware(widget);
    // Green marks widgets that are style aware and red the others, in the shade that stands out
    // from the background.
    QColor colour = grey < 128 ? (aware ? QColor(Qt::green) : QColor(Qt::red))
                               : (aware ? QColor(Qt::darkGreen) : QColor(Qt::darkRed));
    qreal pixel = 1.0 / widget->devicePixelRatioF();
    QPainter painter(widget);
    QPen pen(colour, pixel, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    for (QObject* object : widget->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (!child || child->isHidden()) continue;
      // Moves the line half its width outwards so that it lies just outside the child, which would
      // otherwise paint over it. At a pixel ratio of 2 the line is 0.5 wide and the rectangle
      // grows by 0.25 on each side.
      QRectF r = QRectF(child->geometry()).adjusted(-pixel / 2, -pixel / 2, pixel / 2, pixel / 2);
      painter.drawRect(r);
    }
  }
};

void RepaintAll() {
  for (QWidget* widget : QApplication::allWidgets()) widget->update();
}

// A window of another kind than a plain window, or a native widget, settles what lies inside it.
bool IsBoundary(QWidget* widget) {
  return (widget->isWindow() && widget->windowType() != Qt::Window) || widget->inherits("QMacNativeWidget");
}

// The walk of IsZUZStyleAware and IsOnNonModalDialog: the first bool that the widget or an
// ancestor carries answers. The answer is cached on the widget when it came from an ancestor, when
// a boundary was passed on the way, or when endsTrue ended the walk.
bool WalkCachedProperty(QWidget* widget, const char* name, bool* settledOut, bool (*endsTrue)(QWidget*)) {
  // The out value is not written for a null widget, so a caller that passes one should set it
  // beforehand.
  if (!widget) return false;
  bool settled = false, answer = false, cache = false;
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant value = w->property(name);
    // A property that is not set has no type, so the walk goes on to the parent.
    if (value.typeId() == QMetaType::Bool) {
      answer = value.toBool();
      settled = true;
      // An answer found on the widget itself is already stored there and needs no second write.
      cache = cache || w != widget;
      break;
    }
    if (endsTrue && endsTrue(w)) {
      answer = settled = cache = true;
      break;
    }
    // The walk does not stop here: a bool further up can still answer. If there is none, a button
    // in a dialog settles on false and keeps it, while one in a plain window stays unsettled and
    // asks again next time.
    if (IsBoundary(w)) settled = cache = true;
  }
  if (settledOut) *settledOut = settled;
  if (cache) widget->setProperty(name, answer);
  return answer;
}

// Ends the walk of IsOnNonModalDialog with true. Popups count as well, so the contents of a menu
// or a combo list get the same answer as those of a palette.
bool IsPaletteOrPopup(QWidget* widget) {
  return dynamic_cast<qVOADM::VOADM_NonModalDialog*>(widget) != nullptr || widget->windowType() == Qt::Popup;
}

}  // namespace

// ---------------------------------------------------------------- the instance and the count

QtManager& QtManager::Instance() {
  static QtManager manager;
  return manager;
}

// Must be called before the first IncreaseDialogCount: Create asserts that the suite is set and
// acquires the others through it.
void QtManager::SetSPBasicSuite(SPBasicSuite* basic) { sSPBasic = basic; }

void QtManager::IncreaseDialogCount() {
  boost::mutex::scoped_lock lock(gDialogCountMutex);
  Instance().HandleIncrease();
}

void QtManager::DecreaseDialogCount() {
  boost::mutex::scoped_lock lock(gDialogCountMutex);
  Instance().HandleDecrease();
}

void QtManager::DecreaseDialogCountLater(QObject* object) {
  // Without an object to wait for, the count drops at once. Otherwise it drops when the object
  // gets its Destroy event, which Qt sends while a QWidget is being destroyed.
  if (!object) {
    DecreaseDialogCount();
    return;
  }
  if (!gGuard) gGuard = new QAppInstanceGuard();
  gGuard->RegisterGuard(object);
}

int QtManager::GetDialogCount() {
  boost::mutex::scoped_lock lock(gDialogCountMutex);
  return Instance().iNrDialogs;
}

int QtManager::HandleIncrease() {
  // The application is created before the count goes up, so an exception from Create leaves the
  // count at 0.
  if (iNrDialogs == 0) Create();
  return ++iNrDialogs;
}

void QtManager::HandleDecrease() {
  VOADM_ASSERT(iNrDialogs > 0, "QtManager");
  // Each decrease must match an earlier increase; the assert above catches one too many.
  if (--iNrDialogs == 0) Destroy();
}

// Registering the same object twice still gives one decrease, because Qt keeps a filter once per
// object.
void QAppInstanceGuard::RegisterGuard(QObject* object) {
  if (object) object->installEventFilter(this);
}

bool QAppInstanceGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Destroy) return QObject::eventFilter(watched, event);
  QtManager::DecreaseDialogCount();
  // The event stops here; other events go on to the object.
  return true;
}

// ---------------------------------------------------------------- the Qt application

std::string QtManager::PlatformPluginFolder(const std::string& executablePath) {
  // The whole folder, however long: a cut path would name some other folder.
  size_t slash = executablePath.rfind('/');
  // Keeps the slash: "/a/b/Tool" gives "/a/b/" and then "/a/b/platforms". A path without a slash
  // gives the relative "platforms".
  std::string folder = slash == std::string::npos ? std::string() : executablePath.substr(0, slash + 1);
  return folder + "platforms";
}

void QtManager::Create() {
  // Qt allows one application object per process, so the host must not have one of its own.
  VOADM_ASSERT(!QApplication::instance(), "QtManager");

  platform::SystemVersion system = platform::RunningSystemVersion();
  if (system.AtLeast(10, 8)) QFont::insertSubstitution(".Lucida Grande UI", "Lucida Grande");
  if (system.AtLeast(10, 9)) QFont::insertSubstitution(".Helvetica Neue DeskInterface", "Helvetica Neue");

  // Tells Qt that it runs inside another application. It is read during construction and so has to
  // be set before the QApplication is made.
  QCoreApplication::setAttribute(Qt::AA_PluginApplication, true);
  PluginKeyForwardBlocker::Instance();

  // The styles call the host's suites, so these are acquired before the master style is asked for.
  QStyleSelector::AcquireSuites();
  QSpectrumStyle::GetMasterInstance();

  // Window system events are handled as they arrive and do not wait in Qt's queue.
  QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);

  Dl_info info{};
  static const int anchor = 0;
  // The address of a static in this code leads to the binary that contains it, which need not be
  // the host's executable. If the lookup fails the plugin folder becomes the relative "platforms".
  std::string executable = dladdr(&anchor, &info) && info.dli_fname ? info.dli_fname : "";
  gPlatformPluginFolder = PlatformPluginFolder(executable);
  static char argument0[] = "dummy";
  static char pluginPathOption[] = "-platformpluginpath";
  static char themeOption[] = "-platformtheme";
  static char themeName[] = "Empty theme";
  // Filled anew at each Create, because Qt takes the options it recognises out of the array and
  // lowers the count. The count of 5 leaves out the closing null.
  gArgv[0] = argument0;
  gArgv[1] = pluginPathOption;
  gArgv[2] = gPlatformPluginFolder.data();
  gArgv[3] = themeOption;
  gArgv[4] = themeName;
  gArgv[5] = nullptr;
  gArgc = 5;

  auto* app = new QApplication(gArgc, gArgv);
  QStyleSelector::InstallIconResources();
  // The translation files are in these resources, so they must be registered before
  // InstallTranslator loads one.
  qInitResources_KerbixQtTranslations();
  InstallTranslator();
  installMacEditMonitor();
  QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
  QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
  QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
  QApplication::setStyle(new QAppStyle());
  // As a child of the application the master style is deleted along with it.
  QSpectrumStyle::GetMasterInstance()->setParent(app);
  QSpectrumStyle::UpdateAIUIColorScheme();
  QApplication::setPalette(QPalette().resolve(QApplication::palette()));
  InstallCocoaHooks();
}

void QtManager::Destroy() {
  VOADM_ASSERT(QApplication::instance(), "QtManager");
  delete gGuard;
  gGuard = nullptr;
  QCoreApplication::instance()->removeNativeEventFilter(&NativeEventFilter());
  // The translator goes before its resources, as it may still be reading its strings from them.
  UninstallTranslator();
  qCleanupResources_KerbixQtTranslations();
  QStyleSelector::UninstallIconResources();
  // The invisible parent windows would outlive the application they belong to.
  std::set<ModalDialogParent*> parents = ModalDialogParent::Live();
  for (ModalDialogParent* parent : parents)
    if (ModalDialogParent::Live().count(parent)) delete parent;
  delete QCoreApplication::instance();
}

QString QtManager::TranslationFileForDefaultLocale() {
  QLocale locale;
  switch (locale.language()) {
    case QLocale::Chinese:
      // Any Chinese locale other than zh_TW, for example zh_HK, gets the zh_CN file.
      return locale.name() == QLatin1String("zh_TW") ? QStringLiteral("qt_zh_TW.qm") : QStringLiteral("qt_zh_CN.qm");
    case QLocale::French:
      return QStringLiteral("qt_fr.qm");
    case QLocale::German:
      return QStringLiteral("qtbase_de.qm");
    case QLocale::Italian:
      return QStringLiteral("qtbase_it.qm");
    case QLocale::Japanese:
      return QStringLiteral("qtbase_ja.qm");
    case QLocale::Korean:
      return QStringLiteral("qt_ko.qm");
    case QLocale::Portuguese:
      return QStringLiteral("qt_pt.qm");
    case QLocale::Russian:
      return QStringLiteral("qtbase_ru.qm");
    case QLocale::Spanish:
      return QStringLiteral("qt_es.qm");
    default:
      // An empty name makes InstallTranslator install nothing, and Qt's own texts stay as they are
      // in its source.
      return QString();
  }
}

void QtManager::InstallTranslator() {
  if (gTranslator) return;
  QString file = TranslationFileForDefaultLocale();
  auto* translator = new QTranslator();
  // If the file cannot be loaded the translator is deleted and gTranslator stays null, so a later
  // call tries again.
  if (!file.isEmpty() && translator->load(QStringLiteral(":/Strings/translations/qmfiles/") + file) &&
      QCoreApplication::instance()) {
    QCoreApplication::installTranslator(translator);
    gTranslator = translator;
  } else {
    delete translator;
  }
}

void QtManager::UninstallTranslator() {
  if (!gTranslator) return;
  QCoreApplication::removeTranslator(gTranslator);
  delete gTranslator;
  gTranslator = nullptr;
}

bool QtManager::IsTranslatorInstalled() { return gTranslator != nullptr; }

// ---------------------------------------------------------------- the parent of modal dialogs

QWidget* QtManager::GetModalDialogParent(QWidget* widget, bool spectrumAware) {
  // Removes emptied modal parents that are waiting for their deferred deletion, so that none of
  // them is picked as the candidate below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // While a modal dialog runs it is the window the system makes active; the window system here
  // reports activation late, so the running modal dialog is asked for first.
  QWidget* candidate = widget;
  if (!candidate) candidate = QApplication::activeModalWidget();
  if (!candidate) candidate = QApplication::activeWindow();
  // A window that already has the wanted style is used directly. With none, or one of the other
  // style, a new parent is made to carry the wanted setting.
  if (candidate && IsZUZStyleAware(candidate) == spectrumAware) return candidate;

  auto* parent = new ModalDialogParent(candidate);
  if (candidate) {
    // The new parent is a child of the candidate and covers it, hence its inner rectangle and not
    // its screen position. It stays hidden until a dialog is shown in it.
    parent->setGeometry(candidate->rect());
  } else {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    QPoint centre = screen ? screen->geometry().center() : QPoint(1, 1);
    // A window of 2 by 2 pixels around the middle of the screen with the mouse pointer: a screen
    // of 1920 by 1080 at 0,0 has its centre at 959,539, so the window starts at 958,538.
    parent->setGeometry(centre.x() - 1, centre.y() - 1, 2, 2);
    parent->setAttribute(Qt::WA_TranslucentBackground);
    parent->setAttribute(Qt::WA_TransparentForMouseEvents);
    parent->show();
  }
  // Stores the setting on the new parent itself, so lookups from the dialog stop here and do not
  // reach the candidate's setting.
  MakeZUZStyleAware(parent, spectrumAware);
  return parent;
}

bool QtManager::IsModalDialogParent(const QWidget* widget) {
  return widget && dynamic_cast<const ModalDialogParent*>(widget) != nullptr;
}

// Includes parents whose deferred deletion has not run yet.
int QtManager::LiveModalDialogParents() { return static_cast<int>(ModalDialogParent::Live().size()); }

// ---------------------------------------------------------------- style and palette queries

bool QtManager::IsZUZStyleAware(QWidget* widget, bool* settled) {
  return WalkCachedProperty(widget, qVOADM::property::kSpectrumStyle, settled, nullptr);
}

void QtManager::MakeZUZStyleAware(QWidget* widget, bool aware) {
  if (!widget) return;
  widget->setProperty(qVOADM::property::kSpectrumStyle, aware);
  // An invalid value removes the property, which drops the answers that descendants cached under
  // the former setting. Settings made on a descendant directly are dropped too.
  for (QObject* child : widget->findChildren<QObject*>()) child->setProperty(qVOADM::property::kSpectrumStyle, QVariant());
  // A style set on the widget itself would outlast the change; null returns it to the
  // application's style.
  if (!aware && widget->testAttribute(Qt::WA_SetStyle)) widget->setStyle(nullptr);
  widget->ensurePolished();
}

bool QtManager::IsOnNonModalDialog(QWidget* widget, bool* settled) {
  return WalkCachedProperty(widget, qVOADM::property::kOnNonModalDialog, settled, &IsPaletteOrPopup);
}

bool QtManager::IsInDarkMode(QWidget* widget) {
  // Without a widget the scheme alone decides. A widget that is not style aware is never dark,
  // whatever the host's scheme is.
  return (!widget || IsZUZStyleAware(widget)) && QSpectrumStyle::IsInDarkMode();
}

QColor QtManager::GetControlColor(QWidget* widget, EControlColor which, bool enabled) {
  // A null widget is not style aware, so it gets the application's colours here, unlike in
  // IsInDarkMode.
  if (IsZUZStyleAware(widget)) return QSpectrumStyle::GetControlColor(widget, which, enabled);
  QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
  switch (which) {
    case kFrameColor:
      return QApplication::palette().color(group, QPalette::Mid);
    case kHighlightColor:
      return QApplication::palette().color(group, QPalette::Highlight);
    case kBackgroundColor:
      return QApplication::palette().color(group, QPalette::Window);
  }
  return QColor(Qt::black);
}

QPalette QtManager::GetPalette(QWidget* widget, EControlPalette which) {
  if (IsZUZStyleAware(widget)) return QSpectrumStyle::GetPalette(which);
  switch (which) {
    case kItemViewPalette:
    case kPopupPalette:
      return QApplication::palette("QAbstractItemView");
    case kTextFieldPalette:
      return QApplication::palette("QTextEdit");
    case kWindowPalette:
      break;
  }
  return QApplication::palette();
}

QPalette QtManager::GetPalette(QWidget* widget, const char* className) {
  if (IsZUZStyleAware(widget)) return QSpectrumStyle::GetPalette(widget, className);
  // The class name takes precedence over the widget when both are given.
  return className ? QApplication::palette(className) : QApplication::palette(widget);
}

QStyle* QtManager::CreateNativeStyleInstance(QObject* parent) {
  QStyle* style = QStyleFactory::create(QString::fromLatin1(kNativeStyleName));
  // Without a parent the caller owns the style. Qt returns null when it has no style of that name.
  if (style && parent) style->setParent(parent);
  return style;
}

QStyle* QtManager::CreateZUZStyleInstance(QObject* parent) {
  return parent ? new QSpectrumStyle(parent) : QSpectrumStyle::CreateInstance();
}

void QtManager::SetupUIColorScheme(double brightness) { QSpectrumStyle::SetupUIColorScheme(brightness); }

void QtManager::UpdateUIColorScheme() { QSpectrumStyle::UpdateAIUIColorScheme(); }

void QtManager::ForceRepolish(QWidget* widget) {
  if (!widget) return;
  QList<QWidget*> widgets{widget};
  widgets += widget->findChildren<QWidget*>();
  QList<QPair<QWidget*, QString>> sheets;
  for (QWidget* w : widgets) {
    // Style sheets come off first, because a widget with one answers style() with Qt's style sheet
    // wrapper and not with the style that is to be unpolished.
    if (!w->styleSheet().isEmpty()) {
      sheets.append({w, w->styleSheet()});
      w->setStyleSheet(QString());
    }
    if (w->testAttribute(Qt::WA_WState_Polished)) {
      w->style()->unpolish(w);
      // Clearing the flag makes Qt polish the widget again the next time it ensures polishing.
      w->setAttribute(Qt::WA_WState_Polished, false);
    }
  }
  QFont former = widget->font();
  // Clearing the font and setting it again makes Qt resolve it anew and pass it down to the
  // children.
  widget->setFont(QFont());
  widget->setFont(former);
  // The sheets return in the order they were collected, the outer widget first.
  for (const auto& [w, sheet] : sheets) w->setStyleSheet(sheet);
}

// ---------------------------------------------------------------- debug options

bool QtManager::IsDebugOptionEnabled(EDebugOption option) {
  switch (option) {
    case kDrawWidgetBorders:
      return gDrawBorders != nullptr;
    case kDisableAntialiasing:
      return QStyleSelector::sAntialiasingDisabled;
    case kNativeWindows:
      return gNativeWindows;
  }
  return false;
}

void QtManager::EnableDebugOption(EDebugOption option) {
  // An option that is already on is left alone; a second border helper would replace the pointer
  // to the first.
  if (IsDebugOptionEnabled(option)) return;
  switch (option) {
    case kDrawWidgetBorders: {
      // Has no parent, so it lives until DisableDebugOption deletes it, even when the application
      // is deleted in between.
      auto* helper = new DrawBordersHelper(nullptr);
      gDrawBorders = helper;
      for (QWidget* widget : QApplication::allWidgets()) widget->installEventFilter(helper);
      break;
    }
    case kDisableAntialiasing:
      QStyleSelector::sAntialiasingDisabled = true;
      break;
    case kNativeWindows:
      gNativeWindows = true;
      // The attribute affects widgets made from now on; the loop below converts those that already
      // exist.
      QCoreApplication::setAttribute(Qt::AA_NativeWindows, true);
      for (QWidget* widget : QApplication::allWidgets()) widget->setAttribute(Qt::WA_NativeWindow, true);
      break;
  }
  RepaintAll();
}

void QtManager::DisableDebugOption(EDebugOption option) {
  if (!IsDebugOptionEnabled(option)) return;
  switch (option) {
    case kDrawWidgetBorders:
      for (QWidget* widget : QApplication::allWidgets()) widget->removeEventFilter(gDrawBorders);
      // Schedules the repaint that wipes the borders, which is why this case returns and skips the
      // common one at the end.
      RepaintAll();
      delete gDrawBorders;
      gDrawBorders = nullptr;
      return;
    case kDisableAntialiasing:
      QStyleSelector::sAntialiasingDisabled = false;
      break;
    case kNativeWindows:
      gNativeWindows = false;
      QCoreApplication::setAttribute(Qt::AA_NativeWindows, false);
      for (QWidget* widget : QApplication::allWidgets()) widget->setAttribute(Qt::WA_NativeWindow, false);
      break;
  }
  RepaintAll();
}

void QtManager::TraceWidget(QWidget* widget) {
  // Does nothing while border drawing is off. Only the widget itself is hooked here; children
  // added later are picked up by the helper.
  if (gDrawBorders && widget) widget->installEventFilter(gDrawBorders);
}

}  // namespace VOADMQtManager
