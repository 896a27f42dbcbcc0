/*
 * Keeps typed values in a two-level map, section then key, and carries them to and from a JSON
 * file whose top-level object holds one object for each section. Load passes what it parses
 * through Set, so it adds to or overwrites what is in memory instead of replacing it, while Save
 * writes the whole map.
 */
#include "kerbix/Preferences.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace kerbix_host {

void Preferences::Set(const std::string& section, const std::string& key, Value value) {
  values_[section][key] = std::move(value);
}

std::optional<Preferences::Value> Preferences::Get(const std::string& section, const std::string& key) const {
  auto s = values_.find(section);
  if (s == values_.end()) return std::nullopt;
  auto k = s->second.find(key);
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

// Removing the last key leaves its empty section in the map, and Save still writes that as {}.
bool Preferences::Remove(const std::string& section, const std::string& key) {
  auto s = values_.find(section);
  return s != values_.end() && s->second.erase(key) > 0;
}

size_t Preferences::Size() const {
  size_t n = 0;
  for (const auto& s : values_) n += s.second.size();
  return n;
}

bool Preferences::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) return true;  // no file yet: nothing stored
  nlohmann::json doc;
  // Parsing ends before the first Set, so a broken file changes nothing. An empty file is a parse
  // error, unlike an absent one.
  try {
    in >> doc;
  } catch (const std::exception& e) {
    if (error) *error = "preferences " + path + ": " + e.what();
    return false;
  }
  if (!doc.is_object()) {
    if (error) *error = "preferences " + path + ": not a JSON object";
    return false;
  }
  for (auto& [section, keys] : doc.items()) {
    if (!keys.is_object()) continue;
    for (auto& [key, v] : keys.items()) {
      // The JSON type decides the stored one: 3 becomes an int64_t, 3.0 a double. Nulls, arrays
      // and nested objects are skipped.
      if (v.is_boolean()) Set(section, key, v.get<bool>());
      else if (v.is_number_integer()) Set(section, key, v.get<int64_t>());
      else if (v.is_number_float()) Set(section, key, v.get<double>());
      else if (v.is_string()) Set(section, key, v.get<std::string>());
    }
  }
  return true;
}

bool Preferences::Save(const std::string& path, std::string* error) const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [section, keys] : values_) {
    nlohmann::json& s = doc[section];
    s = nlohmann::json::object();
    for (const auto& [key, value] : keys) std::visit([&](const auto& v) { s[key] = v; }, value);
  }
  std::ofstream out(path);
  if (!out) {
    if (error) *error = "cannot write preferences " + path;
    return false;
  }
  out << doc.dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace kerbix_host
