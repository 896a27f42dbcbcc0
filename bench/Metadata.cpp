// A document whose XMP packet holds many properties, as a placed image's long edit history leaves
// it: opened (the product writes its material-size rule into the packet) and saved again, at
// 10,000 and 100,000 properties. The XMP toolkit checks each property against its siblings one by
// one, so the packet reaches it in parts; the work must grow with the packet, not its square.
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <sstream>

#include "Bench.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

// The packet of a new document with that many more properties in its description, and without
// the material-size rule, which opening then writes.
std::string ManyProperties(const std::string& packet, int properties) {
  std::string body = " xmlns:hist=\"http://example.com/history/\">\n";
  for (int i = 0; i < properties; ++i)
    body += "   <hist:e" + std::to_string(i) + ">saved</hist:e" + std::to_string(i) + ">\n";
  std::string out = packet;
  const size_t size = out.find("<cutter:MaterialSize>");
  const size_t sizeEnd = size == std::string::npos ? size : out.find("</cutter:MaterialSize>", size);
  if (sizeEnd != std::string::npos) out.erase(size, sizeEnd + std::strlen("</cutter:MaterialSize>") - size);
  const size_t description = out.find("<rdf:Description");
  const size_t tagEnd = description == std::string::npos ? description : out.find('>', description);
  if (tagEnd == std::string::npos) Fail("a new document's packet has no description");
  out.replace(tagEnd, 1, body);
  return out;
}

void Metadata(const Context& context, Results& results) {
  const std::vector<int> sizes = {10000, 100000};
  std::vector<std::filesystem::path> documents;
  {
    Host host;
    Start(host);
    for (int properties : sizes) {
      const std::filesystem::path file = context.folder / ("packet-" + std::to_string(properties) + ".sdoc");
      Run(host, "new 300 200\nsave-as " + file.string() + "\nclose\n");
      std::ifstream in(file);
      nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in);
      doc["xmp"] = ManyProperties(doc["xmp"].get<std::string>(), properties);
      WriteTextFile(file, doc.dump());
      documents.push_back(file);
    }
    host.Shutdown();
  }
  Samples runs(sizes.size());
  for (int run = 0; run < kHeavyRuns; ++run)
    for (size_t at = 0; at < sizes.size(); ++at) {
      Host host;
      Start(host);
      const std::string saved = documents[at].string() + ".saved.sdoc";
      runs.Add(at, CpuSeconds([&] { Run(host, "open " + documents[at].string() + "\nsave-as " + saved + "\nclose\n"); }));
      host.Shutdown();
      std::ifstream in(saved);
      std::stringstream text;
      text << in.rdbuf();
      if (text.str().find("cutter:MaterialSize") == std::string::npos) Fail("opening wrote nothing into the packet");
    }
  const Row row = results.Add({"open, one packet change, save", sizes, "packet properties"}, runs);
  results.Target("open, change and save, 100,000 properties against 10,000", row.Growth(0, 1), 15);
}

}  // namespace

KERBIX_BENCH_CASE("metadata", Metadata);

}  // namespace kerbix_bench
