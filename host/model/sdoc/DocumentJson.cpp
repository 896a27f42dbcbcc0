#include "DocumentJson.h"

// Parsed whole with simdjson (WholeJson, at the end), else with RapidJSON's SAX reader: iterative (no recursion however deep the text, which the
// first pass bounds anyway), numbers read exactly and told apart as the host's JSON library tells
// them apart (a whole number without a sign unsigned, one beyond 64 bits a real), texts checked as
// UTF-8.
#define RAPIDJSON_HAS_STDSTRING 1
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "JsonText.h"
#include "kerbix/HostFiles.h"

namespace kerbix_host {
namespace sdoc {

namespace {

using json = nlohmann::ordered_json;

// The library's words for what a reader may not do with a value.
[[noreturn]] void TypeError(int id, const std::string& what) { throw json::type_error::create(id, what, nullptr); }

}  // namespace

Value Value::Boolean(bool b) {
  Value v;
  v.kind_ = Kind::kBoolean;
  v.boolean_ = b;
  return v;
}
Value Value::Integer(int64_t i) {
  Value v;
  v.kind_ = Kind::kInteger;
  v.integer_ = i;
  return v;
}
Value Value::Unsigned(uint64_t u) {
  Value v;
  v.kind_ = Kind::kUnsigned;
  v.unsigned_ = u;
  return v;
}
Value Value::Real(double d) {
  Value v;
  v.kind_ = Kind::kReal;
  v.real_ = d;
  return v;
}
Value Value::String(const char* text, uint32_t size) {
  Value v;
  v.kind_ = Kind::kString;
  v.size_ = size;
  v.text_ = text;
  return v;
}
Value Value::Array(Value* items, uint32_t size) {
  Value v;
  v.kind_ = Kind::kArray;
  v.size_ = size;
  v.items_ = items;
  return v;
}
namespace {

// A key's bit among an object's keys, from its first two bytes (0 past its end): most keys a
// reader asks for and the object does not hold are answered from the bits alone.
inline uint32_t KeyBit(unsigned char first, unsigned char second) {
  return uint32_t{1} << ((first * 7u + second) & 31);
}
inline uint32_t KeyBit(const char* key, size_t size) {
  return KeyBit(static_cast<unsigned char>(size > 0 ? key[0] : 0), static_cast<unsigned char>(size > 1 ? key[1] : 0));
}
inline uint32_t KeyBit(const char* key) {
  return KeyBit(static_cast<unsigned char>(key[0]), static_cast<unsigned char>(key[0] ? key[1] : 0));
}

// Whether the member's key is key, a text ended by a zero byte.
inline bool KeyIs(const Member& m, const char* key) {
  for (uint32_t i = 0; i < m.keySize; ++i)
    if (key[i] != m.key[i] || key[i] == '\0') return false;
  return key[m.keySize] == '\0';
}

}  // namespace

Value Value::Object(Member* members, uint32_t size) {
  Value v;
  v.kind_ = Kind::kObject;
  v.size_ = size;
  v.members_ = members;
  for (uint32_t i = 0; i < size; ++i) v.keys_ |= KeyBit(members[i].key, members[i].keySize);
  return v;
}

const char* Value::type_name() const {
  switch (kind_) {
    case Kind::kNull: return "null";
    case Kind::kObject: return "object";
    case Kind::kArray: return "array";
    case Kind::kString: return "string";
    case Kind::kBoolean: return "boolean";
    default: return "number";
  }
}

size_t Value::size() const {
  if (is_null()) return 0;
  return is_object() || is_array() ? size_ : 1;
}

const Member* Value::Find(const char* key) const {
  if (!(keys_ & KeyBit(key))) return nullptr;
  for (uint32_t k = 0; k < size_; ++k) {
    uint32_t i = hint_ + k;
    if (i >= size_) i -= size_;
    const Member& m = members_[i];
    if (KeyIs(m, key)) {
      hint_ = i + 1 < size_ ? i + 1 : 0;
      return &m;
    }
  }
  return nullptr;
}

const Value& Value::at(const char* key) const {
  if (!is_object()) TypeError(304, std::string("cannot use at() with ") + type_name());
  const Member* m = Find(key);
  if (!m) throw json::out_of_range::create(403, std::string("key '") + key + "' not found", nullptr);
  return m->value;
}

bool Value::contains(const char* key) const { return is_object() && Find(key); }

bool Value::Bool() const {
  if (!is_boolean()) TypeError(302, std::string("type must be boolean, but is ") + type_name());
  return boolean_;
}

std::string_view Value::TextView() const {
  if (!is_string()) TypeError(302, std::string("type must be string, but is ") + type_name());
  return {text_, size_};
}

std::string Value::Text() const { return std::string(TextView()); }

bool Value::BoolOr(const char* key, bool fallback) const {
  if (!is_object()) TypeError(306, std::string("cannot use value() with ") + type_name());
  const Member* m = Find(key);
  return m ? m->value.Bool() : fallback;
}

std::string Value::TextOr(const char* key, const std::string& fallback) const {
  if (!is_object()) TypeError(306, std::string("cannot use value() with ") + type_name());
  const Member* m = Find(key);
  return m ? m->value.Text() : fallback;
}

double Value::AsReal() const {
  switch (kind_) {
    case Kind::kInteger: return static_cast<double>(integer_);
    case Kind::kUnsigned: return static_cast<double>(unsigned_);
    default: return real_;
  }
}

std::string Value::dump() const {
  std::string out;
  switch (kind_) {
    case Kind::kNull: return "null";
    case Kind::kBoolean: return boolean_ ? "true" : "false";
    case Kind::kInteger: AppendInteger(out, integer_); break;
    case Kind::kUnsigned: AppendUnsigned(out, unsigned_); break;
    case Kind::kReal:
      if (std::isfinite(real_)) AppendReal(out, real_);
      else out = "null";
      break;
    case Kind::kString: AppendString(out, {text_, size_}); break;
    case Kind::kArray:
      out += '[';
      for (uint32_t i = 0; i < size_; ++i) out += (i ? "," : "") + items_[i].dump();
      out += ']';
      break;
    case Kind::kObject:
      out += '{';
      for (uint32_t i = 0; i < size_; ++i) {
        if (i) out += ',';
        AppendString(out, {members_[i].key, members_[i].keySize});
        out += ':' + members_[i].value.dump();
      }
      out += '}';
      break;
  }
  return out;
}

const Value& Value::Iterator::operator*() const {
  if (value_->is_array()) return value_->items_[at_];
  if (value_->is_object()) return value_->members_[at_].value;
  return *value_;
}

std::string Value::Iterator::key() const {
  if (!value_->is_object()) throw json::invalid_iterator::create(207, "cannot use key() for non-object iterators", nullptr);
  return std::string(value_->members_[at_].key, value_->members_[at_].keySize);
}

// ---- the builder

namespace {
constexpr size_t kBlock = 1 << 20;
}

ValueBuilder::ValueBuilder() = default;
ValueBuilder::~ValueBuilder() = default;

void ValueBuilder::Reset() {
  root_ = Value();
  depth_ = 0;
  block_ = used_ = 0;
  refusal_.clear();
  for (Level& level : levels_) {
    level.members.clear();
    level.items.clear();
  }
}

ValueBuilder::Mark ValueBuilder::Marked() const { return {block_, used_}; }

void ValueBuilder::Release(const Mark& mark) {
  block_ = mark.block;
  used_ = mark.used;
}

char* ValueBuilder::Allocate(size_t bytes) {
  bytes = (bytes + 7) & ~size_t{7};
  while (true) {
    if (block_ < blocks_.size() && used_ + bytes <= blockSizes_[block_]) {
      char* at = blocks_[block_].get() + used_;
      used_ += bytes;
      return at;
    }
    if (block_ < blocks_.size() && used_ > 0) {  // the next block, if it has room
      ++block_;
      used_ = 0;
      continue;
    }
    // A block of its own for what does not fit one.
    const size_t size = std::max(kBlock, bytes);
    // Left as it comes: every byte handed out is written before it is read.
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block_), std::unique_ptr<char[]>(new char[size]));
    blockSizes_.insert(blockSizes_.begin() + static_cast<std::ptrdiff_t>(block_), size);
    used_ = 0;
  }
}

