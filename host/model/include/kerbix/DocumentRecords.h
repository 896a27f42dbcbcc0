// The records of the stand-in host's documents, the structs behind the plug-in interface's handles
// (AIArtHandle is _AIArt*, and so on): art, layers, dictionaries, colours, swatches and documents.
//
// Every record is a HostObject made by the Host, so a handle that was disposed (with its art, its
// layer or its document) is recognised when it comes back.
//
// The art tree: a document holds its top-level layers (index 0 topmost); each layer has an art
// group (type kGroupArt, layer set); a sublayer's group is a child of its parent layer's group,
// among that layer's art. Children run from front (first) to back. Art can also be attached to
// other art outside the tree (the styled art of an appearance, the content of placed art, the
// edit and result art of plug-in art, the object art of an envelope, an opacity mask), and the
// art of patterns and symbols hangs from the document.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "AIBlendStyle.h"
#include "AIColor.h"
#include "AIDictionary.h"
#include "AIDocumentList.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "kerbix/ArtList.h"
#include "kerbix/HandleTable.h"

namespace kerbix_host {

struct FlatOutline;  // HitTest.cpp
class ArtIndex;

// One value of a dictionary, an array or an entry. A value that holds a dictionary or an array
// holds one reference to it.
struct DictValue {
  AIEntryType type = kNoType;
  int64_t integer = 0;
  bool boolean = false;
  double real = 0;
  std::string text;  // kStringType and kUnicodeStringType, UTF-8
  _AIDictionary* dictionary = nullptr;
  _AIArray* array = nullptr;
};

// Roles of attached art.
inline constexpr const char* kAttachedStyled = "styled";
inline constexpr const char* kAttachedContent = "content";
inline constexpr const char* kAttachedEdit = "edit";
inline constexpr const char* kAttachedResult = "result";
inline constexpr const char* kAttachedEnvelope = "envelope";
inline constexpr const char* kAttachedMask = "mask";

// Counts of selected art per layer are kept by the art tree's own changes (SetArtAttributes, placing
// and taking out art). Any other write of the selected bit (the file reader, copies, fixtures) goes
// through this type, which makes every kept count stale, so it is counted anew when asked.
uint64_t SelectionEpoch();
void StaleSelectionCounts();

class ArtAttributeBits {
 public:
  ArtAttributeBits(int32_t bits = 0) : bits_(bits) {}  // NOLINT: reads as the number it holds
  ArtAttributeBits(const ArtAttributeBits& other) : bits_(other.bits_) {
    if (bits_ & kArtSelected) StaleSelectionCounts();
  }
  ArtAttributeBits& operator=(const ArtAttributeBits& other) { return *this = other.bits_; }
  ArtAttributeBits& operator=(int32_t bits) {
    if ((bits ^ bits_) & kArtSelected) StaleSelectionCounts();
    bits_ = bits;
    return *this;
  }
  ArtAttributeBits& operator|=(int32_t bits) { return *this = bits_ | bits; }
  ArtAttributeBits& operator&=(int32_t bits) { return *this = bits_ & bits; }
  operator int32_t() const { return bits_; }  // NOLINT
  // For the art tree, which keeps the counts itself.
  void SetKeepingCounts(int32_t bits) { bits_ = bits; }

 private:
  int32_t bits_;
};

struct Artboard {
  std::string name;
  AIRealRect rect{};  // y up
  AIRealPoint rulerOrigin{};
};

}  // namespace kerbix_host

// Dictionaries, arrays and entries count their references; the owner of a document's or an art's
// dictionary holds one. At zero the record is disposed.
struct _AIDictionary : kerbix_host::HostObject {
  std::map<std::string, kerbix_host::DictValue> entries;
  int refs = 1;
  _AIDocument* document = nullptr;  // whose changes these are; null for a free dictionary
  bool recorded = true;             // changes count as document changes
};

struct _AIArray : kerbix_host::HostObject {
  std::vector<kerbix_host::DictValue> items;
  int refs = 1;
  _AIDocument* document = nullptr;
  bool recorded = true;
};

struct _AIEntry : kerbix_host::HostObject {
  kerbix_host::DictValue value;
  int refs = 1;
};

