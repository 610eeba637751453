// QR symbol construction: the published worked example, format and version
// information, the block tables against the symbol geometry, the mask
// penalty and choice, and Model 1 (which no reference encoder or reader
// knows) through its invariants, an independent reading of the placement and
// whole symbols built a second time here from the written rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "QRTestSupport.h"
#include "barcode/twod/encoders/QRSymbol.h"
#include "barcode/twod/encoders/QRTables.h"

namespace {

using qrtest::Bytes;
using qrtest::ToHex;

int Distance(int a, int b) { return __builtin_popcount(static_cast<unsigned>(a ^ b)); }

// Modules left for data once a model's function patterns are placed.
int DataModules(int model, int version) {
  const int n = GetQRSymbolSize(version);
  std::vector<uint8_t> m(static_cast<size_t>(n * n), 0);
  PlaceQRFunctionPatterns(model, version, m.data());
  int count = 0;
  for (uint8_t b : m) count += !(b & 0x80);
  return count;
}

TEST(QRSymbol, TheWorkedExampleOfTheStandardGivesItsCodewords) {
  // ISO/IEC 18004 Annex I: "01234567" in version 1-M.
  uint8_t codewords[26] = {};
  ASSERT_EQ(EncodeQRNumeric(kQRModel2, 1, 1, Bytes("01234567"), 8, codewords, 16, QRStreamHeader{}), 0);
  EXPECT_EQ(ToHex(std::string(reinterpret_cast<char*>(codewords), 16)), "10200C566180EC11EC11EC11EC11EC11");
  ASSERT_EQ(InterleaveQRModel2Blocks(1, 1, codewords), 0);
  EXPECT_EQ(ToHex(std::string(reinterpret_cast<char*>(codewords) + 16, 10)), "A524D4C1ED36C7872C55");
  // Its symbol uses mask 010: format information 101111001111100 (module rows
  // equal zint's for the same mask in module_pattern_test).
  EXPECT_EQ(GetQRFormatBits(kQRModel2, 1, 2), 0b101111001111100);
}

TEST(QRSymbol, FormatAndVersionInformationAreBCHCodes) {
  EXPECT_EQ(GetQRFormatBits(kQRModel2, 0, 0), 0b111011111000100);
  EXPECT_EQ(GetQRFormatBits(kQRModel2, 3, 7), 0b000100000111011);
  EXPECT_EQ(GetQRFormatBits(kQRModel1, 1, 2), 0b101111001111100 ^ 0x5412 ^ 0x2825);
  EXPECT_EQ(GetQRVersionBits(7), 0b000111110010010100);
  EXPECT_EQ(GetQRVersionBits(40), 0b101000110001101001);
  // Any two of the 32 format words differ in at least 7 bits, any two
  // version words in at least 8.
  for (int a = 0; a < 32; ++a)
    for (int b = a + 1; b < 32; ++b)
      EXPECT_GE(Distance(GetQRFormatBits(kQRModel2, a >> 3, a & 7), GetQRFormatBits(kQRModel2, b >> 3, b & 7)), 7);
  for (int a = 7; a <= 40; ++a)
    for (int b = a + 1; b <= 40; ++b) EXPECT_GE(Distance(GetQRVersionBits(a), GetQRVersionBits(b)), 8);
}

TEST(QRSymbol, BlockTablesFillExactlyTheDataModulesOfEverySymbol) {
  for (int version = 1; version <= 40; ++version)
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(std::to_string(version) + "-" + "LMQH"[level]);
      const uint16_t* row = QRModel2BlockTable[(version - 1) * 4 + level];
      EXPECT_EQ(row[1] - row[2], row[3] ? row[4] - row[5] : row[1] - row[2]);  // one check count per symbol
      EXPECT_EQ(8 * GetQRCodewordCount(1, kQRModel2, version, level), DataModules(kQRModel2, version) / 8 * 8);
      EXPECT_LT(DataModules(kQRModel2, version) - 8 * GetQRCodewordCount(1, kQRModel2, version, level), 8);
    }
  for (int version = 1; version <= 14; ++version)
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE("Model 1 " + std::to_string(version) + "-" + "LMQH"[level]);
      const int remainder = QRModel1BlockTable[(version - 1) * 4 + level][3];
      // Its first codeword holds four bits, so the modules hold 8 (T + r) - 4.
      EXPECT_EQ(8 * (GetQRCodewordCount(1, kQRModel1, version, level) + remainder) - 4,
                DataModules(kQRModel1, version));
    }
  // Capacities that the standard's tables publish.
  EXPECT_EQ(GetQRCodewordCount(2, kQRModel2, 1, 1), 16);
  EXPECT_EQ(GetQRCodewordCount(2, kQRModel2, 40, 0), 2956);
  EXPECT_EQ(GetQRCodewordCount(2, kQRModel2, 40, 3), 1276);
  EXPECT_EQ(GetQRCodewordCount(2, kQRModel2, 10, 2), 154);
  EXPECT_EQ(GetQRCodewordCount(2, kQRModel1, 7, 3), 72);
}

