// Dialogs of both metric sets to hold items, and a plain item of any kind for the layout rules.
#pragma once
#include <ostream>

#include <QLabel>

#include "ToolkitFixture.h"
#include "VOADM_Dimensions.h"
#include "VOADM_NonModalDialog.h"

namespace qVOADM {
inline void PrintTo(const IADMRect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace qVOADM

namespace toolkit_test {

// Metrics of the palettes, the rest as WindowDialog.
class PaletteWindow : public WindowDialog {
 public:
  const qVOADM::VOADM_Dimensions& GetDimensions() override {
    return qVOADM::VOADM_NonModalDialog::GetPaletteDimensions();
  }
};

// An item of the given kind over a label: the layout rules look at the kind and the caption only.
struct KindItem : VOADM_QMetaObjectProxy<VOADM_Item, QLabel> {
  KindItem(VOADM_ItemParent* parent, qVOADM::ADMItemType type, const char* caption = "")
      : VOADM_QMetaObjectProxy(parent, type) {
    SetText(caption);
  }
};

inline qVOADM::ADMItemType Kind(int code) { return static_cast<qVOADM::ADMItemType>(code); }

}  // namespace toolkit_test
