// Swatches of a document and the two functions the product relies on: a swatch group by name,
// made when missing, and a line type's custom-colour swatch, made when missing. Never throws;
// failures give null handles or the host's result codes.
#pragma once
#include <cstddef>

#include "AIColorWrapper.h"
#include "AISwatchGroup.h"
#include "AISwatchList.h"
#include "ai/UnicodeString.h"

class Qel_AISwatch {
 public:
  explicit Qel_AISwatch(AISwatchRef swatch = nullptr) : fSwatch(swatch) {}
  AISwatchRef GetSwatch() const { return fSwatch; }

  AIErr GetAIColor(AIColor& color);
  AIErr SetAIColor(const AIColor& color);
  AIErr GetSwatchName(ai::UnicodeString& name);
  AIErr SetSwatchName(const ai::UnicodeString& name);
  // Filled only when the host succeeds and the whole name fits.
  AIErr GetSwatchNameUTF8(char* buffer, size_t size);
  AIErr SetSwatchNameUTF8(const char* name);

 private:
  AISwatchRef fSwatch;
};

class Qel_AISwatchList {
 public:
  // The document's swatch list (null: the current document's); null when the host gives none.
  explicit Qel_AISwatchList(AIDocumentHandle document = nullptr);
  AISwatchListRef GetList() const { return fList; }

  int32_t CountSwatches();
  AISwatchRef GetFirstSwatch();
  AISwatchRef GetNextSwatch(AISwatchRef swatch);
  AISwatchRef GetNthSwatch(int32_t n);
  AISwatchRef GetSwatchByColor(const AIColor& color);
  AISwatchRef InsertNthSwatch(int32_t n);
  AIErr RemoveNthSwatch(int32_t n);
  AIErr RemoveSwatch(AISwatchRef swatch, bool deleteCustomColor);

  // The swatch of that name (host string, platform encoding, UTF-8), or null.
  AISwatchRef GetSwatchByName(const ai::UnicodeString& name);
  AISwatchRef GetSwatchByName(const char* name);
  AISwatchRef GetSwatchByNameUTF8(const char* name);
  // The swatch of that name whose colour is of that kind, or null.
  AISwatchRef GetSwatchByNameAndType(const ai::UnicodeString& name, AIColorTag kind);
  AISwatchRef GetSwatchByNameAndType(const char* name, AIColorTag kind);
  AISwatchRef GetSwatchByNameUTF8AndType(const char* name, AIColorTag kind);

 private:
  AISwatchListRef fList = nullptr;
};

class Qel_AISwatchUtils {
 public:
  // The current document's swatch group of that name, made (of the ordinary kind, at the end)
  // when missing; null on failure.
  static AISwatchGroupRef EnsureSwatchGroupByName(const ai::UnicodeString& name);
  // The current document's custom-colour swatch of the record's name, made in the group of that
  // name (platform encoding) when missing; the record's colour becomes the swatch's. Null when
  // the swatch, its group or its custom colour cannot be had.
  static AISwatchRef EnsureCustomSwatch(AIColorWrapper& record, const char* groupName);
};
