#pragma once
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kATETextLineSuite = "ATE Text Line Suite";
inline constexpr int32_t kATETextLineSuiteVersion = 1;

// One composed line: its text excludes the paragraph's ending CR.
struct ATETextLineSuite {
  SPErr (*AddRef)(ATETextLineRef line);
  SPErr (*Release)(ATETextLineRef line);
  SPErr (*GetTextRange)(ATETextLineRef line, ATETextRangeRef* range);
};
