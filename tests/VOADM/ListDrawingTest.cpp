// Lists and the tint slider drawn through the drawer: an entry paints its row in row coordinates
// with the row's recolour style, a plain entry gets the standard look, the separator line, a tab
// list row's frame and standard look, the list's background colour, and the slider's ramp and
// thumb, read back pixel by pixel.
#include <QApplication>
#include <QImage>
#include <QTimer>

#include "IADMDrawer.h"
#include "ToolkitFixture.h"
#include "VOADMQtManager.h"
#include "VOADM_ListBox.h"
#include "VOADM_ListEntry.h"
#include "VOADM_TabListBox.h"
#include "VOADM_TabListEntry.h"
#include "VOADM_TintSlider.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

QColor Resolved(ADMColor number, QWidget* widget) {
  QColor colour;
  IADMDrawer::ADM2QtColor(number, colour, widget);
  return colour;
}

QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

IADMRect RowOf(const VOADM_ListEntry* entry) {
  IADMRect rect;
  entry->GetBoundsRect(rect);
  return rect;
}

// Paints an 8 pixel green bar at its row's left and remembers what its drawer said.
struct BarEntry : VOADM_ListEntry {
  BarEntry(VOADM_ListBox* list, const char* text) : VOADM_ListEntry(list, text) {}
  void Draw(IADMDrawer& drawer) override {
    drawer.GetBoundsRect(bounds);
    style = drawer.GetRecolorStyle();
    drawer.SetADMColor(ADMColor(0x00FF00FF));
    drawer.FillRect({0, 0, 8, bounds.bottom});
  }
  IADMRect bounds{-1, -1, -1, -1};
  int style = -1;
};

// Draws the standard row frame from a column on and keeps the colour it left for the text.
struct FramedEntry : VOADM_TabListEntry {
  FramedEntry(VOADM_TabListBox* list, int firstColumn) : VOADM_TabListEntry(list), first(firstColumn) {}
  void Draw(IADMDrawer& drawer) override {
    DrawFrame(drawer, first);
    ADMRGBColor colour;
    drawer.GetRGBColor(colour);
    textColour = ADM2QtRGBColor(colour);
  }
  int first;
  QColor textColour;
};

class DrawnListsDialog : public VOADM_ModalDialog {
 public:
  void BuildItems() override {
    bars = new VOADM_ListBox(this, true);
    bars->Move(10, 10);
    bars->Size(120, 100);
    for (const char* text : {"Normal", "Selected", "Disabled"}) entries.push_back(new BarEntry(bars, text));
    plain = new VOADM_ListBox(this, false);
    plain->Move(140, 10);
    plain->Size(120, 100);
    new VOADM_ListEntry(plain, "Written");
    tab = new VOADM_TabListBox(this, false, false, false);
    tab->Move(270, 10);
    tab->Size(200, 100);
    framed.push_back(new FramedEntry(tab, 1));
    framed.push_back(new FramedEntry(tab, 0));
    slider = new VOADM_TintSlider(this, ADMRGBColor{0xFFFF, 0, 0}, 0, 100, 1, false);
    slider->Move(10, 120);
    Size(500, 160);
  }
  VOADM_ListBox *bars = nullptr, *plain = nullptr;
  VOADM_TabListBox* tab = nullptr;
  VOADM_TintSlider* slider = nullptr;
  std::vector<BarEntry*> entries;
  std::vector<FramedEntry*> framed;
};

class ListDrawing : public Toolkit {
 protected:
  void Run(std::function<void(DrawnListsDialog&)> body) {
    InHostMessage([&] {
      DrawnListsDialog dialog;
      Later([&] {
        body(dialog);
        dialog.EndModal(1);
      });
      dialog.Modal("Drawn lists", false);
    });
  }
};

