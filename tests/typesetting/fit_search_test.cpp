// The auto-fit searches alone: the trials they ask for and where they end,
// for text whose fit is a threshold on the value tried.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "typesetting/FitSearch.h"

namespace {

struct Trials {
  std::vector<double> applied;
  FitStep::Kind end = FitStep::kApply;
};

// Plays a tracking search as the engine does: tracking 0 first, every value
// applied truncated toward zero, fits asked of the applied value.
Trials RunTrackingRange(double min, double max, const std::function<bool(double)>& fits) {
  Trials t;
  double current = 0;
  t.applied.push_back(current);
  TrackingRangeSearch search(min, max);
  for (int guard = 0; guard < 100; ++guard) {
    FitStep step = search.Measured(fits(current));
    if (step.kind == FitStep::kCheck) {
      current = std::trunc(step.value);
      t.applied.push_back(current);
      step = search.Checked(fits(current));
    }
    current = std::trunc(step.value);
    t.applied.push_back(current);
    if (step.kind == FitStep::kFinish) {
      t.end = step.kind;
      return t;
    }
  }
  ADD_FAILURE() << "the search did not end";
  return t;
}

Trials RunTrackingFromMin(double min, const std::function<bool(double)>& fits) {
  Trials t;
  double current = 0;
  t.applied.push_back(current);
  TrackingFromMinSearch search(min);
  for (int guard = 0; guard < 100; ++guard) {
    const FitStep step = search.Measured(fits(current));
    t.end = step.kind;
    if (step.kind == FitStep::kStop) return t;
    current = std::trunc(step.value);
    t.applied.push_back(current);
    if (step.kind == FitStep::kFinish) return t;
  }
  ADD_FAILURE() << "the search did not end";
  return t;
}

// A factor search from factor 1; lines(k) is how many lines a measurement
// counts; breaks(k) says an application meets a value outside its range.
Trials RunFactor(bool fill, bool vertical, const std::function<bool(double)>& fits,
                 const std::function<int(double)>& lines = [](double) { return 1; },
                 const std::function<bool(double)>& breaks = [](double) { return false; }) {
  Trials t;
  double current = 1.0;
  FactorSearch search(fill, vertical);
  for (int guard = 0; guard < 100; ++guard) {
    FitStep step = search.Measured(fits(current), lines(current));
    t.end = step.kind;
    if (step.kind == FitStep::kStop) return t;
    t.applied.push_back(step.value);
    if (step.kind == FitStep::kFinish) return t;
    if (breaks(step.value)) {
      step = search.Broken();
      t.applied.push_back(step.value);
      t.end = step.kind;
      return t;
    }
    current = step.value;
  }
  ADD_FAILURE() << "the search did not end";
  return t;
}

TEST(TrackingRangeSearch, TriesTheSequenceOfTextThatFitsUpTo37) {
  const Trials t = RunTrackingRange(-100, 1000, [](double v) { return v <= 37; });
  const std::vector<double> expected = {0, 500, 250, 125, 62, 31, 46, 39, 35, 37, 38, 37, 38, 37};
  EXPECT_EQ(t.applied, expected);
}

TEST(TrackingRangeSearch, EndsAtTheLargestFittingTrackingWithinTheRange) {
  struct Case {
    double min, max, threshold;  // fits at threshold and below
  } cases[] = {
      {-1000, 10000, 37}, {-1000, 10000, -37}, {-1000, 10000, 0},    {-1000, 10000, 9999},
      {-100, 1000, -1},   {-100, 1000, 1},     {-1000, 10000, -999}, {0, 10000, 4321},
      {-500, 0, -250},    {-1000, 10000, -1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    const Trials t = RunTrackingRange(c.min, c.max, [&](double v) { return v <= c.threshold; });
    EXPECT_EQ(t.applied.back(), c.threshold);
  }
  // Text that fits everywhere ends at max, text that fits nowhere at min.
  EXPECT_EQ(RunTrackingRange(-1000, 10000, [](double) { return true; }).applied.back(), 10000);
  EXPECT_EQ(RunTrackingRange(-1000, 10000, [](double) { return false; }).applied.back(), -1000);
  EXPECT_EQ(RunTrackingRange(-100, 0, [](double) { return true; }).applied.back(), 0);
}

TEST(TrackingFromMinSearch, StopsOnFittingTextAndEndsOverflowingAtMin) {
  // Fits at 0: nothing more.
  Trials t = RunTrackingFromMin(-1000, [](double v) { return v <= 5; });
  EXPECT_EQ(t.end, FitStep::kStop);
  EXPECT_EQ(t.applied, std::vector<double>{0});
  // Fits at -37 and below: stops on a fitting trial at -37.
  t = RunTrackingFromMin(-100, [](double v) { return v <= -37; });
  EXPECT_EQ(t.end, FitStep::kStop);
  EXPECT_EQ(t.applied.back(), -37);
  // Never fits: min is applied and the search answers overflowing.
  t = RunTrackingFromMin(-1000, [](double) { return false; });
  EXPECT_EQ(t.end, FitStep::kFinish);
  EXPECT_EQ(t.applied.back(), -1000);
}

TEST(FactorSearch, TriesTheSequenceOfTextThatFitsUpTo1point23) {
  const Trials t = RunFactor(true, false, [](double k) { return k <= 1.23; });
  const std::vector<double> expected = {1.5, 1.25, 1.125, 1.1875, 1.21875, 1.234375, 1.2265625, 1.23046875, 1.2265625};
  EXPECT_EQ(t.applied, expected);
  EXPECT_EQ(t.end, FitStep::kFinish);
}

TEST(FactorSearch, GrowsByHalvesOfDoublingThenBisects) {
  const Trials t = RunFactor(true, false, [](double k) { return k <= 4; });
  ASSERT_GE(t.applied.size(), 4u);
  EXPECT_EQ(t.applied[0], 1.5);
  EXPECT_EQ(t.applied[1], 2.25);
  EXPECT_EQ(t.applied[2], 3.375);
  EXPECT_EQ(t.applied[3], 5.0625);
  EXPECT_LE(t.applied.back(), 4);
  EXPECT_GT(t.applied.back(), 4 - 0.005);
}

TEST(FactorSearch, EndsWithinItsWidthBelowTheThreshold) {
  for (double threshold : {0.013, 0.2, 0.5, 0.77777, 0.999, 1.0, 1.001, 1.6, 2.5, 7.3}) {
    SCOPED_TRACE(threshold);
    const Trials t = RunFactor(true, false, [&](double k) { return k <= threshold; });
    ASSERT_FALSE(t.applied.empty());
    const double result = t.applied.back();
    EXPECT_LE(result, threshold);
    EXPECT_GT(result, threshold - 0.005);
  }
}

TEST(FactorSearch, OverflowFormNeverGrowsAndLeavesFittingTextAlone) {
  Trials t = RunFactor(false, false, [](double k) { return k <= 2; });
  EXPECT_EQ(t.end, FitStep::kStop);
  EXPECT_TRUE(t.applied.empty());
  t = RunFactor(false, false, [](double k) { return k <= 0.61; });
  ASSERT_FALSE(t.applied.empty());
  EXPECT_EQ(t.applied.front(), 0.5);
  for (double k : t.applied) EXPECT_LE(k, 1.0);
  EXPECT_LE(t.applied.back(), 0.61);
  EXPECT_GT(t.applied.back(), 0.61 - 0.005);
}

TEST(FactorSearch, RestoresWhatFittedLastOrTheStartWhenNothingDid) {
  // Nothing ever fits: the restore is the factor the text started with.
  Trials t = RunFactor(true, false, [](double) { return false; });
  EXPECT_EQ(t.end, FitStep::kFinish);
  EXPECT_EQ(t.applied.front(), 0.5);
  EXPECT_EQ(t.applied.back(), 1.0);
  // A value out of range ends the search with the last fitting factor.
  t = RunFactor(true, false, [](double k) { return k <= 1.7; }, [](double) { return 1; },
                [](double k) { return k > 2; });
  EXPECT_EQ(t.applied, (std::vector<double>{1.5, 2.25, 1.5}));
}

TEST(FactorSearch, VerticalScaleRestoresOneUnlessSeveralLinesWereCounted) {
  // The last trial overflows; the restore is 1.0 while one line was all it saw.
  auto fits = [](double k) { return k <= 0.696; };
  Trials single = RunFactor(true, true, fits);
  ASSERT_EQ(single.end, FitStep::kFinish);
  Trials plain = RunFactor(true, false, fits);
  ASSERT_EQ(plain.end, FitStep::kFinish);
  EXPECT_EQ(single.applied.back(), 1.0);
  EXPECT_NE(plain.applied.back(), 1.0);
  // With two lines counted once, the restore is the last fitting factor.
  Trials several = RunFactor(true, true, fits, [](double k) { return k < 0.6 ? 2 : 1; });
  EXPECT_EQ(several.applied.back(), plain.applied.back());
}

}  // namespace
