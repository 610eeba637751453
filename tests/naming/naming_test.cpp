// Output file names of the batch run, the serial-number table and the digit
// arithmetic behind it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "core/BatchInfo.h"
#include "core/FileNaming.h"
#include "core/VexaGlobals.h"
#include "sdk/SuitePointers.h"
#include "vexawin_control.h"

namespace {

constexpr ResultCode kPathTooLong = FourCC("tLgP");
constexpr ResultCode kSameFile = FourCC("spSt");

class Naming : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host_.Play("start"), 0); }
  void TearDown() override {
    if (info_.templatePath) sAIFilePath->Dispose(info_.templatePath);
    if (info_.outputPath) sAIFilePath->Dispose(info_.outputPath);
    EXPECT_TRUE(host_.Quit().empty());
  }
  // A run of records 1 to 120 numbered from 1: the last number is 120.
  void UseTemplate(const std::string& name, int16_t mode, int16_t digitCount = 1) {
    if (info_.templatePath) sAIFilePath->Dispose(info_.templatePath);
    info_.templatePath = nullptr;
    ASSERT_EQ(sAIFilePath->NewFromUtf8(("C:\\work\\" + name).c_str(), &info_.templatePath), 0);
    info_.startRecord = 1;
    info_.endRecord = 120;
    info_.pageCount = 3;
    info_.startNumber = 1;
    info_.namingMode = mode;
    info_.digitCount = digitCount;
  }
  std::string Output() {
    char buffer[1024] = "";
    if (info_.outputPath == nullptr) return "<none>";
    EXPECT_EQ(sAIFilePath->GetFullPathUtf8(info_.outputPath, buffer, sizeof buffer), 0);
    return buffer;
  }
  std::string LocalFile(const std::string& name) {
    std::string local;
    EXPECT_TRUE(VexaWin_ToLocalPath("C:\\" + name, local));
    return local;
  }
  std::string ReadLocal(const std::string& name) {
    std::ifstream in(LocalFile(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  vexatest::ModuleHost host_;
  BatchInfo info_{};
};

TEST_F(Naming, TheFourModesNameTheOutputFile) {
  const struct {
    const char* templ;
    int16_t mode;
    int16_t digitCount;
    unsigned n;
    const char* expected;
    int16_t digitCountAfter;
  } cases[] = {
      {"card.ai", kNumberBeforeName, 1, 7, "#007card.ai", 1},
      {"card.ai", kNumberAfterName, 1, 7, "card#007.ai", 1},
      {"card.ai", kNumberBeforeName, 2, 7, "#007card.ai", 3},
      {"card.ai", kNumberBeforeName, 5, 7, "#00007card.ai", 5},
      {"card", kNumberAfterName, 1, 7, "card#007", 1},
      {"card.v2.ai", kNumberAfterName, 1, 7, "card.v2#007.ai", 1},
      {"card.ai", kNumberAfterName, 1, 1234, "card1234.ai", 1},
      // As many digits as the width: still the field with its "#".
      {"card.ai", kNumberAfterName, 1, 120, "card#120.ai", 1},
      {"card.ai", kNumberBeforeName, 4, 1000, "#1000card.ai", 4},
      {"card.ai", kNumberBeforeName, 4, 10000, "10000card.ai", 4},
      {"page001.ai", kReplaceDigits, 1, 7, "page007.ai", 1},
      {"2018_p01.ai", kReplaceDigits, 1, 7, "0000_p07.ai", 1},
      {"abc.ai", kReplaceDigits, 1, 7, "7abc.ai", 1},
      {"p9.ai", kReplaceDigits, 1, 12, "1p2.ai", 1},
      {"page[NNN].ai", kReplacePlaceholder, 1, 7, "page007.ai", 1},
      {"[]a", kReplacePlaceholder, 1, 7, "7a", 1},
      {"abc.ai", kReplacePlaceholder, 1, 7, "7abc.ai", 1},
      {"x[NNN", kReplacePlaceholder, 1, 7, "007x[NNN", 1},
      {"a[x]b[nn].ai", kReplacePlaceholder, 1, 7, "a[x]b07.ai", 1},
  };
  for (const auto& c : cases) {
    UseTemplate(c.templ, c.mode, c.digitCount);
    ASSERT_EQ(ComposeNumberedFileName(&info_, c.n), 0) << c.templ;
    EXPECT_EQ(Output(), std::string("C:\\work\\") + c.expected) << c.templ << " mode " << c.mode;
    EXPECT_EQ(info_.digitCount, c.digitCountAfter) << c.templ;
  }
}

TEST_F(Naming, ASerialRunCountsPagesFromTheStartNumber) {
  std::strcpy(gVexaGlobals->activeAssignTagKey, "QLT_kwdrp_Assign_S");
  UseTemplate("card.ai", kNumberBeforeName);
  info_.startNumber = 1;
  info_.pageCount = 1000;
  ASSERT_EQ(ComposeNumberedFileName(&info_, 7), 0);
  EXPECT_EQ(Output(), "C:\\work\\#0007card.ai");
  gVexaGlobals->activeAssignTagKey[0] = '\0';
}

TEST_F(Naming, ANameNeverEqualsTheTemplateAndNeverOverflows) {
  UseTemplate("page001.ai", kReplaceDigits);
  ASSERT_EQ(ComposeNumberedFileName(&info_, 2), 0);
  const std::string before = Output();
  EXPECT_EQ(ComposeNumberedFileName(&info_, 1), kSameFile);
  EXPECT_EQ(Output(), before);
  EXPECT_TRUE(IsSameWindowsPath("C:\\Work\\Card.ai", "c:/work/card.AI. "));
  EXPECT_FALSE(IsSameWindowsPath("C:\\work\\card.ai", "C:\\work\\card.aj"));

  // An extension and a field that leave no room for one byte of the name.
  UseTemplate("ab." + std::string(294, 'x'), kNumberBeforeName);
  EXPECT_EQ(ComposeNumberedFileName(&info_, 7), kPathTooLong);
  EXPECT_EQ(Output(), before);
  // Names this long fit no folder: the name alone is made, the path refused.
  std::string name;
  UseTemplate("abcdefghij." + std::string(286, 'x'), kNumberBeforeName, 10);
  ASSERT_EQ(ComposeNumberedName("abcdefghij." + std::string(286, 'x'), &info_, 7, &name), 0);
  EXPECT_EQ(name, "#0000000007a." + std::string(286, 'x'));
  EXPECT_EQ(ComposeNumberedFileName(&info_, 7), kPathTooLong);
  EXPECT_EQ(Output(), before);
  UseTemplate(std::string(298, 'x'), kNumberBeforeName);  // longer than a template name may be
  EXPECT_EQ(ComposeNumberedFileName(&info_, 7), kPathTooLong);

  // A long name is cut back to a whole character so that the field fits.
  std::string base;
  for (int i = 0; i < 98; ++i) base += "名";  // 294 bytes
  UseTemplate(base + ".ai", kNumberAfterName);
  ASSERT_EQ(ComposeNumberedName(base + ".ai", &info_, 7, &name), 0);
  EXPECT_EQ(name, base.substr(0, 291) + "#007.ai");
  EXPECT_EQ(ComposeNumberedFileName(&info_, 7), kPathTooLong);
}

TEST_F(Naming, AFolderTooDeepForTheWholePathIsRefused) {
  // "C:\\work\\" + folder + "\\#007card.ai": 20 bytes beside the folder.
  std::string kanji;
  for (int i = 0; i < 93; ++i) kanji += "名";  // 279 bytes, 93 units
  const struct {
    std::string folder;
    ResultCode result;
  } cases[] = {
      {std::string(279, 'd'), 0},             // 299 bytes and units
      {std::string(280, 'd'), kPathTooLong},  // 300 units: the page's copy cannot take them
      {kanji + "d", 0},                       // 300 bytes, 114 units
      {kanji + "dd", kPathTooLong},           // 301 bytes
      {std::string(1900, 'd'), kPathTooLong},
  };
  for (const auto& c : cases) {
    UseTemplate("card.ai", kReplaceDigits);
    ASSERT_EQ(ComposeNumberedFileName(&info_, 7), 0);
    const std::string before = Output();
    UseTemplate(c.folder + "\\card.ai", kNumberBeforeName);
    EXPECT_EQ(ComposeNumberedFileName(&info_, 7), c.result) << c.folder.size();
    EXPECT_EQ(Output(), c.result == 0 ? "C:\\work\\" + c.folder + "\\#007card.ai" : before) << c.folder.size();
  }
}

TEST_F(Naming, AHostFailureKeepsTheOutputPath) {
  UseTemplate("card.ai", kNumberBeforeName);
  host::FaultSpec fault;
  std::string error;
  ASSERT_TRUE(host::ParseFaultSpec("FilePath.Join@#007card.ai", &fault, &error)) << error;
  host_.host().AddFault(fault);
  EXPECT_EQ(ComposeNumberedFileName(&info_, 7), kInjectedErr);
  EXPECT_EQ(Output(), "<none>");
  // The whole path, read back to measure it.
  const std::string next = "FilePath.GetFullPathUtf8:" +
                           std::to_string(host_.host().CallCount("FilePath.GetFullPathUtf8") + 1);
  ASSERT_TRUE(host::ParseFaultSpec(next, &fault, &error)) << error;
  host_.host().AddFault(fault);
  EXPECT_EQ(ComposeNumberedFileName(&info_, 7), kInjectedErr);
  EXPECT_EQ(Output(), "<none>");
}

TEST(DigitStrings, AddKeepsTheValuesWidthAndItsOtherCharacters) {
  const struct {
    const char* value;
    const char* step;
    const char* expected;
  } cases[] = {
      {"No.0099", "0001", "No.0100"},
      {"9999", "1", "10000"},
      {"1234567890123", "99999999", "1234667890122"},
      {"No.5", "000000001", "No.6"},
      {"0000099", "000000001", "0000100"},
      {"AB-0099", "1", "AB-0100"},
      {"AB-9999", "1", "1AB-0000"},
      {"490123456789&12", "1", "490123456789&13"},
      {"007", "+10", "017"},
      {"007", "0010", "017"},
      {"99999999", "1", "100000000"},
      {"0", "0", "0"},
      // An escape's own digits are no part of the number, in the value or the step.
      {"<DC1>999", "1", "1<DC1>000"},
      {"<DC4>9", "1", "1<DC4>0"},
      {"<IS1>0099", "1", "<IS1>0100"},
      {"<8140>01", "1", "<8140>02"},
      {"<;v2>07", "1", "<;v2>08"},
      {"007", "<DC1>1", "008"},
      // No token by that name: its digits are typed ones.
      {"<DC5>9", "1", "<DC6>0"},
  };
  for (const auto& c : cases) {
    char value[64];
    std::strcpy(value, c.value);
    EXPECT_EQ(AddDigitStrings(value, c.step, sizeof value), 0) << c.value;
    EXPECT_STREQ(value, c.expected) << c.value << " + " << c.step;
  }
  char value[4] = "abc";
  EXPECT_EQ(AddDigitStrings(value, "1", sizeof value), -1);
  EXPECT_STREQ(value, "abc");
  std::strcpy(value, "12");
  EXPECT_EQ(AddDigitStrings(value, "x", sizeof value), -1);
  char token[8] = "x<DC1>";
  EXPECT_EQ(AddDigitStrings(token, "1", sizeof token), -1);
  EXPECT_STREQ(token, "x<DC1>");
  std::strcpy(value, "999");
  EXPECT_EQ(AddDigitStrings(value, "1", sizeof value), FourCC("!oVf"));
  EXPECT_STREQ(value, "999");
}

// Sums of long random values against Python's integers
// (fixtures/make_digit_sums.py wrote the file).
TEST(DigitStrings, RandomSumsAgreeWithBigIntegerArithmetic) {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/tests/naming/fixtures/digit_sums.txt");
  ASSERT_TRUE(in) << "fixture missing";
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    ASSERT_NE(b, std::string::npos) << line;
    std::string value = line.substr(0, a);
    const std::string step = line.substr(a + 1, b - a - 1), expected = line.substr(b + 1);
    value.resize(expected.size() + 1, '\0');
    char* buffer = value.data();
    // One byte short of the sum's room is refused and changes nothing.
    const std::string before = buffer;
    EXPECT_EQ(AddDigitStrings(buffer, step.c_str(), expected.size()), FourCC("!oVf")) << line;
    EXPECT_EQ(before, buffer);
    EXPECT_EQ(AddDigitStrings(buffer, step.c_str(), expected.size() + 1), 0) << line;
    EXPECT_STREQ(buffer, expected.c_str()) << line;
    ++rows;
  }
  EXPECT_GT(rows, 0);
}

using SerialTable = Naming;

TEST_F(SerialTable, WritesRowsWithoutProgressForSmallTables) {
  char a[32] = "No.0099", b[32] = "A9";
  char* values[] = {a, b};
  const char* steps[] = {"0001", "1"};
  ASSERT_EQ(WriteSerialTable(values, steps, 2, 10, "C:\\table.txt", sizeof a), 0);
  // A second column that outgrows its digits puts the new digit in front.
  EXPECT_EQ(ReadLocal("table.txt"),
            "No.0099\tA9\r\nNo.0100\t1A0\r\nNo.0101\t1A1\r\nNo.0102\t1A2\r\nNo.0103\t1A3\r\n"
            "No.0104\t1A4\r\nNo.0105\t1A5\r\nNo.0106\t1A6\r\nNo.0107\t1A7\r\nNo.0108\t1A8");
  EXPECT_FALSE(host_.TranscriptHas("progress"));

  // A value without digits ends the table after the rows already written.
  char c[32] = "abc";
  char* bad[] = {c};
  const char* one[] = {"1"};
  EXPECT_EQ(WriteSerialTable(bad, one, 1, 3, "C:\\bad.txt", sizeof c), -1);
  EXPECT_EQ(ReadLocal("bad.txt"), "abc\r\n");
  EXPECT_EQ(WriteSerialTable(bad, one, 1, 3, "C:\\no folder\\t.txt", sizeof c), FourCC("!oPn"));

  // The merge takes quotes for quoting: a value with one goes enclosed, its
  // quotes doubled, and reads back as it was.
  char q[32] = "say \"1\"", r[32] = "\"";
  char* quoted[] = {q, r};
  const char* plain[] = {"1", "1"};
  EXPECT_EQ(WriteSerialTable(quoted, plain, 2, 2, "C:\\quoted.txt", sizeof q), -1);
  EXPECT_EQ(ReadLocal("quoted.txt"), "\"say \"\"1\"\"\"\t\"\"\"\"\r\n");
}

TEST(SerialTableColumns, ValuesHaveRoomForTheStepAndEveryColumnNeedsDigitsForMoreThanOneRow) {
  const std::vector<std::string> starts = {"No.0099", "<DC1>12"}, steps = {"0001", "x5"};
  const SerialTableColumns columns(starts, steps);
  // The longest start and its step's digits, and a carry per decade of rows.
  EXPECT_EQ(columns.capacity, 7u + 4u + 16u);
  ASSERT_EQ(columns.values.size(), 2u);
  EXPECT_STREQ(columns.values[1], "<DC1>12");
  EXPECT_STREQ(columns.stepTexts[1], "x5");
  EXPECT_EQ(columns.Rows(5), 5);
  EXPECT_EQ(columns.Rows(0), 1);
  // A start whose only digits are in its escape, or a step without digits,
  // gives one row.
  EXPECT_EQ(SerialTableColumns({"No.0099", "<DC1>"}, {"1", "1"}).Rows(5), 1);
  EXPECT_EQ(SerialTableColumns({"No.0099", "12"}, {"1", "x"}).Rows(5), 1);
}

TEST_F(SerialTable, LargeTablesShowProgressAndStopWhenCancelled) {
  char a[32] = "1";
  char* values[] = {a};
  const char* steps[] = {"1"};
  ASSERT_EQ(WriteSerialTable(values, steps, 1, 2000, "C:\\big.txt", sizeof a), 0);
  const std::string all = ReadLocal("big.txt");
  EXPECT_EQ(all.substr(0, 9), "1\r\n2\r\n3\r\n");
  EXPECT_EQ(all.substr(all.size() - 6), "\r\n2000");
  EXPECT_TRUE(host_.TranscriptHas("progress: \"処理中...［組版VEXA4］\""));
  EXPECT_TRUE(host_.TranscriptHas("progress closed"));

  ASSERT_EQ(host_.Play("cancel-progress-at 5"), 0);
  std::strcpy(a, "1");
  EXPECT_EQ(WriteSerialTable(values, steps, 1, 2000, "C:\\big.txt", sizeof a), FourCC("STOP"));
  EXPECT_EQ(ReadLocal("big.txt"), "1\r\n2\r\n3\r\n4\r\n5\r\n");
  EXPECT_TRUE(host_.TranscriptHas("progress cancelled at check 5"));
}

}  // namespace
