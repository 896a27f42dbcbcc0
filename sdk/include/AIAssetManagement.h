// "AI Asset Management Suite": the host's own changes to an XMP packet.
#pragma once
#include "AIUnicodeString.h"
#include "SPTypes.h"

#define kAIAssetManagementSuite "AI Asset Management Suite"

#ifdef __cplusplus
extern "C" {
#endif

// One simple text property to set in a packet.
typedef struct AIXMPDataField {
  const char* namespaceURI;  // the property's namespace
  const char* name;          // its name, prefixed ("xmp:CutterMaterial") or not
  const char* value;         // UTF-8 text
  AIBoolean replace;         // true: replaces a value the packet holds; false: set only where none is
} AIXMPDataField;

typedef struct AIAssetManagementSuite {
  // Sets count fields in the UTF-8 packet and puts the packet serialised again into updated; a
  // packet beyond the limits of XMPPacket.h (never parsed), one that does not parse, or a field
  // that cannot be set, leaves updated as it was.
  // Host: packet required, updated checked; no fields for a count or an incomplete field: violations.
  AIErr (*UpdateMetadataFields)(const char* packet, const AIXMPDataField* fields, int32_t count,
                                AIUnicodeStringRef updated);
} AIAssetManagementSuite;

#ifdef __cplusplus
}
#endif
