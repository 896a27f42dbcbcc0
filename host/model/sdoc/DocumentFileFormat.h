// What the writer and the reader of the native document format ".sdoc" agree on: the format's name
// and version, how deep its art, layers and values may nest, the scales it holds, and the name of
// every member.
#pragma once
#include <string>

#include "kerbix/DocumentLimits.h"

namespace kerbix_host {
namespace sdoc {

constexpr const char* kFormatName = "kerbix-sdoc";
constexpr int kVersion = 1;
// Art, layers and dictionary values nest at most this deep.
constexpr int kMaxDepth = kMaxDocumentDepth;
constexpr const char* kScaleRange = "the scale must be from 0.001 to 1000";

inline bool ScaleInRange(double scale) { return scale >= kMinDocumentScale && scale <= kMaxDocumentScale; }

// The digits of base64, in which raster art's PNG bytes travel in the JSON.
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The names of the members, for the writer and the reader to spell alike. Dictionary values are
// objects of one member named after their kind: kInteger, kBoolean, kReal, kString, kUnicode,
// kDictionary, kArray.
namespace key {
constexpr const char* kActiveArtboard = "activeArtboard";
constexpr const char* kAlphaIsShape = "alphaIsShape";
constexpr const char* kArray = "array";
constexpr const char* kArt = "art";
constexpr const char* kArtboards = "artboards";
constexpr const char* kAttached = "attached";
constexpr const char* kAttributes = "attributes";
constexpr const char* kBlend = "blend";
constexpr const char* kBoolean = "boolean";
constexpr const char* kBox = "box";
constexpr const char* kCap = "cap";
constexpr const char* kCenter = "center";
constexpr const char* kCenterVisible = "centerVisible";
constexpr const char* kChildren = "children";
constexpr const char* kClip = "clip";
constexpr const char* kClipped = "clipped";
constexpr const char* kClosed = "closed";
constexpr const char* kCmyk = "cmyk";
constexpr const char* kColor = "color";
constexpr const char* kColorModel = "colorModel";
constexpr const char* kCurrentLayer = "currentLayer";
constexpr const char* kCustom = "custom";
constexpr const char* kCustomColors = "customColors";
constexpr const char* kDash = "dash";
constexpr const char* kDictionary = "dictionary";
constexpr const char* kDimPlacedImages = "dimPlacedImages";
constexpr const char* kDimmedPercent = "dimmedPercent";
constexpr const char* kEditable = "editable";
constexpr const char* kEvenodd = "evenodd";
constexpr const char* kFill = "fill";
constexpr const char* kFillPaint = "fillPaint";
constexpr const char* kFlags = "flags";
constexpr const char* kFormat = "format";
constexpr const char* kGray = "gray";
constexpr const char* kGroup = "group";
constexpr const char* kGroupAttributes = "groupAttributes";
constexpr const char* kGuide = "guide";
constexpr const char* kHeight = "height";
constexpr const char* kInteger = "integer";
constexpr const char* kIsolated = "isolated";
constexpr const char* kJoin = "join";
constexpr const char* kKind = "kind";
constexpr const char* kKnockout = "knockout";
constexpr const char* kLayer = "layer";
constexpr const char* kLayers = "layers";
constexpr const char* kLockClip = "lockClip";
constexpr const char* kMatrix = "matrix";
constexpr const char* kMiterLimit = "miterLimit";
constexpr const char* kMode = "mode";
constexpr const char* kName = "name";
constexpr const char* kNextLayerNumber = "nextLayerNumber";
constexpr const char* kNonRecordedDictionary = "nonRecordedDictionary";
constexpr const char* kOffset = "offset";
constexpr const char* kOpacity = "opacity";
constexpr const char* kOverprint = "overprint";
constexpr const char* kPage = "page";
constexpr const char* kPatternIndex = "pattern";
constexpr const char* kPatterns = "patterns";
constexpr const char* kPreview = "preview";
constexpr const char* kPrinted = "printed";
constexpr const char* kRaster = "raster";
constexpr const char* kReal = "real";
constexpr const char* kRect = "rect";
constexpr const char* kRegistration = "registration";
constexpr const char* kResolution = "resolution";
constexpr const char* kRgb = "rgb";
constexpr const char* kRulerOrigin = "rulerOrigin";
constexpr const char* kRulerUnits = "rulerUnits";
constexpr const char* kScale = "scale";
constexpr const char* kSegments = "segments";
constexpr const char* kSelected = "selected";
constexpr const char* kString = "string";
constexpr const char* kStroke = "stroke";
constexpr const char* kStrokePaint = "strokePaint";
constexpr const char* kStyle = "style";
constexpr const char* kStyledArt = "styledArt";
constexpr const char* kSwatchGroups = "swatchGroups";
constexpr const char* kSwatches = "swatches";
constexpr const char* kSymbol = "symbol";
constexpr const char* kTemplate = "template";
constexpr const char* kText = "text";
constexpr const char* kTint = "tint";
constexpr const char* kTitle = "title";
constexpr const char* kType = "type";
constexpr const char* kUnicode = "unicode";
constexpr const char* kValues = "values";
constexpr const char* kVersion = "version";
constexpr const char* kView = "view";
constexpr const char* kVisible = "visible";
constexpr const char* kWidth = "width";
constexpr const char* kXmp = "xmp";
constexpr const char* kZoom = "zoom";
}  // namespace key

}  // namespace sdoc
}  // namespace kerbix_host
