/*
 * Supplies the local encoding to the MacUnicodeSupport converters. A call first makes sure that
 * its function's static cache is filled, returns the error if detection fails, and otherwise
 * passes its buffers and capacity straight through.
 */
#include "VOADM_LocalEncoding.h"

#include "MacUnicodeSupport.h"

namespace {

// Marks a cache that has not been filled. Detection runs only while the cache holds this value, so
// it must differ from any encoding that detection can write.
constexpr TextEncoding kNotAsked = 0xFFFFFFFFu;

// Each function keeps its own copy of the local encoding; a failed first detection leaves the
// value it wrote (MacRoman) in that copy.
OSStatus LocalEncoding(TextEncoding& cache) {
  if (cache != kNotAsked) return kNoErr;
  return MacUnicodeSupport_DetectEncoding(&cache);
}

}  // namespace

OSStatus VOADM_LocalEncodingToUnicode(const char* src, UniChar* dst, size_t capacity) {
  static TextEncoding cache = kNotAsked;
  OSStatus err = LocalEncoding(cache);
  if (err != kNoErr) return err;
  return MacUnicodeSupport_EncodingToUnicode(src, cache, dst, capacity);
}

OSStatus VOADM_UnicodeToLocalEncoding(const UniChar* src, char* dst, size_t capacity) {
  static TextEncoding cache = kNotAsked;
  // This cache is separate from the other three, so a detection error can still come up here after
  // another function has succeeded.
  OSStatus err = LocalEncoding(cache);
  if (err != kNoErr) return err;
  return MacUnicodeSupport_UnicodeToEncoding(src, dst, cache, capacity);
}

OSStatus VOADM_LocalEncodingToUTF8(const char* src, char* dst, size_t capacity) {
  static TextEncoding cache = kNotAsked;
  OSStatus err = LocalEncoding(cache);
  if (err != kNoErr) return err;
  return MacUnicodeSupport_EncodingToUTF8(src, cache, dst, capacity);
}

OSStatus VOADM_UTF8ToLocalEncoding(const char* src, char* dst, size_t capacity) {
  static TextEncoding cache = kNotAsked;
  OSStatus err = LocalEncoding(cache);
  if (err != kNoErr) return err;
  return MacUnicodeSupport_UTF8ToEncoding(src, dst, cache, capacity);
}
