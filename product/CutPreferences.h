// The product's settings in the host's preference store: the material-size choice, the
// register-mark options and tool, the enabled line types and materials of each group, and the
// presets folder of the user's own definitions. Every key the product stores is named here.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "AIColorWrapper.h"
#include "CutOption.h"
#include "MaterialWrapper.h"

// A group of definitions: its name (UTF-8) and its records in order.
typedef std::pair<std::string, std::vector<AIColorWrapper>> LineTypeGroup;
typedef std::pair<std::string, std::vector<MaterialWrapper>> MaterialGroup;

class CutPreferences {
 public:
  static constexpr const char* kSection = "Kerbix";
  static constexpr const char* kLineTypesSection = "Kerbix/Line Types";
  static constexpr const char* kMaterialsSection = "Kerbix/Materials";
  // The factory group whose entries are enabled until the user says otherwise.
  static constexpr const char* kStandardGroup = "Standard";
  // Joins the names of a stored list; a name holding it cannot be stored.
  static constexpr char kNameSeparator = '|';

  static bool LoadMaterialSize();
  static void SaveMaterialSize(bool fromArtboard);

  // The index of the register-mark tool last chosen; 0 (round) for anything but a stored 1.
  static RegmarkShape LoadSelectedTool();
  static void SaveSelectedTool(RegmarkShape shape);

  // The option's current values stand for missing keys.
  static void LoadOption(CutOption& option);
  static void SaveOption(const CutOption& option);

  // The enabled names of the group (UTF-8); without a stored list all of "Standard" and none of
  // any other group.
  static void LoadAvailableLayerNames(const LineTypeGroup& group, std::vector<std::string>& names);
  static void LoadAvailableMaterialNames(const MaterialGroup& group, std::vector<std::string>& names);
  // Stores the list of enabled names; a name holding the separator is left out with a warning.
  // True when every name was stored.
  static bool SaveAvailableLayerNames(const std::string& groupName, const std::vector<std::string>& names);
  static bool SaveAvailableMaterialNames(const std::string& groupName, const std::vector<std::string>& names);

  // The folder of the user's own definitions, made when missing; empty when there is none.
  static std::string GetDefaultPresetsFolder();
};
