// The stand-in's composition and layout of text.
//
// Composition breaks a story into the lines its frame shows:
// - point text: one line per paragraph; it never overflows;
// - area text: lines as long as the frame is wide (tall, for vertical text),
//   stacked while their summed line advances fit the frame's height (width);
// - text on a path: one line as long as the path.
// A glyph advances size x width factor x scale along the line (horizontal
// scale in horizontal text, vertical scale in vertical text) plus
// tracking / 1000 x size. A line advances its largest leading: the explicit
// leading, or 1.2 x the size where the leading is automatic.
//
// Lines break greedily: Latin text after spaces (a word longer than the line
// breaks between characters), Japanese text between any two characters,
// except that a line never starts with a closing bracket, a small kana, a
// prolonged sound mark or a punctuation mark that belongs to the character
// before it (、。，．・：；？！ ) ] and the like), and never ends with an
// opening bracket; the character before such a mark moves to the next line
// with it. Spaces at the end of a line hang beyond it. A glyph wider than a
// whole line cannot be set: it and everything after it overflow.
//
// Every measure is monotone: more tracking, scale, size or leading never lets
// more text fit.
#pragma once
#include <cstdint>
#include <vector>

#include "document/Model.h"

namespace host {

struct LaidGlyph {
  int32_t position;  // UTF-16 index in the story
  double x;          // its start along the line
  double advance;    // including tracking
  double width;      // the glyph's own extent along the line (no tracking)
  double size;
};

struct LaidLine {
  int32_t start, end;  // story range, without the paragraph's CR
  // Across the lines: horizontal text, y of the baseline; vertical text, x
  // of the column's centre.
  double baseline;
  double left, width;  // along the line, after justification
  double ascent, descent;
  double depth;  // the line's advance across the lines
  bool spread = false;  // justified to both ends: the glyphs are spaced out
  std::vector<LaidGlyph> glyphs;
};

// The lines of the frame's story as composed (composing them when the text,
// its features or the frame changed), in text space: point text has its
// origin at the anchor (the frame's matrix maps it into the document); area
// text at the frame's top-left corner (top-right for vertical text, whose
// lines run downwards and stack leftwards); text on a path measures along
// the path.
std::vector<LaidLine> LayOutText(const TextFrameData& frame);
// Bounds in document coordinates: the laid-out glyphs of point text, the
// frame's path for area text and text on a path; false for point text
// without glyphs.
bool TextBounds(const TextFrameData& frame, RealRect* rect);
// The advance of one UTF-16 unit along a horizontal line.
double GlyphAdvance(const CharAttrs& attrs, char16_t c);

// The frame's measures: line length and the depth lines may fill.
FrameExtent ExtentOf(const TextFrameData& frame);
// Composes the story when it is dirty or its frame changed since.
void EnsureComposed(TextFrameData& frame);
// Composes the story now.
void Compose(TextFrameData& frame);
// Length of a path along its segments (with the closing one when closed).
double PathLength(const PathData& path);
// Whether a line may not begin with c, or may not end with c.
bool NoLineStart(char16_t c);
bool NoLineEnd(char16_t c);

}  // namespace host
