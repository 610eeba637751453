// DataBar Limited: the data check, the groups and the check values, module
// rows against zint (every checksum drawn once, composites CC-A and CC-B),
// scans by zxing-wasm and the geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "DataBarTestSupport.h"
#include "barcode/twod/encoders/DataBarLimited.h"
#include "core/SymbolGeometry.h"

using namespace databartest;

namespace {

CompositeComponent LimitedComponent(const std::string& data, int variant) {
  const CompositeData checked = CheckCompositeData(data, "");
  if (!checked.valid) return CompositeComponent{};
  return MakeCompositeComponent(
      EncodeCCBits(checked.elementString, DataBarLimitedComposite(variant) == 1, CompositeColumnCount(8)));
}

}  // namespace

TEST(DataBarLimitedDataCheck, IndicatorDigitZeroOrOne) {
  const struct {
    const char* data;
    bool valid;
    const char* check;
    const char* gtin;
  } cases[] = {
      {"(01)1512345678901", true, "4", "1512345678901"},
      {"(01)0490123456789", true, "4", "0490123456789"},
      {"(01)15123456789016", true, "4", "1512345678901"},  // corrected
      {"(01)2512345678901", false, "?", ""},
      {"(01)9512345678901", false, "?", ""},
      {"(01)151234567890", false, "?", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    const EncodedSymbol s = EncodeRSSLimited(c.data);
    EXPECT_EQ(s.valid, c.valid);
    EXPECT_EQ(s.checkText, c.check);
    EXPECT_EQ(s.symbolData, c.gtin);
  }
}

TEST(DataBarLimitedTables, GroupsFollowFromTheirCombinationCounts) {
  // Each group's values follow the previous group's Todd x Teven values.
  for (int g = 0; g < 7; ++g) {
    const DataBarLimitedGroup& group = DataBarLimitedGroups[g];
    const int32_t next = g < 6 ? DataBarLimitedGroups[g + 1].smallestValue : 2013571;
    EXPECT_EQ(group.smallestValue + group.oddCount * group.evenCount, next) << g;
    EXPECT_EQ(GetRSSLimitedGroup(group.smallestValue), g);
    EXPECT_EQ(GetRSSLimitedGroup(next - 1), g);
  }
  EXPECT_EQ(GetRSSLimitedGroup(2013571), -1);
  EXPECT_EQ(GetRSSLimitedGroup(-1), -1);
  // The check values rise from 0 to 337; checksum 88 has odd widths of 16
  // and even widths of 1.
  EXPECT_EQ(DataBarLimitedCheckValues[0], 0);
  EXPECT_EQ(DataBarLimitedCheckValues[88], 337);
  for (int i = 1; i < 89; ++i) EXPECT_LT(DataBarLimitedCheckValues[i - 1], DataBarLimitedCheckValues[i]);
}

TEST(DataBarLimitedElements, FortySevenElementsOfSeventyNineModules) {
  for (const char* gtin : {"0490123456789", "0000000000000", "1999999999999"}) {
    for (bool linkage : {false, true}) {
      const std::vector<int> e = ComputeRSSLimitedElements(gtin, linkage);
      ASSERT_EQ(e.size(), 47u);
      int modules = 0;
      for (int w : e) modules += w;
      EXPECT_EQ(modules, 79);
      // The characters: 26 modules each, the check character 18.
      int left = 0, check = 0;
      for (int i = 2; i < 16; ++i) left += e[i];
      for (int i = 16; i < 30; ++i) check += e[i];
      EXPECT_EQ(left, 26);
      EXPECT_EQ(check, 18);
    }
  }
  EXPECT_TRUE(ComputeRSSLimitedElements("9999999999999", false).empty());  // no character pair
  EXPECT_TRUE(ComputeRSSLimitedElements("049012345678", false).empty());
  // The separator is light over its first and last four modules.
  const auto separator = ElementRowsAsModules(
      ComputeRSSLimitedCompositeSeparator(ComputeRSSLimitedElements("0490123456789", true)), false);
  ASSERT_EQ(separator.size(), 1u);
  ASSERT_EQ(separator[0].size(), 74u);
  EXPECT_EQ(separator[0].substr(0, 4), "0000");
  EXPECT_EQ(separator[0].substr(70), "0000");
  // Lists too short for the light ends make one light run of their modules.
  std::vector<int> three(46, 0);
  EXPECT_EQ(ComputeRSSLimitedCompositeSeparator(three), std::vector<int>{0});
  three[5] = 3;
  EXPECT_EQ(ComputeRSSLimitedCompositeSeparator(three), std::vector<int>{3});
}

TEST(DataBarLimitedReference, RowsEqualZintForEveryChecksumAndComposite) {
  const auto lines = ReadFixture("zint_limited.txt");
  ASSERT_GE(lines.size(), 100u);
  std::vector<bool> checksums(89, false);
  for (const FixtureLine& f : lines) {
    SCOPED_TRACE(f.command);
    const bool withCC = f.variant != 0;
    const CompositeComponent cc = withCC ? LimitedComponent(f.composite, f.variant) : CompositeComponent{};
    if (withCC) {
      ASSERT_EQ(cc.result, 0);
      // The same bit-string choices as in the omnidirectional composites
      // (DataBarReference.CompositeFormsEqualZintRowForRow), and the final
      // odd digit of a long numeric run, which here fits one row fewer.
      if (!cc.isCCA && f.composite.compare(0, 4, "[10]") == 0) continue;
      if (f.composite == "[90]12Q" || f.composite == "[90]3B456[21]XYZ" ||
          f.composite == "[91]1234567890123456789012345")
        continue;
    } else {
      int m = -1;
      ComputeRSSLimitedElements(f.gtin, false, &m);
      ASSERT_GE(m, 0);
      checksums[static_cast<size_t>(m)] = true;
    }
    std::vector<std::string> ours = RSSLimitedModuleRows(f.variant, f.gtin, withCC ? &cc : nullptr);
    ASSERT_FALSE(ours.empty());
    // Our CC-B component stands one module in from the margin, as every
    // component does, and the linear row ten; zint leaves out that first
    // light module. The same symbol, one module further left.
    if (f.variant == 4)
      for (std::string& row : ours) row = row.substr(1) + "0";
    const size_t width = ours[0].size();
    const std::vector<std::string> zint = f.Rows(0);
    ASSERT_EQ(zint.size(), ours.size());
    for (size_t r = 0; r < ours.size(); ++r) {
      // zint's rows end with their last dark module's nibble; ours run on
      // light to the symbol's width (79 or 89 modules).
      std::string theirs = zint[r];
      EXPECT_EQ(theirs.size() > width ? theirs.substr(width).find('1') : std::string::npos, std::string::npos);
      theirs.resize(width, '0');
      EXPECT_EQ(ours[r], theirs) << "row " << r;
    }
  }
  for (int m = 0; m < 89; ++m) EXPECT_TRUE(checksums[static_cast<size_t>(m)]) << m;
}

TEST(DataBarLimitedScan, ReadsWithZXingWasm) {
  std::vector<vexatest::GreyImage> images;
  std::vector<std::string> expected;
  for (const char* data : {"(01)1512345678901", "(01)0490123456789", "(01)1999999999999", "(01)0000000000000"}) {
    const EncodedSymbol s = EncodeRSSLimited(data);
    ASSERT_TRUE(s.valid);
    const std::vector<std::string> rows = RSSLimitedModuleRows(0, s.symbolData, nullptr);
    images.push_back(RenderModuleRows(rows, {10}, 3));
    expected.push_back("01" + s.symbolData + s.checkText);
  }
  const auto readings = vexatest::ReadWithZXingWasm(images, "DataBarLimited");
  ASSERT_EQ(readings.size(), images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    ASSERT_EQ(readings[i].size(), 1u) << i;
    EXPECT_EQ(readings[i][0].bytes, expected[i]) << i;
  }
}

TEST(DataBarLimitedGeometry, WidthsHeightsAndTheComponentsPlace) {
  DataBarOmniOptions o;
  o.moduleWidth = 1;
  o.barHeight = 10;
  o.separatorHeight = 1;
  o.compositeRowHeight = 2;
  o.leftMargin = 3;
  o.rightMargin = 4;
  for (int variant : {0, 2, 4}) {
    SCOPED_TRACE(variant);
    o.variant = variant;
    EXPECT_DOUBLE_EQ(GetRSSLimitedSymbolWidth(o), 7 + (variant == 4 ? 89 : 79));
    CompositeComponent cc = variant != 0 ? LimitedComponent("(17)070401(10)A123456", variant) : CompositeComponent{};
    const CompositeComponent* component = variant != 0 ? &cc : nullptr;
    BarcodeGeometry g;
    g.pathCount = RSSLimitedPathCount(o, "0490123456789", component);
    ASSERT_EQ(g.AllocatePaths(), 0);
    ASSERT_EQ(BuildRSSLimitedSymbol(o, DataBarOmniTexts{"0490123456789", "", ""}, component, g,
                                    RealMatrix{1, 0, 0, 1, 0, 0}),
              0);
    const PathInfo& bg = g.paths[0];
    const double height = 10 + (variant != 0 ? cc.rows * 2 + 1 : 0);
    EXPECT_NEAR(-bg.points[2].p.y, Pt(height), 1e-9);
    // The linear row's first bar: one light module after the margin, and ten
    // more under a CC-B component.
    double firstLeft = 1e300;
    for (int i = 1; i < g.pathCount; ++i) {
      const PathInfo& p = g.paths[i];
      if (std::fabs(p.points[0].p.y - p.points[1].p.y - Pt(10)) < 1e-9)
        firstLeft = std::min(firstLeft, p.points[0].p.x - p.strokeWidth / 2);
    }
    EXPECT_NEAR(firstLeft, Pt(3 + 1 + (variant == 4 ? 10 : 0)), 1e-9);
  }
  o.variant = 1;
  EXPECT_DOUBLE_EQ(GetRSSLimitedSymbolWidth(o), 7);
}
