// Qel_AIArt::IsFullySelected over sublayers: after a sublayer's group the walk goes on with the
// next layer of that level, not with the art that follows the group.
#include <string>

#include "Qel_AIArt.h"
#include "WrapperFixture.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace {

class FullSelection : public WrapperTest {};

TEST_F(FullSelection, AfterASublayerTheWalkFollowsTheLayers) {
  struct Case {
    const char* name;
    bool secondSublayer;  // else unselected art follows the only sublayer
    bool secondSelected;  // the second sublayer's path
    bool fully;
  } cases[] = {
      // Top: A, S1 (P1), X unselected. S1 has no next layer: the walk ends before X.
      {"ArtAfterTheLastSublayerIsNotVisited", false, false, true},
      // Top: A, S1 (P1), S2 (P2 unselected). After S1 comes S2, which is not fully selected.
      {"TheNextSublayerIsVisited", true, false, false},
      {"EverySublayerFullySelected", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _AIDocument* doc = host.Docs().New("", 600, 400, kDocCMYKColor);
    ASSERT_FALSE(doc->layers.empty());
    _AILayer* top = doc->layers.front();
    fixture::AddRect(top->group, "A", 0, 10, 10, 0)->attributes |= kArtSelected;
    _AILayer* s1 = nullptr;
    ASSERT_EQ(kerbix_host::InsertLayer(doc, top, kPlaceInsideOnBottom, &s1), 0);
    fixture::AddRect(s1->group, "P1", 20, 10, 30, 0)->attributes |= kArtSelected;
    s1->group->attributes |= kArtSelected;
    if (c.secondSublayer) {
      _AILayer* s2 = nullptr;
      ASSERT_EQ(kerbix_host::InsertLayer(doc, top, kPlaceInsideOnBottom, &s2), 0);
      _AIArt* p2 = fixture::AddRect(s2->group, "P2", 40, 10, 50, 0);
      if (c.secondSelected) p2->attributes |= kArtSelected;
      s2->group->attributes |= kArtSelected;
    } else {
      fixture::AddRect(top->group, "X", 60, 10, 70, 0);
    }
    top->group->attributes |= kArtSelected;
    ASSERT_EQ(top->group->children.size(), 3u);
    EXPECT_EQ(top->group->children[0], fixture::Find(doc, "A"));
    EXPECT_EQ(top->group->children[1], s1->group);
    EXPECT_EQ(Qel_AIArt(top->group).IsFullySelected(), c.fully);
    host.Docs().Close(doc);
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
