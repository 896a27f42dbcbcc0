// Qel::raii: the host calls the holders make and do not make: the application context pushed
// and popped, holders whose host call failed giving nothing back, a document opened by its path.
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "AIArray.h"
#include "AIArt.h"
#include "AIArtSet.h"
#include "AIContext.h"
#include "AIDictionary.h"
#include "AIDocument.h"
#include "AIDocumentList.h"
#include "AIEntry.h"
#include "AIMdMemory.h"
#include "Qel_RAII.h"
#include "SuitePointers.h"
#include "WrapperFixture.h"
#include "kerbix/AppState.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace {

// WrapperTest provides the running host and plug-in: the tests use gPluginObject and the suite
// pointers without starting anything themselves.
class ScopedHolderCalls : public WrapperTest {};

// Calls of the spied host functions.
int gCalls = 0;

// Puts a copy of a suite's table in place of the host's for its life, so that single entries can
// be replaced by spies.
template <class Suite>
class SpiedSuite {
 public:
  // Holds the global pointer by reference, so the framework's calls go through the copy. Entries
  // that are not replaced still lead to the host, whose own table is left unchanged.
  explicit SpiedSuite(Suite*& pointer) : pointer_(pointer), saved_(pointer), copy_(*pointer) { pointer_ = &copy_; }
  // A holder under test must be gone before this runs, or its closing calls would reach the host
  // and not the spies.
  ~SpiedSuite() { pointer_ = saved_; }
  // Gives the copy for editing, so an assignment through it installs a spy.
  Suite* operator->() { return &copy_; }

 private:
  Suite*& pointer_;
  Suite* saved_;
  // The global pointer leads into this member, so the object has to stay in place for its whole
  // life.
  Suite copy_;
};

// How many spied calls destroying the holder makes.
template <class Holder, class... Args>
int CallsOnDestruction(Args&&... args) {
  // An optional lets the holder be built in place, without needing a copy or move, and destroyed
  // at a chosen moment.
  std::optional<Holder> holder;
  holder.emplace(std::forward<Args>(args)...);
  // Reset after construction, so only the calls made by the destructor are counted.
  gCalls = 0;
  holder.reset();
  return gCalls;
}

// The depth goes 0, 1, 2, 1, 0 as the scopes open and close, so each holder gives back exactly the
// one context it pushed.
TEST_F(ScopedHolderCalls, TheApplicationContextIsPushedForItsLifeAndPoppedInOrder) {
  EXPECT_EQ(host.App().ContextDepth(), 0);
  {
    Qel::raii::AIAppContext outer(gPluginObject->GetPluginSelf());
    EXPECT_EQ(host.App().ContextDepth(), 1);
    {
      Qel::raii::AIAppContext inner(gPluginObject->GetPluginSelf());
      EXPECT_EQ(host.App().ContextDepth(), 2);
    }
    EXPECT_EQ(host.App().ContextDepth(), 1);
  }
  EXPECT_EQ(host.App().ContextDepth(), 0);
  EXPECT_EQ(host.Violations(), 0);  // popped innermost first
}

