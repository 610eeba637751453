// Page mode from its menu item on the headless host: the panel, the data file
// with its records and recent list, the record and field assigned to the
// selected objects (set, moved to another record, removed, shown), and the
// run that fills every assigned object from its own record in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentScan.h"
#include "FitFixture.h"
#include "ImageFiles.h"
#include "Panels.h"
#include "Text.h"
#include "core/DialogHelpers.h"
#include "core/StatusReporter.h"
#include "core/VexaGlobals.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "plugin/VEXA4Plugin.h"
#include "typesetting/PageCtrlr.h"
#include "vexawin_control.h"

namespace fittest {
namespace {

const char kOpenPage[] = "menu 組版VEXA4 レコードちらし取り込み";
const char kPageDataFile[] = "C:\\page.txt";

// Nine records of three fields; record 4 has an empty second field.
const char kNineRecords[] =
    "r1a\tr1b\tr1c\n"
    "r2a\tr2b\tr2c\n"
    "Alpha\tBravo\tCharlie\n"
    "Delta\t\tFoxtrot\n"
    "r5a\tr5b\tr5c\n"
    "r6a\tr6b\tr6c\n"
    "Seven\tr7b\tr7c\n"
    "r8a\tr8b\tr8c\n"
    "r9a\tr9b\tr9c";

class PageMode : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    ASSERT_EQ(Play("set-ruler-units 3"), 0);
  }
  int Open() { return Play(kOpenPage); }
  // The mode open with the data file chosen.
  int OpenWith(const std::string& path, const std::string& bytes) {
    Write(path, bytes);
    return Play(std::string(kOpenPage) + "\nanswer-file " + path + "\nclick typesetting:2167");
  }
  static PageCtrlr* Ctrlr() { return static_cast<PageCtrlr*>(gVexaPlugin->kumihanCtrlr); }
  static std::vector<std::string> Recent() { return Ctrlr()->recentFiles.Entries(); }
  std::string Text(int id) {
    char text[700];
    GetWindowTextUtf8(Ctrlr()->view->GetDlgItem(id), text, sizeof text);
    return text;
  }
  bool Enabled(int id) { return Ctrlr()->view->GetDlgItem(id)->IsWindowEnabled() != 0; }
  std::vector<std::string> Fields() {
    return ListRows(Ctrlr()->view->GetDlgItem(2177));
  }
  int SelectedField() { return static_cast<CListBox*>(Ctrlr()->view->GetDlgItem(2177))->GetCurSel(); }
  // The object's page assignment, "(none)" without one.
  std::string Assigned(host::Art* a, const char* key = "QLT_kwdrp_Assign_P") {
    const host::Tag* t = a->FindTag(key);
    return t ? t->value : "(none)";
  }
  std::vector<std::string> Dump() { return host::DumpDocument(*host::CurrentDocument()); }
  // Art of the current layer, front to back.
  std::vector<host::Art*> TopArt() {
    std::vector<host::Art*> out;
    for (host::Art* a = host::CurrentDocument()->currentLayer->root->firstChild; a; a = a->next) out.push_back(a);
    return out;
  }
};

// --- the panel and the data file

