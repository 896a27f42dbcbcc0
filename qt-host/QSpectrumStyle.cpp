/*
 * Derives the whole light or dark colour scheme from one window background and pushes it to the
 * live widgets. The background comes from the host's theme, or is computed from a brightness;
 * either way control passes to UpdateStyle, which fills the shared static colours, then the
 * control sets, the pixmaps and the palettes. That order matters, since later stages read colours
 * that earlier ones set. The query functions at the end read these statics, and fall back to black
 * or to Qt's own palettes until a first scheme is in place. One instance acts as master: it
 * supplies the standard palette, and the pixmaps go when it does.
 */
#include "QSpectrumStyle.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>

#include "AIPreference.h"
#include "AIUserInterfaceTheme.h"
#include "QStyleSelector.h"
#include "SharedResources.h"
#include "SpectrumStyleProperties.h"
#include "SpectrumWidgetKinds.h"
#include "VOADM_Assert.h"

namespace VOADMQtManager {

// A default QColor is invalid, and UpdateAIUIColorScheme relies on that to tell a first run from a
// later one.
QColor QSpectrumStyle::sWindowBgColor;
QColor QSpectrumStyle::sWindowFgColor;
QColor QSpectrumStyle::sEditBgColor;
QColor QSpectrumStyle::sEditFgColor;
QColor QSpectrumStyle::sEditActiveBgColor;
QColor QSpectrumStyle::sEditActiveFgColor;
// The system offers no text selection colours of its own here: these defaults stand.
QColor QSpectrumStyle::sEditHighlightBgColor(166, 201, 255);
QColor QSpectrumStyle::sEditHighlightFgColor(0, 0, 0);
QColor QSpectrumStyle::sViewBgColor;
QColor QSpectrumStyle::sViewFgColor;
QColor QSpectrumStyle::sViewHighlightBgColor;
QColor QSpectrumStyle::sViewHighlightFgColor;
QColor QSpectrumStyle::sPopupBgColor;
QColor QSpectrumStyle::sPopupHighlightBgColor;
QColor QSpectrumStyle::sFocusColor;
QColor QSpectrumStyle::sFocusTextColor;
QColor QSpectrumStyle::sProgressBarCtlColor;
// The length of a set is the number of states it tells apart, and it is the count
// ResolveControlColor expects. A set of four has no entry for checked controls, a set of three
// none for pressed ones either, and a set of two no disabled entry.
QColor QSpectrumStyle::sButtonFrameCtlColors[4];
QColor QSpectrumStyle::sButtonBodyCtlColors[5];
QColor QSpectrumStyle::sMiniButtonBodyCtlColors[5];
QColor QSpectrumStyle::sMultiButtonBodyCtlColors[5];
QColor QSpectrumStyle::sFrameCtlColors[3];
QColor QSpectrumStyle::sControlFrameCtlColors[3];
QColor QSpectrumStyle::sControlBodyCtlColors[3];
QColor QSpectrumStyle::sIndicatorCtlColors[2];
QColor QSpectrumStyle::sArrowIndicatorCtlColors[3];
QColor QSpectrumStyle::sSliderGroove[3];
QColor QSpectrumStyle::sScrollBarBodyCltColors[3];
QColor QSpectrumStyle::sScrollBarArrowCltColors[3];
QBrush QSpectrumStyle::sProgressBarBarberPoleCtlColor;
QPalette QSpectrumStyle::sStandardPalette;
QPalette QSpectrumStyle::sViewPalette;
QPalette QSpectrumStyle::sPopupPalette;
QPixmap* QSpectrumStyle::sCheckMarkPixmap = nullptr;
QPixmap* QSpectrumStyle::sSizeGripPixmap = nullptr;
QSpectrumStyle* QSpectrumStyle::sMasterInstance = nullptr;
bool QSpectrumStyle::sColorsInitialized = false;
bool QSpectrumStyle::sDarkMode = false;

namespace {

using CD = QSpectrumStyle::ColorDerivation;

// Light record first, dark second.
constexpr CD kWindowBackground[2] = {{255, -127, 240, -56}, {127, -127, 83, -33}};
// Both window pairs take a plain grey level as base and serve only the brightness path. At level
// 255 the light text is 41; at 204 it is 41 - (51 * 41) / 127 = 25, while the background falls
// from 240 to 218.
constexpr CD kWindowText[2] = {{255, -127, 41, -41}, {127, -127, 255, -51}};
// The dark records have a num of 0, so in dark mode the focus colour stays (69, 160, 245) whatever
// the background.
constexpr CD kFocus[6] = {{255, -127, 20, -5}, {255, -127, 118, -16}, {255, -127, 230, -20},
                          {127, -127, 69, 0},  {127, -127, 160, 0},   {127, -127, 245, 0}};
// From here on the base is the window background, not the grey level. The refs 240 and 83 are the
// backgrounds kWindowBackground gives at levels 255 and 127, and the dens -56 and -33 are its
// nums, so these fractions count steps of the window background.
constexpr CD kEditBackground[2] = {{240, -56, 255, -28}, {83, -33, 69, -31}};
constexpr CD kEditText[2] = {{240, -56, 72, -37}, {83, -33, 255, -50}};
// In dark mode an active field turns light: at background 83 its fill goes from 69 to 255, and its
// text from 255 to 75 to stay readable. In light mode the active records equal the inactive ones.
constexpr CD kActiveEditBackground[2] = {{240, -56, 255, -28}, {83, -33, 255, -3}};
constexpr CD kActiveEditText[2] = {{240, -56, 72, -37}, {83, -33, 75, -33}};
constexpr CD kViewHighlight[6] = {{240, -56, 185, -43}, {240, -56, 209, -45}, {240, -56, 237, -46},
                                  {83, -33, 80, -31},   {83, -33, 102, -29},  {83, -33, 124, -28}};
constexpr CD kPopupHighlight[2] = {{240, -56, 220, -52}, {83, -33, 95, -33}};
constexpr CD kButtonFrame[2] = {{240, -56, 189, -46}, {83, -33, 116, -34}};
// A pressed body is darker than the window in both modes, 189 against 240 and 48 against 83, while
// hover goes lighter, to 251 and 95.
constexpr CD kPressedBody[2] = {{240, -56, 189, -39}, {83, -33, 48, -17}};
constexpr CD kButtonHover[2] = {{240, -56, 251, -55}, {83, -33, 95, -33}};
constexpr CD kDisabledBody[2] = {{240, -56, 230, -54}, {83, -33, 89, -32}};
constexpr CD kFrame[2] = {{240, -56, 220, -52}, {83, -33, 75, -33}};
constexpr CD kControlFrame[2] = {{240, -56, 220, -52}, {83, -33, 95, -33}};
constexpr CD kControlBody[2] = {{240, -56, 251, -55}, {83, -33, 75, -33}};
constexpr CD kControlBodyHover[2] = {{240, -56, 255, -49}, {83, -33, 89, -32}};
constexpr CD kIndicator[2] = {{240, -56, 109, -35}, {83, -33, 199, -46}};
constexpr CD kIndicatorHover[2] = {{240, -56, 72, -37}, {83, -33, 255, -50}};
constexpr CD kScrollBarArrow[2] = {{240, -56, 150, -40}, {83, -33, 150, -38}};

// What the scheme is until the host has answered: the light default.
const QColor kDefaultWindowBackground(240, 240, 240);
// These defaults equal what SetupUIColorScheme yields at brightness 1.0: background 240 and text
// 41.
const QColor kDefaultWindowText(41, 41, 41);

// The division truncates towards zero, and the clamp keeps results within a byte when the base
// lies far from ref. For {240, -56, 255, -28} and base 212 the step is (28 * -28) / -56 = 14,
// which gives 241.
int DeriveChannel(const CD& record, int base) {
  if (record.den == 0) return std::clamp(static_cast<int>(record.target), 0, 255);
  int value = record.target - ((record.ref - base) * record.num) / record.den;
  return std::clamp(value, 0, 255);
}

QColor FromTheme(const AIUIThemeColor& color) {
  auto channel = [](double c) { return static_cast<float>(std::clamp(c, 0.0, 1.0)); };
  return QColor::fromRgbF(channel(color.red), channel(color.green), channel(color.blue), 1.0f);
}

// Reads the shared background and mode, so both must be current before the call.
QColor D(const CD pair[2]) {
  return QSpectrumStyle::DeriveColor(QSpectrumStyle::WindowBackgroundColor(), pair, QSpectrumStyle::IsInDarkMode());
}

// Returns true when the widget was unpolished, which obliges the caller to polish it again. Only a
// sheet set on the widget itself counts, not one inherited from a parent.
bool UnpolishForStyleSheet(QWidget* widget) {
  if (widget->styleSheet().isEmpty()) return false;
  widget->style()->unpolish(widget);
  return true;
}

// Qt's style sheet style makes its own palette changes while polishing, so the new palette has to
// go in between unpolish and polish.
void SetPaletteAround(QWidget* widget, const QPalette& palette) {
  bool sheet = UnpolishForStyleSheet(widget);
  widget->setPalette(palette);
  if (sheet) widget->style()->polish(widget);
}

}  // namespace

// ---------------------------------------------------------------- construction

QSpectrumStyle::QSpectrumStyle(bool masterInstance) {
  VOADM_ASSERT(!masterInstance || !sMasterInstance, "QSpectrumStyle");
  if (masterInstance) {
    // The role is taken before the scheme is built, because UpdatePalette asks the master for the
    // standard palette.
    sMasterInstance = this;
    UpdateAIUIColorScheme();
  }
}

QSpectrumStyle::QSpectrumStyle(QObject* parent) {
  setParent(parent);
  if (!sMasterInstance) sMasterInstance = this;
}

QSpectrumStyle::~QSpectrumStyle() {
  if (iAnimationTimer) killTimer(iAnimationTimer);
  delete iAnimationClock;
  if (sMasterInstance == this) {
    // Clearing the pointer lets a later GetMasterInstance build a new master instead of returning
    // a destroyed one.
    sMasterInstance = nullptr;
    // The master goes with the Qt application, and pixmaps cannot outlive it.
    ReleasePixmaps();
  }
}

QSpectrumStyle* QSpectrumStyle::GetMasterInstance() {
  // The constructor stores the new object in sMasterInstance itself, so the next call finds it.
  return sMasterInstance ? sMasterInstance : new QSpectrumStyle(true);
}

QSpectrumStyle* QSpectrumStyle::CreateInstance() { return new QSpectrumStyle(false); }

// ---------------------------------------------------------------- colour rules

QColor QSpectrumStyle::DeriveColor(const QColor& base, const ColorDerivation pair[2], bool dark) {
  const ColorDerivation& record = pair[dark ? 1 : 0];
  return QColor(DeriveChannel(record, base.red()), DeriveChannel(record, base.green()),
                DeriveChannel(record, base.blue()), 255);
}

QColor QSpectrumStyle::DeriveColorByChannel(const QColor& base, const ColorDerivation groups[6], bool dark) {
  const ColorDerivation* group = groups + (dark ? 3 : 0);
  return QColor(DeriveChannel(group[0], base.red()), DeriveChannel(group[1], base.green()),
                DeriveChannel(group[2], base.blue()), 255);
}

QColor QSpectrumStyle::BlendColors(const QColor& a, const QColor& b, double t) {
  auto mix = [t](double x, double y) { return static_cast<float>(std::clamp(x * (1 - t) + y * t, 0.0, 1.0)); };
  return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()), 1.0f);
}

