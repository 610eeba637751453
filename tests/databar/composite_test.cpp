// The composite component: data check, method and size choice, compaction,
// Reed-Solomon check words over GF(929), patterns and bad input.
#include <gtest/gtest.h>

#include <set>

#include "DataBarTestSupport.h"
#include "barcode/twod/encoders/GS1BitFields.h"

using namespace databartest;

__extension__ typedef unsigned __int128 Wide;

namespace {

CompositeBits BitsFor(const std::string& data, bool isCCA, int columns) {
  const CompositeData d = CheckCompositeData(data, "");
  EXPECT_TRUE(d.valid) << data;
  return EncodeCCBits(d.elementString, isCCA, columns);
}

}  // namespace

TEST(CompositeArithmetic, DivideDecimalLimbs) {
  uint32_t limbs[2] = {12345678, 90123456};
  EXPECT_EQ(DivideDecimalLimbs(limbs, 900), 156u);
  EXPECT_EQ(limbs[0], 13717u);
  EXPECT_EQ(limbs[1], 42100137u);
  // The DataBar split of the largest linked value.
  uint32_t top[2] = {199999, 99999999};
  const uint32_t right = DivideDecimalLimbs(top, 4537077);
  EXPECT_EQ(static_cast<uint64_t>(top[0]) * 100000000 + top[1], 19999999999999ULL / 4537077);
  EXPECT_EQ(right, 19999999999999ULL % 4537077);
  // A limb counts with its low eight digits: 1 12345678 and 3 00000001 are
  // 12345678 and 1.
  uint32_t wide[2] = {112345678, 300000001};
  EXPECT_EQ(DivideDecimalLimbs(wide, 7), 1234567800000001ULL % 7);
  EXPECT_EQ(static_cast<uint64_t>(wide[0]) * 100000000 + wide[1], 1234567800000001ULL / 7);
}

TEST(CompositeArithmetic, PowerTableHoldsThePowersOfTwo) {
  const CCPowerTable& t = DefaultCCPowerTable();
  for (int k = 0; k < 69; ++k) {
    Wide value = 0;
    for (int d = 0; d < 7; ++d) {
      ASSERT_GE(t.digits[k][d], 0);
      ASSERT_LT(t.digits[k][d], 928);
      value = value * 928 + static_cast<unsigned>(t.digits[k][d]);
    }
    EXPECT_TRUE(value == (static_cast<Wide>(1) << k)) << k;
  }
}

TEST(CompositeArithmetic, GeneratorsVanishAtTheirRoots) {
  for (int k : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 21, 26, 32, 38, 44, 50}) {
    const uint16_t* g = CCGeneratorCoefficients(k);
    ASSERT_NE(g, nullptr);
    int root = 1;
    for (int j = 1; j <= k; ++j) {
      root = root * 3 % 929;
      int value = 1;  // x^k
      for (int i = k - 1; i >= 0; --i) value = (value * root + g[i]) % 929;
      value = value * root % 929;
      // value = x * (x^k + ... ) is 0 exactly when the polynomial is.
      EXPECT_EQ(value, 0) << "k " << k << " root 3^" << j;
    }
  }
  EXPECT_EQ(CCGeneratorCoefficients(0), nullptr);
  EXPECT_EQ(CCGeneratorCoefficients(51), nullptr);
}

TEST(CompositeDataCheck, BracketsOrFnc1Tokens) {
  const CompositeData a = CheckCompositeData("10ABC<FNC 1>21XYZ", "");
  ASSERT_TRUE(a.valid);
  EXPECT_EQ(a.elementString, "10ABC" + kFnc1 + "21XYZ");
  EXPECT_EQ(a.text, "10ABC21XYZ");
  const CompositeData b = CheckCompositeData("(17)070401(10)A123456", "");
  ASSERT_TRUE(b.valid);
  EXPECT_EQ(b.elementString, "1707040110A123456");  // both AIs of fixed length or last: no FNC1
  EXPECT_EQ(b.text, "(17)070401(10)A123456");
  const CompositeData c = CheckCompositeData("(10)ABC(21)xyz", "");
  ASSERT_TRUE(c.valid);
  EXPECT_EQ(c.elementString, "10ABC" + kFnc1 + "21xyz");  // lower case is in the ISO/IEC 646 set
  const CompositeData d = CheckCompositeData("[10]AB C[21]1", " ");
  ASSERT_TRUE(d.valid);
  EXPECT_EQ(d.elementString, "10ABC" + kFnc1 + "211");  // excluded characters stay in the text only
  EXPECT_EQ(d.text, "[10]AB C[21]1");
}

