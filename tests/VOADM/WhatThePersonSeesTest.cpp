// What a person sees and does in the toolkit's windows, measured on screenshots and on the state
// the widgets report: the default button's outline, text fields in the dark theme and after a
// change of theme, the drop-down list's box and its popup, clicks on labels, the wheel over a
// closed drop-down, and the free-floating simple dialog.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

#include "ItemFixture.h"
#include "QSpectrumStyle.h"
#include "VOADM_ComboEntry.h"
#include "VOADM_DropDownList.h"
#include "VOADM_Label.h"
#include "VOADM_SimpleNonModalDialog.h"
#include "VOADM_TextEdit.h"
#include "VOADM_TextPushButton.h"
#include "kerbix/AppState.h"
#include "kerbix/Host.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;
using VOADMQtManager::QSpectrumStyle;
using VOADMQtManager::QtManager;

int Distance(QRgb a, const QColor& b) {
  return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

QImage Shot(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The pixel of the image farthest from a colour: in a field, the core of its text.
QRgb FarthestFrom(const QImage& image, const QRect& area, const QColor& colour) {
  QRgb best = image.pixel(area.topLeft());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Distance(image.pixel(x, y), colour) > Distance(best, colour)) best = image.pixel(x, y);
  return best;
}

class ButtonsDialog : public VOADM_ModalDialog {
 public:
  void BuildItems() override {
    ok = new VOADM_TextPushButton(this, "OK");
    cancel = new VOADM_TextPushButton(this, "Cancel");
    field = new VOADM_TextEdit(this, "", false, false);
    ok->Move(12, 12);
    cancel->Move(120, 12);
    field->Move(12, 50);
    SetDefaultItem(ok);
    SetCancelItem(cancel);
    AccommodateControls();
  }
  VOADM_TextPushButton *ok = nullptr, *cancel = nullptr;
  VOADM_TextEdit* field = nullptr;
};

// Rows from the top of the button, down its middle column, in the outline's colour.
int OutlineWidth(QPushButton* button) {
  const QImage shot = Shot(button);
  const QColor outline = button->palette().color(QPalette::Active, QPalette::ButtonText);
  const QColor body = button->palette().color(QPalette::Active, QPalette::Button);
  const int x = shot.width() / 2;
  int y = 0;
  while (y < shot.height() / 2 && Distance(shot.pixel(x, y), outline) >= 60) ++y;  // the background above
  int width = 0;
  while (y + width < shot.height() / 2 && Distance(shot.pixel(x, y + width), outline) < 60) ++width;
  EXPECT_LE(Distance(shot.pixel(x, y + width), body), 12) << "the body follows the outline";
  return width;
}

TEST_F(Toolkit, TheDefaultButtonHasATwoPixelOutline) {
  for (double brightness : {1.0, 0.0}) {
    QtManager::SetupUIColorScheme(brightness);
    InHostMessage([&] {
      ButtonsDialog dialog;
      dialog.Init();
      dialog.show();
      dialog.field->setFocus();  // neither button has the focus: both show their outlines
      QApplication::processEvents();
      ASSERT_FALSE(dialog.ok->hasFocus());
      EXPECT_EQ(OutlineWidth(dialog.ok), 2) << brightness;
      EXPECT_EQ(OutlineWidth(dialog.cancel), 1) << brightness;
    });
  }
  QtManager::SetupUIColorScheme(1.0);
}

TEST_F(Toolkit, TextFieldsShowTheirColoursInTheDarkThemeAndAfterAChange) {
  QtManager::SetupUIColorScheme(1.0);
  WindowDialog dialog;
  auto* writable = new VOADM_TextEdit(&dialog, "MMMM", false, false);
  auto* readOnly = new VOADM_TextEdit(&dialog, "MMMM", false, true);
  auto* other = new VOADM_TextEdit(&dialog, "", false, false);
  writable->SetBoundsRect(IADMRect{10, 10, 150, 32});
  readOnly->SetBoundsRect(IADMRect{10, 40, 150, 62});
  other->SetBoundsRect(IADMRect{10, 70, 150, 92});
  dialog.resize(170, 100);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  // The theme changes while the window is open.
  QtManager::SetupUIColorScheme(0.0);
  ASSERT_TRUE(QSpectrumStyle::IsInDarkMode());
  const QPalette view = QSpectrumStyle::GetPalette(QtManager::kItemViewPalette);
  // The first two letters: well clear of the text cursor, which stands after the last.
  const QRect inside(2, 4, writable->fontMetrics().horizontalAdvance("MM") + 2, 14);
  struct Case {
    const char* what;
    VOADM_TextEdit* field;
    bool focused;
    QColor background, text;
  } cases[] = {
      {"read-only", readOnly, false, view.color(QPalette::Inactive, QPalette::Base),
       view.color(QPalette::Inactive, QPalette::Text)},
      {"focused", writable, true, QSpectrumStyle::EditActiveBackgroundColor(), QSpectrumStyle::EditActiveTextColor()},
      {"read-only clicked", readOnly, true, view.color(QPalette::Active, QPalette::Base),
       view.color(QPalette::Active, QPalette::Text)},
  };
  for (const Case& c : cases) {
    if (c.focused) {
      QTest::mouseClick(c.field, Qt::LeftButton, Qt::NoModifier, QPoint(120, 10));
      QTest::keyClick(c.field, Qt::Key_End);  // no selection: the text shows in the text colour
    } else {
      other->setFocus();
    }
    QApplication::processEvents();
    QImage shot = Shot(c.field);
    EXPECT_LE(Distance(shot.pixel(shot.width() - 8, shot.height() / 2), c.background), 6) << c.what;
    QRgb text = FarthestFrom(shot, inside, c.background);
    // Glyph edges blend into the background: the core of the text is near its colour and far
    // from the background.
    EXPECT_LT(Distance(text, c.text) * 4, Distance(text, c.background)) << c.what;
  }
  // The focused field's text is the active edit colour, not the field's resting text colour.
  ASSERT_NE(QSpectrumStyle::EditActiveTextColor(), QSpectrumStyle::EditTextColor());
  QTest::mouseClick(writable, Qt::LeftButton, Qt::NoModifier, QPoint(120, 10));
  QTest::keyClick(writable, Qt::Key_End);
  QImage shot = Shot(writable);
  QRgb text = FarthestFrom(shot, inside, QSpectrumStyle::EditActiveBackgroundColor());
  EXPECT_LT(Distance(text, QSpectrumStyle::EditActiveTextColor()), Distance(text, QSpectrumStyle::EditTextColor()));
  QtManager::SetupUIColorScheme(1.0);
}

class ShapesDialog : public WindowDialog {
 public:
  ShapesDialog() {
    list = new VOADM_DropDownList(this);
    round = new VOADM_ComboEntry(list, "Round");
    cross = new VOADM_ComboEntry(list, "Cross");
    plain = new VOADM_ComboEntry(list, "Plain");
    plain->DisableDropDownCheckMark();
    list->Move(10, 10);
    resize(200, 80);
  }
  ~ShapesDialog() override {
    for (VOADM_ComboEntry* entry : {round, cross, plain}) delete entry;
  }
  void OnItemChanged(VOADM_Item* item) override { changed.push_back(item); }
  VOADM_DropDownList* list;
  VOADM_ComboEntry *round, *cross, *plain;
  std::vector<VOADM_Item*> changed;
};

TEST_F(Toolkit, ADropDownsBoxAndItsPopupRows) {
  QtManager::SetupUIColorScheme(1.0);
  ShapesDialog dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Sized to its entries it is at least 22 px tall (the framed combo box's least height).
  dialog.list->ResizeToFitEntries();
  IADMRect bounds;
  dialog.list->GetBoundsRect(bounds);
  EXPECT_GE(bounds.Height(), 22);
  // With no entry chosen the box shows only its arrow, in the rightmost 16 px inside the 2 px
  // frame.
  dialog.list->SelectEntry(-1);
  QImage box = Shot(dialog.list);
  const QColor arrow = QSpectrumStyle::ArrowIndicatorColors()[0];
  const QColor body(box.pixel(box.width() / 2, box.height() / 2));
  int leftmost = box.width(), rightmost = -1;
  for (int y = 3; y < box.height() - 3; ++y)
    for (int x = 3; x < box.width() - 3; ++x)
      if (Distance(box.pixel(x, y), body) > 40 && Distance(box.pixel(x, y), arrow) < 60) {
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
      }
  EXPECT_GE(leftmost, box.width() - 2 - 16);
  EXPECT_LT(rightmost, box.width() - 2);
  EXPECT_LT(leftmost, rightmost);

  struct Case {
    int current;
    int markedRow;  // the row with a check mark and focus-coloured text, -1 for none
  } cases[] = {{0, 0}, {1, 1}, {2, -1}};
  for (const Case& c : cases) {
    dialog.list->SelectEntry(c.current);
    dialog.list->showPopup();
    QAbstractItemView* view = dialog.list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    view->setCurrentIndex(QModelIndex());  // no row under the mouse: only the rules show
    view->viewport()->repaint();
    QImage popup = Shot(view->viewport());
    for (int row = 0; row < 3; ++row) {
      QRect r = view->visualRect(view->model()->index(row, 0));
      EXPECT_GE(r.height(), view->fontMetrics().height() + 6) << row;
      const QColor background(popup.pixel(r.right() - 2, r.top() + 1));
      // The check-mark column: the first 16 px of the row.
      bool mark = false;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x < r.left() + 16; ++x) mark = mark || Distance(popup.pixel(x, y), background) > 60;
      EXPECT_EQ(mark, row == c.markedRow) << "current " << c.current << " row " << row;
      // The text starts 16 px in; the current row's is in the focus colour.
      QRgb text = FarthestFrom(popup, QRect(r.left() + 16, r.top() + 1, r.width() - 20, r.height() - 2), background);
      bool focusColoured = Distance(text, QSpectrumStyle::FocusColor()) < 60;
      EXPECT_EQ(focusColoured, row == c.markedRow) << "current " << c.current << " row " << row;
    }
    dialog.list->hidePopup();
  }
}

// The dialog's own widget counts the wheel events that reach it.
class WheelDialog : public ShapesDialog {
 protected:
  void wheelEvent(QWheelEvent* event) override {
    ++wheels;
    event->accept();
  }

 public:
  int wheels = 0;
};

TEST_F(Toolkit, TheWheelOverAClosedDropDownGoesToItsWindow) {
  WheelDialog dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.list->SelectEntry(1);
  struct Case {
    int delta;
    bool focused;
  } cases[] = {{120, false}, {-120, false}, {120, true}, {-360, true}};
  int n = 0;
  for (const Case& c : cases) {
    if (c.focused) dialog.list->setFocus();
    // As the pointer's wheel arrives: from the window system, at the drop-down's middle.
    const QPoint at = dialog.list->mapTo(&dialog, dialog.list->rect().center());
    QWindowSystemInterface::handleWheelEvent(dialog.windowHandle(), at, dialog.mapToGlobal(at), QPoint(),
                                             QPoint(0, c.delta), Qt::NoModifier);
    QWindowSystemInterface::flushWindowSystemEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialog.list->GetActiveEntryIndex(), 1) << c.delta;
    EXPECT_EQ(dialog.wheels, ++n) << c.delta;
  }
  EXPECT_TRUE(dialog.changed.empty());
}

