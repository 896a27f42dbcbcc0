// What the writer and the reader of the native document format ".sdoc" agree on: the format's name
// and version, how deep its art, layers and values may nest, the scales it holds, and the name of
// every member.
#pragma once
#include <string>

#include "kerbix/DocumentLimits.h"

namespace kerbix_host {
namespace sdoc {

constexpr const char* kFormatName = "kerbix-sdoc";
constexpr int kVersion = 1;
// Art, layers and dictionary values nest at most this deep.
constexpr int kMaxDepth = kMaxDocumentDepth;
constexpr const char* kScaleRange = "the scale must be from 0.001 to 1000";

inline bool ScaleInRange(double scale) { return scale >= kMinDocumentScale && scale <= kMaxDocumentScale; }

// Raster art's PNG bytes travel in the JSON as base64 text.
std::string ToBase64(const std::string& bytes);
// False for anything but whole groups of four base64 digits with their padding at the end.
bool FromBase64(const std::string& text, std::string& bytes);

}  // namespace sdoc
}  // namespace kerbix_host
