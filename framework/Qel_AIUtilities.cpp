/*
 * Wraps host suites for paths, dialogs, units, documents, artboards and bundle pictures, mostly as
 * static calls that hold no state. Most functions test their suite pointer first, run code that
 * may throw inside Guarded, and return a host or framework error code; text for a caller's buffer
 * is refused when it does not fit. The choosers share RunChooser, the artboard calls
 * WithCurrentArtboard, the bounds calls ArtBounds and the picture calls LoadOrCheckPNGResource.
 * State kept between calls is small: the version text, the picture heap functions and one cached
 * user suite.
 */
#include "Qel_AIUtilities.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AIArt.h"
#include "AIArtboard.h"
#include "AIColorConversion.h"
#include "AIDataFilter.h"
#include "AIDocument.h"
#include "AIGroup.h"
#include "AILayer.h"
#include "AIMatchingArt.h"
#include "AIMdMemory.h"
#include "AIPreference.h"
#include "AIRuntime.h"
#include "AIUndo.h"
#include "FSUtils.h"
#include "FileReferences.h"
#include "FrameworkErrors.h"
#include "Loc.h"
#include "PreferredLanguages.h"
#include "Qel_AISuiteManager.h"
#include "Qel_LanguageTags.h"
#include "Qel_PictureIndex.h"
#include "SPPlugins.h"
#include "SuitePointers.h"
#include "TextConverter.h"
#include "VOADM_LocalEncoding.h"
#include "VOADM_UserInteraction.h"

