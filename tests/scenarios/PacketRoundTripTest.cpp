// A document's XMP packet goes through the XMP toolkit whenever the product writes one of its
// properties: on opening (the material-size rule), on assigning a material (through the host's
// asset management as well). Every property the user's packet held must come out meaning what it
// meant, whatever character references, entities and UTF-8 it was written with. The values are
// read with Qt's XML reader, not with the product's own readers.
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "PaletteScript.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

const std::string kXMP = "http://ns.adobe.com/xap/1.0/";
const std::string kDC = "http://purl.org/dc/elements/1.1/";
const std::string kRDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

// The user's packet ("SIZE" standing for its material-size property, if any): hexadecimal references of one, two, four and five digits, decimal ones,
// the predefined entities, UTF-8 written as it is, in elements and in an attribute.
const std::string kPacket = std::string(
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <rdf:Description rdf:about=\"\" xmlns:cutter=\"") + KERBIX_CUTTER_NAMESPACE + "\"\n"
    "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
    "    xmp:CreatorTool=\"Caf&#xE9; &#x41;ttribute &#x0042;\">\n"
    "   <cutter:JobName>T&#x65;aBox</cutter:JobName>\n"
    "   <cutter:Copies>&#x33;</cutter:Copies>\n"
    "SIZE"
    "   <xmp:Label>Caf&#xE9; &#233; &#x1F600; &amp; &lt;b&gt; \xC3\x9Cn\xC3\xAF &#x26;&#x3C;&#x9;x</xmp:Label>\n"
    "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">&#xC9;t&#xE9; &quot;&apos;</rdf:li></rdf:Alt></dc:title>\n"
    "  </rdf:Description>\n"
    " </rdf:RDF>\n"
    "</x:xmpmeta>\n"
    "<?xpacket end=\"w\"?>";

// Each property of the packet's descriptions as the XML means it: "namespace local" to its text,
// for the descriptions' attributes (but rdf:about) and every element that holds text alone.
std::map<std::string, std::string> Properties(const std::string& packet) {
  std::map<std::string, std::string> values;
  QXmlStreamReader xml(QString::fromStdString(packet));
  std::string open, text;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const std::string name = (xml.namespaceUri().toString() + QLatin1Char(' ') + xml.name().toString()).toStdString();
      if (name == kRDF + " Description")
        for (const auto& attribute : xml.attributes())
          if (attribute.qualifiedName() != QLatin1String("rdf:about"))
            values[(attribute.namespaceUri().toString() + QLatin1Char(' ') + attribute.name().toString()).toStdString()] =
                attribute.value().toString().toStdString();
      open = name;
      text.clear();
    } else if (xml.isCharacters()) {
      text += xml.text().toString().toStdString();
    } else if (xml.isEndElement()) {
      if (!open.empty()) values[open] = text;
      open.clear();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return values;
}

// What the user's packet means, written out by hand.
const std::map<std::string, std::string> kMeant = {
    {kXMP + " CreatorTool", "Caf\xC3\xA9 Attribute B"},
    {std::string(KERBIX_CUTTER_NAMESPACE) + " JobName", "TeaBox"},
    {std::string(KERBIX_CUTTER_NAMESPACE) + " Copies", "3"},
    {kXMP + " Label", "Caf\xC3\xA9 \xC3\xA9 \xF0\x9F\x98\x80 & <b> \xC3\x9Cn\xC3\xAF &<\tx"},
    {kRDF + " li", "\xC3\x89t\xC3\xA9 \"'"},
};

using PacketRoundTrip = PaletteScript;

TEST_F(PacketRoundTrip, EveryPropertyKeepsItsValueThroughTheProductsWrites) {
  // The reader itself reads the packet as written by hand.
  std::string plain = kPacket;
  plain.replace(plain.find("SIZE"), 4, "");
  for (const auto& [name, value] : kMeant) EXPECT_EQ(Properties(plain)[name], value) << name;

  // With the material size already stored as the preference has it, opening writes nothing and
  // the host's asset management is the first to take the packet through the toolkit.
  const std::string sizeStored = "   <cutter:MaterialSize>No</cutter:MaterialSize>\n";
  struct Case {
    const char* what;
    std::string size;    // the packet's material-size property
    std::string script;  // after the document is opened
  } cases[] = {
      {"opened", "", ""},
      {"a material assigned", sizeStored, "menu \"Assign Cut Material\"\nui-choose \"Assign Cut Material\" list#1 "
                              "\"Corrugated B Flute\"\nui-press \"Assign Cut Material\" \"Assign Material\"\n"},
      {"saved and opened again", "", "save\nclose\nopen DOC\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (shared / ("job" + std::to_string(++n) + ".sdoc")).string();
    ASSERT_EQ(Run("new 300 200\nsave-as " + path + "\nclose\n"), "");
    ordered_json doc;
    {
      std::ifstream in(path);
      doc = ordered_json::parse(in);
    }
    std::string packet = kPacket;
    packet.replace(packet.find("SIZE"), 4, c.size);
    doc["xmp"] = packet;
    {
      std::ofstream out(path);
      out << doc.dump(1);
    }
    std::string script = c.script;
    if (size_t at = script.find("DOC"); at != std::string::npos) script.replace(at, 3, path);
    ASSERT_EQ(Run("open " + path + "\n" + script), "");
    _AIDocument* current = host.Docs().Current();
    ASSERT_NE(current, nullptr);
    // The product's own writes do not make the document count as changed.
    if (c.script.empty()) {
      EXPECT_FALSE(current->modified);
    }
    EXPECT_NE(current->xmp, packet) << "the packet went through the toolkit";
    std::map<std::string, std::string> after = Properties(current->xmp);
    for (const auto& [name, value] : kMeant) EXPECT_EQ(after[name], value) << name;
    ASSERT_EQ(Run("close\n"), "");
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
