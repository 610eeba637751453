#include "EanUpcSupport.h"

#include <cstring>

#include "core/VexaGlobals.h"

namespace eanupctest {

vexatest::ModuleHost* EanUpcTest::host_ = nullptr;

void EanUpcTest::SetUpTestSuite() {
  host_ = new vexatest::ModuleHost();
  ASSERT_EQ(host_->Play("start"), 0);
  ASSERT_NE(gVexaGlobals, nullptr);
}

void EanUpcTest::TearDownTestSuite() {
  const std::vector<std::string> live = host_->Quit();
  EXPECT_TRUE(live.empty()) << live.front();
  delete host_;
  host_ = nullptr;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kJAN13: return "JAN13";
    case Kind::kJAN8: return "JAN8";
    case Kind::kUPCA: return "UPCA";
    case Kind::kUPCE: return "UPCE";
  }
  return "?";
}

void SetLengthPrefixed(unsigned char* field, const std::string& text) {
  ASSERT_LE(text.size(), 255u);
  field[0] = static_cast<unsigned char>(text.size());
  std::memcpy(field + 1, text.data(), text.size());
}

std::string LengthPrefixedText(const unsigned char* field) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

Params_EANUPC MakeRecord(Kind kind, const std::string& data, const std::string& addOn) {
  Params_EANUPC r;
  std::memset(&r, 0, sizeof r);
  r.showText = 1;
  r.scaleFactor = 1.0;
  SetLengthPrefixed(r.data, data);
  SetLengthPrefixed(r.addOnData, addOn);
  r.barHeight = 22.85;
  r.guardBarHeight = 24.5;
  r.addOnBarHeight = 21.9;
  r.leftMargin = 3.63;
  r.rightMargin = 2.31;
  r.topMargin = 0.33;
  r.bottomMargin = 3.41;
  r.symbolGap = 2.31;
  r.bearerBarType = 2;
  r.font.fontIndex = -1;
  r.font.size = 9;
  r.textVerticalPosition = 3.08;
  r.showAddOnText = 1;
  r.addOnTextVerticalPosition = -22.065;
  r.horizontalScale = 100;
  switch (kind) {
    case Kind::kJAN13:
      break;
    case Kind::kJAN8:
      r.barHeight = 18.23;
      r.guardBarHeight = 19.88;
      r.addOnBarHeight = 17.28;
      r.leftMargin = 2.31;
      r.addOnTextVerticalPosition = -17.445;
      break;
    case Kind::kUPCA:
      r.leftMargin = 2.97;
      r.rightMargin = 2.97;
      r.topMargin = 0;
      r.bottomMargin = 3.08;
      r.symbolGap = 2.97;
      break;
    case Kind::kUPCE:
      r.leftMargin = 2.97;
      r.topMargin = 0;
      r.bottomMargin = 3.08;
      break;
  }
  r.symbolHeight = r.topMargin + r.barHeight + r.bottomMargin;
  return r;
}

int CheckRecord(Kind kind, Params_EANUPC& record, std::string* checkText) {
  LengthPrefixed256 data;
  LengthPrefixed256 addOn;
  std::memcpy(data, record.data, sizeof data);
  std::memcpy(addOn, record.addOnData, sizeof addOn);
  char check[2] = {'x', 'x'};
  int valid = 0;
  switch (kind) {
    case Kind::kJAN13: valid = EncodeJAN13Data(data, addOn, check); break;
    case Kind::kJAN8: valid = EncodeJAN8Data(data, addOn, check); break;
    case Kind::kUPCA: valid = EncodeUPCAData(data, addOn, check); break;
    case Kind::kUPCE: valid = EncodeUPCEData(data, addOn, check); break;
  }
  if (checkText != nullptr) *checkText = std::string(check, strnlen(check, 2));
  if (!valid) {
    record.addOnMode = 0;
    return 0;
  }
  const int mainLength = kind == Kind::kJAN13 ? 13 : kind == Kind::kUPCA ? 12 : 8;
  const int addOnDigits = gVexaGlobals->symbolData[0] - mainLength;
  record.addOnMode = addOnDigits == 0 ? 1 : addOnDigits == 2 ? 2 : 3;
  return 1;
}

Built Build(Kind kind, Params_EANUPC& record, const RealMatrix& placement) {
  Built b;
  if (!CheckRecord(kind, record)) {
    ADD_FAILURE() << "data check failed for " << LengthPrefixedText(record.data);
    b.status = -1;
    return b;
  }
  static const int kPaths[4][3] = {{31, 38, 47}, {23, 30, 39}, {31, 38, 47}, {18, 25, 34}};
  BarcodeGeometry& g = *b.geometry;
  g.pathCount = kPaths[static_cast<int>(kind)][record.addOnMode - 1] + (record.bearerBarType == 1 ? 2 : 0);
  const int marks = record.quietZoneMark ? (kind == Kind::kJAN8 ? 2 : 1) : 0;
  g.textCount = marks + gVexaGlobals->secondaryText[0] + gVexaGlobals->displayText[0];
  b.allocatedPaths = g.pathCount;
  b.allocatedTexts = record.showText ? g.textCount : 0;
  EXPECT_EQ(g.AllocatePaths(), 0);
  if (record.showText) {
    EXPECT_EQ(g.AllocateTexts(), 0);
  }
  switch (kind) {
    case Kind::kJAN13: b.status = BuildJAN13Symbol(record, g, placement); break;
    case Kind::kJAN8: b.status = BuildJAN8Symbol(record, g, placement); break;
    case Kind::kUPCA: b.status = BuildUPCASymbol(record, g, placement); break;
    case Kind::kUPCE: b.status = BuildUPCESymbol(record, g, placement); break;
  }
  return b;
}

std::string ItemText(const TextInfo& item) { return LengthPrefixedText(item.text); }

}  // namespace eanupctest
