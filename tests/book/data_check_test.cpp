// The book code's data check: both ISBN forms, the price code, the two JAN-13
// symbols, and what is invalid. Expected check characters are recomputed by
// hand in each row's comment (ISBN-10: weights 10..2, mod 11; JAN-13:
// weights 3 and 1 from the right, mod 10).
#include <gtest/gtest.h>

#include <string>

#include "BookSupport.h"
#include "barcode/eanupc/BOOKCtrlr.h"
#include "barcode/eanupc/encoders/BookEncoders.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace booktest {
namespace {

// The mode values used are -1, 0 and 1. In the expected strings, "?" marks a part whose check
// failed, and an empty isbnText marks a failed ISBN.
struct CheckCase {
  const char* name;
  int16_t mode;
  std::string isbn, price;
  bool upper, lower;
  bool valid;
  std::string isbnText, isbnCheck, upperDigits, lowerDigits;
};
// Makes gtest print only the row's name for a parameter.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const std::string kPrice = "C2000 " + kYen + "1234E";

// Upper digits are the ISBN digits plus the JAN-13 check digit computed with prefix 978. Lower
// digits are the 9 price-code digits plus the check digit computed with prefix 192. For example,
// 200001234 becomes 2000012342.
const CheckCase kCheckCases[] = {
    // 477777123: s = 40+63+56+49+42+35+4+6+6 = 301, 301 mod 11 = 4, check 7;
    // 978477777123 -> 3; 192200001234 -> 2.
    {"Defaults", 0, "4-77777-123", kPrice, true, true, true, "ISBN4-77777-123-7", "7", "4777771233", "2000012342"},
    {"NoChoiceIsTheTenDigitForm", -1, "4-77777-123", kPrice, true, true, true, "ISBN4-77777-123-7", "7", "4777771233",
     "2000012342"},
    {"ThirteenDigitForm", 1, "4-77777-123", kPrice, true, true, true, "ISBN978-4-77777-123-3", "3", "4777771233",
     "2000012342"},
    {"ThirteenDigitFormTypedCheckDigit", 1, "4-77777-123-9", kPrice, true, true, true, "ISBN978-4-77777-123-3", "3",
     "4777771233", "2000012342"},
    {"TypedCheckDigitDropped", 0, "4-77777-123-4", kPrice, true, true, true, "ISBN4-77777-123-7", "7", "4777771233",
     "2000012342"},
    {"TrailingHyphensCollapse", 0, "4-77777-123--", kPrice, true, true, true, "ISBN4-77777-123-7", "7", "4777771233",
     "2000012342"},
    // 412345678: s = 40+9+16+21+24+25+24+21+16 = 196, 196 mod 11 = 9, check 2.
    {"TypedXDroppedOnce", 0, "4-12345-678-X", kPrice, true, true, true, "ISBN4-12345-678-2", "2", "4123456784",
     "2000012342"},
    {"TypedLowerXDroppedOnce", 0, "4-12345-678x", kPrice, true, true, true, "ISBN4-12345-678-2", "2", "4123456784",
     "2000012342"},
    // 123456789: s = 210, 210 mod 11 = 1, check 10 = X; the symbol keeps its
    // own check digit 7.
    {"CheckTenPrintsX", 0, "1-23456-789", kPrice, true, true, true, "ISBN1-23456-789-X", "X", "1234567897",
     "2000012342"},
    {"EightDigits", 0, "4-77777-12", kPrice, true, true, false, "", "?", "?", "2000012342"},
    {"ElevenDigits", 0, "4-77777-123-45", kPrice, true, true, false, "", "?", "?", "2000012342"},
    {"EmptyISBN", 0, "", kPrice, true, true, false, "", "?", "?", "2000012342"},
    {"ThirteenDigitFormElevenDigits", 1, "4-77777-12", kPrice, true, true, false, "", "?", "?", "2000012342"},
    // The lower symbol is checked also when the ISBN part fails, and the
    // other way round.
    {"FiveDigitClassification", 0, "4-77777-123", "C12345 " + kYen + "100E", true, true, false, "ISBN4-77777-123-7",
     "7", "4777771233", "?"},
    {"SixDigitPrice", 0, "4-77777-123", "C2000 " + kYen + "123456E", true, true, false, "ISBN4-77777-123-7", "7",
     "4777771233", "?"},
    {"ThreeDigitClassification", 0, "4-77777-123", "C200 " + kYen + "1234E", true, true, false, "ISBN4-77777-123-7",
     "7", "4777771233", "?"},
    // 192009300000 -> 0.
    {"NoPriceIsZero", 0, "4-77777-123", "C0093", true, true, true, "ISBN4-77777-123-7", "7", "4777771233",
     "0093000000"},
    {"EmptyPriceCode", 0, "4-77777-123", "", true, true, false, "ISBN4-77777-123-7", "7", "4777771233", "?"},
    // Drawn as nothing while reported as built: invalid.
    {"LowerWithoutUpper", 0, "4-77777-123", kPrice, false, true, false, "", "?", "?", "?"},
    {"NeitherSymbol", 0, "4-77777-123", kPrice, false, false, true, "ISBN4-77777-123-7", "7", "4777771233",
     "2000012342"},
    {"UpperOnly", 0, "4-77777-123", kPrice, true, false, true, "ISBN4-77777-123-7", "7", "4777771233", "2000012342"},
};

class CheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, GivesTheTextsAndSymbols) {
  const CheckCase& c = GetParam();
  BookCodeInput in;
  in.isbnMode = c.mode;
  in.isbn = c.isbn;
  in.priceCode = c.price;
  in.upperPrefix = "978";
  in.lowerPrefix = "192";
  in.showUpperSymbol = c.upper;
  in.showLowerSymbol = c.lower;
  const BookCheck check = CheckBookCode(in);
  EXPECT_EQ(check.valid, c.valid);
  EXPECT_EQ(check.isbnText, c.isbnText);
  EXPECT_EQ(check.isbnCheck, c.isbnCheck);
  EXPECT_EQ(check.upperDigits, c.upperDigits);
  EXPECT_EQ(check.lowerDigits, c.lowerDigits);
  // When the check passes, the symbol data is the two prefixes, each followed by its digits: 978 +
  // 4777771233 + 192 + 2000012342 gives 26 digits. When it fails, the symbol data is empty.
  EXPECT_EQ(check.symbolData, c.valid ? "978" + c.upperDigits + "192" + c.lowerDigits : "");
}

