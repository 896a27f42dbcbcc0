#include "CutPlugin.h"

#include <cstring>
#include <new>

#include "AITool.h"
#include "CutExportJobDialog.h"
#include "CutLayerDialog.h"
#include "CutMaterialDialog.h"
#include "CutPreferences.h"
#include "CutQRUSCDialog.h"
#include "CutTool.h"
#include "KerbixMenus.h"
#include "KerbixNotifiers.h"
#include "KerbixTimers.h"
#include "Loc.h"
#include "SuitePointers.h"
#include "VOADM_Dialog.h"

CutPlugin* CutPlugin::gCutPlugin = nullptr;

namespace {

// The host suites the product calls, any version of each; between the two lists the annotator
// drawer, whose version must be the one of this build's host release.
const char* const kSuitesBeforeDrawer[] = {
    "AI Art Suite", "AI Menu Suite", "AI Layer Suite", "AI Path Suite", "AI Path Style Suite", "AI Runtime Suite",
    "AI User Suite", "SP Basic Suite", "SP Suites Suite", "AI Custom Color Suite", "AI Tag Suite",
    "AI Real Math Suite", "AI Real Bezier Suite", "AI Transform Art Suite", "AI Preference Suite",
    "AI Notifier Suite", "AI Tool Suite", "AI Art Set Suite", "AI Matching Art Suite", "AI MdMemory Suite",
    "AI Cloud Document Suite", "AI Cursor Snap Suite", "AI Document View Suite", "AI Document Suite",
    "AI Document List Suite", "AI Annotator Suite", "AI Swatch List Suite", "AI Swatch Libraries Suite",
    "AI Swatch Group Suite", "AI Folders Suite", "AI Color Conversion Suite", "AI Text Frame Suite",
    "AI Font Suite", "AI Plugin Group Suite", "AI Dictionary Suite", "AI UID Suite", "AI UIDREF Suite",
    "AI UID Utils Suite", "AI Expand Suite", "AI Placed Suite", "ATE DocumentTextResources Suite",
    "ATE Font Suite", "ATE Story Suite", "ATE CharFeatures Suite", "ATE ParaFeatures Suite",
    "ATE TextFrame Suite", "ATE TextFramesIterator Suite", "ATE TextRange Suite", "ATE TextRanges Suite",
    "ATE TextRangesIterator Suite", "ATE TextLine Suite", "ATE TextLinesIterator Suite",
    "ATE TextRunsIterator Suite", "ATE Paragraph Suite", "ATE ParagraphsIterator Suite", "AIATE Paint Suite",
    "AI Paint Style Suite", "ATE ApplicationPaint Suite", "ATE ArrayApplicationPaintRef Suite",
    "AI Action Manager Suite"};
const char* const kAnnotatorDrawerSuite = "AI Annotator Drawer Suite";
const char* const kSuitesAfterDrawer[] = {"AI Shape Construction Suite", "SP Access Suite",
                                          "AI Context Suite",            "AI Hit Test Suite",
                                          "AI Artboard Suite",           "AI Asset Management Suite",
                                          "AI Rasterize Suite",          "AI File Format Suite"};

struct ToolDefinition {
  const char* name;
  int32_t iconID;
};
const ToolDefinition kToolDefinitions[CutPlugin::kToolCount] = {{CutPlugin::kRoundToolName, 16201},
                                                                {CutPlugin::kCrossToolName, 16203}};
// The info panel shows the cursor's document position.
const int32_t kToolInfoVars[] = {kInfoDocX, kInfoDocY, kInfoEndOfList};

constexpr const char* kLocalisationDatabase = "kerbix";

}  // namespace

