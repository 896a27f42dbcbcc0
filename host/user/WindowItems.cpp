/*
 * Reads the widgets of Qt windows into flat lists of named items and finds windows, items and list
 * entries by the names a person would use. ReadItems lets Collect walk the widget tree in reading
 * order, then names each item from its own text, its tool tip or a label nearby, and numbers the
 * names that repeat. FindItem resolves a name by the same counting, so the two must change
 * together. Items are a snapshot: position, value and state are those at the time of reading.
 * WindowsReport writes the same data as JSON.
 */
#include "kerbix/WindowItems.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QFrame>
#include <QGroupBox>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <algorithm>
#include <map>

#include "WindowAutomation.h"

namespace kerbix_host {
namespace windows {

// The kinds and the property the toolkit marks its items with; a kind set there outranks what
// the widget's Qt class suggests.
using namespace kerbix_sdk;

namespace {

// The cast also fails for a QCoreApplication without widgets, so both a missing and a console
// application give null and the error.
QApplication* Application(std::string& error) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) error = "the plug-in has no Qt application: it has shown no window yet";
  return app;
}

// Markup is dropped so that a label written as "<b>Size</b>" is known as "Size".
QString Plain(const QString& text) {
  return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// "&Save" is shown as "Save"; "&&" as "&".
QString WithoutMnemonic(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    // Stepping over the first '&' copies the character after it unexamined: "R&&D" becomes "R&D".
    // A single '&' at the very end is dropped.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    else if (text[i] == '&') continue;
    out += text[i];
  }
  return out;
}

// A button with both icon and text counts as a text button, since its text can name it.
bool IsPicture(const QAbstractButton* button) { return button->text().isEmpty() && !button->icon().isNull(); }

// The item kind of a widget; empty for containers and Qt's own parts.
std::string KindOf(QWidget* w) {
  QVariant set = w->property(kItemKindProperty);
  if (set.isValid() && !set.toString().isEmpty()) return set.toString().toStdString();
  // Radio buttons and check boxes are abstract buttons as well, so they have to be tested before
  // the general case below.
  if (auto* b = qobject_cast<QRadioButton*>(w)) return IsPicture(b) ? kPictureRadioKind : kRadioKind;
  if (qobject_cast<QCheckBox*>(w)) return kToggleKind;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    // A push button that stays down is a toggle to the person, although its class is that of an
    // ordinary button.
    if (b->isCheckable()) return IsPicture(b) ? kPictureToggleKind : kToggleKind;
    return IsPicture(b) ? kPictureButtonKind : kButtonKind;
  }
  if (auto* l = qobject_cast<QLabel*>(w)) return (!l->pixmap().isNull() || l->movie()) ? kPictureLabelKind : kLabelKind;
  if (qobject_cast<QGroupBox*>(w)) return kGroupKind;
  if (qobject_cast<QComboBox*>(w)) return kDropDownKind;
  if (qobject_cast<QAbstractSpinBox*>(w)) return kNumericKind;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // Without a validator both casts give null and the field is a plain edit; an integer or
    // floating-point validator marks it as numeric.
    const QValidator* v = e->validator();
    return (qobject_cast<const QIntValidator*>(v) || qobject_cast<const QDoubleValidator*>(v)) ? kNumericKind : kEditKind;
  }
  if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return kEditKind;
  if (qobject_cast<QAbstractItemView*>(w)) return kListKind;
  // A scroll bar is also an abstract slider, but belongs to Qt's own parts.
  if (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w)) return kSliderKind;
  return "";
}

// Qt's helpers inside windows that no person names.
bool IsQtPart(QWidget* w) {
  if (qobject_cast<QScrollBar*>(w) || qobject_cast<QSizeGrip*>(w)) return true;
  // Frames drawn as a single line are separators between items.
  if (auto* f = qobject_cast<QFrame*>(w)) return f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine;
  return false;
}

// The toolkit's parent of a modal dialog over a window: a plain widget as large as the window that
// holds the dialog and draws nothing. No person sees it, and it is no row of the window's items.
bool HoldsOnlyDialogs(QWidget* w) {
  // A widget that has a kind of its own is an item whatever it holds, so it is never skipped.
  if (!KindOf(w).empty()) return false;
  bool holds = false;
  for (QObject* child : w->children()) {
    if (!child->isWidgetType()) continue;
    // One child widget that is not a dialog makes this a real container. A widget with no child
    // widgets returns false as well and can still become a custom item.
    if (static_cast<QWidget*>(child)->windowType() != Qt::Dialog) return false;
    holds = true;
  }
  return holds;
}

