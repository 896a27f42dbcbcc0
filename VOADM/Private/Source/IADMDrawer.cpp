/*
 * Turns drawing calls in host coordinates and ADM numbers into calls on one QPainter, and holds
 * the conversions of rectangles, colours, fonts and cursors that this needs. Drawing calls reach
 * the painter through GetQPainter, which hands out the caller's painter or begins one on the
 * widget at first use and shares it with copies of the drawer. The current colour lives in the
 * drawer, not in the painter: the colour setters copy it into the pen, the fills read it directly,
 * and PushState carries it through the painter's own state stack. Outlines and text therefore
 * follow the painter's pen, so a colour has to be set before them.
 */
#include "IADMDrawer.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QWidget>

#include "VOADMQtManager.h"
#include "VOADM_Assert.h"

namespace qVOADM {

using VOADMQtManager::QtManager;

// QRect's two-point constructor takes the last pixel inside, while the host's right and bottom lie
// one past it, hence the - 1. Host {0, 0, 10, 10} becomes a QRect 10 wide whose right() is 9.
QRect ADM2QtRect(const _t_AIRect& rect) { return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)); }

// QRect::right() is left + width - 1, so adding 1 gives back the host's edge and undoes ADM2QtRect
// exactly. An empty QRect(0, 0, 0, 0) has right() -1 and yields {0, 0, 0, 0}.
_t_AIRect Qt2ADMRect(const QRect& rect) { return _t_AIRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}; }

// Host channels have 16 bits and Qt's 8, so the high byte is kept: 0x80FF becomes 0x80.
QColor ADM2QtRGBColor(const _t_ADMRGBColor& color) { return QColor(color.red >> 8, color.green >> 8, color.blue >> 8); }

// Multiplying by 257 (0x101) repeats the byte in both halves: 0x80 becomes 0x8080 and 255 becomes
// 65535, the full range without overflow. ADM2QtRGBColor's shift gets the same byte back. Alpha is
// dropped.
_t_ADMRGBColor Qt2ADMRGBColor(const QColor& color) {
  return _t_ADMRGBColor{static_cast<uint16_t>(color.red() * 257), static_cast<uint16_t>(color.green() * 257),
                        static_cast<uint16_t>(color.blue() * 257)};
}

// The unchanged style has no icon mode of its own and falls through to Normal together with no
// recolouring.
QIcon::Mode ADM2QtRecolorStyle(ADMRecolorStyle style) {
  if (style == kADMSelectedRecolor) return QIcon::Selected;
  if (style == kADMDisabledRecolor) return QIcon::Disabled;
  return QIcon::Normal;
}

Qt::CursorShape ADM2QtCursor(int32_t id) {
  switch (id) {
    case kADMHorizontalResizeCursorID:
      return Qt::SizeHorCursor;
    case kADMGrabCursorID:
      return Qt::ClosedHandCursor;
    case kADMFingerCursorID:
      return Qt::PointingHandCursor;
    case kADMArrowCursorID:
      return Qt::ArrowCursor;
    default:
      // The condition cannot hold here, since the finger cursor has its own case, so an unknown id
      // always fails the assertion. Where execution goes on, the arrow is returned.
      VOADM_ASSERT_AT(id == kADMFingerCursorID, "id == kADMFingerCursorID", "Drawer", 1019);
  }
  return Qt::ArrowCursor;
}

// The painter a drawer made for itself, shared with its copies: a widget takes one painter at a
// time, so a copy that began a second one would draw nothing.
struct IADMDrawer::OwnPainter {
  // Stays null until one of the drawers sharing it first asks for a painter. It is destroyed with
  // the last of them, which also ends the painting on the widget.
  std::unique_ptr<QPainter> painter;
};

namespace {

// Splits colours at the middle of qGray's 0 to 255 scale, where green weighs most and blue least.
bool IsLight(const QColor& color) { return qGray(color.rgb()) >= 128; }

}  // namespace

// No painter is begun here, so a drawer can be made just to measure text. fBounds keeps its -9999
// mark, and GetBoundsRect later replaces it with the widget's size.
IADMDrawer::IADMDrawer(QWidget* widget, DefaultPainter* defaultPainter)
    : fOwnsPainter(true), fWidget(widget), fOwn(std::make_shared<OwnPainter>()), fDefaultPainter(defaultPainter) {
  UpdateRecolorStyle();
}

// A painter passed in stays the caller's: it is never deleted here and must outlive the drawer.
// Null makes the drawer begin its own on the widget when it first needs one.
IADMDrawer::IADMDrawer(QWidget* widget, QPainter* painter, const QRect& rect, DefaultPainter* defaultPainter)
    : fOwnsPainter(painter == nullptr),
      fWidget(widget),
      fPainter(painter),
      fDefaultPainter(defaultPainter),
      fBounds(Qt2ADMRect(rect)) {
  if (fOwnsPainter) fOwn = std::make_shared<OwnPainter>();
  UpdateRecolorStyle();
}

