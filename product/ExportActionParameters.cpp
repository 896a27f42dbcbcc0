/*
 * Owns one host action parameter set through fValue: the constructor obtains it with Fresh(), the
 * setters add values under keys, and Play() hands the set to the host with the action's name.
 * Without a set, the setters and Play() answer kSPBadParameterError.
 */
#include "ExportActionParameters.h"

#include "Qel_AIUtilities.h"
#include "SuitePointers.h"

ExportActionParameters::ExportActionParameters() { Fresh(); }

ExportActionParameters::~ExportActionParameters() {
  if (fValue && sAIActionManager) sAIActionManager->AIDeleteActionParamValue(fValue);
}

bool ExportActionParameters::Fresh() {
  if (!sAIActionManager) return false;
  if (fValue) sAIActionManager->AIDeleteActionParamValue(fValue);
  fValue = nullptr;
  // A failed creation is forced back to null, so that neither the next Fresh() nor the destructor
  // disposes a value that was not made.
  if (sAIActionManager->AINewActionParamValue(&fValue) != kSPNoError) fValue = nullptr;
  return fValue != nullptr;
}

AIErr ExportActionParameters::SetText(ActionParamKeyID key, const std::string& text) {
  if (!fValue) return kSPBadParameterError;
  return Qel_AIUtilities::AIActionSetString(fValue, key, text.c_str());
}

AIErr ExportActionParameters::SetBoolean(ActionParamKeyID key, bool flag) {
  if (!fValue || !sAIActionManager) return kSPBadParameterError;
  return sAIActionManager->AIActionSetBoolean(fValue, key, flag);
}

AIErr ExportActionParameters::SetInteger(ActionParamKeyID key, int32_t number) {
  if (!fValue || !sAIActionManager) return kSPBadParameterError;
  return sAIActionManager->AIActionSetInteger(fValue, key, number);
}

AIErr ExportActionParameters::Play(const char* action) {
  if (!fValue || !sAIActionManager) return kSPBadParameterError;
  // Nothing here empties the set after playing; call Fresh() before an action that must not see
  // these values.
  return sAIActionManager->PlayActionEvent(action, kActionDialogNone, fValue);
}
