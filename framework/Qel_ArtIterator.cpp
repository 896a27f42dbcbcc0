/*
 * Flattens the art reached from a starting art, or from the layers a layer iterator yields, into
 * one list and hands it out entry by entry. The first call that needs the list builds it in a
 * single recursive walk, and later calls only move through it. The walk chooses by art type
 * whether to list an art, enter what lies behind it, or both, and one shared function applies the
 * filters and counts entries. Layer and attribute filters and options must be set before the
 * build, since their setters are then refused until Reset. Layer runs are recorded during the same
 * walk as positions in the list.
 */
#include "Qel_ArtIterator.h"

#include "AIArtStyle.h"
#include "AIEnvelope.h"
#include "AIMask.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "AIPattern.h"
#include "AIPlaced.h"
#include "AIPluginGroup.h"
#include "AISymbol.h"
#include "Qel_AIArt.h"
#include "SuitePointers.h"

namespace {

// The attribute bits the art filter looks at.
constexpr int32_t kFilterBits =
    kArtSelected | kArtLocked | kArtHidden | kArtFullySelected | kArtExpanded | kArtTargeted | kArtIsClipMask;

AIArtHandle FirstChild(AIArtHandle art) { return Qel_AIArt(art).GetArtFirstChild(); }
AIArtHandle NextSibling(AIArtHandle art) { return Qel_AIArt(art).GetArtSibling(); }

// A missing suite or a failed call counts as no guide, so such a path stays in the walk.
bool IsGuide(AIArtHandle path) {
  AIBoolean guide = false;
  return sAIPath && sAIPath->GetPathIsGuide(path, &guide) == 0 && guide;
}

}  // namespace

// A failed lookup clears fStart, and BuildArtList takes a null fStart as the request to go through
// the layers.
Qel_ArtIterator::Qel_ArtIterator(AILayerHandle layer) {
  if (sAIArt && layer && sAIArt->GetFirstArtOfLayer(layer, &fStart)) fStart = nullptr;
}

Qel_ArtIterator::~Qel_ArtIterator() = default;

// Returns 1 and changes nothing once the list is built, because the list reflects the filters in
// force during the walk.
int Qel_ArtIterator::SetLayerFilter(uint32_t mustBeSet, uint32_t mustBeClear) {
  if (fBuilt) return 1;
  fLayerMustBeSet = mustBeSet;
  fLayerMustBeClear = mustBeClear;
  return 0;
}

// ArtMatchesFilter masks both values with kFilterBits, so other bits given here have no effect.
int Qel_ArtIterator::SetArtFilter(uint32_t mustBeSet, uint32_t mustBeClear) {
  if (fBuilt) return 1;
  fArtMustBeSet = mustBeSet;
  fArtMustBeClear = mustBeClear;
  return 0;
}

// Options add up over several calls; ResetIterationOptions takes them away. kQelStandardOptions is
// recognised only when passed alone, not combined with other bits.
int Qel_ArtIterator::SetIterationOptions(uint32_t options) {
  if (fBuilt) return 1;
  fOptions |= options == kQelStandardOptions ? kQelStandardOptionSet : options;
  return 0;
}

int Qel_ArtIterator::ResetIterationOptions(uint32_t options) {
  if (fBuilt) return 1;
  fOptions &= ~options;
  return 0;
}

// Accepted at any time, but read only while the list is built, so a change after that shows only
// after Reset. userData must stay valid until the build is done.
void Qel_ArtIterator::SetCustomLayerFilter(Qel_LayerFilterProc filter, void* userData) {
  fLayerFilter = filter;
  fLayerFilterData = userData;
}

void Qel_ArtIterator::SetCustomFilter(Qel_ArtFilterProc filter, void* userData) {
  fArtFilter = filter;
  fArtFilterData = userData;
}

bool Qel_ArtIterator::Built() {
  if (!fBuilt) BuildArtList();
  return true;
}

bool Qel_ArtIterator::Next(AIArtHandle& art) {
  Built();
  // The call that finds the end counts too: with 3 entries, the fourth Next returns false and
  // GetCurrent then gives 4.
  ++fCalls;
  if (fPosition == fList.end()) {
    art = nullptr;
    return false;
  }
  art = *fPosition++;
  return true;
}

bool Qel_ArtIterator::Next(Qel_AIArt& art) {
  AIArtHandle handle = nullptr;
  bool found = Next(handle);
  art.SetArt(handle);
  return found;
}

// Neither moves the position nor raises the call count.
bool Qel_ArtIterator::PreviewNext(AIArtHandle& art) {
  Built();
  art = fPosition == fList.end() ? nullptr : *fPosition;
  return art != nullptr;
}

