/*
 * Converts between UTF-8 and wide strings one character at a time, and hands precomposition to the
 * platform layer.
 */
#include "UnicodeStrings.h"

#include "TextConverter.h"
#include "UTF8Coder.h"

std::string UnicodeToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<uint32_t>(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      auto low = static_cast<uint32_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    unsigned char bytes[4];
    out.append(reinterpret_cast<char*>(bytes), UTF8EncodeCodePoint(c, bytes));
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
    size_t follow;
    uint32_t c;
    if (!UTF8Lead(s[i], &follow, &c)) {
      ++i;  // a stray continuation byte, or a lead no character has
      continue;
    }
    // s[i + follow] is the last byte the lead asks for. With E2 82 at the end of the text, i + 2
    // equals size, and both bytes give way to one question mark.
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