TEST(CompositeDataCheck, BadInputIsInvalid) {
  const std::string tooLong = "(91)" + std::string(252, '1');
  for (const std::string& bad : {std::string(""), std::string("17070401"), std::string("1707040110A1"),
                                 std::string("(21)A#B"), std::string("(21)A\xC3\xA9"), std::string("(21)\x80"),
                                 std::string("(1234567)X"), std::string("(21"), std::string("()"), tooLong,
                                 std::string("(10)" + std::string(49, 'A') + "(21)" + std::string(200, 'B'))}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(CheckCompositeData(bad, "").valid);
  }
  // An AI of seven characters never leaves a shorter valid string behind.
  EXPECT_FALSE(CheckCompositeData("(10)A(1234567", "").valid);
}

TEST(CompositeBitString, MethodChoice) {
  // (10)ABC123: CC-A takes method "10" without a date; CC-B does not.
  const CompositeBits a = BitsFor("(10)ABC123", true, 4);
  ASSERT_EQ(a.result, 0);
  EXPECT_EQ(a.bits.substr(0, 4), "1011");
  const CompositeBits b = BitsFor("(10)ABC123", false, 4);
  ASSERT_EQ(b.result, 0);
  std::string pair;
  AppendBits(pair, 1 * 11 + 0 + 8, 7);
  EXPECT_EQ(b.bits.substr(0, 8), "0" + pair);  // method "0", then 10 as a digit pair
  // A date: "10", 16 bits, "1" for AI 17, then the lot.
  const CompositeBits c = BitsFor("(17)070401(10)A123456", true, 4);
  ASSERT_EQ(c.result, 0);
  std::string date;
  AppendBits(date, 7 * 384 + 3 * 32 + 1, 16);
  EXPECT_EQ(c.bits.substr(0, 19), "10" + date + "1");
  // AI 90: "11".
  EXPECT_EQ(BitsFor("(90)12Q", true, 4).bits.substr(0, 2), "11");
}

TEST(CompositeBitString, SizesAndLimits) {
  // CC-A with two columns: 59 bits fill 5 rows, 60 need 6; 168 do not fit.
  int rows = 0;
  EXPECT_EQ(ChooseCCASize(2, 59, &rows), 59);
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(ChooseCCASize(2, 60, &rows), 78);
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(ChooseCCASize(2, 167, &rows), 167);
  EXPECT_EQ(rows, 12);
  EXPECT_EQ(ChooseCCASize(2, 168, &rows), 0);
  EXPECT_EQ(ChooseCCASize(3, 168, &rows), 0);
  EXPECT_EQ(ChooseCCASize(4, 197, &rows), 197);
  EXPECT_EQ(rows, 7);
  // CC-B: room for 920 and the latch.
  int bits = 6 * 8;
  EXPECT_EQ(ChooseCCBSize(2, &rows, &bits), 8);
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(bits, (1 + 6) * 8);  // six codewords of bytes: one group of five and one single
  bits = 1185;
  EXPECT_EQ(ChooseCCBSize(4, &rows, &bits), 0);
  // A bit string too long for the column count: -1, for both kinds.
  const std::string digits = "(91)" + std::string(89, '7');
  EXPECT_EQ(BitsFor(digits, true, 2).result, -1);
  EXPECT_EQ(BitsFor(digits, true, 4).result, -1);
  EXPECT_EQ(BitsFor(digits, false, 2).result, 0);
  EXPECT_EQ(BitsFor("(91)" + std::string(89, 'a') + "(92)" + std::string(89, 'b'), false, 2).result, -1);
}

TEST(CompositeBitString, PaddingAfterNumericAndOtherModes) {
  std::string bits = "1";
  PadCCBits(bits, true, 16);
  EXPECT_EQ(bits, "1" "0000" "00100" "00100" "0");
  bits = "1";
  PadCCBits(bits, false, 12);
  EXPECT_EQ(bits, "1" "00100" "00100" "0");
  bits = "101";
  PadCCBits(bits, true, 3);
  EXPECT_EQ(bits, "101");
}

