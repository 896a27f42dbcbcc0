/*
 * Converts between UTF-8 and UTF-16 with plain bit arithmetic and no shared state. Both directions
 * work one character at a time and check the space for it and the final zero before storing, so
 * the output never holds half a character. The encoder accepts any unit, while the decoder stops
 * at the first malformed sequence and empties its output.
 */
#include "UTF8Coder.h"

#include <cstring>

namespace {

bool IsHighSurrogate(UniChar u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(UniChar u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

// Each continuation byte carries six bits and the lead byte the rest: U+20AC becomes E2 82 AC.
size_t UTF8EncodeCodePoint(uint32_t c, unsigned char* out) {
  if (c < 0x80) {
    out[0] = static_cast<unsigned char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<unsigned char>(0xF0 | ((c >> 18) & 0x07));
  out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  return 4;
}

bool UTF8Lead(unsigned char lead, size_t* follow, uint32_t* bits) {
  if (lead < 0x80) {
    *follow = 0;
    *bits = lead;
  } else if (lead < 0xC0 || lead > 0xF7) {
    return false;
  } else if (lead < 0xE0) {
    *follow = 1;
    *bits = lead & 0x1Fu;
  } else if (lead < 0xF0) {
    *follow = 2;
    *bits = lead & 0x0Fu;
  } else {
    *follow = 3;
    *bits = lead & 0x07u;
  }
  return true;
}

OSStatus OwnUTF8Encode(const UniChar* src, char* dst, size_t capacity, size_t* length) {
  size_t out = 0;
  if (length) *length = 0;
  for (size_t i = 0; src[i]; ++i) {
    uint32_t c = src[i];
    // Looking one unit ahead stays inside the text: after a nonzero unit comes at worst the
    // terminating zero, which is no low surrogate.
    if (IsHighSurrogate(src[i]) && IsLowSurrogate(src[i + 1])) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (src[i + 1] - 0xDC00u);
      ++i;
    }
    unsigned char bytes[4];
    size_t n = UTF8EncodeCodePoint(c, bytes);
    if (out + n + 1 > capacity) {
      if (capacity) dst[0] = '\0';
      return kMemFullErr;
    }
    std::memcpy(dst + out, bytes, n);
    out += n;
  }
  // Reached only by an empty text with capacity 0, since the loop has already kept room for the
  // zero.
  if (out + 1 > capacity) return kMemFullErr;
  dst[out] = '\0';
  if (length) *length = out;
  return 0;
}

OSStatus OwnUTF8Decode(const char* src, size_t srcLength, UniChar* dst, size_t capacity, size_t* units) {
  const auto* s = reinterpret_cast<const unsigned char*>(src);
  size_t end = 0;
  while (end < srcLength && s[end]) ++end;
  size_t out = 0;
  OSStatus err = kNoErr;
  if (units) *units = 0;
  for (size_t i = 0; i < end && err == 0;) {
    size_t follow;
    uint32_t c;
    // UTF8Lead lets F5 to F7 through, but they could only begin characters beyond U+10FFFF.
    if (!UTF8Lead(s[i], &follow, &c) || s[i] > 0xF4) {
      err = kTECUnmappableElementErr;
      break;
    }
    for (size_t k = 1; k <= follow; ++k) {
      // The end is tested before the byte is read, so a sequence cut off by srcLength is reported
      // as incomplete and not as malformed.
      if (i + k >= end) {
        err = kTECIncompleteElementErr;
        break;
      }
      if (!IsContinuation(s[i + k])) {
        err = kTECUnmappableElementErr;
        break;
      }
      c = (c << 6) | (s[i + k] & 0x3F);
    }
    if (err) break;
    // F0 80 80 80 would fall below the four-byte range and F4 90 80 80 would give U+110000, just
    // above it.
    if (follow == 3 && (c < 0x10000 || c > 0x10FFFF)) {
      err = kTECUnmappableElementErr;
      break;
    }
    size_t need = c > 0xFFFF ? 2 : 1;
    if (out + need + 1 > capacity) {
      err = kMemFullErr;
      break;
    }
    if (need == 2) {
      // Ten bits go into each half: U+1F600 less 0x10000 is 0xF600, giving D800 + 3D and DC00 +
      // 200.
      dst[out++] = static_cast<UniChar>(0xD800 + ((c - 0x10000) >> 10));
      dst[out++] = static_cast<UniChar>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      dst[out++] = static_cast<UniChar>(c);
    }
    i += follow + 1;
  }
  if (err == 0 && out + 1 > capacity) err = kMemFullErr;
  if (err) {
    if (capacity) dst[0] = 0;
    return err;
  }
  dst[out] = 0;
  if (units) *units = out;
  return 0;
}
