/*
 * Holds the records that stand for the plug-in, made once with this object, and its bundle's path
 * and name. Ref gives the pointer that goes out in message data, and Check compares a reference
 * that comes back with it.
 */
#include "kerbix/PluginReference.h"

#include <filesystem>

#include "kerbix/CoreRecords.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"

namespace kerbix_host {

PluginReference::PluginReference(Host& host)
    : host_(host), plugin_(host.Make<SPPlugin>()), access_(host.Make<SPAccess>()) {}

SPPluginRef PluginReference::Ref() const { return static_cast<SPPluginRef>(static_cast<SPPlugin*>(plugin_)); }

// The record exists either way; the setup is asked at each call whether to show it.
SPAccessRef PluginReference::AccessRecord() const {
  return host_.Setup().givesAccessRecord ? static_cast<SPAccessRef>(static_cast<SPAccess*>(access_)) : nullptr;
}

bool PluginReference::Check(SPPluginRef plugin, const char* function) {
  if (plugin != Ref()) {
    host_.Violation(std::string(function) + ": not this plug-in's reference");
    return false;
  }
  return true;
}

// Trailing slashes go first, as a path ending in one has an empty stem: "/a/Foo.plugin/" is kept
// as "/a/Foo.plugin", with the name "Foo". A lone "/" stays.
void PluginReference::SetBundlePath(const std::string& bundlePath) {
  bundlePath_ = bundlePath;
  while (!bundlePath_.empty() && bundlePath_.size() > 1 && bundlePath_.back() == '/') bundlePath_.pop_back();
  name_ = std::filesystem::path(bundlePath_).stem().string();
}

}  // namespace kerbix_host
