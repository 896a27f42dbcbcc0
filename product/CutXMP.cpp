#include "CutXMP.h"

#include <exempi/xmp.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "AIAssetManagement.h"
#include "AIDocument.h"
#include "Qel_HostText.h"
#include "SuitePointers.h"
#include "XMPElementText.h"

#ifndef KERBIX_CUTTER_NAMESPACE
#error "KERBIX_CUTTER_NAMESPACE is set by the build"
#endif

namespace {

constexpr const char* kFluteTexts[] = {"None", "AlongX", "AlongY"};

// The toolkit initialised, with an empty XMP object and a text, for one write; terminated again
// so that no namespace registered by a packet outlives it.
class XMPSession {
 public:
  XMPSession() : ready_(xmp_init()), xmp_(ready_ ? xmp_new_empty() : nullptr), text_(xmp_string_new()) {}
  ~XMPSession() {
    xmp_string_free(text_);
    if (xmp_) xmp_free(xmp_);
    if (ready_) xmp_terminate();
  }
  XMPSession(const XMPSession&) = delete;
  XMPSession& operator=(const XMPSession&) = delete;

  XmpPtr xmp() const { return xmp_; }
  XmpStringPtr text() const { return text_; }

 private:
  bool ready_;
  XmpPtr xmp_;
  XmpStringPtr text_;
};

bool StoreDocumentPacket(const std::string& packet) {
  return sAIDocument && sAIDocument->SetDocumentXAP(packet.c_str()) == kSPNoError;
}

}  // namespace

const char* CutXMP::NamespaceURI() { return KERBIX_CUTTER_NAMESPACE; }

bool CutXMP::GetDocumentPacket(std::string& packet) {
  const char* xap = nullptr;
  if (!sAIDocument || sAIDocument->GetDocumentXAP(&xap) != kSPNoError || !xap) return false;
  packet = xap;
  return true;
}

bool CutXMP::SetProperty(const std::string& packet, const char* name, const std::string& value, std::string& out) {
  XMPSession session;
  const std::string readable = XMPElementText::DecimalCharacterReferences(packet);
  if (!session.xmp() || !xmp_parse(session.xmp(), readable.data(), readable.size())) return false;
  // The toolkit answers with the prefix the namespace ended up with, followed by a colon.
  bool registered = xmp_register_namespace(NamespaceURI(), kPrefix, session.text());
  if (!registered || std::string(xmp_string_cstr(session.text())) != std::string(kPrefix) + ":") return false;
  if (!xmp_set_property(session.xmp(), NamespaceURI(), name, value.c_str(), 0)) return false;
  if (!xmp_serialize(session.xmp(), session.text(), 0, 0)) return false;
  out = xmp_string_cstr(session.text());
  return true;
}

bool CutXMP::WriteDocumentProperty(const char* name, const std::string& value) {
  std::string packet, updated;
  if (!GetDocumentPacket(packet) || !SetProperty(packet, name, value, updated)) return false;
  return StoreDocumentPacket(updated);
}

bool CutXMP::WriteDocumentCutterMaterial(const std::string& value) {
  std::string packet;
  if (!sAIAssetManagement || !GetDocumentPacket(packet)) return false;
  std::unique_ptr<ai::UnicodeString> updated = Qel_NewHostString();
  if (!updated) return false;
  AIXMPDataField field = {kXMPBasicNamespaceURI, kCutterMaterialName, value.c_str(), true};
  if (sAIAssetManagement->UpdateMetadataFields(packet.c_str(), &field, 1, updated->ref()) != kSPNoError) return false;
  std::string text;
  return Qel_ReadHostString(*updated, text) && StoreDocumentPacket(text);
}

bool CutXMP::FindElement(const std::string& packet, const std::string& qualifiedName, std::string& value) {
  return XMPElementText::Find(packet, qualifiedName, value);
}

bool CutXMP::ReadDocumentProperty(const char* name, std::string& value) {
  std::string packet;
  return GetDocumentPacket(packet) && FindElement(packet, std::string(kPrefix) + ":" + name, value);
}

bool CutXMP::ReadDocumentCutterMaterial(std::string& value) {
  std::string packet;
  return GetDocumentPacket(packet) && FindElement(packet, kCutterMaterialName, value);
}

bool CutXMP::WriteMaterial(const std::string& name) {
  bool host = WriteDocumentCutterMaterial(name);
  bool ours = WriteDocumentProperty(kMaterial, name);
  return host && ours;
}

bool CutXMP::WriteJobFlute(int code) {
  if (code < 0 || code > 2) return false;
  return WriteDocumentProperty(kJobFlute, kFluteTexts[code]);
}

int CutXMP::ReadJobFlute() {
  std::string value;
  if (!ReadDocumentProperty(kJobFlute, value)) return 0;
  if (value == kFluteTexts[1]) return 1;
  if (value == kFluteTexts[2]) return 2;
  return 0;
}

bool CutXMP::WriteJobName(const std::string& name) {
  char cut[kMaxJobNameBytes + 1];
  Qel_CopyCut(name, cut, sizeof cut, true);
  return WriteDocumentProperty(kJobName, cut);
}

std::string CutXMP::ReadJobName() {
  std::string value;
  return ReadDocumentProperty(kJobName, value) ? value : std::string();
}

bool CutXMP::WriteCopies(int copies) { return WriteDocumentProperty(kCopies, std::to_string(copies)); }

int CutXMP::ReadCopies() {
  std::string value;
  if (!ReadDocumentProperty(kCopies, value)) return 1;
  const char* text = value.c_str();
  char* end = nullptr;
  errno = 0;
  long number = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return 1;
  return static_cast<int>(number);
}
