// The numeric edit in a modal dialog, driven by real key and wheel events: typed texts with and
// without units, values clipped to the limits, steps by arrow key and wheel with their modifiers,
// precision, the document's scale, the units of the host's rulers, and the notifications sent.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <optional>

#include "ToolkitFixture.h"
#include "VOADM_NumericEdit.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Preferences.h"

namespace toolkit_test {
namespace {

using qVOADM::VOADM_NumericEdit;

constexpr double kMillimetre = 2.834645669291339;

class NumericDialog : public qVOADM::VOADM_ModalDialog {
 public:
  void BuildItems() override {
    ok = new Button(this, "OK");
    edit = new VOADM_NumericEdit(this, 0, 100 * kMillimetre, 1, immediate, precision);
    edit->SetUnits(3);
    edit->SetValue(10, 3);
    SetDefaultItem(ok);
    if (setUp) setUp(*this);
  }
  void OnItemChanged(VOADM_Item* item) override {
    if (item == ok) {
      EndModal(1);
      return;
    }
    changes.push_back(edit->GetValue(3));
  }
  Button* ok = nullptr;
  VOADM_NumericEdit* edit = nullptr;
  bool immediate = false;
  int precision = -1;
  std::function<void(NumericDialog&)> setUp;
  std::vector<double> changes;  // the value in millimetres at each notification
};

// What a person does: clicks into the field, selects its text and types over it.
void TypeOver(VOADM_NumericEdit* edit, const QString& text) {
  edit->setFocus(Qt::MouseFocusReason);
  edit->SelectAll();
  QTest::keyClicks(edit, text);
}

class NumericEdit : public Toolkit {
 protected:
  // Runs the dialog with the user's actions; a dialog the actions leave open is ended with 99.
  int Run(NumericDialog& dialog, std::function<void()> actions) {
    int result = 0;
    InHostMessage([&] {
      Later([&] {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        actions();
        if (dialog.isVisible()) dialog.EndModal(99, true);
      });
      result = dialog.Modal("Numbers", false);
    });
    return result;
  }
};

TEST_F(NumericEdit, TypedTextsWithAndWithoutUnits) {
  struct Case {
    const char* typed;
    const char* shown;
    double millimetres;           // the value told to the dialog
    bool returnReachesTheDialog;  // taken as typed: the default button ends the dialog
  };
  const Case cases[] = {
      {"12.5", "12.5 mm", 12.5, true},         {"12.5 mm", "12.5 mm", 12.5, true},
      {"1 in", "25.4 mm", 25.4, true},         {"3p6", "14.817 mm", 42 / kMillimetre, true},
      {"0.5 cm", "5 mm", 5, true},             {"12.34567", "12.346 mm", 12.34567, true},
      // Clipped, or not a number: Return is taken by the field.
      {"-4,5 cm", "0 mm", 0, false},           {"200", "100 mm", 100, false},
      {"abc", "10 mm", 10, false},
  };
  for (const Case& c : cases) {
    NumericDialog dialog;
    QString shown;
    int result = Run(dialog, [&] {
      TypeOver(dialog.edit, QString::fromUtf8(c.typed));
      QTest::keyClick(dialog.edit, Qt::Key_Return);
      shown = dialog.edit->text();
    });
    EXPECT_EQ(shown.toStdString(), c.shown) << c.typed;
    // Leaving the field reads its canonical text once more.
    EXPECT_NEAR(dialog.edit->GetValue(3), qVOADM::DimensionFromString(shown, 3, 0, false).Magnitude(), 1e-9)
        << c.typed;
    EXPECT_EQ(result, c.returnReachesTheDialog ? 1 : 99) << c.typed;
    ASSERT_EQ(dialog.changes.size(), 1u) << c.typed;  // once, for the user's typing
    EXPECT_NEAR(dialog.changes[0], c.millimetres, 1e-9) << c.typed;
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(NumericEdit, StepsByKeyAndWheelWithTheirModifiers) {
  struct Case {
    const char* name;
    std::function<void(VOADM_NumericEdit*)> act;
    double millimetres;
  };
  auto key = [](Qt::Key k, Qt::KeyboardModifiers m) {
    return [k, m](VOADM_NumericEdit* e) { QTest::keyClick(e, k, m); };
  };
  auto wheel = [](QPoint angle, bool focused) {
    return [angle, focused](VOADM_NumericEdit* e) {
      if (!focused) e->clearFocus();
      QPointF centre = QPointF(e->rect().center());
      QWheelEvent event(centre, e->mapToGlobal(centre), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(e, &event);
    };
  };
  const Case cases[] = {
      {"up", key(Qt::Key_Up, Qt::NoModifier), 11},
      {"down", key(Qt::Key_Down, Qt::NoModifier), 9},
      {"ctrl up", key(Qt::Key_Up, Qt::ControlModifier), 10.5},
      {"shift up", key(Qt::Key_Up, Qt::ShiftModifier), 20},
      {"ctrl shift up", key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier), 15},
      {"shift down", key(Qt::Key_Down, Qt::ShiftModifier), 0},
      {"wheel up", wheel(QPoint(0, 120), true), 11},
      {"wheel sideways", wheel(QPoint(-120, 30), true), 9},
      {"wheel without focus", wheel(QPoint(0, 120), false), 10},
  };
  for (const Case& c : cases) {
    NumericDialog dialog;
    Run(dialog, [&] {
      dialog.edit->setFocus(Qt::MouseFocusReason);
      c.act(dialog.edit);
    });
    EXPECT_NEAR(dialog.edit->GetValue(3), c.millimetres, 1e-9) << c.name;
    // A step that changed the value is told at once; an ignored wheel tells nothing.
    EXPECT_EQ(dialog.changes.size(), c.millimetres == 10 ? 0u : 1u) << c.name;
  }
}

TEST_F(NumericEdit, NothingIsToldWhileTheProgramSetsValues) {
  NumericDialog dialog;
  std::vector<std::string> texts;
  Run(dialog, [&] {
    dialog.edit->SetValue(2, 2);
    texts.push_back(dialog.edit->text().toStdString());
    dialog.edit->SetUnits(2);
    texts.push_back(dialog.edit->text().toStdString());
    dialog.edit->SetFloatValue(1000);  // clipped
    texts.push_back(dialog.edit->text().toStdString());
    dialog.edit->SetAllowUnits(false);
    texts.push_back(dialog.edit->text().toStdString());
    dialog.edit->SetAllowUnits(true);
    dialog.edit->SetPrecision(1);
    dialog.edit->SetUnits(3);
    texts.push_back(dialog.edit->text().toStdString());
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"50.8 mm", "2 in", "3.937 in", "283.465", "100 mm"}));
  EXPECT_TRUE(dialog.changes.empty());
  EXPECT_EQ(dialog.edit->property("_voadm_kind").toString(), "numeric");
}

TEST_F(NumericEdit, AProgramsTextLeavesTheFieldUnmodified) {
  NumericDialog dialog;
  bool typed = false, afterSetText = true;
  std::string shown;
  Run(dialog, [&] {
    TypeOver(dialog.edit, "7");
    typed = dialog.edit->isModified();
    dialog.edit->SetText("5 mm");
    afterSetText = dialog.edit->isModified();
    shown = dialog.edit->text().toStdString();
  });
  EXPECT_TRUE(typed);
  EXPECT_FALSE(afterSetText);
  EXPECT_EQ(shown, "5 mm");
}

TEST_F(NumericEdit, WholeNumbersAreRoundedHalfAwayFromZero) {
  NumericDialog dialog;
  std::vector<int> got;
  Run(dialog, [&] {
    VOADM_NumericEdit* edit = dialog.edit;
    edit->SetUnits(1);
    edit->SetMinFloatValue(-10.5);
    edit->SetMaxFloatValue(20.5);
    edit->SetStepFloatAmount(2.5);
    for (double value : {2.5, -2.5, 2.4}) {
      edit->SetFloatValue(value);
      got.push_back(edit->GetIntValue());
    }
    got.push_back(edit->GetMinIntValue());
    got.push_back(edit->GetMaxIntValue());
    got.push_back(edit->GetStepIntAmount());
  });
  EXPECT_EQ(got, (std::vector<int>{3, -3, 2, -11, 21, 3}));
}

TEST_F(NumericEdit, PrecisionFromTheStepAndRoomForDigits) {
  struct Case {
    double minimum, maximum, stepForPrecision;
    int precision;
    int wantPrecision, wantDigits;
  };
  const Case cases[] = {{0.01, 10000, 1, -1, 3, -1}, {0, 100, 0.25, -1, 1, -1}, {0, 100, 0.01, -1, 2, -1},
                        {-1000, 10, 1, 2, 2, 7},     {0, 5, 1, 0, 0, 1}};
  for (const Case& c : cases) {
    NumericDialog dialog;
    dialog.setUp = [&](NumericDialog& d) {
      d.edit = new VOADM_NumericEdit(&d, c.minimum, c.maximum, c.stepForPrecision, false, c.precision);
    };
    int precision = 0, digits = 0;
    Run(dialog, [&] {
      precision = dialog.edit->GetPrecision();
      digits = dialog.edit->GetDigits();
    });
    EXPECT_EQ(precision, c.wantPrecision) << c.minimum << " " << c.maximum;
    EXPECT_EQ(digits, c.wantDigits) << c.minimum << " " << c.maximum;
  }
}

TEST_F(NumericEdit, ImmediateFieldsTakeTheValueWhileItIsTyped) {
  NumericDialog dialog;
  dialog.immediate = true;
  std::vector<double> values;
  Run(dialog, [&] {
    TypeOver(dialog.edit, "4");
    values.push_back(dialog.edit->GetValue(3));
    QTest::keyClicks(dialog.edit, "2");
    values.push_back(dialog.edit->GetValue(3));
    QTest::keyClick(dialog.edit, Qt::Key_Tab);
  });
  EXPECT_EQ(values, (std::vector<double>{4, 42}));
  EXPECT_EQ(dialog.edit->text(), "42 mm");
  EXPECT_EQ(dialog.changes, (std::vector<double>{4, 42}));
}

TEST_F(NumericEdit, TheDocumentScaleShowsValuesAsTheUserSeesThem) {
  _AIDocument* document = host.Docs().New("Large", 600, 400, kDocCMYKColor);
  for (double scale : {10.0, 0.0}) {
    document->scale = scale;
    double shownScale = scale > 0 ? scale : 1;  // a scale of 0 counts as none
    NumericDialog dialog;
    dialog.setUp = [](NumericDialog& d) {
      d.edit->SetHonorDocumentScaleFactor(true);
      d.edit->SetUnits(1);
      d.edit->SetFloatValue(2);
    };
    std::vector<std::string> texts;
    std::vector<double> points;
    Run(dialog, [&] {
      texts.push_back(dialog.edit->text().toStdString());
      TypeOver(dialog.edit, "50");
      QTest::keyClick(dialog.edit, Qt::Key_Return);
      points.push_back(dialog.edit->GetFloatValue());
      QTest::keyClick(dialog.edit, Qt::Key_Up);
      texts.push_back(dialog.edit->text().toStdString());
      points.push_back(dialog.edit->GetFloatValue());
    });
    EXPECT_EQ(texts[0], std::to_string(static_cast<int>(2 * shownScale)) + " pt") << scale;
    EXPECT_EQ(texts[1], "51 pt") << scale;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0], 50 / shownScale, 1e-9) << scale;
    EXPECT_NEAR(points[1], 51 / shownScale, 1e-9) << scale;
    EXPECT_TRUE(std::isfinite(points[1]));
  }
}

// A read-only field takes no key, so Escape still reaches the dialog and closes it.
TEST_F(NumericEdit, EscapeClosesTheDialogFromAReadOnlyField) {
  NumericDialog dialog;
  dialog.setUp = [](NumericDialog& d) { d.edit->SetReadOnly(true); };
  std::string text;
  int result = Run(dialog, [&] {
    dialog.edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(dialog.edit, Qt::Key_Up);
    QTest::keyClicks(dialog.edit, "7");
    text = dialog.edit->text().toStdString();
    QTest::keyClick(dialog.edit, Qt::Key_Escape);
  });
  EXPECT_EQ(text, "10 mm");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(dialog.edit->focusPolicy(), Qt::ClickFocus);
  EXPECT_TRUE(dialog.changes.empty());
}

// The fields show the units of the current document's rulers; without a document those of the
// host's preference "rulerType" by its own table: millimetres while the preference is missing, no
// unit for a value the table lacks.
TEST_F(NumericEdit, RulerUnitsAreTheHostRulersUnits) {
  struct Case {
    std::optional<int64_t> rulerType;  // none: the preference is missing
    const char* unit;
  };
  const Case cases[] = {{0, "in"}, {1, "mm"},  {2, "pt"},  {3, "pc"},  {4, "cm"}, {5, ""},
                        {6, "px"}, {7, "ft"},  {8, "m"},   {9, "yd"},  {10, "ft"}, {11, ""},
                        {-1, ""},  {std::nullopt, "mm"}};
  for (const Case& c : cases) {
    const std::string name = c.rulerType ? std::to_string(*c.rulerType) : "missing";
    if (c.rulerType) host.Prefs().Set("", "rulerType", *c.rulerType);
    else host.Prefs().Remove("", "rulerType");
    NumericDialog dialog;
    dialog.setUp = [](NumericDialog& d) { d.edit->SetUnits(VOADM_NumericEdit::GetCurrentRulerUnits(d.edit)); };
    Run(dialog, [] {});
    EXPECT_EQ(qVOADM::UnitsAsString(dialog.edit->GetUnits()).toStdString(), c.unit) << name;
    QString unit = QString::fromUtf8(c.unit);
    // 10 mm shown in the unit: picas in their own form, no unit as the plain number of points.
    QString want = unit == "pc" ? "2p4.346" : unit.isEmpty() ? "28.346" : "";
    EXPECT_TRUE(want.isEmpty() ? dialog.edit->text().endsWith(" " + unit) : dialog.edit->text() == want)
        << name << " " << dialog.edit->text().toStdString();
  }
  host.Prefs().Set("", "rulerType", int64_t{1});
  _AIDocument* document = host.Docs().New("Ruled", 600, 400, kDocCMYKColor);
  document->rulerUnits = 2;  // the host's centimetres
  NumericDialog dialog;
  dialog.setUp = [](NumericDialog& d) { d.edit->SetUnits(VOADM_NumericEdit::GetCurrentRulerUnits(d.edit)); };
  Run(dialog, [] {});
  EXPECT_EQ(dialog.edit->text(), "1 cm");
}

}  // namespace
}  // namespace toolkit_test
