// The resource database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "RDB.h"

namespace {

// The components of a parsed name, each as text and bucket.
std::vector<std::pair<std::string, unsigned>> Parse(const char* name) {
  std::vector<std::pair<std::string, unsigned>> out;
  RDB_NameComponent* components = RDB_NameToNodes(name);
  // A null result becomes an empty list, so names without components, such as "" and ".", compare
  // equal to {}.
  if (!components) return out;
  // The array ends with an entry whose text is null. Texts are copied here because RDB_FreeNodes
  // releases the array afterwards.
  for (RDB_NameComponent* c = components; c->text; ++c) out.emplace_back(c->text, c->bucket);
  RDB_FreeNodes(components);
  return out;
}

// The terminating zero is stored as part of the data, so "1" takes two bytes. GetText and Entries
// take it off again and so only suit data written this way.
void SetText(RDB_Database* db, const char* name, const char* text) {
  RDB_Set(db, name, 1, static_cast<unsigned>(std::strlen(text) + 1), text);
}

// The text found for name, or "<none>".
std::string GetText(RDB_Database* db, const char* name) {
  void* bytes = nullptr;
  unsigned size = 0, type = 0;
  if (!RDB_Get(db, name, &type, &size, &bytes)) return "<none>";
  // RDB_Get hands over bytes that the caller must free. The check on size keeps size - 1 from
  // wrapping round, as it is unsigned.
  std::string text(static_cast<char*>(bytes), size ? size - 1 : 0);
  std::free(bytes);
  return text;
}

// Every node with data as "full name=text", in traversal order.
std::vector<std::string> Entries(RDB_Database* db) {
  std::vector<std::string> out;
  // The order of the walk is kept, and some tests compare it unsorted. The size must be at least 1
  // here, which holds because a node without data is not reported.
  RDB_ForAll(db, &out, [](const char* full, const char*, unsigned, unsigned size, const void* bytes, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(full) + "=" +
                                                            std::string(static_cast<const char*>(bytes), size - 1));
    return 1;
  });
  return out;
}

// The error number is sticky and the process's: each test starts with none, as a caller that
// needs a fresh start clears it.
class RDB : public ::testing::Test {
 protected:
  void SetUp() override { RDB_ErrNo = RDB_ERR_NONE; }
};

// A component's bucket tells a wildcard from a plain name with the same text: "*" in bucket 42 is
// a literal star, "*" in this bucket the wildcard.
const unsigned kStar = RDB_STAR_BUCKET;
const unsigned kDots = RDB_DOTS_BUCKET;

