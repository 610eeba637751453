// The postal parameter units: built-in values, the data check as the panel
// and the merge call it, the size read-out, the record's tags of this and the
// previous version, preset records (one writer and reader for both kinds)
// and the previous version's binary record.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "barcode/postal/PostalCtrlr.h"
#include "core/ArtTags.h"
#include "core/BarcodeKindUnits.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/SuitePointers.h"

namespace postaltest {
namespace {

class PostalUnits : public ::testing::Test {
 public:
  static ArtHandle NewGroup() {
    ArtHandle group = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), kNoErr);
    return group;
  }

 protected:
  static void SetUpTestSuite() {
    host_ = new vexatest::ModuleHost();
    ASSERT_EQ(host_->Play("start\nnew-document"), 0);
  }
  static void TearDownTestSuite() {
    EXPECT_EQ(host_->Quit(), std::vector<std::string>{});
    delete host_;
    host_ = nullptr;
  }
  static std::unique_ptr<Params_POST> Record(const PostalKind& kind, const std::string& data = "") {
    auto r = std::make_unique<Params_POST>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    std::strcpy(r->presetFileName, kind.barcodeKind == kPostNetBarcodeKind ? "VEXA4_PST_PostNet.txt"
                                                                          : "VEXA4_PST_Post_J.txt");
    postal::FillDefaults(kind, r.get());
    if (!data.empty()) StoreLengthPrefixed(r->data, data);
    return r;
  }
  static std::string Data(const Params_POST& r) { return std::string(LengthPrefixedView(r.data)); }
  static vexatest::ModuleHost* host_;
};
vexatest::ModuleHost* PostalUnits::host_ = nullptr;

// ---- built-in values, typed from the kinds' default tables

TEST_F(PostalUnits, BuiltInValues) {
  const struct {
    const PostalKind* kind;
    const char* data;
    double values[9];  // bar width, pitch, long, timing, left, right, top, bottom, scale
  } kinds[] = {
      {&kJapanPostKind, "0000000-1-2-3", {0.6, 1.2, 3.6, 1.2, 2.0, 2.0, 2.0, 2.0, 1.0}},
      {&kPostNetKind, "12345", {0.508, 1.3, 3.175, 1.27, 3.175, 3.175, 1.016, 1.016, 1.0}},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.data);
    auto r = Record(*k.kind);
    std::memset(static_cast<void*>(r.get()), 0x55, sizeof *r);
    postal::FillDefaults(*k.kind, r.get());
    EXPECT_EQ(Data(*r), k.data);
    const double got[9] = {r->barWidth,   r->barPitch,    r->longBarHeight, r->timingBarHeight, r->leftMargin,
                           r->rightMargin, r->topMargin, r->bottomMargin,   r->scaleFactor};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(got[i], k.values[i]) << i;
    EXPECT_EQ(r->barWidthCorrection, 0);
    EXPECT_EQ(r->transparentBackground, 0);
    EXPECT_EQ(r->showText, 0);
    EXPECT_EQ(r->replacedArt, nullptr);
  }
}

// ---- the data check and the size read-out

