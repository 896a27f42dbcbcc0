#include "XMPPacket.h"

#include <cstring>
#include <memory>
#include <utility>

namespace kerbix_sdk {
namespace {

constexpr const char* kDescription = "rdf:Description";
constexpr const char* kRDF = "rdf:RDF";
// The properties one part of a packet hands the toolkit at most: its check of a property against
// every sibling costs the square of this, once per part.
constexpr size_t kPartProperties = 256;
// A frame (the text around the descriptions) larger than this goes to the toolkit once, whole.
constexpr size_t kLongestFrame = size_t{64} << 10;

// One element's start tag as the walk meets it.
struct StartTag {
  std::string name;
  size_t begin;  // its "<"
  size_t end;    // past its ">"
  bool empty;    // "<x/>"
};

// Past the end of the first terminator from i on, or the text's end.
size_t Past(const std::string& text, size_t i, const char* terminator) {
  size_t at = text.find(terminator, i);
  return at == std::string::npos ? text.size() : at + std::strlen(terminator);
}

// Walks the markup from the start to the end without recursion: start(tag, depth) for each start
// tag, with the number of elements open around it, end(position past the end tag, depth) for each
// end tag, with the number still open after it. False when the walk stopped: a start returned false,
// or a declaration ("<!DOCTYPE") was met and declarations stop it.
template <class Start, class End>
bool WalkElements(const std::string& x, bool stopAtDeclaration, Start start, End end) {
  size_t depth = 0;
  size_t i = 0;
  while ((i = x.find('<', i)) != std::string::npos) {
    if (x.compare(i, 4, "<!--") == 0) {
      i = Past(x, i + 4, "-->");
    } else if (x.compare(i, 9, "<![CDATA[") == 0) {
      i = Past(x, i + 9, "]]>");
    } else if (x.compare(i, 2, "<?") == 0) {
      i = Past(x, i + 2, "?>");
    } else if (x.compare(i, 2, "<!") == 0) {
      if (stopAtDeclaration) return false;
      // An internal subset in brackets may hold ">" of its own.
      size_t j = i + 2;
      for (int brackets = 0; j < x.size() && (x[j] != '>' || brackets > 0); ++j) {
        if (x[j] == '[') ++brackets;
        else if (x[j] == ']' && brackets > 0) --brackets;
      }
      i = j + 1;
    } else {
      // A tag, its quoted values skipped: they may hold ">".
      size_t j = i + 1;
      while (j < x.size() && x[j] != '>') {
        if (x[j] == '"' || x[j] == '\'') {
          size_t close = x.find(x[j], j + 1);
          j = close == std::string::npos ? x.size() : close + 1;
        } else {
          ++j;
        }
      }
      if (j >= x.size()) return true;  // cut short: the toolkit tells
      const bool closing = x[i + 1] == '/';
      size_t nameBegin = i + (closing ? 2 : 1), nameEnd = nameBegin;
      while (nameEnd < j && !std::strchr(" \t\r\n/>", x[nameEnd])) ++nameEnd;
      if (closing) {
        if (depth > 0) --depth;
        end(j + 1, depth);
      } else {
        StartTag tag{x.substr(nameBegin, nameEnd - nameBegin), i, j + 1, x[j - 1] == '/'};
        if (!start(tag, depth)) return false;
        if (!tag.empty) ++depth;
      }
      i = j + 1;
    }
  }
  return true;
}

// The toolkit initialised, with an empty XMP object per part and a text, for one edit; terminated
// again so that no namespace registered by a packet outlives it.
class Toolkit {
 public:
  Toolkit() : ready_(xmp_init()), text_(xmp_string_new()) {}
  ~Toolkit() {
    for (XmpPtr xmp : parts_) xmp_free(xmp);
    xmp_string_free(text_);
    if (ready_) xmp_terminate();
  }
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  // The text parsed into a new object; null when the toolkit does not take it.
  XmpPtr Parse(const std::string& text) {
    if (!ready_ || !text_) return nullptr;
    XmpPtr xmp = xmp_new_empty();
    if (!xmp) return nullptr;
    parts_.push_back(xmp);
    return xmp_parse(xmp, text.data(), text.size()) ? xmp : nullptr;
  }
  // The object serialised with the default options; false when the toolkit cannot.
  bool Serialise(XmpPtr xmp, std::string& out) {
    if (!xmp_serialize(xmp, text_, 0, 0)) return false;
    out = xmp_string_cstr(text_);
    return true;
  }
  const std::vector<XmpPtr>& Parts() const { return parts_; }
  bool Registered(const char* namespaceURI) { return xmp_namespace_prefix(namespaceURI, text_); }

