// The stand-in's layout of text: per-font width factors, one line per
// paragraph for point text. Deterministic, and monotone in size, scale and
// tracking.
#pragma once
#include <cstdint>
#include <vector>

#include "document/Model.h"

namespace host {

struct LaidGlyph {
  int32_t position;  // UTF-16 index in the story
  double x;          // left edge, text space
  double advance;    // including tracking
  double width;      // the glyph's own width (no tracking)
  double size;
};

struct LaidLine {
  int32_t start, end;  // story range, without the paragraph's CR
  double baseline;     // y of the baseline in text space (first line at 0)
  double left, width;  // after justification
  double ascent, descent;
  std::vector<LaidGlyph> glyphs;
};

// Lays out the frame's story (composing it when needed).
std::vector<LaidLine> LayOutText(const TextFrameData& frame);
// Bounds of the laid-out text in document coordinates; false for empty text.
bool TextBounds(const TextFrameData& frame, RealRect* rect);
double GlyphAdvance(const CharAttrs& attrs, char16_t c);

}  // namespace host
