// What the merge relies on from the EAN/UPC family: the data checks' 1/0, the
// typed-check-digit test, and a tag reader that leaves the record alone when
// the group is of another kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "barcode/eanupc/BOOKCtrlr.h"
#include "barcode/eanupc/EANUPCCtrlr.h"
#include "barcode/eanupc/MAGZCtrlr.h"
#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "sdk/SuitePointers.h"

namespace {

// Stores text into a length-prefixed record field. The assertion fails the test when
// StoreLengthPrefixed reports that the text could not be stored.
void SetLP(unsigned char* field, const std::string& text) { ASSERT_TRUE(StoreLengthPrefixed(field, text)); }

class FamilyServices : public ::testing::Test {
 protected:
  // Every test starts from a fresh document. The fixture is built anew for each test, so nothing
  // carries over between tests through h.
  void SetUp() override { ASSERT_EQ(h.Play("new-document"), 0); }
  // Quit returns a list of strings, and any entry in it fails the test.
  void TearDown() override { EXPECT_EQ(h.Quit(), std::vector<std::string>{}); }
  // A copy of the kind's panel record as a first start leaves it.
  template <typename Record>
  Record PanelRecord(int16_t type) {
    // Picks the kind through the panel menu by its BarcodeTypeName. Afterwards the panel's record
    // is read from gVexaGlobals->currentBarcodeParams.
    EXPECT_EQ(h.Play(std::string("menu \"バーコードVEXA4\" \"") + BarcodeTypeName(type) + "\""), 0);
    Record r;
    // A byte copy of sizeof r bytes, so the test can edit its own record without touching the
    // global one.
    std::memcpy(static_cast<void*>(&r), gVexaGlobals->currentBarcodeParams, sizeof r);
    return r;
  }
  vexatest::ModuleHost h;
};

TEST_F(FamilyServices, TheDataChecksAnswerOneOrZero) {
  const struct {
    int16_t type;
    const char* data;
    const char* addOn;
    int valid;
  } cases[] = {
      {0, "490123456789", "", 1}, {0, "4901234567894", "12", 1}, {0, "4901234567890", "12345", 1},
      {0, "49012345678", "", 0},  {0, "4901234567894", "123", 0}, {0, "", "12", 0},
      {1, "4901234", "", 1},      {1, "49012347", "05", 1},       {1, "490123", "", 0},
      {2, "03600029145", "", 1},  {2, "0360002914", "", 0},       {3, "0425261", "", 1},
      {3, "42526", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(BarcodeTypeName(c.type)) + " " + c.data + "&" + c.addOn);
    // Type numbers 0 to 3 go to the JAN-13, JAN-8, UPC-A and UPC-E checks in that order. For
    // JAN-13, 12 or 13 digits pass with no add-on or an add-on of 2 or 5 digits, while 11 digits,
    // a 3-digit add-on or empty data fail.
    Params_EANUPC r = PanelRecord<Params_EANUPC>(c.type);
    SetLP(r.data, c.data);
    SetLP(r.addOnData, c.addOn);
    char check[2];
    // Starts at -1 so that a type missing from the switch cannot match an expected 1 or 0.
    int valid = -1;
    switch (c.type) {
      case 0: valid = JAN13Ctrlr::CheckData(&r, check); break;
      case 1: valid = JAN8Ctrlr::CheckData(&r, check); break;
      case 2: valid = UPCACtrlr::CheckData(&r, check); break;
      case 3: valid = UPCECtrlr::CheckData(&r, check); break;
    }
    EXPECT_EQ(valid, c.valid);
    if (!c.valid) {
      // A failing check must leave addOnMode at 0 and a zero length byte in the shared symbolData,
      // which is an empty length-prefixed text.
      EXPECT_EQ(r.addOnMode, 0);
      EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
    }
  }

  const struct {
    const char* data;
    const char* addOn;
    int valid;
  } magazines[] = {{"491234567890", "12345", 1}, {"4912345678904", "", 1}, {"49123456789", "", 0}, {"491234567890", "1234", 0}};
  for (const auto& c : magazines) {
    SCOPED_TRACE(std::string("magazine ") + c.data + "&" + c.addOn);
    // Kind 5 is the magazine code. 12 digits with a 5-digit add-on, or 13 digits alone, pass,
    // while 11 digits or a 4-digit add-on fail.
    Params_MAGZ r = PanelRecord<Params_MAGZ>(5);
    SetLP(r.data, c.data);
    SetLP(r.addOnData, c.addOn);
    char check[2];
    EXPECT_EQ(MAGZCtrlr::CheckData(&r, check), c.valid);
  }

  const struct {
    const char* isbn;
    const char* price;
    int valid;
  } books[] = {{"4-12-345678-9", "C0093 \xC2\xA5" "1500E", 1}, {"4-12-3456", "C0093 \xC2\xA5" "1500E", 0}, {"4-12-345678-9", "", 0}};
  for (const auto& c : books) {
    SCOPED_TRACE(std::string("book ") + c.isbn + "&" + c.price);
    Params_BOOK r = PanelRecord<Params_BOOK>(4);
    SetLP(r.isbn, c.isbn);
    SetLP(r.priceCode, c.price);
    char check[2];
    // The book check is reached through the kind table entry for kind 4 rather than through the
    // controller. Both a too-short ISBN and an empty price code make it return 0.
    EXPECT_EQ(FindBarcodeKindUnits(4)->checkData(&r, check), c.valid);
  }
}

// A 0 appears only where the digit count equals the kind's length without its check digit: 12 for
// JAN-13, 7 for JAN-8, 11 for UPC-A and 6 for UPC-E. The hyphenated 12-digit row also gives 0 for
// JAN-13, so hyphens are not counted. Empty data gives 1 for all four kinds.
TEST(FamilyServicesPure, HasUserCheckDigitIsOneUnlessTheDigitsLackExactlyTheCheck) {
  const struct {
    const char* data;
    int jan13, jan8, upca, upce;
  } cases[] = {
      {"490123456789", 0, 1, 1, 1},  {"4901234567894", 1, 1, 1, 1}, {"4901234", 1, 0, 1, 1},
      {"03600029145", 1, 1, 0, 1},   {"425261", 1, 1, 1, 0},        {"4-9012-3456-789", 0, 1, 1, 1},
      {"", 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    // One length byte plus up to 255 text bytes.
    unsigned char lp[256];
    ASSERT_TRUE(StoreLengthPrefixed(lp, c.data));
    EXPECT_EQ(JAN13Ctrlr::HasUserCheckDigit(lp), c.jan13);
    EXPECT_EQ(JAN8Ctrlr::HasUserCheckDigit(lp), c.jan8);
    EXPECT_EQ(UPCACtrlr::HasUserCheckDigit(lp), c.upca);
    EXPECT_EQ(UPCECtrlr::HasUserCheckDigit(lp), c.upce);
  }
}

TEST_F(FamilyServices, ReadParamTagsWithoutTheKindsMarkerIsTagNotFoundAndChangesNothing) {
  // A JAN-8 barcode: every other kind of the family finds no marker of its own.
  ASSERT_EQ(h.Play(std::string("menu \"バーコードVEXA4\" \"") + BarcodeTypeName(1) + "\"\ndeselect\nclick 1179"), 0);
  host::Art* group = nullptr;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
    // The group == nullptr test keeps the first art whose barcode tag reads "Parent".
    if (group == nullptr && t != nullptr && t->value == "Parent") group = a;
  });
  ASSERT_NE(group, nullptr);
  const ArtHandle art = host::HandleOfArt(group);
  Params_EANUPC jan = PanelRecord<Params_EANUPC>(0);
  // Gives the record data that differ from the panel's, so any write by a reader shows up in the
  // byte comparison.
  SetLP(jan.data, "1234");
  Params_BOOK book = PanelRecord<Params_BOOK>(4);
  Params_MAGZ magazine = PanelRecord<Params_MAGZ>(5);
  // Compares raw bytes, so every field of the record counts in the before-and-after check, padding
  // included.
  const auto bytes = [](const auto& r) {
    const auto* p = reinterpret_cast<const unsigned char*>(&r);
    return std::vector<unsigned char>(p, p + sizeof r);
  };
  const auto janBefore = bytes(jan), bookBefore = bytes(book), magazineBefore = bytes(magazine);
  // Held until the end of the test, so all the reads below run while it exists.
  host::NotificationHold hold;
  EXPECT_EQ(JAN13Ctrlr::ReadParamTags(art, &jan), kTagNotFoundErr);
  EXPECT_EQ(UPCACtrlr::ReadParamTags(art, &jan), kTagNotFoundErr);
  EXPECT_EQ(UPCECtrlr::ReadParamTags(art, &jan), kTagNotFoundErr);
  EXPECT_EQ(bytes(jan), janBefore);
  EXPECT_EQ(BOOKCtrlr::ReadParamTags(art, &book), kTagNotFoundErr);
  EXPECT_EQ(bytes(book), bookBefore);
  EXPECT_EQ(MAGZCtrlr::ReadParamTags(art, &magazine), kTagNotFoundErr);
  EXPECT_EQ(bytes(magazine), magazineBefore);
  // Its own reader finds it.
  EXPECT_EQ(JAN8Ctrlr::ReadParamTags(art, &jan), 0);
}

}  // namespace
