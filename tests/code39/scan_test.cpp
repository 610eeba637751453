// Code 39 symbols drawn from our elements and read by the independent
// decoders: ZXing-C++ (with its modulo-43 check and full-ASCII options) and
// ZBar.
#include <gtest/gtest.h>

#include <string>

#include "Scan.h"
#include "barcode/linear/encoders/Code39.h"

namespace {

struct ScanCase {
  const char* name;
  std::string typed;  // full-ASCII data with our tags
  bool fullAscii;
  int16_t mode;
  std::string symbol;  // our symbol characters
  std::string text;    // what a reader in the matching mode returns
  std::string zxingId;  // ZXing's symbology identifier
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }
std::string ScanCaseName(const ::testing::TestParamInfo<ScanCase>& i) { return i.param.name; }

const ScanCase kScans[] = {
    {"Plain", "0123-CODE39", false, 0, "*0123-CODE39*", "0123-CODE39", "]A0"},
    {"CheckAppended", "0123-CODE39", false, 2, "*0123-CODE39V*", "0123-CODE39", "]A3"},
    {"CheckCorrected", "0123-CODE39X", false, 1, "*0123-CODE39V*", "0123-CODE39", "]A3"},
    {"WholeSet", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", false, 2, "", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", "]A3"},
    {"LowerCaseReadsUpper", "code39", false, 0, "*code39*", "CODE39", "]A0"},
    {"FullAscii", "abc", true, 0, "*+A+B+C*", "abc", "]A4"},
    {"FullAsciiCheck", "abc", true, 2, "*+A+B+CR*", "abc", "]A7"},
    {"FullAsciiCorrected", "Ab", true, 1, "*AA*", "A", "]A7"},
    {"FullAsciiPunctuation", "Code 39: a@b.c [x] {y}~", true, 2, "", "Code 39: a@b.c [x] {y}~", "]A7"},
    {"FullAsciiControls", "A<TAB>B<CR><LF>", true, 0, "*A$IB$M$J*", "A\tB\r\n", "]A4"},
};

class Code39Scan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Code39Scan, ZXingAndZBarReadTheData) {
  const ScanCase& c = GetParam();
  const std::string data = c.fullAscii ? ParseFullASCIITags(c.typed) : c.typed;
  const EncodedSymbol s = EncodeCode39("*" + data + "*", c.fullAscii, c.mode, kCode39CheckMod43, "");
  ASSERT_TRUE(s.valid);
  if (!c.symbol.empty()) {
    EXPECT_EQ(s.symbolData, c.symbol);
  }
  const bool checked = c.mode != kCheckDigitNone;

  // A ratio of 2.5 as the kind's default draws it, and the widest, 3.
  for (const int wide : {5, 6}) {
    SCOPED_TRACE("wide/narrow " + std::to_string(wide) + "/2");
    const vexatest::GreyImage image = vexatest::RenderElements(Code39Elements(s.symbolData, 2, wide, 2), 2);

    vexatest::ZXingOptions options;
    options.code39Extended = c.fullAscii;
    options.code39CheckSum = checked;
    const vexatest::ZXingReading z = vexatest::ReadWithZXing(image, "Code39", options);
    ASSERT_TRUE(z.valid);
    EXPECT_EQ(z.text, c.text);
    EXPECT_EQ(z.symbologyIdentifier, c.zxingId);

    // A reader that does not expect the check character returns it as data.
    if (checked) {
      vexatest::ZXingOptions plain;
      plain.code39Extended = c.fullAscii;
      const vexatest::ZXingReading unchecked = vexatest::ReadWithZXing(image, "Code39", plain);
      ASSERT_TRUE(unchecked.valid);
      EXPECT_EQ(unchecked.text, c.text + s.checkText);
    }

    // ZBar reads the symbol characters (no full-ASCII translation, no check).
    const std::string characters = s.symbolData.substr(1, s.symbolData.size() - 2);
    std::string upper;
    for (char ch : characters) upper.push_back(ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch);
    EXPECT_EQ(vexatest::ReadWithZBar(image, "-Sdisable -Scode39.enable"), std::set<std::string>{"CODE-39:" + upper});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Code39Scan, ::testing::ValuesIn(kScans),
                         ScanCaseName);

// A check character that does not match is refused by a reader that checks.
TEST(Code39ScanCheck, AWrongCheckCharacterIsRefused) {
  const EncodedSymbol s = EncodeCode39("*0123-CODE39X*", false, kCheckDigitNone, 0, "");
  ASSERT_TRUE(s.valid);
  vexatest::ZXingOptions options;
  options.code39CheckSum = true;
  EXPECT_FALSE(vexatest::ReadWithZXing(vexatest::RenderElements(Code39Elements(s.symbolData, 2, 5, 2), 2), "Code39",
                                       options)
                   .valid);
}

}  // namespace