int QSpectrumStyle::Grey(const QColor& color) {
  // The weights add up to 32, so a neutral grey keeps its value. The light focus colour at
  // background 240 is (20, 117, 228), and its grey is 101.
  return (11 * color.red() + 16 * color.green() + 5 * color.blue()) / 32;
}

QColor QSpectrumStyle::ResolveControlColor(const QColor* set, unsigned count, QStyle::State state, bool useFocus) {
  if (state & State_Enabled) {
    // Focus wins over checked and hover but gives way to pressed when the set has a pressed
    // colour, so a focused button still shows the click. A set of three keeps the focus colour
    // while pressed.
    if ((state & State_HasFocus) && useFocus && !(count >= 4 && (state & State_Sunken))) return sFocusColor;
    // Checked is tested before pressed, so a control that is both takes entry 4 from a set of
    // five.
    if ((state & State_On) && count >= 5) return set[kOn];
    if ((state & State_Sunken) && count >= 4) return set[kPressed];
    if ((state & State_MouseOver) && count >= 2) return set[kMouseOver];
    return set[kNormal];
  }
  if (count >= 3) return set[kDisabled];
  // Without a disabled entry the colour lies a quarter of the way from the window background to
  // normal: background 240 and indicator 109 give about 207.
  return BlendColors(sWindowBgColor, set[kNormal], 0.25);
}

