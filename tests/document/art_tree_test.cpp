// The art tree: stacking order, walking, duplicates, disposal and stale
// handles, the selection and the order of matching-art lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "DocumentFixture.h"

namespace doctest {
namespace {

using ArtTree = DocumentTest;

// Walks from the first child through the siblings, which yields the children front to back. The
// walk stops at the first null sibling and ignores the sibling call's result.
std::vector<ArtHandle> Children(const AIArtSuite* art, ArtHandle container) {
  std::vector<ArtHandle> out;
  ArtHandle c = nullptr;
  EXPECT_EQ(art->GetArtFirstChild(container, &c), kNoErr);
  for (; c != nullptr; art->GetArtSibling(c, &c)) out.push_back(c);
  return out;
}

TEST_F(ArtTree, PaintOrdersPlaceArtFrontToBack) {
  ArtHandle group = NewArt(kGroupArt);
  ArtHandle a = NewArt(kPathArt, group);
  ArtHandle b = NewArt(kPathArt, group);  // inside on top: in front of a
  ArtHandle c = nullptr, d = nullptr, e = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAbove, a, &c), kNoErr);               // between b and a
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceBelow, b, &d), kNoErr);               // between b and c
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnBottom, group, &e), kNoErr);  // behind everything
  // Traced: b on top of a gives b, a; c above a gives b, c, a; d below b gives b, d, c, a; e
  // inside on bottom goes last.
  EXPECT_EQ(Children(art, group), (std::vector<ArtHandle>{b, d, c, a, e}));
  ArtHandle prior = nullptr, parent = nullptr;
  ASSERT_EQ(art->GetArtPriorSibling(c, &prior), kNoErr);
  EXPECT_EQ(prior, d);
  ASSERT_EQ(art->GetArtParent(c, &parent), kNoErr);
  EXPECT_EQ(parent, group);
  ASSERT_EQ(art->GetArtParent(group, &parent), kNoErr);
  EXPECT_EQ(parent, Root());

  // Moving keeps one copy; a refused move leaves the art in place.
  ASSERT_EQ(art->ReorderArt(e, kPlaceAbove, b), kNoErr);
  // Reordering e above b moves it from the back to the front, and the group still holds five
  // children.
  EXPECT_EQ(Children(art, group), (std::vector<ArtHandle>{e, b, d, c, a}));
  EXPECT_EQ(art->ReorderArt(group, kPlaceInsideOnTop, a), kBadParameterErr);  // into a path
  EXPECT_EQ(art->ReorderArt(group, kPlaceInsideOnTop, group), kBadParameterErr);
  // Neither refused move changed the root, which still holds only the group.
  EXPECT_EQ(Children(art, Root()), (std::vector<ArtHandle>{group}));
  // A layer's own group has no siblings and cannot go.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceAbove, Root(), &c), kBadParameterErr);
  EXPECT_EQ(art->DisposeArt(Root()), kBadParameterErr);
}

TEST_F(ArtTree, DuplicatesAreDeepUnselectedCopiesAboveTheSource) {
  ArtHandle group = NewArt(kGroupArt);
  ArtHandle bar = NewPath({{1, 2}, {1, 40}}, group);
  ASSERT_EQ(tags->SetStringTag(bar, "QLT_kwdrp_Barcode", ""), kNoErr);
  // The group is both selected and locked, so the copy's flags show which attribute the duplicate
  // keeps.
  ASSERT_EQ(art->SetArtUserAttr(group, kArtSelected | kArtLocked, kArtSelected | kArtLocked), kNoErr);
  ArtHandle copy = nullptr;
  ASSERT_EQ(art->DuplicateArt(group, kPlaceAbove, group, &copy), kNoErr);
  EXPECT_EQ(Children(art, Root()), (std::vector<ArtHandle>{copy, group}));
  int32_t attrs = -1;
  ASSERT_EQ(art->GetArtUserAttr(copy, kArtSelected | kArtLocked, &attrs), kNoErr);
  // Only locked survives: the copy is not selected.
  EXPECT_EQ(attrs, kArtLocked);
  const auto inside = Children(art, copy);
  ASSERT_EQ(inside.size(), 1u);
  // The member is a new art, yet it keeps its tag and its second point.
  EXPECT_NE(inside[0], bar);
  EXPECT_EQ(TagOf(inside[0], "QLT_kwdrp_Barcode"), "");
  PathSegment s[2];
  ASSERT_EQ(path->GetPathSegments(inside[0], 0, 2, s), kNoErr);
  EXPECT_EQ(s[1].p.y, 40);
  // Members of the copy are unselected too.
  ASSERT_EQ(art->GetArtUserAttr(inside[0], kArtSelected, &attrs), kNoErr);
  EXPECT_EQ(attrs, 0);
}

