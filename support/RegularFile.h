// Opening and reading files that must be plain files (the bundle's resources, the user's
// definition files): a FIFO, a device or a folder in their place is refused at once, never
// waited on or read without end, and a whole read stops at a limit the caller names.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// The regular file at path open for reading (a blocking, close-on-exec descriptor); -1 otherwise,
// with *error (when given) the system's reason: EISDIR for a folder, EINVAL for anything else
// that is not a regular file, or the open's own error.
int RegularFile_Open(const char* path, int* error);

// The same as a stdio stream for reading; null otherwise.
FILE* RegularFile_OpenStream(const char* path, int* error);

// The whole regular file into text when it holds at most maxBytes; false otherwise, with text
// empty and *error the reason (EFBIG when it is longer than maxBytes).
bool RegularFile_Read(const char* path, size_t maxBytes, std::string& text, int* error);
