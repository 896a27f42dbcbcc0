// The kind names that the value items and lists give the host's window automation.
#pragma once

namespace qVOADM {
namespace internal {

constexpr const char* kSliderKind = "slider";
constexpr const char* kListKind = "list";
constexpr const char* kDropDownKind = "dropdown";

}  // namespace internal
}  // namespace qVOADM
