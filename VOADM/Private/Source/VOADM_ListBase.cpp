/*
 * Deletes a list entry while its widget's signals are blocked; null is ignored.
 */
#include "VOADM_ListBase.h"

#include <QSignalBlocker>

namespace qVOADM {

void VOADM_ListBase::RemoveEntry(VOADM_ListEntryBase* entry) {
  if (!entry) return;
  QSignalBlocker blocker(GetWidget());
  delete entry;
}

}  // namespace qVOADM
