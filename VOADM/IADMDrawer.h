// The drawing context of every owner-drawn item: host rectangles and points, ADM colour and font
// numbers, resource pictures by id and recolouring styles, on top of a Qt painter. It also loads
// the toolkit's pictures by resource id (light, dark and double-resolution variants, cached) and
// converts ADM values to Qt's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStyle>

#include "SPTypes.h"
#include "VOADM_ADMTypes.h"
#include "VOADM_Types.h"

class QPainter;
class QWidget;
class QImage;

namespace qVOADM {

struct ADMIcon;
class IADMImage;

// Host rectangles: right and bottom one past the last pixel.
typedef IADMRect _t_AIRect;
typedef IADMPoint _t_AIPoint;
typedef ADMRGBColor _t_ADMRGBColor;

// An ADM colour number (kADMForegroundColor ...) or a literal colour 0xRRGGBBFF.
typedef int32_t ADMColor;
enum : ADMColor {
  kADMForegroundColor = 0,
  kADMBackgroundColor = 1,
  kADMHighlightColor = 2,
  kADMHighlightedTextColor = 3,
  kADMLightColor = 4,
  kADMWindowColor = 5,
  kADMShadowColor = 6,
  kADMDisabledColor = 7,
  kADMButtonUpColor = 13,
  kADMButtonDownColor = 14,
  kADMWindowTextColor = 15,
  kADMRedColor = 16,
  kADMLinkColor = 111,
  kADMControlFrameColor = 112,
  kADMDummyColor = 254,
};

enum ADMRecolorStyle : int32_t {
  kADMNoRecolor = 0,
  kADMSelectedRecolor = 1,
  kADMUnchangedRecolor = 2,
  kADMDisabledRecolor = 3,
};

// The ADM cursor ids the toolkit knows.
enum : int32_t {
  kADMArrowCursorID = -4,
  kADMFingerCursorID = -5,
  kADMGrabCursorID = -6,
  kADMHorizontalResizeCursorID = -7,
};

struct qADMFontInfo {
  int32_t height = 0;
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t leading = 0;
  int32_t lineSpacing = 0;
  int32_t avgWidth = 0;
};

QRect ADM2QtRect(const _t_AIRect& rect);
_t_AIRect Qt2ADMRect(const QRect& rect);
QColor ADM2QtRGBColor(const _t_ADMRGBColor& color);
_t_ADMRGBColor Qt2ADMRGBColor(const QColor& color);
QIcon::Mode ADM2QtRecolorStyle(ADMRecolorStyle style);
Qt::CursorShape ADM2QtCursor(int32_t id);

class IADMDrawer {
 public:
  // Draws an item's default look with the given painter.
  class DefaultPainter {
   public:
    virtual ~DefaultPainter() = default;
    virtual void DrawDefault(QPainter* painter) = 0;
  };

  // Which variant of a picture to load.
  enum IconVariant : int32_t { kFollowScheme = 0, kOppositeScheme = 1, kAlwaysLight = 2, kAlwaysDark = 3 };

  // Reads the PNG data of a resource id of the bundle: without a buffer, non-zero when it exists;
  // with one, the data in a buffer from malloc that the caller frees, and its size (0: none).
  using PNGLoader = size_t (*)(SPPluginRef plugin, int32_t id, char** buffer);
  // The program's loader of bundle pictures; without one no bundle picture is found.
  static void SetPNGLoader(PNGLoader loader);

  IADMDrawer(QWidget* widget, DefaultPainter* defaultPainter = nullptr);
  IADMDrawer(QWidget* widget, QPainter* painter, const QRect& rect, DefaultPainter* defaultPainter = nullptr);
  IADMDrawer(QWidget* widget, const QRect& rect, DefaultPainter* defaultPainter = nullptr);
  // A copy shares the original's own painter (a widget takes one painter at a time) and gives its
  // state back when it goes; it has its own colour.
  IADMDrawer(const IADMDrawer& other);
  IADMDrawer& operator=(const IADMDrawer&) = delete;
  virtual ~IADMDrawer();

  void UpdateRecolorStyle();

