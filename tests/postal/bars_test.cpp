// Postal bar sequences against zint's rows (fixtures): the four bar kinds of
// the Japan Post customer barcode, the full and half bars of PostNet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PostalFixtures.h"
#include "barcode/postal/encoders/Postal.h"

namespace {

using postaltest::Columns;
using postaltest::Fixture;
using postaltest::Load;

class JapanPostZint : public ::testing::TestWithParam<Fixture> {};

// zint's three rows: the part above the timing zone, the timing zone (every
// bar), the part below it.
TEST_P(JapanPostZint, BarKindsEqualZintsRows) {
  const Fixture& f = GetParam();
  const EncodedSymbol s = EncodeJapanPost(f.data);
  ASSERT_TRUE(s.valid);
  const std::vector<uint8_t> bars = JapanPostBars(s.symbolData);
  ASSERT_EQ(bars.size(), static_cast<size_t>(kJapanPostBarCount));
  ASSERT_EQ(f.rows.size(), 3u);
  const auto columns = Columns(f.rows, bars.size());
  for (size_t b = 0; b < bars.size(); ++b) {
    const bool up = columns[b][0], timing = columns[b][1], down = columns[b][2];
    EXPECT_TRUE(timing) << "bar " << b;
    const uint8_t kind = up && down ? kJapanPostLong
                         : up       ? kJapanPostAscender
                         : down     ? kJapanPostDescender
                                    : kJapanPostTiming;
    EXPECT_EQ(bars[b], kind) << "bar " << b << " (code " << (b < 2 ? -1 : static_cast<int>(b - 2) / 3) << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, JapanPostZint, ::testing::ValuesIn(Load("japanpost.txt", 3)));

class PostNetZint : public ::testing::TestWithParam<Fixture> {};

// zint's two rows: the upper part of the full bars, then every bar.
TEST_P(PostNetZint, FullAndHalfBarsEqualZintsRows) {
  const Fixture& f = GetParam();
  const EncodedSymbol s = EncodePostNet(f.data);
  ASSERT_TRUE(s.valid);
  const std::vector<uint8_t> bars = PostNetBars(s.symbolData);
  ASSERT_EQ(bars.size(), 5 * s.symbolData.size() + 2);
  ASSERT_EQ(f.rows.size(), 2u);
  const auto columns = Columns(f.rows, bars.size());
  for (size_t b = 0; b < bars.size(); ++b) {
    EXPECT_TRUE(columns[b][1]) << "bar " << b;
    EXPECT_EQ(bars[b], columns[b][0] ? 1 : 0) << "bar " << b;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PostNetZint, ::testing::ValuesIn(Load("postnet.txt", 2)));

// "12345" gives the check digit 5 and 32 bars; 9 and 11 digits take 52 and 62.
TEST(PostNetZintSizes, BarCounts) {
  const struct {
    const char* data;
    size_t bars;
  } kSizes[] = {{"12345", 32}, {"12345-6789", 52}, {"12345678901", 62}};
  for (const auto& k : kSizes) {
    const EncodedSymbol s = EncodePostNet(k.data);
    ASSERT_TRUE(s.valid) << k.data;
    EXPECT_EQ(PostNetBars(s.symbolData).size(), k.bars) << k.data;
  }
  EXPECT_EQ(EncodePostNet("12345").checkText, "5");
}

}  // namespace
