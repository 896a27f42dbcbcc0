// The "QR / USC" layer on documents of the stand-in host: its groups and their entries, the QR
// symbols read back against qrcodegen, the identification fields in the packet, redrawing,
// deleting, the USC marks' geometry and the document-scale rule.
#include <gtest/gtest.h>

#include <qrcodegen.hpp>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "CutQRLayer.h"
#include "CutXMP.h"
#include "PaletteItems.h"
#include "RunningProduct.h"
#include "kerbix/DocumentRecords.h"

namespace {

constexpr double kSize = 70.8661417325, kOffset = 14.1732283465;
constexpr double kMm = 2.8346456693;

class QRLayer : public ProductDocument {
 protected:
  _AILayer* QRUSC() const {
    for (_AILayer* layer : doc->layers)
      if (layer->title == CutQRLayer::kLayerTitle) return layer;
    return nullptr;
  }
  static _AIArt* Child(_AIArt* art, const std::string& name) {
    for (_AIArt* child : art->children)
      if (child->name == name) return child;
    return nullptr;
  }
  static const kerbix_host::DictValue* Entry(_AIArt* art, const std::string& key) {
    if (!art->dictionary) return nullptr;
    auto it = art->dictionary->entries.find(key);
    return it == art->dictionary->entries.end() ? nullptr : &it->second;
  }
  static AIRealRect Bounds(const _AIArt* path) { return fixture::AnchorBounds(path); }
  // The dark modules of a drawn code (white square at the back) at its top-left corner (X, Ytop).
  static std::vector<std::vector<bool>> Modules(const _AIArt* code, int n, double X, double Ytop, double m) {
    std::vector<std::vector<bool>> drawn(n, std::vector<bool>(n, false));
    for (size_t i = 0; i + 1 < code->children.size(); ++i) {
      const _AIArt* module = code->children[i];
      EXPECT_TRUE(module->closed);
      EXPECT_EQ(module->style.fill.color.c.g.gray, 1);
      AIRealRect r = Bounds(module);
      EXPECT_NEAR(r.right - r.left, m, 1e-9);
      int c = static_cast<int>(std::lround((r.left - X) / m)), row = static_cast<int>(std::lround((Ytop - r.top) / m));
      if (c >= 0 && c < n && row >= 0 && row < n) drawn[row][c] = true;
      else ADD_FAILURE() << "module outside the symbol at " << r.left << "," << r.top;
    }
    return drawn;
  }
  static std::vector<std::vector<bool>> Matrix(const std::string& text) {
    const auto symbol = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    std::vector<std::vector<bool>> matrix(symbol.getSize(), std::vector<bool>(symbol.getSize()));
    for (int r = 0; r < symbol.getSize(); ++r)
      for (int c = 0; c < symbol.getSize(); ++c) matrix[r][c] = symbol.getModule(c, r);
    return matrix;
  }
};

TEST(QRTexts, NumbersAndNameParts) {
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWX";  // name24
  struct Case { int index, count; const char* letter; std::string text; };
  const Case cases[] = {
      {0, 1, "L", "ABCDEFGHIJKLMNOPQRSTUVWL"},
      {1, 3, "T", "02ABCDEFGHIJKLMNOPQRSTUT"},
      {8, 12, "R", "09ABCDEFGHIJKLMNOPQRSTUR"},
      {11, 12, "B", "12ABCDEFGHIJKLMNOPQRSTUB"},
  };
  for (const Case& c : cases) EXPECT_EQ(CutQRLayer::QRText(c.index, c.count, name, c.letter), c.text);
  EXPECT_EQ(CutQRLayer::FirstCharacters("\xC3\xA9t\xC3\xA9!", 3), "\xC3\xA9t\xC3\xA9");
}

TEST(QRTexts, DeleteBetweenStrings) {
  struct Case { std::string text, after; };
  const Case cases[] = {
      {"a<x>1</x>b<x>2</x>", "ab<x>2</x>"},
      {"a</x>b<x>1</x>c", "a</x>bc"},  // the end tag is searched after the start tag
      {"a<x>1", "a<x>1"},              // no end tag: nothing removed
      {"plain", "plain"},
  };
  for (Case c : cases) {
    std::string text = c.text;
    CutQRLayer::deleteBetweenStrings(text, "<x>", "</x>");
    EXPECT_EQ(text, c.after) << c.text;
  }
}

TEST(QRTexts, IdentificationBagOneCorner) {
  const std::string bag = CutQRLayer::IdentificationBag(5, 6, 20, CutQRLayer::kTop, 600, 400, 0, 1, "Job");
  EXPECT_EQ(bag,
            "<rdf:Bag xmlns:stRef=\"http://ns.adobe.com/xap/1.0/sType/ResourceRef#\">"
            "   <rdf:li rdf:parseType=\"Resource\">     <stRef:Unit>Points</stRef:Unit>"
            "     <stRef:BoundingBoxMinPosX>5.000000</stRef:BoundingBoxMinPosX>"
            "     <stRef:BoundingBoxMinPosY>6.000000</stRef:BoundingBoxMinPosY>"
            "     <stRef:BoundingBoxMaxPosX>25.000000</stRef:BoundingBoxMaxPosX>"
            "     <stRef:BoundingBoxMaxPosY>26.000000</stRef:BoundingBoxMaxPosY>"
            "     <stRef:OrientationIndex1>0.0</stRef:OrientationIndex1>"
            "     <stRef:OrientationIndex2>1.0</stRef:OrientationIndex2>"
            "     <stRef:OrientationIndex3>-1.0</stRef:OrientationIndex3>"
            "     <stRef:OrientationIndex4>0.0</stRef:OrientationIndex4>"
            "     <stRef:OrientationTranslationX>0.0</stRef:OrientationTranslationX>"
            "     <stRef:OrientationTranslationY>0.0</stRef:OrientationTranslationY>"
            "     <stRef:Value>JobT</stRef:Value>     <stRef:PositionId>T</stRef:PositionId>"
            "     <stRef:EncodingDetails>QR</stRef:EncodingDetails>   </rdf:li></rdf:Bag>");
}

TEST(QRTexts, IdentificationBagFourCornersInOrderAndEscaped) {
  const std::string bag = CutQRLayer::IdentificationBag(5, 6, 20, 15, 600, 400, 0, 1, "A&B <x>");
  std::vector<std::string> ids;
  for (size_t at = bag.find("<stRef:PositionId>"); at != std::string::npos; at = bag.find("<stRef:PositionId>", at + 1))
    ids.push_back(bag.substr(at + 18, 1));
  EXPECT_EQ(ids, (std::vector<std::string>{"T", "L", "R", "B"}));
  EXPECT_NE(bag.find("<stRef:Value>A&amp;B &lt;x&gt;B</stRef:Value>"), std::string::npos);
  // B: (W - s - x0, H - s - y0, W - x0, H - y0)
  EXPECT_NE(bag.find("<stRef:BoundingBoxMinPosX>575.000000</stRef:BoundingBoxMinPosX>     "
                     "<stRef:BoundingBoxMinPosY>374.000000</stRef:BoundingBoxMinPosY>     "
                     "<stRef:BoundingBoxMaxPosX>595.000000</stRef:BoundingBoxMaxPosX>     "
                     "<stRef:BoundingBoxMaxPosY>394.000000</stRef:BoundingBoxMaxPosY>"),
            std::string::npos);
  EXPECT_EQ(bag.find('\n'), std::string::npos);
}

TEST_F(QRLayer, LayerGroupsAndEntries) {
  doc->untitledName = "Box";
  CutQRLayer qr;
  ASSERT_TRUE(qr.CreateQRCodes(kOffset, kOffset, kSize, CutQRLayer::kTop));
  _AILayer* layer = QRUSC();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(doc->layers.front(), layer);
  EXPECT_FALSE(layer->editable);
  ASSERT_EQ(layer->group->children.size(), 2u);
  _AIArt* usc = layer->group->children[0];
  _AIArt* codes = layer->group->children[1];
  EXPECT_EQ(usc->name, "USC Marks");
  EXPECT_EQ(codes->name, "QR Codes");
  EXPECT_EQ(Entry(codes, "QRUSCGroupType")->text, "QRGroup");
  EXPECT_EQ(Entry(codes, "QRDocName")->text, "Box");
  EXPECT_DOUBLE_EQ(Entry(codes, "QROffsetX")->real, kOffset);
  EXPECT_DOUBLE_EQ(Entry(codes, "QRCodeSize")->real, kSize);
  EXPECT_EQ(Entry(codes, "QRCorners")->integer, 1);
  EXPECT_EQ(Entry(usc, "QRUSCGroupType")->text, "USCGroup");
  EXPECT_DOUBLE_EQ(Entry(usc, "USCOffset")->real, -1);
  EXPECT_EQ(Entry(usc, "USCCorners")->integer, 0);

  CutQRLayer again;
  EXPECT_TRUE(again.FindQRUSCLayer());
  double x = 0, y = 0, size = 0;
  int corners = 0;
  std::string name;
  EXPECT_TRUE(again.GetDocQRParameters(x, y, size, corners, name));
  EXPECT_EQ(corners, 1);
  EXPECT_EQ(name, "Box");
  EXPECT_EQ(FirstViolation(), "");
}

TEST_F(QRLayer, ModulesMatchQrcodegenAndTextIsCutAtAWholeCharacter) {
  std::string name;
  for (int i = 0; i < 24; ++i) name += "\xF0\x9F\x93\xA6";  // four bytes each
  doc->untitledName = name;
  CutQRLayer qr;
  ASSERT_TRUE(qr.CreateQRCodes(kOffset, kOffset, kSize, CutQRLayer::kLeft));
  _AIArt* board = Child(QRUSC()->group->children[1], "Artboard 1");
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->children.size(), 1u);
  _AIArt* code = board->children[0];
  EXPECT_EQ(code->name, "QR Code");
  // 23 characters and "L" make 93 bytes; 15 whole characters fit in 63.
  std::string cut;
  for (int i = 0; i < 15; ++i) cut += "\xF0\x9F\x93\xA6";
  const auto symbol = qrcodegen::QrCode::encodeText(cut.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
  const int n = symbol.getSize();
  // The white square is drawn first, so it lies at the back.
  _AIArt* white = code->children.back();
  const double X = kOffset, Ytop = 400 - kOffset, m = kSize / n, q = 2 * kMm;
  AIRealRect back = Bounds(white);
  EXPECT_NEAR(back.left, X - q, 1e-6);
  EXPECT_NEAR(back.top, Ytop + q, 1e-6);
  EXPECT_NEAR(back.right, X + kSize + q, 1e-6);
  EXPECT_NEAR(back.bottom, Ytop - kSize - q, 1e-6);
  EXPECT_EQ(white->style.fill.color.kind, kGrayColor);
  EXPECT_EQ(white->style.fill.color.c.g.gray, 0);
  // White that overprinted would paint nothing: the square knocks out, the dark modules overprint.
  EXPECT_FALSE(white->style.fill.overprint);
  EXPECT_TRUE(white->style.fillPaint);
  EXPECT_FALSE(white->style.strokePaint);
  for (size_t i = 0; i + 1 < code->children.size(); ++i) {
    EXPECT_TRUE(code->children[i]->style.fill.overprint) << i;
    EXPECT_TRUE(code->children[i]->style.fillPaint) << i;
    EXPECT_FALSE(code->children[i]->style.strokePaint) << i;
  }
  EXPECT_EQ(Modules(code, n, X, Ytop, m), Matrix(cut));
}

TEST_F(QRLayer, EachArtboardsCodeCarriesItsNumber) {
  doc->untitledName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  ASSERT_EQ(Run("artboard 700 400 1300 0 Second"), "");
  ASSERT_EQ(Run("artboard 1400 400 2000 0 Third"), "");
  ASSERT_TRUE(CutQRLayer().CreateQRCodes(kOffset, kOffset, kSize, CutQRLayer::kTop));
  _AIArt* second = Child(QRUSC()->group->children[1], "Second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(QRUSC()->group->children[1]->children[1], second);  // artboard order
  const auto expected = Matrix("02ABCDEFGHIJKLMNOPQRSTUT");
  const int n = static_cast<int>(expected.size());
  // "T": X = offset - ox, Ytop = offset + size - oy, with the origin (-700, 0) of "Second" active.
  EXPECT_EQ(Modules(second->children[0], n, 700 + kOffset, kOffset + kSize, kSize / n), expected);
  EXPECT_EQ(doc->activeArtboard, 0);
}

// Three artboards apart from each other: each gets its own codes and marks inside it, at the
// offsets from its own edges, once its rulers are active.
TEST_F(QRLayer, EveryArtboardGetsItsCodesAndMarksAtItsOwnCorners) {
  const double e = kMm;
  doc->untitledName = "Tray";
  struct Board { const char* name; double left, top, right, bottom; };
  const Board boards[] = {{"Artboard 1", 0, 2600, 2600, 0},
                          {"East", 3000, 5200, 5600, 2600},
                          {"South", -4000, -1000, -1400, -3600}};
  doc->artboards[0].rect = AIRealRect{0, 2600, 2600, 0};  // room for USC marks
  ASSERT_EQ(Run("artboard 3000 5200 5600 2600 East"), "");
  ASSERT_EQ(Run("artboard -4000 -1000 -1400 -3600 South"), "");
  ASSERT_TRUE(CutQRLayer().CreateQRCodes(kOffset, kOffset, kSize, 15));
  ASSERT_TRUE(CutQRLayer().CreateUSCMarks(10 * e, 4 * e, CutQRLayer::kTop));
  EXPECT_EQ(doc->activeArtboard, 0);
  _AIArt* codes = Child(QRUSC()->group, "QR Codes");
  _AIArt* marks = Child(QRUSC()->group, "USC Marks");
  ASSERT_NE(codes, nullptr);
  ASSERT_NE(marks, nullptr);
  const double q = 2 * kMm;
  for (int k = 0; k < 3; ++k) {
    const Board& b = boards[k];
    SCOPED_TRACE(b.name);
    _AIArt* board = Child(codes, b.name);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->children.size(), 4u);
    // Drawn L, B, T, R, each on top: front to back R, T, B, L. Top-left module corners from the
    // artboard's own edges: L (left + o, top - o), B (right - size - o, top - o), T (left + o,
    // bottom + o + size), R (right - size - o, bottom + o + size).
    struct Expected { const char* letter; double X, Ytop; };
    const Expected expected[4] = {{"R", b.right - kSize - kOffset, b.bottom + kOffset + kSize},
                                  {"T", b.left + kOffset, b.bottom + kOffset + kSize},
                                  {"B", b.right - kSize - kOffset, b.top - kOffset},
                                  {"L", b.left + kOffset, b.top - kOffset}};
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(expected[c].letter);
      _AIArt* code = board->children[c];
      const AIRealRect back = Bounds(code->children.back());
      EXPECT_NEAR(back.left, expected[c].X - q, 1e-6);
      EXPECT_NEAR(back.top, expected[c].Ytop + q, 1e-6);
      EXPECT_NEAR(back.right, expected[c].X + kSize + q, 1e-6);
      EXPECT_NEAR(back.bottom, expected[c].Ytop - kSize - q, 1e-6);
      const std::string text = "0" + std::to_string(k + 1) + "Tray" + expected[c].letter;
      const auto symbol = Matrix(text);
      const int n = static_cast<int>(symbol.size());
      EXPECT_EQ(Modules(code, n, expected[c].X, expected[c].Ytop, kSize / n), symbol);
    }
    // USC marks of bit 1 inside the artboard; its first fixed mark at (left + h + 63e, top - g - 3e)
    // with g = 10e, h = 5e.
    _AIArt* usc = Child(marks, b.name);
    ASSERT_NE(usc, nullptr);
    ASSERT_FALSE(usc->children.empty());
    const AIRealRect first = Bounds(usc->children.back());
    EXPECT_NEAR((first.left + first.right) / 2, b.left + 68 * e, 1e-6);
    EXPECT_NEAR((first.top + first.bottom) / 2, b.top - 13 * e, 1e-6);
    for (const _AIArt* mark : usc->children) {
      const AIRealRect r = Bounds(mark);
      EXPECT_TRUE(r.left > b.left && r.right < b.right && r.bottom > b.bottom && r.top < b.top)
          << r.left << "," << r.top;
    }
  }
  EXPECT_EQ(FirstViolation(), "");
}

