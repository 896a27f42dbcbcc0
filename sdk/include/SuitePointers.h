// The process-wide suite pointers through which plug-in code calls the host, one per entry of
// the suite table. Only the plug-in side uses them.
#pragma once
#include "SPTypes.h"

#define KERBIX_SUITE(pointer, type, name, v30, v28, v29) \
  struct type;                                          \
  extern "C" type* pointer;
#include "SuiteTable.def"
#undef KERBIX_SUITE
