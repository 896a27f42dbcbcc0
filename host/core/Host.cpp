/*
 * Loads one plug-in and drives it by messages through its single entry point. Load or Attach
 * supplies that entry, and Startup and Shutdown wrap Send with notifications and changes of
 * state_. Send and RunPluginCall count nesting in depth_, so that work put off during a call runs
 * only when the outermost one ends. The plug-in's globals pointer goes out in the message data and
 * is taken back when the call returns.
 */
#include "kerbix/Host.h"
#include "HostSettings.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "AINotifier.h"
#include "SPBasic.h"
#include "kerbix/Clock.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/PluginReference.h"
#include "kerbix/SuiteRegistry.h"

namespace kerbix_host {

namespace {

// Not owned: BecomeCurrent sets it and StopBeingCurrent clears it, so it is null while no host is
// current.
Host* gCurrent = nullptr;

}  // namespace

void Host::BecomeCurrent() {
  if (gCurrent) std::abort();  // one host at a time: the suites route to it
  gCurrent = this;
}

// Has to run before another host calls BecomeCurrent, which aborts while the pointer is still set.
void Host::StopBeingCurrent() { gCurrent = nullptr; }

Host* Host::Current() { return gCurrent; }

void Host::CollectDisposed() {
  if (!handles_.Collectable()) return;
  // The index reads the ids of its art, which the records give up when collected.
  forgetDisposed_();
  handles_.Collect();
}

std::string Host::Report() const { return report_(); }

const HostSetup& Host::Setup() const { return configuration_->Setup(); }

// Kept twice: in the list of violations and, with a prefix, in the call log, where it stands in
// order among the calls around it. Nothing is thrown, so the caller still has to return its own
// error.
void Host::Violation(const std::string& what) {
  violations_.push_back(what);
  callLog_.push_back("violation " + what);
}

// ---------------------------------------------------------------- loading

bool Host::Load(const std::string& bundlePath, std::string* error) {
  std::filesystem::path bundle(bundlePath);
  std::string name = bundle.filename().string();
  // A path that ends in a slash has an empty file name, so the name comes from the parent:
  // "/a/Foo.plugin/" gives "Foo.plugin".
  if (name.empty()) name = bundle.parent_path().filename().string();
  const std::string suffix = ".plugin";
  // The <= also refuses a bare ".plugin", whose stem would be empty.
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    if (error) *error = "not a plug-in bundle: " + bundlePath;
    return false;
  }
  std::string stem = name.substr(0, name.size() - suffix.size());
  // For "Foo.plugin" this is Foo.plugin/Contents/MacOS/Foo.
  std::filesystem::path binary = bundle / "Contents" / "MacOS" / stem;
  // RTLD_NOW makes an unresolved function fail here, with a text from dlerror, and not at its
  // first call; RTLD_LOCAL keeps the plug-in's symbols from serving libraries loaded later.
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
  // Without an absolute path the bundle's path is used as it was given.
  Attach(entry, (ec ? bundle : absolute.lexically_normal()).string());
  Log("load " + plugin_->BundlePath());
  return true;
}

// Needs no library, so an entry point already in the process can be attached directly. The state
// moves only from kNotLoaded, so attaching again does not set back a host that has got further.
void Host::Attach(PluginMainProc entry, const std::string& bundlePath) {
  entry_ = entry;
  if (state_ == LifeCycle::kNotLoaded) state_ = LifeCycle::kLoaded;
  plugin_->SetBundlePath(bundlePath);
}

// ---------------------------------------------------------------- messages

SPMessageData Host::MessageData() {
  SPMessageData data;
  data.SPCheck = kSPValidSPMessageData;
  data.self = plugin_->Ref();
  // What the plug-in left in an earlier message, so that its own state carries over from one call
  // to the next.
  data.globals = globals_;
  // The basic suite is a row of the registry like every family's, given by the host's assembly.
  data.basic = static_cast<SPBasicSuite*>(const_cast<void*>(suites_->Table(kSPBasicSuite)));
  return data;
}

SPErr Host::Send(const char* caller, const char* selector, void* message) {
  if (!entry_) {
    Violation("message sent before a bundle was loaded");
    return kSPBadParameterError;
  }
  Log(std::string("message ") + caller + " | " + selector);
  // A suite function called by the plug-in may send another message: depth_ is then 2, and the
  // work below waits until the outer message ends.
  ++depth_;
  SPErr result = entry_(caller, selector, message);
  --depth_;
  // The cast holds only for messages that begin with an SPMessageData.
  if (message) globals_ = static_cast<SPMessageData*>(message)->globals;
  if (depth_ == 0) endOutermostMessage_();  // answers live for one message
  // Delivering comes back through Send and reaches this line again at depth 0; DeliverQueued turns
  // that inner call away, and its outer loop empties the queue.
  if (depth_ == 0) notifications_->DeliverQueued();
  return result;
}

// For calls into the plug-in that are not messages. Messages sent meanwhile are nested ones and
// leave the queue alone, but no endOutermostMessage_ follows here.
void Host::RunPluginCall(const std::function<void()>& call) {
  ++depth_;
  call();
  --depth_;
  if (depth_ == 0) notifications_->DeliverQueued();
}

SPErr Host::SendStartupMessage() {
  // The plug-in reads the keys from the environment, so they are set before Send; the other branch
  // clears a value left from outside.
  if (Setup().optionKey) setenv(kerbix_sdk::kKeyModifiersSetting, std::to_string(kerbix_sdk::kOptionKeyModifier).c_str(), 1);
  else unsetenv(kerbix_sdk::kKeyModifiersSetting);
  SPMessageData data = MessageData();
  state_ = LifeCycle::kStarting;
  startupResult_ = Send(kSPInterfaceCaller, kSPInterfaceStartupSelector, &data);
  // The keys are let go once the plug-in has decided.
  unsetenv(kerbix_sdk::kKeyModifiersSetting);
  // Any result but 0 counts as a failed startup, and Startup then sends no notifications.
  state_ = startupResult_ == 0 ? LifeCycle::kRunning : LifeCycle::kStartupFailed;
  Log("startup " + std::to_string(startupResult_));
  return startupResult_;
}

SPErr Host::Startup() {
  SPErr result = SendStartupMessage();
  if (result != 0) return result;
  notifications_->Notify(kAIApplicationStartedNotifier);
  notifications_->Notify(kAIOwlAppInitDispatchedNotifier);
  clock_->Pump();
  return result;
}

// Both notifications go out before state_ changes, as Notify sends nothing once the host is not
// running. Preferences are saved last, so that what the plug-in stores while it shuts down is
// written too.
void Host::Shutdown() {
  if (!Running()) return;
  clock_->Pump();
  notifications_->Notify(kAISaveUserDataNotifier);
  notifications_->Notify(kAIApplicationShutdownNotifier);
  SPMessageData data = MessageData();
  Send(kSPInterfaceCaller, kSPInterfaceShutdownSelector, &data);
  state_ = LifeCycle::kShutDown;
  configuration_->SavePreferences();
}

}  // namespace kerbix_host
