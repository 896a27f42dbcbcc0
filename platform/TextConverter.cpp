/*
 * Converts text in two steps: Decode turns the whole source into code points, then Encode writes
 * them to the caller's buffer. CodecFor picks the path for both, either the MacRoman table or an
 * iconv name. Because decoding ends before encoding starts, a malformed source leaves the
 * destination untouched, while a failure in encoding can leave a partial result that is counted.
 * LocalTextEncoding accepts only encodings that CodecFor knows. Precomposition and name comparison
 * work apart from this, on UTF-8 through GLib.
 */
#include "TextConverter.h"
#include "HostSettings.h"

#include <glib.h>
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "MacRomanTable.h"

namespace platform {

namespace {

// Every conversion goes through UTF-32 code points: decoding tells a malformed source apart from
// a character that the target lacks, which iconv alone reports alike.
enum class Kind { Unsupported, MacRoman, Iconv };

struct Codec {
  Kind kind = Kind::Unsupported;
  const char* iconvName = nullptr;
};

// The variant bits are ignored. For example, 0x08000103 splits into base 0x103 and format 2, which
// gives UTF-8; the same base with format 0 gives UTF-16LE.
Codec CodecFor(TextEncoding encoding) {
  uint32_t base = TextEncodingBase(encoding);
  uint32_t format = TextEncodingFormat(encoding);
  if (base >= 0x100 && base <= 0x10F) {
    if (format == kUnicodeUTF8Format) return {Kind::Iconv, "UTF-8"};
    // Naming the byte order keeps iconv from writing a byte-order mark, as it would for plain
    // "UTF-16".
    if (format == kUnicode16BitFormat) return {Kind::Iconv, "UTF-16LE"};
    return {};
  }
  if (format != 0) return {};
  switch (base) {
    case kTextEncodingMacRoman: return {Kind::MacRoman, nullptr};
    case kTextEncodingMacCyrillic: return {Kind::Iconv, "MAC-CYRILLIC"};
    case kTextEncodingMacCentralEurRoman: return {Kind::Iconv, "MAC-CENTRALEUROPE"};
    default: return {};
  }
}

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenIconv(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // iconv_open reports failure as -1, not as null. Wrapped as it is, that value would look like an
  // open handle and be passed to iconv_close.
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return IconvHandle(cd);
}

OSStatus Decode(const Codec& codec, const unsigned char* src, size_t size, std::u32string* out) {
  out->clear();
  if (codec.kind == Kind::MacRoman) {
    out->reserve(size);
    for (size_t i = 0; i < size; ++i) out->push_back(kMacRomanToUnicode[src[i]]);
    return kNoErr;
  }
  IconvHandle cd = OpenIconv("UTF-32LE", codec.iconvName);
  if (!cd) return kTextUnsupportedEncodingErr;
  // No encoding known here yields more than one code point per source byte, so four bytes for each
  // are enough and iconv cannot run out of room. The extra four keep the buffer nonempty for empty
  // input.
  std::vector<unsigned char> buffer(size * 4 + 4);
  char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(src));
  size_t inLeft = size;
  char* outPtr = reinterpret_cast<char*>(buffer.data());
  size_t outLeft = buffer.size();
  if (iconv(static_cast<iconv_t>(cd.get()), &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    // EINVAL means the input stopped inside a character, such as a lone E2 at the end of UTF-8
    // text.
    if (errno == EINVAL) return kTECIncompleteElementErr;
    return kTextMalformedInputErr;
  }
  size_t bytes = buffer.size() - outLeft;
  out->reserve(bytes / 4);
  for (size_t i = 0; i + 3 < bytes; i += 4) {
    out->push_back(static_cast<char32_t>(buffer[i]) | static_cast<char32_t>(buffer[i + 1]) << 8 |
                   static_cast<char32_t>(buffer[i + 2]) << 16 | static_cast<char32_t>(buffer[i + 3]) << 24);
  }
  return kNoErr;
}

// Looks the character up in the table in reverse, by linear search of the upper half; -1 means
// that MacRoman lacks it.
int MacRomanByte(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (int b = 0x80; b < 256; ++b) {
    if (kMacRomanToUnicode[b] == c) return b;
  }
  return -1;
}

// Writes the characters into dst; *written counts the bytes that fitted.
OSStatus Encode(const Codec& codec, const std::u32string& text, unsigned char* dst, size_t capacity,
                uint32_t flags, size_t* written, bool* usedFallbacks) {
  *written = 0;
  if (codec.kind == Kind::MacRoman) {
    for (char32_t c : text) {
      int b = MacRomanByte(c);
      if (b < 0) {
        if (!(flags & kConvertUseFallbacks)) return kTECUnmappableElementErr;
        b = '?';
        *usedFallbacks = true;
      }
      // Tested after the mapping, so without fallbacks an unmappable character is reported even
      // when the buffer is already full.
      if (*written == capacity) return kTECOutputBufferFullStatus;
      dst[(*written)++] = static_cast<unsigned char>(b);
    }
    return kNoErr;
  }
  IconvHandle cd = OpenIconv(codec.iconvName, "UTF-32LE");
  if (!cd) return kTextUnsupportedEncodingErr;
  std::vector<unsigned char> units;
  units.reserve(text.size() * 4);
  for (char32_t c : text) {
    for (int shift = 0; shift < 32; shift += 8) units.push_back(static_cast<unsigned char>(c >> shift));
  }
  char* in = reinterpret_cast<char*>(units.data());
  size_t inLeft = units.size();
  char* out = reinterpret_cast<char*>(dst);
  size_t outLeft = capacity;
  // Each pass converts up to the first character the target lacks. iconv leaves in at that
  // character and out behind the last one written, so once a "?" is put in, the next pass goes on
  // from there.
  while (inLeft > 0) {
    if (iconv(static_cast<iconv_t>(cd.get()), &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      *written = capacity - outLeft;
      return kTECOutputBufferFullStatus;
    }
    if (errno != EILSEQ || !(flags & kConvertUseFallbacks)) {
      *written = capacity - outLeft;
      return kTECUnmappableElementErr;
    }
    // Every encoding known here is ASCII-compatible or Unicode, so "?" is one byte or one unit.
    static const char32_t question[] = {U'?', 0};
    unsigned char mark[4];
    size_t markBytes = 0;
    bool unused = false;
    // Encoding the mark through the same codec gives it the right width: 3F in MacCyrillic, 3F 00
    // in UTF-16LE. Flags of 0 keep this inner call from substituting in turn.
    OSStatus err = Encode(codec, std::u32string(question), mark, sizeof mark, 0, &markBytes, &unused);
    if (err != kNoErr) return err;
    if (markBytes > outLeft) {
      *written = capacity - outLeft;
      return kTECOutputBufferFullStatus;
    }
    std::memcpy(out, mark, markBytes);
    out += markBytes;
    outLeft -= markBytes;
    in += 4;
    inLeft -= 4;
    *usedFallbacks = true;
  }
  *written = capacity - outLeft;
  return kNoErr;
}

}  // namespace

bool IsSupportedEncoding(TextEncoding encoding) { return CodecFor(encoding).kind != Kind::Unsupported; }

OSStatus ConvertText(TextEncoding from, TextEncoding to, const void* src, size_t srcBytes, void* dst,
                     size_t dstCapacity, uint32_t flags, size_t* written) {
  size_t count = 0;
  if (written) *written = 0;
  // A null pointer is accepted when its size is zero, so empty text needs no buffer.
  if ((!src && srcBytes) || (!dst && dstCapacity)) return kParamErr;
  Codec source = CodecFor(from);
  Codec target = CodecFor(to);
  if (source.kind == Kind::Unsupported || target.kind == Kind::Unsupported) return kTextUnsupportedEncodingErr;
  std::u32string text;
  OSStatus err = Decode(source, static_cast<const unsigned char*>(src), srcBytes, &text);
  if (err != kNoErr) return err;
  bool usedFallbacks = false;
  err = Encode(target, text, static_cast<unsigned char*>(dst), dstCapacity, flags, &count, &usedFallbacks);
  // The count is handed over before the error is looked at, so after a full buffer or an
  // unmappable character the caller still knows how much of dst was written.
  if (written) *written = count;
  if (err != kNoErr) return err;
  return usedFallbacks ? kTECUsedFallbacksStatus : kNoErr;
}

OSStatus LocalTextEncoding(TextEncoding* encoding) {
  if (!encoding) return kParamErr;
  *encoding = kTextEncodingMacRoman;
  const char* setting = std::getenv(kerbix_sdk::kLocalEncodingSetting);
  if (!setting || !*setting) return kNoErr;
  char* end = nullptr;
  // strtoul does not clear errno on success, so an older ERANGE would be taken for an overflow
  // here.
  errno = 0;
  unsigned long value = std::strtoul(setting, &end, 0);
  // The first test catches text without digits, the second anything left over, as in "29x".
  if (end == setting || *end != '\0' || errno == ERANGE || value > 0xFFFFFFFFul) return kParamErr;
  if (!IsSupportedEncoding(static_cast<TextEncoding>(value))) return kTextUnsupportedEncodingErr;
  *encoding = static_cast<TextEncoding>(value);
  return kNoErr;
}

bool PrecomposeUTF8(const char* text, size_t length, std::string* result) {
  if (!text || !result) return false;
  // Validation also refuses a zero byte within length, so the zero-terminated result below holds
  // the whole text.
  if (!g_utf8_validate(text, static_cast<gssize>(length), nullptr)) return false;
  gchar* normal = g_utf8_normalize(text, static_cast<gssize>(length), G_NORMALIZE_NFC);
  if (!normal) return false;
  result->assign(normal);
  g_free(normal);
  return true;
}

// Composing comes before folding, so "é" as one character and "e" with a combining accent end up
// the same. If either name is not valid UTF-8, the two must match byte for byte.
bool EqualNamesIgnoringCase(const std::string& a, const std::string& b) {
  auto folded = [](const std::string& s, std::string* out) {
    gchar* normal = g_utf8_normalize(s.data(), static_cast<gssize>(s.size()), G_NORMALIZE_NFC);
    if (!normal) return false;
    gchar* fold = g_utf8_casefold(normal, -1);
    g_free(normal);
    out->assign(fold);
    g_free(fold);
    return true;
  };
  std::string x, y;
  if (!folded(a, &x) || !folded(b, &y)) return a == b;
  return x == y;
}

}  // namespace platform
