/*
 * Plays the application to one plug-in inside this process. Load opens the bundle's binary and
 * passes its entry point to Attach; Startup, Notify and Shutdown, called in that order of life,
 * then reach the plug-in through Send, which carries the plug-in's globals pointer from one
 * message to the next. While a message runs, the plug-in calls back through the tables
 * AcquireSuite gives it, and notifications queued meanwhile wait until the outermost call has
 * returned. Misuse is recorded by Violation and the run goes on; Report gathers the outcome as
 * JSON.
 */
#include "kerbix/Host.h"
#include "HostSettings.h"
#include "SharedFolder.h"

#include <dlfcn.h>
#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "AINotifier.h"
#include "AITimer.h"
#include "DocumentSuiteHelpers.h"
#include "HostObjects.h"
#include "SPBasic.h"
#include "kerbix/Document.h"
#include "kerbix/WindowUser.h"
#include "SuiteVersions.h"

namespace kerbix_host {

const SPBasicSuite* BasicSuite();
// The table of a suite the host only lists, by its row in the suite table.
const void* StubSuiteTable(std::ptrdiff_t row);

namespace {

// Set by the constructor and cleared by the destructor. Suite functions are plain C functions with
// no host argument, so they find their host through this pointer.
Host* gCurrent = nullptr;

// The map is built on first use and belongs to the process, not to a host: tables registered once
// serve every host made afterwards.
std::map<std::string, const void*>& Providers() {
  static std::map<std::string, const void*> providers;
  return providers;
}

// The pointer returned points into the static table itself, because AcquireSuite subtracts the
// table's start from it to get the row number. name must not be null.
const kerbix_sdk::SuiteVersionRow* FindRow(const char* name) {
  for (const auto& row : kerbix_sdk::kSuiteVersionRows)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

// Runs its body once per process, since Providers keeps the tables when a host is destroyed.
void RegisterBuiltins() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBasicSuites();
  RegisterNotifierAndTimerSuites();
  RegisterFileSuites();
  RegisterMenuSuite();
  RegisterToolSuite();
  RegisterUserSuite();
  RegisterUserInterfaceSuites();
  RegisterPreferenceSuite();
  RegisterDataFilterSuite();
  RegisterColorConversionSuites();
  RegisterApplicationSuites();
  RegisterActionManagerSuite();
  RegisterArtSuites();
  RegisterLayerSuites();
  RegisterColorSuites();
  RegisterDocumentSuites();
  RegisterDictionarySuites();
  RegisterSupportSuites();
  RegisterHitTestSuites();
  RegisterAssetManagementSuite();
  RegisterRasterizeSuite();
  RegisterPanelSuites();
}

}  // namespace

Host::Host()
    : handles_([this](const std::string& what) { Violation(what); }),
      memory_(*this),
      user_(*this),
      clock_(*this),
      menus_(*this),
      tools_(*this),
      panels_(*this) {
  RegisterBuiltins();
  if (gCurrent) std::abort();  // one host at a time: the suites route to it
  gCurrent = this;
  // These two records exist only for their addresses, which PluginRef and AccessRecord hand out
  // and CheckPlugin compares.
  plugin_ = Make<SPPlugin>();
  access_ = Make<SPAccess>();
  documents_ = std::make_unique<Documents>(*this);
  for (auto rows : {DocumentCommandRows, MenuAndToolCommandRows, ScriptRunnerCommandRows, UserInterfaceCommandRows,
                    WindowUserCommandRows, PanelCommandRows, ActionLogCommandRows})
    commands_.Add(rows());
  // With an error code, a current folder that no longer exists gives an empty path instead of an
  // exception out of the constructor.
  std::error_code ec;
  setup_.applicationFolder = std::filesystem::current_path(ec).string();
  setup_.sharedFolder = kerbix_sdk::SharedFolderFromSettings();
  // The host's own user interface settings, which plug-ins read.
  preferences_.Set("", "uiBrightness", 1.0);
  preferences_.Set("", "uiScrollButtonPosition", false);
  // Points, as the host shows lengths until the user chooses another unit.
  for (const char* units : {"rulerType", "text/units", "strokeUnits"}) preferences_.Set("", units, int64_t{2});
  // The stand-in system has no display: Qt inside the plug-in draws offscreen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

// Puts the process environment back for the next host. A shared folder setting that was absent
// before is removed again, not set to an empty value. Members are destroyed after this body, when
// Current() already returns null, so their destructors cannot rely on it.
Host::~Host() {
  if (!setup_.hostBundlesFolder.empty()) unsetenv(kerbix_sdk::kHostBundlesSetting);
  if (sharedSettingChanged_) {
    if (sharedSettingBefore_) setenv(kerbix_sdk::kSharedFolderSetting, sharedSettingBefore_->c_str(), 1);
    else unsetenv(kerbix_sdk::kSharedFolderSetting);
  }
  // The bundle stays loaded: what it registered with the process (Qt, atexit handlers) may
  // outlive the host, as it does in the real application.
  gCurrent = nullptr;
}

Host* Host::Current() { return gCurrent; }

bool Host::RegisterSuiteProvider(const char* name, const void* table) {
  // A table under a name the plug-in cannot ask for would never be served.
  if (!name || !table || !FindRow(name)) {
    // The built-in tables are registered before the constructor sets gCurrent, so there may be no
    // host to record the violation.
    if (gCurrent) gCurrent->Violation(std::string("RegisterSuiteProvider: no suite named '") + (name ? name : "") + "'");
    return false;
  }
  Providers()[name] = table;
  return true;
}

SPPluginRef Host::PluginRef() const { return static_cast<SPPluginRef>(static_cast<SPPlugin*>(plugin_)); }

SPAccessRef Host::AccessRecord() const {
  return givesAccess_ ? static_cast<SPAccessRef>(static_cast<SPAccess*>(access_)) : nullptr;
}

// Suite functions that take the plug-in's reference call this first and return an error when it is
// false; the violation is already recorded by then.
bool Host::CheckPlugin(SPPluginRef plugin, const char* function) {
  if (plugin != PluginRef()) {
    Violation(std::string(function) + ": not this plug-in's reference");
    return false;
  }
  return true;
}

// Kept twice: violations_ is the list for the report, callLog_ shows where among the calls it
// happened.
void Host::Violation(const std::string& what) {
  violations_.push_back(what);
  callLog_.push_back("violation " + what);
}

void Host::SetSharedFolder(const std::string& folder) {
  // Only the first call saves the setting. With "a" in the environment, calls with "b" and then
  // "c" still leave "a" saved, and the destructor restores that.
  if (!sharedSettingChanged_) {
    const char* before = std::getenv(kerbix_sdk::kSharedFolderSetting);
    // Copied into a string, because the setenv or unsetenv below may invalidate the pointer getenv
    // returned.
    if (before) sharedSettingBefore_ = before;
    sharedSettingChanged_ = true;
  }
  setup_.sharedFolder = folder;
  if (folder.empty()) unsetenv(kerbix_sdk::kSharedFolderSetting);
  else setenv(kerbix_sdk::kSharedFolderSetting, folder.c_str(), 1);
}

void Host::SetHostBundlesFolder(const std::string& folder) {
  setup_.hostBundlesFolder = folder;
  // The plug-in's system layer finds the host's bundles through this.
  if (folder.empty()) unsetenv(kerbix_sdk::kHostBundlesSetting);
  else setenv(kerbix_sdk::kHostBundlesSetting, folder.c_str(), 1);
}

bool Host::SetPreferencesFile(const std::string& path, std::string* error) {
  // A file that cannot be read is never taken for a missing one and written over at the end.
  if (!preferences_.Load(path, error)) return false;
  // Remembered only after a successful Load, because Shutdown writes to whatever path stands here.
  // After a failure, the path of an earlier call stays.
  setup_.preferencesFile = path;
  return true;
}

// ---------------------------------------------------------------- loading

bool Host::Load(const std::string& bundlePath, std::string* error) {
  std::filesystem::path bundle(bundlePath);
  std::string name = bundle.filename().string();
  // A path ending in a slash has an empty file name: for "x/Foo.plugin/" the name comes from the
  // parent path, and the binary is x/Foo.plugin/Contents/MacOS/Foo.
  if (name.empty()) name = bundle.parent_path().filename().string();
  const std::string suffix = ".plugin";
  // The size test comes first so that the subtraction cannot wrap around on a short name. It also
  // refuses a bare ".plugin", which would leave an empty stem.
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    if (error) *error = "not a plug-in bundle: " + bundlePath;
    return false;
  }
  std::string stem = name.substr(0, name.size() - suffix.size());
  std::filesystem::path binary = bundle / "Contents" / "MacOS" / stem;
  // RTLD_NOW makes an unresolved function fail here, with a message, instead of at its first call
  // in the middle of a run. RTLD_LOCAL keeps the plug-in's symbols from resolving those of
  // libraries loaded later.
  void* library = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    if (error) *error = std::string("cannot load ") + binary.string() + ": " + dlerror();
    return false;
  }
  auto entry = reinterpret_cast<PluginMainProc>(dlsym(library, kPluginMainSymbol));
  if (!entry) {
    if (error) *error = binary.string() + " exports no " kPluginMainSymbol;
    return false;
  }
  library_ = library;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(bundle, ec);
  Attach(entry, (ec ? bundle : absolute.lexically_normal()).string());
  Log("load " + bundlePath_);
  return true;
}

