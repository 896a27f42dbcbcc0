/*
 * Runs a combo box whose rows hold pointers to VOADM_ComboEntry objects in their item data;
 * lookups by row, text or selection end in GetEntry. The list owns those entries: the destructor
 * and Flush delete them and rely on an entry's deletion removing its row. Selecting from code
 * blocks signals, while a user's choice reaches OnComboBoxChanged. The rest adapts Qt's behaviour:
 * the popup is widened to its longest row, a placeholder is painted while nothing is selected, and
 * pictures are set again when the colour scheme changes.
 */
#include "VOADM_DropDownList.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>
#include <QWheelEvent>

#include "VOADM_ButtonKinds.h"
#include "VOADM_ComboEntry.h"
#include "VOADM_Dialog.h"
#include "VOADM_Translate.h"
#include "WindowAutomation.h"

namespace qVOADM {

VOADM_DropDownList::VOADM_DropDownList(VOADM_ItemParent* parent)
    : VOADM_QMetaObjectProxy(parent, kADMDropDownListItem) {
  SetItemKind(kerbix_sdk::kDropDownKind);
  SetFont(kADMDefaultFont);
  // The leading 2 and 1 are the codes that Qt's SIGNAL and SLOT macros put before a signature. Qt
  // emits activated for a user's choice only, not for setCurrentIndex.
  ConnectToSlot("2activated(int)", "1OnComboBoxChanged()");
  connect(this, QOverload<int>::of(&QComboBox::highlighted), this, &VOADM_DropDownList::itemHighlighted);
  internal::NoFocusOnPalettes(this);
  setMaxVisibleItems(32);
}

// The entries still in the list go with it; an entry deleted before has taken its row already.
VOADM_DropDownList::~VOADM_DropDownList() {
  QSignalBlocker blocker(this);
  // Walking downwards keeps the lower row numbers valid while rows disappear.
  for (int row = count() - 1; row >= 0; --row) {
    if (row >= count()) continue;
    delete GetEntry(row);
  }
}

// An index of -1, Qt's value for no selection, gives null, so GetActiveEntry needs no check of its
// own.
VOADM_ComboEntry* VOADM_DropDownList::GetEntry(int32_t index) {
  if (index < 0 || index >= count()) return nullptr;
  return static_cast<VOADM_ComboEntry*>(itemData(index, kEntryRole).value<void*>());
}

VOADM_ComboEntry* VOADM_DropDownList::FindEntry(const char* text) {
  if (!text) return nullptr;
  QString wanted = QString::fromUtf8(text);
  for (int row = 0; row < count(); ++row)
    if (itemText(row) == wanted) return GetEntry(row);
  return nullptr;
}

VOADM_ComboEntry* VOADM_DropDownList::GetActiveEntry() { return GetEntry(currentIndex()); }

// Picks the first of several equal texts. Without a match the index becomes -1, which clears the
// selection and lets the placeholder show.
void VOADM_DropDownList::SelectByText(const char* text, bool localise) {
  QString wanted = internal::Translate(text, localise, this, 1);
  QSignalBlocker blocker(this);
  int found = -1;
  for (int row = 0; row < count() && found < 0; ++row)
    if (itemText(row) == wanted) found = row;
  setCurrentIndex(found);
  update();
}

void VOADM_DropDownList::SelectEntry(int32_t index) {
  QSignalBlocker blocker(this);
  setCurrentIndex(index);
}

void VOADM_DropDownList::Flush() {
  // Row 0 is read anew after each deletion, so the loop ends when the list is empty or its first
  // row has no entry.
  QSignalBlocker blocker(this);
  while (VOADM_ComboEntry* entry = GetEntry(0)) delete entry;
}

void VOADM_DropDownList::GetBestSize(AIPoint* size) {
  if (!size) return;
  QComboBox::SizeAdjustPolicy policy = sizeAdjustPolicy();
  // The policy is switched only while measuring, so that the hint covers the entries' contents;
  // the caller's policy is then put back.
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  QSize hint = sizeHint();
  setSizeAdjustPolicy(policy);
  size->h = hint.width();
  size->v = hint.height();
}

void VOADM_DropDownList::ResizeToFitEntries() {
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  resize(sizeHint());
  setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
}

void VOADM_DropDownList::SetPlaceholderText(const char* text, bool localise, bool grey) {
  fPlaceholder = internal::Translate(text, localise, this, 1);
  fGreyPlaceholder = grey;
  // A list that is not editable paints the placeholder itself, so a repaint is enough. An editable
  // one hands it to its line edit, but not while the user is in that field.
  if (!isEditable()) update();
  else if (!lineEdit()->hasFocus()) lineEdit()->setPlaceholderText(fPlaceholder);
}

void VOADM_DropDownList::ClearPlaceholderText() { SetPlaceholderText("", false, fGreyPlaceholder); }

// Popup

void VOADM_DropDownList::showPopup() {
  if (isEditable()) {
    QSignalBlocker blocker(this);
    QComboBox::showPopup();
  } else {
    QComboBox::showPopup();
  }
  QAbstractItemView* list = view();
  QWidget* container = list ? list->parentWidget() : nullptr;
  if (!container) return;
  // Measures the rows and widens the popup by what is lacking: a widest row of 180 plus a scroll
  // bar of 15 in a list 150 wide gives a surplus of 45.
  int widest = 0;
  for (int row = 0; row < count(); ++row) widest = std::max(widest, list->sizeHintForIndex(model()->index(row, 0)).width());
  if (count() > maxVisibleItems()) widest += list->verticalScrollBar()->sizeHint().width();
  int surplus = widest - list->width();
  QRect rect = container->geometry();
  if (!AdjustPopupGeometry(rect, surplus)) return;
  QWidget* dialogWidget = GetVODialog() ? GetVODialog()->GetWidget() : nullptr;
  if (!dialogWidget || dialogWidget->isVisible()) {
    QScreen* screen = this->screen();
    if (!screen) screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
      QRect room = screen->availableGeometry();
      // The width is cut first, so that the shift to the left cannot push the left edge off the
      // screen. With a right limit of 1919, a popup from 1900 to 2019 moves to 1800 to 1919.
      if (rect.width() > room.width()) rect.setWidth(room.width());
      if (rect.right() > room.right()) rect.moveRight(room.right());
    }
  }
  container->setGeometry(rect);
}

