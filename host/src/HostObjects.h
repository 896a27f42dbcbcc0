// The host's own records behind the handles it gives the plug-in.
#pragma once
#include <string>

#include "SPTypes.h"
#include "kerbix/Host.h"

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

struct _AIFilePath : kerbix_host::HostObject {
  std::string path;
};

struct _AIUnicodeString : kerbix_host::HostObject {
  std::string utf8;
};

namespace kerbix_host {

// Each family of suites registers its tables with the host here.
void RegisterBasicSuites();
void RegisterNotifierAndTimerSuites();
void RegisterFileSuites();
// The job-script commands on documents.
void RegisterDocumentCommands();

// Copies text into the caller's buffer the way every suite does: needed is the size with the
// terminating zero; a buffer that is too small gets nothing and kSPBufferTooSmallError.
AIErr CopyOut(const std::string& text, char* buffer, size_t size, size_t* needed);

}  // namespace kerbix_host
