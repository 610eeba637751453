// Bar patterns against the standard: module rows compared with zint's, the
// element tables derived from the number-set patterns, and the 0.025 mm
// adjustments of digits 1, 2, 7 and 8 in built symbols.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EanUpcSupport.h"
#include "barcode/eanupc/encoders/EANUPCTables.h"
#include "core/VexaGlobals.h"

namespace eanupctest {
namespace {

// Number set A of ISO/IEC 15420; C is its complement, B the mirror of C.
const char* const kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kParity13[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                   "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

std::string Pattern(char set, int digit) {
  std::string a = kSetA[digit];
  if (set == 'A') return a;
  std::string c = a;
  for (char& m : c) m = m == '1' ? '0' : '1';
  if (set == 'C') return c;
  return std::string(c.rbegin(), c.rend());
}

// 1 and 2 are narrower in set A, 7 and 8 wider; B and C the other way round.
double Adjustment(char set, int digit) {
  const double sign = set == 'A' ? 1 : -1;
  if (digit == 1 || digit == 2) return -0.025 * sign;
  if (digit == 7 || digit == 8) return 0.025 * sign;
  return 0;
}

struct BarRun {
  int start, end;  // modules [start, end)
};
std::vector<BarRun> Bars(const std::string& pattern) {
  std::vector<BarRun> runs;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '1') continue;
    size_t j = i;
    while (j < pattern.size() && pattern[j] == '1') ++j;
    runs.push_back({static_cast<int>(i), static_cast<int>(j)});
    i = j;
  }
  return runs;
}

TEST(EanUpcTables, ElementTablesFollowTheNumberSetsWithTheAdjustment) {
  const struct {
    char set;
    const EANElement* table;
  } kTables[] = {{'A', EANSetATable}, {'B', EANSetBTable}, {'C', EANSetCTable}};
  for (const auto& t : kTables) {
    for (int digit = 0; digit < 10; ++digit) {
      SCOPED_TRACE(std::string(1, t.set) + std::to_string(digit));
      const std::vector<BarRun> bars = Bars(Pattern(t.set, digit));
      ASSERT_EQ(bars.size(), 2u);
      const double d = Adjustment(t.set, digit);
      double w, s, e;
      if (t.set == 'C') {  // measured from the left edge; the first bar touches it
        ASSERT_EQ(bars[0].start, 0);
        w = bars[0].end * 0.33 + d;
        s = bars[1].start * 0.33;
        e = bars[1].end * 0.33 + d;
      } else {  // measured from the right edge; the second bar touches it
        ASSERT_EQ(bars[1].end, 7);
        w = (7 - bars[1].start) * 0.33 + d;
        s = (7 - bars[0].end) * 0.33;
        e = (7 - bars[0].start) * 0.33 + d;
      }
      EXPECT_NEAR(t.table[digit].w, w, 1e-12);
      EXPECT_NEAR(t.table[digit].s, s, 1e-12);
      EXPECT_NEAR(t.table[digit].e, e, 1e-12);
    }
  }
}

// ---- zint fixtures

struct Fixture {
  Kind kind;
  std::string data, addOn, command, bits;
};
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.command; }

std::string HexToBits(const std::string& dump) {
  std::string bits;
  for (char c : dump) {
    if (c == ' ') continue;
    const int v = std::stoi(std::string(1, c), nullptr, 16);
    for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
  }
  return bits;
}

std::vector<Fixture> LoadFixtures(Kind kind, const char* file) {
  std::vector<Fixture> out;
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/tests/eanupc/fixtures/" + file);
  EXPECT_TRUE(in.good()) << file;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, '\t')) fields.push_back(f);
    if (fields.size() != 4) {
      ADD_FAILURE() << file << ": bad line " << line;
      continue;
    }
    out.push_back({kind, fields[0], fields[1], fields[2], HexToBits(fields[3])});
  }
  return out;
}

// The dark modules of the built bars from x0 on. Every bar edge must lie
// within 0.1 module of a module boundary (the 0.025 mm adjustments are 0.076).
std::string GeometryRow(const BarcodeGeometry& g, double x0, int modules) {
  std::string row(static_cast<size_t>(modules), '0');
  for (int i = 1; i < g.pathCount; ++i) {
    const PathInfo& p = g.paths[i];
    EXPECT_EQ(p.pointCount, 2) << "path " << i;
    const double x = p.points[0].p.x;
    EXPECT_DOUBLE_EQ(p.points[1].p.x, x) << "path " << i;
    const double left = (x - p.strokeWidth / 2 - x0) / kModulePt;
    const double right = (x + p.strokeWidth / 2 - x0) / kModulePt;
    EXPECT_NEAR(left, std::round(left), 0.1) << "path " << i;
    EXPECT_NEAR(right, std::round(right), 0.1) << "path " << i;
    for (long m = std::lround(left); m < std::lround(right); ++m) {
      if (m < 0 || m >= modules) {
        ADD_FAILURE() << "path " << i << " outside the symbol at module " << m;
        continue;
      }
      EXPECT_EQ(row[static_cast<size_t>(m)], '0') << "bars overlap at module " << m;
      row[static_cast<size_t>(m)] = '1';
    }
  }
  return row;
}

