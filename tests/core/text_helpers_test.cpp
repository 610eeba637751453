// Formatting, length-prefixed strings and Shift-JIS conversion in place.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char out[512];
  va_list args;
  va_start(args, format);
  FormatUtf8V(out, sizeof out, format, args);
  va_end(args);
  return out;
}

TEST(FormatUtf8, NarrowAndWidePathsGiveTheStandardResult) {
  EXPECT_EQ(Format("%ld", -108L), "-108");
  EXPECT_EQ(Format(" %d （ユーザ指定）", 5), " 5 （ユーザ指定）");
  EXPECT_EQ(Format("保存先: %s", "C:\\データ\\一覧.txt"), "保存先: C:\\データ\\一覧.txt");
  EXPECT_EQ(Format("%.6lf", 0.6), "0.600000");
  EXPECT_EQ(Format("値 %5.2f と %-4s|", 3.14159, "ab"), "値  3.14 と ab  |");
  // On the wide path a precision counts characters, never cutting one in half.
  EXPECT_EQ(Format("名前 %.2s", "日本語"), "名前 日本");
  EXPECT_EQ(Format("%%と%c", 'x'), "%とx");
}

TEST(FormatUtf8, OutputThatDoesNotFitIsCutAtAWholeCharacterAndReported) {
  char out[8];
  EXPECT_EQ(FormatUtf8(out, "%s", "abc"), 3);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(FormatUtf8(out, "%s", "日本語です"), -1);  // 3 bytes a character
  EXPECT_STREQ(out, "日本");
  EXPECT_EQ(FormatUtf8(out, "%d", 123456789), -1);
  EXPECT_STREQ(out, "1234567");
}

// A process locale with a decimal comma, made for the test (the machine may
// have none installed); skipped where locale definitions are not available.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<vexatest::TempDir>();
    const std::string command = "localedef -i de_DE -f UTF-8 '" + dir_->path() + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot make de_DE";
    setenv("LOCPATH", dir_->path().c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE cannot be set";
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
  }
  std::unique_ptr<vexatest::TempDir> dir_;
};

TEST_F(CommaLocale, NumbersKeepTheDecimalPoint) {
  char check[16];
  std::snprintf(check, sizeof check, "%.1f", 1.5);
  ASSERT_STREQ(check, "1,5");  // the locale is really in effect
  EXPECT_EQ(Format("%.6lf", 0.6), "0.600000");
  EXPECT_EQ(Format("値 %.2f", 1.5), "値 1.50");
  EXPECT_EQ(Format("%s=%g", "x", 2.25), "x=2.25");
}

TEST(FormatUtf8, AWideFormatTakesLongStringArguments) {
  const std::string longText(5000, 'a');
  std::vector<char> out(6000);
  ASSERT_EQ(FormatUtf8(out.data(), out.size(), "値:%s", longText.c_str()), 5000 + 4);
  EXPECT_EQ(std::string(out.data()), "値:" + longText);
}

TEST(ContainsUtf8Sequence, FindsAWellFormedFirstSequenceOnly) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"a", false},
      {"", false},
      {"\xC3\xA9", true},
      {"abc\xE3\x81\x82", true},
      {"\x82\xA0", false},          // Shift-JIS
      {"\xE3\x81", false},          // cut short
      {"ab\xC3", false},
      {"plain ascii", false},
      {"\xF0\x9F\x98\x80x", true},
  };
  for (auto& c : cases) EXPECT_EQ(ContainsUtf8Sequence(c.text), c.expected) << c.text;
}

TEST(CToLengthPrefixed, ConvertsInPlaceUpTo255Bytes) {
  char empty[4] = "";
  ASSERT_NE(CToLengthPrefixed(empty), nullptr);
  EXPECT_EQ(empty[0], 0);

  std::vector<char> buf(300, 'x');
  buf[255] = '\0';
  unsigned char* p = CToLengthPrefixed(buf.data());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 'x');
  EXPECT_EQ(p[255], 'x');

  std::vector<char> tooLong(300, 'y');
  tooLong[256] = '\0';
  EXPECT_EQ(CToLengthPrefixed(tooLong.data()), nullptr);
  EXPECT_EQ(tooLong[0], 'y');
}

TEST(WholeCharacterPrefix, DropsOnlyAnIncompleteLastCharacter) {
  EXPECT_EQ(WholeUtf8Prefix("ab\xE3\x81", 4), 2u);
  EXPECT_EQ(WholeUtf8Prefix("ab\xE3\x81\x82", 5), 5u);
  EXPECT_EQ(WholeUtf8Prefix("\xE3\x81\x82\xE3", 4), 3u);
  EXPECT_EQ(WholeShiftJisPrefix("a\x82\xA0\x82", 4), 3u);
  EXPECT_EQ(WholeShiftJisPrefix("\xB1\x82\xA0", 3), 3u);  // a half-width katakana is one byte
  // Past a long ASCII run, a character cut at every place of a word.
  for (size_t ascii = 0; ascii < 20; ++ascii) {
    const std::string utf8 = std::string(ascii, 'a') + "\xE3\x81\x82";
    const std::string sjis = std::string(ascii, 'a') + "\x82\xA0";
    EXPECT_EQ(WholeUtf8Prefix(utf8.data(), ascii + 2), ascii) << ascii;
    EXPECT_EQ(WholeUtf8Prefix(utf8.data(), ascii + 3), ascii + 3) << ascii;
    EXPECT_EQ(WholeShiftJisPrefix(sjis.data(), ascii + 1), ascii) << ascii;
    EXPECT_EQ(WholeShiftJisPrefix(sjis.data(), ascii + 2), ascii + 2) << ascii;
  }
}

