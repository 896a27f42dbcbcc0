// Preparing widgets for the Spectrum look: polish and unpolish, the focus colours of text fields,
// the native look of context menus, the hand-over of widgets to the Spectrum style, and the
// animation of busy progress bars.
#include <set>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSlider>
#include <QTabBar>
#include <QTimerEvent>
#include <QToolButton>

#include "ComboPopupDelegate.h"
#include "QSpectrumStyle.h"
#include "SpectrumMetrics.h"
#include "SpectrumStyleProperties.h"
#include "SpectrumWidgetKinds.h"

namespace VOADMQtManager {
namespace {

// Sets a widget up when Qt polishes it and follows it afterwards through an event filter. polish
// chooses palettes, focus policy, hover tracking and the popup delegate, and installs the filter
// on writable text inputs and progress bars. The filter then recolours fields as focus moves and
// registers or removes busy bars. All animated bars share one clock and one timer, which exist
// only while iAnimations has entries. RedirectStyle is a separate way in: it decides whether a
// widget should move to the shared master style and installs it.
bool TakesHover(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QSlider*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QTabBar*>(widget);
}

// Action, help and reset buttons fall to the default, as does an invalid role, so they keep the
// ordinary button body.
bool IsModalRole(QDialogButtonBox::ButtonRole role) {
  switch (role) {
    case QDialogButtonBox::AcceptRole:
    case QDialogButtonBox::RejectRole:
    case QDialogButtonBox::DestructiveRole:
    case QDialogButtonBox::YesRole:
    case QDialogButtonBox::NoRole:
    case QDialogButtonBox::ApplyRole:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Picks out context menus by their parent: a scroll area, a line edit, or the viewport of a scroll
// area. A menu without a parent counts as an ordinary one.
bool QSpectrumStyle::ShouldRetainNativeStyle(const QWidget* widget) {
  if (!qobject_cast<const QMenu*>(widget)) return false;
  QWidget* parent = widget->parentWidget();
  if (!parent) return false;
  if (qobject_cast<QAbstractScrollArea*>(parent) || qobject_cast<QLineEdit*>(parent)) return true;
  auto* area = qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
  // Comparing with viewport() leaves out the other children of a scroll area, such as its scroll
  // bars.
  return area && area->viewport() == parent;
}

void QSpectrumStyle::polish(QWidget* widget) {
  if (!widget) return;
  if (ShouldRetainNativeStyle(widget)) {
    // An application style that is itself a proxy is reused, and an instance is created only when
    // it is not.
    QStyle* native = qobject_cast<QProxyStyle*>(QApplication::style());
    if (!native) native = QtManager::CreateNativeStyleInstance(widget);
    if (native) {
      widget->setStyle(native);
      widget->setPalette(native->standardPalette());
      native->polish(widget);
    }
    // Leaves even when no native style was found, so these menus never receive the Spectrum
    // palettes or properties below.
    return;
  }

  // The steps from here on run from general to specific, and a later palette replaces an earlier
  // one. A menu is a window, so it gets the standard palette first and the popup palette after it.
  if (widget->isWindow() || IsPaletteDialog(widget)) {
    widget->setPalette(sStandardPalette);
    widget->setAutoFillBackground(true);
  }
  if (widget->inherits("QAbstractItemView") || widget->inherits("QScrollArea"))
    widget->setPalette(widget->inherits("QComboBoxListView") ? sPopupPalette : sViewPalette);
  else if (widget->inherits("QMenu"))
    widget->setPalette(sPopupPalette);

  // WA_SetPalette marks a palette set on the widget itself, and such a palette is kept for
  // writable fields and other widgets. A read-only field takes the view palette regardless.
  switch (TextInputKindOf(widget)) {
    case TextInputKind::kReadOnly:
      widget->setPalette(sViewPalette);
      break;
    case TextInputKind::kWritable:
      if (!widget->testAttribute(Qt::WA_SetPalette)) widget->setPalette(sStandardPalette);
      // Installing the same filter again does not double it, so a repeated polish is harmless
      // here.
      widget->installEventFilter(this);
      break;
    case TextInputKind::kNone:
      if (widget->style() != this && !widget->testAttribute(Qt::WA_SetPalette)) widget->setPalette(sStandardPalette);
      break;
  }

  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    // DrawButtonFrame reads this property for its thicker outline. It records the state at polish
    // time and does not follow later changes by itself.
    if (button->isDefault()) button->setProperty(style_property::kIsDefault, true);
    // Only a button already marked as modal is looked at, and its role in the box can take the
    // mark away: an accept button keeps it, a help button loses it.
    if (button->property(style_property::kIsModalButton).toBool()) {
      if (auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget()))
        button->setProperty(style_property::kIsModalButton, IsModalRole(box->buttonRole(button)));
    }
    // Comes after the role check so that the buttons of a progress dialog are modal in any case.
    if (button->parentWidget() && button->parentWidget()->inherits("QProgressDialog"))
      button->setProperty(style_property::kIsModalButton, true);
  }
  // Strong focus lets a button take focus by Tab and by click. Tool buttons, flat push buttons and
  // widgets on non-modal dialogs keep the policy they had.
  if (qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QToolButton*>(widget) &&
      !QtManager::IsOnNonModalDialog(widget)) {
    auto* push = qobject_cast<QPushButton*>(widget);
    if (!push || !push->isFlat()) widget->setFocusPolicy(Qt::StrongFocus);
  }
  // With WA_Hover Qt repaints the widget when the mouse enters or leaves, which the
  // State_MouseOver colours depend on.
  if (TakesHover(widget)) widget->setAttribute(Qt::WA_Hover, true);

  if (widget->inherits("QComboBoxListView")) {
    auto* view = static_cast<QAbstractItemView*>(widget);
    // A view does not own its delegate, so the old one has to be disposed of here. deleteLater
    // keeps it alive until control returns to the event loop, and the new delegate belongs to the
    // view.
    if (QAbstractItemDelegate* previous = view->itemDelegate()) previous->deleteLater();
    view->setItemDelegate(new ComboPopupDelegate(view));
    if (view->viewport() && view->viewport()->style() != this) view->viewport()->setStyle(this);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  }
  if (qobject_cast<QProgressBar*>(widget)) widget->installEventFilter(this);
  if (auto* grip = qobject_cast<QSizeGrip*>(widget)) grip->setFixedSize(grip->sizeHint());
}

// An invalid QVariant removes a dynamic property. Palettes, focus policy and the popup delegate
// stay as polish left them.
void QSpectrumStyle::unpolish(QWidget* widget) {
  if (!widget) return;
  if (auto* button = qobject_cast<QPushButton*>(widget))
    if (button->isDefault()) button->setProperty(style_property::kIsDefault, QVariant());
  if (TakesHover(widget)) widget->setAttribute(Qt::WA_Hover, false);
  widget->removeEventFilter(this);
  UnregisterFromAnimation(widget);
}

// Only observes: it returns false for every event, so the widget still handles each one itself.
bool QSpectrumStyle::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // The kind is asked again for each event, since a field can turn read-only after it was
      // polished.
      if (widget && TextInputKindOf(widget) == TextInputKind::kWritable)
        FocusEvent(widget, event->type() == QEvent::FocusIn);
      break;
    case QEvent::Hide:
    case QEvent::Destroy:
      if (widget) UnregisterFromAnimation(widget);
      break;
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::StyleChange:
      if (auto* bar = qobject_cast<QProgressBar*>(watched)) {
        // Equal bounds mean a busy bar: 0 to 0 registers, 0 to 100 unregisters. Testing on Paint
        // catches a range changed while the bar is visible.
        if (bar->minimum() == bar->maximum())
          RegisterForAnimation(bar);
        else
          UnregisterFromAnimation(bar);
      }
      break;
    default:
      break;
  }
  return false;
}

