// Feeds arbitrary bytes to the text-form reader as a file, and reads what it stored back out.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RDBExt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/kerbix-asc-fuzz-" + std::to_string(getpid()) + ".asc";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  RDB_Database* db = RDB_Create();
  // The reader's syntax-error lines would drown the fuzzer's own output.
  static const int quiet = open("/dev/null", O_WRONLY);
  int saved = dup(2);
  dup2(quiet, 2);
  RDBExt_ReadStrings(db, path.c_str());
  dup2(saved, 2);
  close(saved);
  RDBExt_ForAll(db, nullptr, [](const char* full, const char* name, const char* text, void*) {
    return full && name && text ? 1 : 0;
  });
  RDB_Database* reverse = RDBExt_StringReverse(db);
  if (reverse) RDB_Destroy(reverse);
  RDB_Destroy(db);
  unlink(path.c_str());
  return 0;
}