// The items' values in the packet by position letter.
std::map<std::string, std::string> FieldValues(const std::string& xmp) {
  std::map<std::string, std::string> values;
  const std::string open = "<stRef:Value>", close = "</stRef:Value>", id = "<stRef:PositionId>";
  for (size_t at = xmp.find(open); at != std::string::npos; at = xmp.find(open, at + 1)) {
    const size_t end = xmp.find(close, at), letter = xmp.find(id, at);
    if (end == std::string::npos || letter == std::string::npos) break;
    values[xmp.substr(letter + id.size(), 1)] = xmp.substr(at + open.size(), end - at - open.size());
  }
  return values;
}

// Each item's value is the text its code holds: with one artboard the first 23 characters and the
// letter, with several the two-digit number, 21 characters and the letter, cut to 63 bytes at a
// whole character (then the letter is gone).
TEST_F(QRLayer, EachFieldsValueIsTheTextOfItsCode) {
  std::string package, accented;
  for (int i = 0; i < 24; ++i) package += "\xF0\x9F\x93\xA6";  // four bytes each
  for (int i = 0; i < 30; ++i) accented += "\xC3\xA9";        // two bytes each
  auto times = [](const std::string& c, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += c;
    return out;
  };
  const std::string abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";  // 40 characters
  struct Case {
    std::string name;
    int boards;
    std::string first;  // the text of artboard 1's codes without the letter
    bool lettered;      // whether the letter still fits
  };
  const Case cases[] = {
      {abc.substr(0, 10), 1, "ABCDEFGHIJ", true},
      {abc.substr(0, 22), 1, "ABCDEFGHIJKLMNOPQRSTUV", true},
      {abc.substr(0, 23), 1, "ABCDEFGHIJKLMNOPQRSTUVW", true},
      {abc.substr(0, 24), 1, "ABCDEFGHIJKLMNOPQRSTUVW", true},
      {abc, 1, "ABCDEFGHIJKLMNOPQRSTUVW", true},
      {accented, 1, times("\xC3\xA9", 23), true},              // 47 bytes
      {package, 1, times("\xF0\x9F\x93\xA6", 15), false},      // 93 bytes cut to 60
      {abc.substr(0, 10), 3, "01ABCDEFGHIJ", true},
      {abc.substr(0, 22), 3, "01ABCDEFGHIJKLMNOPQRSTU", true},
      {abc.substr(0, 23), 3, "01ABCDEFGHIJKLMNOPQRSTU", true},
      {abc.substr(0, 24), 3, "01ABCDEFGHIJKLMNOPQRSTU", true},
      {abc, 3, "01ABCDEFGHIJKLMNOPQRSTU", true},
      {accented, 3, "01" + times("\xC3\xA9", 21), true},       // 45 bytes
      {package, 3, "01" + times("\xF0\x9F\x93\xA6", 15), false},  // 87 bytes cut to 62
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " on " + std::to_string(c.boards));
    NewDocument();
    doc->untitledName = c.name;
    for (int k = 1; k < c.boards; ++k)
      ASSERT_EQ(Run("artboard " + std::to_string(700 * k) + " 400 " + std::to_string(700 * k + 600) + " 0"), "");
    ASSERT_TRUE(CutQRLayer().CreateQRCodes(kOffset, kOffset, kSize, 15));
    auto text = [&](int k, const char* letter) {
      std::string t = c.first;
      if (c.boards > 1) t[1] = static_cast<char>('1' + k);
      return c.lettered ? t + letter : t;
    };
    auto check = [&](int k) {
      SCOPED_TRACE(k);
      const auto values = FieldValues(doc->xmp);
      ASSERT_EQ(values.size(), 4u);
      _AIArt* board = QRUSC()->group->children[1]->children[k];
      // Front to back R, T, B, L.
      const char* letters[4] = {"R", "T", "B", "L"};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(values.at(letters[i]), text(k, letters[i])) << letters[i];
        const AIRealRect back = Bounds(board->children[i]->children.back());
        const auto symbol = Matrix(values.at(letters[i]));
        const int n = static_cast<int>(symbol.size());
        EXPECT_EQ(Modules(board->children[i], n, back.left + 2 * kMm, back.top - 2 * kMm, kSize / n), symbol)
            << letters[i];
      }
    };
    // The drawing leaves the last artboard's fields.
    check(c.boards - 1);
    // The export rewrites them for each artboard with the artboard count.
    for (int k = 0; k < c.boards; ++k) {
      ASSERT_TRUE(CutQRLayer().WriteQRXMPInfo(kOffset, kOffset, kSize, 15, "", k, c.boards));
      check(k);
    }
    ASSERT_EQ(Run("close"), "");
  }
}

