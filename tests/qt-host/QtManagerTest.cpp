// The Qt application's life, the parent of modal dialogs, the cached look queries, translations
// and the debugging aids.
#include <QDialog>
#include <QImage>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "HostedQt.h"
#include "QSpectrumStyle.h"
#include "QStyleSelector.h"
#include "VOADM_NonModalDialog.h"
#include "VOADM_Properties.h"
#include "kerbix/Preferences.h"

namespace {

using VOADMQtManager::QtManager;

TEST_F(HostedQt, ApplicationLivesFromTheFirstCountToTheLastWidgetThreeTimes) {
  // A single round would not show whether the application can be built again after it was
  // destroyed, or whether something of the former one is left over.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    Hold();
    QApplication* app = qApp;
    ASSERT_NE(app, nullptr);
    Hold();  // a second dialog makes no second application
    EXPECT_EQ(qApp, app);
    EXPECT_EQ(QtManager::GetDialogCount(), 2);

    auto* first = new QWidget();
    auto* second = new QWidget();
    // Hands one of the two held counts to each widget. Its destruction then does what a Release
    // would, so the round ends at 0 without one.
    QtManager::DecreaseDialogCountLater(first);
    QtManager::DecreaseDialogCountLater(second);
    // The counts come back as the widgets go, not when their owners ask.
    EXPECT_EQ(QtManager::GetDialogCount(), 2);
    delete first;
    EXPECT_EQ(QtManager::GetDialogCount(), 1);
    EXPECT_NE(QCoreApplication::instance(), nullptr);
    // This deletion gives back the last count, so the application goes as part of it. No widget of
    // the round may be left by then.
    delete second;
    EXPECT_EQ(QtManager::GetDialogCount(), 0);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(HostedQt, DecreaseLaterWithoutObjectGivesTheCountBackAtOnce) {
  Hold();
  // Gives back the one count held, which is why no Release follows; another decrease would break
  // the precondition tested next.
  QtManager::DecreaseDialogCountLater(nullptr);
  EXPECT_EQ(QtManager::GetDialogCount(), 0);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(HostedQt, DecreaseBelowZeroIsABrokenPrecondition) {
  // Nothing has called Hold, so the count is 0. The expected text is the asserted condition itself
  // and has to change along with it.
  EXPECT_DEATH(QtManager::DecreaseDialogCount(), "iNrDialogs > 0");
}

TEST_F(HostedQt, ApplicationIsAPluginApplicationWithTheToolkitsSuites) {
  Hold();
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_PluginApplication));
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings));
  EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
  EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateTooltip));
  EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_FadeTooltip));
  // Hold fills these from the basic suite that SetUp handed to the manager, so SetUp has to come
  // first.
  EXPECT_NE(VOADMQtManager::QStyleSelector::sAIAppContext, nullptr);
  EXPECT_NE(VOADMQtManager::QStyleSelector::sAIUITheme, nullptr);
  // The master Spectrum style goes with the application.
  QPointer<QObject> master = VOADMQtManager::QSpectrumStyle::GetMasterInstance();
  EXPECT_EQ(master->parent(), qApp);
  Release();
  // A QPointer turns null when its object is destroyed. As a child of the application, the style
  // is deleted with it and needs no owner of its own.
  EXPECT_TRUE(master.isNull());
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(HostedQt, ScrollButtonsTogetherFollowTheHostPreference) {
  // Set before Hold, because the application takes the preference over as it starts.
  host.Prefs().Set("", "uiScrollButtonPosition", true);
  Hold();
  EXPECT_TRUE(VOADMQtManager::QStyleSelector::sSliderButtonsOnSameSide);
  Release();
}

TEST(PlatformPluginFolder, IsTheWholeFolderOfTheExecutable) {
  // Over 300 characters long, so a fixed buffer of 256 would cut it. The folder must come back
  // whole.
  std::string deep = "/" + std::string(300, 'd') + "/Kerbix.plugin/Contents/MacOS/KerbixAI30";
  struct Case {
    std::string executable, folder;
  } cases[] = {
      {"/a/b/KerbixAI30.plugin/Contents/MacOS/KerbixAI30", "/a/b/KerbixAI30.plugin/Contents/MacOS/platforms"},
      // Longer than the folder buffer of old: never cut into the name of some other folder.
      {deep, "/" + std::string(300, 'd') + "/Kerbix.plugin/Contents/MacOS/platforms"},
      {"KerbixAI30", "platforms"},
  };
  // What follows the last slash is replaced by "platforms". A bare name has no slash, so the
  // result is the relative folder "platforms".
  for (const Case& c : cases) EXPECT_EQ(QtManager::PlatformPluginFolder(c.executable), c.folder);
}

