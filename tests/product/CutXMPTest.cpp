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

namespace {

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(KERBIX_SOURCE_DIR) + "/tests/product/fixtures/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rdf:Description element of a packet, from its start tag to its end tag.
std::string Description(const std::string& packet) {
  size_t begin = packet.find("  <rdf:Description");
  size_t end = packet.find("  </rdf:Description>");
  if (begin == std::string::npos || end == std::string::npos) return "(no description in " + packet + ")";
  return packet.substr(begin, end - begin);
}

// The packet as the toolkit serialises it with our namespace declared last and our property
// (its text already escaped) after every other.
std::string WithOurs(const std::string& packet, const std::string& name, const std::string& escaped) {
  std::string out = packet;
  size_t description = out.find("<rdf:Description");
  size_t startTagEnd = out.find('>', description);
  out.insert(startTagEnd, std::string("\n    xmlns:cutter=\"") + CutXMP::NamespaceURI() + "\"");
  out.insert(out.find("  </rdf:Description>"), "   <cutter:" + name + ">" + escaped + "</cutter:" + name + ">\n");
  return out;
}

class DocumentXMP : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    Start();
    ASSERT_EQ(Run("new 600 400"), "");
    doc = host.Docs().Current();
    ASSERT_NE(doc, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(host.Violations(), 0) << FirstViolation();
    RunningProduct::TearDown();
  }
  // The document holds packet, with no unsaved changes.
  void Holds(const std::string& packet) {
    doc->xmp = packet;
    doc->modified = false;
  }

  _AIDocument* doc = nullptr;
};

TEST_F(DocumentXMP, NamespaceIsTheMakersWithTheFixedPath) {
  const std::string uri = CutXMP::NamespaceURI();
  ASSERT_GT(uri.size(), std::string("/cutter/1.0/").size());
  EXPECT_EQ(uri.substr(uri.size() - 12), "/cutter/1.0/");
  EXPECT_EQ(uri.rfind("https://", 0), 0u);
}

TEST_F(DocumentXMP, EveryPropertyIsWrittenAndReadBack) {
  const std::string tricky = "A&B <x> \"q\" 'a' \xC3\xA4";
  ASSERT_TRUE(CutXMP::WriteMaterial(tricky));
  ASSERT_TRUE(CutXMP::WriteJobFlute(2));
  ASSERT_TRUE(CutXMP::WriteJobName(tricky));
  ASSERT_TRUE(CutXMP::WriteCopies(12));
  ASSERT_TRUE(CutXMP::WriteDocumentProperty(CutXMP::kIdentificationFields, tricky));
  CutPreferences::WriteDocumentMaterialSize(true);

  std::string value;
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
  EXPECT_NE(doc->xmp.find("<xmp:CutterMaterial>A&amp;B &lt;x&gt;"), std::string::npos);
  EXPECT_NE(doc->xmp.find(std::string("xmlns:cutter=\"") + CutXMP::NamespaceURI() + "\""), std::string::npos);
  EXPECT_TRUE(doc->modified);

  // The empty name removes the material from both places.
  ASSERT_TRUE(CutXMP::WriteMaterial(""));
  EXPECT_FALSE(CutXMP::ReadDocumentCutterMaterial(value) && !value.empty());
  EXPECT_FALSE(CutXMP::ReadDocumentProperty(CutXMP::kMaterial, value) && !value.empty());
  EXPECT_EQ(CutXMP::ReadJobName(), tricky);
}

TEST_F(DocumentXMP, WhatIsNotOursIsKeptAsItStands) {
  const std::string foreign = ReadFixture("ForeignPacket.xmp");
  ASSERT_NE(foreign.find("<prn:Press>"), std::string::npos);
  Holds(foreign);
  ASSERT_TRUE(CutXMP::WriteJobName("Box <7> & lid"));
  EXPECT_EQ(Description(doc->xmp), Description(WithOurs(foreign, "JobName", "Box &lt;7&gt; &amp; lid")));

  // A packet that holds the property already has it replaced where it stands.
  Holds(WithOurs(foreign, "JobName", "Old"));
  ASSERT_TRUE(CutXMP::WriteJobName("New"));
  EXPECT_EQ(Description(doc->xmp), Description(WithOurs(foreign, "JobName", "New")));

  // The host's own property goes in with the others of its namespace.
  Holds(foreign);
  ASSERT_TRUE(CutXMP::WriteDocumentCutterMaterial("Foil"));
  std::string expected = foreign;
  expected.insert(expected.find("   <dc:format>"), "   <xmp:CutterMaterial>Foil</xmp:CutterMaterial>\n");
  EXPECT_EQ(Description(doc->xmp), Description(expected));
}

TEST_F(DocumentXMP, PacketsThatCannotTakeAWriteAreLeftByteForByte) {
  const std::string foreign = ReadFixture("ForeignPacket.xmp");
  std::string otherCutter = foreign;
  otherCutter.replace(otherCutter.find("xmlns:prn="), 4, "xmlns:cutter=");
  otherCutter.replace(otherCutter.find("<prn:Press>Line 2</prn:Press>"), 29, "<cutter:Press>Line 2</cutter:Press>");
  std::string ourUnderOtherPrefix = WithOurs(foreign, "JobName", "Old");
  for (const char* from : {"xmlns:cutter=", "<cutter:JobName>", "</cutter:JobName>"}) {
    std::string to = from;
    to.replace(to.find("cutter"), 6, "ct");
    ourUnderOtherPrefix.replace(ourUnderOtherPrefix.find(from), std::string(from).size(), to);
  }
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
    EXPECT_FALSE(CutXMP::WriteJobFlute(1));
    EXPECT_FALSE(CutXMP::WriteCopies(3));
    EXPECT_FALSE(CutXMP::WriteDocumentProperty(CutXMP::kIdentificationFields, "x"));
    CutPreferences::WriteDocumentMaterialSize(true);
    EXPECT_EQ(doc->xmp, packet);
    EXPECT_FALSE(doc->modified);
  }
  // The host's writer refuses what does not parse as well.
  for (const auto& [what, packet] : unparsable) {
    SCOPED_TRACE(what);
    Holds(packet);
    EXPECT_FALSE(CutXMP::WriteDocumentCutterMaterial("Foil"));
    EXPECT_FALSE(CutXMP::WriteMaterial("Foil"));
    EXPECT_EQ(doc->xmp, packet);
    EXPECT_FALSE(doc->modified);
  }
}

}  // namespace
