// Code 11: the data check with its C and K characters, the length-prefixed
// form, and the elements with the two wide ratios and the gaps.
#include <string>

#include "TofSupport.h"
#include "barcode/linear/encoders/Code11.h"

namespace toftest {
namespace {

constexpr int16_t kC = static_cast<int16_t>(Code11CheckKind::kC);
constexpr int16_t kCK = static_cast<int16_t>(Code11CheckKind::kCAndK);

struct Code11Case {
  const char* what;
  std::string data;
  int16_t mode, kind;
  bool valid;
  const char* checkText;
  std::string text;
  std::string symbolData;
};

const Code11Case kCode11Cases[] = {
    {"C and K appended", "12345678", kAppend, kCK, true, "-1", "12345678-1", "12345678-1"},
    {"C appended", "12345678", kAppend, kC, true, "-", "12345678-", "12345678-"},
    {"C and K of a dash", "0123456789-", kAppend, kCK, true, "06", "0123456789-06", "0123456789-06"},
    {"other bytes stay in the text", "12a34", kNone, kC, true, "", "12a34", "1234"},
    {"C corrected before a trailing byte", "12345678X", kCorrect, kC, true, "7", "12345677X", "12345677"},
    {"C and K kept", "12345678-1", kCorrect, kCK, true, "-1", "12345678-1", "12345678-1"},
    {"C and K corrected", "12345678-2", kCorrect, kCK, true, "-1", "12345678-1", "12345678-1"},
    {"C and K corrected across a byte", "12345678-x9", kCorrect, kCK, true, "-1", "12345678-x1", "12345678-1"},
    {"C and K corrected, three bytes", "1-2", kCorrect, kCK, true, "13", "113", "113"},
    {"C and K correct needs three bytes", "12", kCorrect, kCK, false, "??", "", ""},
    {"C correct needs two bytes", "1", kCorrect, kC, false, "?", "", ""},
    {"C correct, nothing left", "1a", kCorrect, kC, false, "?", "", ""},
    {"kind 2 with a check", "1234", kAppend, 2, false, "?", "", ""},
    {"kind 2 without a check", "1234", kNone, 2, true, "", "1234", "1234"},
    {"unknown mode", "1234", 3, kC, false, "?", "", ""},
    {"nothing to encode", "abc", kNone, kC, false, "", "", ""},
    {"empty", "", kAppend, kCK, false, "??", "", ""},
    {"251 bytes", std::string(251, '1'), kAppend, kCK, true, "", "", ""},  // checked below
    {"252 bytes", std::string(252, '1'), kNone, kC, false, "", "", ""},
};

TEST(Code11Data, Cases) {
  for (const Code11Case& c : kCode11Cases) {
    SCOPED_TRACE(c.what);
    const EncodedSymbol s = EncodeCode11(c.data, c.mode, c.kind);
    EXPECT_EQ(s.valid, c.valid);
    if (c.data.size() == 251) {
      EXPECT_EQ(s.checkText.size(), 2u);
      EXPECT_EQ(s.displayText, c.data + s.checkText);
      continue;
    }
    EXPECT_EQ(s.checkText, c.checkText);
    EXPECT_EQ(s.symbolData, c.symbolData);
    EXPECT_TRUE(s.secondaryText.empty());
    if (c.valid) {
      EXPECT_EQ(s.data, c.text);
      EXPECT_EQ(s.displayText, c.text);
    }
  }
}

class Code11Globals : public GlobalsTest {};

TEST_F(Code11Globals, LengthPrefixedForm) {
  unsigned char data[256];
  char check[3] = {'x', 'x', 'x'};
  SetLengthPrefixed(data, "12345678");
  EXPECT_EQ(EncodeCode11Data(data, kAppend, kCK, check), 1);
  EXPECT_STREQ(check, "-1");
  EXPECT_EQ(LengthPrefixedText(data), "12345678-1");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->displayText), "12345678-1");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->symbolData), "12345678-1");

  SetLengthPrefixed(data, "12");
  EXPECT_EQ(EncodeCode11Data(data, kCorrect, kCK, check), 0);
  EXPECT_STREQ(check, "??");
  EXPECT_EQ(LengthPrefixedText(data), "12");
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
}

TEST(Code11Elements, RatiosAndGaps) {
  // "0" has one wide element (the first ratio), "1" two (the second, as start and stop).
  const LinearElements symbol = Code11Elements("01-9");
  EXPECT_EQ(Classes(symbol), "nnWWn" "g" "nnnnw" "g" "WnnnW" "g" "nnwnn" "g" "wnnnn" "g" "nnWWn");
  EXPECT_EQ(symbol.characterStarts, (std::vector<uint16_t>{6, 12, 18, 24}));
  // With the ratios 3.5 and 2.24 a character is 7.5 or 7.48 narrow widths.
  EXPECT_DOUBLE_EQ(TotalWidthInNarrowUnits(Code11Elements("0"), 3.5, 2.24, 1), 2 * (3 + 2 * 2.24) + 7.5 + 2);
  EXPECT_DOUBLE_EQ(TotalWidthInNarrowUnits(Code11Elements("1"), 3.5, 2.24, 1), 2 * (3 + 2 * 2.24) + 7.48 + 2);
  EXPECT_TRUE(Code11Elements("").empty());
  EXPECT_TRUE(Code11Elements("1a").empty());
}

TEST(Code11Elements, TableAsPublished) {
  const char* const kPatterns[11] = {"00001", "10001", "01001", "11000", "00101", "10100",
                                     "01100", "00011", "10010", "10000", "00100"};
  for (size_t i = 0; i < 11; ++i) {
    std::string pattern;
    for (int bit = 4; bit >= 0; --bit) pattern += (Code11Table[i] >> bit) & 1 ? '1' : '0';
    EXPECT_EQ(pattern, kPatterns[i]) << i;
  }
}

}  // namespace
}  // namespace toftest
