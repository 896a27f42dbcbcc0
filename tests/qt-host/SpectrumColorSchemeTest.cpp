// The Spectrum colour scheme: every colour derived from the window background, light or dark, the
// palettes handed to widgets, and a theme change reaching every widget.
#include <cmath>

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "AIUserInterfaceTheme.h"
#include "HostedQt.h"
#include "QSpectrumStyle.h"
#include "QStyleSelector.h"
#include "SpectrumStyleProperties.h"
#include "VOADM_Properties.h"

namespace {

using VOADMQtManager::QSpectrumStyle;
using VOADMQtManager::QtManager;

// The scheme's rules in floating point: a record moves num / den per step of background from its
// target at ref. The integer form truncates, so the two agree within 1.
struct Record {
  // The members stand in the order of the tables below. The dark window record {127, -127, 83,
  // -33} gives 83 at background 127 and 83 - 127 * 33 / 127 = 50 at background 0.
  double ref, den, target, num;
};
// The light record serves backgrounds of grey 128 and up, the dark one those below; the caller
// makes the choice.
struct Pair {
  Record light, dark;
};

// In the tables den is negative and num is negative or 0, so a channel falls as the background
// falls, and a num of 0 keeps the target at every background. The clamp holds the result to a
// channel's range.
double Channel(const Record& r, double base) { return std::clamp(r.target - (r.ref - base) * r.num / r.den, 0.0, 255.0); }

struct Rgb {
  double r, g, b;
};

// One record for all three channels, so a grey base yields a grey colour; DeriveByChannel is for
// the tinted colours, whose channels have records of their own.
Rgb Derive(const Pair& p, const Rgb& base, bool dark) {
  const Record& r = dark ? p.dark : p.light;
  return {Channel(r, base.r), Channel(r, base.g), Channel(r, base.b)};
}

Rgb DeriveByChannel(const Pair (&p)[3], const Rgb& base, bool dark) {
  return {Channel(dark ? p[0].dark : p[0].light, base.r), Channel(dark ? p[1].dark : p[1].light, base.g),
          Channel(dark ? p[2].dark : p[2].light, base.b)};
}

// t is the share of b: 0 gives a, 1 gives b, and 0.25 between 240 and 41 gives 190.25.
Rgb Blend(const Rgb& a, const Rgb& b, double t) {
  return {a.r * (1 - t) + b.r * t, a.g * (1 - t) + b.g * t, a.b * (1 - t) + b.b * t};
}

// Window and text are derived from the host's grey, hence the refs 255 and 127. The records with
// refs 240 and 83 start from the window background, which has these values at greys 255 and 127.
const Pair kWindow = {{255, -127, 240, -56}, {127, -127, 83, -33}};
const Pair kText = {{255, -127, 41, -41}, {127, -127, 255, -51}};
// These refs are 255 and 127 although the test applies them to the window background, so even the
// lightest scheme does not reach the light target in full: at 240 the blue is 230 - 15 * 20 / 127,
// about 227.6.
const Pair kFocus[3] = {{{255, -127, 20, -5}, {127, -127, 69, 0}},
                        {{255, -127, 118, -16}, {127, -127, 160, 0}},
                        {{255, -127, 230, -20}, {127, -127, 245, 0}}};
const Pair kViewHighlight[3] = {{{240, -56, 185, -43}, {83, -33, 80, -31}},
                                {{240, -56, 209, -45}, {83, -33, 102, -29}},
                                {{240, -56, 237, -46}, {83, -33, 124, -28}}};

struct Derived {
  const char* name;
  Pair pair;
  // A function, not a colour: the table is built once and read again after each change of the
  // scheme.
  std::function<QColor()> actual;
};

void ExpectNear(const QColor& actual, const Rgb& expected, const std::string& what) {
  EXPECT_LE(std::abs(actual.red() - expected.r), 1.0) << what << " red " << actual.red() << " vs " << expected.r;
  EXPECT_LE(std::abs(actual.green() - expected.g), 1.0) << what << " green " << actual.green() << " vs " << expected.g;
  EXPECT_LE(std::abs(actual.blue() - expected.b), 1.0) << what << " blue " << actual.blue() << " vs " << expected.b;
}

class SpectrumScheme : public HostedQt {
 protected:
  void SetUp() override {
    HostedQt::SetUp();
    Hold();
  }
  void TearDown() override {
    // The scheme is held in static state, so the light one is put back before the host is
    // released.
    QSpectrumStyle::SetupUIColorScheme(1.0);
    Release();
  }
};

TEST_F(SpectrumScheme, EveryDerivedColourFollowsTheRulesAtFourBrightnesses) {
  // Refs 240 and 83 are the brightest window backgrounds of the light and dark schemes, and the
  // dens 56 and 33 reach down to the darkest, 184 and 50. Target plus num is then the colour at
  // the dark end: edit text runs from 255 at 83 to 205 at 50.
  const Derived kDerived[] = {
      {"edit background", {{240, -56, 255, -28}, {83, -33, 69, -31}}, &QSpectrumStyle::EditBackgroundColor},
      {"edit text", {{240, -56, 72, -37}, {83, -33, 255, -50}}, &QSpectrumStyle::EditTextColor},
      {"active edit background", {{240, -56, 255, -28}, {83, -33, 255, -3}}, &QSpectrumStyle::EditActiveBackgroundColor},
      {"active edit text", {{240, -56, 72, -37}, {83, -33, 75, -33}}, &QSpectrumStyle::EditActiveTextColor},
      {"popup highlight", {{240, -56, 220, -52}, {83, -33, 95, -33}}, &QSpectrumStyle::PopupHighlightColor},
      {"button frame", {{240, -56, 189, -46}, {83, -33, 116, -34}}, [] { return QSpectrumStyle::ButtonFrameColors()[0]; }},
      {"pressed frame", {{240, -56, 189, -39}, {83, -33, 48, -17}}, [] { return QSpectrumStyle::ButtonFrameColors()[3]; }},
      {"pressed body", {{240, -56, 189, -39}, {83, -33, 48, -17}}, [] { return QSpectrumStyle::ButtonBodyColors()[3]; }},
      {"on body", {{240, -56, 189, -39}, {83, -33, 48, -17}}, [] { return QSpectrumStyle::ButtonBodyColors()[4]; }},
      {"button hover", {{240, -56, 251, -55}, {83, -33, 95, -33}}, [] { return QSpectrumStyle::ButtonBodyColors()[1]; }},
      {"disabled body", {{240, -56, 230, -54}, {83, -33, 89, -32}}, [] { return QSpectrumStyle::ButtonBodyColors()[2]; }},
      {"frame", {{240, -56, 220, -52}, {83, -33, 75, -33}}, [] { return QSpectrumStyle::FrameColors()[0]; }},
      {"control frame", {{240, -56, 220, -52}, {83, -33, 95, -33}}, [] { return QSpectrumStyle::ControlFrameColors()[0]; }},
      {"control frame disabled", {{240, -56, 230, -54}, {83, -33, 89, -32}}, [] { return QSpectrumStyle::ControlFrameColors()[2]; }},
      {"control body", {{240, -56, 251, -55}, {83, -33, 75, -33}}, [] { return QSpectrumStyle::ControlBodyColors()[0]; }},
      {"control body hover", {{240, -56, 255, -49}, {83, -33, 89, -32}}, [] { return QSpectrumStyle::ControlBodyColors()[1]; }},
      {"indicator", {{240, -56, 109, -35}, {83, -33, 199, -46}}, [] { return QSpectrumStyle::IndicatorColors()[0]; }},
      {"indicator hover", {{240, -56, 72, -37}, {83, -33, 255, -50}}, [] { return QSpectrumStyle::IndicatorColors()[1]; }},
      {"scroll bar arrow", {{240, -56, 150, -40}, {83, -33, 150, -38}}, [] { return QSpectrumStyle::ScrollBarArrowColors()[0]; }},
      {"scroll bar arrow hover = indicator", {{240, -56, 109, -35}, {83, -33, 199, -46}},
       [] { return QSpectrumStyle::ScrollBarArrowColors()[1]; }},
      {"slider groove = button frame", {{240, -56, 189, -46}, {83, -33, 116, -34}},
       [] { return QSpectrumStyle::SliderGrooveColors()[0]; }},
      {"scroll bar body hover = button frame", {{240, -56, 189, -46}, {83, -33, 116, -34}},
       [] { return QSpectrumStyle::ScrollBarBodyColors()[1]; }},
  };
  // Both ends of the range and the two sides of the switch to dark mode: the greys are 255, 128,
  // 127 and 0.
  for (double brightness : {1.0, 128.0 / 255.0, 0.5, 0.0}) {
    SCOPED_TRACE(brightness);
    QSpectrumStyle::SetupUIColorScheme(brightness);
    double g = std::floor(brightness * 255);
    bool dark = g < 128;
    Rgb window = Derive(kWindow, {g, g, g}, dark);
    Rgb text = Derive(kText, {g, g, g}, dark);
    ExpectNear(QSpectrumStyle::WindowBackgroundColor(), window, "window");
    ExpectNear(QSpectrumStyle::WindowTextColor(), text, "window text");
    EXPECT_EQ(QSpectrumStyle::IsInDarkMode(), dark);
    // The derivations start from the window background as the style holds it.
    QColor w = QSpectrumStyle::WindowBackgroundColor();
    // Starting from the exact value computed above would add the style's truncation of the window
    // colour to that of the derived one and could exceed the tolerance of 1.
    Rgb base{double(w.red()), double(w.green()), double(w.blue())};
    for (const Derived& d : kDerived) ExpectNear(d.actual(), Derive(d.pair, base, dark), d.name);
    ExpectNear(QSpectrumStyle::FocusColor(), DeriveByChannel(kFocus, base, dark), "focus");
    ExpectNear(QSpectrumStyle::ViewHighlightColor(), DeriveByChannel(kViewHighlight, base, dark), "view highlight");

    Rgb pressed = Derive({{240, -56, 189, -39}, {83, -33, 48, -17}}, base, dark);
    // Mini buttons take half of the pressed colour and segments three quarters: at the light
    // window's 240, where the pressed body is 189, that is 214.5 and 201.75.
    ExpectNear(QSpectrumStyle::MiniButtonBodyColors()[3], Blend(base, pressed, 0.5), "mini pressed");
    ExpectNear(QSpectrumStyle::MultiButtonBodyColors()[4], Blend(base, pressed, 0.75), "segment on");
    ExpectNear(QSpectrumStyle::ButtonBodyColors()[0], base, "button body");
    QColor t = QSpectrumStyle::WindowTextColor();
    // A fifth of the way to the text colour: 240 and 41 give 200.2.
    ExpectNear(QSpectrumStyle::ArrowIndicatorColors()[2], Blend(base, {double(t.red()), double(t.green()), double(t.blue())}, 0.2),
               "arrow disabled");
    Rgb groove = Derive({{240, -56, 189, -46}, {83, -33, 116, -34}}, base, dark);
    ExpectNear(QSpectrumStyle::SliderGrooveColors()[2], Blend(base, groove, 0.5), "groove disabled");
    Rgb arrow = Derive({{240, -56, 150, -40}, {83, -33, 150, -38}}, base, dark);
    ExpectNear(QSpectrumStyle::ScrollBarArrowColors()[2], Blend(base, arrow, 0.5), "scroll arrow disabled");
    QColor focus = QSpectrumStyle::FocusColor();
    EXPECT_EQ(QSpectrumStyle::BarberPoleBrush().color(), focus.darker(130));
    EXPECT_EQ(QSpectrumStyle::BarberPoleBrush().style(), Qt::TexturePattern);
  }
}

TEST_F(SpectrumScheme, ExactValuesAtKnownBackgrounds) {
  QSpectrumStyle::SetupUIColorScheme(1.0);
  EXPECT_EQ(QSpectrumStyle::WindowBackgroundColor(), QColor(240, 240, 240));
  EXPECT_EQ(QSpectrumStyle::EditBackgroundColor(), QColor(255, 255, 255));
  EXPECT_EQ(QSpectrumStyle::EditTextColor(), QColor(72, 72, 72));
  EXPECT_EQ(QSpectrumStyle::ViewHighlightColor(), QColor(185, 209, 237));
  // From 240 the steps are 15 * 5, 15 * 16 and 15 * 20 over 127, truncated to 0, 1 and 2: 20, 118
  // - 1 and 230 - 2.
  EXPECT_EQ(QSpectrumStyle::FocusColor(), QColor(20, 117, 228));
  QSpectrumStyle::SetupUIColorScheme(0.0);
  EXPECT_EQ(QSpectrumStyle::WindowBackgroundColor(), QColor(50, 50, 50));
  EXPECT_EQ(QSpectrumStyle::WindowTextColor(), QColor(204, 204, 204));
  EXPECT_EQ(QSpectrumStyle::EditBackgroundColor(), QColor(38, 38, 38));
  EXPECT_EQ(QSpectrumStyle::EditActiveBackgroundColor(), QColor(252, 252, 252));
  EXPECT_EQ(QSpectrumStyle::FocusColor(), QColor(69, 160, 245));
  EXPECT_EQ(QSpectrumStyle::ButtonBodyColors()[3], QColor(31, 31, 31));
  // Window 50 is 33 steps below the ref of 83, so the whole num is taken off: 150 - 38 = 112;
  // likewise 48 - 17 = 31 just above.
  EXPECT_EQ(QSpectrumStyle::ScrollBarArrowColors()[0], QColor(112, 112, 112));
}

TEST_F(SpectrumScheme, DarkModeStartsBelowGrey128) {
  struct Case {
    int grey;
    bool dark;
  };
  using CD = QSpectrumStyle::ColorDerivation;
  // A record that maps every background to itself, so the window grey is chosen directly.
  const CD identity[2] = {{0, 1, 0, 1}, {0, 1, 0, 1}};
  for (Case c : {Case{127, true}, Case{128, false}, Case{0, true}, Case{255, false}}) {
    QColor grey = QSpectrumStyle::DeriveColor(QColor(c.grey, c.grey, c.grey), identity, false);
    // Makes sure that the record passed the grey through; otherwise the threshold would be tried
    // at another value.
    ASSERT_EQ(grey.red(), c.grey);
    EXPECT_EQ(QSpectrumStyle::Grey(grey) < 128, c.dark) << c.grey;
  }
  // Brightness 0.5 truncates to grey 127: dark; 128/255 is grey 128: light.
  QSpectrumStyle::SetupUIColorScheme(0.5);
  EXPECT_TRUE(QSpectrumStyle::IsInDarkMode());
  EXPECT_EQ(QSpectrumStyle::WindowBackgroundColor(), QColor(83, 83, 83));
  EXPECT_TRUE(qApp->property(qVOADM::property::kDarkMode).toBool());
  QSpectrumStyle::SetupUIColorScheme(128.0 / 255.0);
  EXPECT_FALSE(QSpectrumStyle::IsInDarkMode());
  EXPECT_FALSE(qApp->property(qVOADM::property::kDarkMode).toBool());
}

TEST_F(SpectrumScheme, ThemeChangeReachesEveryWidgetOnceAndRepaints) {
  // A known starting scheme, set before the watchers exist so that their counts begin at 0 and the
  // change to 0.0 is a real one.
  QSpectrumStyle::SetupUIColorScheme(1.0);
  auto* window = new SchemeWatcher();
  auto* inner = new SchemeWatcher(window);
  auto* deeper = new SchemeWatcher(inner);
  QtManager::MakeZUZStyleAware(window, true);
  window->resize(40, 40);
  window->show();
  QApplication::processEvents();
  QSpectrumStyle::SetupUIColorScheme(0.0);
  EXPECT_EQ(window->events, 1);
  EXPECT_EQ(inner->events, 1);
  EXPECT_EQ(deeper->events, 1);
  // The window now carries the dark standard palette.
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(50, 50, 50));
  QSpectrumStyle::SetupUIColorScheme(0.0);
  EXPECT_EQ(deeper->events, 1);  // the same brightness again sends nothing
  // grab() renders the window and its children, so the pixel shows what is painted after the
  // change and not just what the palette holds.
  QImage shown = window->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(20, 20)), QColor(50, 50, 50));
  delete window;
}

