/*
 * Tries each of the six conversions in one pass through ConverterStep and takes a second route
 * when that returns false. Between UTF-8 and UTF-16 the second route is the library's own coder;
 * between UTF-16 and a given encoding it is UnicodeStep, by way of the Legacy_ functions; between
 * UTF-8 and a given encoding it chains the two through a temporary UTF-16 buffer. ConverterStep
 * drops its error code, so the code a caller sees comes from the second route or the checks around
 * it. The only state kept between calls is the cached local encoding.
 */
#include "MacUnicodeSupport.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "TextConverter.h"
#include "UTF8Coder.h"
#include "UniString.h"

namespace {

// The converter's whole-text conversion; true when it succeeded with room for the zero.
bool ConverterStep(TextEncoding from, TextEncoding to, const void* src, size_t srcBytes, void* dst,
                   size_t capacityBytes, size_t unit) {
  if (capacityBytes < unit) return false;
  size_t written = 0;
  OSStatus err = platform::ConvertText(from, to, src, srcBytes, dst, capacityBytes, 0, &written);
  // The converter may fill the whole capacity, so success also needs room for the zero: with 8
  // bytes and 2-byte units, 6 written bytes pass (6 + 2 = 8) and 8 do not (8 + 2 = 10). On failure
  // dst may hold partial output.
  if (err != kNoErr || written + unit > capacityBytes) return false;
  std::memset(static_cast<char*>(dst) + written, 0, unit);
  return true;
}

// The Unicode conversion step: the converter's result, the zero written behind the output.
OSStatus UnicodeStep(TextEncoding from, TextEncoding to, const void* src, size_t srcBytes, void* dst,
                     size_t capacityBytes, size_t unit) {
  if (capacityBytes < unit) return kMemFullErr;
  size_t written = 0;
  // The zero's unit is held back from the converter, so the write behind the output stays inside
  // the buffer; the first check keeps this subtraction from wrapping.
  OSStatus err = platform::ConvertText(from, to, src, srcBytes, dst, capacityBytes - unit, 0, &written);
  if (err == kTECOutputBufferFullStatus) err = kMemFullErr;
  if (err != kNoErr) {
    std::memset(dst, 0, unit);
    return err;
  }
  std::memset(static_cast<char*>(dst) + written, 0, unit);
  return kNoErr;
}

// The temporary buffers come from malloc, so unique_ptr has to release them with free instead of
// its default delete.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

TextEncoding gLocalEncoding = 0;
// A separate flag is needed because 0 is a real encoding value and cannot mark an empty cache.
bool gLocalEncodingKnown = false;

}  // namespace

OSStatus MacUnicodeSupport_UnicodeToUTF8(const UniChar* src, char* dst, size_t capacity) {
  if (!src || !dst) return kUnicodeNullArgumentErr;
  // unilen counts units but the converter takes bytes, hence the multiplication.
  if (ConverterStep(kUTF16Encoding, kUTF8Encoding, src, unilen(src) * sizeof(UniChar), dst, capacity, 1))
    return kNoErr;
  return OwnUTF8Encode(src, dst, capacity, nullptr);
}

OSStatus MacUnicodeSupport_UTF8ToUnicode(const char* src, UniChar* dst, size_t capacity) {
  if (!src || !dst) return kUnicodeNullArgumentErr;
  size_t length = std::strlen(src);
  if (ConverterStep(kUTF8Encoding, kUTF16Encoding, src, length, dst, capacity * sizeof(UniChar), sizeof(UniChar)))
    return kNoErr;
  return OwnUTF8Decode(src, length, dst, capacity, nullptr);
}

