// "AI Asset Management Suite": fields set in an XMP packet with the XMP toolkit.
#include <exempi/xmp.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "AIAssetManagement.h"
#include "DocumentSuiteHelpers.h"
#include "XMPPacket.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {
namespace {

// The packet as the toolkit reads it right: it takes a hexadecimal character reference of two
// digits ("&#xE9;") for a blank, so every hexadecimal reference to a character XML allows is
// given as the decimal one ("&#233;"); CDATA sections, comments and processing instructions,
// where "&#x" is no reference, are copied as they are.
std::string DecimalReferences(const std::string& xml) {
  std::string out;
  out.reserve(xml.size());
  size_t i = 0;
  while (i < xml.size()) {
    const char* end = nullptr;
    if (xml.compare(i, 9, "<![CDATA[") == 0) end = "]]>";
    else if (xml.compare(i, 4, "<!--") == 0) end = "-->";
    else if (xml.compare(i, 2, "<?") == 0) end = "?>";
    if (end) {
      size_t stop = xml.find(end, i);
      stop = stop == std::string::npos ? xml.size() : stop + std::strlen(end);
      out.append(xml, i, stop - i);
      i = stop;
      continue;
    }
    uint32_t c = 0;
    size_t j = i + 3;
    if (xml.compare(i, 3, "&#x") == 0)
      for (; j < xml.size() && j < i + 10 && std::isxdigit(static_cast<unsigned char>(xml[j])); ++j)
        c = c * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(xml[j]))
                                               ? xml[j] - '0'
                                               : std::tolower(static_cast<unsigned char>(xml[j])) - 'a' + 10);
    bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
                   (c >= 0x10000 && c <= 0x10FFFF);
    if (j > i + 3 && j < xml.size() && xml[j] == ';' && allowed) {
      out += "&#" + std::to_string(c) + ";";
      i = j + 1;
    } else {
      out += xml[i++];
    }
  }
  return out;
}

bool ValidField(const AIXMPDataField& field) {
  return field.namespaceURI && field.name && field.value && *field.namespaceURI && *field.name;
}

// The field's name without its prefix.
std::string LocalName(const AIXMPDataField& field) {
  const char* colon = std::strchr(field.name, ':');
  return colon ? colon + 1 : field.name;
}

// Sets one field; a prefixed name lends its prefix to a namespace the packet does not declare.
bool SetField(XmpPtr xmp, const AIXMPDataField& field) {
  std::string name = field.name;
  size_t colon = name.find(':');
  std::string suggested = colon == std::string::npos ? std::string("ns") : name.substr(0, colon);
  // The namespace may already hold another prefix; the local name reaches it either way.
  XmpStringPtr prefix = xmp_string_new();
  if (!prefix) return false;
  xmp_register_namespace(field.namespaceURI, suggested.c_str(), prefix);
  xmp_string_free(prefix);
  const std::string local = LocalName(field);
  if (!field.replace && xmp_get_property(xmp, field.namespaceURI, local.c_str(), nullptr, nullptr)) return true;
  return xmp_set_property(xmp, field.namespaceURI, local.c_str(), field.value, 0);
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

  std::vector<kerbix_sdk::XMPPropertyName> names;
  for (int32_t i = 0; i < count; ++i) names.push_back({fields[i].namespaceURI, LocalName(fields[i])});
  // A packet beyond the limits is not parsed at all: the caller keeps it as it is.
  std::string text;
  if (kerbix_sdk::EditXMPPacket(
          DecimalReferences(packet), names,
          [&](XmpPtr xmp, size_t i) { return SetField(xmp, fields[i]); }, text) != kerbix_sdk::XMPPacketEdit::kDone)
    return kSPBadParameterError;
  WriteString(updated, function, text);
  return kSPNoError;
}

const AIAssetManagementSuite kAssetManagement = {UpdateMetadataFields};

}  // namespace

std::vector<SuiteRow> AssetManagementSuiteRows() { return {{kAIAssetManagementSuite, &kAssetManagement}}; }

}  // namespace kerbix_host
