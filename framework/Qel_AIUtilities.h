// Static host utilities: paths, units, the folder and file choosers, the colour picker, the
// shared user folder, the progress text, the host's language and version, documents and their
// bounds, and the bundle's pictures.
//
// Results are host error codes (0 success) unless said otherwise; texts are UTF-8. Every buffer
// comes with its size in bytes, the terminating zero included, and nothing is written past it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AIActionManager.h"
#include "AIDocumentList.h"
#include "AIDocumentView.h"
#include "AIFolders.h"
#include "AIUser.h"
#include "SPTypes.h"
#include "VOADM_ADMTypes.h"
#include "ai/FilePath.h"
#include "ai/UnicodeString.h"

// One entry of a file chooser's list of file types: "PDF files" and "pdf".
struct Qel_FileType {
  std::string description;
  std::string extension;  // without the dot; empty or "*" for any file
};

class Qel_AIUtilities {
 public:
  // ---- paths
  // The path's text as UTF-8 into buffer, in Unicode composed form (NFC). 'SMAL' when the text
  // needs more than size bytes; 'fGCS' when it cannot be composed (or its composed form does
  // not fit).
  static AIErr GetUTF8PathFromAIPath(ai::FilePath const& path, char* buffer, size_t size);
  // The plug-in bundle's folder as UTF-8 into buffer.
  static AIErr GetPluginFileSpecification(SPPluginRef plugin, char* buffer, size_t size);
  // A host folder (a kAI...FolderType) as UTF-8; create makes it when missing.
  static AIErr FindFolderUTF8(AIFolderType type, bool create, char* buffer, size_t size);
  // A host file (a kAI...FileType) as UTF-8.
  static AIErr GetFileName(AIFileType type, char* buffer, size_t size);
  // The system's shared user data folder followed by "/Orbane"; empty when there is none.
  static std::string GetSharedUserFolder();

  // ---- the user
  // The translated text (or the text as it is) as the host's progress text.
  static AIErr SetProgressText(const char* text);
  static AIErr SetProgressText(ai::UnicodeString const& text);
  // The translated undo and redo texts of the plug-in's change.
  static AIErr SetUndoText(const char* undoText, const char* redoText);
  // The host's folder chooser with the translated title, opened in defaultFolder (null or empty:
  // none). True when a folder was chosen and its path fits into buffer; false, with nothing
  // shown, when the user may not be asked.
  static bool StandardGetDirectoryDialog(const char* title, const char* defaultFolder, char* buffer, size_t size);
  // The host's save and open choosers, likewise; the file types become the chooser's filter with
  // each description translated. A cancel of the save chooser sets *cancelled (may be null).
  static bool StandardPutFileDialog(const char* title, const std::vector<Qel_FileType>& fileTypes,
                                    const char* defaultFolder, const char* defaultName, char* buffer, size_t size,
                                    bool* cancelled);
  static bool StandardGetFileDialog(const char* title, const std::vector<Qel_FileType>& fileTypes,
                                    const char* defaultFolder, const char* defaultName, char* buffer, size_t size);
  // The host's colour picker starting from colour; on OK the chosen colour replaces it and 0 is
  // returned, on cancel 'STOP'.
  static AIErr ChooseColor(ADMRGBColor& colour);

  // ---- units
  // The current document's ruler units; without a document those of the preference "rulerType"
  // (3, points, when it is missing or unknown).
  static int32_t GetArtboardUnits();
  // Host units 0 to 11 as toolkit units; other units write nothing and give kSPBadParameterError.
  static AIErr AIUnitsToADMUnits(int32_t hostUnits, ADMUnits* out);
  // The preferences "text/units" and "strokeUnits" as toolkit units (1, points, when unknown).
  static ADMUnits GetAITextUnits();
  static ADMUnits GetAIStrokeUnits();
  // Decimals shown for host units.
  static int32_t GetUnitPrecision(int32_t hostUnits);

