// A file path held by the host through the "AI File Path Suite".
#pragma once
#include <string>

#include "../AIFilePath.h"
#include "Error.h"
#include "UnicodeString.h"

namespace ai {

class FilePath {
 public:
  // Host: every member calls the suite entry of its name (see its Host: line there); an error
  // throws ai::Error with the code, and a suite the host lacks throws kSPSuiteNotFoundError.
  FilePath();
  explicit FilePath(const UnicodeString& path);
  explicit FilePath(const SPPlatformFileReference& platformFile);
  FilePath(const FilePath& other);
  FilePath& operator=(const FilePath& other);
  FilePath(FilePath&& other) noexcept;
  FilePath& operator=(FilePath&& other) noexcept;
  ~FilePath();

  bool IsEmpty() const;
  // The whole path as UTF-8.
  std::string GetFullPathUTF8() const;
  UnicodeString GetFullPath() const { return UnicodeString(GetFullPathUTF8()); }

  // The host object, made on first use, so the host can fill it.
  AIFilePathRef GetRef();
  AIFilePathRef GetRef() const { return ref_; }

 private:
  void reset() noexcept;
  AIFilePathRef ref_ = nullptr;
};

}  // namespace ai