// A symbol's unmasked matrix with random data modules.
std::vector<uint8_t> RandomSymbol(int model, int version, std::mt19937& random) {
  const int n = GetQRSymbolSize(version);
  std::vector<uint8_t> m(static_cast<size_t>(n * n), 0);
  PlaceQRFunctionPatterns(model, version, m.data());
  for (uint8_t& b : m)
    if (!(b & 0x80)) b = static_cast<uint8_t>(random() & 1);
  return m;
}

TEST(QRSymbol, TheEightPenaltiesAtOnceEqualTheRuleModuleByModule) {
  std::mt19937 random(18004);
  for (int version : {1, 2, 7, 11, 12, 14, 27, 28, 40}) {
    for (int round = 0; round < 3; ++round) {
      const std::vector<uint8_t> m = RandomSymbol(kQRModel2, version, random);
      const int n = GetQRSymbolSize(version);
      int scores[8];
      ScoreQRMasks(m.data(), n, scores);
      for (int mask = 0; mask < 8; ++mask) {
        std::vector<uint8_t> copy = m;
        ApplyQRMask(version, copy.data(), mask);
        EXPECT_EQ(scores[mask], ScoreQRMask(copy.data(), n)) << "version " << version << " mask " << mask;
      }
    }
  }
}

// The penalty of a 21 x 21 matrix that is light except for row 10: the
// other rows, the columns, the blocks and the proportion follow from row 10's
// content; rowPenalty is row 10's own (runs and finder-like patterns).
int PenaltyWithRow10(const std::string& row10, int rowPenalty) {
  int columns = 0, lightPairs = 0, dark = 0;
  for (int c = 0; c < 21; ++c) {
    const bool isDark = row10[static_cast<size_t>(c)] == '1';
    dark += isDark;
    columns += isDark ? 2 * (3 + 10 - 5) : 3 + 21 - 5;  // runs of 10 above and below, or one of 21
    if (c + 1 < 21 && !isDark && row10[static_cast<size_t>(c + 1)] == '0') ++lightPairs;
  }
  const int lightRows = 20 * (3 + 21 - 5);
  const int blocks = 3 * (18 * 20 + 2 * lightPairs);
  const int proportion = 10 * (10 * std::abs(441 - 2 * dark) / 441);
  return lightRows + rowPenalty + columns + blocks + proportion;
}

