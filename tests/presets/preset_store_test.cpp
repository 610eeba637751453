// The preset files: their bytes, the record operations, the value types, and
// what happens to the user's presets when writing fails or input is damaged.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>

#include "preset_test_support.h"
#include "presets/PresetFolders.h"
#include "presets/PresetKinds.h"

namespace {
using namespace presettest;
using namespace std::string_literals;

constexpr ResultCode kEndOfFile = FourCC("!eOF");
constexpr ResultCode kCannotOpen = FourCC("!oPn");

std::string Lp(const unsigned char (&field)[256]) {
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

// The fixtures' "Last Setting".
void ExpectFixtureLastSetting(const TestRecord& r) {
  EXPECT_EQ(r.count, 7);
  EXPECT_EQ(r.small, -3);
  EXPECT_STREQ(r.text, "日本語");
  EXPECT_EQ(Lp(r.label), "ラベル");
  EXPECT_EQ(r.flag, 0);
  EXPECT_DOUBLE_EQ(r.ratio, 0.6);
  EXPECT_STREQ(r.sjis, "\x83\x65\x83\x58\x83\x67");
}

// --- Bytes of the file

using PresetFiles = StoreTest;

TEST_F(PresetFiles, CreatedFileMatchesTheGoldenBytes) {
  FillTestDefaults(record_.get());
  std::strcpy(record_->presetName, "anything");
  ASSERT_EQ(CreatePresetFile(record_.get()), 0);
  // No byte-order mark, both fixed records, 0.6 written as 0.600000.
  EXPECT_EQ(ReadBytes(), Fixture("created.txt"));
  EXPECT_STREQ(record_->presetName, "Last Setting");
}

TEST_F(PresetFiles, ReadsAndRewritesBothBannersWithAndWithoutByteOrderMark) {
  const struct {
    const char* fixture;
    int encoding;
    const char* afterWrite;  // an older file is converted; a mark stays
  } cases[] = {
      {"current.txt", 1, "current.txt"},
      {"current-bom.txt", 1, "current-bom.txt"},
      {"older.txt", 17, "current.txt"},
      {"older-bom.txt", 17, "current-bom.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    WriteBytes(Fixture(c.fixture));
    EXPECT_EQ(CheckPresetFile(WinPath().c_str()), 0);
    EXPECT_EQ(gVexaGlobals->presetFileEncoding, c.encoding);
    auto r = NewRecord();
    ASSERT_EQ(LoadPreset(r.get(), -1), 0);
    ExpectFixtureLastSetting(*r);
    ASSERT_EQ(LoadPreset(r.get(), 0), 0);
    EXPECT_EQ(r->count, 10);
    EXPECT_STREQ(r->text, "u0");
    EXPECT_STREQ(r->sjis, "\x83\x41");  // "ア"
    EXPECT_EQ(Names(), (std::vector<std::string>{"プリセット一", "P1", "P2"}));

    ASSERT_EQ(LoadPreset(r.get(), -1), 0);
    ASSERT_EQ(SavePreset(r.get(), -1), 0);
    EXPECT_EQ(ReadBytes(), Fixture(c.afterWrite));
    EXPECT_EQ(CheckPresetFile(WinPath().c_str()), 0);
    EXPECT_EQ(gVexaGlobals->presetFileEncoding, 1);
  }
}

TEST_F(PresetFiles, EveryValueTypeRoundTrips) {
  FillTestDefaults(record_.get());
  ASSERT_EQ(CreatePresetFile(record_.get()), 0);
  std::string longLabel(255, 'x');
  std::string kanji;  // a Shift-JIS text far beyond the old 32768-byte record limit
  for (int i = 0; i < 32768; ++i) kanji += "\x8A\xBF";
  const struct {
    int32_t count;
    int16_t small;
    std::string text, label;
    int32_t flag;
    double ratio;
    std::string sjis;
  } cases[] = {
      {INT32_MIN, INT16_MIN, "", "", 0, -0.5, ""},
      {INT32_MAX, INT16_MAX, std::string(31, 'c'), longLabel, 1, 123456.789, "\xB1\xB2"},  // half-width kana
      {0, 0, "a\tb $x", "x$y", 5, 1e-6, "\x82\xA0\x82\xA2"},
      {-1, -1, "日本語テキスト", "ラベル", 1, 0.6, kanji},
  };
  int16_t index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(index);
    record_->count = c.count;
    record_->small = c.small;
    std::strcpy(record_->text, c.text.c_str());
    SetLengthPrefixed(record_->label, c.label.c_str());
    record_->flag = c.flag;
    record_->ratio = c.ratio;
    std::strcpy(record_->sjis, c.sjis.c_str());
    std::snprintf(record_->presetName, sizeof record_->presetName, "RT %d", index);
    ASSERT_EQ(AppendPreset(record_.get()), 0);
    auto back = NewRecord();
    ASSERT_EQ(LoadPreset(back.get(), index), 0);
    EXPECT_EQ(back->count, c.count);
    EXPECT_EQ(back->small, c.small);
    EXPECT_EQ(std::string(back->text), c.text);
    EXPECT_EQ(Lp(back->label), c.label);
    EXPECT_EQ(back->flag, c.flag != 0 ? 1 : 0);
    EXPECT_DOUBLE_EQ(back->ratio, c.ratio);
    EXPECT_EQ(std::string(back->sjis), c.sjis);
    ++index;
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"RT 0", "RT 1", "RT 2", "RT 3"}));
}

