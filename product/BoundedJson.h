// JSON from outside the plug-in (the user's definition files and the bundle's), read with limits:
// only a regular file, at most kMaxBytes of it, nested at most kMaxDepth deep. The property tree's
// parser recurses once per level, so the depth is checked on the text before it parses.
#pragma once
#include <boost/property_tree/ptree.hpp>
#include <cstddef>
#include <string>

namespace BoundedJson {

constexpr size_t kMaxBytes = 16 * 1024 * 1024;
constexpr int kMaxDepth = 64;

// The whole of a regular file; false (text empty) for anything else (a folder, a FIFO, a device,
// a missing or unreadable file) or a file longer than kMaxBytes. Never blocks on a FIFO.
bool ReadRegularFile(const std::string& path, std::string& text);

// The deepest nesting of arrays and objects in a JSON text, strings skipped; stops counting once
// it passes limit.
int NestingDepth(const std::string& text, int limit = kMaxDepth);

// Parses text into tree; throws boost::property_tree::json_parser_error when the text nests
// deeper than kMaxDepth or does not parse. name goes into the error.
void Parse(const std::string& text, boost::property_tree::iptree& tree, const std::string& name = std::string());

// ReadRegularFile and Parse; throws json_parser_error when the file cannot be read.
void ReadFile(const std::string& path, boost::property_tree::iptree& tree);

}  // namespace BoundedJson
