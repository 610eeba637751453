// The bar writers the DataBar builders place their bars with: the same
// records, to the bit, as writing each bar, lengthening it and then scaling
// and placing it; the dark runs of a module row; the path records a
// geometry hands out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/SymbolGeometry.h"

namespace {

// A geometry of n paths on the stack's behalf, records as AllocatePaths
// makes them.
struct Paths {
  BarcodeGeometry g;
  explicit Paths(int n) {
    g.pathCount = n;
    EXPECT_EQ(g.AllocatePaths(), 0);
  }
};

// Every field a bar writes, the doubles compared by their bits.
void ExpectSameRecord(const PathInfo& a, const PathInfo& b) {
  ASSERT_EQ(a.pointCount, b.pointCount);
  EXPECT_EQ(a.closed, b.closed);
  EXPECT_EQ(a.groupMode, b.groupMode);
  EXPECT_EQ(std::memcmp(&a.strokeWidth, &b.strokeWidth, sizeof(double)), 0) << a.strokeWidth << " " << b.strokeWidth;
  EXPECT_EQ(a.color.kind, b.color.kind);
  EXPECT_EQ(a.color.gray, b.color.gray);
  EXPECT_EQ(a.color.pattern, b.color.pattern);
  EXPECT_EQ(std::memcmp(&a.color.matrix, &b.color.matrix, sizeof(RealMatrix)), 0);
  for (int k = 0; k < a.pointCount; ++k) {
    const PathSegment &s = a.points[k], &t = b.points[k];
    EXPECT_EQ(std::memcmp(&s.p, &t.p, sizeof(RealPoint)), 0) << k << ": " << s.p.x << "," << s.p.y << " against "
                                                              << t.p.x << "," << t.p.y;
    EXPECT_EQ(std::memcmp(&s.in, &t.in, sizeof(RealPoint)), 0);
    EXPECT_EQ(std::memcmp(&s.out, &t.out, sizeof(RealPoint)), 0);
    EXPECT_EQ(s.corner, t.corner);
  }
}

constexpr double kFarAway = std::numeric_limits<double>::infinity();

struct PlacingCase {
  const char* name;
  Placing placing;
};

// Placings: none, turned, scaled with the correction, a narrowing one, a
// scale of 0 (no lengthening), and a turn by an angle the float must round.
const PlacingCase kPlacings[] = {
    {"identity", {1, {1, 0, 0, 1, 0, 0}, 0, 0, 100}},
    {"quarter turn", {1, {0, 1, -1, 0, 100, 700}, 0, 0, 100}},
    {"scaled, widened", {2.5, {1, 0, 0, 1, 12.5, -3}, 60, 0, 100}},
    {"narrowed", {0.7, {1, 0, 0, 1, 0, 0}, -150, 0, 100}},
    {"no scale", {0, {1, 0, 0, 1, 5, 5}, 40, 0, 100}},
    {"turned by 0.3", {1.3, {std::cos(0.3), std::sin(0.3), -std::sin(0.3), std::cos(0.3), 40, 80}, 25, 0, 100}},
};

// What the builders did before: each bar written, then all lengthened, then
// all scaled and placed (path 0 is the background, not a bar).
void ThreeSteps(BarcodeGeometry& g, const Placing& p) {
  if (p.scale > 0) ExtendBarEnds(g, 1, g.pathCount - 1, Pt(p.barWidthCorrection * 0.001) / 2 / p.scale);
  ScaleAndPlace(g, g.pathCount, 0, p);
}

TEST(BarEnds, LengthenedAlongThemselves) {
  // From (ax, ay) to (bx, by), lengthened by 2 at each end.
  const struct {
    double ax, ay, bx, by, ex, ey, fx, fy;
  } cases[] = {
      {1, 0, 1, -10, 1, 2, 1, -12},     // upright
      {1, -10, 1, 0, 1, -12, 1, 2},     // upside down
      {0, 5, 6, 5, -2, 5, 8, 5},        // level
      {0, 0, 3, 4, -1.2, -1.6, 4.2, 5.6},  // slanted: 3-4-5
      {2, 2, 2, 2, 2, 2, 2, 2},         // no length: left alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << " to " << c.bx << "," << c.by);
    Paths p(2);
    WriteLine(p.g.paths[1], RealPoint{c.ax, c.ay}, RealPoint{c.bx, c.by}, 1);
    ExtendBarEnds(p.g, 1, 1, 2);
    EXPECT_NEAR(p.g.paths[1].points[0].p.x, c.ex, 1e-12);
    EXPECT_NEAR(p.g.paths[1].points[0].p.y, c.ey, 1e-12);
    EXPECT_NEAR(p.g.paths[1].points[1].p.x, c.fx, 1e-12);
    EXPECT_NEAR(p.g.paths[1].points[1].p.y, c.fy, 1e-12);
  }
}

TEST(BarWriter, RowsOfElementsMatchTheThreeSteps) {
  // Two rows of elements, the second marked, then an all-light row and a row
  // whose widths are zero or reach past a word of modules.
  const std::vector<int> widths = {1, 2, 3, 1, 4, 1, 1, 2, -2, 1, 3, 3, 2, -1, 0, 2, 0, -5, 17, 1, 40, 2};
  const double x0 = 3.25, module = 0.9354, top = -2;
  // Rows downwards, upwards (bars drawn bottom first) and of no height.
  for (const double height : {7.5, -7.5, 0.0})
  for (const PlacingCase& c : kPlacings) {
    for (const bool evenDark : {false, true}) {
      for (const bool perRow : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.name << (evenDark ? ", even dark" : ", odd dark")
                                        << (perRow ? ", per row" : ""));
        // Expected: the bars one by one, as the rows give them.
        Paths expected(64);
        int n = 1;
        double x = x0, y = top;
        int inRow = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
          int w = widths[i];
          if (w < 0) {
            w = -w;
            x = x0;
            y -= height;
            inRow = 0;
          }
          const double width = w * module;
          const bool dark = perRow ? inRow % 2 == 1 : (i % 2 == 0) == evenDark;
          if (dark) WriteBar(expected.g.paths[n++], x, x + width, y, y - height);
          x += width;
          ++inRow;
        }
        expected.g.pathCount = n;
        ThreeSteps(expected.g, c.placing);

        Paths actual(64);
        int index = 1;
        double rowTop = top;
        const double end = EndCorrectedBars(c.placing)
                               .Rows(widths.data(), static_cast<int>(widths.size()), evenDark, perRow, x0, module,
                                     &rowTop, height, actual.g.paths, &index);
        ASSERT_EQ(index, n);
        EXPECT_DOUBLE_EQ(end, x);
        EXPECT_DOUBLE_EQ(rowTop, y);
        for (int i = 1; i < n; ++i) {
          SCOPED_TRACE(i);
          ExpectSameRecord(actual.g.paths[i], expected.g.paths[i]);
        }
      }
    }
  }
}