IADMDrawer::IADMDrawer(QWidget* widget, const QRect& rect, DefaultPainter* defaultPainter)
    : IADMDrawer(widget, nullptr, rect, defaultPainter) {}

// When the original owns its painter, fPainter starts as null so that GetQPainter goes through the
// shared one and saves its state first. A caller's painter is taken over directly, without a save,
// so changes made through the copy remain on it.
IADMDrawer::IADMDrawer(const IADMDrawer& other)
    : fOwnsPainter(other.fOwnsPainter),
      fWidget(other.fWidget),
      fPainter(other.fOwnsPainter ? nullptr : other.fPainter),
      fOwn(other.fOwn),
      fDefaultPainter(other.fDefaultPainter),
      fBounds(other.fBounds),
      fRecolorStyle(other.fRecolorStyle),
      fInvertPictures(other.fInvertPictures) {
  // With a widget this derives the recolour style and fInvertPictures afresh from its present
  // state; the copied values last only in a drawer without a widget.
  UpdateRecolorStyle();
}

IADMDrawer::~IADMDrawer() {
  // Undoes the save made in GetQPainter. This runs before fOwn is released, so the shared painter
  // still exists. Saves form a stack, so drawers sharing a painter have to go in the reverse order
  // of their first use, or one would restore another's state.
  if (fRestoreOnExit && fPainter && fPainter->isActive()) fPainter->restore();
  delete fColor;
}

void IADMDrawer::UpdateRecolorStyle() {
  if (!fWidget) return;
  // The style may still change the palette while polishing, so this has to come before the palette
  // is read.
  fWidget->ensurePolished();
  fRecolorStyle = fWidget->isEnabled() ? kADMNoRecolor : kADMDisabledRecolor;
  const QPalette& palette = fWidget->palette();
  // True when selected text is as light or dark as the ordinary list background. White selected
  // text over a white base gives true, since a picture made for that base would have the wrong
  // contrast on the highlight; white text over a dark base gives false.
  fInvertPictures = IsLight(palette.color(QPalette::HighlightedText)) == IsLight(palette.color(QPalette::Base));
}

void IADMDrawer::GetBoundsRect(_t_AIRect& rect) {
  // A left edge of -9999 marks bounds not yet known. The widget's size is taken once and kept, so
  // a later resize does not show in this drawer.
  if (fBounds.left == -9999) fBounds = _t_AIRect{0, 0, fWidget ? fWidget->width() : 0, fWidget ? fWidget->height() : 0};
  rect = fBounds;
}

// ReplaceClip discards the clip set before instead of intersecting with it, so a larger rectangle
// widens the clip again.
void IADMDrawer::SetClipRect(const _t_AIRect& rect) { GetQPainter()->setClipRect(ADM2QtRect(rect), Qt::ReplaceClip); }

// Scales each edge by the painter's device and cuts off the fraction: at 1.5, a right edge of 15
// becomes 22. Asking for the scale begins the painter if there is none yet.
void IADMDrawer::GetPixelBoundsRect(_t_AIRect& rect) {
  GetBoundsRect(rect);
  double scale = GetScaleFactor();
  rect = _t_AIRect{static_cast<int32_t>(rect.left * scale), static_cast<int32_t>(rect.top * scale),
                   static_cast<int32_t>(rect.right * scale), static_cast<int32_t>(rect.bottom * scale)};
}

QPainter* IADMDrawer::GetQPainter() {
  // The pointer is kept after the first call, so the save below happens at most once for each
  // drawer.
  if (fPainter) return fPainter;
  VOADM_ASSERT_AT(fWidget, "iWidget", "Drawer", 1088);
  if (fOwn && fOwn->painter) {
    // The original's painter: its state comes back when this copy is done.
    fPainter = fOwn->painter.get();
    fPainter->save();
    fRestoreOnExit = true;
    return fPainter;
  }
  // Whichever of the sharing drawers asks first creates the painter, be it the original or a copy;
  // the others find it above and save its state.
  auto painter = std::make_unique<QPainter>(fWidget);
  // Only a painter begun here gets antialiasing; one passed in keeps the caller's setting.
  painter->setRenderHint(QPainter::Antialiasing, true);
  fPainter = painter.get();
  // Moving the unique_ptr does not move the painter itself, so fPainter stays valid.
  if (fOwn) fOwn->painter = std::move(painter);
  return fPainter;
}

