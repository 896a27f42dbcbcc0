// Bundles of other programs found by their identifier, and the resources inside them.
#pragma once
#include <string>

namespace platform {

// The folder of the loaded bundle with that identifier ("com.example.app"); false when there is
// none. Here the host's bundles are folders named by their identifiers inside the folder that the
// environment variable KERBIX_HOST_BUNDLES names.
bool FindBundleWithIdentifier(const std::string& identifier, std::string* folder);

// The file of the resource name.type in the bundle's Contents/Resources; false when it is missing.
bool FindBundleResource(const std::string& bundleFolder, const std::string& name, const std::string& type,
                        std::string* path);

}  // namespace platform
