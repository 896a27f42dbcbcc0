// One artboard of the current document by its index; every read goes to the host again.
#pragma once
#include <cstdint>
#include <string>

#include "SPTypes.h"

namespace Orbane {
namespace AIPluginWrappers {

class Artboard {
 public:
  // Throws Exceptions::ParameterError when the artboards cannot be read or index is not below
  // their number; so do the reads below.
  explicit Artboard(uint64_t index);

  // The name as UTF-8 bytes.
  std::string getName() const;
  // The rectangle in points.
  void getBounds(AIDoubleRect& bounds) const;
  // The rectangle in millimetres.
  void getBounds(double& left, double& bottom, double& right, double& top) const;
  // The ruler origin in millimetres.
  void getRulerOrigin(double& x, double& y) const;

  uint64_t getIndex() const { return fIndex; }

 private:
  uint64_t fIndex;
};

}  // namespace AIPluginWrappers
}  // namespace Orbane
