// The line-type and material definition files: the factory files in the bundle's resources and
// the user's own files in the presets folder, and their merge with the enabled names.
#include <fcntl.h>
#include <sys/stat.h>

#include <boost/format.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "BoundedJson.h"
#include "CastUtils.h"
#include "CutPlugin.h"
#include "CutPreferences.h"
#include "FileReplace.h"
#include "Loc.h"
#include "Utilities.h"

namespace pt = boost::property_tree;
using Tree = CastUtils::Tree;

namespace {

// This is both the name of the group handed to callers and its key in the user's file. LoadCustom
// and SaveCustom must agree on it, as a file without this key counts as unreadable.
constexpr const char* kCustomGroup = "Custom";
// How many unreadable custom files are kept beside the user's file at most.
constexpr int kMaxSetAside = 100;

// What differs between the line-type and the material files.
template <class Record>
struct Definitions;

// The templates below are written once and take file names, messages and the enabled-names lookup
// from the specialization for their record type. A new record type needs every member given here.
template <>
struct Definitions<AIColorWrapper> {
  // Base names carry neither folder nor extension; DefinitionPath adds both.
  static constexpr const char* kFactoryFile = "CurveLayerDefinition";
  static constexpr const char* kCustomFile = "CustomLayerDefinition";
  static constexpr const char* kMissing =
      "The Line Type Definition file was not found, please re-install the Orbane Kerbix plug-in.";
  static constexpr const char* kCorrupt =
      "The Line Type Definition file seems corrupt and could not be read, please re-install the Orbane Kerbix "
      "plug-in.";
  static constexpr const char* kLongName = "The name of a line type can not be longer than 31 characters.";
  static constexpr const char* kNotWritten = "The custom layer file could not be written in the presets folder.";
  static constexpr const char* kKeptUnreadable = "The custom layer file could not be read and was kept as:";
  static constexpr const char* kNotSetAside =
      "The custom layer file could not be read, and it was not replaced, as it could not be set aside:";
  // Gives the two differently named preference calls one name, so that LoadAvailable can call
  // either through the record type.
  static void EnabledNames(const LineTypeGroup& group, std::vector<std::string>& names) {
    CutPreferences::LoadAvailableLayerNames(group, names);
  }
};

template <>
struct Definitions<MaterialWrapper> {
  static constexpr const char* kFactoryFile = "MaterialDefinition";
  static constexpr const char* kCustomFile = "CustomMaterialsDefinition";
  static constexpr const char* kMissing =
      "The Materials Definition file was not found, please re-install the Orbane Kerbix plug-in.";
  static constexpr const char* kCorrupt =
      "The Materials Definition file seems corrupt and could not be read, please re-install the Orbane Kerbix "
      "plug-in.";
  static constexpr const char* kLongName = "The name of a material can not be longer than 31 characters.";
  static constexpr const char* kNotWritten = "The custom materials file could not be written in the presets folder.";
  static constexpr const char* kKeptUnreadable = "The custom materials file could not be read and was kept as:";
  static constexpr const char* kNotSetAside =
      "The custom materials file could not be read, and it was not replaced, as it could not be set aside:";
  static void EnabledNames(const MaterialGroup& group, std::vector<std::string>& names) {
    CutPreferences::LoadAvailableMaterialNames(group, names);
  }
};

// Also builds the names of files set aside, so these keep the .json ending:
// "CustomLayerDefinition.unreadable" becomes "CustomLayerDefinition.unreadable.json" in the same
// folder.
std::string DefinitionPath(const std::string& folder, const char* baseName) {
  return (boost::format("%1%%2%%3%.json") % folder % "/" % baseName).str();
}

std::string ResourcesFolder() {
  CutPlugin* plugin = CutPlugin::GetCutPluginInstance();
  return plugin ? std::string(plugin->GetLocAndHelpFolder()) : std::string();
}

// Both loaders call this inside their try block, so a parse error and a missing key end in the
// same catch.
void ReadTree(const std::string& path, Tree& tree) { BoundedJson::ReadFile(path, tree); }

// An element of a definition file as the tree read it; what FromTree throws for one it cannot
// take (ptree_error, ai::Error) makes the file unreadable.
template <class Record>
Record ReadElement(const Tree& element) {
  Record record;
  CastUtils::FromTree(element, record);
  return record;
}

// The first count code points of a UTF-8 text.
std::string FirstCodePoints(const std::string& text, size_t count) {
  // Each round takes one leading byte and then its continuation bytes, those of the form 10xxxxxx,
  // so a character is never cut in half. For "aéb" and count 2 the cut falls after 3 bytes. A
  // shorter text comes back whole.
  size_t at = 0;
  for (size_t seen = 0; at < text.size() && seen < count; ++seen) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

// A name of exactly the maximum length still passes.
bool TooLong(const ai::UnicodeString& name) { return name.length() > CutPreferences::kMaxNameLength; }

// Groups are appended to what the caller passed in, and those read before an error stay there, so
// the list is meaningful only when the result is true. errorText is set only on failure.
template <class Record>
bool LoadFactory(const std::string& folder, std::vector<std::pair<std::string, std::vector<Record>>>& groups,
                 std::string& defaultGroup, std::string& errorText) {
  std::string path = DefinitionPath(folder, Definitions<Record>::kFactoryFile);
  if (!Utilities::PathExists(path)) {
    errorText = Definitions<Record>::kMissing;
    return false;
  }
  try {
    Tree tree;
    ReadTree(path, tree);
    // The tree keeps its members in file order, so the groups come out in that order, each under
    // its member name. A group whose names were all too long is still added, empty.
    for (const auto& member : tree.get_child("Groups")) {
      std::vector<Record> records;
      for (const auto& element : member.second) {
        Record record = ReadElement<Record>(element.second);
        // No list of the product holds a longer name; the custom files drop them alike.
        if (!TooLong(record.name)) records.push_back(record);
      }
      groups.emplace_back(member.first, records);
    }
    // The default group is required: without it get throws and the file is reported as corrupt,
    // although its groups were read.
    defaultGroup = tree.get<std::string>("Default");
    return true;
  } catch (const pt::ptree_error&) {
  } catch (const ai::Error&) {
  }
  // Reached only through one of the empty catch blocks above.
  errorText = Definitions<Record>::kCorrupt;
  return false;
}

// False covers a missing folder, a missing file and an unreadable one alike; HasCustom tells
// whether something stands at the path. After an error the group may hold the records read up to
// that point.
template <class Record>
bool LoadCustom(std::pair<std::string, std::vector<Record>>& group, bool skipLongNames) {
  std::string folder = CutPreferences::GetDefaultPresetsFolder();
  if (folder.empty()) return false;
  // Reset before the file is looked for, so that a user without a file gets an empty group with
  // the right name.
  group = {kCustomGroup, {}};
  std::string path = DefinitionPath(folder, Definitions<Record>::kCustomFile);
  if (!Utilities::PathExists(path)) return false;
  try {
    Tree tree;
    ReadTree(path, tree);
    for (const auto& element : tree.get_child("Groups").get_child(kCustomGroup)) {
      Record record = ReadElement<Record>(element.second);
      if (TooLong(record.name)) {
        // A caller that only needs usable records drops long names silently; otherwise the user is
        // warned once for each such record and the name is shortened.
        if (skipLongNames) continue;
        Utilities::ShowWarningMessage(LocTranslate(Definitions<Record>::kLongName));
        // 28 code points and three dots make 31, the limit the warning states. A name of 40
        // letters keeps its first 28.
        record.name = ai::UnicodeString(FirstCodePoints(record.name.as_UTF8(), 28) + "...");
      }
      group.second.push_back(record);
    }
    return true;
  } catch (const pt::ptree_error&) {
  } catch (const ai::Error&) {
  }
  return false;
}

// Whether anything stands where the user's file goes: a file, readable or not, or a link.
template <class Record>
bool HasCustom() {
  std::string folder = CutPreferences::GetDefaultPresetsFolder();
  // lstat looks at the link itself, so a link whose target is gone still counts as something in
  // the way.
  struct stat st {};
  return !folder.empty() && lstat(DefinitionPath(folder, Definitions<Record>::kCustomFile).c_str(), &st) == 0;
}

// Moves the user's unreadable file to a free name beside it that says what it is, never over
// another file, and tells the user where it went.
template <class Record>
bool SetAsideCustom() {
  std::string folder = CutPreferences::GetDefaultPresetsFolder();
  if (folder.empty()) return false;
  const std::string path = DefinitionPath(folder, Definitions<Record>::kCustomFile);
  // The first name has no number: n 1 gives ".unreadable" and n 2 gives ".unreadable-2".
  auto keptName = [&](int n) {
    std::string suffix = n == 1 ? ".unreadable" : ".unreadable-" + std::to_string(n);
    return DefinitionPath(folder, (std::string(Definitions<Record>::kCustomFile) + suffix).c_str());
  };
  // Stays empty when the loop runs out of names, which is how that case is told from a system
  // error below.
  std::string cause;
  for (int n = 1; n <= kMaxSetAside; ++n) {
    std::string kept = keptName(n);
    // The flag makes the check for an existing file and the move one step, so a file that appears
    // in between is not overwritten.
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0) {
      std::string message = LocTranslate(Definitions<Record>::kKeptUnreadable);
      Utilities::ShowWarningMessage((message + " " + kept).c_str());
      return true;
    }
    // A taken name only means trying the next number. With other errors a new name is not tried,
    // and errno is turned into text before another call can change it.
    if (errno != EEXIST) {
      cause = std::strerror(errno);
      break;
    }
  }
  // The folder is not at fault when every name for a kept file is taken: the user is told which.
  if (cause.empty())
    cause = "the presets folder holds " + std::to_string(kMaxSetAside) + " of them already (" + keptName(1) + " to " +
            keptName(kMaxSetAside) + ")";
  std::string message = LocTranslate(Definitions<Record>::kNotSetAside);
  Utilities::ShowWarningMessage((message + " " + cause + ".").c_str());
  return false;
}

// Whatever stands at the path is not examined first, so an unreadable file worth keeping must be
// set aside before saving.
template <class Record>
bool SaveCustom(const std::pair<std::string, std::vector<Record>>& group) {
  std::string folder = CutPreferences::GetDefaultPresetsFolder();
  if (folder.empty()) {
    Utilities::ShowWarningMessage(LocTranslate("The presets folder does not exist."));
    return false;
  }
  bool saved = false;
  try {
    Tree tree;
    tree.put("Version", "1");
    Tree elements;
    for (const Record& record : group.second) {
      Tree element;
      CastUtils::ToTree(record, element);
      // Children with an empty key are how a property tree represents a JSON array; LoadCustom
      // walks them in the same order.
      elements.push_back(std::make_pair(std::string(), element));
    }
    Tree groups;
    // The group's own name is not written; the records go under the fixed key whatever group.first
    // says.
    groups.add_child(kCustomGroup, elements);
    tree.add_child("Groups", groups);
    saved = kerbix_sdk::ReplaceFile(DefinitionPath(folder, Definitions<Record>::kCustomFile), CastUtils::ToJson(tree),
                                    nullptr);
  } catch (const pt::ptree_error&) {
  } catch (const ai::Error&) {
  }
  // An exception leaves saved false, so a failed conversion and a failed write share this one
  // warning.
  if (!saved) Utilities::ShowWarningMessage(LocTranslate(Definitions<Record>::kNotWritten));
  return saved;
}

// Factory groups come first and the custom group last, which decides who wins when two records
// have the same name. Without a readable factory file there is no list at all, not even the custom
// part, and the error text is dropped.
template <class Record>
bool LoadAvailable(std::vector<Record>& records) {
  records.clear();
  std::vector<std::pair<std::string, std::vector<Record>>> groups;
  std::string defaultGroup, errorText;
  if (!LoadFactory(ResourcesFolder(), groups, defaultGroup, errorText)) return false;
  std::pair<std::string, std::vector<Record>> custom;
  // A missing or unreadable custom file is no failure here: the list then holds factory records
  // only.
  if (LoadCustom(custom, true)) groups.push_back(custom);
  std::set<std::string> taken;
  for (const auto& group : groups) {
    std::vector<std::string> enabledList;
    Definitions<Record>::EnabledNames(group, enabledList);
    std::set<std::string> enabled(enabledList.begin(), enabledList.end());
    // Taken by value, because the name may be replaced by its translation while the group stays
    // unchanged.
    for (Record record : group.second) {
      std::string name = record.name.as_UTF8();
      // Enabled names are matched against the name as the file has it, so this must come before
      // the translation.
      if (!enabled.count(name)) continue;
      if (group.first == CutPreferences::kStandardGroup) {
        // A translation too long for the lists keeps the factory's own name.
        ai::UnicodeString translated(LocTranslate(name.c_str()));
        if (!TooLong(translated)) {
          record.name = translated;
          // Duplicates are judged by the name shown. If "Cut" is translated to "Schneiden", a
          // later custom record called "Schneiden" is dropped.
          name = translated.as_UTF8();
        }
      }
      // insert reports false for a name already taken, so the first record with it stays.
      if (taken.insert(name).second) records.push_back(record);
    }
  }
  return true;
}

}  // namespace