  void GetBoundsRect(_t_AIRect& rect);
  void GetClipRect(_t_AIRect& rect) { GetBoundsRect(rect); }
  void SetClipRect(const _t_AIRect& rect);
  void SubtractClipRect(const _t_AIRect&) {}
  void Clear() {}
  void GetPixelBoundsRect(_t_AIRect& rect);

  QPainter* GetQPainter();
  double GetScaleFactor();
  static double GetGlobalScaleFactor();
  static bool IsHiDPIMode() { return GetGlobalScaleFactor() > 1; }
  bool IsRegularDrawing();

  bool GetAntialiasing();
  void SetAntialiasing(bool on);
  // 1: difference (the old XOR mode); anything else: normal.
  void SetDrawMode(int32_t mode);
  void PushState();
  void PopState();

  ADMRecolorStyle GetRecolorStyle() const { return fRecolorStyle; }
  void SetRecolorStyle(ADMRecolorStyle style) { fRecolorStyle = style; }
  // From a widget's state: disabled, else selected, else none.
  void SetRecolorStyle(QStyle::State state);
  void DrawDefault();

  // Colours.
  void SetADMColor(ADMColor color);
  void SetRGBColor(const _t_ADMRGBColor& color);
  void GetRGBColor(_t_ADMRGBColor& color);
  ADMColor GetADMColor() const { return 0; }
  void DimColor(int32_t percent);
  static void ADM2QtColor(ADMColor color, QColor& out, QWidget* widget);
  // The palette role of an ADM colour number; QPalette::NoRole when it is not one role.
  static QPalette::ColorRole ADM2QtColorRole(ADMColor color, QWidget* widget);
  // An item's background in an ADM colour: the colour's palette role becomes the widget's
  // background role; a colour without one goes into the palette under the background role (the
  // fallback when the widget has none). Returns the role that shows it.
  static QPalette::ColorRole SetBackgroundOf(QWidget* widget, ADMColor color, QPalette::ColorRole fallback);
  static QPalette::ColorRole SetBackgroundOf(QWidget* widget, const QColor& color, QPalette::ColorRole fallback);

  // Shapes, in host coordinates, in the current colour.
  void DrawLine(const _t_AIPoint& from, const _t_AIPoint& to);
  void DrawRect(const _t_AIRect& rect);
  void FillRect(const _t_AIRect& rect);
  void DrawAndFillRect(const _t_AIRect& rect, ADMColor fill);
  void DrawAndFillRect(const _t_AIRect& rect, const _t_ADMRGBColor& fill);
  void DrawRoundedRect(const _t_AIRect& rect, int32_t xRadius, int32_t yRadius);
  void FillRoundedRect(const _t_AIRect& rect, int32_t xRadius, int32_t yRadius);
  void DrawEllipse(const _t_AIRect& rect);
  void FillEllipse(const _t_AIRect& rect);
  void DrawAndFillEllipse(const _t_AIRect& rect, ADMColor fill);
  void DrawAndFillEllipse(const _t_AIRect& rect, const _t_ADMRGBColor& fill);
  void DrawPolygon(const _t_AIPoint* points, int32_t count);
  void FillPolygon(const _t_AIPoint* points, int32_t count);
  void DrawRightArrow(const _t_AIRect& rect);
  void DrawUpArrow(const _t_AIRect& rect);
  void DrawDownArrow(const _t_AIRect& rect);

  // Text.
  void SetFont(ADMFont font);
  ADMFont GetFont() const { return static_cast<ADMFont>(-1); }
  static void ADM2QtFont(ADMFont font, QFont& inOut);
  void GetFontInfo(qADMFontInfo& info);
  QFontMetrics GetFontMetrics();
  void DrawTextUTF8(const char* text, const _t_AIPoint& point);
  void DrawTextW(const char16_t* text, const _t_AIPoint& point);
  void DrawTextLeftUTF8(const char* text, const _t_AIRect& rect);
  void DrawTextLeftW(const char16_t* text, const _t_AIRect& rect);
  void DrawTextRightUTF8(const char* text, const _t_AIRect& rect);
  void DrawTextRightW(const char16_t* text, const _t_AIRect& rect);
  void DrawTextCenteredUTF8(const char* text, const _t_AIRect& rect);
  void DrawTextCenteredW(const char16_t* text, const _t_AIRect& rect);
  void DrawTextInABox(const char* text, const _t_AIRect& rect);
  int32_t GetTextWidthUTF8(const char* text);
  int32_t GetTextWidthW(const char16_t* text);
  int32_t GetTextRectHeightW(int32_t width, const char16_t* text);

