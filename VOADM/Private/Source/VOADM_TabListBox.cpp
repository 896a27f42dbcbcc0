/*
 * Keeps the column layout of a list box, recomputes it and stores it in the preferences. fTabStops
 * holds the right edge of each column as a running position, with one bit marking fixed columns.
 * An update starts with BeginColumnsUpdate, which allocates the working data, may replace the
 * columns through ResetColumns and the add calls, and ends with EndColumnsUpdate, which spreads
 * the width, saves and frees the data. Saving needs the section and key that LoadColumns
 * remembers.
 */
#include "VOADM_TabListBox.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <sstream>

#include "AIPreference.h"
#include "QStyleSelector.h"
#include "VOADM_Assert.h"
#include "VOADM_ButtonKinds.h"
#include "VOADM_TabListBoxHeader.h"

namespace qVOADM {

namespace {
constexpr size_t kStoredColumnsSize = 512;
int Position(int stop) { return stop & ~VOADM_TabListBox::kFixedColumnBit; }
}  // namespace

namespace internal {

// Reads version, width, count and stops: "1 300 2 100 300" gives width 300 and the stops 100 and
// 300. The outputs are written only after everything has parsed, so a failure leaves them
// untouched.
bool ParseColumnStops(const char* text, size_t length, int& width, int& count, int stops[16]) {
  if (!text) return false;
  std::istringstream in(std::string(text, strnlen(text, length)));
  int version = 0, w = 0, n = 0;
  // The count is checked before the loop, which keeps the reads within the array.
  if (!(in >> version >> w >> n) || version != 1 || w < 0 || n < 0 || n > VOADM_TabListBox::kMaxColumns) return false;
  int read[VOADM_TabListBox::kMaxColumns] = {};
  for (int i = 0; i < n; ++i)
    if (!(in >> read[i])) return false;
  width = w;
  count = n;
  for (int i = 0; i < n; ++i) stops[i] = read[i];
  return true;
}

}  // namespace internal

VOADM_TabListBox::VOADM_TabListBox(VOADM_ItemParent* parent, bool first, bool multipleSelection, bool sortEnabled)
    : VOADM_ListBox(parent, multipleSelection), fFirst(first), fSortEnabled(sortEnabled) {
  internal::NoFocusOnPalettes(this);
}

void VOADM_TabListBox::SetSortColumn(int column, bool up) {
  // A negative column turns sorting off.
  fSortEnabled = column >= 0;
  fSortColumn = column;
  fSortingUp = up;
}

void VOADM_TabListBox::BeginColumnsUpdate(ColumnsUpdateInternalData*& data) {
  data = new ColumnsUpdateInternalData;
  int previous = 0;
  for (int i = 0; i < fColumnCount; ++i) {
    // Stops are running positions: 100, 250 and 300 mean widths of 100, 150 and 50.
    int width = Position(fTabStops[i]) - previous;
    previous = Position(fTabStops[i]);
    data->oldFixed.push_back((fTabStops[i] & kFixedColumnBit) != 0);
    if (fTabStops[i] & kFixedColumnBit) {
      data->oldWidths.push_back(width);
      data->oldFixedTotal += width;
      ++data->oldFixedCount;
    } else {
      // Stretchable widths are stored negative, as AddResizeableColumn stores its factors, so
      // EndColumnsUpdate can take either as weights.
      data->oldWidths.push_back(-width);
      ++data->oldStretchableCount;
    }
  }
  // The new columns start as a copy, so ending the update at once re-spreads the present ones.
  // ResetColumns must come before the add calls when they are to replace these, not extend them.
  data->newWidths = data->oldWidths;
  data->newFixed = data->oldFixed;
  data->newFixedTotal = data->oldFixedTotal;
  data->newFixedCount = data->oldFixedCount;
  data->newStretchableCount = data->oldStretchableCount;
}

void VOADM_TabListBox::ResetColumns(ColumnsUpdateInternalData* data) {
  VOADM_ASSERT(data, "TabList");
  data->newWidths.clear();
  data->newFixed.clear();
  data->newFixedTotal = data->newFixedCount = data->newStretchableCount = 0;
}

void VOADM_TabListBox::AddFixedColumn(ColumnsUpdateInternalData* data, int width) {
  VOADM_ASSERT(data, "TabList");
  VOADM_ASSERT(width >= 0, "TabList");
  data->newWidths.push_back(width);
  data->newFixed.push_back(true);
  VOADM_ASSERT(int(data->newWidths.size()) <= kMaxColumns && "Too many columns!", "TabList");
  data->newFixedTotal += width;
  ++data->newFixedCount;
}

void VOADM_TabListBox::AddResizeableColumn(ColumnsUpdateInternalData* data, int stretchFactor) {
  VOADM_ASSERT(data, "TabList");
  VOADM_ASSERT(stretchFactor >= 1, "TabList");
  data->newWidths.push_back(-stretchFactor);
  data->newFixed.push_back(false);
  VOADM_ASSERT(int(data->newWidths.size()) <= kMaxColumns && "Too many columns!", "TabList");
  ++data->newStretchableCount;
}

void VOADM_TabListBox::EndColumnsUpdate(ColumnsUpdateInternalData* data) {
  VOADM_ASSERT(data, "TabList");
  // The current proportions survive a re-spread of the same columns; new columns take their factors.
  bool same = data->oldStretchableCount == data->newStretchableCount;
  const std::vector<int>& widths = same ? data->oldWidths : data->newWidths;
  const std::vector<bool>& fixed = same ? data->oldFixed : data->newFixed;
  std::vector<double> weights;
  double sum = 0;
  for (size_t i = 0; i < widths.size(); ++i)
    if (!fixed[i]) {
      weights.push_back(-widths[i]);
      sum += -widths[i];
    }
  // Stretchable columns without any width hold no proportion: they share the room equally.
  if (sum <= 0) {
    weights.assign(weights.size(), 1);
    sum = static_cast<double>(weights.size());
  }
  double room = Width() - data->newFixedTotal;
  int stop = 0;
  size_t next = 0;
  int count = 0;
  for (size_t i = 0; i < data->newWidths.size(); ++i) {
    int width;
    bool isFixed = data->newFixed[i];
    if (isFixed) {
      width = data->newWidths[i];
    } else {
      double weight = next < weights.size() ? weights[next] : 1;
      ++next;
      // Each column takes its share of what is left. Width 400 with 100 fixed and weights 1 and 2:
      // 300 / 3 x 1 = 100, then 200 / 2 x 2 = 200, so rounding does not add up over the columns.
      width = static_cast<int>(std::trunc(room / sum * weight + 0.5));
      // The minimum holds even when no room is left, so the last stop can lie beyond the list's
      // width.
      if (width < 16) width = 15;
      sum -= weight;
      // Keeps the divisor above zero for the columns that follow.
      if (sum < 2) sum = 1;
      room -= width;
      if (room <= 0) room = 0;
    }
    stop += width;
    fTabStops[count++] = isFixed ? (stop | kFixedColumnBit) : stop;
  }
  fColumnCount = count;
  // The update ends here; the caller's pointer must not be used again.
  delete data;
  SaveColumns();
}

void VOADM_TabListBox::LoadColumns(const char* section, const char* key) {
  // Remembered before the early returns, so later changes can be saved even when nothing was
  // stored yet.
  fPreferenceSection = section;
  fPreferenceKey = key;
  AIPreferenceSuite* preferences = VOADMQtManager::QStyleSelector::sAIPreference;
  if (!section || !key || !preferences) return;
  char buffer[kStoredColumnsSize] = {};
  if (preferences->GetStringPreference(section, key, buffer, sizeof buffer) != kSPNoError || buffer[0] == 0) return;
  int width = 0, count = 0, stops[kMaxColumns];
  // Missing or malformed text leaves the present width and columns as they are.
  if (!internal::ParseColumnStops(buffer, sizeof buffer, width, count, stops)) return;
  SetWidth(width);
  for (int i = 0; i < count; ++i) fTabStops[i] = stops[i];
  fColumnCount = count;
}

void VOADM_TabListBox::SaveColumns() {
  AIPreferenceSuite* preferences = VOADMQtManager::QStyleSelector::sAIPreference;
  if (!fPreferenceSection || !fPreferenceKey || !preferences) return;
  // The format ParseColumnStops reads, with 1 as the version. The stops keep their fixed bit, so
  // it survives saving and loading.
  std::string stored = "1 " + std::to_string(Width()) + " " + std::to_string(fColumnCount);
  for (int i = 0; i < fColumnCount; ++i) stored += " " + std::to_string(fTabStops[i]);
  preferences->PutStringPreference(fPreferenceSection, fPreferenceKey, stored.c_str());
}

void VOADM_TabListBox::PutHeaderInside(VOADM_TabListBoxHeader* header) {
  VOADM_ASSERT(header && header->parentWidget() != this, "TabList");
  fHeader = header;
  header->setParent(this);
  // Read before the margin is set: the header takes the strip at the viewport's present top, and
  // the margin then moves the rows below it.
  QRect area = viewport()->geometry();
  int height = header->sizeHint().height();
  header->setGeometry(area.left(), area.top(), area.width(), height);
  setViewportMargins(0, height, 0, 0);
  // The header sees the viewport's events before the viewport does.
  viewport()->installEventFilter(header);
  // setParent() hides a widget, so the header has to be shown again.
  header->show();
}

int32_t VOADM_TabListBox::GetOptimumHeight(int32_t entries) {
  return VOADM_ListBox::GetOptimumHeight(entries) + (fHeader ? fHeader->geometry().height() : 0);
}

}  // namespace qVOADM
