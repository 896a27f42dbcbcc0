// The floors of the open and the save: the least the same work costs without the host. The open's
// is simdjson's own parse of the same file (its load, its DOM) building the same records, one per
// path with its name, segments, closing and style; the save's writes the
// same text (its document's part before the layers taken as saved, a few hundred bytes) with one
// buffer and std::to_chars, written to the file at once.
#include <simdjson.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Bench.h"
#include "DocumentFloors.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

// A path as the reader makes it, without the host's bookkeeping.
struct PathRecord {
  // Stays kUnknownArt when the file gives the path no type.
  AIArtType type = kUnknownArt;
  std::string name;
  std::vector<AIPathSegment> segments;
  bool closed = false;
  // The braces initialise the style's fields, so one that the file leaves out does not hold
  // leftover memory.
  AIPathStyle style{};
};

// The element as T (a number, a flag, a list, an object), or the floor fails naming what it found
// none of.
template <class T>
T As(simdjson::dom::element e, const char* what) {
  T value{};
  // get also checks the type: a string where a number is expected fails here instead of giving a
  // zero that would pass unnoticed.
  if (e.get(value) != simdjson::SUCCESS) Fail(std::string("the open's floor found no ") + what);
  return value;
}

// Reads whole numbers too, since simdjson converts them to double; callers cast the result to the
// enum or integer they need.
double Number(simdjson::dom::element e) { return As<double>(e, "number"); }
bool Flag(simdjson::dom::element e) { return As<bool>(e, "flag"); }
simdjson::dom::array List(simdjson::dom::element e) { return As<simdjson::dom::array>(e, "list"); }
simdjson::dom::object Object(simdjson::dom::element e) { return As<simdjson::dom::object>(e, "object"); }

// Each number and flag goes to the record's field its key names, each object's members looked at
// once in their order.
void Color(simdjson::dom::object color, AIColor& c) {
  for (const simdjson::dom::key_value_pair field : color) {
    if (field.key == "kind") {
      c.kind = static_cast<AIColorTag>(Number(field.value));
    } else if (field.key == "gray") {
      c.c.g.gray = Number(field.value);
    } else if (field.key == "cmyk") {
      // The list's order is cyan, magenta, yellow, black, the same order in which the writing
      // Color puts them out. Numbers past the fourth are skipped, and a shorter list leaves the
      // remaining inks as they were.
      AIReal* at[] = {&c.c.f.cyan, &c.c.f.magenta, &c.c.f.yellow, &c.c.f.black};
      size_t i = 0;
      for (simdjson::dom::element v : List(field.value))
        if (i < 4) *at[i++] = Number(v);
    }
  }
}

// Reads a fill when stroke is null and a stroke otherwise. Both have a colour and an overprint
// flag, and the remaining keys are looked at for a stroke alone. With a stroke given, fill is left
// untouched.
void Paint(simdjson::dom::object paint, AIFillStyle& fill, AIStrokeStyle* stroke) {
  for (const simdjson::dom::key_value_pair field : paint) {
    const std::string_view key = field.key;
    if (key == "color") Color(Object(field.value), stroke ? stroke->color : fill.color);
    else if (key == "overprint") (stroke ? stroke->overprint : fill.overprint) = Flag(field.value);
    else if (!stroke) continue;
    else if (key == "width") stroke->width = Number(field.value);
    else if (key == "cap") stroke->cap = static_cast<int16_t>(Number(field.value));
    else if (key == "join") stroke->join = static_cast<int16_t>(Number(field.value));
    else if (key == "miterLimit") stroke->miterLimit = Number(field.value);
    else if (key == "dash")
      for (const simdjson::dom::key_value_pair dash : Object(field.value))
        if (dash.key == "offset") stroke->dash.offset = Number(dash.value);
  }
}

