// The library's own UTF-8 coder, shared by the conversion functions and the file-name layer. It
// works without any converter of the system, which is why the conversions fall back on it.
#pragma once
#include <cstddef>

#include "SystemTypes.h"

// The UTF-8 bytes of one code point up to U+1FFFFF (one to four) into out; returns their number.
size_t UTF8EncodeCodePoint(uint32_t c, unsigned char* out);

// For a byte that can begin a sequence (below 0x80, or 0xC0 to 0xF7): the number of continuation
// bytes it needs and its own bits of the character. False for any other byte.
bool UTF8Lead(unsigned char lead, size_t* follow, uint32_t* bits);

// Encodes the UTF-16 text up to its zero unit into dst, zero-terminated within capacity bytes;
// a surrogate pair becomes one four-byte sequence, any other unit is encoded by itself.
// *length (may be null) receives the bytes written. 0, or -108 when it does not fit (dst then
// holds the empty text when capacity allows).
OSStatus OwnUTF8Encode(const UniChar* src, char* dst, size_t capacity, size_t* length);

// Decodes at most srcLength bytes of src (it also ends at a zero byte) into dst, zero-terminated
// within capacity units; a four-byte sequence of a character beyond U+FFFF becomes a surrogate
// pair. *units (may be null) receives the units written. 0; -8755 when a sequence is cut short
// by the end; -8754 for a missing or stray continuation byte, a lead byte of 0xF5 or more, or a
// four-byte sequence outside U+10000 to U+10FFFF; -108 when it does not fit. On every error dst
// holds the empty text (when capacity allows).
OSStatus OwnUTF8Decode(const char* src, size_t srcLength, UniChar* dst, size_t capacity, size_t* units);
