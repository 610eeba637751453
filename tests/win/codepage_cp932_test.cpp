// Code page 932 conversions, checked against glibc's iconv "CP932" where the
// two agree and against the platform's known choices where they do not.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <map>
#include <string>

#include "win_test_support.h"
#include "windows.h"

using wintest::Decode;
using wintest::Encode;
using wintest::Hex;

namespace {

bool IsLead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// One-shot conversions through glibc's iconv; false when it refuses the input.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  bool Convert(const std::string& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[64];
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0) return false;
    out.assign(buffer, sizeof buffer - outLeft);
    return true;
  }

 private:
  iconv_t cd_;
};

std::string Utf16Le(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    out += char(u & 0xFF);
    out += char(u >> 8);
  }
  return out;
}

std::u16string FromUtf16Le(const std::string& bytes) {
  std::u16string out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out += char16_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return out;
}

std::string Bytes(unsigned code) {
  return code < 0x100 ? std::string(1, char(code)) : std::string{char(code >> 8), char(code & 0xFF)};
}

class Cp932VersusIconv : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(decoder_.ok() && encoder_.ok()) << "glibc iconv lacks CP932";
  }
  Iconv decoder_{"UTF-16LE", "CP932"};
  Iconv encoder_{"CP932", "UTF-16LE"};
};

// Every double-byte code decodes as in glibc (which follows Microsoft's table
// there, user-defined area included), and what decodes encodes back either to
// the same code or, where the table repeats a character, to the code the
// platform prefers, which decodes to that character again.
TEST_F(Cp932VersusIconv, EveryDoubleByteCodeDecodesAndEncodesBack) {
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLead(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const unsigned code = lead << 8 | trail;
      const std::string bytes = Bytes(code);
      std::string reference;
      const bool referenceMaps = decoder_.Convert(bytes, reference);
      const auto ours = Decode(CP_SJIS, bytes, MB_ERR_INVALID_CHARS);
      ASSERT_EQ(referenceMaps, ours.result == 1) << std::hex << code;
      if (!referenceMaps) {
        EXPECT_EQ(ours.error, ERROR_NO_UNICODE_TRANSLATION) << std::hex << code;
        continue;
      }
      ASSERT_EQ(FromUtf16Le(reference), ours.text) << std::hex << code;

      const auto back = Encode(CP_SJIS, ours.text);
      ASSERT_EQ(back.result, 2) << std::hex << code;
      EXPECT_FALSE(back.usedDefault);
      if (back.bytes != bytes) {
        EXPECT_EQ(Decode(CP_SJIS, back.bytes, MB_ERR_INVALID_CHARS).text, ours.text)
            << std::hex << code << " re-encodes as " << Hex(back.bytes);
      }
    }
  }
}

// Microsoft's choices among repeated characters: JIS X 0208 rows before NEC
// row 13, NEC row 13 before the IBM extensions, the IBM extensions before the
// NEC-selected IBM extensions (Python's cp932 encoder picks the last here).
TEST(Cp932, RepeatedCharactersEncodeAsThePlatformChooses) {
  struct Case {
    char16_t unit;
    unsigned code;
    unsigned alsoDecodedFrom;
  };
  const Case cases[] = {
      {u'\u2252', 0x81E0, 0x8790},  // ≒: JIS row 2, not NEC row 13
      {u'\u2235', 0x81E6, 0xFA5B},  // ∵: JIS row 2, not NEC row 13 / IBM
      {u'\uFFE2', 0x81CA, 0xEEF9},  // ￢: JIS row 2, not NEC-selected / IBM
      {u'\u2160', 0x8754, 0xFA4A},  // Ⅰ: NEC row 13, not IBM
      {u'\u2116', 0x8782, 0xFA59},  // №: NEC row 13, not IBM
      {u'\u2170', 0xFA40, 0xEEEF},  // ⅰ: IBM, not NEC-selected
      {u'\u7E8A', 0xFA5C, 0xED40},  // 纊: IBM, not NEC-selected
      {u'\uFF07', 0xFA56, 0xEEFB},  // ＇: IBM, not NEC-selected
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(Encode(CP_SJIS, std::u16string(1, c.unit)).bytes), Hex(Bytes(c.code)));
    EXPECT_EQ(Decode(CP_SJIS, Bytes(c.alsoDecodedFrom)).text, std::u16string(1, c.unit));
  }
}

