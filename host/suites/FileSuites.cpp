// "AI File Path Suite", "AI Folders Suite" and "AI Unicode String Suite".
#include <filesystem>

#include "AIFilePath.h"
#include "AIFolders.h"
#include "AIUnicodeString.h"
#include "SuiteChecks.h"
#include "SuiteRecords.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/PluginReference.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/SuiteRegistry.h"

namespace kerbix_host {

namespace {

// ---- file paths

AIErr NewFilePath(AIFilePathRef* path) {
  if (!Required(path, "NewFilePath")) return kSPBadParameterError;
  *path = H().Make<_AIFilePath>();
  return kSPNoError;
}

AIErr DeleteFilePath(AIFilePathRef path) {
  auto* record = H().Lookup<_AIFilePath>(path, "DeleteFilePath");
  if (!record) return kSPBadHandleError;
  H().Dispose(record);
  return kSPNoError;
}

AIErr CopyFilePath(AIFilePathRef dst, AIFilePathRef src) {
  auto* to = H().Lookup<_AIFilePath>(dst, "FilePath Copy");
  auto* from = H().Lookup<_AIFilePath>(src, "FilePath Copy");
  if (!to || !from) return kSPBadHandleError;
  to->path = from->path;
  return kSPNoError;
}

AIErr SetFromUTF8(AIFilePathRef path, const char* text) {
  auto* record = H().Lookup<_AIFilePath>(path, "SetFromUTF8");
  if (!record) return kSPBadHandleError;
  if (!Required(text, "SetFromUTF8")) return kSPBadParameterError;
  record->path = text;
  return kSPNoError;
}

AIErr SetFromPlatformFile(AIFilePathRef path, const SPPlatformFileReference* platformFile) {
  auto* record = H().Lookup<_AIFilePath>(path, "SetFromPlatformFile");
  if (!record) return kSPBadHandleError;
  if (!Required(platformFile, "SetFromPlatformFile")) return kSPBadParameterError;
  size_t n = 0;
  while (n < sizeof platformFile->path && platformFile->path[n] != '\0') ++n;
  if (n == sizeof platformFile->path) {
    H().Violation("SetFromPlatformFile: path without terminating zero");
    return kSPBadParameterError;
  }
  record->path.assign(platformFile->path, n);
  return kSPNoError;
}

AIErr GetFullPathUTF8(AIFilePathRef path, char* buffer, size_t size, size_t* needed) {
  auto* record = H().Lookup<_AIFilePath>(path, "GetFullPathUTF8");
  if (!record) return kSPBadHandleError;
  return CopyOut(record->path, buffer, size, needed);
}

AIErr IsEmpty(AIFilePathRef path, AIBoolean* empty) {
  auto* record = H().Lookup<_AIFilePath>(path, "IsEmpty");
  if (!record) return kSPBadHandleError;
  if (!Required(empty, "IsEmpty")) return kSPBadParameterError;
  *empty = record->path.empty();
  return kSPNoError;
}

const AIFilePathSuite kFilePath = {NewFilePath,         DeleteFilePath,  CopyFilePath, SetFromUTF8,
                                   SetFromPlatformFile, GetFullPathUTF8, IsEmpty};

// ---- folders

AIErr FindFolder(AIFolderType type, AIBoolean create, AIFilePathRef path) {
  auto* record = H().Lookup<_AIFilePath>(path, "FindFolder");
  if (!record) return kSPBadHandleError;
  std::string folder;
  switch (type) {
    case kAIPluginsFolderType:
      folder = std::filesystem::path(H().Plugin().BundlePath()).parent_path().string();
      break;
    case kAIApplicationFolderType:
      folder = H().Setup().applicationFolder;
      break;
    case kAISharedUserDataFolderType: {
      // The system's own folder: missing unless it is to be made.
      folder = H().Setup().sharedFolder;
      std::error_code ec;
      if (folder.empty() || (!create && !std::filesystem::is_directory(folder, ec))) return kSPNotFoundError;
      break;
    }
    default:
      return kSPBadParameterError;
  }
  if (create && !folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  record->path = folder;
  return kSPNoError;
}

AIErr GetFileName(AIFileType type, AIFilePathRef file) {
  auto* record = H().Lookup<_AIFilePath>(file, "GetFileName");
  if (!record) return kSPBadHandleError;
  if (type != kAIPrefFileType) return kSPBadParameterError;
  if (H().Setup().preferencesFile.empty()) return kSPNotFoundError;
  record->path = H().Setup().preferencesFile;
  return kSPNoError;
}

const AIFoldersSuite kFolders = {FindFolder, GetFileName};

// ---- Unicode strings

size_t Utf16Length(const std::string& utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    units += n == 4 ? 2 : 1;
    i += n;
  }
  return units;
}

std::string Utf16ToUtf8(const uint16_t* text, size_t length) {
  std::string out;
  for (size_t i = 0; i < length; ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

AIErr InitializeUTF8(AIUnicodeStringRef* string, const char* text, size_t length) {
  if (!Required(string, "InitializeUTF8")) return kSPBadParameterError;
  if (!text && length > 0) {
    H().Violation("InitializeUTF8: null text of length " + std::to_string(length));
    return kSPBadParameterError;
  }
  auto* record = H().Make<_AIUnicodeString>();
  if (text) record->utf8.assign(text, length);
  *string = record;
  return kSPNoError;
}

AIErr InitializeUTF16(AIUnicodeStringRef* string, const uint16_t* text, size_t length) {
  if (!Required(string, "InitializeUTF16")) return kSPBadParameterError;
  if (!text && length > 0) {
    H().Violation("InitializeUTF16: null text of length " + std::to_string(length));
    return kSPBadParameterError;
  }
  auto* record = H().Make<_AIUnicodeString>();
  if (text) record->utf8 = Utf16ToUtf8(text, length);
  *string = record;
  return kSPNoError;
}

AIErr DestroyString(AIUnicodeStringRef string) {
  auto* record = H().Lookup<_AIUnicodeString>(string, "UnicodeString Destroy");
  if (!record) return kSPBadHandleError;
  H().Dispose(record);
  return kSPNoError;
}

AIErr CopyString(AIUnicodeStringRef dst, AIUnicodeStringRef src) {
  auto* to = H().Lookup<_AIUnicodeString>(dst, "UnicodeString Copy");
  auto* from = H().Lookup<_AIUnicodeString>(src, "UnicodeString Copy");
  if (!to || !from) return kSPBadHandleError;
  to->utf8 = from->utf8;
  return kSPNoError;
}

AIErr GetUTF8(AIUnicodeStringRef string, char* buffer, size_t size, size_t* needed) {
  auto* record = H().Lookup<_AIUnicodeString>(string, "UnicodeString GetUTF8");
  if (!record) return kSPBadHandleError;
  return CopyOut(record->utf8, buffer, size, needed);
}

AIErr Length(AIUnicodeStringRef string, size_t* length) {
  auto* record = H().Lookup<_AIUnicodeString>(string, "UnicodeString Length");
  if (!record) return kSPBadHandleError;
  if (!Required(length, "Length")) return kSPBadParameterError;
  *length = Utf16Length(record->utf8);
  return kSPNoError;
}

const AIUnicodeStringSuite kUnicodeString = {InitializeUTF8, InitializeUTF16, DestroyString, CopyString, GetUTF8, Length};

}  // namespace

std::vector<SuiteRow> FileSuiteRows() {
  return {
      {kAIFilePathSuite, &kFilePath},
      {kAIFoldersSuite, &kFolders},
      {kAIUnicodeStringSuite, &kUnicodeString},
  };
}

}  // namespace kerbix_host
