#include "CutPreferences.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "AIPreference.h"
#include "CutXMP.h"
#include "Loc.h"
#include "Qel_AIUtilities.h"
#include "SuitePointers.h"
#include "Utilities.h"

namespace {

constexpr const char* kMaterialSizeKey = "MaterialSize";
constexpr const char* kSelectedToolKey = "SelectedTool";
constexpr const char* kSizeKey = "Size";
constexpr const char* kStrokeWeightKey = "StrokeWeight";
constexpr const char* kSliderValueKey = "sliderrealvalue";
constexpr const char* kShapeKey = "Shape";
constexpr const char* kActionKey = "Action";
constexpr const char* kPresetsFolderName = "/Kerbix";
constexpr const char* kDocumentYes = "Yes";
constexpr const char* kDocumentNo = "No";
// The first read of a stored list; a longer one is read again with room for the whole of it.
constexpr size_t kFirstNameListBuffer = 4096;

// Reads leave the default in place when the key is missing or cannot be read.
void ReadBoolean(const char* key, bool& value) {
  AIBoolean stored = value;
  if (sAIPreference && sAIPreference->GetBooleanPreference(CutPreferences::kSection, key, &stored) == kSPNoError)
    value = stored != 0;
}

void ReadReal(const char* key, double& value) {
  AIReal stored = value;
  if (sAIPreference && sAIPreference->GetRealPreference(CutPreferences::kSection, key, &stored) == kSPNoError)
    value = stored;
}

void ReadInteger(const char* key, int32_t& value) {
  int32_t stored = value;
  if (sAIPreference && sAIPreference->GetIntegerPreference(CutPreferences::kSection, key, &stored) == kSPNoError)
    value = stored;
}

// Shape and action are stored as their code plus one.
int32_t ReadCode(const char* key, int32_t code) {
  int32_t stored = code + 1;
  ReadInteger(key, stored);
  // The lowest integer has no code below it: such a value is no code of ours.
  if (stored == INT32_MIN) return code;
  return stored - 1;
}

void WriteReal(const char* key, double value) {
  if (sAIPreference) sAIPreference->PutRealPreference(CutPreferences::kSection, key, value);
}

void WriteInteger(const char* key, int32_t value) {
  if (sAIPreference) sAIPreference->PutIntegerPreference(CutPreferences::kSection, key, value);
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> names;
  size_t begin = 0;
  for (;;) {
    size_t bar = text.find(CutPreferences::kNameSeparator, begin);
    names.push_back(text.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin));
    if (bar == std::string::npos) return names;
    begin = bar + 1;
  }
}

enum class StoredList { kRead, kAbsent, kUnreadable };

// The whole of a stored list, up to CutPreferences::kMaxNameListBytes. Unreadable: a value is
// stored but is no text, or is longer. The store answers only whether a text fits, so the buffer
// grows until it does.
StoredList ReadNameList(const char* section, const char* key, std::string& text) {
  text.clear();
  if (!sAIPreference) return StoredList::kAbsent;
  for (size_t size = kFirstNameListBuffer;; size = std::min(size * 2, CutPreferences::kMaxNameListBytes + 1)) {
    std::vector<char> buffer(size, 0);
    AIErr err = sAIPreference->GetStringPreference(section, key, buffer.data(), buffer.size());
    if (err == kSPNoError) {
      text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
      return StoredList::kRead;
    }
    if (err == kSPNotFoundError) return StoredList::kAbsent;
    if (err != kSPBufferTooSmallError || size > CutPreferences::kMaxNameListBytes) return StoredList::kUnreadable;
  }
}

template <class Record>
bool LoadEnabledNames(const char* section, const std::pair<std::string, std::vector<Record>>& group,
                      std::vector<std::string>& names) {
  names.clear();
  std::string stored;
  const StoredList list = ReadNameList(section, group.first.c_str(), stored);
  if (list == StoredList::kRead) {
    // An empty text enables nothing of the group.
    if (!stored.empty()) names = Split(stored);
    return true;
  }
  // Nothing stored (or a list that cannot be read): the factory's "Standard" group is enabled
  // whole. Its names are taken as they are, not joined and split again: a name holding the
  // separator would otherwise come back as pieces that match no line type, and that one would
  // start disabled.
  if (group.first == CutPreferences::kStandardGroup) {
    for (const Record& record : group.second) {
      try {
        names.push_back(record.name.as_UTF8());
      } catch (const ai::Error&) {
        // A name the host cannot give back is no name to enable.
      }
    }
  }
  return list == StoredList::kAbsent;
}