TEST_F(ListDrawing, AnEntryDrawsItsRowInRowCoordinatesWithTheRowsRecolourStyle) {
  Run([](DrawnListsDialog& dialog) {
    dialog.entries[1]->Select();
    dialog.entries[2]->Enable(false);
    const QImage image = dialog.bars->viewport()->grab().toImage();
    const QColor green(0, 255, 0);
    const int styles[] = {kADMNoRecolor, kADMSelectedRecolor, kADMDisabledRecolor};
    for (int i = 0; i < 3; ++i) {
      BarEntry* entry = dialog.entries[i];
      const IADMRect row = RowOf(entry);
      SCOPED_TRACE(i);
      EXPECT_EQ(entry->bounds, (IADMRect{0, 0, row.Width(), row.Height()}));
      EXPECT_EQ(entry->style, styles[i]);
      EXPECT_EQ(At(image, row.left + 2, row.top + 2), green);
      EXPECT_EQ(At(image, row.left + 7, row.bottom - 1), green);
      EXPECT_NE(At(image, row.left + 8, row.top + 2), green);
    }
  });
}

TEST_F(ListDrawing, APlainEntryGetsTheStandardLookAndSeparatedRowsALine) {
  Run([](DrawnListsDialog& dialog) {
    VOADM_ListBox* list = dialog.plain;
    const IADMRect row = RowOf(list->GetEntry(0));
    QImage image = list->viewport()->grab().toImage();
    const QColor background = At(image, row.left + 2, row.bottom + 10);  // below the only row
    int written = 0;
    for (int y = row.top; y < row.bottom; ++y)
      for (int x = row.left; x < row.right; ++x) written += At(image, x, y) != background;
    EXPECT_GT(written, 10);  // the entry's text

    list->GetEntry(0)->Select();
    image = list->viewport()->grab().toImage();
    EXPECT_NE(At(image, row.right - 3, row.top + 3), background);  // the selection

    list->SetEntriesSeparated(true);
    const IADMRect separated = RowOf(list->GetEntry(0));
    image = list->viewport()->grab().toImage();
    const QColor line = VOADMQtManager::QtManager::GetControlColor(list, VOADMQtManager::QtManager::kFrameColor, true);
    EXPECT_EQ(At(image, separated.left + 5, separated.bottom - 1), line);
    EXPECT_EQ(At(image, separated.right - 5, separated.bottom - 1), line);
  });
}

TEST_F(ListDrawing, ATabRowsFrameFillsTheSelectionAndDrawsTheGridLines) {
  Run([](DrawnListsDialog& dialog) {
    VOADM_TabListBox* tab = dialog.tab;
    tab->fColumnCount = 3;
    tab->fTabStops[0] = 50;
    tab->fTabStops[1] = 100 | VOADM_TabListBox::kFixedColumnBit;
    tab->fTabStops[2] = 200;
    dialog.framed[0]->Select();
    const QImage image = tab->viewport()->grab().toImage();
    const QColor highlight = Resolved(kADMHighlightColor, tab), grid = Resolved(kADMControlFrameColor, tab);
    const IADMRect selected = RowOf(dialog.framed[0]), other = RowOf(dialog.framed[1]);
    const int y = selected.top + 3, y2 = other.top + 3;
    const QColor background = At(image, 20, y2);
    EXPECT_NE(background, highlight);
    // From column 1 on, one pixel after its left edge; the line at stop 0 is drawn over it.
    EXPECT_EQ(At(image, 20, y), background);
    EXPECT_EQ(At(image, 50, y), grid);
    EXPECT_EQ(At(image, 51, y), highlight);
    EXPECT_EQ(At(image, 100, y), highlight);  // no line between the last two columns
    EXPECT_EQ(At(image, selected.right - 2, y), highlight);
    EXPECT_EQ(At(image, 50, y2), grid);
    EXPECT_EQ(At(image, 100, y2), background);
    // The line under a row that is not the list's last pixel line.
    EXPECT_EQ(At(image, 20, selected.bottom - 1), grid);
    EXPECT_EQ(At(image, 20, other.bottom - 1), grid);
    EXPECT_EQ(At(image, 20, selected.bottom - 2), background);
    // The colour left for the text.
    EXPECT_EQ(dialog.framed[0]->textColour, Resolved(kADMHighlightedTextColor, tab));
    EXPECT_EQ(dialog.framed[1]->textColour, Resolved(kADMWindowTextColor, tab));
  });
}