OSStatus MacUnicodeSupport_EncodingToUTF8(const char* text, TextEncoding encoding, char* dst, size_t capacity) {
  if (!text || !dst) return kUnicodeNullArgumentErr;
  size_t length = std::strlen(text);
  if (ConverterStep(encoding, kUTF8Encoding, text, length, dst, capacity, 1)) return kNoErr;
  // From here on dst[0] may be written, which the empty-text and failure branches rely on.
  if (capacity == 0) return kMemFullErr;
  if (length == 0) {
    dst[0] = '\0';
    return kNoErr;
  }
  // One unit per source byte plus the zero: 5 bytes get 6 units. The step below is given the same
  // bound and returns kMemFullErr if the text needs more.
  std::unique_ptr<UniChar, FreeDeleter> units(static_cast<UniChar*>(std::malloc((length + 1) * sizeof(UniChar))));
  if (!units) {
    dst[0] = '\0';
    return kMemFullErr;
  }
  OSStatus err = Legacy_EncodingToUnicode(text, encoding, units.get(), length + 1);
  // The second route has written only to the temporary buffer so far, so dst may still hold
  // leftovers of the first attempt and is emptied here.
  if (err != kNoErr) {
    dst[0] = '\0';
    return err;
  }
  return OwnUTF8Encode(units.get(), dst, capacity, nullptr);
}

OSStatus MacUnicodeSupport_UTF8ToEncoding(const char* src, char* dst, TextEncoding encoding, size_t capacity) {
  if (!src || !dst) return kUnicodeNullArgumentErr;
  size_t length = std::strlen(src);
  if (ConverterStep(kUTF8Encoding, encoding, src, length, dst, capacity, 1)) return kNoErr;
  if (capacity == 0) return kMemFullErr;
  if (length == 0) {
    dst[0] = '\0';
    return kNoErr;
  }
  // UTF-8 never yields more units than it has bytes, as even a four-byte sequence becomes only a
  // surrogate pair.
  std::unique_ptr<UniChar, FreeDeleter> units(static_cast<UniChar*>(std::malloc((length + 1) * sizeof(UniChar))));
  // A failed allocation and a failed decoding share the exit below.
  OSStatus err = units ? OwnUTF8Decode(src, length, units.get(), length + 1, nullptr) : kMemFullErr;
  if (err != kNoErr) {
    dst[0] = '\0';
    return err;
  }
  return Legacy_UnicodeToEncoding(units.get(), encoding, dst, capacity);
}

OSStatus MacUnicodeSupport_EncodingToUnicode(const char* text, TextEncoding encoding, UniChar* dst,
                                             size_t capacity) {
  if (!text || !dst) return kUnicodeNullArgumentErr;
  if (ConverterStep(encoding, kUTF16Encoding, text, std::strlen(text), dst, capacity * sizeof(UniChar),
                    sizeof(UniChar)))
    return kNoErr;
  return Legacy_EncodingToUnicode(text, encoding, dst, capacity);
}

OSStatus MacUnicodeSupport_UnicodeToEncoding(const UniChar* src, char* dst, TextEncoding encoding,
                                             size_t capacity) {
  if (!src || !dst) return kUnicodeNullArgumentErr;
  if (ConverterStep(kUTF16Encoding, encoding, src, unilen(src) * sizeof(UniChar), dst, capacity, 1))
    return kNoErr;
  return Legacy_UnicodeToEncoding(src, encoding, dst, capacity);
}

OSStatus MacUnicodeSupport_DetectEncoding(TextEncoding* encoding) {
  if (!encoding) return kUnicodeNullArgumentErr;
  if (gLocalEncodingKnown) {
    *encoding = gLocalEncoding;
    return kNoErr;
  }
  OSStatus err = platform::LocalTextEncoding(&gLocalEncoding);
  gLocalEncodingKnown = err == kNoErr;
  *encoding = gLocalEncoding;
  return err;
}

OSStatus Legacy_EncodingToUnicode(const char* text, TextEncoding encoding, UniChar* dst, size_t capacity) {
  if (!text || !dst) return kUnicodeNullArgumentErr;
  return UnicodeStep(encoding, kUTF16Encoding, text, std::strlen(text), dst, capacity * sizeof(UniChar),
                     sizeof(UniChar));
}

OSStatus Legacy_UnicodeToEncoding(const UniChar* src, TextEncoding encoding, char* dst, size_t capacity) {
  if (!src || !dst) return kUnicodeNullArgumentErr;
  return UnicodeStep(kUTF16Encoding, encoding, src, unilen(src) * sizeof(UniChar), dst, capacity, 1);
}
