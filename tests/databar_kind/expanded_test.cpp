// DataBar Expanded from its panel: every variant made, its bars equal to the
// module rows of its data and read back by ZXing-C++ and ZBar (one row) and
// zxing-wasm (all); the segments-per-row list; the height rules of the
// stacked rows; refused data; a barcode regenerated along a turned path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "KindPanel.h"
#include "Scan.h"
#include "barcode/twod/RSSExpandedCtrlr.h"
#include "barcode/twod/encoders/CompositeWork.h"
#include "core/SymbolGeometry.h"
#include "core/VexaGlobals.h"
#include "sdk/SuitePointers.h"
#include "sdk/suites/TransformArt.h"

namespace {

const char* const kExpandedVariantNames[] = {"拡張型",          "拡張多層型", "-", "拡張型 CC-A", "拡張多層型 CC-A", "-",
                                     "拡張型 CC-B", "拡張多層型 CC-B"};

class RSSExpandedPanel : public vexatest::KindPanelTest {
 protected:
  RSSExpandedPanel() : KindPanelTest("GS1 データバー タイプ３, CC-A/B") {}
  Params_RSS& Record() { return RecordAs<Params_RSS>(); }
  static std::string Choose(int variant) { return "choose 1887 \"" + std::string(kExpandedVariantNames[variant]) + "\""; }

