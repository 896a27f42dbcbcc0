// kerbix-host: loads a plug-in bundle into the stand-in host, runs a job script and reports.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "kerbix/FontsFile.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/JobScript.h"
#include "kerbix/WindowUser.h"

namespace {

int Usage() {
  std::cerr << "usage: kerbix-host --bundle PATH [--option-key] [--without-suite NAME] [--prefs FILE]\n"
               "                   [--shared-folder DIR] [--host-bundles DIR] [--modal-wait SECONDS] [--report]\n"
               "                   [SCRIPT]\n"
               "       kerbix-host --commands\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string bundle, script, prefs;
  bool report = false;
  bool optionKey = false;
  kerbix_host::Host host;
  kerbix_host::ServeModalDialogsToScripts();
  // The host's own bundles sit beside the program unless the caller names another folder.
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  std::filesystem::path beside = program / "host-bundles";
  if (!ec && std::filesystem::is_directory(beside, ec)) host.Configure().SetHostBundlesFolder(beside.string());
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--commands") {
      // The job-script commands as the README's table shows them.
      std::cout << host.Commands().Table();
      return 0;
    } else if (arg == "--bundle") {
      if (!value(bundle)) return Usage();
    } else if (arg == "--option-key") {
      host.Configure().SetOptionKey(true);
      optionKey = true;
    } else if (arg == "--without-suite") {
      if (!value(text)) return Usage();
      host.Configure().SetWithoutSuite(text);
    } else if (arg == "--prefs") {
      if (!value(prefs)) return Usage();
    } else if (arg == "--shared-folder") {
      if (!value(text)) return Usage();
      host.Configure().SetSharedFolder(text);
    } else if (arg == "--host-bundles") {
      if (!value(text)) return Usage();
      host.Configure().SetHostBundlesFolder(text);
    } else if (arg == "--modal-wait") {
      // How long a modal dialog may wait for the script to go on before the run gives up.
      char* end = nullptr;
      if (!value(text)) return Usage();
      double seconds = std::strtod(text.c_str(), &end);
      if (*end != '\0' || !(seconds > 0) || seconds > 86400) return Usage();
      kerbix_host::SetModalDialogPatience(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
    } else if (arg == "--report") {
      report = true;
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "kerbix-host: unknown option " << arg << "\n";
      return Usage();
    } else if (script.empty()) {
      script = arg;
    } else {
      return Usage();
    }
  }
  if (bundle.empty()) return Usage();
  // A folder opens as a stream that reads as empty: it would pass for a script of no lines.
  if (!script.empty() && std::filesystem::is_directory(script, ec)) {
    std::cerr << "kerbix-host: cannot read " << script << ": it is a folder\n";
    return 1;
  }

  std::string error;
  // The stand-in system's fonts, not the machine's: the plug-in's windows look the same everywhere,
  // and without them text would be drawn in another face or not at all. Set before the plug-in
  // makes its Qt application, which reads them once.
  const std::filesystem::path fonts = program / "fonts" / "fonts.conf";
  if (!kerbix_host::CheckFontsFile(fonts.string(), &error)) {
    std::cerr << "kerbix-host: " << error << "\n";
    return 1;
  }
  setenv("FONTCONFIG_FILE", fonts.c_str(), 1);
  if (!prefs.empty() && !host.Configure().SetPreferencesFile(prefs, &error)) {
    std::cerr << "kerbix-host: " << error << "\n";
    return 1;
  }
  if (!host.Load(bundle, &error)) {
    std::cerr << "kerbix-host: " << error << "\n";
    return 1;
  }

  int status = 0;
  SPErr started = host.Startup();
  if (started != 0) {
    // Holding the Option key keeps the plug-in from loading on purpose, as the application allows.
    if (optionKey) {
      std::cerr << "kerbix-host: the plug-in did not load: the Option key was held (start-up code " << started
                << ")\n";
    } else {
      std::cerr << "kerbix-host: the plug-in declined to start: start-up code " << started << "\n";
      status = 1;
    }
  } else if (!script.empty()) {
    std::ifstream in(script, std::ios::binary);
    if (!in) {
      std::cerr << "kerbix-host: cannot read " << script << ": " << std::strerror(errno) << "\n";
      status = 1;
    } else if (!kerbix_host::RunScript(host, in, std::cout, error)) {
      std::cerr << "kerbix-host: " << script << ": " << error << "\n";
      status = 1;
    }
  }
  host.Shutdown();
  if (report) std::cout << host.Report() << "\n";
  if (!host.Setup().preferencesError.empty()) {
    std::cerr << "kerbix-host: " << host.Setup().preferencesError << "\n";
    status = 1;
  }
  return status;
}
