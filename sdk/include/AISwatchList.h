// "AI Swatch List Suite": the swatches of a document, in the Swatches panel's order. Every
// swatch belongs to a swatch group or to none.
#pragma once
#include "AIColor.h"
#include "AIUnicodeString.h"

#define kAISwatchListSuite "AI Swatch List Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AISwatchListSuite {
  // The document's swatch list (document null: the current one).
  AIErr (*GetSwatchList)(AIDocumentHandle document, AISwatchListRef* list);
  AIErr (*CountSwatches)(AISwatchListRef list, int32_t* count);
  // Null at the end.
  AIErr (*GetFirstSwatch)(AISwatchListRef list, AISwatchRef* swatch);
  AIErr (*GetNextSwatch)(AISwatchRef swatch, AISwatchRef* next);
  // Null when there is no n-th swatch.
  AIErr (*GetNthSwatch)(AISwatchListRef list, int32_t n, AISwatchRef* swatch);
  // The first swatch of exactly that colour; null when none.
  AIErr (*GetSwatchByColor)(AISwatchListRef list, const AIColor* color, AISwatchRef* swatch);
  // The first swatch of exactly that name; null when none.
  AIErr (*GetSwatchByName)(AISwatchListRef list, AIUnicodeStringRef name, AISwatchRef* swatch);
  // The first swatch of that name whose colour is of that kind; null when none.
  AIErr (*GetSwatchByNameAndType)(AISwatchListRef list, AIUnicodeStringRef name, AIColorTag kind, AISwatchRef* swatch);
  // A new swatch (colour none, no name, no group) at index n (-1 or past the end: at the end).
  AIErr (*InsertNthSwatch)(AISwatchListRef list, int32_t n, AISwatchRef* swatch);
  AIErr (*RemoveNthSwatch)(AISwatchListRef list, int32_t n);
  // Removes the swatch; deleteCustomColor also deletes the custom colour it shows.
  AIErr (*RemoveSwatch)(AISwatchListRef list, AISwatchRef swatch, AIBoolean deleteCustomColor);
  AIErr (*GetAIColor)(AISwatchRef swatch, AIColor* color);
  AIErr (*SetAIColor)(AISwatchRef swatch, const AIColor* color);
  AIErr (*GetSwatchName)(AISwatchRef swatch, AIUnicodeStringRef name);
  AIErr (*SetSwatchName)(AISwatchRef swatch, AIUnicodeStringRef name);
} AISwatchListSuite;

#ifdef __cplusplus
}
#endif
