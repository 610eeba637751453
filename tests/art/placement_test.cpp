// Where barcodes go: the default spot in the view, the placement from a
// reference path, and the bounds of the selection.
#include <gtest/gtest.h>

#include <cmath>

#include "ArtFixture.h"
#include "core/BarcodePlacement.h"

namespace arttest {
namespace {

using Placement = ModuleTest;

TEST_F(Placement, TheDefaultSpotLiesInTheView) {
  struct Case {
    const char* view;
    double x, y;
  };
  const Case cases[] = {{"0 800 1000 0", 400, 680}, {"-100 300 100 -100", -20, 240}, {"10 20 20 10", 14, 18.5}};
  for (const Case& c : cases) {
    ASSERT_EQ(h.Play(std::string("set-view ") + c.view), 0);
    RealMatrix m{};
    ASSERT_EQ(GetDefaultPlacement(&m), 0);
    EXPECT_EQ(m.a, 1);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.c, 0);
    EXPECT_EQ(m.d, 1);
    EXPECT_DOUBLE_EQ(m.tx, c.x) << c.view;
    EXPECT_DOUBLE_EQ(m.ty, c.y) << c.view;
  }
  ASSERT_EQ(h.Play("close-document"), 0);
  RealMatrix m{7, 7, 7, 7, 7, 7};
  EXPECT_EQ(GetDefaultPlacement(&m), kNoDocumentErr);
}

TEST_F(Placement, AReferencePathGivesPositionAndAngle) {
  struct Case {
    const char* points;
    int16_t kind;
    double degrees;
  };
  const Case cases[] = {
      {"10 20 20 20", 0, 0},
      {"10 20 10 30", 2, 90},
      {"10 20 0 20", 9, 180},
      {"10 20 20 20", 5, 90},      // the book code turns a two-point line a quarter further
      {"10 20 20 20 20 0", 5, 0},  // but not a longer path
      {"10 20 18.660254037844386 25", 0, 30},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(h.Play(std::string("add-path ") + c.points), 0);
    RealMatrix m{};
    ASSERT_EQ(GetPathPlacement(host::HandleOfArt(Root()->firstChild), &m, c.kind), 0);
    EXPECT_NEAR(std::atan2(m.b, m.a) * 180 / M_PI, c.degrees, 1e-9) << c.points << " kind " << c.kind;
    EXPECT_NEAR(m.a * m.a + m.b * m.b, 1, 1e-12);
    EXPECT_DOUBLE_EQ(m.c, -m.b);
    EXPECT_EQ(m.tx, 10);
    EXPECT_EQ(m.ty, 20);
  }
  ASSERT_EQ(h.Play("add-path 1 2"), 0);
  RealMatrix m{3, 3, 3, 3, 3, 3};
  EXPECT_NE(GetPathPlacement(host::HandleOfArt(Root()->firstChild), &m, 0), 0);
  EXPECT_EQ(m.a, 3);  // left unset
}

TEST_F(Placement, SelectionBoundsUniteEverySelectedObjectButContainers) {
  RealRect r{-1, -1, -1, -1};
  EXPECT_EQ(GetSelectionBounds(&r), kResultNothingSelected);
  // One selected path is enough.
  ASSERT_EQ(h.Play("add-path 10 20 30 40\nselect 1.1"), 0);
  ASSERT_EQ(GetSelectionBounds(&r), 0);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 20);
  // A selected group brings its members; the group's own frame does not count.
  ArtHandle group = nullptr, member = nullptr;
  ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), kNoErr);
  ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, group, &member), kNoErr);
  const PathSegment s[2] = {{{-5, -5}, {-5, -5}, {-5, -5}, 1}, {{0, 50}, {0, 50}, {0, 50}, 1}};
  ASSERT_EQ(sAIPath->SetPathSegments(member, 0, 2, s), kNoErr);
  ASSERT_EQ(sAIArt->SetArtUserAttr(group, kArtSelected, kArtSelected), kNoErr);
  ASSERT_EQ(GetSelectionBounds(&r), 0);
  EXPECT_EQ(r.left, -5);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, -5);
  // Only empty groups selected: nothing contributes.
  ASSERT_EQ(h.Play("select-none"), 0);
  ArtHandle empty = nullptr;
  ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &empty), kNoErr);
  ASSERT_EQ(sAIArt->SetArtUserAttr(empty, kArtSelected, kArtSelected), kNoErr);
  EXPECT_EQ(GetSelectionBounds(&r), kResultNothingSelected);
  // A failure while reading is returned and the list is still freed (TearDown checks).
  ASSERT_EQ(h.Play("select 1.3"), 0);
  h.host().AddFault(host::FaultSpec{"Art.GetArtBounds", 0, std::to_string(Root()->lastChild->id), FourCC("Bfal")});
  EXPECT_EQ(GetSelectionBounds(&r), FourCC("Bfal"));
}

// Objects without extent never bring the document's origin into the union:
// empty point text counts as its anchor, a path without segments not at all.
TEST_F(Placement, SelectionBoundsPassOverObjectsWithoutExtent) {
  ASSERT_EQ(h.Play("add-path 10 20 30 40"), 0);
  ArtHandle text = nullptr, bare = nullptr;
  ASSERT_EQ(sAITextFrame->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalText, RealPoint{50, 60}, &text), kNoErr);
  ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, nullptr, &bare), kNoErr);
  ASSERT_EQ(h.Play("select-all"), 0);
  RealRect r{};
  ASSERT_EQ(GetSelectionBounds(&r), 0);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(r.bottom, 20);
  ASSERT_EQ(h.Play("select-none"), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(bare, kArtSelected, kArtSelected), kNoErr);
  EXPECT_EQ(GetSelectionBounds(&r), kResultNothingSelected);
}

}  // namespace
}  // namespace arttest
