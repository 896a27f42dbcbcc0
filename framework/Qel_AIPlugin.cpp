/*
 * Builds the plug-in's state from the start-up message and routes later host messages through it.
 * The constructor gets an access record, acquires the base suites, then makes the four handlers
 * and the three application notifiers. AIMessageHandler acquires the suites for each message and
 * offers it first to the menu handler, then to notifiers, timers, tools and a matching annotator.
 * Start-up actions wait in a queue for a one-shot notifier. Shutdown drops palettes and cursor,
 * while the handlers go separately, on the interface shutdown message or in the destructor.
 */
#include "Qel_AIPlugin.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AIFolders.h"
#include "AIUser.h"
#include "Annotator.h"
#include "FrameworkErrors.h"
#include "Loc.h"
#include "Qel_AIUtilities.h"
#include "Qel_ToolkitServices.h"
#include "SPAccess.h"
#include "SPPlugins.h"
#include "SuitePointers.h"
#include "VOADMQtManager.h"
#include "VOADM_Dialog.h"
#include "VOADM_HyperlinkLabel.h"
#include "VOADM_MessageDialog.h"
#include "VOADM_NonModalDialog.h"

#ifndef KERBIX_PRODUCT_WEB_PAGE
#define KERBIX_PRODUCT_WEB_PAGE "https://www.orbane.com/en/resources/software/kerbix"
#endif

const char* Qel_ProductWebPageAddress() { return KERBIX_PRODUCT_WEB_PAGE; }

namespace {

constexpr const char* kPluginName = "kerbix";
// The two trailing spaces are part of the name. The same constant is used to make the group and to
// place the help item in it, so both must change together.
constexpr const char* kMakerHelpGroup = "Orbane  ";
constexpr const char* kMakerCustomHelpGroup = "OrbaneHelpCustom";
constexpr AIMenuGroupOption kMakerGroupOptions = kMenuGroupSortedAlphabeticallyOption;

// Copies text into a buffer of size bytes, always ending it; false when it had to be cut.
bool CopyBounded(char* buffer, size_t size, const char* text) {
  if (!buffer || size == 0) return false;
  if (!text) text = "";
  size_t length = std::strlen(text);
  // One byte is kept for the terminator. With size 4 and "abcdef", n is min(6, 3) = 3, the buffer
  // holds "abc" and the result is false.
  size_t n = std::min(length, size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return n == length;
}

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix) {
    if (!*text) return false;
    // The casts matter because tolower is undefined for negative char values, which bytes above
    // 127 can be.
    if (std::tolower(static_cast<unsigned char>(*text)) != std::tolower(static_cast<unsigned char>(*prefix)))
      return false;
  }
  return true;
}

struct StartupErrorTexts {
  char* title;
  char* text;
};

// Returns a malloc copy that the caller must release with free. Null text gives an empty string,
// and a failed allocation gives null.
char* Duplicate(const char* text) {
  if (!text) text = "";
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

// Takes over the struct and both texts. The texts come from malloc in Duplicate and the struct
// from new in ShowStartupError, hence free for the former and delete for the latter.
void ShowStartupErrorAction(void* data) {
  auto* texts = static_cast<StartupErrorTexts*>(data);
  if (!texts) return;
  qVOADM::VOADM_CriticalMessageDialog dialog(texts->title, false, texts->text, false, "OK", nullptr, true);
  std::free(texts->title);
  std::free(texts->text);
  delete texts;
}

}  // namespace

// ---------------------------------------------------------------- application notifiers

AppStartupNotifier::AppStartupNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, "VARazeZara Plugin Startup Notifier", kAIApplicationStartedNotifier) {}

AIErr AppStartupNotifier::HandleNotification(AINotifierMessage*) {
  fPlugin->TasksForApplicationStartup();
  return 0;
}

AppShutdownNotifier::AppShutdownNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, "VARazeZara Plugin Shutdown Notifier", kAIApplicationShutdownNotifier) {}

AIErr AppShutdownNotifier::HandleNotification(AINotifierMessage*) {
  // The handlers are left alone here, because deleting them would also delete this notifier while
  // it is still running.
  fPlugin->Shutdown();
  return 0;
}

