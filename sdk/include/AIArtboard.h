// "AI Artboard Suite": the artboards of the current document. A list is a live view of them;
// properties are a detached copy of one artboard's.
#pragma once
#include "AIDocumentTypes.h"
#include "AIUnicodeString.h"

#define kAIArtboardSuite "AI Artboard Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIArtboardList* AIArtboardListRef;
typedef struct _AIArtboardProperties* AIArtboardPropertiesRef;

typedef struct AIArtboardSuite {
  // Host: list required; no document; the caller releases it; a list of a closed document is a violation.
  AIErr (*GetArtboardList)(AIArtboardListRef* list);
  // Host: list checked.
  AIErr (*ReleaseArtboardList)(AIArtboardListRef list);
  // Host: list checked (of an open document), count required.
  AIErr (*GetCount)(AIArtboardListRef list, int32_t* count);
  // The index of the active artboard.
  // Host: list checked, index required.
  AIErr (*GetActive)(AIArtboardListRef list, int32_t* index);
  // Makes the index-th artboard active; the document's rulers follow it (their zero moves to its
  // bottom-left corner; see GetDocumentRulerOrigin in AIDocument.h).
  // Host: list checked; an index past the end answers kSPBadParameterError (no violation).
  AIErr (*SetActive)(AIArtboardListRef list, int32_t index);
  // A new, empty properties object.
  // Host: properties required; the caller disposes them.
  AIErr (*Init)(AIArtboardPropertiesRef* properties);
  // Host: properties checked.
  AIErr (*Dispose)(AIArtboardPropertiesRef properties);
  // Copies the index-th artboard's properties; kSPBadParameterError past the end.
  // Host: list and properties checked; an index past the end answers kSPBadParameterError.
  AIErr (*GetArtboardProperties)(AIArtboardListRef list, int32_t index, AIArtboardPropertiesRef properties);
  // Adds an artboard with the properties; index is its index.
  // Host: list and properties checked; an empty or off-canvas rectangle: kSPBadParameterError; index may be null.
  AIErr (*AddNew)(AIArtboardListRef list, AIArtboardPropertiesRef properties, int32_t* index);
  // The artboard's rectangle in document points (y up).
  // Host: properties checked, position required.
  AIErr (*GetPosition)(AIArtboardPropertiesRef properties, AIRealRect* position);
  // Host: properties checked, position required; a number not finite is a violation (kSPBadParameterError).
  AIErr (*SetPosition)(AIArtboardPropertiesRef properties, const AIRealRect* position);
  // Host: properties and name checked.
  AIErr (*GetName)(AIArtboardPropertiesRef properties, AIUnicodeStringRef name);
  // Host: properties checked, name when not null (null is empty).
  AIErr (*SetName)(AIArtboardPropertiesRef properties, AIUnicodeStringRef name);
  // The artboard's ruler origin, relative to its left-top corner, in points.
  // Host: properties checked, origin required.
  AIErr (*GetRulerOrigin)(AIArtboardPropertiesRef properties, AIRealPoint* origin);
  // Gives the index-th artboard the properties (an empty rectangle is refused).
  // Host: list and properties checked; a bad index, empty or off-canvas rectangle: kSPBadParameterError.
  AIErr (*Update)(AIArtboardListRef list, int32_t index, AIArtboardPropertiesRef properties);
} AIArtboardSuite;

#ifdef __cplusplus
}
#endif