TEST(QRSymbol, PenaltyRulesCountAsTheRuleSays) {
  const struct {
    const char* row10;
    int rowPenalty;  // worked out by hand
  } cases[] = {
      {"000000000000000000000", 19},           // one run of 21: 3 + 16
      {"111111111111111111111", 19},
      {"000000001011101000000", 6 + 4 + 40},   // runs of 8 and 6; 1:1:3:1:1 with light on both sides
      {"000000000000001011101", 12 + 40},      // touching the line end counts
      {"101110100000000000000", 12 + 40},      // so does touching the line start
      {"000000010111011000000", 5 + 4},        // dark right after it: no pattern
      {"010111010111010000000", 5 + 40 + 40},  // two patterns sharing a light module; a run of 7
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> m(21 * 21, 0);
    for (int j = 0; j < 21; ++j) m[static_cast<size_t>(10 * 21 + j)] = c.row10[j] == '1';
    EXPECT_EQ(ScoreQRMask(m.data(), 21), PenaltyWithRow10(c.row10, c.rowPenalty)) << c.row10;
    // The same row as a column: the penalty is the same.
    std::vector<uint8_t> t(21 * 21, 0);
    for (int i = 0; i < 21; ++i) t[static_cast<size_t>(i * 21 + 10)] = m[static_cast<size_t>(10 * 21 + i)];
    EXPECT_EQ(ScoreQRMask(t.data(), 21), ScoreQRMask(m.data(), 21)) << c.row10;
  }
}

TEST(QRSymbol, TheLowestPenaltyWinsAndATieKeepsTheLowerMask) {
  std::mt19937 random(7);
  int ties = 0;
  for (int round = 0; round < 400; ++round) {
    const std::vector<uint8_t> m = RandomSymbol(kQRModel2, 1, random);
    int scores[8], chosen = -1;
    ScoreQRMasks(m.data(), 21, scores);
    ASSERT_EQ(ChooseQRMask(1, m.data(), &chosen), 0);
    int best = 0;
    for (int mask = 1; mask < 8; ++mask)
      if (scores[mask] < scores[best]) best = mask;
    EXPECT_EQ(chosen, best);
    for (int mask = best + 1; mask < 8; ++mask) ties += scores[mask] == scores[best];
  }
  EXPECT_GT(ties, 0);  // the tie rule was exercised
}

TEST(QRSymbol, AFixedMaskIsUsedAsItIsAndVersionInformationOnlyFromVersion7) {
  QRSymbolRequest q;
  q.version = 7;
  q.level = 1;
  q.mode = kQRModeByte;
  q.mask = 5;
  QRSymbolMatrix m;
  ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes("fixed mask"), 10, &m), 0);
  EXPECT_EQ(m.mask, 5);
  const int n = m.size;
  int format = 0;
  for (int c : {0, 1, 2, 3, 4, 5, 7}) format = (format << 1) | m.Dark(8, c);
  for (int c = n - 8; c < n; ++c) format = (format << 1) | m.Dark(8, c);
  EXPECT_EQ(format, GetQRFormatBits(kQRModel2, 1, 5));
  EXPECT_TRUE(m.Dark(n - 8, 8));
  int version = 0;
  for (int k = 17; k >= 0; --k) version = (version << 1) | m.Dark(k / 3, n - 11 + k % 3);
  EXPECT_EQ(version, GetQRVersionBits(7));
  for (int k = 0; k < 18; ++k) EXPECT_EQ(m.Dark(k / 3, n - 11 + k % 3), m.Dark(n - 11 + k % 3, k / 3));

  q.version = 6;  // below 7 the corner is data, not version information
  ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes("fixed mask"), 10, &m), 0);
  std::vector<uint8_t> functions(static_cast<size_t>(m.size * m.size), 0);
  PlaceQRFunctionPatterns(kQRModel2, 6, functions.data());
  EXPECT_FALSE(functions[static_cast<size_t>(0 * m.size + m.size - 11)] & 0x80);
}

