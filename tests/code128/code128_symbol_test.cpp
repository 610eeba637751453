// Code 128 symbols against the standard: the pattern table's structure,
// module rows equal to zint's (fixtures; every pattern of the table is among
// them), our own set choices where zint chooses others, and scans of the
// rendered elements by ZXing (text and symbology identifier) and ZBar.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Code128Notation.h"
#include "Code128RecordCheck.h"
#include "LinearFixtures.h"
#include "Scan.h"
#include "barcode/linear/encoders/Code128.h"

namespace code128test {
namespace {

using vexatest::ElementRow;

std::string FixturePath() { return std::string(VEXA_SOURCE_DIR) + "/tests/code128/fixtures/code128.txt"; }

EncodedSymbol Encode(const std::string& mode, const std::string& data, const std::string& excluded) {
  return CheckCode128Record(data, excluded, mode != "manual", mode == "gs1");
}

TEST(Code128Patterns, ElevenModulesThreeBarsEvenBarModules) {
  std::set<uint16_t> distinct;
  for (int v = 0; v <= 105; ++v) {
    SCOPED_TRACE(v);
    const uint16_t p = Code128PatternTable[static_cast<size_t>(v)];
    EXPECT_EQ(p >> 11, 0);
    EXPECT_EQ((p >> 10) & 1, 1);  // starts with a bar
    EXPECT_EQ(p & 1, 0);          // ends with a space
    const std::vector<int> w = Code128Elements(std::string(1, static_cast<char>(v)));
    ASSERT_EQ(w.size(), 6u + 7u);
    int bars = 0;
    for (int i = 0; i < 6; ++i) {
      EXPECT_GE(w[static_cast<size_t>(i)], 1);
      EXPECT_LE(w[static_cast<size_t>(i)], 4);
      if (i % 2 == 0) bars += w[static_cast<size_t>(i)];
    }
    EXPECT_EQ(bars % 2, 0);
    distinct.insert(p);
  }
  EXPECT_EQ(distinct.size(), 106u);
  // The stop: 2 3 3 1 1 1 2.
  const std::vector<int> stop = Code128Elements("");
  EXPECT_EQ(stop, (std::vector<int>{2, 3, 3, 1, 1, 1, 2}));
  EXPECT_TRUE(Code128Elements(std::string(1, static_cast<char>(106))).empty());
}

// ---- zint's rows

struct OwnSets {
  const char* mode;
  const char* data;
  const char* values;  // ours
};
// Where zint chooses other sets on purpose, our values come from our rules
// and both symbols must read the same.
const OwnSets kOwnSets[] = {
    // zint ends with CODE C "01" (as long); our rules keep a three-digit run
    // that follows set B in set B.
    {"gs1", "(21)abc(10)1", "104 102 18 17 65 66 67 102 17 16 17 80"},
    // zint goes back to set C for "FNC1 21" (one character more).
    {"gs1", "(10)1(21)X", "105 102 10 100 17 102 18 17 56 29"},
    // Manual sets where zint would start in C, or in B.
    {"manual", "<CODE B>1234", "104 17 18 19 20 88"},
    {"manual", "<CODE A>ABC<SHIFT>d", "103 33 34 35 98 68 11"},
};

const OwnSets* FindOwnSets(const std::string& mode, const std::string& data) {
  for (const OwnSets& o : kOwnSets)
    if (mode == o.mode && data == o.data) return &o;
  return nullptr;
}

std::string ZXingText(const std::string& row) {
  const vexatest::ZXingReading r = vexatest::ReadWithZXing(vexatest::RenderRows({row}, 3, 30), "Code128");
  return r.valid ? r.text : "(nothing)";
}

TEST(Code128Zint, ModuleRowsEqualZintsForTheSameValues) {
  const auto lines = vexatest::ReadFixtureLines(FixturePath());
  ASSERT_GT(lines.size(), 40u);
  std::set<int> proven;  // symbol values whose pattern matched zint's
  for (const auto& f : lines) {
    ASSERT_EQ(f.size(), 5u);
    SCOPED_TRACE(f[3]);
    const std::string data = vexatest::UnescapeHex(f[1]);
    const EncodedSymbol e = Encode(f[0], data, f[2]);
    ASSERT_TRUE(e.valid) << f[0] << " " << f[1];
    const std::string ours = ElementRow(Code128Elements(e.symbolData));
    const std::vector<std::string> rows = vexatest::ZintDumpRows(f[4]);
    ASSERT_EQ(rows.size(), 1u);
    const std::string& zint = rows[0];
    if (const OwnSets* own = FindOwnSets(f[0], data)) {
      EXPECT_EQ(Values(e.symbolData), own->values);
      EXPECT_NE(ours, zint.substr(0, ours.size()));
      EXPECT_EQ(ZXingText(ours), ZXingText(zint));
      EXPECT_NE(ZXingText(ours), "(nothing)");
      continue;
    }
    // zint pads its hex to whole nibbles.
    ASSERT_GE(zint.size(), ours.size());
    EXPECT_LT(zint.size() - ours.size(), 4u);
    EXPECT_EQ(zint.substr(0, ours.size()), ours) << Values(e.symbolData);
    EXPECT_EQ(zint.find('1', ours.size()), std::string::npos);
    for (char v : e.symbolData) proven.insert(static_cast<unsigned char>(v));
  }
  for (int v = 0; v <= 105; ++v) EXPECT_EQ(proven.count(v), 1u) << "no fixture proves the pattern of value " << v;
}

// ---- scans

struct ScanCase {
  const char* mode;
  std::string data;
  const char* excluded;
  std::string text;        // what the decoders return
  const char* identifier;  // ZXing's symbology identifier
  const char* zbarText = nullptr;  // where ZBar reads otherwise
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.mode << " '" << Notation(c.data) << "'"; }

const std::string kGs = "\x1d";

const ScanCase kScanCases[] = {
    {"auto", "Code128-Test_01/abc", "", "Code128-Test_01/abc", "]C0"},
    {"auto", "Order 2024-06/15 ref: AB-1234567 (x9) ok", "", "Order 2024-06/15 ref: AB-1234567 (x9) ok", "]C0"},
    {"auto", "ABC\tDEF", "", "ABC\tDEF", "]C0"},
    {"auto", "abc\tdef", "", "abc\tdef", "]C0"},
    {"auto", "a\x1f" "b\x1e" "c", "", "a\x1f" "b\x1e" "c", "]C0"},
    {"auto", "12345", "", "12345", "]C0"},
    {"auto", "AB1234567C", "", "AB1234567C", "]C0"},
    {"auto", "abc12345678xyz", "", "abc12345678xyz", "]C0"},
    {"auto", "~!@#$%^&*()_+{}|:\"<>?`", "", "~!@#$%^&*()_+{}|:\"<>?`", "]C0"},
    {"auto", "AB(12)34", "()", "AB1234", "]C0"},
    {"auto", "a<XY>b<;note>", "", "a<XY>b", "]C0"},
    {"gs1", "(01)04901234567894(17)060721(30)05(10)XYZ", "", "0104901234567894170607213005" + kGs + "10XYZ",
     "]C1"},
    {"gs1", "(10)ABC(21)XYZ", "", "10ABC" + kGs + "21XYZ", "]C1"},
    {"gs1", "(01)0490123456789(10)A", "", "010490123456789410A", "]C1"},
    {"gs1", "(01)04901234567894(3103)000123(10)X", "", "0104901234567894310300012310X", "]C1"},
    {"gs1", "(21)abc(10)1", "", "21abc" + kGs + "101", "]C1"},
    {"manual", "<CODE B>abc", "", "abc", "]C0"},
    {"manual", "<CODE A>AB<HT>CD", "", "AB\tCD", "]C0"},
    {"manual", "<CODE B>a<SHIFT><SOH>b", "", "a\x01" "b", "]C0"},
    {"manual", "<CODE B>a<CODE A><SOH><STX><SHIFT>b", "", "a\x01\x02" "b", "]C0"},
    {"manual", "<CODE C>1234<CODE B>5", "", "12345", "]C0"},
    {"manual", "<CODE B>1234", "", "1234", "]C0"},
    // ZBar leaves FNC4 out (it reads zint's symbol of the same byte as "i" too).
    {"manual", "<CODE B><FNC 4>i", "", "\xc3\xa9", "]C0", "i"},
    {"manual", "<CODE C><FNC 1>010490123456789410<CODE B>XYZ", "", "010490123456789410XYZ", "]C1"},
    {"manual", "<CODE B><FNC 1>10ABC<FNC 1>21XYZ", "", "10ABC" + kGs + "21XYZ", "]C1"},
};

class Code128Scan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Code128Scan, DecodersReadTheElements) {
  const ScanCase& c = GetParam();
  const EncodedSymbol e = Encode(c.mode, c.data, c.excluded);
  ASSERT_TRUE(e.valid);
  const vexatest::GreyImage image = vexatest::RenderElements(Code128Elements(e.symbolData), 3, 40);

  const vexatest::ZXingReading r = vexatest::ReadWithZXing(image, "Code128");
  ASSERT_TRUE(r.valid);
  EXPECT_EQ(r.format, "Code128");
  EXPECT_EQ(r.text, c.text);
  EXPECT_EQ(r.symbologyIdentifier, c.identifier);

  const std::string zbar = c.zbarText != nullptr ? c.zbarText : c.text;
  EXPECT_EQ(vexatest::ReadWithZBar(image, "", false), (std::set<std::string>{"CODE-128:" + zbar}));
}

INSTANTIATE_TEST_SUITE_P(Table, Code128Scan, ::testing::ValuesIn(kScanCases));

}  // namespace
}  // namespace code128test