void Host::Attach(PluginMainProc entry, const std::string& bundlePath) {
  entry_ = entry;
  // Only a host with nothing loaded moves on; attaching again does not set a later state back.
  if (state_ == LifeCycle::kNotLoaded) state_ = LifeCycle::kLoaded;
  // Trailing slashes are then stripped because stem() of "/a/Foo.plugin/" is empty, while
  // "/a/Foo.plugin" gives "Foo". A lone "/" is kept.
  bundlePath_ = bundlePath;
  while (!bundlePath_.empty() && bundlePath_.size() > 1 && bundlePath_.back() == '/') bundlePath_.pop_back();
  pluginName_ = std::filesystem::path(bundlePath_).stem().string();
}

// ---------------------------------------------------------------- messages

SPMessageData Host::MessageData() {
  SPMessageData data;
  data.SPCheck = kSPValidSPMessageData;
  data.self = PluginRef();
  // The plug-in's own pointer, as it left it in the last message; Send stores it after each call.
  data.globals = globals_;
  data.basic = const_cast<SPBasicSuite*>(BasicSuite());
  return data;
}

// Any message other than null must begin with its SPMessageData, because the pointer is cast to
// that type to read the globals back. A null message leaves the globals as they were.
SPErr Host::Send(const char* caller, const char* selector, void* message) {
  if (!entry_) {
    Violation("message sent before a bundle was loaded");
    return kSPBadParameterError;
  }
  Log(std::string("message ") + caller + " | " + selector);
  // The plug-in can call a suite that sends it another message, taking the depth from 1 to 2 and
  // back. Hits are released and queued notifications delivered only at 0, when no plug-in code is
  // on the stack that could still be using a hit or be halfway through a change.
  ++depth_;
  SPErr result = entry_(caller, selector, message);
  --depth_;
  if (message) globals_ = static_cast<SPMessageData*>(message)->globals;
  if (depth_ == 0) documents_->Hits().ReleaseAll();  // answers live for one message
  if (depth_ == 0) DeliverQueuedNotifications();
  return result;
}

