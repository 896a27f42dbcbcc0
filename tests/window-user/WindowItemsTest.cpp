// Items found by what a person reads and acted on with real input events, in a plain Qt window
// of the test's own Qt application.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>
#include <nlohmann/json.hpp>

#include "PrintingScript.h"

namespace {

SPErr QuietMain(const char*, const char*, void*) { return 0; }

// A palette laid out by hand, as the toolkit places its items.
struct Marks {
  // Positions and order of creation are part of the expectations: labels name the fields near
  // them, and some error texts quote a button's centre. Export#1 spans x 10 to 89 and y 95 to 120,
  // which gives the 49,107 expected below.
  Marks() {
    window.setWindowTitle("Marks");
    window.resize(400, 330);
    // Parenting hands each widget to the window, which deletes it, so nothing here is deleted by
    // hand.
    auto place = [&](QWidget* w, int x, int y, int width, int height) {
      w->setParent(&window);
      w->setGeometry(x, y, width, height);
      return w;
    };
    place(new QLabel("Width:"), 10, 10, 60, 20);
    width = new QLineEdit;
    place(width, 80, 8, 100, 24);
    extra = new QLineEdit;  // a label before it, but another field between them
    place(extra, 190, 8, 100, 24);
    place(new QLabel("Notes"), 10, 40, 80, 20);
    notes = new QLineEdit;
    place(notes, 10, 62, 280, 24);
    // The ampersand marks a keyboard shortcut and is not part of the text a person reads, so both
    // buttons are called Export and need #1 or #2.
    export1 = new QPushButton("&Export");
    place(export1, 10, 95, 80, 26);
    export2 = new QPushButton("Export");
    place(export2, 100, 95, 80, 26);
    // With an icon and no text, this button can only be named by its tool tip.
    auto* rotate = new QToolButton;
    rotate->setIcon(QIcon(QPixmap(16, 16)));
    rotate->setToolTip("Rotate");
    place(rotate, 190, 95, 26, 26);
    mirror = new QCheckBox("Mirror");
    place(mirror, 10, 130, 100, 20);
    // Neither radio button has text, so they go by kind and number. Sharing a parent makes them
    // exclusive: checking one unchecks the other.
    radio1 = new QRadioButton;
    place(radio1, 120, 130, 20, 20);
    radio2 = new QRadioButton;
    place(radio2, 150, 130, 20, 20);
    place(new QLabel("Shape"), 10, 160, 50, 20);
    shape = new QComboBox;
    shape->addItems({"Round", "Cross", "Square"});
    place(shape, 70, 158, 120, 24);
    layers = new QListWidget;
    layers->addItems({"Cut", "Crease", "Bleed"});
    // A plain click selects one entry alone, and a ctrl click adds to the selection; the selection
    // counts in the tests rest on this mode.
    layers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layers->setToolTip("Layers");
    place(layers, 10, 190, 180, 80);
    auto* group = new QGroupBox("Options");
    place(group, 200, 190, 190, 80);
    bleed = new QCheckBox("Bleed", group);
    // Measured from the group's corner, not the window's: the toggle sits at 210,215 in the
    // window.
    bleed->setGeometry(10, 25, 100, 20);
    hidden = new QPushButton("Later");
    place(hidden, 10, 290, 80, 26);
    // Hidden explicitly before the window is shown, since showing a parent also shows the children
    // that were not hidden this way.
    hidden->hide();
    QObject::connect(export2, &QPushButton::clicked, [this] { ++export2Clicks; });
    QObject::connect(export1, &QPushButton::clicked, [this] { ++export1Clicks; });
    QObject::connect(width, &QLineEdit::returnPressed, [this] { ++widthReturns; });
    QObject::connect(layers, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* i) { opened = i->text(); });
    // Qt emits activated when a user picks an entry, not when code sets the index, so chosen shows
    // that real input arrived.
    QObject::connect(shape, qOverload<int>(&QComboBox::activated), [this](int i) { chosen = i; });
    window.show();
  }
  QWidget window;
  QLineEdit *width, *extra, *notes;
  QPushButton *export1, *export2, *hidden;
  QCheckBox *mirror, *bleed;
  QRadioButton *radio1, *radio2;
  QComboBox* shape;
  QListWidget* layers;
  // chosen starts at -1 because 0 is already the index of the first entry.
  int export1Clicks = 0, export2Clicks = 0, widthReturns = 0, chosen = -1;
  QString opened;
};

class WindowItems : public ::testing::Test {
 protected:
  // A failed start leaves marks null and the test body is skipped, but TearDown still runs;
  // resetting a null pointer there does no harm.
  void SetUp() override {
    host.Attach(QuietMain, "/tmp/Quiet.plugin");
    ASSERT_EQ(host.Startup(), 0);
    marks = std::make_unique<Marks>();
  }
  void TearDown() override {
    // The widgets go first, while the host is still running and the application they depend on
    // exists.
    marks.reset();
    host.Shutdown();
  }
  std::string Run(const std::string& script, std::string* printed = nullptr) {
    return window_user_test::RunPrinting(host, script, printed);
  }

