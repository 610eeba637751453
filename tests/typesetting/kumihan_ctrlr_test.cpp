// The typesetting controller base through a test mode: the grid setters,
// the recent data files with their preferences, the selection
// synchronisation and the run driver.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

#include "FitFixture.h"
#include "Host.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/KumihanCtrlr.h"
#include "typesetting/LayoutCtrlr.h"
#include "typesetting/OneByOneCtrlr.h"
#include "typesetting/PageCtrlr.h"
#include "typesetting/SerialBCCtrlr.h"

namespace fittest {
namespace {

// A mode whose run records what it saw.
class TestMode : public KumihanCtrlr {
 public:
  // Tests set hasData to 0 to check that RunMode refuses to start when no data file is set,
  // without ever calling Run.
  int HasDataFile() override { return hasData; }
  // Run records how it was called. It also records the host's pixel-grid setting and
  // gVexaGlobals->runActive as they are while it runs, so a test can check that RunMode changes
  // both for the duration of the run and restores them afterwards. The -1 start values stay put if
  // the host never writes `on`, and that fails the expectation of 0.
  ResultCode Run(int16_t mode) override {
    ++runs;
    lastMode = mode;
    int32_t on = -1;
    sAIDocument->GetAlignToPixelGrid(&on);
    pixelGridDuringRun = on;
    runActiveDuringRun = gVexaGlobals->runActive;
    return runResult;
  }
  // Counts each call and returns beginResult. A nonzero value lets a test check that the run is
  // skipped while EndRun still follows.
  ResultCode BeginRun() override {
    ++begun;
    return beginResult;
  }
  // Tests expect exactly one EndRun for each RunMode, whether BeginRun succeeded or not.
  void EndRun() override { ++ended; }
  // The driver alone: the all-pages preparation has tests of its own.
  ResultCode PrepareBatch() override {
    ++prepared;
    return 0;
  }
  // Returns assignmentResult so a test can see which results SyncSelection passes on and which it
  // absorbs.
  ResultCode ShowSelectionAssignment() override {
    ++shown;
    return assignmentResult;
  }
  // With these defaults a run has data, begins, runs and ends, each returning 0.
  int hasData = 1;
  int runs = 0;
  // The -1 sentinels tell "never set" apart from the 0 a run is expected to see.
  int16_t lastMode = -1;
  int32_t pixelGridDuringRun = -1;
  int32_t runActiveDuringRun = -1;
  ResultCode runResult = 0;
  int shown = 0;
  ResultCode assignmentResult = 0;
  ResultCode beginResult = 0;
  int begun = 0, ended = 0, prepared = 0;
};

// Each test gets a fresh TestMode whose gridParams points at grid_. The setters therefore write
// straight into grid_, and the test reads the results there.
class KumihanBase : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    // Lengths typed in points.
    ASSERT_EQ(Play("set-ruler-units 3"), 0);
    // Counts start at 1 because 1 is the smallest count the setters keep: a typed 0 is stored as
    // 1.
    grid_ = Params_Lay{};
    grid_.columns = grid_.rows = 1;
    // The mode is created and destroyed inside Call, as the other calls into the plug-in's code
    // are.
    Call([&] { mode_.reset(new TestMode()); });
    mode_->gridParams = &grid_;
  }
  void TearDown() override {
    // mode_ can be empty if SetUp stopped at a failed assertion before creating it.
    if (mode_) Call([&] { mode_.reset(); });
    FitTest::TearDown();
  }
  // Wraps the text in a HostString and calls the given setter member pointer on the mode. It
  // returns the setter's result, or -1 if the lambda never ran.
  ResultCode Set(ResultCode (KumihanCtrlr::*setter)(HostStringRef), const std::string& text) {
    ResultCode r = -1;
    Call([&] {
      HostString s(text);
      r = (mode_.get()->*setter)(s.Get());
    });
    return r;
  }
  // grid_ is declared before mode_, so it is destroyed after the mode that points at it.
  Params_Lay grid_{};
  std::unique_ptr<TestMode> mode_;
};

