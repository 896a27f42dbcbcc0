// The host reads its own JSON files (documents, preferences) with a reader of its own that builds
// the library's values: what it gives must be what the library's own parser gives, member order,
// repeated keys and the messages of bad texts included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kerbix/BoundedJson.h"

namespace {

using json = nlohmann::ordered_json;

TEST(BoundedJson, ReadsWhatTheLibraryReads) {
  const char* texts[] = {
      "{}",
      "[]",
      "0",
      "-12",
      "18446744073709551615",
      "1.5e-3",
      "\"caf\\u00e9 \\\"quoted\\\" \\n\"",
      "true",
      "null",
      R"({"b": 1, "a": [1, 2.5, "x", null, false], "c": {"z": {}, "y": []}})",
      // A repeated key keeps its first place and takes the last value, nested values too.
      R"({"k": 1, "m": 2, "k": {"n": [1]}, "m": [3], "k": {"o": 4}})",
      R"([[[]], [{}], {"": ""}, [1, [2, [3, {"deep": [true]}]]]])",
      R"({"segments": [[1, 2, 3, 4, 5, 6, true], [7, 8, 9, 10, 11, 12, false]], "closed": true})",
      " \n\t{\"spaced\" : [ 1 , 2 ] }\n ",
  };
  for (const char* text : texts) {
    json ours;
    std::string problem;
    ASSERT_TRUE(kerbix_host::ParseBoundedJson(text, 100, "too deep", ours, problem)) << text << ": " << problem;
    const json theirs = json::parse(text);
    EXPECT_EQ(ours, theirs) << text;
    EXPECT_EQ(ours.dump(), theirs.dump()) << text;  // the order of members too
  }
}

TEST(BoundedJson, BadTextsAreRefusedWithTheLibrarysMessage) {
  const char* texts[] = {
      "", "{", "[1, 2", "{\"a\" 1}", "{\"a\": 1,}", "[1] 2", "nul", "\"open", "{\"a\": 01}", "// note\n{}", "[1e999]",
  };
  for (const char* text : texts) {
    json out = {1, 2};
    std::string problem;
    EXPECT_FALSE(kerbix_host::ParseBoundedJson(text, 100, "too deep", out, problem)) << text;
    std::string theirs;
    try {
      const json parsed = json::parse(text);
      theirs = "parsed: " + parsed.dump();
    } catch (const json::exception& e) {
      theirs = std::string("not JSON: ") + e.what();
    }
    EXPECT_EQ(problem, theirs) << text;
    EXPECT_TRUE(out.is_null()) << text;  // nothing half-read is left behind
  }
}

TEST(BoundedJson, NestingDeeperThanAllowedIsRefusedBeforeParsing) {
  json out;
  std::string problem;
  EXPECT_TRUE(kerbix_host::ParseBoundedJson("[[[1]]]", 3, "too deep", out, problem)) << problem;
  EXPECT_EQ(out, json::parse("[[[1]]]"));
  EXPECT_FALSE(kerbix_host::ParseBoundedJson("[[[[1]]]]", 3, "too deep", out, problem));
  EXPECT_EQ(problem, "too deep");
  EXPECT_TRUE(out.is_null());
}

// A file is read in pieces of 64 KiB: texts that cross them in every way read as the whole text does.
TEST(BoundedJson, AFileReadsAsItsText) {
  const auto folder = std::filesystem::temp_directory_path() / ("bounded-json-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const size_t piece = 65536;
  const std::string x(piece - 3, 'x'), blanks(piece - 4, ' ');
  struct Case {
    std::string text;
    bool reads;
  };
  const std::vector<Case> cases = {
      {R"({"a": [1, 2, {"b": "c"}], "d": null})", true},
      {"[1, 2", false},      // cut short
      {"[[[[1]]]]", false},  // too deep for the bound of 3
      {"", false},
      // The last byte of the first piece escapes the first of the next: the brackets after it are
      // inside the string.
      {"[\"" + x + "\\\"[[[[[\"]", true},
      // A string ends with the first piece; what nests after it is counted.
      {"[\"" + x + "\", [[1]]]", true},
      {"[\"" + x + "\", [[[1]]]]", false},
      // A number across the cut, and a string across several pieces.
      {"[" + blanks + "12345]", true},
      {"[\"" + std::string(3 * piece, 'y') + "\", 12345]", true},
      {blanks + "  [[[[1]]]]", false},
  };
  EXPECT_EQ(json::parse(cases[4].text)[0].get<std::string>().substr(piece - 3), "\"[[[[[");
  EXPECT_EQ(json::parse(cases[7].text)[0], 12345);
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto path = folder / ("text-" + std::to_string(i) + ".json");
    std::ofstream(path, std::ios::binary) << cases[i].text;
    json fromText, fromFile;
    std::string textProblem, fileProblem, openProblem;
    EXPECT_EQ(kerbix_host::ParseBoundedJson(cases[i].text, 3, "too deep", fromText, textProblem), cases[i].reads) << i;
    kerbix_host::RegularFileStream file;
    ASSERT_TRUE(file.Open(path.string(), &openProblem)) << openProblem;
    EXPECT_EQ(kerbix_host::ParseBoundedJson(file, 3, "too deep", fromFile, fileProblem), cases[i].reads) << i;
    EXPECT_EQ(fromFile, fromText) << i;
    EXPECT_EQ(fileProblem, textProblem) << i;
  }
  kerbix_host::RegularFileStream missing;
  std::string problem;
  EXPECT_FALSE(missing.Open((folder / "missing.json").string(), &problem));
  EXPECT_NE(problem.find("cannot read "), std::string::npos) << problem;
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// The first pass over a text tells the keys of its outermost object and of the objects in one of
// its lists, as they are spelled, from a text or from a file read in pieces.
TEST(BoundedJson, TheFirstPassTellsTheOutline) {
  using Keys = std::vector<std::string>;
  struct Case {
    std::string text;
    bool rootIsObject, plain;
    Keys rootKeys;
    std::vector<Keys> itemKeys;
  };
  const std::string longKey(70000, 'k');  // across the file's first piece and its second
  const std::vector<Case> cases = {
      {R"({"a": 1, "list": [{"x": [1, {"no": 2}], "y": "list"}, 3, [{"no": 4}], {}], "b": {"no": 5}})", true, true,
       {"a", "list", "b"}, {{"x", "y"}, {}}},
      // Keys in texts, escapes and lists under other keys.
      {R"({"s": "\"list\": [{\"no\": 1}]", "other": [{"no": 2}], "l\u0069st": [{"no": 3}]})", true, false,
       {"s", "other", "l\\u0069st"}, {}},
      {R"({"list": [{"\"q\"": 1}]})", true, false, {"list"}, {{"\\\"q\\\""}}},
      {R"([{"list": [{"no": 1}]}])", false, true, {}, {}},
      {R"({"list": {"a": {"no": 1}}, "list": [{"z": 1}]})", true, true, {"list", "list"}, {{"z"}}},
      {"{\"" + longKey + "\": 1, \"list\": [{\"" + longKey + "\": 2}]}", true, true, {longKey, "list"}, {{longKey}}},
  };
  const auto folder = std::filesystem::temp_directory_path() / ("bounded-outline-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const auto path = folder / "outline.json";
    std::ofstream(path, std::ios::binary) << c.text;
    kerbix_host::RegularFileStream file;
    std::string problem;
    ASSERT_TRUE(file.Open(path.string(), &problem)) << problem;
    for (bool fromFile : {false, true}) {
      SCOPED_TRACE(std::to_string(i) + (fromFile ? " from the file" : " from the text"));
      json out;
      kerbix_host::JsonTreeBuilder builder(out);
      kerbix_host::JsonOutline outline;
      outline.listKey = "list";
      ASSERT_TRUE(fromFile ? kerbix_host::ParseBoundedJson(file, 100, "too deep", builder, &outline, problem)
                           : kerbix_host::ParseBoundedJson(c.text, 100, "too deep", builder, &outline, problem))
          << problem;
      EXPECT_EQ(out, json::parse(c.text));
      EXPECT_EQ(outline.rootIsObject, c.rootIsObject);
      EXPECT_EQ(outline.plain, c.plain);
      EXPECT_EQ(outline.rootKeys, c.rootKeys);
      EXPECT_EQ(outline.itemKeys, c.itemKeys);
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
