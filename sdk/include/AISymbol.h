// "AI Symbol Suite": symbol instances and the symbol definitions (patterns) they show.
#pragma once
#include "AIDocumentTypes.h"

#define kAISymbolSuite "AI Symbol Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AISymbolSuite {
  // The symbol an instance shows; null when it shows none.
  // Host: art checked, symbol required; not symbol art: kAIWrongArtTypeError.
  AIErr (*GetSymbolPatternOfSymbolArt)(AIArtHandle symbolArt, AIPatternHandle* symbol);
  // The definition art of a symbol.
  // Host: symbol checked, art required; a pattern that is no symbol: kSPBadParameterError.
  AIErr (*GetSymbolPatternArt)(AIPatternHandle symbol, AIArtHandle* art);
} AISymbolSuite;

#ifdef __cplusplus
}
#endif