namespace {

// Runs body, turning a failed host call of the SDK classes into its result code.
template <class Body>
AIErr Guarded(Body body) {
  try {
    return body();
  } catch (const ai::Error& e) {
    return e.code();
  } catch (...) {
    // Anything thrown that is not an ai::Error, std::bad_alloc included, is reported as out of
    // memory, so no exception leaves this function.
    return kSPOutOfMemoryError;
  }
}

AIErr CopyText(const std::string& text, char* buffer, size_t size) {
  // Copies all or nothing: when the text and its terminating zero do not fit, the buffer is left
  // untouched.
  if (!buffer || text.size() + 1 > size) return kQelBufferTooSmallErr;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

// The translation, copied: the translation buffer is shared by every lookup.
std::string Translated(const char* text) {
  const char* shown = LocTranslate(text ? text : "");
  return shown ? shown : "";
}

// ---------------------------------------------------------------- rectangles

AIRealRect NoBounds() { return AIRealRect{DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX}; }

// Only an inverted rectangle is empty. One with left equal to right, such as a vertical line,
// still has bounds and counts.
bool IsEmpty(const AIRealRect& r) { return r.left > r.right || r.bottom > r.top; }

// Starting from NoBounds, the first rectangle replaces the extremes entirely, and uniting with
// NoBounds changes nothing, so callers need not test for empty parts. Top is the larger vertical
// value here, hence max for top and min for bottom.
void Unite(AIRealRect& into, const AIRealRect& r) {
  into.left = std::min(into.left, r.left);
  into.right = std::max(into.right, r.right);
  into.bottom = std::min(into.bottom, r.bottom);
  into.top = std::max(into.top, r.top);
}

// The art's bounds; with clipping a clip group counts as its clipping paths. Art the host
// leaves out under the flags (hidden art, hidden layers) gives no bounds, contents included.
AIRealRect ArtBounds(AIArtHandle art, int32_t flags, bool useClipping) {
  AIRealRect r = NoBounds();
  if (sAIArt->GetArtTransformBounds(art, nullptr, flags, &r) != 0 || IsEmpty(r)) return NoBounds();
  AIArtType type = kUnknownArt;
  if (!useClipping || sAIArt->GetArtType(art, &type) != 0 || type != kGroupArt) return r;
  AIBoolean clipped = false;
  // If the host cannot tell, clipped stays false and all children of the group are counted.
  if (sAIGroup) sAIGroup->GetGroupClipped(art, &clipped);
  AIRealRect out = NoBounds();
  AIArtHandle child = nullptr;
  sAIArt->GetArtFirstChild(art, &child);
  for (; child; sAIArt->GetArtSibling(child, &child)) {
    AIBoolean isClipping = false;
    // In a clip group the children that do not clip are skipped, because what they draw outside
    // the clipping path is not visible. In an ordinary group each child counts.
    if (clipped && (sAIArt->IsArtClipping(child, &isClipping) != 0 || !isClipping)) continue;
    Unite(out, ArtBounds(child, flags, true));
  }
  // Built from the children alone, so a group in which no child gives bounds comes back as
  // NoBounds, even though the host gave a rectangle for the group itself.
  return out;
}

// ---------------------------------------------------------------- units

// Host units by the preference "rulerType" 0 to 10.
constexpr int32_t kRulerTypeUnits[] = {1, 5, 3, 4, 2, 3, 6, 8, 9, 10, 11};
// Toolkit units by host units 0 to 11.
constexpr ADMUnits kToolkitUnits[] = {0, 2, 4, 1, 5, 3, 10, 8, 13, 14, 15, 16};
// Toolkit units by the preferences "text/units" and "strokeUnits" 0 to 6.
constexpr ADMUnits kTextUnits[] = {2, 3, 1, 1, 1, 1, 10};
// Differs from kTextUnits at indexes 3 and 4 only, so the two preferences cannot share one table.
constexpr ADMUnits kStrokeUnits[] = {2, 3, 1, 5, 4, 1, 10};
// Decimals by host units 1 to 6.
constexpr int32_t kPrecisions[] = {4, 4, 3, 3, 3, 3};

// The host preference as an index into a table of n entries; -1 when it is missing or outside.
int32_t PreferenceIndex(const char* name, size_t n) {
  // A stored preference may hold any number, so it is checked against the table size before it is
  // used as an index.
  int32_t value = -1;
  if (!sAIPreference || sAIPreference->GetIntegerPreference(nullptr, name, &value) != 0) return -1;
  return value >= 0 && static_cast<size_t>(value) < n ? value : -1;
}

template <size_t N>
ADMUnits UnitsOfPreference(const char* name, const ADMUnits (&table)[N]) {
  // N is deduced from the array, so the limit follows the table when entries are added. With
  // kTextUnits, a preference of 6 gives 10, while 7 or a missing preference gives the fallback 1.
  int32_t i = PreferenceIndex(name, N);
  return i < 0 ? 1 : table[i];
}

// ---------------------------------------------------------------- choosers

constexpr int32_t kUserSuiteVersion = 1021;

// "AI User Suite" for one call: the one held, or acquired for the call and released after it.
class UserSuiteForCall {
 public:
  UserSuiteForCall() : fSuite(sAIUser) {
    // A suite already held in sAIUser is used as it is and not acquired a second time.
    if (fSuite || !sSPBasic) return;
    const void* suite = nullptr;
    if (sSPBasic->AcquireSuite(kAIUserSuite, kUserSuiteVersion, &suite) == 0 && suite) {
      fSuite = static_cast<const AIUserSuite*>(suite);
      fAcquired = true;
    }
  }
  ~UserSuiteForCall() {
    // Releases only what the constructor acquired; releasing a suite held elsewhere would upset
    // the balance of acquires and releases.
    if (fAcquired && sSPBasic) sSPBasic->ReleaseSuite(kAIUserSuite, kUserSuiteVersion);
  }
  UserSuiteForCall(const UserSuiteForCall&) = delete;
  UserSuiteForCall& operator=(const UserSuiteForCall&) = delete;
  const AIUserSuite* operator->() const { return fSuite; }
  explicit operator bool() const { return fSuite != nullptr; }

 private:
  const AIUserSuite* fSuite;
  bool fAcquired = false;
};

// The host's chooser shown through show (given the user suite, the translated title and the
// default folder, or null); the chosen path goes into the buffer when it fits. cancelled tells
// whether the user cancelled.
template <class Show>
bool RunChooser(const char* title, const char* defaultFolder, char* buffer, size_t size, bool* cancelled,
                Show show) {
  if (cancelled) *cancelled = false;
  // No dialog opens when user interaction is not allowed. The result is then false with cancelled
  // also false, which tells the caller that the user did not make the choice.
  if (!buffer || size == 0 || !qVOADM::VOADM_InteractWithUser()) return false;
  UserSuiteForCall user;
  if (!user) return false;
  AIErr err = Guarded([&]() -> AIErr {
    ai::UnicodeString shownTitle(Translated(title));
    ai::FilePath folder;
    bool hasFolder = defaultFolder && *defaultFolder;
    if (hasFolder) folder = ai::FilePath(ai::UnicodeString(defaultFolder));
    ai::FilePath chosen;
    // A null folder means that the caller gave no default, or an empty one.
    AIErr shown = show(user, shownTitle, hasFolder ? folder.GetRef() : nullptr, chosen.GetRef());
    // Cancelling also makes the function return false, since the code is nonzero; the flag is what
    // separates it from a failure.
    if (shown == kCanceledErr && cancelled) *cancelled = true;
    if (shown != 0) return shown;
    // A path that does not fit is no choice: a shorter one would name another folder.
    return Qel_AIUtilities::GetUTF8PathFromAIPath(chosen, buffer, size);
  });
  return err == 0;
}

// The file types as the host's filter: "Description (*.ext);;Other (*.x)".
std::string FilterText(const std::vector<Qel_FileType>& fileTypes) {
  std::string filter;
  for (const Qel_FileType& type : fileTypes) {
    if (!filter.empty()) filter += ";;";
    // An empty extension and a star both mean any file. If the descriptions have no translation,
    // the types Text with txt and All with an empty extension give "Text (*.txt);;All (*)".
    bool any = type.extension.empty() || type.extension == "*";
    filter += Translated(type.description.c_str()) + " (" + (any ? std::string("*") : "*." + type.extension) + ")";
  }
  return filter;
}

// The dialog is passed as a pointer to a member of AIUserSuite, so the open and save choosers
// differ in that one argument and share the filter and default name handling.
template <class Dialog>
bool RunFileChooser(const char* title, const std::vector<Qel_FileType>& fileTypes, const char* defaultFolder,
                    const char* defaultName, char* buffer, size_t size, bool* cancelled, Dialog dialog) {
  std::string filter = FilterText(fileTypes);
  return RunChooser(title, defaultFolder, buffer, size, cancelled,
                    [&](const UserSuiteForCall& user, const ai::UnicodeString& shownTitle, AIFilePathRef folder,
                        AIFilePathRef chosen) {
                      ai::UnicodeString name(defaultName ? defaultName : "");
                      // The suite pointer is fetched explicitly because the class overloads only
                      // the plain arrow operator, not the one for member pointers.
                      return (user.operator->()->*dialog)(shownTitle.ref(), filter.c_str(), folder, name.ref(),
                                                          chosen);
                    });
}

// ---------------------------------------------------------------- pictures

void* (*gPictureGrow)(void*, size_t) = std::realloc;
// Has to belong to the same heap as gPictureGrow, because a load that fails or finds no data frees
// with this what the other allocated.
void (*gPictureRelease)(void*) = std::free;

// Both the step by which the picture buffer grows and the size of one read; a shorter read marks
// the end of the file.
constexpr size_t kPictureChunk = 16384;

// The bundle folder as the plug-ins suite gives it; empty when it cannot.
std::string BundlePath(SPPluginRef plugin) {
  if (!sSPPlugins) return std::string();
  SPPlatformFileReference platformFile;
  // Cleared first, and terminated again after the call, so the path can be turned into a string
  // whatever length the host writes.
  std::memset(&platformFile, 0, sizeof platformFile);
  if (sSPPlugins->GetPluginFilePath(plugin, &platformFile) != 0) return std::string();
  platformFile.path[sizeof platformFile.path - 1] = '\0';
  return platformFile.path;
}

// A linked data filter over a file, unlinked again when it goes.
class PictureFile {
 public:
  explicit PictureFile(const std::string& path) {
    if (!sAIDataFilter) return;
    Guarded([&]() -> AIErr {
      ai::FilePath file{ai::UnicodeString(path)};
      AIDataFilter* filter = nullptr;
      AIErr err = sAIDataFilter->NewFileDataFilter(file.GetRef(), "read", 0, 0, &filter);
      if (err == 0) err = sAIDataFilter->LinkDataFilter(nullptr, filter);
      // Set only when the filter was both made and linked, so IsOpen also covers a missing file
      // and the destructor unlinks nothing that was never linked.
      if (err == 0) fFilter = filter;
      return err;
    });
  }
  ~PictureFile() {
    AIDataFilter* next = nullptr;
    if (fFilter) sAIDataFilter->UnlinkDataFilter(fFilter, &next);
  }
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;
  bool IsOpen() const { return fFilter != nullptr; }
  // Reads up to count bytes; false when the read failed.
  bool Read(char* store, size_t* count) { return sAIDataFilter->ReadDataFilter(fFilter, store, count) == 0; }

 private:
  AIDataFilter* fFilter = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- paths

AIErr Qel_AIUtilities::GetUTF8PathFromAIPath(ai::FilePath const& path, char* buffer, size_t size) {
  // Writes the full path as UTF-8 in composed form. Both forms have to fit: an accented letter
  // stored as a base letter and a combining mark may take 3 bytes and its composed form 2, yet
  // room for the 3 is required.
  if (!buffer || size == 0) return kQelBufferTooSmallErr;
  std::string text;
  AIErr err = Guarded([&]() -> AIErr {
    text = path.GetFullPathUTF8();
    return 0;
  });
  if (err != 0) return err;
  if (text.size() + 1 > size) return kQelBufferTooSmallErr;
  // The path is stored before it is composed, so with kQelPathNormalisationErr the buffer holds
  // the path as the host gave it. With kQelBufferTooSmallErr nothing has been written.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  std::string composed;
  if (!platform::PrecomposeUTF8(text.data(), text.size(), &composed) || composed.size() + 1 > size)
    return kQelPathNormalisationErr;
  std::memcpy(buffer, composed.c_str(), composed.size() + 1);
  return 0;
}

AIErr Qel_AIUtilities::GetPluginFileSpecification(SPPluginRef plugin, char* buffer, size_t size) {
  if (!sSPPlugins || !sAIFilePath) return kSPSuiteNotFoundError;
  SPPlatformFileReference platformFile;
  std::memset(&platformFile, 0, sizeof platformFile);
  AIErr err = sSPPlugins->GetPluginFilePath(plugin, &platformFile);
  if (err != kSPNoError) return err;
  // Building the ai::FilePath can throw, so it happens inside Guarded together with the
  // conversion.
  return Guarded([&]() { return GetUTF8PathFromAIPath(ai::FilePath(platformFile), buffer, size); });
}

AIErr Qel_AIUtilities::FindFolderUTF8(AIFolderType type, bool create, char* buffer, size_t size) {
  if (!sAIFolders) return kSPSuiteNotFoundError;
  return Guarded([&]() {
    ai::FilePath folder;
    AIErr err = sAIFolders->FindFolder(type, create, folder.GetRef());
    return err != 0 ? err : GetUTF8PathFromAIPath(folder, buffer, size);
  });
}

AIErr Qel_AIUtilities::GetFileName(AIFileType type, char* buffer, size_t size) {
  if (!sAIFolders) return kSPSuiteNotFoundError;
  return Guarded([&]() {
    ai::FilePath file;
    AIErr err = sAIFolders->GetFileName(type, file.GetRef());
    return err != 0 ? err : GetUTF8PathFromAIPath(file, buffer, size);
  });
}

std::string Qel_AIUtilities::GetSharedUserFolder() {
  FSRef folder;
  // The false asks for the folder without creating it, so a missing one gives an empty string. The
  // subfolder added below is only text; its existence is not checked.
  if (platform::FindFolder(platform::kLocalDomain, platform::kSharedUserDataFolderType, false, &folder) != kNoErr)
    return std::string();
  char path[4096];
  if (!FSUtils_FullPosixSpecFromFSRef(&folder, path, sizeof path)) return std::string();
  return std::string(path) + "/Orbane";
}

// ---------------------------------------------------------------- the user

AIErr Qel_AIUtilities::SetProgressText(const char* text) {
  // Translates the text first; the overload that takes a host string shows it exactly as given.
  return Guarded([&]() { return SetProgressText(ai::UnicodeString(Translated(text))); });
}

AIErr Qel_AIUtilities::SetProgressText(ai::UnicodeString const& text) {
  if (!sAIUser) return kSPSuiteNotFoundError;
  return sAIUser->SetProgressText(text.ref());
}

AIErr Qel_AIUtilities::SetUndoText(const char* undoText, const char* redoText) {
  if (!sAIUndo) return kSPSuiteNotFoundError;
  return Guarded([&]() {
    ai::UnicodeString undo(Translated(undoText));
    ai::UnicodeString redo(Translated(redoText));
    return sAIUndo->SetUndoTextUS(undo.ref(), redo.ref());
  });
}

bool Qel_AIUtilities::StandardGetDirectoryDialog(const char* title, const char* defaultFolder, char* buffer,
                                                 size_t size) {
  // No cancelled flag is passed on, so the caller gets false for a cancelled dialog as well as for
  // a failed one.
  return RunChooser(title, defaultFolder, buffer, size, nullptr,
                    [](const UserSuiteForCall& user, const ai::UnicodeString& shownTitle, AIFilePathRef folder,
                       AIFilePathRef chosen) { return user->GetDirectoryDialog(shownTitle.ref(), folder, chosen); });
}

bool Qel_AIUtilities::StandardPutFileDialog(const char* title, const std::vector<Qel_FileType>& fileTypes,
                                            const char* defaultFolder, const char* defaultName, char* buffer,
                                            size_t size, bool* cancelled) {
  return RunFileChooser(title, fileTypes, defaultFolder, defaultName, buffer, size, cancelled,
                        &AIUserSuite::PutFileDialog);
}

bool Qel_AIUtilities::StandardGetFileDialog(const char* title, const std::vector<Qel_FileType>& fileTypes,
                                            const char* defaultFolder, const char* defaultName, char* buffer,
                                            size_t size) {
  return RunFileChooser(title, fileTypes, defaultFolder, defaultName, buffer, size, nullptr,
                        &AIUserSuite::GetFileDialog);
}

AIErr Qel_AIUtilities::ChooseColor(ADMRGBColor& colour) {
  if (!sAIUser) return kSPSuiteNotFoundError;
  // The picker edits a copy, so the caller's colour is unchanged when the user cancels or the host
  // fails.
  AIRGBColor shown{colour.red, colour.green, colour.blue};
  AIErr err = sAIUser->EditInOriginalColorPicker(AIPoint{-1, -1}, &shown);
  // The host's cancel code is turned into the framework's own, which callers can tell apart from a
  // real failure.
  if (err == kCanceledErr) return kQelColorPickerCancelledErr;
  if (err != 0) return err;
  colour.red = shown.red;
  colour.green = shown.green;
  colour.blue = shown.blue;
  return 0;
}

// ---------------------------------------------------------------- units

int32_t Qel_AIUtilities::GetArtboardUnits() {
  int16_t units = 0;
  // The document's own units come first. The rulerType preference is used only when they cannot be
  // read, and points when the preference is no help either.
  if (sAIDocument && sAIDocument->GetDocumentRulerUnits(&units) == 0) return units;
  int32_t i = PreferenceIndex("rulerType", sizeof kRulerTypeUnits / sizeof kRulerTypeUnits[0]);
  return i < 0 ? kPointsUnits : kRulerTypeUnits[i];
}

AIErr Qel_AIUtilities::AIUnitsToADMUnits(int32_t hostUnits, ADMUnits* out) {
  constexpr int32_t n = sizeof kToolkitUnits / sizeof kToolkitUnits[0];
  // Units outside the table are refused and out is not written. For example 6 gives 10, while 12
  // is past the last entry and returns kSPBadParameterError.
  if (!out || hostUnits < 0 || hostUnits >= n) return kSPBadParameterError;
  *out = kToolkitUnits[hostUnits];
  return 0;
}

ADMUnits Qel_AIUtilities::GetAITextUnits() { return UnitsOfPreference("text/units", kTextUnits); }

ADMUnits Qel_AIUtilities::GetAIStrokeUnits() { return UnitsOfPreference("strokeUnits", kStrokeUnits); }

int32_t Qel_AIUtilities::GetUnitPrecision(int32_t hostUnits) {
  // The table begins at unit 1, hence the subtraction: unit 2 reads entry 1 and gives 4 decimals,
  // unit 3 gives 3. Units outside 1 to 6 get 3.
  return hostUnits >= 1 && hostUnits <= 6 ? kPrecisions[hostUnits - 1] : 3;
}

// ---------------------------------------------------------------- the host and its language

AIErr Qel_AIUtilities::GetAppVersion(const char** text) {
  // Shared by all calls and owned by this function, so callers must not free it, and a later call
  // writes over the same text.
  static char version[48];
  if (!text) return kSPBadParameterError;
  *text = version;
  // The pointer has been handed out by now, so after an error it still refers to valid text:
  // empty, or the version from an earlier successful call.
  if (!sAIRuntime) return kSPSuiteNotFoundError;
  int32_t major = 0, minor = 0, revision = 0;
  AIErr err = sAIRuntime->GetAppMajorVersion(&major);
  if (err == 0) err = sAIRuntime->GetAppMinorVersion(&minor);
  if (err == 0) err = sAIRuntime->GetAppRevisionVersion(&revision);
  if (err != 0) return err;
  std::snprintf(version, sizeof version, "%d.%d.%d", static_cast<int>(major), static_cast<int>(minor),
                static_cast<int>(revision));
  return 0;
}

const char* Qel_AIUtilities::GetISOLanguage() {
  return Qel_ISOLanguageTag(LOC_Language(), platform::PreferredLanguages());
}

std::string Qel_AIUtilities::GetQtLanguage() {
  std::string tag = GetISOLanguage();
  tag.erase(std::remove(tag.begin(), tag.end(), '-'), tag.end());
  // Upper-cases the last two characters, which are the region once the hyphen is gone: pt-br
  // becomes ptbr and then ptBR.
  for (size_t i = tag.size() >= 2 ? tag.size() - 2 : 0; i < tag.size(); ++i)
    tag[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(tag[i])));
  // The Japanese tag is the one exception: ja-JP ends as jaJA, not jaJP.
  return tag == "jaJP" ? "jaJA" : tag;
}

const char* Qel_AIUtilities::GetSafeLocTranslation(const char* text) {
  const char* translated = LocTranslate(text);
  // Getting the same pointer back means there is no translation, so there is nothing to test.
  if (!translated || translated == text) return text;
  size_t length = std::strlen(translated);
  // The round trip needs two buffers; the second allows four bytes of UTF-8 for each byte of the
  // first text.
  std::string local(length + 1, '\0'), back(4 * length + 1, '\0');
  if (VOADM_UTF8ToLocalEncoding(translated, &local[0], local.size()) != 0 ||
      VOADM_LocalEncodingToUTF8(local.c_str(), &back[0], back.size()) != 0)
    return text;
  // A translation is used only if it survives conversion to the local encoding and back unchanged.
  // A character that the local encoding lacks would come back different, and the original text is
  // returned instead.
  return std::strcmp(back.c_str(), translated) == 0 ? translated : text;
}

AIErr Qel_AIUtilities::GetProfileName(int32_t profile, ai::UnicodeString& name) {
  if (!sOverrideAIColorConversion) return kSPSuiteNotFoundError;
  return Guarded([&]() {
    ai::UnicodeString filled("");
    AIErr err = sOverrideAIColorConversion->GetProfileName(profile, filled.ref());
    // Assigned only on success, so a failed lookup leaves the caller's name alone.
    if (err == 0) name = filled;
    return err;
  });
}

AIErr Qel_AIUtilities::GetProfileName(int32_t profile, char* buffer, size_t size) {
  return Guarded([&]() {
    ai::UnicodeString name;
    AIErr err = GetProfileName(profile, name);
    return err != 0 ? err : CopyText(name.as_UTF8(), buffer, size);
  });
}

AIErr Qel_AIUtilities::AIActionSetString(AIActionParamValueRef parameters, ActionParamKeyID key, const char* text) {
  if (!sAIActionManager) return kSPSuiteNotFoundError;
  return Guarded([&]() {
    // A null text is recorded as an empty string.
    ai::UnicodeString value(text ? text : "");
    return sAIActionManager->AIActionSetStringUS(parameters, key, value.ref());
  });
}

// ---------------------------------------------------------------- documents

AIErr Qel_AIUtilities::GetDocumentFileSpecification(ai::FilePath& file) {
  if (!sAIDocument) return kSPSuiteNotFoundError;
  return Guarded([&]() { return sAIDocument->GetDocumentFilePath(file.GetRef()); });
}

AIErr Qel_AIUtilities::GetDocumentFileSpecificationUTF8(char* buffer, size_t size) {
  // Cleared first, so that when the document's path cannot be had the caller sees an empty string
  // and not what the buffer held before.
  if (buffer && size > 0) buffer[0] = '\0';
  return Guarded([&]() {
    ai::FilePath file;
    AIErr err = GetDocumentFileSpecification(file);
    return err != 0 ? err : GetUTF8PathFromAIPath(file, buffer, size);
  });
}

AIErr Qel_AIUtilities::OpenDocument(ai::FilePath const& file, AIColorModel colorModel, ActionDialogStatus dialogStatus,
                                    AIDocumentHandle* document) {
  if (!sAIDocumentList) return kSPSuiteNotFoundError;
  return Guarded([&]() {
    // The host call gets a reference to this copy and not to the caller's const path.
    ai::FilePath copy(file);
    return sAIDocumentList->Open(copy.GetRef(), colorModel, dialogStatus, document);
  });
}

AIErr Qel_AIUtilities::OpenDocumentNoHistory(ai::FilePath const& file, AIColorModel colorModel,
                                             ActionDialogStatus dialogStatus, AIDocumentHandle* document) {
  if (!sAIDocumentList) return kSPSuiteNotFoundError;
  return Guarded([&]() {
    ai::FilePath copy(file);
    return sAIDocumentList->OpenNoHistory(copy.GetRef(), colorModel, dialogStatus, document);
  });
}

AIErr Qel_AIUtilities::NewDocument(ai::UnicodeString const& name, AIColorModel colorModel, AIReal width,
                                   AIReal height, ActionDialogStatus dialogStatus, AIDocumentHandle* document) {
  if (!sAIDocumentList) return kSPSuiteNotFoundError;
  return sAIDocumentList->New(name.ref(), colorModel, width, height, dialogStatus, document);
}

AIErr Qel_AIUtilities::ActivateDocument(AIDocumentHandle document) {
  if (!sAIDocumentList || !sAIDocument) return kQelDocumentNotFoundErr;
  AIDocumentHandle current = nullptr;
  // A document that is already current needs no activation, and the list is not searched.
  if (document && sAIDocument->GetDocument(&current) == 0 && current == document) return 0;
  int32_t count = 0;
  if (!document || sAIDocumentList->Count(&count) != 0) return kQelDocumentNotFoundErr;
  // The handle is compared with those in the host's list and passed to Activate only when found
  // there, so the handle of a closed document gives kQelDocumentNotFoundErr.
  for (int32_t i = 0; i < count; ++i) {
    AIDocumentHandle nth = nullptr;
    if (sAIDocumentList->GetNthDocument(&nth, i) == 0 && nth == document)
      return sAIDocumentList->Activate(document, true);
  }
  return kQelDocumentNotFoundErr;
}

bool Qel_AIUtilities::GetArtWorkBounds(AIRealRect& bounds, int32_t flags, bool useClipping) {
  AIRealRect all = NoBounds();
  int32_t count = 0;
  if (sAILayer && sAIArt && sAILayer->CountLayers(&count) == 0) {
    for (int32_t i = 0; i < count; ++i) {
      AILayerHandle layer = nullptr;
      AIArtHandle group = nullptr;
      if (sAILayer->GetNthLayer(i, &layer) != 0) continue;
      ai::UnicodeString title("");
      if (Guarded([&]() { return sAILayer->GetLayerTitle(layer, title.ref()); }) == 0) {
        std::string text = title.as_UTF8();
        // Layers with either of these titles are left out of the artwork's bounds. A layer whose
        // title cannot be read is counted like any other.
        if (text == "Variable_Data" || text == "Variable Data") continue;
      }
      if (sAIArt->GetFirstArtOfLayer(layer, &group) == 0 && group) Unite(all, ArtBounds(group, flags, useClipping));
    }
  }
  // Written in every case. When nothing has bounds this is the inverted rectangle of NoBounds, so
  // the caller must look at the result before using it.
  bounds = all;
  return !IsEmpty(all);
}

bool Qel_AIUtilities::GetCurrSelectionBounds(AIRealRect& bounds, int32_t flags, bool useClipping) {
  AIRealRect all = NoBounds();
  AIArtHandle** matches = nullptr;
  int32_t count = 0;
  if (sAIMatchingArt && sAIArt && sAIMatchingArt->GetSelectedArt(&matches, &count) == 0 && matches) {
    // matches is a handle, a pointer to a pointer to the array, so it is dereferenced once before
    // indexing.
    for (int32_t i = 0; i < count; ++i) Unite(all, ArtBounds((*matches)[i], flags, useClipping));
    // The array was allocated for this call by the host and has to go back through the host's
    // memory suite, not through free.
    if (sAIMdMemory) sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  }
  bounds = all;
  return !IsEmpty(all);
}

AIErr Qel_AIUtilities::GetArtboardBounds(AIRealRect& bounds) {
  if (!sAIDocument) return kSPSuiteNotFoundError;
  AIRealPoint origin{};
  AIDocumentSetup setup{};
  AIErr err = sAIDocument->GetDocumentRulerOrigin(&origin);
  if (err == 0) err = sAIDocument->GetDocumentSetup(&setup);
  if (err != 0) return err;
  // The box is expressed relative to the ruler origin. With a width of 600, a height of 800 and an
  // origin of 100, 50 it runs from -100 to 500 across and from -50 to 750 upwards.
  bounds.left = -origin.h;
  bounds.bottom = -origin.v;
  bounds.right = setup.width - origin.h;
  bounds.top = setup.height - origin.v;
  return 0;
}

namespace {

// Runs body on the current artboard's properties.
template <class Body>
AIErr WithCurrentArtboard(Body body) {
  if (!sAIArtboard) return kSPSuiteNotFoundError;
  AIArtboardListRef list = nullptr;
  AIErr err = sAIArtboard->GetArtboardList(&list);
  if (err != 0) return err;
  AIArtboardPropertiesRef properties = nullptr;
  int32_t index = 0;
  err = sAIArtboard->GetActive(list, &index);
  // Each step runs only if the one before it succeeded, so body is called with a valid index and
  // filled properties, and the first error is what the caller gets.
  if (err == 0) err = sAIArtboard->Init(&properties);
  if (err == 0) err = sAIArtboard->GetArtboardProperties(list, index, properties);
  if (err == 0) err = body(list, index, properties);
  // Cleanup follows success and failure alike. It comes after body because body still uses both
  // the properties and the list; properties is null when Init was not reached.
  if (properties) sAIArtboard->Dispose(properties);
  sAIArtboard->ReleaseArtboardList(list);
  return err;
}

}  // namespace

AIErr Qel_AIUtilities::GetCurrentArtboardBox(AIRealRect& box) {
  return WithCurrentArtboard([&](AIArtboardListRef, int32_t, AIArtboardPropertiesRef properties) {
    return sAIArtboard->GetPosition(properties, &box);
  });
}

AIErr Qel_AIUtilities::SetCurrentArtboardBox(AIRealRect const& box) {
  return WithCurrentArtboard([&](AIArtboardListRef list, int32_t index, AIArtboardPropertiesRef properties) {
    AIErr err = sAIArtboard->SetPosition(properties, &box);
    // SetPosition changes only the properties record; without Update the artboard in the list
    // would keep its old box.
    return err != 0 ? err : sAIArtboard->Update(list, index, properties);
  });
}

bool Qel_AIUtilities::IsDocumentEmpty() {
  int32_t count = 0;
  // When the host cannot be asked the answer is false, so a caller does not take an unreadable
  // document for an empty one.
  if (!sAILayer || !sAIArt || sAILayer->CountLayers(&count) != 0) return false;
  // Two or more layers count as content even if none of them holds any art.
  if (count > 1) return false;
  if (count == 0) return true;
  AILayerHandle layer = nullptr;
  AIArtHandle group = nullptr, child = nullptr;
  if (sAILayer->GetNthLayer(0, &layer) != 0 || sAIArt->GetFirstArtOfLayer(layer, &group) != 0) return false;
  // The layer's own group is always there, so what matters is whether it has a first child.
  return sAIArt->GetArtFirstChild(group, &child) == 0 && !child;
}

AIErr Qel_AIUtilities::GetDocumentViewZoom(AIDocumentViewHandle view, AIReal* zoom) {
  if (!sAIDocumentView) return kSPSuiteNotFoundError;
  return sAIDocumentView->GetDocumentViewZoom(view, zoom);
}

AIErr Qel_AIUtilities::SetDocumentViewZoom(AIDocumentViewHandle view, AIReal zoom) {
  if (!sAIDocumentView) return kSPSuiteNotFoundError;
  return sAIDocumentView->SetDocumentViewZoom(view, zoom);
}

// ---------------------------------------------------------------- pictures

bool Qel_AIUtilities::HasPNGResource(SPPluginRef plugin, int32_t id) {
  // A null buffer asks only whether the picture can be opened, without reading it.
  return LoadOrCheckPNGResource(plugin, id, nullptr) != 0;
}

bool Qel_AIUtilities::HasDualPNGResource(SPPluginRef plugin, int32_t id) {
  // Adding 2000 to a larger id would overflow a signed integer, which is undefined behaviour.
  if (id > INT32_MAX - 2000) return false;
  return HasPNGResource(plugin, id + 1000) && HasPNGResource(plugin, id + 2000);
}

// On success the caller owns the buffer and must free it with the release function that belongs to
// the current picture heap.
size_t Qel_AIUtilities::LoadPNGResource(SPPluginRef plugin, int32_t id, char** buffer) {
  if (!buffer) return 0;
  return LoadOrCheckPNGResource(plugin, id, buffer);
}

size_t Qel_AIUtilities::LoadOrCheckPNGResource(SPPluginRef plugin, int32_t id, char** buffer) {
  // Set before anything can fail, so with a result of 0 the caller finds a null pointer.
  if (buffer) *buffer = nullptr;
  std::string bundle = BundlePath(plugin);
  if (bundle.empty()) return 0;
  // The index of the bundle maps a picture id to a file name below Contents/Resources; an id that
  // is not in it ends the call before any file is opened.
  const Qel_PictureIndex::Map& index = Qel_PictureIndex::ForBundle(bundle);
  auto entry = index.find(id);
  if (entry == index.end()) return 0;
  PictureFile file(bundle + "/Contents/Resources/" + entry->second);
  if (!file.IsOpen()) return 0;
  // In this mode 1 means found and is not a size. It comes after the open, so a picture that is
  // indexed but cannot be opened does not count.
  if (!buffer) return 1;
  char* data = nullptr;
  size_t total = 0;
  for (;;) {
    // There is room for one full chunk past total before each read. A file of 20000 bytes takes
    // reads of 16384 and 3616; one of exactly 16384 needs a second read that returns 0 to show the
    // end.
    auto* grown = static_cast<char*>(gPictureGrow(data, total + kPictureChunk));
    // A failed grow leaves the old block allocated, as realloc does, so it is released here and
    // the partial picture is dropped.
    if (!grown) {
      gPictureRelease(data);
      return 0;
    }
    data = grown;
    size_t count = kPictureChunk;
    bool read = file.Read(data + total, &count);
    // The count comes back from the host, so it is capped at what was asked for to keep total
    // inside the block.
    total += std::min(count, kPictureChunk);
    if (!read || count < kPictureChunk) break;
  }
  // An empty picture is no picture; the caller gets nothing to free.
  if (total == 0) {
    gPictureRelease(data);
    return 0;
  }
  *buffer = data;
  return total;
}

// A null argument restores the standard function for that half. Both must use the same heap, and a
// picture loaded before a change has to be freed with the release function in force when it was
// loaded.
void Qel_AIUtilities::SetPictureHeap(void* (*grow)(void*, size_t), void (*release)(void*)) {
  gPictureGrow = grow ? grow : std::realloc;
  gPictureRelease = release ? release : std::free;
}

AIUserSuite* GetUserSuiteVer18() {
  // Acquired on the first successful call and kept for later ones, with no release here. A failed
  // acquire resets it to null, so the next call tries again.
  static const void* suite = nullptr;
  if (!suite && sSPBasic && sSPBasic->AcquireSuite(kAIUserSuite, 1018, &suite) != 0) suite = nullptr;
  return static_cast<AIUserSuite*>(const_cast<void*>(suite));
}
