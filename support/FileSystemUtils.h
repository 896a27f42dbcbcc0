// File operations on file references and POSIX paths: type and creator codes, and copying files
// with their forks and catalog information. Results are the system's result codes
// (SystemTypes.h): 0 success.
#pragma once

#include "SystemTypes.h"

class FileSystemUtils {
 public:
  // The file's type and creator codes (0 when none are set; outputs may be null). Returns the
  // result of making the reference.
  static OSStatus GetTypeAndCreator(const char* path, OSType* type, OSType* creator);
  // Sets them; the system's result.
  static OSStatus SetTypeAndCreator(const char* path, OSType type, OSType creator);

  // Copies the data fork (the target's first cut to size 0) in chunks of 64 KB (4 KB when that
  // buffer cannot be had), then the resource fork. Returns the first read or write error, else
  // the result of the resource-fork copy; -48 when both name one file (it stays untouched).
  static OSStatus CopyFile(const FSRef* source, const FSRef* target);
  // Copies the resource fork in chunks of 4096 bytes: 0 when the source has none that can be
  // opened, or the first error (the end of the fork is no error).
  static OSStatus CopyResourceFork(const FSRef* source, const FSRef* target);
  // -1 when the source cannot be referenced; creates (or empties) the target file, -2 when it
  // cannot be referenced then; copies both forks, then the settable catalog information (type
  // and creator, modification date, permissions). Returns the first error; -48 when the target
  // is the source itself.
  static OSStatus CopyFile(const char* source, const char* target);
};
