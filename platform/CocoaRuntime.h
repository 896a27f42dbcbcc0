// The object runtime of the system's user interface: classes found by name, and methods added to
// them at run time. Here only the classes that a program registers itself exist; the user
// interface toolkit's own native classes are not there on this system.
#pragma once

namespace platform {
namespace objc {

struct Class;
// A method body; callers cast it to the method's own function type.
using Implementation = void (*)();

// The class of that name; null when there is none.
Class* LookUpClass(const char* name);
// Makes a class of that name known (what a toolkit's native integration does as it loads);
// registering a name twice gives the same class.
Class* RegisterClass(const char* name);
// Gives the class a method it inherits from its superclass.
void SetInheritedMethod(Class* cls, const char* selector, Implementation implementation);

// True when the class has the method, its own or inherited.
bool RespondsToSelector(const Class* cls, const char* selector);
// The method's body, the class's own before an inherited one; null when it has none.
Implementation MethodImplementation(const Class* cls, const char* selector);
// Adds a method of the class's own; false when it has one for that selector already. An
// inherited method of that name is overridden.
bool AddMethod(Class* cls, const char* selector, Implementation implementation, const char* types);
// The type encoding the method was added with; null for inherited or missing methods.
const char* MethodTypes(const Class* cls, const char* selector);

}  // namespace objc
}  // namespace platform
