// The job-script commands of the scripted user at the plug-in's windows, and the report's "windows".
#include <QAbstractItemView>
#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "ModalDialogServer.h"
#include "WindowAutomation.h"
#include "kerbix/WindowInput.h"
#include "kerbix/WindowItems.h"
#include "kerbix/Host.h"
#include "kerbix/CommandRows.h"
#include "kerbix/WindowUser.h"

namespace kerbix_host {
namespace {

using windows::WindowItem;

using Args = std::vector<std::string>;

namespace sdk = kerbix_sdk;
// The kinds ui-press may click. Edit fields, drop-downs and lists are left out; the entries of a
// list are reached through FindListEntry instead.
const std::set<std::string> kPressed = {sdk::kButtonKind,        sdk::kPictureButtonKind, sdk::kToggleKind,
                                        sdk::kPictureToggleKind, sdk::kRadioKind,         sdk::kPictureRadioKind,
                                        sdk::kLabelKind,         sdk::kPictureLabelKind,  sdk::kCustomKind};
const std::set<std::string> kTyped = {sdk::kEditKind, sdk::kNumericKind, sdk::kDropDownKind, sdk::kCustomKind};
const std::set<std::string> kChosen = {sdk::kDropDownKind, sdk::kListKind};

// The window a person can act on now, with its items as they stand.
QWidget* Window(const std::string& title, std::vector<WindowItem>* items, std::string& error) {
  QWidget* window = windows::FindWindow(title, error);
  if (!window || !windows::Reachable(window, error)) return nullptr;
  // Layouts settle before the user looks, as they do before the screen is drawn; the window the
  // user works in is the active one, as a click on it makes it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
  // Read last, because the layout pass and the activation above both run window code that can move
  // or change items.
  if (items) *items = windows::ReadItems(window);
  return window;
}

// An entry of one of the window's visible lists, for ui-press; false when no list has it.
bool FindListEntry(const std::vector<WindowItem>& items, const std::string& spec, QAbstractItemView*& view,
                   QModelIndex& entry, std::string& error) {
  std::string base = spec;
  // The last `#` counts: `A#B#2` is compared whole and as `A#B`, so a list takes part if it holds
  // either text. An entry whose own text contains `#` is therefore still found.
  size_t hash = spec.rfind('#');
  std::vector<std::pair<QAbstractItemView*, std::string>> lists;
  for (const WindowItem& item : items) {
    auto* list = qobject_cast<QAbstractItemView*>(item.widget.data());
    // The cast gives null for a widget that is gone or is no list. Hidden lists are passed over so
    // that they cannot make a visible entry ambiguous.
    if (!list || !item.visible) continue;
    for (const std::string& text : windows::EntryTexts(list))
      if (text == spec || (hash != std::string::npos && text == spec.substr(0, hash))) {
        lists.push_back({list, item.name});
        // One match is enough; going on would count a list with repeated texts twice and report it
        // as several lists.
        break;
      }
  }
  // Here error is untouched, and Press goes on to look for an item of that name.
  if (lists.empty()) return false;
  if (lists.size() > 1) {
    error = "'" + spec + "' is an entry of " + std::to_string(lists.size()) + " lists:";
    for (const auto& l : lists) error += " " + l.second;
    error += "; use ui-choose with the list's name";
    // True means only that the text belongs to lists, not that an entry was found: entry stays
    // invalid here, and the caller has to test it.
    return true;
  }
  view = lists.front().first;
  entry = windows::FindEntry(view, spec, error);
  // The message FindEntry left becomes the end of this sentence, after the list's name.
  if (!entry.isValid()) error = "the list '" + lists.front().second + "' has " + error;
  return true;
}

bool Press(Host&, const Args& args, std::ostream&, std::string& error) {
  Qt::KeyboardModifiers modifiers;
  windows::Click click = windows::Click::kSingle;
  // Run lets through two or three arguments, so args[2] exists only in this branch. An unknown
  // word leaves before any window is touched, with error empty, and the script is told the usage.
  if (args.size() == 3) {
    if (args[2] == "ctrl") modifiers = Qt::ControlModifier;
    else if (args[2] == "shift") modifiers = Qt::ShiftModifier;
    else if (args[2] == "double") click = windows::Click::kDouble;
    else return false;
  }
  std::vector<WindowItem> items;
  QWidget* window = Window(args[0], &items, error);
  if (!window) return false;
  bool named = false;
  // An item whose base name is the word takes precedence over list entries with the same text:
  // with a button `Add` and a list entry `Add`, the button is meant and the lists are not
  // searched.
  for (const WindowItem& item : items) named = named || item.base == args[1];
  if (!named) {
    QAbstractItemView* list = nullptr;
    QModelIndex entry;
    if (FindListEntry(items, args[1], list, entry, error))
      return entry.isValid() && windows::PressEntry(list, entry, modifiers, click, error);
  }
  // Also reached when neither an item's base name nor a list entry matched, so that FindItem gives
  // the reason for the failure.
  const WindowItem* item = windows::FindItem(items, args[1], kPressed, "ui-press", window, error);
  return item && windows::PressItem(*item, modifiers, click, error);
}

bool Type(Host&, const Args& args, std::ostream&, std::string& error) {
  std::vector<WindowItem> items;
  QWidget* window = Window(args[0], &items, error);
  if (!window) return false;
  const WindowItem* item = windows::FindItem(items, args[1], kTyped, "ui-type", window, error);
  // Script words are UTF-8 bytes; decoding them here makes a two-byte `é` arrive in the field as
  // one character.
  return item && windows::TypeInto(*item, QString::fromUtf8(args[2].data(), static_cast<int>(args[2].size())), error);
}

bool Choose(Host&, const Args& args, std::ostream&, std::string& error) {
  std::vector<WindowItem> items;
  QWidget* window = Window(args[0], &items, error);
  if (!window) return false;
  const WindowItem* item = windows::FindItem(items, args[1], kChosen, "ui-choose", window, error);
  return item && windows::ChooseEntry(*item, args[2], error);
}

bool Key(Host&, const Args& args, std::ostream&, std::string& error) {
  // No items are read, since the key goes to the window and not to a named item.
  QWidget* window = Window(args[0], nullptr, error);
  return window && windows::PressKey(window, args[1], error);
}

bool Screenshot(Host& host, const Args& args, std::ostream&, std::string& error) {
  // Looks the window up directly instead of through Window(), so a picture neither requires that
  // the user can act on the window nor changes which window is active.
  QWidget* window = windows::FindWindow(args[0], error);
  if (!window) return false;
  // Window() is bypassed, so pending layouts must be settled here, or the picture could show items
  // at their old places.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QPixmap picture = window->grab();
  if (picture.isNull()) {
    error = "the window '" + args[0] + "' could not be drawn";
    return false;
  }
  // The format is named outright, so the file is PNG whatever its extension.
  if (!picture.save(QString::fromStdString(args[1]), "PNG")) {
    error = "cannot write " + args[1];
    return false;
  }
  // Recorded only after the save succeeded, so a failed screenshot does not list a file.
  host.RecordFileWritten(args[1]);
  return true;
}

}  // namespace

std::vector<ScriptCommandRow> WindowUserCommandRows() {
  return {
      {"ui-press", 2, 3, "ui-press takes WINDOW ITEM [ctrl|shift|double]", false, Press, "WINDOW ITEM [ctrl|shift|double]",
       "the user clicks a button, toggle, radio, picture button, label or list entry of a window: a press and "
       "release at its middle, with Ctrl or Shift held, or a double click"},
      {"ui-type", 3, 3, "ui-type takes WINDOW ITEM TEXT", false, Type, "WINDOW ITEM TEXT",
       "the user clicks into the field, selects its text, types TEXT (any characters) and presses Return"},
      {"ui-choose", 3, 3, "ui-choose takes WINDOW ITEM ENTRY", false, Choose, "WINDOW ITEM ENTRY",
       "the user picks an entry of a drop-down list (opened with a click, the entry reached with the arrow keys, "
       "Return) or clicks it in a list box"},
      {"ui-key", 2, 2, "ui-key takes WINDOW KEY", false, Key, "WINDOW KEY",
       "the user presses a key in the window (`Return`, `Escape`, `Tab`, `Up`, `Down`, `Ctrl+A`, a letter)"},
      {"screenshot", 2, 2, "screenshot takes WINDOW FILE", false, Screenshot, "WINDOW FILE",
       "write the window as drawn now to a PNG file (listed in \"files\")"},
  };
}

void ServeModalDialogsToScripts() { windows::ServeModalDialogs(); }

void WindowsReport(nlohmann::ordered_json& report) { report["windows"] = windows::WindowsReport(); }

}  // namespace kerbix_host
