// The presets of the host's PDF options dialog and the one the user chose last.
#pragma once
#include <string>
#include <vector>

namespace kerbix_host {

// The presets the options dialog offers, in the order it lists them; the first is the default.
const std::vector<std::string>& PdfPresets();
// The preset the options dialog remembers, a part of the host, so that each host starts without
// one: the one last chosen, else the default.
class PdfPresetChoice {
 public:
  std::string Current() const { return chosen_.empty() ? PdfPresets().front() : chosen_; }
  void Remember(const std::string& preset) { chosen_ = preset; }

 private:
  std::string chosen_;
};

}  // namespace kerbix_host
