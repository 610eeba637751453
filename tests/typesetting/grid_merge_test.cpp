// The grid merge in the headless host: template objects tagged for record
// fields are copied into the cells of a grid, one record per cell, in the
// order of the grid's direction; header and page-number frames are filled in
// place; the used templates go and the current record moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ImageFiles.h"
#include "Text.h"
#include "core/BatchInfo.h"
#include "core/VexaGlobals.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "sdk/SuitePointers.h"
#include "sdk/suites/CharacterEncoding.h"
#include "typesetting/AssignmentTags.h"
#include "typesetting/GridMerge.h"
#include "typesetting/KumihanCtrlr.h"
#include "typesetting/LeftOutReport.h"
#include "typesetting/MergeDataFile.h"
#include "typesetting/MergePlacement.h"

namespace {

constexpr char kTag[] = "QLT_kwdrp_Assign_L";

// A text of the document and where its anchor stands.
struct Placed {
  std::string text;
  double x, y;
  bool operator<(const Placed& o) const { return text < o.text; }
};

std::string TextOf(host::Art* a) {
  std::string utf8;
  host::Utf16ToUtf8(a->text->story->text, &utf8);
  // A story ends with its last paragraph's CR.
  while (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
  return utf8;
}

class GridMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    TearDown();
    h = std::make_unique<vexatest::ModuleHost>();
    ASSERT_EQ(Play("new-document 1000 800"), 0);
    folder_ = h->profileDir() + "/drive_c/work";
    std::filesystem::create_directories(folder_);
    grid_ = Params_Lay{};
    grid_.columns = grid_.rows = 2;
    // Pitches 110 x 55.
    grid_.totalWidth = 200;
    grid_.horizontalGap = 20;
    grid_.totalHeight = 100;
    grid_.verticalGap = 10;
  }
  void TearDown() override {
    if (h == nullptr) return;
    gBatchPageNumber = -1;
    const std::vector<std::string> left = h->Quit();
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_FALSE(h->host().Failed()) << (h->host().Failures().empty() ? "" : h->host().Failures().front());
    h.reset();
  }
  int Play(const std::string& script) { return h->Play(script); }
  void Call(const std::function<void()>& work) { h->host().RunTopLevel(work); }

  // The data file C:\work\NAME with these bytes, chosen as the Layout
  // data file (comma-separated) from record 1.
  // encoding: as the user answered the question of an ambiguous file; -1
  // leaves it to the file's bytes.
  void UseData(const std::string& bytes, const std::string& name = "data.csv", int encoding = -1) {
    std::ofstream(folder_ + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    VexaGlobals* g = gVexaGlobals;
    ASSERT_NE(g, nullptr);
    std::snprintf(g->layoutDataFilePath, sizeof g->layoutDataFilePath, "C:\\work\\%s", name.c_str());
    g->layoutDelimiter = kDelimiterComma;
    g->layoutRecord = 1;
    if (encoding >= 0) {
      g->dataFileEncoding = encoding;
      g->dataFileHasBOM = 0;
      return;
    }
    ResultCode r = -1;
    Call([&] { r = SelectDataFileEncoding(g->layoutDataFilePath); });
    ASSERT_EQ(r, 0);
  }
  // A point text at (x, y) tagged with value.
  void AddText(double x, double y, const std::string& text, const std::string& value) {
    ASSERT_EQ(Play("add-point-text " + Num(x) + " " + Num(y) + " " + text), 0);
    if (!value.empty()) {
      ASSERT_EQ(Play("set-tag 1.1 " + std::string(kTag) + " " + value), 0);
    }
  }
  static std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  ResultCode Fill(int oneRecord = 0) {
    ResultCode r = -12345;
    Call([&] {
      std::strcpy(gVexaGlobals->activeAssignTagKey, kTag);
      r = FillGridPage(grid_, oneRecord);
    });
    return r;
  }
  // One page of an all-pages run, numbered page, from the current record.
  void FillBatchPage(int32_t page) {
    Call([&] {
      std::strcpy(gVexaGlobals->activeAssignTagKey, kTag);
      GridBatchFiller filler;
      BatchInfo info{};
      info.pageCount = 1;
      bool nothing = true, ended = false;
      ASSERT_EQ(filler.Begin(grid_, info, &nothing), 0);
      gBatchPageNumber = page;
      EXPECT_EQ(filler.FillPage(grid_, 0, &ended), 0);
      filler.End();
      gBatchPageNumber = -1;
    });
  }
  // Every text of the document by its text.
  static std::vector<Placed> Texts() {
    std::vector<Placed> out;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      if (a->kind == host::ArtKind::Text) out.push_back({TextOf(a), a->text->matrix.tx, a->text->matrix.ty});
    });
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string Joined(const std::vector<Placed>& texts) {
    std::string s;
    // A frame left with no text shows as such.
    for (const Placed& p : texts) s += (s.empty() ? "" : " ") + (p.text.empty() ? "(empty)" : p.text);
    return s;
  }
  static const Placed* Find(const std::vector<Placed>& texts, const std::string& text) {
    for (const Placed& p : texts)
      if (p.text == text) return &p;
    return nullptr;
  }
  std::string Dump() {
    std::string out;
    for (const std::string& line : host::DumpDocument(*host::CurrentDocument())) out += line + "\n";
    return out;
  }

