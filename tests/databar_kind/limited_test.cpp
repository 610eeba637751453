// DataBar Limited from its panel: each variant made, its bars equal to the
// module rows of its data and read back by zxing-wasm; the indicator digit
// refused; the separator height its own; the height rules with a composite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "KindPanel.h"
#include "Scan.h"
#include "barcode/twod/RSSLimitedCtrlr.h"
#include "barcode/twod/encoders/CompositeWork.h"
#include "core/SymbolGeometry.h"
#include "core/VexaGlobals.h"

namespace {

class RSSLimitedPanel : public vexatest::KindPanelTest {
 protected:
  RSSLimitedPanel() : KindPanelTest("GS1 データバー タイプ２, CC-A/B") {}
  Params_RSS& Record() { return RecordAs<Params_RSS>(); }

  // The bars of a barcode of the document as module rows, top down, from the
  // symbol's left edge (its background) on.
  static std::vector<std::string> RowsOfArt(host::Art* group, double modulePt, double leftPt) {
    vexatest::ArtGeometry art;
    vexatest::GeometryOfArt(group, &art);
    std::map<long, std::string, std::greater<long>> rows;
    size_t width = 0;
    for (const PathInfo& p : art.paths) {
      const double x = p.points[0].p.x - leftPt;
      const long top = std::lround(std::max(p.points[0].p.y, p.points[1].p.y) * 100);
      const size_t from = static_cast<size_t>(std::lround((x - p.strokeWidth / 2) / modulePt));
      const size_t to = static_cast<size_t>(std::lround((x + p.strokeWidth / 2) / modulePt));
      std::string& row = rows[top];
      if (row.size() < to) row.resize(to, '0');
      for (size_t k = from; k < to; ++k) row[k] = '1';
      width = std::max(width, to);
    }
    std::vector<std::string> out;
    for (auto& r : rows) {
      r.second.resize(width, '0');
      out.push_back(r.second);
    }
    return out;
  }
  static double LeftOfBackground(host::Art* group) {
    double left = 1e300;
    host::WalkArt(group->firstChild, [&](host::Art* a) {
      if (a->kind == host::ArtKind::Path && a->path && a->path->closed && !a->path->segments.empty())
        for (const PathSegment& s : a->path->segments) left = std::min(left, s.p.x);
    });
    return left;
  }
};

TEST_F(RSSLimitedPanel, EachVariantIsMadeWithTheRowsOfItsDataAndReadsWithZXingWasm) {
  // Whole points per module keep the read-back exact.
  ASSERT_EQ(Play("choose 1887 \"限定型 CC-A\"\nset 1913 0.352778\nset 1922 0.352778\nset 1919 0.705556\n"
                 "set 1916 8"),
            0);
  std::vector<vexatest::GreyImage> images;
  for (const char* name : {"限定型", "限定型 CC-A", "限定型 CC-B"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Play(std::string("deselect\nchoose 1887 \"") + name + "\"\nclick 1909"), 0);
    const int variant = Record().variant;
    host::Art* group = Groups().front();
    CompositeComponent cc;
    if (variant != 0) cc = StoredCompositeComponent();
    std::vector<std::string> expected = RSSLimitedModuleRows(variant, "0490123456789", variant != 0 ? &cc : nullptr);
    std::vector<std::string> built = RowsOfArt(group, Pt(Record().moduleWidth), LeftOfBackground(group));
    ASSERT_FALSE(built.empty());
    ASSERT_EQ(built.size(), expected.size());
    ASSERT_GE(built[0].size(), 74u);  // to the last bar
    for (std::string& r : expected) r.resize(built[0].size(), '0');
    EXPECT_EQ(built, expected);
    vexatest::ArtGeometry art;
    vexatest::GeometryOfArt(group, &art);
    images.push_back(vexatest::Rasterize(art.geometry, 3, 20));
  }
  const auto readings = vexatest::ReadWithZXingWasm(images, "DataBarLimited");
  ASSERT_EQ(readings.size(), images.size());
  for (size_t i = 0; i < readings.size(); ++i) {
    ASSERT_EQ(readings[i].size(), 1u) << i;
    EXPECT_EQ(readings[i][0].bytes, "0104901234567894") << i;
  }
}

TEST_F(RSSLimitedPanel, IndicatorDigitSeparatorAndHeights) {
  // An indicator digit of 2 is refused.
  ASSERT_EQ(Play("set 1965 (01)2512345678901"), 0);
  EXPECT_FALSE(Enabled(1909));
  EXPECT_EQ(Text(1966), "?");
  ASSERT_EQ(Play("set 1965 (01)1512345678901"), 0);
  EXPECT_TRUE(Enabled(1909));
  EXPECT_EQ(Text(1966), "4");
  // The separator typed at 200 % is Limited's own.
  ASSERT_EQ(Play("choose 1887 \"限定型 CC-A\"\nset 1901 200\nset 1922 0.5"), 0);
  EXPECT_DOUBLE_EQ(Record().limitedSeparatorHeight, 0.25);
  EXPECT_DOUBLE_EQ(Record().separatorHeight, 0);
  // CC-A of five rows of 0.508 mm and a separator of 0.254 mm add 2.794 mm.
  ASSERT_EQ(Play("set 1901 100\nset 1922 0.254\nchoose 1903 \"バーのみの幅(mm)×高さ(mm):\"\n"
                 "set 1021 (21)12345678901234567890123"),
            0);
  ASSERT_EQ(ccRowCount, 5);
  EXPECT_NEAR(std::strtod(Text(1906).c_str(), nullptr), 2.54 + 2.794, 1e-3);
  // The symbol height solved back into the bars.
  ASSERT_EQ(Play("set 1906 10"), 0);
  EXPECT_NEAR(Record().barHeight, 10 - 2.794, 1e-9);
  // The width: 79 modules, 89 under CC-B.
  EXPECT_NEAR(std::strtod(Text(1904).c_str(), nullptr), 0.254 * 79, 1e-3);
  ASSERT_EQ(Play("choose 1887 \"限定型 CC-B\""), 0);
  EXPECT_NEAR(std::strtod(Text(1904).c_str(), nullptr), 0.254 * 89, 1e-3);
}

}  // namespace
