// The EAN/UPC controller's setters and read-outs: the clamping convention,
// lengths stored at 100 %, the symbol height in each read-out mode and the
// bar heights derived from it, and the data exchange with the panel.
#include <cstring>

#include "PanelFixture.h"

namespace paneltest {
namespace {

// Choosing JAN-13 first makes the plugin's controller exist and be the EAN/UPC one that Ctrlr()
// casts to.
class Controller : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_EQ(Play(Choose(kJAN13)), 0);
    ASSERT_NE(Ctrlr(), nullptr);
  }
};

// One setter call: the typed value goes in by reference and comes back as the shown value, and the
// record field is read through the member pointer, or through TextSize when that pointer is null.
struct SetterCase {
  const char* field;
  ResultCode (BarcodeCtrlr::*setter)(double&);
  double scalePercent;
  double typed;
  double shown;   // what the setter writes back
  double stored;  // what the record holds
  double Params_EANUPC::*member;
};

// The text size lives in the nested font record, which a double Params_EANUPC::* pointer cannot
// reach.
double TextSize(const Params_EANUPC& r) { return r.font.size; }

TEST_F(Controller, SettersClampWriteBackAndStoreAtFullSize) {
  const SetterCase cases[] = {
      {"scale below", &BarcodeCtrlr::SetScale, 100, 5, 10, 0.1, &Params_EANUPC::scaleFactor},
      {"scale above", &BarcodeCtrlr::SetScale, 100, 2000, 1000, 10, &Params_EANUPC::scaleFactor},
      {"bar height", &BarcodeCtrlr::SetBarHeight, 200, 30, 30, 15, &Params_EANUPC::barHeight},
      {"bar height below", &BarcodeCtrlr::SetBarHeight, 100, -1, 0, 0, &Params_EANUPC::barHeight},
      {"bar height above", &BarcodeCtrlr::SetBarHeight, 200, 1500, 1000, 500, &Params_EANUPC::barHeight},
      {"gap", &BarcodeCtrlr::SetSymbolGap, 50, 3, 3, 6, &Params_EANUPC::symbolGap},
      {"left margin below", &BarcodeCtrlr::SetLeftMargin, 100, -2, 0, 0, &Params_EANUPC::leftMargin},
      {"right margin", &BarcodeCtrlr::SetRightMargin, 100, 4, 4, 4, &Params_EANUPC::rightMargin},
      {"top margin below", &BarcodeCtrlr::SetTopMargin, 100, -1200, -1000, -1000, &Params_EANUPC::topMargin},
      {"bottom margin", &BarcodeCtrlr::SetBottomMargin, 100, -3, -3, -3, &Params_EANUPC::bottomMargin},
      {"bearer width", &BarcodeCtrlr::SetBearerBarWidth, 100, 1, 1, 1, &Params_EANUPC::bearerBarWidth},
      {"correction unscaled", &BarcodeCtrlr::SetBarWidthCorrection, 200, -30, -30, -30,
       &Params_EANUPC::barWidthCorrection},
      {"correction above", &BarcodeCtrlr::SetBarWidthCorrection, 100, 5000, 1000, 1000,
       &Params_EANUPC::barWidthCorrection},
      {"text position", &BarcodeCtrlr::SetTextVerticalPosition, 200, -4, -4, -2,
       &Params_EANUPC::textVerticalPosition},
      {"tracking above", &BarcodeCtrlr::SetTracking, 200, 20000, 10000, 10000, &Params_EANUPC::tracking},
      {"horizontal scale below", &BarcodeCtrlr::SetHorizontalScale, 100, 1, 2, 2, &Params_EANUPC::horizontalScale},
      {"text size at 200 %", &BarcodeCtrlr::SetTextSize, 200, 300, 259.2, 129.6, nullptr},
      {"text size below at 200 %", &BarcodeCtrlr::SetTextSize, 200, 1, 2, 1, nullptr},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.field);
    // The scale is written straight into the record, so the setter divides the shown value by it.
    // For example, bar height 30 at 200 % shows 30 and stores 15, and 1500 at 200 % is clamped to
    // 1000 shown and 500 stored. The bar width correction ignores the scale: -30 at 200 % stores
    // -30.
    Record().scaleFactor = c.scalePercent / 100;
    double v = c.typed;
    // The setters return 0 even when they clamp; the clamping shows only in the written-back
    // value.
    EXPECT_EQ((Ctrlr()->*c.setter)(v), 0);
    EXPECT_DOUBLE_EQ(v, c.shown);
    EXPECT_DOUBLE_EQ(c.member ? Record().*c.member : TextSize(Record()), c.stored);
  }
}

