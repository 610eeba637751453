// The grid merge as a person runs it: a template document opened in the
// headless host (a JAN-13 for field 3, texts for fields 1 and 2, an image
// placeholder for field 4), the Layout panel's grid and data file, one page
// or all pages; the barcodes of the cells are read by ZXing and ZBar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentScan.h"
#include "FitFixture.h"
#include "Host.h"
#include "HostFixture.h"
#include "ImageFiles.h"
#include "Scan.h"
#include "Text.h"
#include "core/StatusReporter.h"
#include "core/VexaGlobals.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "plugin/VEXA4Plugin.h"
#include "sdk/SuitePointers.h"
#include "typesetting/GridMerge.h"
#include "typesetting/LayoutCtrlr.h"
#include "typesetting/MergeDataFile.h"
#include "vexawin_control.h"

namespace {

const char kCompleted[] = "処理を完了しました。［組版VEXA4］";
const char kWarning[] =
    "\"ひな形ファイルのバックアップを取っておくことをお勧めします。また、出力ファイル（ひな形と同一フォルダ内）と同名と"
    "なるファイルは上書きされますのでファイルは閉じておいてください。\\n［組版VEXA4］\"";

// The JAN-13 of 12 digits with its check digit.
std::string Jan13(const std::string& digits) {
  int sum = 0;
  for (size_t i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
  return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// What ZXing and ZBar read from a saved document file.
struct Readings {
  std::set<std::string> zxing, zbar;
};
Readings Decode(const std::string& file) {
  std::string error;
  const vexatest::GreyImage image = vexatest::RenderSvgFile(file, 4, &error);
  EXPECT_TRUE(error.empty()) << error;
  Readings r;
  for (const std::string& t : vexatest::ZXingReaderTexts(image, "EAN13")) r.zxing.insert(t);
  for (const std::string& line : vexatest::ReadWithZBar(image))
    if (line.rfind("EAN-13:", 0) == 0) r.zbar.insert(line.substr(7));
  return r;
}

class GridLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    TearDown();
    h = std::make_unique<vexatest::ModuleHost>();
    folder_ = h->profileDir() + "/drive_c/work";
    std::filesystem::create_directories(folder_);
    for (int i = 1; i <= 10; ++i)
      vexatest::WriteBytes(folder_ + "/img" + std::to_string(i) + ".png", vexatest::PngImage(40, 20, 128));
    const std::string fixture = std::string(VEXA_SOURCE_DIR) + "/tests/typesetting/fixtures/grid-template.svg";
    ASSERT_EQ(Play("open " + fixture + "\nset-ruler-units 3\nselect-all"), 0);
  }
  void TearDown() override {
    if (h == nullptr) return;
    VexaWin_FailCopyAt(0);
    const std::vector<std::string> left = h->Quit();
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_FALSE(h->host().Failed()) << (h->host().Failures().empty() ? "" : h->host().Failures().front());
    h.reset();
  }
  int Play(const std::string& script) { return h->Play(script); }
  // A line made a guide, in front of the current layer's art (1.1).
  void AddGuide() {
    ASSERT_EQ(Play("add-path 100 500 300 500"), 0);
    host::ArtAtPosition(*host::CurrentDocument(), "1.1")->attrs |= kArtGuide;
  }

  // Record n: name, code, JAN digits, image file.
  static std::string Record(int n) {
    char jan[24];
    std::snprintf(jan, sizeof jan, "4900000000%02d", n);
    return "名前" + std::to_string(n) + "\tCODE-" + std::to_string(n) + "\t" + jan + "\timg" + std::to_string(n) +
           ".png";
  }
  static std::string Jan(int n) {
    char jan[24];
    std::snprintf(jan, sizeof jan, "4900000000%02d", n);
    return Jan13(jan);
  }
  // Ten records, some changed by the test; tab-separated, UTF-8.
  void WriteData(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r + "\n";
    std::ofstream(folder_ + "/data.txt", std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::vector<std::string> TenRecords() {
    std::vector<std::string> records;
    for (int i = 1; i <= 10; ++i) records.push_back(Record(i));
    return records;
  }
  // The Layout mode with a 2 x 2 grid of direction 3 (columns to the left),
  // pitches 250 x 180 pt, and the data file chosen through its button.
  void ChooseLayout() {
    ASSERT_EQ(Play("menu 組版VEXA4 レコード順次取り込み配列\n"
                   "set typesetting:2122 230\nset typesetting:2124 170\n"
                   "set typesetting:2127 20\nset typesetting:2129 10\n"
                   "set typesetting:2131 2\nset typesetting:2133 2\nclick typesetting:2138\n"
                   "answer-file C:\\work\\data.txt\nanswer no\nclick typesetting:2145\n"
                   "expect-alert \"選択ファイルを Shift-JIS フォーマットと見なしますか。\\n「いいえ」なら UTF-8 "
                   "フォーマットとして読み込みます。\""),
              0);
    ASSERT_NE(gVexaGlobals, nullptr);
    ASSERT_STREQ(gVexaGlobals->layoutDataFilePath, "C:\\work\\data.txt");
    ASSERT_EQ(gVexaGlobals->layoutRecord, 1);
    const Params_Lay* grid = static_cast<LayoutCtrlr*>(gVexaPlugin->kumihanCtrlr)->record;
    ASSERT_DOUBLE_EQ(grid->totalWidth, 480);
    ASSERT_DOUBLE_EQ(grid->totalHeight, 350);
    ASSERT_EQ(grid->direction, 3);
    ASSERT_EQ(Play("select-all"), 0);
  }
  std::string Dump() {
    std::string out;
    for (const std::string& line : host::DumpDocument(*host::CurrentDocument())) out += line + "\n";
    return out;
  }
  // Texts of the current document with their anchors.
  static std::vector<std::pair<std::string, RealPoint>> Texts() {
    std::vector<std::pair<std::string, RealPoint>> out;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      if (a->kind != host::ArtKind::Text || a->FindTag("QLT_kwdrp_Barcode") != nullptr) return;
      std::string utf8;
      host::Utf16ToUtf8(a->text->story->text, &utf8);
      while (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
      out.push_back({utf8, RealPoint{a->text->matrix.tx, a->text->matrix.ty}});
    });
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
  }
  static std::vector<host::Art*> Images() {
    std::vector<host::Art*> out;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      if (a->kind == host::ArtKind::Placed) out.push_back(a);
    });
    return out;
  }

  std::unique_ptr<vexatest::ModuleHost> h;
  std::string folder_;
};

// Cell offsets of direction 3 by cell index: down the first column, then
// the column to its left.
const RealPoint kCellOffset[4] = {{0, 0}, {0, 180}, {-250, 0}, {-250, 180}};

