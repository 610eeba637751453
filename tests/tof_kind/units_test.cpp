// The parameter units of the 2 of 5 kinds, MSI and ITF: every check-digit
// mode and kind as the panel and the merge call the data check, the records'
// tags of the previous version, preset records from outside and the
// previous version's binary records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TofKindSupport.h"
#include "barcode/linear/ITFCtrlr.h"
#include "barcode/linear/ITFUnits.h"
#include "barcode/linear/TOFUnits.h"
#include "barcode/linear/encoders/ITFSymbol.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"

namespace tofkindtest {
namespace {

std::string Symbol() { return std::string(LengthPrefixedView(gVexaGlobals->symbolData)); }
// Reads the display text the same way. Unlike the symbol, it can keep non-digits such as the
// dashes in "12-34".
std::string Display() { return std::string(LengthPrefixedView(gVexaGlobals->displayText)); }

// ---- the data checks

struct CheckCase {
  const char* name;
  const TOFKind* kind;
  std::string data;
  int16_t mode, checkKind;
  bool valid;
  std::string checkText, symbol, display;
};
// gtest calls this to print a failing case, so a failure shows the case name rather than a dump of
// the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const TOFKind* const kCode = &kCode2of5Kind;
const TOFKind* const kMatrix = &kMatrix2of5Kind;
const TOFKind* const kNEC = &kNEC2of5Kind;
const TOFKind* const kMSI = &kMSIPlesseyKind;
const TOFKind* const kI25 = &kInterleaved2of5Kind;

// Each row runs through ChecksAndLeavesTheRecordAlone. mode 0 adds no check digit, 1 recomputes
// the last digit in place, and 2 appends one, as the rows show. checkKind picks the weighting, and
// each kind has its own set of choices. For example, MSI kind 1 appends two digits, "22".
const CheckCase kChecks[] = {
    // "12345678" with each check kind, appended (worked by hand from the weights).
    {"Mod10W21Split", kCode, "12345678", 2, 0, true, "2", "123456782", "123456782"},
    {"Mod10W21Whole", kMatrix, "12345678", 2, 1, true, "4", "123456784", "123456784"},
    {"Mod10W31", kNEC, "12345678", 2, 2, true, "4", "123456784", "123456784"},
    {"Mod11W27", kCode, "12345678", 2, 3, true, "5", "123456785", "123456785"},
    {"Mod11W123", kCode, "12345678", 2, 4, true, "1", "123456781", "123456781"},
    {"WeightedMod11", kCode, "12345678", 2, 5, true, "0", "123456780", "123456780"},
    {"DR7", kCode, "12345678", 2, 6, true, "2", "123456782", "123456782"},
    {"DSR7", kCode, "12345678", 2, 7, true, "5", "123456785", "123456785"},
    {"DR9", kCode, "12345678", 2, 8, true, "0", "123456780", "123456780"},
    {"DSR9", kCode, "12345678", 2, 9, true, "0", "123456780", "123456780"},
    {"DSR7OfZeroRemainder", kCode, "7", 2, 7, true, "0", "70", "70"},
    {"DSR9Subtracted", kCode, "1234", 2, 9, true, "8", "12348", "12348"},
    {"MSIMod10", kMSI, "12345678", 2, 0, true, "2", "123456782", "123456782"},
    {"MSIMod10Mod10", kMSI, "12345678", 2, 1, true, "22", "1234567822", "1234567822"},
    {"MSIMod11", kMSI, "12345678", 2, 2, true, "5", "123456785", "123456785"},
    {"MSIMod11Mod10", kMSI, "12345678", 2, 3, true, "55", "1234567855", "1234567855"},
    // Interleaved 2 of 5 pads to pairs, in front of the text too.
    {"InterleavedAppended", kI25, "12345678", 2, 2, true, "4", "0123456784", "0123456784"},
    {"InterleavedEven", kI25, "12345678", 0, 2, true, "", "12345678", "12345678"},
    {"InterleavedOdd", kI25, "1234567", 0, 2, true, "", "01234567", "01234567"},
    // Non-digits stay in the text only.
    {"Dashes", kCode, "12-34", 0, 2, true, "", "1234", "12-34"},
    // Check and correct: the old check digit is computed again in its place.
    {"CorrectedKept", kCode, "123456784", 1, 2, true, "4", "123456784", "123456784"},
    {"Corrected", kCode, "123456789", 1, 2, true, "4", "123456784", "123456784"},
    {"CorrectedBeforeTrailingText", kCode, "12345678-9-", 1, 2, true, "4", "123456784", "12345678-4-"},
    {"MSICorrectedTwoDigits", kMSI, "1234", 1, 1, true, "55", "1255", "1255"},
    // Refused: "?" ("??") and nothing to draw.
    {"Mod11RemainderOne", kCode, "40", 2, 3, false, "?", "", ""},
    {"MSITwoDigitsOfNothing", kMSI, "12", 1, 3, false, "??", "", ""},
    {"NoDigit", kMatrix, "abc", 0, 2, false, "", "", ""},
    {"Empty", kNEC, "", 2, 2, false, "?", "", ""},
    {"TooLong", kCode, std::string(252, '1'), 0, 2, false, "", "", ""},
    {"CorrectOneByte", kCode, "5", 1, 2, false, "?", "", ""},
};

// Uses the shared TofKindTest fixture so every parameterised case starts from the same globals.
class TofCheck : public TofKindTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TofCheck, ChecksAndLeavesTheRecordAlone) {
  const CheckCase& c = GetParam();
  auto r = MakeTof(*c.kind, c.data);
  r->checkDigitMode = c.mode;
  r->checkDigitKind = c.checkKind;
  // Plants a stale length in the symbol buffer. For refused rows, CheckData must still reset it,
  // because those rows expect an empty Symbol().
  gVexaGlobals->symbolData[0] = 5;  // left by an earlier check
  char check[3] = "xx";
  EXPECT_EQ(tof::CheckData(*c.kind, r.get(), check) != 0, c.valid);
  EXPECT_EQ(std::string(check), c.checkText);
  EXPECT_EQ(Symbol(), c.symbol);
  EXPECT_EQ(Display(), c.valid ? c.display : "");
  // Even a corrected case such as "123456789" leaves the record's own data unchanged; only the
  // symbol and display take the new digit.
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), c.data);
}

