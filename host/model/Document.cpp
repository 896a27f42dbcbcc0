// The host's documents: made, opened, saved, closed and reported; artboards and art by unique id.
// The suites and the job-script commands work on the model through the functions of Document.h.
#include "kerbix/ArtTree.h"
#include "kerbix/Dictionaries.h"
#include "kerbix/Document.h"
#include "kerbix/DocumentColors.h"
#include "kerbix/DocumentFile.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/HostFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AIDocument.h"
#include "ArtTreeInternals.h"
#include "kerbix/DocumentLimits.h"
#include "kerbix/Host.h"
#include "kerbix/NotifierRegistry.h"

namespace kerbix_host {
namespace {

// The packet a new document starts with.
const char kDefaultPacket[] =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <rdf:Description rdf:about=\"\"\n"
    "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
    "   <xmp:CreatorTool>Kerbix stand-in host</xmp:CreatorTool>\n"
    "  </rdf:Description>\n"
    " </rdf:RDF>\n"
    "</x:xmpmeta>\n"
    "<?xpacket end=\"w\"?>";

}  // namespace

const char* NewDocumentPacket() { return kDefaultPacket; }

// Walks the text one sequence at a time, and fails at the first malformed one. Empty text is
// valid, and so is a zero byte.
bool IsValidUTF8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the sequence length: 110 means 2, 1110 means 3, 11110
    // means 4. A stray continuation byte or any other pattern gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The length check comes before the inner loop reads ahead, so a sequence cut off at the end
    // is rejected. Lead bytes C0 and C1 could only encode what fits in one byte.
    if (n == 0 || i + n > text.size() || (n == 2 && c < 0xC2)) return false;
    // The mask keeps the payload bits of the lead byte. For E2 82 AC, n is 3 and the mask 0x0F,
    // leaving 2; the loop then makes 0x82 and finally 0x20AC.
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects code points written longer than needed, those above 0x10FFFF and the surrogates. E0
    // 80 80, for example, decodes to 0 in three bytes and fails here.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp < 0xE000))
      return false;
    i += n;
  }
  return true;
}

// ---------------------------------------------------------------- documents

