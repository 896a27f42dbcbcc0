/*
 * Finds resource files in a bundle folder on disk, both directly under Contents/Resources and in
 * its .lproj subfolders. A general lookup tries the unlocalized file first, then the one
 * localization that best fits the user's preferred languages. The folder is read again on every
 * call, so nothing is cached. Failures come back as an empty string or an empty list, not as
 * exceptions from the file checks.
 */
#include "BundleResources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "PreferredLanguages.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLprojSuffix = ".lproj";

// The old long names some bundles still use for their localizations.
constexpr std::pair<const char*, const char*> kLongNames[] = {
    {"English", "en"}, {"French", "fr"},   {"German", "de"}, {"Italian", "it"},
    {"Spanish", "es"}, {"Japanese", "ja"}, {"Dutch", "nl"},
};

// Makes identifiers comparable: "German" becomes "de" and "zh_Hans" becomes "zh-hans". Long names
// match only in their exact case.
std::string Normalised(std::string id) {
  for (const auto& [name, code] : kLongNames)
    if (id == name) return code;
  for (char& c : id) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

std::string LanguageOf(const std::string& id) { return id.substr(0, id.find('-')); }

// Compares whole path components, so "a/../b" is caught while "a..b" passes.
bool Leaves(const std::string& name) {
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The type may come with or without its dot: "png" and ".png" give the same name.
std::string FileName(const std::string& name, const std::string& type) {
  if (type.empty()) return name;
  return name + (type[0] == '.' ? "" : ".") + type;
}

std::string ExistingFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) ? path.string() : std::string();
}

}  // namespace

std::optional<Bundle> Bundle::FromFolder(const std::string& path) {
  std::error_code error;
  if (path.empty() || !fs::is_directory(path, error)) return std::nullopt;
  return Bundle(path);
}

std::vector<std::string> Bundle::Localizations() const {
  std::vector<std::string> out;
  std::error_code error;
  for (fs::directory_iterator it(fs::path(fFolder) / "Contents" / "Resources", error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    // For "en.lproj" the stem is 8 - 6 = 2; a name no longer than the suffix gives 0 and is
    // skipped.
    size_t stem = name.size() - std::min(name.size(), std::string(kLprojSuffix).size());
    if (stem > 0 && name.compare(stem, std::string::npos, kLprojSuffix) == 0 && it->is_directory(error))
      out.push_back(name.substr(0, stem));
  }
  // Directory order is unspecified; sorting keeps the first match below the same between runs.
  std::sort(out.begin(), out.end());
  return out;
}

std::string Bundle::PreferredLocalization() const {
  std::vector<std::string> have = Localizations();
  if (have.empty()) return "";
  // The user's order outranks exactness: a loose match for the first language beats an exact one
  // for the second.
  for (const std::string& wanted : PreferredLanguages()) {
    std::string id = Normalised(wanted);
    for (const std::string& l : have)
      if (Normalised(l) == id) return l;
    // Only the part before the first hyphen counts here, so "en-GB" accepts "en" or "en_US".
    for (const std::string& l : have)
      if (LanguageOf(Normalised(l)) == LanguageOf(id)) return l;
  }
  // None of the user's languages: the bundle's development language, English. A bundle without
  // it has no texts of the user's: it shows its own texts, never those of some other language.
  for (const std::string& l : have)
    if (l == "en" || l == "English") return l;
  return "";
}

std::string Bundle::LocalizedResourcePath(const std::string& name, const std::string& type,
                                          const std::string& localization) const {
  if (name.empty() || Leaves(name) || localization.empty() || localization == "." || localization == ".." ||
      localization.find('/') != std::string::npos)
    return "";
  return ExistingFile(fs::path(fFolder) / "Contents" / "Resources" / (localization + kLprojSuffix) /
                      FileName(name, type));
}

std::string Bundle::ResourcePath(const std::string& name, const std::string& type) const {
  if (name.empty() || Leaves(name)) return "";
  std::string found = ExistingFile(fs::path(fFolder) / "Contents" / "Resources" / FileName(name, type));
  if (!found.empty()) return found;
  // Only this one localization is tried; a file it lacks is not sought in the others.
  std::string localization = PreferredLocalization();
  return localization.empty() ? "" : LocalizedResourcePath(name, type, localization);
}

}  // namespace platform
