// Data checks of the Japan Post customer barcode and PostNet: codes, check
// characters, texts and bounds; the adapters that publish through the
// shared state.
#include <gtest/gtest.h>

#include <string>

#include "EncoderFixtures.h"
#include "barcode/postal/encoders/Postal.h"

namespace {

using vexatest::LengthPrefixedBuffer;

// ---- Japan Post

struct JapanPostCase {
  // Each name becomes the test's parameter name through CaseName, so it must be unique and made of
  // letters, digits or underscores only.
  const char* name;
  std::string data;
  bool valid;
  std::string codes;  // the 20 data codes, without the check code
  std::string check;  // check text
};
// Failure messages show only the case name, not the raw struct.
void PrintTo(const JapanPostCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const ::testing::TestParamInfo<JapanPostCase>& i) { return i.param.name; }

// Twenty pad codes, one for each data position, so that any shorter code run can be filled from
// the right.
const std::string kPad(20, 'e');  // CC4
// Tops codes up to 20 with 'e'; "b0" (2 codes) gets 18 of them. The argument must hold at most 20
// codes, or substr throws std::out_of_range.
std::string Padded(const std::string& codes) { return codes + kPad.substr(codes.size()); }

// A letter takes two codes, so "JKTUZ" fills ten places; a letter in the twentieth place keeps
// only its first code, as "LetterInTheLastPlace" shows with a single "b".
const JapanPostCase kJapanPost[] = {
    // (19 - (28 + 13 x 14) mod 19) mod 19 = 18: CC8.
    {"Digits", "1234567", true, Padded("1234567"), "CC8"},
    // 6 + 3 x 10 + 7 x 14 = 134: 18, CC8.
    {"Hyphens", "0000000-1-2-3", true, Padded("0000000a1a2a3"), "CC8"},
    // 11 + 0 + 18 x 14 = 263: 3.
    {"OneLetter", "A", true, Padded("b0"), "3"},
    {"LetterGroups", "JKTUZ", true, Padded("b9c0c9d0d5"), "4"},
    {"LetterInTheLastPlace", "1234567890123456789A", true, "1234567890123456789b", "CC3"},
    {"TwentyFiveDigits", "1234567890123456789012345", true, "12345678901234567890", "5"},
    // Bytes after the twentieth code are not looked at.
    {"TailNotLookedAt", "12345678901234567890abc", true, "12345678901234567890", "5"},
    {"CheckZero", "00000000000000000000", true, "00000000000000000000", "0"},
    {"CheckHyphen", "90000000000000000000", true, "90000000000000000000", "-"},
    {"CheckCC7", "00000000000000000002", true, "00000000000000000002", "CC7"},
    {"Longest", std::string(253, '7'), true, std::string(20, '7'), "CC2"},
    // The data must come already reduced to digits, hyphens and capital
    // letters, and anything else is refused: zint raises lower case, we do not.
    {"LowerCase", "abc", false, "", "?"},
    {"InternalCodeLetter", "12a", false, "", "?"},
    {"Space", "123 4567", false, "", "?"},
    {"FullWidthDigit", "\xEF\xBC\x91" "234567", false, "", "?"},
    {"OtherSymbol", "123/4567", false, "", "?"},
    {"Empty", "", false, "", "?"},
    {"TooLong", std::string(254, '7'), false, "", "?"},
};

class JapanPostDataCheck : public ::testing::TestWithParam<JapanPostCase> {};

TEST_P(JapanPostDataCheck, CodesAndCheck) {
  const JapanPostCase& c = GetParam();
  const EncodedSymbol s = EncodeJapanPost(c.data);
  EXPECT_EQ(s.valid, c.valid);
  // A refused input still gets a check text: "?".
  EXPECT_EQ(s.checkText, c.check);
  EXPECT_TRUE(s.secondaryText.empty());
  if (!c.valid) {
    EXPECT_TRUE(s.symbolData.empty());
    EXPECT_TRUE(s.displayText.empty());
    return;
  }
  // Twenty data codes followed by one check code.
  ASSERT_EQ(s.symbolData.size(), 21u);
  EXPECT_EQ(s.symbolData.substr(0, 20), c.codes);
  EXPECT_EQ(s.displayText, c.data);
  // The data field keeps the whole input, including any tail past the twentieth code.
  EXPECT_EQ(s.data, c.data);

  // The check code makes the sum of all 21 values a multiple of 19.
  int sum = 0;
  // For "Digits": the data codes sum to 28 and the thirteen pads to 13 x 14 = 182, giving 210. The
  // check value 18 brings the sum to 228 = 12 x 19.
  for (char code : s.symbolData) sum += JapanPostValueOfCode(static_cast<unsigned char>(code));
  EXPECT_EQ(sum % 19, 0);
  // The table entry of the check code's value supplies the printed check text, so the text and the
  // check code cannot disagree.
  EXPECT_EQ(JapanPostCharTable[JapanPostValueOfCode(static_cast<unsigned char>(s.symbolData[20]))].checkText, c.check);
}

INSTANTIATE_TEST_SUITE_P(Cases, JapanPostDataCheck, ::testing::ValuesIn(kJapanPost), CaseName);

TEST(JapanPostTable, CodesValuesAndPatterns) {
  // Every value must survive a round trip from value to code and back.
  for (int v = 0; v < kJapanPostCharCount; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(JapanPostValueOfCode(static_cast<unsigned char>(JapanPostCharTable[v].code)), v);
    const uint16_t p = JapanPostPattern(v);
    // A pattern packs three 4-bit bar kinds, with the first bar in the lowest nibble.
    for (int bar = 0; bar < 3; ++bar) EXPECT_EQ((p >> (4 * bar)) & 0xF, JapanPostCharTable[v].bars[bar]);
  }
  EXPECT_EQ(JapanPostPattern(0), 0x441);  // 1 4 4, the first bar lowest
  // Values outside 0 to kJapanPostCharCount - 1 give an empty pattern rather than reading past the
  // table.
  EXPECT_EQ(JapanPostPattern(19), 0);
  EXPECT_EQ(JapanPostPattern(-1), 0);
  // Input characters such as 'A' and '-' are not internal codes, so they have no value.
  for (unsigned char b : {'j', 'A', '-', '\0', '\xFF'}) EXPECT_EQ(JapanPostValueOfCode(b), -1) << int(b);
}

// Bars 0 and 1 start the symbol. Each of the 21 codes then takes three bars from index 2, which
// places bars 65 and 66 just after the 63 code bars.
TEST(JapanPostBars, StartCodesStop) {
  const EncodedSymbol s = EncodeJapanPost("1234567");
  const std::vector<uint8_t> bars = JapanPostBars(s.symbolData);
  ASSERT_EQ(bars.size(), static_cast<size_t>(kJapanPostBarCount));
  EXPECT_EQ(bars[0], kJapanPostLong);
  EXPECT_EQ(bars[1], kJapanPostDescender);
  EXPECT_EQ(bars[2], kJapanPostLong);  // "1": 1 1 4
  EXPECT_EQ(bars[4], kJapanPostTiming);
  EXPECT_EQ(bars[65], kJapanPostDescender);
  EXPECT_EQ(bars[66], kJapanPostLong);

  // An empty run, one code too few or too many, or any byte that is not a code yields no bars at
  // all.
  EXPECT_TRUE(JapanPostBars("").empty());
  EXPECT_TRUE(JapanPostBars(s.symbolData.substr(1)).empty());
  EXPECT_TRUE(JapanPostBars(s.symbolData + "0").empty());
  std::string bad = s.symbolData;
  bad[5] = 'j';
  EXPECT_TRUE(JapanPostBars(bad).empty());
}

// ScopedTestGlobals supplies the shared state that the adapter publishes into. The adapter returns
// 1 on success and writes the check text.
TEST(JapanPostAdapter, PublishesAndLeavesTheDataAlone) {
  vexatest::ScopedTestGlobals globals;
  const LengthPrefixedBuffer data("0000000-1-2-3");
  // Four bytes hold the longest check text, such as "CC8", plus its terminator.
  char check[4];
  ASSERT_EQ(EncodeJapanPostData(data.bytes, check), 1);
  EXPECT_STREQ(check, "CC8");
  EXPECT_EQ(data.str(), "0000000-1-2-3");
  EXPECT_EQ(LengthPrefixedBuffer::Text(globals->displayText), "0000000-1-2-3");
  // Thirteen codes, seven pads and the check code 'i' make 21 bytes.
  EXPECT_EQ(LengthPrefixedBuffer::Text(globals->symbolData), "0000000a1a2a3eeeeeeei");

  // Bad characters, empty data, and 254 or 255 bytes are all refused. Each refusal writes "?" and
  // zeroes the length byte of both published texts.
  for (const std::string& bad : {std::string("abc"), std::string(), std::string(254, '1'), std::string(255, '1')}) {
    SCOPED_TRACE(bad.size());
    const LengthPrefixedBuffer b(bad);
    EXPECT_EQ(EncodeJapanPostData(b.bytes, check), 0);
    EXPECT_STREQ(check, "?");
    EXPECT_EQ(globals->displayText[0], 0);
    EXPECT_EQ(globals->symbolData[0], 0);
  }
  EXPECT_EQ(EncodeJapanPostData(nullptr, check), 0);
}

// ---- PostNet

struct PostNetCase {
  const char* name;
  std::string data;
  bool valid;
  // Non-digit bytes are kept here and only skipped in the symbol.
  std::string text;    // the data with the check digit
  std::string symbol;  // digits and check digit
};
void PrintTo(const PostNetCase& c, std::ostream* os) { *os << c.name; }
std::string PostNetName(const ::testing::TestParamInfo<PostNetCase>& i) { return i.param.name; }

// Only 5, 9 or 11 digits are taken. For "Eleven" the digits sum to 46, so the check digit is 10 -
// 6 = 4; a sum of 10 gives 0. At most 253 bytes of data are accepted.
const PostNetCase kPostNet[] = {
    // 15 mod 10 = 5, 10 - 5 = 5.
    {"Five", "12345", true, "123455", "123455"},
    {"NineWithHyphen", "12345-6789", true, "12345-67895", "1234567895"},
    {"Eleven", "12345678901", true, "123456789014", "123456789014"},
    {"SumMultipleOfTen", "55000", true, "550000", "550000"},
    {"OtherBytesSkipped", "ZIP 12345", true, "ZIP 123455", "123455"},
    {"LongestData", std::string(248, ' ') + "12345", true, std::string(248, ' ') + "123455", "123455"},
    {"FourBytes", "1234", false, "", ""},
    {"FiveBytesFewDigits", "1-2-3", false, "", ""},
    {"SixDigits", "123456", false, "", ""},
    {"TenDigits", "1234567890", false, "", ""},
    {"TwelveDigits", "123456789012", false, "", ""},
    {"Empty", "", false, "", ""},
    {"TooLong", std::string(249, ' ') + "12345", false, "", ""},
};

class PostNetDataCheck : public ::testing::TestWithParam<PostNetCase> {};

TEST_P(PostNetDataCheck, CheckDigitAndTexts) {
  const PostNetCase& c = GetParam();
  const EncodedSymbol s = EncodePostNet(c.data);
  EXPECT_EQ(s.valid, c.valid);
  EXPECT_EQ(s.displayText, c.text);
  EXPECT_EQ(s.symbolData, c.symbol);
  // The check text is the last symbol digit, or "?" on failure.
  EXPECT_EQ(s.checkText, c.valid ? c.symbol.substr(c.symbol.size() - 1) : "?");
  if (c.valid) {
    EXPECT_EQ(s.data, c.text);
    // Five bars per digit, plus one full frame bar at each end.
    EXPECT_EQ(PostNetBars(s.symbolData).size(), 5 * c.symbol.size() + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PostNetDataCheck, ::testing::ValuesIn(kPostNet), PostNetName);

// Each digit's pattern is five bits with exactly two of them set.
TEST(PostNetTable, TwoFullBarsOfFive) {
  for (int d = 0; d < 10; ++d) {
    EXPECT_EQ(__builtin_popcount(PostNetPatternTable[d]), 2) << d;
    EXPECT_LT(PostNetPatternTable[d], 32) << d;
  }
  // The first bar is the highest bit: 0 is 11000, 1 is 00011.
  EXPECT_EQ(PostNetBars("0"), (std::vector<uint8_t>{1, 1, 1, 0, 0, 0, 1}));
  // Digit 1 reads as 00011, placed between the two full frame bars.
  EXPECT_EQ(PostNetBars("1"), (std::vector<uint8_t>{1, 0, 0, 0, 1, 1, 1}));
  // An empty string or a non-digit character gives no bars.
  EXPECT_TRUE(PostNetBars("").empty());
  EXPECT_TRUE(PostNetBars("12a").empty());
}

// Unlike the Japan Post adapter, this one writes the check digit into the caller's length-prefixed
// buffer.
TEST(PostNetAdapter, AppendsTheCheckDigitToTheData) {
  vexatest::ScopedTestGlobals globals;
  LengthPrefixedBuffer data("12345");
  // One digit plus the terminator, or "?" plus the terminator.
  char check[2];
  ASSERT_EQ(EncodePostNetData(data.bytes, check), 1);
  EXPECT_STREQ(check, "5");
  EXPECT_EQ(data.str(), "123455");
  EXPECT_EQ(LengthPrefixedBuffer::Text(globals->displayText), "123455");
  EXPECT_EQ(LengthPrefixedBuffer::Text(globals->symbolData), "123455");

  // 253 bytes take the check digit; 254 and 255 are refused untouched.
  LengthPrefixedBuffer longest(std::string(248, '-') + "12345");
  // The 253 data bytes become 254. Because bytes[0] holds the length, the check digit lands at
  // index 254.
  ASSERT_EQ(EncodePostNetData(longest.bytes, check), 1);
  EXPECT_EQ(longest.bytes[0], 254);
  EXPECT_EQ(longest.bytes[254], '5');
  for (size_t size : {254u, 255u}) {
    // Hyphens pad the data to exactly size bytes. On refusal the length byte stays at size and the
    // published texts are emptied.
    LengthPrefixedBuffer full(std::string(size - 5, '-') + "12345");
    EXPECT_EQ(EncodePostNetData(full.bytes, check), 0);
    EXPECT_STREQ(check, "?");
    EXPECT_EQ(full.bytes[0], size);
    EXPECT_EQ(globals->symbolData[0], 0);
    EXPECT_EQ(globals->displayText[0], 0);
  }
  // A null buffer is refused with 0.
  EXPECT_EQ(EncodePostNetData(nullptr, check), 0);
}

}  // namespace
