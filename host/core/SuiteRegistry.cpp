#include "kerbix/SuiteRegistry.h"

#include <cstring>

#include "SuiteVersions.h"
#include "kerbix/Host.h"

namespace kerbix_host {

// The table of a suite the host only lists, by its row in the suite table.
const void* StubSuiteTable(std::ptrdiff_t row);

namespace {

std::map<std::string, const void*>& Providers() {
  static std::map<std::string, const void*> providers;
  return providers;
}

const kerbix_sdk::SuiteVersionRow* FindRow(const char* name) {
  for (const auto& row : kerbix_sdk::kSuiteVersionRows)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

}  // namespace

bool SuiteRegistry::RegisterProvider(const char* name, const void* table) {
  // A table under a name the plug-in cannot ask for would never be served.
  if (!name || !table || !FindRow(name)) {
    if (Host* host = Host::Current())
      host->Violation(std::string("RegisterSuiteProvider: no suite named '") + (name ? name : "") + "'");
    return false;
  }
  Providers()[name] = table;
  return true;
}

const void* SuiteRegistry::Acquire(const char* name, int32_t version, SPErr* error) {
  *error = kSPNoError;
  std::string entry = std::string(name) + " " + std::to_string(version);
  const kerbix_sdk::SuiteVersionRow* row = FindRow(name);
  bool knownVersion = row && (row->v28 == version || row->v29 == version || row->v30 == version);
  if (!row || !knownVersion || host_.Setup().withoutSuites.count(name)) {
    host_.Log("acquire-failed " + entry);
    *error = kSPSuiteNotFoundError;
    return nullptr;
  }
  host_.Log("acquire " + entry);
  ++acquired_[name];
  auto provider = Providers().find(name);
  if (provider != Providers().end()) return provider->second;
  return StubSuiteTable(row - kerbix_sdk::kSuiteVersionRows);
}

SPErr SuiteRegistry::Release(const char* name, int32_t version) {
  auto it = acquired_.find(name);
  if (it == acquired_.end() || it->second == 0) {
    host_.Violation(std::string("release of a suite not acquired: ") + name);
    return kSPBadParameterError;
  }
  --it->second;
  host_.Log(std::string("release ") + name + " " + std::to_string(version));
  return kSPNoError;
}

std::vector<std::string> SuiteRegistry::Acquired() const {
  std::vector<std::string> names;
  for (const auto& [name, count] : acquired_)
    if (count > 0) names.push_back(name);
  return names;
}

int SuiteRegistry::AcquireCount(const std::string& name) const {
  auto it = acquired_.find(name);
  return it == acquired_.end() ? 0 : it->second;
}

}  // namespace kerbix_host
