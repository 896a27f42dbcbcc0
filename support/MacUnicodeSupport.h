// Conversions between a given text encoding and UTF-8 or UTF-16 through the system's text
// converter, falling back to its Unicode conversion steps and to the library's own UTF-8 coder.
//
// Buffers are the caller's: each function takes the destination and its capacity (bytes for
// 8-bit texts, units for UTF-16) and zero-terminates every successful result within it; on a
// failure the destination holds the empty text (when its capacity allows). Sources are
// zero-terminated. Characters beyond U+FFFF are surrogate pairs in UTF-16.
//
// Result codes:
//   0      success
//   -1     a null source or destination (kUnicodeNullArgumentErr)
//   -108   the destination is too small, or memory ran out (kMemFullErr)
//   -8755  a UTF-8 sequence cut short by the end of the text (kTECIncompleteElementErr)
//   -8754  an invalid UTF-8 sequence (kTECUnmappableElementErr); the converter gives the same
//          code for a character that the target encoding cannot hold
//   other  the converter's own code, passed on (SystemTypes.h), e.g. -8738 for an encoding the
//          system does not know, -8739 for a source that is not valid in its encoding
#pragma once
#include <cstddef>

#include "SystemTypes.h"

#define kUnicodeNullArgumentErr (-1)

#ifdef __cplusplus
extern "C" {
#endif

OSStatus MacUnicodeSupport_UnicodeToUTF8(const UniChar* src, char* dst, size_t capacity);
OSStatus MacUnicodeSupport_UTF8ToUnicode(const char* src, UniChar* dst, size_t capacity);
OSStatus MacUnicodeSupport_EncodingToUTF8(const char* text, TextEncoding encoding, char* dst, size_t capacity);
OSStatus MacUnicodeSupport_UTF8ToEncoding(const char* src, char* dst, TextEncoding encoding, size_t capacity);
OSStatus MacUnicodeSupport_EncodingToUnicode(const char* text, TextEncoding encoding, UniChar* dst,
                                             size_t capacity);
OSStatus MacUnicodeSupport_UnicodeToEncoding(const UniChar* src, char* dst, TextEncoding encoding,
                                             size_t capacity);

// The system's local encoding into *encoding: the cached value, or detected when none is cached
// yet. Returns the detection's result (0 when cached); a failed detection writes 0 (MacRoman) and
// is tried again at the next call. -1 for a null output.
OSStatus MacUnicodeSupport_DetectEncoding(TextEncoding* encoding);

// The Unicode conversion steps of the fallback, without control flags: the converter's result,
// -108 when the output and its terminating zero do not fit.
OSStatus Legacy_EncodingToUnicode(const char* text, TextEncoding encoding, UniChar* dst, size_t capacity);
OSStatus Legacy_UnicodeToEncoding(const UniChar* src, TextEncoding encoding, char* dst, size_t capacity);

#ifdef __cplusplus
}
#endif