double IADMDrawer::GetScaleFactor() {
  QPainter* painter = GetQPainter();
  // The ratio of the device actually painted on, which for a pixmap can differ from the widget's
  // screen.
  return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

// Not tied to any window, so it can differ from GetScaleFactor on mixed screens. It is 1.0 before
// the application object exists.
double IADMDrawer::GetGlobalScaleFactor() { return qApp ? qApp->devicePixelRatio() : 1.0; }

// Tells painting straight onto the widget from painting into something else, such as a pixmap.
// With no painter yet the answer is true, since GetQPainter would begin one on the widget. An item
// view paints on its viewport, so that is the device compared there.
bool IADMDrawer::IsRegularDrawing() {
  if (!fWidget) return false;
  if (!fPainter) return true;
  QPaintDevice* device = fPainter->device();
  if (device == fWidget) return true;
  if (auto* view = qobject_cast<QAbstractItemView*>(fWidget)) return device == view->viewport();
  return false;
}

bool IADMDrawer::GetAntialiasing() { return GetQPainter()->testRenderHint(QPainter::Antialiasing); }

void IADMDrawer::SetAntialiasing(bool on) { GetQPainter()->setRenderHint(QPainter::Antialiasing, on); }

void IADMDrawer::SetDrawMode(int32_t mode) {
  GetQPainter()->setCompositionMode(mode == 1 ? QPainter::CompositionMode_Difference
                                              : QPainter::CompositionMode_SourceOver);
}

void IADMDrawer::PushState() {
  QPainter* painter = GetQPainter();
  // The painter's stack knows nothing of fColor, so the colour travels in the brush: it is set
  // before save() and PopState reads it back after restore(). Swapping these two lines would lose
  // it.
  painter->setBrush(Color());
  painter->save();
}

void IADMDrawer::PopState() {
  VOADM_ASSERT_AT(fPainter && fColor, "iPainter && iColor", "Drawer", 891);
  // Brings back the brush that PushState filled with the colour, whatever the shapes drawn in
  // between did to it. Each call needs a matching PushState.
  fPainter->restore();
  *fColor = fPainter->brush().color();
}

void IADMDrawer::SetRecolorStyle(QStyle::State state) {
  if (!(state & QStyle::State_Enabled)) fRecolorStyle = kADMDisabledRecolor;
  else if (state & QStyle::State_Selected) fRecolorStyle = kADMSelectedRecolor;
  else fRecolorStyle = kADMNoRecolor;
}

void IADMDrawer::DrawDefault() {
  // The default look gets this drawer's own painter, with its clip and state. Without a default
  // painter nothing happens, and no painter is begun.
  if (fDefaultPainter) fDefaultPainter->DrawDefault(GetQPainter());
}

// ---- colours

QColor& IADMDrawer::Color() {
  // Until a colour is set, fills come out red. The pen is not touched here, so lines and text keep
  // the painter's own pen until a setter calls ApplyPen.
  if (!fColor) fColor = new QColor(255, 0, 0);
  return *fColor;
}

void IADMDrawer::ApplyPen() {
  // The square cap adds half a pixel at both ends, so a line from 0 to 4, drawn between 0.5 and
  // 4.5, covers five whole pixels. The miter join keeps the corners of outlines sharp.
  QPen pen(Color(), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  GetQPainter()->setPen(pen);
}

void IADMDrawer::SetADMColor(ADMColor color) {
  // The current colour is passed as the output, so kADMDummyColor, which writes nothing, leaves it
  // as it was.
  ADM2QtColor(color, Color(), fWidget);
  ApplyPen();
}

void IADMDrawer::SetRGBColor(const _t_ADMRGBColor& color) {
  Color() = ADM2QtRGBColor(color);
  ApplyPen();
}

void IADMDrawer::GetRGBColor(_t_ADMRGBColor& color) { color = Qt2ADMRGBColor(Color()); }

// Blends the colour towards a grey half the scale away from its own luminance, so light colours
// darken and dark ones lighten. At 100 percent f is 0.5: white has the target 0.5 and becomes
// 0.75, black also has 0.5 and becomes 0.25. 0 changes nothing and 200 gives the pure grey. Alpha
// is kept.
void IADMDrawer::DimColor(int32_t percent) {
  QColor& c = Color();
  double r = c.redF(), g = c.greenF(), b = c.blueF();
  double luminance = 0.299 * r + 0.587 * g + 0.114 * b;
  double target = luminance >= 0.5 ? luminance - 0.5 : luminance + 0.5;
  double f = percent / 200.0;
  auto mix = [&](double channel) { return std::clamp(channel * (1 - f) + target * f, 0.0, 1.0); };
  c.setRgbF(static_cast<float>(mix(r)), static_cast<float>(mix(g)), static_cast<float>(mix(b)), c.alphaF());
  ApplyPen();
}

namespace {

// Text fields, spin boxes and item views show their content on the palette's Base rather than on
// Window. A null widget gives false.
bool UsesBaseBackground(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QAbstractItemView*>(widget);
}

// A role reported by the widget wins over the guess from its type. A null widget gives Window.
QPalette::ColorRole BackgroundRole(const QWidget* widget) {
  QPalette::ColorRole role = widget ? widget->backgroundRole() : QPalette::NoRole;
  if (role != QPalette::NoRole) return role;
  return UsesBaseBackground(widget) ? QPalette::Base : QPalette::Window;
}

// The fallback pairs the text role with the background: Text on Base, WindowText on anything else.
QPalette::ColorRole ForegroundRole(const QWidget* widget) {
  QPalette::ColorRole role = widget ? widget->foregroundRole() : QPalette::NoRole;
  if (role != QPalette::NoRole) return role;
  return BackgroundRole(widget) == QPalette::Base ? QPalette::Text : QPalette::WindowText;
}

}  // namespace

QPalette::ColorRole IADMDrawer::SetBackgroundOf(QWidget* widget, ADMColor color, QPalette::ColorRole fallback) {
  if (!widget) return QPalette::NoRole;
  QPalette::ColorRole role = ADM2QtColorRole(color, widget);
  if (role != QPalette::NoRole) {
    // Setting a role leaves the palette alone, so the background goes on following later palette
    // changes. The literal colours below are fixed in the palette instead.
    widget->setBackgroundRole(role);
    return role;
  }
  QColor shown;
  ADM2QtColor(color, shown, widget);
  return SetBackgroundOf(widget, shown, fallback);
}

QPalette::ColorRole IADMDrawer::SetBackgroundOf(QWidget* widget, const QColor& color, QPalette::ColorRole fallback) {
  if (!widget) return QPalette::NoRole;
  QPalette::ColorRole role = widget->backgroundRole() == QPalette::NoRole ? fallback : widget->backgroundRole();
  QPalette shown = widget->palette();
  // Without a colour group this sets the active, inactive and disabled colours alike, so the
  // background does not change when the widget is disabled.
  shown.setColor(role, color);
  widget->setPalette(shown);
  return role;
}

// Numbers that end in NoRole are the ones ADM2QtColor works out itself: disabled, red, control
// frame, dummy and literal colours. A number added here is picked up by both ADM2QtColor and
// SetBackgroundOf.
QPalette::ColorRole IADMDrawer::ADM2QtColorRole(ADMColor color, QWidget* widget) {
  switch (color) {
    case kADMForegroundColor:
      return ForegroundRole(widget);
    case kADMBackgroundColor:
      return BackgroundRole(widget);
    case kADMHighlightColor:
      return QPalette::Highlight;
    case kADMHighlightedTextColor:
      return QPalette::HighlightedText;
    case kADMLightColor:
      return QPalette::Light;
    case kADMWindowColor:
    case kADMButtonUpColor:
      return QPalette::Window;
    case kADMShadowColor:
      return QPalette::Shadow;
    case kADMButtonDownColor:
    case kADMWindowTextColor:
      return QPalette::WindowText;
    case kADMLinkColor:
      return QPalette::Link;
    default:
      return QPalette::NoRole;
  }
}

void IADMDrawer::ADM2QtColor(ADMColor color, QColor& out, QWidget* widget) {
  const QPalette palette = widget ? widget->palette() : QApplication::palette();
  // An enabled widget gets the active colours even while its window is in the background.
  const QPalette::ColorGroup group = widget && !widget->isEnabled() ? QPalette::Disabled : QPalette::Active;
  QPalette::ColorRole role = ADM2QtColorRole(color, widget);
  if (role != QPalette::NoRole) {
    out = palette.color(group, role);
  } else if (color == kADMDisabledColor) {
    // Always from the disabled group, even for an enabled widget.
    out = palette.color(QPalette::Disabled, QPalette::WindowText);
  } else if (color == kADMRedColor) {
    // Shifts the text colour's red channel by half to get a red that suits the theme: black text
    // gives a dark (0.5, 0, 0), white text a light (1, 0.5, 0.5).
    QColor base = palette.color(group, ForegroundRole(widget));
    float red = base.redF();
    out.setRgbF(std::min(red + 0.5f, 1.0f), std::max(red - 0.5f, 0.0f), std::max(red - 0.5f, 0.0f), base.alphaF());
  } else if (color == kADMControlFrameColor) {
    out = QtManager::GetControlColor(widget, QtManager::kFrameColor, !widget || widget->isEnabled());
  } else if (color == kADMDummyColor) {
    // Returns with the output untouched, so callers fill it with the colour they want kept.
    return;
  } else {
    VOADM_ASSERT_AT((color & 0xff) == 0xff, "(in & 0xff) == 0xff", "Drawer", 999);
    // The cast to unsigned keeps the shifts free of the sign bit that any red of 0x80 or more
    // sets. 0xFF8000FF becomes (255, 128, 0); the low 0xFF marks a literal and is not used as
    // alpha.
    uint32_t rgb = static_cast<uint32_t>(color);
    out = QColor((rgb >> 24) & 0xff, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff);
  }
  // Testing the class by name needs no OpenGL header. Colours for such a widget are made fully
  // opaque.
  if (widget && widget->inherits("QGLWidget")) out.setAlpha(255);
}

// ---- shapes

void IADMDrawer::DrawLine(const _t_AIPoint& from, const _t_AIPoint& to) {
  QPainter* painter = GetQPainter();
  Color();
  // The half pixel puts the one-pixel pen on pixel centres. On whole coordinates antialiasing
  // would spread the line over two rows at half strength.
  painter->drawLine(QPointF(from.h + 0.5, from.v + 0.5), QPointF(to.h + 0.5, to.v + 0.5));
}

void IADMDrawer::DrawRect(const _t_AIRect& rect) {
  QPainter* painter = GetQPainter();
  Color();
  painter->setBrush(Qt::NoBrush);
  // Inset by half a pixel on each side so that the outline stays inside the rectangle: {0, 0, 10,
  // 10} runs from 0.5 to 9.5 and covers pixels 0 to 9.
  painter->drawRect(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1));
}

void IADMDrawer::FillRect(const _t_AIRect& rect) { GetQPainter()->fillRect(ADM2QtRect(rect), Color()); }

// Fills without a pen, which would otherwise widen the shape by its outline, then puts back pen
// and brush. The pen must return because it carries the current colour for later lines and text.
void IADMDrawer::FillShape(bool ellipse, const _t_AIRect& rect) {
  QPainter* painter = GetQPainter();
  QPen pen = painter->pen();
  QBrush brush = painter->brush();
  painter->setPen(Qt::NoPen);
  painter->setBrush(Color());
  if (ellipse) painter->drawEllipse(ADM2QtRect(rect));
  else painter->drawRect(ADM2QtRect(rect));
  painter->setBrush(brush);
  painter->setPen(pen);
}

void IADMDrawer::DrawAndFillRect(const _t_AIRect& rect, ADMColor fill) {
  // Starts from the current colour, so a fill of kADMDummyColor fills with that. Working on a copy
  // leaves the drawer's colour as it is, and the outline still uses the pen.
  QColor colour = Color();
  ADM2QtColor(fill, colour, fWidget);
  GetQPainter()->setBrush(colour);
  fPainter->drawRect(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1));
}