struct _AIArt : kerbix_host::HostObject {
  // What walks of the tree and edits of a path read come first, near each other, so that a walk
  // of a large document reads few of each record's cache lines; what few art has comes last. The
  // small members first fill the room the record's base leaves.
  AIArtType type = kUnknownArt;
  bool closed = false;
  bool guide = false;
  bool clipped = false;                // groups: a clip group
  bool styledArt = false;              // made from another art's appearance
  _AIDocument* document = nullptr;
  _AIArt* parent = nullptr;          // the container in the tree
  _AIArt* owner = nullptr;           // the art this one is attached to
  _AILayer* layer = nullptr;         // set on a layer's art group
  kerbix_host::ArtAttributeBits attributes;  // stored user attributes (not the read-only ones)
  uint32_t stamp = 0;
  size_t listSlot = 0;  // where it stands in its container's list (kept by ArtList)
  std::string name;                  // empty: the default name
  kerbix_host::ArtList children;     // front to back
  // The path's outline flattened to chords, with where its chords lie, for hit tests; kept until
  // its segments change (null: not made yet). Copies of the art share it until either changes.
  mutable std::shared_ptr<const kerbix_host::FlatOutline> outline;
  // Bounds without a matrix by the flags asked, kept until the art or what it holds changes.
  mutable std::vector<std::pair<int32_t, AIRealRect>> boundsCache;
  AIPathStyle style{};
  std::vector<AIPathSegment> segments;
  _AIPattern* definitionOf = nullptr;  // the pattern or symbol whose art this is
  std::optional<AIRealRect> box;      // the frame of art without segments (text, images, ...)
  std::string text;                    // text frames: the text; placed art: the linked file
  std::string raster;                  // raster art: its pixels as PNG bytes, drawn into box
  _AIDictionary* dictionary = nullptr;
  std::map<std::string, _AIArt*> attached;
  _AIPattern* symbol = nullptr;        // symbol instances: the symbol shown
  AIBlendingMode blendMode = kAINormalBlendingMode;
  double opacity = 1;
  AIKnockout knockout = kAIKnockoutOff;
  bool isolated = false;
  bool alphaIsShape = false;
  bool centerVisible = false;
  AIUUID uuid{};
};

struct _AISafeArt : kerbix_host::HostObject {
  _AIArt* art = nullptr;
};

struct _AIArtSet : kerbix_host::HostObject {
  _AIDocument* document = nullptr;
  std::vector<_AIArt*> art;
  // The art of the set for a quick look-up, made when art is first added one by one.
  std::unordered_set<const _AIArt*> members;
  bool membersKept = false;
  uint64_t prunedAt = 0;  // ArtDisposals() when gone art was last dropped
};

// One reference to an art's opacity mask.
struct _AIMask : kerbix_host::HostObject {
  _AIArt* art = nullptr;
};

struct _AILayer : kerbix_host::HostObject {
  _AIDocument* document = nullptr;
  std::string title;
  bool visible = true, preview = true, editable = true, printed = true;
  bool selected = false, isTemplate = false, dimPlacedImages = false;
  int32_t dimmedPercent = 50;
  AIRGBColor color{0x4F4F, 0x8080, 0xFFFF};
  _AIArt* group = nullptr;
  // Selected art inside the layer (its sublayers' too), while countedAt is the selection epoch.
  mutable uint64_t countedAt = 0;
  mutable int64_t selectedInside = 0;
};

struct _AICustomColor : kerbix_host::HostObject {
  _AIDocument* document = nullptr;
  AICustomColor definition{};
  std::string name;
};

// A pattern (symbol false) or a symbol definition.
struct _AIPattern : kerbix_host::HostObject {
  _AIDocument* document = nullptr;
  std::string name;
  bool symbol = false;
  _AIArt* art = nullptr;
  // The art's bounds by the flags asked, kept while boundsKeptAt is the document's
  // patternArtChanges: every instance of a symbol measures its art, which is measured once.
  mutable std::vector<std::pair<int32_t, AIRealRect>> boundsCache;
  mutable uint64_t boundsKeptAt = 0;
};

struct _AISwatchGroup : kerbix_host::HostObject {
  _AISwatchList* list = nullptr;
  std::string name;
  int32_t kind = 0;
};

struct _AISwatch : kerbix_host::HostObject {
  _AISwatchList* list = nullptr;
  std::string name;
  AIColor color{};
  _AISwatchGroup* group = nullptr;
};

struct _AISwatchList : kerbix_host::HostObject {
  _AIDocument* document = nullptr;
  std::vector<_AISwatch*> swatches;     // the panel's order
  std::vector<_AISwatchGroup*> groups;
};

struct _AIDocumentView : kerbix_host::HostObject {
  _AIDocument* document = nullptr;
  AIRealPoint center{};
  double zoom = 1;
  int32_t width = 1024, height = 768;  // window pixels
};

struct _AIDocument : kerbix_host::HostObject {
  std::string path;           // empty until saved
  std::string untitledName;   // "Untitled-N" until saved
  bool modified = false;
  double scale = 1;
  int16_t rulerUnits = 3;     // points
  AIColorModel colorModel = kDocCMYKColor;
  double width = 612, height = 792;
  AIRealPoint rulerOrigin{};
  std::string xmp;
  std::vector<_AILayer*> layers;  // top to bottom
  _AILayer* currentLayer = nullptr;
  std::vector<kerbix_host::Artboard> artboards;
  int32_t activeArtboard = 0;
  std::vector<_AICustomColor*> customColors;
  _AICustomColor* registration = nullptr;
  std::vector<_AIPattern*> patterns;
  _AISwatchList* swatches = nullptr;
  _AIDictionary* dictionary = nullptr;
  _AIDictionary* nonRecordedDictionary = nullptr;
  _AIDocumentView* view = nullptr;
  _AIArt* insertionPoint = nullptr;
  int32_t nextLayerNumber = 1;
  uint32_t stamp = 0;
  uint64_t patternArtChanges = 0;  // changes of the art of patterns and symbols (ForgetBounds)
  std::shared_ptr<kerbix_host::ArtIndex> artIndex;  // made by the first hit test
};
