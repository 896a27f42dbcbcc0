/*
 * Keeps a process-wide table of classes by name, each with one map of methods added at run time
 * and one of inherited methods. RegisterClass creates entries, and the other calls work on the
 * Class pointer it or LookUpClass returns. Entries are not removed, so that pointer stays good
 * while the table lives.
 */
#include "CocoaRuntime.h"

#include <map>
#include <memory>
#include <string>

namespace platform {
namespace objc {

struct Method {
  Implementation implementation = nullptr;
  std::string types;
};

struct Class {
  std::string name;
  std::map<std::string, Method> own;
  std::map<std::string, Implementation> inherited;
};

namespace {

std::map<std::string, std::unique_ptr<Class>>& Classes() {
  static std::map<std::string, std::unique_ptr<Class>> classes;
  return classes;
}

}  // namespace

Class* LookUpClass(const char* name) {
  if (!name) return nullptr;
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : it->second.get();
}

Class* RegisterClass(const char* name) {
  if (!name || !*name) return nullptr;
  std::unique_ptr<Class>& slot = Classes()[name];
  if (!slot) {
    slot = std::make_unique<Class>();
    slot->name = name;
  }
  return slot.get();
}

// A later call for the same selector replaces the earlier body. A null body is stored, but the
// class then still counts as not responding.
void SetInheritedMethod(Class* cls, const char* selector, Implementation implementation) {
  if (cls && selector) cls->inherited[selector] = implementation;
}

bool RespondsToSelector(const Class* cls, const char* selector) {
  return MethodImplementation(cls, selector) != nullptr;
}

Implementation MethodImplementation(const Class* cls, const char* selector) {
  if (!cls || !selector) return nullptr;
  auto own = cls->own.find(selector);
  if (own != cls->own.end()) return own->second.implementation;
  auto inherited = cls->inherited.find(selector);
  return inherited == cls->inherited.end() ? nullptr : inherited->second;
}

bool AddMethod(Class* cls, const char* selector, Implementation implementation, const char* types) {
  // Only the own map is checked, so an inherited method does not block the add; it stays in its
  // map, hidden by the new one.
  if (!cls || !selector || !implementation || cls->own.count(selector)) return false;
  cls->own[selector] = Method{implementation, types ? types : ""};
  return true;
}

const char* MethodTypes(const Class* cls, const char* selector) {
  if (!cls || !selector) return nullptr;
  auto own = cls->own.find(selector);
  // The text belongs to the class. AddMethod refuses a second method for a selector, so the
  // pointer is not invalidated by later adds. Null types were stored as "", which differs from the
  // null given here.
  return own == cls->own.end() ? nullptr : own->second.types.c_str();
}

}  // namespace objc
}  // namespace platform
