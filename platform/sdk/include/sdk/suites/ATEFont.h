#pragma once
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kATEFontSuite = "ATE Font Suite";
inline constexpr int32_t kATEFontSuiteVersion = 1;

// Text-engine fonts, made from font keys (AI Font Suite).
struct ATEFontSuite {
  SPErr (*AddRef)(ATEFontRef font);
  SPErr (*Release)(ATEFontRef font);
  // 1 when both refer to the same font.
  SPErr (*IsEqual)(ATEFontRef a, ATEFontRef b, int32_t* equal);
};
