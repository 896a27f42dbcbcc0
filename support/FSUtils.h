// Conversions between file references (FSRef, FileReferences.h) and path texts: POSIX paths,
// and HFS-style paths in UTF-8 ("Volume:Folder:Item", the volume's name first), zero-terminated
// or length-prefixed (one length byte, at most 255 bytes).
//
// Results are the system's result codes (SystemTypes.h) or the values stated; every function
// writes only within the sizes it is given.
#pragma once
#include <cstddef>

#include "SystemTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// A reference to the existing item at a POSIX path. -43 when either argument is null; otherwise
// the system's result (0 success; -43 no such item).
OSStatus FSUtils_FSRefFromPosixSpec(const char* path, FSRef* ref);

// The reference's POSIX path into buffer; true on success. False, with nothing written, for a
// null buffer or size 0; otherwise the buffer is emptied first and stays empty on failure.
bool FSUtils_FullPosixSpecFromFSRef(const FSRef* ref, char* buffer, size_t size);

// Resolves an HFS-style path; when that fails, resolves it again behind the HFS path of the
// working folder (cut to 1023 bytes). 0, or the last system error: -35 no volume of that name,
// -43 no such item, -120 a step is no folder, -37 an empty component inside the path (a single
// ":" at its end is allowed).
OSStatus FSUtils_FSRefFromFullCSpec(const char* path, FSRef* ref);
// The same for a length-prefixed path.
OSStatus FSUtils_FSRefFromFullSpec(const unsigned char* path, FSRef* ref);

// The HFS-style path of the reference as UTF-8 in buffer, cut to its size at a whole character;
// the item's own name only with includeItem. 1; 0 for a null buffer, size 0, or a reference
// that cannot be resolved (the buffer then holds the empty text).
int FSUtils_FullCSpecFromFSRef(const FSRef* ref, char* buffer, size_t size, bool includeItem);
// The same as a length-prefixed string of at most 255 bytes (longer paths are cut); 1, or 0
// with an empty result.
int FSUtils_FullSpecFromFSRef(const FSRef* ref, unsigned char* buffer, bool includeItem);

// The reference itself when it names a folder, else its parent folder. 1, or 0 when the output
// is null or the catalog information cannot be read.
int FSUtils_GetFSRefForDirectory(const FSRef* ref, FSRef* folder);

#ifdef __cplusplus
}
#endif
