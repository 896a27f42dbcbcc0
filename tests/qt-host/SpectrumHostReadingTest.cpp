// What the Spectrum style reads from the host when the Qt application starts, and the style hints
// a widget on a plug-in dialog gets back through its QStyle: the host's brightness, its "scroll
// buttons together" preference, the Mac order of dialog buttons.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>

#include "AIUserInterfaceTheme.h"
#include "HostedQt.h"
#include "QSpectrumStyle.h"
#include "QStyleSelector.h"
#include "kerbix/Preferences.h"

namespace {

using VOADMQtManager::QSpectrumStyle;
using VOADMQtManager::QStyleSelector;
using VOADMQtManager::QtManager;

// A widget on a Spectrum window, shown, so that the application style has handed it over.
template <class W>
W* OnSpectrumWindow(QWidget& window, W* widget) {
  QtManager::MakeZUZStyleAware(&window, true);
  widget->setParent(&window);
  window.show();
  QApplication::processEvents();
  return widget;
}

TEST_F(HostedQt, TheStyleHintsAsAPluginWidgetReadsThem) {
  Hold();
  {
  QWidget window;
  QTabBar* plain = OnSpectrumWindow(window, new QTabBar);
  auto* document = new QTabBar(&window);
  document->setDocumentMode(true);
  document->show();
  QApplication::processEvents();
  ASSERT_NE(dynamic_cast<QSpectrumStyle*>(plain->style()), nullptr);
  QStyle* style = plain->style();
  struct Case {
    QStyle::StyleHint hint;
    int value;
    const QWidget* widget;
  } cases[] = {
      {QStyle::SH_EtchDisabledText, 0, plain},
      {QStyle::SH_DitherDisabledText, 0, plain},
      {QStyle::SH_Menu_AllowActiveAndDisabled, 0, plain},
      {QStyle::SH_ComboBox_Popup, 0, plain},
      {QStyle::SH_Menu_Scrollable, 0, plain},
      {QStyle::SH_SpinControls_DisableOnBounds, 0, plain},
      {QStyle::SH_DialogButtonBox_ButtonsHaveIcons, 0, plain},
      {QStyle::SH_Menu_SelectionWrap, 0, plain},
      {QStyle::SH_ComboBox_ListMouseTracking, 1, plain},
      {QStyle::SH_Menu_MouseTracking, 1, plain},
      {QStyle::SH_Menu_SloppySubMenus, 1, plain},
      {QStyle::SH_TabBar_PreferNoArrows, 1, plain},
      {QStyle::SH_SpinBox_AnimateButton, 1, plain},
      {QStyle::SH_ItemView_ShowDecorationSelected, 1, plain},
      {QStyle::SH_Slider_AbsoluteSetButtons, Qt::LeftButton, plain},
      {QStyle::SH_DialogButtonLayout, QDialogButtonBox::MacLayout, plain},
      {QStyle::SH_TabBar_Alignment, Qt::AlignCenter, plain},
      {QStyle::SH_TabBar_Alignment, Qt::AlignLeft, document},
      {QStyle::SH_Header_ArrowAlignment, Qt::AlignRight, plain},
      {QStyle::SH_SpinBox_KeyPressAutoRepeatRate, 50, plain},
      {QStyle::SH_SpinBox_ClickAutoRepeatRate, 50, plain},
      {QStyle::SH_ComboBox_PopupFrameStyle, QFrame::Panel | QFrame::Plain, plain},
      {QStyle::SH_SpinBox_ClickAutoRepeatThreshold, 300, plain},
  };
  for (const Case& c : cases) EXPECT_EQ(style->styleHint(c.hint, nullptr, c.widget), c.value) << c.hint;
  // The application style answers the left button itself, for every widget.
  EXPECT_EQ(qApp->style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons), Qt::LeftButton);
  }
  Release();
}

TEST_F(HostedQt, DialogButtonsStandInTheMacOrder) {
  Hold();
  {
  QWidget window;
  auto* box = OnSpectrumWindow(window, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
  box->resize(300, 40);
  QApplication::processEvents();
  QPushButton* ok = box->button(QDialogButtonBox::Ok);
  QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
  // Cancel on the left, OK at the right end.
  EXPECT_LT(cancel->geometry().right(), ok->geometry().left());
  }
  Release();
}

TEST_F(HostedQt, TheScrollButtonPreferenceIsReadAtStart) {
  struct Case {
    bool together;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    host.Prefs().Set("", "uiScrollButtonPosition", c.together);
    // As at the first start in a process: the preference suite not yet held.
    QStyleSelector::sAIPreference = nullptr;
    Hold();
    {
    QWidget window;
    QScrollBar* bar = OnSpectrumWindow(window, new QScrollBar(Qt::Horizontal));
    QStyle* style = bar->style();
    EXPECT_EQ(style->styleHint(QSpectrumStyle::kScrollBarButtonsTogether, nullptr, bar), c.together ? 1 : 0);
    // A stand-alone bar 200 x 13 is inset to 198 x 11: 11 px buttons.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.rect = QRect(0, 0, 200, 13);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 10;
    const QRect sub = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar);
    const QRect add = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    EXPECT_EQ(add.right(), 198) << c.together;
    EXPECT_EQ(add.width(), 11) << c.together;
    EXPECT_EQ(sub.width(), 11) << c.together;
    if (c.together) {
      EXPECT_EQ(sub.right() + 1, add.left());
      EXPECT_EQ(groove, QRect(1, 1, 198, 11));
    } else {
      EXPECT_EQ(sub.left(), 1);
      EXPECT_EQ(groove, QRect(12, 1, 176, 11));
    }
    }
    Release();
  }
}

// The host's theme gives the window colours when the application starts; without the theme the
// host's brightness preference does, by the derivation of the window colours.
TEST_F(HostedQt, TheHostsBrightnessGivesTheColoursAtStart) {
  struct Case {
    double brightness;
  } cases[] = {{0.1}, {0.5}, {0.9}};
  for (const Case& c : cases) {
    host.Prefs().Set("", "uiBrightness", c.brightness);
    Hold();
    AIUIThemeColor background{1.0, 0.0, 0.0, 0.0};
    ASSERT_EQ(QStyleSelector::sAIUITheme->GetUIThemeColor(kAIUIThemeSelectorCurrent, kAIUIThemeColorWindowBackground,
                                                          &background),
              kSPNoError);
    const int grey = static_cast<int>(std::lround(background.red * 255));
    EXPECT_EQ(QSpectrumStyle::WindowBackgroundColor(), QColor(grey, grey, grey)) << c.brightness;
    EXPECT_EQ(QSpectrumStyle::IsInDarkMode(), grey < 128) << c.brightness;

    // The brightness preference alone: 0.5 is grey 127, dark, (83, 83, 83) with white text.
    AIUserInterfaceThemeSuite* theme = QStyleSelector::sAIUITheme;
    QStyleSelector::sAIUITheme = nullptr;
    QSpectrumStyle::UpdateAIUIColorScheme();
    QStyleSelector::sAIUITheme = theme;
    struct Expected {
      double brightness;
      int background, text;
    } derived[] = {{0.1, 57, 215}, {0.5, 83, 255}, {0.9, 229, 33}};
    for (const Expected& e : derived)
      if (e.brightness == c.brightness) {
        EXPECT_EQ(QSpectrumStyle::WindowBackgroundColor(), QColor(e.background, e.background, e.background))
            << c.brightness;
        EXPECT_EQ(QSpectrumStyle::WindowTextColor(), QColor(e.text, e.text, e.text)) << c.brightness;
      }
    Release();
  }
}

}  // namespace
