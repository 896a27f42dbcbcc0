#include "JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace kerbix_host {
namespace sdoc {

namespace {

// The gap from a positive finite number to the next one up, or down.
double Gap(double a, bool up) {
  uint64_t bits = 0;
  std::memcpy(&bits, &a, sizeof bits);
  bits = up ? bits + 1 : bits - 1;
  double next = 0;
  std::memcpy(&next, &bits, sizeof next);
  return up ? next - a : a - next;
}

// A number read from a decimal of at most four places (a whole number, 287.5, 2.5236: what a
// script or a field gives) is written as that decimal, as the library writes it, without the
// library's search for digits. The decimal is the number's shortest form where it reads back as
// the number and no decimal of fewer places does. The library finds the same digits wherever the
// decimal lies inside the numbers that read back as the number by more than its own margin of
// error, a few 2^-64ths of the number: this asks for a thirty-second of the way from the number to
// that end; else the library's own way is taken. So also where numbers lie more than an eighth of
// the last place apart, and from 1e15 on, where the library writes an exponent.
bool AppendShortDecimal(std::string& out, double value) {
  const double a = std::fabs(value);
  if (!(a < 1e15)) return false;
  static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
  const double up = Gap(a, true);
  for (int places = 0; places < 5; ++places) {
    const double scale = kScale[places];
    // Numbers an eighth of a last place apart at most: no two decimals of these places read back
    // as the same number, and the nearest is told from the product.
    if (up * scale > 0.125) return false;
    const double whole = std::nearbyint(a * scale);
    if (whole / scale != a) continue;
    // The number less the decimal, at this scale (exact enough to tell a thirty-second of a gap),
    // against half the gap to the next number on the decimal's side.
    const double off = std::fma(a, scale, -whole);
    if (off != 0 && std::fabs(off) * 64 > (off < 0 ? up : Gap(a, false)) * scale * 31) return false;
    // Spelled in place, then appended at once: a sign, digits (after "0." and zeros when all are
    // places), the point before the places, or ".0" after a whole number.
    char digits[24], text[40];
    const size_t length =
        static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(whole)).ptr - digits);
    const size_t point = static_cast<size_t>(places);
    size_t at = 0;
    if (std::signbit(value)) text[at++] = '-';
    if (point == 0) {
      std::memcpy(text + at, digits, length);
      at += length;
      text[at++] = '.';
      text[at++] = '0';
    } else if (length > point) {
      std::memcpy(text + at, digits, length - point);
      at += length - point;
      text[at++] = '.';
      std::memcpy(text + at, digits + length - point, point);
      at += point;
    } else {
      text[at++] = '0';
      text[at++] = '.';
      std::memset(text + at, '0', point - length);
      at += point - length;
      std::memcpy(text + at, digits, length);
      at += length;
    }
    out.append(text, at);
    return true;
  }
  return false;
}

}  // namespace

void AppendReal(std::string& out, double value) {
  if (AppendShortDecimal(out, value)) return;
  char text[40];
  out.append(text, static_cast<size_t>(nlohmann::detail::to_chars(text, text + sizeof text, value) - text));
}

size_t Utf8Prefix(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The second byte's range depends on the first (no overlong forms, no surrogates, nothing
    // beyond U+10FFFF); the others are 80..BF.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    if (i + length > size || s[i + 1] < low || s[i + 1] > high) return i;
    for (size_t k = 2; k < length; ++k)
      if (s[i + k] < 0x80 || s[i + k] > 0xBF) return i;
    i += length;
  }
  return size;
}

namespace {

// Bytes a text cannot hold as they are: control characters, the quote, the backslash, and the
// start of anything beyond ASCII (checked as UTF-8, then kept).
struct Special {
  bool is[256] = {};
  constexpr Special() {
    for (int c = 0; c < 0x20; ++c) is[c] = true;
    is[static_cast<unsigned char>('"')] = is[static_cast<unsigned char>('\\')] = true;
    for (int c = 0x80; c < 256; ++c) is[c] = true;
  }
};
constexpr Special kSpecial;

[[noreturn]] void NotUtf8(std::string_view text, size_t at) {
  char byte[8];
  std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(text[at]));
  throw nlohmann::ordered_json::type_error::create(
      316, "invalid UTF-8 byte at index " + std::to_string(at) + ": 0x" + byte, nullptr);
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  size_t i = 0;
  const size_t size = text.size();
  while (i < size) {
    size_t plain = i;
    while (plain < size && !kSpecial.is[static_cast<unsigned char>(text[plain])]) ++plain;
    out.append(text.data() + i, plain - i);
    i = plain;
    if (i == size) break;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t valid = Utf8Prefix(text.substr(i, 4));
      // One whole character from here, or the text is refused.
      size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      if (valid < length) NotUtf8(text, i);
      out.append(text.data() + i, length);
      i += length;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        out += escaped;
      }
    }
    ++i;
  }
  out += '"';
}

}  // namespace sdoc
}  // namespace kerbix_host
