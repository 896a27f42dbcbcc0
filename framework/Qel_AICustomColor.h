// Custom colours of the current document: a plain record of one, and a wrapper over a handle
// with the custom-colour suite's operations. Never throws.
#pragma once
#include <cstddef>

#include "AICustomColor.h"
#include "ai/UnicodeString.h"

// A custom colour's definition, name and handle.
struct Qel_AICustomColor {
  AICustomColor customColor{};
  char name[256] = {};  // UTF-8
  AICustomColorHandle handle = nullptr;

  Qel_AICustomColor() = default;
  // Reads the colour's name (empty when that fails) and definition.
  explicit Qel_AICustomColor(AICustomColorHandle color);
};

class Qel_AICustomColorHandle {
 public:
  // The document's n-th custom colour.
  explicit Qel_AICustomColorHandle(int32_t n);
  // A new custom colour of the current document.
  Qel_AICustomColorHandle(const AICustomColor& definition, const ai::UnicodeString& name);
  Qel_AICustomColorHandle(const AICustomColor& definition, const char* nameUTF8);
  // A new custom colour from the record; the record's handle becomes the new one (null on failure).
  explicit Qel_AICustomColorHandle(Qel_AICustomColor& record);
  // The document's custom colour of that name.
  explicit Qel_AICustomColorHandle(const char* nameUTF8);
  explicit Qel_AICustomColorHandle(const ai::UnicodeString& name);
  virtual ~Qel_AICustomColorHandle();

  AICustomColorHandle GetHandle() const { return fHandle; }

  AIErr GetCustomColor(AICustomColor& definition);
  AIErr GetCustomColor(Qel_AICustomColor& record);
  AIErr SetCustomColor(const AICustomColor& definition);
  AIErr SetCustomColor(const Qel_AICustomColor& record);
  // Buffers are filled only when the host succeeds and the whole name fits.
  AIErr GetCustomColorName(ai::UnicodeString& name);
  AIErr GetCustomColorName(char* buffer, size_t size);  // platform encoding
  AIErr GetCustomColorNameUTF8(char* buffer, size_t size);
  AIErr SetCustomColorName(const ai::UnicodeString& name);
  AIErr SetCustomColorNameUTF8(const char* name);
  // A name derived from the given one that no custom colour of the document has yet.
  AIErr NewCustomColorName(ai::UnicodeString& name);
  AIErr NewCustomColorName(char* buffer, size_t size);  // UTF-8, in and out
  AIErr ConvertToNonGlobal(AIReal tint, AIColor& color);
  // Deletes the colour and forgets the handle.
  AIErr DeleteCustomColor();
  AIErr GetCurrentRegistrationColor();
  AIErr NewRegistrationColor(AIReal cyan, AIReal magenta, AIReal yellow, AIReal black, AICustomColorTag kind);
  bool ValidateCustomColor();
  bool HasExternalUses();

  // The first custom colour whose name in the platform's encoding is exactly name; a name that
  // does not fit the 64-byte buffer it is read into matches nothing.
  static AICustomColorHandle GetHandleAggresively(const char* name);

 private:
  AICustomColorHandle fHandle = nullptr;
};
