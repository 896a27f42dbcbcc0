// The floors of the open and the save (DocumentFloors.cpp).
#pragma once
#include <string>

struct _AIDocument;

namespace kerbix_bench {

// RapidJSON's own parse of the file, building a record per path; how many it built.
size_t OpenFloor(const std::string& file);
// The saved file's text before the document's layers.
std::string SavedPrelude(const std::string& file);
// The same text written with one buffer (out, its room used again) and std::to_chars.
void SaveFloor(const _AIDocument& doc, const std::string& prelude, const std::string& file, std::string& out);

}  // namespace kerbix_bench
