// A fixture with the framework and the tests' plug-in object linked into the test, started by the
// stand-in host in the same process, and a way to drive it as the scripted user.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "HostScript.h"
#include "Qel_AIPlugin.h"
#include "kerbix/Host.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

class RunningPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
    ASSERT_EQ(host.Startup(), 0);
    ASSERT_NE(gPluginObject, nullptr);
    plugin = gPluginObject;
  }
  void TearDown() override { host.Shutdown(); }
  // Runs the script's lines; the failure's message, or empty when every line ran.
  std::string Run(const std::string& script) { return fixture::RunLines(host, script); }
  std::string FirstViolation() const { return fixture::FirstViolation(host); }

  kerbix_host::Host host;
  Qel_AIPlugin* plugin = nullptr;
};