// Child windows do not count, matching Collect, which does not enter them.
bool HasChildWidgets(QWidget* w) {
  for (QObject* child : w->children())
    if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) return true;
  return false;
}

// Edit fields, lists and sliders have no text of their own. The empty result sends ReadItems on to
// the tool tip and then to a label nearby.
std::string OwnText(QWidget* w, const std::string& kind) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return Utf8(WithoutMnemonic(b->text()));
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (kind == kPictureLabelKind) return "";
    QString text = Plain(l->text());
    // QLabel treats '&' as a mnemonic only when it has a buddy. Without one, "R&D" is shown as
    // written and must stay whole.
    return Utf8(l->buddy() ? WithoutMnemonic(text) : text);
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) return Utf8(WithoutMnemonic(g->title()));
  return "";
}

// Null means the widget has no value, as with a plain push button or a label. A check box or
// checkable group box gives a boolean, a slider its integer, and fields their text.
nlohmann::ordered_json ValueOf(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (b->isCheckable()) return b->isChecked();
    return nullptr;
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->isCheckable() ? nlohmann::ordered_json(g->isChecked()) : nullptr;
  if (auto* c = qobject_cast<QComboBox*>(w)) return Utf8(c->currentText());
  // The text of a spin box includes its prefix and suffix, so a box showing "12 px" reports that
  // string and not the number 12.
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return Utf8(s->text());
  if (auto* e = qobject_cast<QLineEdit*>(w)) return Utf8(e->text());
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return Utf8(e->toPlainText());
  if (auto* e = qobject_cast<QTextEdit*>(w)) return Utf8(e->toPlainText());
  if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
    nlohmann::ordered_json chosen = nlohmann::ordered_json::array();
    if (QItemSelectionModel* selection = v->selectionModel()) {
      QModelIndexList rows = selection->selectedRows();
      // The selection model promises no order, so the rows are sorted to report the same selection
      // the same way each time.
      std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
      for (const QModelIndex& i : rows) chosen.push_back(EntryText(i));
    }
    return chosen;
  }
  if (auto* s = qobject_cast<QAbstractSlider*>(w)) return s->value();
  return nullptr;
}

// Reading order of sibling widgets: rows top to bottom, each row left to right. A widget joins
// the row of the first widget in it when its middle lies above that widget's bottom.
std::vector<QWidget*> InReadingOrder(std::vector<QWidget*> widgets) {
  // Sorting by top edge comes first because the row scan below compares each widget only with the
  // first of its row.
  std::stable_sort(widgets.begin(), widgets.end(),
                   [](QWidget* a, QWidget* b) { return a->geometry().top() < b->geometry().top(); });
  std::vector<QWidget*> out;
  size_t i = 0;
  while (i < widgets.size()) {
    // The first widget fixes the row's bottom, so a taller one further along cannot stretch the
    // row. A field at top 10 with height 20 has its bottom at 29; a label at top 12 with height 16
    // has its middle at 19 and joins it, and sorting by left edge then puts the label in front.
    int rowBottom = widgets[i]->geometry().bottom();
    size_t end = i + 1;
    while (end < widgets.size() && widgets[end]->geometry().center().y() <= rowBottom) ++end;
    std::stable_sort(widgets.begin() + static_cast<long>(i), widgets.begin() + static_cast<long>(end),
                     [](QWidget* a, QWidget* b) { return a->geometry().left() < b->geometry().left(); });
    out.insert(out.end(), widgets.begin() + static_cast<long>(i), widgets.begin() + static_cast<long>(end));
    i = end;
  }
  return out;
}

