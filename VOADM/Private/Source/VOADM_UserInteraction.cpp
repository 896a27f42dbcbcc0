/*
 * Reads and sets whether the host may interact with the user, through a suite pointer fetched on
 * first use. Without the suite, the query answers false and the setter changes nothing.
 */
#include "VOADM_UserInteraction.h"

#include "ASUserInteraction.h"
#include "SPBasic.h"
#include "SuitePointers.h"

namespace qVOADM {
namespace {

constexpr int32_t kUserInteractionVersion = 4;

// Acquired on first use and kept; a failed acquisition is tried again next time.
ASUserInteractionSuite* Suite() {
  static ASUserInteractionSuite* suite = nullptr;
  if (!suite && sSPBasic && sSPBasic->AcquireSuite) {
    const void* table = nullptr;
    if (sSPBasic->AcquireSuite(kASUserInteractionSuite, kUserInteractionVersion, &table) == kSPNoError && table)
      suite = static_cast<ASUserInteractionSuite*>(const_cast<void*>(table));
  }
  return suite;
}

}  // namespace

bool VOADM_InteractWithUser() {
  ASUserInteractionSuite* suite = Suite();
  return suite && suite->InteractWithUser() != 0;
}

bool VOADM_SetInteractWithUser(bool interact) {
  // Read before the change and returned, so that a caller can put the earlier setting back later.
  bool before = VOADM_InteractWithUser();
  if (ASUserInteractionSuite* suite = Suite())
    suite->SetInteractionAllowed(interact ? kASInteractWithAll : kASInteractWithNone);
  return before;
}

}  // namespace qVOADM
