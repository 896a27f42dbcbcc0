// "AI Preference Suite" over the host's preference store.
#include <cstdint>
#include <optional>
#include <string>

#include "AIPreference.h"
#include "SuiteChecks.h"
#include "kerbix/Preferences.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/SuiteRegistry.h"

namespace kerbix_host {
namespace {

// A null prefix and an empty one name the same section, for reads and writes alike.
std::string Section(const char* prefix) { return prefix ? prefix : ""; }

// The stored value; without one, error says why (a null argument is a misuse).
std::optional<Preferences::Value> Find(const char* prefix, const char* name, const void* out, const char* function,
                                       AIErr* error) {
  *error = kSPNoError;
  // The getters pass their output pointer here so that it is checked before the store is read. A
  // null name or output is recorded as a violation, while a missing preference gives
  // kSPNotFoundError without one.
  if (!name || !out) {
    H().Violation(std::string(function) + ": null argument");
    *error = kSPBadParameterError;
    return std::nullopt;
  }
  auto value = H().Prefs().Get(Section(prefix), name);
  if (!value) *error = kSPNotFoundError;
  return value;
}

// Like the other getters, it writes the caller's value only on success, so a default placed there
// beforehand survives a missing preference or one of another type.
AIErr GetBooleanPreference(const char* prefix, const char* name, AIBoolean* value) {
  AIErr err;
  auto stored = Find(prefix, name, value, "GetBooleanPreference", &err);
  if (!stored) return err;
  // get_if yields null when another type is stored, so an integer 1 is refused rather than read as
  // true.
  const bool* flag = std::get_if<bool>(&*stored);
  if (!flag) return kSPBadParameterError;
  *value = *flag ? 1 : 0;
  return kSPNoError;
}

AIErr GetRealPreference(const char* prefix, const char* name, AIReal* value) {
  AIErr err;
  auto stored = Find(prefix, name, value, "GetRealPreference", &err);
  if (!stored) return err;
  // A stored integer is accepted and widened, so 3 reads as 3.0. The reverse does not hold:
  // GetIntegerPreference refuses a stored 3.0.
  if (const double* real = std::get_if<double>(&*stored)) *value = *real;
  else if (const int64_t* integer = std::get_if<int64_t>(&*stored)) *value = static_cast<AIReal>(*integer);
  else return kSPBadParameterError;
  return kSPNoError;
}

AIErr GetIntegerPreference(const char* prefix, const char* name, int32_t* value) {
  AIErr err;
  auto stored = Find(prefix, name, value, "GetIntegerPreference", &err);
  if (!stored) return err;
  const int64_t* integer = std::get_if<int64_t>(&*stored);
  // The store keeps 64-bit integers, so the range is tested before narrowing: 3000000000 is
  // refused instead of wrapping to a negative number.
  if (!integer || *integer < INT32_MIN || *integer > INT32_MAX) return kSPBadParameterError;
  *value = static_cast<int32_t>(*integer);
  return kSPNoError;
}

AIErr GetStringPreference(const char* prefix, const char* name, char* value, size_t size) {
  AIErr err;
  auto stored = Find(prefix, name, value, "GetStringPreference", &err);
  if (!stored) return err;
  const std::string* text = std::get_if<std::string>(&*stored);
  if (!text) return kSPBadParameterError;
  // The null last argument means the caller is not told the needed size. "abc" needs a buffer of
  // 4, and with 3 the call returns kSPBufferTooSmallError.
  return CopyOut(*text, value, size, nullptr);
}

// The common end of the four setters. The type each one passes decides which getter can read the
// value back, since the getters test the stored type.
AIErr Put(const char* prefix, const char* name, Preferences::Value value, const char* function) {
  if (!name) {
    H().Violation(std::string(function) + ": null name");
    return kSPBadParameterError;
  }
  H().Prefs().Set(Section(prefix), name, std::move(value));
  // The line names the section and the key but not the value; with a null prefix it reads like
  // "PutRealPreference /zoom".
  H().Log(std::string(function) + " " + Section(prefix) + "/" + name);
  return kSPNoError;
}

// Comparing with 0 turns the value into a real bool, so a 5 put here reads back as 1.
AIErr PutBooleanPreference(const char* prefix, const char* name, AIBoolean value) {
  return Put(prefix, name, value != 0, "PutBooleanPreference");
}

AIErr PutRealPreference(const char* prefix, const char* name, AIReal value) {
  return Put(prefix, name, static_cast<double>(value), "PutRealPreference");
}

AIErr PutIntegerPreference(const char* prefix, const char* name, int32_t value) {
  return Put(prefix, name, static_cast<int64_t>(value), "PutIntegerPreference");
}

AIErr PutStringPreference(const char* prefix, const char* name, const char* value) {
  // Must come before std::string is built from value, because constructing one from a null pointer
  // is undefined.
  if (!value) {
    H().Violation("PutStringPreference: null text");
    return kSPBadParameterError;
  }
  return Put(prefix, name, std::string(value), "PutStringPreference");
}

// The entries are positional: their order must match the function pointers declared in
// AIPreferenceSuite.
const AIPreferenceSuite kPreference = {GetBooleanPreference, PutBooleanPreference, GetRealPreference,
                                       PutRealPreference,    GetIntegerPreference, PutIntegerPreference,
                                       GetStringPreference,  PutStringPreference};

}  // namespace

std::vector<SuiteRow> PreferenceSuiteRows() { return {{kAIPreferenceSuite, &kPreference}}; }

}  // namespace kerbix_host
