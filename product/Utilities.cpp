/*
 * Works on the open Illustrator document through the host's suites: it measures artwork and
 * artboards, looks after the register-mark and line-type layers, and restyles or moves the
 * selected paths. Nothing is kept between calls. Layers are found anew by title and cutting lines
 * by their style, so what is written here is also what is later looked for. The selection commands
 * first let CollectArtsFromSelection sort the art into convertible and skipped objects, then act
 * on the former and warn of the latter. Where a method returns a pointer, flag or number, a host
 * failure shows as null, false or a default.
 */
#include "Utilities.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "AIArt.h"
#include "AIArtboard.h"
#include "AIColorWrapper.h"
#include "AICustomColor.h"
#include "AIDocument.h"
#include "AIDocumentTypes.h"
#include "AILayer.h"
#include "AIMatchingArt.h"
#include "AIMdMemory.h"
#include "AIPathStyle.h"
#include "CutPreferences.h"
#include "Loc.h"
#include "Qel_AIArt.h"
#include "Qel_AILayer.h"
#include "Qel_AISwatchList.h"
#include "Qel_ArtIterator.h"
#include "SuitePointers.h"
#include "VOADM_MessageDialog.h"

namespace {

// Layers are found again by title, in saved documents too, so a changed title no longer matches
// the layers made under the old one.
constexpr const char* kRegmarkLayerTitle = "Regmark";
// The bounds of what is shown of the art, guides left out.
constexpr int32_t kArtworkBoundsOptions = kNoHiddenArt | kNoGuides;
// Points of artwork per step of the quantity slider, in an ordinary document.
constexpr double kPointsPerSliderStep = 144;
constexpr int kMinimumSliderRange = 10;
constexpr int kSliderRangeWithoutArtwork = 12;
constexpr const char* kOstrelLayerTitle = "Ostrel";
constexpr const char* kStavelLayerTitle = "Stavel";
constexpr const char* kQRLayerTitle = "QR / USC";
constexpr const char* kPreviewLayerTitle = "Pelvo Preview Image";

// The whole title as UTF-8, however long; empty when the host gives none.
std::string TitleOf(AILayerHandle layer) {
  ai::UnicodeString title;
  if (Qel_AILayer(layer).GetLayerTitle(title) != kSPNoError) return std::string();
  return title.as_UTF8();
}

// Success with a null layer is read by the callers as "no such layer", apart from a failure, and
// several then create it.
AIErr FindLayer(const std::string& title, AILayerHandle& layer) {
  layer = nullptr;
  ai::UnicodeString text(title);
  return sAILayer->GetLayerByTitle(&layer, text.ref());
}

AIErr SetTitle(AILayerHandle layer, const std::string& title) {
  ai::UnicodeString text(title);
  return sAILayer->SetLayerTitle(layer, text.ref());
}

bool IsSpecialTitle(const std::string& title) { return title == kOstrelLayerTitle || title == kStavelLayerTitle; }

// Hidden art, and a hidden layer with all it holds, measure empty.
bool IsMeasured(const AIRealRect& r) { return r.left <= r.right && r.bottom <= r.top; }

void Widen(AIDoubleRect& all, const AIRealRect& part) {
  all.left = std::min(all.left, part.left);
  all.top = std::max(all.top, part.top);
  all.right = std::max(all.right, part.right);
  all.bottom = std::min(all.bottom, part.bottom);
}

// Whether the bounds share an area with the artboard: art that only touches its edge from outside
// lies on the neighbouring artboard. Empty bounds meet nothing.
bool Meets(const AIRealRect& r, const AIRealRect& board) {
  return r.left < board.right && r.right > board.left && r.bottom < board.top && r.top > board.bottom;
}

// Widens all by each object of the group whose bounds meet the artboard; sublayers are entered,
// unless hidden.
AIErr WidenByArtOn(AIArtHandle group, const AIRealRect& board, AIDoubleRect& all) {
  AIArtHandle art = nullptr;
  AIErr err = sAIArt->GetArtFirstChild(group, &art);
  for (; err == kSPNoError && art; err = sAIArt->GetArtSibling(art, &art)) {
    AIRealRect part{};
    if ((err = sAIArt->GetArtTransformBounds(art, nullptr, kArtworkBoundsOptions, &part)) != kSPNoError) return err;
    AIBoolean sublayer = false;
    if ((err = sAIArt->IsArtLayerGroup(art, &sublayer)) != kSPNoError) return err;
    // A sublayer may spread over several artboards, so its contents are tested one by one; an
    // ordinary group counts whole, by its own bounds.
    if (sublayer) {
      if (IsMeasured(part) && (err = WidenByArtOn(art, board, all)) != kSPNoError) return err;
    } else if (Meets(part, board)) {
      Widen(all, part);
    }
  }
  return err;
}

// The union of every layer but the register-mark layer; with an artboard, of the art on it only.
AIErr ArtsBounds(const AIRealRect* board, AIDoubleRect& bounds) {
  // Starts inside out, so the first part sets all four sides. With nothing added, left stays at
  // 1e10 and right at -1e11, which the last test turns into kNoArtworkBoundsErr.
  AIDoubleRect all{1e10, -1e11, -1e11, 1e10};
  Qel_LayerIterator layers;
  Qel_AILayer layer;
  while (layers.Next(layer)) {
    // The whole title: a long one cut short could pass for the register-mark layer's.
    ai::UnicodeString title;
    AIErr err = layer.GetLayerTitle(title);
    if (err != kSPNoError) return err;
    if (strcasecmp(title.as_UTF8().c_str(), kRegmarkLayerTitle) == 0) continue;
    // Every layer has its art group; one without contributes nothing.
    AIArtHandle group = layer.GetFirstArtOfLayer();
    if (!group) continue;
    AIRealRect part{};
    err = Qel_AIArt(group).GetArtTransformBounds(nullptr, kArtworkBoundsOptions, part);
    if (err != kSPNoError) return err;
    if (!board) Widen(all, part);
    else if (IsMeasured(part) && (err = WidenByArtOn(group, *board, all)) != kSPNoError) return err;
  }
  bounds = all;
  return all.left < all.right && all.bottom < all.top ? kSPNoError : kNoArtworkBoundsErr;
}

}  // namespace

