/*
 * Lets a well-formed environment setting replace the default version.
 */
#include "SystemVersion.h"
#include "HostSettings.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

SystemVersion RunningSystemVersion() {
  SystemVersion version{14, 0};
  const char* text = std::getenv(kerbix_sdk::kSystemVersionSetting);
  int major = 0, minor = 0;
  char rest = 0;
  // The %c catches trailing text: "13.6.1" gives three conversions and leaves 14.0 in place.
  if (text && std::sscanf(text, "%d.%d%c", &major, &minor, &rest) == 2 && major > 0 && minor >= 0)
    version = SystemVersion{major, minor};
  return version;
}

}  // namespace platform