TEST_F(Controller, SymbolHeightInEachReadOutMode) {
  // The JAN-13 defaults with a 1 mm frame bearer.
  struct Case {
    int16_t mode;
    int16_t bearerType;
    double scalePercent;
    double height;
  } cases[] = {
      {0, 0, 100, 28.59}, {1, 0, 100, 26.59}, {2, 0, 100, 22.85},
      {0, 2, 100, 26.59}, {0, 1, 200, 57.18}, {2, 0, 50, 11.425},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " bearer " << c.bearerType << " at " << c.scalePercent);
    // By the table, mode 1 gives 26.59, mode 0 adds 2 with the 1 mm frame bearer (28.59), and mode
    // 0 with bearer type 2 gives 26.59. A 200 % scale doubles 28.59 to 57.18, and mode 2 at 50 %
    // halves 22.85 to 11.425.
    Record().sizeDisplayMode = c.mode;
    Record().bearerBarType = c.bearerType;
    Record().bearerBarWidth = 1;
    Record().scaleFactor = c.scalePercent / 100;
    EXPECT_NEAR(Ctrlr()->GetSymbolHeight(), c.height, 1e-9);
  }
}

TEST_F(Controller, ASymbolHeightMovesTheBarsAndTheTextsAboveThem) {
  // Typed and shown at the scale; the record holds the heights at 100 %.
  struct Case {
    int16_t mode;
    double scalePercent;
    double typed, shown;
    double bar, guard, addOn, textPosition, addOnTextPosition;
  } cases[] = {
      // The worked example: mode 1, 30 mm.
      {1, 100, 30, 30, 26.26, 27.91, 25.31, 3.08, -25.475},
      // The same symbol typed at 200 %.
      {1, 200, 60, 60, 26.26, 27.91, 25.31, 3.08, -25.475},
      // Mode 0 also counts both bearer bars (1 mm frame).
      {0, 100, 30, 30, 24.26, 25.91, 23.31, 3.08, -23.475},
      {2, 100, 30, 30, 30, 31.65, 29.05, 3.08, -29.215},
      // Less than the margins: the bars cannot go below 0; the height shown
      // is the one they give, and the guard and add-on bars stay at 0 or more.
      {1, 100, 1, 3.74, 0, 1.65, 0, 3.08, 0.785},
      {0, 100, -5, 5.74, 0, 1.65, 0, 3.08, 0.785},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " typed " << c.typed << " at " << c.scalePercent);
    // The panel's defaults are restored for every case, so the heights set by the previous case do
    // not carry into the next one.
    ASSERT_EQ(Play("flyout barcode 初期設定"), 0);
    Record().scaleFactor = c.scalePercent / 100;
    Record().sizeDisplayMode = c.mode;
    Record().bearerBarType = 0;
    Record().bearerBarWidth = 1;
    // Typing 60 at 200 % stores the same 100 % heights as 30 at 100 %. Typing 1 in mode 1 cannot
    // be met: the bar height stops at 0 and the height shown becomes 3.74, the one those bars
    // give.
    double v = c.typed;
    EXPECT_EQ(Ctrlr()->SetSymbolHeight(v), 0);
    EXPECT_NEAR(v, c.shown, 1e-6);
    EXPECT_NEAR(Record().barHeight, c.bar, 1e-6);
    EXPECT_NEAR(Record().guardBarHeight, c.guard, 1e-6);
    EXPECT_NEAR(Record().addOnBarHeight, c.addOn, 1e-6);
    EXPECT_NEAR(Record().textVerticalPosition, c.textPosition, 1e-6);
    EXPECT_NEAR(Record().addOnTextVerticalPosition, c.addOnTextPosition, 1e-6);
    // Reading back through GetSymbolHeight must give the value the setter wrote back, so the
    // setter and the read-out agree in every mode.
    EXPECT_NEAR(Ctrlr()->GetSymbolHeight(), c.shown, 1e-6);
  }
}