// The codewords a Model 1 symbol carries, read back by walking its strips
// as the placement rule describes them: a phase p from 3 down, wrapping 0 to
// 7; narrow strips step left on odd p and right-and-up on even p, wide strips
// step left unless p is a multiple of 4, then three right and one up.
std::vector<int> ReadModel1Codewords(const QRSymbolMatrix& m, int mask) {
  const int n = m.size;
  const int version = (n - 17) / 4;
  std::vector<uint8_t> functions(static_cast<size_t>(n * n), 0);
  PlaceQRFunctionPatterns(kQRModel1, version, functions.data());
  std::vector<int> bits;
  int p = 3;
  bool first = true;
  for (int c = n - 1; c >= 0;) {
    const bool narrow = c >= n - 3 || c <= 8;
    int row = first ? n - 3 : n - 1, column = c;
    while (row >= 0) {
      if (!(functions[static_cast<size_t>(row * n + column)] & 0x80))
        bits.push_back(m.Dark(row, column) ^ IsQRMaskedModule(mask, row, column));
      if (narrow) {
        if (p % 2 == 1) {
          --column;
        } else {
          ++column;
          --row;
        }
      } else if (p % 4 != 0) {
        --column;
      } else {
        column += 3;
        --row;
      }
      p = (p + 7) % 8;
    }
    c -= narrow ? 2 : 4;
    if (c == 6) c = 5;
    first = false;
  }
  std::vector<int> codewords;
  int first4 = 0;
  for (int k = 0; k < 4; ++k) first4 = first4 * 2 + bits[static_cast<size_t>(k)];
  codewords.push_back(first4);
  for (size_t k = 4; k + 8 <= bits.size(); k += 8) {
    int v = 0;
    for (size_t b = 0; b < 8; ++b) v = v * 2 + bits[k + b];
    codewords.push_back(v);
  }
  return codewords;
}

TEST(QRModel1, SymbolsHoldTheirCodewordsWhereThePlacementRulePutsThem) {
  const std::string data = "MODEL 1 QR";  // fits every version and level
  for (int version : {1, 2, 3, 7, 10, 13, 14})
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(std::to_string(version) + "-" + "LMQH"[level]);
      QRSymbolRequest q;
      q.model = kQRModel1;
      q.version = version;
      q.level = level;
      q.mode = kQRModeAlphanumeric;
      const int dataCount = GetQRCodewordCount(2, kQRModel1, version, level);
      const int remainder = QRModel1BlockTable[(version - 1) * 4 + level][3];
      std::vector<uint8_t> expected(static_cast<size_t>(GetQRCodewordCount(1, kQRModel1, version, level) + remainder));
      ASSERT_EQ(EncodeQRAlphanumeric(kQRModel1, version, level, Bytes(data), static_cast<int>(data.size()),
                                     expected.data(), dataCount, QRStreamHeader{}),
                0);
      EXPECT_LT(expected[0], 16);  // the four-bit first codeword
      ASSERT_EQ(InterleaveQRModel1Blocks(version, level, expected.data()), 0);
      QRSymbolMatrix m;
      ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes(data), static_cast<int>(data.size()), &m), 0);
      // Format information: XOR 0x2825 leaves the level and the mask with a valid BCH code.
      int format = 0;
      for (int c : {0, 1, 2, 3, 4, 5, 7}) format = (format << 1) | m.Dark(8, c);
      for (int c = m.size - 8; c < m.size; ++c) format = (format << 1) | m.Dark(8, c);
      EXPECT_EQ(format, GetQRFormatBits(kQRModel1, level, m.mask));
      static const int kIndicators[4] = {1, 0, 3, 2};
      EXPECT_EQ(((format ^ 0x2825) >> 10) >> 3, kIndicators[level]);
      const std::vector<int> read = ReadModel1Codewords(m, m.mask);
      ASSERT_EQ(read.size(), expected.size());
      for (size_t k = 0; k < read.size(); ++k) EXPECT_EQ(read[k], expected[k]) << "codeword " << k;
    }
}

