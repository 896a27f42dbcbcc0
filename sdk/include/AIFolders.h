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
  // The system's folder for data that every user of the machine shares.
  kAISharedUserDataFolderType = 38
};

typedef struct AIFoldersSuite {
  // Sets path to the folder of that type; create makes it when missing. kSPNotFoundError when
  // the system has no such folder, or it is missing and not to be made.
  AIErr (*FindFolder)(AIFolderType type, AIBoolean create, AIFilePathRef path);
} AIFoldersSuite;

#ifdef __cplusplus
}
#endif