// The lambda turns each row's name into the test's suffix. gtest accepts only letters, digits and
// underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, TofCheck, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// Sets the upper bound on data length: 251 ones are accepted and drawn in full, while the TooLong
// row with 252 is refused.
TEST_F(TofKindTest, TheLongestDataIs251Bytes) {
  auto r = MakeTof(kCode2of5Kind, std::string(251, '1'));
  r->checkDigitMode = kCheckDigitNone;
  char check[3];
  EXPECT_EQ(tof::CheckData(kCode2of5Kind, r.get(), check), 1);
  EXPECT_EQ(Symbol().size(), 251u);
}

// ITF keeps a corrected check digit in the record's data, never an appended one.
TEST_F(TofKindTest, ITFDataCheck) {
  // Each case records whether the check passes, the digit written, the drawn symbol, the record's
  // data afterwards and the variant CheckData stores. For these cases, 13 digits gives variant 1,
  // 14 gives 1, 15 gives 2 and 5 gives 4.
  const struct {
    std::string data;
    bool valid;
    std::string check, symbol, dataAfter;
    int16_t variant;
  } cases[] = {
      {"1490123456789", true, "1", "14901234567891", "1490123456789", 1},
      {"14901234567891", true, "1", "14901234567891", "14901234567891", 1},
      {"14901234567890", true, "1", "14901234567891", "14901234567891", 1},
      {"12-345", true, "7", "123457", "12-345", 4},
      {"123456789012345", true, "2", "1234567890123452", "123456789012345", 2},
      {"1234567", false, "?", "", "1234567", 1},
      {"", false, "?", "", "", 1},
      // 13 digits and filler to 255 bytes: no room for the check digit.
      {std::string(242, '-') + "1490123456789", false, "?", "", std::string(242, '-') + "1490123456789", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    // The three 13- or 14-digit cases show the two ways a check digit is handled. "1490123456789"
    // gets a 1 appended to the symbol only, while "14901234567890" has its last digit corrected to
    // 1 in the record's data too.
    auto r = MakeItf(c.data);
    char check[2] = "x";
    EXPECT_EQ(itf::CheckData(r.get(), check) != 0, c.valid);
    EXPECT_EQ(std::string(check), c.check);
    EXPECT_EQ(Symbol(), c.symbol);
    EXPECT_EQ(std::string(LengthPrefixedView(r->data)), c.dataAfter);
    EXPECT_EQ(r->variant, c.variant);
  }
  // Each entry is a data string and the answer HasUserCheckDigit should give for it. It answers 1
  // for the empty string, 6 digits and 14 digits, and 0 for 5 digits (dashes ignored) and 13
  // digits.
  const struct {
    std::string data;
    int result;
  } questions[] = {{"12-345", 0}, {"1490123456789", 0}, {"", 1}, {"123456", 1}, {"14901234567891", 1}};
  for (const auto& q : questions) {
    // 256 bytes leaves room for the length byte plus up to 255 bytes of data.
    unsigned char data[256];
    StoreLengthPrefixed(data, q.data);
    EXPECT_EQ(ITFCtrlr::HasUserCheckDigit(data), q.result) << q.data;
  }
}

TEST_F(TofKindTest, BuildArtSizesThePathsByKind) {
  // MSI, eight digits, a check digit, top-and-bottom bearer bars.
  auto r = MakeTof(kMSIPlesseyKind, "12345678");
  r->checkDigitMode = kCheckDigitNone;
  r->bearerBarType = kBearerTopBottom;
  r->bearerBarWidth = 1;
  // All five counts are taken from the same record and the same eight digits. MSI's expectation
  // works out to 8*4+4+2 = 38.
  EXPECT_EQ(TOFPathCount(kMSIPlesseyKind, *r, "12345678"), 8 * 4 + 4 + 2);
  // The interleaved count is built on 4 rather than 8 because the kind takes its digits in pairs.
  EXPECT_EQ(TOFPathCount(kInterleaved2of5Kind, *r, "12345678"), 4 * 5 + 5 + 2);
  EXPECT_EQ(TOFPathCount(kCode2of5Kind, *r, "12345678"), 8 * 5 + 7 + 2);
  EXPECT_EQ(TOFPathCount(kMatrix2of5Kind, *r, "12345678"), 8 * 3 + 7 + 2);
  EXPECT_EQ(TOFPathCount(kNEC2of5Kind, *r, "12345678"), 8 * 3 + 5 + 2);
  auto itf = MakeItf("");
  // Variants 1, 2 and 4 give fixed counts of 40, 45 and 20. Both -1 and 3 give 0, meaning nothing
  // is sized for them.
  for (const auto& [variant, paths] : {std::pair<int16_t, int>{1, 40}, {2, 45}, {4, 20}, {-1, 0}, {3, 0}}) {
    itf->variant = variant;
    EXPECT_EQ(ITFPathCount(*itf), paths) << variant;
  }
}

// ---- tags

class TofTags : public TofKindTest {
 protected:
  // Makes an empty group art, recording a test failure if the art call does not return kNoErr.
  ArtHandle NewGroup() {
    ArtHandle group = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), kNoErr);
    return group;
  }
  // A tag set as the previous version wrote it: the marker's own word, and
  // every key the marker key with its last character replaced.
  ArtHandle OlderGroup(const std::string& word, const std::vector<std::pair<char, std::string>>& values) {
    ArtHandle group = NewGroup();
    const std::string marker = "QLT_kwdrp_" + word + "__";
    EXPECT_EQ(sAITag->SetStringTag(group, marker.c_str(), word.c_str()), kNoErr);
    for (const auto& [letter, value] : values) {
      const std::string key = "QLT_kwdrp_" + word + "_" + letter;
      EXPECT_EQ(sAITag->SetStringTag(group, key.c_str(), value.c_str()), kNoErr);
    }
    return group;
  }
  // The keys older 2 of 5 tags hold, the gap's and the ratio's aside.
  static std::vector<std::pair<char, std::string>> OlderValues() {
    return {{'X', "1234"},   {'A', "1"},     {'B', "0"},     {'C', "12.418"}, {'D', "1"},     {'F', "0"},
            {'G', "0.254"},  {'I', "10.16"}, {'J', "2.54"},  {'K', "2.54"},   {'L', "0.254"}, {'M', "2.004"},
            {'N', "2"},      {'O', "0"},     {'P', "0"},     {'Q', "0"},      {'R', "OCRB"},  {'S', "7.100006"},
            {'T', "0"},      {'U', "1.75"},  {'V', "0"},     {'W', "100"}};
  }
  // Returns a copy of v with key's value replaced in place. If the key is absent, the pair is
  // appended. Calls nest so several keys can be changed in one expression.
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

