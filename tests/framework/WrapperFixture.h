// The plug-in started in the stand-in host with the document suites acquired, as the product
// acquires them, so the wrappers run against the host's documents.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureDocument.h"
#include "Qel_AIPlugin.h"
#include "StartedPlugin.h"
#include "kerbix/Host.h"

// Starts the built plug-in in a host of its own for each test and acquires the suites its wrappers
// call, then shuts the host down. A fixture that adds its own SetUp must call this one before it
// uses a suite pointer, because the suites are acquired here.
class WrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed start or acquire is a fatal failure, so the test body is skipped, but TearDown
    // still runs.
    StartPlugin(host, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin",
                {"AI Art Suite",           "AI Layer Suite",          "AI Path Suite",           "AI Path Style Suite",
                 "AI Custom Color Suite",  "AI Swatch List Suite",    "AI Swatch Group Suite",   "AI Dictionary Suite",
                 "AI Array Suite",         "AI Entry Suite",          "AI Artboard Suite",       "AI Document Suite",
                 "AI Document List Suite", "AI Document View Suite",  "AI Art Set Suite",        "AI Matching Art Suite",
                 "AI MdMemory Suite",      "AI Group Suite",          "AI Blend Style Suite",    "AI Art Style Suite",
                 "AI Art Style Parser Suite", "AI Placed Suite",      "AI Plugin Group Suite",   "AI Symbol Suite",
                 "AI Pattern Suite",       "AI Envelope Suite",       "AI Mask Suite",           "AI UUID Suite",
                 "AI Real Math Suite",     "AI Context Suite",        "AS User Interaction Suite", "AI Annotator Suite",
                 "AI Annotator Drawer Suite"});
  }
  void TearDown() override { host.Shutdown(); }

  kerbix_host::Host host;
};
