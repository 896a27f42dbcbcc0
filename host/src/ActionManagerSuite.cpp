// "AI Action Manager Suite": parameter blocks of the host's actions.
#include <map>

#include "AIActionManager.h"
#include "DocumentSuiteHelpers.h"

// One parameter block: a UTF-8 text for each key. Deriving from HostObject lets the host make it,
// look it up by its handle and dispose of it.
struct _AIActionParamValue : kerbix_host::HostObject {
  std::map<ActionParamKeyID, std::string> texts;
};

namespace kerbix_host {
namespace {

AIErr AINewActionParamValue(AIActionParamValueRef* value) {
  if (!Required(value, "AINewActionParamValue")) return kSPBadParameterError;
  *value = H().Make<_AIActionParamValue>();
  return kSPNoError;
}

AIErr AIDeleteActionParamValue(AIActionParamValueRef value) {
  // The handle goes through Lookup before use, as in the get and set calls; null from it becomes
  // kSPBadHandleError.
  auto* record = H().Lookup<_AIActionParamValue>(value, "AIDeleteActionParamValue");
  if (!record) return kSPBadHandleError;
  H().Dispose(record);
  return kSPNoError;
}

AIErr AIActionGetStringUS(AIActionParamValueRef value, ActionParamKeyID key, AIUnicodeStringRef text) {
  auto* record = H().Lookup<_AIActionParamValue>(value, "AIActionGetStringUS");
  if (!record) return kSPBadHandleError;
  auto it = record->texts.find(key);
  // A key never set is reported as not found and text is left unwritten, while a key set to an
  // empty text is found.
  if (it == record->texts.end()) return kSPNotFoundError;
  return WriteString(text, "AIActionGetStringUS", it->second) ? kSPNoError : kSPBadHandleError;
}

AIErr AIActionSetStringUS(AIActionParamValueRef value, ActionParamKeyID key, AIUnicodeStringRef text) {
  auto* record = H().Lookup<_AIActionParamValue>(value, "AIActionSetStringUS");
  if (!record) return kSPBadHandleError;
  std::string utf8;
  // Reading into a local first means a failed read neither changes the stored text nor leaves an
  // empty entry under the key.
  if (!ReadString(text, "AIActionSetStringUS", utf8)) return kSPBadHandleError;
  record->texts[key] = utf8;
  return kSPNoError;
}

// Filled by position, so the order must follow the suite structure's members.
const AIActionManagerSuite kActionManager = {AINewActionParamValue, AIDeleteActionParamValue, AIActionGetStringUS,
                                             AIActionSetStringUS};

}  // namespace

void RegisterActionManagerSuite() { Host::RegisterSuiteProvider(kAIActionManagerSuite, &kActionManager); }

}  // namespace kerbix_host
