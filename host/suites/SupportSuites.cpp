// The small suites around documents: "AI Real Math Suite", "AI MdMemory Suite", "AI Art Style
// Parser Suite", "AI Annotator Suite" and "AI Annotator Drawer Suite". (The context and user
// interaction suites are the user interface's, in UserInterfaceSuites.cpp.)
#include <algorithm>
#include <map>
#include <vector>

#include "AIAnnotator.h"
#include "AIAnnotatorDrawer.h"
#include "AIArtStyleParser.h"
#include "AIMdMemory.h"
#include "AIRealMath.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/AnnotatorList.h"
#include "kerbix/AnnotatorObjects.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/Memory.h"
#include "kerbix/PluginReference.h"
#include "kerbix/SuiteFamilies.h"

// Carries no data of its own; the type exists so that a parser handle can be looked up as a
// parser.
struct _AIStyleParser : kerbix_host::HostObject {};


namespace kerbix_host {
namespace {

// ---- real math

void RectUnion(const AIRealRect* a, const AIRealRect* b, AIRealRect* result) {
  // The checks stop at the first null pointer, so one call records one violation. With no return
  // value, that violation and an untouched result are the only signs of failure.
  if (!Required(a, "AIRealRectUnion") || !Required(b, "AIRealRectUnion") || !Required(result, "AIRealRectUnion"))
    return;
  *result = UnionRect(*a, *b);
}

// A null argument gives the same false as the rectangle helper can, so only the recorded violation
// tells misuse apart.
AIBoolean RectIntersect(const AIRealRect* a, const AIRealRect* b, AIRealRect* result) {
  if (!Required(a, "AIRealRectIntersect") || !Required(b, "AIRealRectIntersect") ||
      !Required(result, "AIRealRectIntersect"))
    return false;
  return IntersectRect(*a, *b, result);
}

AIBoolean RectInRect(const AIRealRect* inner, const AIRealRect* outer) {
  if (!Required(inner, "AIRealRectInAIRealRect") || !Required(outer, "AIRealRectInAIRealRect")) return false;
  // An empty rectangle neither contains nor is contained, even where its coordinates would pass
  // the comparisons below.
  if (IsEmptyRect(*inner) || IsEmptyRect(*outer)) return false;
  // Shared edges count as inside, so a rectangle lies within itself. Bottom is the smaller y and
  // top the larger, hence the opposite directions of their tests.
  return inner->left >= outer->left && inner->right <= outer->right && inner->bottom >= outer->bottom &&
         inner->top <= outer->top;
}

const AIRealMathSuite kRealMath = {RectUnion, RectIntersect, RectInRect};

// ---- memory handles

AIErr MdMemoryNewHandle(size_t size, AIMdMemoryHandle* handle) {
  // The output pointer is checked before allocating; otherwise a new block could be made with
  // nowhere to return its handle.
  if (!Required(handle, "MdMemoryNewHandle")) return kSPBadParameterError;
  *handle = static_cast<AIMdMemoryHandle>(NewMemoryHandle(size));
  // A null result is stored in the caller's handle as well as reported as out of memory.
  return *handle ? kSPNoError : kSPOutOfMemoryError;
}

AIErr MdMemoryDisposeHandle(AIMdMemoryHandle handle) {
  // The function name goes along with the handle so that the block store knows which call it is
  // serving.
  return H().Blocks().DisposeHandle(handle, "MdMemoryDisposeHandle") ? kSPNoError
                                                                                                 : kSPBadHandleError;
}

AIErr MdMemoryGetSize(AIMdMemoryHandle handle, size_t* size) {
  // The size goes to a local first, so the handle is judged before the output pointer. With both
  // bad, the caller gets kSPBadHandleError, the same order as in WithRecord.
  size_t known = 0;
  if (!H().Blocks().HandleSize(handle, &known, "MdMemoryGetSize")) return kSPBadHandleError;
  if (!Required(size, "MdMemoryGetSize")) return kSPBadParameterError;
  *size = known;
  return kSPNoError;
}

const AIMdMemorySuite kMdMemory = {MdMemoryNewHandle, MdMemoryDisposeHandle, MdMemoryGetSize};

// ---- style parsers

AIErr NewParser(AIStyleParser* parser) {
  // Checked before Make, so a null pointer does not leave a parser record that the caller has no
  // handle to dispose of.
  if (!Required(parser, "NewParser")) return kSPBadParameterError;
  *parser = H().Make<_AIStyleParser>();
  return kSPNoError;
}

AIErr DisposeParser(AIStyleParser parser) {
  // The lookup by type comes before Dispose, so a handle that does not resolve to a parser is
  // turned away without disposing of anything.
  auto* record = H().Lookup<_AIStyleParser>(parser, "DisposeParser");
  if (!record) return kSPBadHandleError;
  H().Dispose(record);
  return kSPNoError;
}

const AIArtStyleParserSuite kArtStyleParser = {NewParser, DisposeParser};

// ---- annotators

AIErr AddAnnotator(SPPluginRef self, const char* name, AIAnnotatorHandle* annotator) {
  // Both pointers are checked before the output is cleared, and the name before it is used for the
  // record and the log line.
  if (!Required(annotator, "AddAnnotator") || !Required(name, "AddAnnotator")) return kSPBadParameterError;
  *annotator = nullptr;
  // The plug-in reference is checked before Add, so a refused reference registers no annotator and
  // the caller's handle stays null.
  if (!H().Plugin().Check(self, "AddAnnotator")) return kSPBadHandleError;
  *annotator = H().Annotators().Add(name);
  H().Log(std::string("addAnnotator ") + name);
  return kSPNoError;
}

AIErr SetAnnotatorActive(AIAnnotatorHandle annotator, AIBoolean active) {
  auto* record = H().Lookup<_AIAnnotator>(annotator, "SetAnnotatorActive");
  if (!record) return kSPBadHandleError;
  record->active = active != 0;
  // Logged on each successful call, even when the state is the one the annotator already had.
  H().Log("setAnnotatorActive " + record->name + (record->active ? " on" : " off"));
  return kSPNoError;
}

AIErr GetAnnotatorActive(AIAnnotatorHandle annotator, AIBoolean* active) {
  auto* record = H().Lookup<_AIAnnotator>(annotator, "GetAnnotatorActive");
  if (!record) return kSPBadHandleError;
  // Checked after the handle, so a bad handle is the error reported when both arguments are wrong.
  if (!Required(active, "GetAnnotatorActive")) return kSPBadParameterError;
  *active = record->active;
  return kSPNoError;
}

const AIAnnotatorSuite kAnnotator = {AddAnnotator, SetAnnotatorActive, GetAnnotatorActive};

// ---- drawers: valid during an "AI Draw" message only

template <class Body>
AIErr WithDrawer(AIAnnotatorDrawer* drawer, const char* function, Body body) {
  // The drawer is looked up again on each call instead of being used directly, since a plug-in may
  // keep the pointer beyond the message it came with. The body runs only with a record that was
  // found.
  auto* record = H().Lookup<_AIAnnotatorDrawer>(drawer, function);
  if (!record) return kSPBadHandleError;
  return body(record);
}

AIErr GetOpacity(AIAnnotatorDrawer* drawer, AIReal* opacity) {
  return WithDrawer(drawer, "Drawer GetOpacity", [&](_AIAnnotatorDrawer* d) {
    // The drawer getters check their output inside the body, so an invalid drawer is reported
    // before a null output.
    if (!Required(opacity, "Drawer GetOpacity")) return kSPBadParameterError;
    *opacity = d->opacity;
    return kSPNoError;
  });
}

AIErr SetOpacity(AIAnnotatorDrawer* drawer, AIReal opacity) {
  return WithDrawer(drawer, "Drawer SetOpacity", [&](_AIAnnotatorDrawer* d) {
    // Out-of-range opacity is pulled to the nearest limit and still succeeds: 1.5 becomes 1 and
    // -0.2 becomes 0. A plug-in that reads it back may therefore see another number than it set.
    d->opacity = std::clamp(opacity, 0.0, 1.0);
    return kSPNoError;
  });
}

AIErr GetLineWidth(AIAnnotatorDrawer* drawer, AIReal* width) {
  return WithDrawer(drawer, "Drawer GetLineWidth", [&](_AIAnnotatorDrawer* d) {
    if (!Required(width, "Drawer GetLineWidth")) return kSPBadParameterError;
    *width = d->lineWidth;
    return kSPNoError;
  });
}

AIErr SetLineWidth(AIAnnotatorDrawer* drawer, AIReal width) {
  return WithDrawer(drawer, "Drawer SetLineWidth", [&](_AIAnnotatorDrawer* d) {
    // Unlike opacity, a bad width is refused and the old one kept. The negated test catches NaN as
    // well as negative widths; 0 is allowed.
    if (!(width >= 0)) return kSPBadParameterError;
    d->lineWidth = width;
    return kSPNoError;
  });
}

AIErr GetColor(AIAnnotatorDrawer* drawer, AIRGBColor* color) {
  return WithDrawer(drawer, "Drawer GetColor", [&](_AIAnnotatorDrawer* d) {
    if (!Required(color, "Drawer GetColor")) return kSPBadParameterError;
    *color = d->color;
    return kSPNoError;
  });
}

AIErr SetColor(AIAnnotatorDrawer* drawer, AIRGBColor color) {
  return WithDrawer(drawer, "Drawer SetColor", [&](_AIAnnotatorDrawer* d) {
    // The color arrives by value, so there is no pointer to check and the drawer keeps its own
    // copy.
    d->color = color;
    return kSPNoError;
  });
}

AIErr GetBooleanSetting(AIAnnotatorDrawer* drawer, int32_t setting, AIBoolean* value) {
  return WithDrawer(drawer, "Drawer GetBooleanSetting", [&](_AIAnnotatorDrawer* d) {
    if (!Required(value, "Drawer GetBooleanSetting")) return kSPBadParameterError;
    // Anti-aliasing is the one setting known here; another number is refused and the caller's
    // value stays unwritten. SetBooleanSetting applies the same test.
    if (setting != kAIAntiAliasSetting) return kSPBadParameterError;
    *value = d->antiAlias;
    return kSPNoError;
  });
}

AIErr SetBooleanSetting(AIAnnotatorDrawer* drawer, int32_t setting, AIBoolean value) {
  return WithDrawer(drawer, "Drawer SetBooleanSetting", [&](_AIAnnotatorDrawer* d) {
    // Tested before the assignment, so an unknown setting cannot change anti-aliasing by accident.
    if (setting != kAIAntiAliasSetting) return kSPBadParameterError;
    d->antiAlias = value != 0;
    return kSPNoError;
  });
}

AIErr GetLineDashed(AIAnnotatorDrawer* drawer, AIBoolean* dashed) {
  return WithDrawer(drawer, "Drawer GetLineDashed", [&](_AIAnnotatorDrawer* d) {
    if (!Required(dashed, "Drawer GetLineDashed")) return kSPBadParameterError;
    *dashed = d->dashed;
    return kSPNoError;
  });
}

AIErr SetLineDashed(AIAnnotatorDrawer* drawer, AIBoolean dashed) {
  return WithDrawer(drawer, "Drawer SetLineDashed", [&](_AIAnnotatorDrawer* d) {
    // Only on or off is kept: a nonzero value means dashed, and no dash lengths are taken.
    d->dashed = dashed != 0;
    return kSPNoError;
  });
}

// Positional, with each getter followed by its setter. Several pairs differ only in name and share
// a signature, so swapping GetOpacity and GetLineWidth, for example, would still compile.
const AIAnnotatorDrawerSuite kAnnotatorDrawer = {GetOpacity,        SetOpacity,
                                                 GetLineWidth,      SetLineWidth,
                                                 GetColor,          SetColor,
                                                 GetBooleanSetting, SetBooleanSetting,
                                                 GetLineDashed,     SetLineDashed};

}  // namespace

// Defined outside the unnamed namespace so that other source files can link to it.
// MdMemoryNewHandle allocates through it too, so both kinds of caller draw on the one block store
// that MdMemoryDisposeHandle and MdMemoryGetSize consult.
void* NewMemoryHandle(size_t size) { return H().Blocks().NewHandle(size); }

// The rows hold pointers to the constant tables above, which live as long as the program, so the
// returned vector may be copied or dropped freely. A table added to this file needs a row here to
// be listed.
std::vector<SuiteRow> SupportSuiteRows() {
  return {
      {kAIRealMathSuite, &kRealMath},
      {kAIMdMemorySuite, &kMdMemory},
      {kAIArtStyleParserSuite, &kArtStyleParser},
      {kAIAnnotatorSuite, &kAnnotator},
      {kAIAnnotatorDrawerSuite, &kAnnotatorDrawer},
  };
}

}  // namespace kerbix_host
