/*
 * Keeps the pointers of the host suite table AIimports in step with nested host messages. Suites
 * are marked as wanted by AddSuiteToAcquireList; the outermost AcquireSuites fetches the marked
 * ones through fBasic, nested calls only count, and the ReleaseSuites that closes the outermost
 * call gives them back and clears every slot. RefreshBasic has to supply the basic suite first,
 * because without it an acquire that is needed returns kSPBadParameterError.
 */
#include "Qel_AISuiteManager.h"

#include <cstring>

namespace {

// entry.suite is the address of a suite pointer, so writing through the result changes the pointer
// itself, not the table entry.
const void** SlotOf(ImportSuite& entry) { return static_cast<const void**>(entry.suite); }

}  // namespace

Qel_AISuiteManager* Qel_AISuiteManager::Instance() {
  static Qel_AISuiteManager manager;
  return &manager;
}

Qel_AISuiteManager::Qel_AISuiteManager() {
  for (int i = 0; i < kNumAIimports; ++i) {
    *SlotOf(AIimports[i]) = nullptr;
    AIimports[i].inList = 0;
  }
}

Qel_AISuiteManager::~Qel_AISuiteManager() = default;

void Qel_AISuiteManager::Initialize() {
  fNestingCount = 0;
  fBasic = nullptr;
}

void Qel_AISuiteManager::RefreshBasic(SPBasicSuite* basic) {
  sSPBasic = basic;
  fBasic = basic;
}

ImportSuite* Qel_AISuiteManager::Find(const char* name, int32_t version) const {
  if (!name) return nullptr;
  for (int i = 0; i < kNumAIimports; ++i) {
    if (std::strcmp(AIimports[i].name, name) == 0 && (version == -1 || AIimports[i].version == version))
      return &AIimports[i];
  }
  return nullptr;
}

int32_t Qel_AISuiteManager::TableVersion(const char* name) {
  ImportSuite* entry = Instance()->Find(name, -1);
  return entry ? entry->version : -1;
}

AIErr Qel_AISuiteManager::AddSuiteToAcquireList(const char* name, int32_t version) {
  ImportSuite* entry = Find(name, version);
  if (!entry) return 1;
  AIErr result = 0;
  // With a message in progress the outermost AcquireSuites has already run, so a newly wanted
  // suite must be fetched here; otherwise marking it is enough.
  if (!entry->inList && fNestingCount > 0) {
    result = fBasic ? fBasic->AcquireSuite(entry->name, entry->version, SlotOf(*entry)) : kSPBadParameterError;
  }
  entry->inList = 1;
  return result;
}

AIErr Qel_AISuiteManager::RemoveSuiteFromAcquireList(const char* name, int32_t version) {
  ImportSuite* entry = Find(name, version);
  if (!entry) return 1;
  AIErr result = 0;
  if (entry->inList && fNestingCount > 0 && *SlotOf(*entry)) {
    result = fBasic ? fBasic->ReleaseSuite(entry->name, entry->version) : kSPBadParameterError;
  }
  entry->inList = 0;
  *SlotOf(*entry) = nullptr;
  return result;
}

AIErr Qel_AISuiteManager::AcquireSuites() {
  if (fNestingCount != 0) {
    ++fNestingCount;
    return 0;
  }
  AIErr result = 0;
  for (int i = 0; i < kNumAIimports && result == 0; ++i) {
    ImportSuite& entry = AIimports[i];
    if (!entry.inList) continue;
    result = fBasic ? fBasic->AcquireSuite(entry.name, entry.version, SlotOf(entry)) : kSPBadParameterError;
  }
  // The count rises after a failure too, so the matching ReleaseSuites still gives back the suites
  // acquired before the one that failed.
  ++fNestingCount;
  return result;
}

AIErr Qel_AISuiteManager::ReleaseSuites() {
  if (fNestingCount != 1) {
    --fNestingCount;
    return 0;
  }
  AIErr result = 0;
  for (int i = 0; i < kNumAIimports; ++i) {
    ImportSuite& entry = AIimports[i];
    if (entry.inList && *SlotOf(entry)) {
      result = fBasic ? fBasic->ReleaseSuite(entry.name, entry.version) : kSPBadParameterError;
    }
  }
  for (int i = 0; i < kNumAIimports; ++i) *SlotOf(AIimports[i]) = nullptr;
  fNestingCount = 0;
  return result;
}
