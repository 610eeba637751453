// The QR data text codec: data text to raw data and back, the GS1 check
// digit before AI 8200, file import; and the shared work data (raw block,
// part slots) filled by the module in a running host.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostFixture.h"
#include "barcode/twod/QRDataText.h"
#include "barcode/twod/QRWorkData.h"
#include "core/VexaGlobals.h"
#include "sdk/suites/CharacterEncoding.h"
#include "vexawin_control.h"

namespace {
using vexatest::ModuleHost;

std::string Raw(const std::string& text, int lineEnd, const char* dropSet = nullptr) {
  return QRDataTextToRaw(text, lineEnd, dropSet).bytes;
}

TEST(QRDataText, TokensLineBreaksAndCommentsBecomeRawBytes) {
  const struct {
    std::string text;
    int lineEnd;
    std::string raw;
  } cases[] = {
      {"A<CR>B", kQRLineEndCRLF, "A\rB"},  // a token is its byte, not a line break
      {"A\nB", kQRLineEndCRLF, "A\r\nB"},
      {"A\r\nB", kQRLineEndLF, "A\nB"},
      {"A\rB", kQRLineEndLF, "A\nB"},
      {"A\n\rB", kQRLineEndCR, "A\rB"},  // LF CR is one line break
      {"A\n\nB", kQRLineEndCR, "A\r\rB"},
      {"<CR><LF>", kQRLineEndCR, "\r\n"},  // tokens keep their bytes whatever the setting
      {"<NUL>", kQRLineEndCRLF, std::string(1, '\0')},
      {"<8140>", kQRLineEndCRLF, "\x81\x40"},  // always, whatever the data file's encoding
      {"<8140;a note>x", kQRLineEndCRLF, "\x81\x40x"},
      {"<TAB><HT><IS1><US><DEL>", kQRLineEndCRLF, "\t\t\x1f\x1f\x7f"},
      {"a<;comment>b", kQRLineEndCRLF, "ab"},
      {"<;>", kQRLineEndCRLF, ""},  // no minimum length here
      {"<CR", kQRLineEndCRLF, "<CR"},
      {"<AB><cr><0041>", kQRLineEndCRLF, "<AB><cr><0041>"},  // not escapes: data
      {"<;open", kQRLineEndCRLF, "<;open"},
  };
  for (const auto& c : cases) EXPECT_EQ(Raw(c.text, c.lineEnd), c.raw) << c.text;
  EXPECT_EQ(QRDataTextToRaw("<NUL>", kQRLineEndCRLF).bytes.size(), 1u);
}

TEST(QRDataText, TheGS1DelimiterSetDropsBytesButNotTokens) {
  EXPECT_EQ(Raw("(01)123(10)AB", kQRLineEndCRLF, "()"), "0112310AB");
  EXPECT_EQ(Raw("A\x1d" "B<GS>C", kQRLineEndCRLF, "\x1d"), "AB\x1d" "C");
  EXPECT_EQ(Raw("<X>", kQRLineEndCRLF, "<>"), "X");  // a "<" that starts no escape is a byte like any other
}

TEST(QRDataText, DecodingStopsAtTheRawBlockAndSaysSo) {
  QRRawData r = QRDataTextToRaw("0123456789A", kQRLineEndCRLF, nullptr, 10);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.bytes, "0123456789");
  // 40,000 lone line breaks would give 80,000 bytes: cut at a whole line end.
  r = QRDataTextToRaw(std::string(40000, '\n'), kQRLineEndCRLF);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.bytes.size(), kQRRawDataCapacity);
  r = QRDataTextToRaw(std::string(3, '\n') + "x", kQRLineEndCRLF, nullptr, 5);
  EXPECT_EQ(r.bytes, "\r\n\r\n");
  r = QRDataTextToRaw(std::string(32768, '\n'), kQRLineEndCRLF);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.bytes.size(), kQRRawDataCapacity);
}

TEST(QRDataText, RawDataGoBackToTokensForDisplay) {
  QRDataText t = QRRawToDataText("plain text \x82\xA0", kQRLineEndCRLF);
  EXPECT_FALSE(t.hasTokens);
  EXPECT_EQ(t.text, "plain text \x82\xA0");
  t = QRRawToDataText(std::string("A\r\nB\0\x7f\x1d\n", 8), kQRLineEndCRLF);
  EXPECT_TRUE(t.hasTokens);
  EXPECT_EQ(t.text, "A<CR><LF>B<NUL><DEL><GS><CR><LF>");
  EXPECT_EQ(QRRawToDataText("A\r\nB\nC\n\rD", kQRLineEndCR).text, "A<CR>B<CR>C<CR>D");
  EXPECT_EQ(QRRawToDataText("A\rB", kQRLineEndLF).text, "A<LF>B");
  // Raw data -> text -> raw data again.
  const std::string raw("x\ry\tz\x7f\x81\x40", 8);
  EXPECT_EQ(Raw(QRRawToDataText(raw, kQRLineEndCR).text, kQRLineEndCR), raw);
}

