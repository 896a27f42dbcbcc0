// Message dialogs: an icon, an optional heading, a message and up to three buttons. Constructing
// one shows it at once (when the user may be asked) and records the index of the button that
// ended it; until then, and when nothing is shown, the result is the cancel button's index.
#pragma once
#include <string>

#include "VOADM_ModalDialog.h"

namespace qVOADM {

class VOADM_Label;
class VOADM_PictureLabel;

class VOADM_MessageDialog : public VOADM_ModalDialog {
  Q_OBJECT

 public:
  VOADM_MessageDialog(const char* text1, bool translate1, const char* text2, bool translate2, const char* button0,
                      const char* button1, bool firstIsDefault);
  VOADM_MessageDialog(const char* text1, bool translate1, const char* text2, bool translate2, const char* button0,
                      const char* button1, const char* button2, int defaultIndex);
  VOADM_MessageDialog(const char* text1, bool translate1, const char* text2, bool translate2, const char* button0,
                      const char* button1, const char* tooltip0, const char* tooltip1, bool firstIsDefault);
  ~VOADM_MessageDialog() override = default;

  int GetResult() const { return fResult; }
  int GetDefaultIndex() const { return fDefaultIndex; }
  int GetCancelIndex() const { return fCancelIndex; }

  // The margin around the dialog's contents and its first size, in points.
  static constexpr int kMargin = 15;
  static constexpr int kWidth = 494;
  static constexpr int kHeight = 130;
  // The left edge of the texts, right of the icon's column.
  static constexpr int kTextLeft = 70;

 protected:
  // For the kinds that decide themselves whether to show: texts and buttons only.
  struct NoShow {};
  VOADM_MessageDialog(NoShow) {}

  void Init(const char* text1, bool translate1, const char* text2, bool translate2, const char* button0,
            const char* button1, const char* button2, int defaultIndex, const char* tooltip0, const char* tooltip1,
            const char* tooltip2);
  // Shows the dialog when the user may be asked.
  void Show();

  void BuildItems() override;
  void OnBoundsChanged() override;
  void OnItemChanged(VOADM_Item* item) override;
  virtual int32_t GetIconID() { return VOADM_Dialog::idPluginIcon; }

  VOADM_Item* FirstButton() const;
  VOADM_PictureLabel* Icon() const { return fIcon; }

  int fResult = 0;
  int fDefaultIndex = 0;
  int fCancelIndex = 0;

 private:
  using VOADM_ModalDialog::Init;
  void OnMessageLink(const QString& link);

  VOADM_Item* fButtons[3] = {nullptr, nullptr, nullptr};
  VOADM_Label* fHeading = nullptr;
  VOADM_Label* fMessage = nullptr;
  VOADM_PictureLabel* fIcon = nullptr;
  std::string fButtonTexts[3];
  std::string fTooltips[3];
  std::string fHeadingText, fMessageText;
  bool fTranslateHeading = false, fTranslateMessage = false;
};

// The same dialog with the critical error icon.
class VOADM_CriticalMessageDialog : public VOADM_MessageDialog {
  Q_OBJECT

 public:
  VOADM_CriticalMessageDialog(const char* text1, bool translate1, const char* text2, bool translate2,
                              const char* button0, const char* button1, bool firstIsDefault);
  VOADM_CriticalMessageDialog(const char* text1, bool translate1, const char* text2, bool translate2,
                              const char* button0, const char* button1, const char* button2, int defaultIndex);

 protected:
  int32_t GetIconID() override { return VOADM_Dialog::idCriticalErrorIcon; }
};

// A message dialog with "Don't Show Again": once the user ended it with button 0 and the box on,
// it is not shown again for its key and answers its default button.
class VOADM_OptionalMessageDialog : public VOADM_MessageDialog {
  Q_OBJECT

 public:
  VOADM_OptionalMessageDialog(const char* text1, bool translate1, const char* text2, bool translate2,
                              const char* button0, const char* button1, const char* key, bool firstIsDefault);
  VOADM_OptionalMessageDialog(const char* text1, bool translate1, const char* text2, bool translate2,
                              const char* button0, const char* button1, const char* button2, const char* key,
                              int defaultIndex);
  VOADM_OptionalMessageDialog(const char* text1, bool translate1, const char* text2, bool translate2,
                              const char* button0, const char* button1, const char* tooltip0, const char* tooltip1,
                              const char* key, bool firstIsDefault);

  // The preference that marks a key: "plugin/DontShowWarningAgain/Orbane/" and the key.
  static std::string PreferenceName(const char* key);
  static bool CanBeShown(const char* key);
  static void DontShowAgain(const char* key);

 protected:
  void OpenDialog(const char* key);
  void BuildItems() override;
  void OnBoundsChanged() override;
  void OnItemChanged(VOADM_Item* item) override;

 private:
  VOADM_Item* fDontShow = nullptr;
};

}  // namespace qVOADM
