// The Data Matrix record on its own: the data text into raw data (tokens,
// excluded bytes, FNC1 for GS1 element strings, the bounds), the status and
// size texts, and the record as art tags and as a preset record, with what
// each reader makes of values from elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "barcode/twod/DataMatrixUnits.h"
#include "barcode/twod/encoders/DataMatrixGeometry.h"
#include "barcode/twod/encoders/DataMatrixWork.h"
#include "core/ArtTags.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"

namespace {

class DataMatrixRecord : public ::testing::Test {
 protected:
  // The shared work buffers come with the first menu command.
  void SetUp() override {
    ASSERT_EQ(h.Play("start\nnew-document\nmenu \"バーコードVEXA4\" \"Data Matrix (ECC 200)\""), 0);
  }
  void TearDown() override {
    EXPECT_EQ(h.Quit(), std::vector<std::string>{});
    EXPECT_FALSE(h.host().Failed()) << (h.host().Failures().empty() ? "" : h.host().Failures().front());
  }
  static std::unique_ptr<Params_DataMatrix> Defaults() {
    auto r = std::make_unique<Params_DataMatrix>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    std::strcpy(r->presetFileName, "VEXA4_PST_DataMatrix.txt");
    host::NotificationHold hold;
    dm::FillDefaults(r.get());
    return r;
  }
  static std::string Raw() {
    return std::string(static_cast<const char*>(gVexaGlobals->rawData_DataMatrix), static_cast<size_t>(dmRawLength));
  }
  static ArtHandle TaggedGroup(const std::vector<std::pair<std::string, std::string>>& tags) {
    ArtHandle g = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &g), kNoErr);
    host::NotificationHold hold;
    for (const auto& [k, v] : tags) EXPECT_EQ(host::SetTagValue(host::FindArt(g), k, "string", v), kNoErr);
    return g;
  }

  vexatest::ModuleHost h;
};