TEST_F(PostalUnits, ChecksLeaveTheRecordAloneAndSizeTheSymbol) {
  const struct {
    const PostalKind* kind;
    std::string data;
    int valid;
    const char* check;
    std::string symbol, display, size;
  } cases[] = {
      {&kJapanPostKind, "1234567", 1, "CC8", "1234567eeeeeeeeeeeeei", "1234567", "83.8 x 7.6"},
      {&kJapanPostKind, "0000000-1-2-3", 1, "CC8", "0000000a1a2a3eeeeeeei", "0000000-1-2-3", "83.8 x 7.6"},
      {&kJapanPostKind, "abc", 0, "?", "", "", "?"},
      {&kJapanPostKind, std::string(254, '1'), 0, "?", "", "", "?"},
      {&kPostNetKind, "12345", 1, "5", "123455", "123455", "43.0784 x 5.207"},
      {&kPostNetKind, "12345-6789", 1, "5", "1234567895", "12345-67895", "66.4464 x 5.207"},
      {&kPostNetKind, "1234", 0, "?", "", "", "?"},
      {&kPostNetKind, "123456", 0, "?", "", "", "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data.substr(0, 20));
    auto r = Record(*c.kind, c.data);
    gVexaGlobals->symbolData[0] = 3;  // left by an earlier check
    char check[kPostalCheckBytes] = "x";
    EXPECT_EQ(postal::CheckData(*c.kind, r.get(), check), c.valid);
    EXPECT_STREQ(check, c.check);
    EXPECT_EQ(std::string(LengthPrefixedView(gVexaGlobals->symbolData)), c.symbol);
    EXPECT_EQ(std::string(LengthPrefixedView(gVexaGlobals->displayText)), c.display);
    EXPECT_EQ(Data(*r), c.data);
    char size[128];
    postal::FormatSymbolSize(*c.kind, *r, size);
    EXPECT_STREQ(size, c.size.c_str());
  }
  // At 150 %.
  auto r = Record(kJapanPostKind, "1234567");
  r->scaleFactor = 1.5;
  char check[kPostalCheckBytes], size[128];
  ASSERT_EQ(POSTCtrlr::CheckData(r.get(), check), 1);
  POSTCtrlr::FormatSymbolSize(*r, size);
  EXPECT_STREQ(size, "125.7 x 11.4");
  // The dispatch's check text holds one character and its terminator.
  const BarcodeKindUnits& units = *FindBarcodeKindUnits(17);
  char two[3] = "xx";
  EXPECT_EQ(units.checkData(r.get(), two), 1);
  EXPECT_STREQ(two, "C");
}

// ---- tags

using Values = std::vector<std::pair<char, std::string>>;

// A tag set as the previous version wrote it: the marker's own word, and
// every key the marker key with its last character replaced.
ArtHandle OlderGroup(const char* marker, const Values& values) {
  ArtHandle group = PostalUnits::NewGroup();
  const std::string key = std::string("QLT_kwdrp_") + marker + "__";
  EXPECT_EQ(sAITag->SetStringTag(group, key.c_str(), "VEXA3"), kNoErr);
  for (const auto& [letter, value] : values) {
    const std::string k = key.substr(0, key.size() - 1) + letter;
    EXPECT_EQ(sAITag->SetStringTag(group, k.c_str(), value.c_str()), kNoErr);
  }
  return group;
}

const Values kOlderValues = {{'L', "2630023-13-2-503"}, {'A', "1.5"},   {'B', "_20"}, {'C', "0.7"},
                             {'D', "1.3"},              {'E', "3.8"},   {'F', "1.4"}, {'G', "1"},
                             {'H', "2"},                {'I', "3"},     {'J', "4"},   {'K', "1"}};

TEST_F(PostalUnits, TagsRoundTripAndOlderTagsRead) {
  for (const PostalKind* kind : {&kJapanPostKind, &kPostNetKind}) {
    SCOPED_TRACE(kind->barcodeKind);
    auto written = Record(*kind, "2630023-13-2-503");
    written->scaleFactor = 2.5;
    written->barWidthCorrection = -20;
    written->barPitch = 1.7;
    written->timingBarHeight = 1.1;
    written->bottomMargin = 0;
    written->transparentBackground = 1;
    ArtHandle group = NewGroup();
    ASSERT_EQ(postal::WriteParamTags(*kind, group, written.get()), 0);
    auto read = Record(*kind);
    ASSERT_EQ(postal::ReadParamTags(*kind, group, read.get()), 0);
    EXPECT_EQ(std::memcmp(read.get(), written.get(), sizeof *read), 0);
    // The other kind's marker is not this kind's.
    const PostalKind& other = kind == &kJapanPostKind ? kPostNetKind : kJapanPostKind;
    EXPECT_EQ(postal::ReadParamTags(other, group, read.get()), kTagNotFoundErr);
  }
  auto r = Record(kJapanPostKind);
  ASSERT_EQ(POSTCtrlr::ReadParamTags(OlderGroup("POST", kOlderValues), r.get()), 0);
  EXPECT_EQ(Data(*r), "2630023-13-2-503");
  EXPECT_DOUBLE_EQ(r->scaleFactor, 1.5);
  EXPECT_DOUBLE_EQ(r->barWidthCorrection, -20);
  EXPECT_DOUBLE_EQ(r->barWidth, 0.7);
  EXPECT_DOUBLE_EQ(r->bottomMargin, 4);
  EXPECT_EQ(r->transparentBackground, 1);
}

TEST_F(PostalUnits, MissingDataStillReadsTheRestAndValuesAreBounded) {
  Values values(kOlderValues.begin() + 1, kOlderValues.end());
  auto r = Record(kPostNetKind, "KEEP");
  EXPECT_EQ(PostNetCtrlr::ReadParamTags(OlderGroup("PostNet", values), r.get()), kResultRestoreIncomplete);
  EXPECT_EQ(Data(*r), "KEEP");
  EXPECT_DOUBLE_EQ(r->longBarHeight, 3.8);
  // Out of range: clamped at the record's own scale (1000 mm shown at 150 %);
  // a flag that is not "1" is off; a missing key ends the reading.
  values = kOlderValues;
  for (auto& [k, v] : values) {
    if (k == 'C') v = "5000";
    if (k == 'B') v = "_99999";
    if (k == 'K') v = "yes";
  }
  ASSERT_EQ(PostNetCtrlr::ReadParamTags(OlderGroup("PostNet", values), r.get()), 0);
  EXPECT_NEAR(r->barWidth, 1000 / 1.5, 1e-9);
  EXPECT_DOUBLE_EQ(r->barWidthCorrection, -1000);
  EXPECT_EQ(r->transparentBackground, 0);
  values.pop_back();  // no K
  EXPECT_EQ(PostNetCtrlr::ReadParamTags(OlderGroup("PostNet", values), r.get()), kTagNotFoundErr);
  EXPECT_EQ(PostNetCtrlr::ReadParamTags(NewGroup(), r.get()), kTagNotFoundErr);
  EXPECT_EQ(PostNetCtrlr::ReadParamTags(nullptr, r.get()), 0);
  EXPECT_EQ(PostNetCtrlr::WriteParamTags(nullptr, r.get()), 0);
}

// ---- presets

TEST_F(PostalUnits, OneWriterAndReaderForBothKinds) {
  auto jp = Record(kJapanPostKind, "1070061A");
  jp->barPitch = 1.25;
  std::strcpy(jp->presetName, "Mine");
  PresetRecordText text;
  ASSERT_EQ(POSTCtrlr::WritePresetRecord(text, jp.get()), 0);
  EXPECT_EQ(text.bytes.rfind("$\tMine\r\nA\t", 0), 0u) << text.bytes;
  EXPECT_NE(text.bytes.find("\r\nD\t1.250000\r\n"), std::string::npos) << text.bytes;
  EXPECT_NE(text.bytes.find("\r\nK\t0\r\nL\t1070061A\r\n"), std::string::npos) << text.bytes;
  auto back = Record(kJapanPostKind);
  std::strcpy(back->presetName, "Mine");
  POSTCtrlr::ReadPresetRecord(text, back.get());
  EXPECT_EQ(std::memcmp(back.get(), jp.get(), sizeof *back), 0);

  // A PostNet record through the same functions keeps PostNet's ranges: its
  // ratio is no length, so a scale of 50 % does not widen its bound.
  auto pn = Record(kPostNetKind);
  POSTCtrlr::ReadPresetRecord(PresetRecordText{"$\tX\r\nA\t0.5\r\nD\t1900\r\nC\t900\r\nL\t1\r\n2345\r\n"}, pn.get());
  EXPECT_DOUBLE_EQ(pn->barPitch, 1000);
  EXPECT_DOUBLE_EQ(pn->barWidth, 900);
  EXPECT_EQ(Data(*pn), "1");  // a value ends at its line
  EXPECT_DOUBLE_EQ(pn->longBarHeight, 3.175);  // missing: unchanged
}

// ---- the previous version's record

void PutFloat(LegacyPOSTRecord& legacy, size_t at, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) legacy.bytes[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}

TEST_F(PostalUnits, ThePreviousVersionsRecordConverts) {
  LegacyPOSTRecord legacy{};
  std::memcpy(legacy.bytes, "VEXA_PST_POST", 13);
  std::memcpy(legacy.bytes + 32, "\x8B\x8C\x94\xC5", 4);  // 旧版 in Shift-JIS
  legacy.bytes[104] = 1;                                   // text flag: not carried over
  PutFloat(legacy, 108, 1.25f);
  legacy.bytes[112] = 8;
  std::memcpy(legacy.bytes + 113, "1070061A", 8);
  const float nine[9] = {-50, 0.5f, 1.0f, 3.0f, 1.0f, 1, 2, 3, 4};
  for (int i = 0; i < 9; ++i) PutFloat(legacy, 628 + 4 * i, nine[i]);
  legacy.bytes[664] = 1;
  auto r = Record(kJapanPostKind);
  std::strcpy(r->presetFileName, "other");
  POSTCtrlr::ConvertLegacyParams(legacy, r.get());
  EXPECT_STREQ(r->presetFileName, "VEXA4_PST_Post_J.txt");
  EXPECT_STREQ(r->presetName, "\xE6\x97\xA7\xE7\x89\x88");
  EXPECT_EQ(Data(*r), "1070061A");
  EXPECT_DOUBLE_EQ(r->scaleFactor, 1.25);
  const double got[9] = {r->barWidthCorrection, r->barWidth,   r->barPitch,  r->longBarHeight, r->timingBarHeight,
                         r->leftMargin,         r->rightMargin, r->topMargin, r->bottomMargin};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(got[i], nine[i]) << i;
  EXPECT_EQ(r->transparentBackground, 1);
  EXPECT_EQ(r->showText, 0);

  // A length byte beyond 253 takes 253 bytes; values out of range are bounded.
  legacy.bytes[112] = 255;
  std::memset(legacy.bytes + 113, '7', 255);
  PutFloat(legacy, 108, 50.0f);
  PutFloat(legacy, 632, -3.0f);
  POSTCtrlr::ConvertLegacyParams(legacy, r.get());
  EXPECT_EQ(Data(*r), std::string(253, '7'));
  EXPECT_DOUBLE_EQ(r->scaleFactor, 10);
  EXPECT_DOUBLE_EQ(r->barWidth, 0);
}

}  // namespace
}  // namespace postaltest
