// The picture index and the bundle's pictures read through the host's data filters.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Qel_AIUtilities.h"
#include "Qel_PictureIndex.h"
#include "UtilitiesFixture.h"
#include "kerbix/PluginReference.h"

namespace {

using Map = Qel_PictureIndex::Map;

// One line grammar case: the index text, the whole map it must give, and a label printed when the
// two differ.
struct IndexCase {
  const char* what;
  // A std::string keeps its length, which the zero-byte case needs: it passes 17 bytes, the 12 of
  // the line, the zero and "tail". A plain C string would end at the zero and the case would prove
  // nothing.
  std::string text;
  Map expected;
};

// The longest name that is accepted; one more 'n' gives the first that is skipped. It has to stand
// above the table, which copies it while both are being initialised in order of definition.
const std::string k126(126, 'n');

const IndexCase kIndexCases[] = {
    {"an entry and its double-resolution picture", "100.png a.png", {{100, "png/a.png"}, {4100, "png/a@2x.png"}}},
    {"the folder is the part after the last dot", "102.png icons.v2.png",
     {{102, "png/icons.v2.png"}, {4102, "png/icons.v2@2x.png"}}},
    {"a name without extension stands alone", "101.tif readme", {{101, "readme"}, {4101, "readme@2x"}}},
    {"any type but xml is accepted", "24000.svg cross.svg", {{24000, "svg/cross.svg"}, {28000, "svg/cross@2x.svg"}}},
    {"xml lines add nothing", "103.xml layout.xml", {}},
    {"every line end", "1.png a.png\r2.png b.png\n3.png c.png\r\n4.png d.png\n\r5.png e.png\r\r\n\n",
     {{1, "png/a.png"}, {2, "png/b.png"}, {3, "png/c.png"}, {4, "png/d.png"}, {5, "png/e.png"},
      {4001, "png/a@2x.png"}, {4002, "png/b@2x.png"}, {4003, "png/c@2x.png"}, {4004, "png/d@2x.png"},
      {4005, "png/e@2x.png"}}},
    {"blanks before the id and the type", "\n\n  6.\tpng  f.png", {{6, "png/f.png"}, {4006, "png/f@2x.png"}}},
    {"what follows the name is ignored", "13.png a.png more words", {{13, "png/a.png"}, {4013, "png/a@2x.png"}}},
    {"a name of 126 characters", "14.png " + k126, {{14, k126}, {4014, k126 + "@2x"}}},
    {"a name of 127 characters is skipped", "15.png " + k126 + "n", {}},
    {"a type of 9 characters", "16.abcdefghi a.png", {{16, "png/a.png"}, {4016, "png/a@2x.png"}}},
    {"a type of 10 characters is skipped", "17.abcdefghij a.png", {}},
    {"later lines win", "7.png a.png\n7.png b.png\n4007.png c.png",
     {{7, "png/b.png"}, {4007, "png/c.png"}, {8007, "png/c@2x.png"}}},
    {"malformed lines are skipped, the rest stays",
     "x.png a.png\n8png a.png\n8.png\n8. \n9 .png a.png\n.png a.png\n10.png ok.png",
     {{10, "png/ok.png"}, {4010, "png/ok@2x.png"}}},
    {"a name climbing out of the resources is skipped", "11.png ../../x.png\n12.png png/../x.png\n18.png ..", {}},
    {"two dots inside a name are no step up", "19.png a..png", {{19, "png/a..png"}, {4019, "png/a.@2x.png"}}},
    {"negative ids", "-5.png n.png", {{-5, "png/n.png"}, {3995, "png/n@2x.png"}}},
    {"ids beyond 32 bits are skipped", "99999999999.png a.png\n-2147483649.png b.png", {}},
    {"no double-resolution entry past the largest id", "2147483647.png a.png", {{2147483647, "png/a.png"}}},
    {"a zero byte ends the line", std::string("20.png a.png\0tail", 17), {{20, "png/a.png"}, {4020, "png/a@2x.png"}}},
};

TEST(PictureIndex, LineGrammar) {
  for (const IndexCase& c : kIndexCases) {
    // A new map for each case, since Parse fills the one it is given and earlier entries must not
    // reach the comparison.
    Map map;
    Qel_PictureIndex::Parse(c.text, map);
    EXPECT_EQ(map, c.expected) << c.what;
  }
}

// These tests judge loading by the host's call log as well as by the results, so Reads and Closed
// depend on the exact wording of the log's data-filter entries.
class Pictures : public UtilitiesTest {
 protected:
  // A picture of n bytes (a repeating pattern) at the path below the resources.
  std::string Picture(const std::string& relative, size_t n) {
    std::string bytes(n, '\0');
    // The pattern repeats after 23 bytes, which does not divide the chunk size: 16384 is 712 * 23
    // + 8, so the second chunk starts with 'i'. A chunk stored twice or at the wrong offset
    // therefore changes the contents.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    Write(relative, bytes);
    return bytes;
  }
  // Gives the reads of the whole log so far. To look at a single load, note the size before it and
  // compare only what was added.
  std::vector<std::string> Reads() const {
    std::vector<std::string> reads;
    for (const std::string& entry : host.CallLog())
      if (entry.rfind("data-filter read", 0) == 0) reads.push_back(entry);
    return reads;
  }
  // True when the log holds a close of exactly this path, at whatever time it happened.
  bool Closed(const std::string& relative) const {
    const auto& log = host.CallLog();
    return std::find(log.begin(), log.end(), "data-filter close " + resources + "/" + relative) != log.end();
  }
};

// Each read asks for 16384 bytes and the first that gives fewer ends the loop. A picture of
// exactly 16384 bytes thus needs a second read that gives 0, and 40000 bytes arrive as 16384 +
// 16384 + 7232.
TEST_F(Pictures, ReadsInChunksUntilAShortRead) {
  struct Case {
    size_t size;
    std::vector<std::string> reads;
  };
  const Case cases[] = {
      {10, {"data-filter read 16384 -> 10"}},
      {16384, {"data-filter read 16384 -> 16384", "data-filter read 16384 -> 0"}},
      {16385, {"data-filter read 16384 -> 16384", "data-filter read 16384 -> 1"}},
      {40000, {"data-filter read 16384 -> 16384", "data-filter read 16384 -> 16384", "data-filter read 16384 -> 7232"}},
  };
  std::string index;
  // The sizes give the distinct ids 16010, 16384, 16385 and 16000. The load below repeats this
  // formula, so both have to change together.
  for (const Case& c : cases) index += std::to_string(16000 + c.size % 1000) + ".png p" + std::to_string(c.size) + ".png\n";
  WriteIndex(index);
  std::vector<std::string> contents;
  for (const Case& c : cases) contents.push_back(Picture("png/p" + std::to_string(c.size) + ".png", c.size));
  Start();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    size_t before = Reads().size();
    char* data = nullptr;
    size_t n = Qel_AIUtilities::LoadPNGResource(host.Plugin().Ref(), static_cast<int32_t>(16000 + c.size % 1000), &data);
    // Fatal, like the null check after it, because the string below is built from exactly these n
    // bytes.
    ASSERT_EQ(n, c.size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, n), contents[i]);
    // The caller owns the loaded bytes and gives them back with free.
    std::free(data);
    std::vector<std::string> reads = Reads();
    EXPECT_EQ(std::vector<std::string>(reads.begin() + static_cast<std::ptrdiff_t>(before), reads.end()), c.reads)
        << c.size;
    EXPECT_TRUE(Closed("png/p" + std::to_string(c.size) + ".png"));
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Pictures, CheckingOpensAndClosesWithoutReading) {
  WriteIndex("16100.png icon.png\n16101.png missing.png\n");
  Picture("png/icon.png", 100);
  Start();
  // Pointing the variable at itself gives it a value that is neither null nor a loaded picture, so
  // the null seen further down must have been written by the call.
  char* data = reinterpret_cast<char*>(&data);
  // A null destination asks only whether the picture is there: the answer is 1, not the file's 100
  // bytes.
  EXPECT_EQ(Qel_AIUtilities::LoadOrCheckPNGResource(host.Plugin().Ref(), 16100, nullptr), 1u);
  EXPECT_TRUE(Qel_AIUtilities::HasPNGResource(host.Plugin().Ref(), 16100));
  EXPECT_TRUE(Reads().empty());
  EXPECT_TRUE(Closed("png/icon.png"));
  // In the index but no file; not in the index at all.
  EXPECT_EQ(Qel_AIUtilities::LoadOrCheckPNGResource(host.Plugin().Ref(), 16101, &data), 0u);
  EXPECT_EQ(data, nullptr);
  EXPECT_FALSE(Qel_AIUtilities::HasPNGResource(host.Plugin().Ref(), 16102));
  EXPECT_EQ(host.Violations(), 0);
}