TEST_F(GridLayout, OnePageFillsEachCellFromItsRecordAndLeavesEmptyOrMissingFieldsOut) {
  std::vector<std::string> records = TenRecords();
  records[1] = "名前2\t\t490000000002\timg2.png";  // field 2 empty
  records[2] = "名前3\tCODE-3\t490000000003";        // no field 4
  WriteData(records);
  ChooseLayout();
  ASSERT_EQ(Play("click typesetting:2160\nexpect-no-alert"), 0);
  EXPECT_EQ(gVexaGlobals->layoutRecord, 5);

  // Texts: each record's in its cell; the empty and the missing field took
  // their objects with them; the template texts are gone.
  std::string names;
  for (const auto& [text, at] : Texts()) names += text + " ";
  EXPECT_EQ(names, "CODE-1 CODE-3 CODE-4 名前1 名前2 名前3 名前4 ");
  for (const auto& [text, at] : Texts()) {
    const bool name = text.rfind("名前", 0) == 0;
    const int record = text.back() - '0';
    SCOPED_TRACE(text);
    EXPECT_DOUBLE_EQ(at.x, 400 + kCellOffset[record - 1].x);
    EXPECT_DOUBLE_EQ(at.y, (name ? 740 : 715) - kCellOffset[record - 1].y);
  }

  // Images: linked, scaled into the placeholder's area of their cell.
  std::vector<std::string> links;
  for (host::Art* a : Images()) {
    links.push_back(a->image->link);
    RealRect b{};
    ASSERT_TRUE(host::ArtBounds(a, &b));
    const int record = a->image->link[a->image->link.size() - 5] - '0';
    SCOPED_TRACE(a->image->link);
    const RealPoint off = kCellOffset[record - 1];
    // The 40 x 20 picture fills the 100 pt wide frame: 100 x 50 pt.
    EXPECT_NEAR(b.right - b.left, 100, 0.01);
    EXPECT_NEAR(b.top - b.bottom, 50, 0.01);
    EXPECT_GE(b.left, 520 + off.x - 0.01);
    EXPECT_LE(b.right, 620 + off.x + 0.01);
    EXPECT_LE(b.top, 760 - off.y + 0.01);
    EXPECT_GE(b.bottom, 660 - off.y - 0.01);
  }
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"C:\\work\\img1.png", "C:\\work\\img2.png", "C:\\work\\img4.png"}));

  // Barcodes: one per record, read as the record's value; the template's is gone.
  vexatest::TempDir dir;
  ASSERT_EQ(Play("save " + dir.path() + "/page.svg"), 0);
  const Readings read = Decode(dir.path() + "/page.svg");
  const std::set<std::string> want{Jan(1), Jan(2), Jan(3), Jan(4)};
  EXPECT_EQ(read.zxing, want);
  EXPECT_EQ(read.zbar, want);
}

TEST_F(GridLayout, AValueThatIsNoJan13LeavesItsCellWithoutABarcodeAndIsTold) {
  std::vector<std::string> records = TenRecords();
  records[1] = "名前2\tCODE-2\tABC\timg2.png";
  WriteData(records);
  ChooseLayout();
  ASSERT_EQ(Play("click typesetting:2160\nexpect-alert " +
                 vexatest::ScriptWord("次のバーコードと画像はページに入れられませんでした。［組版VEXA4］\n"
                                      "・レコード2：「ABC」は「JAN13 (EAN13), アドオン」のデータとして正しくありません。") +
                 "\nexpect-no-alert"),
            0);
  EXPECT_EQ(gVexaGlobals->layoutRecord, 5);
  vexatest::TempDir dir;
  ASSERT_EQ(Play("save " + dir.path() + "/page.svg"), 0);
  const Readings read = Decode(dir.path() + "/page.svg");
  const std::set<std::string> want{Jan(1), Jan(3), Jan(4)};
  EXPECT_EQ(read.zxing, want);
  EXPECT_EQ(read.zbar, want);
  int groups = 0;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
    if (t != nullptr && t->value == "Parent") ++groups;
  });
  EXPECT_EQ(groups, 3);
}

// A barcode whose location element is no part of the template stops the
// run, and the user reads why, once. The cell is filled from the back: met
// first (the template's back object), the barcode is refused before the
// run's first copy: no undo, which would mark the saved document modified,
// and failing, tell of a half-filled page. Brought to the front, it is met
// after the texts were copied, and the page is taken back with the host's
// undo.
TEST_F(GridLayout, ABarcodeWithoutItsLocationElementStopsTheRun) {
  const struct {
    const char* name;
    const char* button;
    bool inFront;
  } cases[] = {
      {"one page", "2160", false},
      {"one record", "2162", false},
      {"one page, the barcode in front", "2160", true},
      {"one record, the barcode in front", "2162", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteData(TenRecords());
    ChooseLayout();
    host::Art* barcode = nullptr;
    // The location element hidden: the group is only partly part of the template.
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
      if (t != nullptr && t->value == "Loc") a->attrs |= kArtHidden;
      if (t != nullptr && t->value == "Parent") barcode = a;
    });
    ASSERT_NE(barcode, nullptr);
    if (c.inFront) {
      h->host().RunTopLevel([&] {
        host::Art* front = host::ArtAtPosition(*host::CurrentDocument(), "1.1");
        ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(barcode), kPlaceAbove, host::HandleOfArt(front)), 0);
      });
    }
    ASSERT_EQ(Play("save-as C:\\work\\grid.ai native\nexpect-document unmodified"), 0);
    const int undone = h->host().CallCount("Undo.UndoChanges");
    const std::string before = Dump();
    ASSERT_EQ(Play(std::string("click typesetting:") + c.button), 0);
    ASSERT_EQ(Play("expect-alert \"この場合はグループ内のオブジェクトの一部だけを対象にすることはできません。\\n!GsL\"\n"
                   "expect-no-alert"),
              0);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(gVexaGlobals->layoutRecord, 1);
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone + (c.inFront ? 1 : 0));
    if (!c.inFront) {
      EXPECT_EQ(Play("expect-document unmodified"), 0);
    }
  }
}

// A failed host call is told as that failure, and the page goes back only
// when the run had changed it. A host that cannot tell a barcode element's
// parent fails the template's read (not "a group only partly selected"),
// before anything changes. A header field at the back of the template is
// filled in place as the page's first change: a failure right after it,
// the next object's check, takes the page back.
TEST_F(GridLayout, AFailedHostCallIsToldAndTakenBackOnlyAfterAChange) {
  const struct {
    const char* name;
    bool headerAtBack;
    const char* call;
    int nth;  // in the run
    bool takenBack;
  } cases[] = {
      {"a barcode element's parent", false, "Art.GetArtParent", 1, false},
      {"the check after the header field", true, "Art.ValidArt", 2, true},
  };
  for (const auto& c : cases) {
    for (const char* button : {"2160", "2162"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + button);
      SetUp();
      WriteData(TenRecords());
      ChooseLayout();
      if (c.headerAtBack) {
        host::Art* code = nullptr;
        host::Art* barcode = nullptr;
        host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
          const host::Tag* t = a->FindTag("QLT_kwdrp_Assign_L");
          if (t != nullptr && t->value == "2") code = a;
          const host::Tag* b = a->FindTag("QLT_kwdrp_Barcode");
          if (b != nullptr && b->value == "Parent") barcode = a;
        });
        ASSERT_NE(code, nullptr);
        ASSERT_NE(barcode, nullptr);
        ASSERT_EQ(host::SetTagValue(code, "QLT_kwdrp_Assign_L", "string", "<HD>2"), 0);
        h->host().RunTopLevel([&] {
          ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(code), kPlaceBelow, host::HandleOfArt(barcode)), 0);
        });
      }
      ASSERT_EQ(Play("select-all\nsave-as C:\\work\\grid.ai native"), 0);
      const int undone = h->host().CallCount("Undo.UndoChanges");
      const std::string before = Dump();
      h->host().AddFault(host::FaultSpec{c.call, h->host().CallCount(c.call) + c.nth, "", kInjectedErr});
      ASSERT_EQ(Play(std::string("click typesetting:") + button), 0);
      ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(ErrorAlertText(kInjectedErr)) + "\nexpect-no-alert"), 0);
      EXPECT_EQ(Dump(), before);
      EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone + (c.takenBack ? 1 : 0));
      if (!c.takenBack) {
        EXPECT_EQ(Play("expect-document unmodified"), 0);
      }
      EXPECT_EQ(gVexaGlobals->layoutRecord, 1);
    }
  }
}

