// The text engine behind the ATE references: stories, ranges that follow
// edits, runs, features, paragraph justification, composed lines, and
// references counted and reported when left behind.
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/Fonts.h"

namespace doctest {
namespace {

class TextEngine : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(textFrame->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalText, RealPoint{10, 20}, &text), kNoErr);
    ASSERT_EQ(textFrame->GetATETextRange(text, &whole), kNoErr);
  }
  void TearDown() override {
    if (whole) range->Release(whole);
  }
  std::u16string Contents(ATETextRangeRef r) {
    int32_t n = 0;
    EXPECT_EQ(range->GetContents(r, nullptr, 0, &n), kNoErr);
    std::u16string s(static_cast<size_t>(n), u'\0');
    EXPECT_EQ(range->GetContents(r, s.data(), n, &n), kNoErr);
    return s;
  }
  std::pair<int32_t, int32_t> Span(ATETextRangeRef r) {
    int32_t s = -1, e = -1;
    EXPECT_EQ(range->GetStart(r, &s), kNoErr);
    EXPECT_EQ(range->GetEnd(r, &e), kNoErr);
    return {s, e};
  }
  ATECharFeaturesRef Features(std::function<void(ATECharFeaturesRef)> set) {
    ATECharFeaturesRef f = nullptr;
    EXPECT_EQ(chars->New(&f), kNoErr);
    set(f);
    return f;
  }
  ArtHandle text = nullptr;
  ATETextRangeRef whole = nullptr;
};

TEST_F(TextEngine, RangesFollowInsertionsAndRemovals) {
  ASSERT_EQ(range->InsertAfter(whole, u"4912345", 7), kNoErr);
  EXPECT_EQ(Span(whole), std::make_pair(0, 7));  // the inserting range covers its text
  ATETextRangeRef tail = nullptr;
  ASSERT_EQ(range->Clone(whole, &tail), kNoErr);
  ASSERT_EQ(range->SetRange(tail, 4, 7), kNoErr);
  EXPECT_EQ(range->SetRange(tail, 5, 9), kBadParameterErr);
  ATETextRangeRef head = nullptr;
  ASSERT_EQ(range->Clone(whole, &head), kNoErr);
  ASSERT_EQ(range->SetRange(head, 0, 2), kNoErr);
  ASSERT_EQ(range->InsertBefore(head, u">", 1), kNoErr);  // at 0: everything behind moves
  EXPECT_EQ(Span(head), std::make_pair(0, 3));
  EXPECT_EQ(Span(tail), std::make_pair(5, 8));
  EXPECT_EQ(Contents(tail), u"345");
  ATETextRangeRef middle = nullptr;
  ASSERT_EQ(range->Clone(whole, &middle), kNoErr);
  ASSERT_EQ(range->SetRange(middle, 2, 6), kNoErr);
  ASSERT_EQ(range->Remove(middle), kNoErr);
  EXPECT_EQ(Contents(whole), u">445");
  EXPECT_EQ(Span(head), std::make_pair(0, 2));
  EXPECT_EQ(Span(tail), std::make_pair(2, 4));
  for (ATETextRangeRef r : {tail, head, middle}) ASSERT_EQ(range->Release(r), kNoErr);
}

