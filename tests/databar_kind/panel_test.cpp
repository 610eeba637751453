// The DataBar omnidirectional panel played as a person uses it: every
// variant made from it, its bars equal to the module rows of the data and
// read back from the document by zxing-wasm, ZBar (one-row forms) and
// ZXing-C++ (one-row forms without a composite); the variant list's "-" lines, the enabling by
// variant, the symbol height solved back, a corrected check digit, refused
// data, a barcode selected again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "KindPanel.h"
#include "Scan.h"
#include "barcode/twod/RSS14Ctrlr.h"
#include "barcode/twod/RSSViewController.h"
#include "barcode/twod/encoders/CompositeWork.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace {

constexpr int kVariant = 1887, kData = 1965, kCheckText = 1966, kDataOutput = 1891, kComposite = 1021;
constexpr int kCompositeOutput = 1894, kExcluded = 1896, kSymbolHeight = 1906, kCreate = 1909;
constexpr int kModuleWidth = 1913, kLinearHeight = 1916, kCompositeHeight = 1919, kSeparator = 1922;
constexpr int kTextPosition = 1951, kWidth = 1904;

const char* const kVariantNames[] = {"標準型",          "切詰型",          "二層型",          "標準二層型",
                                     "-",               "標準型 CC-A",     "切詰型 CC-A",     "二層型 CC-A",
                                     "標準二層型 CC-A", "-",               "標準型 CC-B",     "切詰型 CC-B",
                                     "二層型 CC-B",     "標準二層型 CC-B"};

class RSS14Panel : public vexatest::KindPanelTest {
 protected:
  RSS14Panel() : KindPanelTest("GS1 データバー タイプ１, CC-A/B") {}
  Params_RSS& Record() { return RecordAs<Params_RSS>(); }
  static std::string Choose(int variant) { return "choose 1887 \"" + std::string(kVariantNames[variant]) + "\""; }

  // The bars of a barcode of the document as module rows, top down, from the
  // leftmost bar on; every distinct bar top starts a row.
  static std::vector<std::string> RowsOfArt(host::Art* group, double modulePt) {
    vexatest::ArtGeometry art;
    vexatest::GeometryOfArt(group, &art);
    double left = 1e300;
    for (const PathInfo& p : art.paths) left = std::min(left, p.points[0].p.x - p.strokeWidth / 2);
    std::map<long, std::string, std::greater<long>> rows;
    for (const PathInfo& p : art.paths) {
      const double x = p.points[0].p.x - left;
      const long top = std::lround(std::max(p.points[0].p.y, p.points[1].p.y) * 100);
      const size_t from = static_cast<size_t>(std::lround((x - p.strokeWidth / 2) / modulePt));
      const size_t to = static_cast<size_t>(std::lround((x + p.strokeWidth / 2) / modulePt));
      std::string& row = rows[top];
      if (row.size() < to) row.resize(to, '0');
      for (size_t k = from; k < to; ++k) row[k] = '1';
    }
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(r.second);
    return Trim(out);
  }
  // Without the light columns at both sides.
  static std::vector<std::string> Trim(std::vector<std::string> rows) {
    size_t first = std::string::npos, last = 0;
    for (const std::string& r : rows) {
      const size_t f = r.find('1');
      if (f == std::string::npos) continue;
      first = std::min(first, f);
      last = std::max(last, r.find_last_of('1') + 1);
    }
    if (first == std::string::npos) return rows;
    for (std::string& r : rows) {
      r.resize(last, '0');
      r = r.substr(first);
    }
    return rows;
  }
  static vexatest::GreyImage ImageOf(host::Art* group) {
    vexatest::ArtGeometry art;
    vexatest::GeometryOfArt(group, &art);
    return vexatest::Rasterize(art.geometry, 3, 20);
  }
};

