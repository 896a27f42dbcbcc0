// The toolkit's assertions: a broken precondition stops the program with the support library's
// line "Assertion failed: <condition>, file <file>, line <line>".
#pragma once
#include "VOAssert.h"

// The condition as written, the toolkit source it belongs to and the line here.
#define VOADM_ASSERT(condition, source) ((condition) ? static_cast<void>(0) : VO_AssertFailed(#condition, source, __LINE__))

// The same with the condition's text and the line that users' reports know it by.
#define VOADM_ASSERT_AT(condition, text, source, line) \
  ((condition) ? static_cast<void>(0) : VO_AssertFailed(text, source, line))
