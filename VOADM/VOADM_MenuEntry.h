// An entry of a palette's flyout menu: a text item or a separator. The root menu owns its
// entries; deleting one earlier takes it out of the host menu and the map at once.
#pragma once
#include <cstdint>
#include <string>

namespace qVOADM {

class VOADM_AbstractMenu;
class VOADM_NonModalDialog;
class VOADM_SubMenu;

class VOADM_MenuEntry {
 public:
  // A null text makes a separator. With previous, the entry comes right after it.
  VOADM_MenuEntry(VOADM_NonModalDialog* palette, const char* text, bool localise);
  VOADM_MenuEntry(VOADM_NonModalDialog* palette, VOADM_MenuEntry* previous, const char* text, bool localise);
  VOADM_MenuEntry(VOADM_SubMenu* menu, const char* text, bool localise);
  VOADM_MenuEntry(VOADM_SubMenu* menu, VOADM_MenuEntry* previous, const char* text, bool localise);
  virtual ~VOADM_MenuEntry();
  VOADM_MenuEntry(const VOADM_MenuEntry&) = delete;
  VOADM_MenuEntry& operator=(const VOADM_MenuEntry&) = delete;

  VOADM_AbstractMenu* GetParent() const { return fParent; }
  // 0 when the host refused the item; text, check and enable then do nothing.
  uint32_t GetID() const { return fID; }
  void SetText(const char* text, bool localise);
  void Check(bool checked);
  bool IsChecked();
  void Enable(bool enabled);
  VOADM_SubMenu* GetSubMenu();
  virtual void WhenClicked();

 protected:
  void Create(const char* text, bool localise, VOADM_MenuEntry* previous);
  static std::string Translate(const char* text);
  static VOADM_AbstractMenu* RootOf(VOADM_NonModalDialog* palette);

 private:
  VOADM_AbstractMenu* fParent;
  VOADM_SubMenu* fSubMenu = nullptr;
  uint32_t fID = 0;
};

// An entry whose text follows a state that each click toggles.
class VOADM_TwoStateMenuEntry : public VOADM_MenuEntry {
 public:
  VOADM_TwoStateMenuEntry(VOADM_NonModalDialog* palette, const char* text0, const char* text1, bool localise);
  VOADM_TwoStateMenuEntry(VOADM_NonModalDialog* palette, VOADM_MenuEntry* previous, const char* text0,
                          const char* text1, bool localise);
  VOADM_TwoStateMenuEntry(VOADM_SubMenu* menu, const char* text0, const char* text1, bool localise);
  VOADM_TwoStateMenuEntry(VOADM_SubMenu* menu, VOADM_MenuEntry* previous, const char* text0, const char* text1,
                          bool localise);

  void SetUp(const char* text0, const char* text1, bool localise);
  void SetValue(bool state);
  bool GetValue() const { return fState; }
  void WhenClicked() override;

 private:
  bool fState = false;
  std::string fTexts[2];
};

}  // namespace qVOADM
