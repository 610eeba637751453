// NW-7: framing with the start and stop choices, the data check with every
// check kind, excluded characters and start/stop patterns inside the data,
// the character table and the elements with their gaps.
#include <string>

#include "TofSupport.h"
#include "barcode/linear/encoders/NW7.h"

namespace toftest {
namespace {

std::string Framed(const std::string& data, int16_t start, int16_t stop) {
  const std::optional<std::string> f = FrameNW7Data(data, start, stop);
  return f ? *f : "(none)";
}

TEST(NW7Framing, StartAndStopChoices) {
  EXPECT_EQ(Framed("1234", 1, 2), "A1234B");
  EXPECT_EQ(Framed("1234", 3, 4), "C1234D");
  EXPECT_EQ(Framed("1234", 5, 8), "a1234d");
  EXPECT_EQ(Framed("A123B", 0, 0), "A123B");  // "データに含む"
  EXPECT_EQ(Framed("123", 1, 0), "A123");
  EXPECT_EQ(Framed("1234", 9, 1), "(none)");
  EXPECT_EQ(Framed("1234", 1, -1), "(none)");
}

// Framing never passes 251 bytes, the data check's limit, and so never a
// length-prefixed string's 255.
TEST(NW7Framing, LengthBound) {
  EXPECT_EQ(Framed(std::string(249, '1'), 1, 1).size(), 251u);
  EXPECT_EQ(Framed(std::string(250, '1'), 1, 1), "(none)");
  EXPECT_EQ(Framed(std::string(250, '1'), 1, 0).size(), 251u);
  EXPECT_EQ(Framed(std::string(251, '1'), 0, 1), "(none)");
  EXPECT_EQ(Framed("A" + std::string(249, '1') + "B", 0, 0).size(), 251u);
  EXPECT_EQ(Framed(std::string(255, '1'), 0, 0), "(none)");
  EXPECT_EQ(Framed(std::string(255, '1'), 2, 2), "(none)");
}

struct NW7Case {
  const char* what;
  std::string text;
  int16_t mode, kind;
  const char* excluded;
  bool valid;
  const char* checkText;
  std::string checked;  // data and displayText when valid
  std::string symbolData;
};

const NW7Case kNW7Cases[] = {
    {"no check", "A0123456789B", kNone, 0, "", true, "", "A0123456789B", "A0123456789B"},
    {"mod 16 appended", "A1234B", kAppend, 6, "", true, "5", "A12345B", "A12345B"},
    {"mod 16 without a check", "A1234B", kNone, 6, "", true, "", "A1234B", "A1234B"},
    {"mod 16 gives $, not \\", "A4B", kAppend, 6, "", true, "$", "A4$B", "A4$B"},
    {"mod 16 gives -", "A5B", kAppend, 6, "", true, "-", "A5-B", "A5-B"},
    {"mod 16 corrected", "A12340B", kCorrect, 6, "", true, "5", "A12345B", "A12345B"},
    {"mod 10 split", "A5678B", kAppend, 0, "", true, "8", "A56788B", "A56788B"},
    {"mod 10 whole", "A5678B", kAppend, 1, "", true, "0", "A56780B", "A56780B"},
    {"mod 10 3,1 corrected", "A12345B", kCorrect, 2, "", true, "8", "A12348B", "A12348B"},
    // Non-digits take a position: "1-" puts the 1 at an even position.
    {"mod 10 over a non-digit", "A1-B", kAppend, 0, "", true, "9", "A1-9B", "A1-9B"},
    {"mod 11 2-7", "A12345678B", kAppend, 3, "", true, "5", "A123456785B", "A123456785B"},
    {"mod 11 1,2,3", "A12345678B", kAppend, 4, "", true, "1", "A123456781B", "A123456781B"},
    {"weighted mod 11", "A12345678B", kAppend, 5, "", true, "0", "A123456780B", "A123456780B"},
    {"7DR", "A12345678B", kAppend, 7, "", true, "2", "A123456782B", "A123456782B"},
    {"7DSR", "A12345678B", kAppend, 8, "", true, "5", "A123456785B", "A123456785B"},
    {"9DR", "A1234B", kAppend, 9, "", true, "1", "A12341B", "A12341B"},
    {"9DSR", "A1234B", kAppend, 10, "", true, "8", "A12348B", "A12348B"},
    {"7DR skips non-digits", "A1-2B", kAppend, 7, "", true, "5", "A1-25B", "A1-25B"},
    {"mod 11 remainder 1", "A40B", kAppend, 3, "", false, "?", "", ""},
    {"unknown kind with a check", "A1234B", kAppend, 11, "", false, "?", "", ""},
    {"unknown kind without a check", "A1234B", kNone, 11, "", true, "", "A1234B", "A1234B"},
    {"unknown mode", "A1234B", 3, 0, "", false, "?", "", ""},
    {"lower-case start and stop", "a123d", kNone, 0, "", true, "", "a123d", "a123d"},
    {"every data character", "C-$:/.+\\D", kNone, 0, "", true, "", "C-$:/.+\\D", "C-$:/.+\\D"},

    // Excluded characters stay in the text and are not encoded.
    {"excluded", "A(12)B", kNone, 0, "()", true, "", "A(12)B", "A12B"},
    {"excluded, mod 16", "A(12)B", kAppend, 6, "()", true, ":", "A(12):B", "A12:B"},
    {"not excluded", "A(12)B", kNone, 0, "", false, "", "", ""},
    // Check and correct passes over an excluded character at the end.
    {"correct past an excluded character", "A124(B", kCorrect, 2, "(", true, "3", "A123(B", "A123B"},
    // The start and stop are encoded whatever the excluded characters say.
    {"start in the excluded characters", "A12B", kAppend, 6, "A", true, ":", "A12:B", "A12:B"},
    {"excluded start/stop letter inside", "A1C2B", kNone, 0, "C", true, "", "A1C2B", "A12B"},

    // A start/stop pattern inside the data, under any of its names.
    {"start/stop inside", "A12B34C", kNone, 0, "", false, "", "", ""},
    // Start A chosen for data that carries its own start: "AA123B".
    {"chosen start before the data's own", "AA123B", kNone, 0, "", false, "", "", ""},
    {"lower-case a inside", "A1a2B", kNone, 0, "", false, "", "", ""},
    {"T inside", "A1T2B", kNone, 0, "", false, "", "", ""},
    {"t inside", "A1t2B", kNone, 0, "", false, "", "", ""},
    {"N inside", "A1N2B", kNone, 0, "", false, "", "", ""},
    {"n inside", "A1n2B", kNone, 0, "", false, "", "", ""},
    {"* inside", "A1*2B", kNone, 0, "", false, "", "", ""},
    {"E inside", "A1E2B", kNone, 6, "", false, "", "", ""},
    {"e inside", "A1e2B", kAppend, 6, "", false, "?", "", ""},
    {"alias as start", "T123N", kNone, 0, "", false, "", "", ""},
    {"no start", "1234B", kNone, 0, "", false, "", "", ""},
    {"no stop", "A1234", kNone, 0, "", false, "", "", ""},
    {"byte outside the set", "A1x2B", kNone, 0, "", false, "", "", ""},
    {"byte above 127", "A1\xC3\xA9" "2B", kNone, 0, "", false, "", "", ""},
    {"nothing between start and stop", "AB", kNone, 0, "", false, "", "", ""},
    {"one byte", "A", kNone, 0, "", false, "", "", ""},
    {"correct, nothing left", "A5B", kCorrect, 0, "", false, "?", "", ""},
    {"correct mod 16, nothing left", "A5B", kCorrect, 6, "", false, "?", "", ""},
    {"251 bytes", "A" + std::string(249, '1') + "B", kAppend, 6, "", true, "6",
     "A" + std::string(249, '1') + "6B", "A" + std::string(249, '1') + "6B"},
    {"252 bytes", "A" + std::string(250, '1') + "B", kNone, 0, "", false, "", "", ""},
};

TEST(NW7Data, Cases) {
  for (const NW7Case& c : kNW7Cases) {
    SCOPED_TRACE(c.what);
    const EncodedSymbol s = EncodeNW7(c.text, c.mode, c.kind, c.excluded);
    EXPECT_EQ(s.valid, c.valid);
    EXPECT_EQ(s.checkText, c.checkText);
    EXPECT_EQ(s.symbolData, c.symbolData);
    EXPECT_TRUE(s.secondaryText.empty());
    if (c.valid) {
      EXPECT_EQ(s.data, c.checked);
      EXPECT_EQ(s.displayText, c.checked);
    }
  }
}

class NW7Globals : public GlobalsTest {};

TEST_F(NW7Globals, LengthPrefixedForm) {
  unsigned char data[256];
  char check[2] = {'x', 'x'};
  SetLengthPrefixed(data, "A1234B");
  EXPECT_EQ(EncodeNW7Data(data, kAppend, 6, "", check), 1);
  EXPECT_STREQ(check, "5");
  EXPECT_EQ(LengthPrefixedText(data), "A12345B");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->displayText), "A12345B");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->symbolData), "A12345B");

  SetLengthPrefixed(data, "A(12)B");
  EXPECT_EQ(EncodeNW7Data(data, kNone, 0, "()", check), 1);
  EXPECT_STREQ(check, "");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->symbolData), "A12B");
  EXPECT_EQ(EncodeNW7Data(data, kNone, 0, nullptr, check), 0);
  EXPECT_EQ(gVexaGlobals->displayText[0], 0);

  // At most 31 excluded characters are read: a "(" after them is no excluded character.
  const std::string excluded = std::string(31, '#') + "(";
  EXPECT_EQ(EncodeNW7Data(data, kNone, 0, excluded.c_str(), check), 0);
  const std::string excluded31 = std::string(30, '#') + "()";
  EXPECT_EQ(EncodeNW7Data(data, kNone, 0, excluded31.c_str(), check), 0);  // ")" is the 32nd
  const std::string fits = std::string(29, '#') + "()";
  EXPECT_EQ(EncodeNW7Data(data, kNone, 0, fits.c_str(), check), 1);
}

