// What the art suites share: the art of a handle of the current document, and whether its layer
// lets it be edited.
#pragma once
#include <utility>

#include "DocumentSuiteHelpers.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host {

template <class... Args>
AIErr WithArt(AIArtHandle handle, Args&&... args) {
  return WithCurrent<_AIArt>(handle, std::forward<Args>(args)...);
}

inline AIErr Editable(const _AIArt* art) {
  const _AILayer* layer = LayerOf(art);
  return layer && !LayerEditable(layer) ? kAINotEditableError : kSPNoError;
}

// Each file of art suites registers its own.

}  // namespace kerbix_host
