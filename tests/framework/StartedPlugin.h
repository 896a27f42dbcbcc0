// Starts the plug-in linked into the test from a bundle path and acquires suites, as the product
// acquires them, so that framework code can call the host between messages.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Qel_AIPlugin.h"
#include "kerbix/Host.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

inline void StartPlugin(kerbix_host::Host& host, const std::string& bundle, std::initializer_list<const char*> suites) {
  host.Attach(PluginMain, bundle);
  ASSERT_EQ(host.Startup(), 0);
  ASSERT_NE(gPluginObject, nullptr);
  for (const char* name : suites) ASSERT_EQ(gPluginObject->RegisterSuiteForAcquire(name), 0) << name;
}