TEST(Translations, LanguagePicksTheFile) {
  // For Chinese the territory decides: zh_TW has a file of its own, while zh_HK shares that of
  // zh_CN. For the others the language is enough, as fr_CA gives qt_fr.qm. An empty name means
  // that Qt's built-in English texts stay.
  struct Case {
    const char* locale;
    const char* file;
  } cases[] = {
      {"zh_TW", "qt_zh_TW.qm"}, {"zh_HK", "qt_zh_CN.qm"},   {"zh_CN", "qt_zh_CN.qm"},   {"fr_CA", "qt_fr.qm"},
      {"de_CH", "qtbase_de.qm"}, {"it_IT", "qtbase_it.qm"}, {"ja_JP", "qtbase_ja.qm"}, {"ko_KR", "qt_ko.qm"},
      {"pt_BR", "qt_pt.qm"},     {"pt_PT", "qt_pt.qm"},     {"ru_RU", "qtbase_ru.qm"}, {"es_MX", "qt_es.qm"},
      {"nl_NL", ""},             {"en_US", ""},
  };
  for (const Case& c : cases) {
    // The default locale belongs to the whole process and each case replaces it, so nothing may
    // depend on the one left behind by the last case.
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(QtManager::TranslationFileForDefaultLocale().toStdString(), c.file) << c.locale;
  }
}

TEST_F(HostedQt, QtsOwnTextsAreTranslatedForTheLanguage) {
  struct Case {
    const char* locale;
    const char* cancel;  // empty: no translator
  } cases[] = {
      {"de_DE", "Abbrechen"}, {"fr_FR", "Annuler"}, {"pt_BR", "Cancelar"}, {"ru_RU", "Отмена"},
      {"es_ES", "Cancelar"},  {"ko_KR", "취소"},    {"zh_TW", "取消"},     {"nl_NL", ""},
  };
  Hold();
  for (const Case& c : cases) {
    // Takes away the translator of the case before, or of the application's start, so that the
    // texts of one language cannot answer for the next.
    QtManager::UninstallTranslator();
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    QtManager::InstallTranslator();
    EXPECT_EQ(QtManager::IsTranslatorInstalled(), *c.cancel != '\0') << c.locale;
    QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    // Without a translator, translate returns the source text, so Dutch expects the English
    // "Cancel".
    EXPECT_EQ(cancel.toStdString(), *c.cancel ? c.cancel : "Cancel") << c.locale;
  }
  Release();
  EXPECT_FALSE(QtManager::IsTranslatorInstalled());
}

TEST_F(HostedQt, ModalParentWithoutActiveWindowIsATinyShownWindowAtTheScreenCentre) {
  Hold();
  QWidget* parent = QtManager::GetModalDialogParent(nullptr, true);
  ASSERT_TRUE(QtManager::IsModalDialogParent(parent));
  EXPECT_TRUE(parent->isWindow());
  EXPECT_TRUE(parent->isVisible());
  EXPECT_EQ(parent->size(), QSize(2, 2));
  QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
  // Half of the 2 by 2 size is taken off the centre. On a screen of 1920 by 1080 at the origin the
  // centre is (959, 539), so the window lies at (958, 538).
  EXPECT_EQ(parent->pos(), centre - QPoint(1, 1));
  EXPECT_TRUE(QtManager::IsZUZStyleAware(parent));
  // Given an aware widget, that widget is the parent.
  EXPECT_EQ(QtManager::GetModalDialogParent(parent, true), parent);
  Release();
}

