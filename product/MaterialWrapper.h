// A material: the substrate a job is cut from, known by its name.
#pragma once
#include <optional>
#include <string>

#include "ai/UnicodeString.h"

struct MaterialWrapper {
  ai::UnicodeString name;

  // One definition element given as JSON text; empty when it cannot be parsed or has no name.
  static std::optional<MaterialWrapper> FromJson(const std::string& text);
};
