/*
 * Reads and writes the job's properties as text in the document's XMP packet. A write takes the
 * whole packet from the host, produces an updated copy and stores that copy only after the earlier
 * steps have succeeded, so a refused edit leaves the document as it was. Properties under the
 * product's prefix go through the XMP toolkit, the cutter material through the host's asset
 * management. Reads do not parse the packet but search its text for the element's tags. The typed
 * readers turn absent or unusable values into defaults.
 */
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
#include "XMPPacket.h"

#ifndef KERBIX_CUTTER_NAMESPACE
#error "KERBIX_CUTTER_NAMESPACE is set by the build"
#endif

namespace {

// The index is the flute code, so the order must stay in step with WriteJobFlute and ReadJobFlute.
constexpr const char* kFluteTexts[] = {"None", "AlongX", "AlongY"};

// The messages name the limits.
static_assert(kerbix_sdk::kMaxXMPPacketBytes == size_t{32} << 20, "the message names 32 MB");
static_assert(kerbix_sdk::kMaxXMPPacketDepth == 64, "the message names 64 levels");

bool StoreDocumentPacket(const std::string& packet) {
  return sAIDocument && sAIDocument->SetDocumentXAP(packet.c_str()) == kSPNoError;
}

}  // namespace

const char* CutXMP::NamespaceURI() { return KERBIX_CUTTER_NAMESPACE; }

// The text is copied into packet, so callers do not depend on how long the host keeps its pointer
// valid. On failure packet is left alone.
bool CutXMP::GetDocumentPacket(std::string& packet) {
  const char* xap = nullptr;
  if (!sAIDocument || sAIDocument->GetDocumentXAP(&xap) != kSPNoError || !xap) return false;
  packet = xap;
  return true;
}

bool CutXMP::SetProperty(const std::string& packet, const char* name, const std::string& value, std::string& out,
                         Refusal* why) {
  const std::string readable = XMPElementText::DecimalCharacterReferences(packet);
  // A false answer from this edit covers both a foreign prefix and a value the toolkit refuses,
  // which is why the two share Refusal::kPrefix. The property is not set unless the registered
  // prefix is exactly "cutter:".
  auto set = [&](XmpPtr xmp, size_t) {
    // The toolkit answers with the prefix the namespace ended up with, followed by a colon.
    XmpStringPtr prefix = xmp_string_new();
    bool ours = prefix && xmp_register_namespace(NamespaceURI(), kPrefix, prefix) &&
                std::string(xmp_string_cstr(prefix)) == std::string(kPrefix) + ":";
    // Freed only after the comparison, because xmp_string_cstr points into this string.
    if (prefix) xmp_string_free(prefix);
    return ours && xmp_set_property(xmp, NamespaceURI(), name, value.c_str(), 0);
  };
  Refusal refusal = Refusal::kNone;
  // A result added to XMPPacketEdit needs its own case here: without one, refusal would stay kNone
  // and the edit would count as done.
  switch (kerbix_sdk::EditXMPPacket(readable, {{NamespaceURI(), name}}, set, out)) {
    case kerbix_sdk::XMPPacketEdit::kDone: break;
    case kerbix_sdk::XMPPacketEdit::kTooLarge: refusal = Refusal::kTooLarge; break;
    case kerbix_sdk::XMPPacketEdit::kTooDeep: refusal = Refusal::kTooDeep; break;
    case kerbix_sdk::XMPPacketEdit::kUnreadable: refusal = Refusal::kUnreadable; break;
    case kerbix_sdk::XMPPacketEdit::kRefused: refusal = Refusal::kPrefix; break;
  }
  if (why) *why = refusal;
  return refusal == Refusal::kNone;
}

// A trial run: a plain "1" is set in a copy that is then dropped, so the answer concerns the
// packet and not the value, and the document is not changed.
CutXMP::Refusal CutXMP::DocumentRefusal() {
  std::string packet, ignored;
  Refusal why = Refusal::kNone;
  if (GetDocumentPacket(packet)) SetProperty(packet, kCopies, "1", ignored, &why);
  return why;
}

const char* CutXMP::RefusalText(Refusal why) {
  switch (why) {
    case Refusal::kNone: return nullptr;
    case Refusal::kTooLarge:
      return "The job's properties cannot be written into this document's metadata (XMP): it is larger than 32 MB. "
             "The metadata is kept as it is.";
    case Refusal::kTooDeep:
      return "The job's properties cannot be written into this document's metadata (XMP): it nests more than 64 "
             "levels deep. The metadata is kept as it is.";
    case Refusal::kUnreadable:
      return "The job's properties cannot be written into this document's metadata (XMP): it is not XMP that can be "
             "read (a DOCTYPE, a character XML does not allow, or no XML at all). The metadata is kept as it is.";
    case Refusal::kPrefix:
      return "The job's properties cannot be written into this document's metadata (XMP): in it the prefix "
             "\"cutter\" belongs to another namespace, or Kerbix's namespace has another prefix. The metadata is kept "
             "as it is.";
  }
  return nullptr;
}

// Each call fetches the packet afresh, so properties written one after another build on each
// other.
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
  // The field borrows the pointer from value, which therefore has to outlive the
  // UpdateMetadataFields call.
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

// Both writes run before the results are combined, so a failure at the host does not keep the
// product's own property from being written. The second write reads the packet again and so keeps
// what the first one stored.
bool CutXMP::WriteMaterial(const std::string& name) {
  bool host = WriteDocumentCutterMaterial(name);
  bool ours = WriteDocumentProperty(kMaterial, name);
  return host && ours;
}

bool CutXMP::WriteJobFlute(int code) {
  // The check also guards the index into kFluteTexts.
  if (code < 0 || code > 2) return false;
  return WriteDocumentProperty(kJobFlute, kFluteTexts[code]);
}

// The comparison is exact, so a text in other letter case, such as "alongx", reads as 0.
int CutXMP::ReadJobFlute() {
  std::string value;
  if (!ReadDocumentProperty(kJobFlute, value)) return 0;
  if (value == kFluteTexts[1]) return 1;
  if (value == kFluteTexts[2]) return 2;
  return 0;
}

bool CutXMP::WriteJobName(const std::string& name) {
  // One byte more than the limit leaves room for the terminating zero: a name of 300 one-byte
  // characters is stored as its first 255.
  char cut[kMaxJobNameBytes + 1];
  Qel_CopyCut(name, cut, sizeof cut, true);
  return WriteDocumentProperty(kJobName, cut);
}

std::string CutXMP::ReadJobName() {
  std::string value;
  return ReadDocumentProperty(kJobName, value) ? value : std::string();
}

bool CutXMP::WriteCopies(int copies) { return WriteDocumentProperty(kCopies, std::to_string(copies)); }

// Text after the number is ignored, so "12 pcs" gives 12, while "pcs" gives 1. Zero and negative
// numbers are returned as they stand.
int CutXMP::ReadCopies() {
  std::string value;
  if (!ReadDocumentProperty(kCopies, value)) return 1;
  const char* text = value.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil a
  // good number.
  errno = 0;
  long number = std::strtol(text, &end, 10);
  // Both range tests are needed because the width of long differs by platform: 3000000000
  // overflows a 32-bit long and raises ERANGE, but fits a 64-bit one and is stopped by the
  // INT32_MAX test. Either way the result is 1.
  if (end == text || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return 1;
  return static_cast<int>(number);
}
