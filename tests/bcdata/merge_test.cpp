// Barcodes from merge data on the headless host: a template barcode made from
// a kind's panel, a field merged into a new barcode of its kind, read by the
// independent decoders and equal to what the panel makes from the same data;
// invalid data, missing parameters and failures leave the document alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "DocumentScan.h"
#include "HostFixture.h"
#include "Scan.h"
#include "BuiltBars.h"
#include "barcode/eanupc/BOOKParams.h"
#include "barcode/eanupc/EANUPCCtrlr.h"
#include "barcode/eanupc/MAGZParams.h"
#include "barcode/linear/Code128Params.h"
#include "barcode/linear/Code39Params.h"
#include "barcode/twod/DataMatrixParams.h"
#include "barcode/twod/MicroQRParams.h"
#include "barcode/twod/QRParams.h"
#include "barcode/twod/RSSParams.h"
#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "core/MergeData.h"
#include "core/VexaGlobals.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "sdk/SuitePointers.h"
#include "tests/kinds/KindRows.h"
#include "typesetting/BarcodeFromData.h"

namespace {

constexpr char kAssignKey[] = "QLT_kwdrp_Assign_L";

class MergeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(h->Play("new-document"), 0); }
  void TearDown() override {
    EXPECT_EQ(h->Quit(), std::vector<std::string>{});
    EXPECT_FALSE(h->host().Failed()) << (h->host().Failures().empty() ? "" : h->host().Failures().front());
  }

  host::Document& Doc() { return *host::CurrentDocument(); }
  static std::vector<host::Art*> Groups() {
    std::vector<host::Art*> out;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
      if (t != nullptr && t->value == "Parent") out.push_back(a);
    });
    return out;
  }
  static std::string TagOf(host::Art* a, const std::string& key) {
    const host::Tag* t = a->FindTag(key);
    return t ? t->value : "(none)";
  }

  // The kind's panel shown after the setup lines, its default barcode made
  // and given an assignment tag: the template.
  host::Art* MakeTemplate(int16_t type, const std::string& setup = "") {
    const kindtest::KindRow* row = kindtest::FindKindRow(type);
    EXPECT_NE(row, nullptr);
    if (row == nullptr) return nullptr;
    // Choosing the shown kind again would hide its panel.
    if (gVexaGlobals == nullptr || gVexaGlobals->currentBarcodeType != type) {
      EXPECT_EQ(h->Play(std::string("menu \"バーコードVEXA4\" \"") + BarcodeTypeName(type) + "\""), 0);
    }
    if (!setup.empty()) {
      EXPECT_EQ(h->Play(setup), 0);
    }
    const size_t before = Groups().size();
    EXPECT_EQ(h->Play("deselect\nclick " + std::to_string(row->createButton)), 0);
    const auto groups = Groups();
    EXPECT_EQ(groups.size(), before + 1);
    if (groups.size() != before + 1) return nullptr;
    host::Art* made = groups.front();
    host::SetTagValue(made, kAssignKey, "string", "3,2");
    return made;
  }

  ResultCode Merge(host::Art* templateArt, const std::string& data, int16_t type, int32_t fromTags,
                   host::Art** built = nullptr) {
    host::NotificationHold hold;
    ArtHandle group = nullptr;
    const ResultCode r = GenerateBarcodeFromData(host::HandleOfArt(templateArt), nullptr, data.c_str(), 0, 0,
                                                 BarcodeKindOfType(type), fromTags, &group);
    EXPECT_EQ(gVexaGlobals->mergeBarcodeParams, nullptr);
    if (built != nullptr) *built = host::FindArt(group);
    return r;
  }

  void Dispose(host::Art* art) {
    host::NotificationHold hold;
    ASSERT_EQ(sAIArt->DisposeArt(host::HandleOfArt(art)), 0);
  }

  // The built group's parameters read back into a record of its kind.
  std::vector<unsigned char> ReadBack(host::Art* group, int16_t type) {
    const BarcodeKindUnits* units = FindBarcodeKindUnits(type);
    std::vector<unsigned char> record(units->recordSize);
    host::NotificationHold hold;
    EXPECT_EQ(units->readParamTags(host::HandleOfArt(group), record.data()), 0);
    return record;
  }

  std::unique_ptr<vexatest::ModuleHost> h = std::make_unique<vexatest::ModuleHost>();
};