void IADMDrawer::DrawAndFillRect(const _t_AIRect& rect, const _t_ADMRGBColor& fill) {
  Color();
  GetQPainter()->setBrush(ADM2QtRGBColor(fill));
  fPainter->drawRect(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1));
}

void IADMDrawer::DrawRoundedRect(const _t_AIRect& rect, int32_t xRadius, int32_t yRadius) {
  QPainter* painter = GetQPainter();
  Color();
  painter->setBrush(Qt::NoBrush);
  // A yRadius of 0 means the same as xRadius: (4, 0) rounds the corners by 4 both ways.
  painter->drawRoundedRect(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1), xRadius,
                           yRadius ? yRadius : xRadius);
}

void IADMDrawer::FillRoundedRect(const _t_AIRect& rect, int32_t xRadius, int32_t yRadius) {
  QPainter* painter = GetQPainter();
  QPen pen = painter->pen();
  painter->setPen(Qt::NoPen);
  painter->setBrush(Color());
  painter->drawRoundedRect(ADM2QtRect(rect), xRadius, yRadius ? yRadius : xRadius);
  painter->setPen(pen);
}

void IADMDrawer::DrawEllipse(const _t_AIRect& rect) {
  QPainter* painter = GetQPainter();
  Color();
  painter->setBrush(Qt::NoBrush);
  painter->drawEllipse(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1));
}

