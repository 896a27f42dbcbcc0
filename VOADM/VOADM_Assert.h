// The toolkit's assertions: a broken precondition is logged with its source and stops the program.
#pragma once

namespace qVOADM {
namespace internal {
[[noreturn]] void AssertionFailed(const char* condition, const char* source);
}  // namespace internal
}  // namespace qVOADM

#define VOADM_ASSERT(condition, source) \
  ((condition) ? static_cast<void>(0) : ::qVOADM::internal::AssertionFailed(#condition, source))