// Appends the items below parent depth first, so a container's items stand together in the list.
// The window is passed along unchanged because visibility and rectangles are measured against it
// and not against the parent.
void Collect(QWidget* parent, QWidget* window, std::vector<WindowItem>& items) {
  std::vector<QWidget*> children;
  for (QObject* child : parent->children())
    if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow() &&
        !HoldsOnlyDialogs(static_cast<QWidget*>(child)))
      children.push_back(static_cast<QWidget*>(child));
  for (QWidget* w : InReadingOrder(children)) {
    if (IsQtPart(w)) continue;
    std::string kind = KindOf(w);
    // A widget of unknown class without child widgets is taken for one the plug-in draws itself.
    // The class name is compared exactly: a bare QFrame is decoration, while a subclass of it
    // still counts.
    if (kind.empty() && !HasChildWidgets(w) && std::string(w->metaObject()->className()) != "QFrame")
      kind = kCustomKind;
    if (!kind.empty()) {
      WindowItem item;
      item.widget = w;
      item.kind = kind;
      item.text = OwnText(w, kind);
      item.value = ValueOf(w);
      item.enabled = w->isEnabled();
      // isVisibleTo finds a hidden container between the widget and the window, and the second
      // test covers a window that is itself hidden.
      item.visible = w->isVisibleTo(window) && window->isVisible();
      // Window coordinates let NamingLabel compare items that sit in different containers.
      item.rect = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
      item.base = !item.text.empty() ? item.text : Utf8(Plain(w->toolTip()));
      items.push_back(std::move(item));
    }
    // The walk enters only nameless containers and group boxes. The inner parts of a combo box or
    // spin box, such as its line edit, therefore do not appear as items of their own.
    if (kind.empty() || kind == kGroupKind) Collect(w, window, items);
  }
}

bool Names(const std::string& kind) { return kind == kLabelKind; }

// Whether another visible item lies inside the space between two rectangles.
bool SomethingBetween(const std::vector<WindowItem>& items, const WindowItem& label, const WindowItem& item,
                      const QRect& gap) {
  // A label that touches the item leaves an empty gap with no room for anything between.
  if (gap.isEmpty()) return false;
  for (const WindowItem& other : items) {
    // The label and the item are recognised by address, so both must be elements of this same
    // list. Group boxes are passed over because they enclose items and would block nearly any gap
    // inside them.
    if (&other == &label || &other == &item || !other.visible || other.kind == kGroupKind) continue;
    if (other.rect.intersects(gap)) return true;
  }
  return false;
}

// Whether a label stands on an item's row as a person reads it: beside the item's first line or
// its upper half (a label lower down beside a tall list belongs to a later row), or with the
// item beside the label (a label taller than the item).
bool OnRowOf(const QRect& label, const QRect& item) {
  // For a list at top 100 with height 200 the limit is 200: a label whose middle is at 108 is on
  // its row, one at 250 is not. For a field of height 20 beside a label of height 16 the limit is
  // 116.
  const int middle = label.center().y();
  if (middle >= item.top() && middle <= std::min(item.bottom(), item.top() + std::max(label.height(), item.height() / 2)))
    return true;
  return item.center().y() >= label.top() && item.center().y() <= label.bottom();
}

// The text of the label that names an item: its buddy, else the nearest label just before it on
// its row, else the nearest one just above it.
std::string NamingLabel(const std::vector<WindowItem>& items, const WindowItem& item) {
  // A buddy is the plug-in's own statement of what the label names, so it wins wherever the label
  // stands.
  for (const WindowItem& l : items)
    if (Names(l.kind) && l.visible && !l.text.empty())
      if (auto* label = qobject_cast<QLabel*>(l.widget.data()); label && label->buddy() == item.widget) return l.text;
  const WindowItem* before = nullptr;
  const WindowItem* above = nullptr;
  const QRect& r = item.rect;
  for (const WindowItem& l : items) {
    if (!Names(l.kind) || !l.visible || l.text.empty() || &l == &item) continue;
    const QRect& lr = l.rect;
    // The label may reach up to two pixels into the item and still count as standing before it.
    if (OnRowOf(lr, r) && lr.right() <= r.left() + 2) {
      // The gap is as tall as label and item together, so a third item standing anywhere between
      // them blocks the name. A label ending at 60 and an item starting at 70 leave the columns 61
      // to 69.
      QRect gap(QPoint(lr.right() + 1, std::min(lr.top(), r.top())), QPoint(r.left() - 1, std::max(lr.bottom(), r.bottom())));
      if (!SomethingBetween(items, l, item, gap) && (!before || lr.right() > before->rect.right())) before = &l;
    }
    bool overlaps = lr.left() < r.right() && lr.right() > r.left();
    // A label above must share some width with the item and lie within three label heights, with
    // the height taken as at least 12: a label 16 high reaches 48 pixels down, one 10 high reaches
    // 36.
    if (overlaps && lr.bottom() <= r.top() + 2 && r.top() - lr.bottom() <= 3 * std::max(lr.height(), 12)) {
      QRect gap(QPoint(std::max(lr.left(), r.left()), lr.bottom() + 1), QPoint(std::min(lr.right(), r.right()), r.top() - 1));
      if (!SomethingBetween(items, l, item, gap) && (!above || lr.bottom() > above->rect.bottom())) above = &l;
    }
  }
  // A label beside the item wins over one above it, even when the one above is closer.
  if (before) return before->text;
  if (above) return above->text;
  return "";
}

