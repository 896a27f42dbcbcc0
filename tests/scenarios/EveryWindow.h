// A walk through every window of the product, each opened as a person opens it (through the
// menus, palettes and dialogs, in the base language or another), with a script command that
// checks the windows shown at each stop.
#pragma once
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "PaletteScript.h"
#include "kerbix/WindowItems.h"
#include "kerbix/JobScript.h"

// What a check of one window noted: a line a problem.
typedef std::function<void(QWidget* window, std::set<std::string>& problems)> WindowCheck;

class EveryWindow : public PaletteScript, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The language is chosen as the plug-in starts.
    setenv("LANGUAGE", GetParam(), 1);
    PaletteScript::SetUp();
  }

  // The menu item's text as this language shows it.
  std::string Menu(const std::string& name) {
    const nlohmann::json report = Report();
    for (const auto& item : report["menus"])
      if (item["name"] == name) return "\"" + item["text"].get<std::string>() + "\"";
    ADD_FAILURE() << "no menu item " << name;
    return "none";
  }

  // The walk with the check run on every window shown at each stop; what it noted, a line a
  // problem. The walk must reach every window and leave no violation.
  std::string Walk(const WindowCheck& check) {
    std::set<std::string> problems, seen;
    host.Commands().Add({"check-windows", 0, 0, "check-windows takes no arguments", false,
                         [&](kerbix_host::Host&, const std::vector<std::string>&, std::ostream&, std::string&) {
                           for (QWidget* window : kerbix_host::windows::Windows())
                             if (window->isVisible()) {
                               seen.insert(kerbix_host::windows::WindowTitle(window));
                               check(window, problems);
                             }
                           return true;
                         },
                         "", "run the test's check on every window shown"});
    EXPECT_EQ(Run(Script("check-windows")), "");
    std::string titles;
    for (const std::string& title : seen) titles += title + "; ";
    EXPECT_GE(seen.size(), 9u) << titles;
    EXPECT_EQ(host.Violations(), 0);
    std::string noted;
    for (const std::string& line : problems) noted += line + "\n";
    return noted;
  }

  // The lines that open the palettes and dialogs and run `check` while each is shown. Menu items
  // go by the text the language shows; the dialogs are in front. Four palettes and five dialogs
  // have titles of their own.
  std::string Script(const std::string& check) {
    const std::filesystem::path locked = std::filesystem::path(KERBIX_SOURCE_DIR) / "examples" / "locked-regmark.sdoc";
    return
        // The palettes, without a document and then with one.
        "menu " + Menu("Create Line Type Layers") + "\nmenu " + Menu("Assign Cut Material") + "\nmenu " +
        Menu("QR - USC") + "\nmenu " + Menu("Export Job") + "\n" + check + "\n" + "open \"" + locked.string() +
        "\"\n" + check + "\n" +
        // The register-mark options.
        "menu " + Menu("Add Kerbix Register Marks...") + "\n" + check + "\nui-key front Escape\n" +
        // The preferences, and the dialogs for a new line type and a new material.
        "menu " + Menu("Kerbix Preferences...") + "\n" + check + "\n" +
        "ui-choose front \"Line Type Groups:\" Custom\nui-press front picture-button#1\n" + check +
        "\nui-key front Escape\n" + "ui-choose front \"Material Groups:\" Custom\nui-press front picture-button#1\n" +
        check + "\nui-key front Escape\n" + "ui-key front Escape\n" +
        // The legal notices.
        "menu " + Menu("Legal Notices...") + "\n" + check + "\nui-key front Escape\n" +
        // A message dialog: the warning about the job's locked register-mark layer.
        "tool \"Kerbix Register Cross Mark Tool\"\nclick 300 300\n" + check + "\nui-press front OK\n";
  }
};

inline std::string LanguageName(const ::testing::TestParamInfo<const char*>& info) {
  return std::string(info.param) == "en" ? std::string("Base") : std::string("BrazilianPortuguese");
}