AIErr Utilities::GetArtsBounds(AIDoubleRect& bounds) { return ArtsBounds(nullptr, bounds); }

int Utilities::GetSliderRange() {
  AIDoubleRect bounds{};
  if (GetPlacementBounds(bounds) != kSPNoError) return kSliderRangeWithoutArtwork;
  double extent = std::max(bounds.right - bounds.left, bounds.top - bounds.bottom);
  // At scale 1, artwork 2880 points long gives 2880 / 144 = 20 steps; 1500 points give 10.4, cut
  // to 10, which is the minimum. At scale 10 a step is 14.4 points.
  double steps = std::trunc(extent / (kPointsPerSliderStep / GetDocumentScale()));
  if (steps < kMinimumSliderRange + 1) return kMinimumSliderRange;
  return static_cast<int>(std::min(steps, static_cast<double>(INT_MAX)));
}

// Maps 0 to 2 and 1 to the full range: with a range of 20, 0.5 gives trunc(18 * 0.5) + 2 = 11. A
// NaN fails the first comparison and counts as 0. The range is measured anew at each call, so the
// same value can give another count once the artwork changes.
long Utilities::SliderValueToQuantity(double value) {
  // Values outside the slider's 0 to 1 would make counts no long holds.
  if (!(value >= 0)) value = 0;
  if (value > 1) value = 1;
  return static_cast<long>(std::trunc((GetSliderRange() - 2) * value)) + 2;
}

// The inverse of SliderValueToQuantity: with a range of 20, 11 gives 9 / 18 = 0.5. The range is at
// least 10, so the divisor is never below 8. The result is not clamped: a quantity past the range
// gives more than 1.
double Utilities::QuantityToSliderValue(long quantity) {
  return static_cast<double>(quantity - 2) / (GetSliderRange() - 2);
}

// A missing suite or a failed call gives 1, which leaves lengths unscaled where callers divide by
// the result.
double Utilities::GetDocumentScale() {
  AIReal scale = 1;
  if (!sAIDocument || sAIDocument->GetDocumentScale(&scale) != kSPNoError) return 1;
  return scale;
}

