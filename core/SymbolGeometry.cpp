#include "core/SymbolGeometry.h"

#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "core/TextHelpers.h"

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

// A bar's two points and stroke, as WriteBar puts them.
inline void WriteBarRecord(PathInfo& path, RealPoint top, RealPoint bottom, double width) {
  path.pointCount = 2;
  path.closed = 0;
  SetAnchor(path.points[0], top);
  SetAnchor(path.points[1], bottom);
  path.strokeWidth = width;
  path.groupMode = kGroupCurrent;
  SetGray(path.color, 1);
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

// Bit k set when module k of the eight from p is '1', exactly: the bytes
// equal to '1' are found as the zero bytes of p ^ '1'.
inline uint64_t DarkBits8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  const uint64_t t = v ^ 0x3131313131313131u;
  const uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
  const uint64_t zero = ~(((t & low7) + low7) | t | low7);  // 0x80 in each zero byte
  return ((zero >> 7) * 0x0102040810204080u) >> 56;
}

// The dark modules of m[base, base + 64) as bits, low bit first: sixteen a
// step where the processor compares sixteen bytes at once (every x86-64
// one), eight otherwise.
inline uint64_t DarkBits64(std::string_view m, size_t base) {
  const size_t chunk = m.size() - base < 64 ? m.size() - base : 64;
  uint64_t bits = 0;
  size_t k = 0;
#if defined(__SSE2__) || defined(_M_X64)
  const __m128i one = _mm_set1_epi8('1');
  for (; k + 16 <= chunk; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m.data() + base + k));
    bits |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, one)))) << k;
  }
#endif
  for (; k + 8 <= chunk; k += 8) bits |= DarkBits8(m.data() + base + k) << k;
  for (; k < chunk; ++k) bits |= static_cast<uint64_t>(m[base + k] == '1') << k;
  return bits;
}

// The index of the lowest set bit of x (not 0), without compiler builtins:
// the bit times a de Bruijn sequence has a distinct top six bits for each
// place.
constexpr uint64_t kDeBruijn64 = 0x03F79D71B4CB0A89u;
struct BitPlaces {
  int8_t place[64];
};
constexpr BitPlaces MakeBitPlaces() {
  BitPlaces t{};
  for (int k = 0; k < 64; ++k) t.place[((uint64_t{1} << k) * kDeBruijn64) >> 58] = static_cast<int8_t>(k);
  return t;
}
constexpr BitPlaces kBitPlaces = MakeBitPlaces();

inline int LowestBit(uint64_t x) { return kBitPlaces.place[((x & (~x + 1)) * kDeBruijn64) >> 58]; }

// Calls f(begin, end) for each run of '1' in modules, left to right, 64
// modules a step: the runs' ends are the changes from the module before.
// A run reaching the end closes in the light word read past it, so f is
// called from one place (and inlined there).
template <class F>
void ForEachDarkRun(std::string_view modules, F&& f) {
  bool inRun = false;
  size_t runStart = 0;
  for (size_t base = 0;; base += 64) {
    const bool past = base >= modules.size();
    const uint64_t bits = past ? 0 : DarkBits64(modules, base);
    uint64_t changes = bits ^ ((bits << 1) | (inRun ? 1u : 0u));
    while (changes != 0) {
      const size_t at = base + static_cast<size_t>(LowestBit(changes));
      changes &= changes - 1;
      if (!inRun) runStart = at;
      else f(runStart, at);
      inRun = !inRun;
    }
    if (past) break;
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

void BarWriter::ModuleRow(std::string_view modules, double x0, double module, double top, double bottom,
                          PathInfo* paths, int* index) const {
  const RowBars row(*this, matrix_, placed_, extend_, extension_, scale_, correction_, top, bottom);
  int at = *index;
  ForEachDarkRun(modules, [&](size_t begin, size_t end) {
    row.Bar(paths[at++], x0 + static_cast<double>(begin) * module, x0 + static_cast<double>(end) * module);
  });
  *index = at;
}

int CountDarkRuns(std::string_view modules) {
  // A run begins at each dark module after a light one (or at the start).
  int runs = 0;
  uint64_t carry = 0;
  for (size_t base = 0; base < modules.size(); base += 64) {
    const uint64_t bits = DarkBits64(modules, base);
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