// The older check flag under E is the check flag alone: the gap keeps its value.
TEST_F(TofTags, OlderTagsTakeTheCheckFlagAndTheWideWidth) {
  // The cases cover three 2 of 5 kinds and MSI, each with its own marker word and E/H extras. The
  // expected wide ratio is 2.5 for wide 0.635 over narrow 0.254, 3 for wide 1.0, 2.5 when H is
  // missing, and 2 for MSI's "_0.3".
  const struct {
    const char* name;
    const TOFKind* kind;
    const char* word;
    std::vector<std::pair<char, std::string>> extra;
    int16_t mode, checkKind;
    double ratio;
  } cases[] = {
      {"check on, wide 0.635", kCode, "CodeTOF", {{'E', "1"}, {'H', "0.635"}}, kCheckDigitAppend, 2, 2.5},
      {"check off, wide 1.0", kMatrix, "MtrxTOF", {{'E', "0"}, {'H', "1.0"}}, kCheckDigitNone, 2, 3},
      {"no wide width", kI25, "2of5", {{'E', "1"}}, kCheckDigitAppend, 2, 2.5},
      {"MSI", kMSI, "MSIPlssy", {{'E', "1"}, {'H', "_0.3"}}, kCheckDigitAppend, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto values = OlderValues();
    for (const auto& e : c.extra) values.push_back(e);
    auto r = MakeTof(*c.kind, "");
    // These values must be replaced by the read (mode, kind, outline) or must survive it (gap).
    // The loop then checks which fields the older tags actually touch.
    r->checkDigitMode = 1;
    r->checkDigitKind = 7;
    r->charGap = 0.5;
    r->outlineText = 1;
    ASSERT_EQ(tof::ReadParamTags(*c.kind, OlderGroup(c.word, values), r.get()), 0);
    EXPECT_EQ(r->checkDigitMode, c.mode);
    EXPECT_EQ(r->checkDigitKind, c.checkKind);
    EXPECT_DOUBLE_EQ(r->wideRatio, c.ratio);
    EXPECT_DOUBLE_EQ(r->charGap, 0.5);
    EXPECT_NEAR(r->font.size, 7.1, 1e-4);  // 16.16 fixed point
    EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "1234");
    // Older tags carry no outline setting, so the read turns outlining off instead of keeping the
    // record's 1.
    EXPECT_EQ(r->outlineText, 0);
  }
  // MSI's older bearer type is a flag; a narrow width of 0 divides nothing.
  auto r = MakeTof(kMSIPlesseyKind, "");
  // N set to "1" turns into the frame bearer type. G set to "0" gives a narrow width of 0.1, while
  // the ratio still comes out as 2.5 from H's 0.635.
  ASSERT_EQ(tof::ReadParamTags(kMSIPlesseyKind,
                               OlderGroup("MSIPlssy", With(With(With(OlderValues(), 'N', "1"), 'G', "0"), 'H', "0.635")),
                               r.get()),
            0);
  EXPECT_EQ(r->bearerBarType, kBearerFrame);
  EXPECT_DOUBLE_EQ(r->wideRatio, 2.5);
  EXPECT_DOUBLE_EQ(r->narrowWidth, 0.1);
}