TEST_F(KumihanBase, GridSettersKeepTheTotalsOrDeriveTheGap) {
  using S = ResultCode (KumihanCtrlr::*)(HostStringRef);
  // One step is either a length typed through a setter or, when setter is null, a count set
  // through the count setter.
  struct Step {
    S setter;  // null: set the column count
    const char* text;
    int32_t columns;
  };
  // Worked expectations. Four columns of 10 with a total of 61 give gap (61 − 40) / 3 = 7. Three
  // columns of 10 with gap 2 give total 30 + 2·2 = 34. Five columns of 10 with gap 2 give 50 + 4·2
  // = 58. One column of 30 with total 50 still yields gap 20.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double unit, gap, total;
  } cases[] = {
      {"one column: the total is the unit", {{&KumihanCtrlr::SetUnitWidth, "30", 0}}, 30, 0, 30},
      {"one column: a typed total gives the gap",
       {{&KumihanCtrlr::SetUnitWidth, "30", 0}, {&KumihanCtrlr::SetTotalWidth, "50", 0}},
       30, 20, 50},
      {"two columns",
       {{nullptr, "", 2}, {&KumihanCtrlr::SetUnitWidth, "10", 0}, {&KumihanCtrlr::SetTotalWidth, "30", 0}},
       10, 10, 30},
      {"four columns",
       {{nullptr, "", 4}, {&KumihanCtrlr::SetUnitWidth, "10", 0}, {&KumihanCtrlr::SetTotalWidth, "61", 0}},
       10, 7, 61},
      {"a gap sets the total",
       {{nullptr, "", 3}, {&KumihanCtrlr::SetUnitWidth, "10", 0}, {&KumihanCtrlr::SetHorizontalGap, "2", 0}},
       10, 2, 34},
      {"columns recompute the total",
       {{&KumihanCtrlr::SetUnitWidth, "10", 0}, {&KumihanCtrlr::SetHorizontalGap, "2", 0}, {nullptr, "", 5}},
       10, 2, 58},
      {"a text the host cannot read changes nothing",
       {{&KumihanCtrlr::SetUnitWidth, "12", 0}, {&KumihanCtrlr::SetUnitWidth, "abc", 0},
        {&KumihanCtrlr::SetTotalWidth, "-5", 0}},
       12, 0, 12},
  };
  // Cases do not share state: each pass below starts from a fresh grid.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs twice: pass 0 on widths and columns, pass 1 on the matching heights and rows.
    for (int vertical = 0; vertical < 2; ++vertical) {
      // The grid is reset for each pass, so the horizontal pass's values cannot leak into the
      // vertical check.
      grid_ = Params_Lay{};
      grid_.columns = grid_.rows = 1;
      for (const Step& s : c.steps) {
        if (s.setter == nullptr) {
          int32_t n = s.columns;
          ASSERT_EQ(vertical ? mode_->SetRowCount(&n) : mode_->SetColumnCount(&n), 0);
          continue;
        }
        S setter = s.setter;
        // Maps each width setter to its height counterpart. Any other setter in the table is the
        // horizontal gap, which becomes the vertical gap.
        if (vertical) {
          setter = setter == &KumihanCtrlr::SetUnitWidth      ? &KumihanCtrlr::SetUnitHeight
                   : setter == &KumihanCtrlr::SetTotalWidth   ? &KumihanCtrlr::SetTotalHeight
                                                               : &KumihanCtrlr::SetVerticalGap;
        }
        const ResultCode r = Set(setter, s.text);
        // Only "abc" and "-5" are expected to be refused. In that case the unit stays at the 12
        // typed before them, the gap at 0 and the total at 12.
        if (std::string(s.text) == "abc" || std::string(s.text) == "-5")
          EXPECT_NE(r, 0);
        else
          EXPECT_EQ(r, 0);
      }
      // Reads back only the axis this pass exercised.
      const double unit = vertical ? grid_.unitHeight : grid_.unitWidth;
      const double gap = vertical ? grid_.verticalGap : grid_.horizontalGap;
      const double total = vertical ? grid_.totalHeight : grid_.totalWidth;
      EXPECT_DOUBLE_EQ(unit, c.unit) << vertical;
      EXPECT_DOUBLE_EQ(gap, c.gap) << vertical;
      EXPECT_DOUBLE_EQ(total, c.total) << vertical;
    }
  }
}

