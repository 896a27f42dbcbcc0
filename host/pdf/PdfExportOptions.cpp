/*
 * Splits the range text at commas and checks each part before adding its artboards, so a failure
 * can leave those of earlier parts in the list.
 */
#include "PdfExportOptions.h"

#include <cstdlib>
#include <sstream>

namespace kerbix_host {

bool ParseArtboardRange(const std::string& range, int count, std::vector<int>& artboards, std::string* problem) {
  artboards.clear();
  auto number = [&](const std::string& text, long* value) {
    // Nine digits at most keep the value within a 32-bit long.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::strtol(text.c_str(), nullptr, 10);
    return true;
  };
  std::stringstream parts(range);
  std::string part;
  while (std::getline(parts, part, ',')) {
    size_t dash = part.find('-');
    long first = 0, last = 0;
    bool ok = dash == std::string::npos ? number(part, &first) && (last = first, true)
                                         : number(part.substr(0, dash), &first) && number(part.substr(dash + 1), &last);
    // "1-2-3" fails here: what follows its first dash, "2-3", is no number.
    if (!ok || first < 1 || last < first) {
      *problem = "the artboard range \"" + range + "\" is malformed";
      return false;
    }
    if (last > count) {
      *problem = "the artboard range \"" + range + "\" names artboard " + std::to_string(last) + " of " +
                 std::to_string(count);
      return false;
    }
    for (long i = first; i <= last; ++i) artboards.push_back(static_cast<int>(i - 1));
  }
  // getline yields no empty part after a final comma, so "1," is caught here. An empty range
  // leaves the list empty, and back() is not reached.
  if (artboards.empty() || range.back() == ',') {
    *problem = "the artboard range \"" + range + "\" names no artboard";
    return false;
  }
  return true;
}

}  // namespace kerbix_host
