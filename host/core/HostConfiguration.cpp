/*
 * Keeps the host's settings in setup_ and mirrors two of its folders into environment variables,
 * where the plug-in's side can read them. The shared folder's earlier value is noted at the first
 * change and put back by the destructor. A preferences file that loads well also becomes the one
 * SavePreferences writes.
 */
#include "kerbix/HostConfiguration.h"

#include <cstdlib>
#include <filesystem>

#include "HostSettings.h"
#include "SharedFolder.h"
#include "kerbix/Preferences.h"

namespace kerbix_host {

HostConfiguration::HostConfiguration(Preferences& preferences) : preferences_(preferences) {
  // With an error code nothing is thrown; on failure the application folder is left empty.
  std::error_code ec;
  setup_.applicationFolder = std::filesystem::current_path(ec).string();
  setup_.sharedFolder = kerbix_sdk::SharedFolderFromSettings();
}

HostConfiguration::~HostConfiguration() {
  if (!setup_.hostBundlesFolder.empty()) unsetenv(kerbix_sdk::kHostBundlesSetting);
  if (sharedSettingChanged_) {
    if (sharedSettingBefore_) setenv(kerbix_sdk::kSharedFolderSetting, sharedSettingBefore_->c_str(), 1);
    else unsetenv(kerbix_sdk::kSharedFolderSetting);
  }
}

void HostConfiguration::SetSharedFolder(const std::string& folder) {
  // Only the first call notes the earlier value: a second would note the host's own folder and the
  // destructor would restore that. When the variable was not set, sharedSettingBefore_ stays empty
  // and the destructor unsets it.
  if (!sharedSettingChanged_) {
    const char* before = std::getenv(kerbix_sdk::kSharedFolderSetting);
    if (before) sharedSettingBefore_ = before;
    sharedSettingChanged_ = true;
  }
  setup_.sharedFolder = folder;
  if (folder.empty()) unsetenv(kerbix_sdk::kSharedFolderSetting);
  else setenv(kerbix_sdk::kSharedFolderSetting, folder.c_str(), 1);
}

void HostConfiguration::SetHostBundlesFolder(const std::string& folder) {
  setup_.hostBundlesFolder = folder;
  // The plug-in's system layer finds the host's bundles through this.
  if (folder.empty()) unsetenv(kerbix_sdk::kHostBundlesSetting);
  else setenv(kerbix_sdk::kHostBundlesSetting, folder.c_str(), 1);
}

bool HostConfiguration::SetPreferencesFile(const std::string& path, std::string* error) {
  // A file that cannot be read is never taken for a missing one and written over at the end.
  if (!preferences_.Load(path, error)) return false;
  setup_.preferencesFile = path;
  return true;
}

void HostConfiguration::SavePreferences() {
  if (setup_.preferencesFile.empty()) return;
  // Cleared first, so that the error of an earlier save does not outlast a good one.
  setup_.preferencesError.clear();
  preferences_.Save(setup_.preferencesFile, &setup_.preferencesError);
}

}  // namespace kerbix_host
