// The stand-in host: loads a plug-in bundle, plays the host's side of the plug-in interface and
// records what the plug-in did. One Host is active in a process at a time; the suites' static
// functions route to it.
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
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "AIMenu.h"
#include "AITool.h"
#include "PluginMain.h"
#include "SPMessageData.h"
#include "kerbix/Preferences.h"

namespace kerbix_host {

// Everything the host hands out as a handle. Disposed objects stay allocated until the host goes,
// so that a stale handle is recognised and never aliases a new object.
struct HostObject {
  virtual ~HostObject() = default;
  bool alive = true;
};

// What the scripted user answers next.
struct Answer {
  std::string kind;  // yes, no, ok, cancel, folder, preset, color
  std::string text;  // folder path or preset name
  double r = 0, g = 0, b = 0;
};

struct Alert {
  std::string kind;
  std::string text;
};

struct NotifierInfo {
  std::string name, type;
  bool active;
};

struct TimerInfo {
  std::string name;
  int32_t period;
  bool active;
};

// A menu item as the menu bar shows it.
struct MenuItemInfo {
  std::string group, text, name;
  bool checked, enabled;
};

struct MenuGroupInfo {
  std::string name;
  std::string parent;  // the group of the item whose sub-menu it is; empty otherwise
  std::string near;    // the group it is shown after; empty otherwise
  int32_t options;
};

// A tool the plug-in added to the panel.
struct ToolInfo {
  std::string name, title, tooltip;
  int32_t number, group, set, options;
  int32_t normalIcon, darkIcon, iconType;
};

class Host;
class Documents;

// Suites register themselves with the host by name; each serves every version the suite table
// lists for that name.
struct SuiteProvider {
  const char* name;
  const void* table;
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
  // The tool panel refuses to add a tool of that internal name.
  void SetRefusesTool(const std::string& name) { refusedTools_.insert(name); }
  bool RefusesTool(const std::string& name) const { return refusedTools_.count(name) != 0; }
  // The shared user data folder (the host's folders suite and the plug-in's system layer, through
  // KERBIX_SHARED_FOLDER, see the same one). By default KERBIX_SHARED_FOLDER as the host found
  // it, else $XDG_DATA_HOME, else ~/.local/share.
  void SetSharedFolder(const std::string& folder);
  const std::string& SharedFolder() const { return sharedFolder_; }
  void SetApplicationFolder(const std::string& folder) { applicationFolder_ = folder; }
  const std::string& ApplicationFolder() const { return applicationFolder_; }
  // The folder of the host's own bundles (one folder per bundle identifier) where the system's
  // bundle lookup finds them; the host's interface pictures are there.
  void SetHostBundlesFolder(const std::string& folder);
  const std::string& HostBundlesFolder() const { return hostBundlesFolder_; }
  // Reads the preferences now and writes them back when the host shuts the plug-in down.
  bool SetPreferencesFile(const std::string& path, std::string* error);
  const std::string& PreferencesFile() const { return preferencesFile_; }
  // The host's version, as the runtime suite tells it (30.0.0 unless set).
  void SetAppVersion(int32_t major, int32_t minor, int32_t revision) { appVersion_ = {major, minor, revision}; }
  const std::array<int32_t, 3>& AppVersion() const { return appVersion_; }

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
  bool Running() const { return running_; }
  bool Started() const { return startupSent_; }
  SPErr StartupResult() const { return startupResult_; }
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
  // One host tick: every active timer whose period has run gets one message.
  void Tick(int count = 1);
  // Runs the main loop and the queued notifications until both are idle.
  void Pump();
  int MessageDepth() const { return depth_; }

  // ---- documents
  Documents& Docs() { return *documents_; }
  const Documents& Docs() const { return *documents_; }
  bool HasOpenDocument() const;

  // ---- the scripted user
  void QueueAnswer(Answer answer) { answers_.push_back(std::move(answer)); }
  // The next answer; a dialog with nothing queued gets the default kind given.
  Answer NextAnswer(const std::string& whatIsAsked, const std::string& defaultKind);
  size_t PendingAnswers() const { return answers_.size(); }
  void RecordAlert(const std::string& kind, const std::string& text) { alerts_.push_back({kind, text}); }
  const std::vector<Alert>& Alerts() const { return alerts_; }

