// Basic types of the plug-in interface shared by the host and the plug-in.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t SPErr;
typedef int32_t ASErr;
typedef int32_t AIErr;
typedef uint8_t ASBoolean;
typedef uint8_t AIBoolean;
typedef double AIReal;

typedef struct SPPlugin* SPPluginRef;
typedef struct SPAccess* SPAccessRef;

typedef struct AIRealPoint {
  AIReal h, v;
} AIRealPoint;

typedef struct AIPoint {
  int32_t h, v;
} AIPoint;

typedef struct AIRect {
  int32_t left, top, right, bottom;
} AIRect;

typedef struct AIRealRect {
  AIReal left, top, right, bottom;
} AIRealRect;

typedef AIRealRect AIDoubleRect;

// A file in the platform's own terms: here its UTF-8 path.
typedef struct SPPlatformFileReference {
  char path[4096];
} SPPlatformFileReference;

#ifdef __cplusplus
}

// Four characters packed big-endian into one integer, as the host writes its codes.
constexpr int32_t FourCharCode(const char (&s)[5]) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(s[3])));
}
#endif

// What the stand-in host enforces at its suites' entries. Each entry's "Host:" line says it in
// these words:
//   thread        none is checked: the host has one thread and calls the plug-in only on it, so
//                 every entry is for that thread; a call from another is not detected.
//   X checked     X must be a live handle (not null) of its kind that the host gave out (for art,
//                 layers and colours: of the current document); any other answers kSPBadHandleError
//                 and is recorded as a violation naming the entry.
//   X required    X must not be null; null answers kSPBadParameterError, recorded as a violation.
//   no document   kNoDocumentErr when no document is open (no violation).
//   ownership     what the caller passes stays the caller's, and what the host returns (strings,
//                 handles) stays the host's, unless the line says otherwise.
//   types only    nothing beyond the types is checked.
// Violations are listed in the host's report ("violations") and call log; the entry still answers.

// Result codes of the host. 0 is success; the others are four-character codes.
#define kSPNoError 0
#define kSPSuiteNotFoundError ((SPErr)0x4E6F5374)   /* 'NoSt' no suite of that name and version */
#define kSPBadParameterError ((SPErr)0x42645061)    /* 'BdPa' a null or malformed argument */
#define kSPBadHandleError ((SPErr)0x4264486E)       /* 'BdHn' a handle the host never gave out or already disposed */
#define kSPStubSuiteError ((SPErr)0x53747562)       /* 'Stub' an entry of a suite the host only lists */
#define kSPOutOfMemoryError ((SPErr)0x214D656D)     /* '!Mem' */
#define kSPBufferTooSmallError ((SPErr)0x42756653)  /* 'BufS' the text does not fit the caller's buffer */
#define kSPNotFoundError ((SPErr)0x3F3F3F3F)        /* '????' nothing of that name */
#define kSPValidSPMessageData ((int32_t)0x5350436B) /* 'SPCk' */