// Keys it does not know are passed over. For "stroke", st.fill is handed to Paint just because the
// parameter is a reference.
void Style(simdjson::dom::object style, AIPathStyle& st) {
  for (const simdjson::dom::key_value_pair field : style) {
    const std::string_view key = field.key;
    if (key == "fillPaint") st.fillPaint = Flag(field.value);
    else if (key == "strokePaint") st.strokePaint = Flag(field.value);
    else if (key == "fill") Paint(Object(field.value), st.fill, nullptr);
    else if (key == "stroke") Paint(Object(field.value), st.fill, &st.stroke);
    else if (key == "clip") st.clip = Flag(field.value);
    else if (key == "lockClip") st.lockClip = Flag(field.value);
    else if (key == "evenodd") st.evenodd = Flag(field.value);
    else if (key == "resolution") st.resolution = Number(field.value);
  }
}

std::unique_ptr<PathRecord> Path(simdjson::dom::object art) {
  auto path = std::make_unique<PathRecord>();
  for (const simdjson::dom::key_value_pair field : art) {
    const std::string_view key = field.key;
    if (key == "type") {
      path->type = static_cast<AIArtType>(Number(field.value));
    } else if (key == "name") {
      // The name is copied because simdjson's string points into the parser's own buffer, which is
      // gone once OpenFloor returns.
      path->name = std::string(field.value.get_string().value_unsafe());
    } else if (key == "closed") {
      path->closed = Flag(field.value);
    } else if (key == "style") {
      Style(Object(field.value), path->style);
    } else if (key == "segments") {
      for (simdjson::dom::element segment : List(field.value)) {
        AIPathSegment& s = path->segments.emplace_back();
        // A segment is a flat list of six coordinates and a flag: [1, 2, 3, 4, 5, 6, true] gives p
        // (1, 2), in (3, 4), out (5, 6) and corner true.
        AIReal* at[] = {&s.p.h, &s.p.v, &s.in.h, &s.in.v, &s.out.h, &s.out.v};
        size_t i = 0;
        for (simdjson::dom::element v : List(segment)) {
          // i stops at 6, so whatever follows the sixth number is read as the corner flag and must
          // be a flag.
          if (i < 6) *at[i++] = Number(v);
          else s.corner = Flag(v);
        }
      }
    }
  }
  return path;
}

// Numbers as the save writes them, through std::to_chars: the fewest digits, and ".0" after a
// whole number.
void Number(std::string& out, double v) {
  // The shortest exact text of a double takes at most 24 characters, so 32 are enough and
  // to_chars' error code needs no check.
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, v).ptr;
  out.append(text, static_cast<size_t>(end - text));
  // 12 becomes "12.0" and 0.5 stays as it is. An exponent already marks a real number: to_chars
  // writes 100000 as "1e+05", the shorter form, and nothing is added.
  if (!std::memchr(text, '.', static_cast<size_t>(end - text)) && !std::memchr(text, 'e', static_cast<size_t>(end - text)))
    out += ".0";
}

void Integer(std::string& out, int64_t v) {
  // The longest int64_t, with its sign, has 20 characters.
  char text[24];
  out.append(text, static_cast<size_t>(std::to_chars(text, text + sizeof text, v).ptr - text));
}

// Lays out indented JSON by appending to the caller's string, which must outlive it. It keeps no
// record of nesting: callers pass the indent, one space per level, and place the commas between
// list entries themselves. out_ is open so that Number and Integer can append values between its
// calls.
class Text {
 public:
  explicit Text(std::string& out) : out_(out) {}
  void Line(int indent) {
    out_ += '\n';
    out_.append(static_cast<size_t>(indent), ' ');
  }
  // The comma goes before the key, so the first member of each object must say so. Key(1,
  // "layers") writes a comma, a line break, one space and the quoted key with its colon, the text
  // at which SavedPrelude cuts.
  void Key(int indent, const char* key, bool first = false) {
    if (!first) out_ += ',';
    Line(indent);
    out_ += '"';
    out_ += key;
    out_ += "\": ";
  }
  void Bool(bool b) { out_ += b ? "true" : "false"; }
  void Quoted(const std::string& text) {
    out_ += '"';
    out_ += text;  // the bench's names and titles hold nothing to escape
    out_ += '"';
  }
  void Close(int indent, char bracket) {
    Line(indent);
    out_ += bracket;
  }
  std::string& out_;
};

