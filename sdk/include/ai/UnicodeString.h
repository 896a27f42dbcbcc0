// A Unicode text held by the host through the "AI Unicode String Suite".
#pragma once
#include <string>

#include "../AIUnicodeString.h"
#include "Error.h"

namespace ai {

class UnicodeString {
 public:
  // Host: every member calls the suite entry of its name (see its Host: line there); an error
  // throws ai::Error with the code, and a suite the host lacks throws kSPSuiteNotFoundError.
  UnicodeString();
  explicit UnicodeString(const char* utf8);
  explicit UnicodeString(const std::string& utf8);
  UnicodeString(const UnicodeString& other);
  UnicodeString& operator=(const UnicodeString& other);
  UnicodeString(UnicodeString&& other) noexcept;
  UnicodeString& operator=(UnicodeString&& other) noexcept;
  ~UnicodeString();

  std::string as_UTF8() const;
  size_t length() const;
  bool empty() const { return length() == 0; }

  AIUnicodeStringRef ref() const { return ref_; }

 private:
  void reset() noexcept;
  AIUnicodeStringRef ref_ = nullptr;
};

}  // namespace ai