// Recolours the field, passes the colours to its descendants and swaps their icons.
bool QSpectrumStyle::FocusEvent(QWidget* widget, bool focusIn) {
  QWidget* target = widget;
  // Inside a SearchField the input sits two levels down, and the whole composite has to change
  // colour, so the grandparent becomes the target.
  if (QWidget* parent = widget->parentWidget())
    if (QWidget* grand = parent->parentWidget())
      if (InheritsClass(grand, "SearchField")) target = grand;

  QPalette palette = target->palette();
  if (focusIn) {
    // Only the Active group changes. The Inactive group keeps the resting colours, and the
    // focus-out branch copies them back from there.
    palette.setColor(QPalette::Active, QPalette::Base, sEditActiveBgColor);
    palette.setColor(QPalette::Active, QPalette::Text, sEditActiveFgColor);
  } else {
    palette.setBrush(QPalette::Active, QPalette::Base, palette.brush(QPalette::Inactive, QPalette::Base));
    palette.setBrush(QPalette::Active, QPalette::Text, palette.brush(QPalette::Inactive, QPalette::Text));
  }
  target->setPalette(palette);

  const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
  for (QWidget* child : target->findChildren<QWidget*>()) {
    QPalette own = child->palette();
    bool changed = false;
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text}) {
      bool sets = false;
      // A child that has neither role set in its own palette is skipped altogether, icon included.
      for (QPalette::ColorGroup group : groups) sets = sets || own.isBrushSet(group, role);
      if (!sets) continue;
      for (QPalette::ColorGroup group : groups) own.setBrush(group, role, palette.brush(group, role));
      changed = true;
    }
    if (!changed) continue;
    child->setPalette(own);

    QVariant next = child->property(focusIn ? style_property::kActiveInputIcon : style_property::kInactiveInputIcon);
    // A pixmap also converts to QIcon, so the type itself is tested as well.
    if (!next.canConvert<QIcon>() || next.typeId() != QMetaType::QIcon) continue;
    QIcon icon = next.value<QIcon>();
    // A null icon must not blank the child on focus-in. On the way out it is accepted, because the
    // child may have shown no icon before.
    if (focusIn && icon.isNull()) continue;
    QIcon previous;
    QVariant current = child->property("icon");
    if (current.typeId() == QMetaType::QIcon) {
      previous = current.value<QIcon>();
      child->setProperty("icon", icon);
    } else {
      QVariant pixmap = child->property("pixmap");
      if (pixmap.typeId() != QMetaType::QPixmap) continue;
      previous = QIcon(pixmap.value<QPixmap>());
      child->setProperty("pixmap", icon.pixmap(child->size(), QIcon::Normal, QIcon::Off));
    }
    // The resting icon is stored only while the field has focus. Once it is put back the property
    // is removed, so a second focus-out finds nothing to restore.
    if (focusIn)
      child->setProperty(style_property::kInactiveInputIcon, previous);
    else
      child->setProperty(style_property::kInactiveInputIcon, QVariant());
  }
  return false;
}