void Utilities::ShowWarningMessage(const char* message) {
  std::string shown = message ? message : "";
  // A warning may carry names from documents and files. The message dialog shows markup and
  // follows links only in a text that holds "href="; such a text is escaped so that every part
  // of it is shown as it stands.
  if (shown.find("href=") != std::string::npos) {
    // Built into a second string, so the ampersands of the entities are not escaped again. The
    // equals sign stays as it is: "href=" survives, and the dialog still reads the text as markup
    // and turns the entities back into characters.
    std::string escaped;
    for (char c : shown) {
      switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\n': escaped += "<br>"; break;
        default: escaped += c;
      }
    }
    shown = escaped;
  }
  qVOADM::VOADM_CriticalMessageDialog dialog(shown.c_str(), false, "", false, "OK", nullptr, true);
}

std::string Utilities::Translated(const char* text) {
  const char* shown = LocTranslate(text ? text : "");
  return shown ? shown : "";
}

// Fills the "%s" marks from left to right: "%s of %s" with 3 and 10 becomes "3 of 10". The search
// runs over the pattern alone, so a "%s" inside a value stays as text. Surplus values are dropped
// and surplus marks stay.
std::string Utilities::Filled(const std::string& pattern, const std::vector<std::string>& values) {
  std::string filled;
  size_t from = 0;
  for (const std::string& value : values) {
    const size_t at = pattern.find("%s", from);
    if (at == std::string::npos) break;
    filled += pattern.substr(from, at - from) + value;
    from = at + 2;
  }
  return filled + pattern.substr(from);
}

// A link counts by its target, and a path whose status cannot be read counts as absent.
bool Utilities::PathExists(const std::string& path) {
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status);
}

bool Utilities::MakeDirectory(const std::string& path) {
  // Standard permissions: the folders are the user's, whatever other users of the machine may do.
  std::error_code ec;
  // create_directories gives false without an error when the folder is already there, so a false
  // result from here does not by itself mean failure.
  bool created = std::filesystem::create_directories(path, ec);
  return created && !ec;
}

namespace {

// Dispose pairs with Init and runs whether or not the reads succeed; position is to be used on
// success alone.
AIErr ArtboardPosition(AIArtboardListRef list, int32_t index, AIRealRect& position) {
  AIArtboardPropertiesRef properties = nullptr;
  AIErr err = sAIArtboard->Init(&properties);
  if (err != kSPNoError) return err;
  err = sAIArtboard->GetArtboardProperties(list, index, properties);
  if (err == kSPNoError) err = sAIArtboard->GetPosition(properties, &position);
  sAIArtboard->Dispose(properties);
  return err;
}

// Every artboard's position in list order, and the active one's index.
AIErr ArtboardPositions(std::vector<AIRealRect>& positions, int32_t& active) {
  positions.clear();
  AIArtboardListRef list = nullptr;
  AIErr err = sAIArtboard->GetArtboardList(&list);
  if (err != kSPNoError) return err;
  int32_t count = 0;
  err = sAIArtboard->GetCount(list, &count);
  if (err == kSPNoError) err = sAIArtboard->GetActive(list, &active);
  for (int32_t i = 0; err == kSPNoError && i < count; ++i) {
    AIRealRect position{};
    err = ArtboardPosition(list, i, position);
    positions.push_back(position);
  }
  sAIArtboard->ReleaseArtboardList(list);
  return err;
}

// Edges count as inside, so a point on an edge shared by two artboards lies on both.
bool Contains(const AIRealRect& r, double x, double y) {
  return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
}

}  // namespace

// several is set before the artwork is measured, so it holds even when the result is
// kNoArtworkBoundsErr; if the artboards cannot be read it stays untouched. With more than one
// artboard, just the art that meets the active one counts.
AIErr Utilities::GetPlacementBounds(AIDoubleRect& bounds, bool* several) {
  std::vector<AIRealRect> boards;
  int32_t active = 0;
  AIErr err = ArtboardPositions(boards, active);
  if (err != kSPNoError) return err;
  if (several) *several = boards.size() > 1;
  // Art on no artboard counts only where there is one artboard, as it always did.
  if (boards.size() <= 1) return GetArtsBounds(bounds);
  if (active < 0 || static_cast<size_t>(active) >= boards.size()) return kSPBadParameterError;
  return ArtsBounds(&boards[static_cast<size_t>(active)], bounds);
}

AIErr Utilities::GetArtBoardBounds(AIDoubleRect& bounds) {
  AIArtboardListRef list = nullptr;
  AIErr err = sAIArtboard->GetArtboardList(&list);
  if (err != kSPNoError) return err;
  int32_t active = 0;
  err = sAIArtboard->GetActive(list, &active);
  AIRealRect position{};
  if (err == kSPNoError) err = ArtboardPosition(list, active, position);
  if (err == kSPNoError) bounds = AIDoubleRect{position.left, position.top, position.right, position.bottom};
  sAIArtboard->ReleaseArtboardList(list);
  return err;
}

