// Message dialogs as a person sees them, from screenshots and the widgets' own state: the fonts of
// heading, message and buttons, the icon drawn at its place, the gaps around the message and the
// buttons, every button a modal pill; and the icon still drawn after Qt dropped its cached pixmap.
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QScreen>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "IADMDrawer.h"
#include "ToolkitFixture.h"
#include "VOADM_MessageDialog.h"
#include "VOADM_PictureLabel.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

int Distance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// What was measured in the dialog in front.
struct Shot {
  QImage image;  // in device pixels
  double ratio = 1;
  QColor background;
  QLabel* heading = nullptr;
  QLabel* message = nullptr;
  VOADM_PictureLabel* icon = nullptr;
  std::vector<QPushButton*> buttons;  // right to left
  int height = 0;
  QWidget* dialog = nullptr;

  QColor At(int x, int y) const { return image.pixelColor(QPoint(x, y) * ratio); }
  bool Ink(int x, int y) const { return Distance(At(x, y), background) > 150; }
  // The last row (logical pixels) in the columns from left to right with ink, -1 when none.
  int LastInkRow(int left, int right, int top, int bottom) const {
    for (int y = bottom; y >= top; --y)
      for (int x = left; x <= right; ++x)
        if (Ink(x, y)) return y;
    return -1;
  }
  int FirstInkColumn(int left, int right, int top, int bottom) const {
    for (int x = left; x <= right; ++x)
      for (int y = top; y <= bottom; ++y)
        if (Ink(x, y)) return x;
    return -1;
  }
  int MarkedPixels(const QRect& rect) const {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) n += Distance(At(x, y), background) > 60;
    return n;
  }
};

Shot Take(QWidget* dialog) {
  Shot shot;
  shot.dialog = dialog;
  QApplication::processEvents();
  shot.image = dialog->grab().toImage();
  shot.ratio = shot.image.devicePixelRatio();
  shot.background = shot.At(3, 3);
  shot.icon = dialog->findChild<VOADM_PictureLabel*>();
  const QList<QLabel*> found = dialog->findChildren<QLabel*>();
  std::vector<QLabel*> labels(found.begin(), found.end());
  std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
  if (labels.size() == 2) shot.heading = labels[0];
  if (!labels.empty()) shot.message = labels.back();
  const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
  shot.buttons.assign(buttons.begin(), buttons.end());
  std::sort(shot.buttons.begin(), shot.buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() > b->x(); });
  shot.height = dialog->height();
  return shot;
}

// Runs the dialog; once it is shown, takes its screenshot, looks at it while the dialog is still
// there and ends it with Escape.
void Show(std::function<void()> open, std::function<void(const Shot&)> look) {
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog) look(Take(dialog));
    else ADD_FAILURE() << "no dialog shown";
    if (!dialog) return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
  });
  open();
}

const char* const kLong =
    "The job cannot be exported because the folder for the print files no longer exists on this "
    "computer. Choose another folder in the export palette, or make the folder again, and then "
    "export the job once more so that its print and cut files are written.";

struct Case {
  const char* name;
  std::function<void()> open;
  bool heading;
  int buttons;
  bool wrapped;  // the message is several lines, its bottom below the icon's
};

// The icon is drawn: a fair share of its square differs from the window's background.
void ExpectIconDrawn(const Shot& shot, const std::string& name) {
  ASSERT_NE(shot.icon, nullptr) << name;
  const QRect icon = shot.icon->geometry();
  EXPECT_GT(shot.MarkedPixels(icon), icon.width() * icon.height() / 10) << name;
}

