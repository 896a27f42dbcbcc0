// "AI Hit Test Suite": the hit rules of kerbix/HitTest.h through the document's spatial index.
#include "AIHitTest.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/HitTest.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {
namespace {

AIErr HitTest(AIArtHandle art, const AIRealPoint* point, int32_t request, AIHitRef* hit) {
  if (!Required(point, "HitTest") || !Required(hit, "HitTest")) return kSPBadParameterError;
  *hit = nullptr;
  if (request != kAllHitRequest) return kSPBadParameterError;
  if (!Finite("HitTest", *point)) return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  _AIArt* found = nullptr;
  if (art) {
    _AIArt* a = InCurrent<_AIArt>(art, "HitTest");
    if (!a) return kSPBadHandleError;
    found = HitByIndex(doc, a, *point);
  } else {
    found = HitByIndex(doc, nullptr, *point);
  }
  *hit = H().Docs().Hits().Add(found);
  return kSPNoError;
}

AIBoolean IsHit(AIHitRef hit) {
  _AIArt* art = nullptr;
  return H().Docs().Hits().Find(hit, "IsHit", &art) && art;
}

AIArtHandle GetHitArt(AIHitRef hit) {
  _AIArt* art = nullptr;
  return H().Docs().Hits().Find(hit, "GetHitArt", &art) ? art : nullptr;
}

void Release(AIHitRef hit) { H().Docs().Hits().Release(hit, "Release"); }

const AIHitTestSuite kHitTest = {HitTest, IsHit, GetHitArt, Release};

}  // namespace

std::vector<SuiteRow> HitTestSuiteRows() { return {{kAIHitTestSuite, &kHitTest}}; }

}  // namespace kerbix_host