  std::unique_ptr<vexatest::ModuleHost> h;
  std::string folder_;
  Params_Lay grid_{};
};

// --- the number of a page-number frame

TEST(PageNumberText, TheFirstDigitsMoveOnByThePage) {
  struct Case {
    const char* text;
    int32_t page;
    const char* want;
  } cases[] = {
      {"p.01", 12, "p.12"},
      {"No.007", 5, "No.011"},
      {"p.01", 1, "p.01"},
      {"9", 2, "10"},               // a carry widens the number
      {"a12b34", 3, "a14b34"},      // only the first run
      {"ページ", 7, "7"},            // no digits: the page alone
      {"", 3, "3"},
      {"p.05", 0, "p.04"},          // a start number of 0
      {"99999999999999999999x", 2, "100000000000000000000x"},  // beyond 64 bits
      {"1000000000000000000000", 0, "0999999999999999999999"},
      {"p.0", 0, "p.-1"},
      {"x5", INT32_MIN, "x-2147483644"},  // at once, not step by step
      {"#000000000000000000000000100", 3, "#000000000000000000000000102"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " on page " + std::to_string(c.page));
    char text[64];
    std::snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(OffsetPageNumberText(text, sizeof text, c.page), 0);
    EXPECT_STREQ(text, c.want);
  }
}

TEST(PageNumberText, ANumberThatDoesNotFitLeavesTheText) {
  char text[5] = "p.9";
  EXPECT_EQ(OffsetPageNumberText(text, sizeof text, 2), 0);  // "p.10" and its end just fit
  EXPECT_STREQ(text, "p.10");
  char small[4] = "p.9";
  EXPECT_NE(OffsetPageNumberText(small, sizeof small, 2), 0);
  EXPECT_STREQ(small, "p.9");
}

// --- cells and their order

TEST_F(GridMerge, EachDirectionFillsItsCellOrder) {
  struct Case {
    int16_t direction;
    // (column, row) of records r1..r4
    int cells[4][2];
    double sign;  // columns grow to the right (1) or the left (-1)
  } cases[] = {
      {0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1},
      {1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 1},
      {2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, -1},
      {3, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction));
    SetUp();
    grid_.direction = c.direction;
    UseData("r1,a\nr2,b\nr3,c\nr4,d\nr5,e\n");
    AddText(400, 700, "NAME", "1");
    ASSERT_EQ(Play("select-all"), 0);
    EXPECT_EQ(Fill(), 0);
    const std::vector<Placed> texts = Texts();
    EXPECT_EQ(Joined(texts), "r1 r2 r3 r4");
    for (int i = 0; i < 4; ++i) {
      const Placed* p = Find(texts, "r" + std::to_string(i + 1));
      ASSERT_NE(p, nullptr);
      EXPECT_DOUBLE_EQ(p->x, 400 + c.sign * 110 * c.cells[i][0]) << p->text;
      EXPECT_DOUBLE_EQ(p->y, 700 - 55 * c.cells[i][1]) << p->text;
      GridCell cell{};
      Call([&] { cell = GridCellAt(grid_, i); });
      EXPECT_EQ(cell.column, c.cells[i][0]);
      EXPECT_EQ(cell.row, c.cells[i][1]);
    }
    EXPECT_EQ(gVexaGlobals->layoutRecord, 5);
  }
}

