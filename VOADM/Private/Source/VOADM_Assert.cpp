/*
 * Logs a failed condition with its source, then aborts the process, so AssertionFailed does not
 * return.
 */
#include "VOADM_Assert.h"

#include <cstdlib>

#include "SystemLog.h"

namespace qVOADM {
namespace internal {

void AssertionFailed(const char* condition, const char* source) {
  platform::SystemLog("Assertion failed: \"%s\" (source %s)", condition, source);
  std::abort();
}

}  // namespace internal
}  // namespace qVOADM
