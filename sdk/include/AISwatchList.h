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
  // Host: list required; document checked, null: the current one (no document).
  AIErr (*GetSwatchList)(AIDocumentHandle document, AISwatchListRef* list);
  // Host: list checked (any open document's), count required.
  AIErr (*CountSwatches)(AISwatchListRef list, int32_t* count);
  // Null at the end.
  // Host: list checked, swatch required.
  AIErr (*GetFirstSwatch)(AISwatchListRef list, AISwatchRef* swatch);
  // Host: swatch checked, next required.
  AIErr (*GetNextSwatch)(AISwatchRef swatch, AISwatchRef* next);
  // Null when there is no n-th swatch.
  // Host: list checked, swatch required; n past the end gives null.
  AIErr (*GetNthSwatch)(AISwatchListRef list, int32_t n, AISwatchRef* swatch);
  // The first swatch of exactly that colour; null when none.
  // Host: list checked, color and swatch required.
  AIErr (*GetSwatchByColor)(AISwatchListRef list, const AIColor* color, AISwatchRef* swatch);
  // The first swatch of exactly that name; null when none.
  // Host: list checked, swatch required, name checked when not null.
  AIErr (*GetSwatchByName)(AISwatchListRef list, AIUnicodeStringRef name, AISwatchRef* swatch);
  // The first swatch of that name whose colour is of that kind; null when none.
  // Host: as GetSwatchByName.
  AIErr (*GetSwatchByNameAndType)(AISwatchListRef list, AIUnicodeStringRef name, AIColorTag kind, AISwatchRef* swatch);
  // A new swatch (colour none, no name, no group) at index n (-1 or past the end: at the end).
  // Host: list checked, swatch required; n below 0 appends.
  AIErr (*InsertNthSwatch)(AISwatchListRef list, int32_t n, AISwatchRef* swatch);
  // Host: list checked; n past the end answers kSPBadParameterError (no violation).
  AIErr (*RemoveNthSwatch)(AISwatchListRef list, int32_t n);
  // Removes the swatch; deleteCustomColor also deletes the custom colour it shows.
  // Host: list and swatch checked; a swatch of another list is a violation (kSPBadParameterError).
  AIErr (*RemoveSwatch)(AISwatchListRef list, AISwatchRef swatch, AIBoolean deleteCustomColor);
  // Host: swatch checked, color required.
  AIErr (*GetAIColor)(AISwatchRef swatch, AIColor* color);
  // Host: swatch checked, color required; a colour of another document a violation; gradient: kSPBadParameterError.
  AIErr (*SetAIColor)(AISwatchRef swatch, const AIColor* color);
  // Host: swatch and name checked.
  AIErr (*GetSwatchName)(AISwatchRef swatch, AIUnicodeStringRef name);
  // Host: swatch checked, name when not null (null is empty).
  AIErr (*SetSwatchName)(AISwatchRef swatch, AIUnicodeStringRef name);
} AISwatchListSuite;

#ifdef __cplusplus
}
#endif