TEST_F(GridMerge, OneRecordFillsOneCellInPlace) {
  UseData("r1\nr2\nr3\n");
  AddText(400, 700, "NAME", "1");
  AddText(400, 650, "PLAIN", "");
  ASSERT_EQ(Play("select-all"), 0);
  EXPECT_EQ(Fill(1), 0);
  const std::vector<Placed> texts = Texts();
  EXPECT_EQ(Joined(texts), "PLAIN r1");
  EXPECT_DOUBLE_EQ(Find(texts, "r1")->x, 400);
  EXPECT_DOUBLE_EQ(Find(texts, "r1")->y, 700);
  EXPECT_DOUBLE_EQ(Find(texts, "PLAIN")->y, 650);
  EXPECT_EQ(gVexaGlobals->layoutRecord, 2);
}

TEST_F(GridMerge, UnselectedArtStaysAndASecondRunFindsNoTemplate) {
  UseData("r1\nr2\nr3\nr4\nr5\nr6\nr7\nr8\n");
  AddText(400, 700, "NAME", "1");
  AddText(100, 100, "NOTE", "");
  ASSERT_EQ(Play("select 1.2"), 0);
  EXPECT_EQ(Fill(), 0);
  EXPECT_EQ(Joined(Texts()), "NOTE r1 r2 r3 r4");
  EXPECT_EQ(gVexaGlobals->layoutRecord, 5);
  // The copies are not selected: nothing is a template any more.
  const std::string before = Dump();
  EXPECT_EQ(Fill(), 0);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(gVexaGlobals->layoutRecord, 5) << "no record is used up by an empty page";
}

// --- the end of the data

