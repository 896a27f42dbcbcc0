// The material palette of the real bundle, driven by a person at its window: assigning and
// removing the document's material, its flute direction, and documents whose material the
// palette does not list, hostile ones among them.
#include <fstream>
#include <iterator>

#include "PaletteScript.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Preferences.h"

namespace {

constexpr const char* kPalette = "Assign Cut Material";
constexpr const char* kShow = "panel \"Assign Cut Material\" show\n";
constexpr const char* kHide = "panel \"Assign Cut Material\" hide\n";

// A packet as another application would have written it, the texts as they stand in XML.
std::string Packet(const std::string& material, const std::string& flute = "") {
  std::string packet =
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
      "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
      "xmlns:cutter=\"https://www.orbane.com/cutter/1.0/\">";
  if (!material.empty())
    packet += "<xmp:CutterMaterial>" + material + "</xmp:CutterMaterial><cutter:Material>" + material +
              "</cutter:Material>";
  if (!flute.empty()) packet += "<cutter:JobFlute>" + flute + "</cutter:JobFlute>";
  packet += "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
  return packet;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MaterialScript : public PaletteScript {
 protected:
  // The entries shown and the one chosen.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    nlohmann::json list = Item(kPalette, "list#1");
    for (const auto& entry : list["entries"]) texts.push_back(entry["text"]);
    return texts;
  }
  nlohmann::json Chosen() { return Item(kPalette, "list#1")["value"]; }
  bool Visible(const std::string& item) { return Item(kPalette, item)["visible"].get<bool>(); }
  bool Enabled(const std::string& item) { return Item(kPalette, item)["enabled"].get<bool>(); }
  // The texts of the modal dialogs in the reports the last run printed.
  std::string PrintedDialogs() {
    std::string texts;
    std::istringstream in(output);
    nlohmann::json report;
    while (in >> std::ws && in.peek() == '{') {
      in >> report;
      for (const auto& w : report["windows"])
        if (w["kind"] == "modal-dialog")
          for (const auto& item : w["items"])
            if (item["kind"] == "label") texts += item["text"].get<std::string>() + "\n";
    }
    return texts;
  }
};

TEST_F(MaterialScript, AssigningAMaterialWritesBothPropertiesAndTheFluteAndRemovingClearsThem) {
  ASSERT_EQ(Run(std::string("new 600 400\n") + "menu \"Assign Cut Material\"\n" +
                "ui-choose \"Assign Cut Material\" list#1 \"Corrugated B Flute\"\n"),
            "");
  EXPECT_TRUE(Enabled("Assign Material"));
  ASSERT_EQ(Run("ui-press \"Assign Cut Material\" \"Assign Material\"\n"
                "ui-press \"Assign Cut Material\" picture-radio#2\n"),
            "");
  const std::string& xmp = Doc()->xmp;
  EXPECT_TRUE(Holds(xmp, "<xmp:CutterMaterial>Corrugated B Flute</xmp:CutterMaterial>")) << xmp;
  EXPECT_TRUE(Holds(xmp, "<cutter:Material>Corrugated B Flute</cutter:Material>")) << xmp;
  EXPECT_TRUE(Holds(xmp, "<cutter:JobFlute>AlongX</cutter:JobFlute>")) << xmp;
  EXPECT_TRUE(Visible("Remove Material"));
  EXPECT_FALSE(Visible("Assign Material"));
  EXPECT_EQ(Chosen(), nlohmann::json{"Corrugated B Flute"});
  // The left one is along y.
  ASSERT_EQ(Run("ui-press \"Assign Cut Material\" picture-radio#1\n"), "");
  EXPECT_TRUE(Holds(Doc()->xmp, "<cutter:JobFlute>AlongY</cutter:JobFlute>"));

  ASSERT_EQ(Run("ui-press \"Assign Cut Material\" \"Remove Material\"\n"), "");
  EXPECT_FALSE(Holds(Doc()->xmp, "Corrugated B Flute")) << Doc()->xmp;
  EXPECT_EQ(Chosen(), nlohmann::json::array());
  EXPECT_TRUE(Visible("Assign Material"));
  EXPECT_FALSE(Enabled("Assign Material"));
  // Shown again, the palette finds no material to choose.
  ASSERT_EQ(Run(std::string(kHide) + kShow), "");
  EXPECT_EQ(Chosen(), nlohmann::json::array());
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(MaterialScript, TheDocumentsMaterialAndFluteAreShownWhenThePaletteIsShown) {
  struct Case {
    const char* flute;
    int checked;  // picture-radio#N: 1 along y, 2 along x, 3 none
  } cases[] = {{"AlongX", 2}, {"AlongY", 1}, {"Sideways", 3}, {"", 3}};
  ASSERT_EQ(Run("new 600 400\n"), "");
  for (const Case& c : cases) {
    Doc()->xmp = Packet("Solid Board 1.5 mm", c.flute);
    ASSERT_EQ(Run(std::string(kShow)), "") << c.flute;
    EXPECT_EQ(Chosen(), nlohmann::json{"Solid Board 1.5 mm"}) << c.flute;
    EXPECT_TRUE(Visible("Remove Material"));
    for (int radio = 1; radio <= 3; ++radio)
      EXPECT_EQ(Item(kPalette, "picture-radio#" + std::to_string(radio))["value"].get<bool>(), radio == c.checked)
          << c.flute << " radio " << radio;
    ASSERT_EQ(Run(kHide), "");
  }
  EXPECT_EQ(host.Violations(), 0);
}

// A document whose two material properties differ, as another application may leave it: the
// host's property is read first, then the product's own, which has the last word; a host's
// material the palette does not list is added and ends the reading.
TEST_F(MaterialScript, ShowingThePaletteReadsBothMaterialPropertiesOfTheDocument) {
  struct Case {
    std::string host, product;
    const char* answers;  // the warnings the person closes
    std::string chosen;
  } cases[] = {
      {"Solid Board 1.5 mm", "Corrugated B Flute", "", "Corrugated B Flute"},
      {"Kraft Liner 140", "Corrugated B Flute", "ui-press front OK\n", "Kraft Liner 140"},
  };
  ASSERT_EQ(Run("new 600 400\n"), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    std::string packet = Packet(c.host);
    const std::string own = "<cutter:Material>" + c.host + "</cutter:Material>";
    packet.replace(packet.find(own), own.size(), "<cutter:Material>" + c.product + "</cutter:Material>");
    Doc()->xmp = packet;
    ASSERT_EQ(Run(std::string(kShow) + c.answers), "");
    EXPECT_EQ(Chosen(), nlohmann::json{c.chosen});
    EXPECT_TRUE(Visible("Remove Material"));
    ASSERT_EQ(Run(kHide), "");
  }
  EXPECT_EQ(host.Violations(), 0);
}

// The user has unchecked every factory material but two before the application starts.
class TwoMaterialsEnabled : public MaterialScript {
 protected:
  void SetUp() override {
    host.Prefs().Set("Kerbix/Materials", "Standard", std::string("Folding Carton 250 gsm|PET 0.3 mm"));
    MaterialScript::SetUp();
  }
};

TEST_F(TwoMaterialsEnabled, ADisabledFactoryMaterialIsCheckedAgainWithOneWarning) {
  ASSERT_EQ(Run("new 600 400\n"), "");
  Doc()->xmp = Packet("Honeycomb Board");
  ASSERT_EQ(Run(std::string(kShow) + "report\nui-press front OK\n"), "");
  std::string shown = PrintedDialogs();
  EXPECT_TRUE(Holds(shown, "The material assigned to this document has been unchecked in Kerbix preferernces.  It will "
                           "now be automatically checked."))
      << shown;
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Folding Carton 250 gsm", "Honeycomb Board", "PET 0.3 mm"}));
  EXPECT_EQ(Chosen(), nlohmann::json{"Honeycomb Board"});
  auto stored = host.Prefs().Get("Kerbix/Materials", "Standard");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(std::get<std::string>(*stored), "Folding Carton 250 gsm|PET 0.3 mm|Honeycomb Board");
  // Shown again: listed now, no warning.
  ASSERT_EQ(Run(std::string(kHide) + kShow + "report\n"), "");
  EXPECT_EQ(PrintedDialogs(), "");
  EXPECT_EQ(Chosen(), nlohmann::json{"Honeycomb Board"});
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(MaterialScript, AnUnknownMaterialIsAddedToTheUsersMaterialsWithOneWarning) {
  ASSERT_EQ(Run("new 600 400\n"), "");
  Doc()->xmp = Packet("Kraft Liner 140");
  ASSERT_EQ(Run(std::string(kShow) + "report\nui-press front OK\n"), "");
  std::string shown = PrintedDialogs();
  EXPECT_TRUE(Holds(shown, "The material assigned to this document is not found in Kerbix preferernces.  It will now "
                           "be automatically added."))
      << shown;
  EXPECT_TRUE(Holds(ReadFile(PresetsFolder() / "CustomMaterialsDefinition.json"), "Kraft Liner 140"));
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), "Kraft Liner 140");
  EXPECT_EQ(Chosen(), nlohmann::json{"Kraft Liner 140"});
  ASSERT_EQ(Run(std::string(kHide) + kShow + "report\n"), "");
  EXPECT_EQ(PrintedDialogs(), "");
  EXPECT_EQ(host.Violations(), 0);
}

// The user's file is there but cannot be read: adding the document's material must not replace
// it with a file that holds that material alone.
TEST_F(MaterialScript, AnUnreadableCustomFileIsNotReplaced) {
  std::filesystem::create_directories(PresetsFolder());
  std::filesystem::path custom = PresetsFolder() / "CustomMaterialsDefinition.json";
  const std::string broken = "{\"Version\": \"1\", \"Groups\": {\"Custom\": [{\"name\": \"Own Board\"}";
  std::ofstream(custom) << broken;
  ASSERT_EQ(Run("new 600 400\n"), "");
  Doc()->xmp = Packet("Kraft Liner 140");
  ASSERT_EQ(Run(std::string(kShow) + "ui-press front OK\n"), "");
  EXPECT_EQ(ReadFile(custom), broken);
  EXPECT_EQ(Chosen(), nlohmann::json::array());
  EXPECT_EQ(host.Violations(), 0);
}

// A name from a document is outside input: one the lists cannot hold is never added, so that no
// document grows the user's file or splits the stored lists; the palette then offers only to
// remove it. Character references are read as the characters they stand for.
TEST_F(MaterialScript, AHostileMaterialNameIsNeverAddedAndReferencesAreDecoded) {
  struct Case {
    std::string inPacket;
    std::string added;  // empty: nothing may be added
  } cases[] = {{"Board|Standard", ""},
               {std::string(40, 'M'), ""},
               {"A&amp;B", "A&B"}};
  ASSERT_EQ(Run("new 600 400\n"), "");
  for (const Case& c : cases) {
    Doc()->xmp = Packet(c.inPacket);
    std::string answer = c.added.empty() ? "" : "ui-press front OK\n";
    ASSERT_EQ(Run(std::string(kShow) + "report\n" + answer), "") << c.inPacket;
    std::filesystem::path custom = PresetsFolder() / "CustomMaterialsDefinition.json";
    if (c.added.empty()) {
      EXPECT_EQ(PrintedDialogs(), "") << c.inPacket;
      EXPECT_FALSE(std::filesystem::exists(custom)) << c.inPacket;
      EXPECT_FALSE(host.Prefs().Get("Kerbix/Materials", "Custom").has_value()) << c.inPacket;
      EXPECT_EQ(Chosen(), nlohmann::json::array()) << c.inPacket;
      EXPECT_TRUE(Visible("Remove Material")) << c.inPacket;
    } else {
      std::string file = ReadFile(custom);
      EXPECT_TRUE(Holds(file, "\"A&B\"")) << file;
      EXPECT_FALSE(Holds(file, "amp;")) << file;
      EXPECT_EQ(Chosen(), nlohmann::json{c.added});
    }
    ASSERT_EQ(Run(kHide), "");
  }
  // Shown again and again, the hostile names leave the file as it was.
  std::string before = ReadFile(PresetsFolder() / "CustomMaterialsDefinition.json");
  Doc()->xmp = Packet("Board|Standard");
  ASSERT_EQ(Run(std::string(kShow) + kHide + kShow + kHide), "");
  EXPECT_EQ(ReadFile(PresetsFolder() / "CustomMaterialsDefinition.json"), before);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace

namespace {

// A packet nested beyond the metadata's limit is kept byte for byte through opening, "Assign
// Material" (which says why it cannot) and saving; the palette shows nothing assigned.
TEST_F(MaterialScript, APacketNestedBeyondTheLimitIsKeptAndAssigningSaysWhy) {
  auto repeat = [](const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  struct Case {
    const char* what;
    std::string inside;  // the description's content
  } cases[] = {
      {"40,000 nested structures", repeat("<cutter:S rdf:parseType=\"Resource\">", 40000) + repeat("</cutter:S>", 40000)},
      {"100,000 nested elements with the material size stored",
       "<cutter:MaterialSize>No</cutter:MaterialSize>" + repeat("<cutter:S>", 100000) + repeat("</cutter:S>", 100000)},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (shared / ("deep" + std::to_string(++n) + ".sdoc")).string();
    ASSERT_EQ(Run("new 300 200\nsave-as " + path + "\nclose\n"), "");
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(ReadFile(path));
    std::string packet = Packet("");
    packet.insert(packet.find("</rdf:Description>"), c.inside);
    doc["xmp"] = packet;
    std::ofstream(path) << doc.dump(1);
    ASSERT_EQ(Run("open " + path + "\n"), "");
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->xmp, packet);
    ASSERT_EQ(Run(std::string(kShow) + "ui-choose \"Assign Cut Material\" list#1 \"Corrugated B Flute\"\n"
                  "ui-press \"Assign Cut Material\" \"Assign Material\"\nreport\nui-press front OK\n"),
              "");
    EXPECT_EQ(PrintedDialogs(),
              "The job's properties cannot be written into this document's metadata (XMP): it nests more than 64 "
              "levels deep. The metadata is kept as it is.\n");
    EXPECT_EQ(Doc()->xmp, packet);
    EXPECT_TRUE(Visible("Assign Material"));
    EXPECT_FALSE(Visible("Remove Material"));
    ASSERT_EQ(Run(std::string("save\nclose\n") + kHide), "");
    EXPECT_EQ(nlohmann::ordered_json::parse(ReadFile(path))["xmp"], packet);
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
