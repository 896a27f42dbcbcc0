// The JSON values the ".sdoc" reader reads, compact values kept in an arena: parsed whole by
// simdjson (WholeJson), the fastest way, or, for a text simdjson refuses or one too large to hold
// whole, by RapidJSON's SAX reader, a top layer's art piece by piece (DocumentStream.cpp) so that
// the text never stands whole as a tree. A value answers as the JSON library the reader was first
// written with answers (nlohmann-json): what it gives for a member missing, a member of another
// kind, a list that is no list, in the same words, so that a document is refused for the same
// reason whichever parser read it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kerbix/BoundedJson.h"

namespace kerbix_host {
namespace sdoc {

class Value;

// One member of an object: its key and its value.
struct Member;

class Value {
 public:
  enum class Kind : uint8_t { kNull, kObject, kArray, kString, kBoolean, kInteger, kUnsigned, kReal };

  Value() : kind_(Kind::kNull), size_(0), unsigned_(0) {}
  static Value Boolean(bool b);
  static Value Integer(int64_t i);
  static Value Unsigned(uint64_t u);
  static Value Real(double d);
  // Text, items and members live in the arena that parsed them.
  static Value String(const char* text, uint32_t size);
  static Value Array(Value* items, uint32_t size);
  static Value Object(Member* members, uint32_t size);

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::kNull; }
  bool is_object() const { return kind_ == Kind::kObject; }
  bool is_array() const { return kind_ == Kind::kArray; }
  bool is_string() const { return kind_ == Kind::kString; }
  bool is_boolean() const { return kind_ == Kind::kBoolean; }
  bool is_number() const { return kind_ >= Kind::kInteger; }
  // As the library tells numbers apart: a whole number in the text is unsigned when it has no
  // sign, and is an integer either way; one beyond 64 bits, or with a fraction or an exponent,
  // is a real.
  bool is_number_integer() const { return kind_ == Kind::kInteger || kind_ == Kind::kUnsigned; }
  bool is_number_unsigned() const { return kind_ == Kind::kUnsigned; }
  bool is_number_float() const { return kind_ == Kind::kReal; }
  const char* type_name() const;

  // Objects and arrays: how many members or items; null 0; anything else 1.
  size_t size() const;
  bool empty() const { return size() == 0; }
  // The member of that key; refused as the library refuses a member missing or a value that is
  // no object.
  const Value& at(const char* key) const;
  // An array's item (i below size()).
  const Value& operator[](size_t i) const { return items_[i]; }
  bool contains(const char* key) const;
  bool Bool() const;
  std::string Text() const;
  std::string_view TextView() const;
  // The member's value, or fallback when the object has no such member.
  bool BoolOr(const char* key, bool fallback) const;
  std::string TextOr(const char* key, const std::string& fallback) const;
  int64_t AsInteger() const { return integer_; }
  uint64_t AsUnsigned() const { return unsigned_; }
  double AsReal() const;
  // A number as the library writes it.
  std::string dump() const;

  // What iterating a value gives, as the library iterates: an array's items, an object's
  // members' values, nothing of null, any other value once, itself. key() is an object's
  // member's key and refused for any other value.
  class Iterator {
   public:
    Iterator(const Value* value, size_t at) : value_(value), at_(at) {}
    const Value& operator*() const;
    const Value& value() const { return **this; }
    std::string key() const;
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const Value* value_;
    size_t at_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, is_null() ? 0 : is_object() || is_array() ? size_ : 1}; }
  // An object's members, for a reader that looks at their keys.
  const Member* members() const { return members_; }

 private:
  const Member* Find(const char* key) const;

  Kind kind_;
  uint32_t size_;
  // Where the last member found was: members are mostly asked for in the order they are written.
  mutable uint32_t hint_ = 0;
  // An object's keys, a bit for each (KeyBit): a key whose bit is not set is not among them.
  uint32_t keys_ = 0;
  union {
    bool boolean_;
    int64_t integer_;
    uint64_t unsigned_;
    double real_;
    const char* text_;
    Value* items_;
    Member* members_;
  };
};

struct Member {
  const char* key;
  uint32_t keySize;
  Value value;
};

// What a value is read with: the parse's events, each value built in the arena. Like the tree
// builder of the host's other JSON, a reader may take a value as soon as it is complete
// (Complete) and so keep it out of the tree. Depths count the objects and arrays open: 1 inside
// the outermost one.
class ValueBuilder {
 public:
  ValueBuilder();
  virtual ~ValueBuilder();
  // The whole text's value once parsed (null before, and when the text was refused).
  const Value& Root() const { return root_; }
  // Forgets every value built so far, the root among them; the arena's room is kept.
  void Reset();
  // Forgets the values built since the mark was taken (values taken by Complete), keeping those
  // before it.
  struct Mark {
    size_t block, used;
  };
  Mark Marked() const;
  void Release(const Mark& mark);