  // The bars of a barcode as module rows, top down, from the background's
  // left edge on; every distinct bar top starts a row.
  static std::vector<std::string> RowsOfArt(host::Art* group, double modulePt) {
    vexatest::ArtGeometry art;
    vexatest::GeometryOfArt(group, &art);
    double left = 1e300;
    host::WalkArt(group->firstChild, [&](host::Art* a) {
      if (a->kind == host::ArtKind::Path && a->path && a->path->closed && !a->path->segments.empty())
        for (const PathSegment& s : a->path->segments) left = std::min(left, s.p.x);
    });
    std::map<long, std::string, std::greater<long>> rows;
    size_t width = 0;
    for (const PathInfo& p : art.paths) {
      const double x = p.points[0].p.x - left;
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
  static vexatest::GreyImage ImageOf(host::Art* group) {
    vexatest::ArtGeometry art;
    vexatest::GeometryOfArt(group, &art);
    return vexatest::Rasterize(art.geometry, 3, 20);
  }
  // The rows the record's last check gives, without all-light rows (a
  // separator row may hold no dark module).
  std::vector<std::string> ExpectedRows(size_t width) {
    CompositeComponent cc;
    const int variant = Record().variant;
    if (DataBarExpandedComposite(variant) > 0) cc = StoredCompositeComponent();
    const RSSExpandedLayout l = LayOutRSSExpanded(variant, rssexpanded::CheckedBits(), Record().segmentsPerRow,
                                                  DataBarExpandedComposite(variant) > 0 ? &cc : nullptr);
    std::vector<std::string> out;
    for (std::string r : RSSExpandedModuleRows(l)) {
      if (r.find('1') == std::string::npos) continue;
      r.resize(width, '0');
      out.push_back(r);
    }
    return out;
  }
};

TEST_F(RSSExpandedPanel, EveryVariantIsMadeWithTheRowsOfItsDataAndReadsBack) {
  // Whole points per module keep the read-back exact.
  ASSERT_EQ(Play(Choose(4) + "\nset 1913 0.352778\nset 1922 0.352778\nset 1919 0.705556"), 0);
  std::vector<vexatest::GreyImage> images;
  for (int variant : {0, 1, 3, 4, 6, 7}) {
    SCOPED_TRACE(kExpandedVariantNames[variant]);
    ASSERT_EQ(Play("deselect\n" + Choose(variant) + "\nclick 1909"), 0);
    ASSERT_EQ(Record().variant, variant);
    const std::vector<host::Art*> groups = Groups();
    ASSERT_FALSE(groups.empty());
    host::Art* group = groups.front();
    EXPECT_EQ(Tag(group, "a"), std::to_string(variant));
    EXPECT_EQ(Tag(group, "b"), "4");
    const std::vector<std::string> built = RowsOfArt(group, Pt(Record().moduleWidth));
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built, ExpectedRows(built[0].size()));
    // The default data: 11 characters, in one row or stacked 4, 4 and 3 (a
    // last row of three takes no pad character).
    EXPECT_EQ(rssExpSymbolCharCount, 11);
    const vexatest::GreyImage image = ImageOf(group);
    images.push_back(image);
    if (variant != 0) continue;
    const vexatest::ZXingReading z = vexatest::ReadWithZXing(image, "DataBarExpanded");
    EXPECT_TRUE(z.valid);
    EXPECT_EQ(z.text, "(01)04901234567894(3103)001750(11)070401");
    EXPECT_EQ(vexatest::ReadWithZBar(image, "-Sdisable -Sdatabar-exp.enable", true)
                  .count("0104901234567894310300175011070401"),
              1u);
  }
  const auto readings = vexatest::ReadWithZXingWasm(images, "");
  ASSERT_EQ(readings.size(), images.size());
  for (size_t i = 0; i < readings.size(); ++i) {
    ASSERT_FALSE(readings[i].empty()) << i;
    EXPECT_EQ(readings[i][0].bytes.substr(0, 34), "0104901234567894310300175011070401") << i;
  }
}

TEST_F(RSSExpandedPanel, SegmentsPerRowListAndTheStackedHeights) {
  // The stacked form alone may take 2 a row; with a composite at least 4.
  ASSERT_EQ(Play(Choose(1) + "\nchoose 1889 2"), 0);
  EXPECT_EQ(Record().segmentsPerRow, 2);
  EXPECT_TRUE(Enabled(1889));
  ASSERT_EQ(Play(Choose(4)), 0);
  EXPECT_EQ(Record().segmentsPerRow, 4);
  EXPECT_EQ(Text(1889), "4");
  ASSERT_EQ(Play("choose 1889 -"), 0);
  EXPECT_EQ(Record().segmentsPerRow, 4);
  ASSERT_EQ(Play(Choose(0)), 0);
  EXPECT_FALSE(Enabled(1889));
  EXPECT_TRUE(Visible(1889));
  EXPECT_FALSE(Visible(1892));

  // 10 symbol characters, 4 a row: three rows of 8.636 mm and two
  // separators of three 0.254 mm rows, 27.432 mm.
  ASSERT_EQ(Play(Choose(1) + "\nchoose 1889 4\nset 1965 (21)abc-DEF_12!\n"
                 "choose 1903 \"バーのみの幅(mm)×高さ(mm):\""),
            0);
  ASSERT_EQ(rssExpSymbolCharCount, 10);
  EXPECT_NEAR(std::strtod(Text(1906).c_str(), nullptr), 27.432, 1e-3);
  EXPECT_NEAR(std::strtod(Text(1904).c_str(), nullptr), 0.254 * 102, 1e-3);
  // 30 mm solved back: (30 - 1.524) / 3 = 9.492 mm bars.
  ASSERT_EQ(Play("set 1906 30"), 0);
  EXPECT_NEAR(Record().barHeight, 9.492, 1e-9);
  EXPECT_EQ(Text(1916), "9.492");
  // Four characters, four a row: one row, the bar height alone.
  ASSERT_EQ(Play("set 1965 (10)ABC"), 0);
  ASSERT_EQ(rssExpSymbolCharCount, 4);
  EXPECT_NEAR(std::strtod(Text(1906).c_str(), nullptr), 9.492, 1e-3);
  // A composite adds its rows and a separator.
  ASSERT_EQ(Play(Choose(3)), 0);
  EXPECT_NEAR(std::strtod(Text(1906).c_str(), nullptr), 9.492 + ccRowCount * 0.508 + 0.254, 1e-3);
}

TEST_F(RSSExpandedPanel, StackedDataReadBackExactlyAtEverySegmentsPerRow) {
  // 12 data characters: 13 symbol characters leave one alone in the last row
  // at 2, 4, 6 and 12 a row, which takes one more; its final digit is then
  // no longer the symbol's last bits.
  const std::string data = "(3103)652257(30)838416(00)804004691207484740";
  const struct {
    const char* segments;
    int symbolChars;
    int rows;
  } cases[] = {{"2", 14, 7}, {"8", 13, 2}, {"4", 14, 4}, {"14", 13, 1}, {"12", 14, 2}, {"6", 14, 3}};
  ASSERT_EQ(Play(Choose(1) + "\nset 1913 0.352778\nset 1922 0.352778\nset 1965 " + data), 0);
  // The list alone changes: the size shown is that of the padding for it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.segments);
    ASSERT_EQ(Play(std::string("choose 1889 ") + c.segments), 0);
    EXPECT_EQ(rssExpSymbolCharCount, c.symbolChars);
    EXPECT_NEAR(std::strtod(Text(1906).c_str(), nullptr), c.rows * 8.636 + (c.rows - 1) * 3 * 0.352778, 1e-3);
  }
  std::vector<vexatest::GreyImage> images;
  for (const auto& c : cases) {
    ASSERT_EQ(Play(std::string("choose 1889 ") + c.segments + "\ndeselect\nclick 1909"), 0);
    const std::vector<host::Art*> groups = Groups();
    ASSERT_FALSE(groups.empty());
    images.push_back(ImageOf(groups.back()));
  }
  const auto readings = vexatest::ReadWithZXingWasm(images, "DataBarExpanded");
  ASSERT_EQ(readings.size(), images.size());
  for (size_t i = 0; i < readings.size(); ++i) {
    ASSERT_FALSE(readings[i].empty()) << cases[i].segments;
    EXPECT_EQ(readings[i][0].bytes, "310365225730838416\x1d" "00804004691207484740") << cases[i].segments;
  }
}

TEST_F(RSSExpandedPanel, DataComeBackAsTheEncoderMadeThemAndRefusedData) {
  // The check digit is inserted, the length grows, the panel shows it.
  ASSERT_EQ(Play("set 1965 (01)9001234567890(10)ABC"), 0);
  EXPECT_EQ(Text(1965), "(01)90012345678908(10)ABC");
  EXPECT_EQ(Text(1966), "8");
  EXPECT_TRUE(Enabled(1909));
  for (const char* refused : {"01049012345678943103001750", "(10)AB#"}) {
    SCOPED_TRACE(refused);
    ASSERT_EQ(Play(std::string("set 1965 ") + refused), 0);
    EXPECT_FALSE(Enabled(1909));
    EXPECT_EQ(Text(1966), " ");
    EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  }
}

TEST_F(RSSExpandedPanel, SegmentsPerRowFromTagsComeInPairsAndFitTheComposite) {
  ASSERT_EQ(Play(Choose(4) + "\nclick 1909"), 0);
  const struct {
    const char* variant;
    const char* tag;
    int16_t segments;
  } cases[] = {
      {"4", "6", 6},   {"4", "7", 6},  {"4", "3", 4},  {"4", "2", 4},   // a composite needs 4
      {"1", "2", 2},   {"1", "3", 2},  {"1", "40", 4}, {"1", "-6", 4},  // outside: the built-in 4
      {"0", "20", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variant) + " " + c.tag);
    ASSERT_EQ(Play(std::string("set-tag 1.1 a ") + c.variant + "\nset-tag 1.1 b " + c.tag +
                   "\ndeselect\n" + Choose(0) + "\nselect-barcode 1"),
              0);
    EXPECT_EQ(Record().segmentsPerRow, c.segments);
    EXPECT_EQ(Text(1889), std::to_string(c.segments));
    EXPECT_TRUE(Enabled(1909));
  }
}

