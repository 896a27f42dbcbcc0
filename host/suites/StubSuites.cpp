// The tables of the suites the host only lists: the plug-in may acquire them, and every call into
// one records a violation naming the suite.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "SuiteVersions.h"
#include "kerbix/Host.h"

namespace kerbix_host {
namespace {

using StubFn = SPErr (*)();
// More entries than any suite of the plug-in interface has.
constexpr size_t kStubEntries = 256;

template <size_t Row>
SPErr StubEntry() {
  if (Host* host = Host::Current())
    host->Violation(std::string(kerbix_sdk::kSuiteVersionRows[Row].name) + ": call into a suite the host only lists");
  return kSPStubSuiteError;
}

template <size_t... Row>
constexpr std::array<StubFn, sizeof...(Row)> EntriesOfRows(std::index_sequence<Row...>) {
  return {&StubEntry<Row>...};
}

constexpr std::array<StubFn, kerbix_sdk::kSuiteCount> kEntryOfRow =
    EntriesOfRows(std::make_index_sequence<kerbix_sdk::kSuiteCount>{});

}  // namespace

const void* StubSuiteTable(std::ptrdiff_t row) {
  static std::map<std::ptrdiff_t, std::array<StubFn, kStubEntries>> tables;
  auto [it, made] = tables.try_emplace(row);
  if (made) it->second.fill(kEntryOfRow[static_cast<size_t>(row)]);
  return it->second.data();
}

}  // namespace kerbix_host
