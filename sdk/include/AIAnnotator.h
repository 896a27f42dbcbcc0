// The annotator message record. The suite's functions come with the annotators.
#pragma once
#include "SPMessageData.h"

#define kCallerAIAnnotation "AI Annotation"
#define kSelectorAIDrawAnnotation "AI Draw"
#define kSelectorAIInvalidateAnnotation "AI Invalidate"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIAnnotator* AIAnnotatorHandle;
typedef struct _AIDocumentView* AIDocumentViewHandle;
typedef struct _AIAnnotatorDrawer AIAnnotatorDrawer;

typedef struct AIAnnotatorMessage {
  SPMessageData d;
  AIAnnotatorHandle annotator;  // the annotator the message is for
  AIDocumentViewHandle view;
  AIAnnotatorDrawer* drawer;
  AIRect invalidationRect;
} AIAnnotatorMessage;

#ifdef __cplusplus
}
#endif
