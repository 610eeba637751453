#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kAITextFrameSuite = "AI Text Frame Suite";
inline constexpr int32_t kAITextFrameSuiteVersion = 1;

// Frame kinds and orientations.
constexpr int16_t kPointTextFrame = 0;
constexpr int16_t kAreaTextFrame = 1;
constexpr int16_t kPathTextFrame = 2;
constexpr int16_t kHorizontalText = 0;
constexpr int16_t kVerticalText = 1;

struct AITextFrameSuite {
  // A new, empty point-text frame whose anchor is at anchor.
  SPErr (*NewPointText)(int16_t paintOrder, ArtHandle reference, int16_t orientation, RealPoint anchor,
                        ArtHandle* newText);
  SPErr (*GetFrameType)(ArtHandle text, int16_t* type);
  SPErr (*GetOrientation)(ArtHandle text, int16_t* orientation);
  // The path of area and path text; null for point text.
  SPErr (*GetFramePath)(ArtHandle text, ArtHandle* path);
  // The anchor of point text in document coordinates.
  SPErr (*GetPointAnchor)(ArtHandle text, RealPoint* anchor);
  // New references the caller releases.
  SPErr (*GetATETextRange)(ArtHandle text, ATETextRangeRef* range);
  SPErr (*GetATETextFrame)(ArtHandle text, ATETextFrameRef* frame);
  SPErr (*GetArtFromATEFrame)(ATETextFrameRef frame, ArtHandle* text);
};
