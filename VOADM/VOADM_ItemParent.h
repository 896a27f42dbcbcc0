// What holds items (dialogs, frames, groups): its local rectangle, margins and coordinate
// conversions, in points.
#pragma once
#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_Dimensions;

class VOADM_ItemParent : public virtual internal::VOADM_ItemBase {
 public:
  VOADM_ItemParent();
  VOADM_ItemParent(const VOADM_ItemParent&) = delete;
  VOADM_ItemParent& operator=(const VOADM_ItemParent&) = delete;
  ~VOADM_ItemParent() override;

  // False once the parent's destruction has begun. A dialog's parent part goes before its Qt
  // widget, whose items may still lose their focus and report while the widget goes; they must
  // not call into the part that is gone.
  static bool IsAlive(const VOADM_ItemParent* parent);

  virtual void GetLocalRect(IADMRect& rect);
  // Resizes; the position stays.
  virtual void SetLocalRect(const IADMRect& rect);
  virtual void ScreenToLocalPoint(IADMPoint& point);
  virtual void LocalToScreenPoint(IADMPoint& point);
  virtual void ParentToLocalPoint(IADMPoint& point);
  virtual void LocalToParentPoint(IADMPoint& point);
  virtual void ScreenToLocalRect(IADMRect& rect);
  virtual void LocalToScreenRect(IADMRect& rect);
  virtual void ParentToLocalRect(IADMRect& rect);
  virtual void LocalToParentRect(IADMRect& rect);

  void GetMargins(IADMRect& margins) const { margins = fMargins; }
  // Negative members become 0.
  void SetMargins(const IADMRect& margins);
  // All four members, as given.
  void SetMargin(int32_t margin);
  void GetLocalMarginRect(IADMRect& rect);
  void SetLocalMarginRect(const IADMRect& rect);
  int32_t InnerWidth();
  int32_t InnerHeight();
  void SetInnerWidth(int32_t width);
  void SetInnerHeight(int32_t height);
  // The item aligned to the margin rectangle.
  void AlignChild(VOADM_Item* item, int32_t flags);
  // Left, right and bottom take the side margin, top the top margin.
  void InitializeDialogMargins(const VOADM_Dimensions& metrics);
  // Left, right and bottom take the group inset, top half of it.
  void InitializeGroupMargins(const VOADM_Dimensions& metrics);

 private:
  IADMRect fMargins;
};

}  // namespace qVOADM