TEST_F(DataMatrixRecord, FNC1GoesAfterTheDelimitersOfAnAIThatFollowsAVariableLengthOne) {
  const std::string F = "\xE8";
  const struct {
    const char* text;
    char delimiter;
    int result;
    std::string out;
  } cases[] = {
      // 01 has a predefined length, 10 has none.
      {"(01)04912345678904(10)ABC(21)123", '(', 1, "(01)04912345678904(10)ABC(" + F + "21)123"},
      {"(10)A(21)B", '(', 1, "(10)A(" + F + "21)B"},
      {"10 ABC 21 123", ' ', 1, "10 ABC " + F + "21 123"},
      // No FNC1 after the last data.
      {"(21)123", '(', 1, "(21)123"},
      {"ABC", '(', 0, ""},
      // A missing closing delimiter would lose the rest of the data.
      {"(1234567A(21)B", '(', 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out;
    EXPECT_EQ(InsertDataMatrixFNC1(c.text, &out, c.delimiter), c.result);
    if (c.result == 1) {
      EXPECT_EQ(out, c.out);
    }
  }
  // Every AI of variable length: the output grows by one byte per AI and
  // stays bounded.
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "(10)A";
  std::string out;
  ASSERT_EQ(InsertDataMatrixFNC1(many, &out, '('), 1);
  EXPECT_EQ(out.size(), many.size() + 2999);
}

TEST_F(DataMatrixRecord, DataTextsBecomeRawBytes) {
  const struct {
    const char* name;
    bool gs1;
    std::string text, excluded, raw;
    int result;
  } cases[] = {
      {"token", false, "A<DC3>B", "", "A\x13" "B", 1},
      {"alternative names", false, "<TAB><IS3><DEL><NUL>", "", std::string("\t\x1D\x7F\0", 4), 1},
      {"unknown token kept", false, "<FOO>", "", "<FOO>", 1},
      {"line breaks kept", false, "A\r\nB", "", "A\r\nB", 1},
      {"excluded bytes dropped", false, "A-B-C", "-", "ABC", 1},
      // A trail byte that equals an excluded character belongs to its kanji.
      {"kanji with a trail byte of 0x5C", false, "\x95\x5C-", "\\-", "\x95\x5C", 1},
      {"GS1", true, "(01)04912345678904(10)ABC(21)123", "",
       "\xE8" "0104912345678904" "10ABC\xE8" "21123", 1},
      {"GS1 with a space delimiter", true, "10 ABC 21 123", "", "\xE8" "10ABC\xE8" "21123", 1},
      // A kanji whose lead byte is FNC1's value stays data.
      {"GS1 with a kanji led by 0xE8", true, "(10)\xE8\x40(21)1", "", "\xE8" "10\xE8\x40\xE8" "211", 1},
      {"GS1 without delimiters", true, "ABC123", "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dm::ParseDataText(c.gs1, c.text.c_str(), c.excluded.c_str()), c.result);
    EXPECT_EQ(Raw(), c.raw);
  }
  // The raw data end at 16,384 bytes.
  const std::string full(16384, 'A'), over(16385, 'A');
  EXPECT_EQ(dm::ParseDataText(false, full.c_str(), ""), 1);
  EXPECT_EQ(dmRawLength, 16384);
  EXPECT_EQ(dm::ParseDataText(false, over.c_str(), ""), 0);
  EXPECT_EQ(dmRawLength, 0);
}

TEST_F(DataMatrixRecord, StatusAndSizeTexts) {
  auto r = Defaults();
  EXPECT_EQ(dm::FormatSymbolSize(*r), "?") << "no symbol chosen yet";
  dm::DataStatus s = dm::AnalyzeRecord(r.get());
  ASSERT_TRUE(s.fits);
  EXPECT_EQ(r->symbolIndex, 4);
  EXPECT_EQ(dm::FormatStatus(*r, s), " 94.4 % （サイズ: 18 x 18）");
  EXPECT_EQ(dm::FormatSymbolSize(*r), "7.7616 x 7.7616");
  EXPECT_EQ(gVexaGlobals->symbolData[0], 1);
  // 1,559 codewords of digit pairs: no square holds them, the engine says why.
  std::strcpy(r->data, std::string(3118, '5').c_str());
  s = dm::AnalyzeRecord(r.get());
  EXPECT_FALSE(s.fits);
  EXPECT_EQ(dm::FormatStatus(*r, s), "?");
  EXPECT_EQ(dm::FormatSymbolSize(*r), "?");
  EXPECT_EQ(gVexaGlobals->symbolData[0], 0);
  EXPECT_EQ(EncodeDataMatrix(static_cast<const unsigned char*>(gVexaGlobals->rawData_DataMatrix), dmRawLength,
                             dm::SettingsOf(*r))
                .data.result,
            kResultTooMuchData);
  // A rectangle: 50 codewords.
  r->shape = 1;
  std::strcpy(r->data, std::string(100, '5').c_str());
  EXPECT_FALSE(dm::AnalyzeRecord(r.get()).fits);
  EXPECT_EQ(EncodeDataMatrix(static_cast<const unsigned char*>(gVexaGlobals->rawData_DataMatrix), dmRawLength,
                             dm::SettingsOf(*r))
                .data.result,
            kResultTooMuchData);
  r->data[98] = '\0';
  s = dm::AnalyzeRecord(r.get());
  EXPECT_TRUE(s.fits);
  EXPECT_EQ(dm::FormatStatus(*r, s), " 100.0 % （サイズ: 16 x 48）");
}

TEST_F(DataMatrixRecord, CaptionTextIsCutAtAWholeCharacter) {
  EXPECT_EQ(DataMatrixCaptionText(std::string(254, 'a')), std::string(254, 'a'));
  EXPECT_EQ(DataMatrixCaptionText(std::string(255, 'a')), std::string(251, 'a') + "...");
  // "あ" is three bytes: 250 + 3 would pass 251.
  const std::string kana = std::string(250, 'a') + "\xE3\x81\x82" + "tail";
  EXPECT_EQ(DataMatrixCaptionText(kana), std::string(250, 'a') + "...");
}

// Stored sizes, shape, scheme, alignment and quiet zone index tables and
// divide: values from elsewhere fall back to automatic or the default.
TEST_F(DataMatrixRecord, ReadersValidateWhatIndexesTables) {
  const struct {
    const char* key;
    const char* value;
    int16_t Params_DataMatrix::*field;
    int16_t expected;
  } cases[] = {
      {"B", "2", &Params_DataMatrix::shape, 0},
      {"C", "40", &Params_DataMatrix::squareSize, -2},
      {"C", "-1", &Params_DataMatrix::squareSize, -2},
      {"C", "23", &Params_DataMatrix::squareSize, 23},
      {"D", "6", &Params_DataMatrix::rectangleSize, -2},
      {"D", "5", &Params_DataMatrix::rectangleSize, 5},
      {"E", "6", &Params_DataMatrix::scheme, -2},
      {"E", "-1", &Params_DataMatrix::scheme, -2},
      {"S", "12", &Params_DataMatrix::textAlignment, 4},
      {"M", "0", &Params_DataMatrix::quietZone, 1},
      {"M", "1000", &Params_DataMatrix::quietZone, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    // Tags.
    auto r = Defaults();
    std::vector<std::pair<std::string, std::string>> tags = {{"QLT_kwdrp_DataMatrix_2__", "VEXA4"}};
    auto written = Defaults();
    ArtHandle g = nullptr;
    ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &g), kNoErr);
    {
      host::NotificationHold hold;
      ASSERT_EQ(dm::WriteParamTags(g, written.get()), 0);
      ASSERT_EQ(host::SetTagValue(host::FindArt(g), c.key, "string", c.value), kNoErr);
    }
    r->symbolIndex = 7;
    EXPECT_EQ(dm::ReadParamTags(g, r.get()), 0);
    EXPECT_EQ((*r).*c.field, c.expected);
    EXPECT_EQ(r->symbolIndex, -1);
    EXPECT_EQ(dm::FormatSymbolSize(*r), "?");
    // A preset record.
    auto p = Defaults();
    PresetRecordText text{std::string("$\tBad\r\n") + c.key + "\t" + c.value + "\r\n"};
    dm::ReadPresetRecord(text, p.get(), 0);
    EXPECT_EQ((*p).*c.field, c.expected);
  }
}

TEST_F(DataMatrixRecord, TagsRoundTripAndTheOlderMarkerIsRead) {
  auto r = Defaults();
  r->gs1 = 1;
  r->shape = 1;
  r->rectangleSize = 4;
  r->scheme = 3;
  std::strcpy(r->data, "\x8A\xBF\x8E\x9A\r\nline two");
  std::strcpy(r->excludedChars, "()");
  r->quietZone = 9;
  r->textAlignment = 11;
  r->textOffsetY = -3.5;
  ArtHandle g = nullptr;
  ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &g), kNoErr);
  {
    host::NotificationHold hold;
    ASSERT_EQ(dm::WriteParamTags(g, r.get()), 0);
  }
  auto read = Defaults();
  ASSERT_EQ(dm::ReadParamTags(g, read.get()), 0);
  EXPECT_STREQ(read->data, r->data);
  EXPECT_STREQ(read->excludedChars, "()");
  EXPECT_EQ(read->shape, 1);
  EXPECT_EQ(read->rectangleSize, 4);
  EXPECT_EQ(read->scheme, 3);
  EXPECT_EQ(read->quietZone, 9);
  EXPECT_EQ(read->textAlignment, 11);
  EXPECT_DOUBLE_EQ(read->textOffsetY, -3.5);
  // The previous marker with its keys; without the data the rest is still read.
  ArtHandle old = TaggedGroup({{"QLT_kwdrp_DataMatrix__", "VEXA3"}, {"QLT_kwdrp_DataMatrix_F", "OLD DATA"},
                               {"QLT_kwdrp_DataMatrix_M", "5"}});
  auto older = Defaults();
  // Its other keys are missing: the reading stops at the first, with the data read.
  EXPECT_NE(dm::ReadParamTags(old, older.get()), 0);
  EXPECT_STREQ(older->data, "OLD DATA");
  ArtHandle noData = nullptr;
  ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &noData), kNoErr);
  {
    host::NotificationHold hold;
    ASSERT_EQ(dm::WriteParamTags(noData, r.get()), 0);
    host::FindArt(noData)->tags.erase(
        std::remove_if(host::FindArt(noData)->tags.begin(), host::FindArt(noData)->tags.end(),
                       [](const host::Tag& t) { return t.name == "F"; }),
        host::FindArt(noData)->tags.end());
  }
  auto partial = Defaults();
  EXPECT_EQ(dm::ReadParamTags(noData, partial.get()), FourCC("!rSc"));
  EXPECT_EQ(partial->quietZone, 9);
  EXPECT_STREQ(partial->data, kDataMatrixSampleData);
}

