// The suites the plug-in can acquire: the host's own tables by suite name, the stub tables of the
// suites it only lists, and how often the plug-in holds each.
#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SPTypes.h"

namespace kerbix_host {

class Host;

class SuiteRegistry {
 public:
  explicit SuiteRegistry(Host& host) : host_(host) {}

  // The table of a suite of the suite table at one of its versions; null with an error for any
  // other, and for a suite the host is set to be without.
  const void* Acquire(const char* name, int32_t version, SPErr* error);
  SPErr Release(const char* name, int32_t version);
  // The suites held now, by name.
  std::vector<std::string> Acquired() const;
  int AcquireCount(const std::string& name) const;
  // The report's "acquired".
  void Report(nlohmann::ordered_json& report) const { report["acquired"] = Acquired(); }

  // The host's table for a suite of the suite table; false (and nothing registered) for a name
  // the suite table does not have.
  static bool RegisterProvider(const char* name, const void* table);

 private:
  Host& host_;
  std::map<std::string, int> acquired_;
};

}  // namespace kerbix_host