// ---------------------------------------------------------------- hand-over to the Spectrum style

QStyle* QSpectrumStyle::RedirectStyle(QWidget* widget, QStyle* style, bool* resolved) {
  // Stands in for the caller's flag when resolved is null, so the code below can write to done
  // without a check.
  bool ignored = false;
  bool& done = resolved ? *resolved : ignored;
  done = false;
  if (!style) style = widget ? widget->style() : QApplication::style();
  if (!style) {
    done = true;
    return nullptr;
  }
  // A null result with done set means that the style is already a Spectrum one and nothing needs
  // redirecting.
  if (style == sMasterInstance || dynamic_cast<QSpectrumStyle*>(style)) {
    done = true;
    return nullptr;
  }
  // The call receives the address of done and can settle the flag itself, as nothing else sets it
  // on this return.
  if (!QtManager::IsZUZStyleAware(widget, &done)) return nullptr;

  QStyle* current = widget ? widget->style() : style;
  QProxyStyle* proxyOfGiven = nullptr;
  // Falling back to the application style can lead to a style already met, and the set ends the
  // walk there.
  std::set<QStyle*> visited;
  while (current && visited.insert(current).second) {
    auto* proxy = qobject_cast<QProxyStyle*>(current);
    if (!proxy) break;
    // Remembers the proxy directly around the given style: in a chain A, B, style, that is B.
    if (proxy->baseStyle() == style) proxyOfGiven = proxy;
    current = proxy->baseStyle();
    if (!current) current = QApplication::style();
  }
  if (dynamic_cast<QSpectrumStyle*>(current)) {
    done = true;
    return nullptr;
  }
  QSpectrumStyle* master = sMasterInstance ? sMasterInstance : new QSpectrumStyle(static_cast<QObject*>(qApp));
  // Exchanging the base beneath an existing proxy keeps the proxy's own overrides in force, and
  // the widget's style pointer stays the same.
  if (proxyOfGiven) {
    proxyOfGiven->setBaseStyle(master);
  } else if (auto* box = qobject_cast<QDialogButtonBox*>(widget)) {
    // A button box lays its buttons out again on a style change, which can show hidden ones, so
    // they are noted first and hidden afterwards. isHidden() is used because buttons of a box not
    // yet on screen are invisible without being hidden.
    QList<QAbstractButton*> hidden;
    for (QAbstractButton* button : box->buttons())
      if (button->isHidden()) hidden.append(button);
    box->setStyle(master);
    for (QAbstractButton* button : hidden) button->hide();
  } else if (widget) {
    widget->setStyle(master);
  }
  done = true;
  return master;
}

