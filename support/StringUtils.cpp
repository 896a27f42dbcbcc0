/*
 * Changes and reverses texts in place, formats integers, and sets environment variables from
 * UTF-8. The number functions share one digit writer, which depends on the reversal. The
 * environment function goes through UTF-16 and back, so it reads its input by the mode set with
 * UTF8FS_SetInputMode, and its fixed buffers limit the length it accepts.
 */
#include "StringUtils.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "UTF8FS.h"

char* _strlwr(char* text) {
  // tolower is defined only for unsigned char values and EOF, so a byte from 0x80 up must not
  // arrive as a negative char.
  for (char* p = text; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return text;
}

char* _strupr(char* text) {
  for (char* p = text; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return text;
}

char* _strrev(char* text) {
  size_t n = std::strlen(text);
  for (size_t i = 0; i < n / 2; ++i) {
    char c = text[i];
    text[i] = text[n - 1 - i];
    text[n - 1 - i] = c;
  }
  return text;
}

namespace {

char* Digits(unsigned long magnitude, bool negative, char* buffer, int radix) {
  if (radix < 2 || radix > 36) {
    buffer[0] = '\0';
    return buffer;
  }
  char* p = buffer;
  if (negative) *p++ = '-';
  // Digits come out lowest first and are reversed from here, which leaves the sign in front: 254
  // in radix 16 gives "EF", then "FE".
  char* first = p;
  do {
    unsigned long digit = magnitude % static_cast<unsigned long>(radix);
    *p++ = static_cast<char>(digit < 10 ? '0' + digit : 'A' + (digit - 10));
    magnitude /= static_cast<unsigned long>(radix);
  } while (magnitude);
  *p = '\0';
  _strrev(first);
  return buffer;
}

}  // namespace

char* _ltoa(long value, char* buffer, int radix) {
  // The magnitude in unsigned arithmetic, so that LONG_MIN has one.
  unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  return Digits(magnitude, value < 0, buffer, radix);
}

char* _itoa(int value, char* buffer, int radix) { return _ltoa(value, buffer, radix); }

char* _ultoa(unsigned long value, char* buffer, int radix) { return Digits(value, false, buffer, radix); }

int putenv_utf8(const char* text) {
  constexpr size_t kUnits = 4096;
  constexpr size_t kBytes = 4096;
  if (!text || !*text) return -1;
  UniChar units[kUnits];
  size_t count = UTF8ToUnicode(text, units, kUnits);
  if (count == 0) return -1;
  size_t equals = 0;
  while (equals < count && units[equals] != '=') ++equals;
  // Without "=" the whole text is the value of an empty name, which setenv refuses.
  size_t nameEnd = equals < count ? equals : 0;
  size_t valueStart = equals < count ? equals + 1 : 0;
  char name[kBytes];
  char value[kBytes];
  // The name is ended in place for its conversion. The unit is put back because without "=" the
  // value starts at this same unit.
  UniChar saved = units[nameEnd];
  units[nameEnd] = 0;
  size_t nameLength = UnicodeToUTF8(units, name, kBytes);
  units[nameEnd] = saved;
  // A length of 0 is a failure only where there was something to convert: "A=" has valueStart 2
  // and count 2, so it sets an empty value.
  bool nameFailed = nameEnd > 0 && nameLength == 0;
  size_t valueLength = UnicodeToUTF8(units + valueStart, value, kBytes);
  bool valueFailed = valueStart < count && valueLength == 0;
  if (nameFailed || valueFailed) return -1;
  if (nameEnd == 0) name[0] = '\0';
  if (valueStart >= count) value[0] = '\0';
  return setenv(name, value, 1);
}