namespace {

// Makes the records that both New and Open need before any contents arrive. DisposeUnfinished
// relies on this having run, since it disposes the swatch list and the view without a null check.
void SetUpDocument(_AIDocument* doc) {
  doc->swatches = H().Make<_AISwatchList>();
  doc->swatches->document = doc;
  doc->dictionary = NewDictionary(doc, true);
  doc->nonRecordedDictionary = NewDictionary(doc, false);
  doc->view = H().Make<_AIDocumentView>();
  doc->view->document = doc;
}

// Needs SetUpDocument to have run and the width and height to be set. The registration colour is
// made before the swatches because one of them points to it.
void StandardContents(_AIDocument* doc) {
  AICustomColor reg{};
  reg.kind = kCustomFourColor;
  reg.c.f = {1, 1, 1, 1};
  reg.flag = kCustomRegistrationColor;
  doc->registration = NewCustomColor(doc, reg, "[Registration]");
  auto swatch = [&](const char* name, AIColor color) {
    // Inserting at the current size appends, so the swatches keep the order of the calls below.
    _AISwatch* s = NewSwatch(doc->swatches, doc->swatches->swatches.size());
    s->name = name;
    s->color = color;
  };
  AIColor none{};
  none.kind = kNoneColor;
  swatch("[None]", none);
  AIColor regColor{};
  regColor.kind = kCustomColor;
  regColor.c.c = {doc->registration, 0};
  swatch("[Registration]", regColor);
  AIColor white{};
  white.kind = kFourColor;
  white.c.f = {0, 0, 0, 0};
  swatch("White", white);
  AIColor black{};
  black.kind = kFourColor;
  black.c.f = {0, 0, 0, 1};
  swatch("Black", black);
  _AILayer* layer = nullptr;
  InsertLayer(doc, nullptr, kPlaceAboveAll, &layer);
  doc->currentLayer = layer;
  // The rectangle is left, top, right, bottom with v growing upwards: a page of 612 by 792 gives
  // {0, 792, 612, 0}, and its view centre is {306, 396}.
  AddArtboard(doc, {0, doc->height, doc->width, 0}, "Artboard 1");
  doc->view->center = {doc->width / 2, doc->height / 2};
}

// Takes the document apart from its contents inwards. The document record goes last because every
// step before it reads its fields.
void DisposeDocument(_AIDocument* doc) {
  doc->artIndex.reset();
  for (_AILayer* layer : doc->layers) DisposeTree(layer->group);
  doc->layers.clear();
  for (_AIPattern* pattern : doc->patterns) {
    DisposeTree(pattern->art);
    H().Dispose(pattern);
  }
  for (_AICustomColor* color : doc->customColors) H().Dispose(color);
  if (doc->swatches) {
    for (_AISwatch* s : doc->swatches->swatches) H().Dispose(s);
    for (_AISwatchGroup* g : doc->swatches->groups) H().Dispose(g);
    H().Dispose(doc->swatches);
  }
  // Plug-in references to the dictionaries keep them alive until released.
  if (doc->dictionary) ReleaseDictionary(doc->dictionary);
  if (doc->nonRecordedDictionary) ReleaseDictionary(doc->nonRecordedDictionary);
  if (doc->view) H().Dispose(doc->view);
  H().Dispose(doc);
}

// A document whose file could not be read: its records may not all be linked to it yet.
void DisposeUnfinished(_AIDocument* doc) {
  // Finds records by their owner among all live objects instead of walking the layers, which may
  // be incomplete. Dictionaries and arrays are disposed outright, whatever their reference counts.
  auto mine = [&](auto* record) {
    if (record->document == doc) H().Dispose(record);
  };
  for (auto* art : H().LiveObjects<_AIArt>()) mine(art);
  for (auto* layer : H().LiveObjects<_AILayer>()) mine(layer);
  for (auto* color : H().LiveObjects<_AICustomColor>()) mine(color);
  for (auto* pattern : H().LiveObjects<_AIPattern>()) mine(pattern);
  for (auto* dict : H().LiveObjects<_AIDictionary>()) mine(dict);
  for (auto* array : H().LiveObjects<_AIArray>()) mine(array);
  // Swatches and groups are matched through their list, as they are reached by that pointer and
  // not by a document.
  for (auto* swatch : H().LiveObjects<_AISwatch>())
    if (swatch->list == doc->swatches) H().Dispose(swatch);
  for (auto* group : H().LiveObjects<_AISwatchGroup>())
    if (group->list == doc->swatches) H().Dispose(group);
  H().Dispose(doc->swatches);
  H().Dispose(doc->view);
  H().Dispose(doc);
}

// Gives the one spelling under which Open and SaveAs compare paths: /a/b/../c becomes /a/c. The
// work is on the text alone, so the file need not exist; if no absolute path can be made, the
// given one is tidied instead.
std::string Normalised(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

std::string DisplayName(const _AIDocument* doc) {
  if (doc->path.empty()) return doc->untitledName;
  return std::filesystem::path(doc->path).filename().string();
}

}  // namespace

_AIDocument* Documents::New(const std::string& title, double width, double height, AIColorModel model) {
  auto* doc = host_.Make<_AIDocument>();
  doc->untitledName = title.empty() ? "Untitled-" + std::to_string(++untitled_) : title;
  doc->colorModel = model;
  doc->width = width;
  doc->height = height;
  doc->xmp = kDefaultPacket;
  SetUpDocument(doc);
  StandardContents(doc);
  // Building the contents went through Changed, by way of AddArtboard, so the flag is cleared only
  // now.
  doc->modified = false;
  documents_.push_back(doc);
  current_ = doc;
  host_.Log("newDocument " + doc->untitledName);
  host_.Notifications().Queue(kAIDocumentChangedNotifier);
  return doc;
}

// A document already open under the same normalised path is activated and returned as it stands,
// unsaved edits included, without reading the file again.
_AIDocument* Documents::Open(const std::string& path, std::string* error) {
  std::string full = Normalised(path);
  for (_AIDocument* doc : documents_)
    if (doc->path == full) {
      Activate(doc);
      return doc;
    }
  RegularFileStream file;
  // The file is opened before any record is made, so a failure here leaves nothing to dispose.
  if (!file.Open(path, error)) return nullptr;
  std::string problem;
  auto* doc = host_.Make<_AIDocument>();
  SetUpDocument(doc);
  if (!DocumentFromFile(file, doc, &problem)) {
    // The document has not joined documents_ yet, so a failed read leaves the open documents and
    // the current one untouched.
    DisposeUnfinished(doc);
    // An error of the stream itself takes precedence; the parser's problem is reported only when
    // reading went well.
    if (error) *error = file.Error().empty() ? path + " is not a document file: " + problem : file.Error();
    return nullptr;
  }
  doc->path = full;
  doc->modified = false;
  FixCurrentLayer(doc);
  documents_.push_back(doc);
  current_ = doc;
  host_.Log("openDocument " + full);
  host_.Notifications().Queue(kAIDocumentChangedNotifier);
  return doc;
}

bool Documents::Save(_AIDocument* doc, std::string* error) {
  if (doc->path.empty()) {
    if (error) *error = "the document has never been saved: save it under a name first";
    return false;
  }
  return SaveAs(doc, doc->path, error);
}

bool Documents::SaveAs(_AIDocument* doc, const std::string& path, std::string* error) {
  std::string full = Normalised(path);
  // Keeps two open documents from sharing a path, which Open's search by path depends on. The
  // document itself is skipped, so Save can pass its own path.
  for (_AIDocument* other : documents_)
    if (other != doc && other->path == full) {
      if (error) *error = "another open document belongs to " + path;
      return false;
    }
  // The text goes to the file as it is made; a document that cannot be written leaves the old
  // file as it was.
  try {
    const bool written = ReplaceFile(
        path,
        [&](const FilePieceWriter& write) {
          WriteDocumentText(*doc, saveText_, [&](std::string& piece) { write(piece.data(), piece.size()); });
        },
        error);
    if (!written) return false;
  } catch (const nlohmann::ordered_json::type_error&) {
    // The JSON library throws type_error when it meets invalid UTF-8 while writing. This handler
    // has to stand before the general one, which would catch it too.
    if (error) *error = "the document holds text that is not UTF-8 and cannot be saved";
    return false;
  } catch (const std::exception& e) {
    if (error) *error = "the document cannot be saved: " + std::string(e.what());
    return false;
  }
  // Reached only after a successful write, so a failed save keeps the old path and the modified
  // flag. After a save under a new name the document belongs to that file.
  doc->path = full;
  doc->modified = false;
  host_.RecordFileWritten(full);
  host_.Log("saveDocument " + full);
  host_.Notifications().Queue(kAIDocumentSavedNotifier);
  return true;
}

// A document that is not in the list is ignored, before anything is read from it.
void Documents::Close(_AIDocument* doc) {
  auto it = std::find(documents_.begin(), documents_.end(), doc);
  if (it == documents_.end()) return;
  // The position is worked out first because erasing invalidates the iterator.
  size_t at = static_cast<size_t>(it - documents_.begin());
  documents_.erase(it);
  // The name is read from the document, so this has to precede DisposeDocument.
  host_.Log("closeDocument " + DisplayName(doc));
  DisposeDocument(doc);
  // Only the pointer is compared here, as the record is gone. The neighbour before takes over:
  // closing C of A, B, C makes B current, while closing A also makes B current, now at index 0.
  // Closing another document leaves the current one alone.
  if (current_ == doc)
    current_ = documents_.empty() ? nullptr : documents_[at > 0 ? at - 1 : 0];
  host_.Notifications().Queue(kAIDocumentChangedNotifier);
}

// Activating the current document again queues no notification.
void Documents::Activate(_AIDocument* doc) {
  if (current_ == doc) return;
  current_ = doc;
  host_.Notifications().Queue(kAIDocumentChangedNotifier);
}

namespace {

nlohmann::ordered_json LayerReport(const _AILayer* layer) {
  nlohmann::ordered_json out;
  out["title"] = layer->title;
  out["visible"] = layer->visible;
  out["locked"] = !layer->editable;
  out["art"] = nlohmann::ordered_json::array();
  out["sublayers"] = nlohmann::ordered_json::array();
  for (const _AIArt* art : layer->group->children) {
    // Child art that carries a layer stands for a sublayer and is reported recursively. Other art
    // gets one entry with its name and type; what a group holds is not listed.
    if (art->layer) out["sublayers"].push_back(LayerReport(art->layer));
    else out["art"].push_back({{"name", ArtName(art)}, {"type", art->type}});
  }
  return out;
}

}  // namespace

nlohmann::ordered_json Documents::Report() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const _AIDocument* doc : documents_) {
    nlohmann::ordered_json entry;
    // Empty for a document that has never been saved, in which case the name below is its untitled
    // name.
    entry["path"] = doc->path;
    entry["name"] = DisplayName(doc);
    entry["current"] = doc == current_;
    entry["modified"] = doc->modified;
    entry["artboards"] = nlohmann::ordered_json::array();
    for (const Artboard& board : doc->artboards)
      entry["artboards"].push_back({{"name", board.name},
                                    {"left", board.rect.left},
                                    {"top", board.rect.top},
                                    {"right", board.rect.right},
                                    {"bottom", board.rect.bottom}});
    entry["layers"] = nlohmann::ordered_json::array();
    for (const _AILayer* layer : doc->layers) entry["layers"].push_back(LayerReport(layer));
    out.push_back(entry);
  }
  return out;
}
// ---------------------------------------------------------------- artboards