// A refused run has said why: the panel does not read the file again only to
// say it twice. The next run reads it again.
TEST_F(GridLayout, ARefusedRunIsToldOnceAndTheNextRunReadsTheFileAgain) {
  for (const char* button : {"2160", "2162"}) {
    SCOPED_TRACE(button);
    SetUp();
    WriteData(TenRecords());
    ChooseLayout();
    std::filesystem::remove(folder_ + "/data.txt");
    ASSERT_EQ(Play(std::string("click typesetting:") + button), 0);
    ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(ErrorAlertText(FourCC("!oPn"))) + "\nexpect-no-alert"), 0);
    std::vector<std::string> records = TenRecords();
    records[1] = "新しい名前2\tCODE-2";
    records[4] = "新しい名前5\tCODE-5";
    WriteData(records);
    ASSERT_EQ(Play(std::string("select-all\nclick typesetting:") + button + "\nexpect-no-alert"), 0);
    const int next = std::string(button) == "2160" ? 5 : 2;
    ASSERT_EQ(gVexaGlobals->layoutRecord, next);
    const std::vector<std::string> shown = fittest::ListRows(gVexaPlugin->kumihanCtrlr->view->GetDlgItem(2153));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "1: 新しい名前" + std::to_string(next));
  }
}

TEST_F(GridLayout, AGroupedCellIsCopiedWithItsBarcodeMadeAnew) {
  WriteData(TenRecords());
  ChooseLayout();
  // The cell's four objects in one group.
  h->host().RunTopLevel([&] {
    host::Document& d = *host::CurrentDocument();
    ArtHandle group = nullptr;
    ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), 0);
    for (int i = 0; i < 4; ++i)
      ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(host::ArtAtPosition(d, "1.2")), kPlaceInsideOnBottom, group), 0);
  });
  ASSERT_EQ(Play("select-all\nclick typesetting:2160\nexpect-no-alert"), 0);
  EXPECT_EQ(gVexaGlobals->layoutRecord, 5);
  std::string names;
  for (const auto& [text, at] : Texts()) names += text + " ";
  EXPECT_EQ(names, "CODE-1 CODE-2 CODE-3 CODE-4 名前1 名前2 名前3 名前4 ");
  // Four groups, each holding its record's barcode in place of the template's.
  host::Art* layer = host::CurrentDocument()->layers.front()->root;
  int cells = 0;
  for (host::Art* cell = layer->firstChild; cell != nullptr; cell = cell->next) {
    ++cells;
    int barcodes = 0;
    for (host::Art* a = cell->firstChild; a != nullptr; a = a->next) {
      const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
      if (t != nullptr && t->value == "Parent") ++barcodes;
    }
    EXPECT_EQ(barcodes, 1);
  }
  EXPECT_EQ(cells, 4);
  vexatest::TempDir dir;
  ASSERT_EQ(Play("save " + dir.path() + "/page.svg"), 0);
  const Readings read = Decode(dir.path() + "/page.svg");
  const std::set<std::string> want{Jan(1), Jan(2), Jan(3), Jan(4)};
  EXPECT_EQ(read.zxing, want);
  EXPECT_EQ(read.zbar, want);
}

TEST_F(GridLayout, TheOutlinePreviewIsNoPartOfACell) {
  WriteData(TenRecords());
  ChooseLayout();
  const auto count = [] {
    int previews = 0, rectangles = 0;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      if (a->FindTag("QLT_kwdrp_Outline_L") == nullptr) return;
      ++previews;
      for (host::Art* r = a->firstChild; r != nullptr; r = r->next) ++rectangles;
    });
    return std::make_pair(previews, rectangles);
  };
  // Selected with the template, the preview (first row and column: 3 cells)
  // stays as it is through a one-record run and goes with a page.
  ASSERT_EQ(Play("check typesetting:2139 on\nselect-all"), 0);
  EXPECT_EQ(count(), std::make_pair(1, 3));
  ASSERT_EQ(Play("click typesetting:2162\nexpect-no-alert"), 0);
  EXPECT_EQ(count(), std::make_pair(1, 3));
  ASSERT_EQ(Play("select-all\nclick typesetting:2160\nexpect-no-alert"), 0);
  EXPECT_EQ(count(), std::make_pair(0, 0));
  EXPECT_EQ(gVexaGlobals->layoutRecord, 6);
}

TEST_F(GridLayout, StopAtTheProgressBarTakesThePageBack) {
  WriteData(TenRecords());
  ChooseLayout();
  const std::string before = Dump();
  ASSERT_EQ(Play("cancel-progress-at 3\nclick typesetting:2160\nexpect-no-alert"), 0);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(gVexaGlobals->layoutRecord, 1);
}

// A run of one record or one page that a failure stops in mid-page takes
// the page back, as a cancel does, and shows the failure.
TEST_F(GridLayout, AFailureInMidPageTakesThePageBackAndSaysSo) {
  const struct {
    const char* name;
    const char* button;
    const char* call;  // fails at its n-th call of the run
    int nth;
    SPErr code;
  } cases[] = {
      // A cell takes 32 copies: 29 while its barcode is drawn, then a text,
      // a text and the image frame.
      {"one page, the second cell's barcode", "2160", "Art.DuplicateArt", 40, kInjectedErr},
      {"one page, no memory for the second cell's first text", "2160", "Art.DuplicateArt", 62, kOutOfMemoryErr},
      {"one record, its second text", "2162", "Art.DuplicateArt", 31, kInjectedErr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteData(TenRecords());
    ChooseLayout();
    host::FaultSpec f;
    f.call = c.call;
    f.nth = h->host().CallCount(c.call) + c.nth;
    f.code = c.code;
    h->host().AddFault(f);
    const std::string before = Dump();
    ASSERT_EQ(Play(std::string("click typesetting:") + c.button), 0);
    EXPECT_TRUE(h->TranscriptHas("injected failure: " + std::string(c.call)));
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(gVexaGlobals->layoutRecord, 1);
    ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(ErrorAlertText(c.code)) + "\nexpect-no-alert"), 0);
  }
}

