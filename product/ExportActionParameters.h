// One parameter set of the host's actions as the export plays them (no dialogs of their own),
// made on construction and disposed with the object; Fresh() starts an empty one.
#pragma once
#include <cstdint>
#include <string>

#include "AIActionManager.h"
#include "SPTypes.h"

class ExportActionParameters {
 public:
  ExportActionParameters();
  ~ExportActionParameters();
  ExportActionParameters(const ExportActionParameters&) = delete;
  ExportActionParameters& operator=(const ExportActionParameters&) = delete;

  // False when the host gave no parameter set.
  bool Valid() const { return fValue != nullptr; }
  // The old set disposed, a new empty one made; false when none was made.
  bool Fresh();

  AIErr SetText(ActionParamKeyID key, const std::string& text);
  AIErr SetBoolean(ActionParamKeyID key, bool flag);
  AIErr SetInteger(ActionParamKeyID key, int32_t number);
  // Plays the action with this set; 0 on success.
  AIErr Play(const char* action);

 private:
  AIActionParamValueRef fValue = nullptr;
};
