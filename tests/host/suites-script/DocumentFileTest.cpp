// The .sdoc reader and writer against hostile files and documents: deep nesting, symbols shown
// inside themselves, paths and numbers beyond what the format holds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AddressLimit.h"
#include "FileText.h"
#include "FixtureDocument.h"
#include "JsonText.h"
#include "kerbix/Dictionaries.h"
#include "kerbix/DocumentFile.h"
#include "kerbix/DocumentLimits.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"

namespace {

using namespace kerbix_host;
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

using fixture::ReadFileText;
using fixture::WriteFileText;

class DocumentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kerbix-sdoc-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Opens text as a file and expects the refusal to say why; nothing stays open.
  void ExpectRefused(const std::string& text, const std::string& why) {
    WriteFileText(dir / "bad.sdoc", text);
    std::string error;
    EXPECT_EQ(host.Docs().Open((dir / "bad.sdoc").string(), &error), nullptr);
    EXPECT_NE(error.find("is not a document file: "), std::string::npos) << error;
    EXPECT_NE(error.find(why), std::string::npos) << error;
    EXPECT_TRUE(host.Docs().All().empty());
  }

  // The containers fixture saved, closed and handed back as JSON to edit.
  json SavedContainers() {
    _AIDocument* doc = fixture::MakeContainers(host);
    json j = DocumentToJson(*doc);
    host.Docs().Close(doc);
    return j;
  }

  Host host;
  fs::path dir;
};

TEST_F(DocumentFile, NestingBeyondTheLimitIsRefusedWhileParsing) {
  const std::string head = "{\"format\": \"kerbix-sdoc\", \"version\": 1, \"xmp\": ";
  for (size_t depth : {size_t{90000}, kMaxDocumentJsonDepth}) {
    SCOPED_TRACE(depth);
    ExpectRefused(head + std::string(depth, '[') + std::string(depth, ']') + "}", "nested too deep");
  }
  // Brackets inside texts are no nesting: a title of ten thousand opening brackets opens.
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  doc->layers.front()->title = std::string(10000, '[') + "\\\"{";
  const std::string text = DocumentText(*doc);
  host.Docs().Close(doc);
  WriteFileText(dir / "brackets.sdoc", text);
  std::string error;
  doc = host.Docs().Open((dir / "brackets.sdoc").string(), &error);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_EQ(DocumentText(*doc), text);
}

TEST_F(DocumentFile, TheLeastAndTheMostScaleOpen) {
  for (double scale : {kMinDocumentScale, 1.0, kMaxDocumentScale}) {
    SCOPED_TRACE(scale);
    json j = SavedContainers();
    j["scale"] = scale;
    WriteFileText(dir / "scaled.sdoc", j.dump());
    std::string error;
    _AIDocument* doc = host.Docs().Open((dir / "scaled.sdoc").string(), &error);
    ASSERT_NE(doc, nullptr) << error;
    EXPECT_EQ(doc->scale, scale);
    host.Docs().Close(doc);
  }
}

TEST_F(DocumentFile, TheDeepestDocumentTheWriterAllowsOpensAgainAndOneLevelMoreIsNotSaved) {
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  _AIArt* inner = doc->layers.front()->group;
  for (int i = 0; i < kMaxDocumentDepth; ++i) inner = fixture::Add(inner, kGroupArt, "G" + std::to_string(i));
  inner->dictionary = NewDictionary(doc, true);
  _AIDictionary* dict = inner->dictionary;
  for (int i = 0; i < kMaxDocumentDepth; ++i) {
    DictValue v;
    v.type = kDictType;
    v.dictionary = NewDictionary(doc, true);
    dict->entries["d"] = v;
    dict = v.dictionary;
  }
  const fs::path file = dir / "deep.sdoc";
  std::string error;
  ASSERT_TRUE(host.Docs().SaveAs(doc, file.string(), &error)) << error;
  const std::string saved = ReadFileText(file);
  host.Docs().Close(doc);
  doc = host.Docs().Open(file.string(), &error);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_EQ(DocumentText(*doc), saved);

  fixture::Add(fixture::Find(doc, "G" + std::to_string(kMaxDocumentDepth - 1)), kGroupArt, "TooDeep");
  EXPECT_FALSE(host.Docs().Save(doc, &error));
  EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
  EXPECT_EQ(ReadFileText(file), saved);
}

