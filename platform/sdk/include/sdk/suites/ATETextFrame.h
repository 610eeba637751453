#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kATETextFrameSuite = "ATE Text Frame Suite";
inline constexpr int32_t kATETextFrameSuiteVersion = 1;

// The text engine's view of a text frame and its composed lines.
struct ATETextFrameSuite {
  SPErr (*AddRef)(ATETextFrameRef frame);
  SPErr (*Release)(ATETextFrameRef frame);
  SPErr (*GetStory)(ATETextFrameRef frame, ATEStoryRef* story);
  // The text shown in this frame.
  SPErr (*GetTextRange)(ATETextFrameRef frame, ATETextRangeRef* range);
  // The frame's matrix, with b and c exchanged relative to the art's own transform.
  SPErr (*GetMatrix)(ATETextFrameRef frame, RealMatrix* matrix);
  // Composed lines; a story whose reflow is not suspended is composed first.
  SPErr (*CountLines)(ATETextFrameRef frame, int32_t* count);
  SPErr (*GetLine)(ATETextFrameRef frame, int32_t index, ATETextLineRef* line);
};
