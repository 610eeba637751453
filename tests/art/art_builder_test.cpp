// BuildBarcodeArt and its drawing routines: the group, its members in order,
// roles, the selection, styles, texts, sub-groups, the superseded group, and
// what a failure leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "ArtFixture.h"
#include "core/BarcodePlacement.h"
#include "document/Fonts.h"

namespace arttest {
namespace {

using ArtBuilder = ModuleTest;

// A background, three bars and two texts, in points.
void SmallSymbol(BarcodeGeometry& g, double firstBar = 0.9) {
  // Path 0, the background rectangle, becomes the location element. The middle text is empty, and
  // the third bar ends at -28 where the others end at -25.
  MakeGeometry(g, {Rect(0, 0, 40, -30), Bar(5, -2, -25, firstBar), Bar(9, -2, -25, 1.8), Bar(13.5, -2, -28, 0.9)},
               {TextSpec{"4912", 8, -29}, TextSpec{"", 0, 0}, TextSpec{"349", 25, -29}});
}

// A selected path already on the layer must lose its selection, and the new group must become the
// layer's first child.
TEST_F(ArtBuilder, MakesOneTaggedGroupOnTopOfTheLayerInGeometryOrder) {
  ASSERT_EQ(h.Play("add-path 1 1 2 2\nselect 1.1"), 0);
  host::Art* earlier = Root()->firstChild;
  BarcodeGeometry g;
  SmallSymbol(g);
  // A result of 0 is success. Group() finds the new group through the handle the builder leaves in
  // replacedBarcodeArt.
  ASSERT_EQ(Build(g), 0);

  host::Art* group = Group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Root()->firstChild, group);  // in front of what was there
  EXPECT_EQ(Role(group), "Parent");
  const auto m = BackToFront(group);
  ASSERT_EQ(m.size(), 6u);  // the empty text makes no object
  EXPECT_EQ(Role(m[0]), "Loc");
  // Members other than the location element carry a role tag with an empty value; Role gives
  // "(none)" only for untagged art.
  for (size_t i = 1; i < m.size(); ++i) EXPECT_EQ(Role(m[i]), "") << i;
  EXPECT_EQ(m[4]->kind, host::ArtKind::Text);
  EXPECT_EQ(m[5]->kind, host::ArtKind::Text);
  EXPECT_TRUE(m[4]->text->story->text == u"4912");
  EXPECT_TRUE(m[5]->text->story->text == u"349");
  // The new barcode is the selection: its location element only.
  EXPECT_TRUE(Selected(m[0]));
  EXPECT_FALSE(Selected(earlier));
  for (size_t i = 1; i < m.size(); ++i) EXPECT_FALSE(Selected(m[i]));

