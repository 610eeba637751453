// The Code 128 parameter unit: the data check as the panel and the merge call
// it, the record's tags of this and the previous version, preset records
// from outside and the previous version's data and binary record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Code128KindSupport.h"
#include "barcode/linear/Code128Ctrlr.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"

namespace code128kindtest {
namespace {

std::string Values() {
  std::string out;
  for (char c : LengthPrefixedView(gVexaGlobals->symbolData)) {
    if (!out.empty()) out += ' ';
    out += std::to_string(static_cast<unsigned char>(c));
  }
  return out;
}

// ---- the data check

struct CheckCase {
  const char* name;
  std::string data;
  const char* mode;
  const char* excluded;
  bool valid;
  const char* checkText;
  const char* values;  // symbolData; "" when not pinned
  std::string dataAfter;  // the record's data after the check
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const CheckCase kChecks[] = {
    {"Sample", kSample, "gs1", "", true, "  4",
     "105 102 1 4 90 12 34 56 78 94 17 6 7 21 30 5 102 10 100 56 57 58 4", kSample},
    {"ManualB", "<CODE B>abc", "manual", "", true, " 90", "104 65 66 67 90", "<CODE B>abc"},
    {"OptimiserStartsC", "12", "auto", "", true, nullptr, "105 12 14", "12"},
    {"OptimiserFiveDigits", "12345", "auto", "", true, nullptr, "105 12 34 100 21 54", "12345"},
    // Automatic encoding removes every tag; comments go in both modes.
    {"AutoDropsTags", "a<GS>b<;x>", "auto", "", true, nullptr, "104 65 66 95", "a<GS>b<;x>"},
    // An unknown tag is text.
    {"UnknownTagIsText", "<CODE B><X>", "manual", "", true, nullptr, "104 28 56 30 25", "<CODE B><X>"},
    // GS1-128: the (01) check digit completed or corrected, and kept.
    {"Gs1Completed", "(01)0490123456789(10)A", "gs1", "", true, nullptr, nullptr, "(01)04901234567894(10)A"},
    {"Gs1Corrected", "(01)04901234567891", "gs1", "", true, nullptr, nullptr, "(01)04901234567894"},
    // Refused: what the optimiser or the encoder cannot carry.
    {"ManualWithoutStart", kSample, "manual", "", false, "??", "", kSample},
    {"ManualSetTwice", "<CODE B><CODE B>abc", "manual", "", false, "??", "", "<CODE B><CODE B>abc"},
    {"ManualLoneDigitInC", "<CODE C>123", "manual", "", false, "??", "", "<CODE C>123"},
    {"ManualShiftInC", "<CODE C>12<SHIFT>a", "manual", "", false, "??", "", "<CODE C>12<SHIFT>a"},
    {"ManualSkippedPair", "<CODE C>1A2", "manual", "", false, "??", "", "<CODE C>1A2"},
    {"NotInAnySet", "ab\xC3\xA9", "auto", "", false, "??", "", "ab\xC3\xA9"},
    {"Gs1WithoutDelimiters", "0104901234567894", "gs1", "", false, "??", "", "0104901234567894"},
    {"Gs1OpenIdentifier", "(10)AB(2112345", "gs1", "", false, "??", "", "(10)AB(2112345"},
    {"Empty", "", "auto", "", false, "??", "", ""},
    {"OnlyExcluded", "--", "auto", "-", false, "??", "", "--"},
    {"MarkerBytesTyped", "ab\xF8" "c", "auto", "", false, "??", "", "ab\xF8" "c"},
    // The FNC1s of 49 variable-length strings would pass what a symbol holds.
    {"Gs1GrowthPastTheLimit", [] {
       std::string s;
       for (int i = 0; i < 49; ++i) s += "(10)A";
       return s;
     }(), "gs1", "", false, "??", "", ""},
};

class Code128Check : public Code128Test, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Code128Check, ChecksAndGivesBackGs1Corrections) {
  const CheckCase& c = GetParam();
  auto r = MakeRecord(c.data);
  SetMode(*r, c.mode);
  std::strcpy(r->excludedChars, c.excluded);
  char check[4] = "xx";
  EXPECT_EQ(CODE128Ctrlr::CheckData(r.get(), check), c.valid ? 1 : 0);
  if (c.checkText != nullptr) {
    EXPECT_STREQ(check, c.checkText);
  }
  if (c.values != nullptr) {
    EXPECT_EQ(Values(), c.values);
  }
  if (!c.valid) {
    EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  }
  const std::string after = c.dataAfter.empty() && !c.data.empty() ? c.data : c.dataAfter;
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), after);
}

