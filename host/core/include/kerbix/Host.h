// The stand-in host's core: loads a plug-in bundle, runs its life cycle, sends it messages, answers
// its suite requests, checks every handle it hands back, and records what it did. It owns its
// parts, each with a header of its own in the layer it belongs to: the configuration, the plug-in's
// reference, the suite registry, the notifiers, the clock, the preferences, the memory blocks, the
// action log and the application state (core); the documents (model); the menu bar, the tool
// panel, the panel dock, the annotators and the scripted user (user); the PDF options dialog's
// preset (pdf); the job-script commands (script). The core calls nothing above it: the host's
// assembly (HostAssembly.cpp) makes the parts and hands the core the steps that need the upper
// layers as callbacks, and the basic suite every message carries is its family's row in the suite
// registry. One Host is active in a process at a time; the suites' static functions route to it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PluginMain.h"
#include "SPMessageData.h"
#include "kerbix/HandleTable.h"

namespace kerbix_host {

// The parts, each declared in a header of its own in the layer it belongs to: a part's header is
// read only by the sources that use that part.
class ActionLog;
class AnnotatorList;
class AppState;
class Clock;
class Documents;
class HostConfiguration;
struct HostSetup;
class Memory;
class MenuBar;
class NotifierRegistry;
class PanelDock;
class PdfPresetChoice;
class PluginReference;
class Preferences;
class ScriptCommands;
class ScriptedUser;
class SuiteRegistry;
class ToolPanel;

// Where the plug-in stands in its life, in the order the states follow each other.
enum class LifeCycle {
  kNotLoaded,      // no entry point yet
  kLoaded,         // loaded or attached; "Startup" not sent
  kStarting,       // inside "Startup"
  kRunning,        // started successfully; user actions, notifications and timers reach it
  kStartupFailed,  // "Startup" returned an error; nothing more is sent
  kShutDown,       // "Shutdown" sent
};

class Host {
 public:
  // Made and ended beside every part's layer (HostAssembly.cpp): the core knows its parts only by name.
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host* Current();

  // ---- configuration, before start-up
  HostConfiguration& Configure() { return *configuration_; }
  // The configuration as it stands.
  const HostSetup& Setup() const;

  // ---- loading and life cycle
  // Loads <Name>.plugin/Contents/MacOS/<Name>.
  bool Load(const std::string& bundlePath, std::string* error);
  // Uses an entry point linked into this process, as if it came from that bundle.
  void Attach(PluginMainProc entry, const std::string& bundlePath);

  // "SP Interface"/"Startup"; on success also the application-started and host-initialised
  // notifications. Returns the start-up result.
  SPErr Startup();
  SPErr SendStartupMessage();
  bool Running() const { return state_ == LifeCycle::kRunning; }
  // Save user data, application shutdown, "SP Interface"/"Shutdown".
  void Shutdown();

  // ---- messages
  SPErr Send(const char* caller, const char* selector, void* message);
  SPMessageData MessageData();
  int MessageDepth() const { return depth_; }
  // Calls into the plug-in outside a message (its panel procedures) the way a message does:
  // notifications they cause are delivered once the outermost call returns.
  void RunPluginCall(const std::function<void()>& call);

  // ---- the parts
  // The plug-in's reference, access record, bundle and name.
  PluginReference& Plugin() { return *plugin_; }
  // The suites the plug-in acquires.
  SuiteRegistry& Suites() { return *suites_; }
  // The notifiers and the notifications sent and queued.
  NotifierRegistry& Notifications() { return *notifications_; }
  Documents& Docs() { return *documents_; }
  MenuBar& Menus() { return *menus_; }
  ToolPanel& Tools() { return *tools_; }
  PanelDock& Dock() { return *panels_; }
  // The annotators asked to draw when the host draws its window.
  AnnotatorList& Annotators() { return *annotators_; }
  ScriptedUser& User() { return *user_; }
  const ScriptedUser& User() const { return *user_; }
  Clock& Loop() { return *clock_; }
  Preferences& Prefs() { return *preferences_; }
  // The job-script commands, one row each.
  ScriptCommands& Commands() { return *commands_; }
  // The blocks and memory handles the host gave out.
  Memory& Blocks() { return *memory_; }
  // The host actions played and the failures asked of later ones.
  ActionLog& Actions() { return *actions_; }
  // The preset the PDF options dialog remembers.
  PdfPresetChoice& PdfPreset() { return *pdfPreset_; }
  // What the host shows besides dialogs.
  AppState& App() { return *app_; }