// Every typed count ends up in 1..32767. The clamped value is written back through the pointer as
// well as stored in the grid.
TEST_F(KumihanBase, CountsAreClampedAndWrittenBack) {
  struct Case {
    int32_t typed, stored;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {32767, 32767}, {32768, 32767}, {2147483647, 32767}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    int32_t n = c.typed;
    EXPECT_EQ(mode_->SetColumnCount(&n), 0);
    EXPECT_EQ(n, c.stored);
    EXPECT_EQ(grid_.columns, c.stored);
    // n is reset because SetColumnCount overwrote it with the clamped value.
    n = c.typed;
    EXPECT_EQ(mode_->SetRowCount(&n), 0);
    EXPECT_EQ(n, c.stored);
    EXPECT_EQ(grid_.rows, c.stored);
  }
}

// The selected rectangle spans x 10..50 and y 80..100, so the unit is 40 × 20. With 3 columns and
// gap 2, the total width is 3·40 + 2·2 = 124. There is still one row, so the total height is the
// unit height, 20.
TEST_F(KumihanBase, TheUnitSizeComesFromTheSelection) {
  grid_.columns = 3;
  grid_.horizontalGap = 2;
  ASSERT_EQ(Play("add-path closed 10 100 50 100 50 80 10 80\nselect 1.1"), 0);
  ResultCode r = -1;
  Call([&] { r = mode_->TakeUnitSizeFromSelection(); });
  EXPECT_EQ(r, 0);
  EXPECT_DOUBLE_EQ(grid_.unitWidth, 40);
  EXPECT_DOUBLE_EQ(grid_.unitHeight, 20);
  EXPECT_DOUBLE_EQ(grid_.totalWidth, 124);
  EXPECT_DOUBLE_EQ(grid_.totalHeight, 20);
  // Nothing selected: told, the grid kept.
  ASSERT_EQ(Play("select-none"), 0);
  Call([&] { r = mode_->TakeUnitSizeFromSelection(); });
  // The call fails and leaves the unit width at the 40 taken before.
  EXPECT_NE(r, 0);
  EXPECT_DOUBLE_EQ(grid_.unitWidth, 40);
  // expect-alert consumes the alert that the failed call raised.
  ASSERT_EQ(Play("expect-alert \"必要なオブジェクトが選択されていません。\\n!nNo\""), 0);
}

// Builds paths numbered from `from` to `to` − 1.
std::vector<std::string> Paths(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i < to; ++i) out.push_back("C:\\data\\file" + std::to_string(i) + ".txt");
  return out;
}

// Add puts a path at the front, so after files 0..31 the newest, file 31, leads.
TEST_F(KumihanBase, TheRecentListKeepsThirtyTwoNewestFirst) {
  RecentFileList list;
  for (const std::string& p : Paths(0, 32)) list.Add(p, true);
  ASSERT_EQ(list.Entries().size(), 32u);
  EXPECT_EQ(list.Entries().front(), Paths(31, 32)[0]);
  // A new path pushes the oldest out.
  list.Add("C:\\new.txt", true);
  ASSERT_EQ(list.Entries().size(), 32u);
  EXPECT_EQ(list.Entries().front(), "C:\\new.txt");
  // File 0 was the oldest, so it is dropped and file 1 becomes the last entry.
  EXPECT_EQ(list.Entries().back(), Paths(1, 2)[0]);
  // One already there moves to the front, once.
  list.Add(Paths(10, 11)[0], true);
  ASSERT_EQ(list.Entries().size(), 32u);
  EXPECT_EQ(list.Entries().front(), Paths(10, 11)[0]);
  EXPECT_EQ(std::count(list.Entries().begin(), list.Entries().end(), Paths(10, 11)[0]), 1);
  // Moving an existing path to the front drops nothing, so the last entry is still file 1.
  EXPECT_EQ(list.Entries().back(), Paths(1, 2)[0]);
  // Remove returns 0 for a path that is not listed and 1 for one that is, which it removes.
  EXPECT_EQ(list.Remove("C:\\absent.txt"), 0);
  EXPECT_EQ(list.Remove("C:\\new.txt"), 1);
  EXPECT_EQ(list.Entries().size(), 31u);
}

