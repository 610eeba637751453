// The searches of the text auto-fit as state machines, apart from the text
// engine: each is told whether the text fitted at the value in effect and
// answers what to apply next. The engine (TextFit.cpp) applies, redraws and
// measures; tests step the machines alone.
#pragma once
#include <cstdint>

// What a search wants done next.
struct FitStep {
  enum Kind {
    kApply,   // apply value, measure, report
    kCheck,   // tracking: apply value, measure once more, report with Checked
    kFinish,  // apply value as the result; the search is over
    kStop,    // the search is over; the values in effect stay
  };
  Kind kind;
  double value;
};

// Tracking over min..max for text measured at tracking 0 (FitTrackingInRange):
// the largest tracking up to max at which the text still fits, or, for text
// that overflows at 0, the largest down to min at which it fits (min when
// none does). Values are applied truncated toward zero.
class TrackingRangeSearch {
 public:
  TrackingRangeSearch(double min, double max);
  // After a measurement at the value in effect.
  FitStep Measured(bool fits);
  // After the measurement that kCheck asked for: the value to finish with.
  FitStep Checked(bool fits);

 private:
  FitStep Next();
  double max_;
  double p_ = 0, c_, lo_, hi_ = 0, b_ = 0;
  bool first_ = true, searching_ = true, grow_ = false;
};

// Tracking from 0 down to min for text that overflows (FitTrackingFromMin).
// kStop means the text fits (the search answers 1); kFinish comes when the
// search ends on an overflowing trial (it answers 0).
class TrackingFromMinSearch {
 public:
  explicit TrackingFromMinSearch(double min);
  FitStep Measured(bool fits);

 private:
  double p_ = 0, c_, lo_, hi_ = 0, b_ = 0;
  bool first_ = true;
};

// The factor k applied to a base value per run (font size, scale along the
// line, vertical scale). The fill form grows text that fits by trials of
// 1.5, 2.25, 3.375, ... until one overflows, and shrinks text that overflows
// from 0.5 on; both then bisect down to a bound width of 0.005. The
// only-when-overflowing form never grows. kFinish is the restore: the last
// factor at which the text fitted (1.0 when none did; in the vertical-scale
// form also 1.0 unless some measurement counted more than one line).
class FactorSearch {
 public:
  FactorSearch(bool canGrow, bool verticalScaleRestore);
  // After a measurement of lines composed lines at the factor in effect.
  FitStep Measured(bool fits, int32_t lines);
  // An application met a value outside its range: restore.
  FitStep Broken();

 private:
  FitStep Next();
  bool canGrow_, verticalRestore_;
  double p_ = 1.0, c_ = 0.0, lo_ = 0.0, hi_ = 1.0, f_ = 1.0;
  bool first_ = true, searching_ = true, grow_ = false, severalLines_ = false;
};