class ZintPatternTest : public EanUpcTest, public ::testing::WithParamInterface<Fixture> {};

TEST_P(ZintPatternTest, BarEdgesGiveZintsModuleRow) {
  const Fixture& f = GetParam();
  SCOPED_TRACE(f.command);
  Params_EANUPC record = MakeRecord(f.kind, f.data, f.addOn);
  record.showText = 0;
  Built b = Build(f.kind, record);
  ASSERT_EQ(b.status, 0);
  const BarcodeGeometry& g = *b.geometry;

  const int mainModules = f.kind == Kind::kJAN8 ? 67 : f.kind == Kind::kUPCE ? 51 : 95;
  const int addOnModules = f.addOn.empty() ? 0 : f.addOn.size() == 2 ? 20 : 47;
  const int gapModules = static_cast<int>(std::lround(record.symbolGap / kModuleMm));
  const double x0 = record.leftMargin * kPtPerMm;
  const std::string row = GeometryRow(g, x0, mainModules + (addOnModules ? gapModules + addOnModules : 0));

  ASSERT_GE(f.bits.size(), static_cast<size_t>(mainModules));
  EXPECT_EQ(row.substr(0, mainModules), f.bits.substr(0, mainModules)) << "main symbol";
  std::string rest = f.bits.substr(mainModules);
  if (addOnModules) {
    EXPECT_EQ(row.substr(mainModules, gapModules), std::string(gapModules, '0'));
    const size_t start = rest.find('1');
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(row.substr(mainModules + gapModules), rest.substr(start, addOnModules)) << "add-on";
    rest = rest.substr(std::min(rest.size(), start + addOnModules));
  }
  EXPECT_EQ(rest.find('1'), std::string::npos) << "zint has bars beyond ours";
}

std::vector<Fixture> AllFixtures() {
  std::vector<Fixture> all;
  for (auto& f : LoadFixtures(Kind::kJAN13, "jan13.txt")) all.push_back(f);
  for (auto& f : LoadFixtures(Kind::kJAN8, "jan8.txt")) all.push_back(f);
  for (auto& f : LoadFixtures(Kind::kUPCA, "upca.txt")) all.push_back(f);
  for (auto& f : LoadFixtures(Kind::kUPCE, "upce.txt")) all.push_back(f);
  return all;
}

std::string FixtureName(const ::testing::TestParamInfo<Fixture>& info) {
  std::string name = std::string(KindName(info.param.kind)) + "_" + info.param.data;
  if (!info.param.addOn.empty()) name += "_" + info.param.addOn;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Zint, ZintPatternTest, ::testing::ValuesIn(AllFixtures()), FixtureName);

// ---- the adjustments in built symbols

// Stroke widths in mm of the two bars of each digit, compared with the
// number-set pattern and the adjustment, for every digit and set that
// JAN-13 symbols of these data use.
TEST_F(EanUpcTest, DigitBarWidthsCarryTheAdjustment) {
  const char* const kData[] = {"178212787812", "287121878721", "712878121287", "821787212178", "491234567890"};
  std::set<std::string> seen;
  for (const char* data : kData) {
    SCOPED_TRACE(data);
    Params_EANUPC record = MakeRecord(Kind::kJAN13, data);
    record.showText = 0;
    Built b = Build(Kind::kJAN13, record);
    ASSERT_EQ(b.status, 0);
    const std::string symbol = LengthPrefixedText(gVexaGlobals->symbolData);
    const char* parity = kParity13[symbol[0] - '0'];
    for (int k = 0; k < 12; ++k) {
      const char set = k < 6 ? parity[k] : 'C';
      const int digit = symbol[1 + k] - '0';
      const int firstPath = 3 + 2 * k + (k < 6 ? 0 : 2);  // the centre guard sits between the halves
      const std::vector<BarRun> bars = Bars(Pattern(set, digit));
      for (int j = 0; j < 2; ++j) {
        const double expected = (bars[j].end - bars[j].start) * 0.33 + Adjustment(set, digit);
        EXPECT_NEAR(b.geometry->paths[firstPath + j].strokeWidth / kPtPerMm, expected, 1e-9)
            << set << digit << " bar " << j;
      }
      if (Adjustment(set, digit) != 0) seen.insert(std::string(1, set) + std::to_string(digit));
    }
  }
  // Every adjusted digit in every set has been measured.
  for (char set : {'A', 'B', 'C'})
    for (int digit : {1, 2, 7, 8}) EXPECT_TRUE(seen.count(std::string(1, set) + std::to_string(digit))) << set << digit;
}

}  // namespace
}  // namespace eanupctest
