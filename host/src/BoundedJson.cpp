#include "kerbix/BoundedJson.h"

#include <iterator>
#include <utility>
#include <vector>

namespace kerbix_host {
namespace {

using json = nlohmann::ordered_json;

// Builds the same value as the library's own parser, with each object's and array's members
// gathered first and then moved into storage of their exact size. The library's parser adds each
// member to the object in place, and the object's storage, on growing, copies every member it
// holds with all that member holds (its pairs cannot be moved), so reading a large document cost
// far more allocation than the document itself. The gathering buffers of each depth are reused.
class TreeBuilder {
 public:
  explicit TreeBuilder(json& root) : root_(root) {}

  bool null() { return Put(json(nullptr)); }
  bool boolean(bool value) { return Put(json(value)); }
  bool number_integer(json::number_integer_t value) { return Put(json(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(json(value)); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Put(json(value)); }
  bool string(json::string_t& value) { return Put(json(std::move(value))); }
  bool binary(json::binary_t& value) { return Put(json(std::move(value))); }
  bool start_object(std::size_t) { return Start(true); }
  bool start_array(std::size_t) { return Start(false); }
  bool key(json::string_t& key) {
    levels_[depth_ - 1].key = std::move(key);
    return true;
  }
  bool end_object() {
    Level& level = levels_[--depth_];
    json object(json::value_t::object);
    json::object_t& members = *object.get_ptr<json::object_t*>();
    members.reserve(level.members.size());
    for (auto& [key, value] : level.members) members.emplace_back(std::move(key), std::move(value));
    level.members.clear();
    return Put(std::move(object));
  }
  bool end_array() {
    Level& level = levels_[--depth_];
    json array(json::value_t::array);
    json::array_t& items = *array.get_ptr<json::array_t*>();
    items.reserve(level.items.size());
    for (json& item : level.items) items.push_back(std::move(item));
    level.items.clear();
    return Put(std::move(array));
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    throw error;
  }

 private:
  struct Level {
    bool object = false;
    std::string key;
    std::vector<std::pair<std::string, json>> members;
    std::vector<json> items;
  };

  bool Start(bool object) {
    if (depth_ == levels_.size()) levels_.emplace_back();
    levels_[depth_++].object = object;
    return true;
  }
  bool Put(json&& value) {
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

  json& root_;
  std::vector<Level> levels_;  // the open objects and arrays, outermost first, and spare ones
  size_t depth_ = 0;
};

// Whether objects and arrays nest deeper than maxDepth, read from the text alone (brackets inside
// strings do not count), so the parser never starts on such a text. The parser's own callback
// could tell the same, but its way of building values then costs time in the square of the
// length of long arrays. The text comes in pieces.
class NestingCheck {
 public:
  explicit NestingCheck(size_t maxDepth) : maxDepth_(maxDepth) {}
  // False once the text so far nests too deep.
  bool Take(const char* text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      const char c = text[i];
      if (escaped_) {
        escaped_ = false;
      } else if (inString_) {
        if (c == '\\') escaped_ = true;
        else if (c == '"') inString_ = false;
      } else if (c == '"') {
        inString_ = true;
      } else if (c == '[' || c == '{') {
        if (open_ >= maxDepth_) return false;
        ++open_;
      } else if ((c == ']' || c == '}') && open_ > 0) {
        --open_;
      }
    }
    return true;
  }

 private:
  size_t maxDepth_;
  size_t open_ = 0;
  bool inString_ = false, escaped_ = false;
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
bool Parse(Bytes first, Bytes last, json& out, std::string& error) {
  try {
    TreeBuilder builder(out);
    json::sax_parse(first, last, &builder);
    return true;
  } catch (const json::exception& e) {
    error = std::string("not JSON: ") + e.what();
  }
  out = json();
  return false;
}

}  // namespace

bool ParseBoundedJson(const std::string& text, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error) {
  out = json();
  if (!NestingCheck(maxDepth).Take(text.data(), text.size())) {
    error = tooDeep;
    return false;
  }
  return Parse(text.begin(), text.end(), out, error);
}

bool ParseBoundedJson(RegularFileStream& file, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error) {
  out = json();
  NestingCheck nesting(maxDepth);
  bool deep = false;
  const char* piece = nullptr;
  size_t size = 0;
  while (!deep && file.Next(&piece, &size)) deep = !nesting.Take(piece, size);
  if (file.Error().empty() && deep) {
    error = tooDeep;
    return false;
  }
  file.Rewind();
  const bool parsed = file.Error().empty() && Parse(FileBytes(file), FileBytes(), out, error);
  if (!file.Error().empty()) {
    out = json();
    error = file.Error();
    return false;
  }
  return parsed;
}

}  // namespace kerbix_host