const char* ValueBuilder::CopyText(const char* text, size_t size) {
  char* copy = Allocate(size + 1);
  std::memcpy(copy, text, size);
  copy[size] = '\0';
  return copy;
}

namespace {

// Texts are checked as UTF-8 once parsed: RapidJSON takes their bytes as they come, and a
// surrogate half written as an escape of its own ("\udc00") comes out as bytes that are no UTF-8
// (ED B0 80). The host's JSON library refuses both.
bool Utf8(const char* text, size_t size) { return Utf8Prefix({text, size}) == size; }

}  // namespace

bool ValueBuilder::Double(double d) {
  // Beyond the largest double: no number the text can hold.
  if (!std::isfinite(d)) {
    refusal_ = "number overflow";
    return false;
  }
  return Put(Value::Real(d));
}

bool ValueBuilder::String(const char* text, unsigned size, bool) {
  if (!Utf8(text, size)) {
    refusal_ = "not UTF-8";
    return false;
  }
  return Put(Value::String(CopyText(text, size), size));
}

bool ValueBuilder::Key(const char* text, unsigned size, bool) {
  if (!Utf8(text, size)) {
    refusal_ = "not UTF-8";
    return false;
  }
  Level& level = levels_[depth_ - 1];
  level.key = CopyText(text, size);
  level.keySize = size;
  Keyed(depth_, {level.key, size});
  return true;
}