  // ---- the host and its language
  // The host's version "major.minor.revision" in a process-wide buffer.
  static AIErr GetAppVersion(const char** text);
  // The user interface's language as a lower-case tag ("en-us", "pt-br"); see Qel_LanguageTags.h.
  static const char* GetISOLanguage();
  // The same as Qt names it ("enUS"; Japanese is "jaJA").
  static std::string GetQtLanguage();
  // The translation of text when it survives the conversion to the system's local encoding
  // unchanged, else text itself.
  static const char* GetSafeLocTranslation(const char* text);
  // A colour profile's name (kAI...WorkingProfile).
  static AIErr GetProfileName(int32_t profile, ai::UnicodeString& name);
  static AIErr GetProfileName(int32_t profile, char* buffer, size_t size);
  // Sets a text parameter of an action from UTF-8.
  static AIErr AIActionSetString(AIActionParamValueRef parameters, ActionParamKeyID key, const char* text);

  // ---- documents
  static AIErr GetDocumentFileSpecification(ai::FilePath& file);
  // The current document's file as UTF-8; the buffer is emptied first.
  static AIErr GetDocumentFileSpecificationUTF8(char* buffer, size_t size);
  // Opens a document file (the second form without a place in the host's recent files).
  static AIErr OpenDocument(ai::FilePath const& file, AIColorModel colorModel, ActionDialogStatus dialogStatus,
                            AIDocumentHandle* document);
  static AIErr OpenDocumentNoHistory(ai::FilePath const& file, AIColorModel colorModel,
                                     ActionDialogStatus dialogStatus, AIDocumentHandle* document);
  static AIErr NewDocument(ai::UnicodeString const& name, AIColorModel colorModel, AIReal width, AIReal height,
                           ActionDialogStatus dialogStatus, AIDocumentHandle* document);
  // Makes the document current: 0 when it already is, 'DOC?' when it is not open or the suites
  // are missing.
  static AIErr ActivateDocument(AIDocumentHandle document);
  // The union of the bounds (under the bounds flags) of every layer's art, passing over the layers
  // "Variable_Data" and "Variable Data"; with useClipping a clip group counts as its clipping
  // paths. True when the result is not empty.
  static bool GetArtWorkBounds(AIRealRect& bounds, int32_t flags, bool useClipping);
  // The same for the selected art.
  static bool GetCurrSelectionBounds(AIRealRect& bounds, int32_t flags, bool useClipping);
  // The document's page from its ruler origin and size (y up).
  static AIErr GetArtboardBounds(AIRealRect& bounds);
  static AIErr GetCurrentArtboardBox(AIRealRect& box);
  static AIErr SetCurrentArtboardBox(AIRealRect const& box);
  // At most one layer, and no art on it; false without a document.
  static bool IsDocumentEmpty();
  static AIErr GetDocumentViewZoom(AIDocumentViewHandle view, AIReal* zoom);
  static AIErr SetDocumentViewZoom(AIDocumentViewHandle view, AIReal zoom);

  // ---- the bundle's pictures, found through its picture index (Qel_PictureIndex.h)
  // Whether the picture exists and its file can be opened.
  static bool HasPNGResource(SPPluginRef plugin, int32_t id);
  // Whether the bundle has both the light (id + 1000) and the dark (id + 2000) picture.
  static bool HasDualPNGResource(SPPluginRef plugin, int32_t id);
  // The picture's bytes in a buffer that the caller frees with free(); the byte count, 0 when the
  // picture is missing, empty or cannot be read (*buffer is then null).
  static size_t LoadPNGResource(SPPluginRef plugin, int32_t id, char** buffer);
  // Either: without a buffer, 1 when the picture exists; with one, as LoadPNGResource.
  static size_t LoadOrCheckPNGResource(SPPluginRef plugin, int32_t id, char** buffer);
  // Where picture buffers grow and are freed: realloc and free unless replaced. The two must
  // work together, and a buffer handed out must be one that free() releases.
  static void SetPictureHeap(void* (*grow)(void*, size_t), void (*release)(void*));
};

// "AI User Suite" version 1018, acquired through the basic suite on first use and kept for the
// process; null when the host does not offer it.
AIUserSuite* GetUserSuiteVer18();
