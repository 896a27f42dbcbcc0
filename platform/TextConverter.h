// The text converter service: conversions between text encodings, the system's local encoding,
// Unicode precomposition and name comparison. It stands in for the original system's text
// encoding and Unicode converters, over glibc iconv and our own MacRoman table.
//
// Encodings known here: UTF-8 and UTF-16 (any Unicode base, formats 2 and 0; UTF-16 in the
// machine's byte order, little-endian, without a byte-order mark; characters beyond U+FFFF as
// surrogate pairs), MacRoman (own table), and the Mac legacy encodings that iconv has correctly:
// MacCyrillic and MacCentralEurRoman.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "SystemTypes.h"

namespace platform {

// Conversion flags.
constexpr uint32_t kConvertUseFallbacks = 1;    // put "?" in place of characters the target lacks
constexpr uint32_t kConvertLooseMappings = 32;  // accepted; this system has strict mappings only

// Converts all srcBytes bytes of src from one encoding into the other, writing at most
// dstCapacity bytes to dst, without a terminating zero; *written (may be null) receives the bytes
// written. Returns 0, or kTECUsedFallbacksStatus when fallbacks were put in. Failures:
// kTextUnsupportedEncodingErr, kTextMalformedInputErr (source invalid in its encoding),
// kTECIncompleteElementErr (source ends inside a character), kTECUnmappableElementErr (a
// character the target lacks, without kConvertUseFallbacks), kTECOutputBufferFullStatus (what
// fitted is written and counted), kParamErr (null pointers), kMemFullErr.
OSStatus ConvertText(TextEncoding from, TextEncoding to, const void* src, size_t srcBytes, void* dst,
                     size_t dstCapacity, uint32_t flags, size_t* written);

// Whether ConvertText knows the encoding.
bool IsSupportedEncoding(TextEncoding encoding);

// The system's local encoding: MacRoman, unless the setting KERBIX_LOCAL_ENCODING (environment;
// a TextEncoding number, decimal or 0x-prefixed) names another one. A setting that is not a number
// gives kParamErr, one naming an unknown encoding kTextUnsupportedEncodingErr; *encoding is then 0.
OSStatus LocalTextEncoding(TextEncoding* encoding);

// The UTF-8 text in Unicode normalization form C (precomposed). False for invalid UTF-8.
bool PrecomposeUTF8(const char* text, size_t length, std::string* result);

// Whether two UTF-8 names are equal without regard to case and to canonically equivalent forms.
bool EqualNamesIgnoringCase(const std::string& a, const std::string& b);

}  // namespace platform
