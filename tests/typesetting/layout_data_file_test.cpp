// Layout mode's data file: choosing it, the recent list, a recent file that
// has gone, and moving through the records. The record preview comes from a
// small stand-in reader (a line a record, tab-separated fields) put into the
// mode's preview hook; the real reader is the data-file unit's (its own test
// runs it through the panel).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FitFixture.h"
#include "core/DialogHelpers.h"
#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"
#include "plugin/VEXA4Plugin.h"
#include "sdk/SuitePointers.h"
#include "typesetting/KumihanViewController.h"
#include "typesetting/LayoutCtrlr.h"
#include "vexawin_control.h"

namespace fittest {
namespace {

std::vector<std::string> Split(const std::string& s, char at) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, at)) parts.push_back(part);
  if (!s.empty() && s.back() == at) parts.push_back("");
  return parts;
}

// Lines are records; a file ending with a line end has an empty last one.
ResultCode StandInPreview(const RecordPreviewRequest& q, char** rows, int32_t* count) {
  std::string local;
  if (!VexaWin_ToLocalPath(q.path, local)) return kResultCannotOpen;
  std::ifstream in(local, std::ios::binary);
  if (!in) {
    *q.record = 1;
    return kResultCannotOpen;
  }
  std::stringstream all;
  all << in.rdbuf();
  const std::vector<std::string> lines = Split(all.str(), '\n');
  const int32_t last = static_cast<int32_t>(lines.size());
  int32_t r = *q.record;
  if (r < 1 || r > last) {
    if (!*q.clampToLast) {
      *q.record = last + 1;
      *q.clampToLast = 1;
      return kResultEndOfFile;
    }
    r = last;
  } else {
    *q.clampToLast = 0;
  }
  *q.record = r;
  const std::vector<std::string> fields = Split(lines[static_cast<size_t>(r - 1)], q.delimiter == 1 ? ',' : '\t');
  const size_t n = fields.empty() ? 1 : fields.size();
  void* block = nullptr;
  if (sSPBlocks->AllocateBlock(n * kFieldRowBytes, "dataFieldBuff", &block) != kNoErr) return kOutOfMemoryErr;
  char* out = static_cast<char*>(block);
  for (size_t i = 0; i < n; ++i)
    std::snprintf(out + i * kFieldRowBytes, kFieldRowBytes, "%zu: %s", i + 1, fields.empty() ? "" : fields[i].c_str());
  *rows = out;
  *count = static_cast<int32_t>(n);
  return 0;
}

class LayoutDataFile : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    gLayoutHooks.readPreview = StandInPreview;
  }
  void TearDown() override {
    FitTest::TearDown();
    gLayoutHooks.readPreview = ReadLayoutRecordPreview;
  }
  static LayoutCtrlr* Ctrlr() { return static_cast<LayoutCtrlr*>(gVexaPlugin->kumihanCtrlr); }
  static std::vector<std::string> Recent() { return Ctrlr()->recentFiles.Entries(); }
  std::string Text(int id) {
    char text[700];
    GetWindowTextUtf8(Ctrlr()->view->GetDlgItem(id), text, sizeof text);
    return text;
  }
  bool Enabled(int id) { return Ctrlr()->view->GetDlgItem(id)->IsWindowEnabled() != 0; }
  std::vector<std::string> Fields() {
    return ListRows(Ctrlr()->view->GetDlgItem(2153));
  }
};