TEST_F(DocumentFile, SymbolsShownInsideThemselvesAreRefused) {
  const json saved = SavedContainers();
  ASSERT_TRUE(saved["patterns"][0]["symbol"].get<bool>());
  const json instanceOf0 = {{"type", kSymbolArt}, {"name", "Loop"}, {"symbol", 0}};
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
  } cases[] = {
      {"a symbol holding an instance of itself",
       [&](json& j) { j["patterns"][0]["art"]["children"].push_back(instanceOf0); }},
      {"one deep inside its own art",
       [&](json& j) {
         j["patterns"][0]["art"]["children"].push_back(
             {{"type", kGroupArt}, {"children", {{{"type", kGroupArt}, {"children", {instanceOf0}}}}}});
       }},
      {"two symbols instancing each other",
       [&](json& j) {
         json other = j["patterns"][0];
         other["name"] = "Other";
         other["art"]["children"] = {instanceOf0};
         j["patterns"].push_back(other);
         j["patterns"][0]["art"]["children"].push_back(
             {{"type", kSymbolArt}, {"symbol", j["patterns"].size() - 1}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json j = saved;
    c.edit(j);
    ExpectRefused(j.dump(), "holds an instance of the symbol itself");
  }
  // A symbol instancing another one is no cycle.
  json chain = saved;
  json other = chain["patterns"][0];
  other["name"] = "Outer";
  other["art"]["children"] = {instanceOf0};
  chain["patterns"].push_back(other);
  WriteFileText(dir / "chain.sdoc", chain.dump());
  std::string error;
  EXPECT_NE(host.Docs().Open((dir / "chain.sdoc").string(), &error), nullptr) << error;
}

TEST_F(DocumentFile, NumbersOutOfRangeAreRefusedBeforeTheyAreConverted) {
  const json saved = SavedContainers();
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* why;
  } cases[] = {
      {"a registration colour of 1e308", [](json& j) { j["registration"] = 1e308; }, "out of range"},
      {"an art type of 1e300", [](json& j) { j["layers"][0]["art"][0]["type"] = 1e300; }, "out of range"},
      {"an art type of -1e300", [](json& j) { j["layers"][0]["art"][0]["type"] = -1e300; }, "out of range"},
      {"a ruler unit beyond 16 bits", [](json& j) { j["rulerUnits"] = 40000; }, "out of range"},
      {"a current layer beyond 32 bits", [](json& j) { j["currentLayer"] = 4294967296; }, "out of range"},
      {"an unsigned version", [](json& j) { j["version"] = 18446744073709551615ull; }, "out of range"},
      {"a fractional colour model", [](json& j) { j["colorModel"] = 1.5; }, "out of range"},
      {"a NaN from the text", [](json& j) { j["scale"] = "nan"; }, "a number is expected"},
      {"a scale next to 0", [](json& j) { j["scale"] = 1e-310; }, "the scale must be from 0.001 to 1000"},
      {"a scale of 0", [](json& j) { j["scale"] = 0; }, "the scale must be from 0.001 to 1000"},
      {"a scale just below the least", [](json& j) { j["scale"] = 0.000999; }, "the scale must be from"},
      {"a scale just above the most", [](json& j) { j["scale"] = 1000.001; }, "the scale must be from"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json j = saved;
    c.edit(j);
    ExpectRefused(j.dump(), c.why);
  }
  // JSON text may spell numbers no double holds; the parser refuses them.
  std::string huge = saved.dump();
  const std::string scale = "\"scale\":1.0";
  ASSERT_NE(huge.find(scale), std::string::npos);
  huge.replace(huge.find(scale), scale.size(), "\"scale\":1e999");
  ExpectRefused(huge, "number overflow");
}

// A save writes the text as it is made, a piece at a time: a document of many pieces is the file
// of its whole text, and opens as the same document.
TEST_F(DocumentFile, ALargeDocumentIsSavedAsItsWholeText) {
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  for (int i = 0; i < 10000; ++i)
    fixture::AddRect(doc->layers.front()->group, "R" + std::to_string(i), i % 90, 10 + i % 90, 10 + i % 90, i % 90);
  const std::string text = DocumentText(*doc);
  ASSERT_GT(text.size(), size_t{8} << 20);
  const fs::path file = dir / "large.sdoc";
  std::string error;
  ASSERT_TRUE(host.Docs().SaveAs(doc, file.string(), &error)) << error;
  EXPECT_TRUE(ReadFileText(file) == text);
  host.Docs().Close(doc);
  doc = host.Docs().Open(file.string(), &error);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_TRUE(DocumentText(*doc) == text);
  EXPECT_EQ(fixture::Find(doc, "R9999")->segments.size(), size_t{4});
}

// Where the address space left holds the document's records but not its text parsed whole (the
// text, the parser's tape and the values, many times the file), the document is read a piece at a
// time and opens all the same.
TEST_F(DocumentFile, ADocumentOpensWhereMemoryDoesNotHoldItParsedWhole) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps terabytes of address space for itself";
#endif
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  for (int i = 0; i < 10000; ++i)
    fixture::AddRect(doc->layers.front()->group, "R" + std::to_string(i), i % 90, 10 + i % 90, 10 + i % 90, i % 90);
  const fs::path file = dir / "large.sdoc";
  std::string error;
  ASSERT_TRUE(host.Docs().SaveAs(doc, file.string(), &error)) << error;
  host.Docs().Close(doc);
  host.CollectDisposed();
  const std::string text = ReadFileText(file);
  address_limit::Hold limit(4 * text.size());
  ASSERT_TRUE(limit.Held());
  doc = host.Docs().Open(file.string(), &error);
  limit.End();
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_TRUE(DocumentText(*doc) == text);
}

TEST_F(DocumentFile, WhatTheReaderWouldRefuseIsNeverWritten) {
  struct Case {
    const char* what;
    std::function<void(_AIDocument*)> edit;
    const char* why;
  } cases[] = {
      {"a path of one segment too many",
       [](_AIDocument* doc) {
         _AIArt* path = fixture::AddPath(doc->layers.front()->group, "Long", {}, false);
         path->segments.assign(kMaxPathSegments + 1, AIPathSegment{{1, 2}, {1, 2}, {1, 2}, true});
       },
       "more than 32767 segments"},
      {"an infinite coordinate",
       [](_AIDocument* doc) {
         fixture::AddRect(doc->layers.front()->group, "Far", 0, 10, 10, 0)->segments[1].p.h = INFINITY;
       },
       "not finite"},
      {"an infinite coordinate behind megabytes of art, written to the file before it is met",
       [](_AIDocument* doc) {
         for (int i = 0; i < 10000; ++i) fixture::AddRect(doc->layers.front()->group, "", 0, 10, 10, 0);
         fixture::AddRect(doc->layers.front()->group, "Far", 0, 10, 10, 0)->segments[1].p.h = INFINITY;
       },
       "not finite"},
      {"a scale that is not a number", [](_AIDocument* doc) { doc->scale = NAN; }, "not finite"},
      {"a scale next to 0", [](_AIDocument* doc) { doc->scale = 1e-310; }, "the scale must be from 0.001 to 1000"},
      {"a scale beyond the most", [](_AIDocument* doc) { doc->scale = 1e4; }, "the scale must be from"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
    const fs::path file = dir / "kept.sdoc";
    std::string error;
    ASSERT_TRUE(host.Docs().SaveAs(doc, file.string(), &error)) << error;
    const std::string before = ReadFileText(file);
    c.edit(doc);
    EXPECT_FALSE(host.Docs().Save(doc, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(ReadFileText(file), before);
    // Nothing of the refused text is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"kept.sdoc"});
    host.Docs().Close(doc);
  }
  // The longest path the format holds is written and read back.
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  _AIArt* path = fixture::AddPath(doc->layers.front()->group, "Longest", {}, false);
  path->segments.assign(kMaxPathSegments, AIPathSegment{{1, 2}, {1, 2}, {1, 2}, true});
  std::string error;
  ASSERT_TRUE(host.Docs().SaveAs(doc, (dir / "longest.sdoc").string(), &error)) << error;
  host.Docs().Close(doc);
  doc = host.Docs().Open((dir / "longest.sdoc").string(), &error);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_EQ(fixture::Find(doc, "Longest")->segments.size(), static_cast<size_t>(kMaxPathSegments));
}

}  // namespace

namespace {

using namespace kerbix_host;

// What opening a file gives: its document as it would be written again, or the reason it is
// refused.
std::string Outcome(Host& host, const fs::path& file, const std::string& text) {
  WriteFileText(file, text);
  std::string error;
  _AIDocument* doc = host.Docs().Open(file.string(), &error);
  if (!doc) {
    const std::string marker = "is not a document file: ";
    const size_t at = error.find(marker);
    return "refused: " + (at == std::string::npos ? error : error.substr(at + marker.size()));
  }
  std::string written = DocumentText(*doc);
  host.Docs().Close(doc);
  return written;
}

// What opening gives when the file holds the text as the library reads it, its "layers" member
// first: a document in that order is read from its whole JSON tree.
std::string OutcomeAsTheLibraryReadsIt(Host& host, const fs::path& file, const std::string& text) {
  json parsed;
  try {
    parsed = json::parse(text);
  } catch (const json::exception& e) {
    return std::string("refused: not JSON: ") + e.what();
  }
  if (!parsed.is_object() || !parsed.contains("layers")) return Outcome(host, file, parsed.dump());
  json reordered = {{"layers", parsed.at("layers")}};
  for (auto it = parsed.begin(); it != parsed.end(); ++it)
    if (it.key() != "layers") reordered[it.key()] = it.value();
  return Outcome(host, file, reordered.dump());
}

}  // namespace

// A document in the writer's order is read while it is parsed; any other order, repeated keys and
// keys spelled with escapes are read from the whole text. Either way a text opens as the library
// reads it, or is refused for the same reason.
TEST_F(DocumentFile, ADocumentOpensAsTheLibraryReadsItWhateverTheOrderOfItsMembers) {
  json saved = SavedContainers();
  json second = saved["layers"][0];
  second["title"] = "M";
  saved["layers"].push_back(second);
  saved["currentLayer"] = 1;
  const std::string plain = saved.dump();
  // A member "zzz" put last in a layer or the document, to be spelled as another key in the text.
  auto withLast = [&](const std::function<void(json&)> edit, const std::string& spelled) {
    json j = saved;
    edit(j);
    std::string text = j.dump();
    const size_t at = text.find("\"zzz\":0");
    text.replace(at, 7, spelled);
    return text;
  };
  auto edited = [&](const std::function<void(json&)> edit) {
    json j = saved;
    edit(j);
    return j.dump();
  };
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"as written", plain},
      {"a layer's art before its title",
       edited([](json& j) {
         json layer = {{"art", j["layers"][1]["art"]}};
         for (auto it = j["layers"][1].begin(); it != j["layers"][1].end(); ++it)
           if (it.key() != "art") layer[it.key()] = it.value();
         j["layers"][1] = layer;
       })},
      {"the current layer again after the layers", withLast([](json& j) { j["zzz"] = 0; }, "\"currentLayer\":0")},
      {"a title again after a layer's art",
       withLast([](json& j) { j["layers"][0]["zzz"] = 0; }, "\"title\":\"Later\"")},
      {"an art member again after a layer's art",
       withLast([](json& j) { j["layers"][1]["zzz"] = 0; }, "\"art\":[]")},
      {"layers given twice", "{\"layers\":[{\"title\":5}]," + plain.substr(1)},
      {"layers given twice, the first spelled with an escape", "{\"l\\u0061yers\":[{\"title\":5}]," + plain.substr(1)},
      {"an art member spelled with an escape",
       withLast([](json& j) { j["layers"][1].erase("art"); j["layers"][1]["zzz"] = 0; }, "\"\\u0061rt\":[]")},
      {"art of a kind unknown", edited([](json& j) { j["layers"][1]["art"][2]["type"] = "path"; })},
      {"art unknown and the text broken after it", edited([](json& j) { j["layers"][1]["art"][2]["type"] = "path"; }) + " x"},
      {"a bad scale and bad art", edited([](json& j) {
         j["scale"] = 0;
         j["layers"][0]["art"][0]["type"] = "path";
       })},
      {"a bad current layer", edited([](json& j) { j["currentLayer"] = 7; })},
      {"no layers", edited([](json& j) { j["layers"] = json::array(); })},
      {"layers that are no list", edited([](json& j) { j["layers"] = {{"a", j["layers"][0]}}; })},
      {"a layer that is no object", edited([](json& j) { j["layers"][1] = 5; })},
      {"a layer without art", edited([](json& j) { j["layers"][1].erase("art"); })},
      {"a layer whose art is an object", edited([](json& j) {
         j["layers"][1]["art"] = {{"first", j["layers"][1]["art"][0]}, {"second", j["layers"][1]["art"][1]}};
       })},
      {"a layer whose art is a number", edited([](json& j) { j["layers"][1]["art"] = 3; })},
      {"a document that is a list", "[" + plain + "]"},
  };
  const std::string asWritten = Outcome(host, dir / "a.sdoc", plain);
  ASSERT_EQ(asWritten.rfind("refused", 0), std::string::npos) << asWritten;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string streamed = Outcome(host, dir / "a.sdoc", c.text);
    EXPECT_EQ(streamed, OutcomeAsTheLibraryReadsIt(host, dir / "a.sdoc", c.text));
    EXPECT_TRUE(host.Docs().All().empty());
  }
  // The cases show what they are meant to: some open, some are refused, for their own reasons.
  EXPECT_EQ(Outcome(host, dir / "a.sdoc", cases[2].text), Outcome(host, dir / "a.sdoc", edited([](json& j) {
                                                                      j["currentLayer"] = 0;
                                                                    })));
  EXPECT_NE(Outcome(host, dir / "a.sdoc", cases[3].text).find("\"Later\""), std::string::npos);
  EXPECT_NE(Outcome(host, dir / "a.sdoc", cases[8].text).find("refused: a whole number is expected"), std::string::npos);
  EXPECT_NE(Outcome(host, dir / "a.sdoc", cases[9].text).find("refused: not JSON"), std::string::npos);
  EXPECT_NE(Outcome(host, dir / "a.sdoc", cases[10].text).find("refused: the scale must be"), std::string::npos);
  EXPECT_NE(Outcome(host, dir / "a.sdoc", cases[12].text).find("refused: a document has at least one layer"),
            std::string::npos);
}

// Documents the host wrote before its reader and writer were made without a JSON tree
// (tests/host/written-before/: the fixture, with a path of odd numbers and texts, its anchors
// inside the canvas, and the containers) open to the model they were written from and are
// written again byte for byte.
TEST_F(DocumentFile, DocumentsWrittenBeforeOpenToTheSameModelAndAreWrittenAsBefore) {
  const fs::path before = fs::path(KERBIX_SOURCE_DIR) / "tests" / "host" / "written-before";
  for (const char* name : {"fixture.sdoc", "containers.sdoc"}) {
    SCOPED_TRACE(name);
    std::string error;
    _AIDocument* doc = host.Docs().Open((before / name).string(), &error);
    ASSERT_NE(doc, nullptr) << error;
    EXPECT_TRUE(DocumentText(*doc) == ReadFileText(before / name));
    host.Docs().Close(doc);
  }
  std::string error;
  _AIDocument* doc = host.Docs().Open((before / "fixture.sdoc").string(), &error);
  ASSERT_NE(doc, nullptr) << error;
  const _AIArt* odd = fixture::Find(doc, "Odd \"quoted\" \\ tab\t nl\n \x01 \x7f \xE2\x82\xAC \xF0\x9F\x98\x80");
  ASSERT_NE(odd, nullptr);
  ASSERT_EQ(odd->segments.size(), 4u);
  const double anchors[] = {0.1, 1e-7, -0.0, 1234.125, 1.0 / 3, 2e-15, 3000.5, -5.5e-5};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(odd->segments[i].p.h, anchors[2 * i]) << i;
    EXPECT_EQ(odd->segments[i].p.v, anchors[2 * i + 1]) << i;
  }
  EXPECT_TRUE(std::signbit(odd->segments[1].p.h));
  EXPECT_EQ(odd->style.stroke.width, 0.30000000000000004);
  EXPECT_EQ(odd->style.stroke.miterLimit, 1e21);
  const auto& entries = odd->dictionary->entries;
  EXPECT_EQ(entries.at("min").integer, INT64_MIN);
  EXPECT_EQ(entries.at("max").integer, INT64_MAX);
  EXPECT_EQ(entries.at("denormal").real, 5e-324);
  EXPECT_EQ(entries.at("largest").real, 1.7976931348623157e308);
  EXPECT_EQ(entries.at("e-5").real, 0.00001);
  EXPECT_EQ(entries.at("k\"ey\n").type, kUnicodeStringType);
  EXPECT_EQ(entries.at("k\"ey\n").text, "\x1f\b\f\r \xC3\xBC");
}

