// Texts between the wrappers and the host: host string objects, the platform's own encoding,
// and copies into callers' buffers.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "ai/UnicodeString.h"

// A host string holding utf8; null when the host cannot make one.
std::unique_ptr<ai::UnicodeString> Qel_NewHostString(const std::string& utf8 = std::string());
// The host string's text; false when the host cannot give it.
bool Qel_ReadHostString(const ai::UnicodeString& string, std::string& utf8);

// The platform's own 8-bit encoding (the system's local encoding, Mac Roman by default) and
// UTF-8; false when a character has no place in the other encoding.
bool Qel_PlatformToUTF8(const char* text, std::string& utf8);
bool Qel_UTF8ToPlatform(const std::string& utf8, std::string& text);

// Copies text into a buffer of size bytes with its terminating zero, cut to the buffer (at a
// whole character when the text is UTF-8). Nothing is written into a buffer of size 0.
void Qel_CopyCut(const std::string& text, char* buffer, size_t size, bool utf8);