  // Path 0: white, closed, unstroked. Bars: black butt strokes, their own points.
  const PathStyle& back = m[0]->path->style;
  // Every path's geometry gray is 1, yet the background is filled with gray 0 while the bars below
  // are stroked with gray 1.
  EXPECT_TRUE(back.fillPaint && back.fill.color.gray == 0 && !back.strokePaint && !back.fill.overprint);
  EXPECT_TRUE(m[0]->path->closed);
  EXPECT_EQ(m[0]->path->segments.size(), 4u);
  const double widths[] = {0.9, 1.8, 0.9};
  const double xs[] = {5, 9, 13.5};
  for (int b = 0; b < 3; ++b) {
    const host::PathData& p = *m[static_cast<size_t>(b + 1)]->path;
    EXPECT_FALSE(p.style.fillPaint) << b;
    EXPECT_TRUE(p.style.strokePaint) << b;
    EXPECT_EQ(p.style.stroke.width, widths[b]);
    EXPECT_EQ(p.style.stroke.color.gray, 1);
    EXPECT_EQ(p.style.stroke.cap, kButtCap);
    EXPECT_EQ(p.style.stroke.join, kMiterJoin);
    EXPECT_EQ(p.style.stroke.miterLimit, 4);
    EXPECT_EQ(p.style.stroke.dash.count, 0);
    ASSERT_EQ(p.segments.size(), 2u);
    EXPECT_EQ(p.segments[0].p.x, xs[b]);
    EXPECT_EQ(p.segments[1].p.x, xs[b]);
    // The first point is a corner whose in handle sits at the bar's x and whose out handle sits at
    // the start y, -2.
    EXPECT_TRUE(p.segments[0].corner && p.segments[0].in.x == xs[b] && p.segments[0].out.y == -2);
  }
  // The third bar keeps its own lower end, -28.
  EXPECT_EQ(m[3]->path->segments[1].p.y, -28);
}

// Each case resets replacedBarcodeArt so that its build makes a fresh group instead of superseding
// the previous case's group.
TEST_F(ArtBuilder, BackgroundAndBarStrokesFollowTheirWidths) {
  struct Case {
    const char* name;
    int32_t transparent;
    double backgroundStroke;
    double firstBar;
    double laterBar;
    bool backFilled, backStroked, firstStroked, laterStroked;
  };
  const Case cases[] = {
      {"opaque", 0, 0, 0.9, 0.9, true, false, true, true},
      {"transparent keeps its rectangle", 1, 0, 0.9, 0.9, false, false, true, true},
      {"frame bearer", 0, 2.5, 0.9, 0.9, true, true, true, true},
      // A correction that removes the narrow bars must not blank the wide ones.
      {"first bar corrected away", 0, 0, 0, 1.2, true, false, false, true},
      {"later bar corrected away", 0, 0, 0.9, 0, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gVexaGlobals->replacedBarcodeArt = nullptr;
    BarcodeGeometry g;
    MakeGeometry(g, {Rect(0, 0, 40, -30, c.backgroundStroke), Bar(5, -2, -25, c.firstBar), Bar(9, -2, -25, c.laterBar),
                     Bar(12, -2, -25, 0.9)});
    ASSERT_EQ(Build(g, c.transparent), 0);
    const auto m = BackToFront(Group());
    ASSERT_EQ(m.size(), 4u);
    // A transparent build keeps the background path but unfilled. A background stroke width above
    // 0 turns its stroke on.
    EXPECT_EQ(m[0]->path->style.fillPaint != 0, c.backFilled);
    EXPECT_EQ(m[0]->path->style.strokePaint != 0, c.backStroked);
    EXPECT_FALSE(m[1]->path->style.fillPaint);
    EXPECT_EQ(m[1]->path->style.strokePaint != 0, c.firstStroked);
    EXPECT_EQ(m[2]->path->style.strokePaint != 0, c.laterStroked);
    EXPECT_TRUE(m[3]->path->style.strokePaint);  // a full-width bar after a vanished one
    // A bar whose width is 0 is unstroked, so its width is checked only when it is stroked.
    if (c.laterStroked) {
      EXPECT_EQ(m[2]->path->style.stroke.width, c.laterBar);
    }
    EXPECT_EQ(m[3]->path->style.stroke.width, 0.9);
    EXPECT_EQ(m[3]->path->style.stroke.color.gray, 1);
    EXPECT_EQ(m[3]->path->style.stroke.miterLimit, 4);
  }
}

// Without paths, the first text that makes an object takes the Loc role only if it is the
// geometry's first text. With "" first, the single object is the second text and it gets an empty
// role. Either way the earlier selection stays.
TEST_F(ArtBuilder, TextOnlyGeometryPutsLocOnTheFirstTextAndKeepsTheSelection) {
  ASSERT_EQ(h.Play("add-path 1 1 2 2\nselect 1.1"), 0);
  host::Art* earlier = Root()->firstChild;
  struct Case {
    const char* first;
    const char* second;
    std::vector<std::string> roles;
  };
  const Case cases[] = {{"978", "x", {"Loc", ""}}, {"", "x", {""}}};
  for (const Case& c : cases) {
    BarcodeGeometry g;
    MakeGeometry(g, {}, {TextSpec{c.first}, TextSpec{c.second}});
    gVexaGlobals->replacedBarcodeArt = nullptr;
    ASSERT_EQ(Build(g), 0);
    std::vector<std::string> roles;
    for (host::Art* a : BackToFront(Group())) roles.push_back(Role(a));
    EXPECT_EQ(roles, c.roles) << c.first;
    EXPECT_TRUE(Selected(earlier));
  }
}

// With showText 0 the outline flag has nothing to act on, so only the four paths are made.
TEST_F(ArtBuilder, ShowTextOffMakesNoTextAndNoOutlines) {
  BarcodeGeometry g;
  SmallSymbol(g);
  ASSERT_EQ(Build(g, 0, /*showText=*/0, /*outline=*/1), 0);
  const auto m = BackToFront(Group());
  ASSERT_EQ(m.size(), 4u);
  for (host::Art* a : m) EXPECT_EQ(a->kind, host::ArtKind::Path);
}

// Outlining turns each text into a group that keeps the text's role, with one outline per glyph:
// "49" gives two.
TEST_F(ArtBuilder, OutlinedTextBecomesGroupsThatKeepTheRoles) {
  BarcodeGeometry g;
  MakeGeometry(g, {}, {TextSpec{"49"}, TextSpec{"12"}});
  ASSERT_EQ(Build(g, 0, 1, /*outline=*/1), 0);
  const auto m = BackToFront(Group());
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0]->kind, host::ArtKind::Group);
  EXPECT_EQ(Role(m[0]), "Loc");
  EXPECT_EQ(Role(m[1]), "");
  EXPECT_EQ(BackToFront(m[0]).size(), 2u);  // one outline per glyph
}