// Current tags: E is the gap, Y and Z the check settings; a scale of 0 is
// never taken.
TEST_F(TofTags, CurrentTagsAndValuesOutOfRange) {
  auto r = MakeTof(kNEC2of5Kind, "2468");
  r->charGap = 0.4;
  r->checkDigitMode = kCheckDigitAppend;
  r->checkDigitKind = 6;
  ArtHandle group = NewGroup();
  // Writes the current tag set first. The two SetStringTag calls then overwrite single keys with
  // values the reader must reject.
  ASSERT_EQ(tof::WriteParamTags(kNEC2of5Kind, group, r.get()), 0);
  // A scale of "0.000000" is not taken; the read below gives a scaleFactor of 0.1 instead.
  ASSERT_EQ(sAITag->SetStringTag(group, "D", "0.000000"), kNoErr);
  // "12" is outside the check kinds, so the read below falls back to kind 2.
  ASSERT_EQ(sAITag->SetStringTag(group, "Z", "12"), kNoErr);
  auto back = MakeTof(kNEC2of5Kind, "");
  ASSERT_EQ(tof::ReadParamTags(kNEC2of5Kind, group, back.get()), 0);
  EXPECT_DOUBLE_EQ(back->charGap, 0.4);
  EXPECT_EQ(back->checkDigitMode, kCheckDigitAppend);
  EXPECT_EQ(back->checkDigitKind, 2);  // outside the set: the built-in kind
  EXPECT_DOUBLE_EQ(back->scaleFactor, 0.1);
  EXPECT_EQ(std::string(LengthPrefixedView(back->data)), "2468");
  // The data's tag missing: the rest read, "!rSc".
  ArtHandle noData = NewGroup();
  ASSERT_EQ(tof::WriteParamTags(kNEC2of5Kind, noData, r.get()), 0);
  // With only X removed, ReadParamTags reports kResultRestoreIncomplete. It still reads the gap
  // (0.4) but leaves the record's "KEEP" data untouched.
  ASSERT_EQ(sAITag->RemoveTag(noData, "X"), kNoErr);
  auto partial = MakeTof(kNEC2of5Kind, "KEEP");
  EXPECT_EQ(tof::ReadParamTags(kNEC2of5Kind, noData, partial.get()), kResultRestoreIncomplete);
  EXPECT_DOUBLE_EQ(partial->charGap, 0.4);
  EXPECT_EQ(std::string(LengthPrefixedView(partial->data)), "KEEP");
}

