// The suites of kinds of art: paths, path styles, groups, blend styles, styled art, placed, plug-in,
// symbol and envelope art, patterns and masks.
#include <algorithm>
#include <cmath>
#include <utility>

#include "AIActionManager.h"
#include "AIArtStyle.h"
#include "AIBlendStyle.h"
#include "AIEnvelope.h"
#include "AIGroup.h"
#include "AIMask.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "AIPattern.h"
#include "AIPlaced.h"
#include "AIPluginGroup.h"
#include "AISymbol.h"
#include "ArtSuiteHelpers.h"
#include "kerbix/ActionLog.h"
#include "kerbix/ArtTree.h"
#include "kerbix/Document.h"
#include "kerbix/DocumentColors.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {

namespace {

// ---- path suite

template <class Body>
AIErr WithPath(AIArtHandle handle, const char* function, Body body) {
  // Art of another type is turned away before body runs, so the bodies below use segments, closed
  // and guide without checking the type again.
  return WithArt(handle, function, [&](_AIArt* a) { return a->type == kPathArt ? body(a) : kAIWrongArtTypeError; });
}

AIErr GetPathSegmentCount(AIArtHandle path, int16_t* count) {
  // WithPath is given no out pointer, so the pointer is checked here, ahead of the handle.
  if (!Required(count, "GetPathSegmentCount")) return kSPBadParameterError;
  return WithPath(path, "GetPathSegmentCount", [&](_AIArt* a) {
    *count = static_cast<int16_t>(a->segments.size());
    return kSPNoError;
  });
}

// Shortens the path from its end or lengthens it with filler segments; the segments that stay keep
// their values.
AIErr SetPathSegmentCount(AIArtHandle path, int16_t count) {
  return WithPath(path, "SetPathSegmentCount", [&](_AIArt* a) {
    if (count < 0) return kSPBadParameterError;
    if (AIErr err = Editable(a)) return err;
    AIPathSegment last{};
    last.corner = true;
    // Filler segments sit on the last anchor with both handles drawn in. A path ending at (10, 20)
    // that goes from 2 to 4 segments gets two corner points there. An empty path has no last
    // anchor, so its filler lies at the origin.
    if (!a->segments.empty()) last = {a->segments.back().p, a->segments.back().p, a->segments.back().p, true};
    a->segments.resize(static_cast<size_t>(count), last);
    Touch(a);
    return kSPNoError;
  });
}

AIErr GetPathSegments(AIArtHandle path, int16_t first, int16_t count, AIPathSegment* segments) {
  return WithPath(path, "GetPathSegments", [&](_AIArt* a) {
    // A null buffer is accepted when count is 0, since nothing is copied then.
    if (count > 0 && !Required(segments, "GetPathSegments")) return kSPBadParameterError;
    // The negative tests come first because a negative int16_t cast to size_t becomes huge. The
    // sum is taken in size_t, so it cannot overflow 16 bits. With 5 segments, first 3 and count 2
    // pass, while count 3 is refused.
    if (first < 0 || count < 0 || static_cast<size_t>(first) + static_cast<size_t>(count) > a->segments.size())
      return kSPBadParameterError;
    std::copy_n(a->segments.begin() + first, count, segments);
    return kSPNoError;
  });
}

// Overwrites segments from first on and lengthens the path when the run goes past its end. Every
// check comes before the first write, so a refused call leaves the path as it was.
AIErr SetPathSegments(AIArtHandle path, int16_t first, int16_t count, const AIPathSegment* segments) {
  return WithPath(path, "SetPathSegments", [&](_AIArt* a) {
    if (count > 0 && !Required(segments, "SetPathSegments")) return kSPBadParameterError;
    // first may equal the present size, which appends, but may not go beyond it, as that would
    // leave a gap of unset segments. The end stays within 32767 because the suite counts segments
    // in int16_t.
    if (first < 0 || count < 0 || static_cast<size_t>(first) > a->segments.size() ||
        static_cast<size_t>(first) + static_cast<size_t>(count) > 32767)
      return kSPBadParameterError;
    // Handles are checked as well as anchors: one value that is not finite refuses the whole run.
    for (int16_t i = 0; i < count; ++i)
      if (!Finite("SetPathSegments", segments[i].p) || !Finite("SetPathSegments", segments[i].in) ||
          !Finite("SetPathSegments", segments[i].out))
        return kSPBadParameterError;
    if (AIErr err = Editable(a)) return err;
    // Asked only after the arguments and the editable test have passed, so a call that is refused
    // for those reasons never gets this far.
    if (TakeInjectedFailure(H(), "SetPathSegments")) return kAIActionFailedErr;
    for (int16_t i = 0; i < count; ++i)
      if (!InCanvas(a->document, segments[i])) {
        H().Log("SetPathSegments: the path reaches beyond " + CanvasText(a->document->scale));
        return kSPBadParameterError;
      }
    // The resize only grows the path. With 4 segments, first 3 and count 3 give end 6, so the path
    // becomes 6 long; with first 0 and count 2 the last two segments stay untouched.
    size_t end = static_cast<size_t>(first) + static_cast<size_t>(count);
    if (a->segments.size() < end) a->segments.resize(end);
    std::copy_n(segments, count, a->segments.begin() + first);
    Touch(a);
    return kSPNoError;
  });
}

AIErr GetPathClosed(AIArtHandle path, AIBoolean* closed) {
  if (!Required(closed, "GetPathClosed")) return kSPBadParameterError;
  return WithPath(path, "GetPathClosed", [&](_AIArt* a) {
    *closed = a->closed;
    return kSPNoError;
  });
}

AIErr SetPathClosed(AIArtHandle path, AIBoolean closed) {
  return WithPath(path, "SetPathClosed", [&](_AIArt* a) {
    if (AIErr err = Editable(a)) return err;
    // Any nonzero AIBoolean is stored as plain true.
    a->closed = closed != 0;
    Touch(a);
    return kSPNoError;
  });
}

AIErr GetPathIsGuide(AIArtHandle path, AIBoolean* isGuide) {
  if (!Required(isGuide, "GetPathIsGuide")) return kSPBadParameterError;
  return WithPath(path, "GetPathIsGuide", [&](_AIArt* a) {
    *isGuide = a->guide;
    return kSPNoError;
  });
}

AIErr SetPathIsGuide(AIArtHandle path, AIBoolean isGuide) {
  return WithPath(path, "SetPathIsGuide", [&](_AIArt* a) {
    if (AIErr err = Editable(a)) return err;
    a->guide = isGuide != 0;
    Touch(a);
    return kSPNoError;
  });
}

// The tables are filled by position, so the functions must stand in the order of the suite's
// fields; two neighbours of the same signature could be swapped without a compile error.
const AIPathSuite kPath = {GetPathSegmentCount, SetPathSegmentCount, GetPathSegments, SetPathSegments,
                           GetPathClosed,       SetPathClosed,       GetPathIsGuide,  SetPathIsGuide};

// ---- path style suite

AIErr GetPathStyle(AIArtHandle art, AIPathStyle* style) {
  return WithArt(art, "GetPathStyle", style, [&](_AIArt* a) {
    // Art without a style of its own has nothing to report. The style is read from StyleHolder's
    // art, the same place ApplyStyle writes to.
    if (!HasOwnStyle(a)) return kAIWrongArtTypeError;
    *style = StyleHolder(a)->style;
    return kSPNoError;
  });
}

// Walks down until it meets art with its own style, sets the style on that art's holder and stops
// there. Art with neither a style nor children is passed over silently.
void ApplyStyle(_AIArt* a, const AIPathStyle& style) {
  if (HasOwnStyle(a)) {
    _AIArt* holder = StyleHolder(a);
    holder->style = style;
    Touch(holder);
    return;
  }
  // Layer groups among the children are skipped, so styling a layer's group does not reach into
  // its sublayers.
  for (_AIArt* child : a->children)
    if (!child->layer) ApplyStyle(child, style);
}

AIErr SetPathStyle(AIArtHandle art, const AIPathStyle* style) {
  return WithArt(art, "SetPathStyle", style, [&](_AIArt* a) {
    // Groups are let through although they may hold no style, because ApplyStyle passes the style
    // on to their contents.
    if (!HasOwnStyle(a) && a->type != kGroupArt) return kAIWrongArtTypeError;
    if (!CheckColor(a->document, style->fill.color, "SetPathStyle") ||
        !CheckColor(a->document, style->stroke.color, "SetPathStyle"))
      return kSPBadParameterError;
    // The length must be known to lie within the dash array before the loop below reads that many
    // entries from it.
    if (style->stroke.dash.length < 0 || style->stroke.dash.length > kMaxDashComponents) return kSPBadParameterError;
    if (!Finite("SetPathStyle", {style->stroke.width, style->stroke.miterLimit, style->stroke.dash.offset,
                                 style->resolution}))
      return kSPBadParameterError;
    for (int16_t i = 0; i < style->stroke.dash.length; ++i)
      if (!Finite("SetPathStyle", {style->stroke.dash.array[i]})) return kSPBadParameterError;
    if (AIErr err = Editable(a)) return err;
    // Everything in the style has been checked by now, so a bad value cannot leave a group with
    // only some of its children restyled.
    ApplyStyle(a, *style);
    // ApplyStyle touches the holders it changes; this marks the art that was asked for too, which
    // may be a group above them.
    Touch(a);
    PropertiesChanged(a->document);
    return kSPNoError;
  });
}

const AIPathStyleSuite kPathStyle = {GetPathStyle, SetPathStyle};

// ---- group, blend style, styled art

AIErr GetGroupClipped(AIArtHandle group, AIBoolean* clipped) {
  return WithArt(group, "GetGroupClipped", clipped, [&](_AIArt* a) {
    if (a->type != kGroupArt) return kAIWrongArtTypeError;
    *clipped = a->clipped;
    return kSPNoError;
  });
}

AIErr SetGroupClipped(AIArtHandle group, AIBoolean clipped) {
  return WithArt(group, "SetGroupClipped", [&](_AIArt* a) {
    // A layer's group also has the type kGroupArt, so it is ruled out by its layer pointer: its
    // clipping can be read but not set.
    if (a->type != kGroupArt || a->layer) return kAIWrongArtTypeError;
    if (AIErr err = Editable(a)) return err;
    a->clipped = clipped != 0;
    Touch(a);
    return kSPNoError;
  });
}

const AIGroupSuite kGroup = {GetGroupClipped, SetGroupClipped};

AIErr GetBlendingMode(AIArtHandle art, AIBlendingMode* mode) {
  return WithArt(art, "GetBlendingMode", mode, [&](_AIArt* a) {
    *mode = a->blendMode;
    return kSPNoError;
  });
}

AIErr SetBlendingMode(AIArtHandle art, AIBlendingMode mode) {
  return WithArt(art, "SetBlendingMode", [&](_AIArt* a) {
    if (AIErr err = Editable(a)) return err;
    a->blendMode = mode;
    Touch(a);
    PropertiesChanged(a->document);
    return kSPNoError;
  });
}

AIErr GetOpacity(AIArtHandle art, AIReal* opacity) {
  return WithArt(art, "GetOpacity", opacity, [&](_AIArt* a) {
    *opacity = a->opacity;
    return kSPNoError;
  });
}

AIErr SetOpacity(AIArtHandle art, AIReal opacity) {
  return WithArt(art, "SetOpacity", [&](_AIArt* a) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused along
    // with values such as -0.1 and 1.5.
    if (!(opacity >= 0 && opacity <= 1)) return kSPBadParameterError;
    if (AIErr err = Editable(a)) return err;
    a->opacity = opacity;
    Touch(a);
    PropertiesChanged(a->document);
    return kSPNoError;
  });
}

