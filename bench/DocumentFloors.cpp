// The floors of the open and the save: the least the same work costs without the host. The open's
// is RapidJSON's own parse of the same file (its FileReadStream, its own numbers) building the
// same records, one per path with its name, segments, closing and style; the save's writes the
// same text (its document's part before the layers taken as saved, a few hundred bytes) with one
// buffer and std::to_chars, written to the file at once.
#include <rapidjson/filereadstream.h>
#include <rapidjson/reader.h>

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
  AIArtType type = kUnknownArt;
  std::string name;
  std::vector<AIPathSegment> segments;
  bool closed = false;
  AIPathStyle style{};
};

// Each number and flag goes to the record's field its key names; the segments' numbers in turn.
class Records : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Records> {
 public:
  explicit Records(std::vector<std::unique_ptr<PathRecord>>& paths) : paths_(paths) {}

  bool StartObject() {
    ++depth_;
    if (path_ && key_ == "stroke") strokeDepth_ = depth_;
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    if (depth_ == strokeDepth_) strokeDepth_ = 0;
    if (path_ && depth_ == pathDepth_) path_ = nullptr;
    --depth_;
    return true;
  }
  bool StartArray() {
    ++arrays_;
    if (path_ && key_ == "segments" && !segments_) segments_ = arrays_;
    else if (segments_ && arrays_ == segments_ + 1) {
      path_->segments.emplace_back();
      number_ = 0;
    }
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    if (arrays_ == segments_) segments_ = 0;
    --arrays_;
    return true;
  }
  bool Key(const char* text, rapidjson::SizeType size, bool) {
    key_.assign(text, size);
    if (!path_ && key_ == "type") {  // an art object: its first member is its type
      pathDepth_ = depth_;
      paths_.push_back(std::make_unique<PathRecord>());
      path_ = paths_.back().get();
    }
    if (key_ == "cmyk") cmyk_ = 0;
    return true;
  }
  bool String(const char* text, rapidjson::SizeType size, bool) {
    if (path_ && key_ == "name") path_->name.assign(text, size);
    return true;
  }
  bool Bool(bool b) {
    if (!path_) return true;
    if (InSegment()) path_->segments.back().corner = b;
    else if (key_ == "closed") path_->closed = b;
    else if (key_ == "fillPaint") path_->style.fillPaint = b;
    else if (key_ == "strokePaint") path_->style.strokePaint = b;
    else if (key_ == "overprint") (strokeDepth_ ? path_->style.stroke.overprint : path_->style.fill.overprint) = b;
    else if (key_ == "clip") path_->style.clip = b;
    else if (key_ == "lockClip") path_->style.lockClip = b;
    else if (key_ == "evenodd") path_->style.evenodd = b;
    return true;
  }
  bool Int(int i) { return Number(i); }
  bool Uint(unsigned u) { return Number(u); }
  bool Int64(int64_t i) { return Number(static_cast<double>(i)); }
  bool Uint64(uint64_t u) { return Number(static_cast<double>(u)); }
  bool Double(double d) { return Number(d); }

 private:
  bool InSegment() const { return segments_ && arrays_ == segments_ + 1; }
  bool Number(double v) {
    if (!path_) return true;
    if (InSegment()) {
      AIPathSegment& s = path_->segments.back();
      AIReal* at[] = {&s.p.h, &s.p.v, &s.in.h, &s.in.v, &s.out.h, &s.out.v};
      if (number_ < 6) *at[number_++] = v;
      return true;
    }
    AIColor& color = strokeDepth_ ? path_->style.stroke.color : path_->style.fill.color;
    if (key_ == "type") path_->type = static_cast<AIArtType>(v);
    else if (key_ == "kind") color.kind = static_cast<AIColorTag>(v);
    else if (key_ == "cmyk") (&color.c.f.cyan)[cmyk_++ % 4] = v;
    else if (key_ == "gray") color.c.g.gray = v;
    else if (key_ == "width") path_->style.stroke.width = v;
    else if (key_ == "offset") path_->style.stroke.dash.offset = v;
    else if (key_ == "cap") path_->style.stroke.cap = static_cast<int16_t>(v);
    else if (key_ == "join") path_->style.stroke.join = static_cast<int16_t>(v);
    else if (key_ == "miterLimit") path_->style.stroke.miterLimit = v;
    else if (key_ == "resolution") path_->style.resolution = v;
    return true;
  }

  std::vector<std::unique_ptr<PathRecord>>& paths_;
  PathRecord* path_ = nullptr;
  std::string key_;
  int depth_ = 0, pathDepth_ = 0, strokeDepth_ = 0, arrays_ = 0, segments_ = 0;
  size_t number_ = 0;
  unsigned cmyk_ = 0;
};

// Numbers as the save writes them, through std::to_chars: the fewest digits, and ".0" after a
// whole number.
void Number(std::string& out, double v) {
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, v).ptr;
  out.append(text, static_cast<size_t>(end - text));
  if (!std::memchr(text, '.', static_cast<size_t>(end - text)) && !std::memchr(text, 'e', static_cast<size_t>(end - text)))
    out += ".0";
}

void Integer(std::string& out, int64_t v) {
  char text[24];
  out.append(text, static_cast<size_t>(std::to_chars(text, text + sizeof text, v).ptr - text));
}

class Text {
 public:
  explicit Text(std::string& out) : out_(out) {}
  void Line(int indent) {
    out_ += '\n';
    out_.append(static_cast<size_t>(indent), ' ');
  }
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
    Fail("the save's floor writes gray, CMYK and no colour only");
  }
  t.Close(indent, '}');
}

void Path(Text& t, const _AIArt& a, int indent) {
  std::string& out = t.out_;
  out += '{';
  t.Key(indent + 1, "type", true);
  Integer(out, a.type);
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

size_t OpenFloor(const std::string& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) Fail("the open's floor cannot read " + file);
  char buffer[1 << 16];
  rapidjson::FileReadStream stream(in, buffer, sizeof buffer);
  std::vector<std::unique_ptr<PathRecord>> paths;
  Records records(paths);
  rapidjson::Reader reader;
  const bool parsed = reader.Parse(stream, records);
  std::fclose(in);
  if (!parsed) Fail("the open's floor cannot parse " + file);
  return paths.size();
}

std::string SavedPrelude(const std::string& file) {
  std::string saved(1 << 20, '\0');
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) Fail("cannot read " + file);
  saved.resize(std::fread(saved.data(), 1, saved.size(), in));
  std::fclose(in);
  const size_t at = saved.find(",\n \"layers\": [");
  if (at == std::string::npos) Fail("no layers in the saved text");
  return saved.substr(0, at);
}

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
  out += "\n}\n";
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0)
    Fail("the save's floor cannot write " + file);
}

}  // namespace kerbix_bench