// fromMerge 1 leaves the earlier selection in place and still selects the new location element.
TEST_F(ArtBuilder, MergeBuildsKeepTheSelectionButSelectTheirLocation) {
  ASSERT_EQ(h.Play("add-path 1 1 2 2\nselect 1.1"), 0);
  host::Art* earlier = Root()->firstChild;
  BarcodeGeometry g;
  SmallSymbol(g);
  ASSERT_EQ(Build(g, 0, 1, 0, /*fromMerge=*/1), 0);
  EXPECT_TRUE(Selected(earlier));
  EXPECT_TRUE(Selected(BackToFront(Group())[0]));
}

// With kind 16, groupMode 1 opens a sub-group, 2 joins the open one, and 0 puts a path straight
// into the barcode group.
TEST_F(ArtBuilder, SubGroupsSitInTheBarcodeGroupAndAreTaggedEmpty) {
  gVexaGlobals->barcodeKind = 16;  // sub-groups come with the runs of 2D symbols
  auto module = [](double x, int16_t mode) {
    PathSpec p = Rect(x, -1, x + 1, -2);
    p.groupMode = mode;
    return p;
  };
  TextSpec t{"A"};
  t.groupMode = 1;
  BarcodeGeometry g;
  // Modes 0,2,1,2,1,2,0 give x=0 and x=1 directly in the group, x 2-3 and x 4-5 in two sub-groups,
  // then x=6 back in the group. The mode-1 text makes its own sub-group.
  MakeGeometry(g, {module(0, 0), module(1, 2), module(2, 1), module(3, 2), module(4, 1), module(5, 2), module(6, 0)},
               {t});
  ASSERT_EQ(Build(g), 0);
  const auto m = BackToFront(Group());
  ASSERT_EQ(m.size(), 6u);  // two modules, two runs in sub-groups, a module back in the group, the text's sub-group
  for (size_t i : {0u, 1u, 4u}) EXPECT_EQ(m[i]->kind, host::ArtKind::Path) << i;
  for (size_t i : {2u, 3u, 5u}) {
    EXPECT_EQ(m[i]->kind, host::ArtKind::Group) << i;
    EXPECT_EQ(Role(m[i]), "") << i;
    for (host::Art* a : BackToFront(m[i])) EXPECT_NE(a->kind, host::ArtKind::Group);  // never nested
  }
  EXPECT_EQ(BackToFront(m[2]).size(), 2u);
  EXPECT_EQ(BackToFront(m[2])[0]->path->segments[0].p.x, 2);
  EXPECT_EQ(BackToFront(m[5])[0]->kind, host::ArtKind::Text);
  EXPECT_EQ(m[4]->path->segments[0].p.x, 6);
}

