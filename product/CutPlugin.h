// The product's plug-in object: holds the host suites for the plug-in's life, sets up
// localisation, adds the two register-mark tools and the menus, and at the application's start
// makes the palettes, notifiers and timers. The product's classes reach each other through it.
#pragma once
#include "AIMenu.h"
#include "CutOption.h"
#include "Qel_AIPlugin.h"

class CutTool;
class KerbixMenu;
class KerbixMaterialMenu;
class KerbixQRUSCMenu;
class KerbixExportMenu;
class KerbixLayerMenu;
class KerbixPreferencesMenu;
class KerbixLegalNoticesMenu;
class DocumentChangedNotifier;
class DocumentSavedNotifier;
class SelectedLineTypesUpdateNotifier;
class UIColorSchemeNotifier;
class CutLayerDialog;
class CutMaterialDialog;
class CutQRUSCDialog;
class CutExportJobDialog;
class KerbixQRUSCTimer;
class KerbixExportJobTimer;

class CutPlugin : public Qel_AIPlugin {
 public:
  static constexpr int kToolCount = 2;
  static constexpr const char* kRoundToolName = "Kerbix Register Round Mark Tool";
  static constexpr const char* kCrossToolName = "Kerbix Register Cross Mark Tool";

  explicit CutPlugin(SPMessageData* message);
  ~CutPlugin() override;
  AIErr TasksForApplicationStartup() override;
  AIErr TasksForPluginShutdown() override;

  // The start-up action: the tool of the stored "SelectedTool" becomes the host's current tool.
  static void RestoreLastSelectedTool(void* data);

  static CutPlugin* GetCutPluginInstance() { return gCutPlugin; }
  static const char* GetPluginName() { return "kerbix"; }

  // Null for an index that is no tool's.
  CutTool* GetCutTool(int index) const;
  CutTool* GetCutToolByShape(RegmarkShape const& shape) const { return GetCutTool(shape); }
  KerbixPreferencesMenu* GetCutPreferencesMenu() const { return fPreferencesMenu; }
  CutLayerDialog* GetCutLayerDialog() const { return fLayerDialog; }
  CutMaterialDialog* GetCutMaterialDialog() const { return fMaterialDialog; }
  CutQRUSCDialog* GetCutQRUSCDialog() const { return fQRUSCDialog; }
  CutExportJobDialog* GetCutExportJobDialog() const { return fExportJobDialog; }
  KerbixQRUSCTimer* GetCutQRUSCTimer() const { return fQRUSCTimer; }
  KerbixExportJobTimer* GetCutExportJobTimer() const { return fExportJobTimer; }
  // The item that carries the product's menu group; null when the group was there already.
  AIMenuItemHandle GetKerbixMenuGroupItem() const { return fKerbixGroupItem; }

  // Set when a document was saved, until the next document change.
  bool GetJustSaved() const { return fJustSaved; }
  void SetJustSaved(bool justSaved) { fJustSaved = justSaved; }

 private:
  AIErr AddTools();
  AIErr AddMenus();
  void RegisterSuites();
  template <class Timer>
  Timer* AddTimer();

  static CutPlugin* gCutPlugin;

  bool fJustSaved = false;
  CutTool* fTools[kToolCount] = {};
  AIMenuItemHandle fKerbixGroupItem = nullptr;
  KerbixMenu* fRegmarksMenu = nullptr;
  KerbixMaterialMenu* fMaterialMenu = nullptr;
  KerbixQRUSCMenu* fQRUSCMenu = nullptr;
  KerbixExportMenu* fExportMenu = nullptr;
  KerbixLayerMenu* fLayerMenu = nullptr;
  KerbixPreferencesMenu* fPreferencesMenu = nullptr;
  KerbixLegalNoticesMenu* fLegalNoticesMenu = nullptr;
  DocumentChangedNotifier* fDocumentChangedNotifier = nullptr;
  DocumentSavedNotifier* fDocumentSavedNotifier = nullptr;
  SelectedLineTypesUpdateNotifier* fSelectedLineTypesNotifier = nullptr;
  UIColorSchemeNotifier* fUIColorSchemeNotifier = nullptr;
  CutLayerDialog* fLayerDialog = nullptr;
  CutMaterialDialog* fMaterialDialog = nullptr;
  CutQRUSCDialog* fQRUSCDialog = nullptr;
  CutExportJobDialog* fExportJobDialog = nullptr;
  KerbixQRUSCTimer* fQRUSCTimer = nullptr;
  KerbixExportJobTimer* fExportJobTimer = nullptr;
};
