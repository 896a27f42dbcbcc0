// What the scripted user does at a window, as real input events: mouse presses and releases at an
// item's middle, key presses, typed text. Every step checks that its target still exists.
#pragma once
#include <QModelIndex>
#include <QString>
#include <Qt>
#include <string>

class QAbstractItemView;
class QWidget;

namespace kerbix_host {
namespace windows {

struct WindowItem;

enum class Click { kSingle, kDouble };

// A click at the item's middle, with the modifiers held.
bool PressItem(const WindowItem& item, Qt::KeyboardModifiers modifiers, Click click, std::string& error);
// A click at the middle of a list's entry, scrolled into view first.
bool PressEntry(QAbstractItemView* view, const QModelIndex& entry, Qt::KeyboardModifiers modifiers, Click click,
                std::string& error);
// Clicks into the field, selects its text, types the text and presses Return.
bool TypeInto(const WindowItem& item, const QString& text, std::string& error);
// Opens the drop-down list and clicks the entry, or clicks the list box's entry.
bool ChooseEntry(const WindowItem& item, const std::string& entry, std::string& error);
// A key ("Return", "Escape", "Tab", "Up", "Ctrl+A", "a") pressed and let go in the window.
bool PressKey(QWidget* window, const std::string& key, std::string& error);
// Escape in the dialog; a dialog that stays open after it is hidden, which ends its loop.
void CloseAsEscape(QWidget* dialog);

}  // namespace windows
}  // namespace kerbix_host