TEST_F(QRLayer, IdentificationFieldsInThePacketAndNoRedrawWhenUnchanged) {
  doc->untitledName = "A&B <x>";
  CutQRLayer qr;
  ASSERT_TRUE(qr.CreateQRCodes(kOffset, kOffset, kSize, 15));
  EXPECT_NE(doc->xmp.find("<stRef:Value>A&amp;B &lt;x&gt;T</stRef:Value>"), std::string::npos);
  EXPECT_NE(doc->xmp.find("<cutter:IdentificationFields><rdf:Bag"), std::string::npos);
  // The packet still parses: a later property is written.
  EXPECT_TRUE(CutXMP::WriteJobName("Job"));
  EXPECT_EQ(CutXMP::ReadJobName(), "Job");
  EXPECT_NE(doc->xmp.find("<stRef:PositionId>B</stRef:PositionId>"), std::string::npos);
  const std::string packet = doc->xmp;
  const size_t art = QRUSC()->group->children[1]->children[0]->children.size();
  CutQRLayer same;
  EXPECT_FALSE(same.CreateQRCodes(kOffset, kOffset, kSize, 15));
  EXPECT_EQ(doc->xmp, packet);
  EXPECT_EQ(QRUSC()->group->children[1]->children[0]->children.size(), art);
  EXPECT_TRUE(CutQRLayer().CreateQRCodes(kOffset, kOffset, kSize, 1));
  EXPECT_EQ(QRUSC()->group->children[1]->children[0]->children.size(), 1u);
  EXPECT_EQ(doc->xmp.find("<stRef:PositionId>B</stRef:PositionId>"), std::string::npos);
}

