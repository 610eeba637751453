// The divider the large Data Matrix symbols take their check codewords from
// gives what the codeword-by-codeword division gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/ReedSolomon.h"

namespace {

TEST(ReedSolomonDivider, GivesTheDivisionsCheckCodewords) {
  std::mt19937 random(7);
  for (const GF256Tables* field : {&kGF256Poly11D, &kGF256Poly12D}) {
    // Check counts around the eight-codeword steps, up to the largest.
    for (const int k : {1, 2, 7, 8, 9, 28, 62, 68, 255}) {
      std::vector<uint8_t> generator(static_cast<size_t>(k) + 1);
      ASSERT_EQ(ComputeReedSolomonGenerator(*field, k, 1, generator.data()), 0);
      const ReedSolomonDivider divider(*field, generator.data(), k);
      for (const int count : {0, 1, 3, 156, 400}) {
        SCOPED_TRACE(testing::Message() << "k " << k << ", " << count << " codewords");
        std::vector<uint8_t> data(static_cast<size_t>(count));
        for (uint8_t& d : data) d = static_cast<uint8_t>(random());
        if (count > 2) data[1] = 0;  // a zero factor on the way
        std::vector<uint8_t> expected(static_cast<size_t>(k)), actual(static_cast<size_t>(k), 0xEE);
        ComputeReedSolomonCheck(*field, generator.data(), k, data.data(), count, expected.data());
        divider.Check(data.data(), count, actual.data());
        EXPECT_EQ(actual, expected);
      }
    }
  }
}

}  // namespace
