// A host with a quiet plug-in started, a folder of the test's own, the action manager suite, and
// job-script lines run on it: what the tests of the host's actions and PDF files stand on.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "AIActionManager.h"
#include "AcquireSuite.h"
#include "SuiteRecords.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"

class ActionHostTest : public ::testing::Test {
 public:
  static SPErr QuietMain(const char*, const char*, void*) { return 0; }

  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    host.Attach(QuietMain, "/tmp/Quiet.plugin");
    ASSERT_EQ(host.Startup(), 0);
    actions = Suite<AIActionManagerSuite>(host, kAIActionManagerSuite);
    ASSERT_NE(actions, nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(kerbix_host::RunScript(host, in, out, error)) << error;
  }
  void SetText(AIActionParamValueRef parameters, ActionParamKeyID key, const std::string& text) {
    _AIUnicodeString* value = host.Make<_AIUnicodeString>();
    value->utf8 = text;
    ASSERT_EQ(actions->AIActionSetStringUS(parameters, key, value), 0);
  }

  kerbix_host::Host host;
  const AIActionManagerSuite* actions = nullptr;
  std::filesystem::path dir;
};
