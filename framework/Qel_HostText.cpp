#include "Qel_HostText.h"

#include "VOADM_LocalEncoding.h"

#include <cstring>
#include <vector>

std::unique_ptr<ai::UnicodeString> Qel_NewHostString(const std::string& utf8) {
  try {
    return std::make_unique<ai::UnicodeString>(utf8);
  } catch (...) {
    return nullptr;
  }
}

bool Qel_ReadHostString(const ai::UnicodeString& string, std::string& utf8) {
  try {
    utf8 = string.as_UTF8();
    return true;
  } catch (...) {
    return false;
  }
}

// The platform's own encoding is the system's local encoding (Mac Roman unless the system says
// otherwise); the support library's converter is the one the rest of the plug-in uses, so every
// text reaches the host as the same bytes.
bool Qel_PlatformToUTF8(const char* text, std::string& utf8) {
  if (!text) return false;
  // A byte of a Mac encoding becomes at most three bytes of UTF-8.
  std::vector<char> buffer(std::strlen(text) * 3 + 1);
  if (VOADM_LocalEncodingToUTF8(text, buffer.data(), buffer.size()) != 0) return false;
  utf8.assign(buffer.data());
  return true;
}

bool Qel_UTF8ToPlatform(const std::string& utf8, std::string& text) {
  if (utf8.find('\0') != std::string::npos) return false;
  // A character takes at least one byte of UTF-8 and at most two of any local encoding.
  std::vector<char> buffer(utf8.size() * 2 + 1);
  if (VOADM_UTF8ToLocalEncoding(utf8.c_str(), buffer.data(), buffer.size()) != 0) return false;
  text.assign(buffer.data());
  return true;
}

void Qel_CopyCut(const std::string& text, char* buffer, size_t size, bool utf8) {
  if (!buffer || size == 0) return;
  size_t n = std::min(text.size(), size - 1);
  if (utf8 && n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}