TEST_F(GridMerge, TheDataEndInMidPage) {
  struct Case {
    const char* name;
    const char* data;
    const char* pages[3];  // what each run adds; empty: nothing changes
    ResultCode results[3];
    int32_t records[3];  // the current record after each run
  } cases[] = {
      {"a final line end", "r1\nr2\nr3\nr4\nr5\nr6\n", {"r1 r2 r3 r4", "r5 r6", ""}, {0, kResultEndOfFile, kResultEndOfFile}, {5, 7, 7}},
      {"no final line end", "r1\nr2\nr3\nr4\nr5\nr6", {"r1 r2 r3 r4", "r5 r6", ""}, {0, kResultEndOfFile, kResultEndOfFile}, {5, 7, 7}},
      {"a full last page", "r1\nr2\nr3\nr4\n", {"r1 r2 r3 r4", "", ""}, {kResultEndOfFile, kResultEndOfFile, kResultEndOfFile}, {5, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    UseData(c.data);
    for (int run = 0; run < 3; ++run) {
      SCOPED_TRACE("run " + std::to_string(run + 1));
      // A fresh template for each page.
      ASSERT_EQ(Play("select-none"), 0);
      AddText(400, 700, "NAME", "1");
      ASSERT_EQ(Play("select 1.1"), 0);
      const std::string before = Dump();
      std::vector<std::string> old;
      for (const Placed& p : Texts()) old.push_back(p.text);
      EXPECT_EQ(Fill(), c.results[run]);
      EXPECT_EQ(gVexaGlobals->layoutRecord, c.records[run]);
      if (c.pages[run][0] == '\0') {
        EXPECT_EQ(Dump(), before) << "past the end nothing changes";
        Call([&] { sAIArt->DisposeArt(host::HandleOfArt(host::ArtAtPosition(*host::CurrentDocument(), "1.1"))); });
        continue;
      }
      std::string added;
      for (const Placed& p : Texts()) {
        const auto it = std::find(old.begin(), old.end(), p.text);
        if (it != old.end()) {
          old.erase(it);
          continue;
        }
        added += (added.empty() ? "" : " ") + p.text;
      }
      EXPECT_EQ(added, c.pages[run]);
      EXPECT_EQ(old, std::vector<std::string>{"NAME"}) << "the template went";
    }
  }
}

// --- missing fields, headers

TEST_F(GridMerge, AFieldTheRecordLacksDeletesItsObjectFromTheCell) {
  UseData("a1,b1\na2\na3,\na4,b4\n");
  AddText(400, 700, "F1", "1");
  AddText(400, 680, "F2", "2");
  ASSERT_EQ(Play("select-all"), 0);
  EXPECT_EQ(Fill(), kResultEndOfFile);
  EXPECT_EQ(Joined(Texts()), "a1 a2 a3 a4 b1 b4");
}

TEST_F(GridMerge, ANewHeaderValueEndsThePage) {
  UseData("A,x1\nA,x2\nA,x3\nB,x4\nB,x5\n");
  AddText(100, 780, "HEAD", "<HD>1");
  AddText(400, 700, "ITEM", "2");
  ASSERT_EQ(Play("select-all"), 0);
  VexaGlobals* g = gVexaGlobals;
  Call([&] {
    std::strcpy(g->activeAssignTagKey, kTag);
    GridBatchFiller filler;
    BatchInfo info{};
    info.pageCount = 2;
    bool nothing = true;
    ASSERT_EQ(filler.Begin(grid_, info, &nothing), 0);
    ASSERT_FALSE(nothing);
    DocumentMarkHandle mark = nullptr;
    ASSERT_EQ(sAIContext->MarkDocumentState(&mark), 0);
    gBatchPageNumber = 1;
    bool ended = true;
    EXPECT_EQ(filler.FillPage(grid_, 0, &ended), 0);
    EXPECT_FALSE(ended);
    EXPECT_EQ(Joined(Texts()), "A x1 x2 x3");
    EXPECT_EQ(g->layoutRecord, 4);
    DocumentHandle doc = nullptr;
    ASSERT_EQ(sAIDocument->GetCurrentDocument(&doc), 0);
    ASSERT_EQ(sAIContext->ReturnDocumentState(mark, doc), 0);
    EXPECT_EQ(Joined(Texts()), "HEAD ITEM");
    gBatchPageNumber = 2;
    EXPECT_EQ(filler.FillPage(grid_, 1, &ended), 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Joined(Texts()), "B x4 x5");
    EXPECT_EQ(g->layoutRecord, 6);
    filler.End();
    gBatchPageNumber = -1;
  });
}

TEST_F(GridMerge, ShiftJisAndUtf8DataGiveTheSameDocument) {
  // 表 ends on the byte of a backslash in Shift-JIS; ｶﾅ takes one byte a
  // character there and three in UTF-8.
  const std::string utf8 = "名前1,表ｶﾅ\n名前2,山田\n";
  const std::string sjis = "\x96\xBC\x91\x4F" "1,\x95\x5C\xB6\xC5\n\x96\xBC\x91\x4F" "2,\x8E\x52\x93\x63\n";
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i ? "Shift-JIS" : "UTF-8");
    SetUp();
    UseData(i ? sjis : utf8, "data.csv", i ? -1 : kEncodingUtf8);
    EXPECT_EQ(gVexaGlobals->dataFileEncoding, i ? kEncodingShiftJis : kEncodingUtf8);
    AddText(400, 700, "F1", "1");
    AddText(400, 680, "F2", "2");
    ASSERT_EQ(Play("select-all"), 0);
    EXPECT_EQ(Fill(), kResultEndOfFile);
    dumps[i] = Dump();
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_NE(dumps[0].find("表ｶﾅ"), std::string::npos);
  EXPECT_NE(dumps[0].find("山田"), std::string::npos);
}

// --- page numbers

TEST_F(GridMerge, PageNumbersOfAnAllPagesRunAndOfOnePage) {
  struct Case {
    const char* name;
    const char* value;  // the frame's tag
    const char* text;
    int32_t page;  // -1: a one-page run
    const char* want;
    double x;  // where the frame's anchor ends (page area 0 to 1000)
  } cases[] = {
      {"fixed on page 12", "<N1>", "p.01", 12, "p.12", 100},
      {"fixed in a one-page run", "<N1>", "p.01", -1, "p.01", 100},
      {"from 7 on page 5", "<N1>", "No.007", 5, "No.011", 100},
      {"odd page stays", "<N2>", "p.1", 5, "p.5", 100},
      {"even page mirrored", "<N2>", "p.1", 12, "p.12", 900},
      {"mirrored only in an all-pages run", "<N2>", "p.1", -1, "p.1", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    UseData("r1\nr2\nr3\nr4\nr5\n");
    AddText(100, 40, c.text, c.value);
    AddText(400, 700, "NAME", "1");
    ASSERT_EQ(Play("select-all"), 0);
    if (c.page < 0) {
      EXPECT_EQ(Fill(), 0);
    } else {
      FillBatchPage(c.page);
    }
    const std::vector<Placed> texts = Texts();
    EXPECT_EQ(Joined(texts), std::string(c.want) + " r1 r2 r3 r4");
    const Placed* p = Find(texts, c.want);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->x, c.x);
    EXPECT_DOUBLE_EQ(p->y, 40);
  }
}

// A page-number frame is fitted as its own tag says, as every filled frame,
// never with the auto-fit panel's settings: here the panel's tracking.
TEST_F(GridMerge, APageNumberFrameIsFittedByItsOwnFitPart) {
  const struct {
    const char* value;
    bool tracked, scaled;
  } cases[] = {
      {"<N1>", false, false},  // no fit part: no fitting
      {"<N1>H", false, true},  // along the line, by its own part
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SetUp();
    UseData("r1\nr2\n");
    ASSERT_EQ(Play("add-area-text 100 60 300 20 p.1\nset-tag 1.1 " + std::string(kTag) + " " + c.value), 0);
    AddText(400, 700, "NAME", "1");
    ASSERT_EQ(Play("select-all"), 0);
    VexaGlobals* g = gVexaGlobals;
    g->textAutoAdjust = 1;
    g->textFit.areaTextMode = 0;
    g->textFit.areaOnlyWhenOverflowing = 0;
    g->textFit.trackingMin = -100;
    g->textFit.trackingMax = 1000;
    FillBatchPage(12);
    host::Art* frame = nullptr;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      if (a->kind == host::ArtKind::Text && TextOf(a) == "p.12") frame = a;
    });
    ASSERT_NE(frame, nullptr);
    const host::CharAttrs attrs = frame->text->story->AttrsAt(0);
    EXPECT_EQ(attrs.tracking != 0, c.tracked) << attrs.tracking;
    EXPECT_EQ(attrs.horizontalScale != 1, c.scaled) << attrs.horizontalScale;
  }
}

