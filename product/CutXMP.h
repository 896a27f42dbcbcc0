// The job's cutting properties in the current document's XMP packet: written through the XMP
// toolkit under the prefix "cutter", or through the host for "xmp:CutterMaterial", and read back
// by their element tags in the packet's text. One writer works on the packet's text besides:
// CutQRLayer cuts the old identification fields out of it before it sets new ones here.
#pragma once
#include <string>

class CutXMP {
 public:
  // The product's namespace, the same for every writer; documents carry it, so it never changes.
  static const char* NamespaceURI();
  static constexpr const char* kPrefix = "cutter";
  // The namespace of the prefix "xmp", under which the host writes "xmp:CutterMaterial".
  static constexpr const char* kXMPBasicNamespaceURI = "http://ns.adobe.com/xap/1.0/";
  static constexpr const char* kCutterMaterialName = "xmp:CutterMaterial";

  // The properties under the prefix "cutter".
  static constexpr const char* kMaterialSize = "MaterialSize";  // "Yes" or "No"
  static constexpr const char* kMaterial = "Material";
  static constexpr const char* kJobFlute = "JobFlute";  // "None", "AlongX" or "AlongY"
  static constexpr const char* kJobName = "JobName";
  static constexpr const char* kCopies = "Copies";
  static constexpr const char* kIdentificationFields = "IdentificationFields";
  // The longest job name stored, in bytes.
  static constexpr size_t kMaxJobNameBytes = 255;

  // The current document's packet; false when the host gives none.
  static bool GetDocumentPacket(std::string& packet);

  // Why a packet takes no property of ours.
  enum class Refusal {
    kNone,
    kTooLarge,    // beyond the size limit of XMPPacket.h: never parsed
    kTooDeep,     // beyond its nesting limit: never parsed
    kUnreadable,  // the XMP toolkit does not take it
    kPrefix,      // "cutter" is another namespace's prefix (or ours has another), or the value is refused
  };

  // The packet parsed and serialised again with the property set; false, and out untouched, when
  // the packet is beyond the limits of XMPPacket.h, does not parse, when the prefix "cutter" is
  // held by another namespace (or ours by another prefix), or when the toolkit refuses the value;
  // why (when given) then says which.
  static bool SetProperty(const std::string& packet, const char* name, const std::string& value, std::string& out,
                          Refusal* why = nullptr);
  // Why the current document's packet cannot take the product's properties; kNone when it can,
  // and when the host gives no packet.
  static Refusal DocumentRefusal();
  // The message naming the metadata as the cause, in English; null for kNone.
  static const char* RefusalText(Refusal why);
  // The same on the current document's packet; false when nothing was written.
  static bool WriteDocumentProperty(const char* name, const std::string& value);
  // "xmp:CutterMaterial" set by the host's asset management; false when nothing was written.
  static bool WriteDocumentCutterMaterial(const std::string& value);

  // The text of the first element of that prefixed name ("cutter:Material"), its character
  // references decoded; false when there is no such element with both its tags.
  static bool FindElement(const std::string& packet, const std::string& qualifiedName, std::string& value);
  // The property under "cutter" in the current document; false when absent.
  static bool ReadDocumentProperty(const char* name, std::string& value);
  // "xmp:CutterMaterial" in the current document; false when absent.
  static bool ReadDocumentCutterMaterial(std::string& value);

  // The material: written as "xmp:CutterMaterial", then as "Material"; the empty name removes it.
  // True when both were written.
  static bool WriteMaterial(const std::string& name);
  // Flute direction codes 0, 1, 2; any other code writes nothing (false).
  static bool WriteJobFlute(int code);
  // 1 for "AlongX", 2 for "AlongY", else 0 (also when absent).
  static int ReadJobFlute();
  // Cut to kMaxJobNameBytes at a whole character.
  static bool WriteJobName(const std::string& name);
  // Empty when absent.
  static std::string ReadJobName();
  static bool WriteCopies(int copies);
  // The decimal number at the start of the value; 1 when absent or when none fits 32 bits.
  static int ReadCopies();
};
