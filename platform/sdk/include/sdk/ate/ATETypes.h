// References to objects of the host's text engine. Every reference the host
// hands out is owned by the receiver, who releases it (the wrapper classes in
// ATE.h do that); copies are made with the suite's AddRef.
#pragma once
#include <cstdint>

struct ATEStoryOpaque;
using ATEStoryRef = ATEStoryOpaque*;
struct ATETextRangeOpaque;
using ATETextRangeRef = ATETextRangeOpaque*;
struct ATETextFrameOpaque;
using ATETextFrameRef = ATETextFrameOpaque*;
struct ATETextLineOpaque;
using ATETextLineRef = ATETextLineOpaque*;
struct ATECharFeaturesOpaque;
using ATECharFeaturesRef = ATECharFeaturesOpaque*;
struct ATEParaFeaturesOpaque;
using ATEParaFeaturesRef = ATEParaFeaturesOpaque*;
struct ATEFontOpaque;
using ATEFontRef = ATEFontOpaque*;

namespace ATE {
// Paragraph justification.
enum ParagraphJustification : int32_t {
  kLeftJustify = 0,
  kRightJustify = 1,
  kCenterJustify = 2,
  kFullJustifyLastLineLeft = 3,
  kFullJustifyLastLineRight = 4,
  kFullJustifyLastLineCenter = 5,
  kFullJustifyLastLineFull = 6,
};
}  // namespace ATE