// Save writes the entries newest first into slots filePath_0 onward and leaves the remaining slots
// up to filePath_31 empty.
TEST_F(KumihanBase, TheRecentListLivesInPreferencesAndLoadingStopsAtTheFirstEmptySlot) {
  // Slot 20 is seeded with a stale path so the test can check that Save clears it.
  ASSERT_EQ(Play("set-preference PGZDialog_Lay filePath_20 string C:\\old.txt"), 0);
  RecentFileList list;
  for (const std::string& p : Paths(0, 3)) list.Add(p, true);
  Call([&] { list.Save(kLayoutRecentSection); });
  ASSERT_EQ(Play("expect-preference PGZDialog_Lay filePath_0 C:\\data\\file2.txt\n"
                 "expect-preference PGZDialog_Lay filePath_2 C:\\data\\file0.txt\n"
                 "expect-preference PGZDialog_Lay filePath_20 \"\"\n"
                 "expect-preference PGZDialog_Lay filePath_31 \"\"\n"
                 // A later slot left by hand is never reached.
                 "set-preference PGZDialog_Lay filePath_4 string C:\\stray.txt"),
            0);
  // Load reads slots in order until the first empty one. filePath_3 is empty, so the stray path in
  // slot 4 is never read and the list comes back equal.
  RecentFileList back;
  Call([&] { back.Load(kLayoutRecentSection); });
  EXPECT_EQ(back.Entries(), list.Entries());
  // Another mode's section is another list.
  RecentFileList page;
  Call([&] { page.Load(kPageRecentSection); });
  EXPECT_TRUE(page.Entries().empty());
}

TEST_F(KumihanBase, TheRecentRowsHoldEveryEntryAsAFullPath) {
  mode_->recentFiles.Add("C:\\a.txt", true);
  mode_->recentFiles.Add("C:\\data\\" + std::string(700, 'x') + ".txt", true);
  char* rows = nullptr;
  int32_t count = -1;
  Call([&] { mode_->GetRecentFileRows(&rows, &count); });
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::string(rows + kFilePathRowBytes), "C:\\a.txt");
  // The 700-character path still ends inside its row, so reading row 0 as a C string never runs
  // into row 1.
  EXPECT_LT(std::string(rows).size(), kFilePathRowBytes);
  // The caller owns the block and frees it through sSPBlocks.
  Call([&] { sSPBlocks->FreeBlock(rows); });
}

