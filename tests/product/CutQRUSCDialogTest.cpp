// The QR / USC palette with the product in the test's process: what a document change loads into
// it (reopened documents, documents renamed by a save), the ignore flag the job export sets, the
// count of the palette's own writes the document notifier reads, the timer, the flyout entries and
// the units. The user works the palette through the scripted user.
#include <gtest/gtest.h>

#include <qrcodegen.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <QAbstractSpinBox>

#include <nlohmann/json.hpp>

#include "CutQRUSCDialog.h"
#include "KerbixTimers.h"
#include "RunningProduct.h"
#include "VOADM_PicturePushButton.h"
#include "PaletteItems.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/JobScript.h"
#include "kerbix/PanelDock.h"
#include "kerbix/Preferences.h"
#include "kerbix/WindowUser.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMm = 2.8346456693;

class QRUSCPalette : public RunningProduct {
 protected:
  void SetUp() override {
    kerbix_host::ServeModalDialogsToScripts();
    RunningProduct::SetUp();
    dir = fs::temp_directory_path() / ("kerbix-qrusc-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    RunningProduct::TearDown();
    fs::remove_all(dir);
  }
  void StartWithPalette() {
    Start();
    palette = plugin->GetCutQRUSCDialog();
    ASSERT_NE(palette, nullptr);
  }
  static std::string Ui(const std::string& command, const std::string& item, const std::string& value = "") {
    return command + " \"QR / USC\" \"" + item + "\"" + (value.empty() ? "" : " \"" + value + "\"") + "\n";
  }
  // The palette's items as the report shows them, by KIND#N in reading order or by name.
  nlohmann::json Item(const std::string& spec) {
    std::istringstream in("report\n");
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(kerbix_host::RunScript(host, in, out, error)) << error;
    return fixture::PaletteItem(nlohmann::json::parse(out.str()), "QR / USC", spec);
  }
  _AIArt* QRGroup() {
    _AIDocument* doc = host.Docs().Current();
    for (_AILayer* layer : doc ? doc->layers : std::vector<_AILayer*>{})
      if (layer->title == "QR / USC")
        for (_AIArt* child : layer->group->children)
          if (child->name == "QR Codes") return child;
    return nullptr;
  }
  static std::string Text(_AIArt* art, const std::string& key) {
    if (!art || !art->dictionary) return "<none>";
    auto it = art->dictionary->entries.find(key);
    return it == art->dictionary->entries.end() ? "<none>" : it->second.text;
  }
  static double Real(_AIArt* art, const std::string& key) {
    if (!art || !art->dictionary) return -12345;
    auto it = art->dictionary->entries.find(key);
    return it == art->dictionary->entries.end() ? -12345 : it->second.real;
  }
  // Whether the code of the first artboard holds text, module by module.
  static bool CodeHolds(_AIArt* qr, const std::string& text) {
    if (!qr || qr->children.empty() || qr->children[0]->children.empty()) return false;
    const _AIArt* code = qr->children[0]->children[0];
    const auto symbol = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int n = symbol.getSize();
    const AIRealRect bg = Bounds(code->children.back());
    const double q = 2 * kMm, X = bg.left + q, Ytop = bg.top - q, m = (bg.right - bg.left - 2 * q) / n;
    std::vector<std::vector<bool>> drawn(n, std::vector<bool>(n, false));
    for (size_t k = 0; k + 1 < code->children.size(); ++k) {
      const AIRealRect r = Bounds(code->children[k]);
      const long c = std::lround((r.left - X) / m), row = std::lround((Ytop - r.top) / m);
      if (c < 0 || c >= n || row < 0 || row >= n) return false;
      drawn[row][c] = true;
    }
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        if (drawn[r][c] != symbol.getModule(c, r)) return false;
    return true;
  }
  static AIRealRect Bounds(const _AIArt* path) { return fixture::AnchorBounds(path); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
  CutQRUSCDialog* palette = nullptr;
};

TEST_F(QRUSCPalette, AReopenedDocumentShowsTheSettingsItWasSavedWith) {
  StartWithPalette();
  ASSERT_EQ(Run("new 600 400\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add QR Code(s)") + Ui("ui-press", "picture-toggle#3") +
                Ui("ui-type", "numeric#1", "30 mm") + Ui("ui-press", "Add USC Marks") +
                Ui("ui-type", "numeric#4", "20 mm") + "save-as \"" + Path("lid.sdoc") + "\"\n"),
            "");
  // The change notification after the save redraws the codes with the document's new name.
  ASSERT_EQ(Text(QRGroup(), "QRDocName"), "lid.sdoc");
  ASSERT_EQ(Run("save\nclose\n"), "");
  // Another document leaves the palette showing other values.
  ASSERT_EQ(Run("new 300 300\n"), "");
  ASSERT_EQ(Item("Add QR Code(s)")["value"], false);
  ASSERT_EQ(Run(Ui("ui-press", "Add USC Marks") + Ui("ui-type", "numeric#4", "40 mm") + Ui("ui-press", "Add USC Marks") +
                "open \"" + Path("lid.sdoc") + "\"\n"),
            "");
  EXPECT_EQ(Item("Add QR Code(s)")["value"], true);
  EXPECT_EQ(Item("Add USC Marks")["value"], true);
  EXPECT_EQ(Item("numeric#1")["value"], "85.039 pt");
  EXPECT_EQ(Item("numeric#4")["value"], "56.693 pt");
  EXPECT_EQ(Item("picture-toggle#3")["value"], true);  // top right, bit 2
  EXPECT_EQ(Item("picture-toggle#4")["value"], true);  // bottom left, bit 1
  EXPECT_EQ(Item("picture-toggle#2")["value"], false);
  EXPECT_EQ(Item("numeric#1")["enabled"], true);
  EXPECT_EQ(Item("numeric#4")["enabled"], true);
  // Nothing needed drawing again, so the reopened document is as it was saved.
  EXPECT_FALSE(host.Docs().Current()->modified);
}

TEST_F(QRUSCPalette, ASaveUnderAnotherNameRedrawsTheCodesWithTheNewNameAndTheDocumentStaysSaved) {
  StartWithPalette();
  ASSERT_EQ(Run("new 600 400\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add QR Code(s)")), "");
  const std::string before = Text(QRGroup(), "QRDocName");
  EXPECT_TRUE(CodeHolds(QRGroup(), before.substr(0, 23) + "T"));
  const uint64_t writes = palette->GetDocumentWriteCount();
  // Unchanged, a document change draws nothing and writes nothing.
  palette->LoadCurrentDocSettings();
  EXPECT_EQ(palette->GetDocumentWriteCount(), writes);

