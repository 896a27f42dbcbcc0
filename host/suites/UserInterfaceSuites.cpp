// "AI Context Suite", "AI User Interface Theme Suite", "AS User Interaction Suite" and
// "AI Modal Parent Suite".
#include <algorithm>
#include <cmath>

#include "AIContext.h"
#include "AIModalParent.h"
#include "AIUserInterfaceTheme.h"
#include "ASUserInteraction.h"
#include "SuiteRecords.h"
#include "kerbix/AppState.h"
#include "kerbix/Host.h"
#include "kerbix/PluginReference.h"
#include "kerbix/Preferences.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/SuiteRegistry.h"

namespace kerbix_host {
namespace {

// ---------------------------------------------------------------- application context

AIErr PushAppContext(SPPluginRef plugin, AIAppContextHandle* context) {
  if (!context) {
    H().Violation("PushAppContext: null argument");
    return kSPBadParameterError;
  }
  *context = nullptr;
  // The plug-in reference is checked before the record is made, so a bad one leaves no context
  // behind on the stack.
  if (!H().Plugin().Check(plugin, "PushAppContext")) return kSPBadHandleError;
  auto* record = H().Make<_AIAppContext>();
  H().App().PushContext(record);
  *context = record;
  return kSPNoError;
}

// Contexts have to be popped in the reverse order of pushing. One that is refused is not disposed
// of, so its handle can still be popped later, once the inner ones are gone.
AIErr PopAppContext(AIAppContextHandle context) {
  auto* record = H().Lookup<_AIAppContext>(context, "PopAppContext");
  if (!record) return kSPBadHandleError;
  if (!H().App().PopContext(record)) {
    // Popping out of order would leave an inner context current behind the plug-in's back.
    H().Violation("PopAppContext: not the innermost context");
    return kSPBadParameterError;
  }
  // Disposed of only after the stack has let go of it; otherwise the stack would hold a pointer to
  // a dead record.
  H().Dispose(record);
  return kSPNoError;
}

// Gives back the old setting so that the caller can restore it afterwards, which is why a null
// `previous` is refused before anything changes.
AIErr AllowAllChanges(AIBoolean allow, AIBoolean* previous) {
  if (!previous) {
    H().Violation("AllowAllChanges: null argument");
    return kSPBadParameterError;
  }
  *previous = H().App().AllowsAllChanges();
  H().App().SetAllowsAllChanges(allow != 0);
  return kSPNoError;
}

const AIContextSuite kContext = {PushAppContext, PopAppContext, AllowAllChanges};

// ---------------------------------------------------------------- theme colours

// The host's window grey follows its brightness setting, from 50 (darkest) to 240 (lightest).
int WindowGrey(double brightness) {
  // The preference may hold any number; clamping keeps the grey within 50 to 240. A brightness of
  // 0.5 gives 50 + 95 = 145.
  brightness = std::clamp(brightness, 0.0, 1.0);
  return static_cast<int>(std::lround(50 + brightness * 190));
}

// The preference may be stored as a real or as an integer, so both are read. A missing value, or
// one of another type, counts as 1.0, the lightest window.
double Brightness() {
  auto value = H().Prefs().Get("", "uiBrightness");
  if (value) {
    if (auto* real = std::get_if<double>(&*value)) return *real;
    if (auto* integer = std::get_if<int64_t>(&*value)) return static_cast<double>(*integer);
  }
  return 1.0;
}

AIErr GetUIThemeColor(int32_t theme, int32_t colorKind, AIUIThemeColor* color) {
  if (!color) {
    H().Violation("GetUIThemeColor: null argument");
    return kSPBadParameterError;
  }
  // Only the current theme can be asked for. This and an unknown colour kind return an error
  // without a violation and leave the colour unwritten.
  if (theme != kAIUIThemeSelectorCurrent) return kSPBadParameterError;
  int window = WindowGrey(Brightness());
  int grey = 0;
  switch (colorKind) {
    case kAIUIThemeColorWindowBackground:
      grey = window;
      break;
    case kAIUIThemeColorWindowText:
      // Keeps the text readable against the window: brightness 0.4 gives a window of 126 and so
      // light text (230), while 0.5 gives 145 and dark text (30).
      grey = window < 128 ? 230 : 30;
      break;
    default:
      return kSPBadParameterError;
  }
  color->alpha = 1.0;
  // Equal channels make a neutral grey, scaled from 0..255 to the fractions the suite uses: 240
  // becomes about 0.94.
  color->red = color->green = color->blue = grey / 255.0;
  return kSPNoError;
}

const AIUserInterfaceThemeSuite kTheme = {GetUIThemeColor};

// ---------------------------------------------------------------- user interaction

ASInteractionAllowed GetInteractionAllowed() { return H().App().InteractionLevel(); }

// A level outside the range is refused before it is stored, so the level that InteractWithUser
// reads is not changed by a bad call.
ASErr SetInteractionAllowed(ASInteractionAllowed allowed) {
  if (allowed < kASInteractWithNone || allowed > kASInteractWithAll) return kSPBadParameterError;
  H().App().SetInteractionLevel(allowed);
  H().Log("interaction " + std::to_string(allowed));
  return kSPNoError;
}

ASBoolean InteractWithUser() { return H().App().InteractionLevel() != kASInteractWithNone; }

const ASUserInteractionSuite kUserInteraction = {GetInteractionAllowed, SetInteractionAllowed, InteractWithUser};

// ---------------------------------------------------------------- modal parent

AIErr GetModalParent(AIModalParentWindow* window) {
  if (!window) {
    H().Violation("GetModalParent: null argument");
    return kSPBadParameterError;
  }
  // The stand-in host has no native windows of its own to lend.
  *window = nullptr;
  return kSPNoError;
}

const AIModalParentSuite kModalParent = {GetModalParent};

}  // namespace

// The rows point at static tables, so they stay valid after the vector is gone. Each name must
// stay paired with its own table, since the pointer type does not check it.
std::vector<SuiteRow> UserInterfaceSuiteRows() {
  return {
      {kAIContextSuite, &kContext},
      {kAIUserInterfaceThemeSuite, &kTheme},
      {kASUserInteractionSuite, &kUserInteraction},
      {kAIModalParentSuite, &kModalParent},
  };
}

}  // namespace kerbix_host