uint32_t Qel_ArtIterator::GetCurrent() {
  Built();
  return fCalls;
}

uint32_t Qel_ArtIterator::GetTotal() {
  Built();
  return fTotal;
}

// Keeps the list, but layer runs already taken by NextLayerRun do not come back.
void Qel_ArtIterator::Restart() {
  fCalls = 0;
  fPosition = fList.begin();
}

// Start art, filters and options survive, so the next build repeats the walk with them unless they
// are changed first.
void Qel_ArtIterator::Reset() {
  fList.clear();
  fPosition = fList.end();
  fBuilt = false;
  fCalls = 0;
  fTotal = 0;
  fLayerGroups.clear();
  fLayerRuns.clear();
}

// Takes the run off the front, so each is delivered once. It does not build the list; before a
// build there are no runs to give. The position is the list index just past the run's last entry,
// and layer is null for a stretch outside any layer group.
bool Qel_ArtIterator::NextLayerRun(AILayerHandle& layer, uint32_t& position) {
  if (fLayerRuns.empty()) return false;
  auto [group, at] = fLayerRuns.front();
  fLayerRuns.erase(fLayerRuns.begin());
  layer = nullptr;
  if (group && sAIArt) sAIArt->GetLayerOfArt(group, &layer);
  position = at;
  return true;
}

int Qel_ArtIterator::BuildArtList() {
  if (fBuilt) return 1;
  // Set before the walk and whatever its outcome: without the art suite the list counts as built
  // and is empty.
  fBuilt = true;
  fList.clear();
  if (sAIArt) {
    if (fStart) {
      // A start art bypasses the layer filters, and its siblings are not visited.
      EnumerateArt(fStart);
    } else {
      Qel_LayerIterator layers(fLayerMustBeSet, fLayerMustBeClear);
      layers.SetCustomFilter(fLayerFilter, fLayerFilterData);
      AILayerHandle layer = nullptr;
      while (layers.Next(layer)) {
        AIArtHandle group = nullptr;
        if (sAIArt->GetFirstArtOfLayer(layer, &group) == 0 && group) EnumerateArt(group);
      }
    }
  }
  fPosition = fList.begin();
  return 0;
}

// Decides only whether an art is listed, not whether its contents are walked, so children of a
// rejected group can still appear. The custom filter is asked last, for art that passed the
// attribute bits; art whose attributes cannot be read is left out.
bool Qel_ArtIterator::ArtMatchesFilter(AIArtHandle art) {
  int32_t attr = 0;
  if (sAIArt->GetArtUserAttr(art, -1, &attr)) return false;
  const int32_t set = static_cast<int32_t>(fArtMustBeSet) & kFilterBits;
  const int32_t clear = static_cast<int32_t>(fArtMustBeClear) & kFilterBits;
  if ((attr & set) != set || (attr & clear) != 0) return false;
  return !fArtFilter || fArtFilter(art, fArtFilterData) != 0;
}

void Qel_ArtIterator::AddThisArtToList(AIArtHandle art) {
  if (!ArtMatchesFilter(art)) return;
  fList.push_back(art);
  ++fTotal;
}

// Concerns the contents only; a hidden or locked art is itself still offered to the list.
bool Qel_ArtIterator::Entered(bool hidden, bool locked) const {
  return !(hidden && (fOptions & kQelSkipHiddenContents)) && !(locked && (fOptions & kQelSkipLockedContents));
}

// The styled art made from the art's appearance when it differs from the art and the art is not
// itself styled art; null otherwise.
AIArtHandle Qel_ArtIterator::StyledArt(AIArtHandle art, bool& artIsStyled) {
  AIBoolean isStyled = false;
  sAIArt->IsArtStyledArt(art, &isStyled);
  artIsStyled = isStyled;
  AIArtHandle styled = nullptr;
  if (!sAIArtStyle || sAIArtStyle->GetArtStyledArt(art, &styled)) return nullptr;
  if (!styled || styled == art || isStyled) return nullptr;
  return styled;
}

// Returns whether art was offered to the list, even if the filter turned it down, so that callers
// do not offer it twice.
bool Qel_ArtIterator::CollectOrEnterStyled(AIArtHandle art, bool follow, bool enter) {
  bool isStyled = false;
  AIArtHandle styled = follow ? StyledArt(art, isStyled) : nullptr;
  if (!styled) {
    AddThisArtToList(art);
    return true;
  }
  bool collected = (fOptions & kQelCollectContainers) != 0;
  if (collected) AddThisArtToList(art);
  if (enter) EnumerateArt(styled);
  return collected;
}

