// The host's functions the PDF writer's module calls, under their own names: each passes the call
// on to the host's own, whose address the host handed the module (PdfWriterModule.h).
#include "PdfWriterModule.h"
#include "TextOutline.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host {
namespace pdf {

const WriterImports* gImports = nullptr;

}  // namespace pdf

AIRealRect ArtBounds(const _AIArt* art, const AIRealMatrix* matrix, int32_t flags) {
  return pdf::gImports->artBounds(art, matrix, flags);
}
std::string ArtName(const _AIArt* art, bool* isDefault) { return pdf::gImports->artName(art, isDefault); }
AIRealRect EmptyRect() { return pdf::gImports->emptyRect(); }
AIRealRect UnionRect(const AIRealRect& a, const AIRealRect& b) { return pdf::gImports->unionRect(a, b); }
bool IntersectRect(const AIRealRect& a, const AIRealRect& b, AIRealRect* result) {
  return pdf::gImports->intersectRect(a, b, result);
}
std::vector<_AILayer*> LayersInPreorder(const _AIDocument* document) {
  return pdf::gImports->layersInPreorder(document);
}
bool TextFrameOutline(const _AIArt& frame, QPainterPath* outline, std::string* problem) {
  return pdf::gImports->textFrameOutline(frame, outline, problem);
}

}  // namespace kerbix_host
