// The summary's QR reader against the encoder the plug-in draws its codes with: every version,
// level and mask, each kind of segment, and grids that are not a readable code.
#include "QrSymbol.h"

#include <gtest/gtest.h>
#include <qrcodegen.hpp>

#include <string>
#include <vector>

using kerbix_host::QrModules;
using kerbix_host::QrSquare;
using qrcodegen::QrCode;
using qrcodegen::QrSegment;

namespace {

QrModules Modules(const QrCode& code) {
  QrModules modules(code.getSize(), std::vector<bool>(code.getSize()));
  for (int y = 0; y < code.getSize(); ++y)
    for (int x = 0; x < code.getSize(); ++x) modules[y][x] = code.getModule(x, y);
  return modules;
}

std::string Read(const QrModules& modules) {
  std::string text, fault;
  if (!kerbix_host::ReadQrSymbol(modules, text, fault)) return "<" + fault + ">";
  return text;
}

constexpr QrCode::Ecc kLevels[] = {QrCode::Ecc::LOW, QrCode::Ecc::MEDIUM, QrCode::Ecc::QUARTILE, QrCode::Ecc::HIGH};

TEST(QrSymbol, ReadsEveryVersionAtEveryLevel) {
  // A text that fills a good part of each version, so that every block of it carries data.
  for (int version = 1; version <= 40; ++version)
    for (QrCode::Ecc level : kLevels) {
      const int mask = (version * 3 + static_cast<int>(level)) % 8;
      std::string text;
      for (int i = 0; text.size() < static_cast<size_t>(version * version) / 2 + 3; ++i)
        text += static_cast<char>(0x20 + (i * 37 + version) % 0x5F);
      const std::vector<QrSegment> segments = {QrSegment::makeBytes(std::vector<uint8_t>(text.begin(), text.end()))};
      const QrCode code = QrCode::encodeSegments(segments, level, version, version, mask, false);
      ASSERT_EQ(code.getVersion(), version);
      EXPECT_EQ(Read(Modules(code)), text) << "version " << version << ", level " << static_cast<int>(level)
                                           << ", mask " << mask;
    }
}

TEST(QrSymbol, ReadsEveryMaskAndKindOfSegment) {
  const std::string utf8 = "01Schachtel f\xC3\xBCr Tee\xE2\x80\x94T";
  for (int mask = 0; mask < 8; ++mask)
    EXPECT_EQ(Read(Modules(QrCode::encodeSegments(QrSegment::makeSegments(utf8.c_str()), QrCode::Ecc::MEDIUM, 1, 40,
                                                  mask))),
              utf8)
        << mask;
  // Digits and capitals go into their own modes, with every group length and the counts' wider
  // fields of the larger versions.
  for (const char* text : {"0", "01", "012", "0123456789", "A", "AB", "HELLO WORLD $%*+-./:"}) {
    for (int version : {1, 10, 27}) {
      const QrCode code = QrCode::encodeSegments(QrSegment::makeSegments(text), QrCode::Ecc::MEDIUM, version, version);
      EXPECT_EQ(Read(Modules(code)), text) << version;
    }
  }
  const std::vector<QrSegment> mixed = {QrSegment::makeEci(26), QrSegment::makeNumeric("0102"),
                                        QrSegment::makeAlphanumeric("BOX"), QrSegment::makeBytes({'.', 's'})};
  EXPECT_EQ(Read(Modules(QrCode::encodeSegments(mixed, QrCode::Ecc::QUARTILE))), "0102BOX.s");
}

TEST(QrSymbol, AGridThatIsNoReadableCodeSaysWhy) {
  const QrModules good = Modules(QrCode::encodeText("01box.sdocT", QrCode::Ecc::MEDIUM));
  // A data module flipped: the code is not corrected but refused.
  QrModules flipped = good;
  flipped[good.size() - 1][good.size() - 1] = !flipped[good.size() - 1][good.size() - 1];
  EXPECT_EQ(Read(flipped), "<its error check fails>");
  // Both copies of the format information wiped.
  QrModules noFormat = good;
  for (int i = 0; i < 9; ++i) noFormat[8][i] = noFormat[i][8] = noFormat[8][good.size() - 1 - i] =
      noFormat[good.size() - 1 - i][8] = (i % 2 == 0);
  EXPECT_EQ(Read(noFormat).front(), '<');
  EXPECT_EQ(Read(QrModules(20, std::vector<bool>(20))), "<no QR symbol's size>");
  EXPECT_EQ(Read(QrModules(21, std::vector<bool>(20))), "<the grid is not square>");
}

// The squares as the plug-in draws them: module (c, r) spans x + c m .. x + (c + 1) m and
// y - r m .. y - (r + 1) m, page coordinates upwards.
std::vector<QrSquare> Squares(const QrModules& modules, double x, double y, double m) {
  std::vector<QrSquare> squares;
  for (size_t r = 0; r < modules.size(); ++r)
    for (size_t c = 0; c < modules.size(); ++c)
      if (modules[r][c]) squares.push_back({x + c * m, y - r * m, x + (c + 1) * m, y - (r + 1) * m});
  return squares;
}

TEST(QrSymbol, TheGridComesBackFromTheDrawnSquares) {
  const QrModules good = Modules(QrCode::encodeText("02box.sdocT", QrCode::Ecc::MEDIUM));
  QrModules back;
  std::string fault;
  ASSERT_TRUE(kerbix_host::QrModulesFromSquares(Squares(good, 14.17, 520 - 14.17, 70.866 / good.size()), back, fault))
      << fault;
  EXPECT_EQ(back, good);

  std::vector<QrSquare> off = Squares(good, 0, 0, 3);
  off[5].left += 1.5;
  off[5].right += 1.5;
  EXPECT_FALSE(kerbix_host::QrModulesFromSquares(off, back, fault));
  EXPECT_EQ(fault, "a module off the symbol's grid");
  EXPECT_FALSE(kerbix_host::QrModulesFromSquares({}, back, fault));
  EXPECT_FALSE(kerbix_host::QrModulesFromSquares({{0, 30, 30, 0}}, back, fault));
  EXPECT_EQ(fault, "the modules do not make a QR symbol's square");
}

}  // namespace