class ShiftJisInPlace : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host_.Play("start"), 0); }
  void TearDown() override { EXPECT_TRUE(host_.Quit().empty()); }
  vexatest::ModuleHost host_;
};

TEST_F(ShiftJisInPlace, RoundTripsEveryMappedCharacterOfTheCodePage) {
  // Every double-byte code of the code page that decodes to a character must
  // come back to the byte pair the code page prefers for that character.
  int checked = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      char text[16] = {static_cast<char>(lead), static_cast<char>(trail), 0};
      ShiftJisToUtf8InPlace(text, sizeof text - 1);
      // Unmapped codes decode to the code page's default character.
      if (std::strlen(text) == 0 || (std::string(text) == "\xE3\x83\xBB" && (lead != 0x81 || trail != 0x45)))
        continue;
      char back[16];
      std::strcpy(back, text);
      ASSERT_NE(Utf8ToShiftJisInPlace(back, 1), nullptr) << std::hex << lead << trail;
      ASSERT_EQ(std::strlen(back), 2u) << std::hex << lead << trail;
      // Converting the result again gives the same character.
      char again[16];
      std::strcpy(again, back);
      ShiftJisToUtf8InPlace(again, sizeof again - 1);
      EXPECT_STREQ(again, text) << std::hex << lead << trail;
      ++checked;
    }
  }
  EXPECT_GT(checked, 7000);
}

TEST_F(ShiftJisInPlace, CutsAtCapacityWithoutHalfACharacter) {
  // 40 kanji: 80 Shift-JIS bytes, 120 UTF-8 bytes.
  std::string kanji;
  for (int i = 0; i < 40; ++i) kanji += "\x88\x9F";  // 亜
  std::vector<char> text(200, '\0');
  std::memcpy(text.data(), kanji.data(), kanji.size());
  ShiftJisToUtf8InPlace(text.data(), 63);
  EXPECT_EQ(std::strlen(text.data()), 63u);  // 21 whole characters
  EXPECT_EQ(WholeUtf8Prefix(text.data(), 63), 63u);

  std::vector<char> odd(200, '\0');
  std::memcpy(odd.data(), kanji.data(), kanji.size());
  ShiftJisToUtf8InPlace(odd.data(), 64);
  EXPECT_EQ(std::strlen(odd.data()), 63u);  // never half of the 22nd
}

TEST_F(ShiftJisInPlace, NeverKeepsHalfACharacterTheHostLeftInTheBuffer) {
  ASSERT_EQ(host_.Play("encoding-rules cut-anywhere"), 0);
  std::string kanji;
  for (int i = 0; i < 40; ++i) kanji += "\x88\x9F";
  std::vector<char> text(200, '\0');
  std::memcpy(text.data(), kanji.data(), kanji.size());
  ShiftJisToUtf8InPlace(text.data(), 64);
  EXPECT_EQ(std::strlen(text.data()), 63u);
  EXPECT_EQ(WholeUtf8Prefix(text.data(), std::strlen(text.data())), std::strlen(text.data()));
}

TEST_F(ShiftJisInPlace, UnmappableCharacterFailsOnlyWhenAsked) {
  char yen[16] = "\xC2\xA5" "100";  // U+00A5 has no code page 932 form
  EXPECT_EQ(Utf8ToShiftJisInPlace(yen, 1), nullptr);
  EXPECT_STREQ(yen, "\xC2\xA5" "100");
  EXPECT_NE(Utf8ToShiftJisInPlace(yen, 0), nullptr);
  EXPECT_STREQ(yen, "?100");

  char kana[16] = "あア";
  ASSERT_NE(Utf8ToShiftJisInPlace(kana, 1), nullptr);
  EXPECT_STREQ(kana, "\x82\xA0\x83\x41");
}

// Sums of millimetres carry binary noise; the read-out shows four decimals at most.
TEST(FormatSizeReadOut, RoundsToFourDecimalsAndRefusesWhatIsNoSize) {
  EXPECT_EQ(FormatSizeReadOut(2.0 + 2.0 + 66 * 1.2 + 0.6, 2.0 + 3.6 + 2.0), "83.8 x 7.6");
  EXPECT_EQ(FormatSizeReadOut(83.8 * 1.5, 7.6 * 1.5), "125.7 x 11.4");
  EXPECT_EQ(FormatSizeReadOut(43.07840000001, 5.20699999), "43.0784 x 5.207");
  EXPECT_EQ(FormatSizeReadOut(0.00004, 0), "0 x 0");
  EXPECT_EQ(FormatSizeReadOut(-0.1, 5), "?");
  EXPECT_EQ(FormatSizeReadOut(5, std::nan("")), "?");
  EXPECT_EQ(FormatSizeReadOut(HUGE_VAL, 5), "?");
}

}  // namespace