TEST(BarWriter, SingleBarsAndOddEndsMatchTheThreeSteps) {
  // Left, right, top, bottom: ordinary, no height (not lengthened), upside
  // down, no width, an end at infinity (the general case), and at 0.
  const struct {
    double left, right, top, bottom;
  } bars[] = {
      {1, 2.5, 0, -10}, {4, 5, -3, -3}, {6, 7, -10, 0}, {8, 8, 0, -4}, {9, 10, kFarAway, -4}, {-0.0, 0.0, -0.0, -1},
  };
  for (const PlacingCase& c : kPlacings) {
    SCOPED_TRACE(c.name);
    Paths expected(8), actual(8);
    const BarWriter writer = EndCorrectedBars(c.placing);
    int n = 1;
    for (const auto& b : bars) {
      WriteBar(expected.g.paths[n], b.left, b.right, b.top, b.bottom);
      writer(actual.g.paths[n], b.left, b.right, b.top, b.bottom);
      ++n;
    }
    expected.g.pathCount = n;
    ThreeSteps(expected.g, c.placing);
    for (int i = 1; i < n; ++i) {
      SCOPED_TRACE(i);
      ExpectSameRecord(actual.g.paths[i], expected.g.paths[i]);
    }
  }
  // Unplaced, a writer is WriteBar.
  Paths plain(2), written(2);
  WriteBar(plain.g.paths[0], 1, 2, 3, 4);
  BarWriter()(written.g.paths[0], 1, 2, 3, 4);
  ExpectSameRecord(written.g.paths[0], plain.g.paths[0]);
}