std::string LP(const unsigned char* field) { return std::string(LengthPrefixedView(field)); }

// --- the merged barcode scans

// ZXingReader prints a character beyond ASCII as "<U+XXXX>" in the C locale.
std::string AsZXingPrints(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += utf8[i++];
      continue;
    }
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    unsigned cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    char code[16];
    std::snprintf(code, sizeof code, "<U+%04X>", cp);
    out += code;
    i += 1 + extra;
  }
  return out;
}

struct DecodeCase {
  int16_t type;
  const char* setup;  // panel lines before the template is made
  const char* data;
  bool shiftJisFile;
  std::vector<std::string> zxing;  // each begins one of ZXingReader's texts (none: not asked)
  std::set<std::string> zbar;      // zbarimg's lines exactly (empty: not asked)
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << BarcodeTypeName(c.type) << " '" << c.data << "'"; }

class MergedBarcodeScans : public MergeTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(MergedBarcodeScans, AsTheFieldSays) {
  const DecodeCase& c = GetParam();
  gVexaGlobals->dataFileEncoding = c.shiftJisFile ? kEncodingShiftJis : kEncodingUtf8;
  host::Art* templateArt = MakeTemplate(c.type, c.setup);
  ASSERT_NE(templateArt, nullptr);
  host::Art* built = nullptr;
  ASSERT_EQ(Merge(templateArt, c.data, c.type, 1, &built), 0);
  ASSERT_NE(built, nullptr);
  // Beside the template, in its layer, with its assignment.
  EXPECT_EQ(Groups().size(), 2u);
  EXPECT_EQ(host::LayerOf(built), host::LayerOf(templateArt));
  EXPECT_EQ(TagOf(built, kAssignKey), "3,2");
  Dispose(templateArt);

  const kindtest::KindRow* row = kindtest::FindKindRow(c.type);
  vexatest::TempDir dir;
  const vexatest::DocumentReading reading =
      vexatest::SaveAndDecode(*h, dir.path(), "360 780 660 560", row->zxingFormat, row->zbarOptions);
  for (const std::string& text : c.zxing) {
    const std::string want = AsZXingPrints(text);
    EXPECT_TRUE(std::any_of(reading.zxing.begin(), reading.zxing.end(),
                            [&](const std::string& t) { return t.compare(0, want.size(), want) == 0; }))
        << "ZXingReader did not read " << want << " (" << (reading.zxing.empty() ? "" : reading.zxing.front()) << ")";
  }
  if (!c.zbar.empty()) {
    EXPECT_EQ(reading.zbar, c.zbar);
  }
}

