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
  AIErr (*GetArtboardList)(AIArtboardListRef* list);
  AIErr (*ReleaseArtboardList)(AIArtboardListRef list);
  AIErr (*GetCount)(AIArtboardListRef list, int32_t* count);
  // The index of the active artboard.
  AIErr (*GetActive)(AIArtboardListRef list, int32_t* index);
  // Makes the index-th artboard active; the document's rulers follow it (their zero moves to its
  // bottom-left corner; see GetDocumentRulerOrigin in AIDocument.h).
  AIErr (*SetActive)(AIArtboardListRef list, int32_t index);
  // A new, empty properties object.
  AIErr (*Init)(AIArtboardPropertiesRef* properties);
  AIErr (*Dispose)(AIArtboardPropertiesRef properties);
  // Copies the index-th artboard's properties; kSPBadParameterError past the end.
  AIErr (*GetArtboardProperties)(AIArtboardListRef list, int32_t index, AIArtboardPropertiesRef properties);
  // Adds an artboard with the properties; index is its index.
  AIErr (*AddNew)(AIArtboardListRef list, AIArtboardPropertiesRef properties, int32_t* index);
  // The artboard's rectangle in document points (y up).
  AIErr (*GetPosition)(AIArtboardPropertiesRef properties, AIRealRect* position);
  AIErr (*SetPosition)(AIArtboardPropertiesRef properties, const AIRealRect* position);
  AIErr (*GetName)(AIArtboardPropertiesRef properties, AIUnicodeStringRef name);
  AIErr (*SetName)(AIArtboardPropertiesRef properties, AIUnicodeStringRef name);
  // The artboard's ruler origin, relative to its left-top corner, in points.
  AIErr (*GetRulerOrigin)(AIArtboardPropertiesRef properties, AIRealPoint* origin);
  // Gives the index-th artboard the properties (an empty rectangle is refused).
  AIErr (*Update)(AIArtboardListRef list, int32_t index, AIArtboardPropertiesRef properties);
} AIArtboardSuite;

#ifdef __cplusplus
}
#endif
