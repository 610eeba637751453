#pragma once
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kATECharFeaturesSuite = "ATE Char Features Suite";
inline constexpr int32_t kATECharFeaturesSuiteVersion = 1;

// A set of character features, each assigned or not. Getters report whether
// the feature is assigned and leave *value alone when it is not. Setters
// assign; values outside the engine's ranges (size 0.1-1296 pt, scales
// 0.01-100, tracking -1000..10000, leading 0-1296 pt) answer kBadParameterErr.
struct ATECharFeaturesSuite {
  SPErr (*New)(ATECharFeaturesRef* features);
  SPErr (*AddRef)(ATECharFeaturesRef features);
  SPErr (*Release)(ATECharFeaturesRef features);
  SPErr (*Clone)(ATECharFeaturesRef features, ATECharFeaturesRef* copy);
  SPErr (*GetFont)(ATECharFeaturesRef features, int32_t* assigned, ATEFontRef* font);  // a new reference
  SPErr (*SetFont)(ATECharFeaturesRef features, ATEFontRef font);
  SPErr (*GetFontSize)(ATECharFeaturesRef features, int32_t* assigned, double* size);
  SPErr (*SetFontSize)(ATECharFeaturesRef features, double size);
  SPErr (*GetHorizontalScale)(ATECharFeaturesRef features, int32_t* assigned, double* scale);
  SPErr (*SetHorizontalScale)(ATECharFeaturesRef features, double scale);
  SPErr (*GetVerticalScale)(ATECharFeaturesRef features, int32_t* assigned, double* scale);
  SPErr (*SetVerticalScale)(ATECharFeaturesRef features, double scale);
  SPErr (*GetTracking)(ATECharFeaturesRef features, int32_t* assigned, int32_t* tracking);
  SPErr (*SetTracking)(ATECharFeaturesRef features, int32_t tracking);
  SPErr (*GetAutoLeading)(ATECharFeaturesRef features, int32_t* assigned, int32_t* autoLeading);
  SPErr (*SetAutoLeading)(ATECharFeaturesRef features, int32_t autoLeading);
  SPErr (*GetLeading)(ATECharFeaturesRef features, int32_t* assigned, double* leading);
  SPErr (*SetLeading)(ATECharFeaturesRef features, double leading);
};