SaveUserDataNotifier::SaveUserDataNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, "VARazeZara Plugin Save Data Notifier", kAISaveUserDataNotifier) {}

AIErr SaveUserDataNotifier::HandleNotification(AINotifierMessage*) {
  fPlugin->SaveSettings();
  return 0;
}

Qel_StartupActionNotifier::Qel_StartupActionNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, "Qel_StartupActionNotifier", kAIOwlAppInitDispatchedNotifier) {}

AIErr Qel_StartupActionNotifier::HandleNotification(AINotifierMessage*) {
  // The destructor does not end the host's registration, so the notifier is switched off before
  // the object goes.
  if (fHandle && sAINotifier) sAINotifier->SetNotifierActive(fHandle, false);
  Qel_AIPlugin* plugin = fPlugin;
  plugin->RunStartupActions();
  delete this;  // unregisters itself from the notifier handler
  return 0;
}

// ---------------------------------------------------------------- help item

Qel_AIHelpMenu::Qel_AIHelpMenu(Qel_AIPlugin* plugin, const char* group, const char* title, AIMenuItemOption options)
    : Qel_AIMenu(plugin, group, title, options) {}

// Keeps at most 1023 characters, and a null address clears the stored one.
void Qel_AIHelpMenu::SetAddress(const char* address) { CopyBounded(fAddress, sizeof fAddress, address); }

// Opens only http and https addresses, in any letter case. Anything else, an address never set
// included, does nothing and still returns 0.
AIErr Qel_AIHelpMenu::GoMenuItem(AIMenuMessage*) {
  if (StartsWithNoCase(fAddress, "http://") || StartsWithNoCase(fAddress, "https://"))
    qVOADM::VOADM_HyperlinkLabel::OpenURLInBrowser(fAddress);
  return 0;
}

// ---------------------------------------------------------------- the plug-in object

Qel_AIPlugin::Qel_AIPlugin(SPMessageData* message) {
  // Set before the early returns below, since the suite methods call through this pointer without
  // testing it.
  fSuiteManager = Qel_AISuiteManager::Instance();
  if (!message || !message->basic) {
    fStartupReturnCode = kQelNoPluginAccessErr;
    return;
  }
  fPluginRef = message->self;
  Qel_ToolkitServices::Install();

  SPBasicSuite* basic = message->basic;
  if (basic->AcquireSuite) {
    const void* suite = nullptr;
    // The access suite is fetched straight from the message's basic suite, because the suite
    // manager is not given that pointer until further down.
    if (basic->AcquireSuite(kSPAccessSuite, 3, &suite) == kSPNoError && suite) {
      sSPAccess = static_cast<SPAccessSuite*>(const_cast<void*>(suite));
      if (sSPAccess->GetPluginAccess && sSPAccess->GetPluginAccess(fPluginRef, &fAccessRef) != kSPNoError)
        fAccessRef = nullptr;
      // Only fAccessRef is kept. The suite goes back at once, and sSPAccess is cleared so that
      // nothing calls through it after the release.
      basic->ReleaseSuite(kSPAccessSuite, 3);
      sSPAccess = nullptr;
    }
  }

  if (!fAccessRef) {
    // Nothing is set up without an access record: the start-up is declined.
    fStartupReturnCode = kQelNoPluginAccessErr;
    return;
  }

  fSuiteManager->SetNestingCount(0);
  fSuiteManager->RefreshBasic(basic);
  static const char* const kBaseSuites[] = {kAINotifierSuite, kAIFoldersSuite,  "AI File Path Suite",
                                            "AI Unicode String Suite", "SP Blocks Suite",
                                            "AI Command Manager Suite", kSPPluginsSuite};
  for (const char* name : kBaseSuites) fSuiteManager->AddSuiteToAcquireList(name, -1);
  // When the suites cannot be acquired, the handlers stay null; the methods that use them test for
  // that.
  if (fSuiteManager->AcquireSuites() == kSPNoError) {
    if (sSPPlugins) sSPPlugins->SetPluginName(fPluginRef, kPluginName);
    // The handlers must exist before the notifiers are added, because AddToHandler stores nothing
    // while fNotifierHandler is null.
    fMenuHandler = new Qel_AIMenuHandler();
    fNotifierHandler = new Qel_AINotifierHandler();
    fTimerHandler = new Qel_AITimerHandler();
    fToolHandler = new Qel_AIToolHandler();
    fAppStartupNotifier = new AppStartupNotifier(this);
    AddToHandler(*fAppStartupNotifier);
    fAppShutdownNotifier = new AppShutdownNotifier(this);
    AddToHandler(*fAppShutdownNotifier);
    fSaveUserDataNotifier = new SaveUserDataNotifier(this);
    AddToHandler(*fSaveUserDataNotifier);
  }
  fSuiteManager->ReleaseSuites();
}