TEST(QRModel1, Version7HHasThreeBlocksAndTwoRemainderCodewordsAfterTheChecks) {
  const uint16_t* row = QRModel1BlockTable[(7 - 1) * 4 + 3];
  EXPECT_EQ(row[0], 3);
  EXPECT_EQ(row[1], 70);
  EXPECT_EQ(row[2], 24);
  EXPECT_EQ(row[3], 2);
  std::vector<uint8_t> codewords(212, 0);
  for (int k = 0; k < 72; ++k) codewords[static_cast<size_t>(k)] = static_cast<uint8_t>(k + 1);
  ASSERT_EQ(InterleaveQRModel1Blocks(7, 3, codewords.data()), 0);
  for (int k = 0; k < 72; ++k) EXPECT_EQ(codewords[static_cast<size_t>(k)], k + 1);  // data not interleaved
  // Block 2's checks follow block 1's: compute block 2's on its own.
  uint8_t block[70];
  for (int k = 0; k < 24; ++k) block[k] = static_cast<uint8_t>(25 + k);
  ComputeQRBlockECC(block, 1, 70, 24, 46);
  for (int k = 0; k < 46; ++k) EXPECT_EQ(codewords[static_cast<size_t>(72 + 46 + k)], block[24 + k]);
  EXPECT_EQ(codewords[210], 236);
  EXPECT_EQ(codewords[211], 17);
}

TEST(QRModel1, FunctionPatternsHaveExtensionsAndNoAlignmentPatterns) {
  for (int version : {1, 2, 3, 14}) {
    const int n = GetQRSymbolSize(version);
    std::vector<uint8_t> m(static_cast<size_t>(n * n), 0);
    PlaceQRFunctionPatterns(kQRModel1, version, m.data());
    auto at = [&](int r, int c) { return m[static_cast<size_t>(r * n + c)]; };
    EXPECT_EQ(at(n - 1, n - 1), kQRFunction | kQRDark);
    EXPECT_EQ(at(n - 2, n - 2), kQRFunction);
    EXPECT_EQ(at(n - 1, n - 2), kQRFunction);
    EXPECT_EQ(at(n - 2, n - 1), kQRFunction);
    EXPECT_EQ(at(n - 3, n - 3) & 0x80, 0);  // no alignment pattern where Model 2 would have one
    if (version == 1) {
      for (int i = 9; i < n - 8; ++i) EXPECT_EQ(at(i, n - 1) & 0x80, 0);
    } else {
      const int first = version % 2 == 0 ? 13 : 17;
      EXPECT_EQ(at(first, n - 1), kQRFunction | kQRDark);
      EXPECT_EQ(at(first, n - 2), kQRFunction);
      EXPECT_EQ(at(n - 1, first + 3), kQRFunction | kQRDark);
      EXPECT_EQ(at(n - 2, first + 3), kQRFunction);
      EXPECT_EQ(at(first + 4, n - 1) & 0x80, 0);
      if (first + 8 < n - 8) {
        EXPECT_EQ(at(n - 1, first + 8), kQRFunction | kQRDark);
      }
    }
  }
}

