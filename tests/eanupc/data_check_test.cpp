// The data checks: check digits, what is kept of the typed text, add-on
// lengths and the three global outputs.
#include <cstring>
#include <string>

#include "EanUpcSupport.h"
#include "core/VexaGlobals.h"

namespace eanupctest {
namespace {

int Encode(Kind kind, unsigned char* data, const unsigned char* addOn, char* check) {
  switch (kind) {
    case Kind::kJAN13: return EncodeJAN13Data(data, addOn, check);
    case Kind::kJAN8: return EncodeJAN8Data(data, addOn, check);
    case Kind::kUPCA: return EncodeUPCAData(data, addOn, check);
    case Kind::kUPCE: return EncodeUPCEData(data, addOn, check);
  }
  return -1;
}

struct CheckCase {
  Kind kind;
  const char* data;
  const char* addOn;
  int valid;
  const char* check;       // checkText
  const char* dataAfter;   // data as the check leaves it
  const char* symbolData;  // empty when invalid
};
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << KindName(c.kind) << " '" << c.data << "' + '" << c.addOn << "'";
}

class DataCheckTest : public EanUpcTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DataCheckTest, GivesCheckDigitAndOutputs) {
  const CheckCase& c = GetParam();
  // Stale outputs of an earlier check must not survive.
  SetLengthPrefixed(gVexaGlobals->displayText, "stale");
  SetLengthPrefixed(gVexaGlobals->secondaryText, "stale");
  SetLengthPrefixed(gVexaGlobals->symbolData, "123");
  LengthPrefixed256 data;
  LengthPrefixed256 addOn;
  SetLengthPrefixed(data, c.data);
  SetLengthPrefixed(addOn, c.addOn);
  char check[2] = {'x', 'x'};

  EXPECT_EQ(Encode(c.kind, data, addOn, check), c.valid);
  EXPECT_STREQ(check, c.check);
  EXPECT_EQ(LengthPrefixedText(data), c.dataAfter);
  EXPECT_EQ(LengthPrefixedText(addOn), c.addOn);
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->symbolData), c.symbolData);
  if (c.valid) {
    EXPECT_EQ(LengthPrefixedText(gVexaGlobals->displayText), c.dataAfter);
    EXPECT_EQ(LengthPrefixedText(gVexaGlobals->secondaryText), c.addOn);
  } else {
    EXPECT_EQ(gVexaGlobals->displayText[0], 0);
    EXPECT_EQ(gVexaGlobals->secondaryText[0], 0);
  }
}

const CheckCase kCheckCases[] = {
    // JAN-13: appended, corrected, kept as typed.
    {Kind::kJAN13, "491234567890", "", 1, "4", "4912345678904", "4912345678904"},
    {Kind::kJAN13, "4912345678905", "", 1, "4", "4912345678904", "4912345678904"},
    {Kind::kJAN13, "4912345678904", "", 1, "4", "4912345678904", "4912345678904"},
    {Kind::kJAN13, "49-1234-567890", "", 1, "4", "49-1234-5678904", "4912345678904"},
    {Kind::kJAN13, "49-1234-5678905 ", "", 1, "4", "49-1234-5678904 ", "4912345678904"},
    {Kind::kJAN13, "491234567890", "12", 1, "4", "4912345678904", "491234567890412"},
    {Kind::kJAN13, "491234567890", "12345", 1, "4", "4912345678904", "491234567890412345"},
    {Kind::kJAN13, "491234567890", "1-2", 1, "4", "4912345678904", "491234567890412"},
    // Add-ons of 1, 3 or 4 digits make everything invalid, yet the data has
    // already taken its check digit.
    {Kind::kJAN13, "491234567890", "1", 0, "?", "4912345678904", ""},
    {Kind::kJAN13, "491234567890", "123", 0, "?", "4912345678904", ""},
    {Kind::kJAN13, "491234567890", "1234", 0, "?", "4912345678904", ""},
    {Kind::kJAN13, "491234567890", "123456", 0, "?", "4912345678904", ""},
    // Wrong digit counts and empty data leave the data alone.
    {Kind::kJAN13, "49123456789", "", 0, "?", "49123456789", ""},
    {Kind::kJAN13, "49123456789012", "", 0, "?", "49123456789012", ""},
    {Kind::kJAN13, "", "", 0, "?", "", ""},
    {Kind::kJAN13, "abc", "", 0, "?", "abc", ""},
    // JAN-8.
    {Kind::kJAN8, "4912349", "", 1, "4", "49123494", "49123494"},
    {Kind::kJAN8, "49123490", "05", 1, "4", "49123494", "4912349405"},
    {Kind::kJAN8, "4912349", "24680", 1, "4", "49123494", "4912349424680"},
    {Kind::kJAN8, "491234", "", 0, "?", "491234", ""},
    // UPC-A.
    {Kind::kUPCA, "01234567890", "", 1, "5", "012345678905", "012345678905"},
    {Kind::kUPCA, "0 12345 67890", "34", 1, "5", "0 12345 678905", "01234567890534"},
    {Kind::kUPCA, "01234567890", "51234", 1, "5", "012345678905", "01234567890551234"},
    {Kind::kUPCA, "0123456789", "", 0, "?", "0123456789", ""},
    // UPC-E: the number system 0 leads symbolData; 078349 expands to
    // 0 07834 00009, whose check digit is 1.
    {Kind::kUPCE, "078349", "", 1, "1", "0783491", "00783491"},
    {Kind::kUPCE, "0783490", "", 1, "1", "0783491", "00783491"},
    {Kind::kUPCE, "078349", "99", 1, "1", "0783491", "0078349199"},
    {Kind::kUPCE, "078349", "00000", 1, "1", "0783491", "0078349100000"},
    {Kind::kUPCE, "07834", "", 0, "?", "07834", ""},
};