// The runs of '1' one module at a time.
std::vector<std::pair<size_t, size_t>> NaiveRuns(const std::string& m) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < m.size(); ++i) {
    if (m[i] != '1' || (i > 0 && m[i - 1] == '1')) continue;
    size_t end = i;
    while (end < m.size() && m[end] == '1') ++end;
    runs.push_back({i, end});
  }
  return runs;
}

TEST(DarkRuns, CountedAndDrawnAcrossWordsOfModules) {
  // Runs that start, end or pass at the 64-module steps, the ends of the row,
  // every length near those steps, and bytes other than '0' and '1' (light).
  std::vector<std::string> rows = {"", "0", "1", "01", "10", "0110", "1x1 1"};
  for (size_t n : {63, 64, 65, 127, 128, 129, 200}) {
    rows.push_back(std::string(n, '1'));
    rows.push_back(std::string(n, '0'));
    std::string alternate(n, '0');
    for (size_t i = 1; i < n; i += 2) alternate[i] = '1';
    rows.push_back(alternate);
    std::string edges(n, '0');
    for (size_t at : {size_t{0}, size_t{62}, size_t{63}, size_t{64}, size_t{127}, n - 1})
      if (at < n) edges[at] = '1';
    rows.push_back(edges);
    std::string blocks(n, '1');
    for (size_t i = 5; i < n; i += 7) blocks[i] = '0';
    rows.push_back(blocks);
  }
  const double x0 = 10, module = 0.5;
  for (const std::string& row : rows) {
    SCOPED_TRACE(row);
    const auto runs = NaiveRuns(row);
    EXPECT_EQ(CountDarkRuns(row), static_cast<int>(runs.size()));
    Paths expected(static_cast<int>(runs.size()) + 1), actual(static_cast<int>(runs.size()) + 1);
    for (size_t k = 0; k < runs.size(); ++k)
      WriteBar(expected.g.paths[k], x0 + static_cast<double>(runs[k].first) * module,
               x0 + static_cast<double>(runs[k].second) * module, 0, -3);
    int index = 0;
    BarWriter().ModuleRow(row, x0, module, 0, -3, actual.g.paths, &index);
    ASSERT_EQ(index, static_cast<int>(runs.size()));
    for (size_t k = 0; k < runs.size(); ++k) ExpectSameRecord(actual.g.paths[k], expected.g.paths[k]);
  }
}

TEST(GeometryPaths, RecordsComeClearedWithTheirOwnPoints) {
  // A first geometry dirtied and freed, so that the second may reuse its memory.
  {
    Paths dirty(300);
    std::memset(dirty.g.paths, 0x5A, 300 * sizeof(PathInfo));
    dirty.g.paths[0].points = nullptr;
  }
  Paths fresh(300);
  const PathSegment* first = fresh.g.paths[0].points;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    const PathInfo& p = fresh.g.paths[i];
    EXPECT_EQ(p.points, first + 4 * i);  // four segments each, none shared
    EXPECT_EQ(p.pointCount, 0);
    EXPECT_EQ(p.closed, 0);
    EXPECT_EQ(p.strokeWidth, 0);
    EXPECT_EQ(p.groupMode, kGroupCurrent);
    EXPECT_EQ(p.color.kind, 0);
    EXPECT_EQ(p.color.pattern, nullptr);
  }
  // The last segment is storage that can be written.
  SetAnchor(fresh.g.paths[299].points[3], RealPoint{1, 2});
  EXPECT_EQ(fresh.g.paths[299].points[3].p.y, 2);
}

}  // namespace