TEST_F(PageMode, TheMenuItemShowsThePanelWithItsControlsAndNoPresets) {
  ASSERT_EQ(Play("expect-menu 組版VEXA4 レコードちらし取り込み enabled unchecked"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_NE(Ctrlr(), nullptr);
  EXPECT_EQ(gVexaGlobals->currentKumihanType, kPageMode);
  EXPECT_EQ(gVexaGlobals->currentKumihanParams, nullptr);
  EXPECT_EQ(Ctrlr()->params, nullptr);
  EXPECT_EQ(Ctrlr()->gridParams, nullptr);
  const host::Panel* panel = host::FindPanel("typesetting");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->shown);
  EXPECT_EQ(panel->title, "VEXA4: レコードちらし取り込み");
  EXPECT_EQ(panel->maximum.height, 3 * panel->minimum.height);
  ASSERT_EQ(Play("panel typesetting\nexpect-menu 組版VEXA4 レコードちらし取り込み checked"), 0);
  for (const char* text : {"取り込みファイルの指定...", "タブ区切り", "割り当て情報:", "割り当て済みレコード番号変更",
                           "テキスト自動調整", "セット", "リセット", "一括取込",
                           "Shift-JIS または UTF-8 フォーマットのテキストファイルを開いてください。"})
    EXPECT_TRUE(h->TranscriptHas(text)) << text;
  EXPECT_EQ(Text(2172), "1");
  for (int id : {2172, 2173, 2174, 2175, 2176}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_EQ(gVexaGlobals->pageDataFilePath[0], '\0');
  EXPECT_EQ(gVexaGlobals->pageRecord, 1);
  // The mode has no presets: the flyout offers none.
  EXPECT_NE(Play("flyout typesetting 初期設定"), 0);
}

// A larger panel widens the path, the recent list and the field list, and
// moves everything below the field list down.
TEST_F(PageMode, ThePanelGrowsTheFieldListAndMovesWhatIsBelowIt) {
  ASSERT_EQ(Open(), 0);
  const host::Panel* panel = host::FindPanel("typesetting");
  ASSERT_NE(panel, nullptr);
  auto rectOf = [&](int id) {
    RECT r{};
    GetWindowRect(Ctrlr()->view->GetDlgItem(id)->m_hWnd, &r);
    return r;
  };
  const int ids[] = {2169, 2170, 2172, 2177, 2180, 2185, 2186};
  std::vector<RECT> before;
  for (int id : ids) before.push_back(rectOf(id));
  RECT p{};
  GetWindowRect(panel->window, &p);
  ASSERT_EQ(Play("resize-panel typesetting " + std::to_string(p.right - p.left + 40) + " " +
                 std::to_string(p.bottom - p.top + 30)),
            0);
  struct Change {
    int id, dx, dy, dw, dh;
  } changes[] = {{2169, 0, 0, 40, 0},  {2170, 0, 0, 40, 0}, {2172, 0, 0, 0, 0},  {2177, 0, 0, 40, 30},
                 {2180, 0, 30, 0, 0}, {2185, 0, 30, 0, 0}, {2186, 0, 30, 0, 0}};
  for (size_t i = 0; i < sizeof changes / sizeof changes[0]; ++i) {
    const Change& c = changes[i];
    SCOPED_TRACE(c.id);
    const RECT a = rectOf(c.id), b = before[i];
    EXPECT_EQ(a.left - b.left, c.dx);
    EXPECT_EQ(a.top - b.top, c.dy);
    EXPECT_EQ((a.right - a.left) - (b.right - b.left), c.dw);
    EXPECT_EQ((a.bottom - a.top) - (b.bottom - b.top), c.dh);
  }
}

TEST_F(PageMode, ADataFileIsChosenWalkedAndRemembered) {
  Write("C:\\old.txt", "o1\to2");
  ASSERT_EQ(Play("set-preference PGZDialog_Page filePath_0 string C:\\old.txt"), 0);
  ASSERT_EQ(OpenWith(kPageDataFile, kNineRecords), 0);
  EXPECT_STREQ(gVexaGlobals->pageDataFilePath, kPageDataFile);
  EXPECT_EQ(Text(2169), "page.txt");
  EXPECT_EQ(Recent(), (std::vector<std::string>{kPageDataFile, "C:\\old.txt"}));
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: r1a", "2: r1b", "3: r1c"}));

  struct Step {
    const char* action;
    const char* record;
    const char* firstField;
    bool atStart, atEnd;
  } steps[] = {
      {"click typesetting:2175", "2", "1: r2a", false, false},
      {"click typesetting:2176", "9", "1: r9a", false, true},
      {"click typesetting:2174", "8", "1: r8a", false, false},
      {"set typesetting:2172 40", "9", "1: r9a", false, true},
      {"set typesetting:2172 4", "4", "1: Delta", false, false},
      {"spin typesetting:2187 down", "3", "1: Alpha", false, false},
      {"click typesetting:2173", "1", "1: r1a", true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.action);
    ASSERT_EQ(Play(s.action), 0);
    EXPECT_EQ(Text(2172), s.record);
    EXPECT_EQ(std::to_string(gVexaGlobals->pageRecord), s.record);
    ASSERT_FALSE(Fields().empty());
    EXPECT_EQ(Fields().front(), s.firstField);
    EXPECT_EQ(Enabled(2173), !s.atStart);
    EXPECT_EQ(Enabled(2174), !s.atStart);
    EXPECT_EQ(Enabled(2175), !s.atEnd);
    EXPECT_EQ(Enabled(2176), !s.atEnd);
  }
  // Comma-separated: the record is split again.
  Write(kPageDataFile, "x,\"y,z\"\n");
  ASSERT_EQ(Play("choose typesetting:2168 コンマ区切り"), 0);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: x", "2: y,z"}));
  EXPECT_EQ(gVexaGlobals->pageDelimiter, 1);

  // The list is the mode's own, kept over a restart.
  ASSERT_EQ(Play("restart\nexpect-preference PGZDialog_Page filePath_0 " + std::string(kPageDataFile) +
                 "\nexpect-preference PGZDialog_Page filePath_1 C:\\old.txt"),
            0);
}

// A recent file that has gone: the user is asked where it is, and only the
// entries that went leave the list.
TEST_F(PageMode, AMissingRecentFileIsLookedForAndOnlyItsEntryGoes) {
  Write("C:\\a.txt", "a1");
  Write("C:\\d.txt", "d1\td2");
  const std::string longPath = "C:\\" + std::string(297, 'x') + ".txt";
  ASSERT_EQ(Play("set-preference PGZDialog_Page filePath_0 string C:\\a.txt\n"
                 "set-preference PGZDialog_Page filePath_1 string C:\\gone.txt\n"
                 "set-preference PGZDialog_Page filePath_2 string " + longPath + "\n"
                 "set-preference PGZDialog_Page filePath_3 string C:\\c.txt\n" + kOpenPage),
            0);
  // A stored path longer than the mode keeps is dropped.
  EXPECT_EQ(Recent(), (std::vector<std::string>{"C:\\a.txt", "C:\\gone.txt", "C:\\c.txt"}));
  ASSERT_EQ(Play("answer-file C:\\d.txt\nchoose typesetting:2170 C:\\gone.txt"), 0);
  EXPECT_EQ(Recent(), (std::vector<std::string>{"C:\\d.txt", "C:\\a.txt", "C:\\c.txt"}));
  EXPECT_STREQ(gVexaGlobals->pageDataFilePath, "C:\\d.txt");
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: d1", "2: d2"}));

  ASSERT_EQ(Play("answer-file C:\\also-gone.txt\nanswer-file cancel\nchoose typesetting:2170 C:\\c.txt"), 0);
  EXPECT_EQ(Recent(), (std::vector<std::string>{"C:\\d.txt", "C:\\a.txt"}));
  EXPECT_EQ(gVexaGlobals->pageDataFilePath[0], '\0');
  EXPECT_TRUE(Fields().empty());
  EXPECT_FALSE(Enabled(2172));
}

// --- assignments

class PageAssign : public PageMode {
 protected:
  // Area text 1.4, point text 1.3, a placed image 1.2 and a JAN-13 (1.1)
  // with the data file open at record 3.
  void MakeObjects() {
    ASSERT_EQ(Play("add-area-text 20 190 120 160 area\nadd-point-text 20 140 point\n"
                   "add-placed-image none 150 190"),
              0);
    ASSERT_EQ(Play("menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\ndeselect\nclick 1179"), 0);
    ASSERT_EQ(TopArt().size(), 4u);
    ASSERT_EQ(OpenWith(kPageDataFile, kNineRecords), 0);
    ASSERT_EQ(Play("set typesetting:2172 3"), 0);
  }
  host::Art* Area() { return ArtAt("1.4"); }
  host::Art* Point() { return ArtAt("1.3"); }
  host::Art* Image() { return ArtAt("1.2"); }
  host::Art* Barcode() { return ArtAt("1.1"); }
  int SelectAll() { return Play("select 1.1\nselect 1.2 add\nselect 1.3 add\nselect 1.4 add"); }
  // The barcode's own texts never carry an assignment.
  void ExpectBarcodeTextsUnassigned() {
    host::WalkArt(Barcode()->firstChild, [&](host::Art* a) { EXPECT_EQ(Assigned(a), "(none)"); });
  }
};

TEST_F(PageAssign, SetGivesEachSelectedObjectTheShownRecordAndTheChosenField) {
  MakeObjects();
  host::SetTagValue(Area(), "QLT_kwdrp_Assign_L", "string", "5");
  ASSERT_EQ(SelectAll(), 0);
  ASSERT_EQ(Play("choose typesetting:2177 \"2: Bravo\"\nclick typesetting:2182"), 0);
  for (host::Art* a : {Area(), Point(), Image(), Barcode()}) EXPECT_EQ(Assigned(a), "3-2");
  // A former assignment of another mode goes.
  EXPECT_EQ(Assigned(Area(), "QLT_kwdrp_Assign_L"), "(none)");
  ExpectBarcodeTextsUnassigned();
  EXPECT_EQ(Text(2180), "フィールド番号: 3-2");

  // With the auto-fit on, area text records its fit; point text never does.
  ASSERT_EQ(Play("set typesetting:2172 7\ncheck typesetting:2181 on\ndouble-click typesetting:2177 \"1: Seven\""), 0);
  EXPECT_TRUE(host::FindPanel("auto-fit")->shown);
  EXPECT_EQ(Assigned(Area()).rfind("7-1T(", 0), 0u) << Assigned(Area());
  EXPECT_EQ(Assigned(Point()), "7-1");
  EXPECT_EQ(Assigned(Image()), "7-1");
  EXPECT_EQ(Assigned(Barcode()), "7-1");
  ExpectBarcodeTextsUnassigned();

  // Without a chosen field "セット" does nothing.
  ASSERT_EQ(Play("select 1.3\nclick typesetting:2182"), 0);
  EXPECT_EQ(Assigned(Point()), "7-1");
}

TEST_F(PageAssign, ChangingTheRecordKeepsFieldAndFitAndStopsAtAValueWithoutOne) {
  MakeObjects();
  host::SetTagValue(Area(), "QLT_kwdrp_Assign_P", "string", "3-2T(-1000~10000)");
  host::SetTagValue(Point(), "QLT_kwdrp_Assign_P", "string", "4-1");
  host::SetTagValue(Image(), "QLT_kwdrp_Assign_P", "string", "5-3");
  ASSERT_EQ(SelectAll(), 0);
  ASSERT_EQ(Play("set typesetting:2172 9\nclick typesetting:2186"), 0);
  EXPECT_EQ(Assigned(Area()), "9-2T(-1000~10000)");
  EXPECT_EQ(Assigned(Point()), "9-1");
  EXPECT_EQ(Assigned(Image()), "9-3");
  EXPECT_EQ(Assigned(Barcode()), "(none)");  // unassigned: stays so
  ExpectBarcodeTextsUnassigned();

  // Document order: barcode, image, point, area. A value that is no
  // record-field pair ends the change there.
  host::SetTagValue(Image(), "QLT_kwdrp_Assign_P", "string", "12");
  host::SetTagValue(Barcode(), "QLT_kwdrp_Assign_P", "string", "1-1");
  ASSERT_EQ(Play("set typesetting:2172 2\nclick typesetting:2186"), 0);
  EXPECT_EQ(Assigned(Barcode()), "2-1");
  EXPECT_EQ(Assigned(Image()), "12");
  EXPECT_EQ(Assigned(Point()), "9-1");
  EXPECT_EQ(Assigned(Area()), "9-2T(-1000~10000)");
}

TEST_F(PageAssign, ResetAsksOnceForSeveralObjectsAndNotForOne) {
  MakeObjects();
  for (host::Art* a : {Area(), Point(), Image()}) host::SetTagValue(a, "QLT_kwdrp_Assign_P", "string", "3-1");
  host::SetTagValue(Area(), "QLT_kwdrp_Assign_L", "string", "2");
  const std::string question = vexatest::ScriptWord("選択されているオブジェクトへの割り当てをすべて解除しますが、よろしいですか？");
  ASSERT_EQ(Play("select 1.2\nselect 1.3 add\nselect 1.4 add\nanswer no\nclick typesetting:2183\nexpect-alert " +
                 question),
            0);
  for (host::Art* a : {Area(), Point(), Image()}) EXPECT_EQ(Assigned(a), "3-1");
  ASSERT_EQ(Play("answer yes\nclick typesetting:2183\nexpect-alert " + question + "\nexpect-no-alert"), 0);
  for (host::Art* a : {Area(), Point(), Image()}) EXPECT_EQ(Assigned(a), "(none)");
  // Only the page assignment goes.
  EXPECT_EQ(Assigned(Area(), "QLT_kwdrp_Assign_L"), "2");
  EXPECT_EQ(Text(2180), "...");

  // One object: no question (one would find no answer queued).
  host::SetTagValue(Point(), "QLT_kwdrp_Assign_P", "string", "3-1");
  ASSERT_EQ(Play("select 1.3\nclick typesetting:2183\nexpect-no-alert"), 0);
  EXPECT_EQ(Assigned(Point()), "(none)");
}

TEST_F(PageAssign, TheSelectionShowsItsAssignmentAndMovesThePanelToItsRecord) {
  MakeObjects();
  host::SetTagValue(Area(), "QLT_kwdrp_Assign_P", "string", "5-1");
  host::SetTagValue(Point(), "QLT_kwdrp_Assign_P", "string", "5-2");
  host::SetTagValue(Image(), "QLT_kwdrp_Assign_P", "string", "garbage");
  struct Case {
    const char* select;
    const char* text;
    const char* record;  // the panel's record afterwards
    int field;           // the selected field row
    bool editable;
  } cases[] = {
      {"select 1.4", "フィールド番号: 5-1", "5", 0, true},
      {"select 1.4\nset typesetting:2172 2\nselect 1.3 add", "?", "2", -1, true},
      {"select 1.3", "フィールド番号: 5-2", "5", 1, true},
      {"set typesetting:2172 8\nselect 1.2", "...", "8", -1, true},  // no record-field pair
      {"select 1.1", "...", "8", -1, true},                         // an unassigned barcode: counted
      {"select 1.1\nselect 1.4 add", "フィールド番号: 5-1", "5", 0, true},
      {"select-none", "", "5", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    ASSERT_EQ(Play(c.select), 0);
    EXPECT_EQ(Text(2180), c.text);
    EXPECT_EQ(Text(2172), c.record);
    EXPECT_EQ(SelectedField(), c.field);
    EXPECT_EQ(Enabled(2182), c.editable);
    EXPECT_EQ(Enabled(2183), c.editable);
  }
  // A fit part is described as well.
  host::SetTagValue(Area(), "QLT_kwdrp_Assign_P", "string", "6-3T(-50~200)");
  ASSERT_EQ(Play("select-none\nselect 1.4"), 0);
  EXPECT_EQ(Text(2180), "フィールド番号: 6-3, トラッキング: -50 ~ 200");
  EXPECT_EQ(Text(2172), "6");
}

// The record the selection names is read again as the selection changes,
// shown or not: a data file changed on disk since shows its fields as they
// are now, and a file turned UTF-16 is said so.
TEST_F(PageAssign, TheSelectionReadsItsRecordFromTheFileAsItIsNow) {
  MakeObjects();
  host::SetTagValue(Area(), "QLT_kwdrp_Assign_P", "string", "5-1");
  host::SetTagValue(Point(), "QLT_kwdrp_Assign_P", "string", "5-2");
  ASSERT_EQ(Play("select 1.4"), 0);
  ASSERT_EQ(Fields(), (std::vector<std::string>{"1: r5a", "2: r5b", "3: r5c"}));
  std::string changed = kNineRecords;
  changed.replace(changed.find("r5a\tr5b\tr5c"), 11, "New\tFive");
  Write(kPageDataFile, changed);
  ASSERT_EQ(Play("select 1.3"), 0);
  EXPECT_EQ(Text(2172), "5");
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1: New", "2: Five"}));
  Write(kPageDataFile, std::string("N\0e\0w\0\t\0", 8));
  ASSERT_EQ(Play("select 1.4\nexpect-alert " + vexatest::ScriptWord(ErrorAlertText(kResultUtf16DataFile)) +
                 "\nexpect-no-alert"),
            0);
}

TEST_F(PageMode, WithoutADataFileTheSelectionShowsNothing) {
  ASSERT_EQ(Play("add-point-text 20 140 point\nset-tag 1.1 QLT_kwdrp_Assign_P 5-1"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(Play("select 1.1"), 0);
  EXPECT_EQ(Text(2180), "");
  EXPECT_EQ(Text(2172), "1");
}

TEST_F(PageMode, AChosenDataFileShowsTheSelectionsAssignmentAtOnce) {
  ASSERT_EQ(Play("add-point-text 20 140 point\nset-tag 1.1 QLT_kwdrp_Assign_P 2-3"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(Play("select 1.1"), 0);
  ASSERT_EQ(Text(2180), "");
  Write("C:\\chosen.txt", "a\tb\tc\nd\te\tf\n");
  // No selection change follows the file: the panel asks for the assignment itself.
  ASSERT_EQ(Play("answer-file C:\\chosen.txt\nclick typesetting:2167"), 0);
  EXPECT_EQ(Text(2180), "フィールド番号: 2-3");
  EXPECT_EQ(SelectedField(), 2);
}

// --- the run

class PageRun : public PageMode {
 protected:
  // The data file of the run: records 3 to 7 feed the objects.
  static std::string Records() {
    return std::string("r1a\tr1b\tr1c\n"
                       "r2a\tr2b\tr2c\n"
                       "Alpha\tBravo\tC:\\new.png\n"
                       "Delta\t\tFoxtrot\n"
                       "4901234567894\tr5b\n"
                       "https://example.jp/page-6\tr6b\n"
                       "Seven\tr7b\n");
  }
  void Image(const std::string& windowsPath, uint32_t w, uint32_t h) {
    std::string local;
    ASSERT_TRUE(VexaWin_ToLocalPath(windowsPath, local)) << windowsPath;
    vexatest::WriteBytes(local, vexatest::PngImage(w, h, 0));
  }
  static std::string StoryOf(host::Art* a) {
    std::string utf8;
    host::Utf16ToUtf8(a->text->story->text, &utf8);
    return utf8;
  }
  static std::vector<host::Art*> BarcodeGroups() {
    std::vector<host::Art*> out;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
      if (t != nullptr && t->value == "Parent") out.push_back(a);
    });
    return out;
  }
  // A point text assigned value, frontmost: its id.
  uintptr_t Frame(const std::string& text, double y, const std::string& value) {
    EXPECT_EQ(Play("add-point-text 20 " + std::to_string(y) + " \"" + text + "\""), 0);
    host::Art* a = ArtAt("1.1");
    if (!value.empty()) host::SetTagValue(a, "QLT_kwdrp_Assign_P", "string", value);
    return a->id;
  }
  int Run() { return Play("click typesetting:2185"); }
};

// Every assigned object of the selection takes its own record's field, in
// place: texts, an image relinked, a JAN-13 and a QR Code made anew (read
// back by the decoders); an empty or missing field, and a record past the
// end of the file, remove the object; what is not selected stays as it was.
TEST_F(PageRun, EachSelectedObjectTakesItsOwnRecordAndField) {
  Image("C:\\old.png", 20, 10);
  Image("C:\\new.png", 40, 30);
  ASSERT_EQ(Play("set-view 0 200 320 0\nset-page 0 200 320 0"), 0);
  // The two barcodes at their own places, the texts and the image on the left.
  ASSERT_EQ(Play("set-view 120 200 440 0\nmenu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\ndeselect\nclick 1179"), 0);
  host::Art* jan = ArtAt("1.1");
  host::SetTagValue(jan, "QLT_kwdrp_Assign_P", "string", "5-1");
  ASSERT_EQ(Play("set-view 120 80 440 -120\nmenu \"バーコードVEXA4\" \"QRコード, GS1QRコード\"\ndeselect\nclick 2001"), 0);
  host::Art* qr = ArtAt("1.1");
  ASSERT_NE(qr, jan);
  host::SetTagValue(qr, "QLT_kwdrp_Assign_P", "string", "6-1");
  ASSERT_EQ(Play("set-view 0 200 320 0\nadd-placed-image C:\\old.png 20 60"), 0);
  host::SetTagValue(ArtAt("1.1"), "QLT_kwdrp_Assign_P", "string", "3-3");
  const uintptr_t a = Frame("frame A", 190, "3-2"), b = Frame("frame B", 175, "7-1"),
                  pastEnd = Frame("past end", 160, "99-1"), emptyField = Frame("empty field", 145, "4-2"),
                  noSuchField = Frame("no such field", 140, "3-9"), recordZero = Frame("record 0", 135, "0-1"),
                  plain = Frame("not assigned", 130, ""), unselected = Frame("not selected", 115, "3-1");
  ASSERT_EQ(OpenWith(kPageDataFile, Records()), 0);
  ASSERT_EQ(Play("select-all\ndeselect 1.1"), 0);  // all but the last frame
  // The pixel grid the run switches off and on again does not hide its change.
  ASSERT_EQ(Play("set-pixel-grid on\nsave-as C:\\filled.ai native"), 0);
  ASSERT_EQ(Run(), 0);
  ASSERT_EQ(Play("expect-no-alert\nexpect-document modified"), 0);

  struct Expect {
    uintptr_t id;
    const char* text;  // null: removed
  } frames[] = {{a, "Bravo"}, {b, "Seven"}, {pastEnd, nullptr}, {emptyField, nullptr},
                {noSuchField, nullptr}, {recordZero, "record 0"}, {plain, "not assigned"},
                {unselected, "not selected"}};
  for (const Expect& e : frames) {
    host::Art* f = host::FindArtById(e.id);
    if (e.text == nullptr) {
      EXPECT_EQ(f, nullptr);
      continue;
    }
    ASSERT_NE(f, nullptr) << e.text;
    EXPECT_EQ(StoryOf(f), e.text);
  }
  // The placed image, relinked (or made anew) from the field's file.
  std::vector<std::string> links;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* art) {
    if (art->kind == host::ArtKind::Placed && art->image) links.push_back(art->image->link);
  });
  EXPECT_EQ(links, (std::vector<std::string>{"C:\\new.png"}));

  // The templates went; the new barcodes keep their assignments.
  const std::vector<host::Art*> groups = BarcodeGroups();
  ASSERT_EQ(groups.size(), 2u);
  std::vector<std::string> assigned;
  for (host::Art* g : groups) assigned.push_back(Assigned(g));
  std::sort(assigned.begin(), assigned.end());
  EXPECT_EQ(assigned, (std::vector<std::string>{"5-1", "6-1"}));

  vexatest::TempDir dir;
  const vexatest::DocumentReading reading = vexatest::SaveAndDecode(*h, dir.path(), "120 200 440 -120", "",
                                                                     "-Sean13.enable -Sqrcode.enable");
  EXPECT_NE(std::find(reading.zxing.begin(), reading.zxing.end(), "4901234567894"), reading.zxing.end());
  EXPECT_NE(std::find(reading.zxing.begin(), reading.zxing.end(), "https://example.jp/page-6"), reading.zxing.end());
  EXPECT_TRUE(reading.zbar.count("EAN-13:4901234567894")) << reading.zbar.size();
  EXPECT_TRUE(reading.zbar.count("QR-Code:https://example.jp/page-6")) << reading.zbar.size();
}

// A run that cannot go on changes nothing, and the user is told why once (a
// cancel needs no word): a data file that has gone, or turned UTF-16 (with
// or without its mark) since it was chosen; one that would give no assigned
// object a value, which would remove them all (an empty file, one of only
// the mark or of empty lines, every assigned record past the end, the piece
// after the final line end included, every assigned field empty); nothing
// selected; a barcode without its location element. Such a run is refused
// before its first change: the host's undo is not called (it would mark the
// saved document modified, and failing, tell of a half-filled page), and
// the document, its selection, its modified mark and the files stay as they
// were. A selection without an assigned object gives the run nothing to do:
// it goes on without a word and changes nothing. A cancelled run is taken
// back.
TEST_F(PageRun, ARunThatCannotGoOnChangesNothing) {
  struct Case {
    const char* name;
    std::string chosen;       // the data file's bytes when it is chosen
    const char* assigned[3];  // the JAN-13's, frame A's and frame B's; "" none
    ResultCode shown;         // 0: no alert
    const char* told;         // the module's own words instead of a code's
  };
  const Case cases[] = {
      {"vanished", Records(), {"5-1", "3-2", "7-1"}, FourCC("!oPn")},
      {"turned utf-16", Records(), {"5-1", "3-2", "7-1"}, FourCC("!u16")},
      {"turned utf-16 without its mark", Records(), {"5-1", "3-2", "7-1"}, FourCC("!u16")},
      {"empty file", "", {"1-1", "1-2", "1-3"}, FourCC("!eOF")},
      {"empty file, later records", "", {"5-1", "3-2", "7-1"}, FourCC("!eOF")},
      {"only the mark", "\xEF\xBB\xBF", {"1-1", "1-2", "1-3"}, FourCC("!eOF")},
      {"only empty lines", "\n\r\n\n", {"1-1", "2-1", "3-2"}, 0, "レコード1、2、3には、割り当てたオブジェクトに入る値がありません。［組版VEXA4］"},
      // Record 8 is the empty piece after the seventh record's line end.
      {"every record past the end", Records(), {"8-1", "9-2", "12-1"}, FourCC("!eOF")},
      {"every field empty", "a\t\tc\n\t\n", {"2-5", "1-2", "2-1"}, 0, "レコード1、2には、割り当てたオブジェクトに入る値がありません。［組版VEXA4］"},
      {"empty fields and a record past the end", "a\t\tc\n\t\n", {"9-1", "1-2", "2-1"}, 0,
       "レコード1、2には、割り当てたオブジェクトに入る値がありません。レコード9はデータファイルにありません。［組版VEXA4］"},
      {"an empty field and records past the end", "a\t\tc\n\t\n", {"12-1", "1-2", "3-1"}, 0,
       "レコード1には、割り当てたオブジェクトに入る値がありません。レコード3、12はデータファイルにありません。［組版VEXA4］"},
      {"nothing selected", Records(), {"5-1", "3-2", "7-1"}, FourCC("!nNo")},
      {"split barcode", Records(), {"5-1", "3-2", "7-1"}, FourCC("!GsL")},
      {"nothing assigned", Records(), {"", "", ""}, 0},
      {"cancelled", Records(), {"5-1", "3-2", "7-1"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::string name = c.name;
    ASSERT_EQ(Play("menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\ndeselect\nclick 1179"), 0);
    if (c.assigned[0][0] != '\0') host::SetTagValue(ArtAt("1.1"), "QLT_kwdrp_Assign_P", "string", c.assigned[0]);
    Frame("frame A", 190, c.assigned[1]);
    Frame("frame B", 170, c.assigned[2]);
    ASSERT_EQ(OpenWith(kPageDataFile, c.chosen), 0);
    ASSERT_EQ(Play(name == "nothing selected" ? "select-none" : "select-all"), 0);
    if (name == "vanished") {
      ASSERT_EQ(Play(std::string("delete-file ") + kPageDataFile), 0);
    }
    if (name == "turned utf-16") Write(kPageDataFile, std::string("\xFF\xFE" "A\0l\0p\0h\0a\0", 12));
    if (name == "turned utf-16 without its mark") Write(kPageDataFile, std::string("A\0l\0p\0h\0a\0\t\0", 12));
    if (name == "cancelled") {
      ASSERT_EQ(Play("cancel-progress-at 2"), 0);
    }
    if (name == "split barcode") {
      host::WalkDocument(*host::CurrentDocument(), [&](host::Art* art) {
        const host::Tag* t = art->FindTag("QLT_kwdrp_Barcode");
        if (t != nullptr && t->value == "Loc") host::SetArtSelected(art, false);
      });
    }
    // The run switches the pixel grid off and on again: no mark of it stays.
    ASSERT_EQ(Play("set-pixel-grid on\nsave-as C:\\page.ai native\nexpect-document unmodified"), 0);
    std::string dataFile, documentFile;
    ASSERT_TRUE(VexaWin_ToLocalPath(kPageDataFile, dataFile));
    ASSERT_TRUE(VexaWin_ToLocalPath("C:\\page.ai", documentFile));
    const std::string dataBytes = FileBytes(dataFile), documentBytes = FileBytes(documentFile);
    const int undone = h->host().CallCount("Undo.UndoChanges");
    const std::vector<std::string> before = Dump();
    ASSERT_EQ(Run(), 0);
    if (c.shown != 0 || c.told != nullptr) {
      ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(c.told != nullptr ? c.told : ErrorAlertText(c.shown))), 0);
    }
    ASSERT_EQ(Play("expect-no-alert"), 0);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(FileBytes(dataFile), dataBytes);
    EXPECT_EQ(FileBytes(documentFile), documentBytes);
    if (name == "cancelled") {
      EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone + 1);
      continue;
    }
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone) << "a refused run is taken back";
    EXPECT_EQ(Play("expect-document unmodified"), 0);
  }
}

// A field a record has empty, or has not, still removes its object without a
// word, on the last line without its end too, while the others are filled;
// so does a record past the end of the file (a page may have more places
// than the file has records).
TEST_F(PageRun, AFieldOrRecordTheFileLacksRemovesOnlyItsObject) {
  struct Place {
    const char* assigned;
    const char* text;  // null: removed
  };
  const struct {
    const char* data;
    std::vector<Place> places;
  } cases[] = {
      {"a\tb", {{"1-3", nullptr}, {"1-1", "a"}}},
      {"a\tb\n", {{"1-3", nullptr}, {"1-1", "a"}}},
      {"a\t\tc", {{"1-2", nullptr}, {"1-1", "a"}}},
      {"a\t", {{"1-2", nullptr}, {"1-1", "a"}}},
      {"first\nsecond\n", {{"1-1", "first"}, {"2-1", "second"}, {"3-1", nullptr}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    SetUp();
    std::vector<uintptr_t> ids;
    for (size_t i = 0; i < c.places.size(); ++i)
      ids.push_back(Frame("place " + std::to_string(i + 1), 190 - 20.0 * i, c.places[i].assigned));
    ASSERT_EQ(OpenWith(kPageDataFile, c.data), 0);
    ASSERT_EQ(Play("select-all"), 0);
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(Play("expect-no-alert"), 0);
    for (size_t i = 0; i < c.places.size(); ++i) {
      SCOPED_TRACE(c.places[i].assigned);
      host::Art* f = host::FindArtById(ids[i]);
      if (c.places[i].text == nullptr) {
        EXPECT_EQ(f, nullptr);
        continue;
      }
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(StoryOf(f), c.places[i].text);
    }
  }
}

// An assigned barcode whose value is no data for its kind, or that has no
// value, goes as a frame without a value does: no stale barcode stays. Only
// a value that was there is told, with its record.
TEST_F(PageRun, AnAssignedBarcodeWithoutDataForItsKindGoes) {
  const struct {
    const char* assigned;
    const char* told;
  } cases[] = {
      {"3-1", "・レコード3：「Alpha」は「JAN13 (EAN13), アドオン」のデータとして正しくありません。"},
      {"4-2", nullptr},   // an empty field
      {"3-9", nullptr},   // no such field
      {"99-1", nullptr},  // no such record
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assigned);
    SetUp();
    ASSERT_EQ(Play("menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\ndeselect\nclick 1179"), 0);
    host::SetTagValue(ArtAt("1.1"), "QLT_kwdrp_Assign_P", "string", c.assigned);
    const uintptr_t frame = Frame("frame A", 190, "3-2");
    ASSERT_EQ(OpenWith(kPageDataFile, Records()), 0);
    ASSERT_EQ(Play("select-all"), 0);
    ASSERT_EQ(BarcodeGroups().size(), 1u);
    ASSERT_EQ(Run(), 0);
    if (c.told != nullptr) {
      const std::string report = std::string("次のバーコードと画像はページに入れられませんでした。［組版VEXA4］\n") + c.told;
      ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(report)), 0);
    }
    ASSERT_EQ(Play("expect-no-alert"), 0);
    EXPECT_TRUE(BarcodeGroups().empty());
    ASSERT_NE(host::FindArtById(frame), nullptr);
    EXPECT_EQ(StoryOf(host::FindArtById(frame)), "Bravo");
  }
}

