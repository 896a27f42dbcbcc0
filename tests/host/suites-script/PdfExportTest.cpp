// The document suite's PDF write with the host's PDF options dialog: the scripted user picks a
// preset or cancels, the preset chosen is remembered for later exports, and a failure is told
// apart from the user's cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AIActionManager.h"
#include "AIDocument.h"
#include "AIUser.h"
#include "ActionHostTest.h"
#include "PdfReadBack.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/JobScript.h"
#include "kerbix/PdfExport.h"
#include "kerbix/PdfPresetChoice.h"
#include "kerbix/ScriptedUser.h"

namespace fs = std::filesystem;

namespace {

using kerbix_host::Host;

constexpr int32_t kPresetWrite = kWriteFormatWrite | kWriteFormatAsCopy | kWriteFormatShowOptions;

class PdfExportTest : public ActionHostTest {
 protected:
  void SetUp() override {
    ActionHostTest::SetUp();
    document = Suite<AIDocumentSuite>(host, kAIDocumentSuite);
    ASSERT_NE(document, nullptr);
    Run("new 200 100\nartboard 200 100 400 0\nrect Box 10 90 50 10\n");
  }
  AIErr Write(const fs::path& file, int32_t formatOptions = kPresetWrite, bool replace = false,
              const char* format = "PDF File Format", int32_t reserved = 0) {
    _AIFilePath* path = host.Make<_AIFilePath>();
    path->path = file.string();
    AIDocumentWriteOptions options{reserved, true, true, ""};
    return document->WriteDocumentWithOptions(path, format, formatOptions, replace, true, &options);
  }
  std::string PresetOf(const fs::path& file) {
    QPDF pdf;
    pdf.processFile(file.string().c_str());
    return pdf.getTrailer().getKey("/Info").getKey("/PDFPreset").getUTF8Value();
  }
  AIErr Export(const fs::path& name) {
    AIActionParamValueRef parameters = nullptr;
    EXPECT_EQ(actions->AINewActionParamValue(&parameters), 0);
    SetText(parameters, kActionKeyName, name.string());
    SetText(parameters, kActionKeyFormat, "PDF File Format");
    SetText(parameters, kActionKeyExtension, "pdf");
    AIErr err = actions->PlayActionEvent(kActionExportDocument, kActionDialogNone, parameters);
    actions->AIDeleteActionParamValue(parameters);
    return err;
  }

  const AIDocumentSuite* document = nullptr;
};

TEST_F(PdfExportTest, ThePresetTheUserPicksIsWrittenAndUsedByLaterExports) {
  Export(dir / "Before");
  EXPECT_EQ(PresetOf(dir / "Before.pdf"), "[High Quality Print]");
  Run("answer preset \"Orbane Pelvo PDF Cut File\"\n");
  ASSERT_EQ(Write(dir / "KerbixTempWorkingFile.pdf"), 0);
  EXPECT_EQ(PresetOf(dir / "KerbixTempWorkingFile.pdf"), "Orbane Pelvo PDF Cut File");
  std::string said;
  EXPECT_TRUE(QpdfCheckPasses((dir / "KerbixTempWorkingFile.pdf").string(), &said)) << said;
  ASSERT_EQ(Export(dir / "Job-CUT"), 0);
  EXPECT_EQ(PresetOf(dir / "Job-CUT.pdf"), "Orbane Pelvo PDF Cut File");
  // The dialog was shown, and the document kept its own state.
  ASSERT_FALSE(host.User().Alerts().empty());
  EXPECT_EQ(host.User().Alerts().back().kind, "pdf-options");
  EXPECT_EQ(host.Docs().Current()->path, "");
  nlohmann::json log = nlohmann::json::parse(host.Report())["actions"];
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1]["action"], "WriteDocumentWithOptions");
  EXPECT_EQ(log[1]["parameters"]["preset"], "Orbane Pelvo PDF Cut File");
  EXPECT_EQ(log[1]["parameters"]["formatOptions"], 0x1400200);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(PdfExportTest, ACancelledDialogWritesAndRemembersNothing) {
  Run("answer preset \"Orbane Pelvo PDF Cut File\"\n");
  ASSERT_EQ(Write(dir / "First.pdf"), 0);
  Run("answer cancel\n");
  EXPECT_EQ(Write(dir / "Second.pdf"), kCanceledErr);
  EXPECT_FALSE(fs::exists(dir / "Second.pdf"));
  // Nothing queued is a cancel too, as a person closing the dialog.
  EXPECT_EQ(Write(dir / "Third.pdf"), kCanceledErr);
  EXPECT_EQ(host.PdfPreset().Current(), "Orbane Pelvo PDF Cut File");
  // "ok" takes the preset the dialog shows: the remembered one.
  Run("answer ok\n");
  ASSERT_EQ(Write(dir / "Fourth.pdf"), 0);
  EXPECT_EQ(PresetOf(dir / "Fourth.pdf"), "Orbane Pelvo PDF Cut File");
}

TEST_F(PdfExportTest, APresetTheDialogDoesNotListStopsTheScript) {
  std::ostringstream out;
  std::string error;
  // The write happens while the script's next line runs, as the plug-in's timer would.
  host.Commands().Add({"write-preset-file", 0, 0, "write-preset-file takes no arguments", false,
                       [this](Host&, const std::vector<std::string>&, std::ostream&, std::string&) {
                         EXPECT_EQ(Write(dir / "Unknown.pdf"), kCanceledErr);
                         return true;
                       },
                       "", "write the document with the preset the script answered"});
  std::istringstream script("answer preset \"No Such Preset\"\nwrite-preset-file\ntick\n");
  EXPECT_FALSE(kerbix_host::RunScript(host, script, out, error));
  EXPECT_NE(error.find("no preset \"No Such Preset\""), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "Unknown.pdf"));
}

TEST_F(PdfExportTest, FailuresAreNotTakenForACancel) {
  // A file the user has is not replaced without leave.
  { std::ofstream(dir / "Mine.pdf") << "the user's own"; }
  Run("answer preset \"[High Quality Print]\"\n");
  EXPECT_EQ(Write(dir / "Mine.pdf"), kAIActionFailedErr);
  std::ifstream mine(dir / "Mine.pdf");
  std::string kept((std::istreambuf_iterator<char>(mine)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "the user's own");
  // A failure injected at the write: no dialog, no file.
  Run("fail-action WriteDocumentWithOptions\n");
  size_t alerts = host.User().Alerts().size();
  EXPECT_EQ(Write(dir / "Injected.pdf"), kAIActionFailedErr);
  EXPECT_EQ(host.User().Alerts().size(), alerts);
  EXPECT_FALSE(fs::exists(dir / "Injected.pdf"));
  // A folder that is not there.
  Run("answer preset \"[High Quality Print]\"\n");
  EXPECT_EQ(Write(dir / "gone" / "x.pdf"), kAIActionFailedErr);
  // What the host cannot write at all.
  EXPECT_EQ(Write(dir / "a.pdf", kPresetWrite, false, "TIFF"), kSPBadParameterError);
  EXPECT_EQ(Write(dir / "a.pdf", kWriteFormatWrite | kWriteFormatShowOptions), kSPBadParameterError);
  EXPECT_EQ(Write(dir / "a.pdf", kPresetWrite | 0x4), kSPBadParameterError);
  EXPECT_EQ(Write(dir / "a.pdf", kPresetWrite, false, "PDF File Format", 1), kSPBadParameterError);
  EXPECT_FALSE(fs::exists(dir / "a.pdf"));
  Run("close\n");
  EXPECT_EQ(Write(dir / "a.pdf"), kNoDocumentErr);
}

}  // namespace
