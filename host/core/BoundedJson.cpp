#include "kerbix/BoundedJson.h"

#include <iterator>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kerbix_host {
namespace {

using json = nlohmann::ordered_json;

}  // namespace

// Each object's and array's members are gathered first and then moved into storage of their exact
// size. The library's parser adds each member to the object in place, and the object's storage, on
// growing, copies every member it holds with all that member holds (its pairs cannot be moved), so
// reading a large document cost far more allocation than the document itself. The gathering
// buffers of each depth are reused.
bool JsonTreeBuilder::key(json::string_t& key) {
  levels_[depth_ - 1].key = std::move(key);
  Keyed(depth_, levels_[depth_ - 1].key);
  return true;
}

bool JsonTreeBuilder::end_object() {
  Level& level = levels_[--depth_];
  json object(json::value_t::object);
  json::object_t& members = *object.get_ptr<json::object_t*>();
  members.reserve(level.members.size());
  for (auto& [key, value] : level.members) members.emplace_back(std::move(key), std::move(value));
  level.members.clear();
  return Put(std::move(object));
}

bool JsonTreeBuilder::end_array() {
  Level& level = levels_[--depth_];
  json array(json::value_t::array);
  json::array_t& items = *array.get_ptr<json::array_t*>();
  items.reserve(level.items.size());
  for (json& item : level.items) items.push_back(std::move(item));
  level.items.clear();
  return Put(std::move(array));
}

JsonTreeBuilder::json JsonTreeBuilder::MembersSoFar(size_t depth) const {
  json object(json::value_t::object);
  for (const auto& [key, value] : levels_[depth - 1].members) object[key] = value;
  return object;
}

bool JsonTreeBuilder::Start(bool object) {
  if (depth_ == levels_.size()) levels_.emplace_back();
  levels_[depth_++].object = object;
  Started(depth_, object);
  return true;
}

bool JsonTreeBuilder::Put(json&& value) {
  if (Complete(depth_, value)) return true;
  if (depth_ == 0) {
    root_ = std::move(value);
    return true;
  }
  Level& level = levels_[depth_ - 1];
  if (!level.object) {
    level.items.push_back(std::move(value));
    return true;
  }
  // A key given twice keeps its first place and takes the later value, as the library's does.
  for (auto& member : level.members)
    if (member.first == level.key) {
      member.second = std::move(value);
      return true;
    }
  level.members.emplace_back(std::move(level.key), std::move(value));
  return true;
}

