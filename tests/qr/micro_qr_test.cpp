// Micro QR: capacities, the version and mode choice, the bit stream, the
// placement of M1's and M3's half codeword, the masks and the format
// information.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "QRTestSupport.h"
#include "barcode/twod/encoders/MicroQR.h"

namespace {

using qrtest::Bytes;

MicroQRAnalysis Analyze(const MicroQRAnalysisSettings& s, const std::string& data) {
  MicroQRAnalysis a;
  AnalyzeMicroQRData(s, Bytes(data), static_cast<int>(data.size()), &a);
  return a;
}

TEST(MicroQR, CapacitiesAreTheStandards) {
  // ISO/IEC 18004 Table 7: numeric, alphanumeric, byte, kanji characters.
  const struct {
    int version, level, numeric, alphanumeric, byte, kanji;
  } rows[] = {
      {1, 0, 5, 0, 0, 0},     {2, 0, 10, 6, 0, 0},    {2, 1, 8, 5, 0, 0},    {3, 0, 23, 14, 9, 6},
      {3, 1, 18, 11, 7, 4},   {4, 0, 35, 21, 15, 9},  {4, 1, 30, 18, 13, 8}, {4, 2, 21, 13, 9, 5},
  };
  MicroQRAnalysisSettings s;
  for (const auto& r : rows) {
    SCOPED_TRACE("M" + std::to_string(r.version) + "-" + "LMQ"[r.level]);
    EXPECT_EQ(GetMicroQRCapacityChars(s, nullptr, 0, kQRModeNumeric, r.version, r.level), r.numeric);
    EXPECT_EQ(GetMicroQRCapacityChars(s, nullptr, 0, kQRModeAlphanumeric, r.version, r.level), r.alphanumeric);
    EXPECT_EQ(GetMicroQRCapacityChars(s, nullptr, 0, kQRModeByte, r.version, r.level), r.byte);
    // Kanji capacity is counted in bytes, so it may hold half a character more.
    EXPECT_EQ(GetMicroQRCapacityChars(s, nullptr, 0, kQRModeKanji, r.version, r.level) / 2, r.kanji);
  }
}

TEST(MicroQR, VersionAndModeFollowTheData) {
  MicroQRAnalysisSettings s;
  MicroQRAnalysis a = Analyze(s, "12345");
  EXPECT_TRUE(a.fits);
  EXPECT_EQ(a.versionInUse, 1);
  EXPECT_EQ(a.capacity, 5);  // truncate((24 - 3 - 4 - 0) x 0.3)
  a = Analyze(s, "123456");
  EXPECT_EQ(a.versionInUse, 2);
  // Alphanumeric data never take M1; byte and kanji data never M1 or M2.
  EXPECT_EQ(Analyze(s, "A").versionInUse, 2);
  EXPECT_EQ(Analyze(s, "a").versionInUse, 3);
  EXPECT_EQ(Analyze(s, "\x93\x5F").versionInUse, 3);
  // A segmentation with a letter cannot use M1 even when its estimate would fit.
  a = Analyze(s, "1A");
  EXPECT_TRUE(a.fits);
  EXPECT_EQ(a.versionInUse, 2);
  s.versionSetting = 0;
  EXPECT_FALSE(Analyze(s, "1A").fits);
  // Fixed mode and data that do not suit it never fit.
  s = MicroQRAnalysisSettings{};
  s.mode = kQRModeNumeric;
  EXPECT_FALSE(Analyze(s, "12A").fits);
  // Too much data: M4 with its capacity, not fitting; never more than the data.
  s.mode = kQRModeAutomatic;
  a = Analyze(s, std::string(70000, '9'));
  EXPECT_FALSE(a.fits);
  EXPECT_EQ(a.versionInUse, 4);
  EXPECT_FALSE(Analyze(s, "").fits);
}

// Data that exactly fill a version take it, one character more the next
// (past M4 they do not fit), in the fixed mode and the automatic mode.
TEST(MicroQR, DataThatExactlyFillAVersionTakeItAndOneMoreTakeTheNext) {
  // ISO/IEC 18004 Table 7 (Micro QR), characters: numeric, alphanumeric,
  // byte, kanji; 0 where the version has no such mode.
  const struct {
    int version, level, capacity[4];
  } rows[] = {
      {1, 0, {5, 0, 0, 0}},    {2, 0, {10, 6, 0, 0}},   {2, 1, {8, 5, 0, 0}},    {3, 0, {23, 14, 9, 6}},
      {3, 1, {18, 11, 7, 4}},  {4, 0, {35, 21, 15, 9}}, {4, 1, {30, 18, 13, 8}}, {4, 2, {21, 13, 9, 5}},
  };
  const int modes[4] = {kQRModeNumeric, kQRModeAlphanumeric, kQRModeByte, kQRModeKanji};
  for (const auto& r : rows) {
    for (int k = 0; k < 4; ++k) {
      if (r.capacity[k] == 0) continue;
      for (int extra : {0, 1}) {
        for (bool automatic : {false, true}) {
          const int length = r.capacity[k] + extra;
          SCOPED_TRACE("M" + std::to_string(r.version) + "-" + "LMQ"[r.level] + " mode " + std::to_string(modes[k]) +
                       " length " + std::to_string(length) + (automatic ? " automatic" : ""));
          MicroQRAnalysisSettings s;
          s.level = r.level;
          s.mode = automatic ? kQRModeAutomatic : modes[k];
          const MicroQRAnalysis a = Analyze(s, qrtest::CharactersOfMode(modes[k], length));
          if (extra == 0 || r.version < 4) {
            EXPECT_TRUE(a.fits);
            EXPECT_EQ(a.versionInUse, r.version + extra);
          } else {
            EXPECT_FALSE(a.fits);
            EXPECT_EQ(a.versionInUse, 4);
          }
        }
      }
    }
  }
  // Mixed data: the runs before the last cost their mode, count and data
  // bits (alphanumeric "ABC" in M3: 2 + 4 + 17), the last run takes the rest
  // (M3-L: 84 - 23 - 2 - 5 bits, 16 digits; M4-L: 128 - 25 - 3 - 6, 28).
  const struct {
    int digits;
    bool fits;
    int version, capacity;
  } mixed[] = {{16, true, 3, 19}, {17, true, 4, 31}, {28, true, 4, 31}, {29, false, 4, 31}};
  for (const auto& m : mixed) {
    SCOPED_TRACE("ABC and " + std::to_string(m.digits) + " digits");
    const MicroQRAnalysis a =
        Analyze(MicroQRAnalysisSettings{}, "ABC" + std::string(static_cast<size_t>(m.digits), '7'));
    EXPECT_EQ(a.fits, m.fits);
    EXPECT_EQ(a.versionInUse, m.version);
    EXPECT_EQ(a.capacity, m.capacity);
    EXPECT_EQ(a.chosenMode, kQRModeAutomatic);
  }
}

TEST(MicroQR, UTF8DataGoInByteModeWithoutECI) {
  MicroQRAnalysisSettings s;
  s.mode = kQRModeUtf8;
  s.versionSetting = 3;
  const std::string data = "\xE6\xBC\xA2\xE5\xAD\x97";
  const MicroQRAnalysis a = Analyze(s, data);
  EXPECT_TRUE(a.fits);
  EXPECT_EQ(a.chosenMode, kQRModeByte);
  EXPECT_EQ(a.capacity, 15);  // no bits held back for an ECI header
  uint8_t codewords[24] = {};
  ASSERT_EQ(EncodeMicroQRByte(4, 0, Bytes(data), 6, codewords, 16), 0);
  EXPECT_EQ(codewords[0] >> 3, 0b01000);  // byte mode "010", then the count 00110
  EXPECT_EQ(codewords[0] & 7, 0b110);
}

TEST(MicroQR, ALevelTheVersionLacksIsLoweredToItsHighest) {
  EXPECT_EQ(ClampMicroQRLevel(1, 2), 0);
  EXPECT_EQ(ClampMicroQRLevel(2, 2), 1);
  EXPECT_EQ(ClampMicroQRLevel(3, 2), 1);
  EXPECT_EQ(ClampMicroQRLevel(4, 2), 2);
  for (int mask = 0; mask < 4; ++mask) {
    EXPECT_EQ(GetMicroQRFormatBits(2, 2, mask), GetMicroQRFormatBits(2, 1, mask));  // M2-M, not M3-L
    EXPECT_EQ(GetMicroQRFormatBits(1, 2, mask), GetMicroQRFormatBits(1, 0, mask));
  }
  MicroQRAnalysisSettings s;
  s.level = 2;
  s.versionSetting = 1;
  const MicroQRAnalysis a = Analyze(s, "ABC");
  EXPECT_TRUE(a.fits);
  EXPECT_EQ(a.level, 1);
  MicroQRSymbolRequest q;
  q.version = 2;
  q.mode = kQRModeAlphanumeric;
  q.level = 2;
  QRSymbolMatrix withQ, withM;
  ASSERT_EQ(BuildMicroQRSymbolMatrix(q, Bytes("ABC"), 3, &withQ), 0);
  q.level = 1;
  ASSERT_EQ(BuildMicroQRSymbolMatrix(q, Bytes("ABC"), 3, &withM), 0);
  EXPECT_EQ(withQ.modules, withM.modules);
}

TEST(MicroQR, M1AndM3PlaceOnlyTheHighHalfOfTheirLastDataCodeword) {
  for (int version : {1, 3}) {
    const int n = GetMicroQRSymbolSize(version);
    const int total = GetMicroQRCodewordCount(1, version, 0), data = GetMicroQRCodewordCount(2, version, 0);
    std::vector<uint8_t> codewords(static_cast<size_t>(total), 0);
    std::vector<uint8_t> a(static_cast<size_t>(n * n), 0), b(static_cast<size_t>(n * n), 0);
    PlaceMicroQRFunctionPatterns(version, a.data());
    PlaceMicroQRFunctionPatterns(version, b.data());
    PlaceMicroQRCodewords(version, a.data(), codewords.data(), total, data);
    codewords[static_cast<size_t>(data - 1)] = 0x0F;  // only the low half set
    PlaceMicroQRCodewords(version, b.data(), codewords.data(), total, data);
    EXPECT_EQ(a, b) << "M" << version;
    codewords[static_cast<size_t>(data - 1)] = 0x80;  // the high half
    PlaceMicroQRCodewords(version, b.data(), codewords.data(), total, data);
    EXPECT_NE(a, b) << "M" << version;
    // Every data module takes a bit: 8 x total - 4 of them.
    int dataModules = 0;
    for (uint8_t m : a) dataModules += !(m & 0x80);
    EXPECT_EQ(dataModules, 8 * total - 4);
  }
  // A full M1: five digits fill it to the last bit; the pads are 0 in the half codeword.
  uint8_t codewords[5] = {};
  ASSERT_EQ(EncodeMicroQRNumeric(1, 0, Bytes("12345"), 5, codewords, 3), 0);
  EXPECT_EQ(codewords[0], 0b10100011);  // count 101, then 123 = 0001111011
  EXPECT_EQ(codewords[2] & 0x0F, 0);
  ASSERT_EQ(EncodeMicroQRNumeric(1, 0, Bytes("1"), 1, codewords, 3), 0);
  EXPECT_EQ(codewords[2], 0);  // the pad of the half codeword is 0, not 0xEC
  EXPECT_EQ(EncodeMicroQRNumeric(1, 0, Bytes("123456"), 6, codewords, 3), kResultQRDoesNotFit);
}

TEST(MicroQR, TheMasksAreFourOfQRsAndTheBestScoreWins) {
  // Micro QR masks 0 to 3 are QR masks 1, 4, 6 and 7.
  const int qrMask[4] = {1, 4, 6, 7};
  for (int mask = 0; mask < 4; ++mask)
    for (int i = 0; i < 17; ++i)
      for (int j = 0; j < 17; ++j) EXPECT_EQ(IsMicroQRMaskedModule(mask, i, j), IsQRMaskedModule(qrMask[mask], i, j));

  std::mt19937 random(5);
  int ties = 0;
  for (int round = 0; round < 300; ++round) {
    const int version = 1 + round % 4, n = GetMicroQRSymbolSize(version);
    std::vector<uint8_t> m(static_cast<size_t>(n * n), 0);
    PlaceMicroQRFunctionPatterns(version, m.data());
    for (uint8_t& b : m)
      if (!(b & 0x80)) b = static_cast<uint8_t>(random() & 1);
    int scores[4], best = 0, chosen = -1;
    for (int mask = 0; mask < 4; ++mask) {
      std::vector<uint8_t> copy = m;
      ApplyMicroQRMask(version, copy.data(), mask);
      scores[mask] = ScoreMicroQRMask(copy.data(), n);
      if (scores[mask] > scores[best]) best = mask;
    }
    ASSERT_EQ(ChooseMicroQRMask(version, m.data(), &chosen), 0);
    EXPECT_EQ(chosen, best);
    for (int mask = best + 1; mask < 4; ++mask) ties += scores[mask] == scores[best];
  }
  EXPECT_GT(ties, 0);

  // The score: 16 x min(S1, S2) + max(S1, S2).
  std::vector<uint8_t> m(11 * 11, 0);
  for (int i = 0; i < 11; ++i) m[static_cast<size_t>(i * 11 + 10)] = 1;  // right column all dark: 11
  for (int j = 0; j < 4; ++j) m[static_cast<size_t>(10 * 11 + j)] = 1;   // bottom row: 4 + the corner
  EXPECT_EQ(ScoreMicroQRMask(m.data(), 11), 16 * 5 + 11);
}

TEST(MicroQR, FormatInformationIsABCHWordXor4445) {
  EXPECT_EQ(GetMicroQRFormatBits(1, 0, 0), 0x4445);
  for (int a = 0; a < 32; ++a)
    for (int b = a + 1; b < 32; ++b) {
      // Symbol numbers 0-7 and masks 0-3 through the versions and levels that carry them.
      static const int kVersion[8] = {1, 2, 2, 3, 3, 4, 4, 4}, kLevel[8] = {0, 0, 1, 0, 1, 0, 1, 2};
      const int fa = GetMicroQRFormatBits(kVersion[a >> 2], kLevel[a >> 2], a & 3);
      const int fb = GetMicroQRFormatBits(kVersion[b >> 2], kLevel[b >> 2], b & 3);
      EXPECT_GE(__builtin_popcount(static_cast<unsigned>(fa ^ fb)), 7);
    }
}

}  // namespace
