// The native document format ".sdoc" (JSON) that keeps all of a document: its writer and its reader.
#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

struct _AIDocument;

namespace kerbix_host {

class RegularFileStream;

nlohmann::ordered_json DocumentToJson(const _AIDocument& document);
// Fills a document made by the caller; false with a message when the text is not a document.
bool DocumentFromJson(const nlohmann::ordered_json& json, _AIDocument* document, std::string* error);
// The same from an open file, its nesting bounded while it is parsed; when a read fails, error is
// the file's error.
bool DocumentFromFile(RegularFileStream& file, _AIDocument* document, std::string* error);
// Throws std::runtime_error saying why when the document cannot be written as it would be read.
std::string DocumentText(const _AIDocument& document);
// The same text handed to flush a piece at a time (about a megabyte each, the last one shorter),
// made in buffer, whose room is used again; flush may clear the piece it is given.
void WriteDocumentText(const _AIDocument& document, std::string& buffer, const std::function<void(std::string&)>& flush);

}  // namespace kerbix_host
