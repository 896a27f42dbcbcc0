// The stand-in host's core: loads a plug-in bundle, runs its life cycle, sends it messages, answers
// its suite requests, checks every handle it hands back, and records what it did. The
// configuration, the plug-in's reference, the suites, the notifications, the menu bar, the tool
// panel, the scripted user, the clock, the preferences and the documents are parts the core owns,
// each with a header of its own. One Host is active in a process at a time; the
// suites' static functions route to it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PluginMain.h"
#include "SPMessageData.h"
#include "kerbix/ActionLog.h"
#include "kerbix/AnnotatorList.h"
#include "kerbix/AppState.h"
#include "kerbix/Clock.h"
#include "kerbix/HandleTable.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/Memory.h"
#include "kerbix/MenuBar.h"
#include "kerbix/Notifications.h"
#include "kerbix/Panels.h"
#include "kerbix/PluginReference.h"
#include "kerbix/PdfExport.h"
#include "kerbix/Preferences.h"
#include "kerbix/ScriptCommands.h"
#include "kerbix/ScriptedUser.h"
#include "kerbix/SuiteRegistry.h"
#include "kerbix/ToolPanel.h"

namespace kerbix_host {

class Documents;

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
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host* Current();

  // ---- configuration, before start-up
  HostConfiguration& Configure() { return configuration_; }
  // The configuration as it stands.
  const HostSetup& Setup() const { return configuration_.Setup(); }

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
  PluginReference& Plugin() { return plugin_; }
  // The suites the plug-in acquires.
  SuiteRegistry& Suites() { return suites_; }
  // The notifiers and the notifications sent and queued.
  NotifierRegistry& Notifications() { return notifications_; }
  Documents& Docs() { return *documents_; }
  MenuBar& Menus() { return menus_; }
  ToolPanel& Tools() { return tools_; }
  PanelDock& Dock() { return panels_; }
  // The annotators asked to draw when the host draws its window.
  AnnotatorList& Annotators() { return annotators_; }
  ScriptedUser& User() { return user_; }
  const ScriptedUser& User() const { return user_; }
  Clock& Loop() { return clock_; }
  Preferences& Prefs() { return preferences_; }
  // The job-script commands, one row each.
  ScriptCommands& Commands() { return commands_; }
  // The blocks and memory handles the host gave out.
  Memory& Blocks() { return memory_; }
  // The host actions played and the failures asked of later ones.
  ActionLog& Actions() { return actions_; }
  // The preset the PDF options dialog remembers.
  PdfPresetChoice& PdfPreset() { return pdfPreset_; }
  // What the host shows besides dialogs.
  AppState& App() { return app_; }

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
  AppState app_;

  Preferences preferences_;
  HostConfiguration configuration_;
  PluginReference plugin_;
  SuiteRegistry suites_;
  NotifierRegistry notifications_;
  Memory memory_;
  ActionLog actions_;
  PdfPresetChoice pdfPreset_;
  ScriptedUser user_;
  Clock clock_;
  MenuBar menus_;
  ToolPanel tools_;
  PanelDock panels_;
  AnnotatorList annotators_;
  ScriptCommands commands_;
  std::unique_ptr<Documents> documents_;
};

}  // namespace kerbix_host
