// Feeds arbitrary bytes to the job-script line splitter and number reader, line by line.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "kerbix/JobScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line, error;
  std::vector<std::string> words;
  while (std::getline(in, line)) {
    if (!kerbix_host::SplitScriptLine(line, words, error)) continue;
    for (const std::string& word : words) {
      double value = 0;
      if (kerbix_host::ParseScriptReal(word, value) && !std::isfinite(value)) __builtin_trap();
    }
  }
  return 0;
}