TEST_F(SpectrumScheme, PalettesByKindAndByWidget) {
  QSpectrumStyle::SetupUIColorScheme(1.0);
  QPalette view = QSpectrumStyle::GetPalette(QtManager::kItemViewPalette);
  // Item views sit on the window colour, 240, where the standard palette's base further down is
  // the edit background, 255.
  EXPECT_EQ(view.color(QPalette::Base), QColor(240, 240, 240));
  EXPECT_EQ(view.color(QPalette::Highlight), QColor(185, 209, 237));
  // Without a widget the class name decides: QMenu gets the popup colours.
  QPalette popup = QSpectrumStyle::GetPalette(nullptr, "QMenu");
  EXPECT_EQ(popup.color(QPalette::Highlight), QSpectrumStyle::PopupHighlightColor());
  QPalette standard = QSpectrumStyle::GetPalette(QtManager::kWindowPalette);
  EXPECT_EQ(standard.color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_EQ(standard.color(QPalette::Disabled, QPalette::WindowText),
            QSpectrumStyle::BlendColors(QColor(240, 240, 240), QColor(41, 41, 41), 0.25));
  QWidget separated;
  separated.setProperty(qVOADM::property::kHasFrameAsSeparator, true);
  // With false as last argument the disabled entry, index 2, is returned; the property decides
  // whether it comes from the frame set or the control frame set.
  EXPECT_EQ(QSpectrumStyle::GetControlColor(&separated, QtManager::kFrameColor, false),
            QSpectrumStyle::FrameColors()[2]);
  EXPECT_EQ(QSpectrumStyle::GetControlColor(nullptr, QtManager::kFrameColor, false),
            QSpectrumStyle::ControlFrameColors()[2]);
  // A two-entry set asked for its disabled colour blends a quarter of the way from the window.
  EXPECT_EQ(QSpectrumStyle::ResolveControlColor(QSpectrumStyle::IndicatorColors(), 2, QStyle::State_None, false),
            QSpectrumStyle::BlendColors(QColor(240, 240, 240), QSpectrumStyle::IndicatorColors()[0], 0.25));
}

TEST_F(SpectrumScheme, ReadOnlyFieldsGetTheViewPaletteAndWritableOnesFocusColours) {
  QSpectrumStyle::SetupUIColorScheme(1.0);
  QWidget window;
  QtManager::MakeZUZStyleAware(&window, true);
  auto* readOnly = new QLineEdit(&window);
  readOnly->setReadOnly(true);
  auto* writable = new QLineEdit(&window);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(readOnly->palette().color(QPalette::Base), QSpectrumStyle::GetPalette(QtManager::kItemViewPalette).color(QPalette::Base));
  // Focus events are sent directly, so the result does not hang on whether the platform activates
  // the window.
  QFocusEvent in(QEvent::FocusIn);
  QCoreApplication::sendEvent(writable, &in);
  EXPECT_EQ(writable->palette().color(QPalette::Active, QPalette::Base), QSpectrumStyle::EditActiveBackgroundColor());
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(writable, &out);
  // Losing focus drops the special colour: the active and inactive groups agree again.
  EXPECT_EQ(writable->palette().color(QPalette::Active, QPalette::Base),
            writable->palette().color(QPalette::Inactive, QPalette::Base));
}

// The host's theme suite answering with an error for every colour.
AIErr FailingThemeColor(int32_t, int32_t, AIUIThemeColor*) { return kSPBadParameterError; }

TEST(SpectrumSchemeWithoutHost, AFailingFirstThemeCallLeavesTheLightDefault) {
  // Each test runs in a process of its own: here no colour has been read before.
  AIUserInterfaceThemeSuite failing = {&FailingThemeColor};
  // The failing suite lives on the stack, so the static pointer is saved here and put back right
  // after the call.
  AIUserInterfaceThemeSuite* held = VOADMQtManager::QStyleSelector::sAIUITheme;
  VOADMQtManager::QStyleSelector::sAIUITheme = &failing;
  QSpectrumStyle::UpdateAIUIColorScheme();
  VOADMQtManager::QStyleSelector::sAIUITheme = held;
  // The light targets at host grey 255 for window and text: the defaults when no colour could be
  // read.
  EXPECT_EQ(QSpectrumStyle::WindowBackgroundColor(), QColor(240, 240, 240));
  EXPECT_EQ(QSpectrumStyle::WindowTextColor(), QColor(41, 41, 41));
  EXPECT_FALSE(QSpectrumStyle::IsInDarkMode());
}

}  // namespace
