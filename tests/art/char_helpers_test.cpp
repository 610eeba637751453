// Character and string helpers of the encoders and the data merge.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CharHelpers.h"

namespace {

TEST(CharHelpers, TrimPartialUtf8CutsOnlyAnIncompleteLastCharacter) {
  struct Case {
    const char* name;
    std::string text;
    int removed;
  };
  const Case cases[] = {
      {"complete", "ab\xE3\x81\x82", 0},
      {"two of three bytes", "ab\xE3\x81", 2},
      {"one of three bytes", "ab\xE3", 1},
      {"lead of two", "ab\xC3", 1},
      {"three of four", "a\xF0\x9F\x98", 3},
      {"complete four", "a\xF0\x9F\x98\x80", 0},
      {"five-byte lead", "a\xF8\x88\x80\x80", 4},
      {"six-byte lead", "a\xFC\x84\x80\x80\x80", 5},
      {"ASCII", "abc", 0},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    char buffer[32];
    std::strcpy(buffer, c.text.c_str());
    EXPECT_EQ(TrimPartialUtf8(buffer), c.removed) << c.name;
    EXPECT_EQ(std::string(buffer), c.text.substr(0, c.text.size() - static_cast<size_t>(c.removed))) << c.name;
  }
}

TEST(CharHelpers, TrimPartialShiftJisStepsOverPairs) {
  struct Case {
    std::string text;
    int cut;
    size_t kept;
  };
  const Case cases[] = {
      {"ab\x82\xA0", 0, 4},                        // a whole pair
      {"ab\x82", 1, 2},                            // a lone lead byte at the end
      {"\x82\x82\x82", 1, 2},                      // the second 0x82 is a trail byte
      {"\xE0\x40\xFC", 1, 2}, {"\xA0\xB0", 0, 2},  // half-width katakana are single bytes
  };
  for (const Case& c : cases) {
    char buffer[16];
    std::strcpy(buffer, c.text.c_str());
    EXPECT_EQ(TrimPartialShiftJis(buffer), c.cut);
    EXPECT_EQ(std::strlen(buffer), c.kept);
  }
}

TEST(CharHelpers, CsvFieldsLoseTheirQuotes) {
  const std::pair<const char*, const char*> cases[] = {
      {"\"", "\""}, {"\"\"", ""}, {"\"abc\"", "abc"}, {"\"a\"\"b\"", "a\"b"}, {"plain", "plain"}, {"a\"", "a"},
  };
  for (auto& c : cases) {
    char buffer[32];
    std::strcpy(buffer, c.first);
    UnquoteCsvField(buffer);
    EXPECT_STREQ(buffer, c.second) << c.first;
  }
}

TEST(CharHelpers, NamesTakeANumberInTheirTail) {
  struct Case {
    const char* name;
    long number;
    const char* out;
  };
  const Case cases[] = {{"page0000", 12, "page0012"},
                        {"ab", 123, "123"},
                        {"abc", 123, "123"},
                        {"file-1", -5, "file-5"},
                        {"\xE3\x81\x82"
                         "1",
                         12, "12"}};  // never half a character
  for (const Case& c : cases) {
    char out[64];
    ReplaceNameTailWithNumber(c.name, c.number, out, sizeof out);
    EXPECT_STREQ(out, c.out) << c.name;
  }
  unsigned char from[8] = {3, 'a', 'b', 'c', 'x'}, to[8] = {};
  CopyLengthPrefixed(from, to);
  EXPECT_EQ(std::memcmp(to,
                        "\x03"
                        "abc\0",
                        5),
            0);
}

TEST(CharHelpers, CharacterClasses) {
  EXPECT_EQ(IsSeparatorChar(',', ",\t"), 1);
  EXPECT_EQ(IsSeparatorChar(';', ",\t"), 0);
  EXPECT_EQ(IsSeparatorChar('-', nullptr), 1);
  EXPECT_EQ(IsSeparatorChar('a', nullptr), 0);
  EXPECT_EQ(IsSeparatorChar('\x7F', nullptr), 0);
  EXPECT_EQ(IsShiftJisLeadByte(0x9F) + IsShiftJisLeadByte(0xE0) + IsShiftJisLeadByte(0xFC), 3);
  EXPECT_EQ(IsShiftJisLeadByte(0xA0) + IsShiftJisLeadByte(0x80) + IsShiftJisLeadByte(0xFD), 0);
  EXPECT_EQ(IsShiftJisTrailByte(0x40) + IsShiftJisTrailByte(0x80) + IsShiftJisTrailByte(0xFC), 3);
  EXPECT_EQ(IsShiftJisTrailByte(0x7F) + IsShiftJisTrailByte(0x3F), 0);
  struct Pair {
    unsigned char lead, trail;
    int kanji;
  };
  const Pair pairs[] = {{0x81, 0x40, 1}, {0x9F, 0xFC, 1}, {0xE0, 0x40, 1}, {0xEB, 0xBF, 1},
                        {0xEB, 0xC0, 0}, {0xF0, 0x40, 0}, {0x81, 0x3F, 0}, {0x81, 0x7F, 0}};
  for (const Pair& p : pairs) EXPECT_EQ(IsQRKanjiPair(p.lead, p.trail), p.kanji) << int(p.lead) << " " << int(p.trail);
  for (unsigned char c : std::string("0Z $%*+-./:")) EXPECT_EQ(IsQRAlphanumericChar(c), 1) << c;
  for (unsigned char c : std::string("az#,")) EXPECT_EQ(IsQRAlphanumericChar(c), 0) << c;
  EXPECT_EQ(IsQRAlphanumericNonDigit('7'), 0);
  EXPECT_EQ(IsQRAlphanumericNonDigit(':'), 1);
  const unsigned char alnum[] = "AB-12", lower[] = "Ab", kanji[] = "\x88\x9F\x93\xFA", odd[] = "\x88\x9F\x93";
  EXPECT_EQ(IsQRAlphanumericData(alnum, 5), 1);
  EXPECT_EQ(IsQRAlphanumericData(lower, 2), 0);
  EXPECT_EQ(IsQRAlphanumericData(alnum, 0), 0);
  EXPECT_EQ(IsQRKanjiData(kanji, 4), 1);
  EXPECT_EQ(IsQRKanjiData(odd, 3), 0);
  EXPECT_EQ(IsQRKanjiData(kanji, 0), 0);
}

TEST(CharHelpers, BackslashesBecomeYenSignsInShortPriceTexts) {
  struct Case {
    std::string text;
    int changed;
    std::string out;
  };
  const std::string s61 = "\\" + std::string(59, '1') + "\\";
  const Case cases[] = {
      {"C2000 \\1234E", 1,
       "C2000 \xC2\xA5"
       "1234E"},
      {"no sign", 0, "no sign"},
      {std::string(62, '\\'), 0, std::string(62, '\\')},  // longer than 61 bytes: left alone
      {s61, 1, "\xC2\xA5" + std::string(59, '1') + "\xC2\xA5"},
      {std::string(61, '\\'), 1, "\xC2\xA5\xC2\xA5" + std::string(59, '\\')},  // stops past 62 bytes
  };
  for (const Case& c : cases) {
    char buffer[64];
    std::strcpy(buffer, c.text.c_str());
    EXPECT_EQ(ReplaceBackslashWithYen(buffer, sizeof buffer), c.changed);
    EXPECT_EQ(std::string(buffer), c.out);
  }
}

TEST(CharHelpers, ApplicationIdentifiersAndDelimiters) {
  for (const char* fixed : {"00", "01", "04", "11", "20", "31", "36", "41", "1712"})
    EXPECT_EQ(IsVariableLengthAi(fixed), 0) << fixed;
  for (const char* variable : {"10", "21", "05", "37", "42", "90", "7"})
    EXPECT_EQ(IsVariableLengthAi(variable), 1) << variable;
  char list[6] = "";
  EXPECT_EQ(AppendAiDelimiterPair('(', list, sizeof list), 1);
  EXPECT_EQ(AppendAiDelimiterPair('}', list, sizeof list), 1);
  EXPECT_EQ(AppendAiDelimiterPair('#', list, sizeof list), 0);  // full
  EXPECT_STREQ(list, "()}{");
  EXPECT_EQ(AppendAiDelimiterPair('a', list, sizeof list), 0);
  EXPECT_EQ(AppendAiDelimiterPair('\xA5', list, sizeof list), 0);
  char own[4] = "";
  EXPECT_EQ(AppendAiDelimiterPair('#', own, sizeof own), 1);
  EXPECT_STREQ(own, "##");
  EXPECT_EQ(IsAiDelimiterMatch('}', '{'), 1);
  EXPECT_EQ(IsAiDelimiterMatch('{', '}'), 1);
  EXPECT_EQ(IsAiDelimiterMatch('>', '<'), 1);
  EXPECT_EQ(IsAiDelimiterMatch(')', '['), 0);
  EXPECT_EQ(IsAiDelimiterMatch('#', '#'), 1);
  EXPECT_EQ(IsAiDelimiterMatch('5', '5'), 0);
  EXPECT_EQ(IsAiDelimiterMatch('\xA5', '\xA5'), 0);
}

}  // namespace
