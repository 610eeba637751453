// UTF-8 conversions and the argument rules both conversions share.
#include <gtest/gtest.h>

#include <string>

#include "win_test_support.h"
#include "windows.h"

using wintest::Decode;
using wintest::Encode;
using wintest::Hex;

namespace {

// Both directions use the strict flags, so these inputs must be well-formed. They cover 1-, 2-, 3-
// and 4-byte forms, the BMP limit U+FFFF, the first supplementary code point U+10000 as a
// surrogate pair, and the last, U+10FFFF.
TEST(Utf8, WellFormedTextRoundTrips) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"A", u"A"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE3\x81\x82", u"\u3042"},
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF0\x90\x80\x80", u"\U00010000"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"\xE2\x82\xAC" "1,5\xE5\x86\x86", u"\u20AC" u"1,5\u5186"},
  };
  for (const Case& c : cases) {
    const auto decoded = Decode(CP_UTF8, c.utf8, MB_ERR_INVALID_CHARS);
    EXPECT_EQ(Hex(decoded.text), Hex(c.utf16)) << Hex(c.utf8);
    const auto encoded = Encode(CP_UTF8, c.utf16, WC_ERR_INVALID_CHARS);
    EXPECT_EQ(Hex(encoded.bytes), Hex(c.utf8)) << Hex(c.utf16);
  }
}

// Without MB_ERR_INVALID_CHARS each maximal ill-formed subpart becomes one
// U+FFFD; with it the conversion fails.
TEST(Utf8, IllFormedInputIsReplacedOrRefused) {
  // Trace: C0 and C1 can never start a sequence, so each byte is its own subpart and becomes its
  // own U+FFFD. E0 needs A0 to BF next, ED needs 80 to 9F and F4 needs 80 to 8F, so their second
  // bytes break at once. E3 81 before "A" is a valid prefix cut short, so it yields one U+FFFD. A
  // cut 4-byte prefix before é also yields one, and é still decodes.
  struct Case {
    std::string utf8;
    std::u16string lenient;
  };
  const Case cases[] = {
      {"\x80", u"\uFFFD"},                              // stray continuation byte
      {"a\xBF" "b", u"a\uFFFD" "b"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                    // overlong "/"
      {"\xC1\xBF", u"\uFFFD\uFFFD"},
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},          // overlong, 3 bytes
      {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong, 4 bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},          // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF5\x80", u"\uFFFD\uFFFD"},
      {"\xFE\xFF", u"\uFFFD\uFFFD"},
      {"\xC3", u"\uFFFD"},                              // cut at the end
      {"\xE3\x81" "A", u"\uFFFD" "A"},                  // cut before ASCII
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xF0\x9F\x98\xC3\xA9", u"\uFFFD\u00E9"},
  };
  for (const Case& c : cases) {
    const auto lenient = Decode(CP_UTF8, c.utf8);
    EXPECT_EQ(Hex(lenient.text), Hex(c.lenient)) << Hex(c.utf8);
    const auto strict = Decode(CP_UTF8, c.utf8, MB_ERR_INVALID_CHARS);
    EXPECT_EQ(strict.result, 0) << Hex(c.utf8);
    EXPECT_EQ(strict.error, ERROR_NO_UNICODE_TRANSLATION) << Hex(c.utf8);
  }
}