// A label whose Track answers as the test says.
struct TrackedLabel : VOADM_Label {
  TrackedLabel(VOADM_ItemParent* parent, bool answer) : VOADM_Label(parent, "Width", false), answer(answer) {}
  bool Track(IADMTracker& tracker) override {
    ++tracked;
    VOADM_Label::Track(tracker);
    return answer;
  }
  bool answer;
  int tracked = 0;
};

TEST_F(Toolkit, ALabelClickTellsTheDialogOnlyWhenTrackAgrees) {
  struct Case {
    bool answer;
    size_t notified;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    ShapesDialog dialog;
    auto* label = new TrackedLabel(&dialog, c.answer);
    label->Move(10, 40);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(label->tracked, 1) << c.answer;
    EXPECT_EQ(dialog.changed.size(), c.notified) << c.answer;
    if (c.notified) {
      EXPECT_EQ(dialog.changed[0], static_cast<VOADM_Item*>(label));
    }
  }
}

class FloatingDialog : public VOADM_SimpleNonModalDialog {
 public:
  void BuildItems() override {
    button = new VOADM_TextPushButton(this, "Place");
    button->Move(GetDimensions().GetLeftMargin(nullptr), GetDimensions().GetTopMargin(nullptr));
    Size(160, 60);
  }
  void OnBoundsChanged() override { ++layouts; }
  void OnItemChanged(VOADM_Item* item) override {
    changed.push_back(item);
    contexts.push_back(kerbix_host::Host::Current()->App().ContextDepth());
  }
  void OnUIColorSchemeChanged() override { ++schemes; }
  VOADM_TextPushButton* button = nullptr;
  int layouts = 0, schemes = 0;
  std::vector<VOADM_Item*> changed;
  std::vector<int> contexts;
};

