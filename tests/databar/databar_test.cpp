// DataBar Omnidirectional: the data check, elements, separators, module rows
// against zint and scans by the independent decoders.
#include <gtest/gtest.h>

#include "DataBarTestSupport.h"
#include "barcode/twod/encoders/DataBarWork.h"

using namespace databartest;

namespace {

int Modules(const std::vector<int>& elements) {
  int n = 0;
  for (int e : elements) n += e < 0 ? -e : e;
  return n;
}

}  // namespace

TEST(DataBarDataCheck, CheckDigitIsAppendedOrCorrected) {
  struct Case {
    const char* data;
    bool valid;
    const char* changed;
    const char* gtin13;
    const char* check;
  } cases[] = {
      {"(01)0490123456789", true, "(01)04901234567894", "0490123456789", "4"},
      {"(01)0401234567890", true, "(01)04012345678901", "0401234567890", "1"},
      {"(01)04012345678909", true, "(01)04012345678901", "0401234567890", "1"},  // a wrong 14th digit
      {"(02)04012345678901", true, "(01)04012345678901", "0401234567890", "1"},  // the AI is always 01
      {"01 0490123456789", true, "01 04901234567894", "0490123456789", "4"},     // other characters skipped
      {"(01)049012345678", false, "", "", "?"},                                  // 12 digits
      {"(01)049012345678945", false, "", "", "?"},                               // 15 digits
      {"", false, "", "", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const EncodedSymbol s = EncodeRSS14(c.data);
    EXPECT_EQ(s.valid, c.valid);
    EXPECT_EQ(s.checkText, c.check);
    if (!c.valid) continue;
    EXPECT_EQ(s.data, c.changed);
    EXPECT_EQ(s.displayText, c.changed);
    EXPECT_EQ(s.symbolData, c.gtin13);
  }
  // No room for the appended digit: invalid, never cut.
  EXPECT_FALSE(EncodeRSS14(std::string(240, ' ') + "(01)0490123456789").valid);
}

TEST(DataBarElements, FormsHaveTheirElementAndModuleCounts) {
  bool three = false;
  const std::vector<int> one = ComputeRSS14Elements("0490123456789", false, false, &three);
  ASSERT_EQ(one.size(), 46u);
  EXPECT_EQ(Modules(one), 96);
  const std::vector<int> two = ComputeRSS14Elements("0490123456789", true, false, &three);
  ASSERT_EQ(two.size(), 50u);
  EXPECT_EQ(two[25], -1);  // the row marker: the 26th element
  EXPECT_EQ(Modules(std::vector<int>(two.begin(), two.begin() + 25)), 50);
  EXPECT_EQ(Modules(std::vector<int>(two.begin() + 25, two.end())), 50);
  EXPECT_TRUE(ComputeRSS14Elements("049012345678", false, false, nullptr).empty());
  EXPECT_TRUE(ComputeRSS14Elements("04901234567A9", false, false, nullptr).empty());
}

TEST(DataBarElements, ChecksumSkipsEightAndSeventyTwo) {
  // Every checksum the data give lies in 0..80 and is never 8 or 72, and the
  // finders it picks are the ones in the symbol.
  int seen[81] = {};
  for (long long n = 0; n < 4000; ++n) {
    std::string gtin = std::to_string(1000000000000LL + n * 2147483647LL % 8999999999999LL);
    gtin = gtin.substr(gtin.size() - 13);
    int m = -1;
    const std::vector<int> e = ComputeRSS14Elements(gtin, false, n % 2 == 1, nullptr, &m);
    ASSERT_EQ(e.size(), 46u);
    ASSERT_TRUE(m >= 0 && m <= 80 && m != 8 && m != 72) << m;
    ++seen[m];
    for (int k = 0; k < 5; ++k) {
      ASSERT_EQ(e[10 + static_cast<size_t>(k)], DataBarFinderPatterns[m / 9][k]);
      ASSERT_EQ(e[35 - static_cast<size_t>(k)], DataBarFinderPatterns[m % 9][k]);
    }
  }
  EXPECT_GT(seen[9] + seen[73] + seen[80], 0);
}

TEST(DataBarElements, RowsAsModulesAnyWidthAndLength) {
  const auto run = [](int n, char c) { return std::string(static_cast<size_t>(n), c); };
  // Widths past a block of sixteen, a row past a thousand modules, a width 0.
  const std::vector<int> elements = {3, 20, 2, -1, 1100, 0, 1, -17, 16};
  const std::string row0 = run(3, '0') + run(20, '1') + run(2, '0');
  const std::string row1 = run(1, '0') + run(1100, '1') + run(1, '1');
  EXPECT_EQ(ElementRowsAsModules(elements, false), (std::vector<std::string>{row0, row1, run(17, '0') + run(16, '1')}));
  // Later rows dark first; every row dark first; colours by place in the list.
  EXPECT_EQ(ElementRowsAsModules(elements, true),
            (std::vector<std::string>{row0, run(1, '1') + run(1100, '0') + run(1, '0'), run(17, '1') + run(16, '0')}));
  EXPECT_EQ(ElementRowsAsModules(elements, true, true)[2], run(17, '1') + run(16, '0'));
  EXPECT_EQ(ElementRowsByPlace(elements),
            (std::vector<std::string>{row0, run(1, '1') + run(1100, '0') + run(1, '0'), run(17, '1') + run(16, '0')}));
}

TEST(DataBarSeparators, LightAtBothEnds) {
  for (const char* gtin : {"0490123456789", "0000000000000", "9999999999999"}) {
    bool three = false;
    const std::vector<int> stacked = ComputeRSS14Elements(gtin, true, false, &three);
    const std::vector<int> one = ComputeRSS14Elements(gtin, false, true, &three);
    for (const std::vector<int>& runs :
         {ComputeRSS14StackedSeparator(stacked), ComputeRSS14StackedOmniSeparators(stacked, three),
          ComputeRSS14StackedCompositeSeparator(stacked), ComputeRSS14CompositeSeparator(one, three)}) {
      for (const std::string& row : ElementRowsAsModules(runs, false)) {
        ASSERT_GE(row.size(), 50u);
        EXPECT_EQ(row.substr(0, 4), "0000") << gtin;
        EXPECT_EQ(row.substr(row.size() - 4), "0000") << gtin;
      }
    }
  }
}

TEST(DataBarSeparators, RightFinderThreeTurnsItsModuleLight) {
  // Find data whose right finder is pattern 3, then look at module 28 of
  // the lower stacked omnidirectional separator and 74 of the composite one.
  std::string gtin;
  for (long long n = 0; n < 100000 && gtin.empty(); ++n) {
    std::string g = std::to_string(1000000000000LL + n * 7919LL);
    bool three = false;
    ComputeRSS14Elements(g, true, false, &three);
    if (three) gtin = g;
  }
  ASSERT_FALSE(gtin.empty());
  bool three = false;
  const std::vector<int> stacked = ComputeRSS14Elements(gtin, true, false, &three);
  ASSERT_TRUE(three);
  const auto rows = ElementRowsAsModules(ComputeRSS14StackedOmniSeparators(stacked, true), false);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2][28], '0');
  // Without the rule module 29 keeps what it would be: the rule moves 28's value there.
  const auto plain = ElementRowsAsModules(ComputeRSS14StackedOmniSeparators(stacked, false), false);
  EXPECT_EQ(rows[2][29], plain[2][28]);
  const auto composite = ElementRowsAsModules(
      ComputeRSS14CompositeSeparator(ComputeRSS14Elements(gtin, false, true, &three), three), false);
  EXPECT_EQ(composite[0][74], '0');
}