std::string Describe(const WindowItem& item) {
  return item.name + " (" + item.kind + " at " + std::to_string(item.rect.center().x()) + "," +
         std::to_string(item.rect.center().y()) + ")";
}

bool SplitNumber(const std::string& spec, std::string& base, int& number) {
  // Splitting at the last '#' allows names that contain one: "Layer#2#3" gives the base "Layer#2"
  // and the number 3.
  size_t hash = spec.rfind('#');
  if (hash == std::string::npos || hash == 0 || hash + 1 == spec.size()) return false;
  for (size_t i = hash + 1; i < spec.size(); ++i)
    if (spec[i] < '0' || spec[i] > '9') return false;
  // At most five digits are accepted, which keeps std::stoi within the range of int.
  if (spec.size() - hash > 6) return false;
  base = spec.substr(0, hash);
  number = std::stoi(spec.substr(hash + 1));
  // Numbers count from 1, so "#0" is refused. The outputs are already written by then and mean
  // nothing after a false result.
  return number > 0;
}

std::string List(const std::set<std::string>& kinds) {
  std::string out;
  for (const std::string& k : kinds) out += (out.empty() ? "" : ", ") + k;
  return out;
}

}  // namespace

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

std::string WindowTitle(QWidget* window) { return Utf8(window->windowTitle()); }

std::string WindowKind(QWidget* window) {
  // Modality is tested first because a modal dialog would also match the QDialog test below.
  if (window->isModal()) return "modal-dialog";
  if (window->windowType() == Qt::Tool) return "palette";
  if (qobject_cast<QDialog*>(window)) return "dialog";
  return "window";
}

std::vector<QWidget*> Windows() {
  std::vector<QWidget*> out;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen) continue;
    // A window the mouse passes through is a stand-in no person sees (a modal dialog's parent).
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
    bool titled = !w->windowTitle().trimmed().isEmpty();
    // Hidden windows are kept when they have a title, so the report can show them as not visible.
    // Hidden widgets without a title are left out.
    if (w->isVisible() || (titled && (type == Qt::Tool || type == Qt::Dialog || type == Qt::Window))) out.push_back(w);
  }
  return out;
}

QWidget* FindWindow(const std::string& title, std::string& error) {
  if (!Application(error)) return nullptr;
  // "front" is a reserved word for the active modal dialog and is not compared with any title.
  if (title == "front") {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) error = "no modal dialog is open";
    return modal;
  }
  std::vector<QWidget*> found;
  std::vector<std::string> shown;
  for (QWidget* w : Windows()) {
    if (!w->isVisible()) continue;
    shown.push_back("'" + WindowTitle(w) + "'");
    if (WindowTitle(w) == title) found.push_back(w);
  }
  if (found.size() == 1) return found.front();
  // Among windows with the same title the active modal dialog is taken, as it is the one that
  // accepts input. Otherwise the title is ambiguous and nothing is chosen.
  if (found.size() > 1) {
    QWidget* modal = QApplication::activeModalWidget();
    if (std::find(found.begin(), found.end(), modal) != found.end()) return modal;
    error = std::to_string(found.size()) + " windows are titled '" + title + "'";
    return nullptr;
  }
  error = "no window titled '" + title + "' is shown";
  if (!shown.empty()) {
    error += " (shown:";
    for (const std::string& s : shown) error += " " + s;
    error += ")";
  }
  return nullptr;
}

bool Reachable(QWidget* window, std::string& error) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == window || modal->isAncestorOf(window)) return true;
  // An application-modal dialog blocks every other window that gets this far. A window-modal one
  // blocks just the windows on its chain of parents: opened over a palette, it blocks that palette
  // but not an unrelated window.
  bool blocked = modal->windowModality() == Qt::ApplicationModal;
  for (QWidget* p = modal->parentWidget(); p && !blocked; p = p->parentWidget())
    blocked = p->window() == window;
  if (blocked) error = "the window '" + WindowTitle(window) + "' is blocked by the modal dialog '" + WindowTitle(modal) + "'";
  return !blocked;
}

