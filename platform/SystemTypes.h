// The value types and result codes of the stand-in system services (text conversion, file
// references). The codes keep the values the plug-in's code was written against, so that results
// passed on from a service mean the same here as on the original system.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t OSStatus;
typedef int16_t OSErr;
typedef uint16_t UniChar;        // one UTF-16 unit
typedef uint32_t TextEncoding;   // base (bits 0-15), variant (bits 16-25), format (bits 26-31)
typedef uint32_t OSType;         // a four-character code such as a file type or creator

// An opaque reference to an existing file or folder (see FileReferences.h).
typedef struct FSRef {
  uint8_t hidden[80];
} FSRef;

#ifdef __cplusplus
}
#endif

// ---- result codes

#define kNoErr 0
#define kEOFErr (-39)                   /* read reached the end of a fork */
#define kFileNotFoundErr (-43)          /* no file or folder there, or the reference went stale */
#define kVolumeNotFoundErr (-35)        /* no mounted volume of that index or name */
#define kIOErr (-36)                    /* any other input or output failure */
#define kBadNameErr (-37)               /* a name that cannot name an item of a folder */
#define kTooManyFilesErr (-42)
#define kVolumeLockedErr (-44)          /* read-only file system */
#define kFileBusyErr (-47)
#define kDuplicateNameErr (-48)
#define kParamErr (-50)                 /* a null or malformed argument, or a buffer too small */
#define kPermissionErr (-54)
#define kDiskFullErr (-34)
#define kMemFullErr (-108)              /* out of memory, or a destination too small */
#define kDirNotFoundErr (-120)          /* a step of the path is not a folder */
#define kNotAFileErr (-1302)            /* a folder where a file is needed */
#define kBadFSRefErr (-1401)            /* a reference this system never made */
#define kForkNotFoundErr (-1409)        /* the item has no fork of that name */

#define kTextUnsupportedEncodingErr (-8738)  /* no converter for that encoding */
#define kTextMalformedInputErr (-8739)       /* the source is not valid in its encoding */
#define kTECUnmappableElementErr (-8754)     /* a character the target cannot hold; an invalid UTF-8 sequence */
#define kTECIncompleteElementErr (-8755)     /* the source ends inside a character */
#define kTECUsedFallbacksStatus (-8783)      /* success, with fallback characters put in */
#define kTECOutputBufferFullStatus (-8785)   /* the destination filled up before the source ended */

#ifdef __cplusplus
// A text encoding from its three parts.
constexpr TextEncoding CreateTextEncoding(uint32_t base, uint32_t variant, uint32_t format) {
  return (base & 0xFFFFu) | ((variant & 0x3FFu) << 16) | ((format & 0x3Fu) << 26);
}
constexpr uint32_t TextEncodingBase(TextEncoding e) { return e & 0xFFFFu; }
constexpr uint32_t TextEncodingFormat(TextEncoding e) { return (e >> 26) & 0x3Fu; }

constexpr uint32_t kTextEncodingMacRoman = 0;
constexpr uint32_t kTextEncodingMacCyrillic = 7;
constexpr uint32_t kTextEncodingMacCentralEurRoman = 29;
constexpr uint32_t kTextEncodingUnicodeV2_0 = 0x103;
constexpr uint32_t kUnicode16BitFormat = 0;
constexpr uint32_t kUnicodeUTF8Format = 2;

constexpr TextEncoding kUTF8Encoding = CreateTextEncoding(kTextEncodingUnicodeV2_0, 0, kUnicodeUTF8Format);
constexpr TextEncoding kUTF16Encoding = CreateTextEncoding(kTextEncodingUnicodeV2_0, 0, kUnicode16BitFormat);

#endif
