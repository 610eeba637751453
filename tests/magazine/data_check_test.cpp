// The magazine code's data: the check of the data and add-on, the padding
// of parts, the split into the seven code parts and their composition back,
// and the magazine-code text. Check digits recomputed by hand in comments
// (weights 3 and 1 from the right, mod 10).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MagazineSupport.h"
#include "barcode/eanupc/MAGZCtrlr.h"
#include "barcode/eanupc/encoders/MagazineEncoders.h"
#include "core/VexaGlobals.h"

namespace magazinetest {
namespace {

// The check needs exactly 12 or 13 digits, and a 13th is replaced by the computed check digit. An
// add-on must be empty, 2 or 5 digits; the symbol data is the twelve digits, the check digit, then
// the add-on.
TEST(MagazineData, CheckTakesOnlyDigits) {
  const struct {
    const char* data;
    const char* addOn;
    bool valid;
    const char* symbolData;
    const char* check;
  } cases[] = {
      // 491012345074: 3*(4+0+4+2+0+9) + (7+5+3+1+1+4) = 57 + 21 = 78, check 2.
      {"491012345074", "00680", true, "491012345074200680", "2"},
      {"4910123450748", "00680", true, "491012345074200680", "2"},  // a 13th digit is replaced
      {"491012345074", "", true, "4910123450742", "2"},
      {"491012345074", "12", true, "491012345074212", "2"},
      {"491012345074", "123", false, "", "?"},
      {"491012345074", "0068O", false, "", "?"},
      {"4910-12345074", "00680", false, "", "?"},  // unlike JAN-13, no character is skipped
      {"49101234507", "00680", false, "", "?"},
      {"49101234507412", "00680", false, "", "?"},
      {"", "", false, "", "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.data) + "+" + c.addOn);
    const EncodedSymbol s = EncodeMagazineData(c.data, c.addOn);
    EXPECT_EQ(s.valid, c.valid);
    EXPECT_EQ(s.symbolData, c.symbolData);
    EXPECT_EQ(s.checkText, c.check);
    if (c.valid) {
      // On success the display text is the first 13 symbol characters, and the secondary text is
      // the add-on unchanged.
      EXPECT_EQ(s.displayText, std::string(c.symbolData).substr(0, 13));
      EXPECT_EQ(s.secondaryText, c.addOn);
    }
  }
}

// ZeroPadLeft keeps the rightmost n characters and pads zeros on the left; ZeroPadRight keeps the
// leftmost and pads on the right. Each non-digit becomes 0, so "1a2" gives "102".
TEST(MagazineData, PartsArePaddedToTheirDigits) {
  const struct {
    const char* text;
    size_t n;
    const char* left;
    const char* right;
  } cases[] = {
      {"12", 3, "012", "120"},
      {"12345", 3, "345", "123"},
      {"1a2", 3, "102", "102"},
      {"", 2, "00", "00"},
      {"\xEF\xBC\x91" "2", 2, "02", "02"},  // a full-width 1 is one character, no digit
      {"4910123450748", 12, "910123450748", "491012345074"},
      {"49101234", 12, "000049101234", "491012340000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ZeroPadLeft(c.text, c.n), c.left);
    EXPECT_EQ(ZeroPadRight(c.text, c.n), c.right);
  }
  // The char-buffer forms pad or cut in place; s has room for seven characters and the terminator.
  char s[8] = "7";
  MAGZCtrlr::ZeroPadLeft(s, 2);
  EXPECT_STREQ(s, "07");
  std::strcpy(s, "1234567");
  MAGZCtrlr::ZeroPadRight(s, 4);
  EXPECT_STREQ(s, "1234");
}

std::string Part(const MagazineCodeParts parts, int p) { return parts[p]; }

TEST(MagazineData, SplitAndComposeTheCodeParts) {
  MagazineCodeParts parts = {};
  // The twelve digits split 3, 1, 5, 2, 1 into flag, reserve, magazine code, issue and year, and
  // the add-on splits 1 and 4, so "00680" gives "0" and "0680".
  SplitCodeIntoParts("491012345074", "00680", false, parts);
  const char* const expected[] = {"491", "0", "12345", "07", "4", "0", "0680"};
  for (int p = 0; p < kMagazineCodePartCount; ++p) EXPECT_EQ(Part(parts, p), expected[p]) << p;
  // With a suffix the issue loses its leading zero.
  SplitCodeIntoParts("491012345074", "00680", true, parts);
  EXPECT_EQ(Part(parts, kPartIssue), "7");
  // Short texts leave the missing positions empty.
  SplitCodeIntoParts("4910123", "0", false, parts);
  EXPECT_EQ(Part(parts, kPartMagazineCode), "123");
  EXPECT_EQ(Part(parts, kPartIssue), "");
  EXPECT_EQ(Part(parts, kPartYear), "");
  EXPECT_EQ(Part(parts, kPartPrice), "");

  // Composing pads each part to its width. The second row turns "1" into "001", "" into "0" and
  // "99" into "00099", keeps "23" of "123", and makes "x" a 0. Prices of 10000 and above become
  // "0000".
  const struct {
    const char* parts[kMagazineCodePartCount];
    const char* data;
    const char* addOn;
  } cases[] = {
      {{"491", "0", "12345", "7", "4", "0", "680"}, "491012345074", "00680"},
      {{"1", "", "99", "123", "x", "5", "12000"}, "001000099230", "50000"},  // a price above 10000 is none
      {{"491", "0", "12345", "07", "4", "0", "9999"}, "491012345074", "09999"},
      {{"491", "0", "12345", "07", "4", "0", "10000"}, "491012345074", "00000"},
      {{"491", "0", "12345", "07", "4", "0", "1a2"}, "491012345074", "00102"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    for (int p = 0; p < kMagazineCodePartCount; ++p) std::strcpy(parts[p], c.parts[p]);
    std::string data, addOn;
    ComposeCodeFromParts(parts, &data, &addOn);
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(addOn, c.addOn);
    // The parts come back normalised.
    EXPECT_EQ(Part(parts, kPartFlag) + Part(parts, kPartReserve) + Part(parts, kPartMagazineCode) +
                  Part(parts, kPartIssue) + Part(parts, kPartYear),
              c.data);
  }
}

// The code, first separator and issue follow the label. With a suffix, the issue drops its leading
// zero and the second separator and suffix follow, as the last call shows with the label and
// second separator emptied.
TEST_F(MagazineTest, MagazineCodeText) {
  Params_MAGZ r = Defaults();
  // The expected prefix holds the same bytes as kLabel.
  EXPECT_EQ(MagazineCodeText(r, "4910123450742"), "\xE9\x9B\x91\xE8\xAA\x8C" "12345-07");
  std::strcpy(r.magazineTextSuffix, "5");
  EXPECT_EQ(MagazineCodeText(r, "4910123450742"), "\xE9\x9B\x91\xE8\xAA\x8C" "12345-7/5");
  std::strcpy(r.magazineCodeLabel, "");
  std::strcpy(r.magazineTextSeparator1, "\xE3\x83\xBB");
  std::strcpy(r.magazineTextSeparator2, "");
  EXPECT_EQ(MagazineCodeText(r, "4910123451242"), "12345\xE3\x83\xBB" "125");
}

// The built-in record holds 491012345074 and 00680. Its check publishes the twelve digits with
// check digit 2 plus the add-on, but keeps the record's data at twelve digits.
TEST_F(MagazineTest, RecordCheckKeepsTheTwelveDigits) {
  Params_MAGZ r = Defaults();
  Built b = CheckAndBuild(r);
  EXPECT_EQ(b.valid, 1);
  EXPECT_EQ(b.check, "2");
  EXPECT_EQ(r.addOnMode, 3);
  EXPECT_EQ(Text(r.data), "491012345074");
  EXPECT_EQ(Text(gVexaGlobals->symbolData), "491012345074200680");
  EXPECT_EQ(Text(gVexaGlobals->displayText), "4910123450742");
  EXPECT_EQ(Text(gVexaGlobals->secondaryText), "00680");
  const struct {
    const char* addOn;
    int16_t mode;
  } modes[] = {{"", 1}, {"12", 2}, {"12345", 3}, {"1234", 0}};
  for (const auto& m : modes) {
    Set(r.addOnData, m.addOn);
    char check[2];
    // addOnMode follows the add-on's length: empty gives 1, two digits 2, five digits 3. A
    // four-digit add-on gives 0 and a failed check that clears the symbol data.
    EXPECT_EQ(MAGZCtrlr::CheckData(&r, check), m.mode != 0 ? 1 : 0);
    EXPECT_EQ(r.addOnMode, m.mode) << m.addOn;
    if (m.mode == 0) {
      EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
    }
  }
}

}  // namespace
}  // namespace magazinetest
