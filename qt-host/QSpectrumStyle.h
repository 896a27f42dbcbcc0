// The host's Spectrum look, light or dark, following the host's interface brightness. Every colour
// derives from the window background; the colour sets, palettes and pixmaps are shared by every
// instance. Polish and metrics, painting and the combo popups live in files of their own.
#pragma once
#include <cstdint>

#include <QBrush>
#include <QColor>
#include <QCommonStyle>
#include <QElapsedTimer>
#include <QHash>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "VOADMQtManager.h"

class QGradient;
class QPen;

namespace VOADMQtManager {

// An instance owns only its animation records, clock and timer, so creating or deleting a
// secondary instance leaves the scheme untouched. The static getters return copies or pointers to
// const, which leaves changes to the private update functions.
class QSpectrumStyle : public QCommonStyle {
 public:
  // As a nested class it may use the private static colours of the style.
  class ComboPopupDelegate;

  // One derivation record: at a background channel of ref the colour is target, and it moves
  // num / den per step of background.
  struct ColorDerivation {
    // Unsigned, like target, so the full channel range of 0 to 255 fits.
    uint8_t ref;
    // Zero means that the colour does not move and target is used as it stands. The signed byte
    // limits den and num to -128 to 127.
    int8_t den;
    uint8_t target;
    // The sign relative to den gives the direction: equal signs brighten the colour with the
    // background, opposite signs darken it, and zero fixes it at target. With {240, -56, 189, -46}
    // a background of 184 gives 189 - 46 = 143.
    int8_t num;
  };

  // Entry positions of the state-indexed colour sets.
  enum ControlColorIndex { kNormal = 0, kMouseOver = 1, kDisabled = 2, kPressed = 3, kOn = 4 };

  // Passing true claims the master role, which must be vacant, and builds the scheme at once.
  // Passing false touches no shared state.
  explicit QSpectrumStyle(bool master);
  // Takes the master role if it is vacant but builds no scheme, so the colours stay as they are
  // until an update function is called.
  explicit QSpectrumStyle(QObject* parent);
  // Stops this instance's timer; the shared pixmaps are released only if it is the master.
  ~QSpectrumStyle() override;

  // Creates the master on first demand, which also reads the host's colours, so the first call
  // does far more work than later ones.
  static QSpectrumStyle* GetMasterInstance();
  // Returns a new instance without a parent or the master role; it draws on the same shared
  // scheme.
  static QSpectrumStyle* CreateInstance();

  // The host's colours through its theme suite, else its "uiBrightness" preference.
  static void UpdateAIUIColorScheme();
  static void UpdateUIColorScheme() { UpdateAIUIColorScheme(); }
  // The colours of a brightness from 0 (darkest) to 1 (lightest).
  static void SetupUIColorScheme(double brightness);
  // Reports false until a scheme has been set up, the same answer as for a light scheme.
  static bool IsInDarkMode() { return sDarkMode; }
  // Returns an invalid colour until the first scheme is set up.
  static QColor WindowBackgroundColor() { return sWindowBgColor; }
  static QColor WindowTextColor() { return sWindowFgColor; }

  // The widget may be null; it is consulted only for the frame colour, where a property on it
  // selects the separator frame set. Black is returned before the first scheme.
  static QColor GetControlColor(QWidget* widget, QtManager::EControlColor which, bool enabled);
  // The result is a copy, so a caller that keeps it has to ask again after a scheme change.
  static QPalette GetPalette(QtManager::EControlPalette which);
  // Either argument may be null; with both null, the class tests all fail and the standard palette
  // is the answer whenever this style decides.
  static QPalette GetPalette(QWidget* widget, const char* className);

  // A record pair: the light record first, the dark second.
  static QColor DeriveColor(const QColor& base, const ColorDerivation pair[2], bool dark);
  // Three records per group (red, green, blue): the light group first, the dark second.
  static QColor DeriveColorByChannel(const QColor& base, const ColorDerivation groups[6], bool dark);
  // The factor t is the share of b: 0 gives a and 1 gives b, so 240 and 41 at 0.25 give 190. The
  // result is opaque whatever the alpha of the inputs.
  static QColor BlendColors(const QColor& a, const QColor& b, double t);
  // (11 red + 16 green + 5 blue) / 32.
  static int Grey(const QColor& color);

