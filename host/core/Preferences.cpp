/*
 * Stores typed values by section and key and carries them to and from JSON text. Read sorts
 * entries into values_ for the types it knows, unknown_ for other entries of a section, and
 * unknownSections_ for top-level entries that are not objects, the last two as JSON text. Text
 * joins the three again, so loading and saving does not lose entries the store has no type for.
 */
#include "kerbix/Preferences.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "kerbix/BoundedJson.h"
#include "kerbix/HostFiles.h"

namespace kerbix_host {
namespace {

using json = nlohmann::ordered_json;

// Preferences are flat: anything nested deeper is not ours and is kept only up to this depth.
constexpr size_t kMaxDepth = 64;

// Finds an integer written beyond 64 bits, which the parser turns into a real: stored so, it
// would come back rewritten and rounded.
class WideIntegerFinder : public nlohmann::json_sax<json> {
 public:
  std::string found;  // where, and the number as written

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t& text) override {
    // The text is the number as written: 18446744073709551616 has no point or exponent and is
    // caught, while 2.0 and 1e3 pass. Returning false ends the parse at the first find.
    if (text.find_first_of(".eE") == std::string::npos) {
      std::string where;
      // For a number in {"a": {"b": [...]}} this gives "a" / "b" / "[]".
      for (const std::string& key : path_) where += (where.empty() ? "" : " / ") + ("\"" + key + "\"");
      found = (where.empty() ? "" : where + ": ") + text;
      return false;
    }
    return true;
  }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    // A slot for the member's name, which key() overwrites at each member, so the path holds one
    // entry for each open level.
    path_.emplace_back();
    return true;
  }
  bool key(string_t& name) override {
    path_.back() = name;
    return true;
  }
  bool end_object() override {
    path_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    path_.emplace_back("[]");
    return true;
  }
  bool end_array() override {
    path_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  std::vector<std::string> path_;
};

}  // namespace

void Preferences::Set(const std::string& section, const std::string& key, Value value) {
  values_[section][key] = std::move(value);
  auto s = unknown_.find(section);
  // A text kept from the file for this key is now out of date.
  if (s != unknown_.end()) s->second.erase(key);
}

std::optional<Preferences::Value> Preferences::Get(const std::string& section, const std::string& key) const {
  auto s = values_.find(section);
  if (s == values_.end()) return std::nullopt;
  auto k = s->second.find(key);
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

// The result tells only of typed values: a key kept as unknown text is erased too, but gives false
// by itself. A section stays when its last key goes, and Text then writes it as an empty object.
bool Preferences::Remove(const std::string& section, const std::string& key) {
  auto u = unknown_.find(section);
  if (u != unknown_.end()) u->second.erase(key);
  auto s = values_.find(section);
  return s != values_.end() && s->second.erase(key) > 0;
}

void Preferences::Clear() {
  values_.clear();
  unknown_.clear();
  unknownSections_.clear();
}

// Counts typed values only, not the texts kept for unknown entries.
size_t Preferences::Size() const {
  size_t n = 0;
  for (const auto& s : values_) n += s.second.size();
  return n;
}

bool Preferences::Load(const std::string& path, std::string* error) {
  struct stat st {};
  // Only a missing file is taken as empty; after any other failure of stat, ReadRegularFile tries
  // the path and reports what is wrong.
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return true;  // no file yet: nothing stored
  std::string text, problem;
  if (!ReadRegularFile(path, text, &problem)) {
    if (error) *error = "preferences: " + problem;
    return false;
  }
  if (!Read(text, &problem)) {
    if (error) *error = "preferences " + path + ": " + problem;
    return false;
  }
  return true;
}

// The checks all come before the first change, so a refused text leaves the store as it was.
// Accepted entries are added to those already held, as nothing is cleared here.
bool Preferences::Read(const std::string& text, std::string* error) {
  json doc;
  std::string problem;
  if (!ParseBoundedJson(text, kMaxDepth, "nested too deep", doc, problem)) {
    if (error) *error = problem;
    return false;
  }
  if (!doc.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  WideIntegerFinder wide;
  // A second pass over the same text, because in doc such an integer is already a real and looks
  // like any other. The result is not needed: found tells whether the pass stopped at one.
  json::sax_parse(text, &wide);
  if (!wide.found.empty()) {
    if (error) *error = "an integer beyond 64 bits cannot be kept as written: " + wide.found;
    return false;
  }
  for (auto& [section, keys] : doc.items()) {
    if (!keys.is_object()) {
      unknownSections_[section] = keys.dump();
      continue;
    }
    for (auto& [key, v] : keys.items()) {
      // The order matters: is_number_integer is true for unsigned numbers too, so those too large
      // for int64_t must be caught before it. 9223372036854775808 is kept as text, while
      // 9223372036854775807 is stored as an integer.
      if (v.is_boolean()) Set(section, key, v.get<bool>());
      else if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        unknown_[section][key] = v.dump();
      else if (v.is_number_integer()) Set(section, key, v.get<int64_t>());
      else if (v.is_number_float()) Set(section, key, v.get<double>());
      else if (v.is_string()) Set(section, key, v.get<std::string>());
      else unknown_[section][key] = v.dump();
    }
  }
  return true;
}

std::string Preferences::Text() const {
  json doc = json::object();
  // A section that has since been given keys is written as an object below, and its old text is
  // dropped.
  for (const auto& [section, text] : unknownSections_)
    if (!values_.count(section) && !unknown_.count(section)) doc[section] = json::parse(text);
  for (const auto& [section, keys] : unknown_) {
    json& s = doc[section];
    // A new member starts as null; this keeps a section whose unknown keys are all gone an object.
    s = json::object();
    for (const auto& [key, text] : keys) s[key] = json::parse(text);
  }
  for (const auto& [section, keys] : values_) {
    json& s = doc[section];
    // The section may already hold its unknown keys, which have to stay; only a new, null member
    // is made an object.
    if (!s.is_object()) s = json::object();
    // Reals that are not finite have no JSON form.
    for (const auto& entry : keys) {
      const double* real = std::get_if<double>(&entry.second);
      if (real && !std::isfinite(*real)) continue;
      std::visit([&](const auto& v) { s[entry.first] = v; }, entry.second);
    }
  }
  // Texts the plug-in stored are written as they are; bytes that are no UTF-8 would stop the dump.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Preferences::Save(const std::string& path, std::string* error) const {
  std::string problem;
  if (ReplaceFile(path, Text(), &problem)) return true;
  if (error) *error = "preferences not saved: " + problem;
  return false;
}

}  // namespace kerbix_host