AIErr GetKnockout(AIArtHandle art, AIKnockout* knockout) {
  return WithArt(art, "GetKnockout", knockout, [&](_AIArt* a) {
    *knockout = a->knockout;
    return kSPNoError;
  });
}

AIErr GetIsolated(AIArtHandle art, AIBoolean* isolated) {
  return WithArt(art, "GetIsolated", isolated, [&](_AIArt* a) {
    *isolated = a->isolated;
    return kSPNoError;
  });
}

AIErr GetAlphaIsShape(AIArtHandle art, AIBoolean* alphaIsShape) {
  return WithArt(art, "GetAlphaIsShape", alphaIsShape, [&](_AIArt* a) {
    *alphaIsShape = a->alphaIsShape;
    return kSPNoError;
  });
}

const AIBlendStyleSuite kBlendStyle = {GetBlendingMode, SetBlendingMode, GetOpacity,     SetOpacity,
                                       GetKnockout,     GetIsolated,     GetAlphaIsShape};

// The art attached to art in a role; null when there is none.
AIErr Attached(AIArtHandle art, const char* role, AIArtHandle* out, const char* function) {
  return WithArt(art, function, out, [&](_AIArt* a) {
    // Looked up with find, so that asking about a role adds no entry to the art. Having no such
    // attachment counts as success.
    auto it = a->attached.find(role);
    *out = it == a->attached.end() ? nullptr : it->second;
    return kSPNoError;
  });
}

