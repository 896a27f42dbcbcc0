// The texts of the menus and tools when the bundle's translations are damaged: a copy of the built
// bundle with one localisation file changed or gone, started by kerbix-host for a user of one
// language or of none. A text whose translation is empty, or that has no file of the user's
// language, is shown as it stands, never blank and never in another language.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The product's menu items and its two tools, as they are named before translation.
const std::vector<std::string> kEnglish = {
    "Assign Cut Material",     "Create Line Type Layers",        "QR / USC",
    "Export Job",              "Add Kerbix Register Marks...",   "Kerbix Preferences...",
    "Legal Notices...",        "Kerbix Register Round Mark Tool", "Kerbix Register Cross Mark Tool"};
const std::vector<std::string> kPortuguese = {"Atribuir material de corte",
                                              "Criar camadas de tipos de linha",
                                              "QR / USC",
                                              "Exportar trabalho",
                                              "Adicionar marcas de registro Kerbix...",
                                              "Preferências do Kerbix...",
                                              "Avisos legais...",
                                              "Ferramenta de marca de registro redonda Kerbix",
                                              "Ferramenta de marca de registro em cruz Kerbix"};

class DamagedTranslations : public ::testing::Test {
 protected:
  void SetUp() override {
    root = NewTestFolder("translations");
    ASSERT_FALSE(root.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // A copy of the built bundle of its own, its resources folder handed to damage.
  fs::path CopyBundle(int n, const std::function<void(const fs::path& resources)>& damage) {
    const fs::path bundle = root / ("bundle" + std::to_string(n)) / "KerbixAI30.plugin";
    fs::create_directories(bundle.parent_path());
    fs::copy(fs::path(KERBIX_BUILD_DIR) / "KerbixAI30.plugin", bundle, fs::copy_options::recursive);
    damage(bundle / "Contents" / "Resources");
    return bundle;
  }

  // The report of kerbix-host started for a user whose only language setting is LANGUAGE (none
  // at all when empty).
  json Start(const fs::path& bundle, const std::string& language) {
    std::string command = "env -u LANGUAGE -u LANG -u LC_ALL -u LC_MESSAGES ";
    if (!language.empty()) command += "LANGUAGE=" + language + " ";
    command += "timeout -s KILL 60 " + Quoted(std::string(KERBIX_BUILD_DIR) + "/kerbix-host") + " --bundle " +
               Quoted(bundle.string()) + " --shared-folder " + Quoted((root / "shared").string()) + " --report 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return json();
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.substr(0, 2000);
    return json::parse(out, nullptr, false);
  }

  fs::path root;
};

// The texts the host shows for the product's menu items (in menu order) and tools.
std::vector<std::string> ShownTexts(const json& report) {
  std::vector<std::string> texts;
  for (const json& item : report["menus"]) {
    const std::string group = item["group"];
    // The maker's groups and the help item are named, not translated.
    if (group == "kerbix" || group == "Orbane " || group == "OrbaneHelpCustom") texts.push_back(item["text"]);
  }
  for (const json& tool : report["tools"]) texts.push_back(tool["title"]);
  return texts;
}

// Every Portuguese entry of the product's database kept, its translation emptied.
void EmptyEveryTranslation(const fs::path& resources) {
  const fs::path file = resources / "pt_BR.lproj" / "kerbix.asc";
  const std::string emptied = std::regex_replace(ReadFile(file), std::regex(R"(^(".*") : ".*"$)", std::regex::multiline), "$1 : \"\"");
  ASSERT_NE(emptied.find("\"Export Job\" : \"\""), std::string::npos);
  std::ofstream(file) << emptied;
}

TEST_F(DamagedTranslations, TextsShowAsTheyStandWithoutATranslationOfTheUsersLanguage) {
  std::vector<std::string> oneEmpty = kPortuguese;
  oneEmpty[3] = "Export Job";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    const char* language;
    std::vector<std::string> shown;
  } cases[] = {
      {"every Portuguese translation empty", EmptyEveryTranslation, "pt_BR", kEnglish},
      {"one Portuguese translation empty",
       [](const fs::path& resources) {
         const fs::path file = resources / "pt_BR.lproj" / "kerbix.asc";
         const std::string emptied = std::regex_replace(ReadFile(file), std::regex("\"Exportar trabalho\""), "\"\"");
         ASSERT_NE(emptied.find("\"Export Job\" : \"\""), std::string::npos);
         std::ofstream(file) << emptied;
       },
       "pt_BR", oneEmpty},
      {"the base file missing, no language set",
       [](const fs::path& resources) { fs::remove(resources / "kerbix.asc"); }, "", kEnglish},
      {"the base file missing, a language the bundle does not have",
       [](const fs::path& resources) { fs::remove(resources / "kerbix.asc"); }, "fr_FR", kEnglish},
      // The user's own language still finds its folder.
      {"the base file missing, Brazilian Portuguese set",
       [](const fs::path& resources) { fs::remove(resources / "kerbix.asc"); }, "pt_BR", kPortuguese},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json report = Start(CopyBundle(++n, c.damage), c.language);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["startup"], 0);
    EXPECT_EQ(ShownTexts(report), c.shown);
    EXPECT_EQ(report["violations"], 0);
  }
}

}  // namespace
