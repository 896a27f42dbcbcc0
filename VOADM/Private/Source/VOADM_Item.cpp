/*
 * Implements what items have in common on top of the QWidget that GetWidget() returns: text,
 * visibility, focus, geometry and messages to the dialog. The widget holds nearly all the state;
 * the item adds its parent, its type and the unlocalised text. Text setters end in SetTextInt,
 * which picks the Qt setter by widget class, and geometry setters end in SetBoundsRect, which
 * applies the rectangle and then notifies. The dialog is looked up through the parent each time it
 * is needed, so an item whose parent has gone gets null instead of a stale pointer.
 */
#include "VOADM_Item.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolButton>

#include "IADMDrawer.h"
#include "Loc.h"
#include "PluginKeyForwardBlocker.h"
#include "UTF8FS.h"
#include "VOADMQtManager.h"
#include "VOADM_Assert.h"
#include "VOADM_Dialog.h"
#include "VOADM_Hooks.h"
#include "VOADM_ItemParent.h"
#include "VOADM_Properties.h"
#include "VOADM_RadioGroup.h"
#include "VOADM_Tracker.h"
#include "VOADM_Translate.h"

namespace qVOADM {

namespace internal {

QObject* VOADM_ItemBase::GetQObject() { return GetWidget(); }

QWidget* WidgetOf(VOADM_ItemParent* parent) { return parent ? parent->GetWidget() : nullptr; }

}  // namespace internal

namespace {

// A radio group is no widget: its buttons belong to the group's own parent.
VOADM_ItemParent* OwningParent(VOADM_ItemParent* parent) {
  // A null parent fails the cast and comes back as null, which leaves the report to the
  // constructor's assert.
  if (auto* group = dynamic_cast<VOADM_RadioGroup*>(parent)) return group->GetParent();
  return parent;
}

// The caller owns the result and must free it with delete[]. Null stays null, while an empty
// string gives a one-byte copy.
char* HeapCopy(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  // The extra byte is the terminating 0.
  std::memcpy(copy, text, n + 1);
  return copy;
}

}  // namespace

// The member initialisers run before the assert, so OwningParent has to cope with a null parent.
VOADM_Item::VOADM_Item(VOADM_ItemParent* iParent, ADMItemType type) : fParent(OwningParent(iParent)), fType(type) {
  VOADM_ASSERT_AT(iParent, "iParent", "Item.cpp", 54);
}

// The pointer is null or comes from HeapCopy's new[], so delete[] fits both cases.
VOADM_Item::~VOADM_Item() { delete[] iUnlocalizedText; }

// A parent that is going has no dialog to give.
VOADM_Dialog* VOADM_Item::GetVODialog() {
  // IsAlive only looks the address up in the set of live parents, so fParent is not dereferenced
  // until it is known to exist.
  return VOADM_ItemParent::IsAlive(fParent) ? fParent->GetVODialog() : nullptr;
}

// Moves the item to another parent inside the same dialog. The dialog is compared while fParent
// still names the old parent, so fParent is replaced last.
void VOADM_Item::SetVOParent(VOADM_ItemParent* parent) {
  VOADM_ASSERT_AT(parent && parent->GetWidget() && parent->GetVODialog() == GetVODialog(),
                  "parent && parent->GetWidget() && parent->GetVODialog() == GetVODialog()", "Item.cpp", 67);
  QWidget* widget = GetWidget();
  if (widget) {
    // Read before setParent, because QWidget::setParent hides the widget. The attribute tells a
    // widget that was hidden on purpose from one that has merely not been shown yet; only the
    // first must stay hidden.
    bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->setParent(parent->GetWidget());
    if (!hidden) widget->show();
  }
  fParent = parent;
}

void VOADM_Item::SetItemKind(const char* kind) {
  if (QWidget* widget = GetWidget()) widget->setProperty(property::kItemKind, QString::fromLatin1(kind));
}

// In this base version only a user change reaches the dialog. Other kinds, such as the bounds
// change that SetBoundsRect sends, end here.
void VOADM_Item::Notify(IADMNotifier& notifier) {
  if (!notifier.IsNotifierType(kADMUserChangedNotifier)) return;
  if (VOADM_Dialog* dialog = GetVODialog()) dialog->OnItemChanged(this);
}

// Texts

void VOADM_Item::SetTipString(const char* text, bool localise, bool richText) {
  if (QWidget* widget = GetWidget()) widget->setToolTip(internal::Translate(text, localise, this, richText ? 1 : 0));
}

void VOADM_Item::SetText(const char* text, bool localise, bool resize) {
  // The new text is copied before anything else happens: it may be our own unlocalised text or
  // a translation in a static buffer that the next translation overwrites.
  std::unique_ptr<char[]> copy(HeapCopy(text));
  const char* shown = copy.get();
  if (localise && shown) shown = LocTranslate(nullptr, shown, false);
  // SetTextInt throws for a widget that takes no text. In that case the copy frees itself and the
  // previous unlocalised text stays in place.
  SetTextInt(QString::fromUtf8(shown ? shown : ""));
  delete[] iUnlocalizedText;
  // The item takes over the copy. A null text leaves null here, which GetText and GetTextLength
  // treat as empty.
  iUnlocalizedText = copy.release();
  if (resize) ResizeToBestSize();
}

// UTF-16 text is shown as given, so the caller must not ask for a translation. The text is read up
// to its terminating 0, and null shows as empty.
void VOADM_Item::SetTextW(const char16_t* text, bool localise, bool resize) {
  VOADM_ASSERT_AT(localise == false, "localize == false", "Item.cpp", 129);
  SetTextInt(text ? QString::fromUtf16(text) : QString());
  if (resize) ResizeToBestSize();
}

// The localised text is what the widget shows now, including what the user typed; the other is the
// string last passed to SetText. The size counts bytes and includes the terminating 0.
void VOADM_Item::GetText(char* buffer, size_t size, bool localized) {
  if (localized) {
    voadm_strncpy_utf8(buffer, GetTextInt(), size);
    return;
  }
  if (iUnlocalizedText) {
    // The buffer must have room for the terminator too: for "Edit", a size of 5 passes and 4 does
    // not.
    VOADM_ASSERT_AT((unsigned)size > std::strlen(iUnlocalizedText), "(unsigned)maxsize > strlen( iUnlocalizedText )",
                    "Item.cpp", 176);
    voadm_strncpy_utf8(buffer, iUnlocalizedText, size);
  } else {
    voadm_strncpy(buffer, "", size);
  }
}

void VOADM_Item::GetTextW(char16_t* buffer, int32_t count, bool localized) {
  VOADM_ASSERT_AT(localized == true, "localized==true", "Item.cpp", 198);
  if (!buffer || count < 1) return;  // no place to write even the terminating 0
  QString text = GetTextInt();
  // The count is in UTF-16 units and includes the terminator. "Hello" with a count of 4 gives n =
  // 4: three units are copied and buffer[3] becomes 0. With a count of 10, n is 6 and the whole
  // text fits.
  int32_t n = std::min<int32_t>(static_cast<int32_t>(text.size()) + 1, count);
  for (int32_t i = 0; i < n - 1; ++i) buffer[i] = static_cast<char16_t>(text.at(i).unicode());
  buffer[n - 1] = 0;
}

// Counts UTF-8 bytes without the terminator, so a buffer for GetText needs one more. An "é" counts
// as 2 here but as 1 in GetTextLengthW, which counts UTF-16 units.
size_t VOADM_Item::GetTextLength(bool localized) {
  if (localized) return static_cast<size_t>(GetTextInt().toUtf8().size());
  return iUnlocalizedText ? std::strlen(iUnlocalizedText) : 0;
}

size_t VOADM_Item::GetTextLengthW(bool localized) {
  VOADM_ASSERT_AT(localized == true, "localized == true", "Item.cpp", 225);
  return static_cast<size_t>(GetTextInt().size());
}

// Each cast gives null for a null widget, so a missing widget ends at the empty string, as does a
// class without text. SetTextInt throws in the same two cases.
QString VOADM_Item::GetTextInt() {
  QWidget* widget = GetWidget();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->toPlainText();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->toPlainText();
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  // A spin box's text includes its prefix and suffix.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->text();
  return QString();
}

void VOADM_Item::SetTextInt(const QString& text) {
  QWidget* widget = GetWidget();
  // Setting a text is never the user's change.
  QSignalBlocker blocker(widget);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->setText(text);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->setText(text);
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->setPlainText(text);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->setPlainText(text);
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->setTitle(text);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    // Names, paths and translations come from outside: shown as they are, never as markup,
    // unless the label kind chose rich text itself.
    if (label->textFormat() == Qt::AutoText) label->setTextFormat(Qt::PlainText);
    return label->setText(text);
  }
  // Changes only the edit field of an editable combo box; the list and its selection stay as they
  // are.
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->setEditText(text);
  if (qobject_cast<QAbstractSpinBox*>(widget)) {
    // The interface is reached by a cross-cast from the widget. A spin box that does not implement
    // it falls through to the throw below.
    if (auto* numeric = dynamic_cast<internal::NumericTextTarget*>(widget)) {
      numeric->SetTextKeepModified(text);
      numeric->ClearModified();
      return;
    }
  }
  throw std::runtime_error("Call to SetTextInt() failed!");
}