AIErr GetArtStyledArt(AIArtHandle art, AIArtHandle* styled) {
  AIErr err = Attached(art, kAttachedStyled, styled, "GetArtStyledArt");
  // Art with nothing attached in this role stands for itself, so a successful call does not give
  // null. The error is tested first because styled may be unset, or null itself, after a failure.
  if (err == kSPNoError && !*styled) *styled = art;
  return err;
}

const AIArtStyleSuite kArtStyle = {GetArtStyledArt};

// The type is not tested: art of any kind without attached content gives null and no error.
AIErr GetPlacedChild(AIArtHandle placed, AIArtHandle* content) {
  return Attached(placed, kAttachedContent, content, "GetPlacedChild");
}

const AIPlacedSuite kPlaced = {GetPlacedChild};

AIErr GetPluginArtEditArt(AIArtHandle art, AIArtHandle* edit) {
  return Attached(art, kAttachedEdit, edit, "GetPluginArtEditArt");
}

AIErr GetPluginArtResultArt(AIArtHandle art, AIArtHandle* result) {
  return Attached(art, kAttachedResult, result, "GetPluginArtResultArt");
}

const AIPluginGroupSuite kPluginGroup = {GetPluginArtEditArt, GetPluginArtResultArt};

// An envelope has no art type of its own: it is plug-in art that has something attached in the
// envelope role.
AIErr IsEnvelope(AIArtHandle art, AIBoolean* isEnvelope) {
  return WithArt(art, "IsEnvelope", isEnvelope, [&](_AIArt* a) {
    *isEnvelope = a->type == kPluginArt && a->attached.count(kAttachedEnvelope);
    return kSPNoError;
  });
}

