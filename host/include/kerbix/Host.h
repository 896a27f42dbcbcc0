// The stand-in host's core: loads a plug-in bundle, runs its life cycle, sends it messages, answers
// its suite requests, checks every handle it hands back, and records what it did. The menu bar,
// the tool panel, the scripted user, the clock, the preferences and the documents are parts the
// core owns, each with a header of its own. One Host is active in a process at a time; the
// suites' static functions route to it.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PluginMain.h"
#include "SPMessageData.h"
#include "kerbix/ActionLog.h"
#include "kerbix/AppState.h"
#include "kerbix/Clock.h"
#include "kerbix/HandleTable.h"
#include "kerbix/Memory.h"
#include "kerbix/MenuBar.h"
#include "kerbix/Panels.h"
#include "kerbix/PdfExport.h"
#include "kerbix/Preferences.h"
#include "kerbix/ScriptCommands.h"
#include "kerbix/ScriptedUser.h"
#include "kerbix/ToolPanel.h"

struct _AINotifier;

namespace kerbix_host {

class Documents;

struct NotifierInfo {
  std::string name, type;
  bool active;
};

// Where the plug-in stands in its life, in the order the states follow each other.
enum class LifeCycle {
  kNotLoaded,      // no entry point yet
  kLoaded,         // loaded or attached; "Startup" not sent
  kStarting,       // inside "Startup"
  kRunning,        // started successfully; user actions, notifications and timers reach it
  kStartupFailed,  // "Startup" returned an error; nothing more is sent
  kShutDown,       // "Shutdown" sent
};

// How the host is configured before start-up.
struct HostSetup {
  std::string sharedFolder;
  std::string applicationFolder;  // the working folder the host started in
  std::string hostBundlesFolder;
  std::string preferencesFile;
  std::string preferencesError;  // why the preferences could not be written at shutdown; empty when they were
  std::array<int32_t, 3> appVersion{30, 0, 0};
};

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host* Current();

  // ---- configuration, before start-up
  void SetOptionKey(bool held) { optionKey_ = held; }
  void SetWithoutSuite(const std::string& name) { withoutSuites_.insert(name); }
  void SetGivesAccessRecord(bool gives) { givesAccess_ = gives; }
  // The shared user data folder (the host's folders suite and the plug-in's system layer, through
  // kSharedFolderSetting, see the same one). By default that setting as the host found it, else
  // the system's data folder.
  void SetSharedFolder(const std::string& folder);
  // The folder of the host's own bundles (one folder per bundle identifier) where the system's
  // bundle lookup finds them; the host's interface pictures are there.
  void SetHostBundlesFolder(const std::string& folder);
  // Reads the preferences now and writes them back when the host shuts the plug-in down.
  bool SetPreferencesFile(const std::string& path, std::string* error);
  // The host's version, as the runtime suite tells it (30.0.0 unless set).
  void SetAppVersion(int32_t major, int32_t minor, int32_t revision) { setup_.appVersion = {major, minor, revision}; }
  // The configuration as it stands.
  const HostSetup& Setup() const { return setup_; }

  // ---- loading and life cycle
  // Loads <Name>.plugin/Contents/MacOS/<Name>.
  bool Load(const std::string& bundlePath, std::string* error);
  // Uses an entry point linked into this process, as if it came from that bundle.
  void Attach(PluginMainProc entry, const std::string& bundlePath);
  const std::string& BundlePath() const { return bundlePath_; }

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
  // Sends the notification now to every active notifier of that type, in the order they were added.
  void Notify(const std::string& type, void* data = nullptr);
  // Notifications caused by an action: delivered once the outermost call into the plug-in returns;
  // a type already waiting is not queued twice.
  void QueueNotification(const std::string& type);
  void DeliverQueuedNotifications();
  bool NotificationsQueued() const { return !queuedNotifications_.empty(); }
  int MessageDepth() const { return depth_; }
  // Calls into the plug-in outside a message (its panel procedures) the way a message does:
  // notifications they cause are delivered once the outermost call returns.
  void RunPluginCall(const std::function<void()>& call);
  std::vector<NotifierInfo> Notifiers() const;
  // The notifier suite's records, by type for delivery and in the order they were added.
  _AINotifier* AddNotifier(const std::string& name, const std::string& type);
  const std::vector<_AINotifier*>& NotifierRecords() const { return notifiers_; }

