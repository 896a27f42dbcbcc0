// The host's preference store: booleans, integers, reals and texts by section and key.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace kerbix_host {

class Preferences {
 public:
  using Value = std::variant<bool, int64_t, double, std::string>;

  void Set(const std::string& section, const std::string& key, Value value);
  std::optional<Value> Get(const std::string& section, const std::string& key) const;
  bool Remove(const std::string& section, const std::string& key);
  void Clear();
  size_t Size() const;

  // JSON: {"section": {"key": value}}; the JSON type of each value keeps its kind. Entries of
  // other kinds (and sections that are no objects) are kept as they stand and written back.
  // A missing file holds nothing; one that exists but cannot be read is an error.
  bool Load(const std::string& path, std::string* error);
  // The file is replaced as a whole (see ReplaceFile); a failure leaves the old one.
  bool Save(const std::string& path, std::string* error) const;
  // The same, on the file's text.
  bool Read(const std::string& text, std::string* error);
  std::string Text() const;

 private:
  std::map<std::string, std::map<std::string, Value>> values_;
  // What the host does not know, as JSON text: by section and key, and whole sections.
  std::map<std::string, std::map<std::string, std::string>> unknown_;
  std::map<std::string, std::string> unknownSections_;
};

}  // namespace kerbix_host
