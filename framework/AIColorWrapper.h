// A line type: its name and its colour, held either as a custom-colour definition of its own or
// as a host colour value (kind 3, a custom colour of the current document, only in memory).
#pragma once
#include "AIColor.h"
#include "ai/UnicodeString.h"

struct AIColorWrapper {
  bool isCustomDataModel = false;
  ai::UnicodeString name;
  AICustomColor customColor{};  // when isCustomDataModel
  AIColor color{};              // otherwise
};