const DecodeCase kDecodeCases[] = {
    {0, "", "4901234567894&12", false, {"4901234567894"}, {"EAN-13:4901234567894", "EAN-2:12"}},
    {0, "", "490123456789", false, {"4901234567894"}, {"EAN-13:4901234567894"}},  // check digit added
    {1, "", "4901234&05", false, {"49012347"}, {"EAN-8:49012347", "EAN-2:05"}},
    {2, "", "03600029145&12345", false, {"036000291452"}, {"UPC-A:036000291452", "EAN-5:12345"}},
    {4, "", "ISBN978-4-12-345678-9&C0093 \\1500E", true, {"9784123456784", "1920093015004"},
     {"EAN-13:9784123456784", "EAN-13:1920093015004"}},
    {5, "", "491234567890&12345&special", false, {"4912345678904"}, {"EAN-13:4912345678904", "EAN-5:12345"}},
    {6, "", "40156", false, {"40156"}, {"Codabar:A40156A"}},
    {7, "", "MERGE-39", false, {"MERGE-39"}, {"CODE-39:MERGE-39"}},
    {10, "", "MERGE93", false, {"MERGE93"}, {"CODE-93:MERGE93"}},
    {22, "", "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 123&x", false,
     {"\xE6\xBC\xA2\xE5\xAD\x97\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 123&x"}, {}},
    {22, "", "https://example.jp/a&&b", true, {"https://example.jp/a&&b"}, {}},
    {21, "", "(01)04901234567894(3103)001750", false, {"(01)04901234567894(3103)001750"}, {}},
    {23, "", "98765", false, {"98765"}, {}},
    {24, "", "\xE6\xBC\xA2\xE5\xAD\x97 DM-42", true, {"\xE6\xBC\xA2\xE5\xAD\x97 DM-42"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, MergedBarcodeScans, ::testing::ValuesIn(kDecodeCases));

// DataBar: the linear part read by zxing-wasm, the composite part in the tags.
TEST_F(MergeTest, DataBarTakesItsCompositeAfterTheAmpersand) {
  const struct {
    int16_t type;
    const char* setup;
    const char* data;
    const char* bytes;      // zxing-wasm's reading of the linear part
    const char* composite;  // the record's composite data
  } cases[] = {
      {19, "choose 1887 \"標準型 CC-A\"", "(01)0451234567890&(10)ABC123", "0104512345678906", "(10)ABC123"},
      {19, "choose 1887 標準型", "(01)0451234567890", "0104512345678906", ""},
      {20, "", "(01)1512345678901", "0115123456789014", ""},
  };
  std::vector<vexatest::GreyImage> images;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    host::Art* templateArt = MakeTemplate(c.type, c.setup);
    ASSERT_NE(templateArt, nullptr);
    host::Art* built = nullptr;
    ASSERT_EQ(Merge(templateArt, c.data, c.type, 1, &built), 0);
    ASSERT_NE(built, nullptr);
    const std::vector<unsigned char> back = ReadBack(built, c.type);
    const Params_RSS* r = reinterpret_cast<const Params_RSS*>(back.data());
    EXPECT_EQ(LP(r->compositeData), c.composite);
    vexatest::ArtGeometry art;
    vexatest::GeometryOfArt(built, &art);
    images.push_back(vexatest::Rasterize(art.geometry, 4, 10));
    Dispose(templateArt);
    Dispose(built);
  }
  const auto readings = vexatest::ReadWithZXingWasm(images, "DataBar,DataBarLimited");
  ASSERT_EQ(readings.size(), images.size());
  for (size_t i = 0; i < readings.size(); ++i) {
    ASSERT_EQ(readings[i].size(), 1u) << i;
    EXPECT_EQ(readings[i][0].bytes, cases[i].bytes) << i;
  }
}

// What the rules put into the records beyond the symbols.
TEST_F(MergeTest, BookAndMagazineTextsComeFromTheirParts) {
  gVexaGlobals->dataFileEncoding = kEncodingShiftJis;
  host::Art* book = MakeTemplate(4);
  ASSERT_NE(book, nullptr);
  host::Art* built = nullptr;
  ASSERT_EQ(Merge(book, "ISBN978-4-12-345678-9&C0093 \\1500E", 4, 1, &built), 0);
  {
    const std::vector<unsigned char> back = ReadBack(built, 4);
    const Params_BOOK* r = reinterpret_cast<const Params_BOOK*>(back.data());
    EXPECT_EQ(LP(r->upperPrefix), "978");
    EXPECT_EQ(LP(r->priceCode), "C0093 \xC2\xA5" "1500E");
  }

  host::Art* magazine = MakeTemplate(5);
  ASSERT_NE(magazine, nullptr);
  ASSERT_EQ(Merge(magazine, "491234567890&12345&special", 5, 1, &built), 0);
  {
    const std::vector<unsigned char> back = ReadBack(built, 5);
    const Params_MAGZ* r = reinterpret_cast<const Params_MAGZ*>(back.data());
    EXPECT_EQ(LP(r->data).substr(0, 12), "491234567890");
    EXPECT_EQ(LP(r->addOnData), "12345");
    EXPECT_STREQ(r->magazineTextSuffix, "special");
    EXPECT_STREQ(r->magazineTextSeparator2, "/");
  }
  // The extra text keeps 63 bytes at most, at a whole character.
  const std::string longExtra = std::string(62, 'x') + "\xE3\x81\x82";
  ASSERT_EQ(Merge(magazine, "491234567890&12345&" + longExtra, 5, 1, &built), 0);
  {
    const std::vector<unsigned char> back = ReadBack(built, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const Params_MAGZ*>(back.data())->magazineTextSuffix), std::string(62, 'x'));
  }
}