// Each block makes the host call in a holder's constructor fail, then expects its destructor to
// stay silent. The blocks are scopes of their own so that the host's table is back before the next
// one.
TEST_F(ScopedHolderCalls, AHolderWhoseHostCallFailedCallsNothingWhenDestroyed) {
  // No document is open: what belongs to the current document cannot be read.
  ASSERT_TRUE(host.Docs().All().empty());
  {
    SpiedSuite<AIDictionarySuite> dictionary(sAIDictionary);
    // A spy captures nothing, since the table holds plain function pointers; that is why the
    // counter is global. It counts the call and answers 0, success.
    dictionary->Release = [](AIDictionaryRef) -> AIErr { return ++gCalls, 0; };
    EXPECT_EQ(CallsOnDestruction<Qel::raii::AIDocumentDictionary>(), 0) << "document dictionary";
  }
  {
    SpiedSuite<AIDocumentSuite> document(sAIDocument);
    document->SetDocumentModified = [](AIBoolean) -> AIErr { return ++gCalls, 0; };
    EXPECT_EQ(CallsOnDestruction<Qel::raii::AIDocModifiedRetainer>(), 0) << "modified retainer";
  }
  {
    SpiedSuite<AIDocumentListSuite> list(sAIDocumentList);
    SpiedSuite<AIDocumentSuite> document(sAIDocument);
    // Both functions are watched, as neither closing a document nor changing its modified mark is
    // right when none was opened.
    list->Close = [](AIDocumentHandle) -> AIErr { return ++gCalls, 0; };
    document->SetDocumentModified = [](AIBoolean) -> AIErr { return ++gCalls, 0; };
    EXPECT_EQ(CallsOnDestruction<Qel::raii::AIDocument>(std::string("/nonexistent/none.sdoc")), 0) << "document";
    // Built a second time outside the helper, because the handle has to be looked at while the
    // holder is alive.
    Qel::raii::AIDocument missing(std::string("/nonexistent/none.sdoc"));
    EXPECT_EQ(static_cast<AIDocumentHandle>(missing), nullptr);
  }
  {
    SpiedSuite<AIMdMemorySuite> memory(sAIMdMemory);
    memory->MdMemoryDisposeHandle = [](AIMdMemoryHandle) -> AIErr { return ++gCalls, 0; };
    EXPECT_EQ(CallsOnDestruction<Qel::raii::ScopedArtSelection>(), 0) << "selection";
  }
  // From here a document is open, so the failures below come from the replaced functions or from
  // an unsuitable entry.
  host.Docs().New("", 10, 10, kDocCMYKColor);
  {
    // The host refuses the context.
    SpiedSuite<AIContextSuite> context(sAIContext);
    // Fails as a host would: an error code together with a null handle.
    context->PushAppContext = [](SPPluginRef, AIAppContextHandle* handle) -> AIErr {
      *handle = nullptr;
      return kSPBadParameterError;
    };
    context->PopAppContext = [](AIAppContextHandle) -> AIErr { return ++gCalls, 0; };
    EXPECT_EQ(CallsOnDestruction<Qel::raii::AIAppContext>(gPluginObject->GetPluginSelf()), 0) << "context";
  }
  {
    SpiedSuite<AIArraySuite> array(sAIArray);
    array->CreateArray = [](AIArrayRef* made) -> AIErr {
      *made = nullptr;
      return kSPOutOfMemoryError;
    };
    array->Release = [](AIArrayRef) -> AIErr { return ++gCalls, 0; };
    EXPECT_EQ(CallsOnDestruction<Qel::raii::AIArray>(), 0) << "new array";
    // An entry that holds an integer has no array.
    AIDictionaryRef dict = nullptr;
    AIEntryRef entry = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&dict), 0);
    ASSERT_EQ(sAIDictionary->SetIntegerEntry(dict, "n", 4), 0);
    ASSERT_EQ(sAIDictionary->GetEntry(dict, "n", &entry), 0);
    EXPECT_EQ(CallsOnDestruction<Qel::raii::AIArray>(entry), 0) << "array of an entry";
    // The entry and the dictionary were obtained by the test and are released by it, whatever the
    // holder did.
    sAIEntry->Release(entry);
    sAIDictionary->Release(dict);
  }
  {
    SpiedSuite<AIArtSetSuite> sets(sAIArtSet);
    sets->NewArtSet = [](AIArtSet* made) -> AIErr {
      *made = nullptr;
      return kSPOutOfMemoryError;
    };
    sets->DisposeArtSet = [](AIArtSet*) -> AIErr { return ++gCalls, 0; };
    // Leaves the size unwritten, so the 0 expected from count below has to come from the holder
    // itself.
    sets->CountArtSet = [](AIArtSet, size_t*) -> AIErr { return ++gCalls, 0; };
    sets->AddArtToArtSet = [](AIArtSet, AIArtHandle) -> AIErr { return ++gCalls, 0; };
    // Real art, so that the set has something it would add if it had been made.
    AIArtHandle art = nullptr;
    ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &art), 0);
    EXPECT_EQ(CallsOnDestruction<Qel::raii::ScopedArtSet>(std::vector<AIArtHandle>{art}), 0) << "art set";
    EXPECT_EQ(CallsOnDestruction<Qel::raii::ScopedSelectedArtSet>(), 0) << "selected art set";
    // Nor do its other operations reach the host.
    gCalls = 0;
    Qel::raii::ScopedArtSet none;
    none.add(art);
    EXPECT_EQ(none.count(), 0u);
    EXPECT_EQ(gCalls, 0);
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ScopedHolderCalls, ADocumentOpenedByItsPathIsClosedWithoutAsking) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("kerbix-raii-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and "\x9Fe" would be read as one too large value.
  std::string path = (folder / "Gr\xC3\xBC\xC3\x9F" "e.sdoc").string();  // "Grüße": the path is UTF-8
  std::string error;
  _AIDocument* saved = host.Docs().New("", 300, 200, kDocCMYKColor);
  ASSERT_TRUE(host.Docs().SaveAs(saved, path, &error)) << error;
  // Closed again, so that the holder has to open the document from the file.
  host.Docs().Close(saved);
  // A second document that must still be open at the end, showing that the holder closes only its
  // own.
  _AIDocument* other = host.Docs().New("", 10, 10, kDocCMYKColor);
  {
    Qel::raii::AIDocument opened(path);
    ASSERT_NE(static_cast<AIDocumentHandle>(opened), nullptr);
    _AIDocument* current = host.Docs().Current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(static_cast<AIDocumentHandle>(opened), current);
    EXPECT_EQ(fs::path(current->path), fs::path(path));
    // The width of 300 tells the saved document from the other one, which is 10 wide.
    EXPECT_EQ(current->width, 300);
    // A change since opening is discarded, not asked about.
    AIArtHandle art = nullptr;
    // New art marks the document as modified, the state in which closing could bring up a
    // question.
    ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &art), 0);
    EXPECT_TRUE(current->modified);
  }
  ASSERT_EQ(host.Docs().All().size(), 1u);
  EXPECT_EQ(host.Docs().All().front(), other);
  // A question to the user would be logged with "ask " at the start; the scope's end must have
  // produced none.
  for (const std::string& entry : host.CallLog()) EXPECT_NE(entry.rfind("ask ", 0), 0u) << entry;
  EXPECT_EQ(host.Violations(), 0);
  fs::remove_all(folder);
}

}  // namespace