// Gives a direct call into plug-in code the same depth count as Send, so notifications queued
// during it wait for its end.
void Host::RunPluginCall(const std::function<void()>& call) {
  ++depth_;
  call();
  --depth_;
  if (depth_ == 0) DeliverQueuedNotifications();
}

SPErr Host::SendStartupMessage() {
  // The modifier key is simulated through the environment and lasts for the startup message only,
  // so later messages do not see it held.
  if (optionKey_) setenv(kerbix_sdk::kKeyModifiersSetting, std::to_string(kerbix_sdk::kOptionKeyModifier).c_str(), 1);
  else unsetenv(kerbix_sdk::kKeyModifiersSetting);
  SPMessageData data = MessageData();
  state_ = LifeCycle::kStarting;
  startupResult_ = Send(kSPInterfaceCaller, kSPInterfaceStartupSelector, &data);
  // The keys are let go once the plug-in has decided.
  unsetenv(kerbix_sdk::kKeyModifiersSetting);
  state_ = startupResult_ == 0 ? LifeCycle::kRunning : LifeCycle::kStartupFailed;
  Log("startup " + std::to_string(startupResult_));
  return startupResult_;
}

// A plug-in that refuses to start gets neither the notifications nor the first pump.
SPErr Host::Startup() {
  SPErr result = SendStartupMessage();
  if (result != 0) return result;
  Notify(kAIApplicationStartedNotifier);
  Notify(kAIOwlAppInitDispatchedNotifier);
  clock_.Pump();
  return result;
}