// Reals are written as the library wrote them, digit for digit: also where its digits are more
// than the fewest that read back (116.05656573862029, which reads back from 116.0565657386203).
TEST_F(DocumentFile, RealsAreWrittenAsBefore) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {100, "100.0"},     {-0.0, "-0.0"},      {0, "0.0"},       {1e14, "100000000000000.0"}, {1e15, "1e+15"},
      {0.0001, "0.0001"}, {0.00001, "1e-05"},  {-2.5e-7, "-2.5e-07"}, {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"}, {116.05656573862029, "116.05656573862029"},
      {0.1, "0.1"},       {1.0 / 3, "0.3333333333333333"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
    DictValue v;
    v.type = kRealType;
    v.real = c.value;
    doc->dictionary->entries["r"] = v;
    const std::string text = DocumentText(*doc);
    EXPECT_NE(text.find(std::string("\"real\": ") + c.text + "\n"), std::string::npos);
    host.Docs().Close(doc);
  }
}

// The writer's own digits for the numbers of a drawing (whole numbers, grid points, decimals of a
// few places as a script spells them) are those the library writes, on either side of each limit of
// that way: 2^53 at the scale, four places, 1e15, the least plain number, zero and its sign.
TEST(DocumentReals, DecimalsOfAFewPlacesAreWrittenAsTheLibraryWritesThem) {
  std::vector<double> values = {0.0, -0.0, 1e15, 999999999999999.0, 999999999999999.9, 1e15 - 0.125,
                                9007199254740992.0 / 10000, 9007199254740991.0 / 10000, 0.0001, 0.00005,
                                0.0625, 0.03125, -0.0625, 1.0 / 3, 0.1, 0.30000000000000004, 116.05656573862029,
                                5e-324, 1.7976931348623157e308, 4503599627370495.5, 12345678.0625,
                                // Decimals the library writes with more digits, or as a neighbour.
                                std::strtod("-60291146.8136", nullptr), std::strtod("-71142909730600.12", nullptr)};
  for (int k = -40000; k <= 40000; ++k) {
    values.push_back(k / 16.0);
    values.push_back(k / 1000.0);
    values.push_back(k * 12.5 + 0.5);
    values.push_back(k * 1e10 / 3);
  }
  for (int e = -8; e <= 16; ++e)
    for (double m : {1.0, 2.5, 7.0, 9.99}) values.push_back(m * std::pow(10.0, e));
  // Decimals of a few places as a script gives them, read from their text, across magnitudes.
  uint64_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const int places = static_cast<int>(state >> 61) % 6;
    const double magnitude = std::pow(10.0, static_cast<int>((state >> 40) % 19) - 4);
    char spelled[64];
    std::snprintf(spelled, sizeof spelled, "%.*f", places, (state >> 11) * 0x1p-53 * magnitude * ((state & 1) ? -1 : 1));
    values.push_back(std::strtod(spelled, nullptr));
  }
  for (double v : values) {
    std::string text;
    kerbix_host::sdoc::AppendReal(text, v);
    ASSERT_EQ(text, json(v).dump()) << std::hexfloat << v;
  }
}

