// How the host is configured before start-up: the keys held as the plug-in starts, the suites it
// lacks, whether it gives an access record, its folders, its preferences file, its version and how
// long a modal dialog waits for the script.
// The folder settings it changes for the plug-in's system layer are put back when it goes.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace kerbix_host {

class Preferences;

struct HostSetup {
  std::string sharedFolder;
  std::string applicationFolder;  // the working folder the host started in
  std::string hostBundlesFolder;
  std::string preferencesFile;
  std::string preferencesError;  // why the preferences could not be written at shutdown; empty when they were
  std::array<int32_t, 3> appVersion{30, 0, 0};
  bool optionKey = false;          // held as the plug-in starts
  bool givesAccessRecord = true;   // the access record the plug-in is given; none when false
  std::set<std::string> withoutSuites;  // suites the host says it does not have
  // How long a modal dialog opened by a script may stay open while the script makes no progress
  // before the run gives up.
  std::chrono::milliseconds modalWait{30000};
};

class HostConfiguration {
 public:
  explicit HostConfiguration(Preferences& preferences);
  ~HostConfiguration();
  HostConfiguration(const HostConfiguration&) = delete;
  HostConfiguration& operator=(const HostConfiguration&) = delete;

  void SetOptionKey(bool held) { setup_.optionKey = held; }
  void SetWithoutSuite(const std::string& name) { setup_.withoutSuites.insert(name); }
  void SetGivesAccessRecord(bool gives) { setup_.givesAccessRecord = gives; }
  void SetModalWait(std::chrono::milliseconds wait) { setup_.modalWait = wait; }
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
  // Writes the preferences to the file set, if one is, keeping why they could not be.
  void SavePreferences();

 private:
  Preferences& preferences_;
  HostSetup setup_;
  std::optional<std::string> sharedSettingBefore_;  // the shared folder setting before SetSharedFolder
  bool sharedSettingChanged_ = false;
};

}  // namespace kerbix_host
