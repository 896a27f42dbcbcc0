// The host's actions as the plug-in plays them: parameters of each kind, saving a copy under a new
// name, closing, opening, and what the host does with malformed parameters and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AIActionManager.h"
#include "AIDocumentList.h"
#include "ActionHostTest.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/JobScript.h"
#include "kerbix/NotifierRegistry.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ActionManagerTest : public ActionHostTest {
 public:
  void SetUp() override {
    ActionHostTest::SetUp();
    fs::create_directories(dir / "KerbixTemp1");
    ASSERT_EQ(actions->AINewActionParamValue(&parameters), 0);
  }
  void TearDown() override {
    actions->AIDeleteActionParamValue(parameters);
    ActionHostTest::TearDown();
  }

  void UserDocument() {
    Run("new 200 100\nrect Box 10 90 50 10\nsave-as " + (dir / "job.sdoc").string() + "\n");
    original = Read(dir / "job.sdoc");
    ASSERT_FALSE(original.empty());
  }
  void SetText(ActionParamKeyID key, const std::string& text) { ActionHostTest::SetText(parameters, key, text); }
  AIErr Play(const char* action) { return actions->PlayActionEvent(action, kActionDialogNone, parameters); }
  void Fresh() {
    actions->AIDeleteActionParamValue(parameters);
    ASSERT_EQ(actions->AINewActionParamValue(&parameters), 0);
  }
  nlohmann::json Log() { return nlohmann::json::parse(host.Report())["actions"]; }

  AIActionParamValueRef parameters = nullptr;
  std::string original;
};

TEST_F(ActionManagerTest, ParametersKeepTheirKind) {
  const ActionParamKeyID key = kActionKeySaveChanges;
  int32_t number = 0;
  AIBoolean flag = false;
  EXPECT_EQ(actions->AIActionGetBoolean(parameters, key, &flag), kSPNotFoundError);
  ASSERT_EQ(actions->AIActionSetBoolean(parameters, key, true), 0);
  ASSERT_EQ(actions->AIActionGetBoolean(parameters, key, &flag), 0);
  EXPECT_TRUE(flag);
  EXPECT_EQ(actions->AIActionGetInteger(parameters, key, &number), kSPBadParameterError);
  // Setting another kind replaces the value.
  ASSERT_EQ(actions->AIActionSetInteger(parameters, key, -7), 0);
  ASSERT_EQ(actions->AIActionGetInteger(parameters, key, &number), 0);
  EXPECT_EQ(number, -7);
  EXPECT_EQ(actions->AIActionGetBoolean(parameters, key, &flag), kSPBadParameterError);
  EXPECT_EQ(kActionKeyName, 0x6E616D65u);
  EXPECT_EQ(kActionKeyAllDocuments, 0x616C6C2Eu);
  EXPECT_EQ(host.Violations(), 0);
}