void IADMDrawer::FillEllipse(const _t_AIRect& rect) { FillShape(true, rect); }

void IADMDrawer::DrawAndFillEllipse(const _t_AIRect& rect, ADMColor fill) {
  QColor colour = Color();
  ADM2QtColor(fill, colour, fWidget);
  GetQPainter()->setBrush(colour);
  fPainter->drawEllipse(ADM2QtRect(rect));
}

void IADMDrawer::DrawAndFillEllipse(const _t_AIRect& rect, const _t_ADMRGBColor& fill) {
  Color();
  GetQPainter()->setBrush(ADM2QtRGBColor(fill));
  fPainter->drawEllipse(ADM2QtRect(rect));
}

void IADMDrawer::DrawPolygon(const _t_AIPoint* points, int32_t count) {
  // Bad input returns before a painter is begun.
  if (!points || count <= 0) return;
  QPainter* painter = GetQPainter();
  Color();
  QPolygonF polygon;
  for (int32_t i = 0; i < count; ++i) polygon << QPointF(points[i].h + 0.5, points[i].v + 0.5);
  painter->setBrush(Qt::NoBrush);
  // drawPolygon joins the last point to the first, so callers need not repeat it.
  painter->drawPolygon(polygon, Qt::OddEvenFill);
}

void IADMDrawer::FillPolygon(const _t_AIPoint* points, int32_t count) {
  if (!points || count <= 0) return;
  QPainter* painter = GetQPainter();
  QPolygonF polygon;
  for (int32_t i = 0; i < count; ++i) polygon << QPointF(points[i].h + 0.5, points[i].v + 0.5);
  QPen pen = painter->pen();
  painter->setPen(Qt::NoPen);
  painter->setBrush(Color());
  // With the odd-even rule, areas that the outline encloses twice stay empty.
  painter->drawPolygon(polygon, Qt::OddEvenFill);
  painter->setPen(pen);
}