TEST_F(GridLayout, OneRecordAtATimeThenTheEnd) {
  WriteData({Record(1), Record(2)});
  ChooseLayout();
  ASSERT_EQ(Play("click typesetting:2162\nexpect-no-alert"), 0);
  EXPECT_EQ(gVexaGlobals->layoutRecord, 2);
  // In place: no offset, the copy took the template's place.
  std::string names;
  for (const auto& [text, at] : Texts()) names += text + " ";
  EXPECT_EQ(names, "CODE-1 名前1 ");
  EXPECT_DOUBLE_EQ(Texts().back().second.x, 400);
  // The copies are the next template.
  ASSERT_EQ(Play("select-all\nclick typesetting:2162"), 0);
  ASSERT_EQ(Play("expect-alert \"ファイルの終りに達しています。\\n!eOF\""), 0);
  EXPECT_EQ(gVexaGlobals->layoutRecord, 3);
  names.clear();
  for (const auto& [text, at] : Texts()) names += text + " ";
  EXPECT_EQ(names, "CODE-2 名前2 ");
}

// --- all pages

class GridAllPages : public GridLayout {
 protected:
  void SaveTemplate() {
    ASSERT_EQ(Play("save-as C:\\work\\name.ai native"), 0);
    templateBytes_ = fittest::FileBytes(folder_ + "/name.ai");
  }
  std::string Page(int n) { return fittest::FileBytes(folder_ + "/#0" + std::to_string(n) + "name.ai"); }
  // The records whose name a page file holds.
  static std::string Records(const std::string& file) {
    std::string out;
    for (int i = 1; i <= 10; ++i) {
      const std::string t = ">名前" + std::to_string(i) + "<";
      if (file.find(t) != std::string::npos) out += (out.empty() ? "" : " ") + std::to_string(i);
    }
    return out;
  }
  // The JAN-13 gives way to a QR Code made from its panel, assigned field 3.
  void UseQRCode() {
    host::Art* jan = nullptr;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
      if (t != nullptr && t->value == "Parent") jan = a;
    });
    ASSERT_NE(jan, nullptr);
    h->host().RunTopLevel([&] { ASSERT_EQ(sAIArt->DisposeArt(host::HandleOfArt(jan)), 0); });
    ASSERT_EQ(Play("menu \"バーコードVEXA4\" \"QRコード, GS1QRコード\"\nset 1974 QR\ndeselect\nclick 2001\n"
                   "set-tag 1.1 QLT_kwdrp_Assign_L 3\nselect-all"),
              0);
  }
  // The document's barcode groups, and how many of them have their location element.
  static std::pair<int, int> Barcodes() {
    std::pair<int, int> n{0, 0};
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
      if (t == nullptr || t->value != "Parent") return;
      ++n.first;
      if (fittest::LocElementOf(a) != nullptr) ++n.second;
    });
    return n;
  }
  std::string templateBytes_;
};

TEST_F(GridAllPages, TenRecordsMakeThreePagesAndTheTemplateStays) {
  WriteData(TenRecords());
  ChooseLayout();
  SaveTemplate();
  ASSERT_EQ(Play("answer ok\nin-dialog click 1\nclick typesetting:2161"), 0);
  ASSERT_EQ(Play(std::string("expect-alert ") + kWarning + "\nexpect-alert " + kCompleted + "\nexpect-no-alert"), 0);
  EXPECT_EQ(Records(Page(1)), "1 2 3 4");
  EXPECT_EQ(Records(Page(2)), "5 6 7 8");
  EXPECT_EQ(Records(Page(3)), "9 10");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/#04name.ai"));
  vexatest::TempDir dir;
  const std::vector<std::set<std::string>> want = {
      {Jan(1), Jan(2), Jan(3), Jan(4)}, {Jan(5), Jan(6), Jan(7), Jan(8)}, {Jan(9), Jan(10)}};
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string bytes = Page(page);
    EXPECT_EQ(bytes.find(">NAME<"), std::string::npos) << "no template text on a page";
    const Readings read = Decode(folder_ + "/#0" + std::to_string(page) + "name.ai");
    EXPECT_EQ(read.zxing, want[static_cast<size_t>(page - 1)]);
    EXPECT_EQ(read.zbar, want[static_cast<size_t>(page - 1)]);
  }
  EXPECT_EQ(fittest::FileBytes(folder_ + "/name.ai"), templateBytes_);
  ASSERT_EQ(Play("expect-document count 1 path C:\\work\\name.ai unmodified\nexpect-dump NAME"), 0);
  EXPECT_EQ(gVexaGlobals->layoutRecord, 11);
  EXPECT_EQ(gBatchPageNumber, -1);
}

// Field 2 as the header: a new code starts a page, so eight records on a
// grid of four make three pages where the plan counted two.
TEST_F(GridAllPages, HeaderBreaksMakeMorePagesThanThePlanCounted) {
  std::vector<std::string> records = TenRecords();
  records.resize(8);
  for (int i = 0; i < 8; ++i) {
    const std::string code = i < 3 ? "CODE-A" : "CODE-B";
    const size_t tab = records[static_cast<size_t>(i)].find('\t');
    const size_t next = records[static_cast<size_t>(i)].find('\t', tab + 1);
    records[static_cast<size_t>(i)].replace(tab + 1, next - tab - 1, code);
  }
  WriteData(records);
  ChooseLayout();
  int retagged = 0;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    const host::Tag* t = a->FindTag("QLT_kwdrp_Assign_L");
    if (t != nullptr && t->value == "2") retagged += host::SetTagValue(a, "QLT_kwdrp_Assign_L", "string", "<HD>2") == 0;
  });
  ASSERT_EQ(retagged, 1);
  SaveTemplate();
  ASSERT_EQ(Play("answer ok\nin-dialog click 1\nclick typesetting:2161"), 0);
  ASSERT_EQ(Play(std::string("expect-alert ") + kWarning + "\nexpect-alert " + kCompleted + "\nexpect-no-alert"), 0);
  // The number's width comes from the plan: one digit for two pages.
  const auto page = [this](int n) { return fittest::FileBytes(folder_ + "/#" + std::to_string(n) + "name.ai"); };
  EXPECT_EQ(Records(page(1)), "1 2 3");
  EXPECT_EQ(Records(page(2)), "4 5 6 7");
  EXPECT_EQ(Records(page(3)), "8");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/#4name.ai"));
  EXPECT_EQ(fittest::FileBytes(folder_ + "/name.ai"), templateBytes_);
}

TEST_F(GridAllPages, StopInMidPageLeavesTheTemplateAsItWas) {
  WriteData(TenRecords());
  ChooseLayout();
  SaveTemplate();
  // The sixth cell is the second of page 2.
  ASSERT_EQ(Play("answer ok\nin-dialog click 1\ncancel-progress-at 6\nclick typesetting:2161"), 0);
  ASSERT_EQ(Play(std::string("expect-alert ") + kWarning + "\nexpect-alert 処理が中止されました。［組版VEXA4］\nexpect-no-alert"), 0);
  EXPECT_EQ(Records(Page(1)), "1 2 3 4");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/#02name.ai"));
  EXPECT_EQ(fittest::FileBytes(folder_ + "/name.ai"), templateBytes_);
  ASSERT_EQ(Play("expect-document count 1 path C:\\work\\name.ai unmodified\nexpect-dump NAME"), 0);
  EXPECT_EQ(Dump().find("名前5"), std::string::npos) << "the cut page was taken back";
}

