// JSON read from outside the host with its nesting bounded while it is parsed, so that no input
// drives a recursion (the parser's, a dump's, a reader's) deeper than the reader allows.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "kerbix/HostFiles.h"

namespace kerbix_host {

// Builds the same value as the library's own parser, from the parser's events. A reader of a large
// text may take values as soon as each is complete instead (Complete), so that the text's whole
// tree is never held. Depths count the objects and arrays open: 1 inside the outermost one.
class JsonTreeBuilder {
 public:
  using json = nlohmann::ordered_json;

  explicit JsonTreeBuilder(json& root) : root_(root) {}
  virtual ~JsonTreeBuilder() = default;
  json& Root() { return root_; }

  // The parser's events.
  bool null() { return Put(json(nullptr)); }
  bool boolean(bool value) { return Put(json(value)); }
  bool number_integer(json::number_integer_t value) { return Put(json(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(json(value)); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Put(json(value)); }
  bool string(json::string_t& value) { return Put(json(std::move(value))); }
  bool binary(json::binary_t& value) { return Put(json(std::move(value))); }
  bool start_object(std::size_t) { return Start(true); }
  bool start_array(std::size_t) { return Start(false); }
  bool key(json::string_t& key);
  bool end_object();
  bool end_array();
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    throw error;
  }

 protected:
  // A member's key, read in the object open at depth.
  virtual void Keyed(size_t /*depth*/, const std::string& /*key*/) {}
  // An object or an array has opened, the one at depth.
  virtual void Started(size_t /*depth*/, bool /*object*/) {}
  // A value is complete, to go into the object or array open at depth (0: it is the whole text).
  // True when the reader has taken it: it is then left out of the tree.
  virtual bool Complete(size_t /*depth*/, json& /*value*/) { return false; }
  // The members that the object open at depth holds so far, copied.
  json MembersSoFar(size_t depth) const;

 private:
  struct Level {
    bool object = false;
    std::string key;
    std::vector<std::pair<std::string, json>> members;
    std::vector<json> items;
  };

  bool Start(bool object);
  bool Put(json&& value);

  json& root_;
  std::vector<Level> levels_;  // the open objects and arrays, outermost first, and spare ones
  size_t depth_ = 0;
};

// What the first pass over a text tells of its outline: the keys of the outermost object in their
// order, and those of each object in the array that is the value of its member listKey. Keys are
// as spelled in the text; plain is false when one of them holds an escape.
struct JsonOutline {
  std::string listKey;
  bool plain = true;
  bool rootIsObject = false;
  std::vector<std::string> rootKeys;
  std::vector<std::vector<std::string>> itemKeys;
};

// False with the reason in error when text is not JSON or nests objects and arrays deeper than
// maxDepth; tooDeep is the reason given for the latter.
bool ParseBoundedJson(const std::string& text, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error);
// The same from an open file, read twice and never held whole; a failed read gives the file's error.
bool ParseBoundedJson(RegularFileStream& file, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error);
// The same through a builder of the caller's, its root left null when the text is refused. When
// outline is given, the first pass fills it before the parser starts, for the builder to consult.
bool ParseBoundedJson(const std::string& text, size_t maxDepth, const std::string& tooDeep,
                      JsonTreeBuilder& builder, JsonOutline* outline, std::string& error);
bool ParseBoundedJson(RegularFileStream& file, size_t maxDepth, const std::string& tooDeep,
                      JsonTreeBuilder& builder, JsonOutline* outline, std::string& error);

// The first pass alone, for a parser of another library: false when the text nests objects and
// arrays deeper than maxDepth; the outline filled when given. The file is read to its end (or its
// failed read) and left there.
bool JsonNestsWithin(const std::string& text, size_t maxDepth, JsonOutline* outline);
bool JsonNestsWithin(RegularFileStream& file, size_t maxDepth, JsonOutline* outline);

}  // namespace kerbix_host
