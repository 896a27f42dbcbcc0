// A material: the substrate a job is cut from, known by its name.
#pragma once
#include "ai/UnicodeString.h"

struct MaterialWrapper {
  ai::UnicodeString name;
};
