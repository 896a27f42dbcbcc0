/*
 * Forwards artboard work to the host's suite and throws ai::Error when a call made through Check
 * fails. Constructors obtain a host reference and destructors give it back. To read an artboard,
 * GetArtboardProperties fills an existing properties object, which the getters then query; to add
 * one, a filled object goes to AddNew.
 */
#include "ai/ArtboardList.h"

#include "SuitePointers.h"

namespace ai {
namespace {

void Check(AIErr err) {
  if (err != kSPNoError) throw Error(err);
}

AIArtboardSuite* Suite() {
  if (!sAIArtboard) throw Error(kSPSuiteNotFoundError);
  return sAIArtboard;
}

}  // namespace

ArtboardProperties::ArtboardProperties() { Check(Suite()->Init(&ref_)); }

// Tests the suite pointer itself instead of calling Suite(), since an exception leaving a
// destructor ends the process. The result of Dispose is dropped for the same reason.
ArtboardProperties::~ArtboardProperties() {
  if (ref_ && sAIArtboard) sAIArtboard->Dispose(ref_);
}

AIRealRect ArtboardProperties::GetPosition() const {
  AIRealRect position{};
  Check(Suite()->GetPosition(ref_, &position));
  return position;
}

void ArtboardProperties::SetPosition(const AIRealRect& position) { Check(Suite()->SetPosition(ref_, &position)); }

UnicodeString ArtboardProperties::GetName() const {
  // ref() passes on the reference the string already holds, and the host writes the name through
  // it.
  UnicodeString name("");
  Check(Suite()->GetName(ref_, name.ref()));
  return name;
}

void ArtboardProperties::SetName(const UnicodeString& name) { Check(Suite()->SetName(ref_, name.ref())); }

AIRealPoint ArtboardProperties::GetRulerOrigin() const {
  AIRealPoint origin{};
  Check(Suite()->GetRulerOrigin(ref_, &origin));
  return origin;
}

ArtboardList::ArtboardList() { Check(Suite()->GetArtboardList(&ref_)); }

ArtboardList::~ArtboardList() {
  if (ref_ && sAIArtboard) sAIArtboard->ReleaseArtboardList(ref_);
}

int32_t ArtboardList::GetCount() const {
  int32_t count = 0;
  Check(Suite()->GetCount(ref_, &count));
  return count;
}

int32_t ArtboardList::GetActive() const {
  int32_t index = 0;
  Check(Suite()->GetActive(ref_, &index));
  return index;
}

void ArtboardList::SetActive(int32_t index) { Check(Suite()->SetActive(ref_, index)); }

void ArtboardList::GetArtboardProperties(int32_t index, ArtboardProperties& properties) const {
  Check(Suite()->GetArtboardProperties(ref_, index, properties.ref()));
}

int32_t ArtboardList::AddNew(const ArtboardProperties& properties) {
  // The -1 never stands for failure to the caller: a failed call throws before the return.
  int32_t index = -1;
  Check(Suite()->AddNew(ref_, properties.ref(), &index));
  return index;
}

}  // namespace ai
