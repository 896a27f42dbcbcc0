#include "XMPElementText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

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

// Whether XML allows the character in a document at all.
bool IsXMLChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Copies text[i] up to and with the terminator (or to the end), moving i past it.
void CopyThrough(const std::string& text, size_t& i, const char* terminator, std::string& out) {
  size_t end = text.find(terminator, i);
  end = end == std::string::npos ? text.size() : end + std::char_traits<char>::length(terminator);
  out.append(text, i, end - i);
  i = end;
}

}  // namespace

std::string DecimalCharacterReferences(const std::string& xml) {
  std::string out;
  out.reserve(xml.size());
  size_t i = 0;
  while (i < xml.size()) {
    // In these, "&#x" is text of their own and no reference.
    if (xml.compare(i, 9, "<![CDATA[") == 0) {
      CopyThrough(xml, i, "]]>", out);
      continue;
    }
    if (xml.compare(i, 4, "<!--") == 0) {
      CopyThrough(xml, i, "-->", out);
      continue;
    }
    if (xml.compare(i, 2, "<?") == 0) {
      CopyThrough(xml, i, "?>", out);
      continue;
    }
    size_t semicolon = std::string::npos;
    if (xml.compare(i, 3, "&#x") == 0) {
      size_t end = std::min(xml.size(), i + 1 + kLongestReference);
      for (size_t j = i + 3; j < end && semicolon == std::string::npos; ++j)
        if (xml[j] == ';') semicolon = j;
    }
    uint32_t codePoint = 0;
    if (semicolon != std::string::npos && ParseCharacterReference(xml.substr(i + 2, semicolon - i - 2), codePoint) &&
        IsXMLChar(codePoint)) {
      out += "&#" + std::to_string(codePoint) + ";";
      i = semicolon + 1;
    } else {
      out += xml[i++];
    }
  }
  return out;
}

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