namespace {

// Setting the lowest bit rounds an even number up: 4 becomes 5, 5 stays 5 and 0 becomes 1.
int MadeOdd(int n) { return n | 1; }

// Puts the pen back but leaves the brush at the arrow's colour.
void FillTriangle(QPainter* painter, const QColor& colour, const QPoint& a, const QPoint& b, const QPoint& c) {
  QPen pen = painter->pen();
  painter->setPen(Qt::NoPen);
  painter->setBrush(colour);
  painter->drawPolygon(QPolygon({a, b, c}), Qt::OddEvenFill);
  painter->setPen(pen);
}

}  // namespace

void IADMDrawer::DrawRightArrow(const _t_AIRect& rect) {
  const int w = rect.Width(), h = rect.Height(), cy = (rect.top + rect.bottom) / 2;
  const int m = std::min(w, 6);
  // d is both the arrow's depth and half the height of its base, at most 6. In a 16 by 16
  // rectangle m is 6 and 16 >= 11, so d is 6 and x is left + 5. At a height of 7 the base would
  // not fit, so d is (7 + 1) / 2 = 4.
  const int d = h >= 2 * m - 1 ? m : (MadeOdd(h) + 1) / 2;
  const int x = rect.left + (w - d) / 2;
  FillTriangle(GetQPainter(), Color(), QPoint(x, cy - d), QPoint(x, cy + d), QPoint(x + d, cy));
}

void IADMDrawer::DrawUpArrow(const _t_AIRect& rect) {
  const int w = rect.Width(), h = rect.Height(), cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  const int m = std::min(h, 6);
  int s, d;
  // s is the width of the base and d the height. For {0, 0, 16, 16}, s is 11, d is 6, x is 2 and y
  // is 8 + 3 = 11, giving the points (2, 11), (14, 11) and (8, 4). A width of 7 gives s 7 and d 4.
  if (w >= 2 * m - 1) {
    s = 2 * m - 1;
    d = m;
  } else {
    s = MadeOdd(w);
    d = (s + 1) / 2;
  }
  const int x = rect.left + (w - s) / 2, y = cy + d / 2;
  FillTriangle(GetQPainter(), Color(), QPoint(x, y), QPoint(x + s + 1, y), QPoint(cx, y - d - 1));
}

void IADMDrawer::DrawDownArrow(const _t_AIRect& rect) {
  const int w = rect.Width(), h = rect.Height(), cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  const int m = std::min(h - 1, 6);
  int s, d;
  // As for the up arrow, but with its own limits: {0, 0, 16, 16} gives the points (2, 5), (13, 5)
  // and (8, 11). A width of 8 is under 12, so s is 7 and d is 4.
  if (w >= 2 * m) {
    s = 2 * m - 1;
    d = m;
  } else {
    s = MadeOdd(w - 1);
    d = (s + 1) / 2;
  }
  const int x = rect.left + (w - s) / 2, y = cy - d / 2;
  FillTriangle(GetQPainter(), Color(), QPoint(x, y), QPoint(x + s, y), QPoint(cx, y + d));
}

// ---- text