TEST_F(QRLayer, DeletingTheQRPartWithAnEmptyUSCGroupDeletesTheLayer) {
  for (bool keep : {false, true}) {
    ASSERT_TRUE(CutQRLayer().CreateQRCodes(kOffset, kOffset, kSize, 3));
    ASSERT_NE(QRUSC(), nullptr);
    EXPECT_TRUE(CutQRLayer().DeleteQRUSCLayer(CutQRLayer::kQRPart, keep));
    EXPECT_EQ(QRUSC(), nullptr);
    // Cleared: the toolkit writes the empty value as an empty element.
    EXPECT_EQ(doc->xmp.find("<cutter:IdentificationFields/>") != std::string::npos, !keep) << doc->xmp;
    EXPECT_EQ(doc->xmp.find("<stRef:PositionId>B</stRef:PositionId>") != std::string::npos, keep);
    EXPECT_FALSE(CutQRLayer().DeleteQRUSCLayer(CutQRLayer::kQRPart, keep));
  }
  EXPECT_EQ(FirstViolation(), "");
}

TEST_F(QRLayer, DeletingTheQRPartBesideUSCMarksKeepsTheLayerLocked) {
  ASSERT_EQ(Run("artboard 0 3000 3000 0 Big"), "");
  ASSERT_TRUE(CutQRLayer().CreateUSCMarks(14.17, 34.02, CutQRLayer::kBottom));
  ASSERT_TRUE(CutQRLayer().CreateQRCodes(kOffset, kOffset, kSize, 15));
  EXPECT_TRUE(CutQRLayer().DeleteQRUSCLayer(CutQRLayer::kQRPart, false));
  _AILayer* layer = QRUSC();
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(layer->editable);
  _AIArt* codes = layer->group->children[0];
  EXPECT_EQ(codes->name, "QR Codes");
  EXPECT_TRUE(codes->children.empty());
  EXPECT_DOUBLE_EQ(Entry(codes, "QROffsetX")->real, -1);
  EXPECT_EQ(Entry(codes, "QRCorners")->integer, 0);
  EXPECT_FALSE(layer->group->children[1]->children.empty());
  EXPECT_EQ(doc->xmp.find("PositionId"), std::string::npos);
  EXPECT_EQ(FirstViolation(), "");
}