void Look(const Case& c, const Shot& shot) {
  ASSERT_NE(shot.message, nullptr) << c.name;
  ASSERT_EQ(shot.heading != nullptr, c.heading) << c.name;
  ASSERT_EQ(static_cast<int>(shot.buttons.size()), c.buttons) << c.name;

  // Fonts: a 12 px bold heading over a 10 px message; a message alone in 12 px; 12 px buttons.
  if (shot.heading) {
    EXPECT_EQ(QFontInfo(shot.heading->font()).pixelSize(), 12) << c.name;
    EXPECT_TRUE(QFontInfo(shot.heading->font()).bold()) << c.name;
  }
  EXPECT_EQ(QFontInfo(shot.message->font()).pixelSize(), c.heading ? 10 : 12) << c.name;
  EXPECT_FALSE(QFontInfo(shot.message->font()).bold()) << c.name;
  for (QPushButton* button : shot.buttons) EXPECT_EQ(QFontInfo(button->font()).pixelSize(), 12) << c.name;

  // The icon, centred in the column of 38 at the margin, and drawn there.
  ExpectIconDrawn(shot, c.name);
  const QRect icon = shot.icon->geometry();
  EXPECT_EQ(icon.left(), 15 + (38 - icon.width()) / 2) << c.name;
  EXPECT_EQ(icon.top(), 15) << c.name;

  // The text starts at 70; the dialog ends 15 under the first button, which stands 15 under the
  // message: a wrapped message leaves no blank of its own below its last line.
  const int textTop = (shot.heading ? shot.heading : shot.message)->y();
  const int buttonsTop = shot.buttons[0]->y();
  const int firstInk = shot.FirstInkColumn(54, 200, textTop, buttonsTop - 1);
  EXPECT_GE(firstInk, 70) << c.name;
  EXPECT_LE(firstInk, 72) << c.name;
  EXPECT_EQ(shot.height - (shot.buttons[0]->geometry().bottom() + 1), 15) << c.name;
  if (c.wrapped) {
    const int lastInk = shot.LastInkRow(70, 478, textTop, buttonsTop - 1);
    ASSERT_GT(lastInk, icon.bottom()) << c.name;
    const int blank = buttonsTop - (lastInk + 1);
    EXPECT_GE(blank, 15) << c.name;
    EXPECT_LE(blank, 15 + 6) << c.name;  // the last line's descent at most
  }

  // Every button is a pill: along the top of its outline, three pixels in from the outline's left
  // end, there is still the window (a rectangle's top edge runs on to its corner).
  for (QPushButton* button : shot.buttons) {
    const QRect r = button->geometry();
    const std::string name = std::string(c.name) + ": " + button->text().toStdString();
    const int middle = r.top() + r.height() / 2;
    int left = r.left(), top = r.top();
    while (left < r.center().x() && Distance(shot.At(left, middle), shot.background) <= 60) ++left;
    while (top < middle && Distance(shot.At(r.center().x(), top), shot.background) <= 60) ++top;
    ASSERT_LT(left, r.center().x()) << name << ": no outline";
    EXPECT_LE(Distance(shot.At(left + 3, top), shot.background), 30) << name;
  }
}

TEST_F(Toolkit, MessageDialogsShowTheirFontsIconGapsAndPillButtons) {
  const Case cases[] = {
      {"message and one button",
       [] { VOADM_CriticalMessageDialog("The disk is full.", false, "", false, "OK", nullptr, true); }, false, 1,
       false},
      {"heading, message and two buttons",
       [] { VOADM_MessageDialog("Replace the files?", false, "Two files exist.", false, "Replace", "Cancel", true); },
       true, 2, false},
      {"wrapped message and three buttons",
       [] { VOADM_MessageDialog(kLong, false, "", false, "Export", "Cancel", "Help", 0); }, false, 3, true},
      {"heading, wrapped message and three buttons",
       [] { VOADM_MessageDialog("Export failed", false, kLong, false, "Retry", "Cancel", "Help", 0); }, true, 3,
       true},
  };
  for (const Case& c : cases) InHostMessage([&] { Show(c.open, [&](const Shot& shot) { Look(c, shot); }); });
  EXPECT_EQ(host.Violations(), 0);
}

// Where the parts of a message dialog stand: the message 3 under the heading, a short message
// reaching down to the icon's bottom, the buttons 7 apart, tooltips on the buttons, "Don't Show
// Again" under the icon beside the buttons, the dialog in the middle of the screen; and the button
// pressed is the answer.
TEST_F(Toolkit, MessageDialogsPlaceTheirPartsAndAnswerTheButtonPressed) {
  struct Case {
    const char* name;
    std::function<int(const char* key)> open;  // the dialog's answer
    const char* press;
    int answer;
    std::vector<std::string> tooltips;  // right to left
    bool box;
  };
  const Case cases[] = {
      {"heading and two buttons",
       [](const char*) {
         return VOADM_MessageDialog("Replace the files?", false, "Two files exist.", false, "Replace", "Cancel", true)
             .GetResult();
       },
       "Cancel", 1, {"", ""}, false},
      {"two buttons with tooltips",
       [](const char*) {
         return VOADM_MessageDialog("Replace the files?", false, "", false, "Replace", "Keep", "Writes over them",
                                    "Leaves them", false)
             .GetResult();
       },
       "Replace", 0, {"Writes over them", "Leaves them"}, false},
      {"three buttons",
       [](const char*) {
         return VOADM_MessageDialog("Save the changes?", false, "They are lost otherwise.", false, "Save", "Cancel",
                                    "Don't Save", 0)
             .GetResult();
       },
       "Don't Save", 2, {"", "", ""}, false},
      {"optional with tooltips",
       [](const char* key) {
         return VOADM_OptionalMessageDialog("The file is big.", false, "", false, "Open", "Keep", "Opens it",
                                            "Closes this", key, true)
             .GetResult();
       },
       "Keep", 1, {"Opens it", "Closes this"}, true},
      {"optional with three buttons",
       [](const char* key) {
         return VOADM_OptionalMessageDialog("The file is big.", false, "Open it?", false, "Open", "Keep", "Later", key,
                                            1)
             .GetResult();
       },
       "Open", 0, {"", "", ""}, true},
  };
  int round = 0;
  for (const Case& c : cases) {
    const std::string key = "Look" + std::to_string(++round);
    int answer = -1;
    InHostMessage([&] {
      QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr) << c.name;
        const Shot shot = Take(dialog);
        const QRect icon = shot.icon->geometry();
        if (shot.heading) {
          EXPECT_EQ(shot.message->y() - (shot.heading->geometry().bottom() + 1), 3) << c.name;
          EXPECT_EQ(shot.heading->x(), 70) << c.name;
        }
        // Short messages: their bottom moved down to the icon's, the buttons 15 under it.
        EXPECT_EQ(shot.message->geometry().bottom(), icon.bottom()) << c.name;
        EXPECT_EQ(shot.buttons[0]->y(), icon.bottom() + 1 + 15) << c.name;
        ASSERT_EQ(shot.buttons.size(), c.tooltips.size()) << c.name;
        // Button 0 at the right margin, button 1 the standard gap of 7 to its left; a third
        // button apart at the message's left edge.
        EXPECT_EQ(shot.buttons[0]->geometry().right() + 1, VOADM_MessageDialog::kWidth - 15) << c.name;
        EXPECT_EQ(shot.buttons[0]->x() - (shot.buttons[1]->geometry().right() + 1), 7) << c.name;
        if (shot.buttons.size() == 3) {
          EXPECT_EQ(shot.buttons[2]->x(), 70) << c.name;
          EXPECT_EQ(shot.buttons[2]->geometry().center().y(), shot.buttons[1]->geometry().center().y()) << c.name;
        }
        for (size_t i = 0; i < shot.buttons.size(); ++i)
          EXPECT_EQ(shot.buttons[i]->toolTip().toStdString(), c.tooltips[i]) << c.name << " button " << i;
        auto* box = dialog->findChild<QCheckBox*>();
        ASSERT_EQ(box != nullptr, c.box) << c.name;
        if (box) {
          EXPECT_EQ(box->x(), icon.x()) << c.name;
          const QRect first = shot.buttons[0]->geometry();
          EXPECT_EQ(box->y(), first.y() + (first.height() - box->height()) / 2) << c.name;
          EXPECT_GT(box->y(), icon.bottom()) << c.name;
        }
        // The dialog's frame centred on the screen (integer halves).
        const QRect screen = dialog->screen()->geometry();
        const QRect frame = dialog->frameGeometry();
        EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1) << c.name;
        EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1) << c.name;
        for (QPushButton* button : shot.buttons)
          if (button->text() == QString::fromUtf8(c.press)) QTest::mouseClick(button, Qt::LeftButton);
      });
      answer = c.open(key.c_str());
    });
    EXPECT_EQ(answer, c.answer) << c.name;
  }
}

