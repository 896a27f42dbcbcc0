// The limits a packet is held to before the XMP toolkit sees it, and a change to a packet of many
// properties, which reaches the toolkit in parts: every property keeps its value, the changed one
// is changed where it stands, and the text the parts make is one packet the toolkit reads whole.
#include <gtest/gtest.h>

#include <string>

#include "XMPPacket.h"

namespace {

using kerbix_sdk::XMPPacketCheck;
using kerbix_sdk::XMPPacketEdit;

const std::string kHead =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <rdf:Description rdf:about=\"\" xmlns:t=\"http://example.com/t/\" t:Attr=\"set as an attribute\">\n";
const std::string kTail = "  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
const std::string kT = "http://example.com/t/";

std::string Repeat(const std::string& text, size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Elements nested that many deep in all, the packet's own four levels (x:xmpmeta, rdf:RDF,
// rdf:Description and the property) among them.
std::string Nested(size_t levels, const std::string& open = "<t:s rdf:parseType=\"Resource\">") {
  return kHead + Repeat(open, levels - 4) + "<t:v>x</t:v>" + Repeat("</t:s>", levels - 4) + "\n" + kTail;
}

std::string Flat(size_t properties) {
  std::string body;
  for (size_t i = 0; i < properties; ++i)
    body += "   <t:p" + std::to_string(i) + ">value " + std::to_string(i) + "</t:p" + std::to_string(i) + ">\n";
  return kHead + body + kTail;
}

TEST(XMPPacketLimits, SizeAndNestingAreCheckedWithoutRecursion) {
  struct Case {
    const char* what;
    std::string packet;
    XMPPacketCheck expected;
  } cases[] = {
      {"nested to the limit", Nested(kerbix_sdk::kMaxXMPPacketDepth), XMPPacketCheck::kFits},
      {"one level more", Nested(kerbix_sdk::kMaxXMPPacketDepth + 1), XMPPacketCheck::kTooDeep},
      {"an empty element one level more",
       kHead + Repeat("<t:s>", kerbix_sdk::kMaxXMPPacketDepth - 3) + "<t:e/>" +
           Repeat("</t:s>", kerbix_sdk::kMaxXMPPacketDepth - 3) + kTail,
       XMPPacketCheck::kTooDeep},
      {"40,000 structures", Nested(40000), XMPPacketCheck::kTooDeep},
      {"100,000 plain elements", Nested(100000, "<t:s>"), XMPPacketCheck::kTooDeep},
      // Markup that only looks like tags opens no element.
      {"tags in a comment, a CDATA section, an instruction and a value",
       kHead + "<!--" + Repeat("<a>", 100) + "--><t:c><![CDATA[" + Repeat("<a>", 100) + "]]></t:c><?pi " +
           Repeat("<a>", 100) + "?><t:q t:v=\"" + Repeat("<a>", 100) + "\"/>" + kTail,
       XMPPacketCheck::kFits},
      {"120,000 flat properties", Flat(120000), XMPPacketCheck::kFits},
      {"the largest packet", std::string(kerbix_sdk::kMaxXMPPacketBytes, ' '), XMPPacketCheck::kFits},
      {"one byte more", std::string(kerbix_sdk::kMaxXMPPacketBytes + 1, ' '), XMPPacketCheck::kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kerbix_sdk::CheckXMPPacket(c.packet), c.expected);
    if (c.expected == XMPPacketCheck::kFits) continue;
    // Beyond the limits, nothing is parsed and nothing changes.
    std::string out = "untouched";
    bool called = false;
    EXPECT_NE(kerbix_sdk::EditXMPPacket(c.packet, {{kT, "p0"}}, [&](XmpPtr, size_t) { return called = true; }, out),
              XMPPacketEdit::kDone);
    EXPECT_FALSE(called);
    EXPECT_EQ(out, "untouched");
  }
}

// The value of the property in the packet, read by the toolkit from the whole text.
bool ReadWhole(const std::string& packet, const std::string& name, std::string& value) {
  if (!xmp_init()) return false;
  XmpPtr xmp = xmp_new_empty();
  XmpStringPtr text = xmp_string_new();
  bool read = xmp_parse(xmp, packet.data(), packet.size()) &&
              xmp_get_property(xmp, kT.c_str(), name.c_str(), text, nullptr);
  if (read) value = xmp_string_cstr(text);
  xmp_string_free(text);
  xmp_free(xmp);
  xmp_terminate();
  return read;
}

TEST(XMPPacketEdit, AChangeToAPacketOfManyPropertiesKeepsEveryOtherAndMakesNoTwin) {
  const size_t count = 1000;
  const std::string packet = Flat(count);
  struct Case {
    const char* what;
    const char* name;  // the property changed
  } cases[] = {{"one the packet holds late", "p900"}, {"one it holds first", "p0"}, {"a new one", "New"},
               {"one set as an attribute", "Attr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    ASSERT_EQ(kerbix_sdk::EditXMPPacket(packet, {{kT, c.name}},
                                        [&](XmpPtr xmp, size_t) {
                                          return xmp_set_property(xmp, kT.c_str(), c.name, "changed", 0);
                                        },
                                        out),
              XMPPacketEdit::kDone);
    // The toolkit refuses a property given twice, so a twin would fail every read here.
    std::string value;
    ASSERT_TRUE(ReadWhole(out, c.name, value)) << out.substr(0, 2000);
    EXPECT_EQ(value, "changed");
    for (size_t i = 0; i < count; i += 99) {
      const std::string name = "p" + std::to_string(i);
      if (name == c.name) continue;
      ASSERT_TRUE(ReadWhole(out, name, value)) << name;
      EXPECT_EQ(value, "value " + std::to_string(i));
    }
    if (std::string(c.name) != "Attr") {
      ASSERT_TRUE(ReadWhole(out, "Attr", value));
      EXPECT_EQ(value, "set as an attribute");
    }
    // What the parts make is read in parts again, and grows no further.
    std::string again;
    EXPECT_EQ(kerbix_sdk::EditXMPPacket(out, {}, [](XmpPtr, size_t) { return true; }, again), XMPPacketEdit::kDone);
    EXPECT_LT(again.size(), out.size() + 100);
    ASSERT_TRUE(ReadWhole(again, c.name, value));
    EXPECT_EQ(value, "changed");
  }
}

TEST(XMPPacketEdit, APacketNestedToTheLimitIsWrittenAtAFewTimesItsSize) {
  std::string body;
  for (int i = 0; i < 200; ++i)
    body += "<t:n" + std::to_string(i) + " rdf:parseType=\"Resource\">" +
            Repeat("<t:s rdf:parseType=\"Resource\">", kerbix_sdk::kMaxXMPPacketDepth - 5) + "<t:v>x</t:v>" +
            Repeat("</t:s>", kerbix_sdk::kMaxXMPPacketDepth - 5) + "</t:n" + std::to_string(i) + ">";
  const std::string packet = kHead + body + kTail;
  std::string out;
  ASSERT_EQ(kerbix_sdk::EditXMPPacket(packet, {}, [](XmpPtr, size_t) { return true; }, out), XMPPacketEdit::kDone);
  EXPECT_LT(out.size(), 4 * packet.size());
}

}  // namespace