// The copy of an export run: saved beside the user's file under the job name, made current, saved,
// closed, and the user's document opened again, which is byte for byte what it was.
TEST_F(ActionManagerTest, ACopySavedUnderANewNameLeavesTheUsersFileAlone) {
  UserDocument();
  _AIDocument* user = host.Docs().Current();
  SetText(kActionKeyName, (dir / "KerbixTemp1" / "Job").string());
  ASSERT_EQ(actions->AIActionSetBoolean(parameters, kActionKeyFormatParameters, false), 0);
  ASSERT_EQ(Play(kActionSaveDocumentAs), 0);
  const fs::path copy = dir / "KerbixTemp1" / "Job.sdoc";
  EXPECT_TRUE(fs::exists(copy));
  ASSERT_EQ(host.Docs().Current(), user);  // the open document is now the copy
  EXPECT_EQ(user->path, copy.string());
  // The action returned before anyone heard of it.
  EXPECT_TRUE(host.Notifications().AnyQueued());

  user->xmp = "<x:xmpmeta>copy</x:xmpmeta>";
  ASSERT_EQ(Play(kActionSaveDocument), 0);
  EXPECT_NE(Read(copy).find("copy</x:xmpmeta>"), std::string::npos);
  Fresh();
  ASSERT_EQ(actions->AIActionSetBoolean(parameters, kActionKeyAllDocuments, false), 0);
  ASSERT_EQ(actions->AIActionSetBoolean(parameters, kActionKeySaveChanges, false), 0);
  ASSERT_EQ(Play(kActionCloseDocument), 0);
  EXPECT_TRUE(host.Docs().All().empty());
  Fresh();
  SetText(kActionKeyName, (dir / "job.sdoc").string());
  ASSERT_EQ(actions->AIActionSetInteger(parameters, kActionKeyColorModel, kDocCMYKColor), 0);
  ASSERT_EQ(Play(kActionOpenDocument), 0);
  ASSERT_NE(host.Docs().Current(), nullptr);
  EXPECT_EQ(host.Docs().Current()->path, (dir / "job.sdoc").string());
  EXPECT_EQ(Read(dir / "job.sdoc"), original);

  nlohmann::json log = Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0]["action"], kActionSaveDocumentAs);
  EXPECT_EQ(log[0]["dialog"], kActionDialogNone);
  EXPECT_EQ(log[0]["parameters"]["name"], (dir / "KerbixTemp1" / "Job").string());
  EXPECT_EQ(log[0]["parameters"]["gprm"], false);
  EXPECT_EQ(log[1]["action"], kActionSaveDocument);
  EXPECT_EQ(log[2]["action"], kActionCloseDocument);
  EXPECT_EQ(log[2]["parameters"]["all."], false);
  EXPECT_EQ(log[3]["action"], kActionOpenDocument);
  EXPECT_EQ(log[3]["parameters"]["colr"], kDocCMYKColor);
  for (const auto& entry : log) EXPECT_EQ(entry["result"], 0);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ActionManagerTest, SaveAsKeepsAnExtensionOfItsOwnAndAddsItOtherwise) {
  UserDocument();
  struct Case {
    std::string name, file;
  } cases[] = {{"Job.v2", "Job.v2.sdoc"}, {"Job.SDOC", "Job.SDOC"}, {"Plain", "Plain.sdoc"}};
  for (const Case& c : cases) {
    SetText(kActionKeyName, (dir / c.name).string());
    ASSERT_EQ(Play(kActionSaveDocumentAs), 0) << c.name;
    EXPECT_TRUE(fs::is_regular_file(dir / c.file)) << c.name;
    EXPECT_EQ(host.Docs().Current()->path, (dir / c.file).string());
  }
}

TEST_F(ActionManagerTest, ClosingWithSaveSavesFirstAndClosingAllClosesEvery) {
  UserDocument();
  host.Docs().Current()->xmp = "<changed/>";
  host.Docs().Current()->modified = true;
  Run("new 50 50\n");
  ASSERT_EQ(host.Docs().All().size(), 2u);
  // The untitled document cannot be saved: nothing is closed.
  ASSERT_EQ(actions->AIActionSetBoolean(parameters, kActionKeyAllDocuments, true), 0);
  ASSERT_EQ(actions->AIActionSetBoolean(parameters, kActionKeySaveChanges, true), 0);
  host.Docs().Current()->modified = true;
  EXPECT_EQ(Play(kActionCloseDocument), kAIActionFailedErr);
  EXPECT_EQ(host.Docs().All().size(), 2u);
  host.Docs().Current()->modified = false;
  ASSERT_EQ(Play(kActionCloseDocument), 0);
  EXPECT_TRUE(host.Docs().All().empty());
  EXPECT_NE(Read(dir / "job.sdoc").find("<changed/>"), std::string::npos);
}