  // RapidJSON's events.
  bool Null() { return Put(Value()); }
  bool Bool(bool b) { return Put(Value::Boolean(b)); }
  bool Int(int i) { return Put(Value::Integer(i)); }
  bool Uint(unsigned u) { return Put(Value::Unsigned(u)); }
  bool Int64(int64_t i) { return Put(Value::Integer(i)); }
  bool Uint64(uint64_t u) { return Put(Value::Unsigned(u)); }
  bool Double(double d);
  bool RawNumber(const char*, unsigned, bool) { return false; }
  bool String(const char* text, unsigned size, bool copy);
  bool StartObject() { return Start(true); }
  bool Key(const char* text, unsigned size, bool copy);
  bool EndObject(unsigned members);
  bool StartArray() { return Start(false); }
  bool EndArray(unsigned items);

  // Why the last event refused the text, when one did; the parser's own error otherwise.
  const std::string& Refusal() const { return refusal_; }

 protected:
  // Room in the arena, kept until Reset or a Release before it.
  char* Allocate(size_t bytes);

  virtual void Keyed(size_t /*depth*/, std::string_view /*key*/) {}
  virtual void Started(size_t /*depth*/, bool /*object*/) {}
  // A value is complete, to go into the object or array open at depth (0: the whole text). True
  // when the reader has taken it: it is then left out of the tree.
  virtual bool Complete(size_t /*depth*/, const Value& /*value*/) { return false; }
  // The members that the object open at depth holds so far, as an object of their own.
  Value MembersSoFar(size_t depth);

 private:
  struct Level {
    bool object = false;
    const char* key = nullptr;
    uint32_t keySize = 0;
    std::vector<Member> members;
    std::vector<Value> items;
  };

  bool Start(bool object);
  bool Put(const Value& value);
  const char* CopyText(const char* text, size_t size);

  Value root_;
  std::vector<Level> levels_;  // the open objects and arrays, outermost first, and spare ones
  size_t depth_ = 0;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<size_t> blockSizes_;
  size_t block_ = 0, used_ = 0;
  std::string refusal_;
};

// A document's text parsed whole with simdjson, the way a document is read fast: the text is
// read into memory at once and parsed, and its values are built in an arena of their own, pointing
// into the parse's texts, as the reader asks for them. Parse is false, with nothing said, when
// simdjson refuses the text, when the text is larger than kMaxWholeJson, nests deeper than
// maxDepth, or memory runs short: the text is then read with ParseDocumentJson, which gives the
// reason or reads what simdjson does not. Where simdjson takes a text, the values are those
// ParseDocumentJson gives, a key given twice included (its first place, its later value).
class WholeJson {
 public:
  WholeJson();
  ~WholeJson();
  WholeJson(const WholeJson&) = delete;
  WholeJson& operator=(const WholeJson&) = delete;

  bool Parse(RegularFileStream& file, size_t maxDepth);
  bool Parse(const std::string& text, size_t maxDepth);
  // The text's whole value, after a Parse that was true.
  const Value& Root();

  // What takes a document's values a piece at a time, in the order a reader of the whole value
  // reads them: the document's members but its "layers" (Prelude), then each of its layers, whole
  // (Layer) when it is no object with "art", else its members but "art" (LayerWithoutArt), then
  // each item of that art (LayerChild) or the art itself when it is no list (LayerArt), then
  // EndLayer; then Finish with the document's members again and the number of layers.
  class Pieces {
   public:
    virtual ~Pieces() = default;
    virtual void Prelude(const Value& document) = 0;
    virtual void Layer(const Value& layer) = 0;
    virtual void LayerWithoutArt(const Value& layer) = 0;
    virtual void LayerChild(const Value& art) = 0;
    virtual void LayerArt(const Value& art) = 0;
    virtual void EndLayer() = 0;
    virtual void Finish(const Value& document, size_t layers) = 0;
  };
  // After a Parse that was true, the document handed to pieces, each piece of art let go once
  // taken, so that the values of no more than one stand at a time. False, with nothing handed
  // over, when the text is no object with a "layers" list: Root() is then read whole.
  bool ReadInPieces(Pieces& pieces);

  // What a parse holds: the text, simdjson's parser and the values' arena.
  struct Parsed;

 private:
  // The room of the last parse, or new room; the room given back for the next.
  void Take();
  void Keep();
  bool ParseFile(RegularFileStream& file, size_t maxDepth);
  bool ParseText(const std::string& text, size_t maxDepth);
  bool ParseBytes(const char* bytes, size_t size, size_t maxDepth);

  std::unique_ptr<Parsed> parsed_;
  Value root_;
  bool built_ = false;
};

// Texts held whole at most: a text three or four times its size stands in memory while it is
// parsed whole (the text, simdjson's tape, the values). A larger one is read a piece at a time.
constexpr size_t kMaxWholeJson = size_t{1} << 30;

// Parses the file with builder, its nesting first bounded to maxDepth (tooDeep the reason given)
// and its outline told (JsonOutline) before the parser starts. A text that is no JSON is refused
// with the message the host's JSON library gives for it ("not JSON: ..."). False with the reason
// in error, or the file's error when a read failed.
bool ParseDocumentJson(RegularFileStream& file, size_t maxDepth, const std::string& tooDeep, ValueBuilder& builder,
                       JsonOutline* outline, std::string& error);
// The same of a text in memory.
bool ParseDocumentJson(const std::string& text, size_t maxDepth, const std::string& tooDeep, ValueBuilder& builder,
                       JsonOutline* outline, std::string& error);

}  // namespace sdoc
}  // namespace kerbix_host
