/*
 * Helpers for the book-code tests. The suite fixture starts one host that all tests of a suite
 * share. Defaults gives a record filled from the book kind's preset. CheckAndBuild runs the record
 * check and then the geometry builder, and the builder takes its texts from the gVexaGlobals
 * displayText and symbolData that the check has just written.
 */
#include "BookSupport.h"

#include <cstring>

#include "barcode/eanupc/BOOKCtrlr.h"
#include "barcode/eanupc/encoders/BookEncoders.h"
#include "core/BarcodeKinds.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"

namespace booktest {

// Null between suites. SetUpTestSuite creates the host and TearDownTestSuite deletes it.
vexatest::ModuleHost* BookTest::host_ = nullptr;

void BookTest::SetUpTestSuite() {
  host_ = new vexatest::ModuleHost();
  ASSERT_EQ(host_->Play("start\nnew-document"), 0);
  ASSERT_NE(gVexaGlobals, nullptr);
}

void BookTest::TearDownTestSuite() {
  const std::vector<std::string> live = host_->Quit();
  // gtest streams the message only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(live.empty()) << live.front();
  delete host_;
  host_ = nullptr;
}

Params_BOOK Defaults() {
  Params_BOOK r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  // Index 4 is the book kind. The preset name is set before FillDefaults runs.
  std::strcpy(r.presetFileName, kBarcodeIdentities[4].presetFile);
  host::NotificationHold hold;
  book::FillDefaults(&r);
  return r;
}

std::string Text(const unsigned char* field) { return std::string(LengthPrefixedView(field)); }

void Set(unsigned char* field, const std::string& text) { ASSERT_TRUE(StoreLengthPrefixed(field, text)) << text; }

Built CheckAndBuild(Params_BOOK& r, const RealMatrix& placement) {
  Built b;
  char check[kBookCheckBytes], upper[kBookDigitsBytes], lower[kBookDigitsBytes];
  b.valid = BOOKCtrlr::CheckData(&r, check, upper, lower);
  b.isbnCheck = check;
  b.upperDigits = upper;
  b.lowerDigits = lower;
  BarcodeGeometry& g = *b.geometry;
  // The counts must be set before the matching Allocate call. Texts are allocated only when at
  // least one text item is drawn.
  g.pathCount = BookPathCount(r);
  EXPECT_EQ(g.AllocatePaths(), 0);
  g.textCount = BookTextCount(r);
  if (g.textCount > 0) {
    EXPECT_EQ(g.AllocateTexts(), 0);
  }
  const BookTexts texts{LengthPrefixedView(gVexaGlobals->displayText), LengthPrefixedView(gVexaGlobals->symbolData)};
  b.status = BuildBookSymbol(r, texts, g, placement);
  return b;
}

// The item's text is length-prefixed: its first byte is the length and the bytes follow it.
std::string ItemText(const TextInfo& item) { return std::string(reinterpret_cast<const char*>(item.text + 1), item.text[0]); }

}  // namespace booktest