// A tab row with a text whose entry draws the standard look.
struct DefaultTabEntry : VOADM_TabListEntry {
  explicit DefaultTabEntry(VOADM_TabListBox* list) : VOADM_TabListEntry(list) { SetText("Wwwwwwww"); }
  void Draw(IADMDrawer& drawer) override { drawer.DrawDefault(); }
};

// A tab row's standard look is any row's: its text, and its selection.
TEST_F(ListDrawing, ATabRowsStandardLookIncludesItsText) {
  Run([](DrawnListsDialog& dialog) {
    VOADM_TabListBox* tab = dialog.tab;
    auto* entry = new DefaultTabEntry(tab);
    const IADMRect row = RowOf(entry);
    QImage image = tab->viewport()->grab().toImage();
    const QColor background = At(image, row.right - 3, row.top + 2);  // right of the short text
    auto written = [&](const QImage& drawn, const QColor& ground) {
      int n = 0;
      for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < row.left + 60; ++x) n += At(drawn, x, y) != ground;
      return n;
    };
    EXPECT_GT(written(image, background), 20);

    entry->Select();
    image = tab->viewport()->grab().toImage();
    const QColor selection = At(image, row.right - 3, row.top + 3);
    EXPECT_NE(selection, background);  // the selection shows
    EXPECT_GT(written(image, selection), 20);  // and the text on it
  });
}

TEST_F(ListDrawing, TheListsBackgroundColourFillsItsRows) {
  Run([](DrawnListsDialog& dialog) {
    VOADM_ListBox* list = dialog.plain;
    const IADMRect row = RowOf(list->GetEntry(0));
    list->SetBackgroundColor(ADMColor(0x336699FF));
    QImage image = list->viewport()->grab().toImage();
    EXPECT_EQ(At(image, row.left + 5, row.bottom + 10), QColor(0x33, 0x66, 0x99));
    list->SetBackgroundColor(kADMHighlightColor);
    image = list->viewport()->grab().toImage();
    EXPECT_EQ(list->backgroundRole(), QPalette::Highlight);
    EXPECT_EQ(At(image, row.left + 5, row.bottom + 10), list->viewport()->palette().color(QPalette::Highlight));
  });
}

TEST_F(ListDrawing, TheTintSliderDrawsARampAndMovesItsThumbWithTheValue) {
  Run([](DrawnListsDialog& dialog) {
    VOADM_TintSlider* slider = dialog.slider;
    ASSERT_EQ(slider->size(), QSize(80, 13));
    slider->SetValue(0);
    const QImage low = slider->grab().toImage();
    slider->SetValue(100);
    const QImage high = slider->grab().toImage();
    // The ramp (5 to 75 wide, 5 high) runs from white to the colour inside its frame.
    const QColor grid = Resolved(kADMControlFrameColor, slider);
    EXPECT_EQ(At(low, 5, 2), grid);
    EXPECT_EQ(At(low, 74, 2), grid);
    EXPECT_EQ(At(low, 40, 0), grid);
    EXPECT_EQ(At(low, 40, 4), grid);
    EXPECT_GT(At(low, 7, 2).green(), 230);
    EXPECT_GT(At(low, 72, 2).red(), 230);
    EXPECT_LT(At(low, 72, 2).green(), 30);
    // The thumb lies under the ramp at the value: at 0 near the left, at 100 near the right.
    auto differing = [&](int from, int to) {
      int n = 0;
      for (int y = 5; y < 13; ++y)
        for (int x = from; x < to; ++x) n += low.pixel(x, y) != high.pixel(x, y);
      return n;
    };
    EXPECT_GT(differing(0, 10), 0);
    EXPECT_GT(differing(69, 80), 0);
    EXPECT_EQ(differing(25, 55), 0);
    for (int x = 6; x < 74; ++x) EXPECT_EQ(low.pixel(x, 2), high.pixel(x, 2)) << x;
  });
}

}  // namespace
}  // namespace toolkit_test