TEST_F(TofTags, ITFOlderTagsAndTheirFixedPointValues) {
  // Older ITF tags hold the data under 'b', and 'S', 'Z' and 'a' hold the font size, tracking and
  // horizontal scale. These read back close to 19.5, 12.25 and 90, so the checks allow 1e-4 of
  // slack.
  const std::vector<std::pair<char, std::string>> values = {
      {'b', "1490123456789"}, {'A', "1"},    {'B', "0"},      {'C', "41.4"}, {'D', "1"},     {'E', "0"},
      {'F', "1"},             {'G', "0"},    {'H', "2.54"},   {'I', "31.8"}, {'J', "10.16"}, {'K', "10.16"},
      {'L', "0"},             {'M', "0"},    {'N', "0"},      {'O', "4.8"},  {'P', "1"},     {'Q', "0"},
      {'R', "OCRB"},          {'S', "19.5"}, {'T', "0"},      {'U', "11.8"}, {'V', "25"},    {'W', "25"},
      {'X', "10"},            {'Y', "4.57"}, {'Z', "12.25"},  {'a', "90"}};
  auto r = MakeItf("");
  r->outlineText = 1;
  ASSERT_EQ(itf::ReadParamTags(OlderGroup("ITF", values), r.get()), 0);
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "1490123456789");
  EXPECT_NEAR(r->font.size, 19.5, 1e-4);
  EXPECT_NEAR(r->tracking, 12.25, 1e-4);
  EXPECT_NEAR(r->horizontalScale, 90, 1e-4);
  // A narrow width of 0: the ratio is 2.5 and the width its least.
  EXPECT_DOUBLE_EQ(r->wideRatio, 2.5);
  EXPECT_DOUBLE_EQ(r->narrowWidth, 0.1);
  EXPECT_EQ(r->outlineText, 0);
}