  // ---- the parts
  Documents& Docs() { return *documents_; }
  const Documents& Docs() const { return *documents_; }
  bool HasOpenDocument() const;
  MenuBar& Menus() { return menus_; }
  const MenuBar& Menus() const { return menus_; }
  ToolPanel& Tools() { return tools_; }
  PanelDock& Dock() { return panels_; }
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
  const ActionLog& Actions() const { return actions_; }
  // The preset the PDF options dialog remembers.
  PdfPresetChoice& PdfPreset() { return pdfPreset_; }

  // ---- what the host shows besides dialogs (AppState); these few read it for the callers
  AppState& App() { return app_; }
  const std::string& ProgressText() const { return app_.ProgressText(); }
  const std::string& UndoText() const { return app_.UndoText(); }
  const std::string& RedoText() const { return app_.RedoText(); }
  const std::vector<std::string>& RecentFiles() const { return app_.RecentFiles(); }
  void SetInteractionLevel(int32_t level) { app_.SetInteractionLevel(level); }
  int ContextDepth() const { return app_.ContextDepth(); }

  // ---- records
  void Log(const std::string& entry) { callLog_.push_back(entry); }
  const std::vector<std::string>& CallLog() const { return callLog_; }
  void Violation(const std::string& what);
  int Violations() const { return static_cast<int>(violations_.size()); }
  const std::vector<std::string>& ViolationTexts() const { return violations_; }
  void RecordFileWritten(const std::string& path) { filesWritten_.push_back(path); }

  // ---- the suite registry
  const void* AcquireSuite(const char* name, int32_t version, SPErr* error);
  SPErr ReleaseSuite(const char* name, int32_t version);
  std::vector<std::string> AcquiredSuites() const;
  int AcquireCount(const std::string& name) const;
  // The host's table for a suite of the suite table; false (and nothing registered) for a name
  // the suite table does not have.
  static bool RegisterSuiteProvider(const char* name, const void* table);

  SPPluginRef PluginRef() const;
  // The plug-in's access record; null when the host is set to give none.
  SPAccessRef AccessRecord() const;
  // Checks a plug-in reference the host gave out.
  bool CheckPlugin(SPPluginRef plugin, const char* function);
  const std::string& PluginName() const { return pluginName_; }
  void SetPluginName(const std::string& name) { pluginName_ = name; }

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
  std::string bundlePath_;
  std::string pluginName_;
  HostSetup setup_;
  std::optional<std::string> sharedSettingBefore_;  // the shared folder setting before SetSharedFolder
  bool sharedSettingChanged_ = false;
  bool optionKey_ = false;
  bool givesAccess_ = true;
  std::set<std::string> withoutSuites_;
  LifeCycle state_ = LifeCycle::kNotLoaded;
  SPErr startupResult_ = 0;
  int depth_ = 0;
  bool delivering_ = false;

  HandleTables handles_;
  HostObject* plugin_ = nullptr;
  HostObject* access_ = nullptr;
  void* globals_ = nullptr;
  std::map<std::string, int> acquired_;
  std::vector<_AINotifier*> notifiers_;
  std::map<std::string, std::vector<_AINotifier*>> notifiersByType_;
  std::deque<std::string> queuedNotifications_;
  std::vector<std::string> callLog_;
  std::vector<std::string> violations_;
  std::vector<std::string> filesWritten_;
  AppState app_;

  Memory memory_;
  ActionLog actions_;
  PdfPresetChoice pdfPreset_;
  Preferences preferences_;
  ScriptedUser user_;
  Clock clock_;
  MenuBar menus_;
  ToolPanel tools_;
  PanelDock panels_;
  ScriptCommands commands_;
  std::unique_ptr<Documents> documents_;
};

}  // namespace kerbix_host