Qel_AIPlugin::~Qel_AIPlugin() {
  // A start-up that was declined leaves the handlers in place; they go with the object.
  DeleteHandlers();
  // Shutdown empties this list after deleting its palettes, so none is deleted twice.
  for (qVOADM::VOADM_NonModalDialog* palette : fPalettes) delete palette;
  fPalettes.clear();
  LOC_Cleanup();
}

// In this order; each handler deletes the objects it owns, which unregister themselves from it.
void Qel_AIPlugin::DeleteHandlers() {
  // Each pointer is cleared only after its delete. While the notifier handler is being destroyed,
  // its notifiers still reach it through RemoveHandler to take themselves out of the array.
  delete fMenuHandler;
  fMenuHandler = nullptr;
  delete fNotifierHandler;
  fNotifierHandler = nullptr;
  delete fTimerHandler;
  fTimerHandler = nullptr;
  delete fToolHandler;
  fToolHandler = nullptr;
}

AIErr Qel_AIPlugin::TasksForApplicationStartup() { return 0; }

AIErr Qel_AIPlugin::TasksForPluginShutdown() { return 0; }

// An override that does not call this version leaves the palettes' settings unsaved.
void Qel_AIPlugin::SaveSettings() {
  for (qVOADM::VOADM_NonModalDialog* palette : fPalettes) palette->SaveSettings();
}

AIErr Qel_AIPlugin::AIMessageHandler(const char* caller, const char* selector, void* message) {
  auto* data = static_cast<SPMessageData*>(message);
  // The message is read as starting with an SPMessageData, whatever its caller. Its basic pointer
  // must reach the suite manager before the suites are acquired.
  if (data) fSuiteManager->RefreshBasic(data->basic);
  fSuiteManager->AcquireSuites();
  // An exception on its way out to PluginMain still gives back what this message acquired.
  struct ReleaseOnExit {
    Qel_AISuiteManager* manager;
    ~ReleaseOnExit() { manager->ReleaseSuites(); }
  } release{fSuiteManager};

  AIErr result = 0;
  if (caller && selector && std::strcmp(caller, kSPInterfaceCaller) == 0 &&
      std::strcmp(selector, kSPInterfaceShutdownSelector) == 0) {
    // Later messages find null handlers and skip them. The suites are still held at this point, so
    // the destructors run before the release.
    DeleteHandlers();
    result = 0;
  } else {
    result = fMenuHandler ? fMenuHandler->AIMessageHandler(caller, selector, message) : 0;
    // A nonzero result from the menu handler keeps the message from the other three handlers.
    // Results from notifiers and timers are dropped, so the tool handler's result is the one that
    // counts.
    if (result == 0) {
      if (fNotifierHandler) fNotifierHandler->AIMessageHandler(caller, nullptr, message);
      if (fTimerHandler) fTimerHandler->AIMessageHandler(caller, selector, message);
      result = fToolHandler ? fToolHandler->AIMessageHandler(caller, selector, message) : 0;
    }
    // Annotators are tried whatever the handlers returned, and the result of the one whose handle
    // matches replaces theirs.
    if (caller && message && std::strcmp(caller, kCallerAIAnnotation) == 0) {
      auto* annotation = static_cast<AIAnnotatorMessage*>(message);
      for (Orbane::AIPluginWrappers::Annotator* annotator : fAnnotators) {
        if (annotator->getAIAnnotatorHandle() == annotation->annotator) {
          result = annotator->message(caller, selector, *annotation);
          break;
        }
      }
    }
  }

  return result;
}

