// Feeds arbitrary bytes to the .sdoc reader through the host's own open, then measures the art of
// what opened and writes it again, as a product tool and a save would.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "kerbix/ArtBounds.h"
#include "kerbix/DocumentFile.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fresh host for each input: the records a host keeps lie outside the heap, where the leak
  // checker, which looks after every input, does not find what they hold.
  static std::unique_ptr<kerbix_host::Host> host;
  host.reset();
  host = std::make_unique<kerbix_host::Host>();
  static const std::string path = "/tmp/kerbix-sdoc-fuzz-" + std::to_string(getpid()) + ".sdoc";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string error;
  _AIDocument* doc = host->Docs().Open(path, &error);
  std::remove(path.c_str());
  if (!doc) return 0;
  for (_AILayer* layer : doc->layers) (void)kerbix_host::ArtBounds(layer->group, nullptr, 0);
  for (_AIPattern* pattern : doc->patterns) (void)kerbix_host::ArtBounds(pattern->art, nullptr, 0);
  try {
    (void)kerbix_host::DocumentText(*doc);
  } catch (const std::exception&) {
  }
  host->Docs().Close(doc);
  host->CollectDisposed();
  return 0;
}
