#include "Qel_AIUtilities.h"

#include <cstring>
#include <string>

#include "FSUtils.h"
#include "FileReferences.h"
#include "FrameworkErrors.h"
#include "SPPlugins.h"
#include "SuitePointers.h"

AIErr Qel_AIUtilities::GetUTF8PathFromAIPath(ai::FilePath const& path, char* buffer, size_t size) {
  if (!buffer || size == 0) return kQelBufferTooSmallErr;
  std::string text;
  try {
    text = path.GetFullPathUTF8();
  } catch (const ai::Error& e) {
    return e.code();
  }
  if (text.size() + 1 > size) return kQelBufferTooSmallErr;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

AIErr Qel_AIUtilities::GetPluginFileSpecification(SPPluginRef plugin, char* buffer, size_t size) {
  if (!sSPPlugins || !sAIFilePath) return kSPSuiteNotFoundError;
  SPPlatformFileSpecification spec;
  std::memset(&spec, 0, sizeof spec);
  AIErr err = sSPPlugins->GetPluginFileSpecification(plugin, &spec);
  if (err != kSPNoError) return err;
  try {
    ai::FilePath path(spec);
    return GetUTF8PathFromAIPath(path, buffer, size);
  } catch (const ai::Error& e) {
    return e.code();
  }
}

std::string Qel_AIUtilities::GetSharedUserFolder() {
  FSRef folder;
  if (platform::FindFolder(platform::kLocalDomain, platform::kSharedUserDataFolderType, false, &folder) != kNoErr)
    return std::string();
  char path[4096];
  if (!FSUtils_FullPosixSpecFromFSRef(&folder, path, sizeof path)) return std::string();
  return std::string(path) + "/Orbane";
}

// The bundle's pictures are found through its picture index; until the index is read, no
// picture is found and tools show their one icon in both themes.
bool Qel_AIUtilities::HasDualPNGResource(SPPluginRef, int32_t) { return false; }
