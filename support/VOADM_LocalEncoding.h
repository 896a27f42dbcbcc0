// Conversions between the system's local encoding and UTF-16 or UTF-8, for the dialog toolkit.
// Each function finds the local encoding once (MacUnicodeSupport_DetectEncoding) and keeps it;
// when that first detection fails, its error is returned and MacRoman is kept for later calls.
// Arguments and result codes as in MacUnicodeSupport.h: (source, destination, capacity), the
// capacity in units for UTF-16 and in bytes otherwise.
#pragma once
#include <cstddef>

#include "SystemTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

OSStatus VOADM_LocalEncodingToUnicode(const char* src, UniChar* dst, size_t capacity);
OSStatus VOADM_UnicodeToLocalEncoding(const UniChar* src, char* dst, size_t capacity);
OSStatus VOADM_LocalEncodingToUTF8(const char* src, char* dst, size_t capacity);
OSStatus VOADM_UTF8ToLocalEncoding(const char* src, char* dst, size_t capacity);

#ifdef __cplusplus
}
#endif