  // ---- what the host shows besides dialogs
  // The progress display's text, last set by the plug-in.
  const std::string& ProgressText() const { return progressText_; }
  void SetProgressText(const std::string& text) { progressText_ = text; }
  // The Edit menu's texts for undoing and redoing the plug-in's last change.
  const std::string& UndoText() const { return undoText_; }
  const std::string& RedoText() const { return redoText_; }
  void SetUndoTexts(const std::string& undo, const std::string& redo) {
    undoText_ = undo;
    redoText_ = redo;
  }
  // Files opened with a place in the host's recent files, most recent last.
  const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
  void AddRecentFile(const std::string& path) { recentFiles_.push_back(path); }

  // ---- records
  void Log(const std::string& entry) { callLog_.push_back(entry); }
  const std::vector<std::string>& CallLog() const { return callLog_; }
  void Violation(const std::string& what);
  int Violations() const { return static_cast<int>(violations_.size()); }
  const std::vector<std::string>& ViolationTexts() const { return violations_; }
  void RecordFileWritten(const std::string& path) { filesWritten_.push_back(path); }
  Preferences& Prefs() { return preferences_; }

  // ---- the user interface
  // The level of interaction allowed ("AS User Interaction Suite"): -1 none to 2 all.
  int32_t InteractionLevel() const { return interactionLevel_; }
  void SetInteractionLevel(int32_t level) { interactionLevel_ = level; }
  // Application contexts the plug-in pushed and has not popped yet, innermost last.
  int ContextDepth() const { return static_cast<int>(contexts_.size()); }
  std::vector<HostObject*>& ContextStack() { return contexts_; }
  // "AI Context Suite" AllowAllChanges: the plug-in asked that every change to documents be allowed.
  bool AllowsAllChanges() const { return allowAllChanges_; }
  void SetAllowsAllChanges(bool allow) { allowAllChanges_ = allow; }

  // ---- the suites' side
  const void* AcquireSuite(const char* name, int32_t version, SPErr* error);
  SPErr ReleaseSuite(const char* name, int32_t version);
  std::vector<std::string> AcquiredSuites() const;
  int AcquireCount(const std::string& name) const;
  static void RegisterSuiteProvider(const char* name, const void* table);

  SPPluginRef PluginRef() const;
  // The plug-in's access record; null when the host is set to give none.
  SPAccessRef AccessRecord() const;
  // Checks a plug-in reference the host gave out.
  bool CheckPlugin(SPPluginRef plugin, const char* function);
  const std::string& PluginName() const { return pluginName_; }
  void SetPluginName(const std::string& name) { pluginName_ = name; }