TEST(RDBNames, ParsesDottedNames) {
  using C = std::vector<std::pair<std::string, unsigned>>;
  unsigned a = RDB_HashName("a"), b = RDB_HashName("b"), x = RDB_HashName("x");
  struct Case {
    const char* name;
    C components;
  };
  // Between two names the dots wildcard takes three dots or more; with only two, as in "a..b", the
  // second belongs to the next name. At the start or end two are enough. A single leading dot is
  // skipped, while a trailing one leaves an empty component in bucket 0. A star is a wildcard only
  // if unescaped and alone in its component, so "*x" is a plain name. A backslash takes the next
  // character literally, and one at the very end is dropped.
  const Case cases[] = {
      {"a.b", {{"a", a}, {"b", b}}},
      {"a\\.b", {{"a.b", RDB_HashName("a.b")}}},
      {"a.*.b", {{"a", a}, {"*", kStar}, {"b", b}}},
      {"a.\\*.b", {{"a", a}, {"*", 42}, {"b", b}}},
      {"a...b", {{"a", a}, {".", kDots}, {"b", b}}},
      {"a....b", {{"a", a}, {".", kDots}, {"b", b}}},
      {"a..", {{"a", a}, {".", kDots}}},
      {"..x", {{".", kDots}, {"x", x}}},
      {"...x", {{".", kDots}, {"x", x}}},
      {".x", {{"x", x}}},
      {"a..b", {{"a", a}, {".b", RDB_HashName(".b")}}},
      {"a.", {{"a", a}, {"", 0}}},
      {"", {}},
      {".", {}},
      {"*", {{"*", kStar}}},
      {"*x", {{"*x", RDB_HashName("*x")}}},
      {"a\\", {{"a", a}}},
      {"Open File\\.\\.\\.", {{"Open File...", RDB_HashName("Open File...")}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.name), c.components) << c.name;
  EXPECT_EQ(RDB_NameToNodes(nullptr), nullptr);
  EXPECT_EQ(RDB_HashName("*"), 42u);
  // Each step multiplies by 91 and adds the next character, modulo 256: 97 * 91 + 98 = 8925, which
  // leaves 221.
  EXPECT_EQ(RDB_HashName("ab"), (97u * 91 + 98) % 256);
}

TEST(RDBNames, QuoteAndUnquote) {
  char* quoted = RDB_QuoteName("Open File...");
  EXPECT_STREQ(quoted, "Open File\\.\\.\\.");
  // Quoting makes any text usable as one component: unquoted, the three dots at the end would be
  // read as a wildcard.
  EXPECT_EQ(Parse(quoted), (std::vector<std::pair<std::string, unsigned>>{{"Open File...", RDB_HashName("Open File...")}}));
  std::free(quoted);
  // Besides dots, the backslash, star, double quote, newline and carriage return each get a
  // backslash in front. Unquoting must give back exactly the same text.
  quoted = RDB_QuoteName("a\\b*\"c\nd\re");
  EXPECT_STREQ(quoted, "a\\\\b\\*\\\"c\\\nd\\\re");
  char* plain = RDB_UnquoteName(quoted);
  EXPECT_STREQ(plain, "a\\b*\"c\nd\re");
  std::free(plain);
  std::free(quoted);
  plain = RDB_UnquoteName("x\\");
  EXPECT_STREQ(plain, "x") << "a backslash at the end is dropped";
  std::free(plain);
  EXPECT_EQ(RDB_QuoteName(nullptr), nullptr);
}

TEST_F(RDB, CreateIsDatabaseDestroy) {
  RDB_Database* db = RDB_Create();
  ASSERT_TRUE(RDB_IsDatabase(db));
  EXPECT_STREQ(db->root.name, "VORDB");
  EXPECT_EQ(db->root.parent, nullptr);
  EXPECT_FALSE(RDB_IsDatabase(nullptr));
  // The mark must stand at the very start; here it is one byte late.
  char notADatabase[16] = "-VORDB";
  EXPECT_FALSE(RDB_IsDatabase(notADatabase));
  EXPECT_EQ(RDB_ErrNo, 0);
  // RDB_Destroy returns 0 for a bad handle as for a good one, so only RDB_ErrNo tells them apart.
  // RDB_IsDatabase, by contrast, leaves the error number alone.
  EXPECT_EQ(RDB_Destroy(reinterpret_cast<RDB_Database*>(notADatabase)), 0);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
  EXPECT_EQ(RDB_Destroy(db), 0);
}

TEST_F(RDB, WildcardLookup) {
  RDB_Database* db = RDB_Create();
  SetText(db, "a.b", "1");
  SetText(db, "a.*", "2");
  SetText(db, "*.b", "3");
  SetText(db, "..b", "4");
  SetText(db, "p..", "5");
  // An exact name wins over the star, and the star over the dots: "x.b" fits both "*.b" and "..b"
  // and gives 3. The star stands for exactly one component, so "x.y.b" is left to the dots.
  // Leading dots may also stand for nothing, which is why "b" gives 4, but trailing dots need at
  // least one component, so "p" finds nothing. The wildcard's own name, "a.*", finds its node
  // directly.
  const std::pair<const char*, const char*> cases[] = {
      {"a.b", "1"}, {"a.c", "2"}, {"x.b", "3"}, {"x.y.b", "4"}, {"b", "4"},   {"a", "<none>"},
      {"p.x", "5"}, {"p.x.y", "5"}, {"p", "<none>"}, {"a.*", "2"}, {"q.r", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetText(db, c.first), c.second) << c.first;
  EXPECT_EQ(RDB_ErrNo, 0) << "a lookup without a match is no error";
  RDB_Destroy(db);
}

TEST_F(RDB, SetGetAndTheRoot) {
  RDB_Database* db = RDB_Create();
  EXPECT_EQ(RDB_Set(db, "", 1, 2, "r"), 1);
  // "" and "." both have no components and therefore name the root itself.
  EXPECT_EQ(GetText(db, ""), "r");
  EXPECT_EQ(GetText(db, "."), "r");
  unsigned type = 9, size = 9;
  // A pointer that is not null, like the 9s above, makes it visible that a failed lookup resets
  // all three outputs.
  void* bytes = reinterpret_cast<void*>(1);
  EXPECT_EQ(RDB_Set(db, "Menu.File", 7, 3, "abc"), 1);
  EXPECT_EQ(RDB_Get(db, "Menu.File", &type, &size, &bytes), 1);
  EXPECT_EQ(type, 7u);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::memcmp(bytes, "abc", 3), 0);
  std::free(bytes);
  EXPECT_EQ(RDB_Get(db, "Menu.Edit", &type, &size, &bytes), 0);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(type, 0u);
  EXPECT_EQ(RDB_Get(db, "Menu.File", nullptr, nullptr, nullptr), 0) << "nothing happens without a bytes output";
  // Size 0 removes the data and keeps the node.
  EXPECT_EQ(RDB_Set(db, "Menu.File", 1, 0, "x"), 0);
  EXPECT_EQ(GetText(db, "Menu.File"), "<none>");
  RDB_NameComponent* path = RDB_NameToNodes("Menu.File");
  // Only an exact search can show that the node is still there, since RDB_Get treats a node
  // without data as not found.
  EXPECT_NE(RDB_ExactFind(&db->root, path), nullptr);
  RDB_FreeNodes(path);
  EXPECT_EQ(RDB_ErrNo, 0);
  RDB_Destroy(db);
}

TEST_F(RDB, NotADatabase) {
  char fake[32] = "not a database";
  auto* bad = reinterpret_cast<RDB_Database*>(fake);
  // These values would show any write to the outputs. A bad handle leaves them as they are, unlike
  // a lookup that merely finds nothing.
  void* bytes = reinterpret_cast<void*>(1);
  unsigned size = 5;
  EXPECT_EQ(RDB_Get(bad, "a", nullptr, &size, &bytes), 0);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
  EXPECT_EQ(size, 5u) << "outputs untouched";
  // The number stays until it is cleared, so each call needs a fresh start to prove that it set
  // the error itself.
  RDB_ErrNo = 0;
  EXPECT_EQ(RDB_Set(bad, "a", 1, 1, "x"), 0);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
  RDB_ErrNo = 0;
  EXPECT_EQ(RDB_Copy(bad), nullptr);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
  RDB_ErrNo = 0;
  EXPECT_EQ(RDB_ForAll(bad, nullptr, nullptr), -1);
  EXPECT_EQ(RDB_ErrNo, 0) << "the walk sets no error for a bad handle";
  // The target is valid here, so the error can only come from the source.
  RDB_Database* db = RDB_Create();
  RDB_Merge(db, bad);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
  RDB_ErrNo = 0;
  EXPECT_EQ(RDB_Select(db, nullptr), nullptr) << "a pattern that cannot be parsed";
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
  RDB_Destroy(db);
}

TEST_F(RDB, EscapedAndWildcardStarAreDifferentChildren) {
  RDB_Database* db = RDB_Create();
  SetText(db, "a.*", "wild");
  SetText(db, "a.\\*", "literal");
  RDB_NameComponent* a = RDB_NameToNodes("a");
  RDB_Node* node = RDB_ExactFind(&db->root, a);
  RDB_FreeNodes(a);
  ASSERT_NE(node, nullptr);
  // With a single bucket for both stars the second call would have overwritten the first one's
  // data and left one child.
  EXPECT_EQ(node->childCount, 2u);
  EXPECT_EQ(GetText(db, "a.\\*"), "literal");
  EXPECT_EQ(GetText(db, "a.x"), "wild");
  // Buckets are walked in order, and the literal star's bucket 42 comes before the wildcard's. The
  // literal star is reported with its backslash, so the name can be passed back to RDB_Set.
  EXPECT_EQ(Entries(db), (std::vector<std::string>{"a.\\*=literal", "a.*=wild"}));
  RDB_Destroy(db);
}

TEST_F(RDB, CopySharesBlocksAndStaysIndependent) {
  RDB_Database* source = RDB_Create();
  SetText(source, "a.b", "1");
  SetText(source, "a.c", "2");
  RDB_Database* copy = RDB_Copy(source);
  ASSERT_NE(copy, nullptr);
  // One parsed path serves searches in both databases, as it holds only names and buckets and no
  // nodes.
  RDB_NameComponent* ab = RDB_NameToNodes("a.b");
  ASSERT_NE(RDB_ExactFind(&source->root, ab), nullptr);
  ASSERT_NE(RDB_ExactFind(&copy->root, ab), nullptr);
  // The pointer is taken before the copy is changed, to watch the block itself. Copying a database
  // adds a reference to each block, so two nodes now hold it.
  RDB_Data* shared = RDB_ExactFind(&source->root, ab)->data;
  EXPECT_EQ(RDB_ExactFind(&copy->root, ab)->data, shared);
  EXPECT_EQ(shared->refCount, 2u);
  // Setting gives the copy's node a new block and drops its reference to the old one; writing into
  // the shared block would change the source as well.
  SetText(copy, "a.b", "changed");
  SetText(copy, "a.d", "new");
  EXPECT_EQ(GetText(source, "a.b"), "1");
  EXPECT_EQ(GetText(source, "a.d"), "<none>");
  // The block may be read here only because the source still holds the last reference to it.
  EXPECT_EQ(shared->refCount, 1u);
  RDB_FreeNodes(ab);
  RDB_Destroy(source);  // the copy's blocks of a.c outlive the source
  EXPECT_EQ(GetText(copy, "a.c"), "2");
  RDB_Destroy(copy);
}

TEST_F(RDB, MergeAndReplace) {
  RDB_Database* target = RDB_Create();
  SetText(target, "k", "target");
  SetText(target, "only.target", "t");
  RDB_Database* source = RDB_Create();
  SetText(source, "k", "source");
  SetText(source, "only.source.deep", "s");
  SetText(source, "", "source root");
  // Merging fills only what the target lacks, so "k" keeps its value. The root's data is not taken
  // over, although the target has none.
  RDB_Merge(target, source);
  EXPECT_EQ(GetText(target, "k"), "target");
  EXPECT_EQ(GetText(target, "only.source.deep"), "s");
  EXPECT_EQ(GetText(target, "only.target"), "t");
  EXPECT_EQ(GetText(target, ""), "<none>");
  // Replacing lets the source win wherever it has data, and this time the root's data goes over
  // too.
  RDB_Replace(target, source);
  EXPECT_EQ(GetText(target, "k"), "source");
  EXPECT_EQ(GetText(target, ""), "source root");
  EXPECT_EQ(GetText(target, "only.target"), "t") << "no data in the source: the target's stays";
  EXPECT_EQ(RDB_ErrNo, 0);
  RDB_Destroy(source);
  // The target has its own reference to each block it took over and does not depend on the
  // source's life.
  EXPECT_EQ(GetText(target, "k"), "source");
  RDB_Destroy(target);
}

TEST_F(RDB, SelfAliasingCallsFreeNothingInUse) {
  RDB_Database* db = RDB_Create();
  SetText(db, "", "root");
  SetText(db, "a.b", "1");
  SetText(db, "a.*", "2");
  // Source and target are the same nodes here. A replace that let go of the old data before taking
  // the new would free the block it is about to use.
  RDB_Replace(db, db);
  RDB_Merge(db, db);
  EXPECT_EQ(GetText(db, ""), "root");
  EXPECT_EQ(GetText(db, "a.b"), "1");
  EXPECT_EQ(GetText(db, "a.z"), "2");
  EXPECT_EQ(Entries(db), (std::vector<std::string>{"=root", "a.b=1", "a.*=2"}));
  // Setting a node from its own bytes.
  RDB_ForAll(db, db, [](const char* full, const char*, unsigned type, unsigned size, const void* bytes, void* user) {
    // The bytes passed in are the node's own block, so RDB_Set must not release it before it has
    // taken the contents. The names exist already, so the walk does not meet new nodes.
    RDB_Set(static_cast<RDB_Database*>(user), full, type, size, bytes);
    return 1;
  });
  EXPECT_EQ(Entries(db), (std::vector<std::string>{"=root", "a.b=1", "a.*=2"}));
  // A copy of a node onto itself changes nothing.
  EXPECT_EQ(RDB_CopyNode(&db->root, &db->root), 0);
  EXPECT_EQ(GetText(db, "a.b"), "1");
  RDB_Destroy(db);
}

TEST_F(RDB, DeleteAndPurge) {
  // "a", "AF" and "0Q" share one bucket, so deleting walks the chain's links.
  ASSERT_EQ(RDB_HashName("AF"), RDB_HashName("a"));
  ASSERT_EQ(RDB_HashName("0Q"), RDB_HashName("a"));
  RDB_Database* db = RDB_Create();
  SetText(db, "a", "1");
  SetText(db, "AF.x", "2");
  SetText(db, "0Q", "3");
  auto find = [db](const char* name) {
    RDB_NameComponent* path = RDB_NameToNodes(name);
    RDB_Node* node = RDB_ExactFind(&db->root, path);
    // The path can go before the node is returned, because the node belongs to the database.
    RDB_FreeNodes(path);
    return node;
  };
  // New nodes go to the front, so the chain is "0Q", "AF", "a". Deleting "AF" has to join its two
  // neighbours and takes its child "x" along.
  RDB_DeleteNode(find("AF"));  // the middle of the chain
  EXPECT_EQ(db->root.childCount, 2u);
  EXPECT_EQ(GetText(db, "AF.x"), "<none>");
  RDB_DeleteNode(find("a"));  // the tail, whose previous link must point at the head now
  // With the last node gone the bucket itself must be null again, or later lookups would follow a
  // freed node.
  RDB_DeleteNode(find("0Q"));
  EXPECT_EQ(db->root.childCount, 0u);
  EXPECT_EQ(db->root.buckets[RDB_HashName("a")], nullptr);
  RDB_DeleteNode(&db->root);  // the root cannot be deleted
  EXPECT_TRUE(RDB_IsDatabase(db));

  SetText(db, "p.q.r", "x");
  SetText(db, "p.s", "y");
  // Purging a node removes it with everything below it and leaves its sibling "p.s" alone.
  RDB_PurgeNode(find("p.q"));
  EXPECT_EQ(find("p.q"), nullptr);
  EXPECT_EQ(GetText(db, "p.s"), "y");
  // For the root, purging removes the children only; the root is part of the database and stays
  // valid.
  RDB_PurgeNode(&db->root);
  EXPECT_EQ(db->root.childCount, 0u);
  EXPECT_TRUE(RDB_IsDatabase(db));
  RDB_Destroy(db);
}

TEST_F(RDB, SelectGathersEveryMatchWithItsPath) {
  RDB_Database* db = RDB_Create();
  SetText(db, "Dialog.OK", "1");
  SetText(db, "Dialog.Cancel", "2");
  SetText(db, "Palette.OK", "3");
  SetText(db, "Palette.Deep.OK", "4");
  SetText(db, "Other", "5");
  struct Case {
    const char* pattern;
    std::vector<std::string> entries;
  };
  // The star matches one component, so "*.OK" passes over "Palette.Deep.OK", while the dots reach
  // it at any depth. Matches keep their full path in the new database. A pattern that matches
  // nothing gives an empty database, not null.
  const Case cases[] = {
      {"*.OK", {"Dialog.OK=1", "Palette.OK=3"}},
      {"..OK", {"Dialog.OK=1", "Palette.OK=3", "Palette.Deep.OK=4"}},
      {"Dialog.*", {"Dialog.Cancel=2", "Dialog.OK=1"}},
      {"Other", {"Other=5"}},
      {"None", {}},
  };
  for (const Case& c : cases) {
    RDB_Database* selected = RDB_Select(db, c.pattern);
    ASSERT_NE(selected, nullptr);
    std::vector<std::string> got = Entries(selected);
    std::vector<std::string> want = c.entries;
    // Both lists are sorted because the walk follows the hash buckets and not the order of the
    // cases.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.pattern;
    RDB_Destroy(selected);
  }
  RDB_Destroy(db);
}

TEST_F(RDB, ForAllNamesAndStops) {
  RDB_Database* db = RDB_Create();
  // The dots at the end of the name are escaped and come back escaped, whereas "a.." is a wildcard
  // and comes back without backslashes.
  SetText(db, "Menu.Open File\\.\\.\\.", "o");
  SetText(db, "a..", "w");
  std::vector<std::string> names = Entries(db);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Menu.Open File\\.\\.\\.=o", "a..=w"}));
  int calls = 0;
  // The callback's 0 ends the walk at once and becomes the result of RDB_ForAll: one call,
  // although two nodes have data.
  EXPECT_EQ(RDB_ForAll(db, &calls,
                       [](const char*, const char*, unsigned, unsigned, const void*, void* user) {
                         ++*static_cast<int*>(user);
                         return 0;
                       }),
            0);
  EXPECT_EQ(calls, 1);
  // Names longer than the first buffer make it grow.
  std::string longName = std::string(600, 'n') + "." + std::string(700, 'm');
  SetText(db, longName.c_str(), "long");
  std::vector<std::string> entries = Entries(db);
  EXPECT_NE(std::find(entries.begin(), entries.end(), longName + "=long"), entries.end());
  RDB_Destroy(db);
}

TEST_F(RDB, ErrNoIsStickyAndStopsTheWalks) {
  RDB_Database* target = RDB_Create();
  RDB_Database* source = RDB_Create();
  SetText(source, "", "root");
  SetText(source, "a.b", "1");
  SetText(target, "t", "2");
  // Destroying null is used here simply to raise an error that stays pending.
  RDB_Destroy(nullptr);
  ASSERT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);

  // Successful calls leave the pending error alone...
  SetText(target, "u", "3");
  EXPECT_EQ(GetText(target, "u"), "3");
  RDB_Database* spare = RDB_Create();
  RDB_Destroy(spare);
  char* quoted = RDB_QuoteName("x");
  std::free(quoted);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);

  // ...and while it is pending the walks stop before their first step.
  RDB_Merge(target, source);
  EXPECT_EQ(GetText(target, "a.b"), "<none>");
  // Replace hands over the root's data before it looks at the error, then stops before the
  // children.
  RDB_Replace(target, source);
  EXPECT_EQ(GetText(target, "a.b"), "<none>");
  EXPECT_EQ(GetText(target, ""), "root") << "the root's data is still handed over";
  // RDB_ForAll stops in the same way: "t" and "u" are still in the target but are not reported.
  EXPECT_EQ(Entries(target), (std::vector<std::string>{"=root"}));
  RDB_Database* copy = RDB_Copy(source);
  ASSERT_NE(copy, nullptr);
  // The copy is a valid database that lacks the source's "a.b", so a result other than null does
  // not prove a full copy while an error is pending.
  EXPECT_EQ(Entries(copy), (std::vector<std::string>{"=root"}));
  RDB_Destroy(copy);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);

  // Cleared by its owner, the walks work again.
  RDB_ErrNo = RDB_ERR_NONE;
  // The same merge that did nothing above now brings "a.b" across; only the error number has
  // changed.
  RDB_Merge(target, source);
  EXPECT_EQ(GetText(target, "a.b"), "1");
  RDB_Destroy(source);
  RDB_Destroy(target);
}

