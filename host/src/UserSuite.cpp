// "AI User Suite": the plug-in's cursor pictures.
#include "AIUser.h"
#include "HostObjects.h"

namespace kerbix_host {
namespace {

Host& H() { return *Host::Current(); }

AIErr CreateCursorResourceMgr(SPPluginRef plugin, AICursorResourceMgr* manager) {
  if (!manager) {
    H().Violation("CreateCursorResourceMgr: null argument");
    return kSPBadParameterError;
  }
  *manager = nullptr;
  // The handle is null by now, so a refused plug-in does not keep an old one.
  if (!H().CheckPlugin(plugin, "CreateCursorResourceMgr")) return kSPBadHandleError;
  *manager = H().Make<_AICursor>();
  return kSPNoError;
}

AIErr SetCursor(int32_t resourceID, AICursorResourceMgr manager) {
  if (!H().Lookup<_AICursor>(manager, "SetCursor")) return kSPBadHandleError;
  // Only a change is logged, so setting the same picture at each cursor move does not fill the
  // log. The comparison has to come before the new id is stored.
  if (resourceID != H().CursorID()) H().Log("setCursor " + std::to_string(resourceID));
  H().SetCursorID(resourceID);
  return kSPNoError;
}

AIErr DisposeCursorResourceMgr(AICursorResourceMgr manager) {
  auto* record = H().Lookup<_AICursor>(manager, "DisposeCursorResourceMgr");
  if (!record) return kSPBadHandleError;
  H().Dispose(record);
  // The id is kept by the host, not by the manager, so it has to be reset separately.
  H().SetCursorID(0);
  return kSPNoError;
}

const AIUserSuite kUser = {CreateCursorResourceMgr, SetCursor, DisposeCursorResourceMgr};

}  // namespace

void RegisterUserSuite() { Host::RegisterSuiteProvider(kAIUserSuite, &kUser); }

}  // namespace kerbix_host
