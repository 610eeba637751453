#include "core/SymbolGeometry.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/TextHelpers.h"
#include "core/WordBits.h"

void SetAnchor(PathSegment& segment, RealPoint p) {
  segment.p = p;
  segment.in = p;
  segment.out = p;
  segment.corner = 1;
}

namespace {

// Field by field: a whole-record clear compiles to a string store, which costs
// more than the record's few words when done once a bar.
inline void SetGray(HostColor& color, double gray) {
  color.kind = kColorGray;
  color.gray = gray;
  color.pattern = nullptr;
  color.matrix = RealMatrix{0, 0, 0, 0, 0, 0};
  color.origin = RealPoint{0, 0};
}

}  // namespace

RealPoint ApplyMatrix(const RealMatrix& m, RealPoint p) {
  return RealPoint{m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

namespace {

// A bar's two points and stroke, as WriteBar puts them. Of the colour only
// the kind and the gray: the rest stays as the record came, cleared, which
// saves a third of a bar's stores (and a bar's time goes on its stores).
inline void WriteBarRecord(PathInfo& path, RealPoint top, RealPoint bottom, double width) {
  path.pointCount = 2;
  path.closed = 0;
  SetAnchor(path.points[0], top);
  SetAnchor(path.points[1], bottom);
  path.strokeWidth = width;
  path.groupMode = kGroupCurrent;
  path.color.kind = kColorGray;
  path.color.gray = 1;
}

}  // namespace

void WriteBar(PathInfo& path, double left, double right, double top, double bottom) {
  const double x = (left + right) / 2;
  WriteBarRecord(path, RealPoint{x, top}, RealPoint{x, bottom}, right - left);
}

void WriteLine(PathInfo& path, RealPoint from, RealPoint to, double width) {
  WriteBar(path, 0, width, 0, 0);
  SetAnchor(path.points[0], from);
  SetAnchor(path.points[1], to);
}

void WriteBackground(PathInfo& path, double width, double height, double strokeWidth, int16_t groupMode) {
  const RealPoint corners[4] = {{0, 0}, {width, 0}, {width, -height}, {0, -height}};
  for (int i = 0; i < 4; ++i) SetAnchor(path.points[i], corners[i]);
  path.pointCount = 4;
  path.closed = 1;
  path.strokeWidth = strokeWidth;
  path.groupMode = groupMode;
  SetGray(path.color, 0);
}

void WriteTextItem(TextInfo& item, std::string_view text, double x, double y, double size, int16_t justification,
                   int16_t groupMode) {
  item.x = x;
  item.y = y;
  item.size = size;
  item.justification = justification;
  item.groupMode = groupMode;
  const size_t length = text.size() > 255 ? WholeUtf8Prefix(text.data(), 255) : text.size();
  item.text[0] = static_cast<unsigned char>(length);
  if (length > 0) std::memcpy(item.text + 1, text.data(), length);
}

namespace {

// Lengthen's general case, out of the bar writer's loop.
bool LengthenSlanted(RealPoint& a, RealPoint& b, double amount, double dx, double dy) {
  const double length = dy == 0 ? std::fabs(dx) : std::hypot(dx, dy);
  if (length <= 0) return false;
  const double ux = dx / length * amount, uy = dy / length * amount;
  a = RealPoint{a.x + ux, a.y + uy};
  b = RealPoint{b.x - ux, b.y - uy};
  return true;
}

// One two-point path lengthened by amount at both ends along itself; false
// (nothing changed) when it has no length.
inline bool Lengthen(RealPoint& a, RealPoint& b, double amount) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  if (!(dx == 0 && dy != 0 && std::fabs(dy) <= std::numeric_limits<double>::max()))
    return LengthenSlanted(a, b, amount, dx, dy);
  // An upright bar, the usual case: its length is |dy|, so dx / length is dx
  // itself (a zero) and dy / length exactly one, signed. The same numbers
  // without the square root and the divisions.
  const double ux = dx * amount, uy = dy > 0 ? amount : -amount;
  a = RealPoint{a.x + ux, a.y + uy};
  b = RealPoint{b.x - ux, b.y - uy};
  return true;
}

RealMatrix ScaledPlacement(const Placing& p) {
  const double s = p.scale;
  const RealMatrix& at = p.placement;
  return RealMatrix{at.a * s, at.b * s, at.c * s, at.d * s, at.tx, at.ty};
}

inline double PlacedStroke(double width, double scale, bool corrected, double correction) {
  if (width == 0) return width;
  double w = width * scale;
  if (corrected) w += correction;
  return w > 0 ? w : 0;
}

// Word w of a row of bits, the modules past its end cleared.
inline uint64_t RowWord(const uint64_t* words, int modules, int w) {
  const int left = modules - 64 * w;
  return left < 64 ? words[w] & ((uint64_t{1} << left) - 1) : words[w];
}

// Calls f(begin, end) for each run of dark modules of a row of bits, left to
// right, 64 modules a step: the runs' ends are the changes from the module
// before. A run reaching the end closes in the light word read past it, so
// f is called from one place (and inlined there).
template <class F>
void ForEachDarkRun(const uint64_t* words, int modules, F&& f) {
  bool inRun = false;
  int runStart = 0;
  for (int w = 0;; ++w) {
    const bool past = 64 * w >= modules;
    const uint64_t bits = past ? 0 : RowWord(words, modules, w);
    uint64_t changes = bits ^ ((bits << 1) | (inRun ? 1u : 0u));
    while (changes != 0) {
      const int at = 64 * w + LowestBit(changes);
      changes &= changes - 1;
      if (!inRun) runStart = at;
      else f(runStart, at);
      inRun = !inRun;
    }
    if (past) break;
  }
}

// Calls f(begin, end) for each dark run of a row of element widths (signs
// ignored), the first dark when firstDark, as its first limit modules show
// it: dark elements with a light one of no width between make one run. A
// dark element and the light one after it a step; the last run is closed in
// a step past the end, so f is called from one place (and inlined there).
template <class F>
void ForEachElementRun(const int* widths, int count, bool firstDark, int limit, F&& f) {
  const auto width = [widths](int k) {
    return widths[k] < 0 ? -static_cast<long long>(widths[k]) : static_cast<long long>(widths[k]);
  };
  // The sum runs unclamped (no element passes 2^31), so each step only adds.
  long long at = 0;
  int begin = 0, end = -1;  // the run found last; none while end < 0
  int k = 0;
  if (!firstDark && count > 0) at = width(k++);
  for (;; k += 2) {
    const bool done = k >= count || at >= limit;
    int from = 0, to = 0;
    if (!done) {
      from = static_cast<int>(at);
      at += width(k);
      to = at < limit ? static_cast<int>(at) : limit;
    }
    const bool dark = to > from;
    if (done || (dark && from != end)) {
      if (end >= 0) f(begin, end);
      if (done) return;
      begin = from;
    }
    if (dark) end = to;
    if (k + 1 < count) at += width(k + 1);
  }
}

}  // namespace

void ExtendBarEnds(BarcodeGeometry& g, int32_t first, int32_t count, double amount) {
  for (int32_t i = first; i < first + count && i < g.pathCount; ++i) {
    PathInfo& path = g.paths[i];
    if (path.pointCount != 2) continue;
    RealPoint a = path.points[0].p, b = path.points[1].p;
    if (!Lengthen(a, b, amount)) continue;
    SetAnchor(path.points[0], a);
    SetAnchor(path.points[1], b);
  }
}

void ScaleAndPlace(BarcodeGeometry& g, int32_t pathCount, int32_t textCount, const Placing& p) {
  const RealMatrix m = ScaledPlacement(p);
  const double correction = Pt(p.barWidthCorrection * 0.001);
  for (int32_t i = 0; i < pathCount; ++i) {
    PathInfo& path = g.paths[i];
    for (int32_t k = 0; k < path.pointCount; ++k) {
      // From the value, not read back from the record: a 16-byte read of two
      // 8-byte stores just made cannot be forwarded and stalls.
      PathSegment& segment = path.points[k];
      const RealPoint q = ApplyMatrix(m, segment.p);
      segment.p = q;
      segment.in = q;
      segment.out = q;
    }
    path.strokeWidth = PlacedStroke(path.strokeWidth, p.scale, i >= p.uncorrectedPaths, correction);
  }
  for (int32_t i = 0; i < textCount; ++i) {
    TextInfo& item = g.texts[i];
    const RealPoint anchor = ApplyMatrix(m, RealPoint{item.x, item.y});
    item.x = anchor.x;
    item.y = anchor.y;
    item.transform = m;
    item.tracking = p.tracking;
    item.horizontalScale = p.horizontalScale;
  }
}

BarWriter::BarWriter(const Placing& placing, bool extend, double extension)
    : placed_(true),
      extend_(extend),
      extension_(extension),
      scale_(placing.scale),
      correction_(Pt(placing.barWidthCorrection * 0.001)),
      matrix_(ScaledPlacement(placing)) {}

BarWriter EndCorrectedBars(const Placing& p) {
  const bool extend = p.scale > 0;
  return BarWriter(p, extend, extend ? Pt(p.barWidthCorrection * 0.001) / 2 / p.scale : 0);
}

void BarWriter::Write(PathInfo& path, double left, double right, double top, double bottom) const {
  const double x = (left + right) / 2;
  RealPoint a{x, top}, b{x, bottom};
  const double width = right - left;
  if (!placed_) {
    WriteBarRecord(path, a, b, width);
    return;
  }
  if (extend_) Lengthen(a, b, extension_);
  WriteBarRecord(path, ApplyMatrix(matrix_, a), ApplyMatrix(matrix_, b),
                 PlacedStroke(width, scale_, true, correction_));
}

void BarWriter::operator()(PathInfo& path, double left, double right, double top, double bottom) const {
  Write(path, left, right, top, bottom);
}

namespace {

// A bar off a row's usual case, out of its loop. A free function, so that
// the row's terms never have their address taken and stay in registers.
__attribute__((noinline)) void WriteAside(const BarWriter& writer, PathInfo& path, double left, double right,
                                          double top, double bottom) {
  writer(path, left, right, top, bottom);
}

// The bars of one row, placed: what Write does to a bar between top and
// bottom, with the terms that depend only on those (the lengthened ends, the
// matrix times them) worked out once. Every sum keeps Write's order, so the
// numbers are Write's. A bar off the usual case (an end not finite, or no
// height to lengthen along) goes through Write itself.
class RowBars {
 public:
  RowBars(const BarWriter& writer, const RealMatrix& m, bool placed, bool extend, double extension, double scale,
          double correction, double top, double bottom)
      : writer_(writer), m_(m), scale_(scale), correction_(correction), top_(top), bottom_(bottom) {
    const double dy = top - bottom;
    fast_ = placed && (!extend || (dy != 0 && std::fabs(dy) <= std::numeric_limits<double>::max()));
    extend_ = extend;
    // Lengthen's upright case: dx is zero, so ux is zero times the amount.
    ux_ = 0.0 * extension;
    const double uy = dy > 0 ? extension : -extension;
    const double ay = extend ? top + uy : top, by = extend ? bottom - uy : bottom;
    cTop_ = m.c * ay;
    dTop_ = m.d * ay;
    cBottom_ = m.c * by;
    dBottom_ = m.d * by;
  }

  // Inlined into the row loops (two of them, too many for the compiler to
  // do it unasked), so that the terms above stay in registers.
  __attribute__((always_inline)) void Bar(PathInfo& path, double left, double right) const {
    const double x = (left + right) / 2;
    if (!fast_ || (extend_ && x - x != 0)) {
      WriteAside(writer_, path, left, right, top_, bottom_);
      return;
    }
    const double ax = extend_ ? x + ux_ : x, bx = extend_ ? x - ux_ : x;
    WriteBarRecord(path, RealPoint{m_.a * ax + cTop_ + m_.tx, m_.b * ax + dTop_ + m_.ty},
                   RealPoint{m_.a * bx + cBottom_ + m_.tx, m_.b * bx + dBottom_ + m_.ty},
                   PlacedStroke(right - left, scale_, true, correction_));
  }

 private:
  const BarWriter& writer_;
  RealMatrix m_;
  double scale_, correction_, top_, bottom_;
  bool fast_ = false, extend_ = false;
  double ux_ = 0, cTop_ = 0, dTop_ = 0, cBottom_ = 0, dBottom_ = 0;
};


}  // namespace

double BarWriter::Row(const int* widths, int count, bool firstDark, double x, double module, double top,
                      double bottom, PathInfo* paths, int* index) const {
  const RowBars row(*this, matrix_, placed_, extend_, extension_, scale_, correction_, top, bottom);
  const auto width = [widths, module](int k) { return (widths[k] < 0 ? -widths[k] : widths[k]) * module; };
  PathInfo* path = paths + *index;
  int k = 0;
  if (!firstDark && count > 0) x += width(k++);
  // A bar and the space after it a step: no colour to keep track of.
  for (; k < count; k += 2) {
    const double w = width(k);
    row.Bar(*path++, x, x + w);
    x += w;
    if (k + 1 < count) x += width(k + 1);
  }
  *index = static_cast<int>(path - paths);
  return x;
}

double BarWriter::Rows(const int* widths, int count, bool evenDark, bool perRow, double x0, double module,
                       double* top, double rowHeight, PathInfo* paths, int* index) const {
  double x = x0;
  int start = 0;
  while (start < count) {
    int end = start + 1;
    while (end < count && widths[end] >= 0) ++end;
    if (widths[start] < 0) {
      x = x0;
      *top -= rowHeight;
    }
    const bool firstDark = perRow ? false : (start % 2 == 0) == evenDark;
    x = Row(widths + start, end - start, firstDark, x, module, *top, *top - rowHeight, paths, index);
    start = end;
  }
  return x;
}

void BarWriter::BitRow(const uint64_t* words, int modules, double x0, double module, double top, double bottom,
                       PathInfo* paths, int* index) const {
  const RowBars row(*this, matrix_, placed_, extend_, extension_, scale_, correction_, top, bottom);
  int at = *index;
  ForEachDarkRun(words, modules, [&](int begin, int end) {
    row.Bar(paths[at++], x0 + static_cast<double>(begin) * module, x0 + static_cast<double>(end) * module);
  });
  *index = at;
}

void BarWriter::ElementRunRow(const int* widths, int count, bool firstDark, int limit, double x0, double module,
                              double top, double bottom, PathInfo* paths, int* index) const {
  const RowBars row(*this, matrix_, placed_, extend_, extension_, scale_, correction_, top, bottom);
  int at = *index;
  ForEachElementRun(widths, count, firstDark, limit, [&](int begin, int end) {
    row.Bar(paths[at++], x0 + static_cast<double>(begin) * module, x0 + static_cast<double>(end) * module);
  });
  *index = at;
}

int CountDarkRuns(const uint64_t* words, int modules) {
  // A run begins at each dark module after a light one (or at the start).
  int runs = 0;
  uint64_t carry = 0;
  for (int w = 0; 64 * w < modules; ++w) {
    const uint64_t bits = RowWord(words, modules, w);
    uint64_t starts = bits & ~((bits << 1) | carry);
    carry = bits >> 63;
    // Counted by halves: the bits set in a word, without compiler builtins.
    starts = starts - ((starts >> 1) & 0x5555555555555555u);
    starts = (starts & 0x3333333333333333u) + ((starts >> 2) & 0x3333333333333333u);
    starts = (starts + (starts >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    runs += static_cast<int>((starts * 0x0101010101010101u) >> 56);
  }
  return runs;
}

int CountElementRuns(const int* widths, int count, bool firstDark, int limit) {
  int runs = 0;
  ForEachElementRun(widths, count, firstDark, limit, [&runs](int, int) { ++runs; });
  return runs;
}