TEST(Utf8, LoneSurrogatesAreReplacedOrRefused) {
  struct Case {
    std::u16string utf16;
    std::string lenient;
  };
  // Each unpaired unit becomes EF BF BD, the UTF-8 form of U+FFFD. A low surrogate followed by a
  // high one is two lone units, not a pair.
  const Case cases[] = {
      {u"\xD800", "\xEF\xBF\xBD"},
      {u"a\xDC00", "a\xEF\xBF\xBD"},
      {std::u16string{0xDC00, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // pair in the wrong order
      {u"\xD83D" "x", "\xEF\xBF\xBDx"},
  };
  for (const Case& c : cases) {
    const auto lenient = Encode(CP_UTF8, c.utf16);
    EXPECT_EQ(Hex(lenient.bytes), Hex(c.lenient)) << Hex(c.utf16);
    const auto strict = Encode(CP_UTF8, c.utf16, WC_ERR_INVALID_CHARS);
    EXPECT_EQ(strict.result, 0) << Hex(c.utf16);
    EXPECT_EQ(strict.error, ERROR_NO_UNICODE_TRANSLATION) << Hex(c.utf16);
  }
  // A pair cut by the source length is a lone surrogate too.
  const char16_t pair[] = u"\U0001F600";
  char out[8];
  // A source length of 1 shows only the high half of the pair, so the strict conversion fails.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, pair, 1, out, 8, nullptr, nullptr), 0);
}

// With -1 the terminator is counted: 'a', a two-unit pair and the null make 4. With 5 bytes there
// is no terminator, so 3.
TEST(Utf8, SizeQueriesAndShortBuffersKeepWholeCharacters) {
  const char utf8[] = "a\xF0\x9F\x98\x80";  // a😀
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, 5, nullptr, 0), 3);

  char16_t wide[4] = {u'x', u'x', u'x', u'x'};
  SetLastError(ERROR_SUCCESS);
  // Three units are needed but only 2 fit. 'a' is written, and the second slot keeps its 'x'
  // because half a pair is never stored.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, 5, wide, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(wide, 2), u"ax");  // the pair is not split
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 4), 4);
  EXPECT_EQ(std::u16string(wide, 4), std::u16string(u"a\U0001F600") + u'\0');

  const char16_t text[] = u"\u3042b";
  // あ takes 3 bytes, plus 'b' and the terminator, making 5. With room for 2, the 3-byte character
  // cannot fit, so nothing is written and both bytes stay 'x'.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr), 5);
  char narrow[5] = {'x', 'x', 'x', 'x', 'x'};
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(narrow, 2), "xx");
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, 5, nullptr, nullptr), 5);
  EXPECT_EQ(std::string(narrow, 5), std::string("\xE3\x81\x82" "b", 5));
}

TEST(Conversions, BadArgumentsFailWithTheirReason) {
  char16_t wide[8];
  char narrow[8];
  BOOL used = FALSE;
  const char16_t text[] = u"a";
  // Clears the last error before each call, so a failure code left over from an earlier case
  // cannot make a case pass. The call's result is paired with the error it set.
  auto run = [](auto call) {
    SetLastError(ERROR_SUCCESS);
    const int result = call();
    return std::make_pair(result, GetLastError());
  };
  // Each case fails with ERROR_INVALID_PARAMETER: a null or empty source, length -2, a null
  // destination with a nonzero size, a negative size, code page 1252, and the default-character
  // arguments with UTF-8.
  const std::pair<const char*, std::pair<int, DWORD>> cases[] = {
      {"null source", run([&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, wide, 8); })},
      {"empty source", run([&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 8); })},
      {"length -2", run([&] { return MultiByteToWideChar(CP_UTF8, 0, "a", -2, wide, 8); })},
      {"null destination", run([&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 1, nullptr, 8); })},
      {"negative size", run([&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 1, wide, -1); })},
      {"code page 1252", run([&] { return MultiByteToWideChar(1252, 0, "a", 1, wide, 8); })},
      {"wide null source",
       run([&] { return WideCharToMultiByte(CP_SJIS, 0, nullptr, 1, narrow, 8, nullptr, nullptr); })},
      {"wide empty source",
       run([&] { return WideCharToMultiByte(CP_SJIS, 0, text, 0, narrow, 8, nullptr, nullptr); })},
      {"wide code page 1252",
       run([&] { return WideCharToMultiByte(1252, 0, text, 1, narrow, 8, nullptr, nullptr); })},
      {"UTF-8 with usedDefaultChar",
       run([&] { return WideCharToMultiByte(CP_UTF8, 0, text, 1, narrow, 8, nullptr, &used); })},
      {"UTF-8 with defaultChar",
       run([&] { return WideCharToMultiByte(CP_UTF8, 0, text, 1, narrow, 8, "?", nullptr); })},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.second.first, 0) << c.first;
    EXPECT_EQ(c.second.second, ERROR_INVALID_PARAMETER) << c.first;
  }
  // Flags the UTF-8 conversions do not accept fail with ERROR_INVALID_FLAGS instead.
  // WC_NO_BEST_FIT_CHARS is one of them for UTF-8, although the SJIS encoder accepts it.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0x1, "a", 1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, text, 1, narrow, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

}  // namespace