  // The change notification after the save redraws; the palette's own write does not make the
  // saved document count as modified.
  ASSERT_EQ(Run("save-as \"" + Path("Folding box with a long name.sdoc") + "\"\n"), "");
  EXPECT_EQ(Text(QRGroup(), "QRDocName"), "Folding box with a long ");
  EXPECT_TRUE(CodeHolds(QRGroup(), std::string("Folding box with a long").substr(0, 23) + "T"));
  EXPECT_GT(palette->GetDocumentWriteCount(), writes);
  EXPECT_FALSE(palette->IsWritingToDocument());
  EXPECT_FALSE(host.Docs().Current()->modified);
  // A change of the user's afterwards counts.
  ASSERT_EQ(Run("rect More 1 2 3 1\n"), "");
  EXPECT_TRUE(host.Docs().Current()->modified);
}

TEST_F(QRUSCPalette, WithDocumentChangesIgnoredTheItemsAreFilledButNothingIsDrawn) {
  StartWithPalette();
  ASSERT_EQ(Run("new 600 400\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add QR Code(s)") +
                "save-as \"" + Path("first.sdoc") + "\"\n"),
            "");
  ASSERT_EQ(Text(QRGroup(), "QRDocName"), "first.sdoc");
  // Renamed by a save while changes are ignored (the codes keep the first name), then another
  // document: the palette shows that one's (no codes).
  {
    CutQRUSCDialog::IgnoreDocChangeScope ignore(palette);
    ASSERT_EQ(Run("save-as \"" + Path("second.sdoc") + "\"\nnew 300 300\n"), "");
  }
  ASSERT_EQ(Item("Add QR Code(s)")["value"], false);
  {
    CutQRUSCDialog::IgnoreDocChangeScope ignore(palette);
    EXPECT_TRUE(palette->GetIgnoreDocChange());
    const uint64_t writes = palette->GetDocumentWriteCount();
    ASSERT_EQ(Run("open \"" + Path("second.sdoc") + "\"\n"), "");
    EXPECT_EQ(Item("Add QR Code(s)")["value"], true);
    EXPECT_EQ(Text(QRGroup(), "QRDocName"), "first.sdoc");
    EXPECT_EQ(palette->GetDocumentWriteCount(), writes);
  }
  EXPECT_FALSE(palette->GetIgnoreDocChange());
  palette->LoadCurrentDocSettings();
  EXPECT_EQ(Text(QRGroup(), "QRDocName"), "second.sdoc");
  EXPECT_FALSE(palette->GetIgnoreDocChange());
  // A scope left by an exception clears the flag too.
  try {
    CutQRUSCDialog::IgnoreDocChangeScope ignore(palette);
    throw std::runtime_error("export step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(palette->GetIgnoreDocChange());
  // Nested scopes give back what the outer one set.
  {
    CutQRUSCDialog::IgnoreDocChangeScope outer(palette);
    { CutQRUSCDialog::IgnoreDocChangeScope inner(palette); }
    EXPECT_TRUE(palette->GetIgnoreDocChange());
  }
  EXPECT_FALSE(palette->GetIgnoreDocChange());
}

TEST_F(QRUSCPalette, DeletingAnEmptyPartOfAStoredLayerIsNoWriteOfThePalettes) {
  StartWithPalette();
  // USC marks only, on an artboard large enough for them.
  ASSERT_EQ(Run("new 2600 2600\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add USC Marks")), "");
  const uint64_t writes = palette->GetDocumentWriteCount();
  ASSERT_GT(writes, 0u);
  // The change notification's reload removes the (empty) QR part and redraws nothing.
  palette->LoadCurrentDocSettings();
  EXPECT_EQ(palette->GetDocumentWriteCount(), writes);
  EXPECT_EQ(Item("Add USC Marks")["value"], true);
  EXPECT_EQ(Item("Add QR Code(s)")["value"], false);
  EXPECT_EQ(Item("picture-toggle#4")["value"], true);
}

