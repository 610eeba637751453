#pragma once
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kATEStorySuite = "ATE Story Suite";
inline constexpr int32_t kATEStorySuiteVersion = 1;

// A story: the text of a frame, UTF-16, paragraphs ended by CR (U+000D).
struct ATEStorySuite {
  SPErr (*AddRef)(ATEStoryRef story);
  SPErr (*Release)(ATEStoryRef story);
  SPErr (*GetTextRange)(ATEStoryRef story, ATETextRangeRef* range);
  // While reflow is suspended the story is not recomposed; calls nest.
  SPErr (*SuspendReflow)(ATEStoryRef story);
  SPErr (*ResumeReflow)(ATEStoryRef story);
  SPErr (*CountFrames)(ATEStoryRef story, int32_t* count);
  SPErr (*GetFrame)(ATEStoryRef story, int32_t index, ATETextFrameRef* frame);
  // Runs: maximal stretches of equal character features, in story order.
  SPErr (*CountRuns)(ATEStoryRef story, int32_t* count);
  SPErr (*GetRun)(ATEStoryRef story, int32_t index, ATETextRangeRef* range);
};
