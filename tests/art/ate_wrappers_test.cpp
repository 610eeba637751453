// The ATE wrapper classes as the module uses them: lines and runs of a
// frame, features, counted references released by every path, failures
// thrown as ai::Error.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "sdk/Error.h"
#include "sdk/ate/ATE.h"

namespace arttest {
namespace {

class AteWrappers : public ModuleTest {
 protected:
  ArtHandle NewText(const std::u16string& text, RealPoint anchor = {0, 0}) {
    ArtHandle art = nullptr;
    EXPECT_EQ(sAITextFrame->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalText, anchor, &art), kNoErr);
    ATETextRangeRef ref = nullptr;
    EXPECT_EQ(sAITextFrame->GetATETextRange(art, &ref), kNoErr);
    ATE::ITextRange range(ref);
    range.InsertAfter(text.data(), static_cast<int32_t>(text.size()));
    return art;
  }
  static ATE::ITextFrame Frame(ArtHandle art) {
    ATETextFrameRef ref = nullptr;
    ThrowIfError(sAITextFrame->GetATETextFrame(art, &ref));
    return ATE::ITextFrame(ref);
  }
};

TEST_F(AteWrappers, FramesGiveLinesRunsAndTheirMatrix) {
  host::NotificationHold hold;
  ArtHandle art = NewText(u"4912\r345", RealPoint{10, 20});
  const RealMatrix turn{0, 1, -1, 0, 0, 0};
  ASSERT_EQ(sAITransformArt->TransformArt(art, &turn, 1, kTransformObjects), kNoErr);
  ATE::ITextFrame frame = Frame(art);
  std::vector<std::u16string> lines;
  for (ATE::ITextLinesIterator it = frame.GetTextLinesIterator(); it.IsNotDone(); it.Next())
    lines.push_back(it.Item().GetTextRange().GetContents());
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"4912", u"345"}));
  // The frame reports b and c exchanged.
  const RealMatrix m = frame.GetMatrix();
  EXPECT_EQ(m.b, -1);
  EXPECT_EQ(m.c, 1);
  EXPECT_EQ(m.tx, -20);

  ATE::ITextRange all = frame.GetTextRange();
  ATE::ITextRange tail = all.Clone();
  tail.SetRange(5, 8);
  ATE::ICharFeatures big;
  big.SetFontSize(20);
  tail.SetLocalCharFeatures(big);
  std::vector<std::u16string> runs;
  for (ATE::ITextRunsIterator it = frame.GetStory().GetTextRunsIterator(); it.IsNotDone(); it.Next())
    runs.push_back(it.Item().GetContents());
  EXPECT_EQ(runs, (std::vector<std::u16string>{u"4912\r", u"345"}));
  bool assigned = true;
  EXPECT_EQ(all.GetUniqueCharFeatures().GetFontSize(&assigned), 0);
  EXPECT_FALSE(assigned);
  EXPECT_EQ(tail.GetUniqueCharFeatures().GetFontSize(&assigned), 20);
  EXPECT_TRUE(assigned);
  EXPECT_EQ(frame.GetStory().GetFrameCount(), 1);
  EXPECT_EQ(frame.GetStory().GetFrame(0).GetTextRange().GetSize(), 8);
}

TEST_F(AteWrappers, FontsCompareAndFeaturesCopyIndependently) {
  host::NotificationHold hold;
  FontKey a = nullptr, b = nullptr;
  ASSERT_EQ(sAIFont->IndexFontList(2, &a), kNoErr);
  ASSERT_EQ(sAIFont->IndexFontList(4, &b), kNoErr);
  ATEFontRef ra = nullptr, ra2 = nullptr, rb = nullptr;
  ASSERT_EQ(sAIFont->FontKeyToATEFont(a, &ra), kNoErr);
  ASSERT_EQ(sAIFont->FontKeyToATEFont(a, &ra2), kNoErr);
  ASSERT_EQ(sAIFont->FontKeyToATEFont(b, &rb), kNoErr);
  const ATE::IFont fa(ra), fa2(ra2), fb(rb);
  EXPECT_TRUE(fa.IsEqual(fa2));
  EXPECT_FALSE(fa.IsEqual(fb));
  ATE::ICharFeatures first;
  first.SetFont(fa);
  first.SetTracking(-12);
  ATE::ICharFeatures copy = first.Clone();
  copy.SetTracking(40);
  EXPECT_EQ(first.GetTracking(), -12);
  EXPECT_EQ(copy.GetTracking(), 40);
  EXPECT_TRUE(copy.GetFont().IsEqual(fa));
  ATE::IParaFeatures para;
  bool assigned = true;
  EXPECT_EQ(para.GetJustification(&assigned), ATE::kLeftJustify);
  EXPECT_FALSE(assigned);
}

TEST_F(AteWrappers, FailuresAreThrownAndReferencesStillReleased) {
  host::NotificationHold hold;
  ArtHandle art = NewText(u"12");
  FailCall("ATETextRange.InsertBefore", FourCC("Ifal"));
  SPErr code = 0;
  try {
    ATE::ITextFrame frame = Frame(art);
    ATE::ITextRange range = frame.GetTextRange();
    ATE::StoryReflowSuspension suspended(range.GetStory());
    range.InsertBefore(u"x", 1);
    ADD_FAILURE() << "not thrown";
  } catch (const ai::Error& e) {
    code = e.Code();
  }
  EXPECT_EQ(code, FourCC("Ifal"));
  EXPECT_EQ(host::FindArt(art)->text->story->reflowSuspended, 0);
  code = 0;
  try {
    Frame(art).GetTextRange().SetRange(0, 99);  // outside the story
  } catch (const ai::Error& e) {
    code = e.Code();
  }
  EXPECT_EQ(code, kBadParameterErr);
  // TearDown finds no text-engine reference left.
}

}  // namespace
}  // namespace arttest