// ---------------------------------------------------------------- registration

AIErr Qel_AIPlugin::AddToHandler(Qel_AIMenu& item) { return fMenuHandler ? fMenuHandler->AddMenu(item) : 0; }

AIErr Qel_AIPlugin::AddToHandler(Qel_AINotifier& notifier) {
  // A result of 0 does not prove that the notifier was taken: without a handler nothing is stored,
  // and the caller still owns it.
  return fNotifierHandler ? fNotifierHandler->AddNotifier(notifier) : 0;
}

AIErr Qel_AIPlugin::AddToHandler(Qel_AITimer& timer) {
  return fTimerHandler ? fTimerHandler->AddTimer(timer) : kQelTableFullErr;
}

AIErr Qel_AIPlugin::AddToHandler(Qel_AITool& tool) { return fToolHandler ? fToolHandler->AddTool(tool) : kQelTableFullErr; }

// The plug-in owns the palette from here on and deletes it in Shutdown or in its destructor. Add
// each palette once, as duplicates are not filtered out.
AIErr Qel_AIPlugin::AddToHandler(qVOADM::VOADM_NonModalDialog* palette) {
  fPalettes.push_back(palette);
  return 0;
}

AIErr Qel_AIPlugin::RemoveHandler(Qel_AIMenu* item) {
  // Keeps GetHelpMenu from returning an item that is no longer registered.
  if (item == fHelpMenu) fHelpMenu = nullptr;
  return fMenuHandler ? fMenuHandler->RemoveMenu(item) : kQelMenuNotRegisteredErr;
}

// The notifier's destructor calls this, so the three named pointers are cleared before they could
// refer to a deleted object. They are reset even when there is no handler and the call returns an
// error.
AIErr Qel_AIPlugin::RemoveHandler(Qel_AINotifier* notifier) {
  if (notifier == fAppStartupNotifier) fAppStartupNotifier = nullptr;
  if (notifier == fAppShutdownNotifier) fAppShutdownNotifier = nullptr;
  if (notifier == fSaveUserDataNotifier) fSaveUserDataNotifier = nullptr;
  return fNotifierHandler && notifier ? fNotifierHandler->RemoveNotifier(*notifier) : kQelNotifierNotRegisteredErr;
}

AIErr Qel_AIPlugin::RemoveHandler(Qel_AITimer* timer) {
  return fTimerHandler ? fTimerHandler->RemoveTimer(timer) : kQelTimerNotRegisteredErr;
}

AIErr Qel_AIPlugin::RemoveHandler(Qel_AITool* tool) {
  return fToolHandler ? fToolHandler->RemoveTool(tool) : kQelToolNotRegisteredErr;
}

// The list does not own its annotators. One must be removed before it is destroyed, because
// AIMessageHandler and Shutdown call through the stored pointers. Adding one twice has no effect.
void Qel_AIPlugin::addAnnotator(Orbane::AIPluginWrappers::Annotator* annotator) {
  if (std::find(fAnnotators.begin(), fAnnotators.end(), annotator) == fAnnotators.end())
    fAnnotators.push_back(annotator);
}

void Qel_AIPlugin::removeAnnotator(Orbane::AIPluginWrappers::Annotator* annotator) {
  auto it = std::find(fAnnotators.begin(), fAnnotators.end(), annotator);
  if (it != fAnnotators.end()) fAnnotators.erase(it);
}

AIErr Qel_AIPlugin::RegisterSuiteForAcquire(const char* name) { return fSuiteManager->AddSuiteToAcquireList(name, -1); }

AIErr Qel_AIPlugin::RegisterSuiteForAcquire(const char* name, int32_t version) {
  return fSuiteManager->AddSuiteToAcquireList(name, version);
}

void Qel_AIPlugin::RegisterUISuitesForAcquire() {
  static const char* const kUISuites[] = {"AI Panel Suite",   "AI Panel Flyout Menu Suite", "AI User Interface Theme Suite",
                                          "AI Context Suite", "AI User Suite",              "AI Modal Parent Suite",
                                          "AI Data Filter Suite"};
  for (const char* name : kUISuites) RegisterSuiteForAcquire(name);
}

