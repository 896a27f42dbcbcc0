// The core's records behind the handles it gives the plug-in: its reference and access record,
// the notifiers and the timers.
#pragma once
#include <cstdint>
#include <string>

#include "kerbix/HandleTable.h"

struct SPPlugin : kerbix_host::HostObject {};
struct SPAccess : kerbix_host::HostObject {};

struct _AINotifier : kerbix_host::HostObject {
  std::string name, type;
  bool active = true;
};

struct _AITimer : kerbix_host::HostObject {
  std::string name;
  int32_t period = 1;
  bool active = true;
  int32_t sinceLast = 0;
};