TEST_F(QRUSCPalette, ShowingThePanelSwitchesTheTimerOnAndEnablesThePaletteOnlyWithADocument) {
  StartWithPalette();
  KerbixQRUSCTimer* timer = plugin->GetCutQRUSCTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->IsActive());
  ASSERT_EQ(Run("panel \"QR / USC\" show\n"), "");
  EXPECT_TRUE(timer->IsActive());
  EXPECT_FALSE(palette->isEnabled());
  ASSERT_EQ(Run("tick\n"), "");
  EXPECT_FALSE(timer->IsActive());
  ASSERT_EQ(Run("panel \"QR / USC\" hide\nnew 600 400\npanel \"QR / USC\" show\n"), "");
  EXPECT_TRUE(palette->isEnabled());
  EXPECT_TRUE(timer->IsActive());
}

TEST_F(QRUSCPalette, TheExportEntryShowsTheExportPalette) {
  StartWithPalette();
  ASSERT_EQ(Run("new 600 400\nmenu \"QR / USC\"\nui-flyout \"QR / USC\" \"Export Production Files...\"\n"), "");
  bool shown = false;
  for (const kerbix_host::PanelInfo& p : host.Dock().All())
    if (p.title == "Export Production Files") shown = p.visible;
  EXPECT_TRUE(shown);
}

