// The NW-7, Code 93 and Code 11 parameter units: the data checks as the
// panels and the merge call them, the tags of this and the previous version,
// preset records from outside and NW-7's previous-version record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "LinearKindSupport.h"
#include "barcode/linear/Code11Ctrlr.h"
#include "barcode/linear/Code93Ctrlr.h"
#include "barcode/linear/NW7Ctrlr.h"
#include "barcode/linear/encoders/CheckDigitMode.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "presets/PresetStore.h"
#include "document/Model.h"
#include "sdk/SuitePointers.h"

namespace lktest {
namespace {

// Reads a length-prefixed field through LengthPrefixedView into a std::string, so record data and
// the globals a check publishes compare as plain text.
std::string Published(const unsigned char* field) { return std::string(LengthPrefixedView(field)); }

// ---- the data checks

struct Outcome {
  // A check's expected result: whether it passes, the text left in the check buffer, and the
  // symbol data and display text it leaves in the globals.
  bool valid;
  std::string checkText, symbol, display;
};

// The check's int result counts as valid when nonzero. Failing rows expect empty symbol and
// display texts, so a failure must clear both globals rather than leave what was there.
void ExpectOutcome(int valid, const char* check, const std::string& dataBefore, const unsigned char* dataAfter,
                   const Outcome& want) {
  EXPECT_EQ(valid != 0, want.valid);
  EXPECT_EQ(std::string(check), want.checkText);
  EXPECT_EQ(Published(gVexaGlobals->symbolData), want.symbol);
  EXPECT_EQ(Published(gVexaGlobals->displayText), want.display);
  // The record's data is never changed by a check.
  EXPECT_EQ(Published(dataAfter), dataBefore);
}

// One NW-7 row. Start, stop, mode and kind go straight into the record's startChar, stopChar,
// checkDigitMode and checkDigitKind, and excluded goes into excludedChars.
struct NW7Case {
  const char* name;
  std::string data;
  int16_t start, stop, mode, kind;
  const char* excluded;
  Outcome want;
};
// gtest calls PrintTo to show a parameter in failure messages. Printing only the name keeps the
// data and Outcome fields out of them.
void PrintTo(const NW7Case& c, std::ostream* os) { *os << c.name; }

// A start and stop of 0 take the framing from the data, which must then open and close with a
// start/stop character. A value of 1 frames with A and 2 with B, and a chosen start may not meet
// one already in the data. Mode 2 appends the check digit and mode 1 replaces the last data
// character, skipping excluded ones as CorrectedPastAnExcluded shows. Excluded characters leave
// the symbol but stay displayed, so 12-34 gives A1234A and A12-34A. A start/stop character or one
// of its aliases inside the data fails the check.
const NW7Case kNW7Cases[] = {
    {"Default", "0123456789", 1, 1, 0, 0, "", {true, "", "A0123456789A", "A0123456789A"}},
    {"InTheData", "A0123456789B", 0, 0, 0, 0, "", {true, "", "A0123456789B", "A0123456789B"}},
    {"InTheDataButMissing", "0123", 0, 0, 0, 0, "", {false, "", "", ""}},
    {"InTheDataShort", "A123B", 0, 0, 0, 0, "", {true, "", "A123B", "A123B"}},
    {"ChosenAndInTheData", "A123B", 1, 0, 0, 0, "", {false, "", "", ""}},
    {"StartStopInside", "12B34", 1, 1, 0, 0, "", {false, "", "", ""}},
    // The other names of the start/stop patterns end a symbol just as well.
    {"AliasTInside", "1T2", 1, 1, 0, 0, "", {false, "", "", ""}},
    {"AliasStarInside", "1*2", 1, 1, 0, 0, "", {false, "", "", ""}},
    {"AliasLowerEInside", "1e2", 1, 1, 0, 0, "", {false, "", "", ""}},
    {"AliasNInside", "1N2", 2, 3, 2, 6, "", {false, "?", "", ""}},
    // Modulus 16 over A1234B: 16 + 1 + 2 + 3 + 4 + 17 = 43, 16 - 11 = 5.
    {"Mod16Appended", "1234", 1, 2, 2, 6, "", {true, "5", "A12345B", "A12345B"}},
    // Modulus 10 weights 3,1 over 12345: 15 + 4 + 9 + 2 + 3 = 33, so 7.
    {"Mod10W31Corrected", "123450", 1, 1, 1, 2, "", {true, "7", "A123457A", "A123457A"}},
    {"CorrectedPastAnExcluded", "123450-", 1, 1, 1, 2, "-", {true, "7", "A123457A", "A123457-A"}},
    {"CorrectedNothingLeft", "5", 1, 1, 1, 0, "", {false, "?", "", ""}},
    {"Excluded", "12-34", 1, 1, 0, 0, "-", {true, "", "A1234A", "A12-34A"}},
    {"NotNW7", "12X", 1, 1, 0, 0, "", {false, "", "", ""}},
    {"UnknownChoice", "123", 9, 1, 0, 0, "", {false, "", "", ""}},
};

// Each row of kNW7Cases becomes one test of this fixture, named by the lambda at the
// instantiation.
class NW7Check : public LinearKindTest, public ::testing::WithParamInterface<NW7Case> {};

TEST_P(NW7Check, FramesChecksAndLeavesTheRecordAlone) {
  const NW7Case& c = GetParam();
  auto r = NW7Record(c.data);
  r->startChar = c.start;
  r->stopChar = c.stop;
  r->checkDigitMode = c.mode;
  r->checkDigitKind = c.kind;
  std::strcpy(r->excludedChars, c.excluded);
  // Gives symbolData a length of 5, as if left by a previous check. A failing row then passes only
  // if the check empties it again.
  gVexaGlobals->symbolData[0] = 5;  // left by an earlier check
  // The buffer starts as "x", so a check that never writes its text fails every row, including
  // those expecting "".
  char check[2] = "x";
  const int valid = NW7Ctrlr::CheckData(r.get(), check);
  ExpectOutcome(valid, check, c.data, r->data, c.want);
}

// The row's name becomes the test name, so names must keep to the letters, digits and underscores
// gtest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, NW7Check, ::testing::ValuesIn(kNW7Cases),
                         [](const ::testing::TestParamInfo<NW7Case>& i) { return std::string(i.param.name); });

// Data read back from tags, presets or the merge may hold 255 bytes: the
// framing never passes what a length byte holds, the check never writes
// past it.
TEST_F(LinearKindTest, NW7FramingStaysWithin251Bytes) {
  // With mode 2 and kind 6, the 249 digits gain a check digit and two framing characters: 249 + 1
  // + 2 = 252 display bytes, the longest framed text the check accepts.
  auto r = NW7Record(std::string(249, '1'));
  r->checkDigitMode = 2;
  r->checkDigitKind = 6;
  char check[2];
  EXPECT_EQ(NW7Ctrlr::CheckData(r.get(), check), 1);
  EXPECT_EQ(gVexaGlobals->displayText[0], 252);
  // From 250 digits up, the framed text would reach 253 bytes or more, so each length fails and
  // leaves the published symbol data empty.
  for (size_t n : {250, 251, 253, 255}) {
    SetData(r->data, std::string(n, '1'));
    EXPECT_EQ(NW7Ctrlr::CheckData(r.get(), check), 0) << n;
    EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  }
  // With 0 the framing comes from the data. "A" + 249 digits + "B" plus the check digit is again
  // 252 bytes and passes, while 250 digits make 253 and fail.
  r->startChar = r->stopChar = 0;
  SetData(r->data, "A" + std::string(249, '1') + "B");
  EXPECT_EQ(NW7Ctrlr::CheckData(r.get(), check), 1);
  SetData(r->data, "A" + std::string(250, '1') + "B");
  EXPECT_EQ(NW7Ctrlr::CheckData(r.get(), check), 0);
}

// A nonzero symbolLength marks a row whose symbol is checked by its length byte only; its check
// text and symbol contents are then not compared.
struct Code93Case {
  const char* name;
  std::string data;
  const char* excluded;
  Outcome want;
  size_t symbolLength;  // when the symbol is given by its length only
};
void PrintTo(const Code93Case& c, std::ostream* os) { *os << c.name; }

// The check texts computed by hand from the published weights (C 1..20, K
// 1..15 from the right, modulo 47).
const Code93Case kCode93Cases[] = {
    {"Default", "0123-CODE93", "", {true, "0N", "0123-CODE930N", "0123-CODE93"}},
    {"ShiftAsC", "AN", "", {true, "($)P", "AN{P", "AN"}},
    {"ShiftAsK", "AT", "", {true, "2($)", "AT2{", "AT"}},
    {"LineBreaksVanish", "A\r\nN", "", {true, "($)P", "AN{P", "AN"}},
    {"CommentVanishes", "A<;a note>N", "", {true, "($)P", "AN{P", "AN"}},
    // "<" and ">" take two symbol characters each; C and K follow.
    {"UnknownTokenStays", "<XY>", "", {true, "", "", "<XY>"}, 8},
    {"AllExcluded", "--", "-", {true, "", "", "--"}, 2},
    {"NotAscii", "\xC3\xA9", "", {false, "??", "", ""}},
    {"Empty", "", "", {false, "??", "", ""}},
};

// Each Code 93 row becomes one named test, as for NW-7.
class Code93Check : public LinearKindTest, public ::testing::WithParamInterface<Code93Case> {};

TEST_P(Code93Check, ReadsTokensChecksAndLeavesTheRecordAlone) {
  const Code93Case& c = GetParam();
  auto r = Code93Record(c.data);
  std::strcpy(r->excludedChars, c.excluded);
  // kCode93CheckTextBytes holds C and K in their shown form, which can run past two bytes, as
  // "($)P" in ShiftAsC shows; the "x" exposes a check that never writes.
  char check[kCode93CheckTextBytes] = "x";
  const int valid = CODE93Ctrlr::CheckData(r.get(), check);
  // Length-only rows must still pass and keep the display text. "<XY>" gives 2 + 1 + 1 + 2 symbol
  // characters plus C and K, 8 in all, and "--" with "-" excluded leaves only C and K, so 2.
  if (c.symbolLength != 0) {
    EXPECT_EQ(valid, 1);
    EXPECT_EQ(Published(gVexaGlobals->displayText), c.want.display);
    // symbolData[0] is the length byte of the published symbol.
    EXPECT_EQ(static_cast<size_t>(gVexaGlobals->symbolData[0]), c.symbolLength);
    return;
  }
  ExpectOutcome(valid, check, c.data, r->data, c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, Code93Check, ::testing::ValuesIn(kCode93Cases),
                         [](const ::testing::TestParamInfo<Code93Case>& i) { return std::string(i.param.name); });

// The limit counts the data's symbol characters. 252 capitals pass and 253 fail; 126 lower-case
// letters at two characters each also make 252 and pass, while 127 make 254 and fail.
TEST_F(LinearKindTest, Code93LengthLimits) {
  auto r = Code93Record(std::string(252, 'A'));
  char check[kCode93CheckTextBytes];
  EXPECT_EQ(CODE93Ctrlr::CheckData(r.get(), check), 1);
  SetData(r->data, std::string(253, 'A'));
  EXPECT_EQ(CODE93Ctrlr::CheckData(r.get(), check), 0);
  EXPECT_STREQ(check, "??");
  // Lower case takes two symbol characters: 126 fill the 252.
  SetData(r->data, std::string(126, 'a'));
  EXPECT_EQ(CODE93Ctrlr::CheckData(r.get(), check), 1);
  SetData(r->data, std::string(127, 'a'));
  EXPECT_EQ(CODE93Ctrlr::CheckData(r.get(), check), 0);
  // This failure also clears the symbol data that the passing check just before it had published.
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
}

// One Code 11 row. Mode and kind go into checkDigitMode and checkDigitKind, and the record's data
// must come out unchanged.
struct Code11Case {
  const char* name;
  std::string data;
  int16_t mode, kind;
  Outcome want;
};
void PrintTo(const Code11Case& c, std::ostream* os) { *os << c.name; }

// Mode 2 appends and mode 1 replaces the data's last digits; kind 1 adds K after C, and kind 0
// adds C only. C weighs digits 1, 2, 3… from the right, modulo 11, with 10 shown as "-". For
// 12345678 that is 8+14+18+20+20+18+14+8 = 120, and 120 mod 11 = 10, giving "-". K over 12345678-
// counts "-" as 10 and gives 166 mod 11 = 1. In CorrectedC the final 8 is replaced by C of
// 1234567, which is 84 mod 11 = 7, and X stays in the display only.
const Code11Case kCode11Cases[] = {
    {"DefaultCAndK", "12345678", 2, 1, {true, "-1", "12345678-1", "12345678-1"}},
    {"C", "12345678", 2, 0, {true, "-", "12345678-", "12345678-"}},
    {"OtherBytesPrintedOnly", "12a34", 0, 1, {true, "", "1234", "12a34"}},
    {"CorrectedC", "12345678X", 1, 0, {true, "7", "12345677", "12345677X"}},
    {"CorrectedCAndKTooShort", "12", 1, 1, {false, "??", "", ""}},
    // C of 1 is 1; K of 11 is 1 + 2 = 3.
    {"CorrectedCAndK", "123", 1, 1, {true, "13", "113", "113"}},
    {"WholeSet", "0123456789-", 2, 1, {true, "06", "0123456789-06", "0123456789-06"}},
    {"UnknownKind", "123", 2, 2, {false, "?", "", ""}},
    {"Empty", "", 2, 0, {false, "?", "", ""}},
};

class Code11Check : public LinearKindTest, public ::testing::WithParamInterface<Code11Case> {};

// Room for up to C and K plus the terminator.
TEST_P(Code11Check, ChecksACopyAndLeavesTheRecordAlone) {
  const Code11Case& c = GetParam();
  auto r = Code11Record(c.data);
  r->checkDigitMode = c.mode;
  r->checkDigitKind = c.kind;
  char check[3] = "x";
  const int valid = CODE11Ctrlr::CheckData(r.get(), check);
  ExpectOutcome(valid, check, c.data, r->data, c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, Code11Check, ::testing::ValuesIn(kCode11Cases),
                         [](const ::testing::TestParamInfo<Code11Case>& i) { return std::string(i.param.name); });

// The record as built appends two check characters, so 251 digits make 253 display bytes and pass,
// while 252 digits fail.
TEST_F(LinearKindTest, Code11TakesAt251Bytes) {
  auto r = Code11Record(std::string(251, '1'));
  char check[3];
  EXPECT_EQ(CODE11Ctrlr::CheckData(r.get(), check), 1);
  EXPECT_EQ(gVexaGlobals->displayText[0], 253);
  SetData(r->data, std::string(252, '1'));
  EXPECT_EQ(CODE11Ctrlr::CheckData(r.get(), check), 0);
}

// ---- tags

class TagTest : public LinearKindTest {
 protected:
  // Creates an empty group inside on top through the art suite; if that fails, the EXPECT records
  // it and the handle stays null.
  static ArtHandle NewGroup() {
    ArtHandle group = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), kNoErr);
    return group;
  }
  // A tag set as the previous version wrote it: the marker's own word, and
  // every key the marker key with its last character replaced.
  static ArtHandle OlderGroup(const std::string& marker, const std::vector<std::pair<char, std::string>>& values) {
    ArtHandle group = NewGroup();
    EXPECT_EQ(sAITag->SetStringTag(group, marker.c_str(), "OLD"), kNoErr);
    for (const auto& [letter, value] : values) {
      // For example, a marker "AB_" with letter 'X' gives the key "ABX".
      const std::string key = marker.substr(0, marker.size() - 1) + letter;
      EXPECT_EQ(sAITag->SetStringTag(group, key.c_str(), value.c_str()), kNoErr);
    }
    return group;
  }
  // Takes the list by value and drops only the first pair with that letter, so each call gives a
  // fresh list with one tag missing.
  static std::vector<std::pair<char, std::string>> Without(std::vector<std::pair<char, std::string>> v, char key) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->first == key) {
        v.erase(it);
        break;
      }
    return v;
  }
};