void Host::Shutdown() {
  if (!Running()) return;
  clock_.Pump();
  Notify(kAISaveUserDataNotifier);
  Notify(kAIApplicationShutdownNotifier);
  // Built after the notifications, since their handlers may have changed the globals pointer.
  // Preferences are saved last, so that what the plug-in sets during its shutdown message is still
  // written.
  SPMessageData data = MessageData();
  Send(kSPInterfaceCaller, kSPInterfaceShutdownSelector, &data);
  state_ = LifeCycle::kShutDown;
  if (!setup_.preferencesFile.empty()) {
    setup_.preferencesError.clear();
    preferences_.Save(setup_.preferencesFile, &setup_.preferencesError);
  }
}

void Host::Notify(const std::string& type, void* notifyData) {
  if (!Running()) return;
  Log("notify " + type);
  auto ofType = notifiersByType_.find(type);
  if (ofType == notifiersByType_.end()) return;
  // Notifiers added while this one is delivered wait for the next notification.
  const std::vector<_AINotifier*> targets = ofType->second;
  for (_AINotifier* n : targets) {
    // Checked again for each target, as an earlier handler may have removed or switched off a
    // later notifier, or ended the run. Reading alive needs removed records to stay in memory.
    if (!n->alive || !n->active || !Running()) continue;
    AINotifierMessage message;
    message.d = MessageData();
    message.notifier = n;
    message.type = n->type.c_str();
    message.notifyData = notifyData;
    Send(kCallerAINotify, kSelectorAINotify, &message);
  }
}

// A type already waiting is not added twice: queuing A, B, A delivers A and B once each. Once
// taken off the queue, a type can be queued again.
void Host::QueueNotification(const std::string& type) {
  if (std::find(queuedNotifications_.begin(), queuedNotifications_.end(), type) == queuedNotifications_.end())
    queuedNotifications_.push_back(type);
}

bool Host::HasOpenDocument() const { return documents_->Current() != nullptr; }