TEST_F(ArtTree, StaleHandlesAnswerInvalidAfterDisposalOrClosing) {
  ArtHandle group = NewArt(kGroupArt);
  ArtHandle member = NewArt(kPathArt, group);
  ArtHandle other = NewArt(kPathArt);
  ASSERT_EQ(art->DisposeArt(group), kNoErr);
  // Disposing the group also invalidates its member. ValidArt still succeeds and reports 0, while
  // calls that need a live art answer kInvalidHandleErr.
  for (ArtHandle h : {group, member}) {
    int32_t valid = 1;
    ASSERT_EQ(art->ValidArt(h, &valid), kNoErr);
    EXPECT_EQ(valid, 0);
    int16_t type = 0;
    EXPECT_EQ(art->GetArtType(h, &type), kInvalidHandleErr);
    EXPECT_EQ(tags->SetStringTag(h, "k", "v"), kInvalidHandleErr);
  }
  // A second disposal of the same handle is refused rather than ignored.
  EXPECT_EQ(art->DisposeArt(group), kInvalidHandleErr);

  // Another document with the same structure gets new handles.
  host::CloseDocument(doc);
  int32_t valid = 1;
  ASSERT_EQ(art->ValidArt(other, &valid), kNoErr);
  EXPECT_EQ(valid, 0);
  EXPECT_EQ(art->DeselectAll(), kNoDocumentErr);
  doc = &host::NewDocument(100, 100);
  EXPECT_NE(NewArt(kPathArt), other);
}

TEST_F(ArtTree, AGroupCountsAsSelectedWhenAMemberIsButKeepsItsOwnFlag) {
  ArtHandle group = NewArt(kGroupArt);
  ArtHandle inner = NewArt(kGroupArt, group);
  ArtHandle loc = NewArt(kPathArt, inner);
  NewArt(kPathArt, group);
  // Only the innermost path is selected. The matching suite reports its containers as selected,
  // but they keep their own flag at 0.
  ASSERT_EQ(art->SetArtUserAttr(loc, kArtSelected, kArtSelected), kNoErr);
  int32_t own = -1;
  ASSERT_EQ(art->GetArtUserAttr(group, kArtSelected, &own), kNoErr);
  EXPECT_EQ(own, 0);

  ArtHandle* list = nullptr;
  int32_t count = 0;
  ASSERT_EQ(matching->GetSelectedArt(&list, &count), kNoErr);
  // The list runs from the layer root down through each container to the selected path.
  EXPECT_EQ(std::vector<ArtHandle>(list, list + count), (std::vector<ArtHandle>{Root(), group, inner, loc}));
  ASSERT_EQ(memory->MdMemoryDisposeHandle(list), kNoErr);

  // Selecting a group selects everything inside; deselect-all clears all flags.
  ASSERT_EQ(art->SetArtUserAttr(group, kArtSelected, kArtSelected), kNoErr);
  ASSERT_EQ(matching->GetSelectedArt(&list, &count), kNoErr);
  // Five: the layer root, the group, inner, loc and the unnamed path added beside inner.
  EXPECT_EQ(count, 5);
  ASSERT_EQ(memory->MdMemoryDisposeHandle(list), kNoErr);
  ASSERT_EQ(art->DeselectAll(), kNoErr);
  ASSERT_EQ(matching->GetSelectedArt(&list, &count), kNoErr);
  EXPECT_EQ(count, 0);
  // With nothing selected the list is null and the count is zero, so there is nothing to free.
  EXPECT_EQ(list, nullptr);
}

// Expected orders: within the current layer, newer art comes first and each container precedes its
// members. The added layer's root and its art follow after the current layer's.
TEST_F(ArtTree, MatchingListsRunLayerByLayerFrontToBackContainersFirst) {
  host::Layer& second = host::AddLayer(*doc, "Back", false);
  ArtHandle backPath = NewArt(kPathArt, host::HandleOfArt(second.root));
  ArtHandle g1 = NewArt(kGroupArt);
  ArtHandle p1 = NewArt(kPathArt, g1);
  ArtHandle compound = NewArt(kCompoundPathArt, g1);
  ArtHandle member = NewArt(kPathArt, compound);
  ArtHandle front = NewArt(kPathArt);
  ASSERT_EQ(art->SetArtUserAttr(p1, kArtHidden, kArtHidden), kNoErr);

  struct Case {
    const char* name;
    std::vector<MatchingArtSpec> specs;
    std::vector<ArtHandle> expected;
  };
  // Each spec is a type with an attribute mask and a value. A mask of 0 ignores attributes, so the
  // hidden p1 still appears under everything and under paths. Mask kArtHidden with value 0 drops
  // it, and value kArtHidden keeps only it. Layer roots count as groups.
  const Case cases[] = {
      {"everything",
       {{kAnyArt, 0, 0}},
       {Root(), front, g1, compound, member, p1, host::HandleOfArt(second.root), backPath}},
      {"paths", {{kPathArt, 0, 0}}, {front, member, p1, backPath}},
      {"not hidden groups and paths",
       {{kGroupArt, kArtHidden, 0}, {kCompoundPathArt, kArtHidden, 0}},
       {Root(), g1, compound, host::HandleOfArt(second.root)}},
      {"hidden", {{kAnyArt, kArtHidden, kArtHidden}}, {p1}},
  };
  for (const Case& c : cases) {
    ArtHandle* list = nullptr;
    int32_t count = -1;
    ASSERT_EQ(matching->GetMatchingArt(c.specs.data(), static_cast<int16_t>(c.specs.size()), &list, &count), kNoErr);
    EXPECT_EQ(std::vector<ArtHandle>(list, list + count), c.expected) << c.name;
    // Each list is freed even when the comparison fails; the result of the dispose call is not
    // checked here.
    memory->MdMemoryDisposeHandle(list);
  }
}