// Names each instance after its row, for example Book/CheckTest.GivesTheTextsAndSymbols/Defaults.
INSTANTIATE_TEST_SUITE_P(Book, CheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// The ISBN text and the symbols' texts stay within the 255-byte fields.
TEST(BookCheck, DecoratedISBNTextsThatPass255BytesAreInvalid) {
  const struct {
    int16_t mode;
    size_t padding;  // blanks after the ISBN
    bool valid;
  } cases[] = {
      // "ISBN" + ISBN + "-7": 4 + (11 + padding) + 2 bytes.
      {0, 238, true},
      {0, 239, false},
      // "ISBN978-" + ISBN before its cut: 8 + (11 + padding) bytes.
      {1, 236, true},
      {1, 237, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.padding));
    BookCodeInput in;
    in.isbnMode = c.mode;
    // The trailing blanks are kept in the text and count toward its length.
    const std::string isbn = "4-77777-123" + std::string(c.padding, ' ');
    in.isbn = isbn;
    in.priceCode = kPrice;
    in.upperPrefix = "978";
    in.lowerPrefix = "192";
    const BookCheck check = CheckBookCode(in);
    EXPECT_EQ(check.valid, c.valid);
    EXPECT_LE(check.isbnText.size(), 255u);
    if (c.valid && c.mode == 0) {
      // With 238 blanks the ten-digit form fills the field to exactly 255 bytes.
      EXPECT_EQ(check.isbnText.size(), 255u);
    }
    if (!c.valid) {
      EXPECT_EQ(check.isbnCheck, "?");
    }
  }
}