// Such a barcode going is the run's first change, though nothing is made:
// when a later object fails, the run is taken back and the template comes
// back. The JAN-13, made last, is listed first; the QR Code after it fails a
// read of its own template before it makes anything.
TEST_F(PageRun, ABarcodeThatWentForWantOfDataComesBackWhenALaterObjectFails) {
  const struct {
    const char* call;
    bool ofLoc;  // keyed on the QR Code's location element, else on its group
  } cases[] = {{"Path.GetPathSegmentCount", true}, {"Art.GetArtLayer", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    SetUp();
    ASSERT_EQ(Play("menu \"バーコードVEXA4\" \"QRコード, GS1QRコード\"\ndeselect\nclick 2001"), 0);
    host::Art* qr = ArtAt("1.1");
    host::SetTagValue(qr, "QLT_kwdrp_Assign_P", "string", "6-1");
    ASSERT_EQ(Play("menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\ndeselect\nclick 1179"), 0);
    host::Art* jan = ArtAt("1.1");
    ASSERT_NE(jan, qr);
    host::SetTagValue(jan, "QLT_kwdrp_Assign_P", "string", "3-1");  // "Alpha"
    host::Art* key = c.ofLoc ? LocElementOf(qr) : qr;
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(OpenWith(kPageDataFile, Records()), 0);
    ASSERT_EQ(Play("select-all"), 0);
    const uintptr_t janId = jan->id;
    const int undone = h->host().CallCount("Undo.UndoChanges");
    const std::vector<std::string> before = Dump();
    h->host().AddFault(
        host::FaultSpec{c.call, 0, std::to_string(reinterpret_cast<uintptr_t>(host::HandleOfArt(key))), kInjectedErr});
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Play("expect-alert " + vexatest::ScriptWord(ErrorAlertText(kInjectedErr)) + "\nexpect-no-alert"), 0);
    EXPECT_TRUE(h->TranscriptHas(std::string("injected failure: ") + c.call));
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone + 1);
    EXPECT_NE(host::FindArtById(janId), nullptr);
    EXPECT_EQ(Dump(), before);
  }
}

