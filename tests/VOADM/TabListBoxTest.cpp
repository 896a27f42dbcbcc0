// Tab list boxes: fixed and stretchable columns shared out of the list's width, the column stops
// kept in a host preference and read back, and stored strings that must change nothing.
#include <QTimer>

#include <cstring>

#include "AIPreference.h"
#include "QStyleSelector.h"
#include "ToolkitFixture.h"
#include "VOADM_TabListBox.h"
#include "VOADM_TabListEntry.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;
constexpr int kFixed = VOADM_TabListBox::kFixedColumnBit;

std::vector<int> Stops(const VOADM_TabListBox& list) { return std::vector<int>(list.fTabStops, list.fTabStops + list.fColumnCount); }

// A tab list 300 wide in a running modal dialog.
class TabListTest : public Toolkit {
 protected:
  void Run(std::function<void(VOADM_TabListBox&)> body) {
    InHostMessage([&] {
      VOADM_ModalDialog dialog;
      Later([&] {
        VOADM_TabListBox list(&dialog, false, false, true);
        list.Size(300, 100);
        body(list);
        dialog.EndModal(1);
      });
      dialog.Modal("Columns", false);
    });
  }
  std::string Stored(const char* section, const char* key) {
    char buffer[512] = {};
    VOADMQtManager::QStyleSelector::sAIPreference->GetStringPreference(section, key, buffer, sizeof buffer);
    return buffer;
  }
};

TEST_F(TabListTest, ColumnsShareTheWidthAndReSpreadKeepsTheirProportions) {
  Run([&](VOADM_TabListBox& list) {
    VOADM_TabListBox::ColumnsUpdateInternalData* data = nullptr;
    list.BeginColumnsUpdate(data);
    list.ResetColumns(data);
    list.AddFixedColumn(data, 100);
    list.AddResizeableColumn(data, 1);
    list.AddResizeableColumn(data, 3);
    list.EndColumnsUpdate(data);
    EXPECT_EQ(Stops(list), (std::vector<int>{100 | kFixed, 150, 300}));

    list.SetWidth(400);  // the same columns re-spread: 50 to 150 stays 1 to 3
    list.BeginColumnsUpdate(data);
    list.EndColumnsUpdate(data);
    EXPECT_EQ(Stops(list), (std::vector<int>{100 | kFixed, 175, 400}));

    // A share that computes below 16 pixels gets 15.
    list.SetWidth(110);
    list.BeginColumnsUpdate(data);
    list.ResetColumns(data);
    list.AddFixedColumn(data, 100);
    list.AddResizeableColumn(data, 1);
    list.EndColumnsUpdate(data);
    EXPECT_EQ(Stops(list), (std::vector<int>{100 | kFixed, 115}));

    IADMRect row{0, 0, 300, 20}, cell;
    VOADM_TabListEntry entry(&list);
    entry.GetElemRect(row, 0, cell);
    EXPECT_EQ(cell, (IADMRect{0, 0, 100, 20}));
    entry.GetElemRect(row, 1, cell);  // the last column ends at the row's edge
    EXPECT_EQ(cell, (IADMRect{100, 0, 300, 20}));
  });
}

// Stretchable columns that hold no width at all share the room equally.
TEST_F(TabListTest, StretchableColumnsOfNoWidthShareTheRoom) {
  Run([&](VOADM_TabListBox& list) {
    list.fColumnCount = 3;
    list.fTabStops[0] = 100 | kFixed;
    list.fTabStops[1] = 100;
    list.fTabStops[2] = 100;
    VOADM_TabListBox::ColumnsUpdateInternalData* data = nullptr;
    list.BeginColumnsUpdate(data);
    list.EndColumnsUpdate(data);
    EXPECT_EQ(Stops(list), (std::vector<int>{100 | kFixed, 200, 300}));
  });
}

TEST_F(TabListTest, ColumnStopsAreSavedAndLoadedUnderTheGivenNames) {
  Run([&](VOADM_TabListBox& list) {
    list.LoadColumns("Columns Test", "Stops");  // nothing stored yet: nothing changes
    EXPECT_EQ(list.fColumnCount, 0);
    VOADM_TabListBox::ColumnsUpdateInternalData* data = nullptr;
    list.BeginColumnsUpdate(data);
    list.ResetColumns(data);
    list.AddResizeableColumn(data, 1);
    list.AddFixedColumn(data, 200);
    list.SetWidth(240);
    list.EndColumnsUpdate(data);
    EXPECT_EQ(Stored("Columns Test", "Stops"), "1 240 2 40 " + std::to_string(240 | kFixed));

    VOADM_TabListBox other(list.GetVOParent(), false, false, false);
    other.LoadColumns("Columns Test", "Stops");
    EXPECT_EQ(other.Width(), 240);
    EXPECT_EQ(Stops(other), Stops(list));
  });
}

TEST_F(TabListTest, ACorruptStoredStringChangesNothingButLaterUpdatesSave) {
  const char* corrupt[] = {"2 240 1 20", "1 -5 1 20", "1 240 17 20", "1 240 3 20 40", "1 240", "x"};
  Run([&](VOADM_TabListBox& list) {
    for (const char* text : corrupt) {
      VOADMQtManager::QStyleSelector::sAIPreference->PutStringPreference("Columns Test", "Bad", text);
      list.fColumnCount = 1;
      list.fTabStops[0] = 77;
      list.LoadColumns("Columns Test", "Bad");
      EXPECT_EQ(Stops(list), std::vector<int>{77}) << text;
      EXPECT_EQ(list.Width(), 300) << text;
    }
    VOADM_TabListBox::ColumnsUpdateInternalData* data = nullptr;
    list.BeginColumnsUpdate(data);
    list.EndColumnsUpdate(data);
    EXPECT_EQ(Stored("Columns Test", "Bad"), "1 300 1 300");
  });
}

// A host may fill the whole buffer without a terminating zero: the digits after it are not read.
TEST(ColumnStops, AFullBufferIsNotReadPastItsEnd) {
  char memory[600];
  std::memset(memory, ' ', sizeof memory);
  std::memcpy(memory, "1 300 1", 7);
  std::memcpy(memory + 512, "150", 4);
  int width = -1, count = -1, stops[16] = {};
  EXPECT_FALSE(internal::ParseColumnStops(memory, 512, width, count, stops));
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(internal::ParseColumnStops(memory, sizeof memory, width, count, stops));
  EXPECT_EQ(stops[0], 150);
}

}  // namespace
}  // namespace toolkit_test
