/*
 * Holds the fixed preset list, built on first use and shared by reference.
 */
#include "kerbix/PdfPresetChoice.h"

namespace kerbix_host {

const std::vector<std::string>& PdfPresets() {
  static const std::vector<std::string> presets = {"[High Quality Print]", "Orbane Pelvo PDF Cut File"};
  return presets;
}

}  // namespace kerbix_host