// A message opened from another toolkit dialog has that dialog for its parent and is centred on
// its frame, wherever the user moved it, even where the message then reaches past the screen's edge.
class Opener : public VOADM_ModalDialog {
 public:
  void BuildItems() override { Size(260, 180); }
};

TEST_F(Toolkit, AMessageOpenedFromAnotherDialogIsCentredOnThatDialog) {
  struct Case {
    const char* name;
    std::function<QPoint(const QRect& screen, const QRect& opener)> place;  // the opener's frame's top-left
  };
  const Case cases[] = {
      {"near the screen's top left corner", [](const QRect& screen, const QRect&) { return screen.topLeft() + QPoint(10, 20); }},
      {"near the screen's bottom right corner",
       [](const QRect& screen, const QRect& opener) {
         return screen.bottomRight() - QPoint(opener.width(), opener.height()) - QPoint(16, 24);
       }},
  };
  for (const Case& c : cases) {
    bool looked = false;
    InHostMessage([&] {
      QTimer::singleShot(0, [&] {
        QWidget* opener = QApplication::activeModalWidget();
        ASSERT_NE(opener, nullptr) << c.name;
        opener->move(c.place(opener->screen()->geometry(), opener->frameGeometry()));
        QApplication::processEvents();
        QTimer::singleShot(0, [&] {
          QWidget* message = QApplication::activeModalWidget();
          ASSERT_NE(message, nullptr) << c.name;
          ASSERT_NE(message, opener) << c.name;
          const QRect target = opener->frameGeometry(), frame = message->frameGeometry();
          EXPECT_EQ(frame.x(), target.x() + (target.width() - frame.width()) / 2) << c.name;
          EXPECT_EQ(frame.y(), target.y() + (target.height() - frame.height()) / 2) << c.name;
          looked = true;
          QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(message, &escape);
        });
        VOADM_MessageDialog("Replace the files?", false, "Two files exist.", false, "Replace", "Cancel", true);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(opener, &escape);
      });
      Opener opener;
      opener.Modal("Opener", false);
    });
    EXPECT_TRUE(looked) << c.name;
  }
  EXPECT_EQ(host.Violations(), 0);
}

// Qt may drop any pixmap from its cache; a picture it dropped is loaded again, not taken for one
// that does not exist.
TEST_F(Toolkit, TheIconIsStillDrawnAfterQtDroppedItsCachedPixmap) {
  for (int round = 0; round < 3; ++round) {
    InHostMessage([&] {
      Show([] { VOADM_CriticalMessageDialog("The disk is full.", false, "", false, "OK", nullptr, true); },
           [&](const Shot& shot) {
             ExpectIconDrawn(shot, "round " + std::to_string(round));
             QPixmapCache::clear();
           });
    });
  }
}

}  // namespace
}  // namespace toolkit_test
