// The Code 39 parameter unit: the data check as the panel and the merge call
// it, the record's tags of this and the previous version, preset records
// from outside and the previous version's binary record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Code39KindSupport.h"
#include "barcode/linear/Code39Ctrlr.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"

namespace code39test {
namespace {

// ---- the data check

struct CheckCase {
  const char* name;
  std::string data;
  bool fullAscii, startStopInData;
  int16_t mode;
  const char* excluded;
  bool valid;
  std::string checkText, symbol, display;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const CheckCase kChecks[] = {
    {"Default", "0123-CODE39", false, false, 0, "", true, "", "*0123-CODE39*", "*0123-CODE39*"},
    {"Appended", "0123-CODE39", false, false, 2, "", true, "V", "*0123-CODE39V*", "*0123-CODE39V*"},
    {"Corrected", "0123-CODE39X", false, false, 1, "", true, "V", "*0123-CODE39V*", "*0123-CODE39V*"},
    {"LowerCase", "abc", false, false, 0, "", true, "", "*abc*", "*ABC*"},
    {"FullAscii", "abc", true, false, 0, "", true, "", "*+A+B+C*", "*abc*"},
    // The whole expansion of the user's check character goes.
    {"FullAsciiCorrected", "Ab", true, false, 1, "", true, "A", "*AA*", "*AA*"},
    {"FullAsciiTokens", "A<CR><LF><;note>B", true, false, 0, "", true, "", "*A$M$JB*", "*AB*"},
    // An unknown tag is plain text, which full ASCII encodes.
    {"FullAsciiUnknownTag", "<FOO>", true, false, 0, "", true, "", "*%GFOO%I*", "*<FOO>*"},
    {"Excluded", "a-b", false, false, 0, "-", true, "", "*ab*", "*A-B*"},
    {"StartStopInData", "*ABC*", false, true, 2, "", true, "X", "*ABCX*", "*ABCX*"},
    // Refused: outside the set, start/stop inside, unknown tags in standard
    // mode, control characters, nothing to encode, frames missing.
    {"OutsideTheSet", "AB!C", false, false, 0, "", false, "", "", ""},
    {"StartStopInside", "AB*C", false, false, 2, "", false, "?", "", ""},
    {"UnknownTagStandard", "A<FOO>", false, false, 0, "", false, "", "", ""},
    {"ControlCharacter", "A\x01", false, false, 0, "", false, "", "", ""},
    {"NonAscii", "\xE3\x81\x82", true, false, 0, "", false, "", "", ""},
    {"EmptyWithCheck", "", false, false, 2, "", false, "?", "", ""},
    {"FramesMissing", "ABC", false, true, 0, "", false, "", "", ""},
    {"AllExcluded", "---", false, false, 0, "-", false, "", "", ""},
};

class Code39Check : public Code39Test, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Code39Check, FramesChecksAndLeavesTheRecordAlone) {
  const CheckCase& c = GetParam();
  auto r = MakeRecord(c.data);
  r->fullASCII = c.fullAscii;
  r->startStopInData = c.startStopInData;
  r->checkDigitMode = c.mode;
  std::strcpy(r->excludedChars, c.excluded);
  gVexaGlobals->symbolData[0] = 5;  // left by an earlier check
  char check[2] = "x";
  EXPECT_EQ(CODE39Ctrlr::CheckData(r.get(), check) != 0, c.valid);
  EXPECT_EQ(std::string(check), c.checkText);
  EXPECT_EQ(std::string(LengthPrefixedView(gVexaGlobals->symbolData)), c.symbol);
  EXPECT_EQ(std::string(LengthPrefixedView(gVexaGlobals->displayText)), c.display);
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), c.data);
}

