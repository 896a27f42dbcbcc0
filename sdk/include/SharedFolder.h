// Where the shared user data folder is, read from the settings as the host and the plug-in's
// system layer both read them, so that they always agree on one folder.
#pragma once
#include <cstdlib>
#include <string>

#include "HostSettings.h"

namespace kerbix_sdk {

// kSharedFolderSetting, else kDataHomeSetting, else $HOME/.local/share; empty when none of these
// is set. The folder need not exist.
// Host: no call into the host; the host sets kSharedFolderSetting from its configuration.
inline std::string SharedFolderFromSettings() {
  for (const char* setting : {kSharedFolderSetting, kDataHomeSetting}) {
    const char* value = std::getenv(setting);
    if (value && *value) return value;
  }
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + "/.local/share" : std::string();
}

}  // namespace kerbix_sdk
