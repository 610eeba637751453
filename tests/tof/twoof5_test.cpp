// The data checks of Interleaved, Code, Matrix and NEC 2 of 5 and MSI, their
// length-prefixed forms, and the element sequences the builders draw.
#include <algorithm>
#include <string>

#include "TofSupport.h"
#include "barcode/linear/encoders/TwoOfFive.h"

namespace toftest {
namespace {

enum class Check { kInterleaved, kNumeric, kMSI };

EncodedSymbol RunCheck(Check check, const std::string& data, int16_t mode, int16_t kind) {
  switch (check) {
    case Check::kInterleaved: return EncodeInterleaved2of5(data, mode, kind);
    case Check::kNumeric: return EncodeNumeric2of5(data, mode, kind);
    case Check::kMSI: return EncodeMSIPlessey(data, mode, kind);
  }
  return {};
}

constexpr int16_t kW31 = static_cast<int16_t>(NumericCheckKind::kMod10W31);
constexpr int16_t kW27 = static_cast<int16_t>(NumericCheckKind::kMod11W27);

struct DataCase {
  const char* what;
  Check check;
  std::string data;
  int16_t mode, kind;
  bool valid;
  const char* checkText;
  std::string text;        // data and displayText when valid
  std::string symbolData;  // empty when invalid
};

const DataCase kDataCases[] = {
    {"I25 append pads to pairs", Check::kInterleaved, "12345678", kAppend, kW31, true, "4", "0123456784", "0123456784"},
    {"I25 none, even", Check::kInterleaved, "12345678", kNone, kW31, true, "", "12345678", "12345678"},
    {"I25 none, odd", Check::kInterleaved, "1234567", kNone, kW31, true, "", "01234567", "01234567"},
    {"I25 append, odd needs no pad", Check::kInterleaved, "1234567", kAppend, kW31, true, "0", "12345670", "12345670"},
    {"I25 pad goes before a non-digit", Check::kInterleaved, "a1", kNone, kW31, true, "", "0a1", "01"},
    {"I25 non-digits stay in the text", Check::kInterleaved, "12-34", kNone, kW31, true, "", "12-34", "1234"},
    {"I25 correct, pad and overwrite", Check::kInterleaved, "123456789", kCorrect, kW31, true, "4", "0123456784",
     "0123456784"},
    {"I25 correct, non-digit after the check", Check::kInterleaved, "12345679-", kCorrect, kW31, true, "0",
     "12345670-", "12345670"},
    {"I25 correct needs two bytes", Check::kInterleaved, "1", kCorrect, kW31, false, "?", "", ""},
    {"I25 correct needs two digits", Check::kInterleaved, "1a", kCorrect, kW31, false, "?", "", ""},
    // "40" pads to "040": modulus 11 remainder 1.
    {"I25 mod 11 remainder 1", Check::kInterleaved, "40", kAppend, kW27, false, "?", "", ""},
    {"I25 unknown kind with a check", Check::kInterleaved, "1234", kAppend, 10, false, "?", "", ""},
    {"I25 unknown kind without a check", Check::kInterleaved, "1234", kNone, 10, true, "", "1234", "1234"},
    {"I25 unknown mode", Check::kInterleaved, "1234", 3, kW31, false, "?", "", ""},
    {"I25 no digit", Check::kInterleaved, "abc", kNone, kW31, false, "", "", ""},
    {"I25 empty", Check::kInterleaved, "", kAppend, kW31, false, "?", "", ""},
    {"I25 251 bytes", Check::kInterleaved, std::string(251, '1'), kAppend, kW31, true, "7",
     std::string(251, '1') + "7", std::string(251, '1') + "7"},
    {"I25 252 bytes", Check::kInterleaved, std::string(252, '1'), kNone, kW31, false, "", "", ""},

    {"C25 non-digits stay in the text", Check::kNumeric, "12-34", kNone, kW31, true, "", "12-34", "1234"},
    {"C25 odd count, no pad", Check::kNumeric, "1234567", kNone, kW31, true, "", "1234567", "1234567"},
    {"C25 correct keeps a right check", Check::kNumeric, "123456784", kCorrect, kW31, true, "4", "123456784",
     "123456784"},
    {"C25 correct mends a wrong check", Check::kNumeric, "123456789", kCorrect, kW31, true, "4", "123456784",
     "123456784"},
    {"C25 correct passes a trailing non-digit", Check::kNumeric, "123456789x", kCorrect, kW31, true, "4",
     "123456784x", "123456784"},
    {"C25 mod 11 remainder 1", Check::kNumeric, "40", kAppend, kW27, false, "?", "", ""},
    {"C25 one digit with a check", Check::kNumeric, "5", kAppend, kW31, true, "5", "55", "55"},

    {"MSI mod 10", Check::kMSI, "12345678", kAppend, 0, true, "2", "123456782", "123456782"},
    {"MSI mod 10 twice", Check::kMSI, "12345678", kAppend, 1, true, "22", "1234567822", "1234567822"},
    {"MSI mod 11", Check::kMSI, "12345678", kAppend, 2, true, "5", "123456785", "123456785"},
    {"MSI mod 11 and 10", Check::kMSI, "12345678", kAppend, 3, true, "55", "1234567855", "1234567855"},
    {"MSI none", Check::kMSI, "12a34", kNone, 1, true, "", "12a34", "1234"},
    {"MSI correct, two digits from 1234", Check::kMSI, "1234", kCorrect, 1, true, "55", "1255", "1255"},
    {"MSI correct, one digit from 1234", Check::kMSI, "1234", kCorrect, 0, true, "0", "1230", "1230"},
    // "12a3" keeps "1": mod 11 gives 9, mod 10 over "19" gives 0; both walk back over the 'a'.
    {"MSI correct over a non-digit", Check::kMSI, "12a3", kCorrect, 3, true, "90", "19a0", "190"},
    {"MSI correct, nothing left", Check::kMSI, "12", kCorrect, 1, false, "??", "", ""},
    {"MSI correct, one byte", Check::kMSI, "1", kCorrect, 0, false, "?", "", ""},
    {"MSI mod 11 remainder 1", Check::kMSI, "40", kAppend, 2, false, "?", "", ""},
    {"MSI mod 11 remainder 1, two digits", Check::kMSI, "40", kAppend, 3, false, "??", "", ""},
    {"MSI unknown kind", Check::kMSI, "1234", kAppend, 4, false, "?", "", ""},
    {"MSI unknown kind without a check", Check::kMSI, "1234", kNone, 4, true, "", "1234", "1234"},
    {"MSI unknown mode", Check::kMSI, "1234", -1, 0, false, "?", "", ""},
    {"C25 unknown mode", Check::kNumeric, "1234", 5, kW31, false, "?", "", ""},
    {"MSI empty", Check::kMSI, "", kNone, 0, false, "", "", ""},
    {"MSI 252 bytes", Check::kMSI, std::string(252, '1'), kAppend, 0, false, "?", "", ""},
};

TEST(TwoOfFiveData, Cases) {
  for (const DataCase& c : kDataCases) {
    SCOPED_TRACE(c.what);
    const EncodedSymbol s = RunCheck(c.check, c.data, c.mode, c.kind);
    EXPECT_EQ(s.valid, c.valid);
    EXPECT_EQ(s.checkText, c.checkText);
    EXPECT_EQ(s.symbolData, c.symbolData);
    EXPECT_TRUE(s.secondaryText.empty());
    if (c.valid) {
      EXPECT_EQ(s.data, c.text);
      EXPECT_EQ(s.displayText, c.text);
    }
  }
}

// The worked example's check digit of every kind, through the data checks of
// Code 2 of 5 (appended) and Interleaved 2 of 5 (after the padding zero,
// which changes no kind's result).
TEST(TwoOfFiveData, EveryKindThroughTheDataChecks) {
  const char kExpected[] = "2445102500";
  for (int16_t kind = 0; kind < 10; ++kind) {
    SCOPED_TRACE(kind);
    const std::string check(1, kExpected[kind]);
    const EncodedSymbol numeric = EncodeNumeric2of5("12345678", kAppend, kind);
    EXPECT_EQ(numeric.checkText, check);
    EXPECT_EQ(numeric.symbolData, "12345678" + check);
    const EncodedSymbol interleaved = EncodeInterleaved2of5("12345678", kAppend, kind);
    EXPECT_EQ(interleaved.checkText, check);
    EXPECT_EQ(interleaved.symbolData, "012345678" + check);
  }
}

// The length-prefixed forms: the working copy takes the checked data, the
// globals the texts; stale outputs never survive, a failure leaves the copy.
class TwoOfFiveGlobals : public GlobalsTest {};

TEST_F(TwoOfFiveGlobals, ValidDataFillsCopyAndGlobals) {
  SetLengthPrefixed(gVexaGlobals->secondaryText, "stale");
  unsigned char data[256];
  SetLengthPrefixed(data, "12345678");
  char check[3] = {'x', 'x', 'x'};
  EXPECT_EQ(EncodeInterleaved2of5Data(data, kAppend, kW31, check), 1);
  EXPECT_STREQ(check, "4");
  EXPECT_EQ(LengthPrefixedText(data), "0123456784");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->displayText), "0123456784");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->symbolData), "0123456784");
  EXPECT_EQ(gVexaGlobals->secondaryText[0], 0);

  SetLengthPrefixed(data, "1234");
  EXPECT_EQ(EncodeMSIPlesseyData(data, kCorrect, 1, check), 1);
  EXPECT_STREQ(check, "55");
  EXPECT_EQ(LengthPrefixedText(data), "1255");

  SetLengthPrefixed(data, "12-34");
  EXPECT_EQ(EncodeNumeric2of5Data(data, kNone, kW31, check), 1);
  EXPECT_STREQ(check, "");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->displayText), "12-34");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->symbolData), "1234");
}

