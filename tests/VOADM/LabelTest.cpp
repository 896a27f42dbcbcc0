// Labels: alignment, colours and clicks; the link label's text and its opening of addresses; a
// picture label in the light and the dark interface.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "SystemLog.h"
#include "PngSquare.h"
#include "ToolkitFixture.h"
#include "URLOpener.h"
#include "VOADMQtManager.h"
#include "VOADM_HyperlinkLabel.h"
#include "VOADM_Image.h"
#include "VOADM_Label.h"
#include "VOADM_PictureLabel.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

// Checks label widgets through what they leave behind: Qt properties, entries in the system log,
// rendered pixels and calls to their dialog. The dialog appends the item of each OnItemChanged
// call to a list, so a test can compare both who notified and how often. Tests that open addresses
// clear the shared log before acting and then compare its lines. One picture test swaps the PNG
// loader and the interface brightness, which outlive its dialog, and sets both again at its end.
class LabelDialog : public WindowDialog {
 public:
  void OnItemChanged(VOADM_Item* item) override { changed.push_back(item); }
  std::vector<VOADM_Item*> changed;
};

TEST_F(Toolkit, ALabelKeepsItsVerticalAlignmentAndTellsTheDialogOfAClick) {
  LabelDialog dialog;
  auto* label = new VOADM_Label(&dialog, "Width", false);
  EXPECT_EQ(label->text(), "Width");
  EXPECT_EQ(label->property("_voadm_kind").toString(), "label");
  // The mask drops the horizontal flags, so this looks at the vertical half alone. SetJustify and
  // CenterVertically must each replace their own half and keep the other.
  EXPECT_EQ(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
  label->SetJustify(kADMCenterJustify);
  EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
  label->SetJustify(kADMRightJustify);
  label->CenterVertically();
  EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  dialog.show();
  QTest::mouseClick(label, Qt::LeftButton);
  // One whole click, press and release together, gives exactly one entry.
  EXPECT_EQ(dialog.changed, (std::vector<VOADM_Item*>{label}));
}

// Wrapping a label to a width is a change of its bounds like any other: its owner hears of it.
TEST_F(Toolkit, WrappingALabelToAWidthTellsItOfItsNewBounds) {
  LabelDialog dialog;
  struct Wrapped : VOADM_Label {
    using VOADM_Label::VOADM_Label;
    // Reads the rectangle inside the notification, which proves that the new geometry is already
    // in place when the notifier arrives and is not applied afterwards.
    void Notify(IADMNotifier& n) override {
      if (n.IsNotifierType(kADMBoundsChangedNotifier)) {
        ++bounds;
        GetBoundsRect(told);
      }
    }
    int bounds = 0;
    IADMRect told{};
  } label(&dialog, "Each line type gets a layer of its own, named after it, above the artwork", false);
  label.Move(10, 20);
  // Counted after Move, so that a notification from the move does not disturb the differences
  // checked below.
  const int before = label.bounds;
  label.SetWidth(120, true);
  const int height = label.heightForWidth(120);
  EXPECT_TRUE(label.wordWrap());
  EXPECT_GT(height, label.fontMetrics().height());  // more than one line at this width
  EXPECT_EQ(label.bounds, before + 1);
  // The corner set by Move stays: left 10 plus width 120 gives right 130, and the bottom is 20
  // plus the height that the wrapped text needs.
  EXPECT_EQ(label.told, (IADMRect{10, 20, 130, 20 + height}));

  // Without wrapping, only the width changes. The height found for 120 stays, even though the text
  // would need less room at 200.
  label.SetWidth(200, false);
  EXPECT_EQ(label.bounds, before + 2);
  EXPECT_EQ(label.Width(), 200);
  EXPECT_EQ(label.Height(), height);
}

// A label that shows a length keeps it in points and shows it in its units, also after a change
// of units.
TEST_F(Toolkit, ALabelShowsAValueInItsUnits) {
  LabelDialog dialog;
  auto* label = new VOADM_Label(&dialog, "Width", false);
  EXPECT_EQ(label->text(), "Width");  // the text given, not the value the label starts with
  EXPECT_EQ(label->GetFloatValue(), 0.0);
  struct Case {
    ADMUnits units;
    double points;
    const char* shown;
  };
  // An inch is 72 points, 25.4 mm or 2.54 cm. So 108 points show as 108 / 72 = 1.5 in, and 7.2
  // points are a tenth of an inch, 0.254 cm. SetFloatValue takes points whatever the units are.
  for (const Case& c : {Case{kADMPointUnits, 36, "36 pt"}, Case{kADMMillimeterUnits, 72, "25.4 mm"},
                        Case{kADMInchUnits, 108, "1.5 in"}, Case{kADMCentimeterUnits, 7.2, "0.254 cm"}}) {
    label->SetUnits(c.units);
    label->SetFloatValue(c.points);
    EXPECT_EQ(label->text().toStdString(), c.shown);
    EXPECT_NEAR(label->GetFloatValue(), c.points, 1e-9) << c.shown;
  }
  // Changing the units shows the same length anew.
  label->SetFloatValue(72);
  label->SetUnits(kADMMillimeterUnits);
  EXPECT_EQ(label->text().toStdString(), "25.4 mm");
  EXPECT_NEAR(label->GetFloatValue(), 72, 1e-9);
  label->SetUnits(kADMPointUnits);
  EXPECT_EQ(label->text().toStdString(), "72 pt");
}

TEST_F(Toolkit, AnExplicitTextColourMakesAHalfToneDisabledColour) {
  LabelDialog dialog;
  auto* label = new VOADM_Label(&dialog, "Cut", false);
  // Red is the top byte and the lowest byte is not part of the colour seen: 0xC8 is 200, hence
  // QColor(200, 0, 0).
  label->SetTextColor(ADMColor(0xC80000FF));
  const QPalette palette = label->palette();
  EXPECT_EQ(palette.color(QPalette::Active, label->foregroundRole()), QColor(200, 0, 0));
  // Qt's grey weighs red by 11/32, and green and blue are zero here, so integer division gives
  // 2200 / 32 = 68. The disabled colour is the mean of that and the background: a background
  // channel of 240 would give (68 + 240) / 2 = 154.
  const int grey = 11 * 200 / 32;
  const QColor background = palette.color(QPalette::Disabled, label->backgroundRole());
  EXPECT_EQ(palette.color(QPalette::Disabled, label->foregroundRole()),
            QColor((grey + background.red()) / 2, (grey + background.green()) / 2, (grey + background.blue()) / 2));
  // A palette colour number only changes the role.
  label->SetTextColor(kADMHighlightColor);
  EXPECT_EQ(label->foregroundRole(), QPalette::Highlight);
}

TEST_F(Toolkit, TheLinkTextIsEscapedAndOnlyTheMarkedPartIsTheLink) {
  struct Case {
    const char* text;
    const char* before;
    const char* link;
    const char* after;
  } cases[] = {
      {"Open the help", "", "Open the help", ""},
      {"Read url<the notices> first", "Read ", "the notices", " first"},
      {"url<a <b>&amp; c>", "", "a &lt;b", "&amp;amp; c&gt;"},
  };
  // Text without a mark becomes the link as a whole. A marked link ends at the first ">", so in
  // the third case it is "a <b" and the rest is ordinary text. Input counts as plain text, not
  // HTML: an "&amp;" already in it is escaped once more. The href is just ".", so the address is
  // not part of the markup.
  for (const Case& c : cases) {
    QString html = VOADM_HyperlinkLabel::LinkHTML(QString::fromUtf8(c.text), "color:#000000;");
    QString expected = QString::fromUtf8(c.before) + "<a style=\"color:#000000;\" href=\".\">" +
                       QString::fromUtf8(c.link) + "</a>" + QString::fromUtf8(c.after);
    EXPECT_EQ(html.toStdString(), expected.toStdString()) << c.text;
  }
}

TEST_F(Toolkit, OpeningAnAddressHandsItOverAsOneValue) {
  struct Case {
    const char* address;
    bool opened;
  } cases[] = {{"https://example.com/a;b?c=1", true},
               {"https://example.com/a b\"; rm -rf ~", false},
               {"no address", false},
               {"", false}};
  for (const Case& c : cases) {
    // The log collects lines across calls, so each case starts from an empty one. A refused
    // address must leave it empty, not merely return false.
    platform::ClearSystemLog();
    EXPECT_EQ(VOADM_HyperlinkLabel::OpenURLInBrowser(c.address), c.opened) << c.address;
    const std::vector<std::string> log = platform::SystemLogLines();
    const std::vector<std::string> expected =
        c.opened ? std::vector<std::string>{platform::OpenURLLogLine(c.address)} : std::vector<std::string>{};
    EXPECT_EQ(log, expected) << c.address;
  }
  platform::ClearSystemLog();
  // The path becomes a file URL with its space percent-encoded. The test does not create the file
  // first. The bare folder below is refused.
  EXPECT_TRUE(VOADM_HyperlinkLabel::OpenFileSpecInBrowser("/tmp/Legal Notices.html"));
  EXPECT_EQ(platform::SystemLogLines(),
            (std::vector<std::string>{platform::OpenURLLogLine("file:///tmp/Legal%20Notices.html")}));
  EXPECT_FALSE(VOADM_HyperlinkLabel::OpenFileSpecInBrowser("/tmp"));
}

TEST_F(Toolkit, ALinkLabelWithAnAddressOpensItWhenClicked) {
  LabelDialog dialog;
  auto* link = new VOADM_HyperlinkLabel(&dialog, "Help", "https://example.com/help", false);
  EXPECT_EQ(link->textFormat(), Qt::RichText);
  EXPECT_TRUE(link->text().contains("href=\".\">Help</a>"));
  platform::ClearSystemLog();
  // Emitting the signal spares the test from finding the link's pixels. Its argument is only the
  // href ".", so the address that is opened has to come from the label itself.
  emit link->linkActivated(".");
  EXPECT_EQ(platform::SystemLogLines(),
            (std::vector<std::string>{platform::OpenURLLogLine("https://example.com/help")}));
  // Without an address the dialog hears of the click.
  auto* plain = new VOADM_HyperlinkLabel(&dialog, "More", nullptr, false);
  emit plain->linkActivated(".");
  // The list holds the second label alone, which also shows that the first one, having an address,
  // did not tell the dialog.
  EXPECT_EQ(dialog.changed, (std::vector<VOADM_Item*>{plain}));
}

// Picture 16500: white in the light interface, black in the dark one.
size_t LightAndDark(SPPluginRef, int32_t id, char** buffer) {
  static const QByteArray light = Square(12, Qt::white), dark = Square(12, Qt::black);
  // The label is made with 16500, but it is 16500 + 1000 that gives the light picture and 16500 +
  // 2000 the dark one. Any other number, 16500 included, yields 0 for no picture.
  const QByteArray* data = id == 17500 ? &light : id == 18500 ? &dark : nullptr;
  if (!data) return 0;
  // A null buffer only asks whether the picture exists, so the answer is 1 and not the size. With
  // a buffer, the caller receives a malloc'd copy and the byte count.
  if (!buffer) return 1;
  *buffer = static_cast<char*>(std::malloc(data->size()));
  std::memcpy(*buffer, data->constData(), data->size());
  return data->size();
}

TEST_F(Toolkit, APictureLabelFollowsTheInterfaceBrightness) {
  // The loader and the brightness must be set before the label is made, because its size is
  // expected to be the picture's right after construction.
  IADMDrawer::SetPNGLoader(LightAndDark);
  VOADMQtManager::QtManager::SetupUIColorScheme(1.0);
  LabelDialog dialog;
  auto* picture = new VOADM_PictureLabel(&dialog, 16500);
  EXPECT_EQ(picture->property("_voadm_kind").toString(), "picture-label");
  EXPECT_EQ(picture->size(), QSize(12, 12));
  EXPECT_EQ(QColor(picture->grab().toImage().pixel(6, 6)), QColor(Qt::white));

  VOADMQtManager::QtManager::SetupUIColorScheme(0.1);
  QEvent changed(static_cast<QEvent::Type>(kVOADMUIColorSchemeChangedEvent));
  // sendEvent returns only after the label has handled the event, so the next grab already shows
  // the other picture.
  QApplication::sendEvent(picture, &changed);
  EXPECT_EQ(QColor(picture->grab().toImage().pixel(6, 6)), QColor(Qt::black));

  // Larger than its widget: drawn shrunk and centred.
  picture->resize(6, 12);
  // Fitting 12 by 12 into 6 by 12 halves it to 6 by 6, and centring leaves (12 - 6) / 2 = 3 rows
  // free above. Row 6 is therefore inside the picture and row 1 is bare background.
  QImage shrunk = picture->grab().toImage();
  EXPECT_EQ(QColor(shrunk.pixel(3, 6)), QColor(Qt::black));
  EXPECT_NE(QColor(shrunk.pixel(3, 1)), QColor(Qt::black));
  VOADMQtManager::QtManager::SetupUIColorScheme(1.0);
  IADMDrawer::SetPNGLoader(nullptr);
}

TEST_F(Toolkit, APictureLabelReleaseNotifiesOnlyInside) {
  LabelDialog dialog;
  auto* picture = new VOADM_PictureLabel(&dialog, 0);
  picture->resize(10, 10);
  dialog.show();
  struct Case {
    QPoint at;
    bool notified;
  } cases[] = {{{5, 5}, true}, {{10, 10}, true}, {{11, 5}, false}};
  // The widget covers 0 to 9, yet a release at 10 still counts as inside: the far edge is
  // inclusive, and 11 is the first miss. The press is always inside, so only the release point
  // decides.
  for (const Case& c : cases) {
    dialog.changed.clear();
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, c.at);
    EXPECT_EQ(dialog.changed.size(), c.notified ? 1u : 0u) << c.at.x();
  }
}

// A picture label shows an image handed to it at the image's size; without one it has no size.
TEST_F(Toolkit, APictureLabelTakesAnImageAndItsSize) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("square.png");
  ASSERT_TRUE(WriteSquare(path, 12, Qt::red));
  LabelDialog dialog;
  auto* picture = new VOADM_PictureLabel(&dialog, 0);
  ADMIcon* image = VOADM_LoadImage(path.toUtf8().constData());
  ASSERT_NE(image, nullptr);
  picture->SetPicture(image);
  // Destroyed before anything is checked: the label must go on showing the picture without the
  // caller's image.
  VOADM_DestroyImage(image);
  EXPECT_EQ(picture->size(), QSize(12, 12));
  EXPECT_EQ(picture->GetPictureID(), 0);
  const QImage shown = picture->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(6, 6)), QColor(Qt::red));
  picture->SetPicture(nullptr);
  EXPECT_EQ(picture->size(), QSize(0, 0));
  EXPECT_TRUE(picture->GetIcon().isNull());
}

}  // namespace
}  // namespace toolkit_test
