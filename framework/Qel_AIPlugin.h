// The plug-in object: owns the message handlers, the application notifiers, the start-up actions
// and the palettes, and hands every host message to them.
#pragma once
#include <cstddef>
#include <vector>

#include "AIMenu.h"
#include "AINotifier.h"
#include "ai/FilePath.h"
#include "Qel_AIMenu.h"
#include "Qel_AINotifier.h"
#include "Qel_AISuiteManager.h"
#include "Qel_AITimer.h"
#include "Qel_AITool.h"

namespace qVOADM {
class VOADM_NonModalDialog;
}
namespace Orbane {
namespace AIPluginWrappers {
class Annotator;
}
}  // namespace Orbane

struct _AICursor;

typedef void (*StartupActionFunction)(void* data);

struct StartupAction {
  StartupActionFunction function;
  void* data;
};

class Qel_AIPlugin;

class AppStartupNotifier : public Qel_AINotifier {
 public:
  explicit AppStartupNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;
};

class AppShutdownNotifier : public Qel_AINotifier {
 public:
  explicit AppShutdownNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;
};

class SaveUserDataNotifier : public Qel_AINotifier {
 public:
  explicit SaveUserDataNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;
};

// A one-shot notifier that runs the queued start-up actions when the host has set itself up.
class Qel_StartupActionNotifier : public Qel_AINotifier {
 public:
  explicit Qel_StartupActionNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;
};

// The product's help item: opens the product's web page.
class Qel_AIHelpMenu : public Qel_AIMenu {
 public:
  static constexpr size_t kAddressSize = 1024;
  Qel_AIHelpMenu(Qel_AIPlugin* plugin, const char* group, const char* title, AIMenuItemOption options);
  void SetAddress(const char* address);
  const char* GetAddress() const { return fAddress; }
  AIErr GoMenuItem(AIMenuMessage* message) override;

 private:
  char fAddress[kAddressSize] = {};
};

class Qel_AIPlugin {
 public:
  static constexpr size_t kLocAndHelpFolderSize = 2048;

  explicit Qel_AIPlugin(SPMessageData* message);
  virtual ~Qel_AIPlugin();
  virtual AIErr TasksForApplicationStartup();
  virtual AIErr TasksForPluginShutdown();
  virtual void SaveSettings();
  virtual AIErr FindPluginFolder(char* buffer, size_t size);
  virtual AIErr FindPluginFolder(ai::FilePath& folder);
  virtual AIErr FindRootFolder(char* buffer, size_t size);
  virtual AIErr FindRootFolder(ai::FilePath& folder);

  AIErr AIMessageHandler(const char* caller, const char* selector, void* message);

  AIErr AddToHandler(Qel_AIMenu& item);
  AIErr AddToHandler(Qel_AINotifier& notifier);
  AIErr AddToHandler(Qel_AITimer& timer);
  AIErr AddToHandler(Qel_AITool& tool);
  AIErr AddToHandler(qVOADM::VOADM_NonModalDialog* palette);
  AIErr RemoveHandler(Qel_AIMenu* item);
  AIErr RemoveHandler(Qel_AINotifier* notifier);
  AIErr RemoveHandler(Qel_AITimer* timer);
  AIErr RemoveHandler(Qel_AITool* tool);
  void addAnnotator(Orbane::AIPluginWrappers::Annotator* annotator);
  void removeAnnotator(Orbane::AIPluginWrappers::Annotator* annotator);

  AIErr RegisterSuiteForAcquire(const char* name);
  AIErr RegisterSuiteForAcquire(const char* name, int32_t version);
  void RegisterUISuitesForAcquire();
  AIErr AcquireSuites();
  AIErr ReleaseSuites();

  void DoStartupAction(StartupActionFunction function, void* data);
  AIErr SetMouseCursor(int32_t resourceID);
  AIErr SetupLocalisation();
  AIErr CreateHelpMenuGroup(const char* name);
  AIErr AddPluginHelpMenu(const char* title, const char* address);
  AIErr AddPluginHelpMenu(const char* title, const char* product, int major, int minor);
  void ShowStartupError(const char* title, const char* text);
  static int GetLanguage(const char* path, char* result, size_t size);

  SPPluginRef GetPluginSelf() const { return fPluginRef; }
  AIErr GetStartupReturnCode() const { return fStartupReturnCode; }
  void SetStartupReturnCode(AIErr code) { fStartupReturnCode = code; }
  const char* GetLocAndHelpFolder() const { return fLocAndHelpFolder; }
  SPAccessRef GetAccessRef() const { return fAccessRef; }

  // Runs the queued start-up actions; the one-shot notifier calls it.
  void RunStartupActions();
  // The application shut-down: palettes, annotators and the host cursor go.
  void Shutdown();

  Qel_AINotifierHandler* GetNotifierHandler() const { return fNotifierHandler; }
  Qel_AITimerHandler* GetTimerHandler() const { return fTimerHandler; }
  Qel_AIMenuHandler* GetMenuHandler() const { return fMenuHandler; }
  Qel_AIToolHandler* GetToolHandler() const { return fToolHandler; }
  Qel_AIHelpMenu* GetHelpMenu() const { return fHelpMenu; }
  size_t GetPaletteCount() const { return fPalettes.size(); }
  size_t GetStartupActionCount() const { return fStartupActions.size(); }

 private:
  void DeleteHandlers();

  std::vector<StartupAction> fStartupActions;
  Qel_AIMenuHandler* fMenuHandler = nullptr;
  Qel_AINotifierHandler* fNotifierHandler = nullptr;
  Qel_AITimerHandler* fTimerHandler = nullptr;
  Qel_AIToolHandler* fToolHandler = nullptr;
  AppStartupNotifier* fAppStartupNotifier = nullptr;
  AppShutdownNotifier* fAppShutdownNotifier = nullptr;
  SaveUserDataNotifier* fSaveUserDataNotifier = nullptr;
  _AICursor* fCursor = nullptr;
  Qel_AISuiteManager* fSuiteManager = nullptr;
  SPAccessRef fAccessRef = nullptr;
  SPPluginRef fPluginRef = nullptr;
  std::vector<qVOADM::VOADM_NonModalDialog*> fPalettes;
  AIErr fStartupReturnCode = 0;
  Qel_AIHelpMenu* fHelpMenu = nullptr;
  std::vector<Orbane::AIPluginWrappers::Annotator*> fAnnotators;
  char fLocAndHelpFolder[kLocAndHelpFolderSize] = {};
};

// The one plug-in object; null before start-up and after the final shut-down.
extern Qel_AIPlugin* gPluginObject;

// The product's factory: the plug-in object, made from the start-up message.
Qel_AIPlugin* NewPluginInstance(SPMessageData* message);

// The address the product's help item opens; a setting, so documents and builds can change it.
const char* Qel_ProductWebPageAddress();
