// Control-code escapes of data texts: token names, Shift-JIS codes and
// comments, decoded and written back, within the caller's capacity.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "core/ControlCodeEscapes.h"
#include "core/VexaGlobals.h"
#include "sdk/suites/CharacterEncoding.h"

namespace {

TEST(ControlCodeEscapes, NamesAndShiftJisCodesAreRecognisedExactly) {
  unsigned char byte = 0;
  EXPECT_EQ(ParseControlCodeName("<GS>", 4, &byte), 1);
  EXPECT_EQ(byte, 0x1D);
  EXPECT_EQ(ParseControlCodeName("<IS3>", 5, &byte), 1);
  EXPECT_EQ(byte, 0x1D);
  EXPECT_EQ(ParseControlCodeName("<DEL>", 5, &byte), 1);
  EXPECT_EQ(byte, 0x7F);
  EXPECT_EQ(ParseControlCodeName("<NUL>", 5, &byte), 1);
  EXPECT_EQ(byte, 0x00);
  byte = 0xAA;
  EXPECT_EQ(ParseControlCodeName("<gs>", 4, &byte), 0);
  EXPECT_EQ(ParseControlCodeName("<GS>", 5, &byte), 0);  // the length must be the name's
  EXPECT_EQ(ParseControlCodeName("<>", 2, &byte), 0);     // empty alternative entries match nothing
  EXPECT_EQ(byte, 0xAA);

  uint16_t code = 0x1234;
  EXPECT_EQ(ParseSJISHexEscape("81a0>", &code), 1);
  EXPECT_EQ(code, 0x81A0);
  EXPECT_EQ(ParseSJISHexEscape("EBBF>", &code), 1);
  EXPECT_EQ(code, 0xEBBF);
  code = 0x1234;
  for (const char* bad : {"0000>", "0041>", "817F>", "81FD>", "A040>", "81 0>", "+810>", "8G40>"})
    EXPECT_EQ(ParseSJISHexEscape(bad, &code), 0) << bad;
  EXPECT_EQ(code, 0x1234);
}

TEST(ControlCodeEscapes, DecodingReplacesEscapesAndCompletesLineEnds) {
  const struct {
    std::string text;
    bool sjis;
    std::string decoded;
  } cases[] = {
      {"x<AB>y<ABC>z<cr>", true, "x<AB>y<ABC>z<cr>"},
      {"<TAB><HT>", true, "\t\t"},
      {"<IS1><US><DEL>", true, "\x1f\x1f\x7f"},
      {"a<;note>b", true, "ab"},
      {"a<;note", true, "a<;note"},
      {"a<8140>b", true, "a\x81\x40" "b"},
      {"a<8140>b", false, "a<8140>b"},  // a UTF-8 data file has no Shift-JIS codes
      {"a<8140;note>b", true, "a\x81\x40" "b"},
      {"<0000><0041><817F><81FD>", true, "<0000><0041><817F><81FD>"},
      {"<;>", true, "<;>"},  // no escape is looked for in three bytes or fewer
      {"A\n", true, "A\r\n"},  // but line ends are completed
      {"x<;>", true, "x"},
      {"A\nB", true, "A\r\nB"},
      {"A\rB", true, "A\r\nB"},
      {"A\r\nB", true, "A\r\nB"},
      {"A\n\rB", true, "A\n\rB"},
      {"A<CR>B", true, "A\rB"},  // a decoded byte is never looked at again
      {"<<CR>>", true, "<\r>"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeControlCodeEscapeText(c.text, c.sjis).text, c.decoded) << c.text;
  // Within a capacity: whole pieces only, a line end never split.
  const EscapedText cut = DecodeControlCodeEscapeText("ab\ncd", true, 3);
  EXPECT_TRUE(cut.cut);
  EXPECT_EQ(cut.text, "ab");
}

TEST(ControlCodeEscapes, EncodingWritesTokensAndLineEndsWithinTheCapacity) {
  const size_t big = 1000;
  EXPECT_EQ(EncodeControlCodeEscapeText("\t\r\n", big, kEncodingUtf8).text, "<HT><CR><LF>");
  EXPECT_EQ(EncodeControlCodeEscapeText("\n\r", big, kEncodingUtf8).text, "<CR><LF>");
  EXPECT_EQ(EncodeControlCodeEscapeText("a\rb\nc", big, kEncodingUtf8).text, "a<CR><LF>b<CR><LF>c");
  EXPECT_EQ(EncodeControlCodeEscapeText("\x7f\x1c\x1f", big, kEncodingUtf8).text, "<DEL><FS><US>");
  EXPECT_EQ(EncodeControlCodeEscapeText("\x81\x40<8140>", big, kEncodingShiftJis).text, "\x81\x40<8140>");
  EXPECT_EQ(EncodeControlCodeEscapeText("", big, kEncodingUtf8).text, "");
  // A broken sequence never takes a control byte along as part of a character.
  EXPECT_EQ(EncodeControlCodeEscapeText("\xE6n\re", big, kEncodingUtf8).text, "\xE6n<CR><LF>e");
  EXPECT_EQ(EncodeControlCodeEscapeText("\x83\n", big, kEncodingShiftJis).text, "\x83<CR><LF>");
  EXPECT_EQ(EncodeControlCodeEscapeText("\xF0\x9F\x1D", big, kEncodingUtf8).text, "\xF0\x9F<GS>");
  // Decoding gives the bytes back.
  const std::string original("A\r\nB\t\x1d\x7f" "C", 8);
  EXPECT_EQ(DecodeControlCodeEscapeText(EncodeControlCodeEscapeText(original, big, kEncodingUtf8).text, true).text,
            original);

  // The capacity stops it before a token or character that would not fit.
  EscapedText e = EncodeControlCodeEscapeText("ab\x01", 6, kEncodingUtf8);
  EXPECT_TRUE(e.cut);
  EXPECT_EQ(e.text, "ab");
  e = EncodeControlCodeEscapeText("a\xE3\x81\x82", 3, kEncodingUtf8);
  EXPECT_TRUE(e.cut);
  EXPECT_EQ(e.text, "a");
  e = EncodeControlCodeEscapeText("ab\x82\xA0", 3, kEncodingShiftJis);
  EXPECT_TRUE(e.cut);
  EXPECT_EQ(e.text, "ab");
  e = EncodeControlCodeEscapeText("a\xE3\x81\x82", 4, kEncodingUtf8);
  EXPECT_FALSE(e.cut);
  // A long text of control bytes keeps to the capacity of the old fixed buffer.
  e = EncodeControlCodeEscapeText(std::string(20000, '\x01'), 66561, kEncodingUtf8);
  EXPECT_TRUE(e.cut);
  EXPECT_LE(e.text.size(), 66561u);
  EXPECT_EQ(e.text.size() % 5, 0u);
}

TEST(ControlCodeEscapes, InPlaceFormsFollowTheDataFileEncodingAndReportACut) {
  vexatest::ModuleHost host;
  ASSERT_EQ(host.Play("start"), 0);
  gVexaGlobals->dataFileEncoding = kEncodingShiftJis;
  char text[64] = "x<8140>\ny";
  EXPECT_EQ(DecodeControlCodeEscapes(text, sizeof text), 0);
  EXPECT_STREQ(text, "x\x81\x40\r\ny");
  gVexaGlobals->dataFileEncoding = kEncodingUtf8;
  std::strcpy(text, "x<8140>y");
  EXPECT_EQ(DecodeControlCodeEscapes(text, sizeof text), 0);
  EXPECT_STREQ(text, "x<8140>y");

  char small[12] = "ab\tcd";
  EXPECT_EQ(EncodeControlCodeEscapes(small, sizeof small), 0);
  EXPECT_STREQ(small, "ab<HT>cd");
  std::strcpy(small, "\x01\x02\x03");
  EXPECT_EQ(EncodeControlCodeEscapes(small, sizeof small), 1);  // 15 bytes do not fit 11
  EXPECT_STREQ(small, "<SOH><STX>");
  // Lone line ends grow when decoded: the buffer bounds the result.
  char lines[6] = "\n\n\n\n";
  EXPECT_EQ(DecodeControlCodeEscapes(lines, sizeof lines), 1);
  EXPECT_STREQ(lines, "\r\n\r\n");
  EXPECT_TRUE(host.Quit().empty());
}

}  // namespace