TEST_F(RSSExpandedPanel, ATurnedBarcodeRegeneratedFromThePanelKeepsItsBarsLengthenedAndScans) {
  // A correction of 0.03 mm lengthens each bar by 0.015 mm at both ends.
  ASSERT_EQ(Play(Choose(0) + "\nset 1913 0.352778\nset 1938 30\nclick 1909"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  // The user turns the barcode upside down about its origin (400, 680),
  // selects it and presses "作成".
  const RealMatrix turn{-1, 0, 0, -1, 800, 1360};
  {
    host::NotificationHold hold;
    ASSERT_EQ(sAITransformArt->TransformArt(host::HandleOfArt(Groups().front()), &turn, 1, kTransformObjects), 0);
  }
  ASSERT_EQ(Play("select-barcode 1\nclick 1909"), 0);
  const std::vector<host::Art*> groups = Groups();
  ASSERT_EQ(groups.size(), 1u);
  vexatest::ArtGeometry art;
  vexatest::GeometryOfArt(groups.front(), &art);
  int bars = 0;
  for (const PathInfo& p : art.paths) {
    if (p.pointCount != 2) continue;
    // Straight up and down, as long as drawn plus the correction.
    EXPECT_NEAR(p.points[0].p.x, p.points[1].p.x, 1e-6);
    EXPECT_NEAR(std::fabs(p.points[0].p.y - p.points[1].p.y), Pt(8.636 + 0.03), 1e-6);
    ++bars;
  }
  EXPECT_GT(bars, 50);
  const vexatest::ZXingReading z = vexatest::ReadWithZXing(ImageOf(groups.front()), "DataBarExpanded");
  EXPECT_TRUE(z.valid);
  EXPECT_EQ(z.text, "(01)04901234567894(3103)001750(11)070401");
}

}  // namespace