// Gives null for art that is no envelope, so callers can tell the cases apart without asking
// IsEnvelope first.
AIErr GetEnvelopeObjectArt(AIArtHandle art, AIArtHandle* objectArt) {
  return Attached(art, kAttachedEnvelope, objectArt, "GetEnvelopeObjectArt");
}

const AIEnvelopeSuite kEnvelope = {IsEnvelope, GetEnvelopeObjectArt};

// ---- symbols and patterns

AIErr GetSymbolPatternOfSymbolArt(AIArtHandle art, AIPatternHandle* symbol) {
  return WithArt(art, "GetSymbolPatternOfSymbolArt", symbol, [&](_AIArt* a) {
    // The wrong type is an error, but symbol art whose symbol is unset or no longer alive gives
    // null with success.
    if (a->type != kSymbolArt) return kAIWrongArtTypeError;
    *symbol = a->symbol && a->symbol->alive ? a->symbol : nullptr;
    return kSPNoError;
  });
}

// Symbols and patterns are both _AIPattern records, told apart by their symbol flag. The caller
// says which kind it expects, and a valid handle of the other kind gives kSPBadParameterError, not
// kSPBadHandleError.
AIErr PatternArt(AIPatternHandle handle, bool symbol, AIArtHandle* art, const char* function) {
  auto* pattern = H().Lookup<_AIPattern>(handle, function);
  if (!pattern) return kSPBadHandleError;
  if (!Required(art, function)) return kSPBadParameterError;
  if (pattern->symbol != symbol) return kSPBadParameterError;
  *art = pattern->art;
  return kSPNoError;
}

