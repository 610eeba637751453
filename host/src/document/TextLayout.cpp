/*
 * Composes a story into the lines its frame can show, and lays those lines out as positioned
 * glyphs. ComposeWith measures the frame through ExtentOf and calls BreakLine repeatedly with one
 * RunCursor that walks the story's runs forwards. It stores the line ranges in the story, clears
 * its dirty flag and records the extent in composedFor. EnsureComposed recomposes only when the
 * story is dirty or the extent differs from composedFor. LayOutText reads the stored ranges,
 * measures each glyph again from the run attributes, and applies justification and baselines.
 */
#include "document/TextLayout.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "document/Fonts.h"
#include "sdk/suites/TextFrame.h"

namespace host {
namespace {

// An unknown font id is measured with the default font entry.
const FontEntry* FontOf(const CharAttrs& a) {
  const FontEntry* f = FindFont(a.font);
  return f ? f : DefaultFont();
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// 0x3000 is the ideographic space; it hangs and offers breaks just as the Latin space does.
bool IsSpace(char16_t c) { return c == u' ' || c == 0x3000; }

// Characters set one by one, between which a line may break: kana, kanji,
// full-width forms, half-width katakana, and the characters beyond the BMP
// (given here by their first unit).
bool IsWide(char16_t c) {
  return (c >= 0x2E80 && c < 0xD800) || (c >= 0xF900 && c <= 0xFFEF) || IsHighSurrogate(c);
}

// Which BMP characters may not begin or end a line: one bit per character,
// made once, so that every character of a composition costs one lookup.
struct Prohibitions {
  // Indexed directly by UTF-16 unit: a set bit in noStart bars that unit from opening a line, and
  // a set bit in noEnd bars it from closing one.
  std::bitset<65536> noStart, noEnd;
  Prohibitions() {
    const char16_t* starts =
        u")]},.:;!?"
        u"、。，．・：；？！゛゜ヽヾゝゞ々〻ー‐―〜～…‥）］｝〕〉》」』】〙〗〟”’"
        u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        u"｡｣､･ｰｧｨｩｪｫｬｭｮｯﾞﾟ";
    const char16_t* ends = u"([{（［｛〔〈《「『【〘〖〝“‘｢";
    // Each unit of the literal sets its own bit; the loops stop at the literal's terminating zero.
    for (const char16_t* p = starts; *p; ++p) noStart.set(*p);
    for (const char16_t* p = ends; *p; ++p) noEnd.set(*p);
  }
};
const Prohibitions& Kinsoku() {
  // A function-local static, built on the first call and then shared by BreakBetween, NoLineStart
  // and NoLineEnd.
  static const Prohibitions table;
  return table;
}

// Whether a line may end between a character (its first unit) and the next.
bool BreakBetween(char16_t before, char16_t after) {
  if (IsSpace(after)) return false;  // spaces hang at the end of the line
  if (IsSpace(before)) return true;
  // Two narrow characters with no space between them offer no break, so a long Latin word breaks
  // only where BreakLine forces it.
  if (!IsWide(before) && !IsWide(after)) return false;  // inside a Latin word
  const Prohibitions& k = Kinsoku();
  // Wide text breaks anywhere unless the next unit may not start a line or the previous one may
  // not end one. Before '。' no break is offered, so BreakLine falls back to an earlier break and
  // the character before the mark moves down with it.
  return !k.noStart[after] && !k.noEnd[before];
}

// What composing needs of a run, looked up once per run.
struct RunMetrics {
  const FontEntry* font = nullptr;
  double size = 0;
  double scale = 1;  // along the line
  double tracking = 0;
  double depth = 0;  // the line advance it asks for

  // Tracking is in thousandths of the size: tracking 50 at size 12 adds 0.6 per glyph. Automatic
  // leading asks for 1.2 × size, which is 14.4 at size 12.
  void Set(const CharAttrs& a, bool vertical) {
    font = FontOf(a);
    size = a.size;
    scale = vertical ? a.verticalScale : a.horizontalScale;
    tracking = a.tracking / 1000.0 * a.size;
    depth = a.autoLeading ? 1.2 * a.size : a.leading;
  }
  // Uses the scale chosen for the orientation in Set. Size 10, width factor 0.5, scale 1 and
  // tracking 0 give an advance of 5.
  double Advance(char16_t c) const { return size * GlyphWidthFactor(font, c) * scale + tracking; }
};

// Walks the runs of a story forwards as composition moves on.
class RunCursor {
 public:
  // With no runs, the insertion attributes cover every position: end_ is INT32_MAX, so At never
  // advances.
  RunCursor(const Story& s, bool vertical) : s_(s), vertical_(vertical) {
    if (s.runs.empty()) {
      m_.Set(s.insertionAttrs, vertical);
      end_ = INT32_MAX;
    } else {
      end_ = s.runs[0].length;
      m_.Set(s.runs[0].attrs, vertical);
    }
  }
  // The metrics of the character at i (i never goes back).
  const RunMetrics& At(int32_t i) {
    // Steps past each run that ends at or before i, which also skips zero-length runs. It stops at
    // the last run, so positions beyond the summed lengths keep that run's metrics. ComposeWith
    // shares one cursor across all its BreakLine calls, whose starts only grow.
    while (i >= end_ && index_ + 1 < s_.runs.size()) {
      ++index_;
      end_ += s_.runs[index_].length;
      m_.Set(s_.runs[index_].attrs, vertical_);
    }
    return m_;
  }

 private:
  const Story& s_;
  bool vertical_;
  size_t index_ = 0;
  int32_t end_ = 0;
  RunMetrics m_;
};

struct LineBreak {
  bool fits = true;    // false: not even the first glyph fits the line
  int32_t end = 0;     // the line's text ends here
  int32_t next = 0;    // the next line starts here
  bool last = false;   // the story's text ends with this line
  double depth = 0;
};

// One line from start, at most length long (after its hanging spaces).
LineBreak BreakLine(const Story& s, RunCursor& runs, int32_t start, double length) {
  const std::u16string& t = s.text;
  const int32_t n = static_cast<int32_t>(t.size());
  // A relative tolerance, so glyphs that add up exactly to the line length are not rejected by
  // rounding; length 100 allows up to 100 + 1e-7.
  const double limit = length + 1e-9 * std::max(1.0, std::fabs(length));
  LineBreak b;
  double x = 0, depth = 0;
  // The latest position at which the line may end, with the depth of the characters before it in
  // depthAtBreak; -1 until one is seen.
  int32_t lastBreak = -1;
  double depthAtBreak = 0;
  char16_t before = 0;
  int32_t i = start;
  while (i < n && t[static_cast<size_t>(i)] != u'\r') {
    const char16_t c = t[static_cast<size_t>(i)];
    // A valid surrogate pair is measured by its high unit and skipped as two units; a lone
    // surrogate counts as one unit.
    const int32_t units = IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(t[static_cast<size_t>(i) + 1]) ? 2 : 1;
    const RunMetrics& m = runs.At(i);
    const double advance = m.Advance(c);
    // The break is recorded before the overflow test, so a character that does not fit can still
    // move down with a break just before it.
    if (i > start && BreakBetween(before, c)) {
      lastBreak = i;
      depthAtBreak = depth;
    }
    // Spaces skip the test and still add to x, so they hang past the limit. Trace "ab cd" with
    // every glyph 1 wide and length 4: a break is recorded at 'c' (index 3), and 'd' reaches x 5 >
    // 4, so the line is "ab " and the next line starts at 'c'.
    if (!IsSpace(c) && x + advance > limit) {
      // Not even the first glyph fits; ComposeWith stops composing here.
      if (i == start) {
        b.fits = false;
        return b;
      }
      // Takes the last allowed break; when there is none after start (a word longer than the
      // line), it breaks just before the overflowing character. In both cases end equals next,
      // because no CR is skipped.
      if (lastBreak > start) {
        b.end = b.next = lastBreak;
        b.depth = depthAtBreak;
      } else {
        b.end = b.next = i;
        b.depth = depth;
      }
      return b;
    }
    x += advance;
    depth = std::max(depth, m.depth);
    before = c;
    i += units;
  }
  // Reached a CR or the end of the text, so the rest of the paragraph fits.
  b.end = i;
  b.next = i + 1;  // past the paragraph's CR
  // Text "a\r" gives the line [0,1) with next 2 and last false, then an empty last line at 2.
  b.last = i >= n;
  // An empty line has no characters to give it depth, so it takes the metrics at start, or at the
  // last character when start is at the end.
  if (i == start) depth = runs.At(std::min(start, n > 0 ? n - 1 : 0)).depth;  // an empty paragraph
  b.depth = depth;
  return b;
}

// Point text splits only at CRs and ignores the extent. Its last line runs to the end, so empty
// text gets one empty line, and text ending in a CR gets an empty final line; overflow stays
// false.
void ComposeWith(TextFrameData& frame, const FrameExtent& extent) {
  Story& s = *frame.story;
  s.lines.clear();
  s.overflow = false;
  const int32_t n = static_cast<int32_t>(s.text.size());
  if (extent.frameType == kPointTextFrame) {
    int32_t start = 0;
    for (int32_t i = 0; i < n; ++i) {
      if (s.text[static_cast<size_t>(i)] == u'\r') {
        s.lines.emplace_back(start, i);
        start = i + 1;
      }
    }
    s.lines.emplace_back(start, n);
  } else {
    RunCursor runs(s, extent.orientation == kVerticalText);
    // Area text stacks lines while they fit; any other frame type here takes one line only,
    // whatever its depth.
    const bool area = extent.frameType == kAreaTextFrame;
    const double depthLimit = extent.depth + 1e-9 * std::max(1.0, std::fabs(extent.depth));
    double used = 0;
    int32_t start = 0;
    for (;;) {
      const LineBreak b = BreakLine(s, runs, start, extent.length);
      // The line that would pass the frame's depth is not kept. The tolerance lets depths that add
      // up exactly to the frame's depth still fit.
      if (!b.fits || (area && used + b.depth > depthLimit)) break;
      s.lines.emplace_back(start, b.end);
      used += b.depth;
      if (b.last || !area) break;
      start = b.next;
    }
    // Overflowing: a character other than a paragraph's end that no line holds.
    const int32_t shown = s.lines.empty() ? 0 : s.lines.back().second;
    for (int32_t i = shown; i < n && !s.overflow; ++i) s.overflow = s.text[static_cast<size_t>(i)] != u'\r';
  }
  // Recording the extent lets EnsureComposed detect a changed frame by comparison alone.
  s.dirty = false;
  frame.composedFor = extent;
}

// Grows a rectangle whose top is the largest y and whose bottom is the smallest. The first point
// seeds all four sides, which is why callers track any instead of starting from an empty
// rectangle.
void AddPoint(RealRect* r, bool* any, RealPoint p) {
  if (!*any) {
    *r = RealRect{p.x, p.y, p.x, p.y};
    *any = true;
    return;
  }
  r->left = std::min(r->left, p.x);
  r->right = std::max(r->right, p.x);
  r->top = std::max(r->top, p.y);
  r->bottom = std::min(r->bottom, p.y);
}

// Includes the control handles as well as the anchors. Returns false and leaves r untouched for a
// path with no segments.
bool PathBounds(const PathData& p, RealRect* r) {
  bool any = false;
  for (const PathSegment& g : p.segments) {
    AddPoint(r, &any, g.p);
    AddPoint(r, &any, g.in);
    AddPoint(r, &any, g.out);
  }
  return any;
}

double Distance(RealPoint a, RealPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Length of the piece from one anchor to the next: straight, or a cubic
// curve measured as 32 chords.
double PieceLength(const PathSegment& from, const PathSegment& to) {
  // A piece is straight when from's leaving handle and to's arriving handle both sit on their
  // anchors.
  const bool straight =
      from.out.x == from.p.x && from.out.y == from.p.y && to.in.x == to.p.x && to.in.y == to.p.y;
  if (straight) return Distance(from.p, to.p);
  double length = 0;
  RealPoint prev = from.p;
  for (int k = 1; k <= 32; ++k) {
    // Bernstein weights of the cubic at u; at k = 32, u is 1 and the point is exactly to.p.
    const double u = k / 32.0, v = 1 - u;
    const double a = v * v * v, b = 3 * v * v * u, c = 3 * v * u * u, d = u * u * u;
    const RealPoint q{a * from.p.x + b * from.out.x + c * to.in.x + d * to.p.x,
                      a * from.p.y + b * from.out.y + c * to.in.y + d * to.p.y};
    length += Distance(prev, q);
    prev = q;
  }
  return length;
}

}  // namespace

bool NoLineStart(char16_t c) { return Kinsoku().noStart[c]; }
bool NoLineEnd(char16_t c) { return Kinsoku().noEnd[c]; }

// Always uses the horizontal scale, unlike RunMetrics::Advance.
double GlyphAdvance(const CharAttrs& a, char16_t c) {
  return a.size * GlyphWidthFactor(FontOf(a), c) * a.horizontalScale + a.tracking / 1000.0 * a.size;
}

// A path with zero or one segment has length 0.
double PathLength(const PathData& path) {
  const size_t n = path.segments.size();
  double length = 0;
  for (size_t i = 1; i < n; ++i) length += PieceLength(path.segments[i - 1], path.segments[i]);
  if (path.closed && n > 1) length += PieceLength(path.segments[n - 1], path.segments[0]);
  return length;
}

// Point text, a frame without a path and a path with no segments all keep FrameExtent's default
// length and depth. For area text, bounds 200 wide and 100 high give length 200 and depth 100 in
// horizontal text, and the two are swapped in vertical text.
FrameExtent ExtentOf(const TextFrameData& frame) {
  FrameExtent e;
  e.frameType = frame.frameType;
  e.orientation = frame.orientation;
  if (frame.frameType == kPointTextFrame) return e;
  const Art* path = FramePathOf(frame);
  if (path == nullptr) return e;  // no frame: nothing can be set
  if (frame.frameType == kPathTextFrame) {
    e.length = PathLength(*path->path);
    return e;
  }
  RealRect r{};
  if (!PathBounds(*path->path, &r)) return e;
  const double width = r.right - r.left, height = r.top - r.bottom;
  e.length = frame.orientation == kVerticalText ? height : width;
  e.depth = frame.orientation == kVerticalText ? width : height;
  return e;
}

void Compose(TextFrameData& frame) { ComposeWith(frame, ExtentOf(frame)); }

void EnsureComposed(TextFrameData& frame) {
  const FrameExtent extent = ExtentOf(frame);
  // The dirty flag covers edits to the story; the comparison covers a change in the frame's type,
  // orientation or measures.
  if (frame.story->dirty || extent != frame.composedFor) ComposeWith(frame, extent);
}

std::vector<LaidLine> LayOutText(const TextFrameData& frame) {
  // Composition is kept inside the story, so the const frame is cast to bring it up to date before
  // its lines are read.
  EnsureComposed(const_cast<TextFrameData&>(frame));
  const Story& story = *frame.story;
  // Point text is laid out horizontally whatever its orientation.
  const bool vertical = frame.orientation == kVerticalText && frame.frameType != kPointTextFrame;
  const double lineLength = frame.composedFor.length;
  std::vector<LaidLine> out;
  double across = 0;  // lines stacked so far (area text), or the point-text baseline
  size_t paragraph = 0;
  int32_t counted = 0;  // CRs before this position are counted in paragraph
  for (size_t li = 0; li < story.lines.size(); ++li) {
    LaidLine line;
    line.start = story.lines[li].first;
    line.end = story.lines[li].second;
    line.ascent = line.descent = line.depth = 0;
    auto measure = [&](const CharAttrs& a) {
      const FontEntry* f = FontOf(a);
      line.ascent = std::max(line.ascent, a.size * (f ? f->ascent : 0.75));
      line.descent = std::max(line.descent, a.size * (f ? f->descent : 0.25));
      line.depth = std::max(line.depth, a.autoLeading ? 1.2 * a.size : a.leading);
    };
    double x = 0;
    int32_t pos = 0;
    size_t run = 0;
    while (run < story.runs.size() && pos + story.runs[run].length <= line.start) pos += story.runs[run++].length;
    for (int32_t i = line.start; i < line.end; ++i) {
      while (run + 1 < story.runs.size() && i >= pos + story.runs[run].length) pos += story.runs[run++].length;
      const CharAttrs& a = story.runs.empty() ? story.insertionAttrs : story.runs[run].attrs;
      const char16_t c = story.text[static_cast<size_t>(i)];
      measure(a);
      const double scale = vertical ? a.verticalScale : a.horizontalScale;
      LaidGlyph g;
      g.position = i;
      g.x = x;
      g.width = a.size * GlyphWidthFactor(FontOf(a), c) * scale;
      g.advance = g.width + a.tracking / 1000.0 * a.size;
      g.size = a.size;
      x += g.advance;
      line.glyphs.push_back(g);
    }
    // An empty line takes its ascent, descent and depth from the attributes before its start.
    if (line.start == line.end) measure(story.AttrsBefore(line.start));
    // Spaces hanging at the end take no room.
    double width = x;
    // Drops trailing spaces from the width, as composition let them hang; point text keeps them in
    // its width.
    for (size_t k = line.glyphs.size(); k-- > 0 && IsSpace(story.text[static_cast<size_t>(line.glyphs[k].position)]);)
      width -= line.glyphs[k].advance;
    line.width = frame.frameType == kPointTextFrame ? x : width;
    // Counts the CRs before this line's start, continuing from the previous line; the paragraph
    // index is clamped to the last entry.
    for (; counted < line.start; ++counted)
      if (story.text[static_cast<size_t>(counted)] == u'\r') ++paragraph;
    const int32_t just = story.paragraphs[std::min(paragraph, story.paragraphs.size() - 1)].justification;
    if (frame.frameType == kPointTextFrame) {
      // Each point-text line after the first steps down by its own depth: a second line of depth
      // 14.4 has its baseline at -14.4.
      if (li > 0) across -= line.depth;
      line.baseline = across;
      // Justification 1 ends the line at the anchor, 2 centres it on the anchor, and any other
      // value starts it at the anchor.
      line.left = just == 1 ? -x : just == 2 ? -x / 2 : 0;
    } else {
      const double room = std::max(0.0, lineLength - width);
      const bool lastOfParagraph = line.end >= static_cast<int32_t>(story.text.size()) ||
                                   story.text[static_cast<size_t>(line.end)] == u'\r';
      // Values 3 to 5 spread every line except a paragraph's last, which is aligned by lastJust (4
      // gives 1, 5 gives 2, 3 gives 0); 6 spreads every line.
      const bool spread = just == 6 || (just >= 3 && just <= 5 && !lastOfParagraph);
      const int32_t lastJust = just == 4 ? 1 : just == 5 ? 2 : 0;
      const int32_t shown = spread ? 0 : just >= 3 ? lastJust : just;
      line.left = shown == 1 ? room : shown == 2 ? room / 2 : 0;
      if (spread && line.glyphs.size() > 1) {
        // The room is shared equally between the gaps: 20 of room over 5 glyphs adds 5 per gap and
        // moves the last glyph by 20. Hanging spaces count among these glyphs.
        const double gap = room / static_cast<double>(line.glyphs.size() - 1);
        for (size_t k = 0; k < line.glyphs.size(); ++k) line.glyphs[k].x += gap * static_cast<double>(k);
        line.width += room;
        line.spread = true;
      }
      if (vertical) {
        line.baseline = -(across + line.depth / 2);
      } else {
        // The baseline sits at the descent above the bottom of the line's depth: a first line of
        // depth 14.4 and descent 3 has its baseline at -11.4.
        line.baseline = -(across + line.depth - line.descent);
      }
      across += line.depth;
    }
    // Alignment is added after spreading, so each glyph's x is measured from the text-space
    // origin.
    for (LaidGlyph& g : line.glyphs) g.x += line.left;
    out.push_back(std::move(line));
  }
  return out;
}

// For point text, each line with glyphs adds the four corners of its ascent-to-descent box. The
// corners are mapped through the frame's matrix, so a turned frame gets the axis-aligned box of
// its turned corners.
bool TextBounds(const TextFrameData& frame, RealRect* rect) {
  if (frame.frameType != kPointTextFrame) {
    const Art* path = FramePathOf(frame);
    return path != nullptr && PathBounds(*path->path, rect);
  }
  if (frame.story->text.empty()) return false;
  bool any = false;
  for (const LaidLine& line : LayOutText(frame)) {
    if (line.glyphs.empty()) continue;
    const RealPoint corners[4] = {{line.left, line.baseline + line.ascent},
                                  {line.left + line.width, line.baseline + line.ascent},
                                  {line.left, line.baseline - line.descent},
                                  {line.left + line.width, line.baseline - line.descent}};
    for (const RealPoint& c : corners) AddPoint(rect, &any, Apply(frame.matrix, c));
  }
  return any;
}

}  // namespace host