// The record type follows from the groups argument, so this and the material version differ only
// in their signatures.
bool CutPreferences::LoadCurveLayerDefinitions(std::vector<LineTypeGroup>& groups, std::string& defaultGroup,
                                               std::string& errorText) {
  return LoadFactory(ResourcesFolder(), groups, defaultGroup, errorText);
}

bool CutPreferences::LoadMaterialDefinitions(std::vector<MaterialGroup>& groups, std::string& defaultGroup,
                                             std::string& errorText) {
  return LoadFactory(ResourcesFolder(), groups, defaultGroup, errorText);
}

// Reads from the folder given instead of the plug-in's resources, with the same checks and error
// texts.
bool CutPreferences::LoadCurveLayerDefinitions(const std::string& folder, std::vector<LineTypeGroup>& groups,
                                               std::string& defaultGroup, std::string& errorText) {
  return LoadFactory(folder, groups, defaultGroup, errorText);
}

bool CutPreferences::LoadMaterialDefinitions(const std::string& folder, std::vector<MaterialGroup>& groups,
                                             std::string& defaultGroup, std::string& errorText) {
  return LoadFactory(folder, groups, defaultGroup, errorText);
}

bool CutPreferences::LoadCustomerLayerDefinitions(LineTypeGroup& group, bool skipLongNames) {
  return LoadCustom(group, skipLongNames);
}

bool CutPreferences::LoadCustomerMaterialDefinitions(MaterialGroup& group, bool skipLongNames) {
  return LoadCustom(group, skipLongNames);
}

bool CutPreferences::SaveCustomerLayerDefinitions(const LineTypeGroup& group) { return SaveCustom(group); }

bool CutPreferences::SaveCustomerMaterialDefinitions(const MaterialGroup& group) { return SaveCustom(group); }

bool CutPreferences::LoadAvailableCurveLayers(std::vector<AIColorWrapper>& records) { return LoadAvailable(records); }

bool CutPreferences::LoadAvailableMaterials(std::vector<MaterialWrapper>& records) { return LoadAvailable(records); }

// No argument reveals the record type here, so it is named explicitly, as in the functions below.
bool CutPreferences::HasCustomerLayerDefinitions() { return HasCustom<AIColorWrapper>(); }

bool CutPreferences::HasCustomerMaterialDefinitions() { return HasCustom<MaterialWrapper>(); }

bool CutPreferences::SetAsideCustomerLayerDefinitions() { return SetAsideCustom<AIColorWrapper>(); }

bool CutPreferences::SetAsideCustomerMaterialDefinitions() { return SetAsideCustom<MaterialWrapper>(); }
