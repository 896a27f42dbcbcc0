// A document's XMP packet on its way through the XMP toolkit: the limits past which a packet is
// kept as it stands and never handed to the toolkit, and the one way a change is made in it. The
// host's asset management and the plug-in's own properties both go through here.
#pragma once
#include <exempi/xmp.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kerbix_sdk {

// A placed image's edit history can hold hundreds of thousands of entries; the limit leaves room
// for that and keeps the toolkit's memory bounded.
inline constexpr size_t kMaxXMPPacketBytes = size_t{32} << 20;
// Real packets nest a handful of elements deep. The toolkit parses and serialises by recursion
// (a deep packet exhausts the stack) and indents every level (the text it writes grows with the
// square of the depth), so a packet nesting deeper is not handed to it.
inline constexpr int kMaxXMPPacketDepth = 64;

enum class XMPPacketCheck {
  kFits,
  kTooLarge,  // more than kMaxXMPPacketBytes
  kTooDeep,   // an element inside more than kMaxXMPPacketDepth - 1 others
};

// Whether the packet's text is within both limits. Scans the markup once, without recursion;
// it does not judge whether the text is XML.
XMPPacketCheck CheckXMPPacket(const std::string& packet);

enum class XMPPacketEdit {
  kDone,
  kTooLarge,    // beyond the limits: not parsed
  kTooDeep,
  kUnreadable,  // the toolkit does not take the packet (not XML, a DOCTYPE, a forbidden character)
  kRefused,     // the change was refused, or the result could not be written
};

// A simple property by its namespace and its name without prefix.
struct XMPPropertyName {
  std::string namespaceURI;
  std::string name;
};

// The packet parsed, changed and serialised again with the toolkit's default options, into out;
// out stays as it was unless kDone. The toolkit is initialised around the call.
// change(xmp, i) makes the change of property i (register a namespace, set a value; false refuses)
// on the part of the packet that holds the property, else on the part holding the rest.
// The toolkit checks every property against its siblings one by one, so a packet of many
// properties is handed to it in parts of a bounded number of properties, each with the packet's
// own frame, and the parts' descriptions are joined again in the text it writes.
XMPPacketEdit EditXMPPacket(const std::string& packet, const std::vector<XMPPropertyName>& properties,
                            const std::function<bool(XmpPtr xmp, size_t property)>& change, std::string& out);

}  // namespace kerbix_sdk