INSTANTIATE_TEST_SUITE_P(Cases, Code128Check, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// 248 letters take 249 internal bytes with their start marker: the most.
TEST_F(Code128Test, TheLongestDataIs248Letters) {
  char check[4];
  auto r = MakeRecord(std::string(248, 'A'));
  SetMode(*r, "auto");
  EXPECT_EQ(CODE128Ctrlr::CheckData(r.get(), check), 1);
  SetData(*r, std::string(249, 'A'));
  EXPECT_EQ(CODE128Ctrlr::CheckData(r.get(), check), 0);
  EXPECT_STREQ(check, "??");
  SetMode(*r, "manual");
  SetData(*r, "<CODE A>" + std::string(241, 'A'));
  EXPECT_EQ(CODE128Ctrlr::CheckData(r.get(), check), 1);
  SetData(*r, "<CODE A>" + std::string(242, 'A'));  // 250 stored bytes
  EXPECT_EQ(CODE128Ctrlr::CheckData(r.get(), check), 0);
}

// ---- tags

class Code128Tags : public Code128Test {
 protected:
  ArtHandle NewGroup() {
    ArtHandle group = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), kNoErr);
    return group;
  }
  // A tag set as the previous version wrote it: the older marker with its own
  // word, and every key the marker key with its last character replaced.
  ArtHandle OlderGroup(const std::vector<std::pair<char, std::string>>& values) {
    ArtHandle group = NewGroup();
    EXPECT_EQ(sAITag->SetStringTag(group, "QLT_kwdrp_CODE128__", "CODE128"), kNoErr);
    for (const auto& [letter, value] : values) {
      const std::string key = std::string("QLT_kwdrp_CODE128_") + letter;
      EXPECT_EQ(sAITag->SetStringTag(group, key.c_str(), value.c_str()), kNoErr);
    }
    return group;
  }
  static std::vector<std::pair<char, std::string>> OlderValues(const std::string& data, const char* start) {
    return {{'W', data},  {'E', start},    {'A', "1"},      {'B', "0"},      {'C', "12.418"}, {'D', "1"},
            {'F', "0"},   {'G', "0.3"},    {'H', "10.16"},  {'I', "2.54"},   {'J', "2.54"},   {'K', "0.254"},
            {'L', "2.004"}, {'M', "1"},    {'N', "0.5"},    {'O', "0"},      {'P', "0"},      {'Q', "OCRB"},
            {'R', "7.100006"},        {'S', "0"},      {'T', "1.75"},   {'U', "0.000000"},
            {'V', "100.000000"}};
  }
};