// The character table as the Codabar standard lists it.
TEST(NW7Elements, CharacterTable) {
  const struct {
    const char* characters;
    int value;
    const char* pattern;
  } kTable[] = {
      {"0", 0, "0000011"},    {"1", 1, "0000110"},    {"2", 2, "0001001"},   {"3", 3, "1100000"},
      {"4", 4, "0010010"},    {"5", 5, "1000010"},    {"6", 6, "0100001"},   {"7", 7, "0100100"},
      {"8", 8, "0110000"},    {"9", 9, "1001000"},    {"-", 10, "0001100"},  {"$\\", 11, "0011000"},
      {":", 12, "1000101"},   {"/", 13, "1010001"},   {".", 14, "1010100"},  {"+", 15, "0010101"},
      {"AaTt", 16, "0011010"}, {"BbNn", 17, "0101001"}, {"Cc*", 18, "0001011"}, {"DdEe", 19, "0001110"},
  };
  int listed = 0;
  for (const auto& row : kTable) {
    for (const char* c = row.characters; *c != '\0'; ++c, ++listed) {
      SCOPED_TRACE(*c);
      const NW7Char& entry = NW7CharTable[static_cast<size_t>(*c)];
      EXPECT_EQ(entry.value, row.value);
      std::string pattern;
      for (int bit = 6; bit >= 0; --bit) pattern += (entry.pattern >> bit) & 1 ? '1' : '0';
      EXPECT_EQ(pattern, row.pattern);
    }
  }
  int characters = 0;
  for (const NW7Char& entry : NW7CharTable) characters += entry.value >= 0;
  EXPECT_EQ(characters, listed);  // nothing else is an NW-7 character
}

TEST(NW7Elements, SevenElementsAndAGapPerCharacter) {
  const LinearElements symbol = NW7Elements("A1B");
  EXPECT_EQ(Classes(symbol), "nnwwnwn" "g" "nnnnwwn" "g" "nwnwnnw");
  EXPECT_EQ(symbol.characterStarts, (std::vector<uint16_t>{0, 8, 16}));
  EXPECT_EQ(Classes(NW7Elements("T1N")), Classes(symbol));
  EXPECT_EQ(Classes(NW7Elements("a1b")), Classes(symbol));
  EXPECT_EQ(Classes(NW7Elements("A\\B")), Classes(NW7Elements("A$B")));
  EXPECT_TRUE(NW7Elements("A1xB").empty());
  EXPECT_TRUE(NW7Elements("A1\xC3" "B").empty());
  EXPECT_TRUE(NW7Elements("").empty());
  // The width: seven elements per character and one gap fewer than characters.
  EXPECT_DOUBLE_EQ(TotalWidthInNarrowUnits(symbol, 2.5, 0, 1.25),
                   (4 + 3 * 2.5) + (5 + 2 * 2.5) + (4 + 3 * 2.5) + 2 * 1.25);
}

}  // namespace
}  // namespace toftest