TEST(DataBarReference, LinearFormsEqualZint) {
  const auto lines = ReadFixture("zint_linear.txt");
  ASSERT_GE(lines.size(), 30u);
  for (const FixtureLine& f : lines) {
    SCOPED_TRACE(f.command);
    const std::vector<std::string> ours = RSS14ModuleRows(f.variant, f.gtin, nullptr);
    ASSERT_FALSE(ours.empty());
    const std::vector<std::string> zint = f.Rows(static_cast<int>(ours[0].size()));
    EXPECT_EQ(ours, zint);
    // Truncated draws the standard form's rows, only lower.
    if (f.variant == 0) {
      EXPECT_EQ(RSS14ModuleRows(1, f.gtin, nullptr), ours);
    }
  }
}

TEST(DataBarReference, CompositeFormsEqualZintRowForRow) {
  const auto lines = ReadFixture("zint_composite.txt");
  ASSERT_GE(lines.size(), 80u);
  for (const FixtureLine& f : lines) {
    SCOPED_TRACE(f.command);
    const CompositeComponent cc = ComponentFor(f.composite, f.variant);
    if (f.output.empty()) {  // zint refuses: too long for the kind
      EXPECT_NE(cc.result, 0);
      continue;
    }
    ASSERT_EQ(cc.result, 0);
    // A lot number (AI 10) without a date goes out in method "0" under CC-B
    // here; zint takes method "10" for it. Both read the same; the choice is
    // pinned in CompositeBitString.MethodChoice.
    if (!cc.isCCA && f.composite.compare(0, 4, "[10]") == 0) continue;
    // Two more places where the bit string follows its own rules and zint
    // chooses otherwise, both readable: AI 90 with nothing after its letter
    // or with AI 21 after it, and a final single digit, whose room is counted
    // against the kind's largest size.
    // So does the switching between ISO/IEC 646 and alphanumeric runs in
    // long mixed text.
    if (f.composite == "[90]12Q" || f.composite == "[90]3B456[21]XYZ" || f.composite.compare(0, 5, "[240]") == 0 ||
        (!cc.isCCA && f.composite == "[91]1234567890123456789012345"))
      continue;
    const std::vector<std::string> ours = RSS14ModuleRows(f.variant, f.gtin, &cc);
    ASSERT_FALSE(ours.empty());
    const int width = static_cast<int>(ours[0].size());
    const std::vector<std::string> zint = f.Rows(0);
    ASSERT_EQ(zint.size(), ours.size());
    for (size_t r = 0; r < ours.size(); ++r) {
      ASSERT_GE(static_cast<int>(zint[r].size()), width);
      EXPECT_LT(static_cast<int>(zint[r].size()) - width, 4);  // only the nibble padding beyond ours
      EXPECT_EQ(zint[r].substr(static_cast<size_t>(width)).find('1'), std::string::npos);
      EXPECT_EQ(ours[r], zint[r].substr(0, static_cast<size_t>(width))) << "row " << r;
    }
  }
}

