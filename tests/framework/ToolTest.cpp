// Tools of the framework against the stand-in host's tool panel.
#include <memory>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "Qel_AITool.h"
#include "RunningPlugin.h"
#include "SuitePointers.h"
#include "kerbix/Documents.h"
#include "kerbix/ToolPanel.h"

namespace {

using kerbix_host::ToolInfo;

// Registers small probe tools with the running plug-in and drives them by script lines or by suite
// calls, then compares the messages that arrived and the state of the host's tool panel. A tool's
// constructor adds it to the host's panel, while AddToHandler enters it in the plug-in's table,
// which is what lets messages reach it; a test can therefore see either step fail alone. ProbeTool
// notes its messages in gEvents, which the tests share and SetUp clears.
std::vector<std::string> gEvents;

// Records every message with the cursor point it carried.
struct ProbeTool : Qel_AITool {
  // The one name serves as both name and title, and the member keeps its own copy because callers
  // may pass the text of a temporary string.
  ProbeTool(Qel_AIPlugin* plugin, const char* name, AIAddToolData* data = nullptr, int32_t icon = 16201)
      : Qel_AITool(plugin, name, name, kToolWantsToTrackCursorOption, icon, data), name(name) {}
  AIErr Note(const char* what, AIToolMessage* message) {
    // The cast drops the fraction towards zero, so a track at 10,-20.5 is noted as "10,-20".
    gEvents.push_back(name + " " + what + " " + std::to_string(static_cast<int>(message->cursor.h)) + "," +
                      std::to_string(static_cast<int>(message->cursor.v)));
    return 0;
  }
  AIErr EditToolOptions(AIToolMessage* m) override { return Note("options", m); }
  AIErr TrackToolCursor(AIToolMessage* m) override { return Note("track", m); }
  AIErr ToolMouseDown(AIToolMessage* m) override { return Note("down", m); }
  AIErr ToolMouseDrag(AIToolMessage* m) override { return Note("drag", m); }
  AIErr ToolMouseUp(AIToolMessage* m) override { return Note("up", m); }
  AIErr SelectTool(AIToolMessage* m) override { return Note("select", m); }
  AIErr DeselectTool(AIToolMessage* m) override { return Note("deselect", m); }
  AIErr ReselectTool(AIToolMessage* m) override { return Note("reselect", m); }
  std::string name;
};

// Shows the cursor picture and the cursor's position in the info panel, as the mark tools do.
struct InfoTool : Qel_AITool {
  explicit InfoTool(Qel_AIPlugin* plugin)
      : Qel_AITool(plugin, "Info Tool", "Info Tool", kToolWantsToTrackCursorOption, 16201, nullptr) {
    // The list has to end with kInfoEndOfList, since no count is passed. fHandle comes from the
    // base constructor, which has already run.
    const int32_t vars[] = {kInfoDocX, kInfoDocY, kInfoEndOfList};
    sAITool->SetToolInfoVars(fHandle, vars);
  }
  AIErr TrackToolCursor(AIToolMessage* message) override {
    const int32_t vars[] = {kInfoDocX, kInfoDocY, kInfoEndOfList};
    // Values pair with vars by position; the end mark has no value.
    const AIReal values[] = {message->cursor.h, message->cursor.v};
    AIErr err = fPlugin->SetMouseCursor(16221);
    return err ? err : sAITool->SetToolInfoVarValues(vars, values);
  }
};

// The result points into the vector passed in, so that vector must outlive it; null means no tool
// has the name.
const ToolInfo* FindTool(const std::vector<ToolInfo>& tools, const std::string& name) {
  for (const auto& tool : tools)
    if (tool.name == name) return &tool;
  return nullptr;
}

class Tools : public RunningPlugin {
 protected:
  void SetUp() override {
    RunningPlugin::SetUp();
    gEvents.clear();
  }
  template <class T>
  T* Registered(T* tool) {
    // A tool that is accepted belongs to the plug-in from here on, which is why callers pass a
    // bare new.
    EXPECT_EQ(plugin->AddToHandler(*tool), 0);
    return tool;
  }
};

TEST_F(Tools, JoinedInOneGroupAndToolSet) {
  // The bundle's pictures are read through the data filters, which the product acquires.
  ASSERT_EQ(plugin->RegisterSuiteForAcquire("AI Data Filter Suite"), 0);
  Registered(new ProbeTool(plugin, "Round", nullptr, 16201));
  AIAddToolData data{};
  AIToolType round = 0;
  // Cross can only join Round by number, so Round must be registered before data is filled.
  ASSERT_EQ(sAITool->GetToolNumberFromName("Round", &round), 0);
  data.sameGroupAs = round;
  data.sameToolsetAs = round;
  Registered(new ProbeTool(plugin, "Cross", &data, 24003));
  // The caller's record is filled in place.
  EXPECT_STREQ(data.title, "Cross");
  EXPECT_EQ(data.iconType, kToolIconTypeSVG);

  auto tools = host.Tools().All();
  ASSERT_EQ(tools.size(), 2u);
  const ToolInfo* first = FindTool(tools, "Round");
  const ToolInfo* second = FindTool(tools, "Cross");
  EXPECT_EQ(first->group, first->number);
  EXPECT_EQ(first->set, first->number);
  EXPECT_NE(second->number, first->number);
  EXPECT_EQ(second->group, first->number);
  EXPECT_EQ(second->set, first->number);
  // The bundle has both theme pictures of 16201; without them the one icon serves both themes.
  EXPECT_EQ(first->title, "Round");
  EXPECT_EQ(first->tooltip, "Round");
  // From 16201 the normal picture is 1000 higher and the dark one 2000 higher.
  EXPECT_EQ(first->normalIcon, 17201);
  EXPECT_EQ(first->darkIcon, 18201);
  EXPECT_EQ(first->iconType, kToolIconTypePNG);
  EXPECT_EQ(second->normalIcon, 24003);
  EXPECT_EQ(second->darkIcon, 24003);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Tools, EverySelectorReachesTheTool) {
  Registered(new ProbeTool(plugin, "Probe"));
  Registered(new ProbeTool(plugin, "Bystander"));
  // The mouse works in a document's window.
  host.Docs().New("", 100, 100, kDocCMYKColor);
  // An empty result means that no line was complained about. click gives down and up at one point;
  // drag gives down at its start, then drag and up at its end. The last track comes after the
  // deselect and leaves no event, and neither does Bystander, which is never chosen.
  EXPECT_EQ(Run("tool Probe\n"
                "tool Probe\n"
                "tool-options Probe\n"
                "track 10 -20.5\n"
                "click 30 40\n"
                "drag 1 2 3 4\n"
                "tool \"Selection Tool\"\n"
                "track 5 5\n"),
            "");
  EXPECT_EQ(gEvents,
            (std::vector<std::string>{"Probe select 0,0", "Probe reselect 0,0", "Probe options 0,0",
                                      "Probe track 10,-20", "Probe down 30,40", "Probe up 30,40", "Probe down 1,2",
                                      "Probe drag 3,4", "Probe up 3,4", "Probe deselect 0,0"}));
  // The host's own tool has no clicks to give.
  EXPECT_NE(Run("click 1 1\n").find("not modelled"), std::string::npos);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// The plug-in's own choice of tool is announced as the user's is.
TEST_F(Tools, SettingTheSelectedToolSendsDeselectAndSelect) {
  auto* first = Registered(new ProbeTool(plugin, "First"));
  auto* second = Registered(new ProbeTool(plugin, "Second"));
  EXPECT_FALSE(first->IsToolSelected());
  ASSERT_EQ(sAITool->SetSelectedTool(first->GetAIToolHandle()), 0);
  EXPECT_TRUE(first->IsToolSelected());
  ASSERT_EQ(sAITool->SetSelectedTool(second->GetAIToolHandle()), 0);
  ASSERT_EQ(sAITool->SetSelectedTool(second->GetAIToolHandle()), 0);  // already current: nothing
  EXPECT_EQ(gEvents, (std::vector<std::string>{"First select 0,0", "First deselect 0,0", "Second select 0,0"}));
  EXPECT_FALSE(first->IsToolSelected());
  EXPECT_TRUE(second->IsToolSelected());

  // The tool that was current becomes the alternate; the plug-in can set it back.
  AIToolHandle alternate = nullptr;
  ASSERT_EQ(sAITool->GetAlternateTool(&alternate), 0);
  EXPECT_EQ(alternate, first->GetAIToolHandle());
  // Setting First back makes Second the alternate by the same rule, so the next call is needed to
  // make First both the selected and the alternate tool.
  ASSERT_EQ(sAITool->SetSelectedTool(first->GetAIToolHandle()), 0);
  ASSERT_EQ(sAITool->SetAlternateTool(alternate), 0);
  EXPECT_EQ(host.Tools().AlternateName(), "First");
  EXPECT_EQ(host.Tools().SelectedName(), "First");
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Tools, TheEleventhToolIsRefused) {
  for (int i = 0; i < Qel_AIToolHandler::kMaxNumTools; ++i)
    Registered(new ProbeTool(plugin, ("Tool " + std::to_string(i)).c_str()));
  // The constructor still puts the tool in the host's panel, so it can be chosen by script below;
  // only the plug-in's table, full with tools 0 to 9, refuses it. The unique_ptr keeps ownership
  // here.
  auto eleventh = std::make_unique<ProbeTool>(plugin, "Tool 10");
  EXPECT_EQ(plugin->AddToHandler(*eleventh), kQelTableFullErr);
  EXPECT_EQ(plugin->RemoveHandler(eleventh.get()), kQelToolNotRegisteredErr);
  // The refused tool stays the caller's and gets no messages.
  EXPECT_EQ(Run("tool \"Tool 10\"\n"), "");
  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Tools, ToolTheHostRefusedHasNoHandle) {
  Registered(new ProbeTool(plugin, "Twin"));
  // The second tool of a name gets no handle from the host, yet AddToHandler accepts the object,
  // so users of the handle must expect null. The refused name is the one violation counted.
  auto* twin = Registered(new ProbeTool(plugin, "Twin"));
  EXPECT_EQ(twin->GetAIToolHandle(), nullptr);
  EXPECT_FALSE(twin->IsToolSelected());
  EXPECT_EQ(host.Tools().All().size(), 1u);
  ASSERT_EQ(host.Violations(), 1);
  EXPECT_NE(FirstViolation().find("exists already"), std::string::npos);
}

TEST_F(Tools, CursorAndInfoPanelFollowTheTrackedPoint) {
  Registered(new InfoTool(plugin));
  host.Docs().New("", 100, 100, kDocCMYKColor);
  EXPECT_EQ(Run("tool \"Info Tool\"\ntrack 5 6.5\n"), "");
  EXPECT_EQ(host.Tools().CursorID(), 16221);
  EXPECT_EQ(host.Tools().InfoPanel(), (std::map<int32_t, AIReal>{{kInfoDocX, 5.0}, {kInfoDocY, 6.5}}));
  // The cursor object goes at the application's shut-down.
  host.Shutdown();
  EXPECT_EQ(host.Tools().CursorID(), 0);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

}  // namespace
