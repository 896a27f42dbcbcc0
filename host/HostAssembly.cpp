// The host put together: the one place that knows every part, from every layer, so that it can
// make them, wire the upper layers into the lower ones, and end them. The core declares the Host's
// making and ending, holds its parts only by name and calls up only through what this wires in.
#include "kerbix/Host.h"

#include <cstdlib>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "kerbix/ActionLog.h"
#include "kerbix/AnnotatorList.h"
#include "kerbix/AppState.h"
#include "kerbix/Clock.h"
#include "kerbix/CommandRows.h"
#include "kerbix/Documents.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/JobScript.h"
#include "kerbix/Memory.h"
#include "kerbix/MenuBar.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/PanelDock.h"
#include "kerbix/PdfPresetChoice.h"
#include "kerbix/PluginReference.h"
#include "kerbix/Preferences.h"
#include "kerbix/ScriptCommands.h"
#include "kerbix/ScriptedUser.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/SuiteRegistry.h"
#include "kerbix/ToolPanel.h"
#include "kerbix/WindowUser.h"

namespace kerbix_host {
namespace {

// Every family of suites, in the order the registry takes their rows.
const std::initializer_list<std::vector<SuiteRow> (*)()> kSuiteFamilies = {
    BasicSuiteRows,        NotifierAndTimerSuiteRows, FileSuiteRows,           MenuSuiteRows,        ToolSuiteRows,
    UserSuiteRows,         UserInterfaceSuiteRows,    PreferenceSuiteRows,     DataFilterSuiteRows,  ColorConversionSuiteRows,
    ApplicationSuiteRows,  ActionManagerSuiteRows,    ArtSuiteRows,            ArtKindSuiteRows,     ArtSetSuiteRows,
    LayerSuiteRows,        ColorSuiteRows,            DocumentSuiteRows,       DictionarySuiteRows,  SupportSuiteRows,
    HitTestSuiteRows,      AssetManagementSuiteRows,  RasterizeSuiteRows,      PanelSuiteRows};

// Every part's job-script commands, in the order the command table shows them.
const std::initializer_list<std::vector<ScriptCommandRow> (*)()> kCommandFamilies = {
    DocumentCommandRows, MenuAndToolCommandRows, ScriptRunnerCommandRows, UserInterfaceCommandRows,
    WindowUserCommandRows, PanelCommandRows, ActionLogCommandRows};

}  // namespace

Host::Host() : handles_([this](const std::string& what) { Violation(what); }) {
  app_ = std::make_unique<AppState>();
  preferences_ = std::make_unique<Preferences>();
  configuration_ = std::make_unique<HostConfiguration>(*preferences_);
  plugin_ = std::make_unique<PluginReference>(*this);
  suites_ = std::make_unique<SuiteRegistry>(*this, StubSuiteTable);
  notifications_ = std::make_unique<NotifierRegistry>(*this);
  memory_ = std::make_unique<Memory>(*this);
  actions_ = std::make_unique<ActionLog>();
  pdfPreset_ = std::make_unique<PdfPresetChoice>();
  user_ = std::make_unique<ScriptedUser>(*this);
  clock_ = std::make_unique<Clock>(*this);
  menus_ = std::make_unique<MenuBar>(*this);
  tools_ = std::make_unique<ToolPanel>(*this);
  panels_ = std::make_unique<PanelDock>(*this);
  annotators_ = std::make_unique<AnnotatorList>(*this);
  commands_ = std::make_unique<ScriptCommands>();
  for (auto rows : kSuiteFamilies) suites_->Add(rows());
  BecomeCurrent();
  documents_ = std::make_unique<Documents>(*this);
  for (auto rows : kCommandFamilies) commands_->Add(rows());
  // The core's steps that need the documents and every part.
  endOutermostMessage_ = [this] { documents_->Hits().ReleaseAll(); };
  forgetDisposed_ = [this] { documents_->ForgetDisposedArt(); };
  report_ = [this] {
    nlohmann::ordered_json report;
    report["startup"] = startupResult_;
    suites_->Report(report);
    notifications_->Report(report);
    clock_->Report(report);
    menus_->Report(report);
    tools_->Report(report);
    report["documents"] = documents_->Report();
    user_->Report(report);
    report["files"] = filesWritten_;
    actions_->Report(report);
    panels_->Report(report);
    WindowsReport(report);
    report["violations"] = Violations();
    // Titles, paths and translations come from the plug-in and its files: bytes that are no UTF-8
    // are shown replaced rather than stopping the report.
    return report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  };
  // An answer no person could give fails the script that gave it.
  user_->OnImpossibleAnswer([](const std::string& why) {
    if (ScriptRun* run = CurrentScriptRun()) run->Fail(why);
  });
  // The host's own user interface settings, which plug-ins read.
  preferences_->Set("", "uiBrightness", 1.0);
  preferences_->Set("", "uiScrollButtonPosition", false);
  // Points, as the host shows lengths until the user chooses another unit.
  for (const char* units : {"rulerType", "text/units", "strokeUnits"}) preferences_->Set("", units, int64_t{2});
  // The stand-in system has no display: Qt inside the plug-in draws offscreen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

Host::~Host() {
  // The bundle stays loaded: what it registered with the process (Qt, atexit handlers) may
  // outlive the host, as it does in the real application.
  StopBeingCurrent();
}

}  // namespace kerbix_host