// Single bytes agree with glibc except where glibc lacks the platform's
// mappings: 0x80 <-> U+0080 and 0xA0, 0xFD-0xFF <-> U+F8F0-U+F8F3. The
// platform decodes the last four only without MB_ERR_INVALID_CHARS.
TEST_F(Cp932VersusIconv, SingleBytesAgreeExceptTheKnownGlibcGaps) {
  const std::map<unsigned, char16_t> glibcLacks = {
      {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (IsLead(byte)) continue;
    const std::string bytes = Bytes(byte);
    const auto lenient = Decode(CP_SJIS, bytes);
    ASSERT_EQ(lenient.result, 1) << std::hex << byte;
    const auto gap = glibcLacks.find(byte);
    if (gap != glibcLacks.end()) {
      std::string ignored;
      EXPECT_FALSE(decoder_.Convert(bytes, ignored)) << "glibc gained 0x" << std::hex << byte;
      EXPECT_EQ(lenient.text, std::u16string(1, gap->second)) << std::hex << byte;
      EXPECT_EQ(Decode(CP_SJIS, bytes, MB_ERR_INVALID_CHARS).result, byte == 0x80 ? 1 : 0);
    } else {
      std::string reference;
      ASSERT_TRUE(decoder_.Convert(bytes, reference)) << std::hex << byte;
      EXPECT_EQ(lenient.text, FromUtf16Le(reference)) << std::hex << byte;
    }
    EXPECT_EQ(Encode(CP_SJIS, lenient.text).bytes, bytes) << std::hex << byte;
  }
}

// Every UTF-16 unit encodes as glibc encodes it, except glibc's one-way
// best-fit mappings (which the platform applies only with best fit, never
// used here) and the single bytes it lacks.
TEST_F(Cp932VersusIconv, EveryUtf16UnitEncodesAsGlibcExceptBestFit) {
  const std::map<char16_t, std::string> glibcBestFit = {
      {u'\u00A2', "\x81\x91"}, {u'\u00A3', "\x81\x92"}, {u'\u00A5', "\x5C"},
      {u'\u00AC', "\x81\xCA"}, {u'\u2014', "\x81\x5C"}, {u'\u2016', "\x81\x61"},
      {u'\u203E', "\x7E"},     {u'\u2212', "\x81\x7C"}, {u'\u301C', "\x81\x60"}};
  const std::map<char16_t, std::string> glibcLacks = {
      {u'\u0080', "\x80"}, {u'\uF8F0', "\xA0"}, {u'\uF8F1', "\xFD"},
      {u'\uF8F2', "\xFE"}, {u'\uF8F3', "\xFF"}};
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    const std::u16string text(1, char16_t(u));
    const auto ours = Encode(CP_SJIS, text);
    ASSERT_GT(ours.result, 0) << std::hex << u;
    std::string reference;
    const bool referenceMaps = (u < 0xD800 || u > 0xDFFF) && encoder_.Convert(Utf16Le(text), reference);
    const auto bestFit = glibcBestFit.find(char16_t(u));
    const auto lacks = glibcLacks.find(char16_t(u));
    if (bestFit != glibcBestFit.end()) {
      EXPECT_EQ(Hex(reference), Hex(bestFit->second)) << "glibc changed U+" << std::hex << u;
      EXPECT_EQ(ours.bytes, "?") << std::hex << u;
      EXPECT_TRUE(ours.usedDefault) << std::hex << u;
    } else if (lacks != glibcLacks.end()) {
      EXPECT_FALSE(referenceMaps) << "glibc gained U+" << std::hex << u;
      EXPECT_EQ(Hex(ours.bytes), Hex(lacks->second)) << std::hex << u;
    } else if (referenceMaps) {
      EXPECT_EQ(Hex(ours.bytes), Hex(reference)) << std::hex << u;
      EXPECT_FALSE(ours.usedDefault) << std::hex << u;
    } else {
      EXPECT_EQ(ours.bytes, "?") << std::hex << u;
      EXPECT_TRUE(ours.usedDefault) << std::hex << u;
    }
  }
}

