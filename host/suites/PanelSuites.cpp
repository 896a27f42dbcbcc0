// "AI Panel Suite" and "AI Panel Flyout Menu Suite": every call checks its handles; the panel
// part (PanelDock.h) keeps the records and calls the plug-in's procedures.
#include <nlohmann/json.hpp>

#include "SuiteChecks.h"
#include "SuiteRecords.h"
#include "kerbix/Host.h"
#include "kerbix/Memory.h"
#include "kerbix/PanelDock.h"
#include "kerbix/PanelObjects.h"
#include "kerbix/PluginReference.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/SuiteRegistry.h"

namespace kerbix_host {
namespace {

// Lets a plug-in create panels and flyout menus, read and change them, and hand over the
// procedures to be called for them. P and M turn a handle into its record or null, and the entries
// stop with kSPBadHandleError on null. Plain properties are written straight into the record,
// while size, visibility, the attached menu and removal go through the dock. Flyout menus are
// records of their own, holding a list of items that are found by id; a panel or an item refers to
// such a menu. Two tables of function pointers at the end offer all this to the plug-in.
_AIPanel* P(AIPanelRef panel, const char* function) { return H().Lookup<_AIPanel>(panel, function); }
_AIPanelFlyoutMenu* M(AIPanelFlyoutMenuRef menu, const char* function) {
  return H().Lookup<_AIPanelFlyoutMenu>(menu, function);
}

// Shared by Create and the size setters, so a size is held to the same rule wherever it enters.
// Zero is allowed for both sides.
bool ValidSize(const AISize* size, const char* function) {
  if (!Required(size, function)) return false;
  // Written as a negated >= so that NaN is refused too: NaN >= 0 is false, while a plain width < 0
  // would let it through.
  if (!(size->width >= 0) || !(size->height >= 0)) {
    H().Violation(std::string(function) + ": negative or undefined size");
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- panels

AIErr Create(SPPluginRef plugin, const char* identifier, const char* title, int16_t stateCount,
             const AISize* minimumSize, AIBoolean isResizable, AIPanelFlyoutMenuRef menu, AIPanelUserData userData,
             AIPanelRef* panel) {
  // The out handle is checked and cleared first, so that later failures leave it null.
  if (!Required(panel, "Panel Create")) return kSPBadParameterError;
  *panel = nullptr;
  if (!H().Plugin().Check(plugin, "Panel Create")) return kSPBadHandleError;
  if (!Required(identifier, "Panel Create") || !Required(title, "Panel Create") ||
      !ValidSize(minimumSize, "Panel Create"))
    return kSPBadParameterError;
  // One or two states are accepted; 0 and 3 are reported and refused. SetCurrentState relies on
  // this count later.
  if (stateCount < 1 || stateCount > 2) {
    H().Violation("Panel Create: " + std::to_string(stateCount) + " states");
    return kSPBadParameterError;
  }
  _AIPanelFlyoutMenu* flyout = nullptr;
  // A null menu means a panel without one. A menu that was given must resolve, or the panel is not
  // created.
  if (menu && !(flyout = M(menu, "Panel Create"))) return kSPBadHandleError;
  // Identifiers are unique among panels, because the dock finds a panel by this string.
  if (H().Dock().FindByIdentifier(identifier)) {
    H().Violation(std::string("Panel Create: a panel with the identifier '") + identifier + "' exists");
    return kSPBadParameterError;
  }
  // Asked last, when the arguments are known to be good. The refusal returns an error without a
  // Violation, as the plug-in has done nothing wrong.
  if (H().Dock().RefusesPanels()) return kSPBadParameterError;
  // Nothing below can return an error, so a panel is never left half filled by a failed call.
  _AIPanel* record = H().Dock().NewPanel(identifier);
  record->title = title;
  record->stateCount = stateCount;
  record->minimum = *minimumSize;
  // The panel starts at its minimum size.
  record->size = *minimumSize;
  record->resizable = isResizable != 0;
  // Goes through the dock, as in SetFlyoutMenu, and is called with null as well when there is no
  // menu.
  H().Dock().SetFlyoutMenu(record, flyout);
  record->userData = userData;
  H().Log(std::string("panel created ") + identifier);
  *panel = record;
  return kSPNoError;
}

AIErr Destroy(AIPanelRef panel) {
  _AIPanel* record = P(panel, "Panel Destroy");
  if (!record) return kSPBadHandleError;
  // Logged first, because the identifier is read from the record that the next line removes.
  H().Log("panel destroyed " + record->identifier);
  H().Dock().Remove(record);
  return kSPNoError;
}

// Leaves the change to the dock and does not set the visible field here; IsShown reads that field.
AIErr Show(AIPanelRef panel, AIBoolean show) {
  _AIPanel* record = P(panel, "Panel Show");
  if (!record) return kSPBadHandleError;
  H().Dock().SetVisible(record, show != 0);
  return kSPNoError;
}

AIErr IsShown(AIPanelRef panel, AIBoolean* shown) {
  return WithRecord<_AIPanel>(panel, "Panel IsShown", shown, [&](_AIPanel* p) {
    *shown = p->visible;
    return kSPNoError;
  });
}

AIErr GetUserData(AIPanelRef panel, AIPanelUserData* data) {
  return WithRecord<_AIPanel>(panel, "Panel GetUserData", data, [&](_AIPanel* p) {
    *data = p->userData;
    return kSPNoError;
  });
}

// The value is kept as given and handed back by GetUserData; this code does not look into it.
AIErr SetUserData(AIPanelRef panel, AIPanelUserData data) {
  _AIPanel* record = P(panel, "Panel SetUserData");
  if (!record) return kSPBadHandleError;
  record->userData = data;
  return kSPNoError;
}

// The pointer leads into the record's title. A later SetTitle may move or change those characters,
// so a caller that needs the old title has to copy it.
AIErr GetTitle(AIPanelRef panel, const char** title) {
  return WithRecord<_AIPanel>(panel, "Panel GetTitle", title, [&](_AIPanel* p) {
    *title = p->title.c_str();
    return kSPNoError;
  });
}

AIErr SetTitle(AIPanelRef panel, const char* title) {
  _AIPanel* record = P(panel, "Panel SetTitle");
  if (!record) return kSPBadHandleError;
  if (!Required(title, "Panel SetTitle")) return kSPBadParameterError;
  record->title = title;
  return kSPNoError;
}

// One getter for five sizes, chosen at compile time by Member. All of them report misuse as "Panel
// GetSize", so the message does not tell which size was asked for.
template <AISize _AIPanel::*Member>
AIErr GetSizeOf(AIPanelRef panel, AISize* size) {
  return WithRecord<_AIPanel>(panel, "Panel GetSize", size, [&](_AIPanel* p) {
    *size = p->*Member;
    return kSPNoError;
  });
}

// Stores the minimum, maximum or preferred size and nothing more: the current size is not adjusted
// here, nor are the limits compared with each other.
template <AISize _AIPanel::*Member>
AIErr SetSizeOf(AIPanelRef panel, const AISize* size) {
  _AIPanel* record = P(panel, "Panel SetSize");
  if (!record) return kSPBadHandleError;
  if (!ValidSize(size, "Panel SetSize")) return kSPBadParameterError;
  record->*Member = *size;
  return kSPNoError;
}

// The current size has its own setter because the dock has to carry out the change; the template
// above would just overwrite the field.
AIErr SetSize(AIPanelRef panel, const AISize* size) {
  _AIPanel* record = P(panel, "Panel SetSize");
  if (!record) return kSPBadHandleError;
  if (!ValidSize(size, "Panel SetSize")) return kSPBadParameterError;
  H().Log("panel size " + record->identifier + " " + std::to_string(size->width) + " " + std::to_string(size->height));
  H().Dock().SetSize(record, *size);
  return kSPNoError;
}

// Sets the height of the increments alone; the width keeps its value.
AIErr SetVerticalIncrement(AIPanelRef panel, AIReal increment) {
  _AIPanel* record = P(panel, "Panel SetVerticalIncrement");
  if (!record) return kSPBadHandleError;
  // Refuses negative values and NaN, by the same negated comparison as ValidSize, but without
  // reporting a violation.
  if (!(increment >= 0)) return kSPBadParameterError;
  record->increments.height = increment;
  return kSPNoError;
}

AIErr GetCurrentState(AIPanelRef panel, int16_t* state) {
  return WithRecord<_AIPanel>(panel, "Panel GetCurrentState", state, [&](_AIPanel* p) {
    *state = p->state;
    return kSPNoError;
  });
}

AIErr SetCurrentState(AIPanelRef panel, int16_t state) {
  _AIPanel* record = P(panel, "Panel SetCurrentState");
  if (!record) return kSPBadHandleError;
  // States count from 1: a panel with two states takes 1 and 2, and refuses 0 and 3.
  if (state < 1 || state > record->stateCount) return kSPBadParameterError;
  record->state = state;
  return kSPNoError;
}

// The position keeps its fractions. The log shows whole numbers cut toward zero, so 12.7 appears
// as 12 and -3.5 as -3.
AIErr Move(AIPanelRef panel, AIReal x, AIReal y) {
  _AIPanel* record = P(panel, "Panel Move");
  if (!record) return kSPBadHandleError;
  record->position = AIRealPoint{x, y};
  H().Log("panel move " + record->identifier + " " + std::to_string(static_cast<long>(x)) + " " +
          std::to_string(static_cast<long>(y)));
  return kSPNoError;
}

AIErr SetIcon(AIPanelRef panel, int32_t lightID, int32_t darkID, AIBoolean isPNG) {
  _AIPanel* record = P(panel, "Panel SetIcon");
  if (!record) return kSPBadHandleError;
  // Single icons are stored as lists of one, the same form SetIconsByList uses, so a reader of the
  // record needs to know one form only.
  record->lightIcons = {static_cast<uint32_t>(lightID)};
  record->darkIcons = {static_cast<uint32_t>(darkID)};
  record->iconsArePNG = isPNG != 0;
  return kSPNoError;
}

// The host takes both blocks in every case, so a caller never has to decide whether to free.
AIErr SetIconsByList(AIPanelRef panel, uint32_t* lightIDs, uint32_t lightCount, uint32_t* darkIDs, uint32_t darkCount) {
  // The lists are copied first, since the blocks they come from are given back a few lines below.
  std::vector<uint32_t> light, dark;
  // A null list is skipped even if its count is not zero; that mismatch is judged once the blocks
  // are freed.
  if (lightIDs) light.assign(lightIDs, lightIDs + lightCount);
  if (darkIDs) dark.assign(darkIDs, darkIDs + darkCount);
  bool blocksGood = true;
  // FreeBlock stands on the left of && so that it runs even when an earlier block was bad; the
  // other way round, the second block could be left unfreed.
  if (lightIDs) blocksGood = H().Blocks().FreeBlock(lightIDs, "Panel SetIconsByList") && blocksGood;
  // One block may serve for both lists; the comparison keeps it from being freed twice.
  if (darkIDs && darkIDs != lightIDs) blocksGood = H().Blocks().FreeBlock(darkIDs, "Panel SetIconsByList") && blocksGood;
  // Looked up after the blocks are freed, so that a bad panel handle does not leave them with the
  // caller.
  _AIPanel* record = P(panel, "Panel SetIconsByList");
  if (!record) return kSPBadHandleError;
  // A count without a list is an error, and so is a block that could not be freed. Two null lists
  // with zero counts are valid and clear the icons.
  if (!blocksGood || (lightCount && !lightIDs) || (darkCount && !darkIDs)) return kSPBadParameterError;
  record->lightIcons = light;
  record->darkIcons = dark;
  record->iconsArePNG = true;
  return kSPNoError;
}

AIErr SetFlyoutMenu(AIPanelRef panel, AIPanelFlyoutMenuRef menu) {
  _AIPanel* record = P(panel, "Panel SetFlyoutMenu");
  if (!record) return kSPBadHandleError;
  _AIPanelFlyoutMenu* flyout = nullptr;
  // Null takes the menu off the panel, while a menu that does not resolve leaves the old one in
  // place.
  if (menu && !(flyout = M(menu, "Panel SetFlyoutMenu"))) return kSPBadHandleError;
  H().Dock().SetFlyoutMenu(record, flyout);
  return kSPNoError;
}

AIErr GetPlatformWindow(AIPanelRef panel, AIPanelPlatformWindow* view) {
  return WithRecord<_AIPanel>(panel, "Panel GetPlatformWindow", view, [&](_AIPanel* p) {
    *view = p->view;
    return kSPNoError;
  });
}

// Stores any of the five procedures; Proc gives the type and Member the field. Null is not
// refused, and all of them share one name in reports.
template <class Proc, Proc _AIPanel::*Member>
AIErr SetProc(AIPanelRef panel, Proc proc) {
  _AIPanel* record = P(panel, "Panel procedure");
  if (!record) return kSPBadHandleError;
  record->*Member = proc;
  return kSPNoError;
}

// Matched to AIPanelSuite by position. The getters and setters for the sizes have equal
// signatures, so the compiler would not notice two of them swapped.
const AIPanelSuite kPanel = {
    Create,
    Destroy,
    Show,
    IsShown,
    GetUserData,
    SetUserData,
    GetTitle,
    SetTitle,
    GetSizeOf<&_AIPanel::size>,
    SetSize,
    GetSizeOf<&_AIPanel::minimum>,
    SetSizeOf<&_AIPanel::minimum>,
    GetSizeOf<&_AIPanel::maximum>,
    SetSizeOf<&_AIPanel::maximum>,
    GetSizeOf<&_AIPanel::preferred>,
    SetSizeOf<&_AIPanel::preferred>,
    GetSizeOf<&_AIPanel::increments>,
    SetVerticalIncrement,
    GetCurrentState,
    SetCurrentState,
    Move,
    SetIcon,
    SetIconsByList,
    SetFlyoutMenu,
    GetPlatformWindow,
    SetProc<AIPanelSizeChangedNotifyProc, &_AIPanel::sizeProc>,
    SetProc<AIPanelVisibilityChangedNotifyProc, &_AIPanel::visibilityProc>,
    SetProc<AIPanelStateChangedNotifyProc, &_AIPanel::stateProc>,
    SetProc<AIPanelFlyoutMenuProc, &_AIPanel::flyoutProc>,
    SetProc<AIPanelFlyoutMenuPreVisibilityProc, &_AIPanel::flyoutUpdateProc>,
};

// ---------------------------------------------------------------- flyout menus

using Item = _AIPanelFlyoutMenu::Item;

// The new menu belongs to no panel yet; Create, SetFlyoutMenu or SetItemSubMenu links it.
AIErr MenuCreate(AIPanelFlyoutMenuRef* menu) {
  if (!Required(menu, "Flyout Create")) return kSPBadParameterError;
  *menu = H().Make<_AIPanelFlyoutMenu>();
  return kSPNoError;
}

// Hands the record to the dock instead of disposing of it here, as panels may refer to the menu
// through the dock.
AIErr MenuDestroy(AIPanelFlyoutMenuRef menu) {
  _AIPanelFlyoutMenu* record = M(menu, "Flyout Destroy");
  if (!record) return kSPBadHandleError;
  H().Dock().FlyoutMenuGone(record);
  return kSPNoError;
}

AIErr ItemCount(AIPanelFlyoutMenuRef menu, uint32_t* count) {
  return WithRecord<_AIPanelFlyoutMenu>(menu, "Flyout GetItemCount", count, [&](_AIPanelFlyoutMenu* m) {
    *count = static_cast<uint32_t>(m->items.size());
    return kSPNoError;
  });
}

// Adds an item before the one with the id before (0: at the end); ids are unique in a menu.
AIErr AddItem(AIPanelFlyoutMenuRef menu, uint32_t before, uint32_t id, const char* text, bool separator,
              const char* function) {
  _AIPanelFlyoutMenu* record = M(menu, function);
  if (!record) return kSPBadHandleError;
  // Separators need no text; for them AppendSeparator and InsertSeparator pass null.
  if (!separator && !Required(text, function)) return kSPBadParameterError;
  // Checked before a place is looked for, so a taken id is reported even if before names no item.
  if (record->Find(id)) {
    H().Violation(std::string(function) + ": the id " + std::to_string(id) + " is taken");
    return kSPBadParameterError;
  }
  // The end is the place for before == 0. Otherwise it serves as the sign that the search found
  // nothing, which is why it is tested again inside the block.
  auto at = record->items.end();
  if (before) {
    at = std::find_if(record->items.begin(), record->items.end(), [&](const Item& i) { return i.id == before; });
    if (at == record->items.end()) return kSPBadParameterError;
  }
  Item item;
  item.id = id;
  item.separator = separator;
  if (text) item.text = text;
  // With ids 1, 2, 3 and before = 2, a new item 9 gives 1, 9, 2, 3. The insertion can move items
  // in memory, so pointers to them must not be kept across it.
  record->items.insert(at, item);
  return kSPNoError;
}

AIErr AppendItem(AIPanelFlyoutMenuRef menu, uint32_t id, const char* text) {
  return AddItem(menu, 0, id, text, false, "Flyout AppendItem");
}
AIErr AppendSeparator(AIPanelFlyoutMenuRef menu, uint32_t id) {
  return AddItem(menu, 0, id, nullptr, true, "Flyout AppendSeparator");
}
AIErr InsertItem(AIPanelFlyoutMenuRef menu, uint32_t before, uint32_t id, const char* text) {
  // Zero would mean "at the end" to AddItem, so it is refused here: an insertion must name the
  // item it goes before.
  if (!before) return kSPBadParameterError;
  return AddItem(menu, before, id, text, false, "Flyout InsertItem");
}
AIErr InsertSeparator(AIPanelFlyoutMenuRef menu, uint32_t before, uint32_t id) {
  if (!before) return kSPBadParameterError;
  return AddItem(menu, before, id, nullptr, true, "Flyout InsertSeparator");
}

// An id the menu does not hold is an error without a report, as in WithItem. The ids of the other
// items stay as they are, but their positions for GetItemIDAt move up.
AIErr RemoveItem(AIPanelFlyoutMenuRef menu, uint32_t id) {
  _AIPanelFlyoutMenu* record = M(menu, "Flyout RemoveItem");
  if (!record) return kSPBadHandleError;
  auto at = std::find_if(record->items.begin(), record->items.end(), [&](const Item& i) { return i.id == id; });
  if (at == record->items.end()) return kSPBadParameterError;
  record->items.erase(at);
  return kSPNoError;
}

// Runs body on the item of that id; an id the menu does not hold is an error, not a misuse.
template <class Body>
AIErr WithItem(AIPanelFlyoutMenuRef menu, uint32_t id, const char* function, Body body) {
  _AIPanelFlyoutMenu* record = M(menu, function);
  if (!record) return kSPBadHandleError;
  Item* item = record->Find(id);
  if (!item) return kSPBadParameterError;
  // The item is passed by reference, so a body changes the entry in the menu itself and its result
  // becomes the result of the call.
  return body(*item);
}

AIErr SetItemEnabled(AIPanelFlyoutMenuRef menu, uint32_t id, AIBoolean enabled) {
  return WithItem(menu, id, "Flyout SetItemEnabled", [&](Item& i) {
    i.enabled = enabled != 0;
    return kSPNoError;
  });
}

// The out pointer is tested here because WithItem knows nothing of it, and the body writes through
// it unchecked.
AIErr GetItemEnabled(AIPanelFlyoutMenuRef menu, uint32_t id, AIBoolean* enabled) {
  if (!Required(enabled, "Flyout GetItemEnabled")) return kSPBadParameterError;
  return WithItem(menu, id, "Flyout GetItemEnabled", [&](Item& i) {
    *enabled = i.enabled;
    return kSPNoError;
  });
}

// The mark is stored as given, without a range check; GetItemMark returns the same number.
AIErr SetItemMark(AIPanelFlyoutMenuRef menu, uint32_t id, int32_t mark) {
  return WithItem(menu, id, "Flyout SetItemMark", [&](Item& i) {
    i.mark = mark;
    return kSPNoError;
  });
}

AIErr GetItemMark(AIPanelFlyoutMenuRef menu, uint32_t id, int32_t* mark) {
  if (!Required(mark, "Flyout GetItemMark")) return kSPBadParameterError;
  return WithItem(menu, id, "Flyout GetItemMark", [&](Item& i) {
    *mark = i.mark;
    return kSPNoError;
  });
}

// Text is required here even when the item is a separator, as the kind of item is not looked at.
AIErr SetItemText(AIPanelFlyoutMenuRef menu, uint32_t id, const char* text) {
  if (!Required(text, "Flyout SetItemText")) return kSPBadParameterError;
  return WithItem(menu, id, "Flyout SetItemText", [&](Item& i) {
    i.text = text;
    return kSPNoError;
  });
}

// Null removes the sub-menu from the item. The item keeps a plain pointer to the other menu's
// record, not a copy, so later changes to that menu show through it.
AIErr SetItemSubMenu(AIPanelFlyoutMenuRef menu, uint32_t id, AIPanelFlyoutMenuRef subMenu) {
  _AIPanelFlyoutMenu* sub = nullptr;
  if (subMenu && !(sub = M(subMenu, "Flyout SetItemSubMenu"))) return kSPBadHandleError;
  if (sub == menu) {
    H().Violation("Flyout SetItemSubMenu: a menu cannot be its own sub-menu");
    return kSPBadParameterError;
  }
  return WithItem(menu, id, "Flyout SetItemSubMenu", [&](Item& i) {
    i.subMenu = sub;
    return kSPNoError;
  });
}

// Turns a position into an id, which the other calls take. With ItemCount it lets a caller run
// through the menu from 0 to count - 1.
AIErr GetItemIDAt(AIPanelFlyoutMenuRef menu, uint32_t position, uint32_t* id) {
  return WithRecord<_AIPanelFlyoutMenu>(menu, "Flyout GetItemIDAt", id, [&](_AIPanelFlyoutMenu* m) {
    // The position is unsigned, so one comparison covers the range: with three items, 2 passes and
    // 3 is refused.
    if (position >= m->items.size()) return kSPBadParameterError;
    *id = m->items[position].id;
    return kSPNoError;
  });
}

// Fills the places of entries that are not offered, so a call to one is reported instead of
// jumping through a null pointer.
void Unused() { H().Violation("AI Panel Flyout Menu Suite: call of an entry the host does not offer"); }

// Matched to AIPanelFlyoutMenuSuite by position; the Unused entries keep the later ones in their
// places and must not be dropped.
const AIPanelFlyoutMenuSuite kFlyout = {
    MenuCreate,      MenuDestroy,    ItemCount,   AppendItem,  AppendSeparator, InsertItem, InsertSeparator,
    RemoveItem,      SetItemEnabled, GetItemEnabled, SetItemMark, GetItemMark, SetItemText, Unused,
    Unused,          SetItemSubMenu, Unused,      Unused,      Unused,          GetItemIDAt,
};

}  // namespace

// Gives one row for each of the two tables, both of which have static storage and so outlive the
// returned vector.
std::vector<SuiteRow> PanelSuiteRows() { return {{kAIPanelSuite, &kPanel}, {kAIPanelFlyoutMenuSuite, &kFlyout}}; }

}  // namespace kerbix_host
