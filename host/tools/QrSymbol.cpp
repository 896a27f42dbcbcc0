#include "QrSymbol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kerbix_host {

namespace {

// Error-correction codewords per block and number of blocks, by level (L, M, Q, H) and version.
constexpr int8_t kEccPerBlock[4][41] = {
    {-1, 7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {-1, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {-1, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {-1, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}};
constexpr int8_t kBlocks[4][41] = {
    {-1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {-1, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {-1, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {-1, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81}};

// The level's index in the tables from the two level bits of the format information.
constexpr int kLevelOfBits[4] = {1, 0, 3, 2};  // M, L, H, Q

int FormatWord(int data) {
  int rem = data;
  for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
  return ((data << 10) | rem) ^ 0x5412;
}

int Distance(int a, int b) {
  int n = 0;
  for (int x = a ^ b; x; x &= x - 1) ++n;
  return n;
}

std::vector<int> AlignmentCentres(int version, int size) {
  if (version == 1) return {};
  const int count = version / 7 + 2;
  const int step = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
  std::vector<int> centres(count);
  centres[0] = 6;
  for (int i = count - 1, at = size - 7; i >= 1; --i, at -= step) centres[i] = at;
  return centres;
}

bool Masked(int mask, int x, int y) {
  switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
  }
}

// GF(256) over x^8 + x^4 + x^3 + x^2 + 1, the field of the symbol's error correction.
uint8_t Multiply(uint8_t a, uint8_t b) {
  int product = 0;
  for (int i = 7; i >= 0; --i) {
    product = (product << 1) ^ ((product >> 7) * 0x11D);
    product ^= ((b >> i) & 1) * a;
  }
  return static_cast<uint8_t>(product);
}

// Whether the block (data then error-correction codewords) is a codeword of the generator whose
// roots are alpha^0 .. alpha^(ecc-1): every syndrome zero.
bool BlockChecks(const std::vector<uint8_t>& block, int ecc) {
  uint8_t root = 1;
  for (int i = 0; i < ecc; ++i, root = Multiply(root, 2)) {
    uint8_t sum = 0;
    for (uint8_t b : block) sum = Multiply(sum, root) ^ b;
    if (sum) return false;
  }
  return true;
}

class Bits {
 public:
  explicit Bits(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  size_t Left() const { return bytes_.size() * 8 - at_; }
  bool Read(int count, int& value) {
    if (static_cast<size_t>(count) > Left()) return false;
    value = 0;
    for (int i = 0; i < count; ++i, ++at_) value = (value << 1) | ((bytes_[at_ >> 3] >> (7 - (at_ & 7))) & 1);
    return true;
  }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

bool Segments(const std::vector<uint8_t>& data, int version, std::string& text, std::string& fault) {
  const int group = version <= 9 ? 0 : version <= 26 ? 1 : 2;
  static constexpr int kNumericBits[3] = {10, 12, 14}, kAlphaBits[3] = {9, 11, 13}, kByteBits[3] = {8, 16, 16};
  static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  Bits bits(data);
  text.clear();
  int mode = 0, count = 0, value = 0;
  // The terminator may be cut short when the symbol is full.
  while (bits.Left() >= 4 && bits.Read(4, mode) && mode != 0) {
    const char* cut = "the data ends inside a segment";
    if (mode == 1) {
      if (!bits.Read(kNumericBits[group], count)) return fault = cut, false;
      for (; count > 0; count -= 3) {
        const int digits = std::min(count, 3);
        if (!bits.Read(digits * 3 + 1, value)) return fault = cut, false;
        if (value >= (digits == 3 ? 1000 : digits == 2 ? 100 : 10)) return fault = "a numeric group out of range", false;
        const std::string group3 = std::to_string(value + (digits == 3 ? 1000 : digits == 2 ? 100 : 10));
        text += group3.substr(1);
      }
    } else if (mode == 2) {
      if (!bits.Read(kAlphaBits[group], count)) return fault = cut, false;
      for (; count > 0; count -= 2) {
        const bool pair = count >= 2;
        if (!bits.Read(pair ? 11 : 6, value)) return fault = cut, false;
        if (value >= (pair ? 45 * 45 : 45)) return fault = "an alphanumeric group out of range", false;
        if (pair) text += kAlphabet[value / 45];
        text += kAlphabet[value % 45];
      }
    } else if (mode == 4) {
      if (!bits.Read(kByteBits[group], count)) return fault = cut, false;
      for (; count > 0; --count) {
        if (!bits.Read(8, value)) return fault = cut, false;
        text += static_cast<char>(value);
      }
    } else if (mode == 7) {
      // The character set designator: the bytes are given as encoded.
      int first = 0, rest = 0;
      if (!bits.Read(8, first)) return fault = cut, false;
      const int more = (first & 0x80) == 0 ? 0 : (first & 0xC0) == 0x80 ? 8 : (first & 0xE0) == 0xC0 ? 16 : -1;
      if (more < 0 || (more && !bits.Read(more, rest))) return fault = "a character set designator out of range", false;
    } else {
      return fault = "a segment of mode " + std::to_string(mode) + ", which is not read", false;
    }
  }
  return true;
}

}  // namespace

bool QrModulesFromSquares(const std::vector<QrSquare>& dark, QrModules& modules, std::string& fault) {
  modules.clear();
  if (dark.empty()) return fault = "no dark modules", false;
  double left = dark[0].left, top = dark[0].top, right = dark[0].right, bottom = dark[0].bottom;
  for (const QrSquare& s : dark) {
    left = std::min(left, s.left);
    top = std::max(top, s.top);
    right = std::max(right, s.right);
    bottom = std::min(bottom, s.bottom);
  }
  const double m = dark[0].right - dark[0].left;
  if (!(m > 0)) return fault = "an empty module", false;
  const int size = static_cast<int>(std::lround((right - left) / m));
  if (size < 21 || size > 177 || (size - 17) % 4 != 0 || std::fabs(size * m - (right - left)) > m / 4 ||
      std::fabs(size * m - (top - bottom)) > m / 4)
    return fault = "the modules do not make a QR symbol's square", false;
  modules.assign(size, std::vector<bool>(size, false));
  for (const QrSquare& s : dark) {
    const double c = (s.left - left) / m, r = (top - s.top) / m;
    const int column = static_cast<int>(std::lround(c)), row = static_cast<int>(std::lround(r));
    if (std::fabs(c - column) > 0.25 || std::fabs(r - row) > 0.25 || std::fabs(s.right - s.left - m) > m / 4 ||
        std::fabs(s.top - s.bottom - m) > m / 4 || column < 0 || row < 0 || column >= size || row >= size)
      return modules.clear(), fault = "a module off the symbol's grid", false;
    modules[row][column] = true;
  }
  return true;
}

bool ReadQrSymbol(const QrModules& modules, std::string& text, std::string& fault) {
  const int size = static_cast<int>(modules.size());
  for (const auto& row : modules)
    if (static_cast<int>(row.size()) != size) return fault = "the grid is not square", false;
  if (size < 21 || size > 177 || (size - 17) % 4 != 0) return fault = "no QR symbol's size", false;
  const int version = (size - 17) / 4;
  auto at = [&](int x, int y) { return modules[y][x]; };

  // Format information: level and mask, from whichever copy is nearer a valid word.
  int first = 0, second = 0;
  for (int i = 0; i <= 5; ++i) first |= at(8, i) << i;
  first |= at(8, 7) << 6 | at(8, 8) << 7 | at(7, 8) << 8;
  for (int i = 9; i < 15; ++i) first |= at(14 - i, 8) << i;
  for (int i = 0; i < 8; ++i) second |= at(size - 1 - i, 8) << i;
  for (int i = 8; i < 15; ++i) second |= at(8, size - 15 + i) << i;
  int format = -1, best = 4;
  for (int data = 0; data < 32; ++data) {
    const int d = std::min(Distance(FormatWord(data), first), Distance(FormatWord(data), second));
    if (d < best) best = d, format = data;
  }
  if (format < 0) return fault = "no readable format information", false;
  const int level = kLevelOfBits[format >> 3], mask = format & 7;

  // Everything that is not data: finders with their separators and the format areas, timing,
  // alignment patterns, version information.
  std::vector<std::vector<bool>> function(size, std::vector<bool>(size, false));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      function[y][x] = (y < 9 && x < 9) || (y < 9 && x >= size - 8) || (y >= size - 8 && x < 9) || x == 6 || y == 6;
  const std::vector<int> centres = AlignmentCentres(version, size);
  const int n = static_cast<int>(centres.size());
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if ((i == 0 && j == 0) || (i == 0 && j == n - 1) || (i == n - 1 && j == 0)) continue;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) function[centres[j] + dy][centres[i] + dx] = true;
    }
  if (version >= 7)
    for (int a = 0; a < 6; ++a)
      for (int b = size - 11; b < size - 8; ++b) function[a][b] = function[b][a] = true;

  // The codewords in their zigzag order, unmasked.
  std::vector<uint8_t> codewords;
  int bit = 0, byte = 0;
  for (int right = size - 1; right >= 1; right -= 2) {
    if (right == 6) right = 5;
    const bool upward = ((right + 1) & 2) == 0;
    for (int vert = 0; vert < size; ++vert)
      for (int j = 0; j < 2; ++j) {
        const int x = right - j, y = upward ? size - 1 - vert : vert;
        if (function[y][x]) continue;
        byte = (byte << 1) | (at(x, y) != Masked(mask, x, y));
        if (++bit % 8 == 0) codewords.push_back(static_cast<uint8_t>(byte)), byte = 0;
      }
  }

  // The blocks, interleaved codeword by codeword, the short blocks first.
  const int blocks = kBlocks[level][version], ecc = kEccPerBlock[level][version];
  const int total = static_cast<int>(codewords.size());
  const int shortBlocks = blocks - total % blocks, shortLength = total / blocks, shortData = shortLength - ecc;
  std::vector<std::vector<uint8_t>> block(blocks);
  int next = 0;
  for (int i = 0; i <= shortLength; ++i)
    for (int j = 0; j < blocks; ++j) {
      if (i == shortData && j < shortBlocks) continue;
      if (next < total) block[j].push_back(codewords[next++]);
    }
  std::vector<uint8_t> data;
  for (int j = 0; j < blocks; ++j) {
    if (!BlockChecks(block[j], ecc)) return fault = "its error check fails", false;
    data.insert(data.end(), block[j].begin(), block[j].end() - ecc);
  }
  return Segments(data, version, text, fault);
}

}  // namespace kerbix_host