TEST_F(QRLayer, ScaleAboveOneDrawsAtATenth) {
  doc->scale = 10;
  EXPECT_EQ(CutQRLayer::ScaleFactor(), 0.1);
  ASSERT_TRUE(CutQRLayer().CreateQRCodes(kOffset, kOffset, 20, CutQRLayer::kTop));
  _AIArt* code = QRUSC()->group->children[1]->children[0]->children[0];
  AIRealRect back = Bounds(code->children.back());
  EXPECT_NEAR(back.right - back.left, 2 + 2 * 0.2 * kMm, 1e-9);
  doc->scale = 1;
  EXPECT_EQ(CutQRLayer::ScaleFactor(), 1);
}

TEST(USCGeometry, OnlyOnLargeArtboardsWithStagger) {
  const double e = kMm;
  EXPECT_TRUE(CutQRLayer::USCMarkCentres(800 * e, 3000, 0, 0, 1, 14.17, 34, 15).empty());
  const double W = 1000 * e, H = 900 * e, g = 5 * e, s = 12 * e, h = g - 5 * e;
  auto marks = CutQRLayer::USCMarkCentres(W, H, 0, 0, 1, g, s, CutQRLayer::kBottom);
  ASSERT_GE(marks.size(), 3u);
  EXPECT_NEAR(marks[0].x, W - h - 63 * e, 1e-9);
  EXPECT_NEAR(marks[0].y, g + 3 * e, 1e-9);
  // The row: S = min(1197e - h, W - 203e - h) - 63e = 734e, n = 4 (below 5), step 183.5e.
  const double S = 734 * e, step = S / 4;
  EXPECT_NEAR(marks[3].x, W - h - 63 * e - step, 1e-9);
  EXPECT_NEAR(marks[3].y, g + 3 * e + s, 1e-9);
  EXPECT_NEAR(marks[4].x, W - h - 63 * e - 2 * step, 1e-9);
  EXPECT_NEAR(marks[4].y, g + 3 * e, 1e-9);
  // Row marks 1..4 and the column's (H - 306e - h = 594e: n = 4, step 148.5e) 1..4.
  EXPECT_EQ(marks.size(), 3u + 4u + 4u);
  // At scale 10 everything shrinks by a tenth.
  auto small = CutQRLayer::USCMarkCentres(W / 10, H / 10, 0, 0, 0.1, g, s, CutQRLayer::kBottom);
  ASSERT_EQ(small.size(), marks.size());
  EXPECT_NEAR(small[3].x, marks[3].x / 10, 1e-9);
}

