// The files the host reads and writes for the user (documents, preferences): read only when they
// are regular files, replaced so that nothing is lost on failure.
#pragma once
#include <string>

namespace kerbix_host {

// Writes text to a new file made exclusively beside path (a unique name, never a link), flushes
// it to disk and renames it over path, keeping the old file's mode. A path that holds anything but
// a regular file (a link, a device, a FIFO, a folder) or a file the user may not write is refused.
// On failure the old file is left as it was and error says why, with the system's own text.
bool ReplaceFile(const std::string& path, const std::string& text, std::string* error);

// Reads the whole file into text. Anything but a regular file (a folder, a FIFO, a device) is
// refused without waiting on it; error says why, with the system's own text.
bool ReadRegularFile(const std::string& path, std::string& text, std::string* error);

}  // namespace kerbix_host