// ---- presets

TEST_F(TofKindTest, PresetRecordsFromOutside) {
  auto r = MakeTof(kMSIPlesseyKind, "1234");
  r->outlineText = 1;
  // The record text is key, tab, value, with each line ending in CRLF, and "$" carries the preset
  // name. D of 0 and the out-of-range Z and Y test the same fallbacks as the tags.
  const std::string text = "$\tOutside\r\nD\t0.000000\r\nX\t55\r\nZ\t9\r\na\t1.5\r\nY\t3\r\n";
  tof::ReadPresetRecord(kMSIPlesseyKind, PresetRecordText{text}, r.get());
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "55");
  EXPECT_DOUBLE_EQ(r->scaleFactor, 0.1);
  EXPECT_EQ(r->checkDigitKind, 0);   // MSI has four kinds
  EXPECT_EQ(r->checkDigitMode, 2);   // three modes
  EXPECT_DOUBLE_EQ(r->wideRatio, 2);
  EXPECT_EQ(r->outlineText, 0);      // no "b": off

  // The gap is a key of the kinds that use it alone.
  PresetRecordText out;
  // Writing as MSI leaves out the "E" line, while writing the same record as Code 2 of 5 includes
  // it.
  ASSERT_EQ(tof::WritePresetRecord(kMSIPlesseyKind, out, r.get()), 0);
  EXPECT_EQ(out.bytes.find("\r\nE\t"), std::string::npos);
  PresetRecordText code;
  ASSERT_EQ(tof::WritePresetRecord(kCode2of5Kind, code, r.get()), 0);
  EXPECT_NE(code.bytes.find("\r\nE\t"), std::string::npos);
}

// ---- the previous version's records

void PutFloat(unsigned char* bytes, size_t at, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}
// Writes v in the same little-endian order as PutFloat. The cast to uint32_t keeps the shifts
// defined for negative values.
void PutInt32(unsigned char* bytes, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
}

