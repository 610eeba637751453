// The data check of the units: what it stores back, the add-on mode it
// sets, what the build makes of invalid data, and the check-digit question
// of the serial runs.
#include <gtest/gtest.h>

#include "UnitsFixture.h"
#include "core/BarcodeDispatch.h"

namespace unitstest {
namespace {

using CheckData = UnitsTest;

TEST_F(CheckData, StoresATypedCheckDigitCorrectedAndLeavesAnAppendedOneOut) {
  struct Case {
    const EANUPCKind& kind;
    const char* data;
    const char* addOn;
    int valid;
    const char* stored;      // data afterwards
    const char* symbolData;  // the check's output
    const char* check;
    int16_t addOnMode;
  };
  const Case cases[] = {
      {JAN13(), "4912345678905", "", 1, "4912345678904", "4912345678904", "4", 1},
      {JAN13(), "491234567890", "", 1, "491234567890", "4912345678904", "4", 1},
      {JAN13(), "491234567890", "12", 1, "491234567890", "491234567890412", "4", 2},
      {JAN8(), "4912349", "24680", 1, "4912349", "4912349424680", "4", 3},
      {UPCA(), "01234567890", "34", 1, "01234567890", "01234567890534", "5", 2},
      {UPCE(), "078349", "", 1, "078349", "00783491", "1", 1},
      {JAN13(), "491234567890", "123", 0, "491234567890", "", "?", 0},
      {JAN8(), "49", "", 0, "49", "", "?", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PresetFileOf(c.kind)) + " " + c.data + " + " + c.addOn);
    Params_EANUPC r = Defaults(c.kind);
    vexatest::SetLengthPrefixed(r.data, c.data);
    vexatest::SetLengthPrefixed(r.addOnData, c.addOn);
    char check[2] = {'x', 'x'};
    EXPECT_EQ(eanupc::CheckData(c.kind, &r, check), c.valid);
    EXPECT_EQ(vexatest::LengthPrefixedText(r.data), c.stored);
    EXPECT_EQ(vexatest::LengthPrefixedText(r.addOnData), c.addOn);
    EXPECT_EQ(vexatest::LengthPrefixedText(gVexaGlobals->symbolData), c.symbolData);
    EXPECT_STREQ(check, c.check);
    EXPECT_EQ(r.addOnMode, c.addOnMode);
    EXPECT_TRUE(SymbolDataBelongsTo(&r, c.kind.barcodeKind));
  }
}

TEST_F(CheckData, InvalidDataBuildsNothing) {
  Params_EANUPC r = Defaults(JAN13());
  vexatest::SetLengthPrefixed(r.addOnData, "123");
  char check[2];
  host::NotificationHold hold;
  ASSERT_EQ(JAN13Ctrlr::CheckData(&r, check), 0);
  EXPECT_EQ(JAN13Ctrlr::BuildArt(&r, RealMatrix{1, 0, 0, 1, 400, 680}, 0), 0);
  EXPECT_EQ(JAN13Ctrlr::CreateBarcode(&r, nullptr), 0);
  EXPECT_EQ(host::CurrentDocument()->currentLayer->root->firstChild, nullptr);
}

TEST_F(CheckData, AskingForAUserCheckDigitCountsDigitsOnly) {
  struct Case {
    const EANUPCKind& kind;
    const char* data;
    int answer;
  };
  const Case cases[] = {
      {JAN13(), "491234567890", 0}, {JAN13(), "4912345678904", 1}, {JAN13(), "49-1234-5678-90", 0},
      {JAN13(), "", 1},             {JAN8(), "4912349", 0},        {JAN8(), "49123494", 1},
      {UPCA(), "01234567890", 0},   {UPCE(), "078349", 0},         {UPCE(), "0783491", 1},
  };
  for (const Case& c : cases) {
    unsigned char data[256];
    vexatest::SetLengthPrefixed(data, c.data);
    EXPECT_EQ(eanupc::HasUserCheckDigit(c.kind, data), c.answer) << PresetFileOf(c.kind) << " " << c.data;
  }
  unsigned char data[256];
  vexatest::SetLengthPrefixed(data, "0783491");
  EXPECT_EQ(UPCECtrlr::HasUserCheckDigit(data), 1);
}

}  // namespace
}  // namespace unitstest
