// "AI Annotator Suite": objects that draw over the document window, and their message record.
#pragma once
#include "AIDocumentTypes.h"
#include "SPMessageData.h"

#define kAIAnnotatorSuite "AI Annotator Suite"
#define kCallerAIAnnotation "AI Annotation"
#define kSelectorAIDrawAnnotation "AI Draw"
#define kSelectorAIInvalidateAnnotation "AI Invalidate"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIAnnotator* AIAnnotatorHandle;
typedef struct _AIAnnotatorDrawer AIAnnotatorDrawer;

typedef struct AIAnnotatorMessage {
  SPMessageData d;
  AIAnnotatorHandle annotator;  // the annotator the message is for
  AIDocumentViewHandle view;
  AIAnnotatorDrawer* drawer;    // valid only during an "AI Draw" message
  AIRect invalidationRect;
} AIAnnotatorMessage;

typedef struct AIAnnotatorSuite {
  // A new annotator of the plug-in, switched off.
  // Host: name and annotator required, self checked (the plug-in's reference); the host owns it.
  AIErr (*AddAnnotator)(SPPluginRef self, const char* name, AIAnnotatorHandle* annotator);
  // Switched on, the annotator gets "AI Draw" messages whenever the host draws the window.
  // Host: annotator checked.
  AIErr (*SetAnnotatorActive)(AIAnnotatorHandle annotator, AIBoolean active);
  // Host: annotator checked, active required.
  AIErr (*GetAnnotatorActive)(AIAnnotatorHandle annotator, AIBoolean* active);
} AIAnnotatorSuite;

#ifdef __cplusplus
}
#endif
