// The legal notices as a person reads them: the real bundle's code with a notices file of the
// test's own, the dialog opened from its menu item, its text, where it is scrolled to and how
// small it can be made, read from the dialog's window while it is open; and the notices the bundle
// ships, as kerbix-host reports the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "PreferencesDialogScenario.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/WindowUser.h"

namespace {

namespace fs = std::filesystem;

// What the open dialog showed.
struct Seen {
  bool found = false;
  std::string text;       // the view's text as a person reads it
  std::string topLine;    // the text of the line at the top of the view
  int scrolled = -1;      // the view's vertical scroll position
  int width = 0, height = 0;  // the window after the person tried to make it 100 x 100
};
Seen gSeen;

// The dialog titled "Legal Notices" among the application's windows, and its text view.
QWidget* Dialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == "Legal Notices") return w;
  return nullptr;
}

class LegalNotices : public ::testing::Test {
 protected:
  void SetUp() override {
    kerbix_host::ServeModalDialogsToScripts();
    host.Commands().Add({"look-at-legal-notices", 0, 0, "look-at-legal-notices takes no arguments", false,
                         [](kerbix_host::Host&, const std::vector<std::string>&, std::ostream&, std::string& error) {
                           gSeen = Seen();
                           QWidget* dialog = Dialog();
                           QTextEdit* view = dialog ? dialog->findChild<QTextEdit*>() : nullptr;
                           if (!view) {
                             error = "no legal notices dialog with a text view";
                             return false;
                           }
                           gSeen.found = true;
                           gSeen.text = view->toPlainText().toStdString();
                           gSeen.scrolled = view->verticalScrollBar()->value();
                           gSeen.topLine = view->cursorForPosition(QPoint(4, 4)).block().text().toStdString();
                           dialog->resize(100, 100);
                           QApplication::processEvents();
                           gSeen.width = dialog->width();
                           gSeen.height = dialog->height();
                           return true;
                         },
                         "", "note what the legal notices dialog shows"});
    dir = fs::temp_directory_path() / ("kerbix-legal-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A bundle of the real code whose notices file is the test's.
    const fs::path real = fs::path(KERBIX_BUILD_DIR) / "KerbixAI30.plugin" / "Contents";
    bundle = dir / "KerbixAI30.plugin";
    fs::create_directories(bundle / "Contents");
    fs::create_directory_symlink(real / "MacOS", bundle / "Contents" / "MacOS");
    fs::copy(real / "Resources", bundle / "Contents" / "Resources", fs::copy_options::recursive);
  }
  void TearDown() override {
    if (host.Running()) host.Shutdown();
    EXPECT_EQ(host.Violations(), 0);
    fs::remove_all(dir);
  }
  // Opens and looks at the dialog showing the notices file of these bytes.
  void Look(const std::string& notices) {
    std::ofstream(bundle / "Contents" / "Resources" / "LegalNotices.html", std::ios::binary) << notices;
    std::string error;
    ASSERT_TRUE(host.Load(bundle.string(), &error)) << error;
    ASSERT_EQ(host.Startup(), 0);
    std::istringstream in("menu \"Legal Notices...\"\nlook-at-legal-notices\nui-press \"Legal Notices\" OK\n");
    std::ostringstream out;
    ASSERT_TRUE(kerbix_host::RunScript(host, in, out, error)) << error;
    ASSERT_TRUE(gSeen.found);
  }

  kerbix_host::Host host;
  fs::path dir, bundle;
};

TEST_F(LegalNotices, LinesAreJoinedWithoutTheirLineFeedsAndCarriageReturnsStayWhiteSpace) {
  Look("<html><body><p>foot\nball and goal\nkeeper</p><p>hand\r\nball</p></body></html>\n");
  EXPECT_EQ(gSeen.text, "football and goalkeeper\nhand ball");
}

TEST_F(LegalNotices, TheFileIsReadAsUTF8) {
  Look("<html><body><p>\xC2\xA9 2026 M\xC3\xBCller & Stra\xC3\x9F" "e \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC</p></body></html>");
  EXPECT_EQ(gSeen.text, "\xC2\xA9 2026 M\xC3\xBCller & Stra\xC3\x9F" "e \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC");
}

TEST_F(LegalNotices, TheViewOpensAtTheCopyrightAnchorAndTheDialogKeepsItsMinimumSize) {
  std::string html = "<html><body>";
  for (int i = 0; i < 200; ++i) html += "<p>Preamble line " + std::to_string(i) + "</p>\n";
  html += "<p><a name=\"Copyright\"></a>Copyright notices begin here</p>\n";
  for (int i = 0; i < 200; ++i) html += "<p>Notice line " + std::to_string(i) + "</p>\n";
  Look(html + "</body></html>\n");
  EXPECT_GT(gSeen.scrolled, 0);
  EXPECT_EQ(gSeen.topLine, "Copyright notices begin here");
  EXPECT_EQ(gSeen.width, 450);
  EXPECT_EQ(gSeen.height, 400);
}

TEST_F(LegalNotices, AFileWithoutTheAnchorIsShownFromItsStart) {
  std::string html = "<html><body>";
  for (int i = 0; i < 200; ++i) html += "<p>Line " + std::to_string(i) + "</p>\n";
  Look(html + "</body></html>\n");
  EXPECT_EQ(gSeen.scrolled, 0);
  EXPECT_EQ(gSeen.topLine, "Line 0");
}

}  // namespace

// The notices the bundle ships, opened through kerbix-host as the preferences scenarios run it.
namespace preferences_dialog {
namespace {

// The words of a text; of an HTML text as a browser shows them, the line feeds taken as blanks.
std::vector<std::string> Words(std::string text, bool html) {
  if (html) text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
  for (auto [entity, character] : {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                   {"&#x27;", "'"}, {"&amp;", "&"}}) {
    if (!html) break;
    text = std::regex_replace(text, std::regex(entity), character);
  }
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST_F(PreferencesScenario, TheLegalNoticesShowEveryLibraryWithoutJoinedWords) {
  std::vector<json> reports =
      Run("menu \"Legal Notices...\"\nreport\nui-press \"Legal Notices\" OK\n", "run");
  ASSERT_GE(reports.size(), 2u);
  std::string shown;
  for (const json& w : reports[0]["windows"])
    if (w["title"] == "Legal Notices")
      for (const json& item : w["items"])
        if (item["kind"] == "edit") shown = item["value"];
  ASSERT_FALSE(shown.empty());
  // Each library the bundle links, with the licence text it asks to be shown.
  for (const char* notice : {"Qt 6", "GNU LESSER GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007",
                             "GNU GENERAL PUBLIC LICENSE", "Boost Software License - Version 1.0",
                             "Exempi and the XMP Toolkit core", "Adobe Systems Incorporated",
                             "RSA Data Security, Inc. MD5 Message-Digest Algorithm", "Expat",
                             "Thai Open Source Software Center Ltd", "QR Code generator", "Project Nayuki", "GLib",
                             "Version 2.1, February 1999", "zlib", "Jean-loup Gailly and Mark Adler"})
    EXPECT_NE(shown.find(notice), std::string::npos) << notice;
  // Joining the lines without their line feeds keeps every word apart.
  std::string source = ReadFile(fs::path(KERBIX_SOURCE_DIR) / "resources" / "LegalNotices.html");
  std::vector<std::string> words = Words(shown, false);
  std::vector<std::string> expected = Words(source, true);
  // The document's title is no part of what the view shows.
  expected.erase(expected.begin(), expected.begin() + 2);
  EXPECT_EQ(words, expected);
}

}  // namespace
}  // namespace preferences_dialog