// A text that is no JSON is refused with the words of the host's JSON library, whatever parses it;
// one that is JSON in the library's reading opens.
TEST_F(DocumentFile, TextsThatAreNoJsonAreRefusedInTheLibrarysWords) {
  const std::string plain = SavedContainers().dump();
  const std::string at = "\"title\":\"L\"";
  ASSERT_NE(plain.find(at), std::string::npos);
  auto titled = [&](const std::string& title) {
    std::string text = plain;
    text.replace(text.find(at), at.size(), "\"title\":\"" + title + "\"");
    return text;
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"text after the document", plain + " x"},
      {"a zero byte in a title", titled(std::string("a\0b", 3))},
      {"a lone low surrogate", titled("\\udc00")},
      {"a lone high surrogate", titled("\\ud800x")},
      {"a byte that is no UTF-8", titled("\xff")},
      {"an overlong form", titled("\xc0\xaf")},
      {"an encoded surrogate", titled("\xed\xa0\x80")},
      {"a number beyond a double", plain.substr(0, plain.size() - 1) + ",\"n\":1e999}"},
      {"a number cut short", plain.substr(0, plain.size() - 1) + ",\"n\":-}"},
      {"the text cut short", plain.substr(0, plain.size() / 2)},
      {"nothing", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string theirs;
    try {
      const json parsed = json::parse(c.text);
      FAIL() << "the library reads it: " << parsed.type_name();
    } catch (const json::exception& e) {
      theirs = std::string("refused: not JSON: ") + e.what();
    }
    EXPECT_EQ(Outcome(host, dir / "a.sdoc", c.text), theirs);
    EXPECT_TRUE(host.Docs().All().empty());
  }
  // What the library reads opens: a byte-order mark, the text up to a zero byte, a pair of
  // surrogates, a real below the least, a zero with an exponent beyond a double's.
  const std::string opened = Outcome(host, dir / "a.sdoc", plain);
  ASSERT_EQ(opened.rfind("refused", 0), std::string::npos) << opened;
  EXPECT_EQ(Outcome(host, dir / "a.sdoc", "\xEF\xBB\xBF" + plain), opened);
  EXPECT_EQ(Outcome(host, dir / "a.sdoc", plain + std::string(1, '\0') + "} x ["), opened);
  EXPECT_NE(Outcome(host, dir / "a.sdoc", titled("\\ud83d\\ude00")).find("\"title\": \"\xF0\x9F\x98\x80\""),
            std::string::npos);
  std::string tiny = plain;
  tiny.replace(tiny.find("\"zoom\":"), 7, "\"zoom\":1e-400,\"zoom\":");
  EXPECT_EQ(Outcome(host, dir / "a.sdoc", tiny), opened);
  std::string zero = plain;
  zero.replace(zero.find("\"zoom\":"), 7, "\"zoom\":0e400,\"zoom\":");
  EXPECT_EQ(Outcome(host, dir / "a.sdoc", zero), opened);
}