std::string CaseName(const ::testing::TestParamInfo<CheckCase>& info) {
  return std::string(KindName(info.param.kind)) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataCheckTest, ::testing::ValuesIn(kCheckCases), CaseName);

// UPC-E's check digit is that of its UPC-A expansion, one case per expansion
// rule (by the last digit).
TEST_F(EanUpcTest, UpcECheckDigitFollowsItsExpansion) {
  const struct {
    const char* upce;
    const char* upca;  // number system 0, then the ten expanded digits
  } kExpansions[] = {
      {"005670", "00000000567"}, {"005671", "00010000567"}, {"005672", "00020000567"},
      {"015673", "00150000067"}, {"015674", "00156000007"}, {"015675", "00156700005"},
      {"015676", "00156700006"}, {"035677", "00356700007"}, {"045678", "00456700008"},
      {"045679", "00456700009"}, {"078349", "00783400009"},
  };
  for (const auto& e : kExpansions) {
    SCOPED_TRACE(e.upce);
    LengthPrefixed256 upce;
    LengthPrefixed256 upca;
    LengthPrefixed256 none = {0};
    SetLengthPrefixed(upce, e.upce);
    SetLengthPrefixed(upca, e.upca);
    char checkE[2];
    char checkA[2];
    ASSERT_EQ(EncodeUPCEData(upce, none, checkE), 1);
    ASSERT_EQ(EncodeUPCAData(upca, none, checkA), 1);
    EXPECT_STREQ(checkE, checkA);
  }
}

// The data field holds at most 255 bytes: data that cannot take its check
// digit is refused instead of wrapping the length byte.
TEST_F(EanUpcTest, DataWithoutRoomForTheCheckDigitIsInvalid) {
  LengthPrefixed256 none = {0};
  char check[2];
  LengthPrefixed256 full;
  SetLengthPrefixed(full, "491234567890" + std::string(243, ' '));
  EXPECT_EQ(EncodeJAN13Data(full, none, check), 0);
  EXPECT_STREQ(check, "?");
  EXPECT_EQ(full[0], 255);
  EXPECT_EQ(full[13], ' ');
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);

  LengthPrefixed256 roomForOne;
  SetLengthPrefixed(roomForOne, "491234567890" + std::string(242, ' '));
  EXPECT_EQ(EncodeJAN13Data(roomForOne, none, check), 1);
  EXPECT_EQ(roomForOne[0], 255);
  EXPECT_EQ(roomForOne[255], '4');
  EXPECT_EQ(gVexaGlobals->displayText[0], 255);

  // A typed check digit needs no room.
  LengthPrefixed256 typed;
  SetLengthPrefixed(typed, "4912345678905" + std::string(242, '-'));
  EXPECT_EQ(EncodeJAN13Data(typed, none, check), 1);
  EXPECT_EQ(typed[13], '4');
}

}  // namespace
}  // namespace eanupctest