TEST(BookCheck, PriceCodeRuns) {
  // The digits are a 4-digit classification followed by a 5-digit price padded with zeros on the
  // left. "C0093" has no price and gives 009300000, and "2000-12" gives 200000012. A 5-digit
  // classification, a 6-digit price, 3 classification digits, letters or an empty code are
  // malformed.
  const struct {
    std::string code;
    const char* digits;  // null: malformed
  } cases[] = {
      {kPrice, "200001234"},
      {"C0093", "009300000"},
      {"2000-12", "200000012"},
      {"C2000 " + kYen + "1234E 5678", "200001234"},  // what follows the price is ignored
      {"\xE5\x88\x86\xE9\xA1\x9E" "3071 " + kYen + "99999", "307199999"},
      {"C12345 " + kYen + "100E", nullptr},
      {"C2000 " + kYen + "123456E", nullptr},
      {"C200", nullptr},
      {"CXXXX", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The sentinel shows that the output is written only when parsing succeeds.
    std::string digits = "unchanged";
    EXPECT_EQ(ParsePriceCode(c.code, &digits), c.digits != nullptr);
    EXPECT_EQ(digits, c.digits != nullptr ? c.digits : "unchanged");
  }
}

TEST(BookCheck, SymbolDigitsTakeTwelveOrThirteenDigits) {
  // Only 12 or 13 digits are taken, with "ISBN" and hyphens dropped. The check digit is always
  // recomputed: 978477777123 gets 3, and a typed 0 becomes 3. 11 or 14 digits give an empty
  // result.
  EXPECT_EQ(BookSymbolDigits("978-4-77777-123"), "9784777771233");
  EXPECT_EQ(BookSymbolDigits("ISBN978-4-77777-123-0"), "9784777771233");  // a typed check digit is corrected
  EXPECT_EQ(BookSymbolDigits("97847777712"), "");
  EXPECT_EQ(BookSymbolDigits("97847777712301"), "");
}

// The named steps hand their results through the shared state.
class SharedCheck : public BookTest {};

TEST_F(SharedCheck, StepsFillTheSharedTextsAndTheWorkingCopy) {
  unsigned char working[256];
  char check[2];
  Set(working, "4-77777-123");
  // On success, the working copy becomes the bare digits without the check digit and displayText
  // gets the decorated ISBN. On failure, check is "?", displayText is emptied and the working copy
  // is left as typed.
  ASSERT_EQ(BOOKCtrlr::ComputeISBN10CheckDigit(working, check), 1);
  EXPECT_STREQ(check, "7");
  EXPECT_EQ(Text(working), "477777123");
  EXPECT_EQ(Text(gVexaGlobals->displayText), "ISBN4-77777-123-7");

  Set(working, "978-4-77777-123");
  // The 13-digit step leaves all 13 digits, check digit included, in the working copy.
  ASSERT_EQ(BOOKCtrlr::ComputeISBN13CheckDigit(working, check), 1);
  EXPECT_STREQ(check, "3");
  EXPECT_EQ(Text(working), "9784777771233");
  EXPECT_EQ(Text(gVexaGlobals->displayText), "ISBN978-4-77777-123-3");

  Set(working, "4-77777");
  EXPECT_EQ(BOOKCtrlr::ComputeISBN10CheckDigit(working, check), 0);
  EXPECT_STREQ(check, "?");
  EXPECT_EQ(Text(gVexaGlobals->displayText), "");
  EXPECT_EQ(Text(working), "4-77777");

  Set(working, kPrice);
  // The record-level parse rewrites the working copy in place to the 9 price digits.
  ASSERT_EQ(BOOKCtrlr::ParsePriceCode(working), 1);
  EXPECT_EQ(Text(working), "200001234");

  // The upper symbol replaces symbolData, the lower one is appended.
  Set(working, "978477777123");
  ASSERT_EQ(EncodeBookData(working, 0), 1);
  EXPECT_EQ(Text(working), "9784777771233");
  Set(working, "192-200001234");
  // The hyphen after the lower prefix is dropped before encoding.
  ASSERT_EQ(EncodeBookData(working, 1), 1);
  EXPECT_EQ(Text(gVexaGlobals->symbolData), "97847777712331922000012342");
  Set(working, "19220000123");
  // Eleven digits fail, and a failing call with 0 leaves symbolData empty.
  EXPECT_EQ(EncodeBookData(working, 0), 0);
  EXPECT_EQ(Text(gVexaGlobals->symbolData), "");
}

TEST_F(SharedCheck, RecordCheckPublishesOrEmpties) {
  Params_BOOK r = Defaults();
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.valid, 1);
  EXPECT_EQ(b.isbnCheck, "7");
  EXPECT_EQ(b.upperDigits, "4777771233");
  EXPECT_EQ(b.lowerDigits, "2000012342");
  EXPECT_EQ(Text(gVexaGlobals->symbolData), "97847777712331922000012342");
  EXPECT_EQ(Text(gVexaGlobals->displayText), "ISBN4-77777-123-7");
  EXPECT_EQ(Text(gVexaGlobals->secondaryText), "");
  // The prefixes are the record's.
  Set(r.upperPrefix, "979");
  Set(r.lowerPrefix, "191");
  b = CheckAndBuild(r);
  EXPECT_EQ(Text(gVexaGlobals->symbolData).substr(0, 3), "979");
  // The upper part takes 13 characters, the prefix and 10 digits, so the lower prefix starts at
  // offset 13.
  EXPECT_EQ(Text(gVexaGlobals->symbolData).substr(13, 3), "191");
  // Either part invalid: nothing to build.
  Set(r.priceCode, "C1");
  b = CheckAndBuild(r);
  EXPECT_EQ(b.valid, 0);
  EXPECT_EQ(Text(gVexaGlobals->symbolData), "");
  // The upper digits are still computed, now with prefix 979, even though the price code fails.
  EXPECT_EQ(b.upperDigits, "4777771232");  // 979477777123 -> 2
  EXPECT_EQ(b.lowerDigits, "?");
}

}  // namespace
}  // namespace booktest