Qel_AIPlugin* NewPluginInstance(SPMessageData* message) {
  // Only running out of memory is answered as such ('!Mem'); any other failure of the start-up
  // goes on to the entry point, which logs it and answers that an exception stopped it.
  try {
    return new CutPlugin(message);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CutPlugin::CutPlugin(SPMessageData* message) : Qel_AIPlugin(message) {
  // Without an access record the base set nothing up: there is nothing to build on.
  if (GetStartupReturnCode() != 0) return;

  RegisterSuites();
  // Acquired once and never released: the suites stay acquired for the plug-in's life.
  AIErr err = AcquireSuites();
  if (err != kSPNoError) {
    SetStartupReturnCode(err);
    return;
  }
  sSPBasic = message->basic;
  qVOADM::VOADM_Dialog::sADMPluginRef = GetPluginSelf();
  err = SetupLocalisation();
  if (err != kSPNoError) {
    SetStartupReturnCode(err);
    return;
  }
  AddLocalisationDatabase(kLocalisationDatabase);
  gCutPlugin = this;
  err = AddTools();
  if (err != kSPNoError) {
    SetStartupReturnCode(err);
    return;
  }
  AddMenus();
  SetStartupReturnCode(kSPNoError);
}

CutPlugin::~CutPlugin() {
  if (gCutPlugin == this) gCutPlugin = nullptr;
}

void CutPlugin::RegisterSuites() {
  RegisterUISuitesForAcquire();
  for (const char* name : kSuitesBeforeDrawer) RegisterSuiteForAcquire(name);
  // The release's version, read from this build's suite table: the code is compiled once.
  RegisterSuiteForAcquire(kAnnotatorDrawerSuite, Qel_AISuiteManager::TableVersion(kAnnotatorDrawerSuite));
  for (const char* name : kSuitesAfterDrawer) RegisterSuiteForAcquire(name);
}

CutTool* CutPlugin::GetCutTool(int index) const {
  return index >= 0 && index < kToolCount ? fTools[index] : nullptr;
}

AIErr CutPlugin::AddTools() {
  if (!sAITool) return kSPSuiteNotFoundError;
  for (int index = 0; index < kToolCount; ++index) {
    AIAddToolData data;
    std::memset(&data, 0, sizeof data);
    data.title = "";
    data.tooltip = "";
    data.sameGroupAs = kNoTool;
    data.sameToolsetAs = kNoTool;
    if (index > 0) {
      // The cross tool joins the round tool's group and tool set.
      AIToolType round = kNoTool;
      AIErr err = sAITool->GetToolNumberFromName(kRoundToolName, &round);
      if (err != kSPNoError) return err;
      data.sameGroupAs = round;
      data.sameToolsetAs = round;
    }
    auto* tool = new CutTool(this, kToolDefinitions[index].name, kToolDefinitions[index].iconID, &data,
                             static_cast<RegmarkShape>(index));
    fTools[index] = tool;
    AddToHandler(*tool);
    // A tool the host refused ends the start-up, whatever the calls after it answer.
    if (tool->GetAddToolResult() != kSPNoError) return tool->GetAddToolResult();
    AIErr err = sAITool->SetToolInfoVars(tool->GetAIToolHandle(), kToolInfoVars);
    if (err != kSPNoError) return err;
  }
  return kSPNoError;
}

template <class Object>
static Object* MakeRegistered(CutPlugin* plugin) {
  auto* object = new Object(plugin);
  plugin->AddToHandler(*object);
  return object;
}

AIErr CutPlugin::AddMenus() {
  SPPluginRef self = GetPluginSelf();
  // The maker's groups are shared with the maker's other plug-ins: made by whichever comes first.
  Qel_AIMenu::MakeMenuGroup(self, kMakerPalettesGroup, kToolPalettesMenuGroup, kMenuGroupSortedAlphabeticallyOption);
  Qel_AIMenu::MakeMenuGroup(self, kKerbixMenuGroup, kMakerPalettesGroup, &fKerbixGroupItem, kMenuGroupNoOptions,
                            nullptr);
  Qel_AIMenu::MakeMenuGroup(self, kMakerPreferencesGroup, kPreferencesMenuGroup, kMenuGroupSortedAlphabeticallyOption);
  fMaterialMenu = MakeRegistered<KerbixMaterialMenu>(this);
  fLayerMenu = MakeRegistered<KerbixLayerMenu>(this);
  fQRUSCMenu = MakeRegistered<KerbixQRUSCMenu>(this);
  fExportMenu = MakeRegistered<KerbixExportMenu>(this);
  fRegmarksMenu = MakeRegistered<KerbixMenu>(this);
  fPreferencesMenu = MakeRegistered<KerbixPreferencesMenu>(this);
  CreateHelpMenuGroup(kMakerCustomHelpGroup);
  fLegalNoticesMenu = MakeRegistered<KerbixLegalNoticesMenu>(this);
  return kSPNoError;
}

template <class Timer>
Timer* CutPlugin::AddTimer() {
  auto* timer = new Timer(this);
  // The handler takes 100 timers in the plug-in's life; one it refuses is nobody's.
  if (AddToHandler(*timer) != kSPNoError) {
    delete timer;
    return nullptr;
  }
  return timer;
}

AIErr CutPlugin::TasksForApplicationStartup() {
  AddPluginHelpMenu(GetPluginName(), GetPluginName(), 1, 0);

  fLayerDialog = new CutLayerDialog(this);
  AddToHandler(fLayerDialog);
  fMaterialDialog = new CutMaterialDialog(this);
  AddToHandler(fMaterialDialog);
  fQRUSCDialog = new CutQRUSCDialog(this);
  AddToHandler(fQRUSCDialog);
  fExportJobDialog = new CutExportJobDialog(this);
  AddToHandler(fExportJobDialog);

  fDocumentSavedNotifier = MakeRegistered<DocumentSavedNotifier>(this);
  fDocumentChangedNotifier = MakeRegistered<DocumentChangedNotifier>(this);
  fSelectedLineTypesNotifier = MakeRegistered<SelectedLineTypesUpdateNotifier>(this);
  fUIColorSchemeNotifier = MakeRegistered<UIColorSchemeNotifier>(this);

  fQRUSCTimer = AddTimer<KerbixQRUSCTimer>();
  fExportJobTimer = AddTimer<KerbixExportJobTimer>();

  // The round tool is the host's choice anyway: only another tool is chosen again.
  if (CutPreferences::LoadSelectedTool() != kRegmarkRound) DoStartupAction(RestoreLastSelectedTool, this);
  return kSPNoError;
}

AIErr CutPlugin::TasksForPluginShutdown() {
  // The framework deletes the palettes right after this.
  fLayerDialog = nullptr;
  fMaterialDialog = nullptr;
  fQRUSCDialog = nullptr;
  fExportJobDialog = nullptr;
  return kSPNoError;
}

void CutPlugin::RestoreLastSelectedTool(void* data) {
  auto* plugin = static_cast<CutPlugin*>(data);
  if (!plugin || !sAITool) return;
  // Choosing a tool makes the one before it the alternate tool; the user's alternate stays.
  AIToolHandle alternate = nullptr;
  if (sAITool->GetAlternateTool(&alternate) != kSPNoError) alternate = nullptr;
  CutTool* tool = plugin->GetCutTool(CutPreferences::LoadSelectedTool());
  if (tool && tool->GetAIToolHandle()) sAITool->SetSelectedTool(tool->GetAIToolHandle());
  if (alternate) sAITool->SetAlternateTool(alternate);
}