// Returns the layer's art group, making the layer on top if there is none. A host failure gives
// null, which the mark generators turn into kNoRegmarkGroupErr.
AIArtHandle Utilities::EnsureRegmarkLayer() {
  AILayerHandle layer = nullptr;
  if (FindLayer(kRegmarkLayerTitle, layer) != kSPNoError) return nullptr;
  if (!layer) {
    if (sAILayer->InsertLayer(nullptr, kPlaceAboveAll, &layer) != kSPNoError || !layer) return nullptr;
    if (SetTitle(layer, kRegmarkLayerTitle) != kSPNoError) return nullptr;
  }
  AIArtHandle group = nullptr;
  if (sAIArt->GetFirstArtOfLayer(layer, &group) != kSPNoError) return nullptr;
  return group;
}

AIErr Utilities::ClearRegmarkLayer() {
  AILayerHandle layer = nullptr;
  AIErr err = FindLayer(kRegmarkLayerTitle, layer);
  if (err != kSPNoError || !layer) return err;
  int32_t count = 0;
  err = sAILayer->CountLayers(&count);
  if (err != kSPNoError) return err;
  if (count <= 1) {
    // A document keeps at least one layer.
    AILayerHandle spare = nullptr;
    err = sAILayer->InsertLayer(nullptr, kPlaceAboveAll, &spare);
    if (err != kSPNoError) return err;
  }
  return sAILayer->DeleteLayer(layer);
}

AIErr Utilities::ClearActiveArtboardRegmarks() {
  AILayerHandle layer = nullptr;
  AIErr err = FindLayer(kRegmarkLayerTitle, layer);
  if (err != kSPNoError || !layer) return err;
  // A layer the user locked or hid is one the user protected, with every mark on it.
  Qel_AILayer regmarks(layer);
  if (!regmarks.GetLayerVisible() || !regmarks.GetLayerEditable()) return kAINotEditableError;
  std::vector<AIRealRect> boards;
  int32_t active = 0;
  if ((err = ArtboardPositions(boards, active)) != kSPNoError) return err;
  if (boards.size() <= 1) return ClearRegmarkLayer();
  if (active < 0 || static_cast<size_t>(active) >= boards.size()) return kSPBadParameterError;
  AIArtHandle group = nullptr;
  err = sAIArt->GetFirstArtOfLayer(layer, &group);
  if (err != kSPNoError || !group) return err;
  // Each mark belongs to the artboard its centre lies on; those of the other artboards stay. The
  // list is taken whole first: disposing of art changes the siblings.
  std::vector<AIArtHandle> marks;
  AIArtHandle art = nullptr;
  err = sAIArt->GetArtFirstChild(group, &art);
  while (err == kSPNoError && art) {
    marks.push_back(art);
    err = sAIArt->GetArtSibling(art, &art);
  }
  if (err != kSPNoError) return err;
  for (AIArtHandle mark : marks) {
    AIRealRect bounds{};
    if ((err = sAIArt->GetArtBounds(mark, &bounds)) != kSPNoError) return err;
    const double x = (bounds.left + bounds.right) / 2, y = (bounds.top + bounds.bottom) / 2;
    bool elsewhere = false;
    for (size_t i = 0; i < boards.size(); ++i)
      if (static_cast<int32_t>(i) != active && Contains(boards[i], x, y)) elsewhere = true;
    // A mark is kept if its centre lies on another artboard and not on the active one. One centred
    // on a shared edge of the active artboard, or on no artboard at all, is removed.
    if (elsewhere && !Contains(boards[static_cast<size_t>(active)], x, y)) continue;
    if ((err = sAIArt->DisposeArt(mark)) != kSPNoError) return err;
  }
  return kSPNoError;
}

bool Utilities::WithArtsSelected() {
  AIArtHandle** matches = nullptr;
  int32_t count = 0;
  if (sAIMatchingArt->GetSelectedArt(&matches, &count) != kSPNoError) return false;
  // The host allocates the array for the caller, who has to give it back through the memory suite;
  // the count is delivered separately and stays valid.
  if (matches) sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  return count > 0;
}

bool Utilities::IsOstrelOrStavelLayer(AILayerHandle layer) { return layer && IsSpecialTitle(TitleOf(layer)); }