 private:
  bool ready_;
  XmpStringPtr text_;
  std::vector<XmpPtr> parts_;
};

// The top-level descriptions of a packet and the spans of their properties.
struct Description {
  size_t begin = 0, tagEnd = 0, end = 0;
  std::vector<std::pair<size_t, size_t>> properties;
};

// The descriptions of the packet's rdf:RDF, when it has the usual shape and no declaration;
// empty otherwise.
std::vector<Description> FindDescriptions(const std::string& x) {
  std::vector<Description> descriptions;
  size_t rdfDepth = std::string::npos;
  bool inRDF = false, inDescription = false;
  bool shaped = WalkElements(
      x, true,
      [&](const StartTag& tag, size_t depth) {
        if (rdfDepth == std::string::npos) {
          if (tag.name == kRDF && depth <= 1 && !tag.empty) rdfDepth = depth, inRDF = true;
        } else if (inRDF && depth == rdfDepth + 1 && tag.name == kDescription) {
          descriptions.push_back({tag.begin, tag.end, tag.end, {}});
          inDescription = !tag.empty;
        } else if (depth == rdfDepth + 2 && inDescription) {
          descriptions.back().properties.push_back({tag.begin, tag.end});
        }
        return true;
      },
      [&](size_t past, size_t depth) {
        if (!inRDF) return;
        if (depth == rdfDepth) inRDF = false;
        if (!inDescription) return;
        std::vector<std::pair<size_t, size_t>>& spans = descriptions.back().properties;
        if (depth == rdfDepth + 2 && !spans.empty()) spans.back().second = past;
        else if (depth == rdfDepth + 1) descriptions.back().end = past, inDescription = false;
      });
  if (!shaped) descriptions.clear();
  return descriptions;
}

// A description's start tag with only what every part needs: its namespaces, rdf:about and
// xml:lang. Its properties written as attributes stay in the frame alone.
std::string PartStartTag(const std::string& x, const Description& d) {
  std::string tag = std::string("<") + kDescription;
  size_t i = d.begin + 1 + std::strlen(kDescription);
  const size_t stop = d.tagEnd - 1;
  while (i < stop) {
    while (i < stop && std::strchr(" \t\r\n", x[i])) ++i;
    size_t nameEnd = i;
    while (nameEnd < stop && !std::strchr(" \t\r\n=", x[nameEnd])) ++nameEnd;
    size_t valueEnd = x.find('=', nameEnd);
    if (nameEnd == i || valueEnd == std::string::npos || valueEnd >= stop) break;
    size_t quote = valueEnd + 1;
    while (quote < stop && x[quote] != '"' && x[quote] != '\'') ++quote;
    if (quote >= stop) break;
    valueEnd = x.find(x[quote], quote + 1);
    if (valueEnd == std::string::npos || valueEnd >= stop) break;
    const std::string name = x.substr(i, nameEnd - i);
    if (name == "xmlns" || name.compare(0, 6, "xmlns:") == 0 || name == "rdf:about" || name == "xml:lang")
      tag += " " + x.substr(i, valueEnd + 1 - i);
    i = valueEnd + 1;
  }
  return tag + ">";
}

// The text the toolkit wrote between its rdf:RDF tags, white space around it trimmed; false when
// it wrote none.
bool RDFContent(const std::string& text, std::string& content) {
  size_t open = text.find(std::string("<") + kRDF);
  size_t close = text.rfind(std::string("</") + kRDF + ">");
  if (open == std::string::npos || close == std::string::npos) return false;
  open = text.find('>', open);
  if (open == std::string::npos || open > close) return false;
  size_t begin = text.find_first_not_of(" \t\r\n", open + 1);
  size_t end = text.find_last_not_of(" \t\r\n", close - 1);
  content = begin == std::string::npos || begin > end ? std::string() : text.substr(begin, end + 1 - begin);
  return true;
}

// The packet in parts: the frame (every description without its property elements) first, then
// parts of at most kPartProperties property elements, each in the frame's outer text and its
// description's start tag. One part, the packet itself, when it is small or not of that shape.
std::vector<std::string> Parts(const std::string& x) {
  const std::vector<Description> descriptions = FindDescriptions(x);
  size_t count = 0;
  for (const Description& d : descriptions) count += d.properties.size();
  if (count <= kPartProperties) return {x};
  const std::string head = x.substr(0, descriptions.front().begin);
  const std::string tail = x.substr(descriptions.back().end);
  if (head.size() + tail.size() > kLongestFrame) return {x};

  std::vector<std::string> parts;
  std::string frame;
  size_t from = 0;
  for (const Description& d : descriptions) {
    if (d.properties.empty()) continue;
    frame.append(x, from, d.properties.front().first - from);
    from = d.properties.back().second;
  }
  frame.append(x, from, std::string::npos);
  parts.push_back(std::move(frame));

  std::string part;
  size_t inPart = 0;
  auto close = [&] {
    if (inPart == 0) return;
    parts.push_back(head + part + tail);
    part.clear();
    inPart = 0;
  };
  for (const Description& d : descriptions) {
    const std::string startTag = PartStartTag(x, d);
    for (size_t p = 0; p < d.properties.size();) {
      const size_t take = std::min(kPartProperties - inPart, d.properties.size() - p);
      part += startTag;
      part.append(x, d.properties[p].first, d.properties[p + take - 1].second - d.properties[p].first);
      part += std::string("</") + kDescription + ">";
      p += take;
      inPart += take;
      if (inPart == kPartProperties) close();
    }
  }
  close();
  return parts;
}

}  // namespace

XMPPacketCheck CheckXMPPacket(const std::string& packet) {
  if (packet.size() > kMaxXMPPacketBytes) return XMPPacketCheck::kTooLarge;
  bool fits = WalkElements(
      packet, false, [](const StartTag&, size_t depth) { return depth < static_cast<size_t>(kMaxXMPPacketDepth); },
      [](size_t, size_t) {});
  return fits ? XMPPacketCheck::kFits : XMPPacketCheck::kTooDeep;
}

XMPPacketEdit EditXMPPacket(const std::string& packet, const std::vector<XMPPropertyName>& properties,
                            const std::function<bool(XmpPtr xmp, size_t property)>& change, std::string& out) {
  switch (CheckXMPPacket(packet)) {
    case XMPPacketCheck::kTooLarge: return XMPPacketEdit::kTooLarge;
    case XMPPacketCheck::kTooDeep: return XMPPacketEdit::kTooDeep;
    case XMPPacketCheck::kFits: break;
  }
  Toolkit toolkit;
  for (const std::string& part : Parts(packet))
    if (!toolkit.Parse(part)) return XMPPacketEdit::kUnreadable;
  const std::vector<XmpPtr>& parts = toolkit.Parts();
  for (size_t i = 0; i < properties.size(); ++i) {
    // The frame takes what no part holds; a property is held by one part only. A namespace no
    // part declares is asked for no property (the toolkit would complain of it).
    XmpPtr holder = parts.front();
    const char* uri = properties[i].namespaceURI.c_str();
    if (toolkit.Registered(uri))
      for (XmpPtr part : parts)
        if (xmp_get_property(part, uri, properties[i].name.c_str(), nullptr, nullptr)) {
          holder = part;
          break;
        }
    if (!change(holder, i)) return XMPPacketEdit::kRefused;
  }
  std::string text;
  if (!toolkit.Serialise(parts.front(), text)) return XMPPacketEdit::kRefused;
  if (parts.size() > 1) {
    // Every part's description goes in after the frame's own, before the end of its rdf:RDF.
    std::string joined, content;
    for (size_t i = 1; i < parts.size(); ++i) {
      std::string written;
      if (!toolkit.Serialise(parts[i], written) || !RDFContent(written, content)) return XMPPacketEdit::kRefused;
      if (!content.empty()) joined += "\n  " + content;
    }
    size_t close = text.rfind(std::string("</") + kRDF + ">");
    if (close == std::string::npos) return XMPPacketEdit::kRefused;
    size_t at = text.find_last_not_of(" \t\r\n", close - 1);
    text.insert(at == std::string::npos ? close : at + 1, joined);
  }
  out = std::move(text);
  return XMPPacketEdit::kDone;
}

}  // namespace kerbix_sdk
