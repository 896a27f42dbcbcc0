/*
 * Reads and sets a file's type and creator codes, and copies files with both their data and
 * resource forks. The path form of CopyFile prepares the target, hands the forks to the reference
 * form, and applies the source's catalog information last. Both forms refuse to copy a file onto
 * itself, and both forks go through one buffered loop that stops at the first error.
 */
#include "FileSystemUtils.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FileReferences.h"

namespace {

// The fork names are asked from the system once.
const platform::UnicodeName& DataFork() {
  static const platform::UnicodeName name = platform::DataForkName();
  return name;
}

const platform::UnicodeName& ResourceFork() {
  static const platform::UnicodeName name = platform::ResourceForkName();
  return name;
}

// Copies one fork through the buffer, the target's fork cut to size 0 first.
OSStatus CopyFork(const FSRef* source, const FSRef* target, const platform::UnicodeName& fork, char* buffer,
                  size_t size, bool sourceMayLackIt) {
  // The source is opened first: when a fork may be lacking, a failure here counts as success and
  // the target's fork is left as it was.
  platform::ForkRef in, out;
  OSStatus err = platform::OpenFork(source, fork, false, &in);
  if (err != kNoErr) return sourceMayLackIt ? kNoErr : err;
  err = platform::OpenFork(target, fork, true, &out);
  if (err != kNoErr) {
    platform::CloseFork(in);
    return err;
  }
  err = platform::SetForkSize(out, 0);
  while (err == kNoErr) {
    size_t read = 0;
    OSStatus readErr = platform::ReadFork(in, buffer, size, &read);
    // Bytes can arrive together with the end-of-file result, so they are written before that
    // result is looked at. If reads fill a 65536-byte buffer, a 70000-byte fork takes one full
    // read and one of 4464 bytes.
    if (read) err = platform::WriteFork(out, buffer, read);
    if (err != kNoErr || readErr == kEOFErr) break;
    err = readErr;
  }
  platform::CloseFork(in);
  // A failed close of the target fails the copy too, but an earlier error takes precedence.
  OSStatus closeErr = platform::CloseFork(out);
  return err != kNoErr ? err : closeErr;
}

}  // namespace

OSStatus FileSystemUtils::GetTypeAndCreator(const char* path, OSType* type, OSType* creator) {
  // Zeroed first, so the outputs are defined on every return; unreadable catalog information
  // leaves them 0 and still counts as success.
  if (type) *type = 0;
  if (creator) *creator = 0;
  FSRef ref;
  OSStatus err = platform::MakeFileRef(path, &ref);
  if (err != kNoErr) return err;
  platform::CatalogInfo info;
  if (platform::GetCatalogInfo(&ref, &info) == kNoErr) {
    if (type) *type = info.type;
    if (creator) *creator = info.creator;
  }
  return kNoErr;
}

OSStatus FileSystemUtils::SetTypeAndCreator(const char* path, OSType type, OSType creator) {
  FSRef ref;
  OSStatus err = platform::MakeFileRef(path, &ref);
  if (err != kNoErr) return err;
  platform::CatalogInfo info;
  info.type = type;
  info.creator = creator;
  return platform::SetCatalogInfo(&ref, platform::kCatalogFinderInfo, info);
}

OSStatus FileSystemUtils::CopyFile(const FSRef* source, const FSRef* target) {
  // Cutting the target would destroy the source when both are one file.
  if (platform::SameFileRef(source, target)) return kDuplicateNameErr;
  constexpr size_t kChunk = 64 * 1024;
  // Without memory for the large buffer, the copy goes on through the small one on the stack.
  std::unique_ptr<char, decltype(&std::free)> big(static_cast<char*>(std::malloc(kChunk)), &std::free);
  char small[4096];
  OSStatus err = big ? CopyFork(source, target, DataFork(), big.get(), kChunk, false)
                     : CopyFork(source, target, DataFork(), small, sizeof small, false);
  if (err != kNoErr) return err;
  return CopyResourceFork(source, target);
}

OSStatus FileSystemUtils::CopyResourceFork(const FSRef* source, const FSRef* target) {
  char buffer[4096];
  return CopyFork(source, target, ResourceFork(), buffer, sizeof buffer, true);
}

OSStatus FileSystemUtils::CopyFile(const char* source, const char* target) {
  FSRef from, to;
  if (platform::MakeFileRef(source, &from) != kNoErr) return -1;
  // Must come before the fopen below, which would empty the source if both paths name one file.
  if (platform::MakeFileRef(target, &to) == kNoErr && platform::SameFileRef(&from, &to)) return kDuplicateNameErr;
  // Creates a missing target, since a reference needs an existing item. A failed open is not
  // reported here; the copy goes on if the target exists, and returns -2 if it does not.
  if (FILE* file = std::fopen(target, "w")) std::fclose(file);
  if (platform::MakeFileRef(target, &to) != kNoErr) return -2;
  OSStatus err = CopyFile(&from, &to);
  if (err != kNoErr) return err;
  platform::CatalogInfo info;
  err = platform::GetCatalogInfo(&from, &info);
  if (err != kNoErr) return err;
  return platform::SetCatalogInfo(&to, platform::kCatalogSettable, info);
}