// A barcode inside a group of the page stays in that group when made anew.
TEST_F(PageRun, ABarcodeInsideAGroupStaysThere) {
  ASSERT_EQ(Play("add-path closed 10 10 20 10 20 20\nmenu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\n"
                 "deselect\nclick 1179"),
            0);
  host::Art* jan = ArtAt("1.1");
  host::Art* path = ArtAt("1.2");
  host::SetTagValue(jan, "QLT_kwdrp_Assign_P", "string", "5-1");
  host::Art* group = nullptr;
  Call([&]() {
    group = host::NewArtObject(*host::CurrentDocument(), host::ArtKind::Group);
    ASSERT_EQ(host::Place(group, kPlaceAbove, jan), 0);
    ASSERT_EQ(host::Place(jan, kPlaceInsideOnTop, group), 0);
    ASSERT_EQ(host::Place(path, kPlaceInsideOnBottom, group), 0);
  });
  ASSERT_EQ(OpenWith(kPageDataFile, Records()), 0);
  ASSERT_EQ(Play("select-all"), 0);
  ASSERT_EQ(Run(), 0);
  ASSERT_EQ(Play("expect-no-alert"), 0);
  const std::vector<host::Art*> groups = BarcodeGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->parent, group);
  EXPECT_EQ(groups[0]->next, path);  // where the template was
  EXPECT_EQ(Assigned(groups[0]), "5-1");
}

TEST_F(PageRun, AShiftJisFileFillsUtf8Text) {
  const uintptr_t a = Frame("frame", 190, "2-2");
  ASSERT_EQ(OpenWith(kPageDataFile, "x\ty\n\x83\x65\x83\x58\x83\x67\t\x93\xfa\x96\x7b\n"), 0);
  ASSERT_EQ(Play("select-all"), 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(StoryOf(host::FindArtById(a)), "\xE6\x97\xA5\xE6\x9C\xAC");  // 日本
}

}  // namespace
}  // namespace fittest