// A file of zero bytes gives the same answer as a missing one, size 0 and a null pointer, so
// callers have one failure to handle.
TEST_F(Pictures, AnEmptyPictureIsNoPicture) {
  WriteIndex("16100.png empty.png\n");
  Picture("png/empty.png", 0);
  Start();
  char* data = nullptr;
  EXPECT_EQ(Qel_AIUtilities::LoadPNGResource(host.Plugin().Ref(), 16100, &data), 0u);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

// Id 20100 is not in the index text; parsing derives it from 16100. The sizes 5 and 20 tell which
// of the two files was loaded.
TEST_F(Pictures, DoubleResolutionPicturesComeFromTheirOwnFiles) {
  WriteIndex("16100.png icon.png\n");
  Picture("png/icon.png", 5);
  std::string big = Picture("png/icon@2x.png", 20);
  Start();
  char* data = nullptr;
  ASSERT_EQ(Qel_AIUtilities::LoadPNGResource(host.Plugin().Ref(), 20100, &data), 20u);
  EXPECT_EQ(std::string(data, 20), big);
  std::free(data);
}

// A base id stands for the pair at +1000 and +2000, so 16201 needs 17201 and 18201. 16203 lacks a
// file and 16204 an index entry. For 2147483000 the sum 2147484000 would not fit in 32 bits, and
// the answer has to be no.
TEST_F(Pictures, DualPicturesNeedBothVariantsInTheIndexAndOnDisk) {
  WriteIndex("17201.png round_light.png\n18201.png round_dark.png\n17203.png cross_light.png\n"
             "18203.png cross_dark.png\n17204.png only_light.png\n");
  Picture("png/round_light.png", 8);
  Picture("png/round_dark.png", 8);
  Picture("png/cross_light.png", 8);  // the dark one is listed but missing
  Picture("png/only_light.png", 8);
  Start();
  EXPECT_TRUE(Qel_AIUtilities::HasDualPNGResource(host.Plugin().Ref(), 16201));
  EXPECT_FALSE(Qel_AIUtilities::HasDualPNGResource(host.Plugin().Ref(), 16203));
  EXPECT_FALSE(Qel_AIUtilities::HasDualPNGResource(host.Plugin().Ref(), 16204));
  EXPECT_FALSE(Qel_AIUtilities::HasDualPNGResource(host.Plugin().Ref(), 2147483000));
  EXPECT_EQ(host.Violations(), 0);
}

// The first lookup settles the index for good, even when there is no file to read. The picture
// exists throughout, so only the index can be the reason for both answers.
TEST_F(Pictures, AMissingIndexIsNotReadAgain) {
  Picture("png/icon.png", 8);
  Start();
  EXPECT_FALSE(Qel_AIUtilities::HasPNGResource(host.Plugin().Ref(), 16100));
  WriteIndex("16100.png icon.png\n");
  EXPECT_FALSE(Qel_AIUtilities::HasPNGResource(host.Plugin().Ref(), 16100));
}

TEST_F(Pictures, AnEntryClimbingOutOfTheResourcesIsNotOpened) {
  // Resources/png/../../secret.png would be Contents/secret.png.
  WriteIndex("16300.png ../../secret.png\n16301.png fine.png\n");
  // The file really exists, so a "no" below comes from the refused entry and not from a missing
  // file.
  Write("../secret.png", "secret");
  Picture("png/fine.png", 4);
  Start();
  EXPECT_FALSE(Qel_AIUtilities::HasPNGResource(host.Plugin().Ref(), 16300));
  // Refusing one line must not cost the line after it.
  EXPECT_TRUE(Qel_AIUtilities::HasPNGResource(host.Plugin().Ref(), 16301));
  for (const std::string& entry : host.CallLog()) EXPECT_EQ(entry.find("secret"), std::string::npos) << entry;
}

// A heap whose growth fails after a number of blocks, keeping count of what is held.
int gGrowthsLeft = 0;
// Blocks handed out and not yet released; it has to be back at 0 when a load has failed.
int gHeld = 0;

// Works like realloc: a null block starts a new one, which is counted, while growing an existing
// block leaves the count alone. On failure the old block stays valid and still has to be released
// by the caller.
void* FailingGrow(void* block, size_t size) {
  // The count is tested before it drops: with 1 left the first call passes and every later one
  // fails.
  if (gGrowthsLeft-- <= 0) return nullptr;
  if (!block) ++gHeld;
  return std::realloc(block, size);
}

void CountingRelease(void* block) {
  if (block) --gHeld;
  std::free(block);
}

TEST_F(Pictures, AFailedGrowthFreesWhatWasRead) {
  WriteIndex("16100.png big.png\n");
  Picture("png/big.png", 40000);
  Start();
  // The heap stays in force for later loads until it is set again. The checks up to the reset are
  // non-fatal, so a failing one cannot skip it.
  Qel_AIUtilities::SetPictureHeap(FailingGrow, CountingRelease);
  gGrowthsLeft = 1;  // the first chunk fits, the second growth fails
  char* data = reinterpret_cast<char*>(&data);
  EXPECT_EQ(Qel_AIUtilities::LoadPNGResource(host.Plugin().Ref(), 16100, &data), 0u);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(gHeld, 0);
  EXPECT_TRUE(Closed("png/big.png"));
  // Two nulls bring back the usual heap, whose blocks can go to free as below. The same picture
  // then loads whole, so the failed attempt left nothing behind that hinders a second one.
  Qel_AIUtilities::SetPictureHeap(nullptr, nullptr);
  EXPECT_EQ(Qel_AIUtilities::LoadPNGResource(host.Plugin().Ref(), 16100, &data), 40000u);
  std::free(data);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace

namespace {

// Width and height of a PNG file; false when it is no PNG.
bool PNGSize(const std::string& path, uint32_t* width, uint32_t* height) {
  std::ifstream in(path, std::ios::binary);
  // Enough for the 8-byte signature, the first chunk's length and its "IHDR" tag at 12, the width
  // at 16 and the height at 20.
  unsigned char head[24] = {};
  // A file shorter than 24 bytes fails here, before anything is compared.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  // PNG numbers have their highest byte first: 00 00 01 00 is 256. Each byte is widened to
  // unsigned before the shift, as a promoted int would overflow for a first byte of 0x80 or more.
  auto be = [&](int at) { return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3]; };
  *width = be(16);
  *height = be(20);
  return true;
}

TEST(ShippedPictures, EveryEntryIsAPictureAtBothResolutionsAndThemePairsAreWhole) {
  // A built bundle's: the index comes from resources/, the pictures are drawn by the build.
  const std::string resources = std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin/Contents/Resources/";
  std::ifstream in(resources + "txt/IDToFile.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Map index;
  Qel_PictureIndex::Parse(text, index);
  // With an empty index the loop below would pass without checking anything.
  ASSERT_FALSE(index.empty());
  for (const auto& [id, path] : index) {
    if (id >= 20000) continue;  // the double-resolution entries, checked with their pictures
    uint32_t w = 0, h = 0, w2 = 0, h2 = 0;
    ASSERT_TRUE(PNGSize(resources + path, &w, &h)) << id << " " << path;
    ASSERT_TRUE(PNGSize(resources + index.at(id + 4000), &w2, &h2)) << id + 4000;
    EXPECT_EQ(w2, 2 * w) << path;
    EXPECT_EQ(h2, 2 * h) << path;
    if (id >= 17000 && id < 19000) {
      // Either half of a pair leads to the same base: 17201 and 18201 both give 16201, and both
      // ids must then be listed.
      int32_t base = 16000 + id % 1000;
      EXPECT_TRUE(index.count(base + 1000) && index.count(base + 2000)) << "both themes of " << base;
    }
  }
}

}  // namespace
