// Both symbols of built book codes against zint's module rows of the same
// JAN-13 data (fixtures/book.txt, with the command on each line).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BookSupport.h"
#include "Scan.h"

namespace booktest {
namespace {

struct Fixture {
  std::string isbn, priceCode, symbol, command, bits;
};
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.command; }

std::vector<Fixture> LoadFixtures() {
  std::vector<Fixture> out;
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/tests/book/fixtures/book.txt");
  EXPECT_TRUE(in.good());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, '\t')) fields.push_back(f);
    if (fields.size() != 5) {
      ADD_FAILURE() << "bad line " << line;
      continue;
    }
    const std::vector<std::string> rows = vexatest::ZintDumpRows(fields[4], 95);
    out.push_back({fields[0], fields[1], fields[2], fields[3], rows.empty() ? "" : rows[0]});
  }
  return out;
}

// The dark modules of the paths [first, first + 30) from x0 on. Every bar
// edge lies within 0.1 module of a module boundary (the 0.025 mm
// adjustments of 1, 2, 7 and 8 are 0.076 module).
std::string SymbolRow(const BarcodeGeometry& g, int first, double x0) {
  std::string row(95, '0');
  for (int i = first; i < first + 30; ++i) {
    const PathInfo& p = g.paths[i];
    const double left = (p.points[0].p.x - p.strokeWidth / 2 - x0) / kModulePt;
    const double right = (p.points[0].p.x + p.strokeWidth / 2 - x0) / kModulePt;
    EXPECT_NEAR(left, std::round(left), 0.1) << "path " << i;
    EXPECT_NEAR(right, std::round(right), 0.1) << "path " << i;
    for (long m = std::lround(left); m < std::lround(right); ++m) {
      if (m < 0 || m >= 95) {
        ADD_FAILURE() << "path " << i << " outside the symbol at module " << m;
        continue;
      }
      EXPECT_EQ(row[static_cast<size_t>(m)], '0') << "bars overlap at module " << m;
      row[static_cast<size_t>(m)] = '1';
    }
  }
  return row;
}

class ZintPatternTest : public BookTest, public ::testing::WithParamInterface<Fixture> {};

TEST_P(ZintPatternTest, EachSymbolGivesZintsModuleRow) {
  const Fixture& f = GetParam();
  Params_BOOK r = Defaults();
  Set(r.isbn, f.isbn);
  Set(r.priceCode, f.priceCode);
  r.isbnMode = 0;
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.valid, 1);
  ASSERT_EQ(b.status, 0);
  ASSERT_EQ(f.bits.size(), 95u);
  EXPECT_EQ(SymbolRow(*b.geometry, f.symbol == "upper" ? 1 : 31, r.leftMargin * kPtPerMm), f.bits);
}

INSTANTIATE_TEST_SUITE_P(Zint, ZintPatternTest, ::testing::ValuesIn(LoadFixtures()),
                         [](const ::testing::TestParamInfo<Fixture>& i) {
                           std::string name = i.param.command.substr(i.param.command.rfind(' ') + 1);
                           return i.param.symbol + "_" + name;
                         });

}  // namespace
}  // namespace booktest
