// The mobile-phone data formats: the symbol table, the text helpers, the
// field records and the builders of every format, and the content
// attachment, with the bounds on what comes from tags and presets.
#include <gtest/gtest.h>

#include <string>

#include "QRKindSupport.h"
#include "barcode/twod/QRMobileFormats.h"

namespace {
using qrkind::Sjis;

// Builds an address record from 1-based field numbers, each converted to Shift-JIS. Unnamed fields
// are left empty.
std::string Address(std::initializer_list<std::pair<int, std::string>> set) {
  std::string f[kAddressFieldCount];
  for (const auto& [n, v] : set) f[n - 1] = Sjis(v);
  return JoinAddressFields(f);
}

TEST(MobileSymbols, FullWidthSymbolsDigitsLettersAndKanaBecomeHalfWidth) {
  const struct {
    const char* from;
    std::string to;  // Shift-JIS bytes
  } cases[] = {
      {"　、。，．：；？！", " ,.,.:;?!"},
      {"・", "\xA5"},
      {"～", "?"},  // a question mark, not a tilde
      {"ー－／＝＜＞￥＄％＃＆＊＠", "--/=<>\\$%#&*@"},
      {"（）［］｛｝｜＾＿‘’“”´｀＋", "()[]{}|^_''\"\"'`+"},
      {"０１２９ＡＺａｚ", "0129AZaz"},
      {"ガッコウ", "\xB6\xDE\xAF\xBA\xB3"},
      {"がっこう", "\xB6\xDE\xAF\xBA\xB3"},
      {"パピプペポ", "\xCA\xDF\xCB\xDF\xCC\xDF\xCD\xDF\xCE\xDF"},
      {"ァィゥェォャュョ", "\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE"},
      {"ゎわゐゑをんヮヰヱヲン", "\xDC\xDC\xB2\xB4\xA6\xDD\xDC\xB2\xB4\xA6\xDD"},
      {"ミムヴヵヶ", "\xD0\xD1\xB3\xDE\xB6\xB9"},
      // Left as they are: the backslash, the ellipsis, plus-minus, brackets, Greek, kanji.
      {"＼…±〔】Α漢", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    std::string text = Sjis(c.from);
    ConvertMobileSymbols(text);
    // An empty expected text means the input must come out unchanged.
    EXPECT_EQ(text, c.to.empty() ? Sjis(c.from) : c.to);
  }
}

TEST(MobileSymbols, EveryKanaOfBothBlocksHasItsHalfWidthForm) {
  // Hiragana 829F-82F1 and katakana 8340-8396 (837F is no character).
  for (int code = 0x829F; code <= 0x8396; ++code) {
    // Skips the gap between the hiragana and katakana blocks, and the one code in the katakana
    // block that is not a character.
    if ((code > 0x82F1 && code < 0x8340) || code == 0x837F) continue;
    const std::string_view r = MobileSymbolReplacement(static_cast<uint16_t>(code));
    ASSERT_FALSE(r.empty()) << std::hex << code;
    const auto first = static_cast<unsigned char>(r[0]);
    EXPECT_TRUE(first >= 0xA6 && first <= 0xDD) << std::hex << code;
    if (r.size() == 2) {
      EXPECT_TRUE(r[1] == '\xDE' || r[1] == '\xDF') << std::hex << code;
    }
  }
  // Codes outside the two kana blocks have no replacement.
  EXPECT_TRUE(MobileSymbolReplacement(0x839F).empty());
  EXPECT_TRUE(MobileSymbolReplacement(0x815F).empty());
}

TEST(MobileText, EscapingWalksWholeCharacters) {
  const struct {
    std::string text, chars, expected;
  } cases[] = {
      {"A:B", "\\:;,", "A\\:B"},
      {"a\\b;c,d", "\\:;,", "a\\\\b\\;c\\,d"},
      {"x,y", "\\:;", "x,y"},
      // ソ and 表 end in the byte of a backslash: no escape inside them.
      {Sjis("ソ表"), "\\:;,", Sjis("ソ表")},
      // After ＝ (81 81) an ASCII backslash is a character of its own.
      {Sjis("＝") + "\\", "\\:;,", Sjis("＝") + "\\\\"},
      {Sjis("＝") + ":", "\\:;,", Sjis("＝") + "\\:"},
  };
  for (const auto& c : cases) {
    std::string t = c.text;
    // A backslash is put before each listed character. The text is walked as whole Shift-JIS
    // characters, so a trail byte that equals a listed character is left alone.
    EscapeMobileChars(t, c.chars.c_str());
    EXPECT_EQ(t, c.expected) << c.text;
  }
  // Long plain text is passed over eight bytes at a time: an escaped
  // character at any place of it, and a kanji's backslash byte, still count.
  for (size_t at = 0; at < 24; ++at) {
    for (const char c : {'\\', ':', ';', ','}) {
      std::string t(24, 'a');
      t[at] = c;
      EscapeMobileChars(t, "\\:;,");
      // The escaped character at position at gains one backslash in front, making 25 bytes in all.
      EXPECT_EQ(t, std::string(at, 'a') + '\\' + c + std::string(23 - at, 'a')) << at << c;
    }
    // The kanji is placed at every offset, so its lead byte falls at each position of an
    // eight-byte block.
    std::string kanji = std::string(at, 'a') + Sjis("ソ") + std::string(12, 'b');
    const std::string same = kanji;
    EscapeMobileChars(kanji, "\\:;,");
    EXPECT_EQ(kanji, same) << at;
  }
  std::string spaced = "a b" + Sjis("　") + "c" + Sjis("ソ");
  // Both ASCII and full-width spaces go, while the kanji's bytes stay intact.
  RemoveSpaces(spaced);
  EXPECT_EQ(spaced, "abc" + Sjis("ソ"));
}

TEST(MobileText, TabFields) {
  // An index past the last field gives the last field, and text without tabs gives the whole text.
  // An empty field, a negative index and empty text all give "".
  EXPECT_EQ(GetTabField("0\tA\tB", 5), "B");
  EXPECT_EQ(GetTabField("0\tA\tB", 1), "A");
  EXPECT_EQ(GetTabField("0\tA\tB", 0), "0");
  EXPECT_EQ(GetTabField("whole", 3), "whole");
  EXPECT_EQ(GetTabField("0\t\tB\t", 1), "");
  EXPECT_EQ(GetTabField("0\tA", -1), "");
  EXPECT_EQ(GetTabField("", 2), "");
}

TEST(MobileText, ControlTokensAreBoundedAndWholeTokens) {
  // CR LF, a lone LF and a lone CR all become <CR><LF>. Other control bytes such as 0x1F and 0x7F
  // get their own names.
  EXPECT_EQ(FormatControlTokens("a\r\nb\nc\rd\x1F\x7F"), "a<CR><LF>b<CR><LF>c<CR><LF>d<US><DEL>");
  // 65,530 bytes, then a line break: the token would pass the buffer.
  bool complete = true;
  // 65,530 bytes plus the 8-byte <CR><LF> token would reach 65,538. The token is dropped whole and
  // the result is reported incomplete.
  const std::string full = FormatControlTokens(std::string(65530, 'x') + "\r\n", &complete);
  EXPECT_FALSE(complete);
  EXPECT_EQ(full.size(), 65530u);
  // The first helper drops line-break tokens and turns <HT> into a tab. The second converts only
  // the <CR><LF> pair, so a lone <CR> stays a token.
  EXPECT_EQ(ParseTokensWithoutLineBreaks("line1<CR><LF>line2<HT>"), "line1line2\t");
  EXPECT_EQ(LineBreakTokensToText("a<CR><LF>b<CR>c"), "a\r\nb<CR>c");
}

TEST(MobileFormats, AddressBook) {
  const struct {
    const char* name;
    std::string record;
    int type;
    std::string expected;
  } cases[] = {
      {"the example", Address({{1, "ABC"}, {3, "ｱｲｳ"}, {5, "03 1234 5678"}}), kQRDataMECARD,
       Sjis("MECARD:N:ABC;SOUND:ｱｲｳ;TEL:0312345678;;")},
      {"colon in the name", Address({{1, "A:B"}}), kQRDataMECARD, "MECARD:N:A\\:B;;"},
      {"the same name in MEMORY", Address({{1, "A:B"}}), kQRDataMEMORY, "MEMORY:<CR><LF>NAME1:A:B<CR><LF>"},
      {"given name only", Address({{2, "Taro"}}), kQRDataMECARD, "MECARD:N:,Taro;;"},
      {"full-width reading", Address({{3, "ガッコウ"}}), kQRDataMECARD,
       "MECARD:SOUND:\xB6\xDE\xAF\xBA\xB3;;"},
      {"reading in MEMORY", Address({{3, "ガッコウ"}, {4, "タロウ"}}), kQRDataMEMORY,
       "MEMORY:<CR><LF>NAME2:\xB6\xDE\xAF\xBA\xB3\xC0\xDB\xB3<CR><LF>"},
      {"memo always first", Address({{12, "memo"}, {9, "a@b.jp"}, {5, "1"}, {6, "2"}}), kQRDataMEMORY,
       "MEMORY:memo<CR><LF>MAIL1:a@b.jp<CR><LF>TEL1:1<CR><LF>TEL2:2<CR><LF>"},
      {"address without spaces", Address({{14, "東京都　千代田区 1-1"}}), kQRDataMEMORY,
       "MEMORY:<CR><LF>ADD:" + Sjis("東京都千代田区1-1") + "<CR><LF>"},
      {"every MECARD part", Address({{1, "山田"}, {2, "太郎"}, {5, "０３"}, {8, "tv"}, {10, "x @y"}, {12, "a;b"},
                                     {13, "1994 0821"}, {14, "a b,c"}, {15, "ｈｔｔｐ://a"}, {16, "n n"}}),
       kQRDataMECARD,
       Sjis("MECARD:N:山田,太郎;TEL:03;TEL-AV:tv;EMAIL:x@y;NOTE:a\\;b;BDAY:19940821;ADR:ab\\,c;URL:http\\://a;"
            "NICKNAME:nn;;")},
      {"both, MEMORY first", Address({{1, "A"}}), kQRDataAddressBoth,
       "MEMORY:<CR><LF>NAME1:A<CR><LF><CR>-docomo-<LF>MECARD:N:A;;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    ASSERT_EQ(ComposeMobileText(c.type, c.record, &text), 0);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(MobileFormats, MailWebAndApp) {
  // The mail fields are address, subject and body. Joining prefixes "0\t" and turns the body's
  // line breaks into tokens.
  const std::string mail[kMailFieldCount] = {"user", "", "line1\r\nline2"};
  const std::string mailRecord = JoinMailFields(mail);
  EXPECT_EQ(mailRecord, "0\tuser\t\tline1<CR><LF>line2");
  const std::string web[kWebFieldCount] = {Sjis("題:名"), "http://a b"};
  std::string app[kAppFieldCount];
  app[0] = "http://app";
  app[1] = "go";
  // The first parameter slot is app[2]. With app[3] left empty, LAPL stops there and "b,2" never
  // appears.
  app[2] = "a,1";
  app[4] = "b,2";
  const struct {
    const char* name;
    std::string record;
    int type;
    std::string expected;
  } cases[] = {
      {"MATMSG keeps the body's tokens", mailRecord, kQRDataMATMSG, "MATMSG:TO:user;BODY:line1<CR><LF>line2;;"},
      {"MAILTO has it on one line", mailRecord, kQRDataMAILTO, "MAILTO:user<CR><LF>BODY:line1line2<CR><LF>"},
      {"MAILTO without an address", JoinMailFields({"", "s:", ""}), kQRDataMAILTO,
       "MAILTO:?<CR><LF>SUBJECT:s:<CR><LF>"},
      {"both mails", mailRecord, kQRDataMailBoth,
       "MAILTO:user<CR><LF>BODY:line1line2<CR><LF><CR>-docomo-<LF>MATMSG:TO:user;BODY:line1<CR><LF>line2;;"},
      {"MEBKM", JoinWebFields(web), kQRDataMEBKM, Sjis("MEBKM:TITLE:題\\:名;URL:http\\://ab;;")},
      {"web lines", JoinWebFields(web), kQRDataWebLines, Sjis("題:名") + "<CR><LF>http://ab<CR><LF>"},
      {"both webs", JoinWebFields(web), kQRDataWebBoth,
       Sjis("題:名") + "<CR><LF>http://ab<CR><LF><CR>-docomo-<LF>" + Sjis("MEBKM:TITLE:題\\:名;URL:http\\://ab;;")},
      {"LAPL stops at the first empty parameter", JoinAppFields(app), kQRDataLAPL,
       "LAPL:ADFURL:http\\://app;CMD:go;PARAM:a,1;;"},
      {"a separator type gives nothing", mailRecord, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set to "old" so that each case shows the text is replaced, including by "" for the separator
    // type 5.
    std::string text = "old";
    ASSERT_EQ(ComposeMobileText(c.type, c.record, &text), 0);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(MobileFormats, LongFieldsAreCutAtWholeCharactersAndLongTextsRefused) {
  // A memo of 3,000 kanji from elsewhere: the builder takes 2,048 bytes of it.
  std::string kanji;
  const std::string one = Sjis("漢");
  for (int i = 0; i < 1500; ++i) kanji += one;
  std::string f[kAddressFieldCount];
  // The space makes the kanji start at an odd byte, so 2,048 bytes would end mid-character. The
  // cut falls back to 2,047: the space plus 1,023 kanji.
  f[11] = " " + kanji;  // odd start: 2,048 bytes would end inside a kanji
  std::string text;
  ASSERT_EQ(ComposeMobileText(kQRDataMEMORY, JoinAddressFields(f), &text), 0);
  // Offset 7 skips "MEMORY:".
  const std::string memo = text.substr(7, text.find("<CR><LF>") - 7);
  EXPECT_EQ(memo.size(), 2047u);
  EXPECT_EQ(memo, " " + kanji.substr(0, 2046));
  // Sixteen parameters of 4,592 bytes each: more than a data text holds.
  std::string app[kAppFieldCount];
  for (std::string& p : app) p = std::string(5000, 'p');
  text = "kept";
  // Sixteen parameters at 4,592 bytes each total 73,472, more than the 65,536 a data text holds.
  // The refusal leaves the output untouched.
  EXPECT_EQ(ComposeMobileText(kQRDataLAPL, JoinAppFields(app), &text), FourCC("tLFs"));
  EXPECT_EQ(text, "kept");
}

TEST(MobileAttachment, FileTypesSizesAndDamagedRecords) {
  const std::string gif = "GIF89a" + std::string(10, '\0');
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "JFIF";
  const struct {
    const char* name;
    std::string bytes;
    ResultCode code;
    std::string type;
  } cases[] = {
      {"GIF", gif, 0, "image/gif"},
      {"JPEG", jpeg, 0, "image/jpeg"},
      {"melody", "melody!", 0, "application/x-mld"},
      {"MIDI", "MThd\x00\x00\x00\x06", 0, "audio/midi"},
      {"three bytes", "GIF", FourCC("UnSf"), ""},
      {"PNG", "\x89PNG\r\n\x1A\n", FourCC("UnSf"), ""},
      {"JPEG of 65,535 bytes", jpeg + std::string(65535 - jpeg.size(), 'j'), FourCC("tLFs"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string record = FormatAttachmentField("pic.dat", c.bytes);
    std::string text = "old", raw;
    EXPECT_EQ(ComposeMobileText(kQRDataAttachment, record, &text, &raw), c.code);
    if (c.code != 0) {
      EXPECT_EQ(text, "old");
      continue;
    }
    // The text shows the file name in angle brackets in place of the content, while raw carries
    // the actual bytes. LNG is their count.
    const std::string header = "CNTS:TYPE:" + c.type + ";LNG:" + std::to_string(c.bytes.size()) + ";BODY:";
    EXPECT_EQ(text, header + "<pic.dat>;;");
    EXPECT_EQ(raw, header + c.bytes + ";;");
  }
  // The largest attachment that fits, and one byte more.
  const std::string header = "CNTS:TYPE:image/gif;LNG:65499;BODY:";
  for (size_t n : {65536 - header.size() - 2, 65536 - header.size() - 1}) {
    std::string text, raw;
    // Starts with "GIF" so it is recognised, padded out to n bytes.
    const ResultCode r = ComposeMobileText(kQRDataAttachment, FormatAttachmentField("a.gif", "GIF" + std::string(n - 3, 'g')),
                                           &text, &raw);
    EXPECT_EQ(r, n + header.size() + 2 <= 65536 ? 0 : FourCC("tLFs")) << n;
    if (r == 0) {
      EXPECT_EQ(raw.size(), 65536u);
    }
  }
  const struct {
    const char* name;
    std::string record;
    ResultCode code;
  } damaged[] = {
      {"odd dump", "a.gif\t474946383961F", FourCC("UnSf")},
      {"not hexadecimal", "a.gif\t4749463839ZZ", FourCC("UnSf")},
      {"no dump", "a.gif", FourCC("UnSf")},
      {"too long a dump", "a.gif\t" + std::string(2 * 70000, '4'), FourCC("tLFs")},
  };
  for (const auto& d : damaged) {
    std::string text = "old";
    EXPECT_EQ(ComposeMobileText(kQRDataAttachment, d.record, &text), d.code) << d.name;
    EXPECT_EQ(text, "old") << d.name;
  }
  // A long file name is cut to 299 bytes at a whole character.
  std::string name;
  while (name.size() < 400) name += "名";
  const std::string record = FormatAttachmentField(name, gif);
  const std::string kept = record.substr(0, record.find('\t'));
  // 297 is the largest whole number of the three-byte characters that fits within 299 bytes.
  EXPECT_EQ(kept.size(), 297u);
  std::string fileName, bytes;
  // A plain 400-byte name is cut to exactly 299, and the dump decodes back to the original bytes.
  ASSERT_EQ(ParseAttachmentField(std::string(400, 'n') + "\t" + record.substr(record.find('\t') + 1), &fileName, &bytes), 0);
  EXPECT_EQ(fileName.size(), 299u);
  EXPECT_EQ(bytes, gif);
}

}  // namespace