TEST_F(RSS14Panel, EveryVariantIsMadeWithTheRowsOfItsDataAndReadsBack) {
  // Whole points per module keep the read-back exact.
  ASSERT_EQ(Play(Choose(8) + "\nset 1913 0.352778\nset 1922 0.352778\nset 1919 0.705556"), 0);
  std::vector<vexatest::GreyImage> images;
  for (int variant : {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13}) {
    SCOPED_TRACE(kVariantNames[variant]);
    ASSERT_EQ(Play("deselect\n" + Choose(variant) + "\nclick 1909"), 0);
    ASSERT_EQ(Record().variant, variant);
    const std::vector<host::Art*> groups = Groups();
    ASSERT_FALSE(groups.empty());
    host::Art* group = groups.front();
    EXPECT_EQ(Tag(group, "a"), std::to_string(variant));
    const bool withCC = variant >= 5;
    CompositeComponent cc;
    if (withCC) cc = StoredCompositeComponent();
    ASSERT_TRUE(!withCC || cc.result == 0);
    EXPECT_EQ(cc.isCCA, variant < 10);
    // The component one module in from the linear rows' start: trimmed alike.
    EXPECT_EQ(RowsOfArt(group, Pt(Record().moduleWidth)),
              Trim(RSS14ModuleRows(variant, "0490123456789", withCC ? &cc : nullptr)));
    const vexatest::GreyImage image = ImageOf(group);
    images.push_back(image);
    if (DataBarOmniForm(variant) >= kDataBarStacked) continue;
    EXPECT_EQ(vexatest::ReadWithZBar(image, "-Sdisable -Sdatabar.enable", true).count("0104901234567894"), 1u);
    // ZXing-C++ 1.4 takes the linkage flag of a composite's linear part for a
    // digit ("1049..."): zxing-wasm reads those.
    if (withCC) continue;
    const vexatest::ZXingReading z = vexatest::ReadWithZXing(image, "DataBar");
    EXPECT_TRUE(z.valid);
    EXPECT_EQ(z.text, "04901234567894");
  }
  const auto readings = vexatest::ReadWithZXingWasm(images, "DataBar");
  ASSERT_EQ(readings.size(), images.size());
  for (size_t i = 0; i < readings.size(); ++i) {
    ASSERT_EQ(readings[i].size(), 1u) << i;
    EXPECT_EQ(readings[i][0].bytes, "0104901234567894") << i;
  }
}

