// Built magazine codes against zint's module rows of the same JAN-13 data
// and add-on (fixtures/magazine.txt, with the command on each line).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MagazineSupport.h"
#include "Scan.h"

namespace magazinetest {
namespace {

// One fixture line: data and add-on for the record, the command printed on failure, and bits,
// which holds the first dumped module row or is empty when the dump has none.
struct Fixture {
  std::string data, addOn, command, bits;
};
// Googletest prints a parameter through this overload, so a failure names only its command.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.command; }

std::vector<Fixture> LoadFixtures() {
  std::vector<Fixture> out;
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/tests/magazine/fixtures/magazine.txt");
  EXPECT_TRUE(in.good());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, '\t')) fields.push_back(f);
    // A line without exactly four tab-separated fields fails the test but is skipped, so the rest
    // still load.
    if (fields.size() != 4) {
      ADD_FAILURE() << "bad line " << line;
      continue;
    }
    const std::vector<std::string> rows = vexatest::ZintDumpRows(fields[3]);
    out.push_back({fields[0], fields[1], fields[2], rows.empty() ? "" : rows[0]});
  }
  return out;
}

// The dark modules of paths [first, end) from x0 on, modules wide. Every bar
// edge lies within 0.1 module of a module boundary.
std::string Row(const BarcodeGeometry& g, int first, int end, double x0, int modules) {
  std::string row(static_cast<size_t>(modules), '0');
  for (int i = first; i < end; ++i) {
    const PathInfo& p = g.paths[i];
    // A bar's edges are its first point's x less or plus half the stroke width, in modules from
    // x0. A bar centred 2.5 modules right of x0 and one module wide spans 2 to 3 and darkens
    // module 2.
    const double left = (p.points[0].p.x - p.strokeWidth / 2 - x0) / kModulePt;
    const double right = (p.points[0].p.x + p.strokeWidth / 2 - x0) / kModulePt;
    EXPECT_NEAR(left, std::round(left), 0.1) << "path " << i;
    EXPECT_NEAR(right, std::round(right), 0.1) << "path " << i;
    for (long m = std::lround(left); m < std::lround(right); ++m) {
      if (m < 0 || m >= modules) {
        ADD_FAILURE() << "path " << i << " outside at module " << m;
        continue;
      }
      EXPECT_EQ(row[static_cast<size_t>(m)], '0') << "bars overlap at module " << m;
      row[static_cast<size_t>(m)] = '1';
    }
  }
  return row;
}

class ZintPatternTest : public MagazineTest, public ::testing::WithParamInterface<Fixture> {};

TEST_P(ZintPatternTest, SymbolAndAddOnGiveZintsModuleRows) {
  const Fixture& f = GetParam();
  Params_MAGZ r = Defaults();
  Set(r.data, f.data);
  Set(r.addOnData, f.addOn);
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.valid, 1);
  ASSERT_EQ(b.status, 0);
  const BarcodeGeometry& g = *b.geometry;
  const double x0 = r.leftMargin * kPtPerMm;
  ASSERT_GE(f.bits.size(), 95u);
  // Paths 1 up to 30 are compared, as the main symbol, with the row's first 95 modules.
  EXPECT_EQ(Row(g, 1, 31, x0, 95), f.bits.substr(0, 95)) << "main symbol";
  std::string rest = f.bits.substr(95);
  if (!f.addOn.empty()) {
    const int modules = f.addOn.size() == 2 ? 20 : 47;
    // Light modules may separate the symbol from its add-on, so the add-on starts at the first
    // dark module after the first 95.
    const size_t start = rest.find('1');
    ASSERT_NE(start, std::string::npos);
    // The left margin, 31.35 mm and the symbol gap are summed in millimetres, then converted to
    // points.
    const double addOnX0 = (r.leftMargin + 31.35 + r.symbolGap) * kPtPerMm;
    EXPECT_EQ(Row(g, 31, g.pathCount, addOnX0, modules), rest.substr(start, static_cast<size_t>(modules))) << "add-on";
    rest = rest.substr(start + static_cast<size_t>(modules));
  }
  // Once the matched parts are cut away, any dark module left is a bar the built code lacks.
  EXPECT_EQ(rest.find('1'), std::string::npos) << "zint has bars beyond ours";
}

INSTANTIATE_TEST_SUITE_P(Zint, ZintPatternTest, ::testing::ValuesIn(LoadFixtures()),
                         [](const ::testing::TestParamInfo<Fixture>& i) {
                           return i.param.data + (i.param.addOn.empty() ? "" : "_" + i.param.addOn);
                         });

}  // namespace
}  // namespace magazinetest
