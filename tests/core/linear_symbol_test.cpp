// The narrow/wide linear kinds' shared frame: the ratio older records give,
// where the bars stand among margins and bearers, runs of elements as bars,
// and the size read-out with the bar height a symbol height leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/LinearSymbol.h"
#include "core/SymbolGeometry.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(WideRatio, UnusableNarrowWidthsAndRatiosGiveTheDefault) {
  const struct {
    double wide, narrow, expected;
  } cases[] = {
      {0.635, 0.254, 2.5},  // the built-in widths
      {1.0, 0.254, 3},      // clamped
      {0.3, 0.254, 2},
      {0.55, 0.2, 2.75},
      {0.635, 0, 2.5},      // would divide by zero
      {0, 0, 2.5},          // 0 / 0 is no number and would pass both bounds
      {0.635, -0.254, 2.5},
      {kNaN, 0.254, 2.5},
      {kInf, 0.254, 2.5},
      {0.635, kNaN, 2.5},
      {1e308, 1e-300, 2.5},  // overflows to infinity
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wide << " / " << c.narrow);
    EXPECT_DOUBLE_EQ(WideRatioOf(c.wide, c.narrow, 2, 3), c.expected);
  }
}

LinearFrameSpec Spec(int16_t bearer, double bearerWidth, double top, double bottom) {
  return LinearFrameSpec{bearer, bearerWidth, 2, 3, top, bottom, 10};
}

TEST(LinearFrame, BearersMarginsAndBarEnds) {
  const double w = Pt(1);
  // A frame: sides as wide as the lines; bars inside the margins.
  LinearFrame f = LayOutLinearFrame(Spec(kBearerFrame, 1, 0.5, 0.5));
  EXPECT_EQ(f.bearer, kBearerFrame);
  EXPECT_EQ(f.firstBarPath, 1);
  EXPECT_DOUBLE_EQ(f.x0, w / 2 + Pt(2));
  EXPECT_DOUBLE_EQ(f.y0, -w / 2 - Pt(0.5));
  EXPECT_DOUBLE_EQ(f.barTop, f.y0);
  EXPECT_DOUBLE_EQ(f.barBottom, f.y0 - Pt(10));
  EXPECT_DOUBLE_EQ(f.height, Pt(0.5 + 10 + 0.5) + w);
  EXPECT_DOUBLE_EQ(LinearFrameWidth(f, 100), 100 + w / 2 + Pt(3));

  // Without margins the bars reach the bearers' centre lines.
  f = LayOutLinearFrame(Spec(kBearerTopBottom, 1, 0, 0));
  EXPECT_EQ(f.bearer, kBearerTopBottom);
  EXPECT_EQ(f.firstBarPath, 3);
  EXPECT_DOUBLE_EQ(f.x0, Pt(2));
  EXPECT_DOUBLE_EQ(f.barTop, 0);
  EXPECT_DOUBLE_EQ(f.barBottom, -Pt(10) - w);
  EXPECT_DOUBLE_EQ(f.height, Pt(10) + w);

  // Top-and-bottom lines of width 0 are none; an unknown type too.
  for (const int16_t type : {int16_t{kBearerNone}, int16_t{7}}) {
    f = LayOutLinearFrame(Spec(type, 1, 0, 0));
    EXPECT_EQ(f.bearer, kBearerNone);
    EXPECT_EQ(f.lineWidth, 0);
    EXPECT_EQ(f.firstBarPath, 1);
  }
  f = LayOutLinearFrame(Spec(kBearerTopBottom, 0, 0, 0));
  EXPECT_EQ(f.bearer, kBearerNone);
  EXPECT_EQ(f.firstBarPath, 1);
}