// Records that would give no assigned object the run fills a value are
// refused before anything changes: the templates stay, no undo is called,
// the document's modified mark stays as it was (the pixel grid switched for
// the run, too) and all pages writes no page file. The user reads which
// records give nothing; only a file with no record left reads as ended.
// What the run leaves alone does not count: values only in a field no
// object takes, or only in the field of a hidden or an unselected object.
// One page looks no further than its own records: the header change ends
// them, and the next run starts at the record after them that fills. All
// pages with nothing selected is one page's no-op: no word, no file. So is a
// selection of what no run copies or fills: a guide, or a page number
// where pages are not numbered.
TEST_F(GridAllPages, ARunThatWouldFillNothingIsRefusedBeforeItsFirstChange) {
  const std::string eof = ErrorAlertText(kResultEndOfFile);
  const auto none = [](const std::string& records) {
    return "レコード" + records + "には、割り当てたオブジェクトに入る値がありません。［組版VEXA4］";
  };
  enum class Tweak {
    kNone,
    kFieldFiveHidden,
    kFieldFiveUnselected,
    kCodeAsHeader,
    kNothingSelected,
    kOnlyAGuide,
    kOnlyAPageNumber
  };
  const std::string fieldFive = "\t\t\t\tFIVE-1\r\n\t\t\t\tFIVE-2\r\n";
  const std::string headerThenValues = "\t\t\t\r\n\t\t\t\r\n名前3\tB\t490000000003\timg3.png\r\n";
  std::string all;
  for (const std::string& r : TenRecords()) all += r + "\n";
  const struct {
    const char* name;
    std::string data;
    const char* button;
    Tweak tweak;
    std::string alert;  // empty: none
    int32_t next;       // the current record after the run
    bool pixelGrid;
    bool modified;  // the document has unsaved changes before the run
  } cases[] = {
      {"empty lines, one record", "\r\n\r\n\r\n", "2162", Tweak::kNone, none("1～3"), 1, true, false},
      {"empty lines, one page", "\r\n\r\n\r\n", "2160", Tweak::kNone, none("1～3"), 1, false, false},
      {"empty lines, all pages", "\r\n\r\n\r\n", "2161", Tweak::kNone, none("1～3"), 1, true, false},
      {"empty fields, one record", "\t\r\n\t\r\n", "2162", Tweak::kNone, none("1～2"), 1, false, false},
      {"empty fields, one page", "\t\t\t\r\n\t\r\n", "2160", Tweak::kNone, none("1～2"), 1, true, false},
      {"empty fields, all pages", "\t\r\n\t\r\n", "2161", Tweak::kNone, none("1～2"), 1, false, false},
      {"empty fields, already modified", "\t\r\n\t\r\n", "2160", Tweak::kNone, none("1～2"), 1, true, true},
      {"no record left", "", "2160", Tweak::kNone, eof, 1, true, false},
      {"a field no object takes", fieldFive, "2160", Tweak::kNone, none("1～2"), 1, true, false},
      {"a hidden object's field, one page", fieldFive, "2160", Tweak::kFieldFiveHidden, none("1～2"), 1, true, false},
      {"a hidden object's field, all pages", fieldFive, "2161", Tweak::kFieldFiveHidden, none("1～2"), 1, false,
       false},
      {"an unselected object's field, one record", fieldFive, "2162", Tweak::kFieldFiveUnselected, none("1～2"), 1,
       true, false},
      {"an unselected object's field, all pages", fieldFive, "2161", Tweak::kFieldFiveUnselected, none("1～2"), 1,
       true, false},
      {"blank until a header change, one page", headerThenValues, "2160", Tweak::kCodeAsHeader,
       none("1～2"), 3, true, false},
      {"nothing selected, all pages", all, "2161", Tweak::kNothingSelected, "", 1, true, false},
      {"only a guide selected, all pages", all, "2161", Tweak::kOnlyAGuide, "", 1, true, false},
      {"only a guide selected, one page", all, "2160", Tweak::kOnlyAGuide, "", 1, true, false},
      {"only a page number selected, one record", all, "2162", Tweak::kOnlyAPageNumber, "", 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteData(TenRecords());
    ChooseLayout();
    // The run reads the file as it is then.
    std::ofstream(folder_ + "/data.txt", std::ios::binary | std::ios::trunc) << c.data;
    host::Document& doc = *host::CurrentDocument();
    switch (c.tweak) {
      case Tweak::kNone:
        break;
      case Tweak::kFieldFiveHidden:
      case Tweak::kFieldFiveUnselected: {
        const bool hidden = c.tweak == Tweak::kFieldFiveHidden;
        if (hidden) {
          ASSERT_EQ(Play("new-layer back"), 0);
        }
        ASSERT_EQ(Play("add-point-text 100 300 FIVE"), 0);
        host::Art* five = host::ArtAtPosition(doc, "1.1");
        ASSERT_EQ(host::SetTagValue(five, "QLT_kwdrp_Assign_L", "string", "5"), 0);
        host::SetSelectedTree(five, hidden);
        if (hidden) {
          ASSERT_EQ(Play("set-layer hidden"), 0);
        }
        break;
      }
      case Tweak::kCodeAsHeader: {
        int retagged = 0;
        host::WalkDocument(doc, [&](host::Art* a) {
          const host::Tag* t = a->FindTag("QLT_kwdrp_Assign_L");
          if (t != nullptr && t->value == "2")
            retagged += host::SetTagValue(a, "QLT_kwdrp_Assign_L", "string", "<HD>2") == 0;
        });
        ASSERT_EQ(retagged, 1);
        break;
      }
      case Tweak::kNothingSelected:
        ASSERT_EQ(Play("select-none"), 0);
        break;
      case Tweak::kOnlyAGuide:
        AddGuide();
        ASSERT_EQ(Play("select 1.1"), 0);
        break;
      case Tweak::kOnlyAPageNumber:
        ASSERT_EQ(Play("add-point-text 100 320 p.1\nset-tag 1.1 QLT_kwdrp_Assign_L <N1>\nselect 1.1"), 0);
        break;
    }
    if (c.pixelGrid && !c.modified) {
      ASSERT_EQ(Play("set-pixel-grid on"), 0);
    }
    SaveTemplate();
    if (c.modified) {
      ASSERT_EQ(Play("set-pixel-grid on"), 0);
    }
    const char* mark = c.modified ? "modified" : "unmodified";
    ASSERT_EQ(Play(std::string("expect-document ") + mark), 0);
    const int undone = h->host().CallCount("Undo.UndoChanges");
    const std::string before = Dump();
    ASSERT_EQ(Play(std::string("click typesetting:") + c.button), 0);
    if (!c.alert.empty()) {
      const std::string moved = c.next != 1 ? "次はレコード" + std::to_string(c.next) + "から取り込みます。" : "";
      std::string alert = c.alert;
      if (!moved.empty()) alert.insert(alert.rfind("［"), moved);
      ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(alert)), 0);
    }
    ASSERT_EQ(Play("expect-no-alert"), 0);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone);
    EXPECT_EQ(Play(std::string("expect-document ") + mark), 0);
    EXPECT_EQ(host::CurrentDocument()->pixelGrid, c.pixelGrid || c.modified);
    EXPECT_EQ(gVexaGlobals->layoutRecord, c.next);
    EXPECT_EQ(fittest::FileBytes(folder_ + "/name.ai"), templateBytes_);
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/#1name.ai"));
    EXPECT_FALSE(h->TranscriptHas(kCompleted));
    if (c.next != 1) {
      // The panel shows where the next run starts.
      const std::vector<std::string> shown = fittest::ListRows(gVexaPlugin->kumihanCtrlr->view->GetDlgItem(2153));
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.front(), "1: 名前" + std::to_string(c.next));
    }
  }
}

