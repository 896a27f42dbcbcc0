/*
 * Turns Command-key presses into calls of the editing slots on the focused text field. An event
 * filter on the application picks the slot from the key, and EditTargetFor finds the widget to
 * call it on. With no matching key or no text field the event goes on as usual.
 */
#include "EditShortcutMonitor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace VOADMQtManager {
namespace {

class EditShortcutMonitor : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The system's Command key is Qt's Control modifier.
    if (!key->modifiers().testFlag(Qt::ControlModifier)) return false;
    const char* action = nullptr;
    switch (key->key()) {
      case Qt::Key_A:
        action = "selectAll";
        break;
      case Qt::Key_C:
        action = "copy";
        break;
      case Qt::Key_V:
        action = "paste";
        break;
      case Qt::Key_X:
        action = "cut";
        break;
      case Qt::Key_Z:
        action = key->modifiers().testFlag(Qt::ShiftModifier) ? "redo" : "undo";
        break;
      default:
        return false;
    }
    // The target comes from the focus widget, not from the watched object, which may be a window
    // or a parent the key is passing through.
    QWidget* target = EditTargetFor(QApplication::focusWidget());
    if (!target) return false;
    // The slot is called by name because the line edit and the two text edits share these names
    // but no base class that declares them.
    QMetaObject::invokeMethod(target, action, Qt::DirectConnection);
    // The key is consumed even if the slot had nothing to do, such as a copy without a selection.
    return true;
  }
};

}  // namespace

QWidget* EditTargetFor(QWidget* focus) {
  for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
      return widget;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      // A combo box that is not editable does not end the search; its parents are tried next.
      if (combo->isEditable() && combo->lineEdit()) return combo->lineEdit();
    } else if (qobject_cast<QAbstractSpinBox*>(widget)) {
      if (auto* edit = widget->findChild<QLineEdit*>()) return edit;
    }
  }
  return nullptr;
}

void installMacEditMonitor() {
  static EditShortcutMonitor* monitor = new EditShortcutMonitor();  // made once, kept for the process
  // Clears itself when the application is destroyed, so a new one is recognised even at the same
  // address.
  static QPointer<QCoreApplication> watched;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || watched == app) return;
  app->installEventFilter(monitor);
  watched = app;
}

}  // namespace VOADMQtManager
