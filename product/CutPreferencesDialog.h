// The preferences dialog: which line types and materials the palettes offer, the user's own line
// types and materials, and whether the material size comes from the artboard. It edits copies of
// the definitions and enabled names, and writes them only when the user presses OK.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AIDocument.h"
#include "CutPreferences.h"
#include "VOADM_ListBox.h"
#include "VOADM_ListEntry.h"
#include "VOADM_ModalDialog.h"

namespace qVOADM {
class VOADM_Frame;
class VOADM_Label;
class VOADM_PicturePushButton;
class VOADM_TextPushButton;
class VOADM_Toggle;
}  // namespace qVOADM

class CutPreferencesDialog;

// A row of the line-type check list; a double click edits a custom line type.
class TypeLayerEntry : public qVOADM::VOADM_ListEntry {
 public:
  TypeLayerEntry(qVOADM::VOADM_ListBox* list, CutPreferencesDialog* dialog, const char* text);
  bool Track(qVOADM::IADMTracker& tracker) override;

 private:
  CutPreferencesDialog* fDialog;
};

// A row of the material check list; a double click edits a custom material.
class MaterialEntry : public qVOADM::VOADM_ListEntry {
 public:
  MaterialEntry(qVOADM::VOADM_ListBox* list, CutPreferencesDialog* dialog, const char* text);
  bool Track(qVOADM::IADMTracker& tracker) override;

 private:
  CutPreferencesDialog* fDialog;
};

// The list of line-type groups; choosing one shows its line types.
class Group_ListBox : public qVOADM::VOADM_ListBox {
 public:
  Group_ListBox(qVOADM::VOADM_ItemParent* parent, CutPreferencesDialog* dialog);
  void Notify(qVOADM::IADMNotifier& notifier) override;

 private:
  CutPreferencesDialog* fDialog;
};

// The list of material groups; choosing one shows its materials.
class GroupMaterial_ListBox : public qVOADM::VOADM_ListBox {
 public:
  GroupMaterial_ListBox(qVOADM::VOADM_ItemParent* parent, CutPreferencesDialog* dialog);
  void Notify(qVOADM::IADMNotifier& notifier) override;

 private:
  CutPreferencesDialog* fDialog;
};

// One side of the dialog (line types or materials): its lists, its definitions and the enabled
// names of every group.
template <class Record>
struct CutPreferencesSide {
  typedef std::pair<std::string, std::vector<Record>> Group;

  qVOADM::VOADM_Label* checkLabel = nullptr;
  qVOADM::VOADM_ListBox* checkList = nullptr;
  qVOADM::VOADM_ListBox* groupList = nullptr;
  std::string currentGroup;
  std::vector<qVOADM::VOADM_ListEntry*> groupEntries;
  std::vector<qVOADM::VOADM_ListEntry*> checkEntries;
  std::vector<Group> factoryGroups;
  Group customGroup;
  std::map<std::string, std::vector<std::string>> enabledNames;
  // False when the factory definitions could not be read: nothing of this side is then written.
  bool loaded = false;
  // The user's file stood there but could not be read in full. It is replaced only when the user
  // changed the custom entries, and then kept beside the new one first.
  bool customUnreadable = false;
  // A custom entry was added, edited or removed.
  bool customChanged = false;
  // The enabled custom names stored when the user's file could not be read: they name entries the
  // dialog never showed, and stay enabled when a new file takes that one's place.
  std::vector<std::string> unseenCustomNames;
  // The groups whose stored list could not be read, with the names shown for them instead: such
  // a list is stored again only when the user changed them.
  std::map<std::string, std::vector<std::string>> unreadableLists;
};

class CutPreferencesDialog : public qVOADM::VOADM_ModalDialog {
 public:
  // Runs the dialog; it has closed when the constructor returns.
  CutPreferencesDialog();

  bool IsCancelled() const { return fCancelled; }
  // Whether the group chosen in either group list is the user's own ("Custom").
  bool IsEditEnabled();

  // Shows the group's line types (materials) with their check boxes, storing the checks of the
  // group shown before.
  void RefreshGroupLayerEntries(const std::string& group);
  void RefreshGroupMaterialEntries(const std::string& group);
  // The checked entries become the enabled names of the group shown.
  void CacheCurrentCheckState();
  void CacheCurrentMaterialCheckState();
  void AddLineType();
  void AddMaterial();
  void EditLineType(const std::string& name);
  void EditMaterial(const std::string& name);
  void RemoveLineType();
  void RemoveMaterial();
  bool IsDuplicatedCustomLayer(const std::string& name) const;
  bool IsDuplicatedCustomMaterial(const std::string& name) const;

  // A group list's choice: that side is shown and the other group list's choice cleared.
  void ShowLineTypeSide();
  void ShowMaterialSide();

 protected:
  void BuildItems() override;
  void OnBoundsChanged() override;
  void OnItemChanged(qVOADM::VOADM_Item* item) override;

 private:
  void LoadLineTypes();
  void LoadMaterials();
  // The document as the toggle found it, made so again when the dialog is cancelled.
  void RememberDocument();
  void RestoreDocument();

  qVOADM::VOADM_Label* fLineTypeCheckLabel = nullptr;
  qVOADM::VOADM_ListBox* fLineTypeCheckList = nullptr;
  qVOADM::VOADM_Label* fMaterialCheckLabel = nullptr;
  qVOADM::VOADM_ListBox* fMaterialCheckList = nullptr;
  Group_ListBox* fLineTypeGroupList = nullptr;
  GroupMaterial_ListBox* fMaterialGroupList = nullptr;
  qVOADM::VOADM_Toggle* fMaterialSizeToggle = nullptr;
  qVOADM::VOADM_Label* fLineTypeGroupsLabel = nullptr;
  qVOADM::VOADM_Label* fMaterialGroupsLabel = nullptr;
  qVOADM::VOADM_Label* fVersionLabel = nullptr;
  qVOADM::VOADM_TextPushButton* fOK = nullptr;
  qVOADM::VOADM_TextPushButton* fCancel = nullptr;
  qVOADM::VOADM_PicturePushButton* fAddButton = nullptr;
  qVOADM::VOADM_PicturePushButton* fRemoveButton = nullptr;
  qVOADM::VOADM_Frame* fSeparator = nullptr;
  bool fCancelled = false;
  // The document the toggle wrote, and whether it had unsaved changes before; null while untouched.
  AIDocumentHandle fToggledDocument = nullptr;
  bool fToggledDocumentModified = false;
  CutPreferencesSide<AIColorWrapper> fLineTypes;
  CutPreferencesSide<MaterialWrapper> fMaterials;
};
