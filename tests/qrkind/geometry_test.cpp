// The geometry of a QR Code set from analysed data: one path per dark module
// and a background per symbol, the grid of structured-append symbols, the
// module correction, the placement; the drawn symbols scan.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QRKindSupport.h"
#include "Scan.h"
#include "barcode/twod/encoders/QRGeometry.h"
#include "core/SymbolGeometry.h"

namespace {

// The placement used when a test gives none: unit axes and no offset. The six values are the two
// axis vectors followed by the offset in points, as the rotated placement further down shows.
const RealMatrix kIdentity{1, 0, 0, 1, 0, 0};

// Keeps the data, the build input, the drawn paths and the symbol matrices together, so that each
// test checks the paths against matrices from the same analysis. The bytes live in raw so the
// pointer handed to the analysis and to the matrix builder stays valid for the whole build.
struct Built {
  QRBuildInput input;
  std::string raw;
  BarcodeGeometry geometry;
  std::vector<QRSymbolMatrix> symbols;
};

// Analyses data with the settings and builds the set at placement.
void Build(Built& b, const std::string& data, QRAnalysisSettings s, QRGeometrySettings gs,
           const RealMatrix& placement = kIdentity) {
  // The ASSERTs in this void helper only leave Build, and the test then goes on with whatever was
  // built. That is why callers check the symbol count before they index into the matrices.
  b.raw = data;
  b.input.settings = s;
  // The analysis reports success as 1, while both builds report success as 0.
  ASSERT_EQ(AnalyzeQRData(s, reinterpret_cast<const uint8_t*>(b.raw.data()), static_cast<int>(b.raw.size()),
                          &b.input.analysis),
            1);
  b.input.raw = b.raw;
  b.input.geometry = gs;
  ASSERT_EQ(BuildQRSymbol(b.input, b.geometry, placement), 0);
  ASSERT_EQ(BuildQRSymbolMatrices(s, b.input.analysis, reinterpret_cast<const uint8_t*>(b.raw.data()), -1, &b.symbols),
            0);
}

// Geometry is in points of 1/72 inch, and the settings are in millimetres. For example, 72 points
// is 25.4 mm.
double Mm(double points) { return points * 25.4 / 72; }

TEST(QRGeometry, OnePathPerDarkModuleAfterEachSymbolsBackground) {
  Built b;
  // The settings are, in order: module size in mm, quiet zone in modules, column count, and module
  // correction.
  Build(b, "HELLO WORLD", QRAnalysisSettings{}, QRGeometrySettings{0.5, 4, 16, 0});
  ASSERT_EQ(b.symbols.size(), 1u);
  const QRSymbolMatrix& m = b.symbols[0];
  ASSERT_EQ(b.geometry.pathCount, CountQRGeometryPaths(b.symbols));
  // The background: the symbol with its quiet zones, white, not stroked.
  const PathInfo& bg = b.geometry.paths[0];
  // The background covers the modules plus a 4-module quiet zone on each side, so a 21-module
  // symbol gives (21 + 8) × 0.5 = 14.5 mm.
  const double side = (m.size + 8) * 0.5;
  EXPECT_EQ(bg.pointCount, 4);
  EXPECT_EQ(bg.closed, 1);
  EXPECT_EQ(bg.strokeWidth, 0);
  EXPECT_EQ(bg.groupMode, kGroupBarcode);
  // Here gray 0 is the white background and gray 1 is a dark module.
  EXPECT_EQ(bg.color.gray, 0);
  EXPECT_NEAR(Mm(bg.points[1].p.x - bg.points[0].p.x), side, 1e-9);
  // Y grows upward, so point 0 lies above point 3 and rows run toward negative y.
  EXPECT_NEAR(Mm(bg.points[0].p.y - bg.points[3].p.y), side, 1e-9);
  // Every dark module, row by row, as its own dark rectangle.
  int path = 1;
  for (int r = 0; r < m.size; ++r)
    for (int c = 0; c < m.size; ++c) {
      if (!m.Dark(r, c)) continue;
      ASSERT_LT(path, b.geometry.pathCount);
      const PathInfo& p = b.geometry.paths[path++];
      EXPECT_EQ(p.pointCount, 4);
      EXPECT_EQ(p.color.gray, 1);
      EXPECT_EQ(p.groupMode, kGroupCurrent);
      // The module at row r, column c spans from c + 4 to c + 5 modules across, shifted by the
      // quiet zone. Its y is negated because rows go downward.
      EXPECT_NEAR(Mm(p.points[0].p.x), (c + 4) * 0.5, 1e-9);
      EXPECT_NEAR(Mm(p.points[0].p.y), -(r + 4) * 0.5, 1e-9);
      EXPECT_NEAR(Mm(p.points[2].p.x), (c + 5) * 0.5, 1e-9);
      EXPECT_NEAR(Mm(p.points[2].p.y), -(r + 5) * 0.5, 1e-9);
    }
  // No path is left over after the last dark module.
  EXPECT_EQ(path, b.geometry.pathCount);
}

TEST(QRGeometry, ModuleCorrectionGrowsModulesNotTheBackground) {
  // The correction is in micrometres: +20 widens each module by 0.02 mm and −20 narrows it by the
  // same.
  for (double correction : {20.0, -20.0}) {
    Built b;
    Build(b, "12345", QRAnalysisSettings{}, QRGeometrySettings{0.3528, 4, 16, correction});
    const PathInfo& bg = b.geometry.paths[0];
    // The background is 29 modules wide (21 modules plus two 4-module quiet zones) whatever the
    // correction is.
    EXPECT_NEAR(Mm(bg.points[1].p.x - bg.points[0].p.x), 29 * 0.3528, 1e-9);
    const PathInfo& module = b.geometry.paths[1];
    EXPECT_NEAR(Mm(module.points[1].p.x - module.points[0].p.x), 0.3528 + correction / 1000, 1e-9);
    EXPECT_NEAR(Mm(module.points[0].p.y - module.points[3].p.y), 0.3528 + correction / 1000, 1e-9);
    // Half on each side: the first module (the finder's corner) starts 0.01 mm off the quiet zone.
    EXPECT_NEAR(Mm(module.points[0].p.x), 4 * 0.3528 - correction / 2000, 1e-9);
  }
}

TEST(QRGeometry, StructuredAppendSymbolsFillColumnsThenRows) {
  // The automatic columns are the ceiling of the square root, indexed by the count - 1.
  const int expected[16] = {1, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4};
  // Worked check: 5 symbols gives √5 ≈ 2.24, which rounds up to 3 columns; 10 symbols gives √10 ≈
  // 3.16, which rounds up to 4 columns.
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(QRColumnsFor(kQRAutoColumns, n), expected[n - 1]) << n;
  // An explicit column count is kept even when it exceeds the number of symbols.
  EXPECT_EQ(QRColumnsFor(4, 3), 4);
  EXPECT_EQ(QRColumnsFor(0, 16), 4);  // no column count from elsewhere divides by zero

  QRAnalysisSettings s;
  s.partCount = 5;
  Built b;
  // Sixty bytes in 5 parts gives 12 bytes per symbol. With 1 mm modules, millimetres equal
  // modules, and automatic columns for 5 symbols gives 3 columns in 2 rows.
  Build(b, std::string(60, 'A'), s, QRGeometrySettings{1.0, 4, kQRAutoColumns, 0});
  ASSERT_EQ(b.symbols.size(), 5u);
  // The tiles touch, and each tile's side includes both of its quiet zones.
  const double side = b.symbols[0].size + 8.0;
  std::vector<RealPoint> corners;
  for (int i = 0; i < b.geometry.pathCount; ++i) {
    const PathInfo& p = b.geometry.paths[i];
    // Only the backgrounds are gray 0, one per symbol. Each background's first point gives the
    // corner of its tile.
    if (p.color.gray != 0) continue;
    EXPECT_EQ(p.groupMode, kGroupOpenSub) << "each symbol of a set is a sub-group";
    corners.push_back(RealPoint{Mm(p.points[0].p.x), Mm(p.points[0].p.y)});
  }
  ASSERT_EQ(corners.size(), 5u);
  // The grid fills the top row left to right (symbols 0 to 2), then the next row down (symbols 3
  // and 4), at negative y.
  const double expectedCorners[5][2] = {{0, 0}, {side, 0}, {2 * side, 0}, {0, -side}, {side, -side}};
  for (int t = 0; t < 5; ++t) {
    EXPECT_NEAR(corners[static_cast<size_t>(t)].x, expectedCorners[t][0], 1e-9) << t;
    EXPECT_NEAR(corners[static_cast<size_t>(t)].y, expectedCorners[t][1], 1e-9) << t;
  }
  // Each symbol read on its own, from where the grid put it.
  const double k = 2;
  // Rendered at 2 pixels per point. Each tile's corner and side are converted back to points and
  // scaled by k to find its pixels.
  const vexatest::GreyImage image = vexatest::Rasterize(b.geometry, k, 0);
  // Filled with '?' so that any part that fails to read shows up in the joined text.
  std::string joined(5 * 12, '?');
  for (int t = 0; t < 5; ++t) {
    const RealPoint c = corners[static_cast<size_t>(t)];
    const int size = static_cast<int>(std::lround(Pt(side) * k));
    vexatest::GreyImage one;
    one.width = one.height = size;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int sx = static_cast<int>(std::lround(Pt(c.x) * k)) + x;
        const int sy = static_cast<int>(std::lround(-Pt(c.y) * k)) + y;
        // Pixels past the right or bottom edge of the image count as white paper, so a crop that
        // overruns the image still has its quiet zone.
        one.pixels.push_back(sx < image.width && sy < image.height
                                 ? image.pixels[static_cast<size_t>(sy) * static_cast<size_t>(image.width) +
                                                static_cast<size_t>(sx)]
                                 : 255);
      }
    const vexatest::ZXingReading r = vexatest::ReadWithZXing(one, "QRCode");
    ASSERT_TRUE(r.valid) << t;
    EXPECT_EQ(r.sequenceSize, 5);
    EXPECT_EQ(r.sequenceIndex, t);
    // Each part goes to its own 12-byte slot. The slot is chosen by t, which was just checked to
    // equal the symbol's sequence index.
    joined.replace(static_cast<size_t>(t) * 12, 12, r.bytes);
  }
  EXPECT_EQ(joined, std::string(60, 'A'));
}

