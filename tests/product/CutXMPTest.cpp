// The document's cutting properties in its XMP packet: every property written and read back,
// what is not ours kept as it stands, packets that cannot take a write left byte for byte, and
// the readers' rules for element tags.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CutPreferences.h"
#include "CutXMP.h"
#include "RunningProduct.h"
#include "kerbix/Document.h"
#include "kerbix/Documents.h"

namespace {

// Opens in binary, so line ends and bytes arrive unchanged for exact comparison. A fixture that
// cannot be opened gives an empty string and no error, so a test that relies on the content has to
// check for something it must hold.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(KERBIX_SOURCE_DIR) + "/tests/product/fixtures/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rdf:Description element of a packet, from its start tag to its end tag.
std::string Description(const std::string& packet) {
  // The two leading spaces belong to the search text, so only an element indented in this way is
  // found. A packet laid out otherwise comes back whole inside the message, which makes the
  // comparison fail with the packet in view.
  size_t begin = packet.find("  <rdf:Description");
  size_t end = packet.find("  </rdf:Description>");
  if (begin == std::string::npos || end == std::string::npos) return "(no description in " + packet + ")";
  // The cut stops just before the end tag. Whatever surrounds the element, such as the packet's
  // wrapper, plays no part in a comparison.
  return packet.substr(begin, end - begin);
}

// The packet as the toolkit serialises it with our namespace declared last and our property
// (its text already escaped) after every other.
std::string WithOurs(const std::string& packet, const std::string& name, const std::string& escaped) {
  std::string out = packet;
  size_t description = out.find("<rdf:Description");
  // The first '>' after the element's name is taken as the end of the start tag, which holds as
  // long as no attribute value contains a '>' itself.
  size_t startTagEnd = out.find('>', description);
  out.insert(startTagEnd, std::string("\n    xmlns:cutter=\"") + CutXMP::NamespaceURI() + "\"");
  // The end tag is looked up only now, because the namespace inserted above has moved everything
  // behind it. The text goes in as given, so a caller has to pass "&lt;" for "<" and so on.
  out.insert(out.find("  </rdf:Description>"), "   <cutter:" + name + ">" + escaped + "</cutter:" + name + ">\n");
  return out;
}

// The tests put packet text straight into the open document, call the readers and writers on it,
// and then look at the document's text and its modified flag.
class DocumentXMP : public ProductDocument {
 protected:
  void SetUp() override {
    ProductDocument::SetUp();
    // A fatal assertion in the base class ends only that function, not this one. Without this
    // check the lines below could use a document that was never set up.
    if (HasFatalFailure()) return;
    // The product has written into the new document already; the tests start from the host's
    // own packet.
    fresh = kerbix_host::NewDocumentPacket();
    Holds(fresh);
  }
  void TearDown() override {
    // Applies to every test of this fixture: none may leave a broken host rule behind, even when
    // its own expectations hold.
    EXPECT_EQ(host.Violations(), 0) << FirstViolation();
    ProductDocument::TearDown();
  }
  // The document holds packet, with no unsaved changes.
  void Holds(const std::string& packet) {
    // The text is assigned directly and not through the writers under test, so it stands exactly
    // as given. With the flag cleared, a later true can only come from what the test calls next.
    doc->xmp = packet;
    doc->modified = false;
  }