TEST_F(Code128Tags, OlderTagsConvertTheDataTheBearerFlagAndFixedPointNumbers) {
  const struct {
    const char* name;
    std::string data;
    const char* start;
    std::string expected;
  } cases[] = {
      {"start B and the old FNC1", "A\xC8" "10", "2", "<CODE B>A<FNC 1>10"},
      {"start C, controls and DEL", "12\xA2\xCD", "3", "<CODE C>12<SOH><DEL>"},
      {"start A, both old CODE B bytes", "\xC2x\xC5y", "1", "<CODE A><CODE B>x<CODE B>y"},
      {"no start code", "abc", "0", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = MakeRecord("");
    r->outlineText = 1;
    std::strcpy(r->excludedChars, "X");
    ASSERT_EQ(CODE128Ctrlr::ReadParamTags(OlderGroup(OlderValues(c.data, c.start)), r.get()), 0);
    EXPECT_EQ(std::string(LengthPrefixedView(r->data)), c.expected);
    // The converted data names its sets: encoded as it stands.
    EXPECT_EQ(r->autoEncode, 0);
    EXPECT_EQ(r->gs1Mode, 0);
    EXPECT_EQ(r->autoInsertFnc1, 0);
    EXPECT_EQ(r->outlineText, 0);
    EXPECT_STREQ(r->excludedChars, "");
    EXPECT_EQ(r->bearerBarType, kBearerFrame);
    EXPECT_NEAR(r->font.size, 7.1, 1e-4);  // 16.16 fixed point
    EXPECT_NEAR(r->horizontalScale, 100, 1e-9);
    EXPECT_NEAR(r->narrowWidth, 0.3, 1e-9);
  }
  // The old FNC1 after start B reads as GS1-128 written by hand.
  auto r = MakeRecord("");
  ASSERT_EQ(CODE128Ctrlr::ReadParamTags(OlderGroup(OlderValues("\xC8" "10ABC", "2")), r.get()), 0);
  char check[4];
  EXPECT_EQ(CODE128Ctrlr::CheckData(r.get(), check), 1);
  EXPECT_EQ(Values().substr(0, 8), "104 102 ");
}

TEST_F(Code128Tags, KeyCFollowsAAndBWhenWrittenAndIsOffWhenMissing) {
  auto r = MakeRecord(kSample);
  ArtHandle group = NewGroup();
  r->autoInsertFnc1 = 0;  // whatever the record holds, c says a and b
  ASSERT_EQ(CODE128Ctrlr::WriteParamTags(group, r.get()), 0);
  char value[8] = "";
  ASSERT_EQ(sAITag->GetStringTag(group, "c", value, sizeof value, nullptr), kNoErr);
  EXPECT_STREQ(value, "1");
  ASSERT_EQ(sAITag->RemoveTag(group, "c"), kNoErr);
  auto back = MakeRecord("");
  ASSERT_EQ(CODE128Ctrlr::ReadParamTags(group, back.get()), 0);
  EXPECT_EQ(back->gs1Mode, 1);
  EXPECT_EQ(back->autoEncode, 1);
  EXPECT_EQ(back->autoInsertFnc1, 0);
  ArtHandle again = NewGroup();
  ASSERT_EQ(CODE128Ctrlr::WriteParamTags(again, back.get()), 0);
  ASSERT_EQ(sAITag->GetStringTag(again, "c", value, sizeof value, nullptr), kNoErr);
  EXPECT_STREQ(value, "1");
}

TEST_F(Code128Tags, MissingDataStillReadsTheRestAndNoMarkerReadsNothing) {
  auto values = OlderValues("", "2");
  values.erase(values.begin());  // no data
  auto r = MakeRecord("KEEP");
  r->barHeight = 5;
  EXPECT_EQ(CODE128Ctrlr::ReadParamTags(OlderGroup(values), r.get()), kResultRestoreIncomplete);
  EXPECT_DOUBLE_EQ(r->barHeight, 10.16);
  // The start code converts no data that was not read.
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "KEEP");
  ArtHandle bare = NewGroup();
  EXPECT_NE(CODE128Ctrlr::ReadParamTags(bare, r.get()), 0);
  EXPECT_EQ(CODE128Ctrlr::WriteParamTags(nullptr, r.get()), 0);
  EXPECT_EQ(CODE128Ctrlr::ReadParamTags(nullptr, r.get()), 0);
}

