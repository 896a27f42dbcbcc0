// Feeds arbitrary bytes to the file-form reader, then walks and writes what it read.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RDBExt.h"

// Passes the input through a file named by process id, so that fuzzers running side by side do not
// overwrite each other's. The input file is unlinked straight after the read and before the null
// check, so a rejected input leaves no file behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/kerbix-vordb-fuzz-" + std::to_string(getpid()) + ".vordb";
  static const std::string out = path + ".out";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  RDBExt_Initialize();
  RDB_Database* db = RDB_Read(path.c_str());
  unlink(path.c_str());
  if (!db) return 0;
  RDBExt_Initialize();
  char* text = RDBExt_GetString(db, "a.b");
  std::free(text);
  RDB_ForAll(db, nullptr, [](const char*, const char*, unsigned, unsigned, const void*, void*) { return 1; });
  RDB_Write(db, out.c_str());
  RDB_Destroy(db);
  unlink(out.c_str());
  return 0;
}
