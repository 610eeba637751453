#include "document/TextLayout.h"

#include <algorithm>

#include "document/Fonts.h"

namespace host {
namespace {

const FontEntry* FontOf(const CharAttrs& a) {
  const FontEntry* f = FindFont(a.font);
  return f ? f : DefaultFont();
}

}  // namespace

double GlyphAdvance(const CharAttrs& a, char16_t c) {
  return a.size * GlyphWidthFactor(FontOf(a), c) * a.horizontalScale + a.tracking / 1000.0 * a.size;
}

std::vector<LaidLine> LayOutText(const TextFrameData& frame) {
  Story& story = *frame.story;
  if (story.dirty || story.lines.empty()) story.Compose();
  std::vector<LaidLine> out;
  double baseline = 0;
  for (size_t li = 0; li < story.lines.size(); ++li) {
    LaidLine line;
    line.start = story.lines[li].first;
    line.end = story.lines[li].second;
    double x = 0, maxSize = 0, explicitLeading = 0;
    line.ascent = line.descent = 0;
    auto measure = [&](const CharAttrs& a) {
      const FontEntry* f = FontOf(a);
      maxSize = std::max(maxSize, a.size);
      line.ascent = std::max(line.ascent, a.size * (f ? f->ascent : 0.75));
      line.descent = std::max(line.descent, a.size * (f ? f->descent : 0.25));
      if (!a.autoLeading) {
        explicitLeading = std::max(explicitLeading, a.leading);
      } else {
        explicitLeading = std::max(explicitLeading, 1.2 * a.size);
      }
    };
    // Walk the runs once over the line.
    int32_t pos = 0;
    size_t run = 0;
    while (run < story.runs.size() && pos + story.runs[run].length <= line.start) pos += story.runs[run++].length;
    for (int32_t i = line.start; i < line.end; ++i) {
      while (run + 1 < story.runs.size() && i >= pos + story.runs[run].length) pos += story.runs[run++].length;
      const CharAttrs& a = story.runs.empty() ? story.insertionAttrs : story.runs[run].attrs;
      const char16_t c = story.text[static_cast<size_t>(i)];
      measure(a);
      LaidGlyph g;
      g.position = i;
      g.x = x;
      g.width = a.size * GlyphWidthFactor(FontOf(a), c) * a.horizontalScale;
      g.advance = GlyphAdvance(a, c);
      g.size = a.size;
      x += g.advance;
      line.glyphs.push_back(g);
    }
    if (line.start == line.end) measure(story.AttrsBefore(line.start));
    if (li > 0) baseline -= explicitLeading;
    line.baseline = baseline;
    line.width = x;
    const int32_t just = story.paragraphs[std::min(li, story.paragraphs.size() - 1)].justification;
    line.left = just == 1 ? -x : just == 2 ? -x / 2 : 0;
    for (LaidGlyph& g : line.glyphs) g.x += line.left;
    out.push_back(std::move(line));
  }
  return out;
}

bool TextBounds(const TextFrameData& frame, RealRect* rect) {
  if (frame.story->text.empty()) return false;
  bool any = false;
  for (const LaidLine& line : LayOutText(frame)) {
    if (line.glyphs.empty()) continue;
    const RealPoint corners[4] = {{line.left, line.baseline + line.ascent},
                                  {line.left + line.width, line.baseline + line.ascent},
                                  {line.left, line.baseline - line.descent},
                                  {line.left + line.width, line.baseline - line.descent}};
    for (const RealPoint& c : corners) {
      const RealPoint p = Apply(frame.matrix, c);
      if (!any) {
        *rect = RealRect{p.x, p.y, p.x, p.y};
        any = true;
      }
      rect->left = std::min(rect->left, p.x);
      rect->right = std::max(rect->right, p.x);
      rect->top = std::max(rect->top, p.y);
      rect->bottom = std::min(rect->bottom, p.y);
    }
  }
  return any;
}

}  // namespace host