  // Pictures and images; a recolour style of -1 is the drawer's own.
  void DrawResPicture(SPPluginRef plugin, int32_t id, const _t_AIPoint& point, int32_t style = -1);
  void DrawResPictureCentered(int32_t id, const _t_AIRect& rect, int32_t style = -1);
  void DrawResPictureCentered(int32_t id, const _t_AIPoint& point, int32_t style = -1);
  void GetResPictureBounds(SPPluginRef plugin, int32_t id, _t_AIRect& rect);
  // An ADM icon at the painter's scale factor, at the point (its top left) or centred.
  void DrawIcon(ADMIcon* icon, const _t_AIPoint& point, int32_t style = -1);
  void DrawIconCentered(ADMIcon* icon, const _t_AIRect& rect, int32_t style = -1);
  void DrawRaster(const uint32_t* pixels, const _t_AIPoint& point, int32_t width, int32_t height);
  // The image centred in the rectangle by its logical size.
  void DrawADMImageCentered(IADMImage& image, const _t_AIRect& rect);
  QPixmap RecoloredPixmap(const QPixmap& pixmap, int32_t style);
  static int32_t GetLogicalWidth(const QPixmap& pixmap);
  static int32_t GetLogicalHeight(const QPixmap& pixmap);
  static int32_t GetLogicalWidth(const QImage& image);
  static int32_t GetLogicalHeight(const QImage& image);

  static QPixmap LoadPixmapFromResources(int32_t id, double scale, IconVariant variant = kFollowScheme);
  static QPixmap LoadPixmapFromSVGResources(int32_t id, double scale, IconVariant variant = kFollowScheme);
  // The PNG data of an extended id in a buffer from malloc that the caller frees; its size, 0
  // when there is none.
  static size_t LoadPNGFromResources(int32_t id, char** data);
  static int32_t ResIdToExtId(int32_t id, double scale, bool dark);
  // The base id (0 for an invalid one) with its scale and darkness.
  static int32_t ExtIdToResId(int32_t extId, double& scale, bool& dark);
  static QIcon LoadIconFromResources(int32_t id);
  static bool LoadIconVariantFromResources(QIcon& icon, int32_t id, IconVariant variant, QIcon::Mode mode,
                                           QIcon::State state);
  static void RegisterQtResources(const std::map<int32_t, QString>& paths);
  static size_t LoadPNGFromQtResources(int32_t id, char** data);
  // The largest side, in device pixels, a vector picture is drawn at.
  static constexpr int kMaxVectorPictureSide = 2048;
  // Pictures of at most this many pixels go into the pixmap cache.
  static constexpr int kMaxCachedPixels = 16384;

  // Standard interface elements: frames 0 to 8, tree branches 9 and 10, check marks 11 and 12.
  void DrawUIElement(int32_t element, const _t_AIRect& rect);

 private:
  struct OwnPainter;

  QColor& Color();
  void Require(const char* operation);
  void ApplyPen();
  void DrawText(const QString& text, const _t_AIRect& rect, int flags, bool elide);
  void DrawPixmapAt(const QPixmap& pixmap, const _t_AIPoint& point);
  void DrawPixmapCentered(const QPixmap& pixmap, const _t_AIRect& rect);
  QPixmap PictureFor(int32_t id, int32_t style);
  QPixmap IconFor(ADMIcon* icon, int32_t style);
  void FillShape(bool ellipse, const _t_AIRect& rect);

  bool fOwnsPainter = false;
  QWidget* fWidget = nullptr;
  QPainter* fPainter = nullptr;
  std::shared_ptr<OwnPainter> fOwn;
  bool fRestoreOnExit = false;
  DefaultPainter* fDefaultPainter = nullptr;
  QColor* fColor = nullptr;
  _t_AIRect fBounds{-9999, 0, 0, 0};
  ADMRecolorStyle fRecolorStyle = kADMNoRecolor;
  bool fInvertPictures = false;
};

}  // namespace qVOADM