TEST_F(Toolkit, TheSimpleNonModalDialogFloatsOnItsOwn) {
  const int before = QtManager::GetDialogCount();
  auto* dialog = new FloatingDialog();
  EXPECT_EQ(QtManager::GetDialogCount(), before + 1);
  EXPECT_EQ(dialog->windowTitle(), " ");
  EXPECT_TRUE(dialog->windowFlags() & Qt::Tool);
  dialog->Create("Corner Marks");
  char title[32];
  dialog->GetText(title, sizeof title);
  EXPECT_STREQ(title, "Corner Marks");
  dialog->SetText("", false);
  dialog->GetText(title, sizeof title);
  EXPECT_STREQ(title, " ");
  EXPECT_EQ(dialog->layouts, 1);
  // The palette's metrics: 4 points of margin.
  IADMRect placed;
  dialog->button->GetBoundsRect(placed);
  EXPECT_EQ(placed.left, 4);
  EXPECT_EQ(placed.top, 4);
  EXPECT_EQ(dialog->size(), QSize(160, 60));
  EXPECT_TRUE(dialog->IsResizable());

  EXPECT_FALSE(dialog->IsVisible());
  dialog->Show(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  EXPECT_TRUE(dialog->IsVisible());
  dialog->Activate(true);
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
  EXPECT_TRUE(dialog->IsActive());
  IADMRect frame;
  dialog->GetBoundsRect(frame);
  EXPECT_EQ(frame.right - frame.left, dialog->frameGeometry().width());
  dialog->CenterOnScreen();
  const QRect screen = dialog->screen()->geometry();
  EXPECT_LE(std::abs(dialog->frameGeometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(dialog->frameGeometry().center().y() - screen.center().y()), 1);
  // A click reaches the dialog inside the host's context; no second layout follows a move.
  QTest::mouseClick(dialog->button, Qt::LeftButton);
  EXPECT_EQ(dialog->changed, (std::vector<VOADM_Item*>{dialog->button}));
  EXPECT_EQ(dialog->contexts, (std::vector<int>{1}));
  dialog->Move(30, 40);
  EXPECT_EQ(dialog->layouts, 1);
  QtManager::SetupUIColorScheme(0.0);
  EXPECT_EQ(dialog->schemes, 1);
  QtManager::SetupUIColorScheme(1.0);
  dialog->Show(false);
  EXPECT_FALSE(dialog->IsVisible());
  delete dialog;
  QApplication::processEvents();
  EXPECT_EQ(QtManager::GetDialogCount(), before);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
}  // namespace toolkit_test