TEST(QRGeometry, SetSizes) {
  // Worked cases: version 1 has 21 + 8 = 29 modules, and 29 × 0.3528 = 10.2312. Version 2 has 25 +
  // 8 = 33 modules, and 33 × 0.5 = 16.5; three of them side by side make 49.5. Five 29 mm tiles in
  // 3 columns make 87 × 58. Sixteen tiles in 4 columns make 116 square. Version 40 has 177 + 20 =
  // 197 modules at 0.1 mm, which is 19.7; stacked in one column, two of them make 39.4.
  const struct {
    int version, parts, quiet;
    double module;
    int columns;
    double width, height;
  } cases[] = {
      {1, 1, 4, 0.3528, 16, 10.2312, 10.2312},
      {2, 3, 4, 0.5, 4, 49.5, 16.5},
      {1, 5, 4, 1, kQRAutoColumns, 87, 58},
      {1, 16, 4, 1, kQRAutoColumns, 116, 116},
      {40, 2, 10, 0.1, 1, 19.7, 39.4},
  };
  for (const auto& c : cases) {
    const QRSetSize size = GetQRSetSize(c.version, c.parts, c.quiet, c.module, c.columns);
    EXPECT_NEAR(size.width, c.width, 1e-9) << c.version << " " << c.parts;
    EXPECT_NEAR(size.height, c.height, 1e-9) << c.version << " " << c.parts;
  }
}