TEST_F(TwoOfFiveGlobals, InvalidDataEmptiesTheOutputsAndKeepsTheCopy) {
  unsigned char data[256];
  char check[3];
  SetLengthPrefixed(gVexaGlobals->displayText, "stale");
  SetLengthPrefixed(gVexaGlobals->secondaryText, "stale");
  SetLengthPrefixed(gVexaGlobals->symbolData, "123");
  SetLengthPrefixed(data, "12");
  EXPECT_EQ(EncodeMSIPlesseyData(data, kCorrect, 3, check), 0);
  EXPECT_STREQ(check, "??");
  EXPECT_EQ(LengthPrefixedText(data), "12");
  EXPECT_EQ(gVexaGlobals->displayText[0], 0);
  EXPECT_EQ(gVexaGlobals->secondaryText[0], 0);
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);

  SetLengthPrefixed(data, "40");
  EXPECT_EQ(EncodeInterleaved2of5Data(data, kAppend, kW27, check), 0);
  EXPECT_STREQ(check, "?");
  EXPECT_EQ(LengthPrefixedText(data), "40");
}

// The longest data takes a padding zero and its check digit within 255 bytes.
TEST_F(TwoOfFiveGlobals, LongestDataFitsWithPadAndCheck) {
  unsigned char data[256];
  char check[3];
  const std::string digits(250, '7');
  SetLengthPrefixed(data, digits + "x");
  EXPECT_EQ(EncodeInterleaved2of5Data(data, kAppend, kW31, check), 1);
  EXPECT_EQ(data[0], 253);
  EXPECT_EQ(gVexaGlobals->symbolData[0], 252);
  EXPECT_EQ(LengthPrefixedText(data).substr(0, 2), "07");

  SetLengthPrefixed(data, std::string(251, '1'));
  EXPECT_EQ(EncodeMSIPlesseyData(data, kAppend, 1, check), 1);
  EXPECT_EQ(data[0], 253);
}