// Path 0 with 0 or 5 points fails with kResultBadData and adds no art. A later path with 5 or 3
// points is skipped, and the rest still builds.
TEST_F(ArtBuilder, PathsOfUnusablePointCountsMakeNothing) {
  struct Case {
    const char* name;
    std::vector<PathSpec> paths;
    ResultCode result;
    size_t members;
  };
  // MakeGeometry copies at most four points but records pointCount 5, so this path is told apart
  // by its count alone.
  PathSpec five = Rect(0, 0, 1, 1);
  five.points.push_back({0, 0});
  PathSpec none{{}, 1};
  const Case cases[] = {
      {"no location element: no points", {none, Bar(1, 0, 1, 1)}, kResultBadData, 0},
      {"no location element: five points", {five, Bar(1, 0, 1, 1)}, kResultBadData, 0},
      {"path 1 of five points", {Rect(0, 0, 9, -9), five, Bar(2, 0, -5, 1)}, 0, 2},
      {"a bar of three points", {Rect(0, 0, 9, -9), Bar(1, 0, -5, 1), PathSpec{{{2, 0}, {2, -5}, {2, -6}}, 1}}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gVexaGlobals->replacedBarcodeArt = nullptr;
    const size_t before = ArtCount(Doc());
    BarcodeGeometry g;
    MakeGeometry(g, c.paths);
    ASSERT_EQ(Build(g), c.result);
    if (c.result != 0) {
      EXPECT_EQ(ArtCount(Doc()), before);
      continue;
    }
    const auto m = BackToFront(Group());
    // Each successful case leaves two members: the background and the one usable bar.
    ASSERT_EQ(m.size(), c.members);
    EXPECT_EQ(Role(m[0]), "Loc");
    for (size_t i = 1; i < m.size(); ++i) EXPECT_EQ(Role(m[i]), "");
  }
}

// In this 2D kind, gray 0 paths (the background and a run's first rectangle) are unfilled in a
// transparent build. Gray 1 modules stay filled in both builds.
TEST_F(ArtBuilder, TwoDRunsColourTheirModulesAndLeaveOutATransparentBackground) {
  gVexaGlobals->barcodeKind = 15;
  for (int32_t transparent : {0, 1}) {
    SCOPED_TRACE(transparent);
    gVexaGlobals->replacedBarcodeArt = nullptr;
    PathSpec background = Rect(0, 0, 30, -30);
    background.gray = 0;
    PathSpec module = Rect(2, -2, 3, -3);
    PathSpec second = Rect(3, -2, 4, -3);
    PathSpec runStart = Rect(10, -10, 20, -20);
    runStart.groupMode = 1;
    runStart.gray = 0;
    PathSpec inRun = Rect(11, -11, 12, -12);
    BarcodeGeometry g;
    // Six paths become four members: the background, two modules, and one sub-group holding the
    // run's three rectangles.
    MakeGeometry(g, {background, module, second, runStart, inRun, Rect(12, -11, 13, -12)});
    ASSERT_EQ(Build(g, transparent), 0);
    const auto m = BackToFront(Group());
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0]->path->style.fillPaint != 0, transparent == 0);
    EXPECT_TRUE(m[1]->path->style.fillPaint);
    EXPECT_EQ(m[1]->path->style.fill.color.gray, 1);
    EXPECT_TRUE(m[2]->path->style.fillPaint);  // a copy of the module before it
    EXPECT_EQ(m[2]->path->segments[0].p.x, 3);
    const auto run = BackToFront(m[3]);
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0]->path->style.fillPaint != 0, transparent == 0);  // first of its run
    EXPECT_EQ(run[1]->path->style.fill.color.gray, 1);
    EXPECT_EQ(run[2]->path->segments[0].p.x, 12);
  }
}

