// Every suite checks the handles and out-pointers it is given through the host's one lookup, and
// every misuse is recorded with the suite function's name and the bad handle.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AIArt.h"
#include "AIDictionary.h"
#include "AIDocumentList.h"
#include "AIFilePath.h"
#include "AILayer.h"
#include "AIMenu.h"
#include "AINotifier.h"
#include "AITimer.h"
#include "AITool.h"
#include "AIUnicodeString.h"
#include "AcquireSuite.h"
#include "FixtureDocument.h"
#include "SuiteRecords.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/SuiteRegistry.h"

namespace {

using kerbix_host::Host;

// Gives the address as printf's %p writes it, to be searched for in violation texts, so the host
// has to write handles the same way. A 64-bit address such as 0x7ffe12345678 fits well within 32
// characters, and snprintf would cut a longer one short rather than overrun.
std::string HandleText(const void* handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

// One suite function, called with a handle of the kind it takes.
struct SuiteCall {
  // The violation's text has to start with this and a colon. The "disposed" row of kBadHandles
  // also compares it by value, so renaming the art, layer or dictionary row means changing it
  // there too.
  const char* function;
  // The handle comes as void* so that one signature serves all kinds; each lambda casts it to the
  // type its suite function takes. The result is the suite's own error, 0 for success.
  std::function<AIErr(Host&, void*)> call;
  // A live record of the kind the function takes, and one made and disposed.
  std::function<void*(Host&)> live;
};

// A plain function template, so that Made<_AITimer> can stand directly as a row's live. Each call
// makes another record, so disposing of one leaves nothing else without its record.
template <class Record>
void* Made(Host& host) {
  return host.Make<Record>();
}

// The lambdas capture nothing and take the host as an argument, so the rows serve any host. Five
// rows make a new record for live; the art, layer and dictionary rows borrow one from the current
// document, so a document must be open before their live is called.
std::vector<SuiteCall> Calls() {
  return {
      {"GetNotifierName",
       [](Host& host, void* h) {
         // A real out-pointer, here and in the other rows, leaves the handle as the only thing
         // that can be refused.
         const char* name = nullptr;
         return Acquire<AINotifierSuite>(host, kAINotifierSuite, 1004)
             ->GetNotifierName(static_cast<AINotifierHandle>(h), &name);
       },
       Made<_AINotifier>},
      {"GetTimerName",
       [](Host& host, void* h) {
         const char* name = nullptr;
         return Acquire<AITimerSuite>(host, kAITimerSuite, 1005)->GetTimerName(static_cast<AITimerHandle>(h), &name);
       },
       Made<_AITimer>},
      {"GetMenuItemName",
       [](Host& host, void* h) {
         const char* name = nullptr;
         return Acquire<AIMenuSuite>(host, kAIMenuSuite, 1011)->GetMenuItemName(static_cast<AIMenuItemHandle>(h), &name);
       },
       Made<_AIMenuItem>},
      {"GetToolName",
       [](Host& host, void* h) {
         const char* name = nullptr;
         return Acquire<AIToolSuite>(host, kAIToolSuite, 1019)->GetToolName(static_cast<AIToolHandle>(h), &name);
       },
       Made<_AITool>},
      {"IsEmpty",
       [](Host& host, void* h) {
         AIBoolean empty = false;
         return Acquire<AIFilePathSuite>(host, kAIFilePathSuite, 1001)->IsEmpty(static_cast<AIFilePathRef>(h), &empty);
       },
       Made<_AIFilePath>},
      {"GetArtType",
       [](Host& host, void* h) {
         AIArtType type = kUnknownArt;
         return Acquire<AIArtSuite>(host, kAIArtSuite, 1021)->GetArtType(static_cast<AIArtHandle>(h), &type);
       },
       [](Host& host) -> void* { return fixture::Find(host.Docs().Current(), "Frame"); }},
      {"GetLayerVisible",
       [](Host& host, void* h) {
         AIBoolean visible = false;
         return Acquire<AILayerSuite>(host, kAILayerSuite, 1013)->GetLayerVisible(static_cast<AILayerHandle>(h), &visible);
       },
       [](Host& host) -> void* { return host.Docs().Current()->layers.front(); }},
      {"Dictionary Size",
       [](Host& host, void* h) {
         int32_t size = 0;
         return Acquire<AIDictionarySuite>(host, kAIDictionarySuite, 1010)->Size(static_cast<AIDictionaryRef>(h), &size);
       },
       [](Host& host) -> void* { return host.Docs().Current()->dictionary; }},
  };
}

// What a handle is wrong by, and how the violation says it.
struct BadHandle {
  const char* what;
  // Searched for anywhere in the violation's text, since the function's name comes before it.
  const char* says;
  bool named;  // the violation shows the handle
  // Takes the row as well, because a disposed handle has to be of the very kind that the function
  // expects; otherwise the violation could be about the kind instead.
  std::function<void*(Host&, const SuiteCall&)> make;
};

const BadHandle kBadHandles[] = {
    {"never given", "handle the host never gave out", true,
     [](Host&, const SuiteCall&) -> void* {
       // A static object keeps its address for the whole run, and no record can share that address
       // while it exists.
       static int notARecord = 0;
       return &notARecord;
     }},
    {"disposed", "handle already disposed", true,
     [](Host& host, const SuiteCall& call) -> void* {
       // A record of the right kind, then gone: a fresh one, so that the document keeps its own.
       void* fresh = std::string(call.function) == "GetArtType"         ? Made<_AIArt>(host)
                     : std::string(call.function) == "GetLayerVisible" ? Made<_AILayer>(host)
                     : std::string(call.function) == "Dictionary Size" ? Made<_AIDictionary>(host)
                                                                       : call.live(host);
       // The record's type is lost in the void*, so this cast holds only while HostObject lies at
       // the very start of the record.
       host.Dispose(static_cast<kerbix_host::HostObject*>(static_cast<void*>(fresh)));
       return fresh;
     }},
    {"of another kind", "handle of the wrong kind", true,
     [](Host& host, const SuiteCall&) -> void* { return host.Make<_AIUnicodeString>(); }},
    {"null", "null handle", false, [](Host&, const SuiteCall&) -> void* { return nullptr; }},
};

class HandleCheck : public ::testing::Test {
 protected:
  // Has to come before any row's live: three of them read the current document, and "Frame" is
  // looked up by name in it.
  void SetUp() override { fixture::MakeFixture(host); }
  Host host;
};

// The counterpart of the next test: with live records the same calls succeed and record nothing,
// so a refusal there comes from the handle.
TEST_F(HandleCheck, GoodHandlesPass) {
  for (const SuiteCall& call : Calls()) {
    EXPECT_EQ(call.call(host, call.live(host)), 0) << call.function;
  }
  // front() on an empty list is undefined, so the text is read only when there is a violation to
  // show.
  EXPECT_EQ(host.Violations(), 0) << (host.Violations() ? host.ViolationTexts().front() : "");
}

// Eight functions by four bad handles, 32 calls on one host. Violations pile up across them, so
// each call is judged by the growth of the count, not by its total.
TEST_F(HandleCheck, EveryBadHandleIsRecordedWithTheFunctionAndTheHandle) {
  for (const SuiteCall& call : Calls()) {
    for (const BadHandle& bad : kBadHandles) {
      void* handle = bad.make(host, call);
      // Counted after the handle is made, so that only the call itself can account for the growth.
      int before = host.Violations();
      EXPECT_NE(call.call(host, handle), 0) << call.function << " " << bad.what;
      // Exactly one more: a misuse reported twice fails too. It has to stop the test, because the
      // lines below take the last text to be this call's.
      ASSERT_EQ(host.Violations(), before + 1) << call.function << " " << bad.what;
      const std::string& text = host.ViolationTexts().back();
      // rfind from position 0 can match only at the start, so this asks whether the text begins
      // with, say, "GetTimerName: ". A name further in gives npos, not 0.
      EXPECT_EQ(text.rfind(std::string(call.function) + ": ", 0), 0u) << text;
      EXPECT_NE(text.find(bad.says), std::string::npos) << text;
      if (bad.named) {
        EXPECT_NE(text.find(HandleText(handle)), std::string::npos) << text;
      }
    }
  }
}

// The handles passed here are live, so only the null out-pointer is wrong; three of the six
// functions take nothing else. The whole text is compared, which also shows that no handle is
// added to it.
TEST_F(HandleCheck, NullOutPointersAreViolationsEverywhere) {
  struct Case {
    const char* function;
    std::function<AIErr()> call;
  };
  auto* notifiers = Acquire<AINotifierSuite>(host, kAINotifierSuite, 1004);
  auto* timers = Acquire<AITimerSuite>(host, kAITimerSuite, 1005);
  auto* menus = Acquire<AIMenuSuite>(host, kAIMenuSuite, 1011);
  auto* tools = Acquire<AIToolSuite>(host, kAIToolSuite, 1019);
  auto* notifier = host.Make<_AINotifier>();
  auto* item = host.Make<_AIMenuItem>();
  auto* tool = host.Make<_AITool>();
  // The lambdas hold references to the locals above, which is sound because they are called before
  // this function returns.
  const Case cases[] = {
      {"GetNotifierName", [&] { return notifiers->GetNotifierName(notifier, nullptr); }},
      {"CountTimers", [&] { return timers->CountTimers(nullptr); }},
      {"GetMenuItemName", [&] { return menus->GetMenuItemName(item, nullptr); }},
      {"CountMenuItems", [&] { return menus->CountMenuItems(nullptr); }},
      {"GetToolName", [&] { return tools->GetToolName(tool, nullptr); }},
      {"GetSelectedTool", [&] { return tools->GetSelectedTool(nullptr); }},
  };
  for (const Case& c : cases) {
    int before = host.Violations();
    EXPECT_NE(c.call(), 0) << c.function;
    ASSERT_EQ(host.Violations(), before + 1) << c.function;
    EXPECT_EQ(host.ViolationTexts().back(), std::string(c.function) + ": null argument");
  }
}

TEST(Host, StubSuitesNameThemselvesInTheirViolations) {
  Host host;
  using Entry = SPErr (*)();
  struct Case {
    const char* suite;
    int32_t version;
    // Which function of the suite's table to call, counted from 0.
    int entry;
  };
  // Two suites the host only lists: each has a table of its own that names it.
  const Case cases[] = {{"AI Hard Soft Suite", 1001, 0}, {"AI Block Suite", 1001, 5}};
  for (const Case& c : cases) {
    SPErr err = 0;
    // The table is read as a plain array of functions without arguments, so an entry can be called
    // by its index alone.
    auto* table = static_cast<const Entry*>(host.Suites().Acquire(c.suite, c.version, &err));
    ASSERT_EQ(err, 0) << c.suite;
    EXPECT_EQ(host.Suites().Acquire(c.suite, c.version, &err), table) << "one table per suite";
    int before = host.Violations();
    EXPECT_EQ(table[c.entry](), kSPStubSuiteError);
    ASSERT_EQ(host.Violations(), before + 1);
    // A stub's violation starts with the suite's name, where the suites above start theirs with
    // the function's.
    EXPECT_EQ(host.ViolationTexts().back().rfind(std::string(c.suite) + ": ", 0), 0u) << host.ViolationTexts().back();
  }
}

TEST(Host, EveryRecordOfManyIsFoundAsItsOwnKind) {
  Host host;
  // Records of two kinds made in turn, enough for the host's table of handles to grow many times.
  std::vector<_AIArt*> art;
  std::vector<_AILayer*> layers;
  for (int i = 0; i < 5000; ++i) {
    art.push_back(host.Make<_AIArt>());
    layers.push_back(host.Make<_AILayer>());
  }
  // Looked up only after all 10,000 records are made, so the early handles must still be found
  // after the table has grown.
  for (size_t i = 0; i < art.size(); ++i) {
    ASSERT_EQ(host.Lookup<_AIArt>(art[i], "art"), art[i]) << i;
    ASSERT_EQ(host.Lookup<_AILayer>(layers[i], "layer"), layers[i]) << i;
  }
  EXPECT_EQ(host.Violations(), 0);
  // The wrong kind, addresses inside records, and where the next record will be made, none of
  // which was handed out.
  EXPECT_EQ(host.Lookup<_AILayer>(art[1234], "art as layer"), nullptr);
  // Through char* the 8 counts bytes, which lands inside the record; on an _AIArt* it would step
  // over eight whole records.
  EXPECT_EQ(host.Lookup<_AIArt>(reinterpret_cast<char*>(art[4321]) + 8, "inside art"), nullptr);
  EXPECT_EQ(host.Lookup<_AILayer>(reinterpret_cast<char*>(layers[99]) + 1, "inside a layer"), nullptr);
  EXPECT_EQ(host.Lookup<_AIArt>(art.back() + 1, "next art"), nullptr);
  // One for each failed lookup, in the order of the calls; the indexes below rely on that order.
  ASSERT_EQ(host.Violations(), 4);
  EXPECT_NE(host.ViolationTexts()[0].find("art as layer: handle of the wrong kind"), std::string::npos);
  EXPECT_NE(host.ViolationTexts()[1].find("inside art: handle the host never gave out"), std::string::npos);
  EXPECT_NE(host.ViolationTexts()[2].find("inside a layer: handle the host never gave out"), std::string::npos);
  EXPECT_NE(host.ViolationTexts()[3].find("next art: handle the host never gave out"), std::string::npos);
  // Once made there, it is found.
  _AIArt* next = host.Make<_AIArt>();
  EXPECT_EQ(host.Lookup<_AIArt>(next, "made"), next);
  EXPECT_EQ(host.Violations(), 4);
}

TEST(Host, RegisteringAProviderOfAnUnknownSuiteIsRefused) {
  Host host;
  static const int table[4] = {};
  EXPECT_FALSE(host.Suites().Add({"AI No Such Suite", table}));
  EXPECT_EQ(host.Violations(), 1);
  EXPECT_NE(host.ViolationTexts().back().find("AI No Such Suite"), std::string::npos);
  // Starts at 0, so a non-zero value afterwards shows that Acquire set it. The null table shows
  // that the refused provider left nothing behind to be acquired.
  SPErr err = 0;
  EXPECT_EQ(host.Suites().Acquire("AI No Such Suite", 1001, &err), nullptr);
  EXPECT_NE(err, 0);
}

}  // namespace

// Strings are made and disposed by the million: a disposed one is refused however many strings
// came after it (no later string is ever made at its address), while the memory of the strings
// stays as large as the strings in use.
TEST(HandleTables, ADisposedStringIsRefusedHoweverManyCameAfterIt) {
  const size_t laters[] = {1023, 1024, 1025, 10 * 1024, 100 * 1024};
  for (size_t later : laters) {
    SCOPED_TRACE(later);
    // A new host for each count, so the violations start from none and the indexes 0 and 1 below
    // hold in each round.
    Host host;
    auto* strings = Suite<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite);
    ASSERT_NE(strings, nullptr);
    AIUnicodeStringRef first = nullptr;
    ASSERT_EQ(strings->InitializeUTF8(&first, "a", 1), 0);
    ASSERT_EQ(strings->Destroy(first), 0);
    AIUnicodeStringRef newest = nullptr;
    for (size_t i = 0; i < later; ++i) {
      ASSERT_EQ(strings->InitializeUTF8(&newest, "b", 1), 0);
      ASSERT_NE(newest, first);
      // The last string stays alive: of 1,023 made, 1,022 are destroyed. It is the one in use when
      // the blocks are counted, and the one a wrong second dispose could harm.
      if (i + 1 < later) {
        ASSERT_EQ(strings->Destroy(newest), 0);
      }
    }
    size_t length = 0;
    EXPECT_NE(strings->Length(first, &length), 0);
    // A second dispose is the misuse it is, and the newest string is left as it was.
    EXPECT_NE(strings->Destroy(first), 0);
    ASSERT_EQ(host.Violations(), 2);
    EXPECT_NE(host.ViolationTexts()[0].find("Length: handle already disposed"), std::string::npos)
        << host.ViolationTexts()[0];
    EXPECT_NE(host.ViolationTexts()[1].find("handle already disposed"), std::string::npos);
    ASSERT_EQ(strings->Length(newest, &length), 0);
    EXPECT_EQ(length, 1u);
    // One string is in use by now, so two blocks must be enough even after 102,400 were made.
    EXPECT_LE(host.RecordBlocksInMemory<_AIUnicodeString>(), 2u);
    EXPECT_EQ(strings->Destroy(newest), 0);
    EXPECT_EQ(host.Violations(), 2);
  }
}

