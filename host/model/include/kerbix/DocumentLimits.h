// The limits of a document, shared by the host's art suites, the ".sdoc" writer and its reader,
// so that what the host accepts is written and what is written opens again.
#pragma once
#include <cstddef>

namespace kerbix_host {

// Art, layers and dictionary values nested inside each other; deeper trees are refused rather
// than walked by unbounded recursion.
constexpr int kMaxDocumentDepth = 200;
// Segments of one path: the suites count them in 16 bits.
constexpr int kMaxPathSegments = 32767;
// Objects and arrays nested in a ".sdoc" file: each level of art or of a value takes at most two,
// a dictionary of art starts its own count, and a few more hold the document's records.
constexpr size_t kMaxDocumentJsonDepth = 4 * kMaxDocumentDepth + 16;
// The document scale: lengths shown to the user are divided by it, so a scale near 0 would turn
// every such length into infinity. A thousand times either way.
constexpr double kMinDocumentScale = 1e-3;
constexpr double kMaxDocumentScale = 1e3;
// Art measured inside other art (containers, symbols shown in symbols, plug-in results): deeper
// art is not measured, so no tree, however made, can exhaust the stack.
constexpr int kMaxMeasuredDepth = 8 * kMaxDocumentDepth;
// The application's largest canvas, points a side at scale 1 (times the document's scale): pages,
// artboards and art lie inside it, centred on the page.
constexpr double kCanvasPoints = 16383;

}  // namespace kerbix_host