TEST_F(HostedQt, ModalParentGoesWithItsLastChildAndAtTheLatestWithTheApplication) {
  Hold();
  // Held through a QPointer, since the manager decides when the parent is destroyed and a plain
  // pointer would not show it.
  QPointer<QWidget> parent = QtManager::GetModalDialogParent(nullptr, true);
  auto* dialog = new QDialog(parent);
  delete dialog;
  // Removed children leave the parent to a deferred deletion, delivered when the next is asked for.
  QWidget* next = QtManager::GetModalDialogParent(nullptr, true);
  EXPECT_TRUE(parent.isNull());
  // Counts just the new parent. Were the former one still waiting for its deletion, there would be
  // 2.
  EXPECT_EQ(QtManager::LiveModalDialogParents(), 1);
  // One nobody gave a child is destroyed with the application rather than left behind.
  QPointer<QWidget> unused = next;
  // The parent never had a child whose removal could start its deletion, so the end of the
  // application is its last chance to go.
  Release();
  EXPECT_TRUE(unused.isNull());
  EXPECT_EQ(QtManager::LiveModalDialogParents(), 0);
}

TEST_F(HostedQt, ForeignDialogOnTheModalParentGetsTheHostLook) {
  Hold();
  QWidget* parent = QtManager::GetModalDialogParent(nullptr, true);
  auto* foreign = new QDialog(parent);
  foreign->resize(200, 100);
  foreign->show();
  EXPECT_EQ(foreign->font().pixelSize(), 12);
  Qt::WindowFlags flags = foreign->windowFlags();
  // With CustomizeWindowHint Qt adds no default title-bar hints, so the dialog keeps its title and
  // has no close button.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
  // Qt hides a widget when its window flags change, so the dialog must have been shown again after
  // it was given the host's look.
  EXPECT_TRUE(foreign->isVisible());
  // A dialog it opens is watched too and centred on it.
  auto* inner = new QDialog(foreign);
  inner->resize(100, 50);
  inner->show();
  EXPECT_EQ(inner->font().pixelSize(), 12);
  // Half the difference in size on either side: (200 - 100) / 2 = 50 across and (100 - 50) / 2 =
  // 25 down.
  EXPECT_EQ(inner->pos(), QPoint(foreign->x() + 50, foreign->y() + 25));
  delete foreign;
  Release();
}

TEST_F(HostedQt, SpectrumAwarenessIsInheritedAndCached) {
  Hold();
  QWidget grand;
  auto* parent = new QWidget(&grand);
  auto* widget = new QWidget(parent);
  EXPECT_FALSE(QtManager::IsZUZStyleAware(widget));
  // With no value on any ancestor the answer is false but is not stored, so that a value set
  // higher up later is still found.
  EXPECT_FALSE(widget->property(qVOADM::property::kSpectrumStyle).isValid());
  grand.setProperty(qVOADM::property::kSpectrumStyle, true);
  bool settled = false;
  // The value is found two levels up and copied to the widget, which saves the next query the
  // walk. The flag reports that the answer rests on a value found.
  EXPECT_TRUE(QtManager::IsZUZStyleAware(widget, &settled));
  EXPECT_TRUE(settled);
  EXPECT_TRUE(widget->property(qVOADM::property::kSpectrumStyle).toBool());
  // Making the grandparent unaware clears the copies below it.
  QtManager::MakeZUZStyleAware(&grand, false);
  // The stale copy is gone; polishing may cache the new answer again.
  EXPECT_FALSE(widget->property(qVOADM::property::kSpectrumStyle).toBool());
  // Asks again after the change at the top. A copy of the old answer left on the widget would
  // still say true here.
  EXPECT_FALSE(QtManager::IsZUZStyleAware(widget));
  Release();
}

// A palette as the toolkit names it; it is its own widget.
struct TestPalette : qVOADM::VOADM_NonModalDialog {};

TEST_F(HostedQt, WidgetsOnPalettesAndPopupsAreOnNonModalDialogs) {
  Hold();
  TestPalette palette;
  auto* frame = new QWidget(&palette);
  auto* field = new QWidget(frame);
  bool settled = false;
  // The palette is two levels above the field. As with the Spectrum query, the answer is stored on
  // the widget that was asked about.
  EXPECT_TRUE(QtManager::IsOnNonModalDialog(field, &settled));
  EXPECT_TRUE(settled);
  EXPECT_TRUE(field->property(qVOADM::property::kOnNonModalDialog).toBool());

  // A window of the popup type counts too, although it is not of the palette's class.
  QWidget popup(nullptr, Qt::Popup);
  auto* entry = new QWidget(&popup);
  EXPECT_TRUE(QtManager::IsOnNonModalDialog(entry));

  QDialog dialog;
  auto* button = new QPushButton(&dialog);
  // Reset so that the true expected below can come from this query alone and not from the one
  // before.
  settled = false;
  EXPECT_FALSE(QtManager::IsOnNonModalDialog(button, &settled));
  EXPECT_TRUE(settled);  // the dialog window settles it
  Release();
}