  // QApplication keeps a reference to argc and uses argv for its whole life, so these members
  // stand before app and outlive it.
  int argc = 1;
  char name[8] = "windows";
  char* argv[1] = {name};
  QApplication app{argc, argv};
  kerbix_host::Host host;
  std::unique_ptr<Marks> marks;
};

TEST_F(WindowItems, TheReportNamesEveryItemAsAPersonReadsIt) {
  std::string printed;
  ASSERT_EQ(Run("report\n", &printed), "");
  nlohmann::json report = nlohmann::json::parse(printed);
  ASSERT_EQ(report["windows"].size(), 1u);
  const nlohmann::json& window = report["windows"][0];
  EXPECT_EQ(window["title"], "Marks");
  EXPECT_EQ(window["kind"], "window");
  std::vector<std::pair<std::string, std::string>> items;
  for (const auto& item : window["items"]) items.push_back({item["kind"], item["name"]});
  std::vector<std::pair<std::string, std::string>> expected = {
      {"label", "Width:#1"},   {"edit", "Width:#2"},       {"edit", "edit#2"},        {"label", "Notes#1"},
      {"edit", "Notes#2"},     {"button", "Export#1"},     {"button", "Export#2"},    {"picture-button", "Rotate"},
      {"toggle", "Mirror"},    {"radio", "radio#1"},       {"radio", "radio#2"},      {"label", "Shape#1"},
      {"dropdown", "Shape#2"}, {"list", "Layers"},         {"group", "Options"},      {"toggle", "Bleed"},
      {"button", "Later"},
  };
  // A label and the field it names share a name, so the report numbers them in reading order.
  EXPECT_EQ(items, expected);
  // A hidden item is still reported, marked as not visible.
  const nlohmann::json& later = window["items"].back();
  EXPECT_EQ(later["visible"], false);
  // The indexes follow the order compared above: 13 is Layers, 8 is Mirror and 12 is the Shape
  // drop-down. The list's value is empty although it has three entries, as none is selected yet.
  const nlohmann::json& list = window["items"][13];
  EXPECT_EQ(list["value"], nlohmann::json::array());
  EXPECT_EQ(window["items"][8]["value"], false);
  EXPECT_EQ(window["items"][12]["value"], "Round");
}

TEST_F(WindowItems, InputReachesTheWidgetsAsAPersonsWould) {
  // Width:, Notes and Shape are given without a number although a label shares each name; the
  // command reaches the field. The order of the list's lines matters for the selection checked at
  // the end.
  ASSERT_EQ(Run("ui-type Marks Width: 12.5\n"
                "ui-type Marks Notes \"Zoë 𝄞 mark\"\n"
                "ui-press Marks Export#2\n"
                "ui-press Marks Mirror\n"
                "ui-press Marks radio#2\n"
                "ui-choose Marks Shape Cross\n"
                "ui-press Marks Cut\n"
                "ui-press Marks Bleed ctrl\n"
                "ui-press Marks Crease double\n"),
            "");
  EXPECT_EQ(marks->width->text(), "12.5");
  // The script has no key line, so this one Return came from ui-type itself.
  EXPECT_EQ(marks->widthReturns, 1);
  EXPECT_EQ(marks->notes->text(), QString::fromUtf8("Zoë 𝄞 mark"));
  EXPECT_EQ(marks->export1Clicks, 0);
  EXPECT_EQ(marks->export2Clicks, 1);
  EXPECT_TRUE(marks->mirror->isChecked());
  EXPECT_FALSE(marks->radio1->isChecked());
  EXPECT_TRUE(marks->radio2->isChecked());
  EXPECT_EQ(marks->shape->currentText(), "Cross");
  // Cross is the second entry, index 1.
  EXPECT_EQ(marks->chosen, 1);
  // "Bleed" names the toggle in the group, not the list's entry; the double click opens "Crease".
  EXPECT_TRUE(marks->bleed->isChecked());
  EXPECT_EQ(marks->opened, "Crease");
  // The double click carries no ctrl, so it replaces the earlier selection of Cut and leaves
  // Crease alone.
  EXPECT_EQ(marks->layers->selectedItems().size(), 1);
}

