#pragma once
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kATEParaFeaturesSuite = "ATE Para Features Suite";
inline constexpr int32_t kATEParaFeaturesSuiteVersion = 1;

// A set of paragraph features, each assigned or not (see ATE Char Features).
struct ATEParaFeaturesSuite {
  SPErr (*New)(ATEParaFeaturesRef* features);
  SPErr (*AddRef)(ATEParaFeaturesRef features);
  SPErr (*Release)(ATEParaFeaturesRef features);
  // ATE::ParagraphJustification values; others answer kBadParameterErr.
  SPErr (*GetJustification)(ATEParaFeaturesRef features, int32_t* assigned, int32_t* justification);
  SPErr (*SetJustification)(ATEParaFeaturesRef features, int32_t justification);
};
