/*
 * Owns at most one host path object, created lazily. A null ref_ means an empty path, which the
 * readers answer without calling the host. Copies get their own host object, moves hand over the
 * reference, and reset() gives it back.
 */
#include "ai/FilePath.h"

#include <vector>

#include "SuitePointers.h"

namespace ai {
namespace {

void Check(AIErr err) {
  if (err != kSPNoError) throw Error(err);
}

AIFilePathSuite* Suite() {
  if (!sAIFilePath) throw Error(kSPSuiteNotFoundError);
  return sAIFilePath;
}

}  // namespace

FilePath::FilePath() = default;

FilePath::FilePath(const UnicodeString& path) { Check(Suite()->SetFromUTF8(GetRef(), path.as_UTF8().c_str())); }

FilePath::FilePath(const SPPlatformFileReference& platformFile) { Check(Suite()->SetFromPlatformFile(GetRef(), &platformFile)); }

FilePath::FilePath(const FilePath& other) {
  // An empty source leaves this path null too, so no host object is made.
  if (other.ref_) Check(Suite()->Copy(GetRef(), other.ref_));
}

FilePath& FilePath::operator=(const FilePath& other) {
  if (this != &other) {
    // Copying first means that a host failure throws while this path still holds its old value.
    FilePath copy(other);
    *this = std::move(copy);
  }
  return *this;
}

FilePath::FilePath(FilePath&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }

FilePath& FilePath::operator=(FilePath&& other) noexcept {
  if (this != &other) {
    // The old object must go before ref_ is overwritten, or its reference would be lost.
    reset();
    ref_ = other.ref_;
    other.ref_ = nullptr;
  }
  return *this;
}

FilePath::~FilePath() { reset(); }

void FilePath::reset() noexcept {
  if (ref_ && sAIFilePath) sAIFilePath->DeleteFilePath(ref_);
  ref_ = nullptr;
}

AIFilePathRef FilePath::GetRef() {
  if (!ref_) Check(Suite()->NewFilePath(&ref_));
  return ref_;
}

bool FilePath::IsEmpty() const {
  if (!ref_) return true;
  AIBoolean empty = true;
  Check(Suite()->IsEmpty(ref_, &empty));
  return empty != 0;
}

std::string FilePath::GetFullPathUTF8() const {
  if (!ref_) return std::string();
  size_t needed = 0;
  AIErr err = Suite()->GetFullPathUTF8(ref_, nullptr, 0, &needed);
  // The first call only asks for the size, so a too-small answer is expected here.
  if (err != kSPNoError && err != kSPBufferTooSmallError) throw Error(err);
  // At least one byte, zeroed by the vector: with needed at 0 the buffer is still a valid empty C
  // string.
  std::vector<char> buffer(needed > 0 ? needed : 1);
  Check(Suite()->GetFullPathUTF8(ref_, buffer.data(), buffer.size(), &needed));
  return std::string(buffer.data());
}

}  // namespace ai