// The first write converts an older file to UTF-8 only when every code comes
// over: one without a Unicode form (0x85 0x40) would become "・" in its
// record. The file then stays as it is and reads as before; once the record
// that holds the code is gone, the rest converts.
TEST_F(PresetFiles, AnOlderFileIsConvertedOnlyWhenNothingIsLost) {
  const std::string older = Fixture("older.txt");
  auto withText = [&](const std::string& p1Text) {
    std::string bytes = older;
    const size_t at = bytes.find("C\tu1\r\n");
    EXPECT_NE(at, std::string::npos);
    return bytes.replace(at, 6, "C\t" + p1Text + "\r\n");
  };
  const std::string lossy = withText("u\x85\x40");
  WriteBytes(lossy);
  FillTestDefaults(record_.get());
  std::strcpy(record_->presetName, "New");
  const int16_t first[] = {0};
  const std::function<ResultCode()> writes[] = {
      [&] { return SavePreset(record_.get(), -1); },
      [&] { return AppendPreset(record_.get()); },
      [&] { return DeletePresets(record_.get(), first, 1); },
      [&] { return MovePreset(record_.get(), 0, 1); },  // the record itself
      [&] { return MovePreset(record_.get(), 2, 0); },
  };
  for (const auto& write : writes) {
    EXPECT_EQ(write(), -1);
    EXPECT_EQ(ReadBytes(), lossy);
  }
  auto r = NewRecord();
  ASSERT_EQ(LoadPreset(r.get(), 1), 0);
  EXPECT_STREQ(r->text, "u・");
  const int16_t holder[] = {1};
  ASSERT_EQ(DeletePresets(record_.get(), holder, 1), 0);
  EXPECT_EQ(CheckPresetFile(WinPath().c_str()), 0);
  EXPECT_EQ(gVexaGlobals->presetFileEncoding, 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"プリセット一", "P2"}));

  // "・" of its own (0x81 0x45) converts.
  WriteBytes(withText("u\x81\x45"));
  ASSERT_EQ(SavePreset(record_.get(), -1), 0);
  ASSERT_EQ(LoadPreset(r.get(), 1), 0);
  EXPECT_STREQ(r->text, "u・");
}

// --- Values inside a record

using PresetValues = StoreTest;

TEST_F(PresetValues, BoolIsFalseOnlyForExactlyZero) {
  const struct {
    const char* value;
    int32_t expected;
  } cases[] = {{"", 1}, {"0", 0}, {"00", 1}, {"1", 1}, {"no", 1}, {" 0", 1}};
  for (const auto& c : cases) {
    const PresetRecordText text{std::string("$\tX\r\nE\t") + c.value + "\r\n"};
    int32_t flag = 1 - c.expected;
    EXPECT_EQ(ReadPresetValue(text, "E", PresetValueType::Bool, &flag), 1) << c.value;
    EXPECT_EQ(flag, c.expected) << '"' << c.value << '"';
  }
}

TEST_F(PresetValues, NumbersParseLikeTheirFormatsAndOutOfRangeLeavesTheField) {
  const struct {
    PresetValueType type;
    const char* value;
    double expected;  // the field after the read, starting from 99
  } cases[] = {
      {PresetValueType::Long, "12abc", 12},          {PresetValueType::Long, " -5", -5},
      {PresetValueType::Long, "+7", 7},              {PresetValueType::Long, "abc", 99},
      {PresetValueType::Long, "2147483648", 99},     {PresetValueType::Long, "-2147483648", INT32_MIN},
      {PresetValueType::Long, "", 99},               {PresetValueType::Long, "+-1", 99},
      {PresetValueType::Short, "32768", 99},         {PresetValueType::Short, "-32768", -32768},
      {PresetValueType::Double, "0.600000", 0.6},    {PresetValueType::Double, "1e3", 1000},
      {PresetValueType::Double, "nan", 99},          {PresetValueType::Double, "1e999", 99},
      {PresetValueType::Double, "-2.5xyz", -2.5},    {PresetValueType::Double, ".", 99},
  };
  for (const auto& c : cases) {
    const PresetRecordText text{std::string("$\tX\r\nK\t") + c.value + "\r\n"};
    int32_t l = 99;
    int16_t s = 99;
    double d = 99;
    int found = 0;
    double got = 0;
    if (c.type == PresetValueType::Long) {
      found = ReadPresetValue(text, "K", c.type, &l);
      got = l;
    } else if (c.type == PresetValueType::Short) {
      found = ReadPresetValue(text, "K", c.type, &s);
      got = s;
    } else {
      found = ReadPresetValue(text, "K", c.type, &d);
      got = d;
    }
    EXPECT_EQ(found, 1) << c.value;
    EXPECT_DOUBLE_EQ(got, c.expected) << c.value;
  }
  // A number of more than 511 bytes is no number.
  int32_t l = 99;
  EXPECT_EQ(ReadPresetValue(PresetRecordText{"$\tX\r\nK\t" + std::string(600, '1') + "\r\n"}, "K",
                            PresetValueType::Long, &l),
            1);
  EXPECT_EQ(l, 99);
}

TEST_F(PresetValues, LinesEndWithAnyLineBreakAndKeysMatchExactly) {
  const PresetRecordText text{"$\tName\rA\t1\nB\t2\r\nC\t3\n\rD\t4\r\rXY\t5\r\nE\t6"};
  const struct {
    const char* key;
    const char* value;  // null: not found
  } cases[] = {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}, {"E", "6"}, {"Y", nullptr},
               {"XY", "5"}, {"", nullptr}, {"Name", nullptr}, {"\tName", nullptr}};
  for (const auto& c : cases) {
    std::string value = "untouched";
    EXPECT_EQ(FindPresetValue(text, c.key, &value), c.value ? 1 : 0) << c.key;
    EXPECT_EQ(value, c.value ? c.value : "untouched") << c.key;
  }
  // The search ends at the next record and at a line without a TAB.
  std::string v;
  EXPECT_EQ(FindPresetValue(PresetRecordText{"$\tN\r\n$\tM\r\nA\t1\r\n"}, "A", &v), 0);
  EXPECT_EQ(FindPresetValue(PresetRecordText{"$\tN\r\nnote\r\nA\t1\r\n"}, "A", &v), 0);
  EXPECT_EQ(FindPresetValue(PresetRecordText{""}, "A", &v), 0);
  EXPECT_EQ(FindPresetValue(PresetRecordText{"$"}, "A", &v), 0);
}

