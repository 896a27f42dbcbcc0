// "AI Document Suite", "AI Document List Suite", "AI Document View Suite" and "AI Artboard Suite".
#include <cmath>
#include <filesystem>

#include "AIArtboard.h"
#include "AIDocument.h"
#include "AIDocumentList.h"
#include <algorithm>
#include <string>

#include "AICommandManager.h"
#include "AIDocumentView.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/AppState.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/Document.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/PdfExport.h"
#include "kerbix/ScriptedUser.h"
#include "kerbix/SuiteFamilies.h"

struct _AIArtboardList : kerbix_host::HostObject {
  _AIDocument* document = nullptr;
};

struct _AIArtboardProperties : kerbix_host::HostObject {
  kerbix_host::Artboard artboard;
};

namespace kerbix_host {
namespace {

// Runs body on the current document.
template <class Body>
AIErr WithDocument(Body body) {
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  return body(doc);
}

// The same with a required pointer argument.
template <class Body>
AIErr WithDocument(const char* function, const void* out, Body body) {
  if (!Required(out, function)) return kSPBadParameterError;
  return WithDocument(body);
}

std::string NameOf(const _AIDocument* doc) {
  return doc->path.empty() ? doc->untitledName : std::filesystem::path(doc->path).filename().string();
}

// ---- document

AIErr GetDocument(AIDocumentHandle* document) {
  return WithDocument("GetDocument", document, [&](_AIDocument* doc) {
    *document = doc;
    return kSPNoError;
  });
}

AIErr GetDocumentFilePath(AIFilePathRef file) {
  return WithDocument("GetDocumentFilePath", file, [&](_AIDocument* doc) {
    auto* path = H().Lookup<_AIFilePath>(file, "GetDocumentFilePath");
    if (!path) return kSPBadHandleError;
    path->path = doc->path;
    return kSPNoError;
  });
}

AIErr GetDocumentFileName(AIUnicodeStringRef name) {
  return WithDocument("GetDocumentFileName", name, [&](_AIDocument* doc) {
    return WriteString(name, "GetDocumentFileName", NameOf(doc)) ? kSPNoError : kSPBadHandleError;
  });
}

AIErr GetDocumentFileNameNoExt(AIUnicodeStringRef name) {
  return WithDocument("GetDocumentFileNameNoExt", name, [&](_AIDocument* doc) {
    std::string text = doc->path.empty() ? doc->untitledName : std::filesystem::path(doc->path).stem().string();
    return WriteString(name, "GetDocumentFileNameNoExt", text) ? kSPNoError : kSPBadHandleError;
  });
}

AIErr GetDocumentModified(AIBoolean* modified) {
  return WithDocument("GetDocumentModified", modified, [&](_AIDocument* doc) {
    *modified = doc->modified;
    return kSPNoError;
  });
}

AIErr SetDocumentModified(AIBoolean modified) {
  // Only the flag: setting it is no change to the document's content.
  return WithDocument([&](_AIDocument* doc) {
    doc->modified = modified != 0;
    return kSPNoError;
  });
}

AIErr GetDocumentScale(AIReal* scale) {
  return WithDocument("GetDocumentScale", scale, [&](_AIDocument* doc) {
    *scale = doc->scale;
    return kSPNoError;
  });
}

AIErr GetDocumentRulerUnits(int16_t* units) {
  return WithDocument("GetDocumentRulerUnits", units, [&](_AIDocument* doc) {
    *units = doc->rulerUnits;
    return kSPNoError;
  });
}

AIErr GetDocumentSetup(AIDocumentSetup* setup) {
  return WithDocument("GetDocumentSetup", setup, [&](_AIDocument* doc) {
    setup->width = doc->width;
    setup->height = doc->height;
    return kSPNoError;
  });
}

AIErr GetDocumentRulerOrigin(AIRealPoint* origin) {
  return WithDocument("GetDocumentRulerOrigin", origin, [&](_AIDocument* doc) {
    *origin = doc->rulerOrigin;
    return kSPNoError;
  });
}

AIErr GetDocumentXAP(const char** xap) {
  return WithDocument("GetDocumentXAP", xap, [&](_AIDocument* doc) {
    *xap = doc->xmp.c_str();
    return kSPNoError;
  });
}

AIErr SetDocumentXAP(const char* xap) {
  return WithDocument("SetDocumentXAP", xap, [&](_AIDocument* doc) {
    std::string packet(xap);  // the caller's text may be the packet itself
    if (!IsValidUTF8(packet)) return kSPBadParameterError;
    if (packet != doc->xmp) {
      doc->xmp = std::move(packet);
      Changed(doc);
    }
    return kSPNoError;
  });
}

AIErr GetDictionaryOf(AIDictionaryRef* dictionary, bool recorded, const char* function) {
  return WithDocument(function, dictionary, [&](_AIDocument* doc) {
    _AIDictionary* dict = recorded ? doc->dictionary : doc->nonRecordedDictionary;
    ++dict->refs;
    *dictionary = dict;
    return kSPNoError;
  });
}

AIErr GetDictionary(AIDictionaryRef* dictionary) { return GetDictionaryOf(dictionary, true, "GetDictionary"); }

AIErr GetNonRecordedDictionary(AIDictionaryRef* dictionary) {
  return GetDictionaryOf(dictionary, false, "GetNonRecordedDictionary");
}

AIErr IsCloudAIDocument(AIBoolean* isCloud) {
  return WithDocument("IsCloudAIDocument", isCloud, [&](_AIDocument*) {
    *isCloud = false;
    return kSPNoError;
  });
}

const AIDocumentSuite kDocument = {GetDocument,          GetDocumentFilePath,
                                   GetDocumentFileName,  GetDocumentFileNameNoExt,
                                   GetDocumentModified,  SetDocumentModified,
                                   GetDocumentScale,     GetDocumentRulerUnits,
                                   GetDocumentSetup,     GetDocumentRulerOrigin,
                                   GetDocumentXAP,       SetDocumentXAP,
                                   GetDictionary,        GetNonRecordedDictionary,
                                   IsCloudAIDocument,    WriteDocumentWithOptions};

// ---- document list

AIErr Count(int32_t* count) {
  if (!Required(count, "DocumentList Count")) return kSPBadParameterError;
  *count = static_cast<int32_t>(H().Docs().All().size());
  return kSPNoError;
}

AIErr GetNthDocument(AIDocumentHandle* document, int32_t n) {
  if (!Required(document, "GetNthDocument")) return kSPBadParameterError;
  *document = nullptr;
  const auto& all = H().Docs().All();
  if (n < 0 || n >= static_cast<int32_t>(all.size())) return kSPBadParameterError;
  *document = all[static_cast<size_t>(n)];
  return kSPNoError;
}

bool ValidModel(AIColorModel model) {
  return model == kDocGrayColor || model == kDocRGBColor || model == kDocCMYKColor;
}

AIErr New(AIUnicodeStringRef title, AIColorModel colorModel, AIReal width, AIReal height, ActionDialogStatus,
          AIDocumentHandle* document) {
  if (!Required(document, "DocumentList New")) return kSPBadParameterError;
  *document = nullptr;
  std::string text;
  if (title && !ReadString(title, "DocumentList New", text)) return kSPBadHandleError;
  if (!Finite("DocumentList New", {width, height})) return kSPBadParameterError;
  if (!ValidModel(colorModel) || !(width > 0) || !(height > 0)) return kSPBadParameterError;
  if (!PageFitsCanvas(width, height, 1)) {
    H().Log("DocumentList New: the document is larger than " + CanvasText(1));
    return kSPBadParameterError;
  }
  *document = H().Docs().New(text, width, height, colorModel);
  return kSPNoError;
}

AIErr OpenFile(AIFilePathRef file, AIColorModel colorModel, AIDocumentHandle* document, bool toHistory,
               const char* function) {
  if (!Required(document, function)) return kSPBadParameterError;
  *document = nullptr;
  auto* path = H().Lookup<_AIFilePath>(file, function);
  if (!path) return kSPBadHandleError;
  if (!ValidModel(colorModel)) return kSPBadParameterError;
  std::string error;
  _AIDocument* doc = H().Docs().Open(path->path, &error);
  if (!doc) {
    H().Log("open-failed " + error);
    return kAIBadDocumentFileError;
  }
  if (toHistory) H().App().AddRecentFile(doc->path);
  *document = doc;
  return kSPNoError;
}

AIErr Open(AIFilePathRef file, AIColorModel colorModel, ActionDialogStatus, AIDocumentHandle* document) {
  return OpenFile(file, colorModel, document, true, "DocumentList Open");
}

AIErr OpenNoHistory(AIFilePathRef file, AIColorModel colorModel, ActionDialogStatus, AIDocumentHandle* document) {
  return OpenFile(file, colorModel, document, false, "DocumentList OpenNoHistory");
}

AIErr Close(AIDocumentHandle document) {
  auto* doc = H().Lookup<_AIDocument>(document, "DocumentList Close");
  if (!doc) return kSPBadHandleError;
  if (doc->modified) {
    Answer answer = H().User().NextAnswer("Save changes to the document \"" + NameOf(doc) + "\" before closing?", "no");
    if (answer.kind == "cancel") return FourCharCode("STOP");
    if (answer.kind == "yes") {
      std::string error;
      if (!H().Docs().Save(doc, &error)) {
        H().User().RecordAlert("error", error);
        return FourCharCode("STOP");
      }
    }
  }
  H().Docs().Close(doc);
  return kSPNoError;
}

AIErr Activate(AIDocumentHandle document, AIBoolean) {
  auto* doc = H().Lookup<_AIDocument>(document, "DocumentList Activate");
  if (!doc) return kSPBadHandleError;
  H().Docs().Activate(doc);
  return kSPNoError;
}

const AIDocumentListSuite kDocumentList = {Count, GetNthDocument, New, Open, OpenNoHistory, Close, Activate};

// ---- document view

// The view asked for, or the current document's when view is null.
_AIDocumentView* ViewOf(AIDocumentViewHandle view, const char* function, AIErr* err) {
  if (view) {
    _AIDocumentView* v = H().Lookup<_AIDocumentView>(view, function);
    *err = v ? kSPNoError : kSPBadHandleError;
    return v;
  }
  _AIDocument* doc = CurrentDocument(err);
  return doc ? doc->view : nullptr;
}

AIErr ArtworkPointToViewPoint(AIDocumentViewHandle view, const AIRealPoint* artworkPoint, AIPoint* viewPoint) {
  if (!Required(artworkPoint, "ArtworkPointToViewPoint") || !Required(viewPoint, "ArtworkPointToViewPoint"))
    return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocumentView* v = ViewOf(view, "ArtworkPointToViewPoint", &err);
  if (!v) return err;
  double x = (artworkPoint->h - v->center.h) * v->zoom + v->width / 2.0;
  double y = (v->center.v - artworkPoint->v) * v->zoom + v->height / 2.0;
  viewPoint->h = static_cast<int32_t>(std::lround(x));
  viewPoint->v = static_cast<int32_t>(std::lround(y));
  return kSPNoError;
}

AIErr GetDocumentViewCenter(AIDocumentViewHandle view, AIRealPoint* center) {
  if (!Required(center, "GetDocumentViewCenter")) return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocumentView* v = ViewOf(view, "GetDocumentViewCenter", &err);
  if (!v) return err;
  *center = v->center;
  return kSPNoError;
}

AIErr SetDocumentViewCenter(AIDocumentViewHandle view, const AIRealPoint* center) {
  if (!Required(center, "SetDocumentViewCenter")) return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocumentView* v = ViewOf(view, "SetDocumentViewCenter", &err);
  if (!v) return err;
  if (!Finite("SetDocumentViewCenter", *center)) return kSPBadParameterError;
  v->center = *center;
  return kSPNoError;
}

AIErr GetDocumentViewZoom(AIDocumentViewHandle view, AIReal* zoom) {
  if (!Required(zoom, "GetDocumentViewZoom")) return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocumentView* v = ViewOf(view, "GetDocumentViewZoom", &err);
  if (!v) return err;
  *zoom = v->zoom;
  return kSPNoError;
}

AIErr SetDocumentViewZoom(AIDocumentViewHandle view, AIReal zoom) {
  AIErr err = kSPNoError;
  _AIDocumentView* v = ViewOf(view, "SetDocumentViewZoom", &err);
  if (!v) return err;
  // A zoom can come from what the user typed: refused, but no misuse of the interface.
  if (!(zoom > 0) || !std::isfinite(zoom)) return kSPBadParameterError;
  v->zoom = zoom;
  return kSPNoError;
}

AIErr GetDocumentViewBounds(AIDocumentViewHandle view, AIRealRect* bounds) {
  if (!Required(bounds, "GetDocumentViewBounds")) return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocumentView* v = ViewOf(view, "GetDocumentViewBounds", &err);
  if (!v) return err;
  const double halfWidth = v->width / 2.0 / v->zoom, halfHeight = v->height / 2.0 / v->zoom;
  *bounds = AIRealRect{static_cast<AIReal>(v->center.h - halfWidth), static_cast<AIReal>(v->center.v + halfHeight),
                       static_cast<AIReal>(v->center.h + halfWidth), static_cast<AIReal>(v->center.v - halfHeight)};
  return kSPNoError;
}

// ---- command manager

constexpr int32_t kFitInCommandID = 1;

AIErr GetCommandIDFromName(const char* name, int32_t* commandID) {
  if (!Required(name, "GetCommandIDFromName") || !Required(commandID, "GetCommandIDFromName"))
    return kSPBadParameterError;
  if (std::string(name) != kAIFitInWindowCommand) return kSPBadParameterError;
  *commandID = kFitInCommandID;
  return kSPNoError;
}

// "fitin": the active artboard fills the window, its centre in the view's centre.
AIErr PerformCommand(int32_t commandID) {
  if (commandID != kFitInCommandID) {
    H().Violation("PerformCommand: unknown command " + std::to_string(commandID));
    return kSPBadParameterError;
  }
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  if (doc->activeArtboard < 0 || doc->activeArtboard >= static_cast<int32_t>(doc->artboards.size()))
    return kSPBadParameterError;
  const AIRealRect& r = doc->artboards[doc->activeArtboard].rect;
  _AIDocumentView* v = doc->view;
  v->center = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  double w = r.right - r.left, h = r.top - r.bottom;
  if (w > 0 && h > 0) v->zoom = std::min(v->width / w, v->height / h);
  H().Log("fitin " + doc->artboards[doc->activeArtboard].name);
  return kSPNoError;
}

const AICommandManagerSuite kCommandManager = {GetCommandIDFromName, PerformCommand};

const AIDocumentViewSuite kDocumentView = {ArtworkPointToViewPoint, GetDocumentViewCenter, SetDocumentViewCenter,
                                          GetDocumentViewZoom,     SetDocumentViewZoom,   GetDocumentViewBounds};

// ---- artboards

_AIArtboardList* ListOf(AIArtboardListRef list, const char* function) {
  auto* l = H().Lookup<_AIArtboardList>(list, function);
  if (!l) return nullptr;
  if (!l->document->alive) {
    H().Violation(std::string(function) + ": artboard list of a closed document");
    return nullptr;
  }
  return l;
}

_AIArtboardProperties* PropertiesOf(AIArtboardPropertiesRef properties, const char* function) {
  return H().Lookup<_AIArtboardProperties>(properties, function);
}

AIErr GetArtboardList(AIArtboardListRef* list) {
  return WithDocument("GetArtboardList", list, [&](_AIDocument* doc) {
    auto* l = H().Make<_AIArtboardList>();
    l->document = doc;
    *list = l;
    return kSPNoError;
  });
}

AIErr ReleaseArtboardList(AIArtboardListRef list) {
  auto* l = H().Lookup<_AIArtboardList>(list, "ReleaseArtboardList");
  if (!l) return kSPBadHandleError;
  H().Dispose(l);
  return kSPNoError;
}

AIErr GetCount(AIArtboardListRef list, int32_t* count) {
  _AIArtboardList* l = ListOf(list, "Artboard GetCount");
  if (!l) return kSPBadHandleError;
  if (!Required(count, "Artboard GetCount")) return kSPBadParameterError;
  *count = static_cast<int32_t>(l->document->artboards.size());
  return kSPNoError;
}

AIErr GetActive(AIArtboardListRef list, int32_t* index) {
  _AIArtboardList* l = ListOf(list, "Artboard GetActive");
  if (!l) return kSPBadHandleError;
  if (!Required(index, "Artboard GetActive")) return kSPBadParameterError;
  *index = l->document->activeArtboard;
  return kSPNoError;
}

AIErr SetActive(AIArtboardListRef list, int32_t index) {
  _AIArtboardList* l = ListOf(list, "Artboard SetActive");
  if (!l) return kSPBadHandleError;
  if (index < 0 || index >= static_cast<int32_t>(l->document->artboards.size())) return kSPBadParameterError;
  ActivateArtboard(l->document, index);
  return kSPNoError;
}

AIErr Init(AIArtboardPropertiesRef* properties) {
  if (!Required(properties, "Artboard Init")) return kSPBadParameterError;
  *properties = H().Make<_AIArtboardProperties>();
  return kSPNoError;
}

AIErr Dispose(AIArtboardPropertiesRef properties) {
  _AIArtboardProperties* p = PropertiesOf(properties, "Artboard Dispose");
  if (!p) return kSPBadHandleError;
  H().Dispose(p);
  return kSPNoError;
}

AIErr GetArtboardProperties(AIArtboardListRef list, int32_t index, AIArtboardPropertiesRef properties) {
  _AIArtboardList* l = ListOf(list, "GetArtboardProperties");
  _AIArtboardProperties* p = PropertiesOf(properties, "GetArtboardProperties");
  if (!l || !p) return kSPBadHandleError;
  const auto& boards = l->document->artboards;
  if (index < 0 || index >= static_cast<int32_t>(boards.size())) return kSPBadParameterError;
  p->artboard = boards[static_cast<size_t>(index)];
  return kSPNoError;
}

AIErr AddNew(AIArtboardListRef list, AIArtboardPropertiesRef properties, int32_t* index) {
  _AIArtboardList* l = ListOf(list, "Artboard AddNew");
  _AIArtboardProperties* p = PropertiesOf(properties, "Artboard AddNew");
  if (!l || !p) return kSPBadHandleError;
  if (IsEmptyRect(p->artboard.rect)) return kSPBadParameterError;
  if (!InCanvas(l->document, p->artboard.rect)) {
    H().Log("Artboard AddNew: the artboard reaches beyond " + CanvasText(l->document->scale));
    return kSPBadParameterError;
  }
  AddArtboard(l->document, p->artboard.rect, p->artboard.name);
  l->document->artboards.back().rulerOrigin = p->artboard.rulerOrigin;
  if (index) *index = static_cast<int32_t>(l->document->artboards.size()) - 1;
  return kSPNoError;
}

AIErr GetPosition(AIArtboardPropertiesRef properties, AIRealRect* position) {
  _AIArtboardProperties* p = PropertiesOf(properties, "Artboard GetPosition");
  if (!p) return kSPBadHandleError;
  if (!Required(position, "Artboard GetPosition")) return kSPBadParameterError;
  *position = p->artboard.rect;
  return kSPNoError;
}

AIErr SetPosition(AIArtboardPropertiesRef properties, const AIRealRect* position) {
  _AIArtboardProperties* p = PropertiesOf(properties, "Artboard SetPosition");
  if (!p) return kSPBadHandleError;
  if (!Required(position, "Artboard SetPosition")) return kSPBadParameterError;
  if (!Finite("Artboard SetPosition", *position)) return kSPBadParameterError;
  p->artboard.rect = *position;
  return kSPNoError;
}

AIErr GetName(AIArtboardPropertiesRef properties, AIUnicodeStringRef name) {
  _AIArtboardProperties* p = PropertiesOf(properties, "Artboard GetName");
  if (!p) return kSPBadHandleError;
  return WriteString(name, "Artboard GetName", p->artboard.name) ? kSPNoError : kSPBadHandleError;
}

AIErr SetName(AIArtboardPropertiesRef properties, AIUnicodeStringRef name) {
  _AIArtboardProperties* p = PropertiesOf(properties, "Artboard SetName");
  if (!p) return kSPBadHandleError;
  return ReadString(name, "Artboard SetName", p->artboard.name) ? kSPNoError : kSPBadHandleError;
}

AIErr GetRulerOrigin(AIArtboardPropertiesRef properties, AIRealPoint* origin) {
  _AIArtboardProperties* p = PropertiesOf(properties, "Artboard GetRulerOrigin");
  if (!p) return kSPBadHandleError;
  if (!Required(origin, "Artboard GetRulerOrigin")) return kSPBadParameterError;
  *origin = p->artboard.rulerOrigin;
  return kSPNoError;
}

AIErr Update(AIArtboardListRef list, int32_t index, AIArtboardPropertiesRef properties) {
  _AIArtboardList* l = ListOf(list, "Artboard Update");
  _AIArtboardProperties* p = PropertiesOf(properties, "Artboard Update");
  if (!l || !p) return kSPBadHandleError;
  auto& boards = l->document->artboards;
  if (index < 0 || index >= static_cast<int32_t>(boards.size()) || IsEmptyRect(p->artboard.rect))
    return kSPBadParameterError;
  if (!InCanvas(l->document, p->artboard.rect)) {
    H().Log("Artboard Update: the artboard reaches beyond " + CanvasText(l->document->scale));
    return kSPBadParameterError;
  }
  boards[static_cast<size_t>(index)] = p->artboard;
  Changed(l->document);
  return kSPNoError;
}

const AIArtboardSuite kArtboard = {GetArtboardList, ReleaseArtboardList,   GetCount,    GetActive, SetActive,
                                   Init,            Dispose,               GetArtboardProperties,
                                   AddNew,          GetPosition,           SetPosition, GetName,   SetName,
                                   GetRulerOrigin,  Update};

}  // namespace

std::vector<SuiteRow> DocumentSuiteRows() {
  return {
      {kAIDocumentSuite, &kDocument},
      {kAIDocumentListSuite, &kDocumentList},
      {kAIDocumentViewSuite, &kDocumentView},
      {kAIArtboardSuite, &kArtboard},
      {kAICommandManagerSuite, &kCommandManager},
  };
}

}  // namespace kerbix_host