std::vector<WindowItem> ReadItems(QWidget* window) {
  std::vector<WindowItem> items;
  Collect(window, window, items);
  // Naming needs the complete list, since a label may come after its item and others may lie
  // between. NamingLabel reads the labels' text and not base, so the names filled in here do not
  // influence each other.
  for (WindowItem& item : items)
    if (item.base.empty() && item.kind != kLabelKind && item.kind != kGroupKind) item.base = NamingLabel(items, item);
  // Numbers count visible items only: what a person sees.
  std::map<std::string, int> perBase, seenBase, seenKind;
  // Counted in full before any name is given, so the first of several namesakes gets its "#1" too.
  // A label "Width" and the field it names share a base: they become "Width#1" and "Width#2".
  for (const WindowItem& item : items)
    if (item.visible && !item.base.empty()) ++perBase[item.base];
  for (WindowItem& item : items) {
    // A hidden item keeps its bare name and takes no number, so hiding an item renumbers the ones
    // after it.
    if (!item.visible) {
      item.name = item.base.empty() ? item.kind : item.base;
      continue;
    }
    // The kind's counter advances for named items too, so a nameless third slider is numbered 3
    // and FindItem's count by kind arrives at the same item.
    int kindNumber = ++seenKind[item.kind];
    if (item.base.empty()) item.name = item.kind + "#" + std::to_string(kindNumber);
    else if (perBase[item.base] == 1) item.name = item.base;
    else item.name = item.base + "#" + std::to_string(++seenBase[item.base]);
  }
  return items;
}

// The result points into items and is valid only while that vector lives unchanged. On null, error
// holds the reason.
const WindowItem* FindItem(const std::vector<WindowItem>& items, const std::string& spec,
                           const std::set<std::string>& kinds, const std::string& command, QWidget* window,
                           std::string& error) {
  std::string where = " of window '" + WindowTitle(window) + "'";
  // Applied to an item already singled out by name or number: it passes the item through, or
  // explains why the command cannot use it.
  auto fits = [&](const WindowItem* item) -> const WindowItem* {
    if (!item->visible) {
      error = "the item '" + spec + "'" + where + " is hidden";
      return nullptr;
    }
    if (!kinds.count(item->kind)) {
      error = "the item '" + spec + "'" + where + " is a " + item->kind + "; " + command + " acts on " + List(kinds);
      return nullptr;
    }
    return item;
  };
  // A bare name: among the kinds the command acts on, exactly one visible item.
  std::vector<const WindowItem*> named, fitting;
  for (const WindowItem& item : items)
    if (item.base == spec) named.push_back(&item);
  for (const WindowItem* item : named)
    if (item->visible && kinds.count(item->kind)) fitting.push_back(item);
  // The command's kinds settle most namesakes: "Width" finds the field although its label has the
  // same base, provided the command does not act on labels.
  if (fitting.size() == 1) return fitting.front();
  if (fitting.size() > 1) {
    error = "'" + spec + "' names " + std::to_string(fitting.size()) + " items" + where + ":";
    for (const WindowItem* item : fitting) error += " " + Describe(*item);
    return nullptr;
  }
  // The name exists but nothing fits. A visible namesake is preferred, so that the error speaks of
  // a wrong kind before it says that an item is hidden.
  if (!named.empty()) {
    for (const WindowItem* item : named)
      if (item->visible) return fits(item);
    return fits(named.front());
  }
  // NAME#N, the N-th visible item of that name; else KIND#N, the N-th of that kind.
  std::string base;
  int number = 0;
  // Reached only when no item has the whole spec as its name, so an item really called "Layer 1#2"
  // wins over reading "#2" as a number.
  if (SplitNumber(spec, base, number)) {
    bool byName = false;
    // Hidden items count here as well: once any item bears the base as its name, the number is not
    // read as counting a kind.
    for (const WindowItem& item : items) byName = byName || item.base == base;
    int seen = 0;
    for (const WindowItem& item : items) {
      if (!item.visible || (byName ? item.base != base : item.kind != base)) continue;
      if (++seen == number) return fits(&item);
    }
    // The base is known but the number is too high, so the error gives the real count. An unknown
    // base falls through to the list of items below.
    if (byName || seen > 0) {
      error = "window '" + WindowTitle(window) + "' shows " + std::to_string(seen) + " items named '" + base + "'";
      if (!byName) error = "window '" + WindowTitle(window) + "' shows " + std::to_string(seen) + " items of kind " + base;
      return nullptr;
    }
  }
  error = "window '" + WindowTitle(window) + "' has no item '" + spec + "'";
  std::string known;
  for (const WindowItem& item : items)
    if (item.visible) known += (known.empty() ? "" : ", ") + item.name;
  if (!known.empty()) error += " (items: " + known + ")";
  return nullptr;
}

