// The product's plug-in object.
#pragma once
#include "Qel_AIPlugin.h"

class CutPlugin : public Qel_AIPlugin {
 public:
  explicit CutPlugin(SPMessageData* message);
  ~CutPlugin() override;
  AIErr TasksForApplicationStartup() override;
  AIErr TasksForPluginShutdown() override;

  static CutPlugin* GetCutPluginInstance() { return gCutPlugin; }
  static const char* GetPluginName() { return "kerbix"; }

 private:
  static CutPlugin* gCutPlugin;
};
