// The versions of every host suite for each targeted host release, from the one suite table.
#pragma once
#include <stdint.h>

namespace kerbix_sdk {

struct SuiteVersionRow {
  const char* name;
  int32_t v30, v28, v29;
};

inline constexpr SuiteVersionRow kSuiteVersionRows[] = {
#define KERBIX_SUITE(pointer, type, name, v30, v28, v29) {name, v30, v28, v29},
#include "SuiteTable.def"
#undef KERBIX_SUITE
};

inline constexpr int kSuiteCount = sizeof(kSuiteVersionRows) / sizeof(kSuiteVersionRows[0]);

// The version a build for that release asks for; -1 for a release we do not target.
inline constexpr int32_t VersionForRelease(const SuiteVersionRow& row, int release) {
  return release == 30 ? row.v30 : release == 29 ? row.v29 : release == 28 ? row.v28 : -1;
}

namespace detail {
inline constexpr bool SameName(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}
}  // namespace detail

// The version every targeted release asks for of the named suite, for code compiled once for all
// of them. In a constant expression, a suite the table lacks, or one whose version differs by
// release, does not compile.
inline constexpr int32_t CommonVersion(const char* name) {
  for (const SuiteVersionRow& row : kSuiteVersionRows)
    if (detail::SameName(row.name, name)) {
      if (row.v28 != row.v30 || row.v29 != row.v30) throw "the releases ask for different versions of this suite";
      return row.v30;
    }
  throw "the suite table has no such suite";
}

}  // namespace kerbix_sdk
