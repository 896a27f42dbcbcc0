// Static utilities over the current document. Without a document, or when the host reports an
// error, they answer null, false or the scale 1.
#pragma once
#include "AIDocument.h"
#include "ai/UnicodeString.h"

class AIDocumentUtils {
 public:
  static AIDocumentHandle GetActiveDocument();
  static bool HasDocumentOpened();
  // 1 in an ordinary document; above 1 on a large canvas.
  static AIReal GetDocumentScale();
  // Whether the document has unsaved changes.
  static bool IsDocumentDirty();
  // The document's dictionaries; the caller releases them.
  static AIDictionaryRef GetDictionary();
  static AIDictionaryRef GetNonRecordedDictionary();
  // What the document suite answers.
  static AIErr IsCloudAIDocument(AIBoolean* isCloud);
  static AIErr GetDocumentFileName(ai::UnicodeString& name);
  static AIErr GetDocumentFileNameNoExt(ai::UnicodeString& name);
};