TEST_F(Controller, DataGoesInCheckedAndComesBackCorrected) {
  struct Case {
    const char* main;
    const char* addOn;
    int result;
    const char* mainAfter;
    const char* check;
  } cases[] = {
      {"4912345678905", "", 0, "4912345678904", "4"},
      {"491234567890", "", 0, "491234567890", "4"},
      {"491234567890", "12", 0, "491234567890", "4"},
      {"491234567890", "123", 1, "491234567890", "?"},
      {"49123", "", 1, "49123", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main + std::string(" + ") + c.addOn);
    char main[256], addOn[256], check[2] = "x";
    std::strcpy(main, c.main);
    // A 13-digit entry comes back with its last digit replaced by the computed check digit, and a
    // 12-digit entry is kept as typed. A 3-digit add-on or a 5-digit main code returns 1 and sets
    // the check digit to "?".
    EXPECT_EQ(Ctrlr()->SetData(main, c.addOn, check), c.result);
    EXPECT_STREQ(main, c.mainAfter);
    EXPECT_STREQ(check, c.check);
    // GetData returns the same result code and gives back the add-on as it was set, even one that
    // was rejected.
    EXPECT_EQ(Ctrlr()->GetData(main, addOn, check), c.result);
    EXPECT_STREQ(main, c.mainAfter);
    EXPECT_STREQ(addOn, c.addOn);
  }
}

TEST_F(Controller, AFontIndexBelowZeroOnlyAsks) {
  const int16_t held = Record().font.fontIndex;
  // SetFontIndex returns the index held before the call; -1 only reads it, while 3 replaces it.
  EXPECT_EQ(Ctrlr()->SetFontIndex(-1), held);
  EXPECT_EQ(Record().font.fontIndex, held);
  EXPECT_EQ(Ctrlr()->SetFontIndex(3), held);
  EXPECT_EQ(Record().font.fontIndex, 3);
}

TEST_F(Controller, TheWidthReadOutFollowsTheKindTheScaleAndTheData) {
  // The defaults read out by hand: symbol (95, 67 or 51 modules of 0.33 mm)
  // plus both margins, and with an add-on the gap and its width (20 or 47
  // modules).
  const struct {
    const char* kind;
    int16_t type;
    const char* addOn;
    const char* at100;
    const char* at200;
  } cases[] = {
      {kJAN13, 0, "", "37.29", "74.58"},     // 31.35 + 3.63 + 2.31
      {kJAN13, 0, "12", "46.2", "92.4"},     // + 2.31 + 6.6
      {kJAN8, 1, "", "26.73", "53.46"},      // 22.11 + 2.31 + 2.31
      {kJAN8, 1, "12345", "44.55", "89.1"},  // + 2.31 + 15.51
      {kUPCA, 2, "", "37.29", "74.58"},      // 31.35 + 2.97 + 2.97
      {kUPCA, 2, "12", "46.86", "93.72"},    // + 2.97 + 6.6
      {kUPCE, 3, "", "22.11", "44.22"},      // 16.83 + 2.97 + 2.31
      {kUPCE, 3, "12345", "39.93", "79.86"}, // + 2.31 + 15.51
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind + std::string(" + ") + c.addOn);
    // The kind is chosen only when the controller's barcodeType differs, so cases of the same kind
    // keep the controller.
    if (Ctrlr()->barcodeType != c.type) {
      ASSERT_EQ(Play(Choose(c.kind)), 0);
    }
    char main[256], addOn[256], check[2], text[128];
    double scale = 100;
    Ctrlr()->SetScale(scale);
    // The current main data is read back and passed in again, so only the add-on changes between
    // cases.
    Ctrlr()->GetData(main, addOn, check);
    ASSERT_EQ(Ctrlr()->SetData(main, c.addOn, check), 0);
    Ctrlr()->GetSymbolWidthText(text);
    EXPECT_STREQ(text, c.at100);
    scale = 200;
    Ctrlr()->SetScale(scale);
    // At 200 % every read-out is exactly double its 100 % value, for example 37.29 becomes 74.58.
    Ctrlr()->GetSymbolWidthText(text);
    EXPECT_STREQ(text, c.at200);
  }
  char main[256] = "12", check[2], text[128];
  // "12" is too short for the kind; its result is ignored here, and the width read-out then shows
  // "?".
  Ctrlr()->SetData(main, "", check);
  Ctrlr()->GetSymbolWidthText(text);
  EXPECT_STREQ(text, "?");
}

}  // namespace
}  // namespace paneltest