TEST_F(ActionManagerTest, MalformedOrImpossibleActionsFailAndChangeNothing) {
  UserDocument();
  const std::string missing = (dir / "nowhere" / "job.sdoc").string();
  struct Case {
    const char* action;
    std::function<void(ActionManagerTest&)> set;
    int32_t mode;
    AIErr expected;
  };
  auto name = [](std::string text) { return [text](ActionManagerTest& t) { t.SetText(kActionKeyName, text); }; };
  std::vector<Case> cases = {
      {"adobe_flyAway", name("/tmp/x"), kActionDialogNone, kSPNotFoundError},
      {kActionSaveDocumentAs, [](ActionManagerTest&) {}, kActionDialogNone, kSPBadParameterError},
      {kActionSaveDocumentAs, name("relative/Job"), kActionDialogNone, kSPBadParameterError},
      {kActionSaveDocumentAs, name((dir / "Job").string()), 0, kSPBadParameterError},
      {kActionSaveDocumentAs,
       [](ActionManagerTest& t) { ASSERT_EQ(t.actions->AIActionSetInteger(t.parameters, kActionKeyName, 3), 0); },
       kActionDialogNone, kSPBadParameterError},
      {kActionSaveDocumentAs, name(missing), kActionDialogNone, kAIActionFailedErr},
      {kActionOpenDocument, name(missing), kActionDialogNone, kAIActionFailedErr},
      {kActionOpenDocument,
       [&](ActionManagerTest& t) {
         t.SetText(kActionKeyName, (t.dir / "job.sdoc").string());
         ASSERT_EQ(t.actions->AIActionSetInteger(t.parameters, kActionKeyColorModel, 9), 0);
       },
       kActionDialogNone, kSPBadParameterError},
      {kActionExportDocument,
       [](ActionManagerTest& t) {
         t.SetText(kActionKeyName, (t.dir / "Job-PRINT").string());
         t.SetText(kActionKeyFormat, "TIFF");
       },
       kActionDialogNone, kSPBadParameterError},
      {kActionExportDocument,
       [](ActionManagerTest& t) {
         t.SetText(kActionKeyName, (t.dir / "Job-PRINT").string());
         t.SetText(kActionKeyFormat, "PDF File Format");
         ASSERT_EQ(t.actions->AIActionSetBoolean(t.parameters, kActionKeyAllArtboards, false), 0);
         t.SetText(kActionKeyArtboardRange, "2");
       },
       kActionDialogNone, kSPBadParameterError},
  };
  size_t logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " case " + std::to_string(logged));
    Fresh();
    c.set(*this);
    EXPECT_EQ(actions->PlayActionEvent(c.action, c.mode, parameters), c.expected);
    nlohmann::json log = Log();
    ASSERT_EQ(log.size(), ++logged);
    EXPECT_EQ(log.back()["result"], c.expected);
    EXPECT_FALSE(log.back()["problem"].get<std::string>().empty());
    ASSERT_EQ(host.Docs().All().size(), 1u);
    EXPECT_EQ(host.Docs().Current()->path, (dir / "job.sdoc").string());
  }
  EXPECT_EQ(Read(dir / "job.sdoc"), original);
  EXPECT_FALSE(fs::exists(dir / "Job-PRINT.pdf"));
  // A document never saved has no file to save to.
  Run("new 10 10\n");
  Fresh();
  EXPECT_EQ(Play(kActionSaveDocument), kAIActionFailedErr);
}

// A test makes a chosen play of an action fail, as a full disk or a vanished folder would.
TEST_F(ActionManagerTest, AnInjectedFailureHitsTheChosenPlayOnly) {
  UserDocument();
  Run("fail-action adobe_saveDocumentAs 2\n");
  SetText(kActionKeyName, (dir / "First").string());
  ASSERT_EQ(Play(kActionSaveDocumentAs), 0);
  SetText(kActionKeyName, (dir / "Second").string());
  EXPECT_EQ(Play(kActionSaveDocumentAs), kAIActionFailedErr);
  EXPECT_FALSE(fs::exists(dir / "Second.sdoc"));
  EXPECT_EQ(host.Docs().Current()->path, (dir / "First.sdoc").string());
  SetText(kActionKeyName, (dir / "Third").string());
  EXPECT_EQ(Play(kActionSaveDocumentAs), 0);
  EXPECT_EQ(Log()[1]["problem"], "failure injected by the test");

  std::istringstream in("fail-action adobe_saveDocumentAs 0\n");
  std::ostringstream out;
  std::string error;
  EXPECT_FALSE(kerbix_host::RunScript(host, in, out, error));
  EXPECT_NE(error.find("fail-action takes"), std::string::npos);
}

}  // namespace
