#include "UnicodeStrings.h"

#include "TextConverter.h"

std::string UnicodeToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<uint32_t>(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      auto low = static_cast<uint32_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring Utf8ToUnicode(const std::string& text) {
  std::wstring out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t size = text.size();
  size_t i = 0;
  if (size >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) i = 3;
  while (i < size) {
    unsigned char lead = s[i];
    size_t follow;
    uint32_t c;
    if (lead < 0x80) {
      follow = 0;
      c = lead;
    } else if (lead < 0xC0 || lead >= 0xF8) {
      ++i;  // a stray continuation byte, or a lead no character has
      continue;
    } else if (lead < 0xE0) {
      follow = 1;
      c = lead & 0x1F;
    } else if (lead < 0xF0) {
      follow = 2;
      c = lead & 0x0F;
    } else {
      follow = 3;
      c = lead & 0x07;
    }
    if (i + follow >= size) {
      out += L'?';
      break;
    }
    for (size_t k = 1; k <= follow; ++k) c = (c << 6) | (s[i + k] & 0x3F);
    out += static_cast<wchar_t>(c);
    i += follow + 1;
  }
  return out;
}

int EnsurePrecomposedUTF8(std::string& text) {
  if (text.empty()) return 1;
  std::string normal;
  if (!platform::PrecomposeUTF8(text.data(), text.size(), &normal)) return 0;
  text = std::move(normal);
  return 1;
}
