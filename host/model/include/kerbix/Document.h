// The stand-in host's documents: what the plug-in reads and changes through the document suites,
// and the native ".sdoc" format (JSON) that keeps all of it.
//
// Every record is a HostObject made by the Host, so a handle that was disposed (with its art, its
// layer or its document) is recognised when it comes back. The records are the handle types of
// the plug-in interface (AIArtHandle is _AIArt*, and so on).
//
// The art tree: a document holds its top-level layers (index 0 topmost); each layer has an art
// group (type kGroupArt, layer set); a sublayer's group is a child of its parent layer's group,
// among that layer's art. Children run from front (first) to back. Art can also be attached to
// other art outside the tree (the styled art of an appearance, the content of placed art, the
// edit and result art of plug-in art, the object art of an envelope, an opacity mask), and the
// art of patterns and symbols hangs from the document.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AIBlendStyle.h"
#include "AIColor.h"
#include "AIDictionary.h"
#include "AIDocumentList.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "kerbix/ArtList.h"
#include "kerbix/HandleTable.h"
#include "kerbix/HitResults.h"

namespace kerbix_host {

class Host;
struct FlatOutline;  // HitTest.cpp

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

namespace kerbix_host {
class ArtIndex;
class RegularFileStream;
}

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

namespace kerbix_host {

// The open documents and the current one.
class Documents {
 public:
  explicit Documents(Host& host) : host_(host), hits_(host) {}

  // A new document of that page size, with one artboard over the page, one layer, the standard
  // swatches and the registration colour; it becomes current. An empty title gives "Untitled-N".
  _AIDocument* New(const std::string& title, double width, double height, AIColorModel model);
  // Opens an ".sdoc" file, or makes the document already open from it current.
  _AIDocument* Open(const std::string& path, std::string* error);
  // Saves to the document's own file; fails for a document never saved.
  bool Save(_AIDocument* document, std::string* error);
  // Saves under a new file, which the document then belongs to.
  bool SaveAs(_AIDocument* document, const std::string& path, std::string* error);
  // Closes without saving; the document above it in the list becomes current.
  void Close(_AIDocument* document);
  // Makes the document current; null leaves no document current (no window in front).
  void Activate(_AIDocument* document);

  _AIDocument* Current() const { return current_; }
  const std::vector<_AIDocument*>& All() const { return documents_; }
  // Art by its unique id, without a walk of the art; null when none lives with that id.
  void IndexArt(_AIArt* art);
  _AIArt* ArtWithUUID(const AIUUID& uuid) const;
  // Drops disposed art from the index (before their records are collected).
  void ForgetDisposedArt();
  // The report's "documents".
  nlohmann::ordered_json Report() const;
  // The answers of hit tests the plug-in holds.
  HitResults& Hits() { return hits_; }

