// The item base: texts with and without translation, bounded copies, plain text from outside,
// tips, bounds in points and pixels, showing, enabling, reparenting and the context push.
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <stdexcept>

#include "ItemFixture.h"
#include "VOADM_Item.h"
#include "VOADM_Toggle.h"
#include "VOADM_Tracker.h"
#include "kerbix/AppState.h"

namespace toolkit_test {
namespace {

using qVOADM::IADMRect;

struct Slider : VOADM_QMetaObjectProxy<VOADM_Item, QSlider> {
  explicit Slider(VOADM_ItemParent* parent) : VOADM_QMetaObjectProxy(parent, qVOADM::kADMSliderItem) {}
};

TEST_F(Toolkit, TextsKeptUnlocalisedAndCutWhole) {
  WindowDialog dialog;
  KindItem item(&dialog, qVOADM::kADMLabelItem);
  char buffer[16];
  item.GetText(buffer, sizeof buffer, false);
  EXPECT_STREQ(buffer, "");  // the caption was ""; a never-set text reads empty as well
  KindItem fresh(&dialog, qVOADM::kADMLabelItem);
  EXPECT_EQ(fresh.GetTextLength(false), 0u);

  item.SetText("Gr\xC3\xB6\xC3\x9F" "e", false);
  item.GetText(buffer, 4, true);
  EXPECT_STREQ(buffer, "Gr");  // never ends in a broken character
  EXPECT_EQ(item.GetTextLength(true), 7u);
  EXPECT_EQ(item.GetTextLengthW(true), 5u);

  // Its own unlocalised text given back to it survives the exchange.
  item.SetText("Cutting lines", false);
  item.SetText(item.GetUnlocalizedText(), false);
  item.GetText(buffer, sizeof buffer, false);
  EXPECT_STREQ(buffer, "Cutting lines");
  EXPECT_EQ(item.text(), QString("Cutting lines"));
  item.SetText(item.GetUnlocalizedText(), true);  // no translation: the text itself
  EXPECT_EQ(item.text(), QString("Cutting lines"));
}

TEST_F(Toolkit, ANewTextResizesTheItemOnlyWhenAsked) {
  WindowDialog dialog;
  KindItem item(&dialog, qVOADM::kADMLabelItem);
  item.SetBoundsRect({0, 0, 10, 10});
  item.SetText("A text far wider than ten points", false, false);
  EXPECT_EQ(item.Width(), 10);
  item.SetText("A text far wider than ten points", false, true);
  AIPoint best{};
  item.GetBestSize(&best);
  EXPECT_GT(best.h, 10);
  EXPECT_EQ(item.Width(), best.h);
  EXPECT_EQ(item.Height(), best.v);
}

TEST_F(Toolkit, WideTextsCutToTheCount) {
  WindowDialog dialog;
  KindItem item(&dialog, qVOADM::kADMLabelItem, "abcdefghij");
  char16_t wide[12];
  std::fill(std::begin(wide), std::end(wide), u'#');
  item.GetTextW(wide, 5, true);
  EXPECT_EQ(std::u16string(wide), u"abcd");
  item.GetTextW(wide, 12, true);
  EXPECT_EQ(std::u16string(wide), u"abcdefghij");
  // A count below 1 leaves the buffer alone: there is no room even for the 0.
  std::fill(std::begin(wide), std::end(wide), u'#');
  item.GetTextW(wide + 1, 0, true);
  item.GetTextW(wide + 1, -4, true);
  for (char16_t c : wide) EXPECT_EQ(c, u'#');

  item.SetTextW(u"\u00e9t\u00e9", false, false);
  EXPECT_EQ(item.text(), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
}

TEST_F(Toolkit, TextsFromOutsideShowLiterally) {
  WindowDialog dialog;
  // A definition name that looks like markup is shown as its characters.
  KindItem label(&dialog, qVOADM::kADMLabelItem, "<b>Crease</b>");
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
  EXPECT_EQ(label.text(), QString("<b>Crease</b>"));
  // A label that asked for rich text keeps it.
  KindItem rich(&dialog, qVOADM::kADMLabelItem);
  rich.setTextFormat(Qt::RichText);
  rich.SetText("<a href=\"x\">link</a>");
  EXPECT_EQ(rich.textFormat(), Qt::RichText);

  // Tips: literal unless asked for rich text.
  label.SetTipString("<i>Cut</i> & crease", false, false);
  EXPECT_FALSE(label.toolTip().startsWith("<i>"));
  EXPECT_TRUE(label.toolTip().contains("&lt;i&gt;Cut&lt;/i&gt;"));
  label.SetTipString("<i>Cut</i>", false, true);
  EXPECT_EQ(label.toolTip(), QString("<i>Cut</i>"));
  label.SetTipString("Plain tip", false, false);
  EXPECT_EQ(label.toolTip(), QString("Plain tip"));
}

TEST_F(Toolkit, TextsOnWidgetsWithoutTextThrow) {
  WindowDialog dialog;
  Slider slider(&dialog);
  try {
    slider.SetText("x");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Call to SetTextInt() failed!");
  }
  EXPECT_EQ(slider.GetUnlocalizedText(), nullptr);  // nothing kept of a text that was not set
  EXPECT_EQ(slider.GetTextInt(), QString());
}

TEST_F(Toolkit, BoundsInPointsAndPixels) {
  WindowDialog dialog;
  dialog.resize(300, 300);
  struct Counting : KindItem {
    using KindItem::KindItem;
    void Notify(qVOADM::IADMNotifier& n) override {
      if (n.IsNotifierType(qVOADM::kADMBoundsChangedNotifier)) ++bounds;
    }
    int bounds = 0;
  } item(&dialog, qVOADM::kADMLabelItem);
  item.SetBoundsRect({10, 20, 110, 45});
  EXPECT_EQ(item.bounds, 1);
  EXPECT_EQ(item.Width(), 100);
  EXPECT_EQ(item.Height(), 25);
  item.Move(5, 5, true);
  EXPECT_EQ(item.Left(), 15);
  EXPECT_EQ(item.Top(), 25);
  item.Move(0, 0);
  EXPECT_EQ(item.Right(), 100);
  item.SetRight(80);
  item.SetBottom(30);
  IADMRect bounds;
  item.GetBoundsRect(bounds);
  EXPECT_EQ(bounds, (IADMRect{0, 0, 80, 30}));
  item.AdjustSize(0, 0);
  int before = item.bounds;
  item.AdjustSize(0, 0);
  EXPECT_EQ(item.bounds, before);  // nothing to adjust: no notification
  item.AdjustSize(-10, 5);
  EXPECT_EQ(item.Width(), 70);
  EXPECT_EQ(item.Height(), 35);
  // The offscreen screen has one pixel per point.
  ASSERT_EQ(item.GetScaleFactor(), 1.0);
  IADMRect pixels;
  item.GetPixelBoundsRect(pixels);
  EXPECT_EQ(pixels, (IADMRect{0, 0, 70, 35}));
  item.SetPixelBoundsRect({4, 6, 24, 16});
  EXPECT_EQ(item.GetPixelWidth(), 20);
  EXPECT_EQ(item.GetPixelHeight(), 10);
}

// On a screen of one and a half pixels per point, pixel bounds are the points times 1.5 and
// points the pixels divided by it, each cut toward zero.
class ToolkitAtOneAndAHalf : public Toolkit {
 protected:
  void SetUp() override {
    qputenv("QT_SCALE_FACTOR", "1.5");
    Toolkit::SetUp();
  }
};

TEST_F(ToolkitAtOneAndAHalf, PixelBoundsAreCutNotRounded) {
  WindowDialog dialog;
  dialog.resize(300, 300);
  KindItem item(&dialog, qVOADM::kADMLabelItem);
  ASSERT_EQ(item.GetScaleFactor(), 1.5);
  item.SetBoundsRect({-3, 5, 73, 41});
  IADMRect pixels;
  item.GetPixelBoundsRect(pixels);
  EXPECT_EQ(pixels, (IADMRect{-4, 7, 109, 61}));
  EXPECT_EQ(item.GetPixelWidth(), 113);
  EXPECT_EQ(item.GetPixelHeight(), 54);
  item.SetPixelBoundsRect({-4, 7, 25, 16});
  IADMRect bounds;
  item.GetBoundsRect(bounds);
  EXPECT_EQ(bounds, (IADMRect{-2, 4, 16, 10}));
}

// An item that holds items, as frames do.
struct Panel : VOADM_QMetaObjectProxy<VOADM_Item, QWidget>, VOADM_ItemParent {
  explicit Panel(VOADM_ItemParent* parent) : VOADM_QMetaObjectProxy(parent, qVOADM::kADMFrameItem) {
    resize(100, 100);
  }
};

TEST_F(Toolkit, ActivateGivesTheFocusOnlyToAnItemThatTakesIt) {
  WindowDialog dialog;
  dialog.resize(200, 200);
  auto* taking = new qVOADM::VOADM_Toggle(&dialog, "Taking", false);
  auto* refusing = new qVOADM::VOADM_Toggle(&dialog, "Refusing", false);
  refusing->setFocusPolicy(Qt::NoFocus);  // as on palettes
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  taking->Activate(true);
  EXPECT_TRUE(taking->IsActive());
  refusing->Activate(true);
  EXPECT_FALSE(refusing->IsActive());
  EXPECT_TRUE(taking->IsActive());
  // An item that no longer takes the focus gives it up.
  taking->setFocusPolicy(Qt::NoFocus);
  taking->Activate(true);
  EXPECT_FALSE(taking->IsActive());
}

TEST_F(Toolkit, ShowingEnablingFocusAndReparenting) {
  WindowDialog dialog;
  dialog.resize(200, 200);
  auto* toggle = new qVOADM::VOADM_Toggle(&dialog, "Visible", false);
  EXPECT_TRUE(toggle->IsVisible());  // not shown yet, but not hidden either
  dialog.show();
  toggle->Show(false);
  EXPECT_FALSE(toggle->IsVisible());
  toggle->Show(true);
  EXPECT_TRUE(toggle->IsVisible());
  toggle->Enable(false);
  EXPECT_FALSE(toggle->IsEnabled());
  toggle->Enable(true);
  toggle->Activate(true);
  EXPECT_TRUE(toggle->IsActive() || !dialog.isActiveWindow());
  toggle->Activate(false);
  EXPECT_FALSE(toggle->IsActive());

  // Into another parent of the same dialog: shown there unless it was hidden.
  auto* panel = new Panel(&dialog);
  panel->show();
  auto* hidden = new KindItem(&dialog, qVOADM::kADMLabelItem, "x");
  toggle->SetVOParent(panel);
  EXPECT_EQ(toggle->parentWidget(), panel);
  EXPECT_EQ(toggle->GetVOParent(), panel);
  EXPECT_TRUE(toggle->isVisible());
  hidden->Show(false);
  hidden->SetVOParent(panel);
  EXPECT_EQ(hidden->parentWidget(), panel);
  EXPECT_FALSE(hidden->IsVisible());
}

TEST_F(Toolkit, TrackingInsideTheContextWithASharedAbortFlag) {
  WindowDialog dialog;
  struct Aborting : KindItem {
    using KindItem::KindItem;
    bool Track(qVOADM::IADMTracker& t) override {
      depth = host->App().ContextDepth();
      t.Abort();
      return false;
    }
    kerbix_host::Host* host = nullptr;
    int depth = -1;
  } item(&dialog, qVOADM::kADMCustomItem);
  item.host = &host;
  qVOADM::IADMTracker tracker(qVOADM::kADMButtonDownAction, 0, qVOADM::kADMNullKey, 1, 2);
  EXPECT_FALSE(qVOADM::TrackInsideContext(item, tracker));
  EXPECT_TRUE(tracker.IsAborted());
  EXPECT_EQ(item.depth, 1);
  EXPECT_EQ(host.App().ContextDepth(), 0);
}

}  // namespace
}  // namespace toolkit_test
