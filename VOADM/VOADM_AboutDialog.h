// The plug-in's about box: its name, a second text and the build date; shown at once when the
// user may be asked, ended by any click on it.
#pragma once
#include <string>

#include "VOADM_ModalDialog.h"

namespace qVOADM {

class VOADM_AboutDialog : public VOADM_ModalDialog {
  Q_OBJECT

 public:
  VOADM_AboutDialog(const char* name, const char* text, const char* buildDate, bool patentLine);

  // A date in the compiler's form ("Mar  7 2024") in the long date format of Qt's default
  // locale; any other text unchanged.
  static QString ShownBuildDate(const char* buildDate);

 protected:
  void BuildItems() override;
  void OnBoundsChanged() override;
  void OnItemChanged(VOADM_Item* item) override;

 private:
  std::string fName, fText, fBuildDate;
  bool fPatentLine;
  VOADM_Item* fItems[3] = {nullptr, nullptr, nullptr};
};

}  // namespace qVOADM