TEST_F(ArtTree, ListsMustBeFreedExactlyOnce) {
  NewArt(kPathArt);
  ArtHandle* list = nullptr;
  int32_t count = 0;
  const MatchingArtSpec all{kAnyArt, 0, 0};
  ASSERT_EQ(matching->GetMatchingArt(&all, 1, &list, &count), kNoErr);
  size_t bytes = 0;
  ASSERT_EQ(memory->MdMemoryGetSize(list, &bytes), kNoErr);
  // Two entries: the layer root and the one path, each one handle wide.
  EXPECT_EQ(bytes, 2 * sizeof(ArtHandle));
  // The host tracks each list until it is freed. Freeing one twice fails the call and marks the
  // host as failed.
  EXPECT_EQ(Host().LiveObjects(), std::vector<std::string>{"matching-art list (2 entries)"});
  ASSERT_EQ(memory->MdMemoryDisposeHandle(list), kNoErr);
  EXPECT_TRUE(Host().LiveObjects().empty());
  EXPECT_FALSE(Host().Failed());
  EXPECT_EQ(memory->MdMemoryDisposeHandle(list), kBadParameterErr);
  EXPECT_TRUE(Host().Failed());
}

TEST_F(ArtTree, TransformsAndBoundsFollowTheMatrixConvention) {
  // 30 degrees counter-clockwise with y up, then a move.
  RealMatrix rotate{}, move{}, m{};
  ASSERT_EQ(math->MatrixSetRotate(&rotate, 3.14159265358979323846 / 6), kNoErr);
  ASSERT_EQ(math->MatrixSetTranslate(&move, 100, 200), kNoErr);
  // Concat applies rotate before move. (10, 0) turns to (10·cos30°, 10·sin30°) = (8.66, 5), then
  // moves to (108.66, 205), while (0, 0) lands at (100, 200).
  ASSERT_EQ(math->MatrixConcat(&rotate, &move, &m), kNoErr);
  ArtHandle bar = NewPath({{0, 0}, {10, 0}});
  ASSERT_EQ(transform->TransformArt(bar, &m, 1, kTransformObjects), kNoErr);
  PathSegment s[2];
  ASSERT_EQ(path->GetPathSegments(bar, 0, 2, s), kNoErr);
  EXPECT_DOUBLE_EQ(s[0].p.x, 100);
  EXPECT_DOUBLE_EQ(s[0].p.y, 200);
  EXPECT_NEAR(s[1].p.x, 100 + 10 * std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(s[1].p.y, 205, 1e-12);
  RealRect r{};
  ASSERT_EQ(art->GetArtBounds(bar, &r), kNoErr);
  // With y up, top is the larger value: bottom 200, top 205.
  EXPECT_DOUBLE_EQ(r.bottom, 200);
  EXPECT_NEAR(r.top, 205, 1e-12);
  // Art without extent has no bounds, rather than a rectangle at the origin.
  const RealRect before{1, 2, 3, 4};
  r = before;
  EXPECT_EQ(art->GetArtBounds(NewArt(kGroupArt), &r), kNotFoundErr);
  EXPECT_EQ(art->GetArtBounds(NewArt(kPathArt), &r), kNotFoundErr);
  // Both refusals left r byte for byte as it was.
  EXPECT_EQ(0, std::memcmp(&r, &before, sizeof r));
  // Point text without glyphs stands at its anchor.
  ArtHandle text = nullptr;
  ASSERT_EQ(textFrame->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalText, RealPoint{70, -9}, &text), kNoErr);
  ASSERT_EQ(art->GetArtBounds(text, &r), kNoErr);
  // Zero-width, zero-height bounds at the anchor (70, -9).
  EXPECT_EQ(r.left, 70);
  EXPECT_EQ(r.right, 70);
  EXPECT_EQ(r.top, -9);
  EXPECT_EQ(r.bottom, -9);
}

}  // namespace
}  // namespace doctest
