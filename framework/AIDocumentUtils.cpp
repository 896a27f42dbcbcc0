/*
 * Asks the host's document suite about the current document and turns a missing suite or an error
 * into a plain fallback. The two file name calls share FileName, and they and the cloud query hand
 * back error codes instead.
 */
#include "AIDocumentUtils.h"

#include "SuitePointers.h"

namespace {

// The host fills a temporary string, so the caller's name changes only on success. An ai::Error
// thrown on the way is returned as its code and does not reach the caller.
template <class Get>
AIErr FileName(ai::UnicodeString& name, Get get) {
  if (!sAIDocument) return kSPSuiteNotFoundError;
  try {
    ai::UnicodeString filled("");
    AIErr err = get(filled.ref());
    if (err == 0) name = filled;
    return err;
  } catch (const ai::Error& e) {
    return e.code();
  }
}

}  // namespace

AIDocumentHandle AIDocumentUtils::GetActiveDocument() {
  AIDocumentHandle document = nullptr;
  if (!sAIDocument || sAIDocument->GetDocument(&document) != 0) return nullptr;
  return document;
}

bool AIDocumentUtils::HasDocumentOpened() { return GetActiveDocument() != nullptr; }

AIReal AIDocumentUtils::GetDocumentScale() {
  AIReal scale = 1;
  // Answers a literal 1 on failure, whatever the call may have left in scale.
  if (!sAIDocument || sAIDocument->GetDocumentScale(&scale) != 0) return 1;
  return scale;
}

bool AIDocumentUtils::IsDocumentDirty() {
  AIBoolean modified = false;
  // An error counts as unmodified, so false does not prove that everything is saved.
  return sAIDocument && sAIDocument->GetDocumentModified(&modified) == 0 && modified;
}

AIDictionaryRef AIDocumentUtils::GetDictionary() {
  AIDictionaryRef dictionary = nullptr;
  if (!sAIDocument || sAIDocument->GetDictionary(&dictionary) != 0) return nullptr;
  return dictionary;
}

AIDictionaryRef AIDocumentUtils::GetNonRecordedDictionary() {
  AIDictionaryRef dictionary = nullptr;
  if (!sAIDocument || sAIDocument->GetNonRecordedDictionary(&dictionary) != 0) return nullptr;
  return dictionary;
}

AIErr AIDocumentUtils::IsCloudAIDocument(AIBoolean* isCloud) {
  if (!sAIDocument) return kSPSuiteNotFoundError;
  return sAIDocument->IsCloudAIDocument(isCloud);
}

AIErr AIDocumentUtils::GetDocumentFileName(ai::UnicodeString& name) {
  return FileName(name, [](AIUnicodeStringRef ref) { return sAIDocument->GetDocumentFileName(ref); });
}

AIErr AIDocumentUtils::GetDocumentFileNameNoExt(ai::UnicodeString& name) {
  return FileName(name, [](AIUnicodeStringRef ref) { return sAIDocument->GetDocumentFileNameNoExt(ref); });
}