void AddArtboard(_AIDocument* doc, const AIRealRect& rect, const std::string& name) {
  Artboard board;
  board.rect = rect;
  // The number comes from the count before this board is added: with two boards present, an
  // unnamed one becomes "Artboard 3".
  board.name = name.empty() ? "Artboard " + std::to_string(doc->artboards.size() + 1) : name;
  doc->artboards.push_back(board);
  Changed(doc);
}

// The index counts from zero and must name an existing artboard.
void ActivateArtboard(_AIDocument* doc, int32_t index) {
  doc->activeArtboard = index;
  const AIRealRect& board = doc->artboards.at(static_cast<size_t>(index)).rect;
  // The origin is the negated lower left corner: a board with left 100 and bottom 50 gives {-100,
  // -50}.
  doc->rulerOrigin = AIRealPoint{-board.left, -board.bottom};
}

// ---------------------------------------------------------------- the canvas

namespace {

// A scale below 1 does not shrink the canvas below the application's own.
double CanvasSide(double scale) { return kCanvasPoints * std::max(scale, 1.0); }

}  // namespace

AIRealRect Canvas(const _AIDocument* doc) {
  // The canvas is a square centred on the middle of the page, not on the origin, so changing the
  // page size moves its edges.
  const double half = CanvasSide(doc->scale) / 2, h = doc->width / 2, v = doc->height / 2;
  return {h - half, v + half, h + half, v - half};
}