  // The count must be the true length of the set, because it decides which entries may be read.
  // For example, a checked control with a set of four skips the checked colour and goes on to the
  // pressed, hover and normal tests.
  static QColor ResolveControlColor(const QColor* set, unsigned count, QStyle::State state, bool useFocus);
  // With byFocus the Active group means keyboard focus, otherwise an active window. A disabled
  // state is tested first and overrides both.
  static QPalette::ColorGroup ResolveColorGroup(QStyle::State state, bool byFocus);
  static QPen MakePen(const QColor& color, double width);
  static QPen MakePen(const QGradient& gradient, double width);

  // The Spectrum style a widget on a Spectrum dialog was handed to, or null; resolved tells
  // whether the widget's membership could be decided.
  static QStyle* RedirectStyle(QWidget* widget, QStyle* style, bool* resolved);
  // The context menus of text fields and scroll areas keep the native look.
  static bool ShouldRetainNativeStyle(const QWidget* widget);
  // The largest available size of the icon that fits, rendered in the mode and state.
  static QPixmap GetIconPixmap(const QIcon& icon, const QSize& size, QSize* logicalSize, const QWidget* widget,
                               bool enabled, bool on);
  // Disabled icons: grey with a quarter of the alpha.
  static QPixmap DisabledPixmap(const QPixmap& pixmap);

  // Busy progress bars repaint every 40 ms while registered.
  void RegisterForAnimation(QWidget* widget);
  void UnregisterFromAnimation(QWidget* widget);
  qint64 GetAnimationTime(const QWidget* widget) const;
  // The pointer serves only as a key and is not dereferenced.
  bool IsAnimating(const QWidget* widget) const { return iAnimations.contains(widget); }
  // Zero means that no timer is running.
  int AnimationTimerId() const { return iAnimationTimer; }

  // The state-indexed sets, read by painting and by tests.
  static const QColor* ButtonFrameColors() { return sButtonFrameCtlColors; }
  // The returned pointers carry no length, so callers of ResolveControlColor must supply it: 4 for
  // the button frame, 5 for the three button bodies, 2 for the indicator and 3 for the other sets.
  // They stay valid across a scheme change, which rewrites the entries in place.
  static const QColor* ButtonBodyColors() { return sButtonBodyCtlColors; }
  static const QColor* MiniButtonBodyColors() { return sMiniButtonBodyCtlColors; }
  static const QColor* MultiButtonBodyColors() { return sMultiButtonBodyCtlColors; }
  static const QColor* FrameColors() { return sFrameCtlColors; }
  static const QColor* ControlFrameColors() { return sControlFrameCtlColors; }
  static const QColor* ControlBodyColors() { return sControlBodyCtlColors; }
  static const QColor* IndicatorColors() { return sIndicatorCtlColors; }
  static const QColor* ArrowIndicatorColors() { return sArrowIndicatorCtlColors; }
  static const QColor* SliderGrooveColors() { return sSliderGroove; }
  static const QColor* ScrollBarBodyColors() { return sScrollBarBodyCltColors; }
  static const QColor* ScrollBarArrowColors() { return sScrollBarArrowCltColors; }
  static QColor EditBackgroundColor() { return sEditBgColor; }
  static QColor EditTextColor() { return sEditFgColor; }
  static QColor EditActiveBackgroundColor() { return sEditActiveBgColor; }
  static QColor EditActiveTextColor() { return sEditActiveFgColor; }
  static QColor ViewHighlightColor() { return sViewHighlightBgColor; }
  static QColor PopupHighlightColor() { return sPopupHighlightBgColor; }
  static QColor FocusColor() { return sFocusColor; }
  // The brush is striped only while the pixmaps exist; otherwise it is a solid brush in the stripe
  // colour.
  static QBrush BarberPoleBrush() { return sProgressBarBarberPoleCtlColor; }

