/*
 * Operates a plug-in's Qt windows by sending mouse and key events to their widgets through QTest.
 * An event runs the plug-in's handlers at once, and these may delete the widget, so QPointer
 * guards are checked between the steps of a gesture. The functions that take an item first test
 * the live widget with Usable, then build on ClickAt and Key. Failures come back as false with the
 * reason in error, whereas a window that ends because of the last event of an action is no
 * failure.
 */
#include "kerbix/WindowInput.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include "kerbix/WindowItems.h"

namespace kerbix_host {
namespace windows {
namespace {

// A QPointer turns null when its widget is destroyed; a widget that is merely hidden does not
// count as gone.
bool Gone(const QPointer<QWidget>& target, const std::string& what, std::string& error) {
  if (target) return false;
  error = what + " went away before the user was done with it";
  return true;
}

// Press and release, or press, release, double click and release, as a mouse sends them.
bool ClickAt(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers, Click click, const std::string& what,
             std::string& error) {
  QPointer<QWidget> target(widget);
  QTest::mousePress(widget, Qt::LeftButton, modifiers, at);
  if (Gone(target, what, error)) return false;
  QTest::mouseRelease(widget, Qt::LeftButton, modifiers, at);
  // Nothing is checked after the last release, so a button whose click destroys its own window
  // still counts as pressed.
  if (click == Click::kSingle) return true;
  if (Gone(target, what, error)) return false;
  QTest::mouseDClick(widget, Qt::LeftButton, modifiers, at);
  if (Gone(target, what, error)) return false;
  QTest::mouseRelease(widget, Qt::LeftButton, modifiers, at);
  return true;
}

// Asks the widget itself and not the flags stored in the item, because input sent since the item
// was read may have hidden or disabled it.
bool Usable(const WindowItem& item, std::string& error) {
  if (!item.widget) {
    error = "the item '" + item.name + "' went away";
    return false;
  }
  if (!item.widget->isVisible()) {
    error = "the item '" + item.name + "' is hidden";
    return false;
  }
  if (!item.widget->isEnabled()) {
    error = "the item '" + item.name + "' is disabled";
    return false;
  }
  return true;
}

// Sends one key press and release to the widget; the key's text may be any character.
bool Key(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers, const std::string& what,
         std::string& error) {
  QPointer<QWidget> target(widget);
  QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
  // A widget lost to the key is a failure here, so the callers send a closing Return directly
  // through QTest instead.
  return !Gone(target, what, error);
}

// An editable combo box types into its inner line edit. One that is not editable has none, and the
// null result makes TypeInto refuse it.
QWidget* TextField(QWidget* widget) {
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit();
  return widget;
}

}  // namespace

bool PressItem(const WindowItem& item, Qt::KeyboardModifiers modifiers, Click click, std::string& error) {
  if (!Usable(item, error)) return false;
  return ClickAt(item.widget, item.widget->rect().center(), modifiers, click, "the item '" + item.name + "'", error);
}

bool PressEntry(QAbstractItemView* view, const QModelIndex& entry, Qt::KeyboardModifiers modifiers, Click click,
                std::string& error) {
  QPointer<QAbstractItemView> list(view);
  // Scrolling comes first because visualRect answers in viewport coordinates for the current
  // scroll position.
  view->scrollTo(entry);
  QRect place = view->visualRect(entry);
  if (!place.isValid() || !view->viewport()->rect().intersects(place)) {
    error = "the entry '" + EntryText(entry) + "' cannot be brought into view";
    return false;
  }
  // The click goes to the viewport, the child widget that receives an item view's mouse events and
  // whose coordinates visualRect uses.
  return ClickAt(view->viewport(), place.center(), modifiers, click, "the list", error);
}

bool TypeInto(const WindowItem& item, const QString& text, std::string& error) {
  if (!Usable(item, error)) return false;
  QWidget* field = TextField(item.widget);
  if (!field) {
    error = "the item '" + item.name + "' takes no typing";
    return false;
  }
  std::string what = "the field '" + item.name + "'";
  QPointer<QWidget> target(field);
  if (!ClickAt(field, field->rect().center(), Qt::NoModifier, Click::kSingle, what, error)) return false;
  // Keys are sent straight to the field and would arrive without focus too; this check refuses a
  // field in which a person could not type.
  if (!field->hasFocus()) {
    error = what + " does not take the focus when clicked";
    return false;
  }
  // The field's text is selected, so that the typing replaces it.
  bool multiLine = qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field);
  // Home and Shift+End reach only the ends of one line, so a field with several lines needs Ctrl+A
  // to select its whole text.
  if (multiLine) {
    if (!Key(field, Qt::Key_A, QString(), Qt::ControlModifier, what, error)) return false;
  } else {
    if (!Key(field, Qt::Key_Home, QString(), Qt::NoModifier, what, error)) return false;
    if (!Key(field, Qt::Key_End, QString(), Qt::ShiftModifier, what, error)) return false;
  }
  // One key press for each character, so that characters beyond the basic plane stay whole.
  for (int i = 0; i < text.size(); ++i) {
    // QString counts UTF-16 units. For "a" followed by one character beyond the basic plane the
    // size is 3: i = 0 sends one unit, i = 1 sends two and moves on to 2, and the loop then ends
    // at 3.
    int length = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    QString character = text.mid(i, length);
    i += length - 1;
    if (!Key(field, Qt::Key_unknown, character, Qt::NoModifier, what, error)) return false;
  }
  // Checked once more because Return is sent without Key: a field that vanishes on Return has done
  // its work.
  if (Gone(target, what, error)) return false;
  QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
  return true;
}

// A list gets a click on the entry itself. A drop-down list is opened with the mouse and then
// driven by keys.
bool ChooseEntry(const WindowItem& item, const std::string& entry, std::string& error) {
  if (!Usable(item, error)) return false;
  if (auto* view = qobject_cast<QAbstractItemView*>(item.widget.data())) {
    QModelIndex index = FindEntry(view, entry, error);
    if (!index.isValid()) {
      // FindEntry's error begins with "no entry" or with the ambiguous name, so the prefix turns
      // it into one sentence.
      error = "the list '" + item.name + "' has " + error;
      return false;
    }
    return PressEntry(view, index, Qt::NoModifier, Click::kSingle, error);
  }
  auto* combo = qobject_cast<QComboBox*>(item.widget.data());
  if (!combo) {
    error = "the item '" + item.name + "' is no list";
    return false;
  }
  QPointer<QWidget> target(combo);
  QModelIndex index = FindEntry(combo->view(), entry, error);
  if (!index.isValid()) {
    error = "the drop-down list '" + item.name + "' has " + error;
    return false;
  }
  // A click on the drop-down list (on its arrow when it takes typing) opens its entries; the
  // arrow keys go to the entry and Return picks it, as a click right after opening is ignored.
  QPoint at = combo->isEditable() ? QPoint(combo->width() - 4, combo->height() / 2) : combo->rect().center();
  if (!ClickAt(combo, at, Qt::NoModifier, Click::kSingle, "the drop-down list", error)) return false;
  if (Gone(target, "the drop-down list", error)) return false;
  QAbstractItemView* popup = combo->view();
  if (!popup->isVisible()) {
    error = "the drop-down list '" + item.name + "' did not open its entries";
    return false;
  }
  // The direction is worked out anew at each step, since the view may skip entries it does not let
  // become current. From row 0 to row 2 that is Down twice; with no current entry the row is -1
  // and the walk starts downwards. The step limit ends the loop when the entry cannot be reached.
  for (int step = 0; step <= combo->count() && popup->currentIndex().row() != index.row(); ++step) {
    bool down = popup->currentIndex().row() < index.row();
    if (!Key(popup, down ? Qt::Key_Down : Qt::Key_Up, QString(), Qt::NoModifier, "the drop-down list", error))
      return false;
  }
  if (popup->currentIndex().row() != index.row()) {
    error = "the entry '" + entry + "' of '" + item.name + "' cannot be reached";
    return false;
  }
  QTest::sendKeyEvent(QTest::Click, popup, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
  return true;
}

bool PressKey(QWidget* window, const std::string& key, std::string& error) {
  QString name = QString::fromStdString(key);
  Qt::Key code = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;
  QString text;
  // One character, or one surrogate pair, is sent as typed text; anything longer is read as a key
  // name.
  if (name.size() == 1 || (name.size() == 2 && name[0].isHighSurrogate())) {
    text = name;
    QKeySequence sequence(name);
    if (sequence.count() == 1) code = sequence[0].key();
  } else {
    QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    // Exactly one key combination is accepted. "Ctrl+S" gives the code S, the Ctrl modifier and no
    // text, while "Ctrl+K, Ctrl+C" holds two combinations and is refused.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
      error = "'" + key + "' is no key (try Return, Escape, Tab, Up, Down or a letter)";
      return false;
    }
    code = sequence[0].key();
    modifiers = sequence[0].keyboardModifiers();
    // The event carries its text separately from its key code, so the keys that stand for a
    // character need it supplied here.
    if (code == Qt::Key_Return) text = "\r";
    else if (code == Qt::Key_Escape) text = QString(QChar(0x1b));
    else if (code == Qt::Key_Tab) text = "\t";
    else if (code == Qt::Key_Space) text = " ";
  }
  // The key may end the window; that is no failure.
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  QTest::sendKeyEvent(QTest::Click, target, code, text, modifiers);
  return true;
}

void CloseAsEscape(QWidget* dialog) {
  QPointer<QWidget> target(dialog);
  // A dialog that is already hidden gets no key, so its handlers do not run a second time.
  if (!dialog->isVisible()) return;
  QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
  QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_Escape, QString(QChar(0x1b)), Qt::NoModifier);
  // A dialog may ignore Escape, or a focused child may consume it; hiding then takes it off the
  // screen. The guard comes first because Escape may have deleted the dialog.
  if (target && target->isVisible()) target->hide();
}

}  // namespace windows
}  // namespace kerbix_host
