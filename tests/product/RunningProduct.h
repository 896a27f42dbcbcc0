// A fixture with the product linked into the test and started by the stand-in host in the same
// process when the test asks, so that preferences and the host can be set up before.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "CutPlugin.h"
#include "HostScript.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"

struct _AIDocument;

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

class RunningProduct : public ::testing::Test {
 protected:
  void SetUp() override { host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin"); }
  void TearDown() override {
    if (host.Running()) host.Shutdown();
  }
  void Start() {
    ASSERT_EQ(host.Startup(), 0);
    plugin = CutPlugin::GetCutPluginInstance();
    ASSERT_NE(plugin, nullptr);
  }
  // Runs the script's lines; the failure's message, or empty when every line ran.
  std::string Run(const std::string& script) { return fixture::RunLines(host, script); }
  std::string FirstViolation() const { return fixture::FirstViolation(host); }

  kerbix_host::Host host;
  CutPlugin* plugin = nullptr;
};

// The product started, with a new document of 600 x 400 points (one artboard and one layer)
// current.
class ProductDocument : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    Start();
    if (!HasFatalFailure()) NewDocument();
  }
  // Another new document of 600 x 400 points, made current.
  void NewDocument() {
    ASSERT_EQ(Run("new 600 400"), "");
    doc = host.Docs().Current();
    ASSERT_NE(doc, nullptr);
  }

  _AIDocument* doc = nullptr;
};