TEST_F(TextEngine, FeaturesMakeRunsAndUniformQueries) {
  ASSERT_EQ(range->InsertAfter(whole, u"ABCDEF", 6), kNoErr);
  ATECharFeaturesRef big = Features([&](ATECharFeaturesRef f) {
    EXPECT_EQ(chars->SetFontSize(f, 12), kNoErr);
    EXPECT_EQ(chars->SetTracking(f, -12), kNoErr);
  });
  ATETextRangeRef part = nullptr;
  ASSERT_EQ(range->Clone(whole, &part), kNoErr);
  ASSERT_EQ(range->SetRange(part, 2, 4), kNoErr);
  ASSERT_EQ(range->SetLocalCharFeatures(part, big), kNoErr);
  ATEStoryRef s = nullptr;
  ASSERT_EQ(range->GetStory(whole, &s), kNoErr);
  int32_t runs = 0;
  ASSERT_EQ(story->CountRuns(s, &runs), kNoErr);
  EXPECT_EQ(runs, 3);

  // Over the whole text the tracking varies; the size happens to agree.
  ATECharFeaturesRef got = nullptr;
  ASSERT_EQ(range->GetUniqueCharFeatures(whole, &got), kNoErr);
  int32_t assigned = -1, tracking = 99;
  double size = 0;
  ASSERT_EQ(chars->GetTracking(got, &assigned, &tracking), kNoErr);
  EXPECT_EQ(assigned, 0);
  EXPECT_EQ(tracking, 99);
  ASSERT_EQ(chars->GetFontSize(got, &assigned, &size), kNoErr);
  EXPECT_EQ(assigned, 1);
  EXPECT_EQ(size, 12);
  chars->Release(got);
  ASSERT_EQ(range->GetUniqueCharFeatures(part, &got), kNoErr);
  ASSERT_EQ(chars->GetTracking(got, &assigned, &tracking), kNoErr);
  EXPECT_EQ(assigned, 1);
  EXPECT_EQ(tracking, -12);
  chars->Release(got);

  // Values outside the engine's ranges are refused.
  EXPECT_EQ(chars->SetFontSize(big, 0), kBadParameterErr);
  EXPECT_EQ(chars->SetHorizontalScale(big, 101), kBadParameterErr);
  EXPECT_EQ(chars->SetTracking(big, 10001), kBadParameterErr);
  for (auto r : {part}) range->Release(r);
  chars->Release(big);
  story->Release(s);
}

TEST_F(TextEngine, ParagraphsKeepTheirJustificationAndComposeIntoLines) {
  ASSERT_EQ(range->InsertAfter(whole, u"ab\rcd\r\nef", 9), kNoErr);
  ATEParaFeaturesRef centre = nullptr;
  ASSERT_EQ(paras->New(&centre), kNoErr);
  ASSERT_EQ(paras->SetJustification(centre, ATE::kCenterJustify), kNoErr);
  EXPECT_EQ(paras->SetJustification(centre, 7), kBadParameterErr);
  ATETextRangeRef second = nullptr;
  ASSERT_EQ(range->Clone(whole, &second), kNoErr);
  ASSERT_EQ(range->SetRange(second, 4, 5), kNoErr);
  ASSERT_EQ(range->SetLocalParaFeatures(second, centre), kNoErr);
  EXPECT_EQ(host::FindArt(text)->text->story->paragraphs.size(), 3u);
  EXPECT_EQ(host::FindArt(text)->text->story->paragraphs[1].justification, 2);

  ATETextFrameRef frame = nullptr;
  ASSERT_EQ(textFrame->GetATETextFrame(text, &frame), kNoErr);
  int32_t count = 0;
  ASSERT_EQ(ateFrame->CountLines(frame, &count), kNoErr);
  ASSERT_EQ(count, 3);
  const std::u16string expected[] = {u"ab", u"cd", u"\nef"};  // LF is an ordinary character
  for (int32_t i = 0; i < count; ++i) {
    ATETextLineRef line = nullptr;
    ATETextRangeRef r = nullptr;
    ASSERT_EQ(ateFrame->GetLine(frame, i, &line), kNoErr);
    ASSERT_EQ(lines->GetTextRange(line, &r), kNoErr);
    EXPECT_EQ(Contents(r), expected[i]);
    range->Release(r);
    lines->Release(line);
  }
  ArtHandle back = nullptr;
  ASSERT_EQ(textFrame->GetArtFromATEFrame(frame, &back), kNoErr);
  EXPECT_EQ(back, text);
  ateFrame->Release(frame);
  paras->Release(centre);
  range->Release(second);
}

