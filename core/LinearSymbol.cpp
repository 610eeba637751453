/*
 * Turns a frame spec in millimetres into a point layout, writes the background, the bearer lines
 * and runs of narrow/wide bars, and converts between symbol size and bar height for the read-out.
 * LayOutLinearFrame comes first. Bar runs then advance a pen from its x0, LinearFrameWidth turns
 * the final pen position into the background's width, and WriteLinearFrame fills the paths before
 * firstBarPath.
 */
#include "core/LinearSymbol.h"

#include <cmath>

#include "core/Ranges.h"
#include "core/SymbolGeometry.h"

double WideRatioOf(double wide, double narrow, double lo, double hi) {
  // The negated test also catches a NaN narrow width.
  if (!(narrow > 0)) return kDefaultWideRatio;
  const double ratio = wide / narrow;
  if (!std::isfinite(ratio)) return kDefaultWideRatio;
  return ClampReal(ratio, lo, hi, kDefaultWideRatio);
}

LinearFrame LayOutLinearFrame(const LinearFrameSpec& s) {
  LinearFrame f{};
  f.bearer = s.bearerType;
  // Top-and-bottom lines of width 0 would be invisible paths: draw none.
  if (f.bearer == kBearerTopBottom && s.bearerWidth == 0) f.bearer = kBearerNone;
  // Any other type value draws no bearer.
  if (f.bearer != kBearerFrame && f.bearer != kBearerTopBottom) f.bearer = kBearerNone;
  f.lineWidth = f.bearer == kBearerNone ? 0 : Pt(s.bearerWidth);
  f.sideWidth = f.bearer == kBearerFrame ? f.lineWidth : 0;
  // Half of a frame's side stroke lies inside the background, so the first element starts after
  // that half and the left margin.
  f.x0 = f.sideWidth / 2 + Pt(s.leftMargin);
  f.y0 = -(f.lineWidth / 2) - Pt(s.topMargin);
  // Without a margin the bars reach the bearer's centre line instead of
  // leaving half its width blank.
  f.barTop = f.y0 + (s.topMargin == 0 ? f.lineWidth / 2 : 0);
  f.barBottom = f.y0 - Pt(s.barHeight) - (s.bottomMargin == 0 ? f.lineWidth / 2 : 0);
  // Half of the bearer width above and half below add one full lineWidth to the height.
  f.height = Pt(s.topMargin) + Pt(s.barHeight) + Pt(s.bottomMargin) + f.lineWidth;
  f.firstBarPath = f.bearer == kBearerTopBottom ? 3 : 1;
  f.rightMargin = Pt(s.rightMargin);
  return f;
}

double LinearFrameWidth(const LinearFrame& f, double penEnd) { return penEnd + f.sideWidth / 2 + f.rightMargin; }

void WriteLinearFrame(const LinearFrame& f, double width, bool withText, PathInfo* paths) {
  WriteBackground(paths[0], width, f.height, f.bearer == kBearerFrame ? f.lineWidth : 0,
                  withText ? kGroupOpenSub : kGroupBarcode);
  if (f.bearer != kBearerTopBottom) return;
  WriteLine(paths[1], RealPoint{0, 0}, RealPoint{width, 0}, f.lineWidth);
  WriteLine(paths[2], RealPoint{0, -f.height}, RealPoint{width, -f.height}, f.lineWidth);
}

int WriteNarrowWideRun(PathInfo* bars, double* penX, uint32_t pattern, int count, double narrow, double wide,
                       double top, double bottom) {
  int written = 0;
  double x = *penX;
  for (int i = 0; i < count; ++i) {
    // Bits run from bit count - 1 downward. Pattern 0b10010 with count 5 is wide, narrow, narrow,
    // wide, narrow; the even elements are bars, so bars of widths wide, narrow and narrow are
    // written and 3 is returned.
    const double w = (pattern >> (count - 1 - i)) & 1 ? wide : narrow;
    if (i % 2 == 0) {
      if (bars != nullptr) WriteBar(bars[written], x, x + w, top, bottom);
      ++written;
    }
    x += w;
  }
  *penX = x;
  return written;
}

double LinearReadOutWidth(double symbolMm, int16_t mode, const LinearFrameSpec& s) {
  double width = symbolMm;
  if (mode != 2) width += s.leftMargin + s.rightMargin;
  // Top-and-bottom bearers add no width; only a frame's sides do.
  if (mode == 0 && s.bearerType == kBearerFrame) width += 2 * s.bearerWidth;
  return width;
}

namespace {

// What the symbol height holds besides the bars.
double BesidesBars(int16_t mode, const LinearFrameSpec& s) {
  switch (mode) {
    case 0: return s.topMargin + s.bottomMargin + (s.bearerType == kBearerNone ? 0 : 2 * s.bearerWidth);
    case 1: return s.topMargin + s.bottomMargin;
    default: return 0;
  }
}

}  // namespace

double LinearReadOutHeight(int16_t mode, const LinearFrameSpec& s) { return BesidesBars(mode, s) + s.barHeight; }

double LinearBarHeightFor(double symbolHeight, int16_t mode, const LinearFrameSpec& s) {
  return symbolHeight - BesidesBars(mode, s);
}