// Every corner block's centres, worked from the block rules in millimetres e: W = 1000e, H = 900e,
// offset g = 10e, stagger s = 4e, so h = g - 5e = 5e and Amax = 1197e - h = 1192e. The origin
// (ox, oy) = (-30, 20) puts X0 = -ox = 30 and YT - H = -oy = -20; centres below are (x, y) in e from
// (X0, YT - H). A line of span S has n = 4 marks (S / 450e is below 5) with step S / 4; the 1st and
// 3rd are shifted inward by s.
TEST(USCGeometry, EveryCornerBlockAtItsCentres) {
  using Centres = std::vector<std::pair<double, double>>;
  struct Case {
    int corners;
    double W;
    Centres centres;
  };
  const Case cases[] = {
      // Bit 1: fixed (h+63, H-g-3), (h+103, H-g-3), (g+3, H-h-63); row S = min(Amax, W-203e-h) - 103e =
      // 689e, step 172.25e, from x = 108; column S = H - 266e - h = 629e, step 157.25e, from y = 832.
      {1, 1000, {{68, 887}, {108, 887}, {13, 832},
                 {280.25, 883}, {452.5, 887}, {624.75, 883}, {797, 887},
                 {17, 674.75}, {13, 517.5}, {17, 360.25}, {13, 203}}},
      // Bit 2: fixed (W-h-63, g+3), (W-g-3, h+63), (W-g-3, h+103); row S = 792e - 63e = 729e, step
      // 182.25e, leftward from 932; column S = H - 306e - h = 589e, step 147.25e, up from 108.
      {2, 1000, {{932, 13}, {987, 68}, {987, 108},
                 {749.75, 17}, {567.5, 13}, {385.25, 17}, {203, 13},
                 {983, 255.25}, {987, 402.5}, {983, 549.75}, {987, 697}}},
      // Bit 2 on a wide artboard: the row is held to Amax, S = 1192e - 63e = 1129e, step 282.25e.
      {2, 3000, {{2932, 13}, {2987, 68}, {2987, 108},
                 {2649.75, 17}, {2367.5, 13}, {2085.25, 17}, {1803, 13},
                 {2983, 255.25}, {2987, 402.5}, {2983, 549.75}, {2987, 697}}},
      // Bit 8: fixed (h+63, g+3), (g+3, h+63), (g+3, h+103), (g+3, h+143); row S = W - 306e - h =
      // 689e from 108; column S = min(Amax, H-203e-h) - 103e = 589e, up from 108.
      {8, 1000, {{68, 13}, {13, 68}, {13, 108}, {13, 148},
                 {280.25, 17}, {452.5, 13}, {624.75, 17}, {797, 13},
                 {17, 255.25}, {13, 402.5}, {17, 549.75}, {13, 697}}},
      // Bit 4: fixed (W-h-63, H-g-3), (W-h-103, ...), (W-h-143, ...), (W-g-3, H-h-63); row S = W - 266e
      // - h = 729e leftward from 932; column S = min(Amax, H-203e-h) - 63e = 629e, down from 832.
      {4, 1000, {{932, 887}, {892, 887}, {852, 887}, {987, 832},
                 {749.75, 883}, {567.5, 887}, {385.25, 883}, {203, 887},
                 {983, 674.75}, {987, 517.5}, {983, 360.25}, {987, 203}}},
      // Bits 1 and 4: block 1 has no row; block 4's row is h shorter, S = 724e, step 181e.
      {5, 1000, {{68, 887}, {108, 887}, {13, 832},
                 {17, 674.75}, {13, 517.5}, {17, 360.25}, {13, 203},
                 {932, 887}, {892, 887}, {852, 887}, {987, 832},
                 {751, 883}, {570, 887}, {389, 883}, {208, 887},
                 {983, 674.75}, {987, 517.5}, {983, 360.25}, {987, 203}}},
      // Bits 1 and 8: block 1's column is h shorter, S = 624e, step 156e; block 8 has no column.
      {9, 1000, {{68, 887}, {108, 887}, {13, 832},
                 {280.25, 883}, {452.5, 887}, {624.75, 883}, {797, 887},
                 {17, 676}, {13, 520}, {17, 364}, {13, 208},
                 {68, 13}, {13, 68}, {13, 108}, {13, 148},
                 {280.25, 17}, {452.5, 13}, {624.75, 17}, {797, 13}}},
      // All four bits: the blocks run 2, 1, 8, 4. Block 2 has no row (bit 8) and block 1 none (bit
      // 4); block 1's column is h shorter (bit 8), block 4's row h shorter (bit 1); blocks 8 and 4
      // have no column (bits 1 and 2).
      {15, 1000, {{932, 13}, {987, 68}, {987, 108},
                  {983, 255.25}, {987, 402.5}, {983, 549.75}, {987, 697},
                  {68, 887}, {108, 887}, {13, 832},
                  {17, 676}, {13, 520}, {17, 364}, {13, 208},
                  {68, 13}, {13, 68}, {13, 108}, {13, 148},
                  {280.25, 17}, {452.5, 13}, {624.75, 17}, {797, 13},
                  {932, 887}, {892, 887}, {852, 887}, {987, 832},
                  {751, 883}, {570, 887}, {389, 883}, {208, 887}}},
  };
  const double e = kMm;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corners * 10000 + c.W);
    const auto marks = CutQRLayer::USCMarkCentres(c.W * e, 900 * e, -30, 20, 1, 10 * e, 4 * e, c.corners);
    ASSERT_EQ(marks.size(), c.centres.size());
    for (size_t k = 0; k < marks.size(); ++k) {
      EXPECT_NEAR(marks[k].x, 30 + c.centres[k].first * e, 1e-6) << k;
      EXPECT_NEAR(marks[k].y, -20 + c.centres[k].second * e, 1e-6) << k;
    }
  }
}