TEST_F(LayoutDataFile, ABrowsedFileComesFirstAndItsRecordsCanBeWalked) {
  Write("C:\\a.txt", "x\ty\n1\t2\n");
  Write("C:\\b.txt", "p\tq\tr");
  ASSERT_EQ(Play("set-preference PGZDialog_Lay filePath_0 string C:\\b.txt\n"
                 "set-preference PGZDialog_Lay filePath_1 string C:\\a.txt\n"
                 "menu 組版VEXA4 レコード順次取り込み配列"),
            0);
  EXPECT_EQ(Recent(), (std::vector<std::string>{"C:\\b.txt", "C:\\a.txt"}));
  ASSERT_EQ(Play("answer-file C:\\a.txt\nclick typesetting:2145"), 0);
  EXPECT_EQ(Recent(), (std::vector<std::string>{"C:\\a.txt", "C:\\b.txt"}));
  EXPECT_STREQ(gVexaGlobals->layoutDataFilePath, "C:\\a.txt");
  EXPECT_EQ(Text(2147), "a.txt");
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: x", "2: y"}));
  EXPECT_EQ(Text(2148), "1");
  EXPECT_FALSE(Enabled(2146));
  EXPECT_TRUE(Enabled(2151));

  // Record 3 is the empty one after the last line end: the last record.
  struct Step {
    const char* action;
    const char* record;
    std::vector<std::string> fields;
    bool atEnd;
  } steps[] = {
      {"click typesetting:2151", "2", {"1: 1", "2: 2"}, false},
      {"click typesetting:2152", "3", {"1: "}, true},
      {"click typesetting:2150", "2", {"1: 1", "2: 2"}, false},
      {"set typesetting:2148 99", "3", {"1: "}, true},
      {"spin typesetting:2149 up", "3", {"1: "}, true},
      {"click typesetting:2146", "1", {"1: x", "2: y"}, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.action);
    ASSERT_EQ(Play(s.action), 0);
    EXPECT_EQ(Text(2148), s.record);
    EXPECT_EQ(Fields(), s.fields);
    EXPECT_EQ(Enabled(2151), !s.atEnd);
    EXPECT_EQ(Enabled(2152), !s.atEnd);
  }
  // A recent entry chosen moves to the front.
  ASSERT_EQ(Play("choose typesetting:2097 C:\\b.txt"), 0);
  EXPECT_EQ(Recent(), (std::vector<std::string>{"C:\\b.txt", "C:\\a.txt"}));
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: p", "2: q", "3: r"}));
  // Cancelling the open-file dialog changes nothing and says nothing.
  ASSERT_EQ(Play("answer-file cancel\nclick typesetting:2145\nexpect-no-alert"), 0);
  EXPECT_STREQ(gVexaGlobals->layoutDataFilePath, "C:\\b.txt");
}

// A recent file that has gone: the user is asked where it is. The entry that
// went is the one dropped, however often the question comes back.
TEST_F(LayoutDataFile, AMissingRecentFileIsLookedForAndOnlyItsEntryGoes) {
  Write("C:\\a.txt", "a1");
  Write("C:\\d.txt", "d1\td2");
  ASSERT_EQ(Play("set-preference PGZDialog_Lay filePath_0 string C:\\a.txt\n"
                 "set-preference PGZDialog_Lay filePath_1 string C:\\gone.txt\n"
                 "set-preference PGZDialog_Lay filePath_2 string C:\\c.txt\n"
                 "menu 組版VEXA4 レコード順次取り込み配列"),
            0);
  // Found elsewhere.
  ASSERT_EQ(Play("answer-file C:\\d.txt\nchoose typesetting:2097 C:\\gone.txt"), 0);
  EXPECT_EQ(Recent(), (std::vector<std::string>{"C:\\d.txt", "C:\\a.txt", "C:\\c.txt"}));
  EXPECT_STREQ(gVexaGlobals->layoutDataFilePath, "C:\\d.txt");
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: d1", "2: d2"}));

  // c.txt has gone too; the first answer names another missing file, the
  // second cancels: both missing entries go, the others stay in order.
  ASSERT_EQ(Play("answer-file C:\\also-gone.txt\nanswer-file cancel\nchoose typesetting:2097 C:\\c.txt"), 0);
  EXPECT_EQ(Recent(), (std::vector<std::string>{"C:\\d.txt", "C:\\a.txt"}));
  EXPECT_EQ(gVexaGlobals->layoutDataFilePath[0], '\0');
  EXPECT_TRUE(Fields().empty());
  EXPECT_FALSE(Enabled(2148));
}

TEST_F(LayoutDataFile, StoredRecentPathsTooLongForTheModeAreDropped) {
  const std::string longPath = "C:\\" + std::string(297, 'x') + ".txt";  // 304 bytes
  const std::string fits = "C:\\" + std::string(292, 'y') + ".txt";     // 299 bytes
  ASSERT_EQ(Play("set-preference PGZDialog_Lay filePath_0 string " + longPath +
                 "\nset-preference PGZDialog_Lay filePath_1 string " + fits +
                 "\nmenu 組版VEXA4 レコード順次取り込み配列"),
            0);
  EXPECT_EQ(Recent(), (std::vector<std::string>{fits}));
}

}  // namespace
}  // namespace fittest