bool ValueBuilder::Start(bool object) {
  if (depth_ == levels_.size()) levels_.emplace_back();
  levels_[depth_++].object = object;
  Started(depth_, object);
  return true;
}

bool ValueBuilder::EndObject(unsigned) {
  Level& level = levels_[--depth_];
  const uint32_t count = static_cast<uint32_t>(level.members.size());
  auto* members = reinterpret_cast<Member*>(Allocate(sizeof(Member) * count));
  std::copy(level.members.begin(), level.members.end(), members);
  level.members.clear();
  return Put(Value::Object(members, count));
}

bool ValueBuilder::EndArray(unsigned) {
  Level& level = levels_[--depth_];
  const uint32_t count = static_cast<uint32_t>(level.items.size());
  auto* items = reinterpret_cast<Value*>(Allocate(sizeof(Value) * count));
  std::copy(level.items.begin(), level.items.end(), items);
  level.items.clear();
  return Put(Value::Array(items, count));
}

bool ValueBuilder::Put(const Value& value) {
  if (Complete(depth_, value)) return true;
  if (depth_ == 0) {
    root_ = value;
    return true;
  }
  Level& level = levels_[depth_ - 1];
  if (!level.object) {
    level.items.push_back(value);
    return true;
  }
  // A key given twice keeps its first place and takes the later value, as the library's does.
  for (Member& member : level.members)
    if (member.keySize == level.keySize && std::memcmp(member.key, level.key, level.keySize) == 0) {
      member.value = value;
      return true;
    }
  level.members.push_back({level.key, level.keySize, value});
  return true;
}

Value ValueBuilder::MembersSoFar(size_t depth) {
  const Level& level = levels_[depth - 1];
  const uint32_t count = static_cast<uint32_t>(level.members.size());
  auto* members = reinterpret_cast<Member*>(Allocate(sizeof(Member) * count));
  std::copy(level.members.begin(), level.members.end(), members);
  return Value::Object(members, count);
}

// ---- the parse

