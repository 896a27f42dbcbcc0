// kerbix-job-summary [--report REPORT.json] DOCUMENT.sdoc [PDF ...]: what a prepared job holds,
// for a person to read: the layers and their art, the spot colours, the material, the register
// marks, the QR texts of each artboard (read from the codes' own art), and each PDF file with its
// pages, spot colours, layers and identification values, read back from the files; with the
// host's report, the messages the user saw and the host's violations.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "PdfFacts.h"
#include "QrSymbol.h"

using nlohmann::json;

namespace {

// The text of the first element <name>...</name> of the packet, as the plug-in reads it.
std::string Element(const std::string& packet, const std::string& name) {
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  size_t start = packet.find(open);
  if (start == std::string::npos) return "";
  start += open.size();
  size_t end = packet.find(close, start);
  return packet.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every value of an element or attribute of that name, in packet order.
std::vector<std::string> AllValues(const std::string& packet, const std::string& name) {
  std::vector<std::string> values;
  for (size_t at = packet.find(name); at != std::string::npos; at = packet.find(name, at + name.size())) {
    size_t after = at + name.size();
    if (at > 0 && packet[at - 1] == '<' && after < packet.size() && packet[after] == '>') {
      size_t end = packet.find('<', after + 1);
      if (end != std::string::npos) values.push_back(packet.substr(after + 1, end - after - 1));
    } else if (packet.compare(after, 2, "=\"") == 0) {
      size_t end = packet.find('"', after + 2);
      if (end != std::string::npos) values.push_back(packet.substr(after + 2, end - after - 2));
    }
  }
  return values;
}

size_t CountArt(const json& art) {
  size_t n = 0;
  for (const json& a : art) {
    if (a.is_object() && a.contains("layer")) continue;
    ++n;
  }
  return n;
}

const char* FluteText(const std::string& code) { return code.empty() ? "(none recorded)" : code.c_str(); }

const json& Member(const json& object, const char* key) {
  static const json kNone = json::array();
  return object.is_object() && object.contains(key) ? object.at(key) : kNone;
}

// Lists a layer and its sublayers; `all` points into the document, which outlives it.
void Layer(const json& l, int depth, std::ostream& out, std::vector<const json*>& all) {
  if (!l.is_object()) return;
  all.push_back(&l);
  const json& art = Member(l, "art");
  out << std::string(4 + 2 * depth, ' ') << '"' << l.value("title", std::string()) << "\": " << CountArt(art)
      << " object(s)" << (l.value("printed", true) ? "" : ", not printed") << "\n";
  for (const json& a : art)
    if (a.is_object() && a.contains("layer")) Layer(a.at("layer"), depth + 1, out, all);
}

// The dark squares of a drawn code: closed paths filled black, by the corners of their anchors.
std::vector<kerbix_host::QrSquare> DarkSquares(const json& code) {
  std::vector<kerbix_host::QrSquare> squares;
  for (const json& path : Member(code, "children")) {
    if (!path.is_object() || path.value("type", 0) != 2 || !path.contains("style")) continue;
    const json& style = path.at("style");
    const json fill = style.value("fill", json::object()).value("color", json::object());
    if (!style.value("fillPaint", false) || fill.value("kind", -1) != 0 || fill.value("gray", 0.0) != 1.0) continue;
    const json& segments = Member(path, "segments");
    if (segments.empty()) continue;
    kerbix_host::QrSquare s{1e300, -1e300, -1e300, 1e300};
    for (const json& segment : segments) {
      if (!segment.is_array() || segment.size() < 2 || !segment[0].is_number() || !segment[1].is_number()) continue;
      const double x = segment[0], y = segment[1];
      s = {std::min(s.left, x), std::max(s.top, y), std::max(s.right, x), std::min(s.bottom, y)};
    }
    squares.push_back(s);
  }
  return squares;
}

// The text of every QR code on the layer "QR / USC", read back from the art itself: the group of
// the codes holds a group per artboard, named with the artboard's name, and in it a group per
// code of one square per dark module.
void QRTexts(const json& layers, std::ostream& out) {
  out << "  QR texts:";
  bool any = false;
  for (const json& layer : layers) {
    if (!layer.is_object() || layer.value("title", std::string()) != "QR / USC") continue;
    for (const json& group : Member(layer, "art")) {
      const json entry = group.is_object() ? group.value("dictionary", json::object()).value("QRUSCGroupType", json())
                                           : json();
      if (!entry.is_object() || entry.value("unicode", std::string()) != "QRGroup") continue;
      for (const json& board : Member(group, "children")) {
        if (!board.is_object()) continue;
        any = true;
        out << "\n    \"" << board.value("name", std::string()) << "\":";
        const json& codes = Member(board, "children");
        if (codes.empty()) out << " none";
        // The codes are stored from the top down and were drawn one on top of the other.
        for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
          kerbix_host::QrModules modules;
          std::string text, fault;
          if (kerbix_host::QrModulesFromSquares(DarkSquares(*code), modules, fault) &&
              kerbix_host::ReadQrSymbol(modules, text, fault))
            out << "\n      " << text;
          else
            out << "\n      (a code that does not read: " << fault << ")";
        }
      }
    }
  }
  out << (any ? "\n" : " none\n");
}

}  // namespace

