// Numbers and texts written as JSON, spelled as the host's JSON library (nlohmann-json) spells
// them in its dump, which documents saved before were written with: a real with digits that read
// back as the same number, as "100.0", "0.0001", "1e-05" or "1.5e+16"; a text with only quotes,
// backslashes and control characters escaped. Appended to one buffer, whole numbers with
// std::to_chars.
#pragma once
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kerbix_host {
namespace sdoc {

inline void AppendInteger(std::string& out, int64_t value) {
  char text[24];
  out.append(text, static_cast<size_t>(std::to_chars(text, text + sizeof text, value).ptr - text));
}

inline void AppendUnsigned(std::string& out, uint64_t value) {
  char text[24];
  out.append(text, static_cast<size_t>(std::to_chars(text, text + sizeof text, value).ptr - text));
}

// A finite real, through the library's own conversion (Grisu2), without a JSON value: its digits
// are not always the fewest (std::to_chars gives fewer for about one real in 1,600), and a
// document saved again is written byte for byte as before. Plain from 1e-4 up to below 1e15 (a
// whole number with ".0"), else one digit, the rest after a point, and an exponent of at least two
// digits.
void AppendReal(std::string& out, double value);

// The length of the longest prefix of text that is UTF-8; text.size() when all of it is.
size_t Utf8Prefix(std::string_view text);

// A quoted JSON text. A text that is not UTF-8 has no JSON form: it is refused with the library's
// own type_error (316, naming the byte), which a save tells apart from other faults.
void AppendString(std::string& out, std::string_view text);

}  // namespace sdoc
}  // namespace kerbix_host
