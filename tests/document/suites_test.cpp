// The smaller document suites: fonts, real math, views, layers, document
// options, point text and its expansion into outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "DocumentFixture.h"
#include "document/Fonts.h"

namespace doctest {
namespace {

using Suites = DocumentTest;

// Walks the font list by index and counts fonts whose name, metrics or advance for the glyph '0'
// cannot be read. It then checks that given names are present and in order, and that the fallback
// font's name can be read. The expected counts are one unreadable name, one font without metrics
// and two without a '0' advance.
TEST_F(Suites, TheFontListHoldsWhatTheModuleLooksFor) {
  int32_t count = 0;
  ASSERT_EQ(fonts->CountFonts(&count), kNoErr);
  std::vector<std::string> names;
  int unreadable = 0, noMetrics = 0, noZero = 0;
  for (int32_t i = 0; i < count; ++i) {
    FontKey key = nullptr;
    ASSERT_EQ(fonts->IndexFontList(i, &key), kNoErr);
    char name[256];
    // A font whose name fails must also fail for its display name. It is skipped before the metric
    // and advance checks, so it adds only to unreadable.
    if (fonts->GetFontName(key, name, sizeof name) != kNoErr) {
      ++unreadable;
      char16_t display[257];
      EXPECT_NE(fonts->GetFontDisplayName(key, display, 257), kNoErr);
      continue;
    }
    names.push_back(name);
    FontMetrics m{};
    if (fonts->GetFontMetrics(key, &m) != kNoErr) ++noMetrics;
    double advance = 0;
    if (fonts->GetGlyphAdvance(key, u'0', &advance) != kNoErr) ++noZero;
  }
  // Gives the index of the first matching name, or names.size() when the name is absent. So "<
  // size" means the name is present, and comparing two results checks their order.
  auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("OCRB"), static_cast<long>(names.size()));
  // If Helvetica were missing, at would return size, which is not below any real index, so this
  // check also fails.
  EXPECT_LT(at("Helvetica"), at("OCR-B"));
  EXPECT_LT(at("OCR-B"), static_cast<long>(names.size()));
  EXPECT_LT(at("KozGoPr6N-Regular"), static_cast<long>(names.size()));
  EXPECT_EQ(unreadable, 1);
  EXPECT_EQ(noMetrics, 1);
  EXPECT_EQ(noZero, 2);  // the font without metrics has no glyph advances either