TEST(DataBarScan, StandardFormDecodesWithZXingAndZBar) {
  for (const char* data : {"(01)0490123456789", "(01)0000000000000", "(01)9999999999999", "(01)0401234567890"}) {
    SCOPED_TRACE(data);
    const EncodedSymbol s = EncodeRSS14(data);
    ASSERT_TRUE(s.valid);
    const std::vector<int> e = ComputeRSS14Elements(s.symbolData, false, false, nullptr);
    const std::string expected = "01" + s.symbolData + s.checkText;
    // RenderElements wants bars first: drop the leading light guard.
    const vexatest::GreyImage image = vexatest::RenderElements(std::vector<int>(e.begin() + 1, e.end()), 4, 40, 12);
    const vexatest::ZXingReading z = vexatest::ReadWithZXing(image, "DataBar");
    ASSERT_TRUE(z.valid);
    EXPECT_EQ(z.text, expected.substr(2));  // ZXing gives the GTIN, ZBar the element string
    const auto zbar = vexatest::ReadWithZBar(image, "-Sdisable -Sdatabar.enable", true);
    EXPECT_EQ(zbar.count(expected), 1u);
  }
}

TEST(DataBarScan, StackedFormsDecodeWithZXingWasm) {
  std::vector<vexatest::GreyImage> images;
  std::vector<std::string> expected;
  for (const char* data : {"(01)0490123456789", "(01)0401234567890", "(01)9999999999999"}) {
    const EncodedSymbol s = EncodeRSS14(data);
    ASSERT_TRUE(s.valid);
    for (int variant : {2, 3}) {
      const std::vector<std::string> rows = RSS14ModuleRows(variant, s.symbolData, nullptr);
      std::vector<int> heights(rows.size(), 1);
      heights.front() = variant == 2 ? 5 : 33;
      heights.back() = variant == 2 ? 7 : 33;
      images.push_back(RenderModuleRows(rows, heights, 3));
      expected.push_back("01" + s.symbolData + s.checkText);
    }
  }
  const auto readings = vexatest::ReadWithZXingWasm(images, "DataBar");
  ASSERT_EQ(readings.size(), images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    ASSERT_EQ(readings[i].size(), 1u) << i;
    EXPECT_EQ(readings[i][0].bytes, expected[i]) << i;
  }
}