// The check flag under E is the flag only: E now keys the gap, which keeps
// its value.
TEST_F(TagTest, OlderCode11TagsTakeTheCheckFlagAndTheFrameFlag) {
  const std::vector<std::pair<char, std::string>> older = {
      {'X', "123-45"}, {'E', "1"},    {'A', "1"},     {'B', "0"},     {'C', "12.418"}, {'D', "1"},
      {'F', "0"},      {'G', "0.3"},  {'I', "10.16"}, {'J', "2.54"},  {'K', "2.54"},   {'L', "0.254"},
      {'M', "2.004"},  {'N', "1"},    {'O', "0.5"},   {'P', "0"},     {'Q', "0"},      {'R', "OCRB"},
      {'S', "7.100006"}, {'T', "0"},  {'U', "1.75"},  {'V', "0"},     {'W', "100"},    {'a', "3"},
      {'b', "2.5"}};
  // The record starts with values the read must overwrite or keep: a gap of 0.3 that the older E
  // flag must not touch, no check digit, and outline text on.
  auto r = Code11Record("");
  r->charGap = 0.3;
  r->checkDigitMode = 0;
  r->checkDigitKind = 0;
  r->outlineText = 1;
  // The read returns 0 when the marker and every needed key are found.
  ASSERT_EQ(CODE11Ctrlr::ReadParamTags(OlderGroup("QLT_kwdrp_CODE11__", older), r.get()), 0);
  EXPECT_EQ(Published(r->data), "123-45");
  EXPECT_EQ(r->checkDigitMode, kCheckDigitAppend);
  EXPECT_EQ(r->checkDigitKind, 1);
  EXPECT_DOUBLE_EQ(r->charGap, 0.3);
  EXPECT_EQ(r->bearerBarType, kBearerFrame);
  EXPECT_NEAR(r->font.size, 7.1, 1e-4);  // 16.16 fixed point
  EXPECT_DOUBLE_EQ(r->narrowWidth, 0.3);
  EXPECT_DOUBLE_EQ(r->ratio1, 3);
  // Older tags turn outline text off, whatever the record held before.
  EXPECT_EQ(r->outlineText, 0);
  // The ratios are needed; a missing flag is no check.
  EXPECT_NE(CODE11Ctrlr::ReadParamTags(OlderGroup("QLT_kwdrp_CODE11__", Without(older, 'a')), r.get()), 0);
  ASSERT_EQ(CODE11Ctrlr::ReadParamTags(OlderGroup("QLT_kwdrp_CODE11__", Without(older, 'E')), r.get()), 0);
  EXPECT_EQ(r->checkDigitMode, kCheckDigitNone);
}