// --- groups

TEST_F(GridMerge, AGroupIsCopiedWholeAndItsMembersFilled) {
  UseData("r1,s1\nr2,s2\n");
  AddText(400, 700, "F1", "1");
  AddText(400, 680, "F2", "2");
  AddText(400, 660, "FIXED", "");
  // The three texts in one group, selected as a whole.
  Call([&] {
    host::Document& d = *host::CurrentDocument();
    ArtHandle group = nullptr;
    ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), 0);
    for (const char* at : {"1.4", "1.3", "1.2"}) {
      host::Art* a = host::ArtAtPosition(d, at);
      ASSERT_NE(a, nullptr);
      ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(a), kPlaceInsideOnBottom, group), 0);
    }
  });
  ASSERT_EQ(Play("select 1.1"), 0);
  EXPECT_EQ(Fill(), kResultEndOfFile);
  const std::vector<Placed> texts = Texts();
  EXPECT_EQ(Joined(texts), "FIXED FIXED r1 r2 s1 s2");
  EXPECT_DOUBLE_EQ(Find(texts, "r2")->x, 510);
  EXPECT_DOUBLE_EQ(Find(texts, "s2")->x, 510);
  // Each cell is one group of its own three texts.
  int groups = 0;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    if (a->kind == host::ArtKind::Group && !a->IsLayerRoot()) ++groups;
  });
  EXPECT_EQ(groups, 2);
}

TEST_F(GridMerge, ALockedLayerIsFilledAndLockedAgain) {
  UseData("r1\nr2\n");
  AddText(400, 700, "NAME", "1");
  ASSERT_EQ(Play("select-all\nset-layer locked"), 0);
  EXPECT_EQ(Fill(), kResultEndOfFile);
  EXPECT_EQ(Joined(Texts()), "r1 r2");
  EXPECT_FALSE(host::CurrentDocument()->layers.front()->editable);
}

TEST_F(GridMerge, ATemplateObjectGoneBeforeItsDeletionIsReported) {
  AddText(400, 700, "A", "1");
  AddText(400, 680, "B", "1");
  ASSERT_EQ(Play("select-all"), 0);
  Call([&] {
    std::strcpy(gVexaGlobals->activeAssignTagKey, kTag);
    ArtHandle* list = nullptr;
    int32_t count = 0;
    ASSERT_EQ(ListVisibleArt(&list, &count), 0);
    std::vector<ArtInfo> info(static_cast<size_t>(count));
    ASSERT_EQ(BuildArtInfo(list, count, info.data()), 0);
    ASSERT_EQ(sAIArt->DisposeArt(host::HandleOfArt(host::ArtAtPosition(*host::CurrentDocument(), "1.2"))), 0);
    EXPECT_EQ(DeleteUsedTemplateArt(list, info.data(), count), kResultInvalidArt);
    sAIMdMemory->MdMemoryDisposeHandle(list);
  });
}

