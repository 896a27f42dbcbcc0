/*
 * Wraps one item of a host flyout menu, either a text entry or a separator. Construction adds the
 * item through the parent menu and keeps the returned ID; text, check mark and enabled state are
 * then changed through the flyout suite by host menu and that ID, and destruction takes the entry
 * out of its parent again. A click travels from the entry to the parent menu's dialog. The
 * two-state variant adds a pair of captions and a flag, and swaps the caption before it passes the
 * click on.
 */
#include "VOADM_MenuEntry.h"

#include "AIPanelFlyoutMenu.h"
#include "Loc.h"
#include "SuitePointers.h"
#include "VOADM_Assert.h"
#include "VOADM_Menu.h"
#include "VOADM_NonModalDialog.h"

namespace qVOADM {

namespace {

AIPanelFlyoutMenuSuite* Flyout() { return sAIPanelFlyoutMenu; }

}  // namespace

VOADM_AbstractMenu* VOADM_MenuEntry::RootOf(VOADM_NonModalDialog* palette) {
  return palette ? palette->GetMenu() : nullptr;
}

VOADM_MenuEntry::VOADM_MenuEntry(VOADM_NonModalDialog* palette, const char* text, bool localise)
    : fParent(RootOf(palette)) {
  Create(text, localise, nullptr);
}

VOADM_MenuEntry::VOADM_MenuEntry(VOADM_NonModalDialog* palette, VOADM_MenuEntry* previous, const char* text,
                                 bool localise)
    : fParent(RootOf(palette)) {
  Create(text, localise, previous);
}

VOADM_MenuEntry::VOADM_MenuEntry(VOADM_SubMenu* menu, const char* text, bool localise) : fParent(menu) {
  Create(text, localise, nullptr);
}

VOADM_MenuEntry::VOADM_MenuEntry(VOADM_SubMenu* menu, VOADM_MenuEntry* previous, const char* text, bool localise)
    : fParent(menu) {
  Create(text, localise, previous);
}

VOADM_MenuEntry::~VOADM_MenuEntry() {
  if (fParent) fParent->RemoveMenu(this);
}

// A null text makes a separator, and a null previous appends instead of inserting after an entry.
// Both can hold at once: no text and no previous gives AppendSeparator.
void VOADM_MenuEntry::Create(const char* text, bool localise, VOADM_MenuEntry* previous) {
  VOADM_ASSERT_AT(fParent, "iParent", "MenuEntry", __LINE__);
  if (text) {
    fID = previous ? fParent->InsertMenu(this, previous) : fParent->AppendMenu(this);
    // Comes after fID is set, because SetText does nothing while fID is 0.
    SetText(text, localise);
  } else {
    fID = previous ? fParent->InsertSeparator(this, previous) : fParent->AppendSeparator(this);
  }
}

// Falls back to the given text when there is no translation, and to an empty string for null, so
// callers can use the result without a check.
std::string VOADM_MenuEntry::Translate(const char* text) {
  const char* translated = text ? LocTranslate(text) : nullptr;
  return translated ? translated : (text ? text : "");
}

// An entry the host refused has no item to change.
void VOADM_MenuEntry::SetText(const char* text, bool localise) {
  if (!fID || !Flyout() || !fParent->GetHostMenu()) return;
  std::string shown = localise ? Translate(text) : std::string(text ? text : "");
  Flyout()->SetItemText(fParent->GetHostMenu(), fID, shown.c_str());
}

void VOADM_MenuEntry::Check(bool checked) {
  if (fID && Flyout() && fParent->GetHostMenu()) Flyout()->SetItemMark(fParent->GetHostMenu(), fID, checked ? 1 : 0);
}

// Reports false also when the state cannot be read: no item, no suite, no host menu or an error
// from the host.
bool VOADM_MenuEntry::IsChecked() {
  int32_t mark = 0;
  if (!fID || !Flyout() || !fParent->GetHostMenu() ||
      Flyout()->GetItemMark(fParent->GetHostMenu(), fID, &mark) != kSPNoError)
    return false;
  return mark != 0;
}

void VOADM_MenuEntry::Enable(bool enabled) {
  if (fID && Flyout() && fParent->GetHostMenu()) Flyout()->SetItemEnabled(fParent->GetHostMenu(), fID, enabled);
}

// Created on first request and kept, so later calls return the same submenu. A null result is not
// remembered as final; the next call tries again.
VOADM_SubMenu* VOADM_MenuEntry::GetSubMenu() {
  if (!fSubMenu) fSubMenu = fParent->CreateSubMenu(this);
  return fSubMenu;
}

void VOADM_MenuEntry::WhenClicked() {
  if (VOADM_NonModalDialog* dialog = fParent->GetVODialog()) dialog->OnMenuEntryClicked(this);
}

VOADM_TwoStateMenuEntry::VOADM_TwoStateMenuEntry(VOADM_NonModalDialog* palette, const char* text0, const char* text1,
                                                 bool localise)
    : VOADM_MenuEntry(palette, text0, localise) {
  SetUp(text0, text1, localise);
}

VOADM_TwoStateMenuEntry::VOADM_TwoStateMenuEntry(VOADM_NonModalDialog* palette, VOADM_MenuEntry* previous,
                                                 const char* text0, const char* text1, bool localise)
    : VOADM_MenuEntry(palette, previous, text0, localise) {
  SetUp(text0, text1, localise);
}

VOADM_TwoStateMenuEntry::VOADM_TwoStateMenuEntry(VOADM_SubMenu* menu, const char* text0, const char* text1,
                                                 bool localise)
    : VOADM_MenuEntry(menu, text0, localise) {
  SetUp(text0, text1, localise);
}

VOADM_TwoStateMenuEntry::VOADM_TwoStateMenuEntry(VOADM_SubMenu* menu, VOADM_MenuEntry* previous, const char* text0,
                                                 const char* text1, bool localise)
    : VOADM_MenuEntry(menu, previous, text0, localise) {
  SetUp(text0, text1, localise);
}

// Runs after the base constructor, which has already added the item with text0.
void VOADM_TwoStateMenuEntry::SetUp(const char* text0, const char* text1, bool localise) {
  fTexts[0] = localise ? Translate(text0) : std::string(text0 ? text0 : "");
  fTexts[1] = localise ? Translate(text1) : std::string(text1 ? text1 : "");
  fState = false;
  // The stored captions are already translated, hence false here; true would look up the
  // translation of a translation.
  SetText(fTexts[0].c_str(), false);
}

// Changes only the flag and the caption; the dialog is not told. An unchanged state returns before
// the host is touched.
void VOADM_TwoStateMenuEntry::SetValue(bool state) {
  if (state == fState) return;
  fState = state;
  SetText(fTexts[fState ? 1 : 0].c_str(), false);
}

// The state flips before the dialog hears of the click, so its handler sees the new one: from
// false, fState becomes true, fTexts[1] is shown, and then OnMenuEntryClicked runs.
void VOADM_TwoStateMenuEntry::WhenClicked() {
  SetValue(!fState);
  VOADM_MenuEntry::WhenClicked();
}

}  // namespace qVOADM
