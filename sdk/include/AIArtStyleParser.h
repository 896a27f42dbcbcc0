// "AI Art Style Parser Suite": parsers of art appearances.
#pragma once
#include "SPTypes.h"

#define kAIArtStyleParserSuite "AI Art Style Parser Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIStyleParser* AIStyleParser;

typedef struct AIArtStyleParserSuite {
  // Host: parser required; the caller disposes it.
  AIErr (*NewParser)(AIStyleParser* parser);
  // Host: parser checked.
  AIErr (*DisposeParser)(AIStyleParser parser);
} AIArtStyleParserSuite;

#ifdef __cplusplus
}
#endif
