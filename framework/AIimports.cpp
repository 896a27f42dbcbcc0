// The suite table of one host release. Compiled once per bundle with KERBIX_AI_RELEASE set.
#include "PluginMain.h"
#include "SuitePointers.h"

#ifndef KERBIX_AI_RELEASE
#error "KERBIX_AI_RELEASE names the host release this table is for"
#endif

#if KERBIX_AI_RELEASE == 30
// The parameters run 30, 28, 29, the order of the columns in KERBIX_SUITE; all three definitions
// must keep it.
#define KERBIX_VERSION(v30, v28, v29) v30
#elif KERBIX_AI_RELEASE == 29
#define KERBIX_VERSION(v30, v28, v29) v29
#elif KERBIX_AI_RELEASE == 28
#define KERBIX_VERSION(v30, v28, v29) v28
#else
#error "unknown host release"
#endif

extern "C" {
// Each row holds the address of a suite pointer, not its value, so the pointer can be filled in
// through the table.
__attribute__((visibility("default"))) ImportSuite AIimports[] = {
#define KERBIX_SUITE(pointer, type, name, v30, v28, v29) \
  {name, KERBIX_VERSION(v30, v28, v29), reinterpret_cast<void*>(&pointer), 0},
#include "SuiteTable.def"
#undef KERBIX_SUITE
};
}

static_assert(sizeof(AIimports) / sizeof(AIimports[0]) == 220, "the suite table has 220 entries");