bool SaveEnabledNames(const char* section, const std::string& groupName, const std::vector<std::string>& names) {
  std::string joined;
  std::string refused;
  bool first = true;
  for (const std::string& name : names) {
    // The separator inside a name would split it into others when the list is read back.
    if (name.find(CutPreferences::kNameSeparator) != std::string::npos) {
      refused += refused.empty() ? "\"" + name + "\"" : ", \"" + name + "\"";
      continue;
    }
    if (!first) joined += CutPreferences::kNameSeparator;
    joined += name;
    first = false;
  }
  if (!refused.empty()) {
    std::string message = LocTranslate("These names contain a vertical bar (|) and were not stored as enabled:");
    Utilities::ShowWarningMessage((message + " " + refused).c_str());
  }
  // A list the reader would not take back would enable the group's default at the next start:
  // what was stored before stays.
  if (joined.size() > CutPreferences::kMaxNameListBytes) {
    std::string message = LocTranslate("The list of enabled names is too long to be stored for the group:");
    Utilities::ShowWarningMessage((message + " \"" + groupName + "\"").c_str());
    return false;
  }
  bool stored = sAIPreference && sAIPreference->PutStringPreference(section, groupName.c_str(), joined.c_str()) == kSPNoError;
  return stored && refused.empty();
}

// The document's "MaterialSize"; empty when absent.
std::string DocumentMaterialSize() {
  std::string value;
  return CutXMP::ReadDocumentProperty(CutXMP::kMaterialSize, value) ? value : std::string();
}

}  // namespace

bool CutPreferences::LoadMaterialSize() {
  bool fromArtboard = false;
  ReadBoolean(kMaterialSizeKey, fromArtboard);
  return fromArtboard;
}

void CutPreferences::SaveMaterialSize(bool fromArtboard) {
  if (sAIPreference) sAIPreference->PutBooleanPreference(kSection, kMaterialSizeKey, fromArtboard);
}

void CutPreferences::WriteDocumentMaterialSize(bool fromArtboard) {
  if (ExistsDocumentMaterialSize() && ReadDocumentMaterialSize() == fromArtboard) return;
  CutXMP::WriteDocumentProperty(CutXMP::kMaterialSize, fromArtboard ? kDocumentYes : kDocumentNo);
}

bool CutPreferences::ReadDocumentMaterialSize() { return DocumentMaterialSize() == kDocumentYes; }

bool CutPreferences::ExistsDocumentMaterialSize() {
  std::string value = DocumentMaterialSize();
  return value == kDocumentYes || value == kDocumentNo;
}

RegmarkShape CutPreferences::LoadSelectedTool() {
  int32_t index = kRegmarkRound;
  ReadInteger(kSelectedToolKey, index);
  // Only the two tools' indexes mean a tool; anything else is the first tool's.
  return index == kRegmarkCross ? kRegmarkCross : kRegmarkRound;
}

void CutPreferences::SaveSelectedTool(RegmarkShape shape) { WriteInteger(kSelectedToolKey, shape); }

void CutPreferences::LoadOption(CutOption& option) {
  ReadReal(kSizeKey, option.size);
  ReadReal(kStrokeWeightKey, option.strokeWeight);
  double slider = CutOption::kDefaultSliderValue;
  ReadReal(kSliderValueKey, slider);
  // A slider value lies between 0 and 1; anything else (or no number at all) is not one.
  if (!(slider >= 0 && slider <= 1)) slider = CutOption::kDefaultSliderValue;
  option.quantity = Utilities::SliderValueToQuantity(slider);
  option.shape = static_cast<RegmarkShape>(ReadCode(kShapeKey, option.shape));
  option.action = ReadCode(kActionKey, option.action);
}

void CutPreferences::SaveOption(const CutOption& option) {
  WriteReal(kSizeKey, option.size);
  WriteReal(kStrokeWeightKey, option.strokeWeight);
  WriteReal(kSliderValueKey, Utilities::QuantityToSliderValue(option.quantity));
  WriteInteger(kShapeKey, option.shape + 1);
  WriteInteger(kActionKey, option.action + 1);
}

bool CutPreferences::LoadAvailableLayerNames(const LineTypeGroup& group, std::vector<std::string>& names) {
  return LoadEnabledNames(kLineTypesSection, group, names);
}

bool CutPreferences::LoadAvailableMaterialNames(const MaterialGroup& group, std::vector<std::string>& names) {
  return LoadEnabledNames(kMaterialsSection, group, names);
}

bool CutPreferences::SaveAvailableLayerNames(const std::string& groupName, const std::vector<std::string>& names) {
  return SaveEnabledNames(kLineTypesSection, groupName, names);
}

bool CutPreferences::SaveAvailableMaterialNames(const std::string& groupName, const std::vector<std::string>& names) {
  return SaveEnabledNames(kMaterialsSection, groupName, names);
}

std::string CutPreferences::GetDefaultPresetsFolder() {
  std::string shared = Qel_AIUtilities::GetSharedUserFolder();
  if (shared.empty()) return std::string();
  std::string folder = shared + kPresetsFolderName;
  if (Utilities::PathExists(folder) || Utilities::MakeDirectory(folder)) return folder;
  return std::string();
}