// Measures in the widget's current font without changing anything; -1 means there was nothing to
// measure. The width is that of the drawn shape, which can differ from the text's advance.
int32_t VOADM_Item::GetTextBoundsWidth(const char* text) {
  QWidget* widget = GetWidget();
  if (!text || !widget) return -1;
  return QFontMetrics(widget->font()).boundingRect(QString::fromUtf8(text)).width();
}

void VOADM_Item::SetFont(ADMFont font) {
  QWidget* widget = GetWidget();
  if (!widget) return;
  // The default font is no font of its own: it is resolved here by the kind of dialog the widget
  // is on.
  if (font == kADMDefaultFont)
    font = VOADMQtManager::QtManager::IsOnNonModalDialog(widget) ? kADMPaletteFont : kADMDialogFont;
  // ADM2QtFont works on a copy of the widget's present font, which is then set as a whole.
  QFont shown = widget->font();
  IADMDrawer::ADM2QtFont(font, shown);
  widget->setFont(shown);
  // A new font changes the size hint, so the item is fitted again.
  ResizeToBestSize();
}

void VOADM_Item::SetTextAndDefaultFont(const char* text, bool localise) {
  // No resize here: SetFont does it once the new font is in place, when the size hint is right.
  SetText(text, localise, false);
  SetFont(kADMDefaultFont);
}