// Long texts are searched eight bytes at a time: a control byte is found at
// every place of a word and past it, and bytes next to the control range
// are not taken for one.
TEST(QRDataText, AControlByteIsFoundWhereverItLies) {
  for (const unsigned char control : {0x00, 0x01, 0x0D, 0x1F, 0x7F}) {
    for (size_t at = 0; at < 24; ++at) {
      std::string text(24, 'a');
      for (size_t i = 0; i < text.size(); i += 3) text[i] = "\x20\x7E\x80\xFF\x9F"[i % 5];
      text[at] = static_cast<char>(control);
      EXPECT_EQ(FindControlByte(text, 0), at) << int(control) << " at " << at;
      EXPECT_EQ(FindControlByte(text, at + 1), text.size()) << int(control) << " at " << at;
      EXPECT_EQ(FindControlByte(std::string_view(text).substr(0, at), 0), at);
    }
  }
}

// Long texts of short runs go through a staging buffer in pieces: nothing
// is lost or doubled where a piece ends, and a cut still falls between two
// whole pieces of output.
TEST(QRDataText, LongTextsOfShortRunsComeBackWhole) {
  std::string raw, expected;
  for (int i = 0; i < 3000; ++i) {
    raw += std::string(static_cast<size_t>(i % 11), 'x') + (i % 3 == 0 ? "\r\n" : "\x01");
    expected += std::string(static_cast<size_t>(i % 11), 'x') + (i % 3 == 0 ? "<CR><LF>" : "<SOH>");
  }
  const QRDataText whole = QRRawToDataText(raw, kQRLineEndCRLF, SIZE_MAX);
  EXPECT_EQ(whole.text, expected);
  EXPECT_TRUE(whole.complete && whole.hasTokens);
  for (const size_t capacity : {size_t{4095}, size_t{4096}, size_t{4100}, size_t{20000}}) {
    const QRDataText cut = QRRawToDataText(raw, kQRLineEndCRLF, capacity);
    EXPECT_FALSE(cut.complete) << capacity;
    EXPECT_LE(cut.text.size(), capacity);
    EXPECT_EQ(cut.text, expected.substr(0, cut.text.size())) << capacity;
    EXPECT_GT(cut.text.size() + 8, capacity) << capacity;  // stopped at the piece that did not fit
  }
}

TEST(QRDataText, FormattingStopsBeforeWhatWouldNotFit) {
  QRDataText t = QRRawToDataText(std::string("AB\0", 3), kQRLineEndCRLF, 6);
  EXPECT_FALSE(t.complete);
  EXPECT_EQ(t.text, "AB");
  t = QRRawToDataText("\x82\xA0\x82\xA0", kQRLineEndCRLF, 3, kEncodingShiftJis);
  EXPECT_FALSE(t.complete);
  EXPECT_EQ(t.text, "\x82\xA0");
  t = QRRawToDataText("\xE3\x81\x82\xE3\x81\x82", kQRLineEndCRLF, 5, kEncodingUtf8);
  EXPECT_EQ(t.text, "\xE3\x81\x82");
  // Plain text runs to the last byte that fits, after a token as well.
  t = QRRawToDataText("\x01" "ABCDEF" "\x01", kQRLineEndCRLF, 8);
  EXPECT_FALSE(t.complete);
  EXPECT_EQ(t.text, "<SOH>ABC");
  t = QRRawToDataText("\x01" "ABCDEF", kQRLineEndCRLF, 11);
  EXPECT_TRUE(t.complete);
  EXPECT_EQ(t.text, "<SOH>ABCDEF");
  // 65,536 control bytes written as tokens stay within the field.
  t = QRRawToDataText(std::string(65536, '\x01'), kQRLineEndCRLF);
  EXPECT_FALSE(t.complete);
  EXPECT_LE(t.text.size(), kQRDataTextCapacity);
  EXPECT_EQ(t.text.size() % 5, 0u);  // whole "<SOH>" tokens
}