TEST_F(PresetValues, TheKeyIndexReadsEveryKeyAsTheKeyAlone) {
  // Repeated keys, keys of two bytes, every line break, a line without a TAB,
  // the next record, an empty value, a last line without its break.
  const char* const records[] = {
      "$\tName\rA\t1\nB\t2\r\nC\t3\n\rD\t4\r\rXY\t5\r\nE\t6",
      "$\tN\r\nA\t1\r\nA\t2\r\nB\t\r\nAB\t3\r\nC\t4",
      "$\tN\r\nA\t1\r\nnote\r\nB\t2\r\n",
      "$\tN\r\nA\t7\r\n$\tM\r\nB\t2\r\nA\t8\r\n",
      "$\tN\r\n\t9\r\n\x01\t5\r\n\xFF\t6\r\n",
      "",
      "$",
  };
  for (const char* bytes : records) {
    const PresetRecordText text{bytes};
    const PresetKeyIndex index(text);
    for (int k = 0; k < 256; ++k) {
      const char key[2] = {static_cast<char>(k), '\0'};
      int32_t alone = -1, indexed = -1;
      char aloneText[8] = "x", indexedText[8] = "x";
      SCOPED_TRACE(std::string(bytes) + " key " + std::to_string(k));
      ASSERT_EQ(index.Read(key[0], PresetValueType::Long, &indexed, sizeof indexed),
                ReadPresetValue(text, key, PresetValueType::Long, &alone));
      EXPECT_EQ(indexed, alone);
      ASSERT_EQ(index.Read(key[0], PresetValueType::CString, indexedText, sizeof indexedText),
                ReadPresetValue(text, key, PresetValueType::CString, &aloneText));
      EXPECT_STREQ(indexedText, aloneText);
    }
  }
  // A field the type cannot fill is left alone, as ReadPresetValue leaves it.
  const PresetRecordText text{"$\tN\r\nA\t5\r\n"};
  int16_t wrong = 3;
  EXPECT_EQ(PresetKeyIndex(text).Read('A', PresetValueType::Long, &wrong, sizeof wrong), 0);
  EXPECT_EQ(wrong, 3);
}

