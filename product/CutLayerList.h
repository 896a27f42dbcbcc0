// The line types palette's list: one row per enabled line type, several selectable.
#pragma once
#include <set>
#include <string>

#include "AIColorWrapper.h"
#include "VOADM_TabListBox.h"
#include "VOADM_TabListEntry.h"

class CutLayerList : public qVOADM::VOADM_TabListBox {
 public:
  explicit CutLayerList(qVOADM::VOADM_ItemParent* parent);

  // The enabled line types, in definition order; empty without definitions.
  void LoadSettings();
  // The UTF-8 names of the selected entries.
  std::set<std::string> GetSelectedLineTypes();
  // Selects the entries of these names; with some, only one entry may then be selected, with
  // none several may.
  void SelectByLineTypes(const std::set<std::string>& lineTypes);
};

// One line type: a swatch of its colour and its name.
class CutLayerEntry : public qVOADM::VOADM_TabListEntry {
 public:
  CutLayerEntry(CutLayerList* list, const AIColorWrapper& record);

  void Draw(qVOADM::IADMDrawer& drawer) override;
  const AIColorWrapper& GetRecord() const { return fRecord; }
  std::string GetName() const;

 private:
  CutLayerList* fList;
  AIColorWrapper fRecord;
};