// A page leaves nothing selected: its copies are unselected, and what it did
// not copy leaves the selection (a guide, a header filled in place, a page
// number left in place, the location element a barcode's build selects, in
// a copied group too). The next click finds nothing selected and does
// nothing: no page, no save, no word, and each barcode keeps its location
// element.
TEST_F(GridAllPages, NothingAPageLeavesSelectedIsTheNextRunsTemplate) {
  enum class Extra { kNone, kQRCode, kGuide, kHeader, kPageNumber, kGroup };
  const struct {
    const char* name;
    Extra extra;
    const char* first;  // one page or one record
    const char* then;
  } cases[] = {
      {"a guide, one page, then all pages", Extra::kGuide, "2160", "2161"},
      {"a guide, one record, then all pages", Extra::kGuide, "2162", "2161"},
      {"a guide, one page, then one page", Extra::kGuide, "2160", "2160"},
      {"a header, one page, then all pages", Extra::kHeader, "2160", "2161"},
      {"a header, one record, then all pages", Extra::kHeader, "2162", "2161"},
      {"a header, one page, then one page", Extra::kHeader, "2160", "2160"},
      {"a page number, one page, then all pages", Extra::kPageNumber, "2160", "2161"},
      {"a page number, one record, then all pages", Extra::kPageNumber, "2162", "2161"},
      {"a text and the JAN-13 in one group, one page, then all pages", Extra::kGroup, "2160", "2161"},
      {"a text and the JAN-13 in one group, one record, then one page", Extra::kGroup, "2162", "2160"},
      {"JAN-13, one page, then one page", Extra::kNone, "2160", "2160"},
      {"QR Code, one page, then all pages", Extra::kQRCode, "2160", "2161"},
      {"QR Code, one page, then one record", Extra::kQRCode, "2160", "2162"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<std::string> records = TenRecords();
    records.resize(6);
    // Field 5 the same in every record: the header breaks no page.
    if (c.extra == Extra::kHeader)
      for (std::string& r : records) r += "\tH";
    WriteData(records);
    if (c.extra == Extra::kQRCode) UseQRCode();
    // A rule beside the texts and the barcode.
    ASSERT_EQ(Play("add-path 400 650 600 650"), 0);
    host::Document& doc = *host::CurrentDocument();
    switch (c.extra) {
      case Extra::kNone:
      case Extra::kQRCode:
        break;
      case Extra::kGuide:
        AddGuide();
        break;
      case Extra::kHeader:
        ASSERT_EQ(Play("add-point-text 100 300 HEAD\nset-tag 1.1 QLT_kwdrp_Assign_L <HD>5"), 0);
        break;
      case Extra::kPageNumber:
        ASSERT_EQ(Play("add-point-text 100 320 p.1\nset-tag 1.1 QLT_kwdrp_Assign_L <N1>"), 0);
        break;
      case Extra::kGroup: {
        host::Art* name = host::ArtAtPosition(doc, "1.4");
        host::Art* jan = host::ArtAtPosition(doc, "1.5");
        ASSERT_EQ(jan->FindTag("QLT_kwdrp_Barcode")->value, "Parent");
        h->host().RunTopLevel([&] {
          ArtHandle group = nullptr;
          ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), 0);
          for (host::Art* a : {name, jan})
            ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(a), kPlaceInsideOnBottom, group), 0);
        });
        break;
      }
    }
    ChooseLayout();
    SaveTemplate();
    const bool oneRecord = std::string(c.first) == "2162";
    ASSERT_EQ(Play(std::string("click typesetting:") + c.first + "\nexpect-no-alert"), 0);
    ASSERT_EQ(gVexaGlobals->layoutRecord, oneRecord ? 2 : 5);
    const std::pair<int, int> made = oneRecord ? std::make_pair(1, 1) : std::make_pair(4, 4);
    ASSERT_EQ(Barcodes(), made);
    EXPECT_TRUE(doc.selected.empty());
    const std::string before = Dump();
    const int undone = h->host().CallCount("Undo.UndoChanges");
    ASSERT_EQ(Play(std::string("click typesetting:") + c.then + "\nexpect-no-alert"), 0);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(Barcodes(), made);
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone);
    EXPECT_EQ(gVexaGlobals->layoutRecord, oneRecord ? 2 : 5);
    EXPECT_TRUE(fittest::FileBytes(folder_ + "/name.ai") == templateBytes_) << "the template file kept its bytes";
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/#1name.ai"));
    EXPECT_EQ(Play("expect-document modified"), 0) << "the first page stays unsaved";
  }
}

// A barcode's location element selected without its group would be copied
// or deleted alone, the barcode left without it: each run refuses it before
// anything changes, alone or beside the texts. No undo, no page, no save,
// the modified mark (the pixel grid switched for the run) as it was. The
// parts of a barcode the user ungrouped are plain objects, copied as such.
TEST_F(GridAllPages, ABarcodesLocationElementWithoutItsGroupIsRefused) {
  const std::string refused = ErrorAlertText(kResultGroupSplit);
  const struct {
    const char* name;
    const char* button;
    bool withTexts;
  } cases[] = {
      {"alone, one record", "2162", false},
      {"beside the texts, one page", "2160", true},
      {"beside the texts, all pages", "2161", true},
      {"alone, all pages", "2161", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteData(TenRecords());
    ChooseLayout();
    host::Art* jan = host::ArtAtPosition(*host::CurrentDocument(), "1.4");
    ASSERT_NE(jan, nullptr);
    ASSERT_EQ(Play(std::string("select-none") + (c.withTexts ? "\nselect 1.2 add\nselect 1.3 add" : "")), 0);
    host::SetArtSelected(fittest::LocElementOf(jan), true);
    ASSERT_EQ(Play("set-pixel-grid on"), 0);
    SaveTemplate();
    const std::string before = Dump();
    const int undone = h->host().CallCount("Undo.UndoChanges");
    ASSERT_EQ(Play(std::string("click typesetting:") + c.button + "\nexpect-alert " + vexatest::ScriptWord(refused) +
                   "\nexpect-no-alert"),
              0);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone);
    EXPECT_EQ(Play("expect-document unmodified"), 0);
    EXPECT_TRUE(host::CurrentDocument()->pixelGrid);
    EXPECT_EQ(gVexaGlobals->layoutRecord, 1);
    EXPECT_TRUE(fittest::FileBytes(folder_ + "/name.ai") == templateBytes_) << "the template file kept its bytes";
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/#1name.ai"));
  }

  SCOPED_TRACE("ungrouped");
  SetUp();
  WriteData(TenRecords());
  ChooseLayout();
  host::Art* jan = host::ArtAtPosition(*host::CurrentDocument(), "1.4");
  h->host().RunTopLevel([&] {
    while (jan->firstChild != nullptr)
      ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(jan->firstChild), kPlaceAbove, host::HandleOfArt(jan)), 0);
    ASSERT_EQ(sAIArt->DisposeArt(host::HandleOfArt(jan)), 0);
  });
  ASSERT_EQ(Play("select-all\nclick typesetting:2160\nexpect-no-alert"), 0);
  int locs = 0;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
    locs += t != nullptr && t->value == "Loc";
  });
  EXPECT_EQ(locs, 4) << "one copy a cell, the template gone";
  EXPECT_EQ(Barcodes(), std::make_pair(0, 0));
}