// Element sequences as the builders' table gives them, one digit or pair each.
struct ElementCase {
  const char* what;
  LinearElements (*elements)(std::string_view);
  const char* digits;
  std::string classes;
  std::vector<uint16_t> characterStarts;
};

const ElementCase kElementCases[] = {
    // Start nnnn; the pair 1 (10001, bars) and 2 (01001, spaces); stop wnn.
    {"I25", Interleaved2of5Elements, "12", "nnnn" "wnnwnnnnww" "wnn", {4}},
    {"I25 two pairs", Interleaved2of5Elements, "0000", "nnnn" "nnnnwwwwnn" "nnnnwwwwnn" "wnn", {4, 14}},
    {"C25", Code2of5Elements, "1", "wgwgng" "wgngngngwg" "wgngw", {6}},
    {"Matrix", Matrix2of5Elements, "1", "wnnnn" "g" "wnnnw" "g" "wnnnn", {6}},
    {"Matrix two digits", Matrix2of5Elements, "03", "wnnnn" "g" "nnwwn" "g" "wwnnn" "g" "wnnnn", {6, 12}},
    {"NEC", NEC2of5Elements, "1", "wnw" "g" "nnnww" "g" "nww", {4}},
    {"NEC 0", NEC2of5Elements, "0", "wnw" "g" "wwnnn" "g" "nww", {4}},
    // MSI: 1 = 0001, 9 = 1001; bit 1 a wide bar and narrow space, bit 0 the reverse.
    {"MSI", MSIPlesseyElements, "19", "wn" "nwnwnwwn" "wnnwnwwn" "nwn", {2, 10}},
    {"ITF-6", ITFElements, "123457", "nnnn" "wnnwnnnnww" "wnwnnwnnnw" "wnnnwnnwnw" "wnn", {4, 14, 24}},
};