// A Model 1 symbol built from its written rules alone: function patterns,
// the strips of the placement, the mask and the format information; only the
// data codewords, the block table and the Reed-Solomon checks come from the
// encoder. '1' dark, one string per row; unformatted, the format areas stay
// light.
std::vector<std::string> Model1ByTheRules(int version, int level, int mask, const std::vector<uint8_t>& dataCodewords,
                                          bool formatted = true) {
  const int n = 4 * version + 17;
  std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '0'));
  std::vector<std::vector<bool>> function(static_cast<size_t>(n), std::vector<bool>(static_cast<size_t>(n), false));
  const auto set = [&](int r, int c, bool dark) {
    rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = dark ? '1' : '0';
    function[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
  };
  // Finder patterns with their separators at three corners.
  for (const auto& [top, left] : {std::pair<int, int>{0, 0}, {0, n - 7}, {n - 7, 0}})
    for (int r = -1; r <= 7; ++r)
      for (int c = -1; c <= 7; ++c) {
        if (top + r < 0 || top + r >= n || left + c < 0 || left + c >= n) continue;
        const bool ring = (r == 0 || r == 6) && c >= 0 && c <= 6;
        const bool side = (c == 0 || c == 6) && r >= 0 && r <= 6;
        const bool centre = r >= 2 && r <= 4 && c >= 2 && c <= 4;
        set(top + r, left + c, ring || side || centre);
      }
  // Format areas, light until written.
  for (int c : {0, 1, 2, 3, 4, 5, 7, 8}) set(8, c, false);
  for (int c = n - 8; c < n; ++c) set(8, c, false);
  for (int r : {0, 1, 2, 3, 4, 5, 7}) set(r, 8, false);
  for (int r = n - 8; r < n; ++r) set(r, 8, false);
  // Timing patterns.
  for (int i = 8; i <= n - 9; ++i) {
    set(6, i, i % 2 == 0);
    set(i, 6, i % 2 == 0);
  }
  // Extension patterns: the corner, then groups of four every eight modules.
  set(n - 2, n - 2, false);
  set(n - 1, n - 2, false);
  set(n - 2, n - 1, false);
  set(n - 1, n - 1, true);
  if (version >= 2)
    for (int start = version % 2 == 0 ? 13 : 17;; start += 8) {
      bool any = false;
      for (int i = start; i < start + 4 && i < n - 8; ++i) {
        set(i, n - 1, true);
        set(i, n - 2, false);
        set(n - 1, i, true);
        set(n - 2, i, false);
        any = true;
      }
      if (!any) break;
    }

  // The codeword sequence: the data, each block's checks in block order, the
  // remainder codewords 236, 17, ...
  const uint16_t* row = QRModel1BlockTable[(version - 1) * 4 + level];
  const int blocks = row[0], total = row[1], data = row[2], remainder = row[3];
  std::vector<uint8_t> sequence(dataCodewords.begin(), dataCodewords.begin() + blocks * data);
  for (int b = 0; b < blocks; ++b) {
    std::vector<uint8_t> block(static_cast<size_t>(total));
    std::copy_n(dataCodewords.begin() + b * data, data, block.begin());
    ComputeQRBlockECC(block.data(), 1, total, data, total - data);
    sequence.insert(sequence.end(), block.begin() + data, block.end());
  }
  for (int k = 0; k < remainder; ++k) sequence.push_back(k % 2 == 0 ? 236 : 17);
  // Its bits, the first codeword's four low ones only.
  std::vector<int> bits;
  for (int b = 3; b >= 0; --b) bits.push_back((sequence[0] >> b) & 1);
  for (size_t k = 1; k < sequence.size(); ++k)
    for (int b = 7; b >= 0; --b) bits.push_back((sequence[k] >> b) & 1);

  // Placement: strips from the right edge, bottom to top, the cursor moved
  // by a phase p that starts at 3 and counts down after every module.
  size_t next = 0;
  int p = 3;
  for (int c = n - 1, startRow = n - 3; c >= 0 && next < bits.size();) {
    const bool narrow = c >= n - 3 || c <= 8;
    int r = startRow, column = c;
    while (r >= 0 && next < bits.size()) {
      if (!function[static_cast<size_t>(r)][static_cast<size_t>(column)])
        rows[static_cast<size_t>(r)][static_cast<size_t>(column)] = bits[next++] ? '1' : '0';
      if (narrow ? p % 2 == 1 : p % 4 != 0) {
        column -= 1;
      } else {
        column += narrow ? 1 : 3;
        r -= 1;
      }
      p = p == 0 ? 7 : p - 1;
    }
    c -= narrow ? 2 : 4;
    if (c == 6) c = 5;
    startRow = n - 1;
  }

  // The mask on the data modules.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      bool invert = false;
      switch (mask) {
        case 0: invert = (i + j) % 2 == 0; break;
        case 1: invert = i % 2 == 0; break;
        case 2: invert = j % 3 == 0; break;
        case 3: invert = (i + j) % 3 == 0; break;
        case 4: invert = (i / 2 + j / 3) % 2 == 0; break;
        case 5: invert = (i * j) % 2 + (i * j) % 3 == 0; break;
        case 6: invert = ((i * j) % 2 + (i * j) % 3) % 2 == 0; break;
        default: invert = ((i + j) % 2 + (i * j) % 3) % 2 == 0; break;
      }
      char& module = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (invert && !function[static_cast<size_t>(i)][static_cast<size_t>(j)]) module = module == '1' ? '0' : '1';
    }
  if (!formatted) return rows;
  // Format information: the level indicator and the mask, BCH(15,5) with
  // 0x537, then XOR 0x2825 (Model 1).
  static const int kIndicator[4] = {1, 0, 3, 2};
  const int value = (kIndicator[level] << 3) | mask;
  int remainderBits = value << 10;
  for (int b = 14; b >= 10; --b)
    if (remainderBits & (1 << b)) remainderBits ^= 0x537 << (b - 10);
  const int format = ((value << 10) | remainderBits) ^ 0x2825;
  const auto bit = [&](int k) { return (format >> k) & 1 ? '1' : '0'; };
  const int alongRow[15] = {0, 1, 2, 3, 4, 5, 7, n - 8, n - 7, n - 6, n - 5, n - 4, n - 3, n - 2, n - 1};
  for (int k = 0; k < 15; ++k) rows[8][static_cast<size_t>(alongRow[k])] = bit(14 - k);
  const int downColumn[15] = {0, 1, 2, 3, 4, 5, 7, 8, n - 7, n - 6, n - 5, n - 4, n - 3, n - 2, n - 1};
  for (int k = 0; k < 15; ++k) rows[static_cast<size_t>(downColumn[k])][8] = bit(k);
  rows[static_cast<size_t>(n - 8)][8] = '1';
  return rows;
}