// ---------------------------------------------------------------- animation

void QSpectrumStyle::RegisterForAnimation(QWidget* widget) {
  // A widget already present keeps its start time. Without this test each Paint event of a busy
  // bar would set its animation back to zero.
  if (!widget || iAnimations.contains(widget)) return;
  if (!iAnimationClock) {
    iAnimationClock = new QElapsedTimer();
    iAnimationClock->start();
    iAnimationTimer = startTimer(spectrum_metric::kAnimationInterval, Qt::CoarseTimer);
  }
  // Start times are readings of the shared clock: registered at 5000 and asked at 5400, a widget
  // has run for 400 ms.
  iAnimations.insert(widget, Animation{widget, iAnimationClock->elapsed()});
}

void QSpectrumStyle::UnregisterFromAnimation(QWidget* widget) {
  // Goes on only if an entry was really removed and it was the last one, so other bars keep the
  // clock running.
  if (!iAnimations.remove(widget) || !iAnimations.isEmpty()) return;
  delete iAnimationClock;
  iAnimationClock = nullptr;
  if (iAnimationTimer) killTimer(iAnimationTimer);
  iAnimationTimer = 0;
}

qint64 QSpectrumStyle::GetAnimationTime(const QWidget* widget) const {
  if (!iAnimationClock) return 0;
  auto found = iAnimations.constFind(widget);
  return found == iAnimations.constEnd() ? 0 : iAnimationClock->elapsed() - found->start;
}

// Each tick asks for a repaint of the registered widgets, and the drawing then reads its phase
// from GetAnimationTime. Timers with another id belong to the base class.
void QSpectrumStyle::timerEvent(QTimerEvent* event) {
  if (iAnimationClock && event->timerId() == iAnimationTimer) {
    for (const Animation& animation : std::as_const(iAnimations))
      if (animation.widget) animation.widget->update();
    event->accept();
    return;
  }
  QCommonStyle::timerEvent(event);
}

}  // namespace VOADMQtManager