TEST(TwoOfFiveElements, SequencesOfEachKind) {
  for (const ElementCase& c : kElementCases) {
    SCOPED_TRACE(c.what);
    const LinearElements symbol = c.elements(c.digits);
    EXPECT_EQ(Classes(symbol), c.classes);
    EXPECT_EQ(symbol.characterStarts, c.characterStarts);
  }
}

TEST(TwoOfFiveElements, UndrawableDataGivesNothing) {
  for (auto elements : {Interleaved2of5Elements, Code2of5Elements, Matrix2of5Elements, NEC2of5Elements,
                        MSIPlesseyElements, ITFElements}) {
    EXPECT_TRUE(elements("").empty());
    EXPECT_TRUE(elements("12a4").empty());
    EXPECT_TRUE(elements("12 4").empty());
  }
  EXPECT_TRUE(Interleaved2of5Elements("123").empty());
  EXPECT_TRUE(ITFElements("12345678").empty());
  EXPECT_FALSE(ITFElements("1234567890123456").empty());
}

// The common and the NEC 2 of 5 tables, as the published tables list them.
TEST(TwoOfFiveElements, DigitTables) {
  const char* const kCommon[10] = {"00110", "10001", "01001", "11000", "00101",
                                   "10100", "01100", "00011", "10010", "01010"};
  const char* const kNec[10] = {"11000", "00011", "00101", "00110", "01001",
                                "01010", "01100", "10001", "10010", "10100"};
  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE(d);
    std::string common, nec;
    for (int bit = 4; bit >= 0; --bit) {
      common += (ITFDigitPatterns[static_cast<size_t>(d)] >> bit) & 1 ? '1' : '0';
      nec += (NEC2of5Patterns[static_cast<size_t>(d)] >> bit) & 1 ? '1' : '0';
    }
    EXPECT_EQ(common, kCommon[d]);
    EXPECT_EQ(nec, kNec[d]);
  }
}

// NEC 2 of 5 has no reference encoder: its invariants over every digit.
TEST(TwoOfFiveElements, NecInvariants) {
  const std::string digits = "0123456789";
  const LinearElements symbol = NEC2of5Elements(digits);
  const std::string classes = Classes(symbol);
  ASSERT_EQ(classes.size(), 3 + 1 + 6 * digits.size() + 3);
  EXPECT_EQ(symbol.BarCount(), 2 + 3 * digits.size() + 2);
  EXPECT_EQ(classes.substr(0, 4), "wnwg");
  EXPECT_EQ(classes.substr(classes.size() - 3), "nww");
  ASSERT_EQ(symbol.characterStarts.size(), digits.size());
  for (size_t i = 0; i < digits.size(); ++i) {
    SCOPED_TRACE(digits[i]);
    const std::string c = classes.substr(symbol.characterStarts[i], 6);
    EXPECT_EQ(std::count(c.begin(), c.end(), 'w'), 2);  // two wide of five
    EXPECT_EQ(c.back(), 'g');
  }
  // Every digit its own pattern.
  for (size_t i = 0; i < digits.size(); ++i)
    for (size_t j = i + 1; j < digits.size(); ++j)
      EXPECT_NE(classes.substr(symbol.characterStarts[i], 5), classes.substr(symbol.characterStarts[j], 5));
  // With a check digit: "12345678" and its modulus 10 (3,1) digit 4.
  const EncodedSymbol checked = EncodeNumeric2of5("12345678", kAppend, kW31);
  EXPECT_EQ(Classes(NEC2of5Elements(checked.symbolData)).substr(4 + 6 * 8, 6), "nwnnwg");  // NEC 4 = 01001
}

// The read-out width of one Matrix 2 of 5 digit: (Wd + 4N) x 2 + 2S + the digit.
TEST(TwoOfFiveElements, WidthInNarrowUnits) {
  const LinearElements symbol = Matrix2of5Elements("1");
  EXPECT_DOUBLE_EQ(TotalWidthInNarrowUnits(symbol, 2.5, 0, 1.5), (2.5 + 4) * 2 + 2 * 1.5 + (2.5 + 3 + 2.5));
  const std::vector<double> widths = ElementWidthsInNarrowUnits(symbol, 2.5, 0, 1.5);
  ASSERT_EQ(widths.size(), symbol.elements.size());
  EXPECT_EQ(widths[0], 2.5);
  EXPECT_EQ(widths[5], 1.5);
  EXPECT_EQ(widths[6], 2.5);
}

}  // namespace
}  // namespace toftest
