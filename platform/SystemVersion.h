// The version of the running operating system.
#pragma once

namespace platform {

struct SystemVersion {
  int major = 0;
  int minor = 0;
  bool AtLeast(int wantedMajor, int wantedMinor) const {
    return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
  }
};

// The stand-in system answers 14.0 unless the environment variable KERBIX_SYSTEM_VERSION holds
// another "MAJOR.MINOR".
SystemVersion RunningSystemVersion();

}  // namespace platform