INSTANTIATE_TEST_SUITE_P(Cases, Code39Check, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST_F(Code39Test, TheLongestDataIs249Characters) {
  auto r = MakeRecord(std::string(249, 'A'));
  char check[2];
  EXPECT_EQ(CODE39Ctrlr::CheckData(r.get(), check), 1);
  for (size_t n : {250, 251, 252, 253, 255}) {
    SetData(*r, std::string(n, 'A'));
    EXPECT_EQ(CODE39Ctrlr::CheckData(r.get(), check), 0) << n;
    EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  }
  // Full ASCII: the expansion counts.
  r->fullASCII = 1;
  SetData(*r, std::string(125, 'a'));
  EXPECT_EQ(CODE39Ctrlr::CheckData(r.get(), check), 1);
  SetData(*r, std::string(126, 'a'));
  EXPECT_EQ(CODE39Ctrlr::CheckData(r.get(), check), 0);
}

// ---- tags

class Code39Tags : public Code39Test {
 protected:
  ArtHandle NewGroup() {
    ArtHandle group = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), kNoErr);
    return group;
  }
  // A tag set as the previous version wrote it: the marker's own word, and
  // every key the marker key with its last character replaced.
  ArtHandle OlderGroup(const std::vector<std::pair<char, std::string>>& values) {
    ArtHandle group = NewGroup();
    EXPECT_EQ(sAITag->SetStringTag(group, "QLT_kwdrp_CODE39__", "CODE39"), kNoErr);
    for (const auto& [letter, value] : values) {
      const std::string key = std::string("QLT_kwdrp_CODE39_") + letter;
      EXPECT_EQ(sAITag->SetStringTag(group, key.c_str(), value.c_str()), kNoErr);
    }
    return group;
  }
  // Every key A..Z but E and I, as older tags hold them.
  static std::vector<std::pair<char, std::string>> OlderValues() {
    return {{'a', "OLD-39"}, {'A', "1"},  {'B', "0"},        {'C', "12.418"}, {'D', "1"},       {'F', "0"},
            {'G', "0"},      {'H', "0.254"}, {'J', "10.16"}, {'K', "0.254"},  {'L', "2.54"},    {'M', "2.54"},
            {'N', "0.254"},  {'O', "2.004"}, {'P', "1"},     {'Q', "0.5"},    {'R', "0"},       {'S', "0"},
            {'T', "OCRB"},   {'U', "7.100006"}, {'V', "0"},  {'W', "1.75"},   {'X', "1"},       {'Y', "0"},
            {'Z', "100"}};
  }
  static std::vector<std::pair<char, std::string>> With(std::vector<std::pair<char, std::string>> v, char key,
                                                        const std::string& value) {
    for (auto& [k, old] : v)
      if (k == key) {
        old = value;
        return v;
      }
    v.emplace_back(key, value);
    return v;
  }
};

TEST_F(Code39Tags, OlderTagsTakeTheCheckFlagTheFrameFlagAndTheWideWidth) {
  const struct {
    const char* name;
    std::vector<std::pair<char, std::string>> extra;
    int16_t mode;
    double ratio;
  } cases[] = {
      {"check on, wide 0.635", {{'E', "1"}, {'I', "0.635"}}, kCheckDigitAppend, 2.5},
      {"check off, wide 1.0", {{'E', "0"}, {'I', "1.0"}}, kCheckDigitNone, 3},
      {"no wide width", {{'E', "1"}}, kCheckDigitAppend, 2.5},
      {"narrow wide width", {{'E', "1"}, {'I', "_0.3"}}, kCheckDigitAppend, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto values = OlderValues();
    for (const auto& e : c.extra) values.push_back(e);
    auto r = MakeRecord("");
    r->checkDigitMode = 1;
    r->checkDigitKind = 0;
    r->fullASCII = 1;
    r->outlineText = 1;
    std::strcpy(r->excludedChars, "X");
    ASSERT_EQ(CODE39Ctrlr::ReadParamTags(OlderGroup(values), r.get()), 0);
    EXPECT_EQ(r->checkDigitMode, c.mode);
    EXPECT_DOUBLE_EQ(r->wideRatio, c.ratio);
    EXPECT_EQ(r->bearerBarType, kBearerFrame);
    EXPECT_NEAR(r->font.size, 7.1, 1e-4);  // 16.16 fixed point
    EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "OLD-39");
    // What older tags lack takes its built-in value.
    EXPECT_EQ(r->fullASCII, 0);
    EXPECT_EQ(r->outlineText, 0);
    EXPECT_STREQ(r->excludedChars, "");
  }
  // A narrow width of 0 in older tags divides nothing: the ratio is 2.5.
  auto r = MakeRecord("");
  ASSERT_EQ(CODE39Ctrlr::ReadParamTags(OlderGroup(With(With(OlderValues(), 'H', "0"), 'I', "0.635")), r.get()), 0);
  EXPECT_DOUBLE_EQ(r->wideRatio, 2.5);
  EXPECT_DOUBLE_EQ(r->narrowWidth, 0.1);
}

TEST_F(Code39Tags, MissingDataStillReadsTheRestAndAFailureEndsTheRead) {
  auto values = OlderValues();
  values.erase(values.begin());  // no data
  values.emplace_back('E', "1");
  auto r = MakeRecord("KEEP");
  r->barHeight = 5;
  EXPECT_EQ(CODE39Ctrlr::ReadParamTags(OlderGroup(values), r.get()), kResultRestoreIncomplete);
  EXPECT_DOUBLE_EQ(r->barHeight, 10.16);
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "KEEP");

  // Without the marker nothing is read.
  ArtHandle bare = NewGroup();
  EXPECT_NE(CODE39Ctrlr::ReadParamTags(bare, r.get()), 0);
  EXPECT_EQ(CODE39Ctrlr::WriteParamTags(nullptr, r.get()), 0);
  EXPECT_EQ(CODE39Ctrlr::ReadParamTags(nullptr, r.get()), 0);
}