// True when the Ostrel and Stavel layers form an unbroken run from the first layer on, in either
// order: Stavel, Ostrel, X passes and Ostrel, X, Stavel does not. A failed call counts as out of
// order, which leads EnsureCutLayers to reorder.
bool Utilities::AreLayersInOrder() {
  int32_t count = 0;
  if (sAILayer->CountLayers(&count) != kSPNoError) return false;
  bool otherSeen = false;
  for (int32_t i = 0; i < count; ++i) {
    AILayerHandle layer = nullptr;
    if (sAILayer->GetNthLayer(i, &layer) != kSPNoError || !layer) return false;
    bool special = IsOstrelOrStavelLayer(layer);
    if (special && otherSeen) return false;
    if (!special) otherSeen = true;
  }
  return true;
}

// Collects the layers before moving them, because MoveToTop changes the indices GetNthLayer goes
// by. Each goes above the one before, so their order turns round: Ostrel, X, Stavel becomes
// Stavel, Ostrel, X.
AIErr Utilities::ReorderLayers() {
  int32_t count = 0;
  AIErr err = sAILayer->CountLayers(&count);
  if (err != kSPNoError) return err;
  std::vector<AILayerHandle> special;
  for (int32_t i = 0; i < count; ++i) {
    AILayerHandle layer = nullptr;
    err = sAILayer->GetNthLayer(i, &layer);
    if (err != kSPNoError) return err;
    if (!layer) return kSPNoError;
    if (IsOstrelOrStavelLayer(layer)) special.push_back(layer);
  }
  for (AILayerHandle layer : special) {
    err = MoveToTop(layer);
    if (err != kSPNoError) return err;
  }
  return kSPNoError;
}

// Moves by copying: an empty layer goes on top, the layer's group is duplicated above that one's
// group, and then the old layer and the empty one are deleted, which leaves the copy first. The
// title is read before its layer goes and put on the copy at the end. Handles to the old layer or
// its art are void afterwards.
AIErr Utilities::MoveToTop(AILayerHandle layer) {
  AILayerHandle fresh = nullptr;
  AIErr err = sAILayer->InsertLayer(nullptr, kPlaceAboveAll, &fresh);
  if (err != kSPNoError) return err;
  AIArtHandle freshGroup = nullptr, movedGroup = nullptr, copy = nullptr;
  if ((err = sAIArt->GetFirstArtOfLayer(fresh, &freshGroup)) != kSPNoError) return err;
  if ((err = sAIArt->GetFirstArtOfLayer(layer, &movedGroup)) != kSPNoError) return err;
  // A copy of a layer's group placed above a top-level group is a new first layer.
  if ((err = sAIArt->DuplicateArt(movedGroup, kPlaceAbove, freshGroup, &copy)) != kSPNoError) return err;
  ai::UnicodeString title("");
  if ((err = sAILayer->GetLayerTitle(layer, title.ref())) != kSPNoError) return err;
  if ((err = sAILayer->DeleteLayer(layer)) != kSPNoError) return err;
  if ((err = sAILayer->DeleteLayer(fresh)) != kSPNoError) return err;
  AILayerHandle first = nullptr;
  if ((err = sAILayer->GetFirstLayer(&first)) != kSPNoError) return err;
  return sAILayer->SetLayerTitle(first, title.ref());
}

// Finds the last layer of the leading Ostrel and Stavel run: for Stavel, Ostrel, X it is Ostrel.
// If the first layer is another one, layer keeps the caller's value, so it has to come in as null.
AIErr Utilities::GetLastLayerAboveCutLayers(AILayerHandle& layer) {
  int32_t count = 0;
  AIErr err = sAILayer->CountLayers(&count);
  if (err != kSPNoError) return err;
  for (int32_t i = 0; i < count; ++i) {
    AILayerHandle nth = nullptr;
    err = sAILayer->GetNthLayer(i, &nth);
    if (err != kSPNoError) return err;
    if (!IsOstrelOrStavelLayer(nth)) break;
    layer = nth;
  }
  return kSPNoError;
}

