// kerbix-host: loads a plug-in bundle into the stand-in host, runs a job script and reports.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>

#include "kerbix/FontsFile.h"
#include "kerbix/Host.h"
#include "kerbix/HostOptions.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/JobScript.h"
#include "kerbix/WindowUser.h"

namespace {

int RunHost(int argc, char** argv) {
  kerbix_host::Host host;
  kerbix_host::ServeModalDialogsToScripts();
  // The host's own bundles sit beside the program unless the caller names another folder.
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  std::filesystem::path beside = program / "host-bundles";
  if (!ec && std::filesystem::is_directory(beside, ec)) host.Configure().SetHostBundlesFolder(beside.string());
  // The options are the rows of kerbix/HostOptions.h.
  kerbix_host::HostRun run;
  if (!kerbix_host::ReadHostOptions(argc, argv, host.Configure(), run, std::cerr)) return 2;
  if (run.mode == kerbix_host::HostRun::Mode::kPrintCommands) {
    // The job-script commands as the README's table shows them.
    std::cout << host.Commands().Table();
    return 0;
  }
  if (run.mode == kerbix_host::HostRun::Mode::kPrintOptions) {
    std::cout << kerbix_host::HostOptionsBlock();
    return 0;
  }
  const std::string& script = run.script;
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
  if (!run.preferencesFile.empty() && !host.Configure().SetPreferencesFile(run.preferencesFile, &error)) {
    std::cerr << "kerbix-host: " << error << "\n";
    return 1;
  }
  if (!host.Load(run.bundle, &error)) {
    std::cerr << "kerbix-host: " << error << "\n";
    return 1;
  }

  int status = 0;
  SPErr started = host.Startup();
  if (started != 0) {
    // Holding the Option key keeps the plug-in from loading on purpose, as the application allows.
    if (host.Setup().optionKey) {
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
  if (run.report) std::cout << host.Report() << "\n";
  if (!host.Setup().preferencesError.empty()) {
    std::cerr << "kerbix-host: " << host.Setup().preferencesError << "\n";
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Memory that runs out ends the job with a word, not an abort, wherever it runs out.
  try {
    return RunHost(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "kerbix-host: out of memory: the system gave no more memory or address space\n";
    return 1;
  }
}