TEST_F(GridAllPages, ABlankRecordAmongFilledOnesLeavesOnlyItsOwnCellEmpty) {
  WriteData({"", Record(2)});
  ChooseLayout();
  ASSERT_EQ(Play("click typesetting:2160\nexpect-alert \"ファイルの終りに達しています。\\n!eOF\"\nexpect-no-alert"), 0);
  std::string names;
  for (const auto& [text, at] : Texts()) names += text + " ";
  EXPECT_EQ(names, "CODE-2 名前2 ");
  EXPECT_DOUBLE_EQ(Texts().back().second.y, 740 - kCellOffset[1].y) << "record 2 in the second cell";
  EXPECT_EQ(gVexaGlobals->layoutRecord, 3);

  SetUp();
  WriteData({"", Record(2)});
  ChooseLayout();
  SaveTemplate();
  ASSERT_EQ(Play("answer ok\nin-dialog click 1\nclick typesetting:2161"), 0);
  ASSERT_EQ(Play(std::string("expect-alert ") + kWarning + "\nexpect-alert " + kCompleted + "\nexpect-no-alert"), 0);
  EXPECT_EQ(Records(fittest::FileBytes(folder_ + "/#1name.ai")), "2");
  EXPECT_EQ(fittest::FileBytes(folder_ + "/name.ai"), templateBytes_);
}

// A stretch of blank records between filled ones is refused by one record
// and one page, truly told, and passed over: the panel shows the record
// after it, which the next click fills.
TEST_F(GridAllPages, AStretchOfBlankRecordsIsPassedOverToTheRecordThatFills) {
  const std::string told =
      "レコード2～6には、割り当てたオブジェクトに入る値がありません。次はレコード7から取り込みます。［組版VEXA4］";
  const struct {
    const char* button;
    int32_t afterFill;
  } cases[] = {{"2162", 8}, {"2160", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    SetUp();
    WriteData({Record(1), "", "\t\t\t", "", "", "", Record(7), Record(8)});
    ChooseLayout();
    // Record 1 goes first, in place: the rest of the template stays for the blank stretch.
    ASSERT_EQ(Play("click typesetting:2162\nexpect-no-alert"), 0);
    ASSERT_EQ(gVexaGlobals->layoutRecord, 2);
    // Its filled copies are the template now.
    ASSERT_EQ(Play("select-all"), 0);
    const std::string before = Dump();
    const int undone = h->host().CallCount("Undo.UndoChanges");
    ASSERT_EQ(Play(std::string("click typesetting:") + c.button + "\nexpect-alert " + vexatest::ScriptWord(told) +
                   "\nexpect-no-alert"),
              0);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone);
    EXPECT_EQ(gVexaGlobals->layoutRecord, 7);
    const std::vector<std::string> shown = fittest::ListRows(gVexaPlugin->kumihanCtrlr->view->GetDlgItem(2153));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "1: 名前7");
    // One page reaches the end of the file.
    const std::string ended = std::string(c.button) == "2160"
                                  ? "expect-alert " + vexatest::ScriptWord(ErrorAlertText(kResultEndOfFile)) + "\n"
                                  : "";
    ASSERT_EQ(Play("select-all\nclick typesetting:" + std::string(c.button) + "\n" + ended + "expect-no-alert"), 0);
    std::string names;
    for (const auto& [text, at] : Texts()) names += text + " ";
    EXPECT_EQ(names, std::string(c.button) == "2162" ? "CODE-7 名前7 " : "CODE-7 CODE-8 名前7 名前8 ");
    EXPECT_EQ(gVexaGlobals->layoutRecord, c.afterFill);
  }
}

