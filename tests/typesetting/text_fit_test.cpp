// The auto-fit engine through the host's text engine: frames made as a
// person makes them, fitted directly, compared with what a brute-force scan
// of the stand-in's composition finds; the trial sequences as the engine
// sets them; the edge cases of frames, runs and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FitFixture.h"
#include "Host.h"
#include "core/VexaGlobals.h"
#include "document/TextLayout.h"
#include "sdk/SuitePointers.h"
#include "typesetting/TextFit.h"

namespace fittest {
namespace {

void Settings(int16_t min, int16_t max, int16_t areaMode, int32_t areaOnly, int16_t pathMode = 0,
              int32_t pathOnly = 0, double ratio = 1.2) {
  TextFitSettings& s = gVexaGlobals->textFit;
  s.trackingMin = min;
  s.trackingMax = max;
  s.areaTextMode = areaMode;
  s.areaOnlyWhenOverflowing = areaOnly;
  s.pathTextMode = pathMode;
  s.pathOnlyWhenOverflowing = pathOnly;
  s.leadingRatio = ratio;
}

ATE::ITextFrame FrameOf(ArtHandle art) {
  ATETextFrameRef ref = nullptr;
  EXPECT_EQ(sAITextFrame->GetATETextFrame(art, &ref), kNoErr);
  return ATE::ITextFrame(ref);
}

std::vector<double> Numbers(const std::vector<std::string>& values) {
  std::vector<double> out;
  for (const std::string& v : values) out.push_back(std::strtod(v.c_str(), nullptr));
  return out;
}

// The frames the fits are tried on: a Latin and a Japanese paragraph in
// area text, and text on an open path.
struct Frame {
  const char* name;
  const char* script;
};
const Frame kFrames[] = {
    {"latin area", "add-area-text 20 180 140 130 \"The quick brown fox jumps over the lazy dog near the river bank\"\n"
                   "set-text-features 1.1 size=11"},
    {"japanese area",
     "add-area-text 20 180 110 150 \"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。\"\n"
     "set-text-features 1.1 font=KozGoPr6N-Regular size=9"},
    {"two paragraphs", "add-area-text 20 180 160 140 \"First paragraph of text\\nand a second, somewhat longer one\"\n"
                       "set-text-features 1.1 size=10"},
    {"short latin area", "add-area-text 20 180 200 150 \"Short text\"\nset-text-features 1.1 size=10"},
    {"path", "add-path-text \"Along the path\" 20 100 80 100 140 120\nset-text-features 1.1 size=10"},
};

// The largest tracking at which the frame still fits, tried one by one.
int LargestFittingTracking(FitTest& t, int lo, int hi) {
  for (int v = hi; v >= lo; --v) {
    t.SetAll("1.1", [&](host::CharAttrs& a) { a.tracking = v; });
    if (t.Fits("1.1")) return v;
  }
  return lo - 1;
}

class TextFit : public FitTest {};

TEST_F(TextFit, TrackingEndsAtTheLargestFittingTrackingAndStaysThere) {
  for (const Frame& f : kFrames) {
    SCOPED_TRACE(f.name);
    SetUp();
    ASSERT_EQ(Play(f.script), 0);
    Settings(-1000, 10000, 0, 0);
    ResultCode r = -1;
    Call([&] { r = FitTextFrame(HandleAt("1.1"), nullptr); });
    ASSERT_EQ(r, 0);
    const int fitted = StoryAt("1.1").runs.front().attrs.tracking;
    EXPECT_TRUE(Fits("1.1"));
    Call([&] { r = FitTextFrame(HandleAt("1.1"), nullptr); });
    EXPECT_EQ(StoryAt("1.1").runs.front().attrs.tracking, fitted) << "a second application changed it";
    EXPECT_EQ(LargestFittingTracking(*this, -1000, 10000), fitted);
    TearDown();
  }
}

// The largest factor of base at which the frame fits, in steps of 1/4000.
double LargestFittingFactor(FitTest& t, const std::function<void(host::CharAttrs&, double)>& set, double lo,
                            double hi) {
  double best = 0;
  for (int i = static_cast<int>(std::ceil(lo * 4000)); i <= static_cast<int>(hi * 4000); ++i) {
    const double k = i / 4000.0;
    t.SetAll("1.1", [&](host::CharAttrs& a) { set(a, k); });
    if (t.Fits("1.1")) best = k;
  }
  return best;
}

TEST_F(TextFit, ScaleAlongTheLineEndsWithinTheSearchWidthOfTheLargestFittingScale) {
  for (const Frame& f : kFrames) {
    SCOPED_TRACE(f.name);
    SetUp();
    ASSERT_EQ(Play(f.script), 0);
    Settings(0, 0, 1, 0, 1, 0);
    Call([&] { FitTextFrame(HandleAt("1.1"), nullptr); });
    const double fitted = StoryAt("1.1").runs.front().attrs.horizontalScale;
    EXPECT_TRUE(Fits("1.1"));
    // The scale is set anew from 1.0 each time: the second fit finds the same.
    Call([&] { FitTextFrame(HandleAt("1.1"), nullptr); });
    EXPECT_EQ(StoryAt("1.1").runs.front().attrs.horizontalScale, fitted);
    const double best =
        LargestFittingFactor(*this, [](host::CharAttrs& a, double k) { a.horizontalScale = k; }, 0.01, 20);
    EXPECT_LE(fitted, best + 1.0 / 4000);
    EXPECT_GT(fitted, best - 0.005);
    TearDown();
  }
}

TEST_F(TextFit, FontSizeEndsWithinTheSearchWidthOfTheLargestFittingSize) {
  for (const Frame& f : kFrames) {
    SCOPED_TRACE(f.name);
    SetUp();
    ASSERT_EQ(Play(f.script), 0);
    Settings(0, 0, 3, 0, 2, 0);
    const double base = StoryAt("1.1").runs.front().attrs.size;
    Call([&] { FitTextFrame(HandleAt("1.1"), nullptr); });
    const double fitted = StoryAt("1.1").runs.front().attrs.size;
    EXPECT_TRUE(Fits("1.1"));
    // The leading follows the size for area text (ratio 1.2); text on a path keeps its own.
    const bool area = ArtAt("1.1")->text->frameType == 1;
    const double ratio = area ? 1.2 : 0;
    const double best = LargestFittingFactor(
        *this,
        [&](host::CharAttrs& a, double k) {
          a.size = base * k;
          if (area) {
            a.autoLeading = false;
            a.leading = base * k * ratio;
          }
        },
        0.2 / base, 4 * std::max(1.0, 20 / base));
    EXPECT_LE(fitted, base * (best + 1.0 / 4000) + 1e-9);
    EXPECT_GT(fitted, base * (best - 0.005));
    // Fitted again from its new size, the text keeps fitting and moves by less
    // than the search's width.
    SetAll("1.1", [&](host::CharAttrs& a) {
      a.size = fitted;
      if (area) a.leading = fitted * ratio;
    });
    Call([&] { FitTextFrame(HandleAt("1.1"), nullptr); });
    EXPECT_TRUE(Fits("1.1"));
    EXPECT_NEAR(StoryAt("1.1").runs.front().attrs.size, fitted, fitted * 0.005);
    TearDown();
  }
}

// Each search called on its own, on frames whose fit is a threshold: ten
// characters of 10 pt (half an em wide) on a path fit up to a factor of 1.23
// (61.5 pt) or 0.8 (40 pt) on their width, up to a tracking of 37 (53.75 pt)
// or -38 (46.25 pt); four lines of 10 pt with a leading of 1.5 fit up to a
// factor of 70 / 60 (70 pt high) or 50 / 60 (50 pt) on their height. The
// values a search sets are its trials; the last is where it ends.
TEST_F(TextFit, EachSearchTriesItsSequence) {
  constexpr int kNoResult = -1;
  const char* const kWidth123 = "add-path-text ABCDEFGHIJ 0 50 61.5 50\nset-text-features 1.1 size=10";
  const char* const kWidth08 = "add-path-text ABCDEFGHIJ 0 50 40 50\nset-text-features 1.1 size=10";
  const char* const kTracking37 = "add-path-text KLMNOPQRST 0 20 53.75 20\nset-text-features 1.1 size=10";
  const char* const kTrackingMinus38 = "add-path-text KLMNOPQRST 0 20 46.25 20\nset-text-features 1.1 size=10";
  const char* const kHeight70 =
      "add-area-text 20 180 120 110 \"line one\\nline two\\nline three\\nline four\"\nset-text-features 1.1 size=10";
  const char* const kHeight50 =
      "add-area-text 20 180 120 130 \"line one\\nline two\\nline three\\nline four\"\nset-text-features 1.1 size=10";
  struct Row {
    const char* name;
    const char* frame;
    std::function<int(ArtHandle, int32_t)> fit;  // the search's result, kNoResult for one without
    const char* sets;
    std::vector<double> trials;
    int result;
  };
  const Row rows[] = {
      {"H", kWidth123, [](ArtHandle a, int32_t t) { FitHorizontalScale(a, t); return kNoResult; },
       "ATECharFeatures.SetHorizontalScale",
       {1, 1.5, 1.25, 1.125, 1.1875, 1.21875, 1.234375, 1.2265625, 1.23046875, 1.2265625}, kNoResult},
      {"h on fitting text", kWidth123,
       [](ArtHandle a, int32_t t) { FitHorizontalScaleIfOverflowing(a, t); return kNoResult; },
       "ATECharFeatures.SetHorizontalScale", {}, kNoResult},
      {"h", kWidth08, [](ArtHandle a, int32_t t) { FitHorizontalScaleIfOverflowing(a, t); return kNoResult; },
       "ATECharFeatures.SetHorizontalScale",
       {1, 0.5, 0.75, 0.875, 0.8125, 0.78125, 0.796875, 0.8046875, 0.80078125, 0.796875}, kNoResult},
      {"S", kWidth123, [](ArtHandle a, int32_t t) { FitFontSize(a, t, 0); return kNoResult; },
       "ATECharFeatures.SetFontSize",
       {15, 12.5, 11.25, 11.875, 12.1875, 12.34375, 12.265625, 12.3046875, 12.265625}, kNoResult},
      {"S with a leading", kHeight50, [](ArtHandle a, int32_t t) { FitFontSize(a, t, 1.5); return kNoResult; },
       "ATECharFeatures.SetLeading",
       {15, 7.5, 11.25, 13.125, 12.1875, 12.65625, 12.421875, 12.5390625, 12.48046875}, kNoResult},
      {"s on fitting text", kWidth123, [](ArtHandle a, int32_t t) { FitFontSizeIfOverflowing(a, t, 0); return kNoResult; },
       "ATECharFeatures.SetFontSize", {}, kNoResult},
      {"s", kWidth08, [](ArtHandle a, int32_t t) { FitFontSizeIfOverflowing(a, t, 0); return kNoResult; },
       "ATECharFeatures.SetFontSize",
       {5, 7.5, 8.75, 8.125, 7.8125, 7.96875, 8.046875, 8.0078125, 7.96875}, kNoResult},
      {"V", kHeight70, [](ArtHandle a, int32_t t) { FitVerticalScale(a, t, 1.5); return kNoResult; },
       "ATECharFeatures.SetVerticalScale",
       {1, 1.5, 1.25, 1.125, 1.1875, 1.15625, 1.171875, 1.1640625, 1.16796875, 1.1640625}, kNoResult},
      {"v on fitting text", kHeight70,
       [](ArtHandle a, int32_t t) { FitVerticalScaleIfOverflowing(a, t, 1.5); return kNoResult; },
       "ATECharFeatures.SetVerticalScale", {}, kNoResult},
      {"v", kHeight50, [](ArtHandle a, int32_t t) { FitVerticalScaleIfOverflowing(a, t, 1.5); return kNoResult; },
       "ATECharFeatures.SetVerticalScale",
       {1, 0.5, 0.75, 0.875, 0.8125, 0.84375, 0.828125, 0.8359375, 0.83203125}, kNoResult},
      {"tracking over a range", kTracking37,
       [](ArtHandle a, int32_t t) { return FitTrackingInRange(a, t, -100, 1000); }, "ATECharFeatures.SetTracking",
       {0, 500, 250, 125, 62, 31, 46, 39, 35, 37, 38, 37, 38, 37}, 0},
      {"tracking from the minimum", kTrackingMinus38,
       [](ArtHandle a, int32_t t) { return FitTrackingFromMin(a, t, -100); }, "ATECharFeatures.SetTracking",
       {0, -50, -25, -37, -43, -40, -39, -38, -37, -38}, 0},
      {"tracking from the minimum on fitting text", kTracking37,
       [](ArtHandle a, int32_t t) { return FitTrackingFromMin(a, t, -100); }, "ATECharFeatures.SetTracking", {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    ASSERT_EQ(Play(row.frame), 0);
    const int32_t target = Target(StoryAt("1.1"));
    ClearLog();
    int result = -2;
    Call([&] { result = row.fit(HandleAt("1.1"), target); });
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(Numbers(Values(row.sets)), row.trials);
    TearDown();
  }
}

TEST_F(TextFit, TextThatNeverFitsGetsItsSizesBack) {
  ASSERT_EQ(Play("add-area-text 20 180 60 179.9 \"Too much for a hairline\"\n"
                 "set-text-features 1.1 0 5 size=14\nset-text-features 1.1 5 23 size=9 leading=11"),
            0);
  const std::vector<host::TextRun> before = StoryAt("1.1").runs;
  Settings(0, 0, 3, 0);
  Call([&] { FitTextFrame(HandleAt("1.1"), nullptr); });
  const std::vector<host::TextRun>& after = StoryAt("1.1").runs;
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].attrs.size, before[i].attrs.size);
  EXPECT_FALSE(Fits("1.1"));
}

TEST_F(TextFit, PointTextIsLeftAlone) {
  ASSERT_EQ(Play("add-point-text 20 100 \"A long point text that overflows nothing\""), 0);
  Settings(-1000, 10000, 3, 0);
  ClearLog();
  ResultCode r = -1;
  Call([&] { r = FitTextFrame(HandleAt("1.1"), nullptr); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(Count("ATETextRange.SetLocalCharFeatures"), 0);
}

TEST_F(TextFit, TextOnAClosedPathIsRefusedByThePanelAndFittedByTheMerge) {
  ASSERT_EQ(Play("add-path-text closed \"Round and round the garden goes the text\" 20 20 60 20 60 60 20 60\n"
                 "set-text-features 1.1 size=12"),
            0);
  Settings(-1000, 10000, 0, 0);
  ResultCode r = 0;
  Call([&] { r = FitTextFrame(HandleAt("1.1"), nullptr); });
  EXPECT_EQ(r, FourCC("oToP"));
  EXPECT_EQ(StoryAt("1.1").runs.front().attrs.tracking, 0);
  EXPECT_FALSE(Fits("1.1"));
  const TextFitSpec spec{0, -1000, 10000, 1.2, 0};
  Call([&] { r = FitTextFrameWithSpec(HandleAt("1.1"), nullptr, spec); });
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(Fits("1.1"));
  EXPECT_LT(StoryAt("1.1").runs.front().attrs.tracking, 0);
}

TEST_F(TextFit, RunsAfterThe8192ndKeepTheirFeatures) {
  ASSERT_EQ(Play("add-area-text 10 190 310 10 x"), 0);
  // 8200 one-character runs of two sizes alternating, far too much for the frame.
  host::Story& s = StoryAt("1.1");
  s.text.assign(8200, u'x');
  const host::CharAttrs first = s.runs.front().attrs;
  s.runs.clear();
  for (int i = 0; i < 8200; ++i) {
    host::CharAttrs a = first;
    a.size = i % 2 ? 10 : 11;
    s.runs.push_back(host::TextRun{1, a});
  }
  host::MarkTextChanged(ArtAt("1.1"));
  h->host().KeepCallLog(false);
  Settings(-50, 0, 0, 0);
  Call([&] { FitTextFrame(HandleAt("1.1"), nullptr); });
  const host::Story& after = StoryAt("1.1");
  ASSERT_EQ(after.runs.size(), 8200u);
  EXPECT_EQ(after.runs[8191].attrs.tracking, -50);
  for (size_t i = 8192; i < 8200; ++i) {
    EXPECT_EQ(after.runs[i].attrs.tracking, 0) << i;
    EXPECT_EQ(after.runs[i].attrs.size, i % 2 ? 10 : 11) << i;
  }
}

TEST_F(TextFit, AFailureOfTheTextEngineMidSearchLeavesTheFrameAsItWas) {
  struct Case {
    const char* fault;
    int16_t mode;
  } cases[] = {
      {"ATECharFeatures.SetTracking:4", 0},
      {"ATETextRange.SetLocalCharFeatures:6", 3},
      {"Document.RedrawDocument:3", 1},
      {"ATETextFrame.GetLine:9", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    SetUp();
    ASSERT_EQ(Play("add-area-text 20 180 140 130 \"The quick brown fox jumps over the lazy dog near the river bank\"\n"
                   "set-text-features 1.1 0 10 size=11 tracking=20\nset-text-features 1.1 10 63 size=12 hscale=0.9"),
              0);
    const std::vector<host::TextRun> before = StoryAt("1.1").runs;
    Settings(-1000, 10000, c.mode, 0);
    host::FaultSpec spec;
    std::string error;
    ASSERT_TRUE(host::ParseFaultSpec(c.fault, &spec, &error)) << error;
    h->host().AddFault(spec);
    ResultCode r = -1;
    Call([&] { r = FitTextFrame(HandleAt("1.1"), nullptr); });
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(h->TranscriptHas("injected failure")) << "the fault never came";
    const std::vector<host::TextRun>& after = StoryAt("1.1").runs;
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].attrs == before[i].attrs) << i;
    TearDown();
  }
}

TEST_F(TextFit, TrackingOutsideItsRangeChangesNothing) {
  ASSERT_EQ(Play("add-area-text 20 180 140 130 \"Some text\""), 0);
  for (int16_t t : {-1001, 10001, -32768}) {
    EXPECT_EQ(ApplyTracking(FrameOf(HandleAt("1.1")), t), 0);
    EXPECT_EQ(StoryAt("1.1").runs.front().attrs.tracking, 0);
  }
  EXPECT_EQ(ApplyTracking(FrameOf(HandleAt("1.1")), 10000), 0);
  EXPECT_EQ(StoryAt("1.1").runs.front().attrs.tracking, 10000);
}

// The fill form searches its tracking range unless both ends are 0 (the
// switch off); the overflow form starts from the minimum, so a minimum of 0
// has nothing to try there.
TEST_F(TextFit, TheTrackingStageRunsUnlessItsRangeIsOff) {
  const char* const kOverflowing =
      "add-area-text 20 180 140 130 \"The quick brown fox jumps over the lazy dog near the river bank\"\n"
      "set-text-features 1.1 size=12 tracking=15";
  const char* const kLoose = "add-area-text 20 180 200 150 \"Short text\"\nset-text-features 1.1 size=10";
  struct Row {
    const char* name;
    const char* frame;
    int16_t min, max, mode;
    int32_t onlyWhenOverflowing;
    bool tracks;   // the tracking moved
    bool shrinks;  // the size went down, to a fit
  };
  const Row rows[] = {
      // Method 0 does nothing more.
      {"both ends 0", kOverflowing, 0, 0, 0, 0, false, false},
      {"overflow form from 0", kOverflowing, 0, 500, 3, 1, false, true},
      // Loose text spreads out from 0 towards the maximum.
      {"fill form from 0", kLoose, 0, 500, 0, 0, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    ASSERT_EQ(Play(row.frame), 0);
    const host::CharAttrs before = StoryAt("1.1").runs.front().attrs;
    Settings(row.min, row.max, row.mode, row.onlyWhenOverflowing);
    ClearLog();
    Call([&] { FitTextFrame(HandleAt("1.1"), nullptr); });
    const host::CharAttrs& after = StoryAt("1.1").runs.front().attrs;
    if (row.tracks) {
      EXPECT_GT(Count("ATECharFeatures.SetTracking"), 0);
      EXPECT_GT(after.tracking, before.tracking);
      EXPECT_LE(after.tracking, row.max);
      EXPECT_TRUE(Fits("1.1"));
    } else {
      EXPECT_EQ(Count("ATECharFeatures.SetTracking"), 0);
      EXPECT_EQ(after.tracking, before.tracking);
    }
    if (row.shrinks) {
      EXPECT_LT(after.size, before.size);
      EXPECT_TRUE(Fits("1.1"));
    } else {
      EXPECT_EQ(after.size, before.size);
    }
    TearDown();
  }
}

TEST_F(TextFit, TheOverflowFormsLeaveFittingTextAlone) {
  ASSERT_EQ(Play("add-area-text 20 180 200 100 \"Short\"\nset-text-features 1.1 size=10"), 0);
  for (int16_t mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    // No tracking search: a fitting tracking stage would end the fit before the method.
    Settings(0, 10000, mode, 1);
    ClearLog();
    Call([&] { FitTextFrame(HandleAt("1.1"), nullptr); });
    EXPECT_EQ(Count("ATETextRange.SetLocalCharFeatures"), mode == 2 ? 1 : 0);  // only V's leading
  }
  EXPECT_EQ(StoryAt("1.1").runs.front().attrs.size, 10);
  EXPECT_EQ(StoryAt("1.1").runs.front().attrs.horizontalScale, 1);
}

TEST_F(TextFit, VerticalScaleSetsTheLeadingFromTheRatio) {
  ASSERT_EQ(Play("add-area-text 20 180 120 130 \"line one\\nline two\\nline three\\nline four\"\n"
                 "set-text-features 1.1 size=10"),
            0);
  Settings(0, 0, 2, 0, 0, 0, 1.5);
  Call([&] { FitTextFrame(HandleAt("1.1"), nullptr); });
  const host::CharAttrs& a = StoryAt("1.1").runs.front().attrs;
  EXPECT_TRUE(Fits("1.1"));
  EXPECT_FALSE(a.autoLeading);
  EXPECT_DOUBLE_EQ(a.leading, 10 * 1.5 * a.verticalScale);
  EXPECT_LT(a.verticalScale, 1);
  EXPECT_GT(a.verticalScale, 50.0 / 60 - 0.005);  // four lines of 15 pt x scale in 50 pt
}

TEST_F(TextFit, GivenTextSetsTheTarget) {
  // The merge passes what it wrote: its bytes less its CRs, not the frame's.
  ASSERT_EQ(Play("add-path-text ABCDEFGHIJ 0 50 61.5 50\nset-text-features 1.1 size=10"), 0);
  Settings(0, 0, 0, 0, 1, 0);
  Call([&] { FitTextFrame(HandleAt("1.1"), "ABCDEFGHIJ"); });
  EXPECT_NEAR(StoryAt("1.1").runs.front().attrs.horizontalScale, 1.23, 0.005);
  // A target the frame can never show: the search restores the start.
  Call([&] { FitTextFrame(HandleAt("1.1"), "ABCDEFGHIJK\r"); });
  EXPECT_EQ(StoryAt("1.1").runs.front().attrs.horizontalScale, 1);
}

}  // namespace
}  // namespace fittest