AIErr GetSymbolPatternArt(AIPatternHandle symbol, AIArtHandle* art) {
  return PatternArt(symbol, true, art, "GetSymbolPatternArt");
}

const AISymbolSuite kSymbol = {GetSymbolPatternOfSymbolArt, GetSymbolPatternArt};

AIErr GetPatternArt(AIPatternHandle pattern, AIArtHandle* art) {
  return PatternArt(pattern, false, art, "GetPatternArt");
}

const AIPatternSuite kPatternSuiteTable = {GetPatternArt};

// ---- masks

AIErr GetMask(AIArtHandle art, AIMaskRef* mask) {
  return WithArt(art, "GetMask", mask, [&](_AIArt* a) {
    *mask = nullptr;
    auto it = a->attached.find(kAttachedMask);
    if (it != a->attached.end()) {
      // Each call makes a new record, even for the same mask, so two calls give two references and
      // each needs its own ReleaseMask. Art without a mask gets a null reference and no record.
      auto* record = H().Make<_AIMask>();
      record->art = it->second;
      *mask = record;
    }
    return kSPNoError;
  });
}

AIErr ReleaseMask(AIMaskRef mask) {
  auto* record = H().Lookup<_AIMask>(mask, "Mask Release");
  if (!record) return kSPBadHandleError;
  // Only the reference record goes; the mask art stays attached to its art.
  H().Dispose(record);
  return kSPNoError;
}

// A reference can outlive the mask art it names. The art's alive flag is read at each call, and
// null with no error is given once the art has gone.
AIErr GetMaskArt(AIMaskRef mask, AIArtHandle* art) {
  auto* record = H().Lookup<_AIMask>(mask, "Mask GetArt");
  if (!record) return kSPBadHandleError;
  if (!Required(art, "Mask GetArt")) return kSPBadParameterError;
  *art = record->art->alive ? record->art : nullptr;
  return kSPNoError;
}

const AIMaskSuite kMask = {GetMask, ReleaseMask, GetMaskArt};

}  // namespace

// The rows hold the addresses of namespace-level tables, which last as long as the program, so the
// returned vector may be copied or dropped freely.
std::vector<SuiteRow> ArtKindSuiteRows() {
  return {
      {kAIPathSuite, &kPath},
      {kAIPathStyleSuite, &kPathStyle},
      {kAIGroupSuite, &kGroup},
      {kAIBlendStyleSuite, &kBlendStyle},
      {kAIArtStyleSuite, &kArtStyle},
      {kAIPlacedSuite, &kPlaced},
      {kAIPluginGroupSuite, &kPluginGroup},
      {kAIEnvelopeSuite, &kEnvelope},
      {kAISymbolSuite, &kSymbol},
      {kAIPatternSuite, &kPatternSuiteTable},
      {kAIMaskSuite, &kMask},
  };
}

}  // namespace kerbix_host
