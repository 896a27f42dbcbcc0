#include "XMPElementText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "UTF8Coder.h"

namespace XMPElementText {

namespace {

constexpr size_t kLongestReference = 10;

// The code point of a character reference's digits; false for one XML does not allow.
bool ParseCharacterReference(const std::string& digits, uint32_t& codePoint) {
  bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
  std::string number = hex ? digits.substr(1) : digits;
  if (number.empty() || number.size() > 8) return false;
  for (char c : number)
    if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)))) return false;
  unsigned long value = std::strtoul(number.c_str(), nullptr, hex ? 16 : 10);
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  codePoint = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

std::string DecodeCharacterReferences(const std::string& text) {
  static const struct {
    const char* name;
    char character;
  } kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // A reference is short ("&#x10FFFF;" at most): looking further for its ";" would make a text
    // of many "&" cost the square of its length.
    size_t semicolon = std::string::npos;
    if (text[i] == '&') {
      size_t end = std::min(text.size(), i + 1 + kLongestReference);
      for (size_t j = i + 1; j < end && semicolon == std::string::npos; ++j)
        if (text[j] == ';') semicolon = j;
    }
    if (semicolon == std::string::npos) {
      out += text[i++];
      continue;
    }
    std::string name = text.substr(i + 1, semicolon - i - 1);
    bool decoded = false;
    uint32_t codePoint = 0;
    if (name.size() > 1 && name[0] == '#' && ParseCharacterReference(name.substr(1), codePoint)) {
      unsigned char bytes[4];
      out.append(reinterpret_cast<const char*>(bytes), UTF8EncodeCodePoint(codePoint, bytes));
      decoded = true;
    }
    for (const auto& entity : kEntities) {
      if (!decoded && name == entity.name) {
        out += entity.character;
        decoded = true;
      }
    }
    if (decoded) i = semicolon + 1;
    else out += text[i++];
  }
  return out;
}

bool Find(const std::string& packet, const std::string& qualifiedName, std::string& value) {
  const std::string opening = "<" + qualifiedName + ">";
  const std::string closing = "</" + qualifiedName + ">";
  size_t begin = packet.find(opening);
  if (begin == std::string::npos) return false;
  begin += opening.size();
  // Only the closing tag after this opening one ends its text; without one the element is no
  // property of ours.
  size_t end = packet.find(closing, begin);
  if (end == std::string::npos) return false;
  value = DecodeCharacterReferences(packet.substr(begin, end - begin));
  return true;
}

}  // namespace XMPElementText
