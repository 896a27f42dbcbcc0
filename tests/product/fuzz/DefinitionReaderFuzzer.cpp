// Feeds arbitrary bytes to the definition files' JSON reader and walks what it read as the
// definition loaders do.
#include <cstdint>
#include <string>

#include "BoundedJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  boost::property_tree::iptree tree;
  try {
    BoundedJson::Parse(std::string(reinterpret_cast<const char*>(data), size), tree);
    for (const auto& group : tree.get_child("Groups"))
      for (const auto& element : group.second) (void)element.second.get_optional<std::string>("name");
    (void)tree.get_optional<std::string>("Default");
  } catch (const boost::property_tree::ptree_error&) {
  }
  return 0;
}
