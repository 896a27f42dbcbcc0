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
  // The export palette's last print and cut folders ("ExportJobPrintFolder", "ExportJobCutFolder").
  static constexpr const char* kExportSection = "Orbane Kerbix";
  // The factory group whose entries are enabled until the user says otherwise.
  static constexpr const char* kStandardGroup = "Standard";
  // Joins the names of a stored list; a name holding it cannot be stored.
  static constexpr char kNameSeparator = '|';

  static bool LoadMaterialSize();
  static void SaveMaterialSize(bool fromArtboard);
  // The same choice recorded in the current document ("MaterialSize" "Yes" or "No" in its XMP);
  // writing the value it already holds leaves the packet alone.
  static void WriteDocumentMaterialSize(bool fromArtboard);
  static bool ReadDocumentMaterialSize();
  static bool ExistsDocumentMaterialSize();

  // The index of the register-mark tool last chosen; 0 (round) for anything but a stored 1.
  static RegmarkShape LoadSelectedTool();
  static void SaveSelectedTool(RegmarkShape shape);

  // The option's current values stand for missing keys.
  static void LoadOption(CutOption& option);
  static void SaveOption(const CutOption& option);

  // The enabled names of the group (UTF-8); without a stored list all of "Standard" and none of
  // any other group. False when a list is stored but cannot be read (no text, or longer than
  // kMaxNameListBytes): the names are then those of a group without a list.
  static bool LoadAvailableLayerNames(const LineTypeGroup& group, std::vector<std::string>& names);
  static bool LoadAvailableMaterialNames(const MaterialGroup& group, std::vector<std::string>& names);
  // Stores the list of enabled names; a name holding the separator is left out with a warning.
  // A list longer than kMaxNameListBytes is not stored (a warning; the stored one stays). True
  // when every name was stored.
  static bool SaveAvailableLayerNames(const std::string& groupName, const std::vector<std::string>& names);
  static bool SaveAvailableMaterialNames(const std::string& groupName, const std::vector<std::string>& names);

  // The factory definitions in the bundle's resources, appended to groups in file order; false
  // with the user's error text when the file is missing or corrupt. Names over kMaxNameLength
  // are left out.
  static bool LoadCurveLayerDefinitions(std::vector<LineTypeGroup>& groups, std::string& defaultGroup,
                                        std::string& errorText);
  static bool LoadMaterialDefinitions(std::vector<MaterialGroup>& groups, std::string& defaultGroup,
                                      std::string& errorText);
  // The same from another folder than the bundle's resources.
  static bool LoadCurveLayerDefinitions(const std::string& folder, std::vector<LineTypeGroup>& groups,
                                        std::string& defaultGroup, std::string& errorText);
  static bool LoadMaterialDefinitions(const std::string& folder, std::vector<MaterialGroup>& groups,
                                      std::string& defaultGroup, std::string& errorText);
  // The user's own definitions as the group "Custom"; true when the file was read to the end.
  // Names over kMaxNameLength are left out with skipLongNames, else cut with a warning.
  static bool LoadCustomerLayerDefinitions(LineTypeGroup& group, bool skipLongNames);
  static bool LoadCustomerMaterialDefinitions(MaterialGroup& group, bool skipLongNames);
  // Replaces the user's file with the group's records; a warning and false on failure, the old
  // file then left as it was.
  static bool SaveCustomerLayerDefinitions(const LineTypeGroup& group);
  static bool SaveCustomerMaterialDefinitions(const MaterialGroup& group);
  // Whether anything stands where the user's file goes, readable or not.
  static bool HasCustomerLayerDefinitions();
  static bool HasCustomerMaterialDefinitions();
  // Moves the user's file, which could not be read, to a free name beside it that says so
  // ("CustomLayerDefinition.unreadable.json", then ".unreadable-2" and on), so that a new one may
  // take its place, and tells the user where it went in a warning. False when it could not be
  // moved (the writer's warning): it must then not be replaced.
  static bool SetAsideCustomerLayerDefinitions();
  static bool SetAsideCustomerMaterialDefinitions();
  // The enabled line types or materials of the factory and custom groups, in group and file
  // order, the first of a name kept, "Standard" names translated; false without a factory file.
  static bool LoadAvailableCurveLayers(std::vector<AIColorWrapper>& records);
  static bool LoadAvailableMaterials(std::vector<MaterialWrapper>& records);

  static constexpr size_t kMaxNameLength = 31;
  // The longest stored list of enabled names that is read, in bytes without the terminating zero:
  // room for 4,000 names of 255 bytes. A longer list is never stored.
  static constexpr size_t kMaxNameListBytes = 1024 * 1024;

  // The folder of the user's own definitions, made when missing; empty when there is none.
  static std::string GetDefaultPresetsFolder();
};
