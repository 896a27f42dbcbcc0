// A line type: its name and its colour, held either as a custom-colour definition of its own or
// as a host colour value (kind 3, a custom colour of the current document, only in memory).
#pragma once
#include <optional>
#include <string>

#include "AIColor.h"
#include "ai/UnicodeString.h"

struct AIColorWrapper {
  bool isCustomDataModel = false;
  ai::UnicodeString name;
  AICustomColor customColor{};  // when isCustomDataModel
  AIColor color{};              // otherwise

  // One definition element given as JSON text; empty when it cannot be parsed or a member is
  // missing or invalid.
  static std::optional<AIColorWrapper> FromJson(const std::string& text);
  // The colour as a host colour value: a custom-colour definition as the process colour of its
  // values (Lab as RGB), an unknown definition kind as none; a host colour value unchanged.
  AIColor GetAIColor() const;
};
