/*
 * Wraps the host's custom-colour suite: a colour is looked up by index or name, or made from a
 * definition, and then read, changed or deleted through the handle the object keeps. Names given
 * as char text are turned into a host string object before a call and read back from one
 * afterwards. The object holds just the handle, so destroying it leaves the colour in the
 * document. Constructors show failure only as a null handle, which callers see through GetHandle;
 * the AIErr methods return a code, 0 for success.
 */
#include "Qel_AICustomColor.h"

#include <cstring>
#include <string>

#include "Qel_HostText.h"
#include "SuitePointers.h"

namespace {

// Answered both for a null handle and for a missing suite, so a caller cannot tell the two apart
// by the code.
constexpr AIErr kNoColor = 1;

// The colour's name as UTF-8; false when the host cannot give it.
bool NameOf(AICustomColorHandle color, std::string& utf8) {
  // The host writes into an existing string object, so one is made first; the chain then stops at
  // the first step that fails.
  std::unique_ptr<ai::UnicodeString> name = Qel_NewHostString();
  return name && sAICustomColor && sAICustomColor->GetCustomColorName(color, name->ref()) == 0 &&
         Qel_ReadHostString(*name, utf8);
}

// The whole text with its zero into the buffer, or nothing.
AIErr CopyWhole(const std::string& text, char* buffer, size_t size) {
  // The zero counts: "Red" needs size 4 and is refused at size 3. A null buffer gets the same
  // error, and a refused buffer keeps its old content.
  if (!buffer || text.size() + 1 > size) return kSPBufferTooSmallError;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

// Shared by the constructors that take char names. The handle is a local, so whatever a failing
// host call may have written to it is dropped and the caller gets null.
AICustomColorHandle NewColor(const AICustomColor& definition, const std::string& utf8) {
  std::unique_ptr<ai::UnicodeString> name = Qel_NewHostString(utf8);
  AICustomColorHandle handle = nullptr;
  if (!name || !sAICustomColor || sAICustomColor->NewCustomColor(&definition, name->ref(), &handle)) return nullptr;
  return handle;
}

AICustomColorHandle ByName(const std::string& utf8) {
  std::unique_ptr<ai::UnicodeString> name = Qel_NewHostString(utf8);
  AICustomColorHandle handle = nullptr;
  if (!name || !sAICustomColor || sAICustomColor->GetCustomColorByName(name->ref(), &handle)) return nullptr;
  return handle;
}

}  // namespace

// Name and definition are read independently: if one fails, the other is still filled in. A null
// colour leaves the record in its empty default state.
Qel_AICustomColor::Qel_AICustomColor(AICustomColorHandle color) : handle(color) {
  if (!color) return;
  std::string text;
  if (NameOf(color, text)) Qel_CopyCut(text, name, sizeof name, true);
  if (sAICustomColor) sAICustomColor->GetCustomColor(color, &customColor);
}

Qel_AICustomColorHandle::Qel_AICustomColorHandle(int32_t n) {
  // The host writes straight into fHandle, so a failure must reset it; every method treats a null
  // fHandle as having no colour.
  if (!sAICustomColor || sAICustomColor->GetNthCustomColor(n, &fHandle)) fHandle = nullptr;
}

Qel_AICustomColorHandle::Qel_AICustomColorHandle(const AICustomColor& definition, const ai::UnicodeString& name) {
  if (!sAICustomColor || sAICustomColor->NewCustomColor(&definition, name.ref(), &fHandle)) fHandle = nullptr;
}

Qel_AICustomColorHandle::Qel_AICustomColorHandle(const AICustomColor& definition, const char* nameUTF8)
    : fHandle(NewColor(definition, nameUTF8 ? nameUTF8 : "")) {}

// strnlen stops at the array's end, so a name that fills all 256 bytes without a zero is still
// read within bounds.
Qel_AICustomColorHandle::Qel_AICustomColorHandle(Qel_AICustomColor& record)
    : fHandle(NewColor(record.customColor, std::string(record.name, strnlen(record.name, sizeof record.name)))) {
  record.handle = fHandle;
}

Qel_AICustomColorHandle::Qel_AICustomColorHandle(const char* nameUTF8) : fHandle(ByName(nameUTF8 ? nameUTF8 : "")) {}

Qel_AICustomColorHandle::Qel_AICustomColorHandle(const ai::UnicodeString& name) {
  if (!sAICustomColor || sAICustomColor->GetCustomColorByName(name.ref(), &fHandle)) fHandle = nullptr;
}

Qel_AICustomColorHandle::~Qel_AICustomColorHandle() = default;

AIErr Qel_AICustomColorHandle::GetCustomColor(AICustomColor& definition) {
  if (!fHandle || !sAICustomColor) return kNoColor;
  return sAICustomColor->GetCustomColor(fHandle, &definition);
}

AIErr Qel_AICustomColorHandle::GetCustomColor(Qel_AICustomColor& record) {
  record = Qel_AICustomColor(fHandle);
  return 0;
}

AIErr Qel_AICustomColorHandle::SetCustomColor(const AICustomColor& definition) {
  if (!fHandle || !sAICustomColor) return kNoColor;
  return sAICustomColor->SetCustomColor(fHandle, &definition);
}

// Takes only the definition from the record. Its name and handle are ignored, and the colour
// changed is the one this object holds.
AIErr Qel_AICustomColorHandle::SetCustomColor(const Qel_AICustomColor& record) {
  return SetCustomColor(record.customColor);
}

AIErr Qel_AICustomColorHandle::GetCustomColorName(ai::UnicodeString& name) {
  if (!fHandle || !sAICustomColor) return kNoColor;
  // The host fills a separate string that is moved over only on success, so name keeps its old
  // value when the call fails.
  std::unique_ptr<ai::UnicodeString> out = Qel_NewHostString();
  if (!out) return kSPOutOfMemoryError;
  AIErr err = sAICustomColor->GetCustomColorName(fHandle, out->ref());
  if (err == 0) name = std::move(*out);
  return err;
}

AIErr Qel_AICustomColorHandle::GetCustomColorNameUTF8(char* buffer, size_t size) {
  if (!fHandle || !sAICustomColor) return kNoColor;
  std::string text;
  if (!NameOf(fHandle, text)) return kSPBadParameterError;
  return CopyWhole(text, buffer, size);
}

// The fit is judged on the converted bytes, whose number can differ from the UTF-8 length, so a
// buffer size that works here may be wrong for GetCustomColorNameUTF8.
AIErr Qel_AICustomColorHandle::GetCustomColorName(char* buffer, size_t size) {
  if (!fHandle || !sAICustomColor) return kNoColor;
  std::string text, platform;
  if (!NameOf(fHandle, text) || !Qel_UTF8ToPlatform(text, platform)) return kSPBadParameterError;
  return CopyWhole(platform, buffer, size);
}

AIErr Qel_AICustomColorHandle::SetCustomColorName(const ai::UnicodeString& name) {
  if (!fHandle || !sAICustomColor) return kNoColor;
  return sAICustomColor->SetCustomColorName(fHandle, name.ref());
}

// A null name is sent as an empty one. The checks for handle and suite are left to
// SetCustomColorName.
AIErr Qel_AICustomColorHandle::SetCustomColorNameUTF8(const char* name) {
  std::unique_ptr<ai::UnicodeString> text = Qel_NewHostString(name ? name : "");
  if (!text) return kSPOutOfMemoryError;
  return SetCustomColorName(*text);
}

AIErr Qel_AICustomColorHandle::NewCustomColorName(ai::UnicodeString& name) {
  if (!sAICustomColor) return kNoColor;
  if (!name.ref()) {
    // The host fills a string object; an empty ai::UnicodeString has none yet.
    std::unique_ptr<ai::UnicodeString> fresh = Qel_NewHostString();
    if (!fresh) return kSPOutOfMemoryError;
    name = std::move(*fresh);
  }
  return sAICustomColor->NewCustomColorName(name.ref());
}

// The buffer carries the wished name in and the free one out, and the result can be longer. With
// "Red" in a 4-byte buffer, a result of "Red 2" needs 6 bytes, so the call fails and the buffer
// still holds "Red".
AIErr Qel_AICustomColorHandle::NewCustomColorName(char* buffer, size_t size) {
  if (!sAICustomColor) return kNoColor;
  if (!buffer || size == 0) return kSPBadParameterError;
  std::unique_ptr<ai::UnicodeString> name = Qel_NewHostString(std::string(buffer, strnlen(buffer, size)));
  if (!name) return kSPOutOfMemoryError;
  AIErr err = sAICustomColor->NewCustomColorName(name->ref());
  if (err) return err;
  std::string text;
  if (!Qel_ReadHostString(*name, text)) return kSPBadParameterError;
  return CopyWhole(text, buffer, size);
}

AIErr Qel_AICustomColorHandle::ConvertToNonGlobal(AIReal tint, AIColor& color) {
  if (!fHandle || !sAICustomColor) return kNoColor;
  return sAICustomColor->ConvertToNonGlobal(fHandle, tint, &color);
}

// Once the host has been asked, the handle is dropped whatever it answers, so a handle that may be
// dead is not used again. If the suite is missing, the handle is kept.
AIErr Qel_AICustomColorHandle::DeleteCustomColor() {
  if (!fHandle || !sAICustomColor) return kNoColor;
  AIErr err = sAICustomColor->DeleteCustomColor(fHandle);
  fHandle = nullptr;
  return err;
}

// Needs no colour beforehand: the object is pointed at the registration colour, and the handle it
// held is lost, also on failure. NewRegistrationColor does the same.
AIErr Qel_AICustomColorHandle::GetCurrentRegistrationColor() {
  if (!sAICustomColor) return kNoColor;
  AIErr err = sAICustomColor->GetCurrentRegistrationColor(&fHandle);
  if (err) fHandle = nullptr;
  return err;
}

AIErr Qel_AICustomColorHandle::NewRegistrationColor(AIReal cyan, AIReal magenta, AIReal yellow, AIReal black,
                                                    AICustomColorTag kind) {
  if (!sAICustomColor) return kNoColor;
  AIErr err = sAICustomColor->NewRegistrationColor(&fHandle, cyan, magenta, yellow, black, kind);
  if (err) fHandle = nullptr;
  return err;
}

// False covers a null handle, a missing suite and a host error as well as a colour the host calls
// invalid.
bool Qel_AICustomColorHandle::ValidateCustomColor() {
  AIBoolean valid = false;
  return fHandle && sAICustomColor && sAICustomColor->ValidateCustomColor(fHandle, &valid) == 0 && valid;
}

bool Qel_AICustomColorHandle::HasExternalUses() {
  AIBoolean uses = false;
  return fHandle && sAICustomColor && sAICustomColor->HasExternalUses(fHandle, &uses) == 0 && uses;
}

// Goes through the colours by index and compares bytes, so case matters. An index the host refuses
// gives a null handle, whose name read fails, and it is skipped like an overlong name. The longest
// name that can match has 63 bytes plus the zero.
AICustomColorHandle Qel_AICustomColorHandle::GetHandleAggresively(const char* name) {
  if (!name || !sAICustomColor) return nullptr;
  int32_t count = 0;
  if (sAICustomColor->CountCustomColors(&count)) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    Qel_AICustomColorHandle color(i);
    char buffer[64];
    // A name the buffer cannot hold is not compared: a cut name could equal another one.
    if (color.GetCustomColorName(buffer, sizeof buffer) != 0) continue;
    // The wrapper dies here, but its destructor does not touch the colour, so the returned handle
    // stays usable.
    if (std::strcmp(buffer, name) == 0) return color.GetHandle();
  }
  return nullptr;
}
