#include "Qel_HostText.h"

#include <iconv.h>

#include <cerrno>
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

namespace {

// The platform's converters are reached through iconv; "MACINTOSH" is its name for Mac Roman.
bool Convert(const char* to, const char* from, const std::string& in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> buffer(in.size() * 4 + 4);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buffer.data();
  size_t dstLeft = buffer.size();
  size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1) || srcLeft != 0) return false;
  out.assign(buffer.data(), buffer.size() - dstLeft);
  return true;
}

}  // namespace

bool Qel_PlatformToUTF8(const char* text, std::string& utf8) {
  if (!text) return false;
  return Convert("UTF-8", "MACINTOSH", text, utf8);
}

bool Qel_UTF8ToPlatform(const std::string& utf8, std::string& text) { return Convert("MACINTOSH", "UTF-8", utf8, text); }

void Qel_CopyCut(const std::string& text, char* buffer, size_t size, bool utf8) {
  if (!buffer || size == 0) return;
  size_t n = std::min(text.size(), size - 1);
  if (utf8 && n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}