QPalette::ColorGroup QSpectrumStyle::ResolveColorGroup(QStyle::State state, bool byFocus) {
  if (!(state & State_Enabled)) return QPalette::Disabled;
  if (byFocus ? (state & State_HasFocus) : (state & State_Active)) return QPalette::Active;
  return QPalette::Inactive;
}

// The miter join keeps the corners of stroked rectangles square; QPen's default bevel join would
// cut them off.
QPen QSpectrumStyle::MakePen(const QColor& color, double width) {
  return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

QPen QSpectrumStyle::MakePen(const QGradient& gradient, double width) {
  return QPen(QBrush(gradient), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// ---------------------------------------------------------------- the scheme

void QSpectrumStyle::UpdateAIUIColorScheme() {
  if (AIUserInterfaceThemeSuite* theme = QStyleSelector::sAIUITheme) {
    // A colour the host cannot give keeps the previous one, or the light default before any.
    if (!sWindowBgColor.isValid()) sWindowBgColor = kDefaultWindowBackground;
    if (!sWindowFgColor.isValid()) sWindowFgColor = kDefaultWindowText;
    AIUIThemeColor color{1.0, 0.0, 0.0, 0.0};
    if (theme->GetUIThemeColor(kAIUIThemeSelectorCurrent, kAIUIThemeColorWindowBackground, &color) == kSPNoError)
      sWindowBgColor = FromTheme(color);
    // Reset so that nothing written by the first request carries over into the second.
    color = AIUIThemeColor{1.0, 0.0, 0.0, 0.0};
    if (theme->GetUIThemeColor(kAIUIThemeSelectorCurrent, kAIUIThemeColorWindowText, &color) == kSPNoError)
      sWindowFgColor = FromTheme(color);
    UpdateStyle();
    return;
  }
  // Without a preference suite the brightness stays 1.0, which leads to the light scheme.
  AIReal brightness = 1.0;
  if (AIPreferenceSuite* preferences = QStyleSelector::sAIPreference)
    preferences->GetRealPreference(nullptr, "uiBrightness", &brightness);
  SetupUIColorScheme(brightness);
}

void QSpectrumStyle::SetupUIColorScheme(double brightness) {
  // Values above 1 are capped, while zero, negative values and NaN give 0. A brightness of 0.5
  // truncates to 127 and so counts as dark.
  int g = brightness > 0 ? static_cast<int>(std::min(brightness, 1.0) * 255) : 0;
  QColor base(g, g, g);
  // UpdateStyle decides the mode again from the derived background and agrees with this choice,
  // since dark levels map to backgrounds of 50 to 83 and light ones to 184 to 240.
  bool dark = g < 128;
  sWindowBgColor = DeriveColor(base, kWindowBackground, dark);
  sWindowFgColor = DeriveColor(base, kWindowText, dark);
  UpdateStyle();
}

void QSpectrumStyle::UpdateStyle() {
  bool wasDark = sDarkMode;
  // Has to come before the D calls, which pick their record by this flag.
  sDarkMode = Grey(sWindowBgColor) < 128;
  if (QCoreApplication* app = QCoreApplication::instance()) app->setProperty(style_property::kDarkMode, sDarkMode);

  sEditBgColor = D(kEditBackground);
  sEditFgColor = D(kEditText);
  sEditActiveBgColor = D(kActiveEditBackground);
  sEditActiveFgColor = D(kActiveEditText);
  sViewBgColor = sWindowBgColor;
  sViewFgColor = sWindowFgColor;
  sViewHighlightBgColor = DeriveColorByChannel(sViewBgColor, kViewHighlight, sDarkMode);
  sViewHighlightFgColor = sWindowFgColor;
  sPopupBgColor = sViewBgColor;
  sPopupHighlightBgColor = D(kPopupHighlight);
  sFocusColor = DeriveColorByChannel(sWindowBgColor, kFocus, sDarkMode);
  sFocusTextColor = Qt::white;

  // The control sets go first: the stripes take their colour from the brush set there, and the
  // standard palette takes its disabled field background from the control frame set.
  UpdateControlColors();
  UpdatePixmaps();
  UpdatePalette();
  // Icons are reloaded on a switch between light and dark, not on a brightness change within one
  // mode. The flag starts false, so a first scheme that is light reloads nothing.
  if (sDarkMode != wasDark) SharedResources::ReloadDynamicIcons();
}

void QSpectrumStyle::UpdateControlColors() {
  const QColor w = sWindowBgColor;
  auto B = [](const QColor& a, const QColor& b, double t) { return BlendColors(a, b, t); };

  sButtonFrameCtlColors[0] = sButtonFrameCtlColors[1] = sButtonFrameCtlColors[2] = D(kButtonFrame);
  sButtonFrameCtlColors[3] = D(kPressedBody);

  QColor* body = sButtonBodyCtlColors;
  body[0] = w;
  body[1] = D(kButtonHover);
  body[2] = D(kDisabledBody);
  body[3] = body[4] = D(kPressedBody);

  for (int i = 0; i < 3; ++i) sMiniButtonBodyCtlColors[i] = body[i];
  // Mini buttons show pressed and checked at half strength, midway between the window and the full
  // pressed body.
  sMiniButtonBodyCtlColors[3] = B(w, body[3], 0.5);
  sMiniButtonBodyCtlColors[4] = B(w, body[4], 0.5);

  for (int i = 0; i < 4; ++i) sMultiButtonBodyCtlColors[i] = body[i];
  sMultiButtonBodyCtlColors[4] = B(w, body[4], 0.75);

  sFrameCtlColors[0] = sFrameCtlColors[1] = sFrameCtlColors[2] = D(kFrame);
  sControlFrameCtlColors[0] = sControlFrameCtlColors[1] = D(kControlFrame);
  sControlFrameCtlColors[2] = D(kDisabledBody);
  sControlBodyCtlColors[0] = D(kControlBody);
  sControlBodyCtlColors[1] = D(kControlBodyHover);
  sControlBodyCtlColors[2] = D(kDisabledBody);
  sIndicatorCtlColors[0] = D(kIndicator);
  sIndicatorCtlColors[1] = D(kIndicatorHover);
  sArrowIndicatorCtlColors[0] = sArrowIndicatorCtlColors[1] = sWindowFgColor;
  sArrowIndicatorCtlColors[2] = B(w, sWindowFgColor, 0.2);
  sSliderGroove[0] = sSliderGroove[1] = sButtonFrameCtlColors[0];
  sSliderGroove[2] = B(w, sSliderGroove[0], 0.5);
  // The scroll bar sets borrow entries filled above, so these lines must stay after them.
  sScrollBarBodyCltColors[0] = sControlFrameCtlColors[0];
  sScrollBarBodyCltColors[1] = sButtonFrameCtlColors[1];
  sScrollBarBodyCltColors[2] = sControlFrameCtlColors[2];
  sScrollBarArrowCltColors[0] = D(kScrollBarArrow);
  sScrollBarArrowCltColors[1] = sIndicatorCtlColors[0];
  sScrollBarArrowCltColors[2] = B(w, sScrollBarArrowCltColors[0], 0.5);

  sProgressBarCtlColor = sFocusColor;
  sProgressBarBarberPoleCtlColor.setColor(sFocusColor.darker(130));
  // The getters and standardPalette take this flag as leave to read the sets, so it is raised once
  // they are all filled and before UpdatePalette runs.
  sColorsInitialized = true;
}

void QSpectrumStyle::UpdatePixmaps() {
  // A QPixmap needs a live application object; without one only the colours are updated.
  if (!qApp) return;
  ReleasePixmaps();
  sCheckMarkPixmap = new QPixmap(SharedResources::GetBuiltinPixmap(16082, nullptr));
  sSizeGripPixmap = new QPixmap(SharedResources::GetBuiltinPixmap(16087, nullptr));
  if (sProgressBarBarberPoleCtlColor.style() != Qt::TexturePattern) {
    constexpr int kSize = 32;
    QImage stripes(kSize, kSize, QImage::Format_Mono);
    stripes.setColor(0, qRgb(255, 255, 255));
    stripes.setColor(1, qRgb(0, 0, 0));
    // Draws diagonal stripes: in column 0, rows 0 to 15 are set and rows 16 to 31 are clear. The
    // period equals the tile size, so repeated tiles join without a seam.
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) stripes.setPixel(x, y, (x + y) % kSize < kSize / 2 ? 1 : 0);
    sProgressBarBarberPoleCtlColor = QBrush(sProgressBarBarberPoleCtlColor.color(), QBitmap::fromImage(stripes));
  }
}

void QSpectrumStyle::ReleasePixmaps() {
  delete sCheckMarkPixmap;
  delete sSizeGripPixmap;
  sCheckMarkPixmap = sSizeGripPixmap = nullptr;
  // The striped brush holds a pixmap too, so a solid brush of the same colour takes its place.
  sProgressBarBarberPoleCtlColor = QBrush(sProgressBarBarberPoleCtlColor.color());
}

QPalette QSpectrumStyle::standardPalette() const {
  if (!sColorsInitialized) return QCommonStyle::standardPalette();
  const QColor w = sWindowBgColor;
  QPalette palette(w);
  // This sets a role in the active, inactive and disabled groups at once, so a disabled call must
  // follow the call for the same role or be overwritten.
  auto all = [&](QPalette::ColorRole role, const QColor& color) { palette.setColor(role, color); };
  auto disabled = [&](QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Disabled, role, color);
  };
  all(QPalette::Window, w);
  all(QPalette::WindowText, sWindowFgColor);
  disabled(QPalette::WindowText, BlendColors(w, sWindowFgColor, 0.25));
  all(QPalette::Button, w);
  all(QPalette::ButtonText, sWindowFgColor);
  disabled(QPalette::ButtonText, BlendColors(w, sWindowFgColor, 0.25));
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase}) {
    all(role, sEditBgColor);
    disabled(role, sControlFrameCtlColors[kDisabled]);
  }
  all(QPalette::Text, sEditFgColor);
  disabled(QPalette::Text, BlendColors(w, sEditFgColor, 0.25));
  all(QPalette::Highlight, sEditHighlightBgColor);
  disabled(QPalette::Highlight, BlendColors(w, sEditHighlightBgColor, 0.25));
  all(QPalette::HighlightedText, sEditHighlightFgColor);
  disabled(QPalette::HighlightedText, BlendColors(w, sEditHighlightFgColor, 0.25));
  // Disabled links lose their hue: the focus colour is reduced to its grey, then mixed half and
  // half with the background.
  int focusGrey = Grey(sFocusColor);
  for (QPalette::ColorRole role : {QPalette::Link, QPalette::LinkVisited}) {
    all(role, sFocusColor);
    disabled(role, BlendColors(w, QColor(focusGrey, focusGrey, focusGrey), 0.5));
  }
  all(QPalette::Light, w.lighter(120));
  disabled(QPalette::Light, w.lighter(105));
  all(QPalette::Midlight, w.lighter(110));
  disabled(QPalette::Midlight, w);
  all(QPalette::Mid, w.lighter(110));
  disabled(QPalette::Mid, w);
  all(QPalette::Dark, w.darker(120));
  disabled(QPalette::Dark, w.darker(105));
  all(QPalette::Shadow, w.darker(200));
  disabled(QPalette::Shadow, w.darker(125));
  return palette;
}

