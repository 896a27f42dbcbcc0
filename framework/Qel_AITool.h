// Host tools and the handler that owns them and hands them their messages.
#pragma once
#include "AITool.h"

class Qel_AIPlugin;

class Qel_AITool {
 public:
  // Adds a tool named name whose title and tooltip are the translated title. Without a record a
  // cleared one that joins no group and no tool set is used; a caller's record is filled in place.
  Qel_AITool(Qel_AIPlugin* plugin, const char* name, const char* title, int32_t options, int32_t iconID,
             AIAddToolData* data);
  // Wraps a tool the host already has.
  explicit Qel_AITool(AIToolHandle handle);
  virtual ~Qel_AITool();
  virtual AIErr EditToolOptions(AIToolMessage* message);
  virtual AIErr TrackToolCursor(AIToolMessage* message);
  virtual AIErr ToolMouseDown(AIToolMessage* message);
  virtual AIErr ToolMouseDrag(AIToolMessage* message);
  virtual AIErr ToolMouseUp(AIToolMessage* message);
  virtual AIErr SelectTool(AIToolMessage* message);
  virtual AIErr DeselectTool(AIToolMessage* message);
  virtual AIErr ReselectTool(AIToolMessage* message);

  AIToolHandle GetAIToolHandle() const { return fHandle; }
  // The host's answer when the tool was added: 0 when it was, its error code when it was refused.
  AIErr GetAddToolResult() const { return fAddToolResult; }
  Qel_AIPlugin* GetPlugin() const { return fPlugin; }
  bool IsToolSelected() const;
  AIErr SetToolTitle(const char* text);
  AIErr SetTooltip(const char* text);

  // Pictures from this id on are vector pictures.
  static constexpr int32_t kFirstSVGIconID = 24000;

 protected:
  AIToolHandle fHandle = nullptr;
  Qel_AIPlugin* fPlugin = nullptr;

 private:
  AIErr fAddToolResult = 0;
};

class Qel_AIToolHandler {
 public:
  static constexpr int kMaxNumTools = 10;

  Qel_AIToolHandler();
  virtual ~Qel_AIToolHandler();

  AIErr AddTool(Qel_AITool& tool);
  AIErr RemoveTool(Qel_AITool* tool);
  AIErr AIMessageHandler(const char* caller, const char* selector, void* message);

 private:
  int32_t fCount = 0;
  Qel_AITool* fTools[kMaxNumTools] = {};
};
