// A heap copy of a text that its owner frees with delete[]; null for a null text.
#pragma once

namespace qVOADM {
namespace internal {

char* HeapCopy(const char* text);

}  // namespace internal
}  // namespace qVOADM