// Creates the layers for the names that have none, in the given order and below the leading Ostrel
// and Stavel layers: A and B with Ostrel on top give Ostrel, A, B, then the rest. A name given
// twice is created once. If none is missing, the order of the layers is left alone.
AIErr Utilities::EnsureCutLayers(const std::vector<std::string>& names) {
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    AILayerHandle layer = nullptr;
    AIErr err = FindLayer(name, layer);
    if (err != kSPNoError) return err;
    if (!layer && std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
  }
  if (missing.empty()) return kSPNoError;
  if (!AreLayersInOrder()) ReorderLayers();
  AILayerHandle anchor = nullptr;
  AIErr err = GetLastLayerAboveCutLayers(anchor);
  if (err != kSPNoError) return err;
  for (const std::string& name : missing) {
    AILayerHandle layer = nullptr;
    err = anchor ? sAILayer->InsertLayer(anchor, kPlaceBelow, &layer)
                 : sAILayer->InsertLayer(nullptr, kPlaceAboveAll, &layer);
    if (err != kSPNoError) return err;
    if (!layer) return kSPNoError;
    err = SetTitle(layer, name);
    if (err != kSPNoError) return err;
    anchor = layer;
  }
  return kSPNoError;
}

AIErr Utilities::EnsureCutLayer(const std::string& name) { return EnsureCutLayers({name}); }

AIErr Utilities::CollectArtsFromSelection(std::vector<AIArtHandle>& convertible, std::set<AIArtHandle>& skipped) {
  int32_t count = 0;
  AIErr err = sAILayer->CountLayers(&count);
  if (err != kSPNoError) return err;
  for (int32_t i = 0; i < count; ++i) {
    AILayerHandle layer = nullptr;
    if ((err = sAILayer->GetNthLayer(i, &layer)) != kSPNoError) return err;
    AIBoolean hasSelected = false;
    if ((err = sAILayer->LayerHasSelectedArt(layer, &hasSelected)) != kSPNoError) return err;
    if (!hasSelected) continue;
    AIArtHandle group = nullptr;
    if ((err = sAIArt->GetFirstArtOfLayer(layer, &group)) != kSPNoError) return err;
    if ((err = CollectArtsFromGroup(group, convertible, skipped)) != kSPNoError) return err;
  }
  return kSPNoError;
}

// Walks down through groups, selected or not, and tests the selection on the objects in them. A
// compound path is no group here and is taken as one object.
AIErr Utilities::CollectArtsFromGroup(AIArtHandle art, std::vector<AIArtHandle>& convertible,
                                      std::set<AIArtHandle>& skipped) {
  AIArtType type = kUnknownArt;
  AIErr err = sAIArt->GetArtType(art, &type);
  if (err != kSPNoError) return err;
  if (type == kGroupArt) {
    AIArtHandle child = nullptr;
    if ((err = sAIArt->GetArtFirstChild(art, &child)) != kSPNoError) return err;
    while (child) {
      if ((err = CollectArtsFromGroup(child, convertible, skipped)) != kSPNoError) return err;
      if ((err = sAIArt->GetArtSibling(child, &child)) != kSPNoError) return err;
    }
    return kSPNoError;
  }
  int32_t attributes = 0;
  if ((err = sAIArt->GetArtUserAttr(art, kArtSelected, &attributes)) != kSPNoError) return err;
  if (!(attributes & kArtSelected)) return kSPNoError;
  bool onSpecialLayer = false;
  if (CanBeConverted(art, onSpecialLayer)) {
    convertible.push_back(art);
  } else if (onSpecialLayer) {
    AIArtHandle outermost = nullptr;
    // Art on an Ostrel or Stavel layer is recorded by its outermost group, so the set holds one
    // entry for all selected parts of the same group.
    GetParentGroup(art, outermost);
    skipped.insert(outermost ? outermost : art);
  } else {
    skipped.insert(art);
  }
  return kSPNoError;
}

// Accepts paths and compound paths that are not clipping masks. onSpecialLayer is true when the
// layer is the reason for a false result; other refusals and host failures leave it false.
bool Utilities::CanBeConverted(AIArtHandle art, bool& onSpecialLayer) {
  onSpecialLayer = false;
  AILayerHandle layer = nullptr;
  if (sAIArt->GetLayerOfArt(art, &layer) != kSPNoError || !layer) return false;
  if (IsOstrelOrStavelLayer(layer)) {
    onSpecialLayer = true;
    return false;
  }
  AIArtType type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kSPNoError) return false;
  if (type != kPathArt && type != kCompoundPathArt) return false;
  int32_t attributes = 0;
  if (sAIArt->GetArtUserAttr(art, kArtIsClipMask, &attributes) != kSPNoError) return false;
  return !(attributes & kArtIsClipMask);
}

