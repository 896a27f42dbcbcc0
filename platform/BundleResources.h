// Bundles and their resources: the stand-in for the system's bundle lookup. A bundle is a folder
// with "Contents/Resources"; its localizations are the folders "<localization>.lproj" there.
//
// A resource is named by its name and type (the extension, with or without its dot; empty when
// the name holds it). A lookup for a localization searches "Contents/Resources/<localization>.lproj"
// only. The bundle's own choice searches "Contents/Resources" first and then the folder of the
// localization it prefers: the first of the user's preferred languages (PreferredLanguages.h) it
// has, exactly or by language ("pt-PT" takes "pt" or "pt_BR"), else "en" or "English", else none
// (a resource only in another language's folder is not found). Names with a ".." component and localizations holding "/" find nothing, so
// that no lookup leaves the bundle's resources.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Bundle {
 public:
  // The bundle of the folder at path; none when there is no folder there.
  static std::optional<Bundle> FromFolder(const std::string& path);

  const std::string& Folder() const { return fFolder; }
  // The names of its localizations, sorted.
  std::vector<std::string> Localizations() const;
  // The localization it chooses for the user's preferred languages; empty when it has none of
  // them and no English one.
  std::string PreferredLocalization() const;

  // The path of the resource in the localization's folder; empty when it is not there.
  std::string LocalizedResourcePath(const std::string& name, const std::string& type,
                                    const std::string& localization) const;
  // The path of the resource by the bundle's own choice; empty when it is not there.
  std::string ResourcePath(const std::string& name, const std::string& type) const;

 private:
  explicit Bundle(std::string folder) : fFolder(std::move(folder)) {}
  std::string fFolder;
};

}  // namespace platform