AIErr Qel_AIPlugin::AcquireSuites() { return fSuiteManager->AcquireSuites(); }

AIErr Qel_AIPlugin::ReleaseSuites() { return fSuiteManager->ReleaseSuites(); }

// ---------------------------------------------------------------- start-up actions

void Qel_AIPlugin::DoStartupAction(StartupActionFunction function, void* data) {
  // An empty queue means that no one-shot notifier is waiting. The queue is cleared only after a
  // run, so actions queued during it join that run without a second notifier.
  if (fStartupActions.empty()) {
    auto* notifier = new Qel_StartupActionNotifier(this);
    AddToHandler(*notifier);
  }
  fStartupActions.push_back(StartupAction{function, data});
}

void Qel_AIPlugin::RunStartupActions() {
  // Actions may queue more actions; those run in this same pass.
  for (size_t i = 0; i < fStartupActions.size(); ++i) {
    // The entry is copied because an action that queues another may make the vector reallocate,
    // which would leave a reference dangling. The loop uses an index for the same reason.
    StartupAction action = fStartupActions[i];
    if (action.function) action.function(action.data);
  }
  fStartupActions.clear();
}

void Qel_AIPlugin::Shutdown() {
  TasksForPluginShutdown();
  // Annotators are uninstalled from the host but neither deleted nor taken off the list.
  for (Orbane::AIPluginWrappers::Annotator* annotator : fAnnotators) annotator->unInstallAIAnnotator();
  if (!fPalettes.empty()) {
    VOADMQtManager::QtManager::IncreaseDialogCount();
    for (qVOADM::VOADM_NonModalDialog* palette : fPalettes) delete palette;
    VOADMQtManager::QtManager::DecreaseDialogCount();
    fPalettes.clear();
  }
  if (fCursor) {
    if (sAIUser) sAIUser->DisposeCursorResourceMgr(fCursor);
    // Cleared so that a second call does not dispose of it again.
    fCursor = nullptr;
  }
}

AIErr Qel_AIPlugin::SetMouseCursor(int32_t resourceID) {
  if (!sAIUser) RegisterSuiteForAcquire(kAIUserSuite);
  // The pointer is tested again after the suite is registered, and the call gives up if it is
  // still null.
  if (!sAIUser) return kSPSuiteNotFoundError;
  // The cursor manager is made on first use and kept until Shutdown. After a failure the pointer
  // is null again, so the next call makes a new attempt.
  if (!fCursor) {
    AIErr err = sAIUser->CreateCursorResourceMgr(fPluginRef, &fCursor);
    if (err != kSPNoError) {
      fCursor = nullptr;
      return err;
    }
  }
  return sAIUser->SetCursor(resourceID, fCursor);
}

// ---------------------------------------------------------------- localisation and folders

AIErr Qel_AIPlugin::SetupLocalisation() {
  constexpr size_t kPathSize = 256;
  char path[kPathSize] = {};
  AIErr err = Qel_AIUtilities::GetPluginFileSpecification(fPluginRef, path, sizeof path);
  if (err != kSPNoError) return err;
  std::string folder(path);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  folder += "Contents/Resources";
  // The limit counts the terminator. "Contents/Resources" has 18 characters, so a 236-character
  // path without a closing slash gives 236 + 1 + 18 = 255 and fits, while one of 237 is refused.
  if (folder.size() + 1 > kPathSize) return kQelBufferTooSmallErr;
  CopyBounded(fLocAndHelpFolder, sizeof fLocAndHelpFolder, folder.c_str());
  InitLocalisation(fLocAndHelpFolder);
  return 0;
}

// Extracts the folder name that follows "Resources/". For "/P/Resources/de/a.txt", at is 3, begin
// is 13 and end is 15, which gives "de". Without that folder, or without a slash after the name,
// the result is -1.
int Qel_AIPlugin::GetLanguage(const char* path, char* result, size_t size) {
  if (!path || !result || size == 0) return -1;
  std::string text(path);
  size_t at = text.find("Resources/");
  if (at == std::string::npos) {
    // The exact spelling is tried first. Lowering changes no lengths, so an offset found in the
    // copy also holds in text, and the name returned keeps its own letter case.
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    at = lower.find("resources/");
  }
  if (at == std::string::npos) return -1;
  size_t begin = at + std::strlen("Resources/");
  size_t end = text.find('/', begin);
  if (end == std::string::npos) return -1;
  CopyBounded(result, size, text.substr(begin, end - begin).c_str());
  return 0;
}