TEST_F(PresetValues, OverlongValuesAreCutToTheFieldAtWholeCharacters) {
  std::string a;
  for (int i = 0; i < 200; ++i) a += "あ";
  const PresetRecordText text{"$\tN\r\nC\t" + a + "\r\nD\t" + a + "\r\n"};
  char buffer[8];
  EXPECT_EQ(FindPresetValue(text, "C", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "ああ");
  char field[32];
  EXPECT_EQ(ReadPresetValue(text, "C", PresetValueType::CString, &field), 1);
  EXPECT_EQ(std::strlen(field), 30u);  // ten whole characters of three bytes
  unsigned char label[256];
  EXPECT_EQ(ReadPresetValue(text, "D", PresetValueType::LengthPrefixed, &label), 1);
  EXPECT_EQ(label[0], 255);  // 85 characters
  unsigned char small[10];
  EXPECT_EQ(ReadPresetValue(text, "D", PresetValueType::LengthPrefixed, &small), 1);
  EXPECT_EQ(small[0], 9);
  // A field whose size does not fit the type is left alone.
  int16_t wrong = 5;
  EXPECT_EQ(ReadPresetValue(PresetRecordText{"$\tN\r\nA\t1\r\n"}, "A", PresetValueType::Long, &wrong), 0);
  EXPECT_EQ(wrong, 5);
}

// A NUL byte in a text value is dropped: the writer refuses it, so the
// record could never be saved again.
TEST_F(PresetValues, NulBytesInTextValuesAreDroppedSoTheRecordSavesAgain) {
  WriteBytes(Head() + Record("Default Setting", 1) + "$\tLast Setting\r\nC\tx\0y\r\nD\tla\0bel\r\n"s);
  FillTestDefaults(record_.get());
  ASSERT_EQ(LoadPreset(record_.get(), -1), 0);
  EXPECT_STREQ(record_->text, "xy");
  EXPECT_EQ(Lp(record_->label), "label");
  EXPECT_EQ(SavePreset(record_.get(), -1), 0);
}

TEST_F(PresetValues, ValuesThatWouldBreakTheFileAreNotWritten) {
  const char* bad[] = {"line\nbreak", "line\rbreak", "a$\tb", "ends with $\t"};
  for (const char* v : bad) {
    PresetRecordText text;
    AppendPresetNameLine(text, "N");
    char field[32];
    std::strcpy(field, v);
    EXPECT_FALSE(AppendPresetValue(text, "C", PresetValueType::CString, &field)) << v;
    EXPECT_TRUE(text.refused);
    EXPECT_EQ(text.bytes, "$\tN\r\n");
  }
  PresetRecordText text;
  int32_t x = 1;
  EXPECT_FALSE(AppendPresetValue(text, "$", PresetValueType::Long, &x));
  EXPECT_FALSE(AppendPresetValue(text, "A", PresetValueType::Double, &x));  // a 4-byte field is no double
  EXPECT_EQ(text.bytes, "");
}

// --- Records of a file

using PresetRecords = StoreTest;

TEST_F(PresetRecords, IndicesNameTheFixedRecordsAndTheUserPresets) {
  WriteBytes(Fixture("current.txt"));
  const struct {
    int16_t index;
    ResultCode result;
    int32_t count;
  } cases[] = {{-2, 0, 1}, {-1, 0, 7}, {0, 0, 10}, {2, 0, 30}, {3, kEndOfFile, 555}, {5, kEndOfFile, 555},
               {-3, kEndOfFile, 555}};
  for (const auto& c : cases) {
    auto r = NewRecord();
    r->count = 555;
    std::strcpy(r->presetName, "kept");
    gTestReaderIndex = 99;
    EXPECT_EQ(LoadPreset(r.get(), c.index), c.result) << c.index;
    EXPECT_EQ(r->count, c.count) << c.index;
    EXPECT_STREQ(r->presetName, "kept");
    EXPECT_EQ(gTestReaderIndex, c.result == 0 ? c.index : 99);
  }
  // A failed load leaves every field as it was.
  auto r = NewRecord();
  FillTestDefaults(r.get());
  auto before = NewRecord();
  std::memcpy(before.get(), r.get(), sizeof(TestRecord));
  EXPECT_EQ(LoadPreset(r.get(), 5), kEndOfFile);
  EXPECT_EQ(std::memcmp(before.get(), r.get(), sizeof(TestRecord)), 0);
  // A reader registered without the index does not get it.
  WriteBytes(Fixture("current.txt"), kTestPresetFileNoIndex);
  auto n = NewRecord(kTestPresetFileNoIndex);
  ASSERT_EQ(LoadPreset(n.get(), -2), 0);
  EXPECT_EQ(gTestReaderIndex, kPresetIndexNotGiven);
}

TEST_F(PresetRecords, MissingKeysKeepTheirFields) {
  WriteBytes(Head() + "$\tDefault Setting\r\n$\tLast Setting\r\nB\t4\r\n");
  FillTestDefaults(record_.get());
  ASSERT_EQ(LoadPreset(record_.get(), -1), 0);
  EXPECT_EQ(record_->small, 4);
  EXPECT_EQ(record_->count, 7);
  EXPECT_STREQ(record_->text, "日本語");
}

TEST_F(PresetRecords, DeleteKeepsTheFixedRecordsAndTheOrderOfTheRest) {
  const std::string file = FileWithPresets(5);
  WriteBytes(file);
  const int16_t indices[] = {0, 2};
  ASSERT_EQ(DeletePresets(record_.get(), indices, 2), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P3", "P4"}));
  const std::string fixed = Head() + Record("Default Setting", 1) + Record("Last Setting", 2);
  EXPECT_EQ(ReadBytes(), fixed + Record("P1", 101) + Record("P3", 103) + Record("P4", 104));
  // Nothing to delete, and the fixed records cannot be deleted.
  const int16_t none[] = {-2, -1, 7};
  ASSERT_EQ(DeletePresets(record_.get(), none, 3), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P3", "P4"}));
}

TEST_F(PresetRecords, MoveGoesAfterALaterTargetAndBeforeAnEarlierOne) {
  const struct {
    int16_t from, to;
    std::vector<std::string> order;
  } cases[] = {
      {2, 0, {"P2", "P0", "P1", "P3"}},
      {0, 2, {"P1", "P2", "P0", "P3"}},
      {0, 3, {"P1", "P2", "P3", "P0"}},
  };
  for (const auto& c : cases) {
    WriteBytes(FileWithPresets(4));
    ASSERT_EQ(MovePreset(record_.get(), c.to, c.from), 0);
    EXPECT_EQ(Names(), c.order) << c.from << " to " << c.to;
    ASSERT_EQ(LoadPreset(record_.get(), c.to), 0);
    EXPECT_EQ(record_->count, 100 + c.from);
  }
  const std::string before = ReadBytes();
  EXPECT_EQ(MovePreset(record_.get(), 4, 0), kEndOfFile);
  EXPECT_EQ(MovePreset(record_.get(), 0, 9), kEndOfFile);
  EXPECT_EQ(MovePreset(record_.get(), 1, 1), 0);
  EXPECT_EQ(ReadBytes(), before);
}

TEST_F(PresetRecords, SavingLastSettingRenamesItAndAMissingRecordIsReported) {
  WriteBytes(FileWithPresets(3));
  FillTestDefaults(record_.get());
  std::strcpy(record_->presetName, "Whatever");
  ASSERT_EQ(SavePreset(record_.get(), -1), 0);
  EXPECT_STREQ(record_->presetName, "Last Setting");
  PresetRecordText text;
  ASSERT_EQ(ReadPresetRecordText(WinPath().c_str(), &text, -1), 0);
  EXPECT_EQ(text.bytes.rfind("$\tLast Setting\r\nA\t7\r\n", 0), 0u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P1", "P2"}));

  // A user preset is replaced under the record's name; a missing one is an error.
  std::strcpy(record_->presetName, "Renamed");
  ASSERT_EQ(SavePreset(record_.get(), 1), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "Renamed", "P2"}));
  const std::string before = ReadBytes();
  EXPECT_EQ(SavePreset(record_.get(), 5), kEndOfFile);
  EXPECT_EQ(ReadBytes(), before);
}

TEST_F(PresetRecords, ListingStopsAt1024AndLeavesTabsOutOfNames) {
  WriteBytes(FileWithPresets(1030));
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 1024u);
  EXPECT_EQ(names.front(), "P0");
  EXPECT_EQ(names.back(), "P1023");
  std::string list;
  int32_t count = 0;
  ASSERT_EQ(CollectPresetNames(WinPath().c_str(), &list, &count), 0);
  EXPECT_EQ(count, 1024);
  EXPECT_EQ(list.back(), '3');  // no trailing TAB

  std::string longName;
  for (int i = 0; i < 120; ++i) longName += "名";  // 360 bytes
  WriteBytes(Head() + Record("Default Setting", 1) + Record("Last Setting", 2) + "$\tMy\tName\r\n" +
             "$\t" + longName + "\r\n" + "$\tat the end");
  const std::vector<std::string> odd = Names();
  ASSERT_EQ(odd.size(), 3u);
  EXPECT_EQ(odd[0], "MyName");
  EXPECT_EQ(odd[1], longName.substr(0, 255));  // 85 whole characters
  EXPECT_EQ(odd[2], "at the end");

  // With neither a record nor a path nothing is listed and the outputs stay.
  char* block = reinterpret_cast<char*>(0x1);
  int32_t c = 77;
  EXPECT_EQ(ListPresetNames(nullptr, nullptr, &block, &c), 0);
  EXPECT_EQ(block, reinterpret_cast<char*>(0x1));
  EXPECT_EQ(c, 77);
  block = nullptr;
  ASSERT_EQ(ListPresetNames(nullptr, WinPath().c_str(), &block, &c), 0);
  EXPECT_EQ(c, 3);
  sSPBlocks->FreeBlock(block);
}

TEST_F(PresetRecords, NamesLoseLineBreaksAndTabsAndUnsafeValuesRefuseTheSave) {
  FillTestDefaults(record_.get());
  ASSERT_EQ(CreatePresetFile(record_.get()), 0);
  std::strcpy(record_->presetName, "My\tNa\r\nme$");
  ASSERT_EQ(AppendPreset(record_.get()), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"MyName$"}));

  const std::string before = ReadBytes();
  const char* unsafe[] = {"two\r\nlines", "a$\tb"};
  for (const char* v : unsafe) {
    std::strcpy(record_->text, v);
    EXPECT_EQ(SavePreset(record_.get(), 0), -1) << v;
    EXPECT_EQ(AppendPreset(record_.get()), -1) << v;
    EXPECT_EQ(ReadBytes(), before) << v;
  }
  // A writer that puts a raw line of its own is held to the same rules.
  std::strcpy(record_->text, "ok");
  for (const char* raw : {"x\ny", "x\ry", "a$\tb"}) {
    gTestRawValue = raw;
    EXPECT_EQ(SavePreset(record_.get(), -1), -1) << raw;
    EXPECT_EQ(ReadBytes(), before) << raw;
  }
  gTestRawValue = "fine";
  EXPECT_EQ(SavePreset(record_.get(), -1), 0);
}

