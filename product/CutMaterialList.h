// The material palette's list: one row per enabled material; at most one row is the document's.
#pragma once
#include <string>

#include "MaterialWrapper.h"
#include "VOADM_TabListBox.h"
#include "VOADM_TabListEntry.h"

class CutMaterialEntry;

class CutMaterialList : public qVOADM::VOADM_TabListBox {
 public:
  explicit CutMaterialList(qVOADM::VOADM_ItemParent* parent);

  // The enabled materials, in definition order; empty without definitions.
  void LoadSettings();
  // Selects and marks the entries of that name; false when there is none.
  bool SelectByMaterial(const std::string& name);
  // The entry becomes the only one marked; null marks none.
  void SetIsDocumentMaterial(CutMaterialEntry* entry);
};

// One material: a dot (orange for the document's material) and its name.
class CutMaterialEntry : public qVOADM::VOADM_TabListEntry {
 public:
  CutMaterialEntry(CutMaterialList* list, const MaterialWrapper& material);

  void Draw(qVOADM::IADMDrawer& drawer) override;
  std::string GetName() const;
  bool IsDocumentMaterial() const { return fIsDocumentMaterial; }
  void SetDocumentMaterial(bool is) { fIsDocumentMaterial = is; }

 private:
  CutMaterialList* fList;
  ai::UnicodeString fName;
  bool fIsDocumentMaterial = false;
};
