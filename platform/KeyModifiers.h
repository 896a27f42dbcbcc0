// The keys the user holds right now, as the system reports them.
#pragma once
#include <cstdint>

namespace platform {

constexpr uint32_t kOptionKeyModifier = 0x0800;

// Bit mask of the modifier keys held. Here the stand-in system reads it from the environment
// variable KERBIX_KEY_MODIFIERS (a number, decimal or 0x-prefixed hex), which the host sets.
uint32_t CurrentKeyModifiers();

}  // namespace platform
