// Opening web addresses and files in the user's default application. The address is handed over
// as one value, never through a shell. This machine has no browser: each request is written to
// the system log ("Open URL: " and the address), where whoever drives the program reads it.
#pragma once
#include <string>

namespace platform {

// True when the request was handed over; false for an empty address.
bool OpenURL(const std::string& address);

// The system log line of a request to open that address.
std::string OpenURLLogLine(const std::string& address);

}  // namespace platform
