// The host reads its own JSON files (documents, preferences) with a reader of its own that builds
// the library's values: what it gives must be what the library's own parser gives, member order,
// repeated keys and the messages of bad texts included.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