void QSpectrumStyle::UpdatePalette() {
  // Kept for the last pass, which has to recognise widgets still carrying the previous scheme's
  // palette.
  const QPalette oldStandard = sStandardPalette;
  // Without a master the standard palette keeps its last value, and the other two are rebuilt on
  // top of it.
  if (sMasterInstance) sStandardPalette = sMasterInstance->standardPalette();

  sViewPalette = sStandardPalette;
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase}) sViewPalette.setColor(role, sViewBgColor);
  sViewPalette.setColor(QPalette::Text, sViewFgColor);
  sViewPalette.setColor(QPalette::Highlight, sViewHighlightBgColor);
  sViewPalette.setColor(QPalette::HighlightedText, sViewHighlightFgColor);
  sViewPalette.setColor(QPalette::Disabled, QPalette::Text, BlendColors(sViewBgColor, sViewFgColor, 0.25));
  sViewPalette.setColor(QPalette::Disabled, QPalette::Highlight, BlendColors(sViewBgColor, sViewHighlightBgColor, 0.25));
  sViewPalette.setColor(QPalette::Disabled, QPalette::HighlightedText,
                        BlendColors(sViewBgColor, sViewHighlightFgColor, 0.25));

  sPopupPalette = sViewPalette;
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase}) sPopupPalette.setColor(role, sPopupBgColor);
  sPopupPalette.setColor(QPalette::Highlight, sPopupHighlightBgColor);
  sPopupPalette.setColor(QPalette::Disabled, QPalette::Text, BlendColors(sPopupBgColor, sViewFgColor, 0.25));
  sPopupPalette.setColor(QPalette::Disabled, QPalette::Highlight,
                         BlendColors(sPopupBgColor, sPopupHighlightBgColor, 0.25));
  sPopupPalette.setColor(QPalette::Disabled, QPalette::HighlightedText,
                         BlendColors(sPopupBgColor, sViewHighlightFgColor, 0.25));

  if (!qApp) return;
  // A palette change may make or delete widgets on the way: each pass works on guarded pointers.
  std::vector<QPointer<QWidget>> spectrum;
  for (QWidget* widget : QApplication::allWidgets())
    if (QtManager::IsZUZStyleAware(widget)) spectrum.emplace_back(widget);

  for (const QPointer<QWidget>& widget : spectrum) {
    if (!widget) continue;
    // A menu is a window too: as polish does, the kind's own palette wins over the window's.
    if (widget->inherits("QAbstractItemView") || widget->inherits("QScrollArea")) {
      // A combo box's list is an item view as well, so it is singled out inside this branch.
      SetPaletteAround(widget, widget->inherits("QComboBoxListView") ? sPopupPalette : sViewPalette);
    } else if (widget->inherits("QMenu")) {
      SetPaletteAround(widget, sPopupPalette);
    } else if (widget->isWindow() || IsPaletteDialog(widget)) {
      // Other children are left out, since Qt passes a window's palette down to them.
      SetPaletteAround(widget, sStandardPalette);
    }
  }
  // Sent once the first pass is complete, so a handler that looks at another widget finds its new
  // palette.
  for (const QPointer<QWidget>& widget : spectrum) {
    if (!widget) continue;
    QEvent change(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(widget, &change);
  }
  // QTextEdit and QPlainTextEdit scroll but do not inherit QScrollArea, so the first pass does not
  // treat them as views and they are handled here by kind.
  for (const QPointer<QWidget>& widget : spectrum) {
    if (!widget) continue;
    TextInputKind kind = TextInputKindOf(widget);
    if (kind == TextInputKind::kReadOnly) {
      SetPaletteAround(widget, sViewPalette);
    } else if (kind == TextInputKind::kWritable || !widget->styleSheet().isEmpty()) {
      // Roles the widget has not set are filled from the old standard palette. If the result
      // equals that palette, the widget has no differing colours of its own and moves to the new
      // one; a customised palette is kept.
      if (widget->palette().resolve(oldStandard) == oldStandard) SetPaletteAround(widget, sStandardPalette);
    }
  }
}