TEST(LinearFrame, BackgroundAndBearerLines) {
  PathSegment storage[3][4];
  PathInfo paths[3] = {};
  for (int i = 0; i < 3; ++i) paths[i].points = storage[i];
  const LinearFrame f = LayOutLinearFrame(Spec(kBearerTopBottom, 1, 0.5, 0.5));
  WriteLinearFrame(f, 50, true, paths);
  EXPECT_EQ(paths[0].pointCount, 4);
  EXPECT_EQ(paths[0].strokeWidth, 0);  // only a frame strokes the background
  EXPECT_EQ(paths[0].groupMode, kGroupOpenSub);
  EXPECT_DOUBLE_EQ(paths[0].points[2].p.x, 50);
  EXPECT_DOUBLE_EQ(paths[0].points[2].p.y, -f.height);
  EXPECT_DOUBLE_EQ(paths[1].points[0].p.y, 0);
  EXPECT_DOUBLE_EQ(paths[2].points[1].p.y, -f.height);
  EXPECT_DOUBLE_EQ(paths[2].points[1].p.x, 50);
  EXPECT_DOUBLE_EQ(paths[1].strokeWidth, Pt(1));

  const LinearFrame frame = LayOutLinearFrame(Spec(kBearerFrame, 1, 0.5, 0.5));
  WriteLinearFrame(frame, 50, false, paths);
  EXPECT_DOUBLE_EQ(paths[0].strokeWidth, Pt(1));
  EXPECT_EQ(paths[0].groupMode, kGroupBarcode);
}

// Bar first, the first element in the highest bit; only dark elements draw.
TEST(NarrowWideRun, DarkElementsBecomeBarsAtTheirPlaces) {
  PathSegment storage[5][4];
  PathInfo bars[5] = {};
  for (int i = 0; i < 5; ++i) bars[i].points = storage[i];
  double pen = 10;
  // wide, narrow, narrow, wide, narrow
  EXPECT_EQ(WriteNarrowWideRun(bars, &pen, 0b10010, 5, 1, 3, 0, -20), 3);
  EXPECT_DOUBLE_EQ(pen, 10 + 3 + 1 + 1 + 3 + 1);
  const double left[] = {10, 14, 18}, width[] = {3, 1, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(bars[i].points[0].p.x, left[i] + width[i] / 2);
    EXPECT_DOUBLE_EQ(bars[i].strokeWidth, width[i]);
    EXPECT_DOUBLE_EQ(bars[i].points[0].p.y, 0);
    EXPECT_DOUBLE_EQ(bars[i].points[1].p.y, -20);
  }
  // Measuring writes nothing and advances the same.
  double measured = 10;
  EXPECT_EQ(WriteNarrowWideRun(nullptr, &measured, 0b10010, 5, 1, 3, 0, -20), 3);
  EXPECT_DOUBLE_EQ(measured, pen);
}

TEST(LinearReadOut, WidthHeightAndTheBarsASymbolHeightLeaves) {
  const LinearFrameSpec frame{kBearerFrame, 1, 2, 3, 0.5, 1.5, 10};
  const LinearFrameSpec lines{kBearerTopBottom, 1, 2, 3, 0.5, 1.5, 10};
  const LinearFrameSpec none{kBearerNone, 1, 2, 3, 0.5, 1.5, 10};
  EXPECT_DOUBLE_EQ(LinearReadOutWidth(40, 0, frame), 40 + 5 + 2);
  EXPECT_DOUBLE_EQ(LinearReadOutWidth(40, 0, lines), 45);
  EXPECT_DOUBLE_EQ(LinearReadOutWidth(40, 1, frame), 45);
  EXPECT_DOUBLE_EQ(LinearReadOutWidth(40, 2, frame), 40);
  EXPECT_DOUBLE_EQ(LinearReadOutHeight(0, frame), 2 + 0.5 + 10 + 1.5);
  EXPECT_DOUBLE_EQ(LinearReadOutHeight(0, lines), 14);
  EXPECT_DOUBLE_EQ(LinearReadOutHeight(0, none), 12);
  EXPECT_DOUBLE_EQ(LinearReadOutHeight(1, frame), 12);
  EXPECT_DOUBLE_EQ(LinearReadOutHeight(2, frame), 10);
  for (int16_t mode = 0; mode <= 2; ++mode)
    for (const LinearFrameSpec& s : {frame, lines, none})
      EXPECT_DOUBLE_EQ(LinearBarHeightFor(LinearReadOutHeight(mode, s), mode, s), s.barHeight);
  EXPECT_DOUBLE_EQ(LinearBarHeightFor(1, 0, frame), 1 - 4);
}

}  // namespace
