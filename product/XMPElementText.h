// Reading the product's properties back out of a packet's text: the text of an element found by its
// tags, with the serialiser's character references decoded. The packet is outside input (any
// document can carry one), so nothing here trusts its shape.
#pragma once
#include <string>

namespace XMPElementText {

// The text of the first element of that prefixed name ("cutter:Material"), its character
// references decoded; false when there is no such element with both its tags.
bool Find(const std::string& packet, const std::string& qualifiedName, std::string& value);

// Element text as the serialiser escapes it, back to the value; anything that is no reference
// stays as it stands.
std::string DecodeCharacterReferences(const std::string& text);

}  // namespace XMPElementText
