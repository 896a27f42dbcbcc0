// In-place case changes, reversal and number-to-text conversions of zero-terminated texts, in the
// manner of the Windows runtime library, and the UTF-8 form of setting an environment variable.
// The functions without a size rely on the caller's buffer being large enough, as the standard
// string functions do: a number needs at most 66 bytes (a sign, 64 binary digits and the zero).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Lower-case (upper-case) every byte in place, as tolower (toupper) does; return the text.
char* _strlwr(char* text);
char* _strupr(char* text);
// Reverses the text in place; returns it.
char* _strrev(char* text);

// The value's digits in radix 2 to 36 (0 to 9, then capital letters) into buffer; a negative
// value gets "-" before the digits of its magnitude. A radix outside 2 to 36 gives the empty
// text. Return the buffer.
char* _itoa(int value, char* buffer, int radix);
char* _ltoa(long value, char* buffer, int radix);
char* _ultoa(unsigned long value, char* buffer, int radix);

// Sets the environment variable of a UTF-8 text "name=value" (overwriting). Returns setenv's
// result: 0, or -1 when the text is empty, a conversion fails, or the name is empty (a text
// without "=" or beginning with it).
int putenv_utf8(const char* text);

#ifdef __cplusplus
}
#endif
