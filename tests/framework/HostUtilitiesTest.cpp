// Qel_AIUtilities and AIDocumentUtils against the stand-in host.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "AIActionManager.h"
#include "AIColorConversion.h"
#include "AIDictionary.h"
#include "AIDocumentUtils.h"
#include "FixtureDocument.h"
#include "FrameworkErrors.h"
#include "Qel_AIUtilities.h"
#include "SuitePointers.h"
#include "UtilitiesFixture.h"
#include "kerbix/AppState.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/PluginReference.h"
#include "kerbix/Preferences.h"
#include "kerbix/ScriptedUser.h"
#include "kerbix/SuiteRegistry.h"

namespace {

using kerbix_host::Answer;

// What the scripted user answers next.
Answer Reply(const std::string& kind, const std::string& text = std::string()) {
  // The colour parts are not set here; a test that answers the colour picker fills in r, g and b
  // itself.
  Answer answer;
  answer.kind = kind;
  answer.text = text;
  return answer;
}

bool Logged(const kerbix_host::Host& host, const std::string& entry) {
  // The whole entry must match, and the log is searched from its start, so an entry from an
  // earlier step of the same test would also satisfy this.
  const auto& log = host.CallLog();
  return std::find(log.begin(), log.end(), entry) != log.end();
}

// ---------------------------------------------------------------- units

TEST(Units, HostUnitsBecomeToolkitUnits) {
  // Indexed by the host's unit: unit 3, for example, becomes 1.
  const ADMUnits expected[] = {0, 2, 4, 1, 5, 3, 10, 8, 13, 14, 15, 16};
  for (int32_t unit = 0; unit < 12; ++unit) {
    ADMUnits out = -1;
    EXPECT_EQ(Qel_AIUtilities::AIUnitsToADMUnits(unit, &out), 0) << unit;
    EXPECT_EQ(out, expected[unit]) << unit;
  }
  for (int32_t unit : {12, 100, -1}) {
    // A refused unit must leave the output alone, which the odd starting value makes visible.
    ADMUnits out = -7;
    EXPECT_NE(Qel_AIUtilities::AIUnitsToADMUnits(unit, &out), 0) << unit;
    EXPECT_EQ(out, -7) << unit;
  }
  EXPECT_NE(Qel_AIUtilities::AIUnitsToADMUnits(1, nullptr), 0);
}

TEST(Units, PrecisionByHostUnit) {
  // Units 1 and 2 get a precision of 4. The others, and a unit out of range such as -1, get 3.
  const int32_t expected[] = {3, 4, 4, 3, 3, 3, 3, 3, 3};  // units 0 to 8
  for (int32_t unit = 0; unit < 9; ++unit) EXPECT_EQ(Qel_AIUtilities::GetUnitPrecision(unit), expected[unit]) << unit;
  EXPECT_EQ(Qel_AIUtilities::GetUnitPrecision(-1), 3);
}

TEST_F(UtilitiesTest, ArtboardUnitsWithoutADocumentFollowTheRulerPreference) {
  Start();
  EXPECT_EQ(Qel_AIUtilities::GetArtboardUnits(), 3);  // the host's own default, points
  // Indexed by the stored preference, whose numbering differs from that of the result: a stored 0
  // gives 1 and a stored 1 gives 5.
  const int32_t expected[] = {1, 5, 3, 4, 2, 3, 6, 8, 9, 10, 11};
  for (int64_t value = 0; value <= 10; ++value) {
    host.Prefs().Set("", "rulerType", value);
    EXPECT_EQ(Qel_AIUtilities::GetArtboardUnits(), expected[value]) << value;
  }
  // One past each end of the table falls back to the default of 3, as do a value of the wrong type
  // and a missing one below.
  for (int64_t value : {int64_t{11}, int64_t{-1}}) {
    host.Prefs().Set("", "rulerType", value);
    EXPECT_EQ(Qel_AIUtilities::GetArtboardUnits(), 3) << value;
  }
  host.Prefs().Set("", "rulerType", 4.0);  // not an integer
  EXPECT_EQ(Qel_AIUtilities::GetArtboardUnits(), 3);
  host.Prefs().Remove("", "rulerType");
  EXPECT_EQ(Qel_AIUtilities::GetArtboardUnits(), 3);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, ArtboardUnitsOfTheCurrentDocument) {
  Start();
  // On its own this preference would give 1, as the test above shows, so the result below can be
  // seen to come from the document.
  host.Prefs().Set("", "rulerType", int64_t{0});
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  doc->rulerUnits = kMillimetersUnits;
  EXPECT_EQ(Qel_AIUtilities::GetArtboardUnits(), kMillimetersUnits);
}

TEST_F(UtilitiesTest, TextAndStrokeUnitsFromTheirPreferences) {
  Start();
  EXPECT_EQ(Qel_AIUtilities::GetAITextUnits(), 1);  // points from the start
  EXPECT_EQ(Qel_AIUtilities::GetAIStrokeUnits(), 1);
  // The two tables differ at 3 and 4: text falls back to 1 there, while strokes give 5 and 4. A
  // stored 7 gives 1 in both.
  const ADMUnits text[] = {2, 3, 1, 1, 1, 1, 10, 1};
  const ADMUnits stroke[] = {2, 3, 1, 5, 4, 1, 10, 1};
  for (int64_t value = 0; value <= 7; ++value) {
    host.Prefs().Set("", "text/units", value);
    host.Prefs().Set("", "strokeUnits", value);
    EXPECT_EQ(Qel_AIUtilities::GetAITextUnits(), text[value]) << value;
    EXPECT_EQ(Qel_AIUtilities::GetAIStrokeUnits(), stroke[value]) << value;
  }
}

// ---------------------------------------------------------------- paths

TEST_F(UtilitiesTest, PathsComeOutInComposedForm) {
  Start();
  // "Café" with the accent as a combining mark, and precomposed.
  ai::FilePath path{ai::UnicodeString("/tmp/Cafe\xCC\x81/x")};
  char buffer[64];
  ASSERT_EQ(Qel_AIUtilities::GetUTF8PathFromAIPath(path, buffer, sizeof buffer), 0);
  // The plain e and its two-byte mark, three bytes in all, have become the two bytes C3 A9.
  EXPECT_STREQ(buffer, "/tmp/Caf\xC3\xA9/x");
  // The path as written must fit, even though its composed form is shorter.
  const size_t written = std::strlen("/tmp/Cafe\xCC\x81/x") + 1;
  EXPECT_EQ(Qel_AIUtilities::GetUTF8PathFromAIPath(path, buffer, written - 1), kQelBufferTooSmallErr);
  EXPECT_EQ(Qel_AIUtilities::GetUTF8PathFromAIPath(path, buffer, written), 0);
  EXPECT_EQ(Qel_AIUtilities::GetUTF8PathFromAIPath(path, buffer, 0), kQelBufferTooSmallErr);
  // The byte FF cannot occur in UTF-8, so the path cannot be composed. That has its own error,
  // apart from the one for a small buffer.
  ai::FilePath broken{ai::UnicodeString("/tmp/\xFF")};
  EXPECT_EQ(Qel_AIUtilities::GetUTF8PathFromAIPath(broken, buffer, sizeof buffer), kQelPathNormalisationErr);
  ASSERT_EQ(Qel_AIUtilities::GetPluginFileSpecification(host.Plugin().Ref(), buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), bundle);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, HostFoldersAndFiles) {
  Start();
  char buffer[512];
  ASSERT_EQ(Qel_AIUtilities::FindFolderUTF8(kAISharedUserDataFolderType, false, buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), root + "/shared");
  EXPECT_EQ(Qel_AIUtilities::FindFolderUTF8(kAISharedUserDataFolderType, false, buffer, 4), kQelBufferTooSmallErr);
  // Fails until the host has been given a preferences file, which happens next; the same call then
  // succeeds.
  EXPECT_NE(Qel_AIUtilities::GetFileName(kAIPrefFileType, buffer, sizeof buffer), 0);  // no preferences file
  std::string error;
  ASSERT_TRUE(host.Configure().SetPreferencesFile(root + "/prefs.json", &error)) << error;
  ASSERT_EQ(Qel_AIUtilities::GetFileName(kAIPrefFileType, buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), root + "/prefs.json");
  EXPECT_EQ(host.Violations(), 0);
}

// ---------------------------------------------------------------- the folder and file choosers

TEST_F(UtilitiesTest, FolderChooserGivesTheScriptedUsersFolder) {
  Start();
  // The answer must be queued before the chooser opens, since the scripted user answers from the
  // queue during the call.
  host.User().QueueAnswer(Reply("folder", "/tmp/print files"));
  char buffer[256];
  ASSERT_TRUE(Qel_AIUtilities::StandardGetDirectoryDialog("Select output print files directory", nullptr, buffer,
                                                          sizeof buffer));
  EXPECT_STREQ(buffer, "/tmp/print files");
  ASSERT_EQ(host.User().Alerts().size(), 1u);
  EXPECT_EQ(host.User().Alerts()[0].kind, "folder-chooser");
  EXPECT_EQ(host.User().Alerts()[0].text, "Select output print files directory");
  // A null default folder leaves the "in" part out of the log entry; the call with /tmp/start
  // below has it.
  EXPECT_TRUE(Logged(host, "ask folder-chooser \"Select output print files directory\" -> folder"));
  // Opened in a default folder; cancelled, and with nothing queued.
  host.User().QueueAnswer(Reply("cancel"));
  EXPECT_FALSE(Qel_AIUtilities::StandardGetDirectoryDialog("Pick", "/tmp/start", buffer, sizeof buffer));
  EXPECT_TRUE(Logged(host, "ask folder-chooser \"Pick\" in /tmp/start -> cancel"));
  EXPECT_FALSE(Qel_AIUtilities::StandardGetDirectoryDialog("Pick", "", buffer, sizeof buffer));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, FolderChooserIsNotShownWhenTheUserMayNotBeAsked) {
  Start();
  // At this level the choosers must return without asking. The queued answer serves as the probe:
  // it would be used up if one of them were shown.
  host.App().SetInteractionLevel(-1);
  host.User().QueueAnswer(Reply("folder", "/tmp/out"));
  char buffer[64] = "kept";
  EXPECT_FALSE(Qel_AIUtilities::StandardGetDirectoryDialog("Pick", nullptr, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "kept");
  EXPECT_EQ(host.User().PendingAnswers(), 1u);
  EXPECT_TRUE(host.User().Alerts().empty());
  std::vector<Qel_FileType> types{{"PDF files", "pdf"}};
  // Starts true so that the call has to clear it: a chooser that was not shown does not count as
  // cancelled by the user.
  bool cancelled = true;
  EXPECT_FALSE(Qel_AIUtilities::StandardPutFileDialog("Save", types, nullptr, "a.pdf", buffer, sizeof buffer,
                                                      &cancelled));
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(Qel_AIUtilities::StandardGetFileDialog("Open", types, nullptr, nullptr, buffer, sizeof buffer));
  EXPECT_EQ(host.User().PendingAnswers(), 1u);
}

TEST_F(UtilitiesTest, AChosenFolderThatDoesNotFitIsNoChoice) {
  Start();
  // The path has 5 + 80 = 85 characters, too long for the 64-byte buffer and an exact fit for 86
  // bytes with the terminating zero.
  std::string deep = "/tmp/" + std::string(80, 'd');
  host.User().QueueAnswer(Reply("folder", deep));
  char buffer[64] = "kept";
  EXPECT_FALSE(Qel_AIUtilities::StandardGetDirectoryDialog("Pick", nullptr, buffer, sizeof buffer));
  // The buffer keeps its old text; no shortened path is written into it.
  EXPECT_STREQ(buffer, "kept");
  host.User().QueueAnswer(Reply("folder", deep));
  char exact[86];  // the path and its terminating zero
  ASSERT_TRUE(Qel_AIUtilities::StandardGetDirectoryDialog("Pick", nullptr, exact, sizeof exact));
  EXPECT_EQ(std::string(exact), deep);
}

TEST_F(UtilitiesTest, FolderChooserAcquiresTheUserSuiteWhenItIsNotHeld) {
  Start();
  AIUserSuite* held = sAIUser;
  // Stands for the suite not being held. The chooser then has to acquire it for the length of the
  // call and release it afterwards.
  sAIUser = nullptr;
  int before = host.Suites().AcquireCount("AI User Suite");
  // Remembers where the log ends, so that acquisitions made during start-up are not taken for
  // those of the call.
  size_t logged = host.CallLog().size();
  host.User().QueueAnswer(Reply("folder", "/tmp/out"));
  char buffer[64];
  bool chosen = Qel_AIUtilities::StandardGetDirectoryDialog("Pick", nullptr, buffer, sizeof buffer);
  // Put back before the checks, because a failed ASSERT leaves the test at once and the pointer
  // would stay null.
  sAIUser = held;
  EXPECT_TRUE(chosen);
  std::vector<std::string> during;
  // Keeps the entries that name the suite or begin with "ask", so the order of acquiring, asking
  // and releasing can be checked without the rest of the log.
  for (size_t i = logged; i < host.CallLog().size(); ++i)
    if (host.CallLog()[i].find("AI User Suite") != std::string::npos || host.CallLog()[i].rfind("ask", 0) == 0)
      during.push_back(host.CallLog()[i]);
  ASSERT_EQ(during.size(), 3u);
  EXPECT_EQ(during[0], "acquire AI User Suite 1021");
  EXPECT_EQ(during[1], "ask folder-chooser \"Pick\" -> folder");
  EXPECT_EQ(during[2], "release AI User Suite 1021");
  EXPECT_EQ(host.Suites().AcquireCount("AI User Suite"), before);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, FileChoosersShowTheFileTypesAndGiveTheChosenFile) {
  Start();
  // An empty extension stands for every file: the log below shows it as (*), next to (*.pdf) for
  // the first type.
  std::vector<Qel_FileType> types{{"PDF files", "pdf"}, {"All files", ""}};
  host.User().QueueAnswer(Reply("file", "/tmp/out/job.pdf"));
  char buffer[128];
  bool cancelled = true;
  // Success must also clear the cancelled flag, which was set to true above. A false result with
  // the flag set means that the user cancelled.
  ASSERT_TRUE(Qel_AIUtilities::StandardPutFileDialog("Save the job", types, "/tmp/out", "job.pdf", buffer,
                                                     sizeof buffer, &cancelled));
  EXPECT_STREQ(buffer, "/tmp/out/job.pdf");
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(Logged(host, "ask save-chooser \"Save the job\" for PDF files (*.pdf);;All files (*) proposing job.pdf "
                           "in /tmp/out -> file"));
  host.User().QueueAnswer(Reply("cancel"));
  EXPECT_FALSE(Qel_AIUtilities::StandardPutFileDialog("Save the job", types, nullptr, nullptr, buffer, sizeof buffer,
                                                      &cancelled));
  EXPECT_TRUE(cancelled);
  host.User().QueueAnswer(Reply("file", "/tmp/in.sdoc"));
  ASSERT_TRUE(Qel_AIUtilities::StandardGetFileDialog("Open", {{"Documents", "sdoc"}}, nullptr, nullptr, buffer,
                                                     sizeof buffer));
  EXPECT_STREQ(buffer, "/tmp/in.sdoc");
  EXPECT_EQ(host.User().Alerts().back().kind, "open-chooser");
  EXPECT_EQ(host.Violations(), 0);
}

// ---------------------------------------------------------------- the colour picker

TEST_F(UtilitiesTest, ColourPickerReplacesTheColourOnlyWhenConfirmed) {
  Start();
  // The log entry shows these parts in decimal: 0x1111 is 4369, 0x2222 is 8738 and 0x3333 is
  // 13107.
  ADMRGBColor colour{0x1111, 0x2222, 0x3333};
  host.User().QueueAnswer(Reply("cancel"));
  EXPECT_EQ(Qel_AIUtilities::ChooseColor(colour), kQelColorPickerCancelledErr);
  EXPECT_EQ(colour.red, 0x1111);
  EXPECT_TRUE(Logged(host, "ask color-picker at -1 -1 from 4369 8738 13107 -> cancel"));
  Answer pick = Reply("color");
  pick.r = 1;
  pick.g = 0.5;
  pick.b = 0;
  host.User().QueueAnswer(pick);
  ASSERT_EQ(Qel_AIUtilities::ChooseColor(colour), 0);
  EXPECT_EQ(colour.red, 65535);
  // The picker works from 0 to 1 and the colour from 0 to 65535. Half of that is 32767.5, which is
  // rounded up.
  EXPECT_EQ(colour.green, 32768);
  EXPECT_EQ(colour.blue, 0);
  // A plain confirmation carries no colour, so the one the picker was opened with stays.
  host.User().QueueAnswer(Reply("ok"));
  ASSERT_EQ(Qel_AIUtilities::ChooseColor(colour), 0);
  EXPECT_EQ(colour.green, 32768);
  EXPECT_EQ(host.Violations(), 0);
}

// ---------------------------------------------------------------- texts the host shows

TEST_F(UtilitiesTest, ProgressAndUndoTexts) {
  Start();
  ASSERT_EQ(Qel_AIUtilities::SetProgressText("Exporting print files"), 0);
  EXPECT_EQ(host.App().ProgressText(), "Exporting print files");
  // The same call taking a UnicodeString; it replaces the earlier text.
  ASSERT_EQ(Qel_AIUtilities::SetProgressText(ai::UnicodeString("Step 2")), 0);
  EXPECT_EQ(host.App().ProgressText(), "Step 2");
  ASSERT_EQ(Qel_AIUtilities::SetUndoText("Undo Marks", "Redo Marks"), 0);
  EXPECT_EQ(host.App().UndoText(), "Undo Marks");
  EXPECT_EQ(host.App().RedoText(), "Redo Marks");
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, HostVersionAndProfiles) {
  Start();
  const char* version = nullptr;
  ASSERT_EQ(Qel_AIUtilities::GetAppVersion(&version), 0);
  EXPECT_STREQ(version, "30.0.0");
  // The second call must give the new version, so the first answer may not be remembered.
  host.Configure().SetAppVersion(28, 4, 12);
  ASSERT_EQ(Qel_AIUtilities::GetAppVersion(&version), 0);
  EXPECT_STREQ(version, "28.4.12");

  ai::UnicodeString name;
  ASSERT_EQ(Qel_AIUtilities::GetProfileName(kAIRGBWorkingProfile, name), 0);
  EXPECT_EQ(name.as_UTF8(), "sRGB IEC61966-2.1");
  const std::string expected = "sRGB IEC61966-2.1";
  // The name has 17 characters, so 18 bytes hold it with its terminating zero and 17 are refused.
  std::vector<char> fits(expected.size() + 1), shorter(expected.size());
  ASSERT_EQ(Qel_AIUtilities::GetProfileName(kAIRGBWorkingProfile, fits.data(), fits.size()), 0);
  EXPECT_EQ(std::string(fits.data()), expected);
  EXPECT_EQ(Qel_AIUtilities::GetProfileName(kAIRGBWorkingProfile, shorter.data(), shorter.size()), kQelBufferTooSmallErr);
  EXPECT_NE(Qel_AIUtilities::GetProfileName(99, fits.data(), fits.size()), 0);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, AnUntranslatedTextIsTheCallersOwn) {
  Start();
  const char* text = "No translation for this";
  // With two char pointers EXPECT_EQ compares addresses, not text: the very pointer passed in has
  // to come back.
  EXPECT_EQ(Qel_AIUtilities::GetSafeLocTranslation(text), text);
}

TEST_F(UtilitiesTest, TheOlderUserSuiteIsAcquiredOnlyWhenTheHostHasIt) {
  Start();
  EXPECT_EQ(GetUserSuiteVer18(), nullptr);  // the host serves only version 1021
  EXPECT_TRUE(Logged(host, "acquire-failed AI User Suite 1018"));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, ActionTextParameters) {
  Start();
  AIActionParamValueRef parameters = nullptr;
  // Created here and deleted at the end of the test, which owns it throughout.
  ASSERT_EQ(sAIActionManager->AINewActionParamValue(&parameters), 0);
  const ActionParamKeyID key = 0x6E616D65;  // 'name'
  // The text holds two-byte characters, so reading it back as a UnicodeString shows that it was
  // taken as UTF-8.
  ASSERT_EQ(Qel_AIUtilities::AIActionSetString(parameters, key, "Job \xC3\xA9t\xC3\xA9"), 0);
  ai::UnicodeString text("");
  ASSERT_EQ(sAIActionManager->AIActionGetStringUS(parameters, key, text.ref()), 0);
  EXPECT_EQ(text.as_UTF8(), "Job \xC3\xA9t\xC3\xA9");
  sAIActionManager->AIDeleteActionParamValue(parameters);
  EXPECT_EQ(host.Violations(), 0);
}

// ---------------------------------------------------------------- documents

TEST_F(UtilitiesTest, WithoutADocumentTheDocumentUtilitiesAnswerTheirDefaults) {
  Start();
  EXPECT_EQ(AIDocumentUtils::GetActiveDocument(), nullptr);
  EXPECT_FALSE(AIDocumentUtils::HasDocumentOpened());
  EXPECT_EQ(AIDocumentUtils::GetDocumentScale(), 1);
  EXPECT_FALSE(AIDocumentUtils::IsDocumentDirty());
  EXPECT_EQ(AIDocumentUtils::GetDictionary(), nullptr);
  EXPECT_EQ(AIDocumentUtils::GetNonRecordedDictionary(), nullptr);
  // On failure this call empties the buffer, unlike the choosers, which leave the old text in
  // place.
  char buffer[32] = "old";
  EXPECT_NE(Qel_AIUtilities::GetDocumentFileSpecificationUTF8(buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // Having no document is not the same as having an empty one. With a new document open, the next
  // test gets true.
  EXPECT_FALSE(Qel_AIUtilities::IsDocumentEmpty());
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, TheCurrentDocument) {
  Start();
  AIDocumentHandle made = nullptr;
  ASSERT_EQ(Qel_AIUtilities::NewDocument(ai::UnicodeString("Job"), kDocCMYKColor, 200, 100, kDialogNone, &made), 0);
  EXPECT_EQ(AIDocumentUtils::GetActiveDocument(), made);
  EXPECT_TRUE(AIDocumentUtils::HasDocumentOpened());
  EXPECT_TRUE(Qel_AIUtilities::IsDocumentEmpty());
  // Written straight into the host's record, so the utilities have to read the current value. The
  // modified flag below is set the same way.
  host.Docs().Current()->scale = 4;
  EXPECT_EQ(AIDocumentUtils::GetDocumentScale(), 4);
  EXPECT_FALSE(AIDocumentUtils::IsDocumentDirty());
  host.Docs().Current()->modified = true;
  EXPECT_TRUE(AIDocumentUtils::IsDocumentDirty());
  AIDictionaryRef dictionary = AIDocumentUtils::GetDictionary();
  AIDictionaryRef other = AIDocumentUtils::GetNonRecordedDictionary();
  ASSERT_NE(dictionary, nullptr);
  // The two calls give different dictionaries, so what is stored in one is not expected in the
  // other.
  EXPECT_NE(other, dictionary);
  // Both getters hand the caller a reference that it must release. A null one, as without a
  // document, needs no release.
  sAIDictionary->Release(dictionary);
  sAIDictionary->Release(other);
  AIBoolean cloud = true;
  ASSERT_EQ(AIDocumentUtils::IsCloudAIDocument(&cloud), 0);
  EXPECT_FALSE(cloud);

  std::string error;
  // The name and path calls below rely on this save, which gives the document its file.
  ASSERT_TRUE(host.Docs().SaveAs(host.Docs().Current(), root + "/job.sdoc", &error)) << error;
  ai::UnicodeString name;
  ASSERT_EQ(AIDocumentUtils::GetDocumentFileName(name), 0);
  EXPECT_EQ(name.as_UTF8(), "job.sdoc");
  ASSERT_EQ(AIDocumentUtils::GetDocumentFileNameNoExt(name), 0);
  EXPECT_EQ(name.as_UTF8(), "job");
  char path[256];
  ASSERT_EQ(Qel_AIUtilities::GetDocumentFileSpecificationUTF8(path, sizeof path), 0);
  EXPECT_EQ(std::string(path), root + "/job.sdoc");
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, OpeningWithAndWithoutAPlaceInTheRecentFiles) {
  Start();
  std::string error;
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  ASSERT_TRUE(host.Docs().SaveAs(doc, root + "/a.sdoc", &error)) << error;
  // Saving the same document twice leaves two files to open. It is then closed, so that both are
  // opened from disk.
  ASSERT_TRUE(host.Docs().SaveAs(doc, root + "/b.sdoc", &error)) << error;
  host.Docs().Close(doc);
  AIDocumentHandle opened = nullptr;
  ASSERT_EQ(Qel_AIUtilities::OpenDocumentNoHistory(ai::FilePath{ai::UnicodeString(root + "/a.sdoc")}, kDocCMYKColor,
                                                   kDialogNone, &opened),
            0);
  // Checked before the ordinary open, which does add its file. An empty list here also shows that
  // the saves added nothing.
  EXPECT_TRUE(host.App().RecentFiles().empty());
  ASSERT_EQ(Qel_AIUtilities::OpenDocument(ai::FilePath{ai::UnicodeString(root + "/b.sdoc")}, kDocCMYKColor,
                                          kDialogNone, &opened),
            0);
  EXPECT_EQ(host.App().RecentFiles(), std::vector<std::string>{root + "/b.sdoc"});
  EXPECT_NE(Qel_AIUtilities::OpenDocument(ai::FilePath{ai::UnicodeString(root + "/none.sdoc")}, kDocCMYKColor,
                                          kDialogNone, &opened),
            0);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, ActivatingDocuments) {
  Start();
  _AIDocument* first = host.Docs().New("", 100, 100, kDocCMYKColor);
  _AIDocument* second = host.Docs().New("", 100, 100, kDocCMYKColor);
  EXPECT_EQ(Qel_AIUtilities::ActivateDocument(second), 0);  // already current
  EXPECT_EQ(Qel_AIUtilities::ActivateDocument(first), 0);
  EXPECT_EQ(host.Docs().Current(), first);
  host.Docs().Close(second);
  // The pointer now refers to a closed document, so it has to be looked up among the open ones
  // before it is used. Null gets the same answer.
  EXPECT_EQ(Qel_AIUtilities::ActivateDocument(second), kQelDocumentNotFoundErr);
  EXPECT_EQ(Qel_AIUtilities::ActivateDocument(nullptr), kQelDocumentNotFoundErr);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, ArtworkBoundsPassOverVariableDataAndHonourClipping) {
  Start();
  _AIDocument* doc = host.Docs().New("", 400, 400, kDocCMYKColor);
  _AILayer* art = doc->layers[0];
  // The sides are given as left, top, right, bottom, with y growing upwards.
  fixture::AddRect(art->group, "a", 10, 100, 50, 20);
  _AIArt* clip = fixture::Add(art->group, kGroupArt, "clip group");
  clip->clipped = true;
  // With clipping honoured the group counts only as far as this mask reaches. Without it, the
  // larger rectangle below sets the bounds.
  fixture::AddRect(clip, "mask", 60, 90, 80, 70)->attributes |= kArtIsClipMask;
  fixture::AddRect(clip, "clipped", 0, 300, 200, 50);
  // Both spellings of the layer title are passed over. Their rectangles reach far beyond the other
  // art, so including either would change every side.
  for (const char* title : {"Variable Data", "Variable_Data"}) {
    _AILayer* layer = nullptr;
    ASSERT_EQ(kerbix_host::InsertLayer(doc, nullptr, kPlaceAboveAll, &layer), 0);
    layer->title = title;
    fixture::AddRect(layer->group, title, -500, 900, 900, -500);
  }
  AIRealRect r{};
  ASSERT_TRUE(Qel_AIUtilities::GetArtWorkBounds(r, 0, false));
  // Without clipping, all three rectangles count: left 0, top 300 and right 200 come from the
  // clipped one, bottom 20 from "a".
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 20);
  ASSERT_TRUE(Qel_AIUtilities::GetArtWorkBounds(r, 0, true));
  // With clipping, "a" is joined with the mask alone: left 10, top 100 and bottom 20 come from
  // "a", right 80 from the mask.
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right, 80);
  EXPECT_EQ(r.bottom, 20);
  EXPECT_FALSE(Qel_AIUtilities::IsDocumentEmpty());

  // With nothing selected there are no bounds, and the call says so by returning false.
  EXPECT_FALSE(Qel_AIUtilities::GetCurrSelectionBounds(r, 0, false));
  kerbix_host::SetSelected(fixture::Find(doc, "a"), true);
  ASSERT_TRUE(Qel_AIUtilities::GetCurrSelectionBounds(r, 0, false));
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(UtilitiesTest, PageArtboardAndZoom) {
  Start();
  _AIDocument* doc = host.Docs().New("", 300, 200, kDocCMYKColor);
  doc->rulerOrigin = AIRealPoint{10, 20};
  AIRealRect page{};
  ASSERT_EQ(Qel_AIUtilities::GetArtboardBounds(page), 0);
  // The page is measured from the ruler origin: 0 - 10 and 0 - 20 here, then 300 - 10 = 290 and
  // 200 - 20 = 180.
  EXPECT_EQ(page.left, -10);
  EXPECT_EQ(page.bottom, -20);
  EXPECT_EQ(page.right, 290);
  EXPECT_EQ(page.top, 180);
  AIRealRect box{};
  ASSERT_EQ(Qel_AIUtilities::GetCurrentArtboardBox(box), 0);
  // The artboard box is not shifted by the ruler origin: its right side stays at 300 where the
  // page gave 290.
  EXPECT_EQ(box.right, 300);
  ASSERT_EQ(Qel_AIUtilities::SetCurrentArtboardBox(AIRealRect{5, 150, 250, 15}), 0);
  EXPECT_EQ(doc->artboards[0].rect.left, 5);
  EXPECT_EQ(doc->artboards[0].rect.top, 150);
  // The right side lies left of the left one and the top lies below the bottom, so the rectangle
  // encloses nothing and is refused.
  EXPECT_NE(Qel_AIUtilities::SetCurrentArtboardBox(AIRealRect{50, 10, 0, 100}), 0);  // empty
  AIReal zoom = 0;
  // The view may be null for both reading and setting the zoom. A zoom of 0 is refused further
  // down.
  ASSERT_EQ(Qel_AIUtilities::GetDocumentViewZoom(nullptr, &zoom), 0);
  EXPECT_EQ(zoom, 1);
  ASSERT_EQ(Qel_AIUtilities::SetDocumentViewZoom(nullptr, 2.5), 0);
  ASSERT_EQ(Qel_AIUtilities::GetDocumentViewZoom(nullptr, &zoom), 0);
  EXPECT_EQ(zoom, 2.5);
  EXPECT_NE(Qel_AIUtilities::SetDocumentViewZoom(nullptr, 0), 0);
  EXPECT_EQ(host.Violations(), 0);
}

// ---------------------------------------------------------------- the shared user folder

TEST_F(UtilitiesTest, SharedUserFolderIsTheSystemsFolderWithTheMakersName) {
  Start();
  EXPECT_EQ(Qel_AIUtilities::GetSharedUserFolder(), root + "/shared/Orbane");
  // This remove works on an empty folder only and throws otherwise, so it also shows that asking
  // for the path did not create the subfolder.
  std::filesystem::remove(root + "/shared");
  // When the system's shared folder is missing, the answer is an empty string and not a path that
  // does not exist.
  EXPECT_EQ(Qel_AIUtilities::GetSharedUserFolder(), "");
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
