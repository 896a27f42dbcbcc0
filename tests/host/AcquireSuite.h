// A suite acquired from the host as a plug-in acquires it.
#pragma once
#include <gtest/gtest.h>

#include "kerbix/Host.h"

template <class Suite>
const Suite* Acquire(kerbix_host::Host& host, const char* name, int32_t version) {
  SPErr err = 0;
  auto* suite = static_cast<const Suite*>(host.AcquireSuite(name, version, &err));
  EXPECT_EQ(err, 0) << name;
  return suite;
}