// indent is the depth of the line the object starts on: its members go one deeper and its closing
// brace returns to it. For kNoneColor the kind is the sole member.
void Color(Text& t, const AIColor& c, int indent) {
  t.out_ += '{';
  t.Key(indent + 1, "kind", true);
  Integer(t.out_, c.kind);
  if (c.kind == kFourColor) {
    t.Key(indent + 1, "cmyk");
    t.out_ += '[';
    const AIReal v[] = {c.c.f.cyan, c.c.f.magenta, c.c.f.yellow, c.c.f.black};
    for (int i = 0; i < 4; ++i) {
      if (i) t.out_ += ',';
      t.Line(indent + 2);
      Number(t.out_, v[i]);
    }
    t.Close(indent + 1, ']');
  } else if (c.kind == kGrayColor) {
    t.Key(indent + 1, "gray");
    Number(t.out_, c.c.g.gray);
  } else if (c.kind != kNoneColor) {
    // Another kind of colour would leave its values out of the text, and the floor would then do
    // less work than the save it is compared with.
    Fail("the save's floor writes gray, CMYK and no colour only");
  }
  t.Close(indent, '}');
}

// The order of keys and the depths are spelled out by hand to give the save's own text, so a
// change in the saved format has to be repeated here.
void Path(Text& t, const _AIArt& a, int indent) {
  std::string& out = t.out_;
  out += '{';
  t.Key(indent + 1, "type", true);
  Integer(out, a.type);
  // An unnamed path has no "name" key at all, which is why "segments" can follow "type" directly.
  if (!a.name.empty()) {
    t.Key(indent + 1, "name");
    t.Quoted(a.name);
  }
  t.Key(indent + 1, "segments");
  out += '[';
  for (size_t i = 0; i < a.segments.size(); ++i) {
    const AIPathSegment& s = a.segments[i];
    if (i) out += ',';
    t.Line(indent + 2);
    out += '[';
    for (AIReal v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v}) {
      t.Line(indent + 3);
      Number(out, v);
      // Each number can end with a comma because the corner flag always follows the sixth.
      out += ',';
    }
    t.Line(indent + 3);
    t.Bool(s.corner);
    t.Close(indent + 2, ']');
  }
  t.Close(indent + 1, ']');
  t.Key(indent + 1, "closed");
  t.Bool(a.closed);
  const AIPathStyle& st = a.style;
  t.Key(indent + 1, "style");
  out += '{';
  t.Key(indent + 2, "fillPaint", true);
  t.Bool(st.fillPaint);
  t.Key(indent + 2, "strokePaint");
  t.Bool(st.strokePaint);
  t.Key(indent + 2, "fill");
  out += '{';
  t.Key(indent + 3, "color", true);
  Color(t, st.fill.color, indent + 3);
  t.Key(indent + 3, "overprint");
  t.Bool(st.fill.overprint);
  t.Close(indent + 2, '}');
  t.Key(indent + 2, "stroke");
  out += '{';
  t.Key(indent + 3, "color", true);
  Color(t, st.stroke.color, indent + 3);
  t.Key(indent + 3, "overprint");
  t.Bool(st.stroke.overprint);
  t.Key(indent + 3, "width");
  Number(out, st.stroke.width);
  t.Key(indent + 3, "dash");
  out += '{';
  t.Key(indent + 4, "offset", true);
  Number(out, st.stroke.dash.offset);
  t.Key(indent + 4, "array");
  // The dash pattern is not read from the path: this is the text of an undashed stroke.
  out += "[]";
  t.Close(indent + 3, '}');
  t.Key(indent + 3, "cap");
  Integer(out, st.stroke.cap);
  t.Key(indent + 3, "join");
  Integer(out, st.stroke.join);
  t.Key(indent + 3, "miterLimit");
  Number(out, st.stroke.miterLimit);
  t.Close(indent + 2, '}');
  t.Key(indent + 2, "clip");
  t.Bool(st.clip);
  t.Key(indent + 2, "lockClip");
  t.Bool(st.lockClip);
  t.Key(indent + 2, "evenodd");
  t.Bool(st.evenodd);
  t.Key(indent + 2, "resolution");
  Number(out, st.resolution);
  t.Close(indent + 1, '}');
  t.Close(indent, '}');
}

}  // namespace