// Showing, focus, input

void VOADM_Item::Show(bool show) {
  if (QWidget* widget = GetWidget()) widget->setVisible(show);
}

bool VOADM_Item::IsVisible() {
  QWidget* widget = GetWidget();
  // Tells whether the item is meant to be seen, not whether it is on screen. An item in a dialog
  // that has not opened yet counts as visible unless it was hidden explicitly.
  return widget && !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void VOADM_Item::Activate(bool activate) {
  QWidget* widget = GetWidget();
  if (!widget) return;
  // A widget that accepts no focus goes to the else branch even when it is to be activated.
  if (activate && widget->focusPolicy() != Qt::NoFocus) widget->setFocus(Qt::OtherFocusReason);
  else widget->clearFocus();
}

bool VOADM_Item::IsActive() {
  QWidget* widget = GetWidget();
  return widget && widget->hasFocus();
}

void VOADM_Item::Invalidate() {
  if (QWidget* widget = GetWidget()) widget->update();
}

bool VOADM_Item::Track(IADMTracker&) { return true; }

// The default look is the widget's own painting; the drawer adds nothing to it.
void VOADM_Item::Draw(IADMDrawer& drawer) { drawer.DrawDefault(); }

void VOADM_Item::Enable(bool enable) {
  if (QWidget* widget = GetWidget()) widget->setEnabled(enable);
}

bool VOADM_Item::IsEnabled() {
  QWidget* widget = GetWidget();
  return widget && widget->isEnabled();
}

void VOADM_Item::SetHasRollOverProperty(bool rollOver) {
  // Only tool buttons have this look; other widgets ignore the request.
  if (auto* button = qobject_cast<QToolButton*>(GetWidget())) button->setAutoRaise(rollOver);
}

// Geometry

void VOADM_Item::GetBoundsRect(IADMRect& rect) {
  QWidget* widget = GetWidget();
  if (!widget) {
    rect = IADMRect{};
    return;
  }
  QRect geometry = widget->geometry();
  // Right and bottom lie just past the last pixel, while QRect::right() names the last pixel
  // itself. For left 10 and width 100 this gives 110, where QRect::right() would give 109.
  rect = IADMRect{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                  geometry.top() + geometry.height()};
}

void VOADM_Item::SetBoundsRect(const IADMRect& rect) {
  if (QWidget* widget = GetWidget()) widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  // Sent on every call, even when the rectangle is unchanged or there is no widget.
  IADMNotifier notifier(kADMBoundsChangedNotifier);
  Notify(notifier);
}

void VOADM_Item::GetBestSize(AIPoint* size) {
  if (!size) return;
  QWidget* widget = GetWidget();
  QSize hint = widget ? widget->sizeHint() : QSize(0, 0);
  *size = AIPoint{hint.width(), hint.height()};
}

void VOADM_Item::GetLocalRect(IADMRect& rect) {
  QWidget* widget = GetWidget();
  rect = widget ? IADMRect{0, 0, widget->width(), widget->height()} : IADMRect{};
}

void VOADM_Item::GetLocalBoundsRect(IADMRect& rect) {
  QWidget* widget = GetWidget();
  if (!widget) {
    rect = IADMRect{};
    return;
  }
  // In the widget's own coordinates, without the frame and contents margins that GetLocalRect
  // includes.
  QRect contents = widget->contentsRect();
  rect = IADMRect{contents.left(), contents.top(), contents.left() + contents.width(),
                  contents.top() + contents.height()};
}

namespace {
IADMRect BoundsOf(VOADM_Item& item) {
  IADMRect rect;
  item.GetBoundsRect(rect);
  return rect;
}
}  // namespace

int32_t VOADM_Item::Width() { return BoundsOf(*this).Width(); }
int32_t VOADM_Item::Height() { return BoundsOf(*this).Height(); }
int32_t VOADM_Item::Left() { return BoundsOf(*this).left; }
int32_t VOADM_Item::Top() { return BoundsOf(*this).top; }
int32_t VOADM_Item::Right() { return BoundsOf(*this).right; }
int32_t VOADM_Item::Bottom() { return BoundsOf(*this).bottom; }

void VOADM_Item::GetSize(int32_t& width, int32_t& height) {
  IADMRect bounds = BoundsOf(*this);
  width = bounds.Width();
  height = bounds.Height();
}

// The top-left corner stays and the right and bottom edges move.
void VOADM_Item::Size(int32_t width, int32_t height) {
  IADMRect bounds = BoundsOf(*this);
  SetBoundsRect(IADMRect{bounds.left, bounds.top, bounds.left + width, bounds.top + height});
}

void VOADM_Item::SetWidth(int32_t width) { Size(width, Height()); }
void VOADM_Item::SetHeight(int32_t height) { Size(Width(), height); }

void VOADM_Item::Move(int32_t x, int32_t y, bool relative) {
  IADMRect bounds = BoundsOf(*this);
  // An absolute target is turned into a shift, so the size is kept: with left at 20, Move to x =
  // 50 shifts by 30.
  SetBoundsRect(relative ? bounds.Shifted(x, y) : bounds.Shifted(x - bounds.left, y - bounds.top));
}

void VOADM_Item::SetLeft(int32_t x) { Move(x, Top()); }
void VOADM_Item::SetTop(int32_t y) { Move(Left(), y); }

// Moves one edge and so changes the width, unlike SetLeft, which moves the whole item. From
// 10..110, SetRight(150) gives 10..150, while SetLeft(20) gives 20..120.
void VOADM_Item::SetRight(int32_t x) {
  IADMRect bounds = BoundsOf(*this);
  bounds.right = x;
  SetBoundsRect(bounds);
}

void VOADM_Item::SetBottom(int32_t y) {
  IADMRect bounds = BoundsOf(*this);
  bounds.bottom = y;
  SetBoundsRect(bounds);
}

void VOADM_Item::AdjustSize(int32_t dw, int32_t dh) {
  // Returning early also avoids a bounds notification for no change.
  if (dw == 0 && dh == 0) return;
  IADMRect bounds = BoundsOf(*this);
  bounds.right += dw;
  bounds.bottom += dh;
  SetBoundsRect(bounds);
}

void VOADM_Item::ResizeToBestSize() {
  AIPoint best{0, 0};
  GetBestSize(&best);
  Size(best.h, best.v);
}

void VOADM_Item::GrowToBestSize() {
  AIPoint best{0, 0};
  GetBestSize(&best);
  // Neither side shrinks: an item of 120 x 18 with a best size of 80 x 22 becomes 120 x 22.
  Size(std::max(Width(), best.h), std::max(Height(), best.v));
}

double VOADM_Item::GetScaleFactor() {
  QWidget* widget = GetWidget();
  return widget ? widget->devicePixelRatioF() : 1.0;
}

namespace {
// A ratio that cannot scale (none, or not positive) counts as 1.
double UsableScale(double scale) { return scale > 0 && std::isfinite(scale) ? scale : 1.0; }
// Cuts toward zero: 7 at 1.5 gives 10, and -7 gives -10.
int32_t Times(int32_t value, double scale) { return static_cast<int32_t>(std::trunc(value * scale)); }
}  // namespace

// Each edge is scaled by itself and the pixel sizes come from the scaled edges. At 1.5 the edges 1
// and 4 become 1 and 6, a width of 5, though 3 * 1.5 would be cut to 4.
void VOADM_Item::GetPixelBoundsRect(IADMRect& rect) {
  double scale = UsableScale(GetScaleFactor());
  IADMRect bounds = BoundsOf(*this);
  rect = IADMRect{Times(bounds.left, scale), Times(bounds.top, scale), Times(bounds.right, scale),
                  Times(bounds.bottom, scale)};
}

int32_t VOADM_Item::GetPixelWidth() {
  IADMRect rect;
  GetPixelBoundsRect(rect);
  return rect.Width();
}

int32_t VOADM_Item::GetPixelHeight() {
  IADMRect rect;
  GetPixelBoundsRect(rect);
  return rect.Height();
}

void VOADM_Item::GetPixelSize(int32_t& width, int32_t& height) {
  IADMRect rect;
  GetPixelBoundsRect(rect);
  width = rect.Width();
  height = rect.Height();
}

void VOADM_Item::SetPixelBoundsRect(const IADMRect& rect) {
  // UsableScale returns a positive finite number, so this cannot divide by zero. At scale 2, pixel
  // 11 becomes 5.
  double inverse = 1.0 / UsableScale(GetScaleFactor());
  SetBoundsRect(IADMRect{Times(rect.left, inverse), Times(rect.top, inverse), Times(rect.right, inverse),
                         Times(rect.bottom, inverse)});
}

void VOADM_Item::LocalToScreenPoint(IADMPoint& point) {
  QWidget* widget = GetWidget();
  if (!widget) return;
  QPoint global = widget->mapToGlobal(QPoint(point.h, point.v));
  point = IADMPoint{global.x(), global.y()};
}

void VOADM_Item::LocalToScreenRect(IADMRect& rect) {
  IADMPoint corner{rect.left, rect.top};
  LocalToScreenPoint(corner);
  // Only the corner is mapped and the size is kept. Without a widget the corner comes back
  // unchanged and the shift is zero.
  rect = rect.Shifted(corner.h - rect.left, corner.v - rect.top);
}

// Notification and slots

void VOADM_Item::SendNotify(IADMNotifier& notifier) { Notify(notifier); }

void VOADM_Item::FireNotifier(eNotifierType kind) {
  // Stays in force until Notify has returned, so handlers run inside it. SendNotify opens no such
  // scope.
  internal::AppContextScope context;
  IADMNotifier notifier(kind);
  Notify(notifier);
}

// Signal and slot are strings in the form that SIGNAL() and SLOT() produce. A missing widget,
// dialog or name is reported by the same exception as a refused connection. A queued slot runs
// later, from the event loop.
void VOADM_Item::ConnectToSlot(const char* signal, const char* slot, bool queued) {
  VOADM_Dialog* dialog = GetVODialog();
  QObject* receiver = dialog ? dialog->GetQObject() : nullptr;
  QWidget* widget = GetWidget();
  bool connected = widget && receiver && signal && slot &&
                   QObject::connect(widget, signal, receiver, slot, queued ? Qt::QueuedConnection : Qt::AutoConnection);
  if (!connected) throw std::runtime_error("Connection to dialog slot failed!");
}

void VOADM_Item::DisconnectFromSlot(const char* slot) {
  VOADM_Dialog* dialog = GetVODialog();
  QObject* receiver = dialog ? dialog->GetQObject() : nullptr;
  // The null signal stands for every signal of the widget, so all its connections to this slot go.
  // Having nothing to disconnect is no error.
  if (GetWidget() && receiver && slot) QObject::disconnect(GetWidget(), nullptr, receiver, slot);
}

void VOADM_Item::CallSlot(const char* name) {
  VOADM_Dialog* dialog = GetVODialog();
  // A dialog that is being destroyed hears nothing more (its items may still lose their focus).
  if (!dialog && !VOADM_ItemParent::IsAlive(fParent)) return;
  QObject* receiver = dialog ? dialog->GetQObject() : nullptr;
  // A parent that is alive but has no dialog ends here, as does a null name.
  if (!receiver || !name) throw std::runtime_error("Meta-call to dialog slot failed!");
  // The destructor clears the sending item on every way out, also when the call fails or the slot
  // throws.
  struct Fallback {
    VOADM_Dialog* dialog;
    ~Fallback() { dialog->SetFallbackSendingItem(nullptr); }
  } reset{dialog};
  dialog->SetFallbackSendingItem(this);
  // The name is the bare method name, without the signature that ConnectToSlot's strings carry. A
  // direct call returns after the slot has finished, so the sending item is set for the slot's
  // whole run.
  if (!QMetaObject::invokeMethod(receiver, name, Qt::DirectConnection))
    throw std::runtime_error("Meta-call to dialog slot failed!");
}

void VOADM_Item::BlockPluginKeyForwarding(bool on) { VOADMQtManager::BlockPluginKeyForwarding(on); }

internal::KeyForwardingHold::~KeyForwardingHold() { Set(false); }

void internal::KeyForwardingHold::Set(bool on) {
  // Repeated calls with the same value do nothing, so each hold passes on strictly alternating on
  // and off calls, and the destructor releases only what is still held.
  if (on == fHeld) return;
  fHeld = on;
  VOADM_Item::BlockPluginKeyForwarding(on);
}

bool TrackInsideContext(VOADM_Item& item, IADMTracker& tracker) {
  internal::AppContextScope context;
  // Track gets its own copy, so changes it makes to the tracker object do not show in the
  // caller's.
  IADMTracker copy(tracker);
  return item.Track(copy);
}

void DrawInsideContext(VOADM_Item& item, IADMDrawer& drawer) {
  internal::AppContextScope context;
  item.Draw(drawer);
}

// Bounded copies

char* voadm_strncpy(char* destination, const char* source, size_t size) {
  // The size includes the terminator. With no room at all, nothing is written, not even a 0.
  if (!destination || size == 0) return destination;
  size_t n = source ? std::strlen(source) : 0;
  // Size is at least 1 here, so the subtraction cannot wrap. "Cancel" with size 4 becomes "Can".
  // Unlike strncpy, the result is always terminated and the rest of the buffer is left alone.
  if (n > size - 1) n = size - 1;
  if (n) std::memcpy(destination, source, n);
  destination[n] = '\0';
  return destination;
}

// An "é" takes two bytes, so with size 2 only its first byte would fit. The clean-up needs a
// terminated string and is skipped for size 0, where nothing was written.
char* voadm_strncpy_utf8(char* destination, const char* source, size_t size) {
  voadm_strncpy(destination, source, size);
  // The cut may have left an incomplete character at the end.
  if (destination && size > 0) MakeValidUTF8String(destination);
  return destination;
}

char* voadm_strncpy_utf8(char* destination, const QString& source, size_t size) {
  // A named array, because constData() points into it and must stay valid during the copy.
  QByteArray utf8 = source.toUtf8();
  return voadm_strncpy_utf8(destination, utf8.constData(), size);
}

}  // namespace qVOADM

namespace VOADMQtHelper {
bool isOnNonModalDialog(QWidget* widget) { return VOADMQtManager::QtManager::IsOnNonModalDialog(widget); }
}  // namespace VOADMQtHelper