void IADMDrawer::ADM2QtFont(ADMFont font, QFont& inOut) {
  // The default replaces the whole font. The numbered fonts below change size, weight and slant of
  // the one passed in, and the fixed ones also its family.
  if (font == kADMDefaultFont) {
    inOut = QApplication::font();
    return;
  }
  struct Row {
    int size;
    bool bold, italic, fixed;
  };
  // Row n - 1 belongs to font number n, so the order must follow the ADM numbers, and a new row
  // needs the upper bound below moved too.
  static const Row kRows[] = {
      {12, false, false, false}, {10, false, false, false}, {12, false, true, false}, {10, false, true, false},
      {12, true, false, false},  {10, true, false, false},  {12, true, true, false},  {10, true, true, false},
      {12, false, false, true},  {12, false, true, true},   {12, true, false, true},  {12, true, true, true},
      {11, false, false, false},
  };
  // Keeps the table index in range; a number outside leaves the font as it was passed in.
  if (font < kADMDialogFont || font > kADMSmallFont) {
    VOADM_ASSERT_AT(font == kADMDefaultFont, "in == kADMDefaultFont", "Drawer", 1043);
    return;
  }
  const Row& row = kRows[font - 1];
  inOut.setPixelSize(row.size);
  inOut.setWeight(row.bold ? QFont::Bold : QFont::Normal);
  inOut.setItalic(row.italic);
  if (row.fixed) {
    // A list of families, not one name with a comma in it; where neither is installed the hint
    // still finds a fixed-width font.
    inOut.setFamilies({QStringLiteral("Menlo"), QStringLiteral("Monaco")});
    inOut.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    inOut.setFixedPitch(true);
  }
}

void IADMDrawer::SetFont(ADMFont font) {
  // -1 is what GetFont returns, so setting back a font obtained there changes nothing.
  if (font == -1) return;
  QPainter* painter = GetQPainter();
  QFont current = painter->font();
  ADM2QtFont(font, current);
  painter->setFont(current);
}

void IADMDrawer::GetFontInfo(qADMFontInfo& info) {
  QFontMetrics metrics = GetFontMetrics();
  info.height = metrics.height();
  info.ascent = metrics.ascent();
  info.descent = metrics.descent();
  info.leading = metrics.leading();
  info.lineSpacing = metrics.lineSpacing();
  info.avgWidth = static_cast<int32_t>(std::lround(metrics.averageCharWidth()));
}

// Without a painter the widget's font is used and none is begun, so text can be measured outside a
// paint event. Once SetFont has run there is a painter, and its font counts.
QFontMetrics IADMDrawer::GetFontMetrics() {
  VOADM_ASSERT_AT(fPainter || fWidget, "iPainter || iWidget", "Drawer", 1104);
  return fPainter ? fPainter->fontMetrics() : fWidget->fontMetrics();
}

namespace {

// Null text becomes an empty string in both helpers, so the text methods accept it.
QString FromUTF8(const char* text) { return QString::fromUtf8(text ? text : ""); }
QString FromWide(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

}  // namespace

void IADMDrawer::DrawTextUTF8(const char* text, const _t_AIPoint& point) {
  Color();
  // The point is the left end of the baseline, not the top left corner of the text.
  GetQPainter()->drawText(QPoint(point.h, point.v), FromUTF8(text));
}

void IADMDrawer::DrawTextW(const char16_t* text, const _t_AIPoint& point) {
  Color();
  GetQPainter()->drawText(QPoint(point.h, point.v), FromWide(text));
}

void IADMDrawer::DrawText(const QString& text, const _t_AIRect& rect, int flags, bool elide) {
  QPainter* painter = GetQPainter();
  Color();
  // Text wider than the rectangle is cut and ends in an ellipsis. The centred variants pass false
  // and keep their full text.
  QString shown = elide ? painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.Width()) : text;
  painter->drawText(ADM2QtRect(rect), flags, shown);
}

void IADMDrawer::DrawTextLeftUTF8(const char* text, const _t_AIRect& rect) {
  DrawText(FromUTF8(text), rect, Qt::AlignLeft | Qt::AlignVCenter, true);
}
void IADMDrawer::DrawTextLeftW(const char16_t* text, const _t_AIRect& rect) {
  DrawText(FromWide(text), rect, Qt::AlignLeft | Qt::AlignVCenter, true);
}
void IADMDrawer::DrawTextRightUTF8(const char* text, const _t_AIRect& rect) {
  DrawText(FromUTF8(text), rect, Qt::AlignRight | Qt::AlignVCenter, true);
}
void IADMDrawer::DrawTextRightW(const char16_t* text, const _t_AIRect& rect) {
  DrawText(FromWide(text), rect, Qt::AlignRight | Qt::AlignVCenter, true);
}
void IADMDrawer::DrawTextCenteredUTF8(const char* text, const _t_AIRect& rect) {
  DrawText(FromUTF8(text), rect, Qt::AlignCenter, false);
}
void IADMDrawer::DrawTextCenteredW(const char16_t* text, const _t_AIRect& rect) {
  DrawText(FromWide(text), rect, Qt::AlignCenter, false);
}

