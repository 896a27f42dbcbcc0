// Reads a QR code back from art: the dark module squares as drawn on the page, turned into the
// symbol's module grid, and the text that grid holds. The symbols read are exact (art, not a scan),
// so a symbol whose error check fails is reported as not readable rather than corrected.
#pragma once
#include <string>
#include <vector>

namespace kerbix_host {

// The symbol's modules, dark true, indexed [row][column] from the top left.
using QrModules = std::vector<std::vector<bool>>;

// An axis-aligned square as drawn, in page coordinates (y upwards).
struct QrSquare {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The module grid of a code drawn as one square per dark module. The finder patterns put dark
// modules on every edge of the symbol, so the squares' extent is the symbol's. False, with the
// reason in `fault`, when the squares are no module grid of a QR symbol.
bool QrModulesFromSquares(const std::vector<QrSquare>& dark, QrModules& modules, std::string& fault);

// The text (bytes as encoded) of a symbol of any version, level and mask. False, with the reason
// in `fault`, when the grid holds no readable symbol.
bool ReadQrSymbol(const QrModules& modules, std::string& text, std::string& fault);

}  // namespace kerbix_host