// Rows in order. An idle run with type 1 shows the assignment. A "!rDB" result from it is absorbed
// into 0. For type 2, any other failing result is returned. During a run, or with type 3, nothing
// is shown and the result is 0.
TEST_F(KumihanBase, SyncSelectionStaysQuietDuringARunAndInOneByOne) {
  struct Case {
    int32_t runActive;
    int16_t kumihanType;
    ResultCode assignment;
    int shown;
    ResultCode result;
  } cases[] = {
      {0, 1, 0, 1, 0},
      {0, 1, FourCC("!rDB"), 1, 0},
      {0, 2, FourCC("TGNF"), 1, FourCC("TGNF")},
      {1, 1, 0, 0, 0},
      {0, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The trace key combines both inputs, for example 21 for type 2 during a run.
    SCOPED_TRACE(c.kumihanType * 10 + c.runActive);
    gVexaGlobals->runActive = c.runActive;
    gVexaGlobals->currentKumihanType = c.kumihanType;
    // shown is reset so each case counts only its own call.
    mode_->shown = 0;
    mode_->assignmentResult = c.assignment;
    ResultCode r = -1;
    Call([&] { r = mode_->SyncSelection(); });
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(mode_->shown, c.shown);
  }
  // Restored so later tests do not start inside a run.
  gVexaGlobals->runActive = 0;
}

// Whatever the pixel grid was, Run sees it off and runActive at 1. Afterwards runActive is 0 and
// the grid is back to its starting state. The completion message appears only for mode 2 ending
// with 0 or "!eOF". "STOP", and mode 1 with "!eOF", stay silent.
TEST_F(KumihanBase, ARunTurnsThePixelGridOffForItsDurationOnly) {
  struct Case {
    const char* pixelGrid;
    int16_t mode;
    ResultCode result;
    bool done;  // the completion message
  } cases[] = {
      {"on", 0, 0, false},
      {"off", 1, 0, false},
      {"on", 2, 0, true},
      {"on", 2, FourCC("!eOF"), true},
      {"on", 2, FourCC("STOP"), false},
      {"on", 1, FourCC("!eOF"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pixelGrid) + " " + std::to_string(c.mode) + " " + std::to_string(c.result));
    // Each case sets its own starting pixel-grid state.
    ASSERT_EQ(Play(std::string("set-pixel-grid ") + c.pixelGrid), 0);
    mode_->runs = 0;
    mode_->runResult = c.result;
    ResultCode r = -1;
    Call([&] { r = mode_->RunMode(c.mode); });
    // RunMode returns Run's result unchanged, including "!eOF" and "STOP".
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(mode_->runs, 1);
    EXPECT_EQ(mode_->lastMode, c.mode);
    EXPECT_EQ(mode_->pixelGridDuringRun, 0);
    EXPECT_EQ(mode_->runActiveDuringRun, 1);
    EXPECT_EQ(gVexaGlobals->runActive, 0);
    EXPECT_EQ(host::CurrentDocument()->pixelGrid, std::string(c.pixelGrid) == "on");
    if (c.done) {
      ASSERT_EQ(Play("expect-alert 処理を完了しました。［組版VEXA4］"), 0);
    }
    // No further alert may remain, so the completion message is the only one the run raised.
    ASSERT_EQ(Play("expect-no-alert"), 0);
  }
}

// What a mode prepares before its run (the serial-number mode's table) can
// fail: the run is skipped and the failure shown, the preparation is still
// undone, and a cancel stays silent.
TEST_F(KumihanBase, AFailedBeginSkipsTheRunAndIsShownButEndRunStillFollows) {
  struct Case {
    ResultCode begin;
    int16_t mode;
    int runs;
    const char* alert;  // null: none
  } cases[] = {
      {0, 1, 1, nullptr},
      {FourCC("!oPn"), 1, 0, "ファイルが存在しないかオープンできません。\\n!oPn"},
      {-1, 2, 0, "その他のエラーです。\\n-1"},
      {FourCC("STOP"), 2, 0, nullptr},
      {FourCC("LiNF"), 2, 0, "置換前の配置画像にリンク情報がありません。\\nLiNF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.begin) + " mode " + std::to_string(c.mode));
    // All counters are reset so each case counts only its own RunMode.
    mode_->runs = mode_->begun = mode_->ended = mode_->prepared = 0;
    mode_->beginResult = c.begin;
    mode_->runResult = 0;
    ResultCode r = -2;
    Call([&] { r = mode_->RunMode(c.mode); });
    // BeginRun's result is what RunMode returns, even when it is nonzero.
    EXPECT_EQ(r, c.begin);
    EXPECT_EQ(mode_->begun, 1);
    // EndRun is called once whether or not BeginRun succeeded.
    EXPECT_EQ(mode_->ended, 1);
    EXPECT_EQ(mode_->runs, c.runs);
    // No batch dialog for a run that cannot start.
    EXPECT_EQ(mode_->prepared, c.begin == 0 && c.mode == 2 ? 1 : 0);
    EXPECT_EQ(gVexaGlobals->runActive, 0);
    // The alert shows the message, then a line holding the result code. An unnamed failure such as
    // −1 falls under the generic message.
    if (c.alert != nullptr) {
      ASSERT_EQ(Play(std::string("expect-alert \"") + c.alert + "\""), 0);
    }
    ASSERT_EQ(Play("expect-no-alert"), 0);
  }
}

// Without a data file, RunMode raises an alert, returns 0 and never runs. With the document then
// closed, it returns "DOC?" and raises the no-document alert.
TEST_F(KumihanBase, ARunNeedsADocumentAndADataFile) {
  mode_->hasData = 0;
  ResultCode r = -1;
  Call([&] { r = mode_->RunMode(1); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(mode_->runs, 0);
  // The document is closed here so the second call meets a data file but no document.
  ASSERT_EQ(Play("expect-alert 取り込むテキストファイルを指定してください。\nclose-document"), 0);
  mode_->hasData = 1;
  Call([&] { r = mode_->RunMode(1); });
  EXPECT_EQ(r, FourCC("DOC?"));
  EXPECT_EQ(mode_->runs, 0);
  ASSERT_EQ(Play("expect-alert \"書類がありません。\\nDOC?\""), 0);
}

class KumihanModes : public FitTest {};

// Each mode's file registers its controller during start-up: the plug-in
// makes every mode's own class and nothing for a number outside 0..3.
TEST_F(KumihanModes, EachModeNumberMakesItsOwnController) {
  // Maps each mode constant to the controller class that NewKumihanCtrlr is expected to build for
  // it.
  const struct {
    int16_t mode;
    const std::type_info& type;
  } modes[] = {
      {kSerialMode, typeid(SerialBCCtrlr)},
      {kLayoutMode, typeid(LayoutCtrlr)},
      {kPageMode, typeid(PageCtrlr)},
      {kOneByOneMode, typeid(OneByOneCtrlr)},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    Call([&] {
      KumihanCtrlr* c = NewKumihanCtrlr(m.mode);
      ASSERT_NE(c, nullptr);
      // typeid on the dereferenced pointer gives the dynamic class, so a base-class instance would
      // fail here.
      EXPECT_TRUE(typeid(*c) == m.type) << typeid(*c).name();
      // Each controller also records the mode number it was made for.
      EXPECT_EQ(c->kumihanMode, m.mode);
      // Each controller from NewKumihanCtrlr is released through DestroyKumihanCtrlr.
      DestroyKumihanCtrlr(c);
    });
  }
  // −1 and 4 sit just outside the range of valid numbers on either side.
  for (int16_t other : {int16_t{-1}, int16_t{4}}) {
    Call([&] { EXPECT_EQ(NewKumihanCtrlr(other), nullptr) << other; });
  }
}

// How a refusal names the records that give nothing: a range, or the
// records of the objects each once in order, the first eight of them.
TEST(RecordsNamed, ARangeOrAListOfTheFirstEight) {
  // Equal bounds give a single number with no range sign.
  EXPECT_EQ(RecordRangeText(3, 3), "3");
  EXPECT_EQ(RecordRangeText(3, 5), "3～5");
  // The list is sorted and duplicates are removed: {5, 2, 5} gives 2 and 5.
  EXPECT_EQ(RecordListText({5, 2, 5}), "2、5");
  // There are nine distinct records, so the first eight are listed and a trailing mark follows.
  EXPECT_EQ(RecordListText({9, 8, 7, 6, 5, 4, 3, 2, 1}), "1、2、3、4、5、6、7、8など");
  // There are nine entries but only eight distinct records, so no trailing mark is added. The mark
  // depends on the distinct count.
  EXPECT_EQ(RecordListText({8, 7, 6, 5, 4, 3, 2, 1, 1}), "1、2、3、4、5、6、7、8");
}

}  // namespace
}  // namespace fittest
