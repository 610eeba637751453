#pragma once
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAIExpandSuite = "AI Expand Suite";
inline constexpr int32_t kAIExpandSuiteVersion = 1;

// What to expand.
constexpr int32_t kExpandText = 0x01;

struct AIExpandSuite {
  // Replaces text art, in its place in the stacking order, by a group of
  // compound paths (its outlines) that takes over the text's tags. The text's
  // handle becomes invalid.
  SPErr (*Expand)(ArtHandle art, int32_t flags, int32_t steps);
};