TEST_F(WindowItems, TypingReplacesTheFieldsTextAndCtrlAddsToAListsSelection) {
  marks->width->setText("old text");
  ASSERT_EQ(Run("ui-type Marks Width: 7\n"
                "ui-press Marks Cut\n"
                "ui-press Marks Crease ctrl\n"),
            "");
  EXPECT_EQ(marks->width->text(), "7");
  // The plain click selects Cut and the ctrl click adds Crease, making two.
  EXPECT_EQ(marks->layers->selectedItems().size(), 2);
  // Down moves the list's current entry from Crease to Bleed and selects it alone.
  ASSERT_EQ(Run("ui-key Marks Down\n"), "");
  // Fatal, so that the entry read on the next line is sure to exist.
  ASSERT_EQ(marks->layers->selectedItems().size(), 1);
  EXPECT_EQ(marks->layers->selectedItems()[0]->text(), "Bleed");
}

TEST_F(WindowItems, CommandsThatCannotActSayWhy) {
  marks->mirror->setEnabled(false);
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"ui-press Marks Export", "line 1: ui-press: 'Export' names 2 items of window 'Marks': Export#1 (button at 49,107) "
                                "Export#2 (button at 139,107)"},
      {"ui-press Palette OK", "line 1: ui-press: no window titled 'Palette' is shown (shown: 'Marks')"},
      {"ui-press Marks Delete", "line 1: ui-press: window 'Marks' has no item 'Delete' (items: Width:#1,"},
      {"ui-press Marks Export#3", "line 1: ui-press: window 'Marks' shows 2 items named 'Export'"},
      {"ui-press Marks Later", "line 1: ui-press: the item 'Later' of window 'Marks' is hidden"},
      {"ui-press Marks Mirror", "line 1: ui-press: the item 'Mirror' is disabled"},
      {"ui-type Marks Export#1 x", "line 1: ui-type: the item 'Export#1' of window 'Marks' is a button; ui-type acts on"},
      {"ui-type Marks Shape x", "line 1: ui-type: the item 'Shape#2' takes no typing"},
      {"ui-choose Marks Shape Hexagon", "line 1: ui-choose: the drop-down list 'Shape#2' has no entry 'Hexagon' "
                                        "(entries: 'Round' 'Cross' 'Square')"},
      {"ui-press front OK", "line 1: ui-press: no modal dialog is open"},
      {"ui-key Marks Bogus", "line 1: ui-key: 'Bogus' is no key"},
      {"ui-press Marks", "line 1: ui-press: ui-press takes WINDOW ITEM [ctrl|shift|double]"},
      {"panel Layers show", "line 1: panel: no such panel: Layers"},
      {"ui-flyout Marks \"Reset\"", "line 1: ui-flyout: no such panel: Marks"},
      {"screenshot Marks /nonexistent-folder/marks.png", "line 1: screenshot: cannot write /nonexistent-folder/marks.png"},
  };
  for (const Case& c : cases) {
    std::string error = Run(std::string(c.line) + "\n");
    // Searching backwards from position 0 can match only at the start, so a message may give just
    // the beginning of a long error, such as one that goes on to list all the items.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.line << "\n  " << error;
  }
}

// Two columns of lists under their labels, the right-hand list reaching down beside the label of
// the lower left-hand list, and a label set beside the middle of a short list.
TEST_F(WindowItems, ALabelNamesTheItemAfterItOnItsRowOrBelowIt) {
  // A second top-level window beside Marks: the report covers both, so the loop below picks this
  // one by its title.
  QWidget columns;
  columns.setWindowTitle("Columns");
  columns.resize(400, 320);
  auto place = [&](QWidget* w, int x, int y, int width, int height) {
    w->setParent(&columns);
    w->setGeometry(x, y, width, height);
  };
  place(new QLabel("Upper:"), 10, 10, 180, 20);
  place(new QLabel("Right:"), 200, 10, 180, 20);
  place(new QListWidget, 10, 32, 180, 100);
  // Reaches from y 32 to 232, past the Lower: label at 140, which must still name the list just
  // under it rather than this one beside it.
  place(new QListWidget, 200, 32, 180, 200);
  place(new QLabel("Lower:"), 10, 140, 180, 20);
  place(new QListWidget, 10, 162, 180, 50);
  place(new QLabel("Beside:"), 10, 255, 60, 20);
  // Its top is 15 above the label's, yet the two share a row, with middles near 265 and 270.
  place(new QListWidget, 80, 240, 100, 60);
  columns.show();
  std::string printed;
  ASSERT_EQ(Run("report\n", &printed), "");
  nlohmann::json report = nlohmann::json::parse(printed);
  std::vector<std::string> lists;
  for (const auto& window : report["windows"])
    if (window["title"] == "Columns")
      for (const auto& item : window["items"])
        if (item["kind"] == "list") lists.push_back(item["name"]);
  EXPECT_EQ(lists, (std::vector<std::string>{"Upper:#2", "Right:#2", "Lower:#2", "Beside:#2"}));
  // The list is empty, so any choice fails; the error text shows which list the name Lower: led
  // to.
  EXPECT_EQ(Run("ui-choose Columns Lower: x\n").rfind("line 1: ui-choose: the list 'Lower:#2' has no entry 'x'", 0), 0u);
}

}  // namespace
