// The files the host reads and writes for the user (documents, preferences): read only when they
// are regular files, replaced so that nothing is lost on failure.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "FileReplace.h"

namespace kerbix_host {

// Documents, preferences and PDF files are replaced by the rules the plug-in's own writer follows
// (FileReplace.h).
using kerbix_sdk::FilePieceWriter;
using kerbix_sdk::ReplaceFile;

// Reads the whole file into text. Anything but a regular file (a folder, a FIFO, a device) is
// refused without waiting on it; error says why, with the system's own text.
bool ReadRegularFile(const std::string& path, std::string& text, std::string* error);
// The same for the first size bytes of the file at most, for a reader that looks only at its start.
bool ReadRegularFileStart(const std::string& path, size_t size, std::string& text, std::string* error);

// A regular file read a piece at a time, for a reader that goes over it without holding all of it:
// a large document is many megabytes of text, and a copy of it in memory costs more to make than
// the reading. Open refuses what ReadRegularFile refuses, saying why in the same words.
class RegularFileStream {
 public:
  RegularFileStream() = default;
  RegularFileStream(const RegularFileStream&) = delete;
  RegularFileStream& operator=(const RegularFileStream&) = delete;
  ~RegularFileStream();

  bool Open(const std::string& path, std::string* error);
  // Back to the first byte.
  void Rewind();
  // The file's size as the system gives it now, for a reader that reads it whole; 0 when it cannot
  // tell.
  size_t Size() const;
  // The rest of the file into the size bytes at into, when it holds exactly that many; false
  // otherwise, or after a failed read (Error).
  bool ReadWhole(char* into, size_t size);
  // The next piece of the file, at most a few tens of kilobytes; false at the end and after a failed
  // read. The piece stays until the next call.
  bool Next(const char** data, size_t* size);
  // Why a read failed, as ReadRegularFile says it; empty while none did.
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::vector<char> buffer_;
  std::string error_;
};

}  // namespace kerbix_host