bool InCanvas(const _AIDocument* doc, const AIRealPoint& p) {
  const AIRealRect c = Canvas(doc);
  // The edges belong to the canvas. A coordinate that is not a number fails every comparison and
  // so counts as outside.
  return p.h >= c.left && p.h <= c.right && p.v >= c.bottom && p.v <= c.top;
}

// Two opposite corners are enough because the canvas is an upright rectangle.
bool InCanvas(const _AIDocument* doc, const AIRealRect& r) {
  return InCanvas(doc, AIRealPoint{r.left, r.top}) && InCanvas(doc, AIRealPoint{r.right, r.bottom});
}

// The control points count as well as the anchor: a segment with one handle outside is refused.
bool InCanvas(const _AIDocument* doc, const AIPathSegment& s) {
  return InCanvas(doc, s.p) && InCanvas(doc, s.in) && InCanvas(doc, s.out);
}

// A page exactly as large as the canvas fits.
bool PageFitsCanvas(double width, double height, double scale) {
  return width <= CanvasSide(scale) && height <= CanvasSide(scale);
}

std::string CanvasText(double scale) {
  char side[32];
  // This format drops trailing zeros, so a whole number of points prints without decimals.
  std::snprintf(side, sizeof side, "%.10g", CanvasSide(scale));
  return std::string("the largest canvas (") + side + " points a side)";
}

// ---------------------------------------------------------------- the host's side

namespace {

// Compares the raw bytes from the first on. The index is sorted by this order, so insertion and
// lookup must both use it.
bool UUIDBefore(const _AIArt* art, const AIUUID& uuid) {
  return std::memcmp(art->uuid.bytes, uuid.bytes, sizeof uuid.bytes) < 0;
}
bool SameUUID(const _AIArt* art, const AIUUID& uuid) {
  return std::memcmp(art->uuid.bytes, uuid.bytes, sizeof uuid.bytes) == 0;
}

}  // namespace

// Art is made with ever greater ids, so the list stays in order by appending; a flat list keeps a
// large document's index to a pointer per art, where a hash of keys costs a few cache misses each.
void Documents::IndexArt(_AIArt* art) {
  if (artByUUID_.empty() || UUIDBefore(artByUUID_.back(), art->uuid)) {
    artByUUID_.push_back(art);
    return;
  }
  // An id that is not past the last one is placed by binary search: with 3, 5, 9 held, 7 goes in
  // before 9.
  auto at = std::lower_bound(artByUUID_.begin(), artByUUID_.end(), art->uuid, UUIDBefore);
  // An id already held has its entry replaced, so the later art wins and each id stays in the list
  // once.
  if (at != artByUUID_.end() && SameUUID(*at, art->uuid))
    *at = art;
  else
    artByUUID_.insert(at, art);
}

void Documents::ForgetDisposedArt() {
  // Removal keeps the order of the remaining art, which the binary searches need. It reads alive
  // from disposed records, so their memory must still be there.
  artByUUID_.erase(std::remove_if(artByUUID_.begin(), artByUUID_.end(), [](const _AIArt* art) { return !art->alive; }),
                   artByUUID_.end());
}

_AIArt* Documents::ArtWithUUID(const AIUUID& uuid) const {
  auto at = std::lower_bound(artByUUID_.begin(), artByUUID_.end(), uuid, UUIDBefore);
  if (at == artByUUID_.end() || !SameUUID(*at, uuid)) return nullptr;
  // Disposed art stays in the list until ForgetDisposedArt runs, so a match may be dead and is
  // then reported as not found.
  return (*at)->alive ? *at : nullptr;
}

}  // namespace kerbix_host
