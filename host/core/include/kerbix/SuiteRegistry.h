// The suites the plug-in can acquire: the host's own tables by suite name, the stub tables of the
// suites it only lists, and how often the plug-in holds each.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SPTypes.h"

namespace kerbix_host {

class Host;

// One of the host's own tables: the suite of the suite table it answers for, at every version the
// suite table lists for it.
struct SuiteRow {
  const char* name;
  const void* table;
};

class SuiteRegistry {
 public:
  // stubTable gives the table of a suite the host only lists, by its row in the suite table.
  SuiteRegistry(Host& host, const void* (*stubTable)(std::ptrdiff_t row)) : host_(host), stubTable_(stubTable) {}

  // The table of a suite of the suite table at one of its versions; null with an error for any
  // other, and for a suite the host is set to be without.
  const void* Acquire(const char* name, int32_t version, SPErr* error);
  SPErr Release(const char* name, int32_t version);
  // The host's own table registered under a suite name, null when none is; the plug-in does not
  // hold it for this.
  const void* Table(const char* name) const;
  // The suites held now, by name.
  std::vector<std::string> Acquired() const;
  int AcquireCount(const std::string& name) const;
  // The report's "acquired".
  void Report(nlohmann::ordered_json& report) const { report["acquired"] = Acquired(); }

  // The host's table for a suite of the suite table; false (a violation, and nothing registered)
  // for a name the suite table does not have.
  bool Add(const SuiteRow& row);
  void Add(const std::vector<SuiteRow>& rows);

 private:
  Host& host_;
  const void* (*stubTable_)(std::ptrdiff_t row);
  std::map<std::string, const void*> providers_;
  std::map<std::string, int> acquired_;
};

}  // namespace kerbix_host
