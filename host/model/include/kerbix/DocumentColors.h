// The colours of a document: path styles, custom colours and swatches.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include <string>

#include "AIColor.h"
#include "AIPathStyle.h"

struct _AICustomColor;
struct _AIDocument;
struct _AISwatch;
struct _AISwatchGroup;
struct _AISwatchList;

namespace kerbix_host {

// ---- path styles and colours
AIPathStyle DefaultPathStyle();
// A colour the document can hold; false (with the violation recorded for foreign handles) otherwise.
bool CheckColor(const _AIDocument* document, const AIColor& color, const char* function);
AIColor NonGlobal(const _AICustomColor* color, double tint);
AIErr DeleteCustomColor(_AICustomColor* color);
_AICustomColor* NewCustomColor(_AIDocument* document, const AICustomColor& definition, const std::string& name);
bool CustomColorInUse(const _AICustomColor* color);

// ---- swatches
_AISwatch* NewSwatch(_AISwatchList* list, size_t index);
std::vector<_AISwatch*> SwatchesOf(const _AISwatchGroup* group);
_AISwatchGroup* NewSwatchGroup(_AISwatchList* list, int32_t kind, int32_t position);

// Channels of 16-bit colours from numbers of any size: kept in range, never wrapped.
uint16_t ClampChannel(double value);

}  // namespace kerbix_host
