// "AI Art Style Parser Suite": parsers of art appearances.
#pragma once
#include "SPTypes.h"

#define kAIArtStyleParserSuite "AI Art Style Parser Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIStyleParser* AIStyleParser;

typedef struct AIArtStyleParserSuite {
  AIErr (*NewParser)(AIStyleParser* parser);
  AIErr (*DisposeParser)(AIStyleParser parser);
} AIArtStyleParserSuite;

#ifdef __cplusplus
}
#endif