TEST_F(TagTest, OlderNW7TagsTakeTheCheckFlagTheFrameFlagAndTheWideWidth) {
  const std::vector<std::pair<char, std::string>> older = {
      {'b', "12345"},  {'A', "1"},    {'B', "0"},     {'C', "12.418"}, {'D', "1"},     {'F', "2"},
      {'G', "3"},      {'H', "0"},    {'I', "0.254"}, {'K', "10.16"},  {'L', "0.254"}, {'M', "2.921"},
      {'N', "2.921"},  {'O', "0.254"}, {'P', "2.004"}, {'Q', "1"},     {'R', "0.5"},   {'S', "0"},
      {'T', "0"},      {'U', "OCRB"}, {'V', "7.100006"}, {'W', "0"},   {'X', "1.75"},  {'Y', "1"},
      {'Z', "0"},      {'a', "100"}};
  // Each row adds the check flag E and, in two rows, the wide width J. The expected ratios match
  // the legacy record test below: 2.5 for a wide width of 0.635, 3 for 1.0, and 2.5 with no J at
  // all.
  const struct {
    const char* name;
    std::vector<std::pair<char, std::string>> extra;
    int16_t mode;
    double ratio;
  } cases[] = {
      {"check on, wide 0.635", {{'E', "1"}, {'J', "0.635"}}, kCheckDigitAppend, 2.5},
      {"check off, wide 1.0", {{'E', "0"}, {'J', "1.0"}}, kCheckDigitNone, 3},
      {"no wide width", {{'E', "1"}}, kCheckDigitAppend, 2.5},
  };
  for (const auto& c : cases) {
    // Adds the row's name to every failure raised inside this loop body.
    SCOPED_TRACE(c.name);
    auto values = older;
    for (const auto& e : c.extra) values.push_back(e);
    auto r = NW7Record("");
    r->outlineText = 1;
    std::strcpy(r->excludedChars, "X");
    // ASSERT_EQ leaves the whole test on failure, so the later rows are not run.
    ASSERT_EQ(NW7Ctrlr::ReadParamTags(OlderGroup("QLT_kwdrp_NW7__", values), r.get()), 0);
    EXPECT_EQ(Published(r->data), "12345");
    EXPECT_EQ(r->checkDigitMode, c.mode);
    // Kind 6 is expected even when E is 0 and the check is off.
    EXPECT_EQ(r->checkDigitKind, 6);
    EXPECT_DOUBLE_EQ(r->wideRatio, c.ratio);
    EXPECT_EQ(r->startChar, 2);
    EXPECT_EQ(r->stopChar, 3);
    EXPECT_EQ(r->bearerBarType, kBearerFrame);
    EXPECT_NEAR(r->font.size, 7.1, 1e-4);
    EXPECT_EQ(r->outlineText, 0);
    // Reading the older tags also clears the excluded characters set before the read.
    EXPECT_STREQ(r->excludedChars, "");
  }
}

