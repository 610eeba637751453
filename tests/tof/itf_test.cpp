// ITF's data check: the digit counts of ITF-6, ITF-14 and ITF-16, the check
// digit appended or corrected, the 255-byte bound, and the length-prefixed form.
#include <string>

#include "TofSupport.h"
#include "barcode/linear/encoders/TwoOfFive.h"

namespace toftest {
namespace {

struct ITFCase {
  const char* what;
  std::string data;
  bool valid;
  const char* checkText;
  std::string text;
  const char* symbolData;
  ITFVariant variant;
};

const ITFCase kITFCases[] = {
    {"13 digits take the check digit", "1490123456789", true, "1", "14901234567891", "14901234567891",
     ITFVariant::kITF14},
    // The last digit of 14 is the check digit: a wrong one is written over.
    {"14 digits, wrong check", "14901234567890", true, "1", "14901234567891", "14901234567891", ITFVariant::kITF14},
    {"14 digits, right check", "14901234567891", true, "1", "14901234567891", "14901234567891", ITFVariant::kITF14},
    {"5 digits and a dash", "12-345", true, "7", "12-3457", "123457", ITFVariant::kITF6},
    {"6 digits", "000000", true, "0", "000000", "000000", ITFVariant::kITF6},
    {"15 digits", "123456789012345", true, "2", "1234567890123452", "1234567890123452", ITFVariant::kITF16},
    {"16 digits, corrected", "1234567890123459", true, "2", "1234567890123452", "1234567890123452",
     ITFVariant::kITF16},
    {"appended after a trailing non-digit", "1490123456789 ", true, "1", "1490123456789 1", "14901234567891",
     ITFVariant::kITF14},
    {"corrected before a trailing non-digit", "14901234567890x", true, "1", "14901234567891x", "14901234567891",
     ITFVariant::kITF14},
    {"7 digits", "1234567", false, "?", "", "", ITFVariant::kNone},
    {"12 digits", "000123456789", false, "?", "", "", ITFVariant::kNone},
    {"17 digits", "12345678901234567", false, "?", "", "", ITFVariant::kNone},
    {"no digit", "abc", false, "?", "", "", ITFVariant::kNone},
    {"empty", "", false, "?", "", "", ITFVariant::kNone},
    // No room for a 256th byte.
    {"255 bytes to append to", "1490123456789" + std::string(242, ' '), false, "?", "", "", ITFVariant::kNone},
    {"254 bytes to append to", "1490123456789" + std::string(241, ' '), true, "1",
     "1490123456789" + std::string(241, ' ') + "1", "14901234567891", ITFVariant::kITF14},
    {"255 bytes to correct", std::string(241, ' ') + "14901234567890", true, "1",
     std::string(241, ' ') + "14901234567891", "14901234567891", ITFVariant::kITF14},
    {"256 bytes", std::string(242, ' ') + "14901234567890", false, "?", "", "", ITFVariant::kNone},
};

TEST(ITFData, Cases) {
  for (const ITFCase& c : kITFCases) {
    SCOPED_TRACE(c.what);
    const EncodedSymbol s = EncodeITF(c.data);
    EXPECT_EQ(s.valid, c.valid);
    EXPECT_EQ(s.checkText, c.checkText);
    EXPECT_EQ(s.symbolData, c.symbolData);
    EXPECT_EQ(ITFVariantOf(s.symbolData), c.variant);
    if (c.valid) {
      EXPECT_EQ(s.data, c.text);
      EXPECT_EQ(s.displayText, c.text);
    }
  }
}

class ITFGlobals : public GlobalsTest {};

TEST_F(ITFGlobals, LengthPrefixedForm) {
  unsigned char data[256];
  char check[2] = {'x', 'x'};
  SetLengthPrefixed(data, "14901234567890");
  EXPECT_EQ(EncodeITFData(data, check), 1);
  EXPECT_STREQ(check, "1");
  EXPECT_EQ(LengthPrefixedText(data), "14901234567891");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->symbolData), "14901234567891");

  const std::string full = "1490123456789" + std::string(242, ' ');
  SetLengthPrefixed(data, full);
  EXPECT_EQ(EncodeITFData(data, check), 0);
  EXPECT_STREQ(check, "?");
  EXPECT_EQ(LengthPrefixedText(data), full);
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  EXPECT_EQ(gVexaGlobals->displayText[0], 0);
}

}  // namespace
}  // namespace toftest
