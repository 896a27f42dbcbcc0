/*
 * Answers the plug-in's requests for suites by name and version. The rows of kSuiteVersionRows say
 * which exist, providers_ holds the tables the host has been given, and a known suite without one
 * gets a stub table. Acquisitions are counted by name, so that a release without one is reported.
 */
#include "kerbix/SuiteRegistry.h"

#include <cstring>

#include "SuiteVersions.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"

namespace kerbix_host {

namespace {

// The result points into kSuiteVersionRows itself, which Acquire relies on to work out the row's
// index.
const kerbix_sdk::SuiteVersionRow* FindRow(const char* name) {
  for (const auto& row : kerbix_sdk::kSuiteVersionRows)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

}  // namespace

bool SuiteRegistry::Add(const SuiteRow& row) {
  // A table under a name the plug-in cannot ask for would never be served.
  if (!row.name || !row.table || !FindRow(row.name)) {
    host_.Violation(std::string("RegisterSuiteProvider: no suite named '") + (row.name ? row.name : "") + "'");
    return false;
  }
  // Only the pointer is kept, so the table has to stay in place while it is served. A later row of
  // the same name replaces it.
  providers_[row.name] = row.table;
  return true;
}

void SuiteRegistry::Add(const std::vector<SuiteRow>& rows) {
  for (const SuiteRow& row : rows) Add(row);
}

const void* SuiteRegistry::Acquire(const char* name, int32_t version, SPErr* error) {
  *error = kSPNoError;
  std::string entry = std::string(name) + " " + std::to_string(version);
  const kerbix_sdk::SuiteVersionRow* row = FindRow(name);
  // The version must equal one of the row's three; a number in between is not matched to the
  // nearest.
  bool knownVersion = row && (row->v28 == version || row->v29 == version || row->v30 == version);
  if (!row || !knownVersion || host_.Setup().withoutSuites.count(name)) {
    host_.Log("acquire-failed " + entry);
    *error = kSPSuiteNotFoundError;
    return nullptr;
  }
  host_.Log("acquire " + entry);
  ++acquired_[name];
  if (const void* table = Table(name)) return table;
  // The distance from the first row is the index the stub is picked by: the third row gives 2.
  return stubTable_(row - kerbix_sdk::kSuiteVersionRows);
}

SPErr SuiteRegistry::Release(const char* name, int32_t version) {
  auto it = acquired_.find(name);
  if (it == acquired_.end() || it->second == 0) {
    host_.Violation(std::string("release of a suite not acquired: ") + name);
    return kSPBadParameterError;
  }
  // The count is kept by name alone; the version given here goes only into the log.
  --it->second;
  host_.Log(std::string("release ") + name + " " + std::to_string(version));
  return kSPNoError;
}

const void* SuiteRegistry::Table(const char* name) const {
  auto provider = providers_.find(name);
  return provider == providers_.end() ? nullptr : provider->second;
}

std::vector<std::string> SuiteRegistry::Acquired() const {
  std::vector<std::string> names;
  // A suite released as often as it was acquired stays in the map with a count of 0.
  for (const auto& [name, count] : acquired_)
    if (count > 0) names.push_back(name);
  return names;
}

int SuiteRegistry::AcquireCount(const std::string& name) const {
  auto it = acquired_.find(name);
  return it == acquired_.end() ? 0 : it->second;
}

}  // namespace kerbix_host