TEST(QRDataText, TheGTINBeforeAI8200GetsItsCheckDigit) {
  // 13 digits of GTIN, then "8200": the check digit is inserted.
  std::string text = "010001234567890" "8200http://example.com";
  EXPECT_EQ(FixGTINCheckDigitBefore8200(&text, ""), 1);
  EXPECT_EQ(text, "0100012345678905" "8200http://example.com");
  // 14 digits: the 14th is replaced.
  text = "0100012345678900" "8200http://example.com";
  EXPECT_EQ(FixGTINCheckDigitBefore8200(&text, ""), 1);
  EXPECT_EQ(text, "0100012345678905" "8200http://example.com");
  // Delimiters of the set are skipped; other characters end the walk.
  text = "01 0001234567890" "8200abcd";
  EXPECT_EQ(FixGTINCheckDigitBefore8200(&text, " "), 1);
  EXPECT_EQ(text, "01 00012345678905" "8200abcd");
  for (std::string unchanged : {std::string("020001234567890" "8200http://x"),  // not AI 01
                                std::string("01000123456789012" "8201xyz"),     // no 8200
                                std::string("01000123456789" "8200"),           // shorter than 19 bytes
                                std::string("01-0001234567890" "8200abcd")}) {  // "-" is no delimiter
    const std::string before = unchanged;
    EXPECT_EQ(FixGTINCheckDigitBefore8200(&unchanged, " "), 0) << before;
    EXPECT_EQ(unchanged, before);
  }
}

// A running module: the work data are set up by the first menu command.
class QRWorkData : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Play("menu \"バーコードVEXA4\" \"選択バーコードのパネル\""), 0);
    ASSERT_NE(gVexaGlobals->rawData_QR, nullptr);
    ASSERT_TRUE(VexaWin_ToLocalPath("C:\\", driveC_));
    std::filesystem::create_directories(driveC_ + "/data");
  }
  void TearDown() override { EXPECT_TRUE(host_.Quit().empty()); }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(driveC_ + "/data/" + name, std::ios::binary | std::ios::trunc) << bytes;
    return "C:\\data\\" + name;
  }
  std::string RawBlock() const {
    return std::string(static_cast<const char*>(gVexaGlobals->rawData_QR), static_cast<size_t>(qrRawLength));
  }
  std::string Part(int t) const {
    const QRDataPart& p = gVexaGlobals->qrDataParts[t];
    return std::string(static_cast<const char*>(p.block), static_cast<size_t>(p.length));
  }
  ModuleHost host_;
  std::string driveC_;
};

TEST_F(QRWorkData, TheDataTextFillsTheRawBlockAndComesBackAsText) {
  char text[] = "A<NUL>B\nC";
  EXPECT_EQ(ParseQRDataText(text, kQRLineEndCRLF, nullptr), 1);
  EXPECT_EQ(RawBlock(), std::string("A\0B\r\nC", 6));
  EXPECT_EQ(qrRawDataComplete, 1);
  char out[32];
  EXPECT_EQ(FormatQRDataText(out, sizeof out, kQRLineEndCRLF, kEncodingShiftJis), 1);
  EXPECT_STREQ(out, "A<NUL>B<CR><LF>C");
  bool complete = true;
  char small[8];
  FormatQRDataText(small, sizeof small, kQRLineEndCRLF, kEncodingShiftJis, &complete);
  EXPECT_FALSE(complete);
  EXPECT_STREQ(small, "A<NUL>B");  // "<CR><LF>" would pass the 7 bytes before the terminator

  // Too long a text: the block holds what fitted, and nothing fits.
  std::string tooLong(40000, '\n');
  EXPECT_EQ(ParseQRDataText(tooLong.data(), kQRLineEndCRLF, nullptr), 0);
  EXPECT_EQ(qrRawLength, 65536);
  QRAnalysis a;
  int capacity = -1, length = -1;
  EXPECT_EQ(AnalyzeQRData(QRAnalysisSettings{}, &a, &capacity, &length), 0);
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
}

TEST_F(QRWorkData, AnalysisFillsThePartSlotsAndMarksTheSymbolData) {
  char text[] = "STRUCTURED APPEND IN THREE SYMBOLS";
  ParseQRDataText(text, kQRLineEndCRLF, nullptr);
  QRAnalysisSettings s;
  s.partCount = 3;
  QRAnalysis a;
  int capacity = 0, length = 0;
  ASSERT_EQ(AnalyzeQRData(s, &a, &capacity, &length), 1);
  EXPECT_EQ(gVexaGlobals->qrDataPartCount, 3);
  EXPECT_EQ(Part(0) + Part(1) + Part(2), text);
  EXPECT_EQ(gVexaGlobals->symbolData[0], 1);
  EXPECT_EQ(gVexaGlobals->symbolData[1], '?');
  EXPECT_EQ(qrChosenMode, a.chosenMode);
  EXPECT_EQ(capacity, a.capacity);
  EXPECT_EQ(length, a.length);

  // Micro QR: the whole data in the first slot; the old parts are freed.
  MicroQRAnalysis m;
  ASSERT_EQ(AnalyzeMicroQRData(MicroQRAnalysisSettings{}, &m, &capacity, &length), 0);  // too long for M4
  EXPECT_EQ(gVexaGlobals->qrDataPartCount, 1);
  EXPECT_EQ(Part(0), text);
  EXPECT_EQ(gVexaGlobals->qrDataParts[1].block, nullptr);
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  char digits[] = "12345";
  ParseQRDataText(digits, kQRLineEndCRLF, nullptr);
  ASSERT_EQ(AnalyzeMicroQRData(MicroQRAnalysisSettings{}, &m, &capacity, &length), 1);
  EXPECT_EQ(m.versionInUse, 1);
  EXPECT_EQ(capacity, 5);
}