  // ---- records
  void Log(const std::string& entry) { callLog_.push_back(entry); }
  const std::vector<std::string>& CallLog() const { return callLog_; }
  void Violation(const std::string& what);
  int Violations() const { return static_cast<int>(violations_.size()); }
  const std::vector<std::string>& ViolationTexts() const { return violations_; }
  void RecordFileWritten(const std::string& path) { filesWritten_.push_back(path); }

  // ---- the handle tables: records the host hands out as handles, by kind
  template <class T, class... Args>
  T* Make(Args&&... args) {
    return handles_.Make<T>(std::forward<Args>(args)...);
  }
  // The live record of kind T behind a handle, or null after recording a violation that names
  // the function and the handle.
  template <class T>
  T* Lookup(const void* handle, const char* function) {
    return handles_.Lookup<T>(handle, function);
  }
  template <class T>
  void Dispose(T* object) {
    handles_.Dispose(object);
  }
  // Gives back the memory of records whose blocks hold only disposed ones (the records of closed
  // documents above all). Called between a script's commands, where no call is under way.
  void CollectDisposed();
  // Blocks in memory of kind T's records.
  template <class T>
  size_t RecordBlocksInMemory() const {
    return handles_.BlocksInMemory<T>();
  }
  // The live records of kind T, in the order they were made.
  template <class T>
  std::vector<T*> LiveObjects() const {
    return handles_.Live<T>();
  }

  // The report of what the plug-in registered and did, one JSON object; each part writes its keys.
  std::string Report() const;

 private:
  PluginMainProc entry_ = nullptr;
  void* library_ = nullptr;
  LifeCycle state_ = LifeCycle::kNotLoaded;
  SPErr startupResult_ = 0;
  int depth_ = 0;

  HandleTables handles_;
  void* globals_ = nullptr;
  std::vector<std::string> callLog_;
  std::vector<std::string> violations_;
  std::vector<std::string> filesWritten_;
  // The steps that need the upper layers, set by the assembly as it makes the host, so that the
  // core calls nothing above it: releasing what the plug-in was lent for one message (the hit-test
  // answers), forgetting the documents' disposed art before its records are collected, and the
  // report of every part.
  std::function<void()> endOutermostMessage_;
  std::function<void()> forgetDisposed_;
  std::function<std::string()> report_;
  // The host the suites route to from its making to its end.
  void BecomeCurrent();
  void StopBeingCurrent();

  // Made in this order, ended in the reverse one.
  std::unique_ptr<AppState> app_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<HostConfiguration> configuration_;
  std::unique_ptr<PluginReference> plugin_;
  std::unique_ptr<SuiteRegistry> suites_;
  std::unique_ptr<NotifierRegistry> notifications_;
  std::unique_ptr<Memory> memory_;
  std::unique_ptr<ActionLog> actions_;
  std::unique_ptr<PdfPresetChoice> pdfPreset_;
  std::unique_ptr<ScriptedUser> user_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<MenuBar> menus_;
  std::unique_ptr<ToolPanel> tools_;
  std::unique_ptr<PanelDock> panels_;
  std::unique_ptr<AnnotatorList> annotators_;
  std::unique_ptr<ScriptCommands> commands_;
  std::unique_ptr<Documents> documents_;
};

// The one host the suites' static functions route to.
inline Host& H() { return *Host::Current(); }

}  // namespace kerbix_host