TEST_F(TofKindTest, ThePreviousVersionsInterleavedRecordConverts) {
  const struct {
    float narrow, wide;
    double ratio, narrowAfter;
  } cases[] = {{0.3f, 0.75f, 2.5, 0.3}, {0.254f, 1.0f, 3, 0.254}, {0, 0.635f, 2.5, 0.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wide);
    LegacyTOFRecord legacy{};
    // The preset name is a C string at offset 32, which the conversion copies into presetName.
    std::strcpy(reinterpret_cast<char*>(legacy.bytes) + 32, "Old preset");
    PutInt32(legacy.bytes, 104, 1);
    PutFloat(legacy.bytes, 116, 1.0f);
    // The data is length-prefixed: the count 4 at offset 120, then the bytes from 121.
    legacy.bytes[120] = 4;
    std::memcpy(legacy.bytes + 121, "1234", 4);
    PutInt32(legacy.bytes, 632, 1);  // check on
    PutFloat(legacy.bytes, 640, c.narrow);
    PutFloat(legacy.bytes, 644, c.wide);
    PutFloat(legacy.bytes, 648, 12.0f);
    // The font size is stored as 16.16 fixed point, so 9*65536 converts to exactly 9.0.
    PutInt32(legacy.bytes, 940, 9 * 65536);
    PutInt32(legacy.bytes, 956, 100 * 65536);
    auto r = MakeTof(kInterleaved2of5Kind, "");
    // The record holds no gap or outline setting. The gap keeps its 0.7 and the outline is turned
    // off, as the checks below show.
    r->charGap = 0.7;
    r->outlineText = 1;
    tof::ConvertLegacyParams(legacy, r.get());
    // A legacy interleaved record always maps to the same preset file, whatever the preset's name.
    EXPECT_STREQ(r->presetFileName, "VEXA4_PST_Interleaved2of5.txt");
    EXPECT_STREQ(r->presetName, "Old preset");
    EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "1234");
    EXPECT_EQ(r->checkDigitMode, kCheckDigitAppend);
    EXPECT_EQ(r->checkDigitKind, 2);
    EXPECT_NEAR(r->narrowWidth, c.narrowAfter, 1e-6);
    EXPECT_NEAR(r->wideRatio, c.ratio, 1e-6);  // single-precision widths
    EXPECT_NEAR(r->barHeight, 12, 1e-6);
    EXPECT_NEAR(r->font.size, 9, 1e-9);
    EXPECT_DOUBLE_EQ(r->charGap, 0.7);
    EXPECT_EQ(r->outlineText, 0);
  }
}

TEST_F(TofKindTest, ThePreviousVersionsITFRecordConverts) {
  // The ITF layout shares the name, scale and data offsets with the interleaved one. At 632,
  // however, it holds a float correction and a variant byte rather than a check flag.
  LegacyITFRecord legacy{};
  std::strcpy(reinterpret_cast<char*>(legacy.bytes) + 32, "Old ITF");
  PutFloat(legacy.bytes, 116, 2.0f);
  legacy.bytes[120] = 5;
  std::memcpy(legacy.bytes + 121, "12345", 5);
  PutFloat(legacy.bytes, 632, 15.0f);  // correction
  legacy.bytes[636] = 4;               // ITF-6
  PutFloat(legacy.bytes, 640, 1.0f);
  PutFloat(legacy.bytes, 644, 2.25f);
  PutFloat(legacy.bytes, 648, 30.0f);
  PutFloat(legacy.bytes, 672, 4.0f);
  PutInt32(legacy.bytes, 940, 20 * 65536);
  PutFloat(legacy.bytes, 960, 12.0f);  // the 6-digit place
  PutFloat(legacy.bytes, 964, 5.0f);   // pitch
  // The horizontal scale is also 16.16 fixed point, so 80*65536 converts to 80.
  PutInt32(legacy.bytes, 972, 80 * 65536);
  auto r = MakeItf("");
  r->outlineText = 1;
  itf::ConvertLegacyParams(legacy, r.get());
  EXPECT_STREQ(r->presetFileName, "VEXA4_PST_ITF_J.txt");
  EXPECT_STREQ(r->presetName, "Old ITF");
  EXPECT_EQ(std::string(LengthPrefixedView(r->data)), "12345");
  EXPECT_DOUBLE_EQ(r->scaleFactor, 2);
  EXPECT_DOUBLE_EQ(r->barWidthCorrection, 15);
  EXPECT_EQ(r->variant, 4);
  EXPECT_DOUBLE_EQ(r->wideRatio, 2.25);
  EXPECT_DOUBLE_EQ(r->barHeight, 30);
  EXPECT_DOUBLE_EQ(r->bearerBarWidth, 4);
  EXPECT_DOUBLE_EQ(r->font.size, 20);
  EXPECT_DOUBLE_EQ(r->text6XPosition, 12);
  EXPECT_DOUBLE_EQ(r->textCharPitch, 5);
  EXPECT_DOUBLE_EQ(r->horizontalScale, 80);
  EXPECT_EQ(r->outlineText, 0);
}

}  // namespace
}  // namespace tofkindtest