namespace {

// The text as RapidJSON reads it, a piece at a time: a file's pieces, each copied with a zero
// byte after it, or one text (a string has its own). Peek is then one read, and the blanks
// between values are passed over a piece at a time (SkipWhitespace below). A byte-order mark at
// the start is passed over, as the host's JSON library passes it over.
class PieceStream {
 public:
  using Ch = char;
  explicit PieceStream(RegularFileStream* file, const std::string* text) : file_(file), text_(text) {
    NextPiece();
    if (end_ - at_ >= 3 && std::memcmp(at_, "\xEF\xBB\xBF", 3) == 0) at_ += 3;
  }
  // At the end, the zero after the last piece.
  Ch Peek() const { return *at_; }
  Ch Take() {
    if (at_ == end_) return '\0';
    const Ch c = *at_++;
    if (at_ == end_) NextPiece();
    return c;
  }
  size_t Tell() const { return before_ + static_cast<size_t>(at_ - start_); }

  // Past blanks, whole pieces of them if need be: a line's break and indent, sixteen bytes
  // looked at once where the processor can.
  void SkipBlanks() {
    while (at_ != end_) {
#if defined(__SSE2__)
      while (at_ + 16 <= end_) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at_));
        const __m128i blank = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))),
            _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\t'))));
        const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
        if (other) {
          at_ += __builtin_ctz(other);
          return;
        }
        at_ += 16;
      }
#endif
      while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
      if (at_ != end_) return;
      NextPiece();
    }
  }

  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  size_t PutEnd(Ch*) { return 0; }

 private:
  void NextPiece() {
    before_ += static_cast<size_t>(end_ - start_);
    const char* piece = nullptr;
    size_t size = 0;
    if (file_ ? file_->Next(&piece, &size) && size > 0 : !given_ && !text_->empty()) {
      if (file_) {
        copy_.assign(piece, piece + size);
        copy_.push_back('\0');
        piece = copy_.data();
      } else {
        piece = text_->data();
        size = text_->size();
        given_ = true;
      }
      start_ = at_ = piece;
      end_ = piece + size;
    } else {
      start_ = at_ = end_ = &kEnd;
    }
  }

  static constexpr char kEnd = '\0';
  RegularFileStream* file_;
  const std::string* text_;
  std::vector<char> copy_;
  bool given_ = false;
  const char *start_ = &kEnd, *at_ = &kEnd, *end_ = &kEnd;
  size_t before_ = 0;
};

}  // namespace
}  // namespace sdoc
}  // namespace kerbix_host

namespace rapidjson {
template <>
inline void SkipWhitespace(kerbix_host::sdoc::PieceStream& is) {
  is.SkipBlanks();
}
}  // namespace rapidjson

namespace kerbix_host {
namespace sdoc {
namespace {

// Numbers read exactly (the reals a document was written with come back bit for bit).
constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;

// A tree builder of the library's that takes every value as it comes: the library's parse alone,
// for its verdict and its words.
class Verdict : public JsonTreeBuilder {
 public:
  Verdict() : JsonTreeBuilder(root_) {}

 protected:
  bool Complete(size_t, json&) override { return true; }

