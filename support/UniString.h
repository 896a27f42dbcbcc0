// String functions on zero-terminated 16-bit (UTF-16) texts, in the manner of the standard C
// string functions. Those without a size rely on the caller's buffer being large enough.
#pragma once
#include <cstddef>

#include "SystemTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// Upper-cases the units "a" to "z" in place; returns the text.
UniChar* uniupr(UniChar* text);
// The number of units before the zero unit.
size_t unilen(const UniChar* text);
// The first occurrence of pattern in text, or null (also when the pattern is longer than the
// text); an empty pattern is found at the start.
UniChar* unistr(const UniChar* text, const UniChar* pattern);
// _itoa of the value, widened unit by unit into buffer (at least 34 units); returns the buffer.
UniChar* _itouni(int value, UniChar* buffer, int radix);
// Appends source to text; returns text.
UniChar* unicat(UniChar* text, const UniChar* source);
// -1, 0 or 1, comparing units as unsigned numbers; a text that ends first is the smaller.
int unicmp(const UniChar* a, const UniChar* b);
// Copies source with its zero unit; returns destination.
UniChar* unicpy(UniChar* destination, const UniChar* source);
// Nothing for n of 0 or less; otherwise copies at most n - 1 units and always terminates within n
// units. Returns destination.
UniChar* unincpy(UniChar* destination, const UniChar* source, int n);
// The first occurrence of the unit (its low 16 bits), or null; the zero unit is not found.
UniChar* unichr(const UniChar* text, int unit);
// The number at the start of the text in the given base, as wcstoul reads it; *end (may be null)
// points at the unit where reading stopped. (unsigned long)-1 when memory runs out.
unsigned long unitoul(const UniChar* text, UniChar** end, int base);

#ifdef __cplusplus
}
#endif
