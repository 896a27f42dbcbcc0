#include "UTF8FS.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "MacUnicodeSupport.h"
#include "TextConverter.h"
#include "UTF8Coder.h"
#include "UniString.h"

namespace {

int INPUTMODE = kUTF8InputUTF8;

// Marks the local encoding as not yet detected.
constexpr TextEncoding kNotAsked = 0xFFFFFFFFu;
TextEncoding gLocalEncoding = kNotAsked;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the sequence at p when it is one of 1 to 4 bytes with all its continuation
// bytes, else 0.
size_t SequenceLength(const unsigned char* p) {
  size_t follow;
  uint32_t bits;
  if (!UTF8Lead(p[0], &follow, &bits)) return 0;
  for (size_t k = 1; k <= follow; ++k) {
    if (!IsContinuation(p[k])) return 0;  // also the terminating zero
  }
  return follow + 1;
}

// The file-name layer carries the characters that file names cannot hold as private-use ones.
void HideFileNameCharacters(UniChar* text) {
  for (; *text; ++text) {
    if (*text == '*') *text = 0xF021;
    else if (*text == '/') *text = 0xF022;
    else if (*text == '?') *text = 0xF025;
  }
}

void ShowFileNameCharacters(UniChar* text) {
  for (; *text; ++text) {
    if (*text == 0xF021) *text = '*';
    else if (*text == 0xF025) *text = '?';
    else if (*text == 0xF022) *text = '/';
  }
}

// Detection runs on the first call; later calls return the remembered encoding, so a change of the
// system's setting afterwards goes unnoticed.
TextEncoding LocalEncoding() {
  if (gLocalEncoding == kNotAsked) MacUnicodeSupport_DetectEncoding(&gLocalEncoding);
  return gLocalEncoding;
}

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using Units = std::unique_ptr<UniChar, FreeDeleter>;

Units AllocateUnits(size_t count) { return Units(static_cast<UniChar*>(std::malloc(count * sizeof(UniChar)))); }

size_t Fail(char* dst, size_t capacity) {
  if (dst && capacity) dst[0] = '\0';
  return 0;
}

size_t ToLocalEncoding(const char* text, size_t length, char* dst, size_t capacity, uint32_t flags) {
  if (!text || !dst || capacity == 0 || length == 0) return Fail(dst, capacity);
  // UTF-8 gives at most one unit per byte (four bytes become two units), so length units and the
  // zero are enough.
  Units units = AllocateUnits(length + 1);
  size_t count = 0;
  if (!units || OwnUTF8Decode(text, length, units.get(), length + 1, &count) != kNoErr) return Fail(dst, capacity);
  // Has to come before the conversion, so that the local text receives the real "*", "/" and "?"
  // and not private-use characters.
  ShowFileNameCharacters(units.get());
  size_t written = 0;
  OSStatus err = platform::ConvertText(kUTF16Encoding, LocalEncoding(), units.get(), count * sizeof(UniChar), dst,
                                       capacity - 1, flags, &written);
  // Replaced characters count as success only when the caller asked for fallbacks.
  if (err == kTECUsedFallbacksStatus && (flags & platform::kConvertUseFallbacks)) err = kNoErr;
  if (err != kNoErr) return Fail(dst, capacity);
  dst[written] = '\0';
  return written;
}

}  // namespace

int UTF8FS_SetInputMode(int mode) {
  int previous = INPUTMODE;
  INPUTMODE = mode;
  return previous;
}

size_t UTF8ToUnicode(const char* text, UniChar* dst, size_t capacity) {
  if (!dst || capacity == 0) return 0;
  dst[0] = 0;
  if (!text) return 0;
  // Detection looks at the whole text: a single byte sequence that is not valid UTF-8 makes all of
  // it MacRoman.
  bool macRoman = INPUTMODE == kUTF8InputMacRoman || (INPUTMODE == kUTF8InputDetect && !IsValidUTF8String(text));
  if (macRoman) {
    if (Legacy_EncodingToUnicode(text, kTextEncodingMacRoman, dst, capacity) != kNoErr) return 0;
    return unilen(dst);
  }
  size_t units = 0;
  if (OwnUTF8Decode(text, std::strlen(text), dst, capacity, &units) != kNoErr) return 0;
  return units;
}

size_t UnicodeToUTF8(const UniChar* text, char* dst, size_t capacity) {
  if (!text || !dst || capacity == 0) return 0;
  size_t length = 0;
  if (OwnUTF8Encode(text, dst, capacity, &length) != kNoErr) return Fail(dst, capacity);
  return length;
}