TEST_F(TagTest, OlderCode93TagsTakeTheFrameFlagAndFixedPointSizes) {
  const std::vector<std::pair<char, std::string>> older = {
      {'a', "CODE93"}, {'A', "1"},    {'B', "0"},     {'C', "12.418"}, {'D', "1"},       {'G', "0"},
      {'H', "0.3"},    {'J', "10.16"}, {'L', "2.54"}, {'M', "2.54"},   {'N', "0.254"},   {'O', "2.004"},
      {'P', "1"},      {'Q', "0.5"},  {'R', "1"},     {'S', "0"},      {'T', "OCRB"},    {'U', "9.000000"},
      {'V', "3"},      {'W', "1.75"}, {'Y', "0"},     {'Z', "100"}};
  auto r = Code93Record("");
  r->outlineText = 1;
  ASSERT_EQ(CODE93Ctrlr::ReadParamTags(OlderGroup("QLT_kwdrp_CODE93__", older), r.get()), 0);
  EXPECT_EQ(Published(r->data), "CODE93");
  EXPECT_EQ(r->bearerBarType, kBearerFrame);
  EXPECT_DOUBLE_EQ(r->moduleWidth, 0.3);
  // Compared within 1e-4 because the size passes through 16.16 fixed point.
  EXPECT_NEAR(r->font.size, 9, 1e-4);
  EXPECT_EQ(r->textAlignment, 3);
  EXPECT_EQ(r->outlineText, 0);
}