TEST_F(QRWorkData, AFailedPartBlockIsReportedAndNothingFits) {
  char text[] = "ABCDEFGHIJ";
  ParseQRDataText(text, kQRLineEndCRLF, nullptr);
  host_.host().AddFault({"Blocks.AllocateBlock", 0, "QRDataInfo", -108});
  QRAnalysisSettings s;
  s.partCount = 2;
  QRAnalysis a;
  EXPECT_EQ(AnalyzeQRData(s, &a, nullptr, nullptr), 0);
  EXPECT_EQ(a.error, -108);
  EXPECT_EQ(gVexaGlobals->qrDataPartCount, 0);
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  for (const QRDataPart& p : gVexaGlobals->qrDataParts) EXPECT_EQ(p.block, nullptr);
}

TEST_F(QRWorkData, FilesAreReadWholeOrRefused) {
  std::string bytes;
  EXPECT_EQ(ReadRawDataFile(Write("a.bin", std::string("\xEF\xBB\xBFxy\0z", 7)).c_str(), false, 100, &bytes), 0);
  EXPECT_EQ(bytes, std::string("\xEF\xBB\xBFxy\0z", 7));
  EXPECT_EQ(ReadRawDataFile("C:\\data\\a.bin", true, 100, &bytes), 0);
  EXPECT_EQ(bytes, std::string("xy\0z", 4));
  bytes = "kept";
  EXPECT_EQ(ReadRawDataFile(Write("big.bin", std::string(65536, 'b')).c_str(), false, 65535, &bytes), FourCC("tLFs"));
  EXPECT_EQ(bytes, "kept");
  EXPECT_EQ(ReadRawDataFile(Write("edge.bin", std::string(65535, 'e')).c_str(), false, 65535, &bytes), 0);
  EXPECT_EQ(bytes.size(), 65535u);
  EXPECT_EQ(ReadRawDataFile("C:\\data\\none.bin", false, 100, &bytes), FourCC("!oPn"));
}

TEST_F(QRWorkData, ImportKeepsItsByteOrderMarkToItselfAndRefusesLongFiles) {
  gVexaGlobals->dataFileHasBOM = 0;
  Write("bom.txt", "\xEF\xBB\xBFline\r\n");
  ASSERT_EQ(host_.Play("answer-file \"C:\\\\data\\\\bom.txt\""), 0);
  int encoding = 0;
  ASSERT_EQ(ImportRawDataFile(0, &encoding), 1);
  EXPECT_EQ(encoding, kEncodingUtf8);
  EXPECT_EQ(RawBlock(), "line\r\n");
  EXPECT_STREQ(qrImportedFilePath, "C:\\data\\bom.txt");
  EXPECT_EQ(gVexaGlobals->dataFileHasBOM, 0);  // the merge's flag is not touched

  // An attachment is read from its first byte, whatever a data file had.
  gVexaGlobals->dataFileHasBOM = 1;
  Write("image.bin", "\xEF\xBB\xBF\x00\x01");
  ASSERT_EQ(host_.Play("answer-file \"C:\\\\data\\\\image.bin\""), 0);
  ASSERT_EQ(ImportRawDataFile(1, nullptr), 1);
  EXPECT_EQ(RawBlock().substr(0, 3), "\xEF\xBB\xBF");

  // Too long: an alert, and the raw data stay as they were.
  const std::string before = RawBlock();
  Write("long.bin", std::string(65536, 'L'));
  ASSERT_EQ(host_.Play("answer-file \"C:\\\\data\\\\long.bin\""), 0);
  EXPECT_EQ(ImportRawDataFile(1, nullptr), 0);
  EXPECT_EQ(RawBlock(), before);
  ASSERT_EQ(host_.Play("expect-alert \"ファイルサイズが大き過ぎます。\\ntLFs\""), 0);

  // Cancelled: no alert.
  ASSERT_EQ(host_.Play("answer-file cancel"), 0);
  EXPECT_EQ(ImportRawDataFile(1, nullptr), 0);
  ASSERT_EQ(host_.Play("expect-no-alert"), 0);
}

}  // namespace
