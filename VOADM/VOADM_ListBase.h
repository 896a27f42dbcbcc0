// The abstract list item that list boxes and drop-down lists share: entries by row, by text and
// the current one, and emptying the list.
#pragma once
#include "VOADM_Item.h"
#include "VOADM_ListEntryBase.h"

namespace qVOADM {

class VOADM_ListBase : public VOADM_Item {
 public:
  VOADM_ListBase(VOADM_ItemParent* parent, ADMItemType type) : VOADM_Item(parent, type) {}

  virtual int32_t NumberOfEntries() = 0;
  // Null for a row out of range or without an entry.
  virtual VOADM_ListEntryBase* GetEntry(int32_t index) = 0;
  virtual VOADM_ListEntryBase* FindEntry(const char* text) = 0;
  virtual VOADM_ListEntryBase* GetActiveEntry() = 0;
  virtual void Flush() = 0;

  // Deletes the entry with the widget's signals blocked; null is ignored.
  void RemoveEntry(VOADM_ListEntryBase* entry);
  void RemoveEntry(int32_t index) { RemoveEntry(GetEntry(index)); }
};

}  // namespace qVOADM