// Takes a wider range than OwnUTF8Decode: sequences of five and six bytes pass here, but the
// decoder refuses them.
int IsValidUTF8String(const char* text) {
  if (!text) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned char lead = p[0];
    size_t follow;
    if (lead < 0x80) {
      follow = 0;
    } else if (lead <= 0xBF || lead >= 0xFE) {
      return 0;
    } else if (lead <= 0xDF) {
      // C0 and C1 could only encode values below 0x80, which fit in one byte.
      if (lead <= 0xC1) return 0;
      follow = 1;
    } else if (lead <= 0xEF) {
      // Without bit 0x20 in the second byte the value stays below 0x800 and is overlong: E0 9F BF
      // would be 0x7FF. The checks for F0, F8 and FC follow the same pattern. Reading p[1] is
      // within the text, as it is at worst the terminating zero.
      if (lead == 0xE0 && !(p[1] & 0x20)) return 0;
      follow = 2;
    } else if (lead <= 0xF7) {
      if (lead == 0xF0 && !(p[1] & 0x30)) return 0;
      follow = 3;
    } else if (lead <= 0xFB) {
      if (lead == 0xF8 && !(p[1] & 0x38)) return 0;
      follow = 4;
    } else {
      if (lead == 0xFC && !(p[1] & 0x3C)) return 0;
      follow = 5;
    }
    for (size_t k = 1; k <= follow; ++k) {
      if (!IsContinuation(p[k])) return 0;  // also a sequence that runs into the end
    }
    p += follow + 1;
  }
  return 1;
}

size_t LocalEncodingToUTF8(const char* text, size_t length, char* dst, size_t capacity) {
  if (!text || !dst || capacity == 0 || length == 0) return Fail(dst, capacity);
  // Room for one unit per input byte, and one more for the zero, which is not part of the size
  // given to ConvertText.
  Units units = AllocateUnits(length + 1);
  if (!units) return Fail(dst, capacity);
  size_t written = 0;
  if (platform::ConvertText(LocalEncoding(), kUTF16Encoding, text, length, units.get(), length * sizeof(UniChar), 0,
                            &written) != kNoErr)
    return Fail(dst, capacity);
  // ConvertText counts bytes here, so the count is halved to find the end in units.
  units.get()[written / sizeof(UniChar)] = 0;
  // A hidden character grows from one byte to three, "*" becoming EF 80 A1, so dst may need more
  // room than the length of text suggests.
  HideFileNameCharacters(units.get());
  size_t result = 0;
  if (OwnUTF8Encode(units.get(), dst, capacity, &result) != kNoErr) return Fail(dst, capacity);
  return result;
}

size_t UTF8ToLocalEncoding(const char* text, size_t length, char* dst, size_t capacity) {
  return ToLocalEncoding(text, length, dst, capacity, platform::kConvertLooseMappings);
}

size_t UTF8ToLocalEncodingAllowDefaultChar(const char* text, size_t length, char* dst, size_t capacity) {
  return ToLocalEncoding(text, length, dst, capacity, platform::kConvertLooseMappings | platform::kConvertUseFallbacks);
}

UTF8ValidPart MakeValidUTF8String(char* text) {
  if (!text) return {0, 0};
  auto* p = reinterpret_cast<unsigned char*>(text);
  size_t at = 0;
  while (p[at]) {
    // For the bytes 41 C3 and the zero, the first step advances by 1, then C3 lacks its
    // continuation byte: the text is cut after "A" and the result is {0, 1}.
    size_t n = SequenceLength(p + at);
    if (n == 0) {
      p[at] = '\0';
      return {0, at};
    }
    at += n;
  }
  return {1, at};
}

size_t UTF8MakeValidXMLString(const char* text, char* dst, char replacement) {
  if (!text || !dst) return 0;
  auto isBadControl = [](unsigned char b) { return b < 0x20 && b != '\t' && b != '\n' && b != '\r'; };
  auto r = static_cast<unsigned char>(replacement);
  // A replacement from 0x80 up would be a stray byte in UTF-8. Zero counts as a bad control too,
  // so it cannot cut the copy short.
  if (isBadControl(r) || r >= 0x80) replacement = '_';
  size_t n = 0;
  // Bytes of longer sequences are all 0x80 or above, so they are copied unchanged, and the result
  // is as long as the text.
  for (; text[n]; ++n) dst[n] = isBadControl(static_cast<unsigned char>(text[n])) ? replacement : text[n];
  dst[n] = '\0';
  return n;
}

size_t UTF8GetLen(const char* text) {
  if (!text) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  size_t count = 0;
  while (*p) {
    size_t n = SequenceLength(p);
    if (n == 0) break;
    p += n;
    ++count;
  }
  return count;
}

// Pairs surrogates the same way as OwnUTF8Encode, so the result equals what UnicodeToUTF8 writes.
// The zero is not counted: the buffer needs one byte more.
size_t UnicodeGetUTF8Len(const UniChar* text) {
  if (!text) return 0;
  size_t bytes = 0;
  for (size_t i = 0; text[i]; ++i) {
    if (text[i] < 0x80) bytes += 1;
    else if (text[i] < 0x800) bytes += 2;
    else if (text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      bytes += 4;
      ++i;
    } else bytes += 3;
  }
  return bytes;
}