// Climbs from art until the parent is the group of its layer. Art lying directly in the layer is
// its own outermost object; outermost stays null if a step fails.
void Utilities::GetParentGroup(AIArtHandle art, AIArtHandle& outermost) {
  outermost = nullptr;
  AILayerHandle layer = nullptr;
  AIArtHandle layerGroup = nullptr;
  if (sAIArt->GetLayerOfArt(art, &layer) != kSPNoError || !layer) return;
  if (sAIArt->GetFirstArtOfLayer(layer, &layerGroup) != kSPNoError || !layerGroup) return;
  for (AIArtHandle current = art;;) {
    AIArtHandle parent = nullptr;
    if (sAIArt->GetArtParent(current, &parent) != kSPNoError || !parent) return;
    if (parent == layerGroup) {
      outermost = current;
      return;
    }
    current = parent;
  }
}

// Gives the path the style CheckPathStyle looks for: no fill and an overprinting stroke in the
// given colour, 1 / scale wide, so 0.1 at a scale of 10. The two have to change together. The
// style is read first so that the settings not named here stay.
AIErr Utilities::UpdatePathStyle(AIArtHandle art, const AIColor& colour) {
  AIPathStyle style{};
  AIErr err = sAIPathStyle->GetPathStyle(art, &style);
  if (err != kSPNoError) return err;
  style.fillPaint = false;
  style.strokePaint = true;
  style.stroke.color = colour;
  style.stroke.overprint = true;
  style.stroke.width = 1 / GetDocumentScale();
  return sAIPathStyle->SetPathStyle(art, &style);
}

// Tells a cutting line by its looks and takes the line type from the name of its spot colour. The
// kind is tested before the colour handle is read, because that part of the colour is meaningful
// for kCustomColor alone. lineType is to be used on true alone.
bool Utilities::CheckPathStyle(AIArtHandle art, std::string& lineType) {
  AIPathStyle style{};
  if (sAIPathStyle->GetPathStyle(art, &style) != kSPNoError) return false;
  if (style.fillPaint || !style.strokePaint || !style.stroke.overprint) return false;
  if (style.stroke.color.kind != kCustomColor) return false;
  // Exactly: a path drawn at another width is artwork, not a cutting line.
  if (style.stroke.width != 1 / GetDocumentScale()) return false;
  AICustomColor definition{};
  AICustomColorHandle colour = style.stroke.color.c.c.color;
  if (sAICustomColor->GetCustomColor(colour, &definition) != kSPNoError) return false;
  if (definition.kind != kCustomThreeColor || !(definition.flag & kCustomSpotColor)) return false;
  ai::UnicodeString name("");
  if (sAICustomColor->GetCustomColorName(colour, name.ref()) != kSPNoError) return false;
  lineType = name.as_UTF8();
  return !lineType.empty();
}

AIErr Utilities::StrokeSelection(AISwatchRef swatch) {
  std::vector<AIArtHandle> convertible;
  std::set<AIArtHandle> skipped;
  CollectArtsFromSelection(convertible, skipped);
  if (convertible.empty() && skipped.empty()) return kSPNoError;
  AIColor colour{};
  // A line-typed path is known by its custom colour: any other colour would make it artwork.
  bool haveColour = swatch && Qel_AISwatch(swatch).GetAIColor(colour) == kSPNoError && colour.kind == kCustomColor;
  // Without its swatch the line type has no colour to give: nothing is restyled.
  if (!haveColour) {
    skipped.insert(convertible.begin(), convertible.end());
    convertible.clear();
  }
  for (AIArtHandle art : convertible)
    if (UpdatePathStyle(art, colour) != kSPNoError) skipped.insert(art);
  if (!skipped.empty()) ShowWarningMessage(LocTranslate("One or more objects could not be converted."));
  return kSPNoError;
}

