// "AI Data Filter Suite": files read in chunks. Opening, every read and closing go to the call
// log ("data-filter open PATH", "data-filter read ASKED -> GOT", "data-filter close PATH").
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "AIDataFilter.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/SuiteFamilies.h"

// Lets a plug-in read a disk file in chunks through a handle. NewFileDataFilter just stores the
// path, LinkDataFilter opens the file, ReadDataFilter pulls bytes, and UnlinkDataFilter closes the
// file and disposes the record. The file pointer doubles as the state: null means not linked, and
// Linked refuses such a record for reading and unlinking. The destructor closes a file still open
// when the record is destroyed.
struct _AIDataFilter : kerbix_host::HostObject {
  std::string path;
  std::FILE* file = nullptr;
  ~_AIDataFilter() override {
    if (file) std::fclose(file);
  }
};

namespace kerbix_host {
namespace {

AIErr NewFileDataFilter(AIFilePathRef file, const char* mode, uint32_t, uint32_t, AIDataFilter** filter) {
  if (!Required(mode, "NewFileDataFilter") || !Required(filter, "NewFileDataFilter")) return kSPBadParameterError;
  *filter = nullptr;
  auto* path = H().Lookup<_AIFilePath>(file, "NewFileDataFilter");
  if (!path) return kSPBadHandleError;
  if (std::strcmp(mode, "read") != 0) return kSPBadParameterError;
  auto* record = H().Make<_AIDataFilter>();
  record->path = path->path;
  *filter = record;
  return kSPNoError;
}

AIErr LinkDataFilter(AIDataFilter* prev, AIDataFilter* next) {
  auto* record = H().Lookup<_AIDataFilter>(next, "LinkDataFilter");
  if (!record) return kSPBadHandleError;
  if (record->file) {
    H().Violation("LinkDataFilter: filter already linked");
    return kSPBadParameterError;
  }
  // Only file filters here, and they start their chain.
  if (prev) return kSPBadParameterError;
  struct stat st;
  // The stat test keeps directories out, since fopen with "rb" can succeed on one on some
  // platforms.
  if (stat(record->path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) record->file = std::fopen(record->path.c_str(), "rb");
  if (!record->file) {
    H().Log("data-filter open-failed " + record->path);
    // A failed open uses up the handle, so the caller must not link or unlink it afterwards. The
    // refusals above leave the record alive.
    H().Dispose(record);
    return kAICantOpenFileError;
  }
  H().Log("data-filter open " + record->path);
  return kSPNoError;
}

_AIDataFilter* Linked(AIDataFilter* filter, const char* function) {
  auto* record = H().Lookup<_AIDataFilter>(filter, function);
  if (record && !record->file) {
    H().Violation(std::string(function) + ": filter not linked");
    return nullptr;
  }
  return record;
}

AIErr UnlinkDataFilter(AIDataFilter* filter, AIDataFilter** next) {
  _AIDataFilter* record = Linked(filter, "UnlinkDataFilter");
  if (!record) return kSPBadHandleError;
  std::fclose(record->file);
  // Cleared so that the destructor does not close the same file a second time.
  record->file = nullptr;
  H().Log("data-filter close " + record->path);
  H().Dispose(record);
  if (next) *next = nullptr;
  return kSPNoError;
}

AIErr ReadDataFilter(AIDataFilter* filter, char* store, size_t* count) {
  if (!Required(count, "ReadDataFilter") || (*count > 0 && !Required(store, "ReadDataFilter")))
    return kSPBadParameterError;
  _AIDataFilter* record = Linked(filter, "ReadDataFilter");
  if (!record) return kSPBadHandleError;
  // Kept because count is both input and output. Asking for 4096 bytes with 100 left gives 100,
  // and the next read gives 0 with kSPNoError: the end of the file is a zero count, not an error.
  size_t asked = *count;
  *count = asked > 0 ? std::fread(store, 1, asked, record->file) : 0;
  H().Log("data-filter read " + std::to_string(asked) + " -> " + std::to_string(*count));
  return std::ferror(record->file) ? kAIFileReadError : kSPNoError;
}

const AIDataFilterSuite kDataFilter = {NewFileDataFilter, LinkDataFilter, UnlinkDataFilter, ReadDataFilter};

}  // namespace

std::vector<SuiteRow> DataFilterSuiteRows() { return {{kAIDataFilterSuite, &kDataFilter}}; }

}  // namespace kerbix_host