void Host::DeliverQueuedNotifications() {
  // Each Notify below ends in a Send that comes back here at depth 0. The flag turns that inner
  // call away, and this loop picks up whatever was queued.
  if (delivering_) return;
  delivering_ = true;
  // A notifier that changes the document on every notification would be told of its own change
  // for ever: past this many deliveries in a row the host stops and calls it a violation.
  constexpr int kMostInARow = 1000;
  int delivered = 0;
  while (!queuedNotifications_.empty()) {
    // Copied and removed before delivery, so that a handler changing the document again can queue
    // the same type anew.
    std::string type = queuedNotifications_.front();
    queuedNotifications_.pop_front();
    // 1000 deliveries go through; the 1001st is reported instead of sent, and the rest of the
    // queue is dropped.
    if (++delivered > kMostInARow) {
      Violation("notifications do not settle: \"" + type + "\" was queued again after " +
                std::to_string(kMostInARow) + " deliveries in a row");
      queuedNotifications_.clear();
      break;
    }
    Notify(type);
  }
  delivering_ = false;
}

// ---------------------------------------------------------------- suites

const void* Host::AcquireSuite(const char* name, int32_t version, SPErr* error) {
  *error = kSPNoError;
  std::string entry = std::string(name) + " " + std::to_string(version);
  const kerbix_sdk::SuiteVersionRow* row = FindRow(name);
  // The version must equal one of the row's three; a number between two of them is refused.
  bool knownVersion = row && (row->v28 == version || row->v29 == version || row->v30 == version);
  if (!row || !knownVersion || withoutSuites_.count(name)) {
    Log("acquire-failed " + entry);
    *error = kSPSuiteNotFoundError;
    return nullptr;
  }
  Log("acquire " + entry);
  // Counted only once the request is granted, so a refused suite needs no release.
  ++acquired_[name];
  auto provider = Providers().find(name);
  if (provider != Providers().end()) return provider->second;
  return StubSuiteTable(row - kerbix_sdk::kSuiteVersionRows);
}

// The balance is kept by name alone; version only appears in the log. The entry stays in the map
// at zero, which is why AcquiredSuites filters on the count.
SPErr Host::ReleaseSuite(const char* name, int32_t version) {
  auto it = acquired_.find(name);
  if (it == acquired_.end() || it->second == 0) {
    Violation(std::string("release of a suite not acquired: ") + name);
    return kSPBadParameterError;
  }
  --it->second;
  Log(std::string("release ") + name + " " + std::to_string(version));
  return kSPNoError;
}

std::vector<std::string> Host::AcquiredSuites() const {
  std::vector<std::string> names;
  for (const auto& [name, count] : acquired_)
    if (count > 0) names.push_back(name);
  return names;
}

int Host::AcquireCount(const std::string& name) const {
  auto it = acquired_.find(name);
  return it == acquired_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- report

_AINotifier* Host::AddNotifier(const std::string& name, const std::string& type) {
  auto* record = Make<_AINotifier>();
  record->name = name;
  record->type = type;
  // Listed twice: notifiers_ keeps the order of adding for the report, and the map by type lets
  // Notify find its targets. The type must therefore not change afterwards.
  notifiers_.push_back(record);
  notifiersByType_[type].push_back(record);
  return record;
}

std::vector<NotifierInfo> Host::Notifiers() const {
  std::vector<NotifierInfo> out;
  for (const _AINotifier* n : notifiers_) out.push_back({n->name, n->type, n->active});
  return out;
}

std::string Host::Report() const {
  // The ordered variant keeps the keys in the order they are added here, so reports of two runs
  // can be compared line by line.
  nlohmann::ordered_json report;
  report["startup"] = startupResult_;
  report["acquired"] = AcquiredSuites();
  report["notifiers"] = nlohmann::json::array();
  for (const auto& n : Notifiers())
    report["notifiers"].push_back({{"name", n.name}, {"type", n.type}, {"active", n.active}});
  clock_.Report(report);
  menus_.Report(report);
  tools_.Report(report);
  report["documents"] = documents_->Report();
  user_.Report(report);
  report["files"] = filesWritten_;
  actions_.Report(report);
  panels_.Report(report);
  WindowsReport(report);
  report["violations"] = Violations();
  // Titles, paths and translations come from the plug-in and its files: bytes that are no UTF-8
  // are shown replaced rather than stopping the report.
  return report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace kerbix_host