AIErr Qel_AIPlugin::FindPluginFolder(ai::FilePath& folder) {
  if (!sAIFolders) return kSPSuiteNotFoundError;
  try {
    return sAIFolders->FindFolder(kAIPluginsFolderType, false, folder.GetRef());
  } catch (const ai::Error& e) {
    return e.code();
  }
}

AIErr Qel_AIPlugin::FindRootFolder(ai::FilePath& folder) {
  if (!sAIFolders) return kSPSuiteNotFoundError;
  try {
    return sAIFolders->FindFolder(kAIApplicationFolderType, false, folder.GetRef());
  } catch (const ai::Error& e) {
    return e.code();
  }
}

AIErr Qel_AIPlugin::FindPluginFolder(char* buffer, size_t size) {
  try {
    ai::FilePath folder;
    // This calls the FilePath overload, which is virtual, so a derived class that overrides it
    // also changes what this version returns.
    AIErr err = FindPluginFolder(folder);
    return err != kSPNoError ? err : Qel_AIUtilities::GetUTF8PathFromAIPath(folder, buffer, size);
  } catch (const ai::Error& e) {
    return e.code();
  }
}

AIErr Qel_AIPlugin::FindRootFolder(char* buffer, size_t size) {
  try {
    ai::FilePath folder;
    AIErr err = FindRootFolder(folder);
    return err != kSPNoError ? err : Qel_AIUtilities::GetUTF8PathFromAIPath(folder, buffer, size);
  } catch (const ai::Error& e) {
    return e.code();
  }
}

// ---------------------------------------------------------------- help menu and start-up errors

AIErr Qel_AIPlugin::CreateHelpMenuGroup(const char* name) {
  RegisterSuiteForAcquire(kAIMenuSuite);
  // The result is ignored because the group may exist already. This group must come before the
  // custom one, which is placed next to it.
  Qel_AIMenu::MakeMenuGroup(fPluginRef, kMakerHelpGroup, kHelpMenuMenuGroup, kMakerGroupOptions);
  // Shared with the maker's other plug-ins: made by whichever comes first.
  if (name && std::strcmp(name, kMakerCustomHelpGroup) == 0 && !Qel_AIMenuGrp::MenuGroupExists(kMakerCustomHelpGroup))
    Qel_AIMenuGrp group(kMakerCustomHelpGroup, kMakerGroupOptions, kMakerHelpGroup);
  return 0;
}

AIErr Qel_AIPlugin::AddPluginHelpMenu(const char* title, const char* address) {
  if (!title) return kSPBadParameterError;
  RegisterSuiteForAcquire(kAIMenuSuite);
  // The host's own help menu may already carry an item for this product.
  if (Qel_AIMenu::MenuItemExist(title, kHelpMenuGroup)) return 0;
  // This name makes the maker's group only; the custom group is made just when its own name is
  // passed.
  CreateHelpMenuGroup(kMakerHelpGroup);
  auto* item = new Qel_AIHelpMenu(this, kMakerHelpGroup, title, kMenuItemNoOptions);
  item->SetAddress(address);
  // This pointer is only for lookup. The menu handler owns the item once it is added below.
  fHelpMenu = item;
  AddToHandler(*item);
  return 0;
}

AIErr Qel_AIPlugin::AddPluginHelpMenu(const char* title, const char*, int, int) {
  return AddPluginHelpMenu(title, Qel_ProductWebPageAddress());
}

void Qel_AIPlugin::ShowStartupError(const char* title, const char* text) {
  // The texts are copied because the action runs later, when the caller's strings may be gone.
  // ShowStartupErrorAction frees the copies.
  auto* texts = new StartupErrorTexts{Duplicate(LocTranslate(title)), Duplicate(LocTranslate(text))};
  DoStartupAction(ShowStartupErrorAction, texts);
}
