// The host's own records behind the handles it gives the plug-in.
#pragma once
#include <string>
#include <vector>

#include "SPTypes.h"
#include "kerbix/Host.h"
#include "kerbix/ScriptCommands.h"

struct SPPlugin : kerbix_host::HostObject {};
struct SPAccess : kerbix_host::HostObject {};

struct _AINotifier : kerbix_host::HostObject {
  std::string name, type;
  bool active = true;
};

struct _AITimer : kerbix_host::HostObject {
  std::string name;
  int32_t period = 1;
  bool active = true;
  int32_t sinceLast = 0;
};

struct _AIMenuGroup;

// How the host enables an item by itself; no rule while action is 0.
struct MenuAutoEnabling {
  int32_t action = 0;
  int32_t inArtwork = 0, notInArtwork = 0, selected = 0, notSelected = 0;
  int32_t ifTrue = 0, ifNotTrue = 0;
};

struct _AIMenuItem : kerbix_host::HostObject {
  std::string name, text;
  _AIMenuGroup* group = nullptr;
  int32_t options = 0;
  bool enabled = true;
  bool checked = false;
  bool ofThisPlugin = true;  // false for the items of the host and of other plug-ins
  MenuAutoEnabling autoEnabling;
  _AIMenuGroup* subMenu = nullptr;  // the group it carries, if any
};

struct _AIMenuGroup : kerbix_host::HostObject {
  std::string name;
  int32_t options = 0;
  _AIMenuItem* carrier = nullptr;   // the item whose sub-menu it is
  _AIMenuGroup* near = nullptr;     // the group it is shown after
  std::vector<_AIMenuItem*> items;  // its live items, in the order they were added
  std::vector<_AIMenuGroup*> shownAfter;  // live groups near it, in the order they were added
};

struct _AITool : kerbix_host::HostObject {
  std::string name, title, tooltip;
  int32_t number = 0;
  int32_t group = 0, set = 0;  // the numbers of the first tools of its group and of its tool set
  int32_t options = 0;
  int32_t normalIcon = 0, darkIcon = 0, iconType = 0;
  std::vector<int32_t> infoVars;
  bool ofThisPlugin = true;  // false for the host's own tools
};

struct _AICursor : kerbix_host::HostObject {};

struct _AIFilePath : kerbix_host::HostObject {
  std::string path;
};

struct _AIUnicodeString : kerbix_host::HostObject {
  static constexpr bool kRecycled = true;
  std::string utf8;
};

struct _AIAppContext : kerbix_host::HostObject {};

namespace kerbix_host {

// The one host the suites' static functions route to.
inline Host& H() { return *Host::Current(); }

// A required pointer argument; a null one is a misuse.
inline bool Required(const void* pointer, const char* function) {
  if (pointer) return true;
  H().Violation(std::string(function) + ": null argument");
  return false;
}

// Runs body on the live record of kind T behind a handle, with a required out-pointer; every
// suite that is not about documents checks its arguments through this.
template <class T, class Out, class Body>
AIErr WithRecord(const void* handle, const char* function, Out* out, Body body) {
  T* record = H().Lookup<T>(handle, function);
  if (!record) return kSPBadHandleError;
  if (!Required(out, function)) return kSPBadParameterError;
  return body(record);
}

// Each family of suites registers its tables with the host here.
void RegisterBasicSuites();
void RegisterNotifierAndTimerSuites();
void RegisterFileSuites();
void RegisterMenuSuite();
void RegisterToolSuite();
void RegisterUserSuite();

// Whether the rule enables its item now; documentOpen is the host's one state it depends on.
bool AutoEnablingHolds(const MenuAutoEnabling& rule, bool documentOpen);
void RegisterUserInterfaceSuites();
void RegisterPreferenceSuite();
void RegisterDataFilterSuite();
void RegisterColorConversionSuites();
// "AI Runtime Suite" and "AI Undo Suite".
void RegisterApplicationSuites();
void RegisterActionManagerSuite();
// The job-script commands each part contributes when the host is made, in the order the command
// table shows them.
std::vector<ScriptCommandRow> DocumentCommandRows();
std::vector<ScriptCommandRow> MenuAndToolCommandRows();
std::vector<ScriptCommandRow> ScriptRunnerCommandRows();
std::vector<ScriptCommandRow> UserInterfaceCommandRows();
std::vector<ScriptCommandRow> WindowUserCommandRows();
std::vector<ScriptCommandRow> PanelCommandRows();
std::vector<ScriptCommandRow> ActionLogCommandRows();

// Copies text into the caller's buffer the way every suite does: needed is the size with the
// terminating zero; a buffer that is too small gets nothing and kSPBufferTooSmallError.
AIErr CopyOut(const std::string& text, char* buffer, size_t size, size_t* needed);

}  // namespace kerbix_host
