// The text auto-fit engine: changes the character features of a text frame
// until its text just fits it. First the tracking of every run is searched
// within a range, then, by the chosen method, the scale along the line, the
// vertical scale (with a leading derived from a ratio) or the font size.
// Point text is left alone. Everything goes through the host's text-frame
// suite and its text engine; a measurement composes the text anew and
// compares the bytes its lines show with the bytes of the whole text.
#pragma once
#include <cstdint>

#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"
#include "sdk/ate/ATE.h"

// The fit values an assignment carries (the merge's per-object settings).
struct TextFitSpec {
  int16_t fitMode;  // area text: 0 tracking only, 1 "H", 2 "V", 3 "S"; path text: 0, 1 "H", 2 "S"
  int16_t trackingMin;
  int16_t trackingMax;
  double leadingRatio;
  int32_t onlyWhenOverflowing;
};

// The searches touch at most this many runs; later runs keep their features.
inline constexpr int32_t kMaxFitRuns = 8192;
// The text bounds: a frame's text is read up to this many UTF-16 units and
// UTF-8 bytes (the byte count covers the whole text even when it is longer).
inline constexpr int32_t kMaxFitTextUnits = 66559;

// Stages below throw nothing: a failure of the text engine ends the stage.

// The frame's whole text into VexaGlobals::wideTextBuffer (UTF-16) and
// VexaGlobals::textBuffer (UTF-8, cut at a whole character), one trailing CR
// removed; *length is the UTF-8 byte length of the whole text.
ResultCode ReadTextFrameText(ArtHandle textFrame, int32_t* length);
// Walks the composed lines: the UTF-8 bytes they show and their number.
ResultCode CountTextLines(const ATE::ITextFrame& frame, int32_t* composedLength, int32_t* lineCount);
// which: bit 0 horizontal, bit 1 vertical; every run back to 1.0.
ResultCode ResetRunScales(const ATE::ITextFrame& frame, int which);
// Every run: automatic leading off, leading = size x ratio x vertical scale.
ResultCode ApplyLeadingRatio(const ATE::ITextFrame& frame, double ratio);
// The tracking of the first kMaxFitRuns runs; nothing outside -1000..10000.
ResultCode ApplyTracking(const ATE::ITextFrame& frame, int16_t tracking);

// 0 when the search ran to its end, 1 when the text engine failed before.
int FitTrackingInRange(ArtHandle art, int32_t target, int16_t min, int16_t max);
// 1 when the text fits (at the start, at 0, or where the search ended) or the
// engine failed; 0 when it ended overflowing, at min.
int FitTrackingFromMin(ArtHandle art, int32_t target, int16_t min);
// Factor searches; a leading ratio of 0 leaves the leading alone.
void FitFontSize(ArtHandle art, int32_t target, double leadingRatio);
void FitFontSizeIfOverflowing(ArtHandle art, int32_t target, double leadingRatio);
void FitHorizontalScale(ArtHandle art, int32_t target);
void FitHorizontalScaleIfOverflowing(ArtHandle art, int32_t target);
void FitVerticalScale(ArtHandle art, int32_t target, double leadingRatio);
void FitVerticalScaleIfOverflowing(ArtHandle art, int32_t target, double leadingRatio);

// Text on a closed path: "oToP"; 0 when open or without a path.
ResultCode CheckPathTextIsOpen(ArtHandle art);

// Fits one frame with the global settings; text is the UTF-8 text just
// written into it, or null to read it from the frame.
ResultCode FitTextFrame(ArtHandle art, const char* text);
ResultCode FitTextFrameWithSpec(ArtHandle art, const char* text, const TextFitSpec& spec);
// Every selected text frame: "!nNo" without one, "STOP" when cancelled.
ResultCode FitSelectedTextFrames();
