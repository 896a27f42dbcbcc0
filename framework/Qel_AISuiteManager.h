// Keeps which host suites are wanted and acquires them around the outermost message.
#pragma once
#include "PluginMain.h"
#include "SPBasic.h"

extern "C" ImportSuite AIimports[];
constexpr int kNumAIimports = 220;

// The basic suite of the last message; every host message refreshes it.
extern "C" SPBasicSuite* sSPBasic;

class Qel_AISuiteManager {
 public:
  static Qel_AISuiteManager* Instance();
  virtual ~Qel_AISuiteManager();

  // version -1 takes the entry of that name whatever its version. 1 when no entry matches.
  AIErr AddSuiteToAcquireList(const char* name, int32_t version);
  AIErr RemoveSuiteFromAcquireList(const char* name, int32_t version);
  AIErr AcquireSuites();
  AIErr ReleaseSuites();

  void Initialize();
  void RefreshBasic(SPBasicSuite* basic);

  int32_t GetNestingCount() const { return fNestingCount; }
  void SetNestingCount(int32_t count) { fNestingCount = count; }
  SPBasicSuite* GetBasic() const { return fBasic; }

  // The version the suite table of this build asks for; -1 when the name is not in it.
  static int32_t TableVersion(const char* name);

 private:
  Qel_AISuiteManager();
  ImportSuite* Find(const char* name, int32_t version) const;

  int32_t fNestingCount = 0;
  SPBasicSuite* fBasic = nullptr;
};
