// Built book codes, drawn by the test's own rasterizer, scan: ZXing (the
// library) and ZBar read both symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BookSupport.h"
#include "Scan.h"

namespace booktest {
namespace {

struct ScanCase {
  int16_t mode;
  const char* isbn;
  const char* priceCode;
  const char* upper;  // what the decoders report
  const char* lower;
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.isbn << " / " << c.priceCode; }

// Each row's symbols: the prefix, the nine (ISBN) or nine (classification
// and price) digits and the check digit (weights 3 and 1 from the right).
const ScanCase kScanCases[] = {
    {0, "4-77777-123", "C2000 \xC2\xA5" "1234E", "9784777771233", "1922000012342"},
    {1, "4-77777-123", "C2000 \xC2\xA5" "1234E", "9784777771233", "1922000012342"},
    {0, "4-12345-678-X", "C0093 \xC2\xA5" "500E", "9784123456784", "1920093005005"},
    {0, "1-23456-789", "C3071 \xC2\xA5" "99999E", "9781234567897", "1923071999990"},
    {0, "0-00000-000", "C1234", "9780000000002", "1921234000002"},
    {1, "4800000017", "C9999 \xC2\xA5" "100", "9784800000019", "1929999001005"},
};

class ScanTest : public BookTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanTest, DecodersReadBothSymbols) {
  const ScanCase& c = GetParam();
  Params_BOOK r = Defaults();
  r.isbnMode = c.mode;
  Set(r.isbn, c.isbn);
  Set(r.priceCode, c.priceCode);
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.valid, 1);
  ASSERT_EQ(b.status, 0);
  // Ten pixels per module.
  const vexatest::GreyImage image = vexatest::Rasterize(*b.geometry, 10 / kModulePt, 2 * kPtPerMm);
  std::vector<std::string> zxing;
  for (const vexatest::ZXingReading& reading : vexatest::ReadAllWithZXing(image, "EAN-13")) zxing.push_back(reading.text);
  std::sort(zxing.begin(), zxing.end());
  EXPECT_EQ(zxing, (std::vector<std::string>{c.lower, c.upper}));
  EXPECT_EQ(vexatest::ReadWithZBar(image, "-Sean13.enable"),
            (std::set<std::string>{std::string("EAN-13:") + c.upper, std::string("EAN-13:") + c.lower}));
}

INSTANTIATE_TEST_SUITE_P(Book, ScanTest, ::testing::ValuesIn(kScanCases));

// The upper symbol alone scans as one JAN-13.
TEST_F(BookTest, UpperSymbolAloneScans) {
  Params_BOOK r = Defaults();
  r.showLowerSymbol = 0;
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.status, 0);
  const vexatest::GreyImage image = vexatest::Rasterize(*b.geometry, 10 / kModulePt, 2 * kPtPerMm);
  EXPECT_EQ(vexatest::ReadWithZXing(image, "EAN-13").text, "9784777771233");
  EXPECT_EQ(vexatest::ReadWithZBar(image, ""), std::set<std::string>{"EAN-13:9784777771233"});
}

}  // namespace
}  // namespace booktest