std::string EntryText(const QModelIndex& entry) {
  QString text = entry.data(Qt::DisplayRole).toString();
  // An entry that shows only a picture may still have an accessible text, which then serves as its
  // name.
  if (text.isEmpty()) text = entry.data(Qt::AccessibleTextRole).toString();
  return Utf8(text);
}

// Reads the first column of the rows directly under the view's root, so the position in the result
// is the row number FindEntry uses. A view without a model has no entries.
std::vector<std::string> EntryTexts(QAbstractItemView* view) {
  std::vector<std::string> out;
  QAbstractItemModel* model = view->model();
  if (!model) return out;
  for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
    out.push_back(EntryText(model->index(row, 0, view->rootIndex())));
  return out;
}

QModelIndex FindEntry(QAbstractItemView* view, const std::string& spec, std::string& error) {
  std::vector<std::string> texts = EntryTexts(view);
  std::vector<int> rows;
  for (int row = 0; row < static_cast<int>(texts.size()); ++row)
    if (texts[row] == spec) rows.push_back(row);
  std::string base;
  int number = 0;
  // The "#N" form is tried only when no entry has the spec as its exact text. With two entries
  // "Red", the spec "Red" is ambiguous and "Red#2" gives the second.
  if (rows.empty() && SplitNumber(spec, base, number)) {
    std::vector<int> named;
    for (int row = 0; row < static_cast<int>(texts.size()); ++row)
      if (texts[row] == base) named.push_back(row);
    // SplitNumber returns true only for numbers from 1 up, so number - 1 is a valid index here;
    // one beyond the namesakes leaves rows empty and ends in the error below.
    if (number <= static_cast<int>(named.size())) rows = {named[number - 1]};
  }
  if (rows.size() == 1) return view->model()->index(rows.front(), 0, view->rootIndex());
  if (rows.size() > 1) {
    error = "'" + spec + "' names " + std::to_string(rows.size()) + " entries: use '" + spec + "#1' to '" + spec + "#" +
            std::to_string(rows.size()) + "'";
    return QModelIndex();
  }
  error = "no entry '" + spec + "' (entries:";
  for (const std::string& t : texts) error += " '" + t + "'";
  error += ")";
  return QModelIndex();
}

namespace {

// The entries of a list or drop-down list as a person sees them: text, whether chosen, and the
// check box's state where the entry has one (null otherwise).
nlohmann::ordered_json EntriesOf(QWidget* w) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  QAbstractItemView* view = qobject_cast<QAbstractItemView*>(w);
  auto* combo = qobject_cast<QComboBox*>(w);
  if (combo) view = combo->view();
  if (!view || !view->model()) return out;
  QAbstractItemModel* model = view->model();
  for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
    QModelIndex index = model->index(row, 0, view->rootIndex());
    // For a drop-down list the combo box's own current entry counts, not the selection in its
    // popup view, which moves while a person browses.
    bool selected = combo ? combo->currentIndex() == row
                          : view->selectionModel() && view->selectionModel()->isSelected(index);
    // An invalid variant means the entry has no check box. A partly checked box differs from
    // Qt::Unchecked and so reports true.
    QVariant check = index.data(Qt::CheckStateRole);
    out.push_back(nlohmann::ordered_json{
        {"text", EntryText(index)},
        {"selected", selected},
        {"checked", check.isValid() ? nlohmann::ordered_json(check.toInt() != Qt::Unchecked) : nullptr}});
  }
  return out;
}

}  // namespace

nlohmann::ordered_json WindowsReport() {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (QWidget* w : Windows()) {
    nlohmann::ordered_json window;
    window["title"] = WindowTitle(w);
    window["kind"] = WindowKind(w);
    window["visible"] = w->isVisible();
    window["items"] = nlohmann::ordered_json::array();
    for (const WindowItem& item : ReadItems(w)) {
      window["items"].push_back(nlohmann::ordered_json{{"kind", item.kind},
                                                       {"name", item.name},
                                                       {"text", item.text},
                                                       {"value", item.value},
                                                       {"enabled", item.enabled},
                                                       {"visible", item.visible}});
      // The kind may have been set by property on another class of widget; EntriesOf then returns
      // an empty array.
      if ((item.kind == kListKind || item.kind == kDropDownKind) && item.widget)
        window["items"].back()["entries"] = EntriesOf(item.widget);
    }
    out.push_back(window);
  }
  return out;
}

}  // namespace windows
}  // namespace kerbix_host
