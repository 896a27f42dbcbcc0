// The plug-in as the host knows it: the reference and access record it hands out, the bundle it
// came from and its name.
#pragma once
#include <string>

#include "SPTypes.h"

namespace kerbix_host {

class Host;
struct HostObject;

class PluginReference {
 public:
  explicit PluginReference(Host& host);

  SPPluginRef Ref() const;
  // The plug-in's access record; null when the host is set to give none.
  SPAccessRef AccessRecord() const;
  // Checks a plug-in reference the host gave out.
  bool Check(SPPluginRef plugin, const char* function);

  // The bundle, without a trailing '/'; the name is its stem until the plug-in sets another.
  void SetBundlePath(const std::string& bundlePath);
  const std::string& BundlePath() const { return bundlePath_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

 private:
  Host& host_;
  HostObject* plugin_;
  HostObject* access_;
  std::string bundlePath_;
  std::string name_;
};

}  // namespace kerbix_host
