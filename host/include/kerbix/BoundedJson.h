// JSON read from outside the host with its nesting bounded while it is parsed, so that no input
// drives a recursion (the parser's, a dump's, a reader's) deeper than the reader allows.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "kerbix/HostFiles.h"

namespace kerbix_host {

// False with the reason in error when text is not JSON or nests objects and arrays deeper than
// maxDepth; tooDeep is the reason given for the latter.
bool ParseBoundedJson(const std::string& text, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error);
// The same from an open file, read twice and never held whole; a failed read gives the file's error.
bool ParseBoundedJson(RegularFileStream& file, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error);

}  // namespace kerbix_host
