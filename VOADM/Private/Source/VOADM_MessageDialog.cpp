/*
 * Shows a modal message with an icon, an optional heading and up to three buttons, and keeps the
 * index of the chosen button in fResult. The constructors do the whole job: Init stores texts and
 * indices, the dialog then runs modally, and the answer is ready when the constructor returns.
 * BuildItems turns the stored texts into widgets, OnBoundsChanged places them and derives the
 * height, and OnItemChanged turns a button press into the result. The optional variant can skip
 * the dialog through a stored preference and answer with the default button instead.
 */
#include "VOADM_MessageDialog.h"

#include <algorithm>

#include <QUrl>

#include "AIPreference.h"
#include "Loc.h"
#include "SuitePointers.h"
#include "VOADM_Assert.h"
#include "VOADM_TextPushButton.h"
#include "VOADM_Toggle.h"
#include "VOADM_HyperlinkLabel.h"
#include "VOADM_Label.h"
#include "VOADM_PictureLabel.h"
#include "VOADM_UserInteraction.h"

namespace qVOADM {
namespace {

std::string Text(const char* text) { return text ? text : ""; }

// A null translation falls back to the untranslated text.
QString Shown(const std::string& text, bool translate) {
  const char* shown = translate ? LocTranslate(text.c_str()) : text.c_str();
  return QString::fromUtf8(shown ? shown : text.c_str());
}

// The standard gap between neighbouring buttons of a modal dialog.
constexpr int kButtonGap = 7;

}  // namespace

// Blocks until the user has answered, since Show runs the modal loop from inside the constructor.
VOADM_MessageDialog::VOADM_MessageDialog(const char* text1, bool translate1, const char* text2, bool translate2,
                                         const char* button0, const char* button1, bool firstIsDefault) {
  Init(text1, translate1, text2, translate2, button0, button1, nullptr, firstIsDefault ? 0 : 1, nullptr, nullptr,
       nullptr);
  Show();
}

VOADM_MessageDialog::VOADM_MessageDialog(const char* text1, bool translate1, const char* text2, bool translate2,
                                         const char* button0, const char* button1, const char* button2,
                                         int defaultIndex) {
  Init(text1, translate1, text2, translate2, button0, button1, button2, defaultIndex, nullptr, nullptr, nullptr);
  Show();
}

VOADM_MessageDialog::VOADM_MessageDialog(const char* text1, bool translate1, const char* text2, bool translate2,
                                         const char* button0, const char* button1, const char* tooltip0,
                                         const char* tooltip1, bool firstIsDefault) {
  Init(text1, translate1, text2, translate2, button0, button1, nullptr, firstIsDefault ? 0 : 1, tooltip0, tooltip1,
       nullptr);
  Show();
}

// Only stores values; no widget exists until BuildItems. It has to run before Show, which relies
// on the indices set here.
void VOADM_MessageDialog::Init(const char* text1, bool translate1, const char* text2, bool translate2,
                               const char* button0, const char* button1, const char* button2, int defaultIndex,
                               const char* tooltip0, const char* tooltip1, const char* tooltip2) {
  // A heading needs two texts. With a second text missing or empty, the first one becomes the
  // message, together with its own translate flag, and the heading stays empty.
  if (text2 && *text2) {
    fHeadingText = Text(text1);
    fTranslateHeading = translate1;
    fMessageText = Text(text2);
    fTranslateMessage = translate2;
  } else {
    fHeadingText.clear();
    fMessageText = Text(text1);
    fTranslateMessage = translate1;
  }
  const char* buttons[3] = {button0, button1, button2};
  const char* tooltips[3] = {tooltip0, tooltip1, tooltip2};
  for (int i = 0; i < 3; ++i) {
    fButtonTexts[i] = Text(buttons[i]);
    fTooltips[i] = Text(tooltips[i]);
  }
  // The last button given is the cancel button: three buttons give 2, two give 1, and a single one
  // gives 0, which makes it both the answer and the way out.
  fCancelIndex = button2 ? 2 : button1 ? 1 : 0;
  fDefaultIndex = defaultIndex;
  // Whatever ends the dialog without a button (Escape without a cancel button, no user to ask)
  // leaves the answer of the cancel button.
  fResult = fCancelIndex;
}

// With no user to ask, the cancel answer is given and no window opens. The return value of Modal
// is not needed, because OnItemChanged has put the answer in fResult.
void VOADM_MessageDialog::Show() {
  if (!VOADM_InteractWithUser()) {
    fResult = fCancelIndex;
    return;
  }
  Modal("", true);
}

void VOADM_MessageDialog::BuildItems() {
  int buttons = 0;
  for (int i = 2; i >= 0; --i) {
    // An empty text means no button; its slot in fButtons stays null, which the layout and
    // FirstButton allow for.
    if (fButtonTexts[i].empty()) continue;
    auto* button = new VOADM_TextPushButton(this, fButtonTexts[i].c_str());
    button->SetModalButtonStyle(true);
    // Return presses the dialog's default button, not the one that has the focus.
    button->setAutoDefault(false);
    // Raises the width to at least 70 and leaves the height alone: a button 52 wide becomes 70,
    // one 90 wide stays 90.
    button->resize(button->size().expandedTo(QSize(70, 0)));
    fButtons[i] = button;
    ++buttons;
    if (i == fDefaultIndex) {
      SetDefaultItem(button);
      button->setFocus();
    }
    if (i == fCancelIndex) SetCancelItem(button);
    if (!fTooltips[i].empty()) button->setToolTip(Shown(fTooltips[i], true));
  }
  VOADM_ASSERT(buttons > 0, "Dialogs");
  if (!fHeadingText.empty()) {
    fHeading = new VOADM_Label(this, "", false);
    // The format is set while the label is still empty, so the real text is never taken for markup
    // by the label's automatic detection.
    fHeading->setTextFormat(Qt::PlainText);
    fHeading->SetText(fHeadingText.c_str(), fTranslateHeading, true);
    fHeading->SetFont(kADMBoldDialogFont);
  }
  fMessage = new VOADM_Label(this, "", false);
  // Only a message written with links shows markup; any other text (it may carry a name from a
  // document or a file) is shown as it stands.
  const bool links = fMessageText.find("href=") != std::string::npos;
  fMessage->setTextFormat(links ? Qt::RichText : Qt::PlainText);
  fMessage->SetText(fMessageText.c_str(), fTranslateMessage, true);
  fMessage->SetFont(fHeading ? kADMPaletteFont : kADMDialogFont);
  if (links) {
    fMessage->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label hands the link over instead of opening it, so that OnMessageLink can check the
    // scheme first.
    connect(fMessage, &QLabel::linkActivated, this, [this](const QString& link) { OnMessageLink(link); });
  }
  fIcon = new VOADM_PictureLabel(this, GetIconID());
}

// Anything that is not a valid http or https address is dropped without a message; a "file" link,
// for example, does nothing.
void VOADM_MessageDialog::OnMessageLink(const QString& link) {
  // Web pages only: a link to a file or a program's own scheme is not followed.
  const QUrl url(link, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return;
  VOADM_HyperlinkLabel::OpenURLInBrowser(link.toUtf8().constData());
}

// The lowest occupied index, which is also the rightmost button in the layout. Null if there are
// no buttons.
VOADM_Item* VOADM_MessageDialog::FirstButton() const {
  for (VOADM_Item* button : fButtons)
    if (button) return button;
  return nullptr;
}

// Places everything from top to bottom, then sets the height from the result. That height depends
// on the texts, widgets and constants and not on the size the dialog had before, so a repeated
// pass arrives at the same size and CallOnBoundsChanged can settle.
void VOADM_MessageDialog::OnBoundsChanged() {
  Size(kWidth, kHeight);
  const int right = kWidth - kMargin;
  const int textWidth = right - kTextLeft;
  // Centres the icon in a column 38 wide: an icon 32 wide is moved 3 to the right of the margin.
  fIcon->move(kMargin + (38 - fIcon->width()) / 2, kMargin);
  int top = kMargin;
  if (fHeading) {
    fHeading->setWordWrap(true);
    fHeading->setGeometry(kTextLeft, top, textWidth, fHeading->heightForWidth(textWidth));
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get below it and 3
    // more as a gap. A heading at 20 that is 16 high has its bottom at 35, and the message starts
    // at 39.
    top = fHeading->geometry().bottom() + 1 + 3;
  }
  fMessage->setWordWrap(true);
  // The height the wrapped text takes at this width (a wrapping label's own size hint is that of
  // a narrower, taller guess).
  int messageHeight = fMessage->heightForWidth(textWidth);
  const int iconBottom = fIcon->y() + fIcon->height();
  // A short message is stretched to the lower edge of the icon, so the buttons below it clear the
  // icon too. With top at 20, a text 16 high and the icon ending at 58, the height becomes 38.
  if (top + messageHeight < iconBottom) messageHeight = iconBottom - top;
  fMessage->setGeometry(kTextLeft, top, textWidth, messageHeight);

  VOADM_Item* firstButton = FirstButton();
  VOADM_ASSERT(firstButton, "Dialogs");
  QWidget* previous = nullptr;
  const int buttonsTop = fMessage->y() + fMessage->height() + kMargin;
  // Runs from the right edge to the left, with button 0 outermost. If right is 400 and the widths
  // are 70 and 90, button 0 goes to 330 and button 1 to 330 - 7 - 90 = 233. Each is centred
  // vertically on the one before it.
  for (VOADM_Item* item : fButtons) {
    if (!item) continue;
    QWidget* button = item->GetWidget();
    if (!previous) {
      button->move(right - button->width(), buttonsTop);
    } else {
      button->move(previous->x() - kButtonGap - button->width(),
                   previous->y() + (previous->height() - button->height()) / 2);
    }
    previous = button;
  }
  // The dialog's height follows the first button.
  QWidget* firstWidget = firstButton->GetWidget();
  const int height = firstWidget->y() + firstWidget->height() + kMargin;
  // A third button stands apart at the left edge of the message.
  if (fButtons[2] && fButtons[2] != firstButton) fButtons[2]->GetWidget()->move(kTextLeft, fButtons[2]->GetWidget()->y());
  Size(kWidth, height);
  // Comes after the final Size, because the centred position depends on the finished frame.
  CenterOnScreen();
}

// The index of the pressed button is both the stored result and the modal code. Nothing is saved
// on closing, as noSave is true.
void VOADM_MessageDialog::OnItemChanged(VOADM_Item* item) {
  for (int i = 0; i < 3; ++i) {
    // Absent buttons are null in fButtons, so without the first test a null item would match an
    // empty slot.
    if (item && item == fButtons[i]) {
      fResult = i;
      EndModal(i, true);
      return;
    }
  }
}

// ---- critical

VOADM_CriticalMessageDialog::VOADM_CriticalMessageDialog(const char* text1, bool translate1, const char* text2,
                                                         bool translate2, const char* button0, const char* button1,
                                                         bool firstIsDefault)
    : VOADM_MessageDialog(NoShow{}) {
  // The base is built with NoShow and the dialog is opened from this body. While a base
  // constructor runs, virtual calls reach only the base class's versions, so opening it there
  // would bypass the overrides.
  Init(text1, translate1, text2, translate2, button0, button1, nullptr, firstIsDefault ? 0 : 1, nullptr, nullptr,
       nullptr);
  Show();
}

VOADM_CriticalMessageDialog::VOADM_CriticalMessageDialog(const char* text1, bool translate1, const char* text2,
                                                         bool translate2, const char* button0, const char* button1,
                                                         const char* button2, int defaultIndex)
    : VOADM_MessageDialog(NoShow{}) {
  Init(text1, translate1, text2, translate2, button0, button1, button2, defaultIndex, nullptr, nullptr, nullptr);
  Show();
}

// ---- optional

namespace {

// Part of the name under which each choice is stored; with a different prefix, choices saved
// earlier would no longer be found.
const std::string& SuppressionPrefix() {
  static const std::string prefix = "plugin/DontShowWarningAgain/Orbane/";
  return prefix;
}

}  // namespace

VOADM_OptionalMessageDialog::VOADM_OptionalMessageDialog(const char* text1, bool translate1, const char* text2,
                                                         bool translate2, const char* button0, const char* button1,
                                                         const char* key, bool firstIsDefault)
    : VOADM_MessageDialog(NoShow{}) {
  Init(text1, translate1, text2, translate2, button0, button1, nullptr, firstIsDefault ? 0 : 1, nullptr, nullptr,
       nullptr);
  OpenDialog(key);
}

VOADM_OptionalMessageDialog::VOADM_OptionalMessageDialog(const char* text1, bool translate1, const char* text2,
                                                         bool translate2, const char* button0, const char* button1,
                                                         const char* button2, const char* key, int defaultIndex)
    : VOADM_MessageDialog(NoShow{}) {
  Init(text1, translate1, text2, translate2, button0, button1, button2, defaultIndex, nullptr, nullptr, nullptr);
  OpenDialog(key);
}

VOADM_OptionalMessageDialog::VOADM_OptionalMessageDialog(const char* text1, bool translate1, const char* text2,
                                                         bool translate2, const char* button0, const char* button1,
                                                         const char* tooltip0, const char* tooltip1, const char* key,
                                                         bool firstIsDefault)
    : VOADM_MessageDialog(NoShow{}) {
  Init(text1, translate1, text2, translate2, button0, button1, nullptr, firstIsDefault ? 0 : 1, tooltip0, tooltip1,
       nullptr);
  OpenDialog(key);
}

// The key tells one message's choice from another's, so messages with the same key are suppressed
// together. A null key gives the prefix alone.
std::string VOADM_OptionalMessageDialog::PreferenceName(const char* key) { return SuppressionPrefix() + Text(key); }

// When in doubt the message is shown: a missing preference suite or a failed read counts as not
// suppressed.
bool VOADM_OptionalMessageDialog::CanBeShown(const char* key) {
  if (!sAIPreference) return true;
  AIBoolean marked = false;
  if (sAIPreference->GetBooleanPreference(nullptr, PreferenceName(key).c_str(), &marked) != kSPNoError) return true;
  return !marked;
}

void VOADM_OptionalMessageDialog::DontShowAgain(const char* key) {
  if (sAIPreference) sAIPreference->PutBooleanPreference(nullptr, PreferenceName(key).c_str(), true);
}

// The order of the two tests matters. With no user the answer is the cancel button even for a
// suppressed message; only when a user could be asked does a suppressed message answer with its
// default button.
void VOADM_OptionalMessageDialog::OpenDialog(const char* key) {
  if (!VOADM_InteractWithUser()) {
    fResult = fCancelIndex;
    return;
  }
  if (!CanBeShown(key)) {
    fResult = fDefaultIndex;
    return;
  }
  Modal("", true);
  // The dialog has closed, but its widgets live as long as this object, so the box can still be
  // read. fDontShow is null if the items were never built.
  auto* box = fDontShow ? qobject_cast<QCheckBox*>(fDontShow->GetWidget()) : nullptr;
  // The tick counts only together with button 0. A user who ticks the box and picks another button
  // will see the message again.
  if (fResult == 0 && box && box->isChecked()) DontShowAgain(key);
}

void VOADM_OptionalMessageDialog::BuildItems() {
  VOADM_MessageDialog::BuildItems();
  fDontShow = new VOADM_Toggle(this, "Don't Show Again", true);
}

// The base layout has to run first: the box is aligned with the final position of the first
// button, and its left edge with the icon.
void VOADM_OptionalMessageDialog::OnBoundsChanged() {
  VOADM_MessageDialog::OnBoundsChanged();
  QWidget* box = fDontShow->GetWidget();
  QWidget* first = FirstButton()->GetWidget();
  box->move(Icon()->x(), first->y() + (first->height() - box->height()) / 2);
}

void VOADM_OptionalMessageDialog::OnItemChanged(VOADM_Item* item) {
  // Ticking the box must not end the dialog; its state is read in OpenDialog after the modal loop.
  if (item == fDontShow) return;
  VOADM_MessageDialog::OnItemChanged(item);
}

}  // namespace qVOADM