AIErr Utilities::MoveSelectionToLayer(const std::set<std::string>& lineTypes) {
  if (lineTypes.empty()) return kSPNoError;
  std::vector<AIArtHandle> convertible;
  std::set<AIArtHandle> skipped, locked;
  CollectArtsFromSelection(convertible, skipped);
  for (AIArtHandle art : convertible) {
    std::string name;
    // The chain stops at the first false: a layer is made just for a path whose line type is
    // wanted, and before MoveArtToLayer looks it up.
    bool moved = CheckPathStyle(art, name) && lineTypes.count(name) && EnsureCutLayer(name) == kSPNoError &&
                 MoveArtToLayer(art, name, locked) == kSPNoError;
    if (!moved) skipped.insert(art);
  }
  if (!locked.empty())
    ShowWarningMessage(
        LocTranslate("Could not move selection because one or more line type layers are locked or hidden."));
  if (!skipped.empty()) ShowWarningMessage(LocTranslate("One or more objects could not be moved to a Line Type Layer."));
  return kSPNoError;
}

// A locked or hidden target puts art in locked and still returns kSPNoError, so that
// MoveSelectionToLayer warns of the layer and does not count the object as skipped too.
AIErr Utilities::MoveArtToLayer(AIArtHandle art, const std::string& name, std::set<AIArtHandle>& locked) {
  AILayerHandle target = nullptr;
  AIErr err = FindLayer(name, target);
  if (err != kSPNoError || !target) return err;
  Qel_AILayer layer(target);
  if (!layer.GetLayerVisible() || !layer.GetLayerEditable()) {
    locked.insert(art);
    return kSPNoError;
  }
  AIArtHandle group = layer.GetFirstArtOfLayer();
  if (!group) return layer.GetLastError();
  return sAIArt->ReorderArt(art, kPlaceInsideOnBottom, group);
}

// Line types come from the spot colours of the selected paths, not from layer titles, so they may
// name layers that do not exist yet.
void Utilities::GetSelectionLineTypeCandidates(std::set<std::string>& lineTypes) {
  lineTypes.clear();
  std::vector<AIArtHandle> convertible;
  std::set<AIArtHandle> skipped;
  CollectArtsFromSelection(convertible, skipped);
  for (AIArtHandle art : convertible) {
    std::string name;
    if (CheckPathStyle(art, name)) lineTypes.insert(name);
  }
}

// Sorts the cutting lines of the remaining layers into the layer named after their line type,
// adding that layer on top where needed. Line types are limited to the records
// LoadAvailableCurveLayers delivers; a path of another type stays where it is.
void Utilities::MoveAllCutArtworktoLayers() {
  std::vector<AIColorWrapper> records;
  CutPreferences::LoadAvailableCurveLayers(records);
  std::vector<std::string> names;
  for (const AIColorWrapper& record : records) names.push_back(record.name.as_UTF8());
  AILayerHandle next = nullptr;
  if (sAILayer->GetFirstLayer(&next) != kSPNoError) return;
  while (AILayerHandle layer = next) {
    // The following layer is fetched before art moves or layers are added, and a failure ends the
    // walk after this layer.
    if (sAILayer->GetNextLayer(layer, &next) != kSPNoError) next = nullptr;
    std::string title = TitleOf(layer);
    // The QR, preview and register-mark layers keep their art, and art in a line-type layer counts
    // as sorted already.
    if (title == kQRLayerTitle || title == kPreviewLayerTitle || title == kRegmarkLayerTitle ||
        std::find(names.begin(), names.end(), title) != names.end())
      continue;
    Qel_ArtIterator arts(layer);
    AIArtHandle art = nullptr;
    while (arts.Next(art)) {
      std::string lineType;
      if (!CheckPathStyle(art, lineType)) continue;
      for (const std::string& name : names) {
        if (name != lineType) continue;
        AILayerHandle target = nullptr;
        if (FindLayer(name, target) != kSPNoError || !target) {
          if (sAILayer->InsertLayer(nullptr, kPlaceAboveAll, &target) != kSPNoError || !target) continue;
          if (SetTitle(target, name) != kSPNoError) continue;
        }
        AIArtHandle group = nullptr;
        if (sAIArt->GetFirstArtOfLayer(target, &group) != kSPNoError || !group) continue;
        Qel_AILayer source(layer), destination(target);
        // Both layers are unlocked for the move and get their earlier state back whatever its
        // result, so a locked layer is sorted too and stays locked.
        bool sourceEditable = source.GetLayerEditable(), targetEditable = destination.GetLayerEditable();
        source.SetLayerEditable(true);
        destination.SetLayerEditable(true);
        AIErr err = sAIArt->ReorderArt(art, kPlaceInsideOnTop, group);
        destination.SetLayerEditable(targetEditable);
        source.SetLayerEditable(sourceEditable);
        if (err == kSPNoError) break;
      }
    }
  }
}