TEST_F(QRUSCPalette, InInchesTheEditsStepByAQuarterInch) {
  host.Prefs().Set("", "rulerType", int64_t{0});  // inches
  StartWithPalette();
  ASSERT_EQ(Run("new 600 400\nmenu \"QR / USC\"\n"), "");
  EXPECT_EQ(Item("numeric#1")["value"], "0.9843 in");
  ASSERT_EQ(Run(Ui("ui-press", "Add QR Code(s)") + Ui("ui-type", "numeric#1", "0.8 in")), "");
  // What an arrow click does to the size edit (the first edit): from 0.8 in to the next quarter
  // inch, then a quarter inch more; a step of 1 in would end at the upper limit.
  const QList<QAbstractSpinBox*> edits = palette->findChildren<QAbstractSpinBox*>();
  ASSERT_EQ(edits.size(), 5);
  edits.front()->stepBy(1);
  EXPECT_NEAR(Real(QRGroup(), "QRCodeSize"), 72, 1e-6);
  edits.front()->stepBy(1);
  EXPECT_NEAR(Real(QRGroup(), "QRCodeSize"), 72 + 18, 1e-6);
}

}  // namespace

namespace {

// The corner toggles' pictures in reading order: top left (bit 4), top right (bit 2), bottom left
// (bit 1), bottom right (bit 8). The link toggle is the one picture toggle with a picture of its
// own for its selected state.
std::vector<int32_t> CornerPictures(CutQRUSCDialog* palette) {
  std::vector<qVOADM::VOADM_PictureToggle*> corners;
  for (QWidget* widget : palette->findChildren<QWidget*>())
    if (auto* toggle = dynamic_cast<qVOADM::VOADM_PictureToggle*>(widget))
      if (toggle->GetSelectedPictureID() == 0) corners.push_back(toggle);
  std::sort(corners.begin(), corners.end(), [palette](QWidget* a, QWidget* b) {
    const QPoint pa = a->mapTo(palette, QPoint(0, 0)), pb = b->mapTo(palette, QPoint(0, 0));
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  std::vector<int32_t> pictures;
  for (qVOADM::VOADM_PictureToggle* corner : corners) pictures.push_back(corner->GetPictureID());
  return pictures;
}

TEST_F(QRUSCPalette, TheCornerTogglesShowThePicturesOfWhatIsSwitchedOn) {
  const std::vector<int32_t> qr{16207, 16206, 16209, 16208}, usc{16231, 16230, 16233, 16232},
      both{16235, 16234, 16237, 16236};
  StartWithPalette();
  ASSERT_EQ(Run("new 2600 2600\nmenu \"QR / USC\"\n"), "");
  EXPECT_EQ(CornerPictures(palette), qr);
  const struct {
    const char* press;
    std::vector<int32_t> shown;
  } steps[] = {{"Add USC Marks", usc}, {"Add QR Code(s)", both}, {"Add QR Code(s)", usc},
               {"Add USC Marks", usc},  // neither: the pictures stay
               {"Add QR Code(s)", qr},  {"Add USC Marks", both},  {"Add USC Marks", qr}};
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(++step) + " " + s.press);
    ASSERT_EQ(Run(Ui("ui-press", s.press)), "");
    EXPECT_EQ(CornerPictures(palette), s.shown);
  }
}

// While an export run has its copy open the palette fills its items but draws nothing; the
// run's end gives it back the document.
TEST_F(QRUSCPalette, AnExportRunIgnoresDocumentChangesBetweenItsTicksOnly) {
  StartWithPalette();
  fs::create_directories(dir / "print");
  const std::string exportPalette = "\"Export Production Files\"";
  ASSERT_EQ(Run("new 300 200\nrect Frame 10 190 290 10\nsave-as \"" + Path("job.sdoc") + "\"\npanel " +
                exportPalette + " show\nanswer folder \"" + Path("print") + "\"\nui-press " + exportPalette +
                " picture-button#1\nui-press " + exportPalette + " Export#1\n"),
            "");
  EXPECT_FALSE(palette->GetIgnoreDocChange());
  ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\n"), "");
  EXPECT_TRUE(palette->GetIgnoreDocChange());
  ASSERT_EQ(Run("tick\n"), "");
  EXPECT_FALSE(palette->GetIgnoreDocChange());
  EXPECT_TRUE(fs::exists(dir / "print" / "job-PRINT.pdf"));
  EXPECT_EQ(FirstViolation(), "");
}

}  // namespace
