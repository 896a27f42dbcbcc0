/*
 * String functions for zero-terminated UTF-16 text, modelled on the standard C ones. They work
 * unit by unit without regard to surrogate pairs, and those that write rely on the caller for
 * enough room. Number conversions borrow the narrow and wide library routines and copy the text
 * across.
 */
#include "UniString.h"

#include <cstdlib>
#include <cwchar>

#include "StringUtils.h"

UniChar* uniupr(UniChar* text) {
  for (UniChar* p = text; *p; ++p) {
    // Only a to z change; accented and other letters stay as they are.
    if (*p >= 'a' && *p <= 'z') *p = static_cast<UniChar>(*p - 'a' + 'A');
  }
  return text;
}

size_t unilen(const UniChar* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

UniChar* unistr(const UniChar* text, const UniChar* pattern) {
  size_t textLength = unilen(text);
  size_t patternLength = unilen(pattern);
  if (patternLength > textLength) return nullptr;
  // An empty pattern matches at once and gives the start of the text.
  for (size_t at = 0; at + patternLength <= textLength; ++at) {
    size_t k = 0;
    while (k < patternLength && text[at + k] == pattern[k]) ++k;
    if (k == patternLength) return const_cast<UniChar*>(text + at);
  }
  return nullptr;
}

UniChar* _itouni(int value, UniChar* buffer, int radix) {
  // The longest result is radix 2 with a 32-bit int: a sign, 32 digits and the zero, 34 bytes.
  char digits[40];
  _itoa(value, digits, radix);
  size_t i = 0;
  for (; digits[i]; ++i) buffer[i] = static_cast<unsigned char>(digits[i]);
  buffer[i] = 0;
  return buffer;
}

UniChar* unicat(UniChar* text, const UniChar* source) {
  unicpy(text + unilen(text), source);
  return text;
}

int unicmp(const UniChar* a, const UniChar* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (!*a) return 0;
  }
}

UniChar* unicpy(UniChar* destination, const UniChar* source) {
  size_t i = 0;
  for (; source[i]; ++i) destination[i] = source[i];
  destination[i] = 0;
  return destination;
}

// n includes the terminating zero: with n 4, "abcdef" becomes "abc". With n of 0 or less the
// destination is left untouched, not even terminated.
UniChar* unincpy(UniChar* destination, const UniChar* source, int n) {
  if (n <= 0) return destination;
  int i = 0;
  for (; i < n - 1 && source[i]; ++i) destination[i] = source[i];
  destination[i] = 0;
  return destination;
}

UniChar* unichr(const UniChar* text, int unit) {
  auto wanted = static_cast<UniChar>(unit & 0xFFFF);
  // Unlike strchr, a search for zero finds nothing instead of the end of the text.
  if (!wanted) return nullptr;
  for (; *text; ++text) {
    if (*text == wanted) return const_cast<UniChar*>(text);
  }
  return nullptr;
}

unsigned long unitoul(const UniChar* text, UniChar** end, int base) {
  constexpr size_t kOnStack = 32;
  size_t length = unilen(text);
  wchar_t local[kOnStack];
  wchar_t* wide = local;
  // The local buffer holds up to 31 units and the zero.
  if (length >= kOnStack) {
    wide = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
    if (!wide) {
      if (end) *end = nullptr;
      return static_cast<unsigned long>(-1);
    }
  }
  for (size_t i = 0; i <= length; ++i) wide[i] = static_cast<wchar_t>(text[i]);
  wchar_t* stop = nullptr;
  unsigned long value = std::wcstoul(wide, &stop, base);
  // Each unit became exactly one wchar_t, so the stop position in the copy is also the offset in
  // the original text.
  if (end) *end = stop ? const_cast<UniChar*>(text) + (stop - wide) : nullptr;
  if (wide != local) std::free(wide);
  return value;
}
