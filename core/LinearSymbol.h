// What the narrow/wide linear kinds (Code 39, Code 11, Code 93, NW-7, the
// 2 of 5 family) draw alike: the frame of margins and bearer bars their bars
// stand in, runs of narrow and wide elements as bars, the size read-out and
// the bar height a symbol height leaves, and the wide/narrow ratio taken
// from older records and tags.
#pragma once
#include <cstdint>

#include "core/BarcodeGeometry.h"

// The ratio an older record or tag gives when it holds no usable one.
constexpr double kDefaultWideRatio = 2.5;

// wide / narrow as a ratio within lo..hi; 2.5 when the narrow width is 0 or
// less or the ratio is no finite number (an old record's zero narrow width
// would otherwise divide by zero).
double WideRatioOf(double wide, double narrow, double lo, double hi);

// The record's frame, millimetres at 100 %.
struct LinearFrameSpec {
  int16_t bearerType;  // BearerType
  double bearerWidth;
  double leftMargin, rightMargin, topMargin, bottomMargin;
  double barHeight;
};

// Where the bars go, in points, y up, the origin at the background's top-left.
struct LinearFrame {
  int16_t bearer;    // the type drawn: top-and-bottom lines of width 0 are none
  double lineWidth;  // of the bearer bars (0 without)
  double sideWidth;  // of a frame's sides (0 unless a frame)
  double x0;         // the pen where the first element begins
  double y0;         // the top of the bar area (below the top margin)
  double barTop;     // the bars' ends: they reach into a bearer that no margin separates
  double barBottom;
  double height;     // of the background
  int firstBarPath;  // after the background and the bearer lines
  double rightMargin;
};

LinearFrame LayOutLinearFrame(const LinearFrameSpec& spec);
// The background's width once the pen stands at penEnd (after the last
// element, without a gap).
double LinearFrameWidth(const LinearFrame& frame, double penEnd);
// Path 0, the background (stroked as the frame bearer, opening the text's
// sub-group when withText), and paths 1 and 2, the top and bottom bearer
// lines, for top-and-bottom bearers.
void WriteLinearFrame(const LinearFrame& frame, double width, bool withText, PathInfo* paths);

// count elements of a narrow/wide pattern (the first in bit count - 1, 1 =
// wide), bar first: a bar for every dark element into bars (null only
// measures), *penX advanced by all of them. Returns the bars written.
int WriteNarrowWideRun(PathInfo* bars, double* penX, uint32_t pattern, int count, double narrow, double wide,
                       double top, double bottom);

// The size read-out of a symbol whose elements and gaps measure symbolMm:
// 0 the whole symbol (margins, and the sides of a frame), 1 without bearer
// bars (margins), 2 the bars only.
double LinearReadOutWidth(double symbolMm, int16_t sizeDisplayMode, const LinearFrameSpec& spec);
double LinearReadOutHeight(int16_t sizeDisplayMode, const LinearFrameSpec& spec);
// What a symbol height of the read-out mode leaves for the bars (may be
// negative: the caller bounds it).
double LinearBarHeightFor(double symbolHeight, int16_t sizeDisplayMode, const LinearFrameSpec& spec);