TEST_F(RSS14Panel, TheVariantListSkipsItsSeparatorLinesAndEnablesWhatTheVariantUses) {
  // A "-" line moves on to the next line.
  ASSERT_EQ(Play("choose 1887 -"), 0);
  EXPECT_EQ(Record().variant, 5);
  EXPECT_EQ(Record().panelVariant, 5);
  EXPECT_EQ(Text(kVariant), "標準型 CC-A");
  const struct {
    int variant;
    bool linear, separator, composite;
  } cases[] = {{0, true, false, false}, {1, false, false, false}, {2, false, true, false}, {3, true, true, false},
               {5, true, true, true},   {7, false, true, true},   {11, false, true, true}, {13, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(kVariantNames[c.variant]);
    ASSERT_EQ(Play(Choose(c.variant)), 0);
    EXPECT_EQ(Enabled(kLinearHeight), c.linear);
    EXPECT_EQ(Enabled(kSeparator), c.separator);
    for (int id : {kComposite, kCompositeOutput, kExcluded, kCompositeHeight, 1954}) EXPECT_EQ(Enabled(id), c.composite);
  }
  // Turning off the linear text turns off the composite text's box.
  ASSERT_EQ(Play("check 1891 off"), 0);
  EXPECT_FALSE(Enabled(kCompositeOutput));
  EXPECT_EQ(Record().showText, 0);
  ASSERT_EQ(Play("check 1891 on"), 0);
  EXPECT_TRUE(Enabled(kCompositeOutput));
  // Only the other two kinds' controls stay hidden.
  EXPECT_FALSE(Visible(1889));
  EXPECT_FALSE(Visible(1028));
  EXPECT_FALSE(Visible(1897));
  EXPECT_TRUE(Visible(1892));
  // The function-code list's prompt is its first line, which it shows.
  EXPECT_EQ(Text(1897), "入力用機能コード（２Ｄ）");
  static_cast<RSSViewController*>(View())->SetControlCodePrompt("機能コード");
  EXPECT_EQ(Text(1897), "機能コード");
}

TEST_F(RSS14Panel, TheLinearHeightIsTheVariantsOwnAndTheSymbolHeightSolvesIt) {
  // The truncated form's own height, shown but set through the symbol height.
  ASSERT_EQ(Play(Choose(1) + "\nset 1906 5"), 0);
  EXPECT_DOUBLE_EQ(Record().truncatedBarHeight, 5);
  EXPECT_DOUBLE_EQ(Record().barHeight, 8.382);
  EXPECT_EQ(Text(kLinearHeight), "5");
  ASSERT_EQ(Play(Choose(3) + "\nset 1916 9"), 0);
  EXPECT_DOUBLE_EQ(Record().barHeight, 9);
  EXPECT_NEAR(std::strtod(Text(kSymbolHeight).c_str(), nullptr), 18 + 3 * 0.254, 1e-3);
  ASSERT_EQ(Play(Choose(0)), 0);
  EXPECT_EQ(Text(kLinearHeight), "9");
  // At 200 %: the shown height is solved back into the bars, and a text above
  // their bottom moves with them.
  ASSERT_EQ(Play("set 1901 200\nset 1951 -4\nset 1906 20"), 0);
  EXPECT_NEAR(Record().barHeight, 10, 1e-9);
  EXPECT_EQ(Text(kLinearHeight), "20");
  EXPECT_NEAR(Record().textVerticalPosition, -2 + (9 - 10), 1e-9);
  EXPECT_EQ(std::strtod(Text(kTextPosition).c_str(), nullptr), Record().textVerticalPosition * 2);
  // A module width spin step is a hundredth of a millimetre.
  ASSERT_EQ(Play("set 1913 0.3\nspin 1914 up"), 0);
  EXPECT_NEAR(Record().moduleWidth, 0.155, 1e-9);
  // The width read-out: 96 modules.
  EXPECT_NEAR(std::strtod(Text(kWidth).c_str(), nullptr), 0.155 * 96 * 2, 1e-3);
}

TEST_F(RSS14Panel, DataCheckedAsTypedAndRefusedData) {
  // A wrong check digit among 14 digits is corrected in the panel.
  ASSERT_EQ(Play("set 1965 (01)04901234567891"), 0);
  EXPECT_EQ(Text(kData), "(01)04901234567894");
  EXPECT_EQ(Text(kCheckText), "4");
  EXPECT_TRUE(Enabled(kCreate));
  // 13 digits stay as typed; the check text shows the digit.
  ASSERT_EQ(Play("set 1965 (01)0451234567890"), 0);
  EXPECT_EQ(Text(kData), "(01)0451234567890");
  EXPECT_EQ(Text(kCheckText), "6");
  // Refused: "作成" disabled, nothing made; the check text tells which part failed.
  const struct {
    std::string script;
    const char* check;
  } refused[] = {
      {"set 1965 (01)12345", "?"},
      {"set 1965 (01)0451234567890\n" + Choose(10) + "\nset 1021 1234", "6"},  // composite without an AI
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.script);
    ASSERT_EQ(Play(c.script), 0);
    EXPECT_FALSE(Enabled(kCreate));
    EXPECT_EQ(Text(kCheckText), c.check);
    EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  }
}

TEST_F(RSS14Panel, ABarcodeSelectedAgainShowsItsVariantAndData) {
  ASSERT_EQ(Play(Choose(12) + "\nset 1021 (10)LOT7\nset 1896 -\nclick 1909"), 0);
  ASSERT_EQ(Play("deselect\n" + Choose(5) + "\nset 1021 (21)1\nset 1896 x"), 0);
  ASSERT_EQ(Play("select-barcode 1"), 0);
  EXPECT_EQ(Text(kVariant), "二層型 CC-B");
  EXPECT_EQ(Text(kComposite), "(10)LOT7");
  EXPECT_EQ(Text(kExcluded), "-");
  EXPECT_TRUE(Enabled(kComposite));
  EXPECT_EQ(Record().variant, 12);
}

}  // namespace