namespace {

// The characters that open or close a text, an object or an array, or part members.
struct StructuralCharacters {
  bool is[256] = {};
  constexpr StructuralCharacters() {
    for (unsigned char c : {'"', '[', ']', '{', '}', ','}) is[c] = true;
  }
  constexpr bool operator[](unsigned char c) const { return is[c]; }
};
constexpr StructuralCharacters kStructural;

// The next structural character, or quote or backslash in a text, at or after i (size when there
// is none), sixteen bytes looked at once where the processor can.
#if defined(__SSE2__)
size_t NextStructural(const char* text, size_t i, size_t size) {
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i found = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8(','))),
                     _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('[')), _mm_cmpeq_epi8(block, _mm_set1_epi8(']')))),
        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('{')), _mm_cmpeq_epi8(block, _mm_set1_epi8('}'))));
    if (const int mask = _mm_movemask_epi8(found)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
  while (i < size && !kStructural[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}
size_t NextQuoteOrEscape(const char* text, size_t i, size_t size) {
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i found = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\')));
    if (const int mask = _mm_movemask_epi8(found)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
  while (i < size && text[i] != '"' && text[i] != '\\') ++i;
  return i;
}
#else
size_t NextStructural(const char* text, size_t i, size_t size) {
  while (i < size && !kStructural[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}
size_t NextQuoteOrEscape(const char* text, size_t i, size_t size) {
  while (i < size && text[i] != '"' && text[i] != '\\') ++i;
  return i;
}
#endif

// Whether objects and arrays nest deeper than maxDepth, read from the text alone (brackets inside
// strings do not count), so the parser never starts on such a text. The parser's own callback
// could tell the same, but its way of building values then costs time in the square of the
// length of long arrays. The text comes in pieces. Given an outline, the same pass fills it.
class FirstPass {
 public:
  FirstPass(size_t maxDepth, JsonOutline* outline) : maxDepth_(maxDepth), outline_(outline) {}
  // False once the text so far nests too deep.
  bool Take(const char* text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      // Blanks, numbers, words and the inside of texts not kept tell nothing: they are passed over
      // at once.
      if (!inString_) {
        i = NextStructural(text, i, size);
      } else if (!escaped_ && !capturing_) {
        i = NextQuoteOrEscape(text, i, size);
      }
      if (i == size) break;
      const char c = text[i];
      if (escaped_) {
        escaped_ = false;
        if (capturing_) key_ += c;
      } else if (inString_) {
        if (c == '\\') {
          escaped_ = true;
          if (capturing_) {
            outline_->plain = false;
            key_ += c;
          }
        } else if (c == '"') {
          inString_ = false;
          if (capturing_) KeyRead();
        } else if (capturing_) {
          key_ += c;
        }
      } else if (c == '"') {
        inString_ = true;
        capturing_ = outline_ && expectKey_ && Watched();
        expectKey_ = false;
      } else if (c == '[' || c == '{') {
        if (open_ >= maxDepth_) return false;
        ++open_;
        if (outline_) Opened(c == '{');
        expectKey_ = c == '{';
      } else if ((c == ']' || c == '}') && open_ > 0) {
        --open_;
        if (open_ < 2) inList_ = false;
        expectKey_ = false;
      } else if (c == ',') {
        expectKey_ = open_ > 0 && open_ < kWatchedDepths && objects_[open_];
      }
    }
    return true;
  }

 private:
  // Only the outermost object's keys (depth 1) and those of the objects in its list (depth 3) are
  // kept.
  static constexpr size_t kWatchedDepths = 4;

  bool Watched() const { return objects_[1] && (open_ == 1 || (open_ == 3 && inList_)); }
  void Opened(bool object) {
    if (open_ < kWatchedDepths) objects_[open_] = object;
    if (open_ == 1) outline_->rootIsObject = object;
    if (open_ == 2 && !object && objects_[1] && !outline_->rootKeys.empty() &&
        outline_->rootKeys.back() == outline_->listKey)
      inList_ = true;
    if (open_ == 3 && object && inList_) outline_->itemKeys.emplace_back();
  }
  void KeyRead() {
    capturing_ = false;
    if (open_ == 1) outline_->rootKeys.push_back(std::move(key_));
    else outline_->itemKeys.back().push_back(std::move(key_));
    key_.clear();
  }

  size_t maxDepth_;
  JsonOutline* outline_;
  size_t open_ = 0;
  bool inString_ = false, escaped_ = false;
  // For the outline: whether a key comes next, whether the string read is one to keep, whether
  // the array open at depth 2 is the list, and which of the first depths are objects.
  bool expectKey_ = false, capturing_ = false, inList_ = false;
  bool objects_[kWatchedDepths] = {};
  std::string key_;
};

// The bytes of a file as the library's parser takes text: an input iterator that equals the end
// iterator once the file has no more.
class FileBytes {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  FileBytes() = default;
  explicit FileBytes(RegularFileStream& file) : file_(&file) { NextPiece(); }
  reference operator*() const { return *at_; }
  FileBytes& operator++() {
    if (++at_ == end_) NextPiece();
    return *this;
  }
  bool operator==(const FileBytes& other) const { return at_ == other.at_; }
  bool operator!=(const FileBytes& other) const { return at_ != other.at_; }

 private:
  void NextPiece() {
    size_t size = 0;
    if (file_->Next(&at_, &size) && size > 0) {
      end_ = at_ + size;
    } else {
      at_ = end_ = nullptr;  // the end iterator's
    }
  }

  RegularFileStream* file_ = nullptr;
  const char* at_ = nullptr;
  const char* end_ = nullptr;
};

template <class Bytes>
bool Parse(Bytes first, Bytes last, JsonTreeBuilder& builder, std::string& error) {
  try {
    json::sax_parse(first, last, &builder);
    return true;
  } catch (const json::exception& e) {
    error = std::string("not JSON: ") + e.what();
  }
  builder.Root() = json();
  return false;
}

}  // namespace

bool ParseBoundedJson(const std::string& text, size_t maxDepth, const std::string& tooDeep, JsonTreeBuilder& builder,
                      JsonOutline* outline, std::string& error) {
  builder.Root() = json();
  if (!JsonNestsWithin(text, maxDepth, outline)) {
    error = tooDeep;
    return false;
  }
  return Parse(text.begin(), text.end(), builder, error);
}

bool JsonNestsWithin(const std::string& text, size_t maxDepth, JsonOutline* outline) {
  return FirstPass(maxDepth, outline).Take(text.data(), text.size());
}

bool JsonNestsWithin(RegularFileStream& file, size_t maxDepth, JsonOutline* outline) {
  FirstPass first(maxDepth, outline);
  bool deep = false;
  const char* piece = nullptr;
  size_t size = 0;
  while (!deep && file.Next(&piece, &size)) deep = !first.Take(piece, size);
  return !deep;
}

bool ParseBoundedJson(RegularFileStream& file, size_t maxDepth, const std::string& tooDeep, JsonTreeBuilder& builder,
                      JsonOutline* outline, std::string& error) {
  builder.Root() = json();
  const bool deep = !JsonNestsWithin(file, maxDepth, outline);
  if (file.Error().empty() && deep) {
    error = tooDeep;
    return false;
  }
  file.Rewind();
  const bool parsed = file.Error().empty() && Parse(FileBytes(file), FileBytes(), builder, error);
  if (!file.Error().empty()) {
    builder.Root() = json();
    error = file.Error();
    return false;
  }
  return parsed;
}

bool ParseBoundedJson(const std::string& text, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error) {
  JsonTreeBuilder builder(out);
  return ParseBoundedJson(text, maxDepth, tooDeep, builder, nullptr, error);
}

bool ParseBoundedJson(RegularFileStream& file, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error) {
  JsonTreeBuilder builder(out);
  return ParseBoundedJson(file, maxDepth, tooDeep, builder, nullptr, error);
}

}  // namespace kerbix_host