// The frame takes a..d from the text's transform and its position from x and y. Size,
// justification, tracking, scale and leading go into the character and paragraph features.
TEST_F(ArtBuilder, TextTakesItsFeaturesAndIsMovedIntoPlace) {
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  TextSpec t{"4 912345"};
  t.x = 400;
  t.y = 650;
  t.transform = RealMatrix{2 * c, 2 * s, -2 * s, 2 * c, 99, 99};  // tx and ty are not used
  t.fontIndex = 5;
  t.size = 8.73;
  t.justification = 2;
  t.tracking = -12.7;
  t.horizontalScale = 90;
  TextSpec fixed{"x"};
  fixed.leading = 11;
  BarcodeGeometry g;
  MakeGeometry(g, {}, {t, fixed});
  ASSERT_EQ(Build(g), 0);
  const auto m = BackToFront(Group());
  ASSERT_EQ(m.size(), 2u);
  const host::TextFrameData& f = *m[0]->text;
  EXPECT_EQ(f.frameType, 0);
  EXPECT_EQ(f.orientation, 0);
  EXPECT_DOUBLE_EQ(f.matrix.a, 2 * c);
  EXPECT_DOUBLE_EQ(f.matrix.b, 2 * s);
  EXPECT_DOUBLE_EQ(f.matrix.c, -2 * s);
  EXPECT_EQ(f.matrix.tx, 400);
  EXPECT_EQ(f.matrix.ty, 650);
  ASSERT_EQ(f.story->runs.size(), 1u);
  const host::CharAttrs& a = f.story->runs[0].attrs;
  // fontIndex 5 picks entry 5 of the host's font list.
  EXPECT_EQ(host::FindFont(a.font)->name, host::FontList()[5].name);
  EXPECT_EQ(a.size, 8.73);
  EXPECT_EQ(a.tracking, -12);  // truncated towards zero
  EXPECT_DOUBLE_EQ(a.horizontalScale, 0.9);
  EXPECT_EQ(a.verticalScale, 1);
  // Leading 0 in the geometry means auto leading; the second text's 11 becomes a fixed leading.
  EXPECT_TRUE(a.autoLeading);
  EXPECT_EQ(f.story->paragraphs[0].justification, 2);
  EXPECT_EQ(f.story->reflowSuspended, 0);
  const host::CharAttrs& b = m[1]->text->story->runs[0].attrs;
  EXPECT_FALSE(b.autoLeading);
  EXPECT_EQ(b.leading, 11);
}

// The second build finds the first group through replacedBarcodeArt and disposes of it, leaving
// one group on the layer.
TEST_F(ArtBuilder, ASupersededGroupGoesOnlyWhenTheNewOneIsComplete) {
  BarcodeGeometry first;
  SmallSymbol(first);
  ASSERT_EQ(Build(first), 0);
  ArtHandle old = gVexaGlobals->replacedBarcodeArt;
  BarcodeGeometry second;
  SmallSymbol(second);
  ASSERT_EQ(Build(second), 0);
  // The first group's handle no longer resolves to any art.
  EXPECT_EQ(host::FindArt(old), nullptr);
  ASSERT_NE(Group(), nullptr);
  EXPECT_EQ(Root()->firstChild, Group());
  EXPECT_EQ(Root()->firstChild->next, nullptr);
}