TEST(CompositeCodewords, ByteCompaction924And901) {
  std::string twelve, thirteen;
  for (int i = 0; i < 12; ++i) AppendBits(twelve, static_cast<uint32_t>(0x41 + i), 8);
  thirteen = twelve;
  AppendBits(thirteen, 0xFE, 8);
  std::vector<uint16_t> cw;
  EXPECT_EQ(EncodeCCBByteCompaction(twelve, 14, 96, cw), 14);
  ASSERT_EQ(cw.size(), 14u);
  EXPECT_EQ(cw[0], 920);
  EXPECT_EQ(cw[1], 924);
  // Each group of five base-900 digits gives back its six bytes.
  for (int group = 0; group < 2; ++group) {
    uint64_t value = 0;
    for (int k = 0; k < 5; ++k) value = value * 900 + cw[static_cast<size_t>(2 + 5 * group + k)];
    uint64_t expected = 0;
    for (int k = 0; k < 6; ++k) expected = expected * 256 + static_cast<uint64_t>(0x41 + 6 * group + k);
    EXPECT_EQ(value, expected);
  }
  EXPECT_EQ(cw[12], 900);
  cw.clear();
  EXPECT_EQ(EncodeCCBByteCompaction(thirteen, 13, 104, cw), 13);
  EXPECT_EQ(cw[1], 901);
  EXPECT_EQ(cw[12], 0xFE);  // the byte left over, alone
  cw.clear();
  EXPECT_EQ(EncodeCCBByteCompaction(thirteen, 12, 104, cw), 0);  // no room
  EXPECT_EQ(EncodeCCBByteCompaction(thirteen, 13, 103, cw), 0);
  EXPECT_EQ(EncodeCCBByteCompaction(thirteen, 13, 2048, cw), 0);
  EXPECT_TRUE(cw.empty());
}

TEST(CompositeCodewords, CCAGroupsOf69Bits) {
  std::string bits(78, '0');
  bits[68] = '1';  // 2^0 of the first group
  bits[77] = '1';  // 2^0 of the second, 9 bits
  std::vector<uint16_t> cw;
  EXPECT_EQ(EncodeCCABase928(bits, 78, DefaultCCPowerTable().digits, cw), 8);
  EXPECT_EQ(cw, (std::vector<uint16_t>{0, 0, 0, 0, 0, 0, 1, 1}));
  cw.clear();
  const std::string ones(69, '1');  // 2^69 - 1 in base 928
  EncodeCCABase928(ones, 69, DefaultCCPowerTable().digits, cw);
  Wide value = 0;
  for (uint16_t c : cw) value = value * 928 + c;
  EXPECT_TRUE(value == (static_cast<Wide>(1) << 69) - 1);
}

TEST(CompositeComponentTest, CheckWordCountsAndSyndromes) {
  // CC-A with two columns and five rows: ten codewords, six of data, four check words.
  const CompositeComponent small = ComponentFor("(21)1", 7);
  ASSERT_EQ(small.result, 0);
  EXPECT_EQ(small.columns, 2);
  EXPECT_EQ(small.rows, 5);
  EXPECT_EQ(small.codewords.size(), 10u);
  EXPECT_EQ(Syndromes(small.codewords, 4), std::vector<int>(4, 0));

  // Every component of the fixtures: all syndromes zero, every codeword a
  // value of GF(929), rows of equal width.
  std::set<std::string> seen;
  for (const FixtureLine& f : ReadFixture("zint_composite.txt")) {
    const CompositeComponent cc = ComponentFor(f.composite, f.variant);
    if (cc.result != 0) continue;
    SCOPED_TRACE(f.command);
    const size_t total = static_cast<size_t>(cc.rows * cc.columns);
    ASSERT_EQ(cc.codewords.size(), total);
    for (uint16_t c : cc.codewords) ASSERT_LT(c, 929);
    const CCSize* size = FindCCSize(cc.isCCA, cc.columns, cc.rows);
    ASSERT_NE(size, nullptr);
    // CC-A: seven codewords per 69 bits, c / 10 + 1 for a last group of c.
    const int data = cc.isCCA ? size->capacity / 69 * 7 + (size->capacity % 69 ? size->capacity % 69 / 10 + 1 : 0)
                              : size->capacity;
    if (!cc.isCCA) {
      EXPECT_EQ(cc.codewords[0], 920);
    }
    const std::vector<int> s = Syndromes(cc.codewords, static_cast<int>(total) - data);
    EXPECT_EQ(s, std::vector<int>(s.size(), 0));
    // A wrong codeword shows in the syndromes.
    std::vector<uint16_t> broken = cc.codewords;
    broken[1] = static_cast<uint16_t>((broken[1] + 1) % 929);
    EXPECT_NE(Syndromes(broken, static_cast<int>(total) - data), s);
    seen.insert(std::to_string(cc.isCCA) + "/" + std::to_string(cc.columns) + "x" + std::to_string(cc.rows));
  }
  EXPECT_GE(seen.size(), 10u);
}

