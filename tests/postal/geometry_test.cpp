// The postal symbol builders: every fixture's bars drawn where zint puts
// them, the sizes and spans the record sets, scaling, the bar-width
// correction, and what the builders refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PostalFixtures.h"
#include "barcode/postal/PostalUnits.h"
#include "barcode/postal/encoders/PostalSymbol.h"

namespace postaltest {
namespace {

// Converts millimetres to points: 72 points per inch over 25.4 mm per inch. Every expected
// coordinate is a record length in mm times this.
constexpr double kPt = 72.0 / 25.4;
// Places the symbol at the origin, unscaled. A test that needs an offset passes its own matrix.
const RealMatrix kIdentity{1, 0, 0, 1, 0, 0};

// Zeroing the record first means any field FillDefaults leaves unset stays zero, so records built
// here can be compared with each other.
Params_POST Defaults(const PostalKind& kind) {
  Params_POST r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  postal::FillDefaults(kind, &r);
  return r;
}

// The geometry sits behind a unique_ptr so a Built can be returned from the helpers and reassigned
// with b = Build…. The status starts at -1, which is not the 0 the tests expect, so a build that
// never ran cannot pass as a success.
struct Built {
  std::unique_ptr<BarcodeGeometry> g = std::make_unique<BarcodeGeometry>();
  ResultCode status = -1;
};

Built BuildJapanPost(const Params_POST& r, const std::string& symbolData, const RealMatrix& at = kIdentity) {
  Built b;
  // One path per bar plus the background at index 0. With 67 bars this gives the 68 paths asserted
  // below.
  b.g->pathCount = kJapanPostBarCount + 1;
  // EXPECT rather than ASSERT, since this helper returns a value; a failed allocation is recorded
  // and the build still runs.
  EXPECT_EQ(b.g->AllocatePaths(), 0);
  b.status = BuildJapanPostSymbol(r, symbolData, *b.g, at);
  return b;
}

Built BuildPostNet(const Params_POST& r, const std::string& symbolData, const RealMatrix& at = kIdentity) {
  Built b;
  // The path count depends on the length of the symbol data. For "12345" the symbol data "123455"
  // gives 33 paths: 32 bars plus the background.
  b.g->pathCount = PostNetPathCount(static_cast<int>(symbolData.size()));
  EXPECT_EQ(b.g->AllocatePaths(), 0);
  b.status = BuildPostNetSymbol(r, symbolData, *b.g, at);
  return b;
}

// ---- zint's rows

class JapanPostBuilt : public ::testing::TestWithParam<Fixture> {};

TEST_P(JapanPostBuilt, BarsStandWhereZintPutsThem) {
  const Fixture& f = GetParam();
  const EncodedSymbol s = EncodeJapanPost(f.data);
  ASSERT_TRUE(s.valid);
  const Params_POST r = Defaults(kJapanPostKind);
  const Built b = BuildJapanPost(r, s.symbolData);
  ASSERT_EQ(b.status, 0);
  const std::vector<DrawnBar> bars = DrawnBars(*b.g);
  ASSERT_EQ(bars.size(), static_cast<size_t>(kJapanPostBarCount));
  EXPECT_EQ(JapanPostKindsOfBars(bars), ZintJapanPostBars(f));
  // One bar every pitch from the left margin on.
  for (size_t i = 0; i < bars.size(); ++i) {
    // x is the bar's centre: the left margin, plus half a bar, plus i pitches. With the defaults,
    // bar 0 is at 2.0 + 0.3 = 2.3 mm and bar 1 at 3.5 mm.
    EXPECT_NEAR(bars[i].x, (r.leftMargin + r.barWidth / 2 + r.barPitch * i) * kPt, 1e-9) << "bar " << i;
    EXPECT_NEAR(bars[i].width, r.barWidth * kPt, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, JapanPostBuilt, ::testing::ValuesIn(Load("japanpost.txt", 3)));

class PostNetBuilt : public ::testing::TestWithParam<Fixture> {};

TEST_P(PostNetBuilt, BarsStandWhereZintPutsThem) {
  const Fixture& f = GetParam();
  const EncodedSymbol s = EncodePostNet(f.data);
  ASSERT_TRUE(s.valid);
  const Params_POST r = Defaults(kPostNetKind);
  const Built b = BuildPostNet(r, s.symbolData);
  ASSERT_EQ(b.status, 0);
  const std::vector<DrawnBar> bars = DrawnBars(*b.g);
  // Five bars per symbol character plus two more. For "123455" that is 5 × 6 + 2 = 32.
  const size_t n = 5 * s.symbolData.size() + 2;
  ASSERT_EQ(bars.size(), n);
  EXPECT_EQ(PostNetKindsOfBars(bars), ZintPostNetBars(f, n));
  // Bar plus space: 0.508 mm x (1 + 1.3) = 1.1684 mm.
  for (size_t i = 0; i < bars.size(); ++i)
    EXPECT_NEAR(bars[i].x, (r.leftMargin + r.barWidth / 2 + 1.1684 * i) * kPt, 1e-9) << "bar " << i;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PostNetBuilt, ::testing::ValuesIn(Load("postnet.txt", 2)));

// ---- spans and sizes

// Long 0..L, ascender 0..L-c, descender c..L, timing c..c+T below the bars'
// top, c = (L - T) / 2: with the defaults 0..3.6, 0..2.4, 1.2..3.6, 1.2..2.4.
TEST(JapanPostGeometry, BarSpansAndBackground) {
  const Params_POST r = Defaults(kJapanPostKind);
  const EncodedSymbol s = EncodeJapanPost("1234567");
  const Built b = BuildJapanPost(r, s.symbolData);
  ASSERT_EQ(b.status, 0);
  // 67 bars plus the background.
  ASSERT_EQ(b.g->pathCount, 68);
  const std::vector<DrawnBar> bars = DrawnBars(*b.g);
  const std::vector<uint8_t> kinds = JapanPostBars(s.symbolData);
  // Indexed by the bar kind that JapanPostBars returns. Entry 0 is never used; kinds 1 to 4 are
  // long, ascender, descender and timing, as in the comment above.
  const struct {
    double top, bottom;
  } kSpans[] = {{}, {0, 3.6}, {0, 2.4}, {1.2, 3.6}, {1.2, 2.4}};
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    // Distances run down from the top margin while y runs up, so they are negated. A long bar
    // spans -2.0 to -5.6 mm.
    EXPECT_NEAR(bars[i].top, -(2.0 + kSpans[kinds[i]].top) * kPt, 1e-9);
    EXPECT_NEAR(bars[i].bottom, -(2.0 + kSpans[kinds[i]].bottom) * kPt, 1e-9);
  }
  // The background: 2.0 + 2.0 + 66 x 1.2 + 0.6 = 83.8 mm by 7.6 mm, filled.
  const PathInfo& bg = b.g->paths[0];
  // A closed four-point rectangle with stroke width 0, so it is filled only. Point 2 is the corner
  // opposite the origin.
  EXPECT_EQ(bg.pointCount, 4);
  EXPECT_EQ(bg.closed, 1);
  EXPECT_EQ(bg.strokeWidth, 0);
  EXPECT_NEAR(bg.points[2].p.x, 83.8 * kPt, 1e-9);
  EXPECT_NEAR(bg.points[2].p.y, -7.6 * kPt, 1e-9);
  // The size functions answer in unscaled millimetres, so there is no kPt here.
  double w = 0, h = 0;
  ASSERT_TRUE(JapanPostSymbolSize(r, s.symbolData, &w, &h));
  EXPECT_NEAR(w, 83.8, 1e-9);
  EXPECT_NEAR(h, 7.6, 1e-9);
}

TEST(PostNetGeometry, FullAndHalfBarsAndBackground) {
  const Params_POST r = Defaults(kPostNetKind);
  const EncodedSymbol s = EncodePostNet("12345");
  const Built b = BuildPostNet(r, s.symbolData);
  ASSERT_EQ(b.status, 0);
  // 32 bars plus the background.
  ASSERT_EQ(b.g->pathCount, 33);
  const std::vector<DrawnBar> bars = DrawnBars(*b.g);
  ASSERT_EQ(bars.size(), 32u);
  // Full bars from the top margin down 3.175 mm; half bars 1.27 mm tall on the same bottom.
  for (const DrawnBar& bar : bars) {
    // Every bar ends at the top margin plus the long-bar height: 1.016 + 3.175 = 4.191 mm.
    EXPECT_NEAR(bar.bottom, -(1.016 + 3.175) * kPt, 1e-9);
    const double top = -bar.top / kPt;
    // A half bar's top is at 1.016 + 3.175 - 1.27 = 2.921 mm.
    EXPECT_TRUE(std::fabs(top - 1.016) < 1e-9 || std::fabs(top - (1.016 + 3.175 - 1.27)) < 1e-9) << top;
  }
  // 3.175 x 2 + 31 x 1.1684 + 0.508 = 43.0784 mm by 1.016 x 2 + 3.175 = 5.207 mm.
  EXPECT_NEAR(b.g->paths[0].points[2].p.x, 43.0784 * kPt, 1e-9);
  EXPECT_NEAR(b.g->paths[0].points[2].p.y, -5.207 * kPt, 1e-9);
  double w = 0, h = 0;
  ASSERT_TRUE(PostNetSymbolSize(r, s.symbolData, &w, &h));
  EXPECT_NEAR(w, 43.0784, 1e-9);
  EXPECT_NEAR(h, 5.207, 1e-9);
}

// The scale multiplies every point and width; the correction (1/1000 mm,
// unscaled) widens or narrows every bar but never below nothing.
TEST(PostalGeometry, ScalePlacementAndCorrection) {
  Params_POST r = Defaults(kJapanPostKind);
  r.scaleFactor = 1.5;
  // 100 thousandths of a millimetre, so 0.1 mm.
  r.barWidthCorrection = 100;
  const EncodedSymbol s = EncodeJapanPost("0000000-1-2-3");
  // The translation is in points and is added after scaling; y runs down from 200.
  const RealMatrix at{1, 0, 0, 1, 100, 200};
  Built b = BuildJapanPost(r, s.symbolData, at);
  ASSERT_EQ(b.status, 0);
  EXPECT_NEAR(b.g->paths[0].points[2].p.x, 100 + 83.8 * 1.5 * kPt, 1e-9);
  EXPECT_NEAR(b.g->paths[0].points[2].p.y, 200 - 7.6 * 1.5 * kPt, 1e-9);
  EXPECT_EQ(b.g->paths[0].strokeWidth, 0);
  // Each stroke width is the bar width, scaled, plus the unscaled correction: 0.6 × 1.5 + 0.1 =
  // 1.0 mm.
  for (int i = 1; i < 68; ++i) EXPECT_NEAR(b.g->paths[i].strokeWidth, (0.6 * 1.5 + 0.1) * kPt, 1e-9) << i;

  // -1 mm is more than the 0.9 mm scaled bar, so the width stops at 0.
  r.barWidthCorrection = -1000;
  b = BuildJapanPost(r, s.symbolData);
  for (int i = 1; i < 68; ++i) EXPECT_EQ(b.g->paths[i].strokeWidth, 0) << i;

  Params_POST n = Defaults(kPostNetKind);
  n.scaleFactor = 2;
  n.barWidthCorrection = -108;
  b = BuildPostNet(n, EncodePostNet("12345").symbolData);
  // 0.508 × 2 - 0.108 = 0.908 mm.
  for (int i = 1; i < 33; ++i) EXPECT_NEAR(b.g->paths[i].strokeWidth, (0.508 * 2 - 0.108) * kPt, 1e-9) << i;
}

TEST(PostalGeometry, RefusedSymbolDataAndCancelledBuildsTouchNothing) {
  const Params_POST jp = Defaults(kJapanPostKind), pn = Defaults(kPostNetKind);
  const std::string valid = EncodeJapanPost("1234567").symbolData;
  // In order: empty, one character short, one character over, and the valid 21-character length
  // made of characters that are not accepted.
  for (const std::string& bad : {std::string(), valid.substr(1), valid + "0", std::string(21, 'j')}) {
    Built b = BuildJapanPost(jp, bad);
    EXPECT_EQ(b.status, kResultBadData) << bad;
    // A refused build leaves even the background path empty.
    EXPECT_EQ(b.g->paths[0].pointCount, 0);
    double w = -1, h = -1;
    EXPECT_FALSE(JapanPostSymbolSize(jp, bad, &w, &h));
  }
  // "12a455" has a letter among the digits.
  for (const std::string& bad : {std::string(), std::string("12a455")}) {
    Built b = BuildPostNet(pn, bad);
    EXPECT_EQ(b.status, kResultBadData) << bad;
  }
  // Too few paths for the symbol.
  BarcodeGeometry few;
  // One path fewer than the 68 the symbol needs.
  few.pathCount = 67;
  ASSERT_EQ(few.AllocatePaths(), 0);
  EXPECT_EQ(BuildJapanPostSymbol(jp, valid, few, kIdentity), kResultBadData);
  EXPECT_EQ(few.paths[0].pointCount, 0);
  BarcodeGeometry cancelled;
  cancelled.pathCount = 68;
  ASSERT_EQ(cancelled.AllocatePaths(), 0);
  // A cancelled build returns 0, yet draws no bar and leaves the path count as it was.
  cancelled.cancelled = 1;
  EXPECT_EQ(BuildJapanPostSymbol(jp, valid, cancelled, kIdentity), 0);
  EXPECT_EQ(cancelled.paths[1].pointCount, 0);
  EXPECT_EQ(cancelled.pathCount, 68);
}

}  // namespace
}  // namespace postaltest