TEST_F(PresetRecords, UnknownFileNamesAreNotDispatched) {
  auto r = NewRecord("VEXA4_PST_Unknown.txt");
  r->count = 3;
  PresetRecordText text{"kept"};
  EXPECT_EQ(FormatPresetRecord(&text, r.get()), 0);
  EXPECT_EQ(text.bytes, "kept");
  ParsePresetRecord(PresetRecordText{"$\tX\r\nA\t9\r\n"}, r.get(), 0);
  EXPECT_EQ(r->count, 3);
  WriteBytes(Fixture("current.txt"), "VEXA4_PST_Unknown.txt");
  EXPECT_EQ(SavePreset(r.get(), -1), -1);
  EXPECT_EQ(CreatePresetFile(r.get()), -1);
  EXPECT_EQ(ReadBytes("VEXA4_PST_Unknown.txt"), Fixture("current.txt"));
  // A name field without its terminator is no file name.
  std::memset(r->presetFileName, 'x', sizeof r->presetFileName);
  EXPECT_EQ(LoadPreset(r.get(), -1), -1);
  EXPECT_EQ(FormatPresetRecord(&text, r.get()), 0);
}

// A path that does not fit is refused ("tLgP"), never cut into another file's name.
TEST_F(PresetRecords, PathsThatDoNotFitAreRefusedNeverCut) {
  const std::string folder = gVexaGlobals->presetFolderPath;
  const std::string fits(kPresetPathCapacity - 1 - folder.size(), 'n');
  char out[kPresetPathCapacity];
  ASSERT_EQ(GetPresetFilePath(fits.c_str(), out, sizeof out), 0);
  EXPECT_EQ(std::string(out), folder + fits);
  std::strcpy(out, "untouched");
  const std::string tooLong = fits + "n";
  EXPECT_EQ(GetPresetFilePath(tooLong.c_str(), out, sizeof out), kResultPathTooLong);
  EXPECT_STREQ(out, "untouched");
  char small[8] = "kept";
  EXPECT_EQ(GetPresetFilePath("a.txt", small, sizeof small), kResultPathTooLong);
  EXPECT_STREQ(small, "kept");

  ASSERT_LT(tooLong.size(), sizeof record_->presetFileName);
  auto r = NewRecord(tooLong.c_str());
  FillTestDefaults(r.get());
  EXPECT_EQ(LoadPreset(r.get(), -1), kResultPathTooLong);
  EXPECT_EQ(SavePreset(r.get(), -1), kResultPathTooLong);
  EXPECT_EQ(AppendPreset(r.get()), kResultPathTooLong);
  EXPECT_EQ(CreatePresetFile(r.get()), -1);
}

TEST_F(PresetRecords, NothingHappensWhilePresetsAreUnavailable) {
  gVexaGlobals->presetsAvailable = 0;
  record_->count = 3;
  EXPECT_EQ(LoadPreset(record_.get(), -1), 0);
  EXPECT_EQ(record_->count, 3);
  EXPECT_EQ(CreatePresetFile(record_.get()), 0);
  EXPECT_FALSE(Exists(kTestPresetFile));
  gVexaGlobals->presetsAvailable = 1;
}

TEST_F(PresetRecords, AFailedLoadAlertsAndLastSettingSurvivesARestart) {
  EXPECT_EQ(LoadPresetOrAlert(-1, record_.get()), kCannotOpen);
  EXPECT_EQ(host_.Play("expect-alert \"Preset File Error!\""), 0);

  FillTestDefaults(record_.get());
  ASSERT_EQ(CreatePresetFile(record_.get()), 0);
  record_->count = 4242;
  ASSERT_EQ(SavePreset(record_.get(), -1), 0);
  ASSERT_EQ(host_.Play("restart"), 0);
  auto r = NewRecord();
  ASSERT_EQ(LoadPresetOrAlert(-1, r.get()), 0);
  EXPECT_EQ(r->count, 4242);
  EXPECT_EQ(host_.Play("expect-no-alert"), 0);
}

