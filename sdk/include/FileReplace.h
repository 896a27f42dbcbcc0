// Replacing a file that holds the user's work (a document, the preferences, a definition file)
// without ever leaving it half written. The one implementation the host and the plug-in share.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace kerbix_sdk {

// Replaces the file at path by text. The rules:
// - The text is written to a new file in the same folder: an unnamed one where the file system
//   makes them, else one made exclusively under a hidden name of fixed length (".kerbix-" and six
//   characters, so that a name at the system's length limit can be replaced too). Flushed to disk,
//   it gets such a name if it has none and is renamed over path, then the folder is flushed.
//   A reader sees the old file or the new one, never a part; on any failure the old file is left
//   as it was and the new one removed.
// - A writer locks its new file while it lives; a named one it left when it was killed is removed
//   by the next replace of a file in that folder. A new file made under its hidden name that
//   another writer's clean-up removed before it was locked is made again, so that writers saving
//   into one folder at once all succeed.
// - The old file's mode is kept (a 0600 file stays 0600), and its owner where the system lets the
//   writer keep it; a file made new gets the user's standard mode (0666 less the umask).
// - A path that holds anything but a regular file is refused: a link (neither followed nor
//   replaced), a folder, a FIFO, a device. So is a file the user may not write, and one that
//   nobody may write, even when the system would let this user through.
// On failure error (when given) says "cannot write PATH: " and why, with the system's own text.
// Host: no call into the host (both sides run this code): nothing is checked beyond these rules.
bool ReplaceFile(const std::string& path, const std::string& text, std::string* error);

// Hands one piece of the new file's bytes to the file; false once writing has failed.
using FilePieceWriter = std::function<bool(const char* bytes, size_t size)>;
// The same for a file written as it is made: fill hands its bytes to write piece by piece, so
// that a large file never stands whole in memory. When fill throws, the new file is removed and
// the exception goes on to the caller, the old file left as it was.
// Host: as the first ReplaceFile.
bool ReplaceFile(const std::string& path, const std::function<void(const FilePieceWriter& write)>& fill,
                 std::string* error);

}  // namespace kerbix_sdk