  char16_t display[257];
  // Gets the key from the host's own font record id rather than from the suite.
  FontKey koz = reinterpret_cast<FontKey>(host::FindFontByName("KozGoPr6N-Regular")->id);
  ASSERT_EQ(fonts->GetFontDisplayName(koz, display, 257), kNoErr);
  EXPECT_EQ(std::u16string(display), u"\u5c0f\u585a\u30b4\u30b7\u30c3\u30af Pr6N R");
  // A 5-unit buffer cannot hold the display name and its terminator, so the call returns
  // kBufferTooShortErr.
  EXPECT_EQ(fonts->GetFontDisplayName(koz, display, 5), kBufferTooShortErr);
  FontKey fallback = nullptr;
  ASSERT_EQ(fonts->GetDefaultFont(0, &fallback), kNoErr);
  char name[256];
  ASSERT_EQ(fonts->GetFontName(fallback, name, sizeof name), kNoErr);
  EXPECT_STREQ(name, "Times-Roman");
  char shortName[4];
  // "Times-Roman" needs 12 bytes with its terminator, so a 4-byte buffer is refused.
  EXPECT_EQ(fonts->GetFontName(fallback, shortName, sizeof shortName), kBufferTooShortErr);
}

TEST_F(Suites, RealMathIsPlainDoubleArithmetic) {
  double v = 0;
  ASSERT_EQ(math->RealDiv(120, 100, &v), kNoErr);
  // Exact equality holds because 120.0 / 100.0 is rounded to the same double as the literal 1.2.
  EXPECT_EQ(v, 1.2);
  // Dividing by zero is not an error: the result is a large finite value with the numerator's
  // sign, and 0 / 0 gives the positive one.
  ASSERT_EQ(math->RealDiv(-3, 0, &v), kNoErr);
  EXPECT_EQ(v, -1.7976931348623158e307);
  ASSERT_EQ(math->RealDiv(0, 0, &v), kNoErr);
  EXPECT_EQ(v, 1.7976931348623158e307);
  // The value is read as 16.16 fixed point: 0x18000 / 65536 = 1.5, negated to -1.5.
  ASSERT_EQ(math->FixedToReal(-0x18000, &v), kNoErr);
  EXPECT_EQ(v, -1.5);
  // "A then B" is B after A: scale, then move.
  RealMatrix scale{}, move{}, both{};
  ASSERT_EQ(math->MatrixSetScale(&scale, 2, 3), kNoErr);
  ASSERT_EQ(math->MatrixSetTranslate(&move, 10, 20), kNoErr);
  ASSERT_EQ(math->MatrixConcat(&scale, &move, &both), kNoErr);
  RealPoint p{1, 1}, q{};
  // Traced for p (1, 1): scaling gives (2, 3), then moving by (10, 20) gives (12, 23).
  ASSERT_EQ(math->TransformPoint(&both, &p, &q), kNoErr);
  EXPECT_EQ(q.x, 12);
  EXPECT_EQ(q.y, 23);
  // Inverts in place, so mapping q back through both must give (1, 1) again, within rounding.
  ASSERT_EQ(math->MatrixInvert(&both), kNoErr);
  ASSERT_EQ(math->TransformPoint(&both, &q, &p), kNoErr);
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
  RealMatrix flat{1, 2, 2, 4, 0, 0};
  // This matrix is singular because 1 * 4 - 2 * 2 = 0, so inversion is refused with
  // kBadParameterErr.
  EXPECT_EQ(math->MatrixInvert(&flat), kBadParameterErr);
  // Rects are left, top, right, bottom with y running up. The union takes the smaller left and
  // bottom and the larger top and right, giving (-1, 10, 5, -6).
  const RealRect a{0, 10, 5, 2}, b{-1, 4, 3, -6};
  RealRect u{};
  ASSERT_EQ(math->UnionRect(&a, &b, &u), kNoErr);
  EXPECT_EQ(u.left, -1);
  EXPECT_EQ(u.top, 10);
  EXPECT_EQ(u.right, 5);
  EXPECT_EQ(u.bottom, -6);
}

TEST_F(Suites, ViewLayersAndOptionsBelongToTheCurrentDocument) {
  DocumentViewHandle v = nullptr;
  // The document has one view, spanning 1000 by 800, so index 1 is out of range.
  ASSERT_EQ(view->GetNthView(0, &v), kNoErr);
  RealRect r{};
  ASSERT_EQ(view->GetViewBounds(v, &r), kNoErr);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 800);
  EXPECT_EQ(r.right, 1000);
  EXPECT_EQ(r.bottom, 0);
  EXPECT_EQ(view->GetNthView(1, &v), kBadParameterErr);

  LayerHandle layer = nullptr;
  ASSERT_EQ(layers->GetCurrentLayer(&layer), kNoErr);
  // Makes the current layer neither editable nor visible before art is added to it.
  ASSERT_EQ(layers->SetLayerEditable(layer, 0), kNoErr);
  ASSERT_EQ(layers->SetLayerVisible(layer, 0), kNoErr);
  // Flags are reported, not enforced.
  ArtHandle a = NewArt(kPathArt);
  EXPECT_EQ(tags->SetStringTag(a, "k", "v"), kNoErr);
  int32_t flag = 1;
  ASSERT_EQ(layers->GetLayerEditable(layer, &flag), kNoErr);
  EXPECT_EQ(flag, 0);
  LayerHandle of = nullptr;
  // New art goes into the current layer even though that layer is locked and hidden.
  ASSERT_EQ(art->GetArtLayer(a, &of), kNoErr);
  EXPECT_EQ(of, layer);
  ArtHandle first = nullptr;
  ASSERT_EQ(layers->GetFirstArtOfLayer(layer, &first), kNoErr);
  int32_t isLayer = 0;
  // The first art of a layer is the layer's own group, so IsArtLayerGroup reports 1.
  ASSERT_EQ(art->IsArtLayerGroup(first, &isLayer), kNoErr);
  EXPECT_EQ(isLayer, 1);

  ASSERT_EQ(document->SetAlignToPixelGrid(1), kNoErr);
  ASSERT_EQ(document->GetAlignToPixelGrid(&flag), kNoErr);
  EXPECT_EQ(flag, 1);

  // Once the fixture's document is closed, each call that needs a current document returns
  // kNoDocumentErr.
  host::CloseDocument(doc);
  EXPECT_EQ(view->GetNthView(0, &v), kNoDocumentErr);
  EXPECT_EQ(layers->GetCurrentLayer(&layer), kNoDocumentErr);
  EXPECT_EQ(document->GetAlignToPixelGrid(&flag), kNoDocumentErr);
}

