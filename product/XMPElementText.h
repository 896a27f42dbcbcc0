// Reading the product's properties back out of a packet's text: the text of an element found by its
// tags, with the serialiser's character references decoded. The packet is outside input (any
// document can carry one), so nothing here trusts its shape.
#pragma once
#include <string>

namespace XMPElementText {

// The text of the first element of that prefixed name ("cutter:Material"), its character
// references decoded; false when there is no such element with both its tags.
bool Find(const std::string& packet, const std::string& qualifiedName, std::string& value);

// The packet with every hexadecimal character reference ("&#xE9;") written as the decimal one
// of the same character ("&#233;"), outside CDATA sections, comments and processing
// instructions; the XMP toolkit reads some hexadecimal ones (those of two digits) as a blank.
// References to characters XML does not allow stay as written.
std::string DecimalCharacterReferences(const std::string& xml);

// Element text as the serialiser escapes it, back to the value; anything that is no reference
// stays as it stands.
std::string DecodeCharacterReferences(const std::string& text);

}  // namespace XMPElementText