// Passing a replaced object puts the new group on that object's layer, even though the layer is
// hidden, locked and not current. Only the two assignment tags are copied; the tag named Other is
// not.
TEST_F(ArtBuilder, AReplacedObjectGivesTheLayerAndItsAssignmentTags) {
  // The template object lies on a hidden, locked layer that is not current.
  ASSERT_EQ(h.Play("add-path 0 0 10 0\n"
                   "set-tag 1.1 QLT_kwdrp_Assign_L \"3\"\n"
                   "set-tag 1.1 QLT_kwdrp_Assign_Delta \"\"\n"
                   "set-tag 1.1 Other x\n"
                   "set-layer hidden locked\n"
                   "new-layer Front"),
            0);
  // After new-layer, the template's layer is layers[1].
  host::Art* templateArt = Doc().layers[1]->root->firstChild;
  BarcodeGeometry old;
  SmallSymbol(old);
  gVexaGlobals->replacedBarcodeArt = nullptr;
  // A barcode made earlier on the current layer stays: merge builds replace nothing.
  ASSERT_EQ(Build(old), 0);
  ArtHandle earlier = gVexaGlobals->replacedBarcodeArt;
  BarcodeGeometry g;
  SmallSymbol(g);
  // fromMerge 1 with the template's handle: the earlier barcode on the current layer is left
  // alone.
  ASSERT_EQ(Build(g, 0, 1, 0, 1, host::HandleOfArt(templateArt)), 0);
  host::Art* group = Group();
  EXPECT_EQ(host::LayerOf(group), Doc().layers[1].get());
  EXPECT_NE(host::FindArt(earlier), nullptr);
  // Three tags: one at index 0, then the two copied assignment tags in reverse order of the
  // template's.
  ASSERT_EQ(group->tags.size(), 3u);
  EXPECT_EQ(group->tags[1].name, "QLT_kwdrp_Assign_Delta");  // copied from the last tag down
  EXPECT_EQ(group->tags[2].name, "QLT_kwdrp_Assign_L");
  EXPECT_EQ(group->tags[2].value, "3");
}

// Each pass first resets the layer to visible and unlocked, then applies one state. The build
// fails before making any art and leaves replacedBarcodeArt null.
TEST_F(ArtBuilder, AHiddenOrLockedLayerGivesNessAndDrawsNothing) {
  for (const char* state : {"hidden", "locked"}) {
    ASSERT_EQ(h.Play(std::string("set-layer visible unlocked ") + state), 0);
    const size_t before = ArtCount(Doc());
    gVexaGlobals->replacedBarcodeArt = nullptr;
    BarcodeGeometry g;
    SmallSymbol(g);
    EXPECT_EQ(Build(g), kResultLayerLocked) << state;
    EXPECT_EQ(ArtCount(Doc()), before);
    EXPECT_EQ(gVexaGlobals->replacedBarcodeArt, nullptr);
  }
}