 private:
  json root_;
};

bool Parse(RegularFileStream* file, const std::string* text, size_t maxDepth, const std::string& tooDeep,
           ValueBuilder& builder, JsonOutline* outline, std::string& error) {
  builder.Reset();
  const bool within = file ? JsonNestsWithin(*file, maxDepth, outline) : JsonNestsWithin(*text, maxDepth, outline);
  if (file && !file->Error().empty()) {
    error = file->Error();
    return false;
  }
  if (!within) {
    error = tooDeep;
    return false;
  }
  if (file) file->Rewind();
  PieceStream stream(file, text);
  rapidjson::Reader reader;
  const rapidjson::ParseResult parsed = reader.Parse<kFlags>(stream, builder);
  if (file && !file->Error().empty()) {
    builder.Reset();
    error = file->Error();
    return false;
  }
  // A zero byte where a value may end ends the text, for RapidJSON as for the host's JSON library.
  if (parsed) return true;
  // Refused: the host's JSON library says what is wrong with the text, in its own words. It reads
  // a few texts RapidJSON refuses (a zero spelled with an exponent beyond a double's, such as
  // 0e400, which no writer writes): those are refused with RapidJSON's words and the place.
  const std::string rapid = rapidjson::GetParseError_En(parsed.Code());
  const size_t offset = parsed.Offset();
  builder.Reset();
  Verdict verdict;
  if (file) file->Rewind();
  const bool accepted = file ? ParseBoundedJson(*file, maxDepth, tooDeep, verdict, nullptr, error)
                             : ParseBoundedJson(*text, maxDepth, tooDeep, verdict, nullptr, error);
  if (file && !file->Error().empty()) error = file->Error();
  else if (accepted) error = "not JSON: " + rapid + " at byte " + std::to_string(offset);
  return false;
}

}  // namespace

bool ParseDocumentJson(RegularFileStream& file, size_t maxDepth, const std::string& tooDeep, ValueBuilder& builder,
                       JsonOutline* outline, std::string& error) {
  return Parse(&file, nullptr, maxDepth, tooDeep, builder, outline, error);
}

bool ParseDocumentJson(const std::string& text, size_t maxDepth, const std::string& tooDeep, ValueBuilder& builder,
                       JsonOutline* outline, std::string& error) {
  return Parse(nullptr, &text, maxDepth, tooDeep, builder, outline, error);
}

// ---- the whole text at once

// simdjson checks what the builder's events check: its texts are UTF-8, a surrogate half written
// as an escape of its own refused; its numbers are exact and finite, a whole number beyond 64
// bits refused. Its tape holds what the values need but for a key given twice, which the
// object's values take as the events' builder takes it: the first place, the later value.
struct WholeJson::Parsed : ValueBuilder {
  // A value of the tape into out, built depth first: simdjson has bounded the depth, and the text
  // held whole (kMaxWholeJson) no count beyond 32 bits.
  void Build(simdjson::dom::element e, Value& out);
  // An object's members but those of key skip, into out.
  void BuildWithout(simdjson::dom::object object, std::string_view skip, Value& out);

  // Room for a text of size bytes and simdjson's padding after it; false when memory runs short.
  bool TextRoom(size_t size);

  simdjson::dom::parser parser;
  std::unique_ptr<char[]> text;
  size_t textRoom = 0;
  simdjson::dom::element root;
};

bool WholeJson::Parsed::TextRoom(size_t size) {
  if (size + simdjson::SIMDJSON_PADDING <= textRoom) return true;
  text.reset();
  textRoom = 0;
  text.reset(new (std::nothrow) char[size + simdjson::SIMDJSON_PADDING]);
  if (!text) return false;
  textRoom = size + simdjson::SIMDJSON_PADDING;
  return true;
}

namespace {

// The room of the last parse, kept for the next: an export opens and closes a document and its
// copy four times in a row, and fresh room for a large text and its tape (pages the system must
// hand over and clear) costs as much again as the parse. Kept for texts up to kMaxKeptWholeJson;
// beyond, given back after each reading.
std::mutex spareLock;
std::unique_ptr<WholeJson::Parsed> spare;
constexpr size_t kMaxKeptWholeJson = size_t{256} << 20;

}  // namespace



static_assert(kMaxWholeJson < UINT32_MAX, "a count of the text's values fits 32 bits");

namespace {

// What a list or an object holds: the tape keeps a count up to 0xFFFFFF, beyond which the items
// are counted.
template <class List>
size_t Count(const List& list) {
  size_t n = list.size();
  if (n < 0xFFFFFF) return n;
  n = 0;
  for (auto it = list.begin(); it != list.end(); ++it) ++n;
  return n;
}

// Objects with more members than this find a key given twice through a table; smaller ones by
// looking at the members before it.
constexpr size_t kLookedOver = 16;

}  // namespace

namespace {

// A value that holds no other, into the room at out; false for a list or an object.
inline bool Leaf(simdjson::dom::element e, Value* out) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::STRING: {
      const std::string_view text = e.get_string().value_unsafe();
      new (out) Value(Value::String(text.data(), static_cast<uint32_t>(text.size())));
      return true;
    }
    case element_type::INT64: {
      // As the events tell them apart: a whole number without a sign is unsigned.
      const int64_t i = e.get_int64().value_unsafe();
      new (out) Value(i < 0 ? Value::Integer(i) : Value::Unsigned(static_cast<uint64_t>(i)));
      return true;
    }
    case element_type::UINT64: new (out) Value(Value::Unsigned(e.get_uint64().value_unsafe())); return true;
    case element_type::DOUBLE: new (out) Value(Value::Real(e.get_double().value_unsafe())); return true;
    case element_type::BOOL: new (out) Value(Value::Boolean(e.get_bool().value_unsafe())); return true;
    case element_type::NULL_VALUE: new (out) Value(); return true;
    default: return false;
  }
}

}  // namespace

