/*
 * Defines one global pointer, initially null, per suite table entry.
 */
#include "SuitePointers.h"

#define KERBIX_SUITE(pointer, type, name, v30, v28, v29) type* pointer = nullptr;
#include "SuiteTable.def"
#undef KERBIX_SUITE