// A line's step is never below 120e: W = 1000e, H = 810e, offset g = 40e (h = 35e), stagger 4e,
// bit 2, with (X0, YT - H) = (30, -20) as above. The row's S = min(1162e, 762e) - 63e = 699e gives
// n = 4 and step 174.75e; the column's S = H - 306e - h = 469e gives n = 4 and S / 4 = 117.25e, so
// the step is 120e and the four marks reach 480e, past S.
TEST(USCGeometry, AStepIsAtLeast120Millimetres) {
  const double e = kMm;
  const auto marks = CutQRLayer::USCMarkCentres(1000 * e, 810 * e, -30, 20, 1, 40 * e, 4 * e, CutQRLayer::kBottom);
  const std::vector<std::pair<double, double>> expected = {
      {902, 43},      {957, 98},   {957, 138},                                // fixed
      {727.25, 47},   {552.5, 43}, {377.75, 47}, {203, 43},                   // row
      {953, 258},     {957, 378},  {953, 498},   {957, 618}};                 // column
  ASSERT_EQ(marks.size(), expected.size());
  for (size_t k = 0; k < marks.size(); ++k) {
    EXPECT_NEAR(marks[k].x, 30 + expected[k].first * e, 1e-6) << k;
    EXPECT_NEAR(marks[k].y, -20 + expected[k].second * e, 1e-6) << k;
  }
}

// What making and deleting the layer answer: making is true when the layer is there afterwards
// (made now or before); deleting is true when a group was disposed of or the layer deleted.
TEST_F(QRLayer, MakingAndDeletingTheLayerAnswerWhetherTheyDidSo) {
  ASSERT_EQ(Run("artboard 0 3000 3000 0 Big"), "");
  EXPECT_FALSE(CutQRLayer().DeleteQRUSCLayer(CutQRLayer::kQRPart | CutQRLayer::kUSCPart, false));
  EXPECT_TRUE(CutQRLayer().CreateQRUSCLayer());
  ASSERT_NE(QRUSC(), nullptr);
  EXPECT_FALSE(QRUSC()->editable);
  EXPECT_TRUE(CutQRLayer().CreateQRUSCLayer());  // already there: nothing more is made
  size_t titled = 0;
  for (_AILayer* layer : doc->layers) titled += layer->title == CutQRLayer::kLayerTitle;
  EXPECT_EQ(titled, 1u);
  // No part asked, but both groups empty: the layer goes.
  EXPECT_TRUE(CutQRLayer().DeleteQRUSCLayer(0, false));
  EXPECT_EQ(QRUSC(), nullptr);

  struct Case {
    int parts;
    bool answer, layerStays;
  };
  const Case cases[] = {
      {0, false, true},                                            // nothing disposed, nothing empty
      {CutQRLayer::kUSCPart, true, true},                          // the marks go, the codes stay
      {CutQRLayer::kQRPart, true, true},                           // the codes go, the marks stay
      {CutQRLayer::kQRPart | CutQRLayer::kUSCPart, true, false},   // both go, and the layer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts);
    ASSERT_TRUE(CutQRLayer().CreateQRCodes(kOffset, kOffset, kSize, CutQRLayer::kTop));
    ASSERT_TRUE(CutQRLayer().CreateUSCMarks(14.17, 34.02, CutQRLayer::kBottom));
    EXPECT_EQ(CutQRLayer().DeleteQRUSCLayer(c.parts, false), c.answer);
    EXPECT_EQ(QRUSC() != nullptr, c.layerStays);
    if (QRUSC()) {
      EXPECT_FALSE(QRUSC()->editable);
      ASSERT_TRUE(CutQRLayer().DeleteQRUSCLayer(CutQRLayer::kQRPart | CutQRLayer::kUSCPart, false));
    }
  }
  EXPECT_EQ(FirstViolation(), "");
}

