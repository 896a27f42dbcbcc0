// The host's own records behind the handles the suites give the plug-in, beside the records the
// core and the user parts keep.
#pragma once
#include <string>

#include "kerbix/CoreRecords.h"
#include "kerbix/HandleTable.h"
#include "kerbix/UserRecords.h"

struct _AICursor : kerbix_host::HostObject {};

struct _AIFilePath : kerbix_host::HostObject {
  std::string path;
};

struct _AIUnicodeString : kerbix_host::HostObject {
  static constexpr bool kRecycled = true;
  std::string utf8;
};

struct _AIAppContext : kerbix_host::HostObject {};
