// "AI Folders Suite": the host's well-known folders.
#pragma once
#include "AIFilePath.h"

#define kAIFoldersSuite "AI Folders Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t AIFolderType;
enum {
  kAIPluginsFolderType = 1,
  kAIApplicationFolderType = 24,
  // The system's folder of data shared by the users (kerbix-host --shared-folder).
  kAISharedUserDataFolderType = 38
};

// Files the host keeps.
typedef int32_t AIFileType;
enum {
  // The preferences file (kerbix-host --prefs); kSPNotFoundError when the host keeps none.
  kAIPrefFileType = 1
};

typedef struct AIFoldersSuite {
  // Sets path to the folder of that type; create makes it when missing. kSPNotFoundError when
  // the system has no such folder, or it is missing and not to be made.
  // Host: path checked; an unknown type answers kSPBadParameterError.
  AIErr (*FindFolder)(AIFolderType type, AIBoolean create, AIFilePathRef path);
  // Sets file to the host's file of that type.
  // Host: file checked; a type but kAIPrefFileType answers kSPBadParameterError.
  AIErr (*GetFileName)(AIFileType type, AIFilePathRef file);
} AIFoldersSuite;

#ifdef __cplusplus
}
#endif
