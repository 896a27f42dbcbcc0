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
  void Clear() { values_.clear(); }
  size_t Size() const;

  // JSON: {"section": {"key": value}}; the JSON type of each value keeps its kind.
  bool Load(const std::string& path, std::string* error);
  bool Save(const std::string& path, std::string* error) const;

 private:
  std::map<std::string, std::map<std::string, Value>> values_;
};

}  // namespace kerbix_host