  // Objects the host hands out as handles.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    objects_.push_back(std::move(object));
    issued_.insert(static_cast<HostObject*>(raw));
    return raw;
  }
  // The live object behind a handle, or null after recording a violation.
  template <class T>
  T* Lookup(const void* handle, const char* function) {
    HostObject* object = Find(handle, function);
    if (!object) return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed) Violation(std::string(function) + ": handle of the wrong kind");
    return typed;
  }
  void Dispose(HostObject* object) {
    if (object) object->alive = false;
  }
  template <class T>
  std::vector<T*> LiveObjects() const {
    std::vector<T*> out;
    for (const auto& object : objects_)
      if (object->alive)
        if (T* typed = dynamic_cast<T*>(object.get())) out.push_back(typed);
    return out;
  }

  // Memory blocks of the basic and blocks suites.
  void* AllocateBlock(size_t size);
  bool FreeBlock(void* block, const char* function);
  void* ReallocateBlock(void* block, size_t size, const char* function);

  std::vector<NotifierInfo> Notifiers() const;
  std::vector<TimerInfo> Timers() const;

  // ---- documents
  // Whether a document is open; the menus' automatic enabling asks this.

  // ---- the menu bar
  // Every item, in the order the menu bar shows them.
  std::vector<MenuItemInfo> MenuItems() const;
  std::vector<MenuGroupInfo> MenuGroups() const;
  // Before a menu is shown: automatic enabling, then "AI Update" to every item that wants it.
  void UpdateMenus();
  // The user picks the item shown as text (in that group, when one is named): "AI Update"
  // first, then "AI Go". False with a message when no single enabled item of the plug-in fits.
  bool PickMenuItem(const std::string& text, const std::string& group, std::string* error);
  // Groups and items of the host or of another plug-in, as they stand before this one starts.
  bool AddForeignMenuGroup(const std::string& name, const std::string& parent, std::string* error);
  bool AddForeignMenuItem(const std::string& group, const std::string& name, const std::string& text,
                          std::string* error);

  // ---- the tool panel
  // The plug-in's tools in the order they were added.
  std::vector<ToolInfo> Tools() const;
  std::string SelectedToolName() const;
  std::string AlternateToolName() const;
  // Makes the tool current. The tool that was current gets "AI Deselect" and becomes the
  // alternate tool, the new one "AI Select"; the user choosing the current tool again sends
  // "AI Reselect".
  void SelectTool(AIToolHandle tool, bool byUser);
  void SetAlternateTool(AIToolHandle tool) { alternateTool_ = tool; }
  AIToolHandle SelectedTool() const { return selectedTool_; }
  AIToolHandle AlternateTool() const { return alternateTool_; }
  // The user clicks the tool (by internal name or title) in the panel / double-clicks it.
  bool ChooseTool(const std::string& name, std::string* error);
  bool ChooseToolOptions(const std::string& name, std::string* error);
  // The cursor moves to a document point; a press and release there; a press, a move and a release.
  bool MoveCursor(AIRealPoint at, std::string* error);
  bool Click(AIRealPoint at, std::string* error);
  bool Drag(AIRealPoint from, AIRealPoint to, std::string* error);
  // What the info panel shows, by variable.
  const std::map<int32_t, AIReal>& InfoPanel() const { return infoPanel_; }
  void SetInfoValue(int32_t variable, AIReal value) { infoPanel_[variable] = value; }
  // The plug-in's cursor picture last set; 0 for the host's own.
  int32_t CursorID() const { return cursorID_; }
  void SetCursorID(int32_t id) { cursorID_ = id; }
  int32_t NextToolNumber() { return nextToolNumber_++; }

  // The report of what the plug-in registered and did, one JSON object.
  std::string Report() const;
  // Later parts of the host add keys to the report through this.
  static void AddReportSection(std::function<void(const Host&, void* json)> section);

 private:
  HostObject* Find(const void* handle, const char* function);
  void CreateHostMenuGroups();
  void CreateHostTools();
  SPErr SendToolMessage(AIToolHandle tool, const char* selector, AIRealPoint at, uint32_t clickCount);

  PluginMainProc entry_ = nullptr;
  void* library_ = nullptr;
  std::string bundlePath_;
  std::string pluginName_;
  std::string sharedFolder_;
  std::optional<std::string> sharedSettingBefore_;  // KERBIX_SHARED_FOLDER before SetSharedFolder
  bool sharedSettingChanged_ = false;
  std::string applicationFolder_;
  std::string preferencesFile_;
  bool optionKey_ = false;
  bool givesAccess_ = true;
  std::set<std::string> withoutSuites_;
  std::set<std::string> refusedTools_;
  bool startupSent_ = false;
  bool running_ = false;
  SPErr startupResult_ = 0;
  int depth_ = 0;
  bool delivering_ = false;

  std::vector<std::unique_ptr<HostObject>> objects_;
  std::unordered_set<const HostObject*> issued_;
  HostObject* plugin_ = nullptr;
  HostObject* access_ = nullptr;
  void* globals_ = nullptr;
  std::map<std::string, int> acquired_;
  std::set<void*> blocks_;
  std::deque<std::string> queuedNotifications_;
  std::deque<Answer> answers_;
  std::vector<Alert> alerts_;
  std::vector<std::string> callLog_;
  std::vector<std::string> violations_;
  std::vector<std::string> filesWritten_;
  std::string progressText_, undoText_, redoText_;
  std::vector<std::string> recentFiles_;
  std::array<int32_t, 3> appVersion_{30, 0, 0};
  Preferences preferences_;
  friend struct HostTimers;
  std::map<const void*, int32_t> timerCountdown_;
  AIToolHandle selectedTool_ = nullptr;
  AIToolHandle alternateTool_ = nullptr;
  int32_t nextToolNumber_ = 0;
  int32_t cursorID_ = 0;
  std::map<int32_t, AIReal> infoPanel_;
  std::string hostBundlesFolder_;
  int32_t interactionLevel_ = 2;
  std::vector<HostObject*> contexts_;
  bool allowAllChanges_ = false;
  std::unique_ptr<Documents> documents_;
};

}  // namespace kerbix_host