void WholeJson::Parsed::Build(simdjson::dom::element e, Value& out) {
  if (Leaf(e, &out)) return;
  if (e.type() == simdjson::dom::element_type::ARRAY) {
    const simdjson::dom::array list = e.get_array().value_unsafe();
    const size_t n = Count(list);
    auto* items = reinterpret_cast<Value*>(Allocate(sizeof(Value) * n));
    Value* at = items;
    for (simdjson::dom::element item : list) {
      if (!Leaf(item, at)) Build(item, *new (at) Value());
      ++at;
    }
    out = Value::Array(items, static_cast<uint32_t>(n));
    return;
  }
  BuildWithout(e.get_object().value_unsafe(), std::string_view(), out);
}

void WholeJson::Parsed::BuildWithout(simdjson::dom::object object, std::string_view skip, Value& out) {
  const size_t n = Count(object);
  auto* members = reinterpret_cast<Member*>(Allocate(sizeof(Member) * n));
  std::unique_ptr<std::unordered_map<std::string_view, uint32_t>> places;
  if (n > kLookedOver) places = std::make_unique<std::unordered_map<std::string_view, uint32_t>>();
  uint32_t count = 0;
  for (const simdjson::dom::key_value_pair field : object) {
    const std::string_view key = field.key;
    if (!skip.empty() && key == skip) continue;
    Member* same = nullptr;
    if (!places) {
      for (uint32_t k = 0; k < count && !same; ++k)
        if (members[k].keySize == key.size() && std::memcmp(members[k].key, key.data(), key.size()) == 0)
          same = &members[k];
    } else {
      const auto placed = places->emplace(key, count);
      if (!placed.second) same = &members[placed.first->second];
    }
    if (!same) same = new (&members[count++]) Member{key.data(), static_cast<uint32_t>(key.size()), Value()};
    if (!Leaf(field.value, &same->value)) Build(field.value, same->value);
  }
  out = Value::Object(members, count);
}

namespace {

// The value of an object's member of that key, the last where it is given twice.
bool LastMember(simdjson::dom::element object, std::string_view key, simdjson::dom::element& value) {
  if (object.type() != simdjson::dom::element_type::OBJECT) return false;
  bool found = false;
  const simdjson::dom::object members = object.get_object().value_unsafe();
  for (const simdjson::dom::key_value_pair field : members)
    if (field.key == key) {
      value = field.value;
      found = true;
    }
  return found;
}

}  // namespace

const Value& WholeJson::Root() {
  if (!built_ && parsed_) {
    parsed_->Build(parsed_->root, root_);
    built_ = true;
  }
  return root_;
}