TEST_F(RDB, TypeNames) {
  // The table is the process's and only grows: "" is its first name, the others follow in the
  // order they were first asked for, by this test or one before it.
  EXPECT_EQ(RDB_GetTypeIndex(""), 0u);
  // "string" is asked for before counting, so that it is already in the table and does not shift
  // the indexes expected below.
  const unsigned text = RDB_GetTypeIndex("string");
  const unsigned before = RDB_TypeCount();
  EXPECT_GE(text, 1u);
  EXPECT_LT(text, before);
  // Twenty new names take the indexes from before to before + 19, without gaps.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(RDB_GetTypeIndex(("TypeNames " + std::to_string(i)).c_str()), before + static_cast<unsigned>(i));
  // Growing the table must not move the earlier names, because stored nodes refer to their type by
  // index.
  EXPECT_EQ(RDB_GetTypeIndex("string"), text);
  EXPECT_EQ(RDB_TypeCount(), before + 20);
  EXPECT_STREQ(RDB_TypeName(text), "string");
  EXPECT_STREQ(RDB_TypeName(before + 19), "TypeNames 19");
  // The first index past the end gives null and is not an error to ask for.
  EXPECT_EQ(RDB_TypeName(before + 20), nullptr);
}

TEST_F(RDB, DumpShowsTheTree) {
  RDB_Database* db = RDB_Create();
  SetText(db, "a", "hi");
  testing::internal::CaptureStderr();
  RDB_Dump(db);
  // "hi" is stored with its zero, so three bytes are shown. A byte that is no printable character
  // appears as '?', with its value padded to three places.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\"VORDB\"\n"
            " |-> \"a\"=\n"
            " |   'h' (104), 'i' (105), '?' (  0), \n"
            " |    ^\n"
            " |   \n"
            " ^\n"
            "\n");
  RDB_Destroy(db);
}

TEST_F(RDB, DumpPrintsSevenBytesOnTheFirstLineAndEightOnEveryOther) {
  RDB_Database* db = RDB_Create();
  // 14 letters, a byte above 0x7F and the terminating zero: 7, then 8, then 1.
  SetText(db, "k", "abcdefghijklmn\xE9");
  testing::internal::CaptureStderr();
  RDB_Dump(db);
  // The byte 0xE9 is printed as a signed value, 233 - 256 = -23. The terminating zero is the
  // sixteenth byte and so falls alone on the third line.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\"VORDB\"\n"
            " |-> \"k\"=\n"
            " |   'a' ( 97), 'b' ( 98), 'c' ( 99), 'd' (100), 'e' (101), 'f' (102), 'g' (103), \n"
            " |   'h' (104), 'i' (105), 'j' (106), 'k' (107), 'l' (108), 'm' (109), 'n' (110), '?' (-23), \n"
            " |   '?' (  0), \n"
            " |    ^\n"
            " |   \n"
            " ^\n"
            "\n");
  RDB_Destroy(db);
}

}  // namespace
