#include "kerbix/Host.h"
#include "HostSettings.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "AINotifier.h"
#include "DocumentSuiteHelpers.h"
#include "HostObjects.h"
#include "SPBasic.h"
#include "kerbix/Document.h"
#include "kerbix/WindowUser.h"

namespace kerbix_host {

const SPBasicSuite* BasicSuite();

namespace {

Host* gCurrent = nullptr;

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
      configuration_(preferences_),
      plugin_(*this),
      suites_(*this),
      notifications_(*this),
      memory_(*this),
      user_(*this),
      clock_(*this),
      menus_(*this),
      tools_(*this),
      panels_(*this),
      annotators_(*this) {
  RegisterBuiltins();
  if (gCurrent) std::abort();  // one host at a time: the suites route to it
  gCurrent = this;
  documents_ = std::make_unique<Documents>(*this);
  for (auto rows : {DocumentCommandRows, MenuAndToolCommandRows, ScriptRunnerCommandRows, UserInterfaceCommandRows,
                    WindowUserCommandRows, PanelCommandRows, ActionLogCommandRows})
    commands_.Add(rows());
  // The host's own user interface settings, which plug-ins read.
  preferences_.Set("", "uiBrightness", 1.0);
  preferences_.Set("", "uiScrollButtonPosition", false);
  // Points, as the host shows lengths until the user chooses another unit.
  for (const char* units : {"rulerType", "text/units", "strokeUnits"}) preferences_.Set("", units, int64_t{2});
  // The stand-in system has no display: Qt inside the plug-in draws offscreen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

Host::~Host() {
  // The bundle stays loaded: what it registered with the process (Qt, atexit handlers) may
  // outlive the host, as it does in the real application.
  gCurrent = nullptr;
}

Host* Host::Current() { return gCurrent; }

void Host::CollectDisposed() {
  if (!handles_.Collectable()) return;
  // The index reads the ids of its art, which the records give up when collected.
  documents_->ForgetDisposedArt();
  handles_.Collect();
}

void Host::Violation(const std::string& what) {
  violations_.push_back(what);
  callLog_.push_back("violation " + what);
}

// ---------------------------------------------------------------- loading

bool Host::Load(const std::string& bundlePath, std::string* error) {
  std::filesystem::path bundle(bundlePath);
  std::string name = bundle.filename().string();
  if (name.empty()) name = bundle.parent_path().filename().string();
  const std::string suffix = ".plugin";
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    if (error) *error = "not a plug-in bundle: " + bundlePath;
    return false;
  }
  std::string stem = name.substr(0, name.size() - suffix.size());
  std::filesystem::path binary = bundle / "Contents" / "MacOS" / stem;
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
  Log("load " + plugin_.BundlePath());
  return true;
}

void Host::Attach(PluginMainProc entry, const std::string& bundlePath) {
  entry_ = entry;
  if (state_ == LifeCycle::kNotLoaded) state_ = LifeCycle::kLoaded;
  plugin_.SetBundlePath(bundlePath);
}

// ---------------------------------------------------------------- messages

SPMessageData Host::MessageData() {
  SPMessageData data;
  data.SPCheck = kSPValidSPMessageData;
  data.self = plugin_.Ref();
  data.globals = globals_;
  data.basic = const_cast<SPBasicSuite*>(BasicSuite());
  return data;
}

SPErr Host::Send(const char* caller, const char* selector, void* message) {
  if (!entry_) {
    Violation("message sent before a bundle was loaded");
    return kSPBadParameterError;
  }
  Log(std::string("message ") + caller + " | " + selector);
  ++depth_;
  SPErr result = entry_(caller, selector, message);
  --depth_;
  if (message) globals_ = static_cast<SPMessageData*>(message)->globals;
  if (depth_ == 0) documents_->Hits().ReleaseAll();  // answers live for one message
  if (depth_ == 0) notifications_.DeliverQueued();
  return result;
}

void Host::RunPluginCall(const std::function<void()>& call) {
  ++depth_;
  call();
  --depth_;
  if (depth_ == 0) notifications_.DeliverQueued();
}

SPErr Host::SendStartupMessage() {
  if (Setup().optionKey) setenv(kerbix_sdk::kKeyModifiersSetting, std::to_string(kerbix_sdk::kOptionKeyModifier).c_str(), 1);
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

SPErr Host::Startup() {
  SPErr result = SendStartupMessage();
  if (result != 0) return result;
  notifications_.Notify(kAIApplicationStartedNotifier);
  notifications_.Notify(kAIOwlAppInitDispatchedNotifier);
  clock_.Pump();
  return result;
}

void Host::Shutdown() {
  if (!Running()) return;
  clock_.Pump();
  notifications_.Notify(kAISaveUserDataNotifier);
  notifications_.Notify(kAIApplicationShutdownNotifier);
  SPMessageData data = MessageData();
  Send(kSPInterfaceCaller, kSPInterfaceShutdownSelector, &data);
  state_ = LifeCycle::kShutDown;
  configuration_.SavePreferences();
}

// ---------------------------------------------------------------- report

std::string Host::Report() const {
  nlohmann::ordered_json report;
  report["startup"] = startupResult_;
  suites_.Report(report);
  notifications_.Report(report);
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
