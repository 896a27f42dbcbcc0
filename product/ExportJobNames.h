// The names an export run gives to what it makes: the job name checked as a file name, the
// numbered temporary folder's name (ExportTempFolder makes the folder), the preset file, and the
// print and cut files.
// The job name is outside input (the user's field or any document's packet), so every name built
// from it stays one component inside its folder.
#pragma once
#include <string>
#include <vector>

namespace ExportJobNames {

constexpr size_t kMaxNameBytes = 255;
constexpr const char* kTempFolderPrefix = "KerbixTemp";
constexpr const char* kPresetFileName = "KerbixTempWorkingFile";
constexpr const char* kPrintSuffix = "-PRINT";
constexpr const char* kCutSuffix = "-CUT";

// Whether the job name can name a file inside a folder: not empty, at most kMaxNameBytes, not
// starting with ".", holding no "/", "\", NUL or control character.
bool IsUsableJobName(const std::string& name);

// Whether every file named after one of the names, with the extension, fits kMaxNameBytes.
bool NamesFit(const std::vector<std::string>& names, const std::string& extension);

// An artboard's number from 1 written with at least two digits.
std::string ArtboardNumber(int number);

// The names (without extension) of the files of a run: one per artboard, numbered, when
// numbered, else the job name and the suffix alone.
std::vector<std::string> ExpectedNames(const std::string& jobName, const char* suffix, int artboards, bool numbered);

// Whether a visible regular file directly in the folder has a name containing one of the names,
// letters compared without case.
bool FolderHasMatchingFile(const std::string& folder, const std::vector<std::string>& names);

// folder "/" name, the folder's own trailing separator not doubled.
std::string InFolder(const std::string& folder, const std::string& name);
// The path without its last component; empty when it has none.
std::string ParentFolder(const std::string& path);
// The last component without its extension.
std::string StemOf(const std::string& path);
// The last component's extension with its dot (".sdoc"); empty when it has none.
std::string ExtensionOf(const std::string& path);

// "KerbixTempWorkingFile.pdf" in the folder, or, when the user has something of that name there,
// the first free "KerbixTempWorkingFile<N>.pdf"; empty when none is free.
std::string FreePresetFile(const std::string& folder);

}  // namespace ExportJobNames