// Line breaks and tabs in the data would end the preset line or, after a
// "$", split the file's records: they are written as tokens of the same bytes.
TEST_F(DataMatrixRecord, LineBreaksAndTabsSurvivePresets) {
  auto r = Defaults();
  std::strcpy(r->data, "A\r\nB$\tC\nD");
  std::strcpy(r->presetName, "Breaks");
  PresetRecordText text;
  ASSERT_EQ(dm::WritePresetRecord(text, r.get()), 0);
  EXPECT_NE(text.bytes.find("F\tA<CR><LF>B$<HT>C<LF>D\r\n"), std::string::npos) << text.bytes;
  EXPECT_EQ(text.bytes.find("$\t", 2), std::string::npos);
  ASSERT_EQ(dm::ParseDataText(false, r->data, ""), 1);
  const std::string before = Raw();
  auto read = Defaults();
  dm::ReadPresetRecord(text, read.get(), 0);
  ASSERT_EQ(dm::ParseDataText(false, read->data, ""), 1);
  EXPECT_EQ(Raw(), before);
  // A full field of line breaks: the tokens no longer fit, the bytes do.
  std::memset(r->data, '\n', kDataMatrixDataBytes);
  r->data[kDataMatrixDataBytes] = '\0';
  PresetRecordText full;
  ASSERT_EQ(dm::WritePresetRecord(full, r.get()), 0);
  dm::ReadPresetRecord(full, read.get(), 0);
  EXPECT_EQ(std::string(read->data), std::string(kDataMatrixDataBytes, '\n'));
}

TEST_F(DataMatrixRecord, DefaultSettingClearsTheExcludedCharacters) {
  const PresetRecordText text{"$\tDefault Setting\r\nH\t()\r\nM\t7\r\n"};
  auto r = Defaults();
  dm::ReadPresetRecord(text, r.get(), -2);
  EXPECT_STREQ(r->excludedChars, "");
  EXPECT_EQ(r->quietZone, 7);
  dm::ReadPresetRecord(text, r.get(), 3);
  EXPECT_STREQ(r->excludedChars, "()");
}

}  // namespace