bool VOADM_DropDownList::AdjustPopupGeometry(QRect& rect, int surplus) {
  if (surplus <= 0) return false;
  rect.setRight(rect.right() + surplus);
  return true;
}

void VOADM_DropDownList::hidePopup() {
  // Must be read before the base call hides the view. A call without an open popup then leaves the
  // focus where it is.
  bool wasVisible = view() && view()->isVisible();
  QComboBox::hidePopup();
  if (!wasVisible) return;
  if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::PopupFocusReason);
  else if (GetVODialog() && GetVODialog()->GetWidget()) GetVODialog()->GetWidget()->setFocus(Qt::PopupFocusReason);
}

void VOADM_DropDownList::initStyleOption(QStyleOptionComboBox* option) const {
  QComboBox::initStyleOption(option);
  QWidget* container = view() ? view()->parentWidget() : nullptr;
  if (container && container->isVisible()) {
    option->state |= QStyle::State_On;
    option->state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
  }
}

void VOADM_DropDownList::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::ButtonText));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (!isEditable() && currentText().isEmpty() && !fPlaceholder.isEmpty() && currentIndex() < 0) {
    // Only the local option changes, so currentText() stays empty. The frame is already drawn at
    // this point, so a grey placeholder does not make the whole control look disabled.
    option.currentText = fPlaceholder;
    if (fGreyPlaceholder) {
      option.state &= ~QStyle::State_Enabled;
      option.palette.setColor(QPalette::ButtonText, option.palette.color(QPalette::Disabled, QPalette::ButtonText));
    }
  }
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// An ignored wheel event goes on to the parent widget, so scrolling over the list does not change
// its selection.
void VOADM_DropDownList::wheelEvent(QWheelEvent* event) { event->ignore(); }

bool VOADM_DropDownList::event(QEvent* event) {
  if (event->type() == kVOADMUIColorSchemeChangedEvent) {
    for (int row = 0; row < count(); ++row) {
      VOADM_ComboEntry* entry = GetEntry(row);
      // A picture id of 0 marks a row with nothing to reload.
      int id = itemData(row, kPictureRole).toInt();
      if (entry && id != 0) entry->SetPictureID(id);
    }
    return true;
  }
  return QComboBox::event(event);
}

void VOADM_DropDownList::itemHighlighted(int row) {
  // Only replaces a tip that is already showing. A row without tip text passes an empty string,
  // which leaves the tip hidden.
  if (!QToolTip::isVisible()) return;
  QToolTip::hideText();
  if (row >= 0) QToolTip::showText(QCursor::pos(), itemData(row, Qt::ToolTipRole).toString());
}

}  // namespace qVOADM