// ---------------------------------------------------------------- queries

QColor QSpectrumStyle::GetControlColor(QWidget* widget, QtManager::EControlColor which, bool enabled) {
  if (!sColorsInitialized) return QColor(Qt::black);
  switch (which) {
    case QtManager::kFrameColor: {
      bool separator = widget && widget->property(style_property::kHasFrameAsSeparator).toBool();
      const QColor* set = separator ? sFrameCtlColors : sControlFrameCtlColors;
      return set[enabled ? kNormal : kDisabled];
    }
    case QtManager::kHighlightColor:
      return sButtonBodyCtlColors[enabled ? kMouseOver : kDisabled];
    case QtManager::kBackgroundColor:
      return sButtonBodyCtlColors[enabled ? kOn : kDisabled];
  }
  return QColor(Qt::black);
}

QPalette QSpectrumStyle::GetPalette(QtManager::EControlPalette which) {
  if (!sColorsInitialized) return QPalette();
  switch (which) {
    case QtManager::kPopupPalette:
      return sPopupPalette;
    case QtManager::kItemViewPalette:
      return sViewPalette;
    // Windows and text fields share the standard palette, whose Base and Text roles already hold
    // the field colours.
    case QtManager::kWindowPalette:
    case QtManager::kTextFieldPalette:
      break;
  }
  return sStandardPalette;
}

QPalette QSpectrumStyle::GetPalette(QWidget* widget, const char* className) {
  // When the master is the application style, Qt's own lookup answers, and a class name takes
  // precedence over the widget.
  if (!sColorsInitialized || (sMasterInstance && qApp && QApplication::style() == sMasterInstance))
    return className ? QApplication::palette(className) : QApplication::palette(widget);
  // The widget test accepts subclasses, but a class name must match exactly: a QListView widget
  // gets the view palette, while the name QListView alone gets the standard one.
  auto is = [&](const char* name) {
    return (widget && widget->inherits(name)) || (className && qstrcmp(className, name) == 0);
  };
  // Has to precede the item view test, which a combo box's list would pass too.
  if (is("QComboBoxListView") || is("QMenu")) return sPopupPalette;
  if (is("QAbstractItemView") || is("QScrollArea")) return sViewPalette;
  return sStandardPalette;
}

}  // namespace VOADMQtManager