// A file that is not there or that the host will not place leaves its cell
// without the image, and the run's report names it with its record.
TEST_F(GridMerge, PlacedImagesAreRelinkedCellByCell) {
  struct Case {
    const char* name;
    const char* template_;  // add-placed-image's file and options
    const char* data;
    ResultCode result;
    std::vector<std::string> links;  // of the placed images left, by cell
    const char* told;                // the report's entry, if any
  } cases[] = {
      {"relinked", "C:\\work\\a.png", "b.png\nc.png\n", kResultEndOfFile, {"C:\\work\\b.png", "C:\\work\\c.png"},
       nullptr},
      {"a missing file", "C:\\work\\a.png", "b.png\nnone.png\nc.png\n", kResultEndOfFile,
       {"C:\\work\\b.png", "C:\\work\\c.png"}, "・レコード2：画像ファイル「none.png」が見つかりません。"},
      {"a file that is no image", "C:\\work\\a.png", "b.png\nc.png\nbad.png\n", kResultEndOfFile,
       {"C:\\work\\b.png", "C:\\work\\c.png"}, "・レコード3：画像ファイル「bad.png」を配置できませんでした（PARM）。"},
      {"an image without link information stops the run", "none", "b.png\n", kResultNoLinkInfo, {""}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const char* file : {"a.png", "b.png", "c.png"})
      vexatest::WriteBytes(folder_ + "/" + file, vexatest::PngImage(20, 10, 0));
    vexatest::WriteBytes(folder_ + "/bad.png", "no image");
    UseData(c.data);
    ASSERT_EQ(Play(std::string("add-placed-image ") + c.template_ + " 400 700\nset-tag 1.1 " + kTag + " 1\nselect-all"),
              0);
    StartLeftOutReport();
    EXPECT_EQ(Fill(), c.result);
    EXPECT_EQ(LeftOutReportText(),
              c.told != nullptr ? "次のバーコードと画像はページに入れられませんでした。\n" + std::string(c.told) : "");
    std::vector<std::string> links;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      if (a->kind == host::ArtKind::Placed) links.push_back(a->image->link);
    });
    std::reverse(links.begin(), links.end());  // the last cell's copy is in front
    EXPECT_EQ(links, c.links);
  }
}

// On a page of an all-pages run, what a cell leaves out is told with the
// page's number and the cell's record, counted from the run's first record.
TEST_F(GridMerge, WhatABatchPageLeavesOutIsToldWithItsPageAndRecord) {
  for (const char* file : {"a.png", "b.png"}) vexatest::WriteBytes(folder_ + "/" + file, vexatest::PngImage(20, 10, 0));
  UseData("r1\nr2\nr3\nr4\nb.png\nnone.png\nb.png\n");
  gVexaGlobals->layoutRecord = 5;
  ASSERT_EQ(Play(std::string("add-placed-image C:\\work\\a.png 400 700\nset-tag 1.1 ") + kTag + " 1\nselect-all"), 0);
  StartLeftOutReport();
  FillBatchPage(12);
  EXPECT_EQ(LeftOutReportText(),
            "次のバーコードと画像はページに入れられませんでした。\n・12ページ目 レコード6：画像ファイル「none.png」が見つかりません。");
  StartLeftOutReport();
}

// --- counting

TEST_F(GridMerge, CountingTextsAndImagesWithGroupsRecursively) {
  AddText(10, 10, "A", "");
  AddText(10, 30, "B", "");
  ASSERT_EQ(Play("add-placed-image none 200 200\nadd-path 0 0 10 10"), 0);
  Call([&] {
    host::Document& d = *host::CurrentDocument();
    ArtHandle group = nullptr;
    ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), 0);
    // The group takes text B and the image; the path and text A stay beside it.
    ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(host::ArtAtPosition(d, "1.4")), kPlaceInsideOnTop, group), 0);
    ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(host::ArtAtPosition(d, "1.3")), kPlaceInsideOnTop, group), 0);
    ArtHandle first = host::HandleOfArt(d.layers.front()->root->firstChild);
    int32_t all = 0, texts = 0;
    EXPECT_EQ(CountPlacedAndTextArt(&all, first), 0);
    EXPECT_EQ(CountTextFramesRecursive(&texts, first), 0);
    // group + B + image + A; group + B + A; the path counts nowhere.
    EXPECT_EQ(all, 4);
    EXPECT_EQ(texts, 3);
  });
}

}  // namespace