// Tag values of up to 255 bytes go into a 32-byte field: cut at a whole
// character, on one line.
TEST_F(Code39Tags, ExcludedCharactersFromTagsStayInTheirField) {
  auto r = MakeRecord("0123");
  ArtHandle group = NewGroup();
  ASSERT_EQ(CODE39Ctrlr::WriteParamTags(group, r.get()), 0);
  const std::string longText = std::string(29, '-') + "\xE3\x81\x82" + "\r\nXYZ" + std::string(200, 'Q');
  ASSERT_EQ(sAITag->SetStringTag(group, "b", longText.c_str()), kNoErr);
  ASSERT_EQ(sAITag->SetStringTag(group, "a", "AB\r\nCD"), kNoErr);
  ASSERT_EQ(CODE39Ctrlr::ReadParamTags(group, r.get()), 0);
  EXPECT_EQ(std::string(r->excludedChars), std::string(29, '-'));
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "ABCD");
}

// ---- presets

TEST_F(Code39Test, PresetRecordsFromOutsideAreBoundedAndOnOneLine) {
  auto r = MakeRecord("0123");
  r->outlineText = 1;
  const std::string text = "$\tOutside\r\nb\t" + std::string(40, '/') + "\r\na\tA<CR>B\r\ne\t9\r\nH\t0\r\nd\t4\r\n";
  CODE39Ctrlr::ReadPresetRecord(PresetRecordText{text}, r.get());
  EXPECT_EQ(std::string(r->excludedChars), std::string(31, '/'));
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "A<CR>B");
  EXPECT_DOUBLE_EQ(r->wideRatio, 3);
  EXPECT_DOUBLE_EQ(r->narrowWidth, 0.1);
  EXPECT_EQ(r->checkDigitKind, 0);
  EXPECT_EQ(r->outlineText, 0);  // no "g": off

  // Written back: every value on its own line.
  PresetRecordText out;
  ASSERT_EQ(CODE39Ctrlr::WritePresetRecord(out, r.get()), 0);
  EXPECT_NE(out.bytes.find("\r\nb\t" + std::string(31, '/') + "\r\n"), std::string::npos);
  EXPECT_NE(out.bytes.find("\r\na\tA<CR>B\r\n"), std::string::npos);
}

// ---- the previous version's record

void PutFloat(LegacyCode39Record& legacy, size_t at, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) legacy.bytes[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}
void PutInt32(LegacyCode39Record& legacy, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) legacy.bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
}

TEST_F(Code39Test, ThePreviousVersionsRecordConverts) {
  const struct {
    float narrow, wide;
    double ratio;
    double narrowAfter;
  } cases[] = {{0.254f, 0.635f, 2.5, 0.254}, {0.254f, 1.0f, 3, 0.254}, {0, 0.635f, 2.5, 0.1}, {0.3f, 0.3f, 2, 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wide);
    LegacyCode39Record legacy{};
    std::strcpy(reinterpret_cast<char*>(legacy.bytes) + 32, "Old preset");
    PutInt32(legacy, 104, 1);
    PutFloat(legacy, 116, 1.0f);
    legacy.bytes[120] = 4;
    std::memcpy(legacy.bytes + 121, "AB-1", 4);
    PutInt32(legacy, 632, 7);  // check on
    PutFloat(legacy, 644, c.narrow);
    PutFloat(legacy, 648, c.wide);
    PutFloat(legacy, 652, 12.0f);
    PutInt32(legacy, 676, 1);  // bearer bars on
    PutFloat(legacy, 680, 0.5f);
    PutInt32(legacy, 948, 9 * 65536);
    PutInt32(legacy, 960, 0);
    PutInt32(legacy, 968, 100 * 65536);
    auto r = MakeRecord("");
    r->fullASCII = 1;
    r->outlineText = 1;
    std::strcpy(r->excludedChars, "-");
    CODE39Ctrlr::ConvertLegacyParams(legacy, r.get());
    EXPECT_STREQ(r->presetFileName, "VEXA4_PST_CODE39.txt");
    EXPECT_STREQ(r->presetName, "Old preset");
    EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "AB-1");
    EXPECT_EQ(r->checkDigitMode, kCheckDigitAppend);
    EXPECT_NEAR(r->narrowWidth, c.narrowAfter, 1e-6);
    EXPECT_NEAR(r->wideRatio, c.ratio, 1e-6);  // single-precision widths
    EXPECT_NEAR(r->barHeight, 12, 1e-6);
    EXPECT_EQ(r->bearerBarType, kBearerFrame);
    EXPECT_NEAR(r->font.size, 9, 1e-9);
    EXPECT_EQ(r->printStartStop, 0);
    EXPECT_EQ(r->fullASCII, 0);
    EXPECT_EQ(r->outlineText, 0);
    EXPECT_STREQ(r->excludedChars, "");
  }
}

}  // namespace
}  // namespace code39test
