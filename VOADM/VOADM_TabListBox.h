// A list box whose rows are divided into columns by up to 16 tab stops. Columns are fixed or
// stretchable; a columns update lists them and then shares the list's width among the
// stretchable ones. The stops can be kept in a host string preference.
#pragma once
#include <cstddef>
#include <vector>

#include "VOADM_ListBox.h"

namespace qVOADM {

class VOADM_TabListBoxHeader;

namespace internal {
// The stored form "1 WIDTH COUNT STOP..." read from at most length bytes; false (and nothing
// written) unless the version is 1, the width not negative, the count 0 to 16 and every stop there.
bool ParseColumnStops(const char* text, size_t length, int& width, int& count, int stops[16]);
}  // namespace internal

class VOADM_TabListBox : public VOADM_ListBox {
 public:
  static constexpr int kMaxColumns = 16;
  // Marks a stop as the end of a fixed column; the rest of the value is the position.
  static constexpr int kFixedColumnBit = 0x2000;

  struct ColumnsUpdateInternalData {
    std::vector<int> oldWidths;  // fixed positive, stretchable negated
    int oldFixedTotal = 0;
    int oldFixedCount = 0;
    int oldStretchableCount = 0;
    std::vector<int> newWidths;  // fixed widths positive, stretch factors negated
    int newFixedTotal = 0;
    int newFixedCount = 0;
    int newStretchableCount = 0;
    // Whether each old and new column is fixed: a stretchable column of width 0 reads as 0 above.
    std::vector<bool> oldFixed;
    std::vector<bool> newFixed;
  };

  VOADM_TabListBox(VOADM_ItemParent* parent, bool first, bool multipleSelection, bool sortEnabled);

  void SetSortColumn(int column, bool up);
  int GetSortColumn() const { return fSortColumn; }
  bool IsSortingUp() const { return fSortingUp; }
  bool IsSortEnabled() const { return fSortEnabled; }

  void BeginColumnsUpdate(ColumnsUpdateInternalData*& data);
  void ResetColumns(ColumnsUpdateInternalData* data);
  void AddFixedColumn(ColumnsUpdateInternalData* data, int width);
  void AddResizeableColumn(ColumnsUpdateInternalData* data, int stretchFactor);
  // Computes the stops, frees the record and saves the stops.
  void EndColumnsUpdate(ColumnsUpdateInternalData* data);

  void LoadColumns(const char* section, const char* key);
  void SaveColumns();
  void PutHeaderInside(VOADM_TabListBoxHeader* header);
  int32_t GetOptimumHeight(int32_t entries) override;
  virtual void ColumnsHook() {}

  // Set directly by lists that lay out their own columns.
  int fColumnCount = 0;
  int fTabStops[kMaxColumns] = {};

 private:
  bool fFirst;
  bool fSortEnabled;
  bool fSortingUp = false;
  int fSortColumn = 0;
  VOADM_TabListBoxHeader* fHeader = nullptr;
  const char* fPreferenceSection = nullptr;
  const char* fPreferenceKey = nullptr;
};

}  // namespace qVOADM