// A default file larger than the 327680-byte block is refused: presets are
// unavailable and start-up fails with the missing-files alert. One of exactly
// that size is installed whole.
TEST(PresetDefaults, ADefaultLargerThanItsBlockIsRefusedAtStartUp) {
  // As a script word: the line breaks written as escapes.
  const char kMissingFiles[] =
      "バーコードVEXA4または組版VEXA4に必要なファイルが見つかりません。\\n"
      "インストールが正しくおこなわれていないかファイル名が変更されている可能性があります。\\n"
      "バーコードVEXA4または組版VEXA4のインストールをし直してください。";
  vexatest::TempDir dir;
  for (const size_t size : {size_t{327680}, size_t{327681}}) {
    SCOPED_TRACE(size);
    const std::string plugin = vexatest::CopyPluginFolder(dir.path() + "/plugin" + std::to_string(size));
    const std::string name = "VEXA4_PST_QR.txt";
    std::string bytes;
    {
      std::ifstream in(plugin + "/" + name, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      bytes = s.str();
    }
    const std::string head = "$\tBig\r\nA\t", tail = "\r\n";
    ASSERT_LT(bytes.size() + head.size() + tail.size(), size);
    bytes += head + std::string(size - bytes.size() - head.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(bytes.size(), size);
    std::ofstream(plugin + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    host::Options o;
    o.pluginDir = plugin;
    vexatest::ModuleHost h(o);
    if (size == 327680) {
      ASSERT_EQ(h.Play("start\nexpect-no-alert"), 0);
      std::string local;
      ASSERT_TRUE(VexaWin_ToLocalPath(std::string(gVexaGlobals->presetFolderPath) + name, local));
      std::ifstream in(local, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      EXPECT_EQ(s.str(), bytes);
      EXPECT_TRUE(h.Quit().empty());
    } else {
      EXPECT_EQ(h.Play(std::string("start\nexpect-alert \"") + kMissingFiles + "\"\nexpect-startup \"EPN \""), 0);
    }
  }
}

// --- Failures and damaged files

using PresetSafety = StoreTest;

// Every injected failure of a write, rename or delete leaves the old file or
// the new one, whole; the failed operation reports it and leaves the old one.
TEST_F(PresetSafety, AnInterruptedRewriteLeavesTheOldOrTheNewFileWhole) {
  const std::string five = FileWithPresets(5);
  const struct {
    const char* name;
    std::string old;
    std::function<ResultCode(TestRecord*)> run;
  } operations[] = {
      {"save last setting", five, [](TestRecord* r) { return SavePreset(r, -1); }},
      {"save user preset", five, [](TestRecord* r) { return SavePreset(r, 3); }},
      {"delete", five,
       [](TestRecord* r) {
         const int16_t i[] = {0, 2};
         return DeletePresets(r, i, 2);
       }},
      {"move", five, [](TestRecord* r) { return MovePreset(r, 3, 1); }},
      {"append", five, [](TestRecord* r) { return AppendPreset(r); }},
      {"create over", five, [](TestRecord* r) { return CreatePresetFile(r); }},
      {"convert older file", Fixture("older-bom.txt"), [](TestRecord* r) { return SavePreset(r, 0); }},
  };
  using Inject = void (*)(int);
  const struct {
    const char* name;
    Inject arm;
  } faults[] = {{"write", VexaWin_FailWriteAt}, {"rename", VexaWin_FailRenameAt}, {"delete", VexaWin_FailDeleteAt}};

  for (const auto& op : operations) {
    FillTestDefaults(record_.get());
    std::strcpy(record_->presetName, "New");
    WriteBytes(op.old);
    ASSERT_EQ(op.run(record_.get()), 0) << op.name;
    const std::string fresh = ReadBytes();
    ASSERT_NE(fresh, op.old) << op.name;
    for (const auto& fault : faults) {
      int failures = 0;
      for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(std::string(op.name) + ", " + fault.name + " " + std::to_string(n));
        WriteBytes(op.old);
        std::filesystem::remove(LocalPath(std::string(kTestPresetFile) + "Tm"));
        fault.arm(n);
        const ResultCode r = op.run(record_.get());
        fault.arm(0);
        RecoverInterruptedRewrite(WinPath().c_str());  // what the next access does
        const std::string now = ReadBytes();
        if (r != 0) {
          ++failures;
          EXPECT_EQ(now, op.old);
        } else {
          EXPECT_EQ(now, fresh);
        }
        EXPECT_FALSE(Exists(std::string(kTestPresetFile) + "Nw"));
      }
      if (std::string(fault.name) == "write") {
        EXPECT_GT(failures, 0) << op.name;
      }
    }
  }
}

TEST_F(PresetSafety, ACopyLeftByACrashIsPutBackBeforeAnythingReadsOrWrites) {
  const std::string good = Fixture("current.txt");
  const std::string tm = std::string(kTestPresetFile) + "Tm";
  const std::string nw = std::string(kTestPresetFile) + "Nw";
  const struct {
    const char* name;
    const char* original;  // null: missing
  } cases[] = {{"missing", nullptr}, {"cut in the banner", "<PGZ v4 Produced by TOR"}, {"empty", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(LocalPath());
    if (c.original) WriteBytes(c.original);
    WriteBytes(good, tm);
    auto r = NewRecord();
    ASSERT_EQ(LoadPreset(r.get(), -1), 0);
    ExpectFixtureLastSetting(*r);
    EXPECT_EQ(ReadBytes(), good);
    EXPECT_FALSE(Exists(tm));
  }
  // A copy identical to the file (a copy-back whose delete failed) goes with
  // the next access; a damaged copy and a half-written new file with the next write.
  WriteBytes(good);
  WriteBytes(good, tm);
  EXPECT_EQ(Names().size(), 3u);
  EXPECT_FALSE(Exists(tm));
  FillTestDefaults(record_.get());
  std::strcpy(record_->presetName, "Eight");
  WriteBytes("<PGZ v4", tm);
  WriteBytes("<PGZ v4", nw);
  ASSERT_EQ(SavePreset(record_.get(), 2), 0);
  EXPECT_FALSE(Exists(tm));
  EXPECT_FALSE(Exists(nw));
  EXPECT_EQ(Names(), (std::vector<std::string>{"プリセット一", "P1", "Eight"}));
}

// A valid file beside a whole copy that differs from it is what a swap leaves
// whose copy could not be deleted (or a crash between the swap and the
// delete): the file is the newer one. Every access then uses the file and
// removes the copy; no write is refused because of it.
TEST_F(PresetSafety, ACopyBesideAValidFileNeverBlocksItsWrites) {
  const std::string tm = std::string(kTestPresetFile) + "Tm";
  const std::string stale = FileWithPresets(1);
  const struct {
    const char* name;
    std::function<ResultCode(TestRecord*)> run;
    std::vector<std::string> names;
  } operations[] = {
      {"load", [](TestRecord* r) { return LoadPreset(r, -1); }, {"P0", "P1", "P2"}},
      {"save last setting", [](TestRecord* r) { return SavePreset(r, -1); }, {"P0", "P1", "P2"}},
      {"save user preset", [](TestRecord* r) { return SavePreset(r, 1); }, {"P0", "New", "P2"}},
      {"append", [](TestRecord* r) { return AppendPreset(r); }, {"P0", "P1", "P2", "New"}},
      {"delete",
       [](TestRecord* r) {
         const int16_t i[] = {0};
         return DeletePresets(r, i, 1);
       },
       {"P1", "P2"}},
      {"move", [](TestRecord* r) { return MovePreset(r, 0, 2); }, {"P2", "P0", "P1"}},
      {"create", [](TestRecord* r) { return CreatePresetFile(r); }, {}},
  };
  for (const auto& op : operations) {
    SCOPED_TRACE(op.name);
    WriteBytes(FileWithPresets(3));
    WriteBytes(stale, tm);
    FillTestDefaults(record_.get());
    std::strcpy(record_->presetName, "New");
    EXPECT_EQ(op.run(record_.get()), 0);
    EXPECT_FALSE(Exists(tm));
    EXPECT_EQ(Names(), op.names);
  }
  // The record the file holds is the one read, not the copy's.
  WriteBytes(FileWithPresets(3));
  WriteBytes(stale, tm);
  auto r = NewRecord();
  ASSERT_EQ(LoadPreset(r.get(), 2), 0);
  EXPECT_EQ(r->count, 102);
  // A copy beside a missing file is still the one put back.
  std::filesystem::remove(LocalPath());
  WriteBytes(stale, tm);
  EXPECT_EQ(CreatePresetFile(record_.get()), -1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"P0"}));
  EXPECT_FALSE(Exists(tm));
}

// The presets exist only in "Tm" (a rewrite stopped between its renames) and
// putting them back fails at some step: the rename, the copy that stands in
// for it, the deletes. Neither the start-up load nor the "Last Setting" save
// may then replace or delete them; the next access that succeeds has them all.
TEST_F(PresetSafety, APutBackThatFailsNeverCostsTheUserTheirPresets) {
  const std::string tm = std::string(kTestPresetFile) + "Tm";
  const std::string nw = std::string(kTestPresetFile) + "Nw";
  const std::vector<std::string> users = {"P0", "P1", "P2", "P3", "P4"};
  const char* originals[] = {nullptr, "<PGZ v4 Produced by TOR"};  // missing, cut in the banner
  for (const char* original : originals) {
    for (int rename = 0; rename <= 3; ++rename) {
      for (int write = 0; write <= 3; ++write) {
        for (int remove = 0; remove <= 2; ++remove) {
          SCOPED_TRACE(std::string(original ? "cut" : "missing") + ", rename " + std::to_string(rename) +
                       ", write " + std::to_string(write) + ", delete " + std::to_string(remove));
          for (const std::string& name : {std::string(kTestPresetFile), tm, nw})
            std::filesystem::remove(LocalPath(name));
          if (original) WriteBytes(original);
          WriteBytes(FileWithPresets(5), tm);
          VexaWin_FailRenameAt(rename);
          VexaWin_FailWriteAt(write);
          VexaWin_FailDeleteAt(remove);
          auto r = NewRecord();
          LoadLastSettingOrDefaults(r.get(), FillTestDefaults);
          SavePreset(r.get(), -1);
          VexaWin_FailRenameAt(0);
          VexaWin_FailWriteAt(0);
          VexaWin_FailDeleteAt(0);
          ASSERT_EQ(Names(), users);
          for (int16_t i = 0; i < 5; ++i) {
            ASSERT_EQ(LoadPreset(r.get(), i), 0);
            EXPECT_EQ(r->count, 100 + i);
          }
          EXPECT_FALSE(Exists(tm));
        }
      }
    }
  }
}

// Start-up copies a default only over a missing file or one with a wrong
// banner, and as every write does: a file that cannot be read, and one whose
// good copy still waits under "Tm", stay; a copy cut short is never left
// behind looking like the default.
TEST_F(PresetSafety, StartUpInstallsDefaultsOnlyWhereNothingIsLost) {
  char plugin[kPresetPathCapacity];
  ASSERT_EQ(GetPluginFolderPath(plugin, sizeof plugin), 0);
  auto install = [&] { return InstallDefaultPresetFiles(plugin, gVexaGlobals->presetFolderPath); };
  auto defaultOf = [](const std::string& name) {
    std::ifstream in(std::string(VEXA_BIN_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string upca = "VEXA4_PST_UPCA.txt", qr = "VEXA4_PST_QR.txt";

  // A folder in the file's place cannot be read: it stays, the later files are installed.
  std::filesystem::remove(LocalPath(upca));
  std::filesystem::create_directory(LocalPath(upca));
  std::filesystem::remove(LocalPath(qr));
  EXPECT_EQ(install(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(LocalPath(upca)));
  EXPECT_EQ(ReadBytes(qr), defaultOf(qr));
  std::filesystem::remove_all(LocalPath(upca));

  // The user's presets under "Tm" while putting them back fails: no default
  // takes the file's place, and the next access puts them back.
  const std::string mine = Head(upca) + Record("Default Setting", 1) + Record("Last Setting", 2) + Record("Mine", 3);
  WriteBytes(mine, upca + "Tm");
  VexaWin_FailRenameAt(1);
  VexaWin_FailWriteAt(1);
  EXPECT_EQ(install(), 0);
  VexaWin_FailRenameAt(0);
  VexaWin_FailWriteAt(0);
  EXPECT_FALSE(Exists(upca));
  EXPECT_EQ(ReadBytes(upca + "Tm"), mine);
  std::string names;
  int32_t count = 0;
  ASSERT_EQ(CollectPresetNames(WinPath(upca).c_str(), &names, &count), 0);
  EXPECT_EQ(names, "Mine");
  EXPECT_EQ(ReadBytes(upca), mine);

  // A wrong banner is replaced; a write that fails leaves the old bytes.
  const std::string damaged = "<PGZ v4 Produced by TOR";
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    WriteBytes(damaged, upca);
    VexaWin_FailWriteAt(n);
    const ResultCode r = install();
    VexaWin_FailWriteAt(0);
    EXPECT_EQ(ReadBytes(upca), r == 0 ? defaultOf(upca) : damaged);
    EXPECT_FALSE(Exists(upca + "Nw"));
    if (n == 1) {
      EXPECT_EQ(r, -1);
    }
  }
}

TEST_F(PresetSafety, AFailedLoadNeverCostsTheUserTheirPresets) {
  const std::string good = Fixture("current.txt");
  std::string wrongBanner = good;
  wrongBanner[10] = 'X';
  const std::string defaultOnly = good.substr(0, good.find("$\tLast Setting"));
  const std::string created = Fixture("created.txt");
  enum Before { kFile, kNoFile, kFolder };
  const struct {
    const char* name;
    Before before;
    std::string bytes;
    ResultCode loaded;
    std::string after;  // the file afterwards
  } cases[] = {
      {"valid", kFile, good, 0, good},
      {"missing", kNoFile, "", kCannotOpen, created},
      {"wrong banner", kFile, wrongBanner, -1, created},
      {"banner only", kFile, Head(), kEndOfFile, created},
      {"no last setting", kFile, defaultOnly, kEndOfFile, defaultOnly + created.substr(created.find("$\tLast"))},
      {"a folder in its place", kFolder, "", kCannotOpen, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(LocalPath());
    if (c.before == kFolder) std::filesystem::create_directory(LocalPath());
    if (c.before == kFile) {
      WriteBytes(c.bytes);
      auto probe = NewRecord();
      EXPECT_EQ(LoadPreset(probe.get(), -1), c.loaded);
      EXPECT_EQ(ReadBytes(), c.bytes);  // a refused load changes nothing
    }
    auto r = NewRecord();
    r->count = 1234;
    EXPECT_EQ(LoadLastSettingOrDefaults(r.get(), FillTestDefaults), c.loaded);
    if (c.before == kFolder) {
      EXPECT_TRUE(std::filesystem::is_directory(LocalPath()));
    } else {
      EXPECT_EQ(ReadBytes(), c.after);
    }
    EXPECT_EQ(r->count, 7);  // loaded, or the built-in value (the fixture holds the same)
    EXPECT_STREQ(r->presetFileName, kTestPresetFile);
    EXPECT_STREQ(r->presetName, "Last Setting");
  }
  std::filesystem::remove_all(LocalPath());
}

TEST_F(PresetSafety, DamagedFilesGiveTheirResultCodeAndNeverOverrunAField) {
  const std::string fixed = Head() + "$\tDefault Setting\r\n";
  std::string garbage;
  for (int i = 0; i < 400; ++i) garbage.push_back(static_cast<char>((i * 97 + 13) & 0xFF));
  std::string banner60 = Head().substr(0, 60);
  std::string oneByte = Fixture("current.txt");
  oneByte[30] ^= 1;
  std::string longText;
  for (int i = 0; i < 5000; ++i) longText += "あ";
  std::string longKana;
  for (int i = 0; i < 100000; ++i) longKana += "ア";
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    const char* name;
    std::string bytes;
    ResultCode loaded;  // LoadPreset(-1)
    int32_t count;      // the record's count afterwards (from 5)
    int names;          // names listed, -1: the listing fails
  } cases[] = {
      {"empty", "", -1, 5, -1},
      {"two bytes", "<P", -1, 5, -1},
      {"sixty banner bytes", banner60, -1, 5, -1},
      {"one banner byte changed", oneByte, -1, 5, -1},
      {"binary garbage", garbage, -1, 5, -1},
      {"byte-order mark only", "\xEF\xBB\xBF", -1, 5, -1},
      {"banner only", Head(), kEndOfFile, 5, 0},
      {"record cut in a value", fixed + "$\tLast Setting\r\nA\t12", 0, 12, 0},
      {"record cut in its name", fixed + "$\tLast Set", 0, 5, 0},
      {"marker only", fixed + "$\t", 0, 5, 0},
      {"name line only", fixed + "$\tLast Setting\r\n$\tP0", 0, 5, 1},
      {"NUL bytes", fixed + "$\tLast Setting\r\nA\t3\0" "9\r\nC\tx\0y\r\n$\tP\0Q\r\n"s, 0, 3, 1},
      {"dollar before the marker", fixed + "$\tLast Setting\r\nA\t6$$\tP1\r\nA\t1", 0, 6, 1},
      {"overlong values", fixed + "$\tLast Setting\r\nA\t99999999999\r\nC\t" + longText + "\r\nD\t" + longText +
           "\r\nG\t" + longKana + "\r\n", 0, 5, 0},
      // A byte-order mark counts only as the file's first three bytes.
      {"byte-order mark twice", bom + bom + Fixture("current.txt"), -1, 5, -1},
      {"byte-order mark after a line end", "\r\n" + bom + Fixture("current.txt"), -1, 5, -1},
      {"byte-order mark inside the banner", Head().substr(0, 20) + bom + Head().substr(20) + Record("D", 1), -1, 5,
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.bytes);
    auto r = NewRecord();
    r->count = 5;
    EXPECT_EQ(LoadPreset(r.get(), -1), c.loaded);
    EXPECT_EQ(r->count, c.count);
    EXPECT_LT(std::strlen(r->text), sizeof r->text);
    EXPECT_LT(std::strlen(r->sjis), sizeof r->sjis);
    std::string list;
    int32_t count = -1;
    const ResultCode listed = CollectPresetNames(WinPath().c_str(), &list, &count);
    if (c.names < 0) {
      EXPECT_EQ(listed, -1);
    } else {
      EXPECT_EQ(listed, 0);
      EXPECT_EQ(count, c.names);
    }
    // Writes refuse a damaged banner and leave the bytes alone.
    if (c.loaded == -1) {
      const int16_t i[] = {0};
      EXPECT_EQ(DeletePresets(r.get(), i, 1), -1);
      EXPECT_EQ(SavePreset(r.get(), -1), -1);
      EXPECT_EQ(AppendPreset(r.get()), -1);
      EXPECT_EQ(ReadBytes(), c.bytes);
    }
  }
  // The overlong texts were cut to their fields at whole characters.
  WriteBytes(cases[13].bytes);
  ASSERT_EQ(LoadPreset(record_.get(), -1), 0);
  EXPECT_EQ(std::strlen(record_->text), 30u);
  EXPECT_EQ(record_->label[0], 255);
  EXPECT_EQ(std::strlen(record_->sjis), 65536u);
}

}  // namespace
