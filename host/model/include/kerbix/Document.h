// A document's artboards and canvas, and what its texts and metadata start from.
#pragma once
#include <cstdint>
#include <string>

#include "AIDocumentTypes.h"
#include "AIPath.h"

struct _AIDocument;

namespace kerbix_host {

// ---- artboards
void AddArtboard(_AIDocument* document, const AIRealRect& rect, const std::string& name);
// Makes the artboard of that index (which must exist) the active one; the rulers follow it, their
// zero at its bottom-left corner.
void ActivateArtboard(_AIDocument* document, int32_t index);

// The document's canvas: kCanvasPoints times its scale a side, centred on its page.
AIRealRect Canvas(const _AIDocument* document);
bool InCanvas(const _AIDocument* document, const AIRealRect& rect);
bool InCanvas(const _AIDocument* document, const AIRealPoint& point);
bool InCanvas(const _AIDocument* document, const AIPathSegment& segment);
// Whether a page of that size at that scale fits the canvas.
bool PageFitsCanvas(double width, double height, double scale);
// "the largest canvas (16383 points a side)", with the side at the document's scale.
std::string CanvasText(double scale);

// Whether the bytes are well-formed UTF-8 (what documents keep their texts in).
bool IsValidUTF8(const std::string& text);

// The XMP packet a new document starts with, before anything writes into it.
const char* NewDocumentPacket();

}  // namespace kerbix_host
