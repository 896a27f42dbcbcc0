// Runs job-script lines in the stand-in host and keeps what they printed (a report given inside
// a dialog, for one).
#pragma once
#include <sstream>
#include <string>

#include "kerbix/Host.h"
#include "kerbix/JobScript.h"

namespace window_user_test {

// The failure's message, or empty when every line ran.
inline std::string RunPrinting(kerbix_host::Host& host, const std::string& script, std::string* printed = nullptr) {
  std::istringstream in(script);
  std::ostringstream out;
  std::string error;
  bool ok = kerbix_host::RunScript(host, in, out, error);
  if (printed) *printed = out.str();
  return ok ? "" : error;
}

}  // namespace window_user_test
