// Conversions of string objects between UTF-8 and wide characters, and precomposition.
#pragma once
#include <string>

// The wide string as UTF-8: one to four bytes a character (a surrogate pair held in two wide
// characters counts as one character).
std::string UnicodeToUtf8(const std::wstring& text);

// The UTF-8 string as wide characters. A leading byte-order mark is skipped; the bytes after a
// lead byte are taken as its continuation bytes; a sequence cut short by the end of the string
// gives "?"; stray continuation bytes and leads 0xF8 to 0xFF are skipped.
std::wstring Utf8ToUnicode(const std::string& text);

// Puts the UTF-8 text into precomposed form (NFC) in place. 1 on success (an empty text is left
// alone), 0 when the text is no valid UTF-8 (it is then left unchanged).
int EnsurePrecomposedUTF8(std::string& text);