// The parser owns the parsed document, and root, layers and art only point into it, so it must
// live until the last record is built. The records hold copies of their own. They are freed before
// the call returns, so timing the call includes freeing them and the parsed document.
size_t OpenFloor(const std::string& file) {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.load(file).get(root) != simdjson::SUCCESS) Fail("the open's floor cannot parse " + file);
  std::vector<std::unique_ptr<PathRecord>> paths;
  simdjson::dom::array layers;
  if (root["layers"].get(layers) != simdjson::SUCCESS) Fail("the open's floor found no layers in " + file);
  for (simdjson::dom::element layer : layers) {
    simdjson::dom::array art;
    if (layer["art"].get(art) != simdjson::SUCCESS) Fail("the open's floor found a layer without art in " + file);
    // Each piece gets its own allocation and must be an object, or the floor fails. Its type is
    // stored but not checked.
    for (simdjson::dom::element piece : art) paths.push_back(Path(Object(piece)));
  }
  return paths.size();
}

std::string SavedPrelude(const std::string& file) {
  // Reads at most the first 1 MiB, so the cost does not grow with the document; the layers must
  // start within that part.
  std::string saved(1 << 20, '\0');
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) Fail("cannot read " + file);
  // Cuts the buffer to the bytes actually read, so the search does not run over the filling after
  // a short file.
  saved.resize(std::fread(saved.data(), 1, saved.size(), in));
  std::fclose(in);
  // The line break and single space match the key at the top level, not one nested deeper. The
  // result ends just before the comma, since SaveFloor writes the comma, the key and the bracket
  // itself.
  const size_t at = saved.find(",\n \"layers\": [");
  if (at == std::string::npos) Fail("no layers in the saved text");
  return saved.substr(0, at);
}

// prelude is what SavedPrelude returned for a save of the same document. The caller owns out, so a
// string used again keeps its memory and later calls need not grow it from nothing.
void SaveFloor(const _AIDocument& doc, const std::string& prelude, const std::string& file, std::string& out) {
  out.assign(prelude);
  Text t(out);
  t.Key(1, "layers");
  out += '[';
  for (size_t l = 0; l < doc.layers.size(); ++l) {
    const _AILayer& layer = *doc.layers[l];
    if (l) out += ',';
    t.Line(2);
    out += '{';
    t.Key(3, "title", true);
    t.Quoted(layer.title);
    // The first entry names std::pair so that the type of the bare braces after it can be deduced.
    // The order here is the order of the keys in the text.
    for (auto [key, value] : {std::pair{"visible", layer.visible}, {"preview", layer.preview},
                              {"editable", layer.editable}, {"printed", layer.printed}, {"selected", layer.selected},
                              {"template", layer.isTemplate}, {"dimPlacedImages", layer.dimPlacedImages}}) {
      t.Key(3, key);
      t.Bool(value);
    }
    t.Key(3, "dimmedPercent");
    Integer(out, layer.dimmedPercent);
    t.Key(3, "color");
    out += '[';
    const int channels[] = {layer.color.red, layer.color.green, layer.color.blue};
    for (int i = 0; i < 3; ++i) {
      if (i) out += ',';
      t.Line(4);
      Integer(out, channels[i]);
    }
    t.Close(3, ']');
    t.Key(3, "art");
    out += '[';
    bool first = true;
    for (const _AIArt* art : layer.group->children) {
      // A group's contents would be missing from the text, so any other kind of art ends the bench
      // instead of making the floor look cheaper.
      if (art->type != kPathArt) Fail("the save's floor writes paths only");
      if (!first) out += ',';
      first = false;
      t.Line(4);
      Path(t, *art, 4);
    }
    t.Close(3, ']');
    t.Close(2, '}');
  }
  t.Close(1, ']');
  // This brace closes the root object, which was opened in the prelude.
  out += "\n}\n";
  std::FILE* f = std::fopen(file.c_str(), "wb");
  // The file is closed within the check because buffered bytes may be written only then, and a
  // failure there also means an incomplete file. When fopen fails, the other two calls are not
  // reached.
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0)
    Fail("the save's floor cannot write " + file);
}

}  // namespace kerbix_bench
