/*
 * Bisection searches for a tracking value or a scale factor at which text fits. The caller applies
 * each kApply value, measures it, and reports back through Measured (or Checked after a kCheck, or
 * Broken for the factor search) until a kStop or kFinish step gives the value to keep. Each search
 * keeps the last trial in p_ and the bounds in lo_ and hi_. The next trial is halfway between p_
 * and the bound that the measurement picks.
 */
#include "typesetting/FitSearch.h"

#include <cmath>

namespace {

// The tracking searches stop at half a unit, the factor searches at 0.005.
constexpr double kTrackingWidth = 0.5;
constexpr double kFactorWidth = 0.005;

}  // namespace

// --- tracking over a range

TrackingRangeSearch::TrackingRangeSearch(double min, double max) : max_(max), c_(min), lo_(min) {}

// A fit on the first trial jumps to max_. Later fits move up toward hi_ and misfits down toward
// lo_, and a gap under 0.5 ends the search.
FitStep TrackingRangeSearch::Measured(bool fits) {
  if (fits) {
    if (first_) {
      grow_ = true;
      c_ = max_;
    } else if (std::fabs(hi_ - c_) < kTrackingWidth) {
      // The upper bound is one more trial away: it decides.
      return FitStep{FitStep::kCheck, hi_};
    } else {
      c_ = hi_;
    }
  } else {
    grow_ = false;
    if (!first_ && std::fabs(lo_ - c_) < kTrackingWidth) {
      searching_ = false;
      b_ = lo_;
    }
    c_ = lo_;
  }
  return Next();
}

FitStep TrackingRangeSearch::Checked(bool fits) {
  // Only hi_ was left to try: a fit keeps hi_, a misfit keeps the current value.
  b_ = fits ? hi_ : c_;
  searching_ = false;
  return Next();
}

FitStep TrackingRangeSearch::Next() {
  if (!searching_) {
    c_ = b_;
    p_ = c_;
    return FitStep{FitStep::kFinish, c_};
  }
  if (grow_) {
    c_ = max_;
    lo_ = p_;
    hi_ = c_;
  } else if (p_ > c_) {
    hi_ = p_;
    lo_ = c_;
  } else {
    lo_ = p_;
    hi_ = c_;
  }
  // Example: a fit at p_ 40 with hi_ 60 sets c_ to 60, giving lo_ 40, hi_ 60 and a next trial of
  // 50.
  c_ = (p_ + c_) / 2;
  p_ = c_;
  first_ = false;
  return FitStep{FitStep::kApply, c_};
}

// --- tracking from the minimum

TrackingFromMinSearch::TrackingFromMinSearch(double min) : c_(min), lo_(min) {}

FitStep TrackingFromMinSearch::Measured(bool fits) {
  bool searching = true;
  if (fits) {
    // A fit at the minimum needs no search, and a fit within 0.5 of hi_ stops there.
    if (first_ || std::fabs(hi_ - c_) < kTrackingWidth) return FitStep{FitStep::kStop, c_};
    b_ = c_;
    c_ = hi_;
  } else {
    if (!first_ && std::fabs(lo_ - c_) < kTrackingWidth) {
      b_ = lo_;
      searching = false;
    }
    c_ = lo_;
  }
  if (!searching) {
    c_ = b_;
    p_ = c_;
    return FitStep{FitStep::kFinish, c_};
  }
  if (p_ > c_) {
    hi_ = p_;
    lo_ = c_;
  } else {
    hi_ = c_;
    lo_ = p_;
  }
  c_ = (p_ + c_) / 2;
  p_ = c_;
  first_ = false;
  return FitStep{FitStep::kApply, c_};
}

// --- the factor searches

FactorSearch::FactorSearch(bool canGrow, bool verticalScaleRestore)
    : canGrow_(canGrow), verticalRestore_(verticalScaleRestore) {}

FitStep FactorSearch::Measured(bool fits, int32_t lines) {
  if (lines > 1) severalLines_ = true;
  if (fits) {
    if (first_) {
      if (!canGrow_) return FitStep{FitStep::kStop, p_};  // it fits now
      grow_ = true;
      c_ = 1.0;
    } else if (canGrow_) {
      f_ = c_;
      // While growing the factor stays: the next trial doubles it.
      if (!grow_) {
        if (std::fabs(hi_ - c_) < kFactorWidth) return FitStep{FitStep::kStop, c_};
        c_ = hi_;
      }
    } else {
      if (std::fabs(hi_ - c_) < kFactorWidth) return FitStep{FitStep::kStop, c_};
      f_ = c_;
      c_ = hi_;
    }
  } else {
    if (!first_) {
      if (std::fabs(lo_ - c_) < kFactorWidth)
        searching_ = false;
      else
        c_ = lo_;
    }
    grow_ = false;
  }
  return Next();
}

FitStep FactorSearch::Broken() {
  searching_ = false;
  return Next();
}

FitStep FactorSearch::Next() {
  if (!searching_) {
    // f_ is the last factor that fitted; a vertical restore with no multi-line trial takes 1.0
    // instead.
    c_ = verticalRestore_ && !severalLines_ ? 1.0 : f_;
    p_ = c_;
    return FitStep{FitStep::kFinish, c_};
  }
  if (grow_) {
    // Growing doubles the upper bound, so after a first fit the next trial lies between the last
    // trial and 2.0.
    c_ = 2 * c_;
    lo_ = p_;
    hi_ = c_;
  } else if (p_ > c_) {
    hi_ = p_;
    lo_ = c_;
  } else {
    lo_ = p_;
    hi_ = c_;
  }
  c_ = (p_ + c_) / 2;
  p_ = c_;
  first_ = false;
  return FitStep{FitStep::kApply, c_};
}