  // QObject
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

  // QStyle
  void polish(QWidget* widget) override;
  // Overriding polish and unpolish for widgets hides the base overloads for applications and
  // palettes, so the using lines below bring them back.
  void unpolish(QWidget* widget) override;
  using QCommonStyle::polish;
  using QCommonStyle::unpolish;
  // Default arguments follow the static type of the caller's pointer, so the overrides repeat them
  // to let calls through this class omit them too.
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                    const QString& text, QPalette::ColorRole role = QPalette::NoRole) const override;
  // Built from the shared colours alone; UpdatePalette calls it on the master and stores the
  // result for every instance.
  QPalette standardPalette() const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
  int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                    Qt::Orientation orientation, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

  // The drawing routines shared by the primitives and controls.
  void DrawFrame(const QRect& rect, const QStyleOption* option, QPainter* painter, const QWidget* widget,
                 bool eraseRing) const;
  void DrawFlatFrame(const QRect& rect, const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawControlFrame(const QRect& rect, const QStyleOption* option, QPainter* painter, const QWidget* widget,
                        bool eraseRing) const;
  void DrawButtonFrame(const QRect& rect, const QStyleOption* option, QPainter* painter, const QWidget* widget,
                       bool useFocus) const;
  void DrawMultiButtonFrame(const QRect& rect, const QStyleOption* option, QPainter* painter, const QWidget* widget,
                            int neighbours) const;
  void DrawMiniButtonFrame(const QRect& rect, const QStyleOption* option, QPainter* painter, const QWidget* widget,
                           bool halfTone) const;
  void DrawInputControlBackground(const QRect& rect, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget, bool inset) const;
  void DrawControlBackground(const QRect& rect, const QStyleOption* option, QPainter* painter, const QWidget* widget,
                             bool inset) const;
  void DrawArrow(const QRectF& rect, Qt::ArrowType arrow, const QStyleOption* option, QPainter* painter,
                 bool scrollBar) const;
  void DrawTabularItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                           const QString& text, QPalette::ColorRole role, const QList<int>& tabStops) const;

  // Grows a header section so that neighbouring sections and the view share border lines.
  static QRect AdjustHeaderSectionRect(const QRect& rect, const QStyleOption* option, const QWidget* widget);
  // The first custom hint: scroll bar buttons together at one end.
  static constexpr StyleHint kScrollBarButtonsTogether = SH_CustomBase;

 private:
  // Expects the window background and text to be set already, and rebuilds everything else from
  // them. Any new way of choosing those two colours has to end with this call.
  static void UpdateStyle();
  static void UpdateControlColors();
  static void UpdatePixmaps();
  // Leaves null pointers behind, so calling it twice in a row is harmless.
  static void ReleasePixmaps();
  // Besides rebuilding the three palettes, it sends events to live widgets, which can run
  // arbitrary handlers; the shared colours must therefore be complete before it is called.
  static void UpdatePalette();