TEST(QRModel1, WholeSymbolsEqualTheWrittenRulesAtEveryMaskAndTheChosenOne) {
  const std::string data = "MODEL-1 QR";  // fits every version and level
  for (int version : {1, 2, 3, 4, 7, 10, 13, 14})
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(std::to_string(version) + "-" + "LMQH"[level]);
      const int dataCount = GetQRCodewordCount(2, kQRModel1, version, level);
      std::vector<uint8_t> codewords(static_cast<size_t>(dataCount));
      ASSERT_EQ(EncodeQRAlphanumeric(kQRModel1, version, level, Bytes(data), static_cast<int>(data.size()),
                                     codewords.data(), dataCount, QRStreamHeader{}),
                0);
      QRSymbolRequest q;
      q.model = kQRModel1;
      q.version = version;
      q.level = level;
      q.mode = kQRModeAlphanumeric;
      for (int mask : {(version + level) % 8, (version + level + 5) % 8}) {
        q.mask = mask;
        QRSymbolMatrix m;
        ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes(data), static_cast<int>(data.size()), &m), 0);
        EXPECT_EQ(qrtest::Rows(m), Model1ByTheRules(version, level, mask, codewords)) << "mask " << mask;
      }
      // Chosen: the lowest penalty of the symbol masked before its format
      // information is written, the lower mask on a tie.
      q.mask = -1;
      QRSymbolMatrix chosen;
      ASSERT_EQ(BuildQRSymbolMatrix(q, Bytes(data), static_cast<int>(data.size()), &chosen), 0);
      EXPECT_EQ(qrtest::Rows(chosen), Model1ByTheRules(version, level, chosen.mask, codewords));
      const int n = chosen.size;
      int best = -1, bestScore = 0;
      for (int mask = 0; mask < 8; ++mask) {
        const std::vector<std::string> rows = Model1ByTheRules(version, level, mask, codewords, false);
        std::vector<uint8_t> modules;
        for (const std::string& r : rows)
          for (char c : r) modules.push_back(c == '1' ? kQRDark : 0);
        const int score = ScoreQRMask(modules.data(), n);
        if (best < 0 || score < bestScore) {
          best = mask;
          bestScore = score;
        }
      }
      EXPECT_EQ(chosen.mask, best);
    }
}

}  // namespace
