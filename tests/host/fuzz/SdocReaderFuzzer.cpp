// Feeds arbitrary bytes to the .sdoc reader through the host's own open, then measures the art of
// what opened and writes it again, as a product tool and a save would.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "kerbix/Document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kerbix_host::Host* host = new kerbix_host::Host;
  static const std::string path = "/tmp/kerbix-sdoc-fuzz-" + std::to_string(getpid()) + ".sdoc";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string error;
  _AIDocument* doc = host->Docs().Open(path, &error);
  std::remove(path.c_str());
  if (!doc) return 0;
  for (_AIArt* art : host->LiveObjects<_AIArt>())
    if (art->document == doc) (void)kerbix_host::ArtBounds(art, nullptr, 0);
  try {
    (void)kerbix_host::DocumentText(*doc);
  } catch (const std::exception&) {
  }
  host->Docs().Close(doc);
  return 0;
}
