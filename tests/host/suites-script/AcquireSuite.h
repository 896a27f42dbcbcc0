// A suite acquired from the host as a plug-in acquires it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "SuiteVersions.h"
#include "kerbix/Host.h"
#include "kerbix/SuiteRegistry.h"

template <class Suite>
const Suite* Acquire(kerbix_host::Host& host, const char* name, int32_t version) {
  SPErr err = 0;
  auto* suite = static_cast<const Suite*>(host.Suites().Acquire(name, version, &err));
  EXPECT_EQ(err, 0) << name;
  return suite;
}

// A suite at the version release 30 of the application gives.
template <class T>
const T* Suite(kerbix_host::Host& host, const char* name) {
  for (const auto& row : kerbix_sdk::kSuiteVersionRows)
    if (std::strcmp(row.name, name) == 0) {
      SPErr err = 0;
      return static_cast<const T*>(host.Suites().Acquire(name, row.v30, &err));
    }
  return nullptr;
}