TEST_F(HostedQt, ColoursOfWidgetsOutsideTheSpectrumComeFromTheApplicationPalette) {
  Hold();
  QWidget plain;
  QPalette app = QApplication::palette();
  struct Case {
    QtManager::EControlColor which;
    bool enabled;
    QColor expected;
  } cases[] = {
      {QtManager::kFrameColor, true, app.color(QPalette::Active, QPalette::Mid)},
      {QtManager::kHighlightColor, false, app.color(QPalette::Disabled, QPalette::Highlight)},
      {QtManager::kBackgroundColor, true, app.color(QPalette::Active, QPalette::Window)},
  };
  // The plain widget is not Spectrum-aware, so its colours are those of the application's palette.
  // A control that is not enabled takes them from the Disabled group.
  for (const Case& c : cases) EXPECT_EQ(QtManager::GetControlColor(&plain, c.which, c.enabled), c.expected);
  EXPECT_EQ(QtManager::GetPalette(&plain, QtManager::kTextFieldPalette), QApplication::palette("QTextEdit"));
  Release();
}

TEST_F(HostedQt, DarkInterfaceOfTheHostReachesTheToolkit) {
  // The brightness has to be in place before Hold, when the application takes it over.
  host.Prefs().Set("", "uiBrightness", 0.1);
  Hold();
  // A null widget asks about the interface as a whole. The same question about a widget also
  // depends on whether that widget is Spectrum-aware.
  EXPECT_TRUE(QtManager::IsInDarkMode(nullptr));
  EXPECT_TRUE(qApp->property(qVOADM::property::kDarkMode).toBool());
  QWidget plain;  // not drawn in the Spectrum style: never dark
  EXPECT_FALSE(QtManager::IsInDarkMode(&plain));
  Release();
}

TEST_F(HostedQt, BrightnessGivesTheWindowColours) {
  // Background and text are greys, given as one number for red, green and blue. A brightness of
  // 0.5 already counts as dark, and -1.0 gives the same colours as 0.0.
  struct Case {
    double brightness;
    int background, text;
    bool dark;
  } cases[] = {{1.0, 240, 41, false}, {0.5, 83, 255, true}, {0.0, 50, 204, true}, {-1.0, 50, 204, true}};
  Hold();
  for (const Case& c : cases) {
    QtManager::SetupUIColorScheme(c.brightness);
    EXPECT_EQ(VOADMQtManager::QSpectrumStyle::WindowBackgroundColor(), QColor(c.background, c.background, c.background))
        << c.brightness;
    EXPECT_EQ(VOADMQtManager::QSpectrumStyle::WindowTextColor(), QColor(c.text, c.text, c.text)) << c.brightness;
    EXPECT_EQ(QtManager::IsInDarkMode(nullptr), c.dark) << c.brightness;
  }
  Release();
}

TEST_F(HostedQt, SwitchingBetweenLightAndDarkTellsEveryWidgetOnce) {
  Hold();
  // Starts from light whatever the host's brightness was, and before the watcher exists, so the
  // step to 0.2 is a real switch and the first event it can count.
  QtManager::SetupUIColorScheme(1.0);
  QWidget window;
  // Watches a child and not the window, because the event has to reach nested widgets as well.
  auto* child = new SchemeWatcher(&window);
  QtManager::SetupUIColorScheme(0.2);
  EXPECT_EQ(child->events, 1);
  QtManager::SetupUIColorScheme(0.2);  // still dark: nothing to tell
  EXPECT_EQ(child->events, 1);
  QtManager::SetupUIColorScheme(0.9);
  EXPECT_EQ(child->events, 2);
  Release();
}