// Without the data the rest is still read and the caller told; without the
// marker nothing is read.
TEST_F(TagTest, MissingDataStillReadsTheRestOfEachKind) {
  // Writes a full tag set, then erases the tag named "b", which the expectations below show holds
  // the data.
  auto nw7 = NW7Record("0123");
  nw7->barHeight = 20;
  ArtHandle group = NewGroup();
  ASSERT_EQ(NW7Ctrlr::WriteParamTags(group, nw7.get()), 0);
  // host::FindArt exposes the test host's art with its tag list, so one tag can be removed by
  // hand.
  host::Art* art = host::FindArt(group);
  ASSERT_NE(art, nullptr);
  for (auto it = art->tags.begin(); it != art->tags.end(); ++it)
    if (it->name == "b") {
      art->tags.erase(it);
      break;
    }
  auto back = NW7Record("KEEP");
  // The read reports kResultRestoreIncomplete, yet it restores barHeight 20 and leaves the
  // record's own data "KEEP".
  EXPECT_EQ(NW7Ctrlr::ReadParamTags(group, back.get()), kResultRestoreIncomplete);
  EXPECT_DOUBLE_EQ(back->barHeight, 20);
  EXPECT_EQ(Published(back->data), "KEEP");

  auto c93 = Code93Record("A");
  // A fresh group has no marker, so the read fails and reads nothing.
  EXPECT_NE(CODE93Ctrlr::ReadParamTags(NewGroup(), c93.get()), 0);
  // A null group is not an error: this read and the write below both return 0.
  EXPECT_EQ(CODE93Ctrlr::ReadParamTags(nullptr, c93.get()), 0);
  // The temporary record lives until the end of this full expression, long enough for the write.
  EXPECT_EQ(CODE11Ctrlr::WriteParamTags(nullptr, Code11Record("1").get()), 0);
}

