/*
 * Wraps a string handle of the host's Unicode string suite as a C++ value that owns it. A null
 * handle stands for the empty string and can be read, copied and destroyed without the suite.
 * Failures are thrown as Error, except in reset, which the destructor and the move assignment use.
 */
#include "ai/UnicodeString.h"

#include <vector>

#include "SuitePointers.h"

namespace ai {
namespace {

void Check(AIErr err) {
  if (err != kSPNoError) throw Error(err);
}

AIUnicodeStringSuite* Suite() {
  if (!sAIUnicodeString) throw Error(kSPSuiteNotFoundError);
  return sAIUnicodeString;
}

}  // namespace

UnicodeString::UnicodeString() = default;

UnicodeString::UnicodeString(const char* utf8) : UnicodeString(std::string(utf8 ? utf8 : "")) {}

UnicodeString::UnicodeString(const std::string& utf8) {
  Check(Suite()->InitializeUTF8(&ref_, utf8.data(), utf8.size()));
}

// The handle copied into must exist first, so an empty string is made before Copy fills it.
UnicodeString::UnicodeString(const UnicodeString& other) {
  if (other.ref_) {
    Check(Suite()->InitializeUTF8(&ref_, "", 0));
    Check(Suite()->Copy(ref_, other.ref_));
  }
}

UnicodeString& UnicodeString::operator=(const UnicodeString& other) {
  if (this != &other) {
    // Copying first means a throw leaves this string unchanged.
    UnicodeString copy(other);
    *this = std::move(copy);
  }
  return *this;
}

UnicodeString::UnicodeString(UnicodeString&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }

UnicodeString& UnicodeString::operator=(UnicodeString&& other) noexcept {
  if (this != &other) {
    reset();
    ref_ = other.ref_;
    other.ref_ = nullptr;
  }
  return *this;
}

UnicodeString::~UnicodeString() { reset(); }

void UnicodeString::reset() noexcept {
  // Once the suite pointer is null, the handle is dropped without a call.
  if (ref_ && sAIUnicodeString) sAIUnicodeString->Destroy(ref_);
  ref_ = nullptr;
}

std::string UnicodeString::as_UTF8() const {
  if (!ref_) return std::string();
  size_t needed = 0;
  // Asks for the size only, so a too-small result is expected here.
  AIErr err = Suite()->GetUTF8(ref_, nullptr, 0, &needed);
  if (err != kSPNoError && err != kSPBufferTooSmallError) throw Error(err);
  std::vector<char> buffer(needed > 0 ? needed : 1);
  Check(Suite()->GetUTF8(ref_, buffer.data(), buffer.size(), &needed));
  return std::string(buffer.data());
}

size_t UnicodeString::length() const {
  if (!ref_) return 0;
  size_t n = 0;
  Check(Suite()->Length(ref_, &n));
  return n;
}

}  // namespace ai