TEST_F(HostedQt, ForceRepolishKeepsStyleSheetsAndFont) {
  Hold();
  QWidget widget;
  auto* label = new QWidget(&widget);
  label->setStyleSheet("color: red;");
  QFont font("Sans", 17);
  widget.setFont(font);
  // Has the first polish behind it, so that the call below really polishes again and could lose
  // the style sheet or the font.
  widget.ensurePolished();
  QtManager::ForceRepolish(&widget);
  EXPECT_EQ(label->styleSheet(), QString("color: red;"));
  EXPECT_EQ(widget.font(), font);
  Release();
}

TEST_F(HostedQt, DebugOptionsSwitchOnAndOffOnce) {
  Hold();
  using Q = QtManager;
  for (Q::EDebugOption option : {Q::kDrawWidgetBorders, Q::kDisableAntialiasing, Q::kNativeWindows}) {
    Q::EnableDebugOption(option);
    // Switching on is not counted: after two calls a single DisableDebugOption must be enough, as
    // the check after it shows.
    Q::EnableDebugOption(option);  // already on: nothing
    EXPECT_TRUE(Q::IsDebugOptionEnabled(option));
    Q::DisableDebugOption(option);
    EXPECT_FALSE(Q::IsDebugOptionEnabled(option));
    Q::DisableDebugOption(option);
  }
  Q::EnableDebugOption(Q::kDisableAntialiasing);
  EXPECT_TRUE(VOADMQtManager::QStyleSelector::sAntialiasingDisabled);
  Q::EnableDebugOption(Q::kNativeWindows);
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_NativeWindows));
  QWidget widget;
  widget.resize(40, 40);
  Q::EnableDebugOption(Q::kDrawWidgetBorders);
  Q::TraceWidget(&widget);
  auto* child = new QWidget(&widget);
  child->setGeometry(10, 10, 10, 10);
  // The border is drawn on the device pixels just outside the child (10..19): columns and rows 9
  // and 20. Its colour follows the background's grey and whether the widget is Spectrum-aware.
  for (bool aware : {false, true}) {
    SCOPED_TRACE(aware);
    QtManager::MakeZUZStyleAware(&widget, aware);
    // Applies the style for the new awareness first, so that the background read next is the one
    // the border colour was chosen from.
    widget.ensurePolished();
    QColor background = widget.palette().color(QPalette::Active, QPalette::Window);
    // The weights 11, 16 and 5 add up to 32, so a grey keeps its own value: 240 gives 240, which
    // is not below 128 and takes the darker border colour.
    bool dark = (11 * background.red() + 16 * background.green() + 5 * background.blue()) / 32 < 128;
    QColor border = aware ? (dark ? QColor(Qt::green) : QColor(Qt::darkGreen))
                          : (dark ? QColor(Qt::red) : QColor(Qt::darkRed));
    QImage shown = widget.grab().toImage();
    // The four corners of the border and a point on each side, so a gap at a corner or a missing
    // side is noticed.
    for (QPoint on : {QPoint(9, 9), QPoint(20, 9), QPoint(9, 20), QPoint(20, 20), QPoint(15, 9), QPoint(15, 20),
                      QPoint(9, 15), QPoint(20, 15)})
      EXPECT_EQ(shown.pixelColor(on), border) << on.x() << "," << on.y();
    // Points in the child, its own corners at 10 and 19 among them, and points one pixel beyond
    // the border. Together they hold the border to a width of one pixel outside the child.
    for (QPoint off : {QPoint(15, 15), QPoint(10, 10), QPoint(19, 19), QPoint(8, 15), QPoint(21, 15), QPoint(15, 8),
                       QPoint(15, 21)})
      EXPECT_NE(shown.pixelColor(off), border) << off.x() << "," << off.y();
  }
  Q::DisableDebugOption(Q::kDrawWidgetBorders);
  // The last round left the widget Spectrum-aware, so a border still drawn would be green or dark
  // green; the reds need no check.
  for (QColor border : {QColor(Qt::green), QColor(Qt::darkGreen)})  // no borders once switched off
    EXPECT_NE(widget.grab().toImage().pixelColor(9, 9), border);
  // The option set an attribute of the whole application, so it is taken back here and not left to
  // the end of the widget.
  Q::DisableDebugOption(Q::kNativeWindows);
  EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_NativeWindows));
  Q::DisableDebugOption(Q::kDisableAntialiasing);
  Release();
}

}  // namespace
