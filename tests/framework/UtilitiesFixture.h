// The plug-in started in the stand-in host from a bundle of the test's own (a fresh folder that
// the test fills with pictures and a picture index), with the suites of the host utilities
// acquired and the shared user data folder inside the test's folder.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "StartedPlugin.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"

class UtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kerbix-utilities-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = std::filesystem::canonical(pattern).string();
    bundle = root + "/Test.plugin";
    resources = bundle + "/Contents/Resources";
    std::filesystem::create_directories(resources + "/txt");
    std::filesystem::create_directories(root + "/shared");
    host.Configure().SetSharedFolder(root + "/shared");
  }
  void TearDown() override {
    if (host.Running()) host.Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // Starts the plug-in and acquires what the utilities call.
  void Start() {
    StartPlugin(host, bundle,
                {"AI User Suite",         "AI Document Suite",       "AI Document List Suite", "AI Document View Suite",
                 "AI Preference Suite",   "AI Data Filter Suite",    "AI Folders Suite",       "AI Runtime Suite",
                 "AI Color Conversion Suite", "AI Custom Color Suite", "AI Undo Suite",        "AI Action Manager Suite",
                 "AI Layer Suite",        "AI Art Suite",            "AI Group Suite",         "AI Matching Art Suite",
                 "AI MdMemory Suite",     "AI Artboard Suite",       "AS User Interaction Suite", "AI Dictionary Suite",
                 "Override AI Color Conversion Suite"});
  }
  void Write(const std::string& relative, const std::string& bytes) {
    std::filesystem::path path = resources + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void WriteIndex(const std::string& text) { Write("txt/IDToFile.txt", text); }

  kerbix_host::Host host;
  std::string root, bundle, resources;
};