void IADMDrawer::DrawTextInABox(const char* text, const _t_AIRect& rect) {
  QPainter* painter = GetQPainter();
  Color();
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
  // Measures the wrapped text first and then draws it in a box of just that height, so it starts
  // at the top despite the vertical centring. Text that wraps to 45 pixels in a rectangle 20 high
  // runs on below its bottom.
  QRect measured = painter->boundingRect(ADM2QtRect(rect), flags, FromUTF8(text));
  painter->drawText(QRect(rect.left, rect.top, rect.Width(), measured.height()), flags, FromUTF8(text));
}

int32_t IADMDrawer::GetTextWidthUTF8(const char* text) { return GetFontMetrics().boundingRect(FromUTF8(text)).width(); }

int32_t IADMDrawer::GetTextWidthW(const char16_t* text) { return GetFontMetrics().boundingRect(FromWide(text)).width(); }

int32_t IADMDrawer::GetTextRectHeightW(int32_t, const char16_t* text) {
  return GetFontMetrics().boundingRect(FromWide(text)).height();
}

// ---- raster

void IADMDrawer::DrawRaster(const uint32_t* pixels, const _t_AIPoint& point, int32_t width, int32_t height) {
  if (!pixels || width <= 0 || height <= 0) return;
  // The image refers to the caller's pixels without copying them, which is enough as it is drawn
  // before returning. Rows follow each other without padding, 40 bytes for a width of 10, and
  // RGB32 ignores the top byte, so the picture is opaque.
  QImage image(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32);
  GetQPainter()->drawImage(QPoint(point.h, point.v), image);
}

// ---- interface elements

void IADMDrawer::DrawUIElement(int32_t element, const _t_AIRect& rect) {
  QPainter* painter = GetQPainter();
  QStyle* style = fWidget ? fWidget->style() : QApplication::style();
  const bool antialiasing = painter->testRenderHint(QPainter::Antialiasing);
  // Styles draw these elements on whole pixels. The hint is put back at the end, also for an
  // element number that matches no branch and draws nothing.
  painter->setRenderHint(QPainter::Antialiasing, false);
  QRect r = ADM2QtRect(rect);
  if (element >= 0 && element <= 8) {
    // The element number is the index, so the order of the rows is fixed.
    static const struct {
      QFrame::Shape shape;
      QFrame::Shadow shadow;
    } kFrames[] = {{QFrame::WinPanel, QFrame::Sunken}, {QFrame::WinPanel, QFrame::Raised}, {QFrame::Box, QFrame::Plain},
                   {QFrame::Panel, QFrame::Sunken},    {QFrame::Panel, QFrame::Raised},    {QFrame::HLine, QFrame::Sunken},
                   {QFrame::HLine, QFrame::Raised},    {QFrame::VLine, QFrame::Sunken},    {QFrame::VLine, QFrame::Raised}};
    QStyleOptionFrame option;
    if (fWidget) option.initFrom(fWidget);
    option.rect = r;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.frameShape = kFrames[element].shape;
    // A plain frame is neither sunken nor raised.
    if (kFrames[element].shadow == QFrame::Sunken) option.state |= QStyle::State_Sunken;
    else if (kFrames[element].shadow == QFrame::Raised) option.state |= QStyle::State_Raised;
    if (!fWidget || !fWidget->hasFocus()) option.state &= ~QStyle::State_HasFocus;
    style->drawControl(QStyle::CE_ShapedFrame, &option, painter, fWidget);
  } else if (element == 9 || element == 10) {
    QStyleOption option;
    if (fWidget) option.initFrom(fWidget);
    option.rect = r.adjusted(0, 0, -5, 0);
    // Assigns instead of adding, which drops the state taken from the widget. Whether the branch
    // looks enabled then depends on the drawer's recolour style, so a single row can look disabled
    // in an enabled list. Element 10 is the open branch, 9 the closed one.
    option.state = QStyle::State_Children | QStyle::State_Item;
    if (element == 10) option.state |= QStyle::State_Open;
    if (fRecolorStyle != kADMDisabledRecolor) option.state |= QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, fWidget);
  } else if (element == 11 || element == 12) {
    QStyleOptionViewItem option;
    if (fWidget) option.initFrom(fWidget);
    int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, fWidget);
    int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, fWidget);
    // Centres the mark at the style's own size: one 14 wide in a rectangle of 20 starts 3 pixels
    // in.
    option.rect = QRect(r.x() + (r.width() - w) / 2, r.y() + (r.height() - h) / 2, w, h);
    // Focus, hover and selection of the whole widget say nothing about this one row, so they are
    // cleared; selection comes back below from the recolour style.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
    option.state |= element == 12 ? QStyle::State_On : QStyle::State_Off;
    if (fRecolorStyle == kADMSelectedRecolor) option.state |= QStyle::State_Selected;
    if (fRecolorStyle == kADMDisabledRecolor) option.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, painter, fWidget);
  }
  painter->setRenderHint(QPainter::Antialiasing, antialiasing);
}

}  // namespace qVOADM
