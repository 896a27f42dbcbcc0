// The host SDK classes report a failed host call with ai::Error.
#pragma once
#include <exception>

#include "../SPTypes.h"

namespace ai {

class Error : public std::exception {
 public:
  explicit Error(AIErr code) : code_(code) {}
  AIErr code() const noexcept { return code_; }
  const char* what() const noexcept override { return "host call failed"; }

 private:
  AIErr code_;
};

}  // namespace ai