 private:
  Host& host_;
  std::vector<_AIDocument*> documents_;
  std::vector<_AIArt*> artByUUID_;  // in order of their ids
  _AIDocument* current_ = nullptr;
  int untitled_ = 0;
  HitResults hits_;
  // The piece of a document's text a save is making, its room kept for the next save: the text
  // goes to the file a megabyte at a time, and a large document's text (a hundred megabytes) never
  // stands whole in memory.
  std::string saveText_;
};

// ---- change tracking: a change sets the modified flag and queues the document-changed
// notification; selection and style changes queue the art-properties notification.
void Changed(_AIDocument* document);
void PropertiesChanged(_AIDocument* document);

// ---- the ".sdoc" format
nlohmann::ordered_json DocumentToJson(const _AIDocument& document);
// Fills a document made by the caller; false with a message when the text is not a document.
bool DocumentFromJson(const nlohmann::ordered_json& json, _AIDocument* document, std::string* error);
// The same from an open file, its nesting bounded while it is parsed; when a read fails, error is
// the file's error.
bool DocumentFromFile(RegularFileStream& file, _AIDocument* document, std::string* error);
// Throws std::runtime_error saying why when the document cannot be written as it would be read.
std::string DocumentText(const _AIDocument& document);
// The same text handed to flush a piece at a time (about a megabyte each, the last one shorter),
// made in buffer, whose room is used again; flush may clear the piece it is given.
void WriteDocumentText(const _AIDocument& document, std::string& buffer, const std::function<void(std::string&)>& flush);

// ---- layers
_AILayer* ParentLayer(const _AILayer* layer);
std::vector<_AILayer*> Sublayers(const _AILayer* layer);
// The layers of the level the layer is on, top to bottom.
std::vector<_AILayer*> LevelOf(const _AILayer* layer);
// Top-level layers, each followed by its sublayers.
std::vector<_AILayer*> LayersInPreorder(const _AIDocument* document);
// The layer and all layers holding it are editable (visible).
bool LayerEditable(const _AILayer* layer);
bool LayerVisible(const _AILayer* layer);
// A new layer titled "Layer N" placed relative to base.
AIErr InsertLayer(_AIDocument* document, _AILayer* base, AIPaintOrder order, _AILayer** layer);
// A new sublayer placed relative to art inside a layer.
AIErr InsertLayerAtArt(_AIArt* art, AIPaintOrder order, _AILayer** layer);
// Deletes the layer with its art and sublayers; kSPBadParameterError for the last top-level layer.
AIErr DeleteLayer(_AILayer* layer);
_AILayer* FindLayer(const _AIDocument* document, const std::string& title);

// ---- art
bool IsContainerType(AIArtType type);
// The layer the art lies on; null for pattern and symbol art.
_AILayer* LayerOf(const _AIArt* art);
std::string DefaultArtName(const _AIArt* art);
// The art's name as the art suite gives it, and whether it is the default name.
std::string ArtName(const _AIArt* art, bool* isDefault = nullptr);
// The attributes of which, with the read-only bits.
int32_t ArtAttributes(const _AIArt* art, int32_t which = ~0);
// The art whose path style is the art's (the compound path of a path inside one).
_AIArt* StyleHolder(_AIArt* art);
bool HasOwnStyle(const _AIArt* art);
AIErr NewArt(_AIDocument* document, AIArtType type, AIPaintOrder order, _AIArt* prep, _AIArt** art);
AIErr ReorderArt(_AIArt* art, AIPaintOrder order, _AIArt* prep);
AIErr DuplicateArt(_AIArt* art, AIPaintOrder order, _AIArt* prep, _AIArt** copy);
AIErr DisposeArt(_AIArt* art);
// Makes a detached art record of the document (for attached, pattern and file-read art).
_AIArt* MakeArt(_AIDocument* document, AIArtType type);
void AttachArt(_AIArt* owner, const std::string& role, _AIArt* art);
// Every art of the document in document order: layers top to bottom, each container before its
// contents, front to back.
std::vector<_AIArt*> AllArt(const _AIDocument* document);
std::vector<_AIArt*> SelectedArt(const _AIDocument* document);
void SetSelected(_AIArt* art, bool selected);
// Writes the art's stored attributes, keeping the counts of selected art of the layers it is in.
void SetArtAttributes(_AIArt* art, int32_t attributes);
// Whether any art inside the layer (its sublayers' too) is selected, without a walk of the layer
// while the counts are kept.
bool LayerHoldsSelection(const _AILayer* layer);
std::vector<_AIArt*> FindArtByName(const _AIDocument* document, const std::string& name);
// Bounds under the flags of AIDocumentTypes.h, through matrix when it is not null.
AIRealRect ArtBounds(const _AIArt* art, const AIRealMatrix* matrix, int32_t flags);
AIRealRect EmptyRect();
bool IsEmptyRect(const AIRealRect& rect);
AIRealRect UnionRect(const AIRealRect& a, const AIRealRect& b);
bool IntersectRect(const AIRealRect& a, const AIRealRect& b, AIRealRect* result);
void Touch(_AIArt* art);  // the art changed: its stamp and the document's change
// What every change of art does besides: the cached bounds of the art and of what holds it are
// dropped, and the document's spatial index takes the art anew.
void ArtChanged(_AIArt* art);
// Only the cached bounds of the art and of what holds it (and its own outline) are dropped.
void ForgetBounds(_AIArt* art);
// How many art records have been disposed so far in this process; a holder of art that did not
// see it change has nothing gone to drop.
uint64_t ArtDisposals();

// ---- path styles and colours
AIPathStyle DefaultPathStyle();
// A colour the document can hold; false (with the violation recorded for foreign handles) otherwise.
bool CheckColor(const _AIDocument* document, const AIColor& color, const char* function);
AIColor NonGlobal(const _AICustomColor* color, double tint);
AIErr DeleteCustomColor(_AICustomColor* color);
_AICustomColor* NewCustomColor(_AIDocument* document, const AICustomColor& definition, const std::string& name);
bool CustomColorInUse(const _AICustomColor* color);

// ---- swatches
_AISwatch* NewSwatch(_AISwatchList* list, size_t index);
std::vector<_AISwatch*> SwatchesOf(const _AISwatchGroup* group);
_AISwatchGroup* NewSwatchGroup(_AISwatchList* list, int32_t kind, int32_t position);

// ---- dictionaries
_AIDictionary* NewDictionary(_AIDocument* document, bool recorded);
_AIArray* NewArray(_AIDocument* document, bool recorded);
void Retain(const DictValue& value);
void ReleaseValue(const DictValue& value);
void ReleaseDictionary(_AIDictionary* dictionary);
void ReleaseArray(_AIArray* array);
// The value's dictionaries and arrays now count as the document's.
void Adopt(const DictValue& value, _AIDocument* document, bool recorded);
// A deep copy for another owner.
_AIDictionary* CopyDictionary(const _AIDictionary* dictionary, _AIDocument* document, bool recorded);
void DictionaryChanged(const _AIDictionary* dictionary);
void ArrayChanged(const _AIArray* array);

// ---- artboards
void AddArtboard(_AIDocument* document, const AIRealRect& rect, const std::string& name);
// Makes the artboard of that index (which must exist) the active one; the rulers follow it, their
// zero at its bottom-left corner.
void ActivateArtboard(_AIDocument* document, int32_t index);

// The document's canvas: kCanvasPoints times its scale a side, centred on its page.
AIRealRect Canvas(const _AIDocument* document);
bool InCanvas(const _AIDocument* document, const AIRealRect& rect);
bool InCanvas(const _AIDocument* document, const AIRealPoint& point);
bool InCanvas(const _AIDocument* document, const AIPathSegment& segment);
// Whether a page of that size at that scale fits the canvas.
bool PageFitsCanvas(double width, double height, double scale);
// "the largest canvas (16383 points a side)", with the side at the document's scale.
std::string CanvasText(double scale);

// Whether the bytes are well-formed UTF-8 (what documents keep their texts in).
bool IsValidUTF8(const std::string& text);

// The XMP packet a new document starts with, before anything writes into it.
const char* NewDocumentPacket();

// Channels of 16-bit colours from numbers of any size: kept in range, never wrapped.
uint16_t ClampChannel(double value);

}  // namespace kerbix_host
