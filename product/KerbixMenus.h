// The product's menu items: the four palette items and the register-marks command in the
// product's group, the preferences item and the legal notices item.
#pragma once
#include "Qel_AIMenu.h"

// The product's own group in the maker's group of "Tool Palettes", and the maker's groups.
constexpr const char* kMakerPalettesGroup = "Orbane";
constexpr const char* kKerbixMenuGroup = "kerbix";
constexpr const char* kMakerPreferencesGroup = "Orbane ";
constexpr const char* kMakerCustomHelpGroup = "OrbaneHelpCustom";

namespace qVOADM {
class VOADM_NonModalDialog;
}

// A palette's item: shows the palette when it is hidden and hides it when it is shown; checked
// while it is shown.
class KerbixPaletteMenu : public Qel_AIMenu {
 public:
  KerbixPaletteMenu(Qel_AIPlugin* plugin, const char* text);
  AIErr GoMenuItem(AIMenuMessage* message) override;
  AIErr UpdateMenuItem(AIMenuMessage* message) override;

 protected:
  // Null until the palette is made at the application's start.
  virtual qVOADM::VOADM_NonModalDialog* GetPalette() const = 0;
};

class KerbixMaterialMenu : public KerbixPaletteMenu {
 public:
  explicit KerbixMaterialMenu(Qel_AIPlugin* plugin);

 protected:
  qVOADM::VOADM_NonModalDialog* GetPalette() const override;
};

class KerbixLayerMenu : public KerbixPaletteMenu {
 public:
  explicit KerbixLayerMenu(Qel_AIPlugin* plugin);

 protected:
  qVOADM::VOADM_NonModalDialog* GetPalette() const override;
};

class KerbixQRUSCMenu : public KerbixPaletteMenu {
 public:
  explicit KerbixQRUSCMenu(Qel_AIPlugin* plugin);

 protected:
  qVOADM::VOADM_NonModalDialog* GetPalette() const override;
};

class KerbixExportMenu : public KerbixPaletteMenu {
 public:
  explicit KerbixExportMenu(Qel_AIPlugin* plugin);

 protected:
  qVOADM::VOADM_NonModalDialog* GetPalette() const override;
};

// "Add Kerbix Register Marks...": the register-mark options, then the marks. The host enables it
// while a document is open.
class KerbixMenu : public Qel_AIMenu {
 public:
  explicit KerbixMenu(Qel_AIPlugin* plugin);
  AIErr GoMenuItem(AIMenuMessage* message) override;
};

class KerbixPreferencesMenu : public Qel_AIMenu {
 public:
  explicit KerbixPreferencesMenu(Qel_AIPlugin* plugin);
  AIErr GoMenuItem(AIMenuMessage* message) override;
};

class KerbixLegalNoticesMenu : public Qel_AIMenu {
 public:
  explicit KerbixLegalNoticesMenu(Qel_AIPlugin* plugin);
  AIErr GoMenuItem(AIMenuMessage* message) override;
};
