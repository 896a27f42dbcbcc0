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

}  // namespace kerbix_host