// The record's data as the kind's field table places it.
std::string DataOf(int16_t type, const void* record) {
  const ParamField* f = FindField(*FindBarcodeKindUnits(type)->fields, FieldRole::kData);
  if (f == nullptr) return "(no data field)";
  return LP(static_cast<const unsigned char*>(record) + f->offset);
}

// Every 1D kind's rule: the first 255 bytes of the field at most, at a whole
// character (a data check may refuse that many, as Code 128's does).
TEST_F(MergeTest, OneDimensionalDataStopAt255BytesAtAWholeCharacter) {
  const std::string text = std::string(254, '7') + "\xE3\x81\x82" + std::string(50, '8');
  for (int16_t type : kindtest::RegisteredTypes()) {
    const BarcodeKindUnits* units = FindBarcodeKindUnits(type);
    // QR, Micro QR and Data Matrix take the whole text.
    const int16_t kind = BarcodeKindOfType(type);
    if (units->mergeData == nullptr || kind == 15 || kind == kMicroQRBarcodeKind || kind == kDataMatrixBarcodeKind)
      continue;
    SCOPED_TRACE(BarcodeTypeName(type));
    std::vector<unsigned char> record(units->recordSize);
    MergeDataText field;
    field.text = text;
    ASSERT_EQ(units->mergeData->fill(record.data(), field), 0);
    EXPECT_EQ(DataOf(type, record.data()), std::string(254, '7'));
  }
}

// --- the merged barcode is the panel's barcode

// The text that gives the panel record's data through the kind's rule.
std::string Escaped(const std::string& main) {
  std::string out;
  for (size_t i = 0; i < main.size(); ++i) out += (main[i] == '&' && i > 0) ? "&&" : std::string(1, main[i]);
  return out;
}

std::string MergeTextOf(int16_t type, const void* record) {
  switch (BarcodeKindOfType(type)) {
    case 0: case 1: case 2: case 3: {
      const auto* r = static_cast<const Params_EANUPC*>(record);
      return Escaped(LP(r->data)) + (r->addOnData[0] ? "&" + LP(r->addOnData) : "");
    }
    case 5: {
      const auto* r = static_cast<const Params_BOOK*>(record);
      return Escaped(LP(r->isbn)) + "&" + LP(r->priceCode);
    }
    case 6: {
      const auto* r = static_cast<const Params_MAGZ*>(record);
      return LP(r->data) + "&" + LP(r->addOnData) + "&" + r->magazineTextSuffix;
    }
    case 15: return static_cast<const Params_QR*>(record)->data;
    case kMicroQRBarcodeKind: return static_cast<const Params_MicroQR*>(record)->data;
    case kDataMatrixBarcodeKind: return static_cast<const Params_DataMatrix*>(record)->data;
    case 24: case 25: case kRSSExpandedBarcodeKind: {
      const auto* r = static_cast<const Params_RSS*>(record);
      return Escaped(LP(r->data)) + (r->compositeData[0] ? "&" + LP(r->compositeData) : "");
    }
    default: return DataOf(type, record);
  }
}

// Every type whose units take merge data.
std::vector<int16_t> MergeTypes() {
  std::vector<int16_t> types;
  for (int16_t t : kindtest::RegisteredTypes()) {
    const BarcodeKindUnits* u = FindBarcodeKindUnits(t);
    if (u->mergeData != nullptr && u->createController != nullptr) types.push_back(t);
  }
  return types;
}