  std::string fresh;  // a new document's packet
};

TEST_F(DocumentXMP, NamespaceIsTheMakersWithTheFixedPath) {
  const std::string uri = CutXMP::NamespaceURI();
  // The path is 12 characters long. Requiring more than that keeps the subtraction below from
  // wrapping round and also demands something in front of the path.
  ASSERT_GT(uri.size(), std::string("/cutter/1.0/").size());
  EXPECT_EQ(uri.substr(uri.size() - 12), "/cutter/1.0/");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(uri.rfind("https://", 0), 0u);
}

TEST_F(DocumentXMP, EveryPropertyIsWrittenAndReadBack) {
  // Holds the characters that XML reserves, both kinds of quote and a two-byte UTF-8 character, so
  // a value that is escaped twice or not decoded comes back different.
  const std::string tricky = "A&B <x> \"q\" 'a' \xC3\xA4";
  ASSERT_TRUE(CutXMP::WriteMaterial(tricky));
  ASSERT_TRUE(CutXMP::WriteJobFlute(2));
  ASSERT_TRUE(CutXMP::WriteJobName(tricky));
  ASSERT_TRUE(CutXMP::WriteCopies(12));
  ASSERT_TRUE(CutXMP::WriteDocumentProperty(CutXMP::kIdentificationFields, tricky));
  // This call gives no result to assert on; the two MaterialSize checks further down show whether
  // it wrote.
  CutPreferences::WriteDocumentMaterialSize(true);

  std::string value;
  // WriteMaterial stores the name twice, as the host's own property and as ours, so both are read
  // back here.
  ASSERT_TRUE(CutXMP::ReadDocumentCutterMaterial(value));
  EXPECT_EQ(value, tricky);
  ASSERT_TRUE(CutXMP::ReadDocumentProperty(CutXMP::kMaterial, value));
  EXPECT_EQ(value, tricky);
  EXPECT_EQ(CutXMP::ReadJobFlute(), 2);
  EXPECT_EQ(CutXMP::ReadJobName(), tricky);
  EXPECT_EQ(CutXMP::ReadCopies(), 12);
  ASSERT_TRUE(CutXMP::ReadDocumentProperty(CutXMP::kIdentificationFields, value));
  EXPECT_EQ(value, tricky);
  EXPECT_TRUE(CutPreferences::ExistsDocumentMaterialSize());
  EXPECT_TRUE(CutPreferences::ReadDocumentMaterialSize());

  // The stored forms, as a cutting table reads them.
  EXPECT_NE(doc->xmp.find("<cutter:JobFlute>AlongY</cutter:JobFlute>"), std::string::npos);
  EXPECT_NE(doc->xmp.find("<cutter:Copies>12</cutter:Copies>"), std::string::npos);
  EXPECT_NE(doc->xmp.find("<cutter:MaterialSize>Yes</cutter:MaterialSize>"), std::string::npos);
  // The searched text ends before the quotes, since XML allows them in element text either plain
  // or as references.
  EXPECT_NE(doc->xmp.find("<xmp:CutterMaterial>A&amp;B &lt;x&gt;"), std::string::npos);
  EXPECT_NE(doc->xmp.find(std::string("xmlns:cutter=\"") + CutXMP::NamespaceURI() + "\""), std::string::npos);
  EXPECT_TRUE(doc->modified);

  // The empty name removes the material from both places.
  ASSERT_TRUE(CutXMP::WriteMaterial(""));
  // Removal may show as a missing property or as an empty one. Both pass, and only a value that is
  // still there fails.
  EXPECT_FALSE(CutXMP::ReadDocumentCutterMaterial(value) && !value.empty());
  EXPECT_FALSE(CutXMP::ReadDocumentProperty(CutXMP::kMaterial, value) && !value.empty());
  // Removing the material must leave the other properties in the packet as they were.
  EXPECT_EQ(CutXMP::ReadJobName(), tricky);
}

TEST_F(DocumentXMP, WhatIsNotOursIsKeptAsItStands) {
  const std::string foreign = ReadFixture("ForeignPacket.xmp");
  // Proves that the fixture was found and holds a property of another namespace. With an empty
  // text the comparisons below would say nothing.
  ASSERT_NE(foreign.find("<prn:Press>"), std::string::npos);
  Holds(foreign);
  ASSERT_TRUE(CutXMP::WriteJobName("Box <7> & lid"));
  // The expected text is built from the same foreign packet, so a property that is lost, moved or
  // reformatted by the write shows up as a difference. The name is expected in its escaped form.
  EXPECT_EQ(Description(doc->xmp), Description(WithOurs(foreign, "JobName", "Box &lt;7&gt; &amp; lid")));

  // A packet that holds the property already has it replaced where it stands.
  Holds(WithOurs(foreign, "JobName", "Old"));
  ASSERT_TRUE(CutXMP::WriteJobName("New"));
  // The expected packet has a single JobName and a single namespace declaration, so adding a
  // second of either would fail here.
  EXPECT_EQ(Description(doc->xmp), Description(WithOurs(foreign, "JobName", "New")));

  // The host's own property goes in with the others of its namespace.
  Holds(foreign);
  ASSERT_TRUE(CutXMP::WriteDocumentCutterMaterial("Foil"));
  std::string expected = foreign;
  // The new line is expected directly before dc:format, and no further namespace declaration is
  // expected.
  expected.insert(expected.find("   <dc:format>"), "   <xmp:CutterMaterial>Foil</xmp:CutterMaterial>\n");
  EXPECT_EQ(Description(doc->xmp), Description(expected));
}

TEST_F(DocumentXMP, PacketsThatCannotTakeAWriteAreLeftByteForByte) {
  const std::string foreign = ReadFixture("ForeignPacket.xmp");
  std::string otherCutter = foreign;
  otherCutter.replace(otherCutter.find("xmlns:prn="), 4, "xmlns:cutter=");
  otherCutter.replace(otherCutter.find("<prn:Press>Line 2</prn:Press>"), 29, "<cutter:Press>Line 2</cutter:Press>");
  std::string ourUnderOtherPrefix = WithOurs(foreign, "JobName", "Old");
  // Renames the prefix in the declaration and in both tags, "cutter" to "ct" each time. The
  // namespace address is not among the three texts, so it stays ours while the prefix differs.
  for (const char* from : {"xmlns:cutter=", "<cutter:JobName>", "</cutter:JobName>"}) {
    std::string to = from;
    to.replace(to.find("cutter"), 6, "ct");
    ourUnderOtherPrefix.replace(ourUnderOtherPrefix.find(from), std::string(from).size(), to);
  }
  // Kept as a list of its own because the second loop runs over these packets alone.
  const std::vector<std::pair<std::string, std::string>> unparsable = {
      {"not XML", "garbage"},
      {"cut short", foreign.substr(0, foreign.size() / 2)},
      {"an unclosed element", "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF"},
  };
  std::vector<std::pair<std::string, std::string>> packets = unparsable;
  packets.push_back({"\"cutter\" held by another namespace", otherCutter});
  packets.push_back({"our namespace under another prefix", ourUnderOtherPrefix});
  for (const auto& [what, packet] : packets) {
    SCOPED_TRACE(what);
    Holds(packet);
    EXPECT_FALSE(CutXMP::WriteJobName("Job"));
    // Flute code 1 and the 3 copies below are values the writers accept elsewhere, so a refusal
    // here comes from the packet and not from the argument.
    EXPECT_FALSE(CutXMP::WriteJobFlute(1));
    EXPECT_FALSE(CutXMP::WriteCopies(3));
    EXPECT_FALSE(CutXMP::WriteDocumentProperty(CutXMP::kIdentificationFields, "x"));
    CutPreferences::WriteDocumentMaterialSize(true);
    // Text and flag are both checked: a write that put the same bytes back would still mark the
    // document as changed.
    EXPECT_EQ(doc->xmp, packet);
    EXPECT_FALSE(doc->modified);
  }
  // The host's writer refuses what does not parse as well.
  for (const auto& [what, packet] : unparsable) {
    SCOPED_TRACE(what);
    Holds(packet);
    EXPECT_FALSE(CutXMP::WriteDocumentCutterMaterial("Foil"));
    // This writer has two places to fill, and a refusal must leave neither of them half done.
    EXPECT_FALSE(CutXMP::WriteMaterial("Foil"));
    EXPECT_EQ(doc->xmp, packet);
    EXPECT_FALSE(doc->modified);
  }
  // Nor does a value that is no UTF-8 reach the packet.
  Holds(foreign);
  // The byte C3 opens a two-byte character but a space follows it, and FF in the next call occurs
  // nowhere in UTF-8.
  EXPECT_FALSE(CutXMP::WriteDocumentProperty(CutXMP::kMaterial, "Foil \xC3 cut"));
  EXPECT_FALSE(CutXMP::WriteDocumentCutterMaterial("Foil \xFF"));
  EXPECT_EQ(doc->xmp, foreign);
  EXPECT_FALSE(doc->modified);
}

// The reader works on the text it is handed, so these cases need neither a host nor a document.
TEST(ElementReader, FindsTheElementFormOnly) {
  struct Case {
    const char* what;
    std::string packet;
    bool found;
    std::string value;
  };
  // In the decoding row, decimal &#233; becomes the bytes C3 A9 and &#x1F600; becomes four bytes.
  // In the last row nothing is decoded: the name is unknown, the ampersand is bare, 0 and the
  // surrogate D800 are refused, 110000 lies beyond the last code point, one reference has no
  // digits and one has no semicolon.
  const std::vector<Case> cases = {
      {"element", "<d><cutter:Material>Foil</cutter:Material></d>", true, "Foil"},
      {"first of two", "<cutter:Material>A</cutter:Material><cutter:Material>B</cutter:Material>", true, "A"},
      {"attribute", "<rdf:Description cutter:Material=\"Foil\"/>", false, ""},
      {"empty element", "<d><cutter:Material/></d>", false, ""},
      {"no closing tag", "<d><cutter:Material>Foil</d>", false, ""},
      {"closing tag before the opening one", "</cutter:Material><cutter:Material>Foil</cutter:Material>", true, "Foil"},
      {"a longer name is another property", "<cutter:MaterialSize>Yes</cutter:MaterialSize>", false, ""},
      {"empty text", "<cutter:Material></cutter:Material>", true, ""},
      {"references decoded", "<cutter:Material>A&amp;B &lt;x&gt; &quot;q&quot; &apos;&#x9;&#xA;&#xD;&#233;&#x1F600;</cutter:Material>",
       true, "A&B <x> \"q\" '\t\n\r\xC3\xA9\xF0\x9F\x98\x80"},
      {"no reference stays as it stands", "<cutter:Material>&foo; & &#0; &#xD800; &#x110000; &#; &amp</cutter:Material>", true,
       "&foo; & &#0; &#xD800; &#x110000; &#; &amp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A start value that no case expects shows that a failed search leaves the caller's string
    // alone, while an element with empty text does clear it.
    std::string value = "untouched";
    EXPECT_EQ(CutXMP::FindElement(c.packet, "cutter:Material", value), c.found);
    EXPECT_EQ(value, c.found ? c.value : "untouched");
  }
}

TEST_F(DocumentXMP, MaterialSizeIsWrittenOnlyWhenItChanges) {
  // The host's packet is not in the toolkit's form, so that any write would show.
  for (bool fromArtboard : {true, false}) {
    const std::string holding = WithOurs(fresh, "MaterialSize", fromArtboard ? "Yes" : "No");
    Holds(holding);
    EXPECT_TRUE(CutPreferences::ExistsDocumentMaterialSize());
    EXPECT_EQ(CutPreferences::ReadDocumentMaterialSize(), fromArtboard);
    // The argument equals what is stored, so the call has to return without touching the packet.
    // For the true pass that is "Yes" against true.
    CutPreferences::WriteDocumentMaterialSize(fromArtboard);
    EXPECT_EQ(doc->xmp, holding);
    EXPECT_FALSE(doc->modified);
  }

  // Any other value, or none, is no record of the choice: it is written.
  for (const std::string& packet : {fresh, WithOurs(fresh, "MaterialSize", "yes")}) {
    Holds(packet);
    EXPECT_FALSE(CutPreferences::ExistsDocumentMaterialSize());
    EXPECT_FALSE(CutPreferences::ReadDocumentMaterialSize());
    // Reading already gives false here, yet false must still be written, because only a stored
    // "No" makes the property exist.
    CutPreferences::WriteDocumentMaterialSize(false);
    EXPECT_TRUE(CutPreferences::ExistsDocumentMaterialSize());
    EXPECT_FALSE(CutPreferences::ReadDocumentMaterialSize());
    EXPECT_NE(doc->xmp.find("<cutter:MaterialSize>No</cutter:MaterialSize>"), std::string::npos);
    EXPECT_TRUE(doc->modified);
  }
  // The last pass left "No" in the packet, so true is a change and gets written over it.
  CutPreferences::WriteDocumentMaterialSize(true);
  EXPECT_TRUE(CutPreferences::ReadDocumentMaterialSize());
}

TEST_F(DocumentXMP, FluteDirectionCodes) {
  // These are all the codes the writer accepts, each with the exact text it stores.
  const std::vector<std::pair<int, const char*>> written = {{0, "None"}, {1, "AlongX"}, {2, "AlongY"}};
  for (const auto& [code, text] : written) {
    ASSERT_TRUE(CutXMP::WriteJobFlute(code));
    std::string value;
    ASSERT_TRUE(CutXMP::ReadDocumentProperty(CutXMP::kJobFlute, value));
    EXPECT_EQ(value, text);
    EXPECT_EQ(CutXMP::ReadJobFlute(), code);
  }
  // Another code writes nothing.
  Holds(fresh);
  // The two codes lie directly outside the accepted range of 0 to 2.
  for (int code : {-1, 3}) EXPECT_FALSE(CutXMP::WriteJobFlute(code));
  EXPECT_EQ(doc->xmp, fresh);
  EXPECT_FALSE(doc->modified);

  // Reading is lenient where writing is strict: unknown text, other letter case, an unclosed
  // element and an empty packet all give 0. That is also the code of "None", so a caller cannot
  // tell these apart.
  const std::vector<std::pair<std::string, int>> read = {
      {"<cutter:JobFlute>AlongX</cutter:JobFlute>", 1}, {"<cutter:JobFlute>AlongY</cutter:JobFlute>", 2},
      {"<cutter:JobFlute>None</cutter:JobFlute>", 0},   {"<cutter:JobFlute>alongx</cutter:JobFlute>", 0},
      {"<cutter:JobFlute>AlongX", 0},                   {"", 0},
  };
  for (const auto& [packet, code] : read) {
    Holds(packet);
    EXPECT_EQ(CutXMP::ReadJobFlute(), code) << packet;
  }
}

TEST_F(DocumentXMP, CopiesAreTheNumberAtTheStart) {
  // The writer sets no lower limit, so a negative number is stored and comes back as it was.
  ASSERT_TRUE(CutXMP::WriteCopies(-3));
  EXPECT_EQ(CutXMP::ReadCopies(), -3);
  // Leading blanks and a plus sign are accepted and text after the digits is ignored, so "  +7
  // boxes" gives 7. A number outside the range of a 32-bit int is not clamped: 2147483648 is one
  // too many and falls back to 1, as does text without digits.
  const std::vector<std::pair<std::string, int>> cases = {
      {"12", 12}, {"  +7 boxes", 7}, {"-3", -3}, {"abc", 1}, {"", 1}, {"2147483647", 2147483647},
      {"2147483648", 1}, {"-2147483649", 1}, {"99999999999999999999", 1},
  };
  for (const auto& [text, copies] : cases) {
    Holds("<x><cutter:Copies>" + text + "</cutter:Copies></x>");
    EXPECT_EQ(CutXMP::ReadCopies(), copies) << text;
  }
  Holds("<x/>");
  // A missing property gives the same default of 1 as an unreadable one.
  EXPECT_EQ(CutXMP::ReadCopies(), 1);
}

TEST_F(DocumentXMP, JobNameIsCutAtAWholeCharacter) {
  // The limit counts bytes, and a name of exactly that length passes uncut.
  const std::string fits(CutXMP::kMaxJobNameBytes, 'a');
  ASSERT_TRUE(CutXMP::WriteJobName(fits));
  EXPECT_EQ(CutXMP::ReadJobName(), fits);
  // The two bytes of the last character do not both fit.
  ASSERT_TRUE(CutXMP::WriteJobName(std::string(CutXMP::kMaxJobNameBytes - 1, 'b') + "\xC3\xA4"));
  // The name given was one byte over the limit. Cutting at the limit itself would leave the lone
  // byte C3 at the end, which is no valid UTF-8, so the whole character goes. The writer still
  // reports success for a shortened name.
  EXPECT_EQ(CutXMP::ReadJobName(), std::string(CutXMP::kMaxJobNameBytes - 1, 'b'));
  Holds("<x/>");
  EXPECT_EQ(CutXMP::ReadJobName(), "");
}

TEST_F(DocumentXMP, WithoutADocumentNothingIsWrittenAndEverythingIsAbsent) {
  ASSERT_EQ(Run("close"), "");
  ASSERT_EQ(host.Docs().Current(), nullptr);
  // The pointer led to the document that has just been closed.
  doc = nullptr;
  std::string value;
  EXPECT_FALSE(CutXMP::GetDocumentPacket(value));
  EXPECT_FALSE(CutXMP::WriteMaterial("Foil"));
  EXPECT_FALSE(CutXMP::WriteJobName("Job"));
  // There is no result to check; the call just has to come back without a document to write to.
  CutPreferences::WriteDocumentMaterialSize(true);
  EXPECT_FALSE(CutPreferences::ExistsDocumentMaterialSize());
  EXPECT_FALSE(CutXMP::ReadDocumentCutterMaterial(value));
  // Without a document the readers give the same defaults as for a packet that lacks the property:
  // 0, 1 and the empty name.
  EXPECT_EQ(CutXMP::ReadJobFlute(), 0);
  EXPECT_EQ(CutXMP::ReadCopies(), 1);
  EXPECT_EQ(CutXMP::ReadJobName(), "");
}

}  // namespace