// A run that fills no assigned object goes on without a word: a selection
// without a field assigned is copied into one cell a record, a page number
// numbers every page, selected alone too. All pages looks at every record left, across header
// changes: a blank first group of records does not stop it. A header field
// is filled on its page selected or not: its values count. The page's first
// record opens its header group, a hidden header's too. No run touches a
// hidden object: a barcode's location element selected on a hidden layer
// refuses nothing. A run that filled leaves the document modified, the
// pixel grid switched or not.
TEST_F(GridAllPages, RunsThatFillNoAssignedObjectOrFillLaterGoOnWithoutAWord) {
  enum class Tweak {
    kNoField,
    kOnlyAPageNumber,
    kAPageNumberAlone,
    kCodeAsHeader,
    kUnselectedHeader,
    kHiddenHeader,
    kHiddenBarcodePart
  };
  const struct {
    const char* name;
    Tweak tweak;
    std::vector<std::string> records;
    const char* button;
    std::vector<int> copies;           // per page: the template's NAME text, as copied
    std::vector<std::string> holds;    // per page saved, a text it holds; one page: texts it shows
    int32_t next;
  } cases[] = {
      {"no field, one record", Tweak::kNoField, {Record(1), Record(2), Record(3), Record(4), Record(5)}, "2162", {1},
       {}, 2},
      {"no field, one page", Tweak::kNoField, {Record(1), Record(2), Record(3), Record(4), Record(5)}, "2160", {4},
       {}, 5},
      {"no field, all pages", Tweak::kNoField, {Record(1), Record(2), Record(3), Record(4), Record(5)}, "2161", {4, 1},
       {"vx:text=\"NAME\"", "vx:text=\"NAME\""}, 6},
      {"only a page number, all pages", Tweak::kOnlyAPageNumber, {Record(1), Record(2), Record(3), Record(4), Record(5)},
       "2161", {4, 1}, {"vx:text=\"1\"", "vx:text=\"2\""}, 6},
      // The page's unselected objects stay on it as they are.
      {"a page number alone selected, all pages", Tweak::kAPageNumberAlone,
       {Record(1), Record(2), Record(3), Record(4), Record(5)}, "2161", {1, 1}, {"vx:text=\"1\"", "vx:text=\"2\""}, 6},
      {"a blank header group first, all pages", Tweak::kCodeAsHeader,
       {"\t\t\t", "\t\t\t", "名前3\tB\t490000000003\timg3.png"}, "2161", {}, {"", ">名前3<"}, 4},
      {"values only in an unselected header, one page", Tweak::kUnselectedHeader,
       {"\t名前\t\t", "\t名前\t\t", "\t名前\t\t", "\t名前\t\t", "\t名前\t\t"}, "2160", {0}, {"名前"}, 5},
      {"a hidden header's group opened by the first record, one page", Tweak::kHiddenHeader,
       {"\t\t\t\tH", "名前2\t\t\t\tH", "名前3\t\t\t\tH", "名前4\t\t\t\tH", "名前5\t\t\t\tH"}, "2160", {0},
       {"名前2", "名前4"}, 5},
      {"a barcode's location element on a hidden layer, one page", Tweak::kHiddenBarcodePart,
       {Record(1), Record(2), Record(3), Record(4), Record(5)}, "2160", {0}, {"名前1", "名前4"}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteData(c.records);
    ChooseLayout();
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      host::Tag* t = a->FindTag("QLT_kwdrp_Assign_L");
      if (t == nullptr || c.tweak == Tweak::kHiddenHeader || c.tweak == Tweak::kHiddenBarcodePart) return;
      if (c.tweak == Tweak::kCodeAsHeader || c.tweak == Tweak::kUnselectedHeader) {
        if (t->value == "2") t->value = "<HD>2";
        return;
      }
      if ((c.tweak == Tweak::kOnlyAPageNumber || c.tweak == Tweak::kAPageNumberAlone) && t->value == "2") {
        t->value = "<N1>";
        return;
      }
      a->tags.erase(std::remove_if(a->tags.begin(), a->tags.end(),
                                   [](const host::Tag& x) { return x.name == "QLT_kwdrp_Assign_L"; }),
                    a->tags.end());
    });
    if (c.tweak == Tweak::kUnselectedHeader) {
      ASSERT_EQ(Play("deselect 1.2"), 0);
    }
    if (c.tweak == Tweak::kAPageNumberAlone) {
      ASSERT_EQ(Play("select 1.2"), 0);
    }
    if (c.tweak == Tweak::kHiddenHeader) {
      ASSERT_EQ(Play("new-layer back\nadd-point-text 100 300 HEAD\nset-tag 1.1 QLT_kwdrp_Assign_L <HD>5\n"
                     "set-layer hidden"),
                0);
    }
    if (c.tweak == Tweak::kHiddenBarcodePart) {
      // The texts stay selected on the visible layer.
      host::Art* jan = host::ArtAtPosition(*host::CurrentDocument(), "1.4");
      ASSERT_EQ(Play("new-layer back"), 0);
      host::Art* layer = host::CurrentDocument()->layers.front()->root;
      h->host().RunTopLevel([&] {
        ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(jan), kPlaceInsideOnTop, host::HandleOfArt(layer)), 0);
      });
      host::SetSelectedTree(jan, false);
      host::SetArtSelected(fittest::LocElementOf(jan), true);
      ASSERT_EQ(Play("set-layer hidden"), 0);
    }
    const bool allPages = std::string(c.button) == "2161";
    ASSERT_EQ(Play("set-pixel-grid on"), 0);
    SaveTemplate();
    ASSERT_EQ(Play(std::string(allPages ? "answer ok\nin-dialog click 1\n" : "") + "click typesetting:" + c.button), 0);
    if (allPages) {
      ASSERT_EQ(Play(std::string("expect-alert ") + kWarning + "\nexpect-alert " + kCompleted), 0);
    }
    ASSERT_EQ(Play("expect-no-alert"), 0);
    EXPECT_EQ(gVexaGlobals->layoutRecord, c.next);
    if (!allPages) {
      int copies = 0;
      std::set<std::string> shown;
      for (const auto& [text, at] : Texts()) {
        copies += text == "NAME";
        shown.insert(text);
      }
      EXPECT_EQ(copies, c.copies.front());
      for (const std::string& text : c.holds) EXPECT_EQ(shown.count(text), 1u) << text;
      EXPECT_EQ(Play("expect-document modified"), 0) << "a filled page reads as saved";
      continue;
    }
    for (size_t page = 0; page < c.holds.size(); ++page) {
      SCOPED_TRACE(page + 1);
      const std::string file = folder_ + "/#" + std::to_string(page + 1) + "name.ai";
      ASSERT_TRUE(std::filesystem::exists(file));
      const std::string bytes = fittest::FileBytes(file);
      EXPECT_NE(bytes.find(c.holds[page]), std::string::npos);
      EXPECT_NE(bytes.find("vx:pixel-grid=\"1\""), std::string::npos) << "the template's option";
      if (page < c.copies.size()) {
        const std::string name = "vx:text=\"NAME\"";
        size_t n = 0;
        for (size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) ++n;
        EXPECT_EQ(n, static_cast<size_t>(c.copies[page]));
      }
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/#" + std::to_string(c.holds.size() + 1) + "name.ai"));
    EXPECT_EQ(fittest::FileBytes(folder_ + "/name.ai"), templateBytes_);
    EXPECT_EQ(Play("expect-document unmodified"), 0) << "the template reopened as saved";
  }
}

// The pages and the template file keep the template's pixel-grid option off,
// also right after a run on the document with the option on.
TEST_F(GridAllPages, ATemplateWithoutThePixelGridKeepsItOffAfterARunWithIt) {
  WriteData(TenRecords());
  ChooseLayout();
  ASSERT_EQ(Play("set-pixel-grid on\nclick typesetting:2162\nexpect-no-alert\nset-pixel-grid off\nselect-all"), 0);
  SaveTemplate();
  ASSERT_EQ(Play("answer ok\nin-dialog click 1\nclick typesetting:2161"), 0);
  ASSERT_EQ(Play(std::string("expect-alert ") + kWarning + "\nexpect-alert " + kCompleted + "\nexpect-no-alert"), 0);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    // Nine records left: one digit numbers the three pages.
    const std::string bytes = fittest::FileBytes(folder_ + "/#" + std::to_string(page) + "name.ai");
    EXPECT_NE(bytes.find("vx:pixel-grid=\"0\""), std::string::npos);
  }
  EXPECT_EQ(fittest::FileBytes(folder_ + "/name.ai"), templateBytes_);
  EXPECT_FALSE(host::CurrentDocument()->pixelGrid);
  EXPECT_EQ(Play("expect-document unmodified"), 0);
}

TEST_F(GridAllPages, AFailedCopyAndAFailedWriteDeclinedEndWithAWriteError) {
  WriteData(TenRecords());
  ChooseLayout();
  SaveTemplate();
  host::FaultSpec f;
  std::string error;
  ASSERT_TRUE(host::ParseFaultSpec("Document.WriteDocument:1", &f, &error)) << error;
  h->host().AddFault(f);
  VexaWin_FailCopyAt(1);
  ASSERT_EQ(Play("answer ok\nin-dialog click 1\nanswer no\nanswer no\nclick typesetting:2161"), 0);
  EXPECT_TRUE(h->TranscriptHas("保存処理を再試行しますか？［組版VEXA4］"));
  EXPECT_TRUE(h->TranscriptHas("ファイルに書き込みができません。"));
  EXPECT_FALSE(h->TranscriptHas(kCompleted));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/#01name.ai"));
  EXPECT_EQ(fittest::FileBytes(folder_ + "/name.ai"), templateBytes_);
}

}  // namespace
