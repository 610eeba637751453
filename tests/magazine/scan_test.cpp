// Built magazine codes, drawn by the test's own rasterizer, scan: ZXing (the
// library, insisting on the add-on) and ZBar read the symbol and its add-on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MagazineSupport.h"
#include "Scan.h"

namespace magazinetest {
namespace {

struct ScanCase {
  const char* data;
  const char* addOn;
  const char* expected;  // the thirteen digits with the check digit
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.data << "+" << c.addOn; }

// Check digits: 491012345074 -> 2 (its digits weighted 1, 3, 1, 3, ... sum
// to 78); 491099999124 -> 0; 491000000018 -> 3; 491234567890 -> 4.
const ScanCase kScanCases[] = {
    {"491012345074", "00680", "4910123450742"},
    {"491099999124", "01000", "4910999991240"},
    {"491000000018", "99999", "4910000000183"},
    {"491012345074", "12", "4910123450742"},
    {"491234567890", "", "4912345678904"},
};

class ScanTest : public MagazineTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanTest, DecodersReadTheSymbolAndItsAddOn) {
  const ScanCase& c = GetParam();
  Params_MAGZ r = Defaults();
  Set(r.data, c.data);
  Set(r.addOnData, c.addOn);
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.valid, 1);
  ASSERT_EQ(b.status, 0);
  const vexatest::GreyImage image = vexatest::Rasterize(*b.geometry, 10 / kModulePt, 2 * kPtPerMm);
  const std::string addOn = c.addOn;
  const vexatest::ZXingReading zxing =
      vexatest::ReadWithZXing(image, "EAN-13", true, addOn.empty() ? "ignore" : "require");
  EXPECT_EQ(zxing.text, addOn.empty() ? std::string(c.expected) : std::string(c.expected) + " " + addOn);
  std::set<std::string> zbar = {std::string("EAN-13:") + c.expected};
  if (!addOn.empty()) zbar.insert((addOn.size() == 2 ? "EAN-2:" : "EAN-5:") + addOn);
  EXPECT_EQ(vexatest::ReadWithZBar(image, "-Sean2.enable -Sean5.enable"), zbar);
}

INSTANTIATE_TEST_SUITE_P(Magazine, ScanTest, ::testing::ValuesIn(kScanCases));

}  // namespace
}  // namespace magazinetest
