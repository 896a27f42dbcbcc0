#include "UTF8Coder.h"

#include <cstring>

namespace {

bool IsHighSurrogate(UniChar u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(UniChar u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

OSStatus OwnUTF8Encode(const UniChar* src, char* dst, size_t capacity, size_t* length) {
  size_t out = 0;
  if (length) *length = 0;
  for (size_t i = 0; src[i]; ++i) {
    unsigned char bytes[4];
    size_t n;
    uint32_t u = src[i];
    if (u < 0x80) {
      bytes[0] = static_cast<unsigned char>(u);
      n = 1;
    } else if (u < 0x800) {
      bytes[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
      bytes[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
      n = 2;
    } else if (IsHighSurrogate(static_cast<UniChar>(u)) && IsLowSurrogate(src[i + 1])) {
      uint32_t c = 0x10000 + ((u - 0xD800) << 10) + (src[i + 1] - 0xDC00u);
      bytes[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
      bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      bytes[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      n = 4;
      ++i;
    } else {
      bytes[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
      bytes[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
      n = 3;
    }
    if (out + n + 1 > capacity) {
      if (capacity) dst[0] = '\0';
      return kMemFullErr;
    }
    std::memcpy(dst + out, bytes, n);
    out += n;
  }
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
    unsigned char lead = s[i];
    size_t follow;
    uint32_t c;
    if (lead < 0x80) {
      follow = 0;
      c = lead;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
      follow = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3;
      c = lead & 0x07;
    } else {
      err = kTECUnmappableElementErr;
      break;
    }
    for (size_t k = 1; k <= follow; ++k) {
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