  // What drawPrimitive, drawControl and drawComplexControl hand on, by control family.
  // Frames and fields (QSpectrumStylePaintFrames.cpp).
  void DrawFramePrimitive(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawTabWidgetFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawLineEdit(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                    const QWidget* widget) const;
  void DrawTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawTabLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawShapedFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
  void DrawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
  // Buttons (QSpectrumStylePaintButtons.cpp).
  void DrawPushButtonBevel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawPushButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawToolButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawToolButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
  void DrawCheckIndicator(const QStyleOption* option, QPainter* painter) const;
  void DrawRadioIndicator(const QStyleOption* option, QPainter* painter) const;
  // Menus and lists (QSpectrumStylePaintMenus.cpp).
  void DrawMenuFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawMenuCheckMark(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawToolBarSeparator(const QStyleOption* option, QPainter* painter) const;
  void DrawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
  void DrawComboBoxLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawHeaderSection(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawHeaderLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawHeaderArrow(const QStyleOption* option, QPainter* painter) const;
  void DrawBranchIndicator(const QStyleOption* option, QPainter* painter) const;
  void DrawItemDropIndicator(const QStyleOption* option, QPainter* painter) const;
  // Bars (QSpectrumStylePaintBars.cpp).
  void DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
  void DrawScrollBarArrow(ControlElement element, const QStyleOption* option, QPainter* painter) const;
  void DrawScrollBarSlider(const QStyleOption* option, QPainter* painter) const;
  void DrawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
  void DrawProgressBarGroove(const QStyleOption* option, QPainter* painter) const;
  void DrawProgressBarContents(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  void DrawProgressBarLabel(const QStyleOption* option, QPainter* painter) const;
  void DrawSizeGrip(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  QRect ScrollBarRect(const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const;
  QRect SliderRect(const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const;
  bool FocusEvent(QWidget* widget, bool focusIn);

  struct Animation {
    // Becomes null when the widget is destroyed, while the map key remains as a bare address.
    QPointer<QWidget> widget;
    qint64 start = 0;
  };
  QHash<const QWidget*, Animation> iAnimations;
  // Owned by the instance and deleted in the destructor; null until a clock is created.
  QElapsedTimer* iAnimationClock = nullptr;
  int iAnimationTimer = 0;

  static QColor sWindowBgColor;
  static QColor sWindowFgColor;
  static QColor sEditBgColor;
  static QColor sEditFgColor;
  static QColor sEditActiveBgColor;
  static QColor sEditActiveFgColor;
  // Not derived: UpdateStyle leaves this pair alone, so selected text in fields looks the same in
  // light and dark mode.
  static QColor sEditHighlightBgColor;
  static QColor sEditHighlightFgColor;
  // Views take the window's own background and text, and popups take the view's background, so
  // these stay equal to the window colours after each update.
  static QColor sViewBgColor;
  static QColor sViewFgColor;
  static QColor sViewHighlightBgColor;
  static QColor sViewHighlightFgColor;
  static QColor sPopupBgColor;
  static QColor sPopupHighlightBgColor;
  static QColor sFocusColor;
  static QColor sFocusTextColor;
  static QColor sProgressBarCtlColor;
  // Normal, hover and disabled hold the same colour, so a frame changes only when pressed or
  // focused.
  static QColor sButtonFrameCtlColors[4];
  // Pressed and checked hold the same colour here; the mini set softens both, and the multi-button
  // set softens only checked, to three quarters.
  static QColor sButtonBodyCtlColors[5];
  static QColor sMiniButtonBodyCtlColors[5];
  static QColor sMultiButtonBodyCtlColors[5];
  static QColor sFrameCtlColors[3];
  // Hover equals normal, and only the disabled entry differs.
  static QColor sControlFrameCtlColors[3];
  static QColor sControlBodyCtlColors[3];
  static QColor sIndicatorCtlColors[2];
  static QColor sArrowIndicatorCtlColors[3];
  static QColor sSliderGroove[3];
  static QColor sScrollBarBodyCltColors[3];
  static QColor sScrollBarArrowCltColors[3];
  static QBrush sProgressBarBarberPoleCtlColor;
  // The view palette starts as a copy of this one and the popup palette as a copy of the view's,
  // so a role added here reaches all three unless it is overridden.
  static QPalette sStandardPalette;
  static QPalette sViewPalette;
  static QPalette sPopupPalette;
  // Pixmaps live only while the Qt application does.
  static QPixmap* sCheckMarkPixmap;
  static QPixmap* sSizeGripPixmap;
  // Does not own the instance: constructors set it, and the master's destructor clears it.
  static QSpectrumStyle* sMasterInstance;
  // Guards the colour and palette queries against empty sets; raised at the end of
  // UpdateControlColors.
  static bool sColorsInitialized;
  static bool sDarkMode;
};

}  // namespace VOADMQtManager