bool WholeJson::ReadInPieces(Pieces& pieces) {
  if (!parsed_) return false;
  simdjson::dom::element layers, art;
  if (!LastMember(parsed_->root, "layers", layers) || layers.type() != simdjson::dom::element_type::ARRAY) return false;
  Value document;
  parsed_->BuildWithout(parsed_->root.get_object().value_unsafe(), "layers", document);
  pieces.Prelude(document);
  size_t count = 0;
  const simdjson::dom::array list = layers.get_array().value_unsafe();
  for (simdjson::dom::element layer : list) {
    ++count;
    const ValueBuilder::Mark layerStart = parsed_->Marked();
    Value value;
    if (!LastMember(layer, "art", art)) {
      parsed_->Build(layer, value);
      pieces.Layer(value);
    } else {
      parsed_->BuildWithout(layer.get_object().value_unsafe(), "art", value);
      pieces.LayerWithoutArt(value);
      if (art.type() == simdjson::dom::element_type::ARRAY) {
        const simdjson::dom::array items = art.get_array().value_unsafe();
        for (simdjson::dom::element item : items) {
          const ValueBuilder::Mark artStart = parsed_->Marked();
          Value piece;
          parsed_->Build(item, piece);
          pieces.LayerChild(piece);
          parsed_->Release(artStart);
        }
      } else {
        Value piece;
        parsed_->Build(art, piece);
        pieces.LayerArt(piece);
      }
      pieces.EndLayer();
    }
    parsed_->Release(layerStart);
  }
  pieces.Finish(document, count);
  return true;
}

WholeJson::WholeJson() = default;

WholeJson::~WholeJson() { Keep(); }

void WholeJson::Keep() {
  if (!parsed_ || parsed_->textRoom > kMaxKeptWholeJson + simdjson::SIMDJSON_PADDING) {
    parsed_.reset();
    return;
  }
  parsed_->Reset();
  std::lock_guard<std::mutex> hold(spareLock);
  spare = std::move(parsed_);
}

void WholeJson::Take() {
  {
    std::lock_guard<std::mutex> hold(spareLock);
    parsed_ = std::move(spare);
  }
  if (!parsed_) parsed_ = std::make_unique<Parsed>();
}

bool WholeJson::ParseBytes(const char* bytes, size_t size, size_t maxDepth) {
  // A byte-order mark at the start is passed over, as the other readers pass it over.
  if (size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
    bytes += 3;
    size -= 3;
  }
  simdjson::dom::parser& parser = parsed_->parser;
  if ((parser.capacity() < size || parser.max_depth() != maxDepth) &&
      parser.allocate(std::max(size, parser.capacity()), maxDepth) != simdjson::SUCCESS)
    return false;
  return parser.parse(bytes, size, false).get(parsed_->root) == simdjson::SUCCESS;
}

bool WholeJson::Parse(RegularFileStream& file, size_t maxDepth) {
  root_ = Value();
  built_ = false;
  if (ParseFile(file, maxDepth)) return true;
  Keep();
  return false;
}

bool WholeJson::Parse(const std::string& text, size_t maxDepth) {
  root_ = Value();
  built_ = false;
  if (ParseText(text, maxDepth)) return true;
  Keep();
  return false;
}

bool WholeJson::ParseFile(RegularFileStream& file, size_t maxDepth) {
  const size_t size = file.Size();
  if (size > kMaxWholeJson) return false;
  try {
    Take();
    if (!parsed_->TextRoom(size)) return false;
    char* into = parsed_->text.get();
    std::memset(into + size, 0, simdjson::SIMDJSON_PADDING);
    // A file that grows or shrinks while it is read is read again a piece at a time.
    if (!file.ReadWhole(into, size)) return false;
    return ParseBytes(into, size, maxDepth);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool WholeJson::ParseText(const std::string& text, size_t maxDepth) {
  if (text.size() > kMaxWholeJson) return false;
  try {
    Take();
    if (!parsed_->TextRoom(text.size())) return false;
    char* into = parsed_->text.get();
    std::memcpy(into, text.data(), text.size());
    std::memset(into + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return ParseBytes(into, text.size(), maxDepth);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace sdoc
}  // namespace kerbix_host