TEST_F(TextEngine, ReferencesAreCountedAndLeftOnesReported) {
  ATETextRangeRef extra = nullptr;
  ASSERT_EQ(range->Clone(whole, &extra), kNoErr);
  ASSERT_EQ(range->AddRef(extra), kNoErr);
  ASSERT_EQ(range->Release(extra), kNoErr);
  EXPECT_EQ(Host().LiveObjects().size(), 2u);  // whole and extra
  ASSERT_EQ(range->Release(extra), kNoErr);
  EXPECT_EQ(range->Release(extra), kInvalidHandleErr);
  // A range of disposed text answers invalid.
  ASSERT_EQ(art->DisposeArt(text), kNoErr);
  int32_t start = 0;
  EXPECT_EQ(range->GetStart(whole, &start), kInvalidHandleErr);
}

TEST_F(TextEngine, SuspendedReflowMustBeResumedAndRedrawComposes) {
  ATEStoryRef s = nullptr;
  ASSERT_EQ(range->GetStory(whole, &s), kNoErr);
  EXPECT_EQ(story->ResumeReflow(s), kBadParameterErr);
  ASSERT_EQ(story->SuspendReflow(s), kNoErr);
  ASSERT_EQ(range->InsertAfter(whole, u"x", 1), kNoErr);
  ASSERT_EQ(document->RedrawDocument(), kNoErr);
  EXPECT_TRUE(host::FindArt(text)->text->story->dirty);  // not while suspended
  ASSERT_EQ(story->ResumeReflow(s), kNoErr);
  ASSERT_EQ(document->RedrawDocument(), kNoErr);
  EXPECT_FALSE(host::FindArt(text)->text->story->dirty);
  story->Release(s);
}

TEST_F(TextEngine, TextBoundsFollowSizeScaleTrackingAndJustification) {
  ASSERT_EQ(range->InsertAfter(whole, u"0000", 4), kNoErr);
  const host::FontEntry* ocrb = host::FindFontByName("OCRB");
  ASSERT_NE(ocrb, nullptr);
  ATEFontRef font = nullptr;
  ASSERT_EQ(fonts->FontKeyToATEFont(reinterpret_cast<FontKey>(ocrb->id), &font), kNoErr);
  ATECharFeaturesRef f = Features([&](ATECharFeaturesRef x) {
    EXPECT_EQ(chars->SetFont(x, font), kNoErr);
    EXPECT_EQ(chars->SetFontSize(x, 10), kNoErr);
    EXPECT_EQ(chars->SetHorizontalScale(x, 0.5), kNoErr);
    EXPECT_EQ(chars->SetTracking(x, 100), kNoErr);
  });
  ASSERT_EQ(range->SetLocalCharFeatures(whole, f), kNoErr);
  RealRect r{};
  ASSERT_EQ(art->GetArtBounds(text, &r), kNoErr);
  // Four glyphs of 10 x 0.6 x 0.5 plus 1 point of tracking each, from the anchor.
  EXPECT_DOUBLE_EQ(r.left, 10);
  EXPECT_DOUBLE_EQ(r.right, 10 + 4 * (3 + 1));
  EXPECT_DOUBLE_EQ(r.top, 20 + 10 * ocrb->ascent);
  ATEParaFeaturesRef right = nullptr;
  ASSERT_EQ(paras->New(&right), kNoErr);
  ASSERT_EQ(paras->SetJustification(right, ATE::kRightJustify), kNoErr);
  ASSERT_EQ(range->SetLocalParaFeatures(whole, right), kNoErr);
  ASSERT_EQ(art->GetArtBounds(text, &r), kNoErr);
  EXPECT_DOUBLE_EQ(r.right, 10);
  paras->Release(right);
  chars->Release(f);
  ateFont->Release(font);
}

}  // namespace
}  // namespace doctest