// Each case makes one host call fail. The build must return that code, keep the old group at the
// front under the same handle, leave the art count unchanged and give back the earlier selection.
TEST_F(ArtBuilder, AFailureLeavesNoHalfBuiltBarcodeAndKeepsTheOldOne) {
  struct Case {
    const char* call;
    int nth;  // the n-th call of this build; 0: the first call with key
    const char* key;
    ResultCode code;
  };
  const Case cases[] = {
      {"Tag.SetStringTag", 0, "QLT_kwdrp_Barcode", FourCC("Tfal")},
      {"Art.NewArt", 2, "", FourCC("Nfal")},
      {"Path.SetPathSegments", 3, "", FourCC("Sfal")},
      {"PathStyle.SetPathStyle", 3, "", FourCC("Yfal")},
      {"Art.DuplicateArt", 1, "", kOutOfMemoryErr},
      {"Art.SetArtUserAttr", 1, "", FourCC("Afal")},
      {"TextFrame.NewPointText", 2, "", FourCC("Pfal")},
      {"ATETextRange.InsertAfter", 2, "", FourCC("Ifal")},
      {"ATECharFeatures.SetFontSize", 1, "", FourCC("Zfal")},
      {"Font.IndexFontList", 1, "", FourCC("Ffal")},
      {"TransformArt.TransformArt", 1, "", FourCC("Mfal")},
      {"Art.DisposeArt", 1, "", FourCC("Dfal")},  // the old group cannot go
      {"MatchingArt.GetSelectedArt", 1, "", FourCC("Lfal")},
  };
  BarcodeGeometry first;
  SmallSymbol(first);
  ASSERT_EQ(Build(first), 0);
  const ArtHandle old = gVexaGlobals->replacedBarcodeArt;
  // The old barcode's location element and one of its texts are selected.
  ASSERT_EQ(sAIArt->SetArtUserAttr(host::HandleOfArt(host::FindArt(old)->firstChild), kArtSelected, kArtSelected),
            kNoErr);
  auto selection = [&] {
    std::vector<uintptr_t> ids;
    host::WalkDocument(Doc(), [&](host::Art* a) {
      if (Selected(a)) ids.push_back(a->id);
    });
    return ids;
  };
  // The first build selected its location element, and SetArtUserAttr adds the group's firstChild,
  // its front member (the last text), so two objects are selected.
  const std::vector<uintptr_t> selected = selection();
  ASSERT_EQ(selected.size(), 2u);
  const size_t count = ArtCount(Doc());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // nth counts matching calls from now on. nth 0 instead fails the first call carrying key, here
    // the tag write of that name.
    if (c.nth > 0)
      FailCall(c.call, c.code, c.nth);
    else
      h.host().AddFault(host::FaultSpec{c.call, 0, c.key, c.code});
    BarcodeGeometry g;
    SmallSymbol(g);
    EXPECT_EQ(Build(g), c.code);
    EXPECT_EQ(gVexaGlobals->replacedBarcodeArt, old);
    EXPECT_NE(host::FindArt(old), nullptr);
    // No group or member of the failed build remains in the document.
    EXPECT_EQ(ArtCount(Doc()), count);
    EXPECT_EQ(Root()->firstChild, host::FindArt(old));
    // The selection is given back, so the panel regenerates the old barcode
    // next time instead of making a second one.
    EXPECT_EQ(selection(), selected);
  }
}

// The path rises 30 degrees from (100, 200): 86.60254 = 100 cos 30 degrees and 50 = 100 sin 30
// degrees.
TEST_F(ArtBuilder, ABarcodeAlongAThirtyDegreePathStandsAtThirtyDegrees) {
  ASSERT_EQ(h.Play("add-path 100 200 186.60254037844386 250"), 0);
  RealMatrix placement{};
  {
    host::NotificationHold hold;
    ASSERT_EQ(GetPathPlacement(host::HandleOfArt(Root()->firstChild), &placement, 0), 0);
  }
  BarcodeGeometry g;
  std::vector<PathSpec> paths = {Rect(0, 0, 40, -30), Bar(5, -2, -25, 0.9)};
  // The paths are placed by applying placement to each point, while the text receives the matrix
  // itself as its transform.
  for (PathSpec& p : paths)
    for (RealPoint& q : p.points)
      q = RealPoint{placement.a * q.x + placement.c * q.y + placement.tx,
                    placement.b * q.x + placement.d * q.y + placement.ty};
  TextSpec t{"1"};
  t.transform = placement;
  MakeGeometry(g, paths, {t});
  ASSERT_EQ(Build(g), 0);
  const host::Art* loc = BackToFront(Group())[0];
  const RealPoint a = loc->path->segments[0].p, b = loc->path->segments[1].p;
  EXPECT_NEAR(a.x, 100, 1e-9);
  EXPECT_NEAR(a.y, 200, 1e-9);
  EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI, 30, 1e-9);
  // The symbol hangs below its origin: the bars lie clockwise of the base line.
  const RealPoint below = loc->path->segments[3].p;
  // A negative cross product of the base direction and the vector to the fourth corner means that
  // corner lies clockwise of the base line.
  EXPECT_LT((b.x - a.x) * (below.y - a.y) - (b.y - a.y) * (below.x - a.x), 0);
  const host::TextFrameData& text = *BackToFront(Group())[2]->text;
  // The text's frame matrix carries the same 30-degree rotation as the path.
  EXPECT_NEAR(std::atan2(text.matrix.b, text.matrix.a) * 180 / M_PI, 30, 1e-9);
}

}  // namespace
}  // namespace arttest
