// QR bit streams: the mode writers, the headers, terminator and padding,
// Model 1 packing, the segmentation of mixed data and its estimate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRTestSupport.h"
#include "barcode/twod/encoders/QRBitStream.h"
#include "barcode/twod/encoders/QRTables.h"

namespace {

using qrtest::Bytes;

std::string Bits(const std::vector<uint8_t>& codewords) {
  std::string s;
  for (uint8_t c : codewords)
    for (int b = 7; b >= 0; --b) s.push_back((c >> b) & 1 ? '1' : '0');
  return s;
}

// The modes SegmentQRData gives, one letter per byte: N, A, B, K.
std::string Segments(const std::string& data, int version) {
  std::vector<uint8_t> modes(data.size());
  SegmentQRData(Bytes(data), modes.data(), static_cast<int>(data.size()), version);
  std::string s;
  for (uint8_t m : modes) s.push_back("NABK"[m]);
  return s;
}

TEST(QRBitStream, ModeWritersGiveTheStandardsBits) {
  BitBuffer bits(1000);
  ASSERT_EQ(AppendQRNumericBits(Bytes("12345678"), bits, 8), 1);
  EXPECT_EQ(bits.ToString(), "0001111011" "0111001000" "1001110");  // 123, 456, 78
  bits.Reset(1000);
  ASSERT_EQ(AppendQRNumericBits(Bytes("0"), bits, 1), 1);
  EXPECT_EQ(bits.ToString(), "0000");
  bits.Reset(1000);
  ASSERT_EQ(AppendQRAlphanumericBits(Bytes("AC-42"), bits, 5), 1);
  EXPECT_EQ(bits.ToString(), "00111001110" "11100111001" "000010");  // 462, 1849, "2"
  bits.Reset(1000);
  ASSERT_EQ(AppendQRKanjiBits(Bytes("\x93\x5F\xE4\xAA"), bits, 4), 1);  // ISO examples: 0x935F, 0xE4AA
  EXPECT_EQ(bits.ToString(), "0110110011111" "1101010101010");
  bits.Reset(1000);
  const std::string nulAndFF("\x00\xFF", 2);
  ASSERT_EQ(AppendQRByteBits(Bytes(nulAndFF), bits, 2), 1);
  EXPECT_EQ(bits.ToString(), "0000000011111111");

  // Data outside the mode writes nothing.
  bits.Reset(1000);
  EXPECT_EQ(AppendQRNumericBits(Bytes("12a"), bits, 3), 0);
  EXPECT_EQ(AppendQRAlphanumericBits(Bytes("ab"), bits, 2), 0);
  EXPECT_EQ(AppendQRKanjiBits(Bytes("\xF0\x40"), bits, 2), 0);  // Shift-JIS, but outside the kanji ranges
  EXPECT_EQ(AppendQRKanjiBits(Bytes("\x93"), bits, 1), 0);
  EXPECT_EQ(bits.size(), 0u);
}

TEST(QRBitStream, WritersNeverPassTheirBuffer) {
  BitBuffer bits(16);
  EXPECT_EQ(AppendQRNumericBits(Bytes("123456"), bits, 6), 0);  // 20 bits
  EXPECT_EQ(AppendQRByteBits(Bytes("abc"), bits, 3), 0);         // 24 bits
  EXPECT_EQ(AppendQRStructuredAppendHeader(bits, 0x12, 0), 0);   // 20 bits
  EXPECT_EQ(bits.size(), 0u);
  EXPECT_EQ(AppendQRByteBits(Bytes("ab"), bits, 2), 1);
  EXPECT_FALSE(bits.Append(1, 1));
  EXPECT_EQ(bits.size(), 16u);
  // A whole encoder with too much data reports it and writes no codeword past its count.
  std::vector<uint8_t> codewords(20, 0xAA);
  const std::string digits(42, '7');  // 1-L holds 41
  EXPECT_EQ(EncodeQRNumeric(kQRModel2, 1, 0, Bytes(digits), 42, codewords.data(), 19, QRStreamHeader{}),
            kResultQRDoesNotFit);
  EXPECT_EQ(codewords[19], 0xAA);
  EXPECT_EQ(EncodeQRNumeric(kQRModel2, 1, 0, Bytes(digits), 41, codewords.data(), 19, QRStreamHeader{}), 0);
  EXPECT_EQ(codewords[19], 0xAA);
  // A codeword count that is not the symbol's is refused.
  EXPECT_EQ(EncodeQRNumeric(kQRModel2, 1, 0, Bytes("1"), 1, codewords.data(), 20, QRStreamHeader{}),
            kResultQRDoesNotFit);
}

TEST(QRBitStream, HeadersComeFirstInTheirOrder) {
  std::vector<uint8_t> codewords(16);
  QRStreamHeader header;
  header.structuredAppend = 0x12;  // second symbol of three
  header.parity = 0xA5;
  header.fnc1First = true;
  ASSERT_EQ(EncodeQRByte(kQRModel2, 1, 1, Bytes("a"), 1, codewords.data(), 16, header, kQRUtf8ECI), 0);
  EXPECT_EQ(Bits(codewords).substr(0, 4 + 8 + 8 + 4 + 8 + 4 + 4 + 8 + 8),
            "0011" "00010010" "10100101"  // structured append, header 0x12, parity
            "0111" "00011010"             // ECI 26
            "0101"                        // FNC1 in first position
            "0100" "00000001" "01100001");  // byte mode, count 1, "a"

  BitBuffer bits(64);
  ASSERT_EQ(AppendQRECIHeader(bits, 127), 1);
  EXPECT_EQ(bits.ToString(), "0111" "01111111");
  bits.Reset(64);
  ASSERT_EQ(AppendQRECIHeader(bits, 128), 1);
  EXPECT_EQ(bits.ToString(), "0111" "1000000010000000");
  bits.Reset(64);
  ASSERT_EQ(AppendQRECIHeader(bits, 999999), 1);
  EXPECT_EQ(bits.ToString(), "0111" "110" "011110100001000111111");
  EXPECT_EQ(AppendQRECIHeader(bits, 1000000), 0);
  // Model 1 has no ECI.
  EXPECT_EQ(EncodeQRByte(kQRModel1, 1, 1, Bytes("a"), 1, codewords.data(), 16, QRStreamHeader{}, kQRUtf8ECI),
            kResultQRDoesNotFit);
}

TEST(QRBitStream, TerminatorPaddingAndPadCodewords) {
  std::vector<uint8_t> codewords(19);
  ASSERT_EQ(EncodeQRNumeric(kQRModel2, 1, 0, Bytes("12345678"), 8, codewords.data(), 19, QRStreamHeader{}), 0);
  EXPECT_EQ(Bits(codewords).substr(0, 48), "0001" "0000001000" "0001111011" "0111001000" "1001110" "0000" "000");
  EXPECT_EQ(codewords[6], 0xEC);
  EXPECT_EQ(codewords[7], 0x11);
  EXPECT_EQ(codewords[18], 0xEC);

  // Two bits of room: the terminator is cut to them.
  BitBuffer bits(8 * 19);
  ASSERT_TRUE(bits.Append(0x3FFFFFFF, 30));
  ASSERT_TRUE(bits.AppendZeros(8 * 19 - 32));
  ASSERT_EQ(AppendQRTerminator(bits, kQRModel2, 1, 0), 0);
  EXPECT_EQ(bits.size(), 8u * 19);
  // Model 1: the terminator pads to four bits past a codeword boundary.
  BitBuffer model1(8 * 19 - 4);
  ASSERT_TRUE(model1.Append(1, 6));
  ASSERT_EQ(AppendQRTerminator(model1, kQRModel1, 1, 0), 0);
  EXPECT_EQ(model1.size(), 12u);
}

TEST(QRBitStream, Model1PacksItsFirstFourBitsIntoTheFirstCodeword) {
  BitBuffer bits(8 * 19 - 4);
  ASSERT_TRUE(bits.Append(0xB, 4));
  ASSERT_TRUE(bits.Append(0x5A, 8));
  ASSERT_TRUE(bits.Append(0xC3, 8));
  std::vector<uint8_t> codewords(19);
  ASSERT_EQ(PackQRCodewords(bits, codewords.data(), kQRModel1, 19), 0);
  EXPECT_EQ(codewords[0], 0x0B);
  EXPECT_EQ(codewords[1], 0x5A);
  EXPECT_EQ(codewords[2], 0xC3);
  EXPECT_EQ(codewords[3], 0xEC);
  EXPECT_EQ(codewords[4], 0x11);
  ASSERT_TRUE(bits.Append(1, 1));  // 4 + 8k + 1 bits cannot be packed
  EXPECT_EQ(PackQRCodewords(bits, codewords.data(), kQRModel1, 19), kResultQRDoesNotFit);
}

TEST(QRBitStream, SegmentationFollowsTheThresholdsOfTheVersionGroup) {
  const struct {
    std::string data;
    int version;
    std::string modes;
  } cases[] = {
      {"ABC1234567", 1, "AAAAAAAAAA"},         // 7 final digits stay alphanumeric
      {"ABC12345678", 1, "AAANNNNNNNN"},       // 8 become numeric
      {"ABC12345678", 10, "AAANNNNNNNN"},
      {"ABC12345678", 27, "AAAAAAAAAAA"},      // 9 needed from version 27
      {"abc123456XYZ", 1, "BBBNNNNNNAAA"},     // six digits leave byte mode at the sixth
      {"abc12345XYZ", 1, "BBBBBBBBBBB"},       // five do not; letters stay in byte mode
      {"abcABCDEFGHIJK", 1, "BBBAAAAAAAAAAA"},  // eleven letters leave byte mode
      {"123456A", 1, "AAAAAAA"},               // fewer than 7 digits before a letter: alphanumeric
      {"1234567A", 1, "NNNNNNNA"},
      {"123a", 1, "BBBB"},                     // fewer than 4 digits before a byte
      {"1234a", 1, "NNNNB"},
      {"ABCDEa", 1, "BBBBBB"},                 // fewer than 6 letters before a byte
      {"ABCDEFa", 1, "AAAAAAB"},
      {"\x82\xA0" "A1", 1, "KKAA"},            // a kanji pair; a digit after a letter stays alphanumeric
      {"\xF0\x40" "AB", 1, "BBBB"},            // a Shift-JIS pair outside the kanji ranges: both byte
      {"x\x82\xA0", 1, "BKK"},
  };
  for (const auto& c : cases) EXPECT_EQ(Segments(c.data, c.version), c.modes) << c.data << " v" << c.version;
}

TEST(QRBitStream, TheEstimateCountsTheRunsBeforeTheLast) {
  QRSegmentEstimate e;
  ASSERT_EQ(EstimateQRSegmentBits(kQRModel2, Bytes("ABC12345678"), 11, 1, &e), 0);
  EXPECT_EQ(e.lastMode, kQRModeNumeric);
  EXPECT_EQ(e.lastStart, 3);
  EXPECT_EQ(e.bitsBefore, 4 + 9 + 11 + 6);  // alphanumeric "ABC"
  ASSERT_EQ(EstimateQRSegmentBits(kQRModel1, Bytes("ABC12345678"), 11, 1, &e), 0);
  EXPECT_EQ(e.bitsBefore, 4 + 9 + 11 + 6 + 4);  // Model 1's four bits, once
  ASSERT_EQ(EstimateQRSegmentBits(kQRModel1, Bytes("7"), 1, 1, &e), 0);
  EXPECT_EQ(e.lastStart, 0);
  EXPECT_EQ(e.bitsBefore, 0);
  ASSERT_EQ(EstimateMicroQRSegmentBits(Bytes("abc123456XYZ"), 12, 4, &e), 0);
  EXPECT_EQ(e.lastMode, kQRModeAlphanumeric);
  EXPECT_EQ(e.lastStart, 9);
  EXPECT_EQ(e.bitsBefore, (3 + 5 + 24) + (3 + 6 + 20));  // byte "abc", numeric "123456"
}

TEST(QRBitStream, MixedDataGetOneSegmentPerRun) {
  std::vector<uint8_t> codewords(16);
  ASSERT_EQ(EncodeQRMixed(kQRModel2, 1, 1, Bytes("abc123456XYZ"), 12, codewords.data(), 16, QRStreamHeader{}), 0);
  const std::string expected = "0100" "00000011" "01100001" "01100010" "01100011"  // byte "abc"
                               "0001" "0000000110" "0001111011" "0111001000"       // numeric "123456"
                               "0010" "000000011" "10111101111" "100011";          // alphanumeric "XYZ"
  EXPECT_EQ(Bits(codewords).substr(0, expected.size()), expected);
  EXPECT_EQ(GetQRStreamBits(kQRModeMixed, kQRModel2, 1, Bytes("abc123456XYZ"), 12, QRStreamHeader{}, kQRNoECI),
            static_cast<int>(expected.size()));
  // In a GS1 symbol "%" counts twice in an alphanumeric segment.
  QRStreamHeader gs1;
  gs1.fnc1First = true;
  EXPECT_EQ(GetQRStreamBits(kQRModeAlphanumeric, kQRModel2, 1, Bytes("A%B"), 3, gs1, kQRNoECI), 4 + 4 + 9 + 22);
  ASSERT_EQ(EncodeQRAlphanumeric(kQRModel2, 1, 1, Bytes("A%B"), 3, codewords.data(), 16, gs1), 0);
  EXPECT_EQ(Bits(codewords).substr(0, 39), "0101" "0010" "000000100" "00111101000" "11010111001");  // A%, %B
}

}  // namespace