// Tag values of up to 255 bytes: the excluded characters cut to their field
// at a whole character, texts on one line.
TEST_F(Code128Tags, TextsFromTagsStayInTheirFieldsOnOneLine) {
  auto r = MakeRecord("abc");
  ArtHandle group = NewGroup();
  ASSERT_EQ(CODE128Ctrlr::WriteParamTags(group, r.get()), 0);
  const std::string longText = std::string(29, '-') + "\xE3\x81\x82" + "\r\nXYZ" + std::string(200, 'Q');
  ASSERT_EQ(sAITag->SetStringTag(group, "X", longText.c_str()), kNoErr);
  ASSERT_EQ(sAITag->SetStringTag(group, "W", "AB\r\nCD"), kNoErr);
  ASSERT_EQ(CODE128Ctrlr::ReadParamTags(group, r.get()), 0);
  EXPECT_EQ(std::string(r->excludedChars), std::string(29, '-'));
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "ABCD");
}

// ---- presets

TEST_F(Code128Test, DefaultSettingBringsTheSampleBackAndKeyCIsDerived) {
  const std::string text = "$\tSaved\r\nW\t<CODE B>abc\r\nX\t-\r\na\t0\r\nb\t1\r\nc\t1\r\nH\t5\r\n";
  for (int16_t index : {int16_t{-2}, int16_t{-1}, int16_t{0}}) {
    SCOPED_TRACE(index);
    auto r = MakeRecord("");
    r->outlineText = 1;
    CODE128Ctrlr::ReadPresetRecord(PresetRecordText{text}, r.get(), index);
    EXPECT_EQ(std::string(LengthPrefixedView(r->data)), index == -2 ? kSample : "<CODE B>abc");
    EXPECT_STREQ(r->excludedChars, index == -2 ? "" : "-");
    EXPECT_EQ(r->gs1Mode, 0);
    EXPECT_EQ(r->autoInsertFnc1, 0);  // a is off
    EXPECT_EQ(r->outlineText, 0);     // no "d": off
    EXPECT_DOUBLE_EQ(r->barHeight, 5);
  }
}

TEST_F(Code128Test, PresetRecordsFromOutsideAreBoundedAndOnOneLine) {
  auto r = MakeRecord("abc");
  const std::string text = "$\tOutside\r\nX\t" + std::string(40, '/') + "\r\nW\tA<CR>B\r\nG\t-3\r\nM\t7\r\n";
  CODE128Ctrlr::ReadPresetRecord(PresetRecordText{text}, r.get(), 0);
  EXPECT_EQ(std::string(r->excludedChars), std::string(31, '/'));
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "A<CR>B");
  EXPECT_DOUBLE_EQ(r->narrowWidth, 0);
  EXPECT_EQ(r->bearerBarType, kBearerNone);
  PresetRecordText out;
  ASSERT_EQ(CODE128Ctrlr::WritePresetRecord(out, r.get()), 0);
  EXPECT_NE(out.bytes.find("\r\nX\t" + std::string(31, '/') + "\r\n"), std::string::npos);
  // The keys in their order, c derived from a and b.
  std::string keys;
  for (size_t at = out.bytes.find("\r\n"); at != std::string::npos && at + 2 < out.bytes.size();
       at = out.bytes.find("\r\n", at + 2))
    keys += out.bytes[at + 2];
  EXPECT_EQ(keys, "ABCDFGHIJKLMNOPQRSTUVWXabcd");
  EXPECT_NE(out.bytes.find("\r\nc\t1\r\n"), std::string::npos);
}

// ---- the previous version's data and record