TEST(CompositePatterns, ClustersAndRowAddressPatterns) {
  // 929 distinct patterns per cluster, each of 17 modules and of its cluster,
  // and no pattern in two clusters.
  std::set<std::vector<int>> all;
  for (int cluster = 0; cluster < 3; ++cluster) {
    for (int cw = 0; cw < 929; ++cw) {
      std::vector<int> w(8);
      ASSERT_TRUE(CCCodewordWidths(cluster, cw, w.data()));
      int sum = 0;
      for (int x : w) {
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 6);
        sum += x;
      }
      ASSERT_EQ(sum, 17);
      ASSERT_EQ(((w[0] - w[2] + w[4] - w[6]) % 9 + 9) % 9, 3 * cluster);
      all.insert(w);
    }
  }
  EXPECT_EQ(all.size(), 3u * 929u);
  // The first patterns of the standard's table.
  int w[8];
  CCCodewordWidths(0, 0, w);
  EXPECT_EQ(std::vector<int>(w, w + 8), (std::vector<int>{3, 1, 1, 1, 1, 1, 3, 6}));
  CCCodewordWidths(1, 0, w);
  EXPECT_EQ(std::vector<int>(w, w + 8), (std::vector<int>{5, 1, 1, 1, 1, 1, 2, 5}));
  CCCodewordWidths(2, 0, w);
  EXPECT_EQ(std::vector<int>(w, w + 8), (std::vector<int>{2, 1, 1, 1, 1, 1, 5, 5}));
  EXPECT_FALSE(CCCodewordWidths(3, 0, w));
  EXPECT_FALSE(CCCodewordWidths(0, 929, w));

  std::set<std::vector<int>> raps;
  for (int n = 1; n <= 52; ++n) {
    std::vector<int> side(6), centre(6);
    ASSERT_TRUE(CCSideRapWidths(n, side.data()));
    ASSERT_TRUE(CCCentreRapWidths(n, centre.data()));
    int a = 0, b = 0;
    for (int k = 0; k < 6; ++k) {
      a += side[static_cast<size_t>(k)];
      b += centre[static_cast<size_t>(k)];
    }
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 10);
    raps.insert(side);
    raps.insert(centre);
  }
  EXPECT_EQ(raps.size(), 104u);
  int six[6];
  EXPECT_FALSE(CCSideRapWidths(0, six));
  EXPECT_FALSE(CCCentreRapWidths(53, six));
}

TEST(CompositeComponentTest, RowsStartDarkAndNegateFurtherRows) {
  const CompositeComponent cc = ComponentFor("(17)070401(10)A123456", 5);
  ASSERT_EQ(cc.result, 0);
  EXPECT_TRUE(cc.isCCA);
  EXPECT_EQ(cc.columns, 4);
  ASSERT_EQ(cc.elements.size(), static_cast<size_t>(52 * cc.rows));
  for (int r = 0; r < cc.rows; ++r) {
    const int first = cc.elements[static_cast<size_t>(52 * r)];
    EXPECT_EQ(first < 0, r > 0);
  }
  EXPECT_EQ(cc.rowModules, 100);
  EXPECT_EQ(CompositeBarCount(cc.elements), 26 * cc.rows);
}
