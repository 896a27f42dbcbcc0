// "AI Asset Management Suite": fields set in an XMP packet with the XMP toolkit.
#include <exempi/xmp.h>

#include <cstring>
#include <string>

#include "AIAssetManagement.h"
#include "DocumentSuiteHelpers.h"

namespace kerbix_host {
namespace {

// The toolkit's registry of namespaces is process-wide and lives while it is initialised; the
// plug-in initialises it around its own writes, so the host holds it only for one call.
class Toolkit {
 public:
  Toolkit() : ready_(xmp_init()), xmp_(ready_ ? xmp_new_empty() : nullptr), text_(xmp_string_new()) {}
  ~Toolkit() {
    xmp_string_free(text_);
    if (xmp_) xmp_free(xmp_);
    if (ready_) xmp_terminate();
  }
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  XmpPtr xmp() const { return xmp_; }
  XmpStringPtr text() const { return text_; }

 private:
  bool ready_;
  XmpPtr xmp_;
  XmpStringPtr text_;
};

bool ValidField(const AIXMPDataField& field) {
  return field.namespaceURI && field.name && field.value && *field.namespaceURI && *field.name;
}

// Sets one field; a prefixed name lends its prefix to a namespace the packet does not declare.
bool SetField(const Toolkit& toolkit, const AIXMPDataField& field) {
  std::string name = field.name;
  size_t colon = name.find(':');
  std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
  std::string suggested = colon == std::string::npos ? std::string("ns") : name.substr(0, colon);
  // The namespace may already hold another prefix; the local name reaches it either way.
  xmp_register_namespace(field.namespaceURI, suggested.c_str(), toolkit.text());
  if (!field.replace && xmp_get_property(toolkit.xmp(), field.namespaceURI, local.c_str(), nullptr, nullptr))
    return true;
  return xmp_set_property(toolkit.xmp(), field.namespaceURI, local.c_str(), field.value, 0);
}

AIErr UpdateMetadataFields(const char* packet, const AIXMPDataField* fields, int32_t count,
                           AIUnicodeStringRef updated) {
  const char* function = "UpdateMetadataFields";
  if (!Required(packet, function) || !Required(updated, function)) return kSPBadParameterError;
  if (count < 0 || (count > 0 && !fields)) {
    H().Violation(std::string(function) + ": no fields for a count of " + std::to_string(count));
    return kSPBadParameterError;
  }
  for (int32_t i = 0; i < count; ++i) {
    if (!ValidField(fields[i])) {
      H().Violation(std::string(function) + ": field " + std::to_string(i) + " without namespace, name or value");
      return kSPBadParameterError;
    }
  }
  if (!H().Lookup<_AIUnicodeString>(updated, function)) return kSPBadHandleError;

  Toolkit toolkit;
  if (!toolkit.xmp()) return kSPOutOfMemoryError;
  if (!xmp_parse(toolkit.xmp(), packet, std::strlen(packet))) return kSPBadParameterError;
  for (int32_t i = 0; i < count; ++i)
    if (!SetField(toolkit, fields[i])) return kSPBadParameterError;
  if (!xmp_serialize(toolkit.xmp(), toolkit.text(), 0, 0)) return kSPBadParameterError;
  WriteString(updated, function, xmp_string_cstr(toolkit.text()));
  return kSPNoError;
}

const AIAssetManagementSuite kAssetManagement = {UpdateMetadataFields};

}  // namespace

void RegisterAssetManagementSuite() { Host::RegisterSuiteProvider(kAIAssetManagementSuite, &kAssetManagement); }

}  // namespace kerbix_host
