// The plug-in's windows and their items as a person reads them: windows by title, items by their
// own text, else their tip, else the label that names them, else their kind and place.
#pragma once
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

class QAbstractItemView;
class QModelIndex;

namespace kerbix_host {
namespace windows {

struct WindowItem {
  QPointer<QWidget> widget;
  std::string kind;   // button, picture-button, toggle, ... custom
  std::string base;   // own text, else tip, else the naming label's text; may be empty
  std::string name;   // the name the scripted user knows it by
  std::string text;   // its own text as shown
  nlohmann::ordered_json value;
  bool enabled = true;
  bool visible = true;
  QRect rect;  // in the window's coordinates
};

// The Qt application the plug-in made; null with a message when there is none.
QWidget* FindWindow(const std::string& title, std::string& error);
// Top-level windows a person may see or has seen: visible ones and hidden titled dialogs and
// palettes, in the order Qt lists them.
std::vector<QWidget*> Windows();
std::string WindowTitle(QWidget* window);
std::string WindowKind(QWidget* window);
// False with a message when a modal dialog in front keeps the user from the window.
bool Reachable(QWidget* window, std::string& error);

// The window's items in reading order, top to bottom and left to right, groups before their contents.
std::vector<WindowItem> ReadItems(QWidget* window);
// The item a command names, among the kinds it acts on; null with a message listing the
// candidates when none or several fit.
const WindowItem* FindItem(const std::vector<WindowItem>& items, const std::string& spec,
                           const std::set<std::string>& kinds, const std::string& command, QWidget* window,
                           std::string& error);

// What a person reads of an entry: its text, else its accessible name (a row that draws its
// name itself keeps it there).
std::string EntryText(const QModelIndex& entry);
// Entries of a list or drop-down list: the first column of its model, top-level rows.
std::vector<std::string> EntryTexts(QAbstractItemView* view);
// The entry of that text (ENTRY#N for the N-th of several); invalid with a message when none or several fit.
QModelIndex FindEntry(QAbstractItemView* view, const std::string& spec, std::string& error);

// "windows" of the report.
nlohmann::ordered_json WindowsReport();

std::string Utf8(const QString& text);

}  // namespace windows
}  // namespace kerbix_host