// A closed document's records go once no call is under way, and its handles stay refused.
TEST(HandleTables, TheRecordsOfAClosedDocumentAreFreedAndTheirHandlesStayRefused) {
  Host host;
  auto* art = Suite<AIArtSuite>(host, kAIArtSuite);
  ASSERT_NE(art, nullptr);
  // The blocks held before any document of this test is open, the base for measuring what each
  // round adds and gives back.
  const size_t empty = host.RecordBlocksInMemory<_AIArt>();
  _AIArt* kept = nullptr;
  for (int round = 0; round < 5; ++round) {
    _AIDocument* doc = host.Docs().New("", 600, 600, kDocCMYKColor);
    for (int i = 0; i < 20000; ++i) {
      _AIArt* made = nullptr;
      ASSERT_EQ(kerbix_host::NewArt(doc, kPathArt, kPlaceInsideOnTop, doc->currentLayer->group, &made), 0);
      // The first art of the first document; its handle is asked for again after each of the five
      // closes, while later rounds make new art.
      if (round == 0 && i == 0) kept = made;
    }
    const size_t open = host.RecordBlocksInMemory<_AIArt>();
    host.Docs().Close(doc);
    // Closing alone is not relied on to free the records; they are counted only after this
    // collection.
    host.CollectDisposed();
    // At least nine tenths of the growth must be gone. With 1 block before and 41 while open, the
    // limit is 1 + 40 / 10 = 5, so at most 4 may remain. The division drops fractions: growth of
    // under ten blocks would ask for fewer blocks than at the start.
    EXPECT_LT(host.RecordBlocksInMemory<_AIArt>(), empty + (open - empty) / 10) << round;
    AIArtType type = kUnknownArt;
    EXPECT_NE(art->GetArtType(kept, &type), 0);
  }
  // One refusal of the kept handle in each of the five rounds; making and closing the documents
  // recorded nothing.
  ASSERT_EQ(host.Violations(), 5);
  EXPECT_NE(host.ViolationTexts().back().find("handle already disposed"), std::string::npos);
}