// ---- presets

TEST_F(LinearKindTest, PresetRecordsFromOutsideAreBoundedAndOnOneLine) {
  // Outline text starts on to show that a record without "g" turns it off.
  auto r = NW7Record("0123");
  r->outlineText = 1;
  // Each line is a key, a tab, a value and CRLF. The "c" value has 40 slashes, and the "b" value
  // carries "<CR>" as literal text.
  const std::string text = "$\tOutside\r\nc\t" + std::string(40, '/') + "\r\nb\tA1<CR>B\r\nf\t9\r\nI\t0\r\nF\t12\r\n";
  NW7Ctrlr::ReadPresetRecord(PresetRecordText{text}, r.get());
  // Excluded characters are cut to 31.
  EXPECT_EQ(std::string(r->excludedChars), std::string(31, '/'));
  // "<CR>" stays as four characters instead of becoming a line break.
  EXPECT_EQ(Published(r->data), "A1<CR>B");
  // The out-of-range 9 and 0 in the text come back as 3 and 0.1, as these expectations require.
  EXPECT_DOUBLE_EQ(r->wideRatio, 3);
  EXPECT_DOUBLE_EQ(r->narrowWidth, 0.1);
  EXPECT_EQ(r->startChar, 1);  // outside the choices: the built-in value
  EXPECT_EQ(r->outlineText, 0);  // no "g": off

  auto c11 = Code11Record("1");
  c11->outlineText = 1;
  // "a 1.5" and "b 9" are expected as ratios 2 and 3, and outline text is off again without "g".
  CODE11Ctrlr::ReadPresetRecord(PresetRecordText{std::string("$\tx\r\na\t1.5\r\nb\t9\r\nX\t12-3\r\n")}, c11.get());
  EXPECT_DOUBLE_EQ(c11->ratio1, 2);
  EXPECT_DOUBLE_EQ(c11->ratio2, 3);
  EXPECT_EQ(Published(c11->data), "12-3");
  EXPECT_EQ(c11->outlineText, 0);

  // Written back: every value on its own line.
  PresetRecordText out;
  // Each find has "\r\n" at both ends, so every value must sit on its own line, with the 31
  // slashes and "<CR>" unbroken.
  ASSERT_EQ(NW7Ctrlr::WritePresetRecord(out, r.get()), 0);
  EXPECT_NE(out.bytes.find("\r\nc\t" + std::string(31, '/') + "\r\n"), std::string::npos);
  EXPECT_NE(out.bytes.find("\r\nb\tA1<CR>B\r\n"), std::string::npos);
}