class MergedEqualsPanel : public MergeTest, public ::testing::WithParamInterface<int16_t> {};

// The panel's barcode alone, then the merged one alone (the template gone, the
// copied assignment dropped): the same document, tags and geometry alike.
TEST_P(MergedEqualsPanel, FromTheTemplateTagsAndFromThePanelRecord) {
  const int16_t type = GetParam();
  gVexaGlobals->dataFileEncoding = kEncodingUtf8;
  for (int32_t fromTags : {1, 0}) {
    SCOPED_TRACE(fromTags ? "template tags" : "panel record");
    host::Art* templateArt = MakeTemplate(type);
    ASSERT_NE(templateArt, nullptr);
    const std::string text = MergeTextOf(type, gVexaGlobals->currentBarcodeParams);
    ASSERT_FALSE(text.empty());
    templateArt->tags.erase(std::remove_if(templateArt->tags.begin(), templateArt->tags.end(),
                                           [](const host::Tag& t) { return t.name == kAssignKey; }),
                            templateArt->tags.end());
    ASSERT_EQ(h->Play("select-none"), 0);
    const std::vector<std::string> panelDump = host::DumpDocument(Doc());
    host::SetTagValue(templateArt, kAssignKey, "string", "3,2");

    host::Art* built = nullptr;
    ASSERT_EQ(Merge(templateArt, text, type, fromTags, &built), 0) << text;
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(TagOf(built, kAssignKey), "3,2");
    Dispose(templateArt);
    built->tags.erase(std::remove_if(built->tags.begin(), built->tags.end(),
                                     [](const host::Tag& t) { return t.name == kAssignKey; }),
                      built->tags.end());
    ASSERT_EQ(h->Play("select-none"), 0);
    EXPECT_EQ(host::DumpDocument(Doc()), panelDump);
    Dispose(built);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MergedEqualsPanel, ::testing::ValuesIn(MergeTypes()),
                         [](const ::testing::TestParamInfo<int16_t>& i) { return "type" + std::to_string(i.param); });

// --- invalid data and missing parameters change nothing

// The way back from a record to one field text (the serial-number table
// starts from it): what fill took apart comes back, in UTF-8 whatever the
// record keeps, and the kinds say when the user typed a check character.
TEST_F(MergeTest, DataTextGivesBackWhatFillTookApart) {
  const struct Case {
    int16_t kind;  // BarcodeKind
    void (*setup)(void* record);
    const char* field;
    const char* text;  // what dataText gives back
    int userCheckDigit;
    // Filled again from its text the record is the same (not when a part
    // the symbol does not show is left out).
    bool sameAgain = true;
  } cases[] = {
      {0, nullptr, "490123456789&12", "490123456789&12", 0},
      {0, nullptr, "4901234567894", "4901234567894", 1},
      {5, nullptr, "ISBN978-4-12-345678-9&C0093 \xC2\xA5" "1500E", "4-12-345678-9&C0093 \xC2\xA5" "1500E", 0},
      {6, nullptr, "491234567890&12345&special", "491234567890&12345", 0, false},  // the extra text is no data
      {10, nullptr, "MERGE-39", "MERGE-39", 0},
      {10, [](void* r) { static_cast<Params_CODE39*>(r)->checkDigitMode = 1; }, "MERGE-39", "MERGE-39", 1},
      {11, [](void* r) { auto* c = static_cast<Params_CODE128*>(r); c->gs1Mode = c->autoEncode = 1; },
       "(01)04901234567894", "(01)04901234567894", 1},
      {15, nullptr, "\xE6\xBC\xA2\xE5\xAD\x97 123&x", "\xE6\xBC\xA2\xE5\xAD\x97 123&x", 0},  // Shift-JIS inside
      {15, [](void* r) { static_cast<Params_QR*>(r)->mode = kQRModeUtf8Setting; }, "\xF0\x9F\x98\x80 1",
       "\xF0\x9F\x98\x80 1", 0},
      {15, [](void* r) { static_cast<Params_QR*>(r)->gs1 = 1; }, "0104901234567894", "0104901234567894", 1},
      {27, nullptr, "\xE6\xBC\xA2\xE5\xAD\x97 DM-42", "\xE6\xBC\xA2\xE5\xAD\x97 DM-42", 0},
      // A composite only when the chosen variant has one.
      {24, [](void* r) { static_cast<Params_RSS*>(r)->variant = 0; }, "0104901234567894&(10)AB", "0104901234567894", 1,
       false},
      {24, [](void* r) { static_cast<Params_RSS*>(r)->variant = 5; }, "0104901234567894&(10)AB",
       "0104901234567894&(10)AB", 1},
      {26, [](void* r) { static_cast<Params_RSS*>(r)->ai01CheckDigitIncluded = 0; }, "(01)04901234567894",
       "(01)04901234567894", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.field);
    const BarcodeKindUnits* units = FindBarcodeKindUnitsOfKind(c.kind);
    ASSERT_NE(units, nullptr);
    ASSERT_NE(units->mergeData->dataText, nullptr);
    std::vector<unsigned char> record(units->recordSize);
    std::string text;
    int check = -1;
    h->host().RunTopLevel([&] {
      units->fillDefaults(record.data());
      if (c.setup != nullptr) c.setup(record.data());
      ASSERT_EQ(units->mergeData->fill(record.data(), MergeDataText{c.field, false}), 0);
      ASSERT_EQ(units->mergeData->dataText(record.data(), &text), 0);
      check = units->mergeData->userCheckDigit != nullptr ? units->mergeData->userCheckDigit(record.data()) : 0;
      // Filled again from its own text the record is the same.
      std::vector<unsigned char> again = record;
      ASSERT_EQ(units->mergeData->fill(again.data(), MergeDataText{text, false}), 0);
      EXPECT_EQ(again == record, c.sameAgain);
    });
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(check, c.userCheckDigit);
  }
}

TEST_F(MergeTest, InvalidDataBuildNothingAndLeaveTheDocument) {
  const struct {
    int16_t type;
    std::string data;
  } cases[] = {
      {0, "49012345&&78"},  // a literal "&" in JAN-13 data
      {0, "&12"},           // empty main data
      {0, "49012345678"},   // too short
      {1, "4901234&123"},   // a three-digit add-on
      {4, "ISBN978-4-12&C0093"},
      {5, "4912&12345"},
      {22, std::string(70000, '1')},                      // longer than the record's data field
      {22, "\xF0\x9F\x98\x80"},                           // no Shift-JIS form: never "?"
      {19, "(01)04512345678901234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(BarcodeTypeName(c.type)) + " '" + c.data.substr(0, 40) + "'");
    host::Art* templateArt = MakeTemplate(c.type);
    ASSERT_NE(templateArt, nullptr);
    const std::vector<std::string> before = host::DumpDocument(Doc());
    EXPECT_EQ(Merge(templateArt, c.data, c.type, 1), -1);
    EXPECT_EQ(host::DumpDocument(Doc()), before);
    EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  }
}

// A record that checks but draws nothing (the book's lower symbol without the
// upper one, as a preset or tags may hold) is no barcode either.
TEST_F(MergeTest, ARecordThatDrawsNothingIsInvalid) {
  host::Art* templateArt = MakeTemplate(4);
  ASSERT_NE(templateArt, nullptr);
  auto* panel = static_cast<Params_BOOK*>(gVexaGlobals->currentBarcodeParams);
  panel->showUpperSymbol = 0;
  panel->showLowerSymbol = 1;
  const std::vector<std::string> before = host::DumpDocument(Doc());
  EXPECT_EQ(Merge(templateArt, "4-12-345678-9&C0093 \xC2\xA5" "1500E", 4, 0), -1);
  EXPECT_EQ(host::DumpDocument(Doc()), before);
}

TEST_F(MergeTest, MissingParametersAreReportedAndNoDataIsInvalid) {
  host::Art* templateArt = MakeTemplate(0);
  ASSERT_NE(templateArt, nullptr);
  const std::vector<std::string> before = host::DumpDocument(Doc());
  // The template is no Code 39 barcode.
  EXPECT_EQ(Merge(templateArt, "ABC", 7, 1), kResultNoTemplateParams);
  // Code 39's panel is not the current one: no record to copy.
  EXPECT_EQ(Merge(templateArt, "ABC", 7, 0), kResultNoTemplateParams);
  EXPECT_EQ(Merge(templateArt, "", 0, 1), -1);
  {
    host::NotificationHold hold;
    EXPECT_EQ(GenerateBarcodeFromData(host::HandleOfArt(templateArt), nullptr, nullptr, 0, 0, 0, 1), -1);
    // Kinds without a row take nothing.
    EXPECT_EQ(GenerateBarcodeFromData(host::HandleOfArt(templateArt), nullptr, "1", 0, 0, 4, 1), -1);
    EXPECT_EQ(GenerateBarcodeFromData(host::HandleOfArt(templateArt), nullptr, "1", 0, 0, 40, 1), -1);
  }
  EXPECT_EQ(host::DumpDocument(Doc()), before);
}

TEST_F(MergeTest, AFailureFreesTheRecordAndLeavesTheDocument) {
  const struct {
    host::FaultSpec fault;
    ResultCode expected;
  } cases[] = {
      {{"Blocks.AllocateBlock", 0, "Params_JAN13", kOutOfMemoryErr}, kOutOfMemoryErr},
      {{"Tag.SetStringTag", 0, "QLT_kwdrp_Barcode", FourCC("TEST")}, FourCC("TEST")},
      {{"Tag.GetStringTag", 1, "", FourCC("TEST")}, FourCC("TEST")},  // the next tag read
  };
  for (int32_t fromTags : {1, 0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.fault.call + "@" + c.fault.key);
      if (!fromTags && c.fault.call == "Tag.GetStringTag") continue;
      host::Art* templateArt = MakeTemplate(0);
      ASSERT_NE(templateArt, nullptr);
      const std::vector<std::string> before = host::DumpDocument(Doc());
      host::FaultSpec fault = c.fault;
      if (fault.nth > 0) fault.nth += h->host().CallCount(fault.call);
      h->host().AddFault(fault);
      EXPECT_EQ(Merge(templateArt, "4901234567894&12", 0, fromTags), c.expected);
      EXPECT_EQ(host::DumpDocument(Doc()), before);
      Dispose(templateArt);
    }
  }
}

TEST_F(MergeTest, APlacementPathPlacesTheBarcodeMovedByTheOffset) {
  host::Art* templateArt = MakeTemplate(0);
  ASSERT_NE(templateArt, nullptr);
  ASSERT_EQ(h->Play("add-path 100 200 300 200"), 0);
  host::Art* path = nullptr;
  host::WalkDocument(Doc(), [&](host::Art* a) {
    if (path == nullptr && a->kind == host::ArtKind::Path && a->parent != nullptr && a->parent->IsLayerRoot() &&
        a->FindTag("QLT_kwdrp_Barcode") == nullptr)
      path = a;
  });
  ASSERT_NE(path, nullptr);
  ArtHandle group = nullptr;
  {
    host::NotificationHold hold;
    ASSERT_EQ(GenerateBarcodeFromData(host::HandleOfArt(templateArt), host::HandleOfArt(path), "4901234567894", 10,
                                      20, 0, 1, &group),
              0);
  }
  host::Art* built = host::FindArt(group);
  ASSERT_NE(built, nullptr);
  host::Art* loc = nullptr;
  host::WalkArt(built->firstChild, [&](host::Art* a) {
    if (loc == nullptr && TagOf(a, "QLT_kwdrp_Barcode") == "Loc") loc = a;
  });
  ASSERT_NE(loc, nullptr);
  ASSERT_TRUE(loc->path);
  EXPECT_DOUBLE_EQ(loc->path->segments[0].p.x, 110);
  EXPECT_DOUBLE_EQ(loc->path->segments[0].p.y, 180);
}

}  // namespace