TEST(Cp932, InvalidInputDecodesToTheCodePageDefaultOrFails) {
  struct Case {
    std::string bytes;
    std::u16string lenient;
  };
  const Case cases[] = {
      {"\x82\xA0", u"\u3042"},             // valid あ, for contrast
      {"\x81", u"\u30FB"},                 // lead byte at the end
      {std::string("\x81\x00", 2), std::u16string(u"\u30FB") + u'\0'},  // terminator kept
      {"\x81\x20z", u"\u30FB z"},          // not a trail byte: read again
      {"\x81\x7F", u"\u30FB\u007F"},
      {"\x85\x40", u"\u30FB"},             // trail in range, no character
      {"\xEB\x9F", u"\u30FB"},
      {"\x81\xFD", u"\u30FB\uF8F1"},
      {"\xA0", u"\uF8F0"},
  };
  for (const Case& c : cases) {
    const auto lenient = Decode(CP_SJIS, c.bytes);
    EXPECT_EQ(Hex(lenient.text), Hex(c.lenient)) << Hex(c.bytes);
    const auto strict = Decode(CP_SJIS, c.bytes, MB_ERR_INVALID_CHARS);
    if (c.bytes == "\x82\xA0") {
      EXPECT_EQ(strict.text, c.lenient);
    } else {
      EXPECT_EQ(strict.result, 0) << Hex(c.bytes);
      EXPECT_EQ(strict.error, ERROR_NO_UNICODE_TRANSLATION) << Hex(c.bytes);
    }
  }
}

TEST(Cp932, UnmappableCharactersBecomeTheDefaultCharacter) {
  struct Case {
    std::u16string text;
    const char* defaultChar;
    std::string bytes;
    BOOL used;
  };
  const Case cases[] = {
      {u"A\u00A5B", nullptr, "A?B", TRUE},           // ¥ has no exact code
      {u"\u3042\u3044", nullptr, "\x82\xA0\x82\xA2", FALSE},
      {u"\u00A5", "*", "*", TRUE},
      {u"\u00A5", "\x81\x45", "\x81\x45", TRUE},     // a double-byte default
      {u"\U00020BB7\u91CE", nullptr, "??\x96\xEC", TRUE},  // 𠮷: one per UTF-16 unit
      {u"\xD800", nullptr, "?", TRUE},               // lone surrogate
  };
  for (const Case& c : cases) {
    const auto e = Encode(CP_SJIS, c.text, 0, c.defaultChar);
    EXPECT_EQ(Hex(e.bytes), Hex(c.bytes)) << Hex(c.text);
    EXPECT_EQ(e.usedDefault, c.used) << Hex(c.text);
  }
  // WC_NO_BEST_FIT_CHARS changes nothing; the invalid-character flag belongs
  // to UTF-8 only.
  EXPECT_EQ(Encode(CP_SJIS, u"\u00A5", WC_NO_BEST_FIT_CHARS).bytes, "?");
  const auto refused = Encode(CP_SJIS, u"A", WC_ERR_INVALID_CHARS);
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(refused.error, ERROR_INVALID_FLAGS);
}

TEST(Cp932, SizeQueriesAndShortBuffersCountWholeCharacters) {
  const char sjis[] = "\x82\xA0\x82\xA2" "A";  // あいA
  EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, sjis, 5, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, sjis, -1, nullptr, 0), 4);

  char16_t wide[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, sjis, -1, wide, 4), 4);
  EXPECT_EQ(std::u16string(wide, 4), std::u16string(u"\u3042\u3044A") + u'\0');
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(MultiByteToWideChar(CP_SJIS, 0, sjis, -1, wide, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  const char16_t text[] = u"\u3042\u3044";
  BOOL used = 2;
  EXPECT_EQ(WideCharToMultiByte(CP_SJIS, 0, text, -1, nullptr, 0, nullptr, &used), 5);
  EXPECT_EQ(used, FALSE);
  char narrow[4] = {'x', 'x', 'x', 'x'};
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(WideCharToMultiByte(CP_SJIS, 0, text, 2, narrow, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(narrow, 4), "\x82\xA0xx");  // never half a character
}

TEST(Cp932, AnsiCodePageIs932) {
  EXPECT_EQ(Decode(CP_ACP, "\x82\xA0").text, u"\u3042");
  EXPECT_EQ(Encode(CP_ACP, u"\u3042").bytes, "\x82\xA0");
}

}  // namespace