// ---- NW-7's previous-version record

void PutFloat(LegacyNW7Record& legacy, size_t at, float v) {
  // Stores the float's bit pattern at byte offset at, least significant byte first.
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) legacy.bytes[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}
// Stores the low bytes of v, least significant first; bytes = 2 fills the 16-bit fields at 636 and
// 638.
void PutInt(LegacyNW7Record& legacy, size_t at, int32_t v, int bytes = 4) {
  for (int i = 0; i < bytes; ++i) legacy.bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
}

// Offsets as the expectations pair them: 32 is the preset name, 120 a length byte with the data at
// 121, 632 the check flag, 636 and 638 start and stop, 644 and 648 the narrow and wide widths, 652
// the bar height, 656 the character gap, and 948 a font size of 9 in 16.16 fixed point.
TEST_F(LinearKindTest, NW7PreviousVersionsRecordConverts) {
  const struct {
    int32_t check;
    float narrow, wide;
    int16_t mode, kind;
    double ratio, narrowAfter;
  } cases[] = {{1, 0.254f, 0.635f, 2, 6, 2.5, 0.254},
               {0, 0.254f, 1.0f, 0, 0, 3, 0.254},
               {0, 0, 0.635f, 0, 0, 2.5, 0.1}};
  // Check 1 gives mode 2 and kind 6, and check 0 gives 0 and 0. Wide 0.635 over narrow 0.254 gives
  // 2.5, a wide of 1.0 gives 3, and a zero narrow width becomes 0.1 with ratio 2.5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wide);
    // Value-initialised, so every byte not written below is 0.
    LegacyNW7Record legacy{};
    std::strcpy(reinterpret_cast<char*>(legacy.bytes) + 32, "Old preset");
    PutInt(legacy, 104, 1);
    PutFloat(legacy, 116, 1.0f);
    legacy.bytes[120] = 4;
    std::memcpy(legacy.bytes + 121, "1234", 4);
    PutInt(legacy, 632, c.check);
    PutInt(legacy, 636, 3, 2);
    PutInt(legacy, 638, 4, 2);
    PutFloat(legacy, 644, c.narrow);
    PutFloat(legacy, 648, c.wide);
    PutFloat(legacy, 652, 12.0f);
    PutFloat(legacy, 656, 0.3f);
    PutInt(legacy, 676, 1);
    PutFloat(legacy, 680, 0.5f);
    PutInt(legacy, 948, 9 * 65536);
    PutInt(legacy, 960, 0);
    PutInt(legacy, 968, 100 * 65536);
    auto r = NW7Record("");
    r->outlineText = 1;
    std::strcpy(r->excludedChars, "-");
    NW7Ctrlr::ConvertLegacyParams(legacy, r.get());
    // The converted record names the NW-7 preset file and takes its preset name from offset 32.
    EXPECT_STREQ(r->presetFileName, "VEXA4_PST_NW7.txt");
    EXPECT_STREQ(r->presetName, "Old preset");
    EXPECT_EQ(Published(r->data), "1234");
    EXPECT_EQ(r->checkDigitMode, c.mode);
    EXPECT_EQ(r->checkDigitKind, c.kind);
    EXPECT_EQ(r->startChar, 3);
    EXPECT_EQ(r->stopChar, 4);
    EXPECT_NEAR(r->narrowWidth, c.narrowAfter, 1e-6);
    EXPECT_NEAR(r->wideRatio, c.ratio, 1e-6);
    EXPECT_NEAR(r->barHeight, 12, 1e-6);
    EXPECT_NEAR(r->charGap, 0.3, 1e-6);
    EXPECT_EQ(r->bearerBarType, kBearerFrame);
    EXPECT_NEAR(r->font.size, 9, 1e-9);
    // Start/stop printing, outline text and excluded characters all come out off or empty,
    // whatever the record held before.
    EXPECT_EQ(r->printStartStop, 0);
    EXPECT_EQ(r->outlineText, 0);
    EXPECT_STREQ(r->excludedChars, "");
  }
}

}  // namespace
}  // namespace lktest
