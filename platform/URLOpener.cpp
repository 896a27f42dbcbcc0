/*
 * Logs each nonempty address as one line, built by OpenURLLogLine.
 */
#include "URLOpener.h"

#include "SystemLog.h"

namespace platform {

std::string OpenURLLogLine(const std::string& address) { return "Open URL: " + address; }

bool OpenURL(const std::string& address) {
  if (address.empty()) return false;
  // The "%s" keeps a "%20" in the address from being read as a conversion.
  SystemLog("%s", OpenURLLogLine(address).c_str());
  return true;
}

}  // namespace platform