TEST_F(Suites, ExpandingTextLeavesOutlinesWithItsTagsInItsPlace) {
  // Stacking from the top: front, then the text, then back, all inside group. After expansion the
  // outlines must take the text's place between front and back.
  ArtHandle group = NewArt(kGroupArt);
  ArtHandle back = NewArt(kPathArt, group);
  ArtHandle text = nullptr;
  ASSERT_EQ(textFrame->NewPointText(kPlaceInsideOnTop, group, kHorizontalText, RealPoint{50, 60}, &text), kNoErr);
  ArtHandle front = NewArt(kPathArt, group);
  ATETextRangeRef r = nullptr;
  ASSERT_EQ(textFrame->GetATETextRange(text, &r), kNoErr);
  ASSERT_EQ(range->InsertAfter(r, u"1 2", 3), kNoErr);
  range->Release(r);
  ASSERT_EQ(tags->SetStringTag(text, "QLT_kwdrp_Barcode", "Loc"), kNoErr);
  RealPoint anchor{};
  ASSERT_EQ(textFrame->GetPointAnchor(text, &anchor), kNoErr);
  EXPECT_EQ(anchor.x, 50);
  // Expand refuses art that is not text and leaves it unchanged.
  EXPECT_EQ(expand->Expand(back, kExpandText, 1), kBadParameterErr);  // not text

  ASSERT_EQ(expand->Expand(text, kExpandText, 1), kNoErr);
  int32_t valid = 1;
  // The text art is removed by expansion, so its handle is no longer valid.
  ASSERT_EQ(art->ValidArt(text, &valid), kNoErr);
  EXPECT_EQ(valid, 0);
  ArtHandle outlines = nullptr;
  ASSERT_EQ(art->GetArtSibling(front, &outlines), kNoErr);
  int16_t type = 0;
  ASSERT_EQ(art->GetArtType(outlines, &type), kNoErr);
  EXPECT_EQ(type, kGroupArt);
  EXPECT_EQ(TagOf(outlines, "QLT_kwdrp_Barcode"), "Loc");
  ArtHandle next = nullptr;
  ASSERT_EQ(art->GetArtSibling(outlines, &next), kNoErr);
  EXPECT_EQ(next, back);
  // Two glyphs besides the space, each a compound path.
  ArtHandle glyph = nullptr;
  ASSERT_EQ(art->GetArtFirstChild(outlines, &glyph), kNoErr);
  int n = 0;
  // The loop advances through GetArtSibling in its step and stops when the sibling comes back
  // null, counting each child.
  for (; glyph != nullptr; art->GetArtSibling(glyph, &glyph), ++n) {
    ASSERT_EQ(art->GetArtType(glyph, &type), kNoErr);
    EXPECT_EQ(type, kCompoundPathArt);
  }
  EXPECT_EQ(n, 2);
  RealRect b{};
  ASSERT_EQ(art->GetArtBounds(outlines, &b), kNoErr);
  // The outlines' left and bottom equal the point anchor (50, 60).
  EXPECT_EQ(b.left, 50);
  EXPECT_EQ(b.bottom, 60);
}

TEST_F(Suites, EveryCallCanBeMadeToFailByCountOrKey) {
  // This fault fails SetStringTag only for calls with this key, with a made-up error code. The
  // NewArt fault selects calls by count.
  Host().AddFault(host::FaultSpec{"Tag.SetStringTag", 0, "QLT_kwdrp_Barcode", FourCC("TEST")});
  Host().AddFault(host::FaultSpec{"Art.NewArt", 2, "", kOutOfMemoryErr});
  ArtHandle a = NewArt(kGroupArt);
  EXPECT_EQ(tags->SetStringTag(a, "A", "1"), kNoErr);
  // Only the call with the matching key gets the injected code. The earlier "A" call on the same
  // art succeeds.
  EXPECT_EQ(tags->SetStringTag(a, "QLT_kwdrp_Barcode", "Parent"), FourCC("TEST"));
  // "Parent" was never stored, so TagOf returns the text shown instead of a value.
  EXPECT_EQ(TagOf(a, "QLT_kwdrp_Barcode"), "('TGNF' (0x54474E46))");
  ArtHandle b = nullptr;
  // The fixture's NewArt above succeeded, and this later call gets the out-of-memory fault.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, a, &b), kOutOfMemoryErr);
  // A failed NewArt leaves its output handle null.
  EXPECT_EQ(b, nullptr);
  // Checks that the host records call names across several suites, so that any of them can be
  // targeted by a fault.
  const auto names = Host().CallNames();
  for (const char* call : {"Art.DuplicateArt", "ATETextRange.InsertAfter", "MatchingArt.GetSelectedArt",
                           "RealMath.UnionRect", "Expand.Expand", "DocumentView.GetViewBounds"})
    EXPECT_NE(std::find(names.begin(), names.end(), call), names.end()) << call;
}

}  // namespace
}  // namespace doctest