TEST_F(Code128Test, LegacyDataConvertsUpTo249Bytes) {
  const struct {
    const char* name;
    std::string data;
    int16_t start;
    int complete;
    std::string expected;
  } cases[] = {
      {"every code", "\xA1\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD", 2, 1,
       "<CODE B><NUL><US><CODE A><CODE B><CODE C><CODE A><CODE B><CODE C><SHIFT><FNC 1><FNC 2><FNC 3><FNC 4>"
       "<FNC 4><DEL>"},
      {"other start codes add nothing", "abc", 4, 1, "abc"},
      {"plain bytes to the limit", std::string(241, 'x'), 3, 1, "<CODE C>" + std::string(241, 'x')},
      {"a byte past the limit", std::string(242, 'x'), 3, 0, "<CODE C>" + std::string(241, 'x')},
      // A tag that would pass 249 bytes is not begun.
      {"a tag past the limit", std::string(238, 'x') + "\xC8" "y", 3, 0, "<CODE C>" + std::string(238, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned char data[256];
    StoreLengthPrefixed(data, c.data);
    EXPECT_EQ(CODE128Ctrlr::ConvertLegacyData(data, c.start), c.complete);
    EXPECT_EQ(std::string(LengthPrefixedView(data)), c.expected);
  }
}

void PutFloat(LegacyCode128Record& legacy, size_t at, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) legacy.bytes[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}
void PutInt32(LegacyCode128Record& legacy, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) legacy.bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
}

TEST_F(Code128Test, ThePreviousVersionsRecordConverts) {
  LegacyCode128Record legacy{};
  std::strcpy(reinterpret_cast<char*>(legacy.bytes) + 32, "Old preset");
  PutInt32(legacy, 104, 1);
  legacy.bytes[108] = 2;
  PutFloat(legacy, 116, 2.0f);
  const std::string data = "\xC8" "10AB\xA9";
  legacy.bytes[120] = static_cast<unsigned char>(data.size());
  std::memcpy(legacy.bytes + 121, data.data(), data.size());
  legacy.bytes[1400] = 1;  // start A
  PutFloat(legacy, 1408, 0.3f);
  PutFloat(legacy, 1412, 12.0f);
  PutFloat(legacy, 1424, 0.5f);
  PutInt32(legacy, 1432, 1);  // bearer bars on
  PutFloat(legacy, 1436, 0.5f);
  PutInt32(legacy, 1704, 9 * 65536);
  legacy.bytes[1708] = 3;
  PutInt32(legacy, 1720, 100 * 65536);
  auto r = MakeRecord("");
  r->outlineText = 1;
  std::strcpy(r->excludedChars, "-");
  CODE128Ctrlr::ConvertLegacyParams(legacy, r.get());
  EXPECT_STREQ(r->presetFileName, "VEXA4_PST_CODE128_EAN128.txt");
  EXPECT_STREQ(r->presetName, "Old preset");
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "<CODE A><FNC 1>10AB<BS>");
  EXPECT_EQ(r->sizeDisplayMode, 2);
  EXPECT_NEAR(r->scaleFactor, 2, 1e-9);
  EXPECT_NEAR(r->narrowWidth, 0.3, 1e-6);
  EXPECT_NEAR(r->barHeight, 12, 1e-6);
  EXPECT_NEAR(r->topMargin, 0.5, 1e-6);
  EXPECT_EQ(r->bearerBarType, kBearerFrame);
  EXPECT_NEAR(r->bearerBarWidth, 0.5, 1e-6);
  EXPECT_NEAR(r->font.size, 9, 1e-9);
  EXPECT_EQ(r->textAlignment, 3);
  EXPECT_NEAR(r->horizontalScale, 100, 1e-9);
  EXPECT_EQ(r->gs1Mode, 0);
  EXPECT_EQ(r->autoEncode, 0);
  EXPECT_EQ(r->autoInsertFnc1, 0);
  EXPECT_EQ(r->outlineText, 0);
  EXPECT_STREQ(r->excludedChars, "");
  char check[4];
  EXPECT_EQ(CODE128Ctrlr::CheckData(r.get(), check), 1);
  // Bytes the old codes leave are Shift-JIS: half-width katakana stay text
  // (and no set carries them).
  legacy.bytes[120] = 2;
  legacy.bytes[121] = 'A';
  legacy.bytes[122] = 0xD0;  // half-width "ﾐ", beyond the old codes
  CODE128Ctrlr::ConvertLegacyParams(legacy, r.get());
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "<CODE A>A\xEF\xBE\x90");
  EXPECT_EQ(CODE128Ctrlr::CheckData(r.get(), check), 0);
}

}  // namespace
}  // namespace code128kindtest