TEST_F(QRLayer, USCMarksDrawnAsRegmarkCircles) {
  const double e = kMm;
  ASSERT_EQ(Run("artboard 0 3000 3000 0 Big"), "");
  ASSERT_TRUE(CutQRLayer().CreateUSCMarks(5 * e, 12 * e, CutQRLayer::kTop));
  _AIArt* usc = QRUSC()->group->children[0];
  EXPECT_EQ(Entry(usc, "USCCorners")->integer, 1);
  ASSERT_EQ(usc->children.size(), 2u);
  EXPECT_TRUE(usc->children[0]->children.empty());  // 600 x 400 is too small
  _AIArt* big = Child(usc, "Big");
  ASSERT_NE(big, nullptr);
  auto centres = CutQRLayer::USCMarkCentres(3000, 3000, doc->rulerOrigin.h, doc->rulerOrigin.v, 1, 5 * e, 12 * e,
                                            CutQRLayer::kTop);
  ASSERT_EQ(big->children.size(), centres.size());
  const _AIArt* mark = big->children.back();  // the first drawn
  EXPECT_EQ(mark->name, "USC Mark");
  AIRealRect r = Bounds(mark);
  EXPECT_NEAR(r.right - r.left, 6 * e, 1e-9);
  EXPECT_NEAR((r.left + r.right) / 2, centres[0].x, 1e-9);
  // From the rightmost point counter-clockwise, smooth, handles 0.552266 of the radius.
  ASSERT_EQ(mark->segments.size(), 4u);
  EXPECT_TRUE(mark->closed);
  EXPECT_NEAR(mark->segments[0].p.h, centres[0].x + 3 * e, 1e-9);
  EXPECT_NEAR(mark->segments[1].p.v, centres[0].y + 3 * e, 1e-9);
  EXPECT_NEAR(mark->segments[0].out.v - mark->segments[0].p.v, 0.552266001701355 * 3 * e, 1e-9);
  EXPECT_FALSE(mark->segments[0].corner);
  EXPECT_EQ(mark->style.fill.color.kind, kCustomColor);
  EXPECT_EQ(mark->style.fill.color.c.c.color->name, "Regmark");
  EXPECT_EQ(mark->style.fill.color.c.c.tint, 0);
  EXPECT_TRUE(mark->style.fill.overprint);
  EXPECT_FALSE(mark->style.strokePaint);
  // One "Regmark" for every mark: a spot colour of black only.
  int regmarks = 0;
  for (const _AICustomColor* colour : doc->customColors)
    if (colour->name == "Regmark") {
      ++regmarks;
      EXPECT_EQ(colour->definition.kind, kCustomFourColor);
      EXPECT_EQ(colour->definition.c.f.black, 1);
      EXPECT_EQ(colour->definition.c.f.cyan, 0);
      EXPECT_TRUE(colour->definition.flag & kCustomSpotColor);
    }
  EXPECT_EQ(regmarks, 1);
  for (const _AIArt* other : big->children) EXPECT_EQ(other->style.fill.color.c.c.color, mark->style.fill.color.c.c.color);
  EXPECT_FALSE(QRUSC()->editable);
  EXPECT_FALSE(CutQRLayer().CreateUSCMarks(5 * e, 12 * e, CutQRLayer::kTop));
  EXPECT_EQ(FirstViolation(), "");
}

TEST_F(QRLayer, FitsEachArtboardButAnOversizedOneAndGivesTheViewBack) {
  const double e = kMm;
  // Oversized (above 12000 mm times 0.1) takes a large canvas document.
  doc->scale = 10;
  ASSERT_EQ(Run("artboard 0 5000 5000 0 Huge"), "");
  doc->view->center = {12, 34};
  doc->view->zoom = 0.5;
  ASSERT_TRUE(CutQRLayer().CreateUSCMarks(5 * e, 12 * e, 15));
  std::vector<std::string> fits;
  for (const std::string& entry : host.CallLog())
    if (entry.rfind("fitin", 0) == 0) fits.push_back(entry);
  EXPECT_EQ(fits, std::vector<std::string>{"fitin Artboard 1"});
  EXPECT_EQ(doc->view->center.h, 12);
  EXPECT_EQ(doc->view->center.v, 34);
  EXPECT_EQ(doc->view->zoom, 0.5);
  EXPECT_FALSE(Child(QRUSC()->group->children[0], "Huge")->children.empty());
  EXPECT_EQ(FirstViolation(), "");
}

}  // namespace