json ReadJson(const char* path) {
  std::ifstream in(path, std::ios::binary);
  json j = json::parse(in, nullptr, false);
  if (!in || j.is_discarded() || !j.is_object()) {
    std::cerr << path << ": not readable as JSON\n";
    std::exit(1);
  }
  return j;
}

int main(int argc, char** argv) {
  std::ostream& out = std::cout;
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--report") {
    json report = ReadJson(argv[2]);
    out << "Host report " << argv[2] << "\n  Messages shown to the user:";
    bool shown = false;
    for (const json& alert : Member(report, "alerts")) {
      const std::string text = alert.is_object() ? alert.value("text", alert.dump()) : alert.dump();
      out << "\n    " << text;
      shown = true;
    }
    out << (shown ? "\n" : " none\n");
    out << "  Violations of the plug-in interface: " << report.value("violations", json()).dump() << "\n";
    first = 3;
  }
  if (argc <= first) {
    std::cerr << "usage: kerbix-job-summary [--report REPORT.json] DOCUMENT.sdoc [PDF ...]\n";
    return 2;
  }
  json doc = ReadJson(argv[first]);
  const std::string packet = doc.value("xmp", std::string());
  out << "Document " << argv[first] << "\n";
  out << "  Artboards: " << Member(doc, "artboards").size() << "\n";
  out << "  Layers, top to bottom:\n";
  std::vector<const json*> layers;
  for (const json& l : Member(doc, "layers")) Layer(l, 0, out, layers);

  out << "  Spot colours (line types):";
  bool any = false;
  for (const json& c : Member(doc, "customColors")) {
    const std::string name = c.value("name", std::string());
    if (name == "[Registration]") continue;
    out << (any ? ", " : " ") << '"' << name << '"';
    any = true;
  }
  out << (any ? "\n" : " none\n");

  std::string material = Element(packet, "xmp:CutterMaterial");
  if (material.empty()) material = Element(packet, "cutter:Material");
  out << "  Material: " << (material.empty() ? "(none assigned)" : material) << ", flute direction "
      << FluteText(Element(packet, "cutter:JobFlute")) << "\n";
  const std::string job = Element(packet, "cutter:JobName");
  const std::string copies = Element(packet, "cutter:Copies");
  out << "  Job: " << (job.empty() ? "(no name)" : job) << ", copies " << (copies.empty() ? "(not set)" : copies) << "\n";

  for (const json* l : layers)
    if (l->value("title", std::string()) == "Regmark")
      out << "  Register marks: " << CountArt(Member(*l, "art")) << " on the layer \"Regmark\"\n";
  QRTexts(Member(doc, "layers"), out);

  int failed = 0;
  for (int i = first + 1; i < argc; ++i) {
    try {
      kerbix_host::PdfFacts pdf = kerbix_host::ReadPdfFacts(argv[i]);
      out << "PDF " << argv[i] << "\n  " << pdf.pages.size() << " page(s):";
      for (const kerbix_host::PdfPageFacts& p : pdf.pages)
        out << " [" << p.mediaBox[0] << " " << p.mediaBox[1] << " " << p.mediaBox[2] << " " << p.mediaBox[3] << "]";
      out << "\n  Spot colours:";
      std::set<std::string> seps = pdf.AllSeparations();
      if (seps.empty()) out << " none";
      for (const std::string& s : seps) out << " \"" << s << "\"";
      out << "\n  Layers:";
      for (const std::string& l : pdf.layers) out << " \"" << l << "\"";
      out << "\n  Metadata: " << (pdf.metadata.empty() ? "none" : std::to_string(pdf.metadata.size()) + " bytes of XMP");
      if (!Element(pdf.metadata, "cutter:JobName").empty()) out << " (job \"" << Element(pdf.metadata, "cutter:JobName") << "\")";
      out << "\n";
      // What the cutting table reads to know the sheet: each file its own artboard's codes.
      const std::vector<std::string> fields = AllValues(pdf.metadata, "stRef:Value");
      if (!fields.empty()) {
        out << "  Identification values:";
        for (const std::string& value : fields) out << " \"" << value << "\"";
        out << "\n";
      }
      for (const auto& [key, value] : pdf.info) out << "  " << key << ": " << value << "\n";
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