// With test off the hidden and locked check is left out, as for a group whose caller has already
// made it.
void Qel_ArtIterator::EnterChildren(AIArtHandle art, bool test, bool hidden, bool locked) {
  if (test && !Entered(hidden, locked)) return;
  for (AIArtHandle child = FirstChild(art); child; child = NextSibling(child)) EnumerateArt(child);
}

// While a run is open, its second value is its start; closing it overwrites that with its end. A
// run still empty here is taken over by the new group. Example: layer A lists 1 art, its sublayer
// S 2, then A 1 more, giving {A,1}, {S,3}, {A,4} and a final {null,4}.
void Qel_ArtIterator::StartLayerRun(AIArtHandle group) {
  fLayerGroups.push_back(group);
  if (!fLayerRuns.empty() && fLayerRuns.back().second == fTotal) {
    fLayerRuns.back().first = group;
  } else {
    if (!fLayerRuns.empty()) fLayerRuns.back().second = fTotal;
    fLayerRuns.push_back({group, fTotal});
  }
}

// Closes the current run and opens one for the enclosing group, or for none at the outermost
// level.
void Qel_ArtIterator::EndLayerRun() {
  if (!fLayerGroups.empty()) fLayerGroups.pop_back();
  if (!fLayerRuns.empty()) fLayerRuns.back().second = fTotal;
  fLayerRuns.push_back({fLayerGroups.empty() ? nullptr : fLayerGroups.back(), fTotal});
}

