// The bridge from a data check's result to the globals and the caller's
// buffers: what does not fit a length-prefixed string is refused whole.
#include <string>

#include "TofSupport.h"
#include "core/EncodedSymbol.h"
#include "core/TextHelpers.h"

namespace toftest {
namespace {

EncodedSymbol Valid(const std::string& text) {
  EncodedSymbol s;
  s.valid = true;
  s.data = s.displayText = s.symbolData = text;
  s.secondaryText = "2nd";
  s.checkText = "12";
  return s;
}

class StoreTest : public GlobalsTest {};

TEST_F(StoreTest, StoresEveryText) {
  unsigned char data[256];
  char check[3];
  const std::string longest(255, '9');
  EXPECT_EQ(PublishEncodedSymbol(Valid(longest), data, check, 3), 1);
  EXPECT_STREQ(check, "12");
  EXPECT_EQ(LengthPrefixedText(data), longest);
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->displayText), longest);
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->secondaryText), "2nd");
  EXPECT_EQ(LengthPrefixedText(gVexaGlobals->symbolData), longest);
  EXPECT_EQ(LengthPrefixedView(data), longest);
  EXPECT_EQ(LengthPrefixedView(nullptr), "");
}

TEST_F(StoreTest, RefusesWhatDoesNotFitAndNeverCuts) {
  unsigned char data[256];
  SetLengthPrefixed(data, "typed");
  SetLengthPrefixed(gVexaGlobals->symbolData, "stale");
  char check[3];
  for (int field = 0; field < 4; ++field) {
    SCOPED_TRACE(field);
    EncodedSymbol s = Valid("1");
    std::string* texts[4] = {&s.data, &s.displayText, &s.secondaryText, &s.symbolData};
    *texts[field] = std::string(256, '1');
    EXPECT_EQ(PublishEncodedSymbol(s, data, check, 3), 0);
    EXPECT_STREQ(check, "?");
    EXPECT_EQ(LengthPrefixedText(data), "typed");
    EXPECT_EQ(gVexaGlobals->displayText[0], 0);
    EXPECT_EQ(gVexaGlobals->secondaryText[0], 0);
    EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  }
}

TEST_F(StoreTest, InvalidOrEmptySymbolsStoreNothing) {
  unsigned char data[256];
  SetLengthPrefixed(data, "typed");
  char check[3];
  EncodedSymbol invalid;
  invalid.checkText = "??";
  EXPECT_EQ(PublishEncodedSymbol(invalid, data, check, 3), 0);
  EXPECT_STREQ(check, "??");
  EncodedSymbol empty = Valid("");
  EXPECT_EQ(PublishEncodedSymbol(empty, data, nullptr, 3), 0);
  EXPECT_EQ(LengthPrefixedText(data), "typed");
  // Without globals there is nowhere to report to.
  VexaGlobals* saved = gVexaGlobals;
  gVexaGlobals = nullptr;
  EXPECT_EQ(PublishEncodedSymbol(Valid("1"), data, check, 3), 0);
  gVexaGlobals = saved;
}

}  // namespace
}  // namespace toftest