TEST(QRGeometry, PlacedSymbolsScanAtAnyAngle) {
  const std::string kanji = qrkind::Sjis("漢字のＱＲコード");
  // The same data is placed at 0°, 30° and 90° to show that the rotation carries every module
  // along with it.
  for (double degrees : {0.0, 30.0, 90.0}) {
    const double a = degrees * M_PI / 180;
    // A rotation by angle a with an offset of (100, 50) points.
    const RealMatrix placement{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 100, 50};
    Built b;
    QRAnalysisSettings s;
    // Level 3 is read back as ecLevel "H".
    s.level = 3;
    Build(b, kanji, s, QRGeometrySettings{0.5, 4, 16, 0}, placement);
    // Rendered at 8 pixels per point.
    const vexatest::GreyImage image = vexatest::Rasterize(b.geometry, 8, 10);
    const vexatest::ZXingReading r = vexatest::ReadWithZXing(image, "QRCode");
    ASSERT_TRUE(r.valid) << degrees;
    EXPECT_EQ(r.bytes, kanji);
    EXPECT_EQ(r.ecLevel, "H");
  }
}

TEST(QRGeometry, CancelledGeometryBuildsNothing) {
  QRBuildInput in;
  const std::string raw = "1";
  ASSERT_EQ(AnalyzeQRData(in.settings, reinterpret_cast<const uint8_t*>(raw.data()), 1, &in.analysis), 1);
  in.raw = raw;
  BarcodeGeometry g;
  // The cancelled flag is set before the build. The build then reports success (0) but adds no
  // path.
  g.cancelled = 1;
  EXPECT_EQ(BuildQRSymbol(in, g, kIdentity), 0);
  EXPECT_EQ(g.pathCount, 0);
  // Data that do not fit give the encoder's code.
  QRBuildInput bad;
  BarcodeGeometry g2;
  EXPECT_EQ(BuildQRSymbol(bad, g2, kIdentity), FourCC("!EnC"));
}

}  // namespace