void Qel_ArtIterator::EnumerateArt(AIArtHandle art) {
  AIArtType type = -1;
  if (sAIArt->GetArtType(art, &type)) return;
  int32_t attr = 0;
  sAIArt->GetArtUserAttr(art, kArtHidden | kArtLocked, &attr);
  const bool hidden = (attr & kArtHidden) != 0, locked = (attr & kArtLocked) != 0;
  const bool enter = Entered(hidden, locked);
  const uint32_t o = fOptions;

  if (o & kQelSkipGuides) {
    if (type == kPathArt && IsGuide(art)) return;
    if (type == kCompoundPathArt) {
      AIArtHandle inner = art;
      // Follows the first children down to the innermost art, whose guide state then decides for
      // the whole compound path.
      for (AIArtHandle child = FirstChild(inner); child; child = FirstChild(inner)) inner = child;
      AIArtType innerType = -1;
      if (inner != art && sAIArt->GetArtType(inner, &innerType) == 0 && innerType == kPathArt && IsGuide(inner))
        return;
    }
  }

  // Relies on the repeat art types being consecutive values in the host's enumeration.
  const bool repeat = type >= kRadialRepeatArt && type <= kConcentricRepeatArt;
  bool isStyled = false;
  if (type == kGroupArt || type == kChartArt || (repeat && (o & kQelRepeatsAsGroups))) {
    AIArtHandle parent = nullptr;
    sAIArt->GetArtParent(art, &parent);
    // The start art and a group without a parent are opened even here, otherwise the walk would
    // stop at them with a single entry.
    if ((o & kQelGroupsAsItems) && parent && art != fStart) {
      AddThisArtToList(art);
    } else {
      bool run = false;
      if (o & kQelRecordLayerRuns) {
        AIBoolean layerGroup = false;
        if (sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup) {
          // Started before the group is listed, so that the group's own entry falls into its run.
          StartLayerRun(art);
          run = true;
        }
      }
      if (o & (kQelCollectContainers | kQelCollectGroups)) AddThisArtToList(art);
      if (enter) {
        // Styled art takes the place of the children; walking both would list two forms of the
        // same group.
        AIArtHandle styled = (o & kQelFollowAppearance) ? StyledArt(art, isStyled) : nullptr;
        if (styled) EnumerateArt(styled);
        else EnterChildren(art, false, hidden, locked);
      }
      // Runs even when the contents were not entered, to keep fLayerGroups balanced.
      if (run) EndLayerRun();
    }
  } else if (repeat) {
    // Repeat and symmetry art is passed over without kQelRepeatsAsGroups.
  } else if (type == kPathArt) {
    bool collected = CollectOrEnterStyled(art, (o & kQelFollowAppearance) != 0, enter);
    if ((o & kQelEnterPatterns) && sAIPathStyle) {
      AIPathStyle style{};
      AIPatternHandle pattern = nullptr;
      if (sAIPathStyle->GetPathStyle(art, &style) == 0) {
        // A pattern in the fill wins; the stroke is looked at only when the fill has none.
        if (style.fill.color.kind == kPattern) pattern = style.fill.color.c.p.pattern;
        else if (style.stroke.color.kind == kPattern) pattern = style.stroke.color.c.p.pattern;
      }
      AIArtHandle patternArt = nullptr;
      if (pattern && sAIPattern && sAIPattern->GetPatternArt(pattern, &patternArt) == 0 && patternArt) {
        if (!collected && (o & kQelCollectContainers)) AddThisArtToList(art);
        if (enter) EnumerateArt(patternArt);
      } else if (!collected) {
        AddThisArtToList(art);
      }
    }
  } else if (type == kCompoundPathArt) {
    bool collected = (o & kQelFollowAppearance) && CollectOrEnterStyled(art, true, enter);
    if (o & kQelEnterCompoundPaths) {
      if ((o & kQelCollectContainers) && !collected) AddThisArtToList(art);
      EnterChildren(art, true, hidden, locked);
    } else if (!collected) {
      AddThisArtToList(art);
    }
  } else if (type == kPlacedArt) {
    if (o & kQelEnterPlacedArt) {
      AIArtHandle content = nullptr;
      // Clearing content after a failure keeps the walk away from whatever the call left there.
      if (sAIPlaced && sAIPlaced->GetPlacedChild(art, &content)) content = nullptr;
      if (o & kQelCollectContainers) AddThisArtToList(art);
      if (content && enter) EnumerateArt(content);
    } else {
      AddThisArtToList(art);
    }
  } else if (type == kPluginArt) {
    AIBoolean styledFlag = false;
    sAIArt->IsArtStyledArt(art, &styledFlag);
    if ((o & kQelEnterPluginArt) || ((o & kQelFollowAppearance) && styledFlag)) {
      // Plug-in art that is styled art itself still shows the styled art made of it.
      AIArtHandle content = nullptr;
      if ((o & kQelFollowAppearance) && sAIArtStyle && sAIArtStyle->GetArtStyledArt(art, &content) == 0 &&
          content == art)
        content = nullptr;
      if (!content && sAIPluginGroup) {
        // Edit art is used only when appearance is not followed; otherwise the result art stands
        // for the plug-in art.
        if ((o & kQelPluginEditArt) && !(o & kQelFollowAppearance)) {
          if (sAIPluginGroup->GetPluginArtEditArt(art, &content)) content = nullptr;
        } else if (sAIPluginGroup->GetPluginArtResultArt(art, &content)) {
          content = nullptr;
        }
      }
      if (o & kQelCollectContainers) AddThisArtToList(art);
      if (content && enter) EnumerateArt(content);
    } else {
      AddThisArtToList(art);
    }
    // The envelope's object art comes in addition to the content walked above.
    if ((o & kQelEnterEnvelopes) && sAIEnvelope) {
      AIBoolean isEnvelope = false;
      AIArtHandle object = nullptr;
      if (sAIEnvelope->IsEnvelope(art, &isEnvelope) == 0 && isEnvelope &&
          sAIEnvelope->GetEnvelopeObjectArt(art, &object) == 0 && object)
        EnumerateArt(object);
    }
  } else if (type == kSymbolArt) {
    if (o & kQelEnterSymbols) {
      AIPatternHandle symbol = nullptr;
      AIArtHandle definition = nullptr;
      if (sAISymbol && sAISymbol->GetSymbolPatternOfSymbolArt(art, &symbol) == 0 && symbol &&
          sAISymbol->GetSymbolPatternArt(symbol, &definition))
        definition = nullptr;
      if (o & kQelCollectContainers) AddThisArtToList(art);
      // Nothing remembers definitions already walked, so two instances of one symbol list the same
      // definition art twice.
      if (definition && enter) EnumerateArt(definition);
    } else {
      AddThisArtToList(art);
    }
  } else if (type == kForeignArt || type == kTextFrameArt) {
    const bool follow = type == kForeignArt ? (o & kQelFollowAppearance) != 0 : (o & kQelFollowTextAppearance) != 0;
    CollectOrEnterStyled(art, follow, enter);
  } else if (type == kUnknownArt) {
    // The unknown art itself is not listed, only what its container holds.
    AIBoolean container = false;
    if ((o & kQelEnterUnknownContainers) && sAIArt->IsArtContainer(art, &container) == 0 && container)
      EnterChildren(art, false, hidden, locked);
  } else {
    AddThisArtToList(art);
  }

  if ((o & kQelEnterOpacityMasks) && enter && sAIMask) {
    AIMaskRef mask = nullptr;
    if (sAIMask->GetMask(art, &mask) == 0 && mask) {
      AIArtHandle maskArt = nullptr;
      if (sAIMask->GetArt(mask, &maskArt) == 0 && maskArt) EnumerateArt(maskArt);
      // The mask reference from GetMask must be given back, whether or not the mask had art.
      sAIMask->Release(mask);
    }
  }
}