// Whole numbers beyond 64 bits read as reals, as the library reads them, and are refused where a
// whole number of a smaller range is asked for, naming the number.
TEST_F(DocumentFile, IntegersBeyond64BitsAreRefusedNamingTheNumber) {
  const std::string plain = SavedContainers().dump();
  const std::string at = "\"currentLayer\":0";
  ASSERT_NE(plain.find(at), std::string::npos);
  const struct {
    const char* spelled;
    const char* why;
  } cases[] = {
      {"18446744073709551616", "the number 1.8446744073709552e+19 is out of range"},
      {"-9223372036854775809", "the number -9.223372036854776e+18 is out of range"},
      {"18446744073709551615", "the number 18446744073709551615 is out of range"},
      {"-9223372036854775808", "the number -9223372036854775808 is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spelled);
    std::string text = plain;
    text.replace(text.find(at), at.size(), std::string("\"currentLayer\":") + c.spelled);
    ExpectRefused(text, c.why);
  }
}

// The example documents the host wrote before are written again byte for byte (one lost the line
// break the writer ends the text with when edited by hand; the box's was written by hand).
TEST_F(DocumentFile, TheExampleDocumentsAreWrittenAsBefore) {
  const fs::path examples = fs::path(KERBIX_SOURCE_DIR) / "examples";
  for (const char* name : {"sample.sdoc", "export-sample.sdoc", "locked-regmark.sdoc"}) {
    SCOPED_TRACE(name);
    std::string error;
    _AIDocument* doc = host.Docs().Open((examples / name).string(), &error);
    ASSERT_NE(doc, nullptr) << error;
    std::string before = ReadFileText(examples / name);
    if (before.back() != '\n') before += '\n';
    EXPECT_TRUE(DocumentText(*doc) == before);
    host.Docs().Close(doc);
  }
}
