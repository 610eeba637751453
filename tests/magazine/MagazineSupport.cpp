/*
 * Keeps one module host with a new document for each test suite, which gives the tests
 * gVexaGlobals. It builds records and symbols the way the magazine kind does: Defaults zeroes a
 * record before the kind fills in its values, and CheckAndBuild runs the data check, allocates
 * paths and texts, then builds from the texts the check published.
 */
#include "MagazineSupport.h"

#include <cstring>

#include "barcode/eanupc/MAGZCtrlr.h"
#include "barcode/eanupc/encoders/MagazineEncoders.h"
#include "core/BarcodeKinds.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"

namespace magazinetest {

vexatest::ModuleHost* MagazineTest::host_ = nullptr;

void MagazineTest::SetUpTestSuite() {
  host_ = new vexatest::ModuleHost();
  ASSERT_EQ(host_->Play("start\nnew-document"), 0);
  ASSERT_NE(gVexaGlobals, nullptr);
}

void MagazineTest::TearDownTestSuite() {
  const std::vector<std::string> live = host_->Quit();
  EXPECT_TRUE(live.empty()) << live.front();
  delete host_;
  host_ = nullptr;
}

Params_MAGZ Defaults() {
  Params_MAGZ r;
  // Zeroing first leaves every field the defaults do not set at 0.
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  std::strcpy(r.presetFileName, kBarcodeIdentities[5].presetFile);
  host::NotificationHold hold;
  magz::FillDefaults(&r);
  return r;
}

std::string Text(const unsigned char* field) { return std::string(LengthPrefixedView(field)); }

void Set(unsigned char* field, const std::string& text) { ASSERT_TRUE(StoreLengthPrefixed(field, text)) << text; }

Built CheckAndBuild(Params_MAGZ& r, const RealMatrix& placement) {
  Built b;
  char check[2];
  b.valid = MAGZCtrlr::CheckData(&r, check);
  b.check = check;
  BarcodeGeometry& g = *b.geometry;
  // An invalid check still allocates 47 paths, the count for a five-digit add-on, so the build has
  // room.
  g.pathCount = b.valid ? MagazinePathCount(r.addOnMode) : 47;
  EXPECT_EQ(g.AllocatePaths(), 0);
  g.textCount = kMagazineTextCount;
  EXPECT_EQ(g.AllocateTexts(), 0);
  const SymbolTexts texts{LengthPrefixedView(gVexaGlobals->displayText),
                          LengthPrefixedView(gVexaGlobals->secondaryText),
                          LengthPrefixedView(gVexaGlobals->symbolData)};
  b.status = BuildMagazineSymbol(r, texts, g, placement);
  return b;
}

std::string ItemText(const TextInfo& item) { return std::string(reinterpret_cast<const char*>(item.text + 1), item.text[0]); }

}  // namespace magazinetest
