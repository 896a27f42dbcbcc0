// The UTF-8 functions of the file-name layer: UTF-8 to and from UTF-16, to and from the local
// encoding (with the characters "*", "/" and "?" carried as the private-use characters U+F021,
// U+F022 and U+F025 in UTF-8), and checking, repairing and measuring UTF-8.
//
// These functions answer with lengths, not result codes: the number of units or bytes written
// (the length of the zero-terminated result), 0 on failure. Every result is zero-terminated
// within the capacity given; after a failure the destination holds the empty text.
#pragma once
#include <cstddef>

#include "SystemTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// How UTF8ToUnicode reads its input.
#define kUTF8InputUTF8 0          /* as UTF-8 (at start) */
#define kUTF8InputMacRoman 1      /* as MacRoman */
#define kUTF8InputDetect 2        /* as UTF-8 when IsValidUTF8String accepts it, else MacRoman */

// Sets the input mode for the process; returns the previous one.
int UTF8FS_SetInputMode(int mode);

// The text, read by the input mode, as UTF-16 into dst (capacity units).
size_t UTF8ToUnicode(const char* text, UniChar* dst, size_t capacity);
// The UTF-16 text as UTF-8 into dst (capacity bytes); 0 when it does not fit.
size_t UnicodeToUTF8(const UniChar* text, char* dst, size_t capacity);

// 1 when the whole text is valid UTF-8 in the wide sense of sequences of 1 to 6 bytes without
// overlong forms, else 0.
int IsValidUTF8String(const char* text);

// length bytes of text in the local encoding, as UTF-8 into dst.
size_t LocalEncodingToUTF8(const char* text, size_t length, char* dst, size_t capacity);
// length bytes of UTF-8 text, in the local encoding into dst (loose mappings).
size_t UTF8ToLocalEncoding(const char* text, size_t length, char* dst, size_t capacity);
// The same, putting fallback characters in place of those the local encoding lacks.
size_t UTF8ToLocalEncodingAllowDefaultChar(const char* text, size_t length, char* dst, size_t capacity);

typedef struct UTF8ValidPart {
  int valid;       // 1 when the whole text was valid
  size_t length;   // the bytes of the valid part
} UTF8ValidPart;

// Cuts the text in place at its first invalid or incomplete sequence (sequences of 1 to 4
// bytes; overlong forms are accepted).
UTF8ValidPart MakeValidUTF8String(char* text);

// Copies text into dst, putting replacement in place of every byte below 0x20 other than TAB,
// line feed and carriage return; a replacement that is itself such a byte, or 0x80 or above,
// becomes "_". dst holds the text's length plus one. Returns the length.
size_t UTF8MakeValidXMLString(const char* text, char* dst, char replacement);

// The number of characters (of 1 to 4 bytes) before the first invalid or incomplete sequence.
size_t UTF8GetLen(const char* text);

// The bytes UTF-8 needs for the UTF-16 text: 1 below 0x80, 2 below 0x800, 4 for a surrogate
// pair, 3 for any other unit.
size_t UnicodeGetUTF8Len(const UniChar* text);

#ifdef __cplusplus
}
#endif
