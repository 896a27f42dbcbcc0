// Qel::raii: what each holder takes and gives back, and holders whose host call failed.
#include <algorithm>
#include <string>

#include "AIArray.h"
#include "AIArt.h"
#include "AIDocument.h"
#include "AIDocumentList.h"
#include "AIEntry.h"
#include "Qel_RAII.h"
#include "SuitePointers.h"
#include "WrapperFixture.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace {

class ScopedHolders : public WrapperTest {};

// rfind with position 0 can only match at the start, so this is a prefix test: "ask " finds "ask
// x" but not "task x". An empty log gives false.
bool Logged(const kerbix_host::Host& host, const std::string& prefix) {
  const auto& log = host.CallLog();
  return std::any_of(log.begin(), log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

TEST_F(ScopedHolders, DocumentIsClosedWithoutAskingAndModifiedRetainerRestoresTheFlag) {
  {
    Qel::raii::AIDocument document;
    ASSERT_NE(static_cast<AIDocumentHandle>(document), nullptr);
    EXPECT_EQ(host.Docs().Current()->width, 612);
    EXPECT_EQ(host.Docs().Current()->untitledName, "Untitled");
    {
      Qel::raii::AIDocModifiedRetainer retainer;
      AIArtHandle art = nullptr;
      ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &art), 0);
      EXPECT_TRUE(host.Docs().Current()->modified);
    }
    EXPECT_FALSE(host.Docs().Current()->modified);
    // The new art makes the document modified once more after the retainer's reset, so the holder
    // has to close a document with unsaved changes; an unmodified one would give no reason to ask.
    AIArtHandle art = nullptr;
    sAIArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &art);
  }
  EXPECT_TRUE(host.Docs().All().empty());
  EXPECT_FALSE(Logged(host, "ask "));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ScopedHolders, DocumentSwitchGoesBackOnlyWhenADocumentWasCurrent) {
  _AIDocument* b = host.Docs().New("", 10, 10, kDocCMYKColor);
  // The document made last is the current one, so c is what the first switch must return to.
  _AIDocument* c = host.Docs().New("", 10, 10, kDocCMYKColor);
  {
    Qel::raii::ScopedDocumentSwitch to(b);
    EXPECT_EQ(host.Docs().Current(), b);
  }
  EXPECT_EQ(host.Docs().Current(), c);
  host.Docs().Activate(nullptr);
  {
    // With no document current there is nothing to return to, so b stays current after the block.
    Qel::raii::ScopedDocumentSwitch to(b);
    EXPECT_EQ(host.Docs().Current(), b);
  }
  EXPECT_EQ(host.Docs().Current(), b);
  // A document closed meanwhile is not made current again.
  {
    // b is current here and so is the document to go back to; closing it inside the block leaves c
    // current.
    Qel::raii::ScopedDocumentSwitch to(c);
    host.Docs().Close(b);
  }
  EXPECT_EQ(host.Docs().Current(), c);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ScopedHolders, SelectionHoldsTheSelectedArtAndGivesItsHandleBack) {
  fixture::Fixture f = fixture::MakeFixture(host);
  fixture::Find(f.doc, "Group")->attributes |= kArtSelected;
  fixture::Find(f.doc, "G2")->attributes |= kArtSelected;
  {
    Qel::raii::ScopedArtSelection selection;
    EXPECT_EQ(selection.getArt(0), fixture::Find(f.doc, "Group"));
    EXPECT_EQ(selection.getArt(1), fixture::Find(f.doc, "G2"));
    EXPECT_EQ(selection.getArt(2), nullptr);
    EXPECT_EQ(selection.getArt(-1), nullptr);
    EXPECT_EQ(selection.getFirstNoneGroupArt(), fixture::Find(f.doc, "G2"));
    Qel::raii::ScopedSelectedArtSet set;
    EXPECT_EQ(set.count(), 2u);
  }
  {
    // Nothing selected: nothing held, nothing given back.
    fixture::Find(f.doc, "Group")->attributes = 0;
    fixture::Find(f.doc, "G2")->attributes = 0;
    Qel::raii::ScopedArtSelection selection;
    EXPECT_EQ(selection.getArt(0), nullptr);
    EXPECT_EQ(selection.getFirstNoneGroupArt(), nullptr);
  }
  {
    // G1 is passed twice but counts once: three handles make two members, and adding Label makes
    // three.
    Qel::raii::ScopedArtSet set({fixture::Find(f.doc, "G1"), fixture::Find(f.doc, "G1"), fixture::Find(f.doc, "G2")});
    EXPECT_EQ(set.count(), 2u);
    set.add(fixture::Find(f.doc, "Label"));
    EXPECT_EQ(set.count(), 3u);
  }
  EXPECT_TRUE(host.LiveObjects<_AIArtSet>().empty());
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ScopedHolders, HoldersWhoseHostCallFailedGiveNothingBack) {
  host.Docs().New("", 10, 10, kDocCMYKColor);
  AIEntryRef entry = nullptr;
  AIArrayRef array = nullptr;
  AIDictionaryRef dict = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&dict), 0);
  ASSERT_EQ(sAIDictionary->SetIntegerEntry(dict, "n", 4), 0);
  ASSERT_EQ(sAIDictionary->GetEntry(dict, "n", &entry), 0);
  {
    Qel::raii::AIArray notAnArray(entry);  // the entry holds an integer
  }
  ASSERT_EQ(sAIArray->CreateArray(&array), 0);
  AIEntryRef arrayEntry = nullptr;
  ASSERT_EQ(sAIEntry->FromArray(array, &arrayEntry), 0);
  // From here the entry alone keeps the array alive. A reference that the holder below took and
  // kept would outlive the entry's release and show among the live arrays.
  sAIArray->Release(array);
  {
    Qel::raii::AIArray held(arrayEntry);
  }
  sAIEntry->Release(arrayEntry);
  EXPECT_TRUE(host.LiveObjects<_AIArray>().empty());
  {
    // The test never releases dict itself: the holder takes over the reference from
    // CreateDictionary and drops it, which brings the count back to two.
    Qel::raii::AIDictionary given(dict);
  }
  EXPECT_EQ(host.LiveObjects<_AIDictionary>().size(), 2u);  // the document's two
  sAIEntry->Release(entry);
  {
    Qel::raii::AIDocumentDictionary documentDictionary;
    Qel::raii::AIDictionary fresh;
    Qel::raii::ScopedStyleParser parser;
    Qel::raii::AIAllowAllChanges allow;
    Qel::raii::AIInteractionLess quiet;
    EXPECT_EQ(sASUserInteraction->GetInteractionAllowed(), kASInteractWithNone);
    Qel::raii::AIAppContext context(gPluginObject->GetPluginSelf());
    Qel::raii::AIArtArray none(nullptr, 0);
  }
  EXPECT_EQ(sASUserInteraction->GetInteractionAllowed(), kASInteractWithAll);
  AIBoolean previous = true;
  // The old setting is read by writing a new one. previous starts as true, so finding false shows
  // that the holder's permission has ended.
  sAIContext->AllowAllChanges(false, &previous);
  EXPECT_FALSE(previous);
  EXPECT_EQ(host.LiveObjects<_AIDictionary>().size(), 2u);
  EXPECT_EQ(host.Violations(), 0);
}

using ScopedHoldersDeathTest = ScopedHolders;

TEST_F(ScopedHoldersDeathTest, AMissingSuiteStopsAtItsAssertion) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto* parser = sAIArtStyleParser;
  sAIArtStyleParser = nullptr;
  EXPECT_DEATH({ Qel::raii::ScopedStyleParser p; }, "Qel_RAII:351: sArtStyleParser");
  // The suite pointers are globals and only the child process dies, so this process must put the
  // pointer back.
  sAIArtStyleParser = parser;
  auto* drawer = sAIAnnotatorDrawer;
  sAIAnnotatorDrawer = nullptr;
  EXPECT_DEATH({ Qel::raii::ScopedAIAnnotatorDrawer d(nullptr); },
               "Qel_RAII:242: sAnnotatorDrawer: Please Acquire AnnotatorDrawerSuite. "
               "RegisterSuiteForAcquire\\(kAIAnnotatorDrawerSuite\\);");
  sAIAnnotatorDrawer = drawer;
  EXPECT_DEATH({ Qel::raii::ScopedDocumentSwitch s(nullptr); }, "Qel_RAII:465: document");
}

}  // namespace
