// Serial-number mode from its menu item: its panel and record, assigning
// steps to the selected objects, the table it writes before a run (byte for
// byte), the copies a run makes (their barcodes read by the independent
// decoders), and what happens when the table cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentScan.h"
#include "FitFixture.h"
#include "Host.h"
#include "ImageFiles.h"
#include "Panels.h"
#include "Text.h"
#include "core/DialogHelpers.h"
#include "core/FileNaming.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "plugin/VEXA4Plugin.h"
#include "sdk/SuitePointers.h"
#include "typesetting/AssignmentTags.h"
#include "typesetting/GridMerge.h"
#include "typesetting/KumihanCtrlr.h"
#include "typesetting/SerialBCCtrlr.h"
#include "vexawin_control.h"

namespace fittest {
namespace {

const char kOpenSerial[] = "menu 組版VEXA4 連番オブジェクト配列";
const char kJan13Menu[] = "menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"";
const char kQRMenu[] = "menu \"バーコードVEXA4\" \"QRコード, GS1QRコード\"";

std::string ReadLocal(const std::string& windowsPath) {
  std::string local;
  EXPECT_TRUE(VexaWin_ToLocalPath(windowsPath, local)) << windowsPath;
  std::ifstream in(local, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/tests/typesetting/fixtures/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TagOf(host::Art* a, const std::string& key) {
  const host::Tag* t = a != nullptr ? a->FindTag(key) : nullptr;
  return t != nullptr ? t->value : "(none)";
}

// The texts of the document's text frames that are no barcode's, front to back.
std::vector<std::string> FrameTexts() {
  std::vector<std::string> out;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    if (a->kind != host::ArtKind::Text || a->text == nullptr || a->FindTag("QLT_kwdrp_Barcode") != nullptr) return;
    std::string utf8;
    host::Utf16ToUtf8(a->text->story->text, &utf8);
    while (!utf8.empty() && (utf8.back() == '\r' || utf8.back() == '\n')) utf8.pop_back();
    out.push_back(utf8);
  });
  return out;
}

std::vector<host::Art*> BarcodeGroups() {
  std::vector<host::Art*> out;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
    if (t != nullptr && t->value == "Parent") out.push_back(a);
  });
  return out;
}

int ArtCount() {
  int n = 0;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art*) { ++n; });
  return n;
}

class SerialMode : public FitTest {
 protected:
  // What a control of the mode's panel shows (UTF-8).
  static std::string Shown(int id) {
    char text[1024] = "";
    GetWindowTextUtf8(Ctrlr()->view->GetDlgItem(id), text, sizeof text);
    return text;
  }
  void SetUp() override {
    FitTest::SetUp();
    ASSERT_EQ(Play("set-ruler-units 3"), 0);
  }
  static SerialBCCtrlr* Ctrlr() { return static_cast<SerialBCCtrlr*>(gVexaPlugin->kumihanCtrlr); }
  static std::string Table() { return ReadLocal(gVexaGlobals->serialDataFilePath); }
  // The object at position selected alone, its step typed and "セット".
  int Assign(const std::string& select, const std::string& step) {
    return Play(select + "\nset typesetting:2085 " + vexatest::ScriptWord(step) + "\nclick typesetting:2089");
  }
  // A JAN-13 made from the barcode panel, its panel hidden again.
  int MakeJan13(const std::string& data, const std::string& addOn) {
    return Play(std::string(kJan13Menu) + "\nset 1020 " + data + "\nset 1025 " + vexatest::ScriptWord(addOn) +
                "\ndeselect\nclick 1179");
  }
  int MakeQR(const std::string& data) {
    return Play(std::string(kQRMenu) + "\nset 1974 " + vexatest::ScriptWord(data) + "\ndeselect\nclick 2001");
  }
  // One row of cells 110 pt apart, as many as count.
  int Grid(int columns) {
    return Play("set typesetting:2067 100\nset typesetting:2069 60\nset typesetting:2071 10\nset typesetting:2073 0\n"
                "set typesetting:1850 " +
                std::to_string(columns) + "\nset typesetting:1852 1");
  }
};

// --- plain functions

TEST(SerialAssignValue, TheColumnNumberStandsBetweenTheTokenAndTheFitLetters) {
  const struct {
    const char* value;
    long number;
    const char* want;
  } cases[] = {
      {"<SN>", 1, "<SN>1"},
      {"<SN>7", 2, "<SN>2"},                       // the old number goes
      {"<SN>T(-50~200)", 3, "<SN>3T(-50~200)"},    // the fit part keeps its letters
      {"<SN>12t(0~100)S120", 4, "<SN>4t(0~100)S120"},
      {"<N1>", 5, "<N1>5"},
      {"<N2>3H", 1, "<N2>1H"},
      {"", 2, "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSerialAssignValue(c.value, c.number), c.want) << c.value;
  // Both parts are bounded: a long token and a long fit part are cut.
  const std::string longToken = "<" + std::string(100, 'X') + ">";
  const std::string longFit = "T" + std::string(100, '9');
  const std::string out = FormatSerialAssignValue((longToken + longFit).c_str(), 9);
  EXPECT_EQ(out.size(), kAssignPartMax + 1 + kAssignPartMax);
  EXPECT_EQ(out.substr(kAssignPartMax, 1), "9");
}

TEST(SerialAssignValue, ZeroDigitsTurnsEveryDigitToZeroAndNothingElse) {
  char text[] = "No.0099-漢字 7a";
  ZeroDigits(text);
  EXPECT_STREQ(text, "No.0000-漢字 0a");
}

// --- the panel and the record

TEST_F(SerialMode, TheMenuItemShowsItsPanelWithItsRecord) {
  ASSERT_EQ(Play("expect-menu 組版VEXA4 連番オブジェクト配列 enabled unchecked"), 0);
  ASSERT_EQ(Play(kOpenSerial), 0);
  ASSERT_NE(Ctrlr(), nullptr);
  EXPECT_EQ(gVexaGlobals->currentKumihanType, kSerialMode);
  EXPECT_EQ(gVexaGlobals->currentKumihanParams, Ctrlr()->record);
  EXPECT_EQ(Ctrlr()->gridParams, Ctrlr()->record);
  EXPECT_STREQ(Ctrlr()->record->presetFileName, kSerialPresetFile);
  EXPECT_EQ(Ctrlr()->record->serialCount, 100);
  EXPECT_EQ(host::FindPanel("typesetting")->title, "VEXA4: 連番オブジェクト配列");
  const std::string path = gVexaGlobals->serialDataFilePath;
  EXPECT_EQ(path, std::string(gVexaGlobals->presetFolderPath) + "SerialDataFile.txt");
  ASSERT_EQ(Play("panel typesetting"), 0);
  for (const char* text : {"１ページ分作成", "全ページ作成保存...", "↓データのひな型を入力", "繰り返し連番指定",
                           "連番発生数:", "100"})
    EXPECT_TRUE(h->TranscriptHas(text)) << text;
  ASSERT_EQ(Play("flyout typesetting 初期設定"), 0);
}

TEST_F(SerialMode, TheCountIsAtLeastOneAndComesBackAsLastSetting) {
  ASSERT_EQ(Play(kOpenSerial), 0);
  const struct {
    const char* typed;
    int32_t stored;
  } cases[] = {{"250", 250}, {"0", 1}, {"-7", 1}, {"abc", 1}, {"3", 3}};
  for (const auto& c : cases) {
    ASSERT_EQ(Play(std::string("set typesetting:2093 ") + c.typed), 0);
    EXPECT_EQ(Ctrlr()->record->serialCount, c.stored) << c.typed;
    // The clamped count is what the edit shows.
    EXPECT_EQ(Shown(2093), std::to_string(c.stored));
  }
  ASSERT_EQ(Play("spin typesetting:2094 up"), 0);
  EXPECT_EQ(Ctrlr()->record->serialCount, 4);
  ASSERT_EQ(Play("set typesetting:1850 3\nrestart\nnew-document\n" + std::string(kOpenSerial)), 0);
  EXPECT_EQ(Ctrlr()->record->serialCount, 4);
  EXPECT_EQ(Ctrlr()->record->columns, 3);
  const std::string file = ReadLocal(std::string(gVexaGlobals->presetFolderPath) + kSerialPresetFile);
  EXPECT_NE(file.find("$\tLast Setting\r\n"), std::string::npos);
  EXPECT_NE(file.find("G\t3\r\n"), std::string::npos);
  EXPECT_NE(file.find("L\t4\r\n"), std::string::npos);
}

TEST_F(SerialMode, APresetCountOutsideItsRangeKeepsTheCurrentOne) {
  ASSERT_EQ(Play(kOpenSerial), 0);
  const struct {
    const char* value;
    int32_t want;
  } cases[] = {{"12", 12}, {"0", 100}, {"-3", 100}, {"x", 100}};
  for (const auto& c : cases) {
    PresetRecordText text;
    text.bytes = std::string("$\tP\r\nL\t") + c.value + "\r\n";
    Params_SBC r{};
    FillSerialDefaults(&r);
    Call([&] { EXPECT_EQ(ReadSerialPreset(text, &r, 0), 0); });
    EXPECT_EQ(r.serialCount, c.want) << c.value;
  }
}

// --- assigning

TEST_F(SerialMode, OneObjectShowsItsDataAndTakesItsStep) {
  ASSERT_EQ(Play("add-area-text 20 180 120 150 No.0099\n" + std::string(kOpenSerial) + "\nselect 1.1"), 0);
  // No step yet: the start data with its digits zeroed, not assigned.
  EXPECT_EQ(Shown(2084), "No.0099");
  EXPECT_EQ(Shown(2085), "No.0000");
  EXPECT_EQ(Shown(2087), "...");
  EXPECT_TRUE(Ctrlr()->view->GetDlgItem(2089)->IsWindowEnabled());
  ASSERT_EQ(Assign("select 1.1", "0001"), 0);
  EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagSerial), "<SN>");
  EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagDelta), "0001");
  EXPECT_EQ(Shown(2085), "0001");
  EXPECT_EQ(Shown(2087), "連番");
  // A step with a character Shift-JIS lacks is kept as typed (UTF-8).
  ASSERT_EQ(Assign("select 1.1", "\xF0\x9F\x98\x80+1"), 0);
  EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagDelta), "\xF0\x9F\x98\x80+1");
  ASSERT_EQ(Assign("select 1.1", "番号1"), 0);
  EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagDelta), "\x94\xD4\x8D\x86" "1");
  EXPECT_EQ(Shown(2085), "番号1");
  // The page-number kinds write their own tokens and no step.
  ASSERT_EQ(Play("choose typesetting:2086 \"ノンブル（奇偶位置切替、全ページ作成時有効）\"\nclick typesetting:2089"), 0);
  EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagSerial), "<N2>");
  EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagDelta), "(none)");
  ASSERT_EQ(Play("click typesetting:2090\nexpect-no-alert"), 0);
  EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagSerial), "(none)");
}

TEST_F(SerialMode, SeveralObjectsShowTheirCommonAssignmentOrAQuestionMark) {
  ASSERT_EQ(Play("add-area-text 20 180 120 150 A1\nadd-area-text 20 140 120 110 B1\n" + std::string(kOpenSerial)), 0);
  ASSERT_EQ(Assign("select 1.1", "1"), 0);
  ASSERT_EQ(Assign("select 1.2", "1"), 0);
  ASSERT_EQ(Play("select-all"), 0);
  EXPECT_EQ(Shown(2085), "＜複数選択されています。＞");
  EXPECT_EQ(Shown(2087), "連番");
  EXPECT_FALSE(Ctrlr()->view->GetDlgItem(2089)->IsWindowEnabled());
  // Numbered by a run (here as a run numbers them): no longer the same.
  ASSERT_EQ(Play("set-tag 1.1 QLT_kwdrp_Assign_S \"<SN>1\"\nset-tag 1.2 QLT_kwdrp_Assign_S \"<SN>2\"\ndeselect\nselect-all"), 0);
  EXPECT_EQ(Shown(2087), "?");
  // Removing from several asks once; "no" keeps everything, "yes" removes
  // the serial tags and leaves the others.
  ASSERT_EQ(Play("set-tag 1.2 QLT_kwdrp_Assign_L \"<3>\""), 0);
  const std::string question = "expect-alert 選択されているオブジェクトへの割り当てをすべて解除しますが、よろしいですか？";
  ASSERT_EQ(Play("answer no"), 0);
  Call([] { RemoveSerialAssignments(); });
  ASSERT_EQ(Play(question + "\nexpect-no-alert"), 0);
  EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagSerial), "<SN>1");
  ASSERT_EQ(Play("answer yes"), 0);
  Call([] { RemoveSerialAssignments(); });
  ASSERT_EQ(Play(question + "\nexpect-no-alert"), 0);
  for (const char* at : {"1.1", "1.2"}) {
    EXPECT_EQ(TagOf(ArtAt(at), kAssignTagSerial), "(none)") << at;
    EXPECT_EQ(TagOf(ArtAt(at), kAssignTagDelta), "(none)") << at;
  }
  EXPECT_EQ(TagOf(ArtAt("1.2"), kAssignTagLayout), "<3>");
}

TEST_F(SerialMode, AJan13WithItsOwnCheckDigitWarnsWhenAssigned) {
  const struct {
    const char* data;
    bool warns;
  } cases[] = {{"4901234567894", true}, {"490123456789", false}};
  for (const auto& c : cases) {
    SetUp();
    ASSERT_EQ(MakeJan13(c.data, ""), 0);
    ASSERT_EQ(Play(std::string(kOpenSerial) + "\nselect-barcode 1"), 0);
    ASSERT_EQ(Play("set typesetting:2085 1\nclick typesetting:2089"), 0);
    if (c.warns) {
      ASSERT_EQ(Play("expect-alert 選択バーコードの作成時データにはユーザ指定のチェックデジットを含んでいます。"
                     "チェックデジット部の加算は無効ですのでご注意ください。"),
                0)
          << c.data;
    }
    ASSERT_EQ(Play("expect-no-alert"), 0) << c.data;
    EXPECT_EQ(TagOf(BarcodeGroups().front(), kAssignTagSerial), "<SN>");
  }
}

// --- runs

// ZXingReader prints a character beyond ASCII as "<U+XXXX>" in the C locale.
std::string AsZXingPrints(const std::string& utf8) {
  std::string out;
  const std::u16string wide = Utf8ToUtf16(utf8);
  for (char16_t c : wide) {
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    char code[16];
    std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
    out += code;
  }
  return out;
}

// The Layout mode's merge state as a serial run must leave it.
struct LayoutState {
  int32_t record;
  std::string path;
  int16_t delimiter;
  std::string key;
  bool operator==(const LayoutState& o) const {
    return record == o.record && path == o.path && delimiter == o.delimiter && key == o.key;
  }
};
LayoutState CurrentLayoutState() {
  const VexaGlobals* g = gVexaGlobals;
  return LayoutState{g->layoutRecord, g->layoutDataFilePath, g->layoutDelimiter, g->activeAssignTagKey};
}
void SetLayoutState() {
  VexaGlobals* g = gVexaGlobals;
  g->layoutRecord = 7;
  std::strcpy(g->layoutDataFilePath, "C:\\data\\records.txt");
  g->layoutDelimiter = 1;
  std::strcpy(g->activeAssignTagKey, kAssignTagLayout);
}
const LayoutState kLayoutStateSet{7, "C:\\data\\records.txt", 1, kAssignTagLayout};

// A frame, an object without a step and a JAN-13 with an add-on: the table
// has a column for each object with a step, in the selection's order, and
// the add-on's digits count as the last ones of the barcode's number.
TEST_F(SerialMode, TheTableHoldsEachSteppedObjectsRowsByteForByte) {
  ASSERT_EQ(MakeJan13("490123456789", "12"), 0);
  ASSERT_EQ(Play("add-area-text 20 140 120 110 Z9\nadd-area-text 20 180 120 150 No.0099"), 0);
  ASSERT_EQ(Play(kOpenSerial), 0);
  ASSERT_EQ(Assign("select 1.1", "0001"), 0);
  ASSERT_EQ(Assign("select-barcode 1", "1"), 0);
  ASSERT_EQ(Play("set typesetting:2093 3"), 0);
  ASSERT_EQ(Grid(3), 0);
  SetLayoutState();
  ASSERT_EQ(Play("select-all\nclick typesetting:2095"), 0);
  EXPECT_EQ(Table(), Fixture("serial-frame-jan13.txt"));
  EXPECT_EQ(CurrentLayoutState(), kLayoutStateSet);
  EXPECT_EQ(gVexaGlobals->mergeBarcodeParams, nullptr);
  ASSERT_EQ(Play("expect-no-alert"), 0);
}

TEST_F(SerialMode, ThreeCopiesCountOnAndTheirBarcodesScanWithTheirCheckDigits) {
  ASSERT_EQ(Play("new-document 1000 800\nset-ruler-units 3"), 0);
  ASSERT_EQ(MakeJan13("490123456789", ""), 0);
  ASSERT_EQ(Play("add-area-text 20 780 200 750 No.0099"), 0);
  ASSERT_EQ(Play(kOpenSerial), 0);
  ASSERT_EQ(Assign("select 1.1", "1"), 0);
  ASSERT_EQ(Assign("select-barcode 1", "1"), 0);
  ASSERT_EQ(Play("select-all\nclick typesetting:1824\nset typesetting:2071 20\nset typesetting:1850 3"
                 "\nset typesetting:1852 1\nselect-all\nclick typesetting:2095"),
            0);
  ASSERT_EQ(Play("expect-no-alert"), 0);
  std::vector<std::string> texts = FrameTexts();
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"No.0099", "No.0100", "No.0101"}));
  ASSERT_EQ(BarcodeGroups().size(), 3u);
  vexatest::TempDir dir;
  const vexatest::DocumentReading reading = vexatest::SaveAndDecode(*h, dir.path(), "0 800 1000 0", "EAN-13", "-Sean13.enable");
  const std::set<std::string> zxing(reading.zxing.begin(), reading.zxing.end());
  EXPECT_EQ(zxing, (std::set<std::string>{"4901234567894", "4901234567900", "4901234567917"}));
  EXPECT_EQ(reading.zbar, (std::set<std::string>{"EAN-13:4901234567894", "EAN-13:4901234567900", "EAN-13:4901234567917"}));
}

// The QR keeps its data in Shift-JIS, the frame in UTF-8: the table is
// UTF-8 throughout and each copy gets its own kanji back.
TEST_F(SerialMode, AKanjiQRAndAJapaneseFrameInOneSelectionBothComeOutRight) {
  ASSERT_EQ(Play("new-document 1000 800\nset-ruler-units 3"), 0);
  ASSERT_EQ(MakeQR("漢字001"), 0);
  ASSERT_EQ(Play("add-area-text 20 780 200 750 番号01"), 0);
  ASSERT_EQ(Play(kOpenSerial), 0);
  ASSERT_EQ(Assign("select 1.1", "1"), 0);
  ASSERT_EQ(Assign("select-barcode 1", "1"), 0);
  ASSERT_EQ(Play("set typesetting:2093 2\nselect-all\nclick typesetting:1824\nset typesetting:2071 20"
                 "\nset typesetting:1850 2\nset typesetting:1852 1\nselect-all\nclick typesetting:2095"),
            0);
  ASSERT_EQ(Play("expect-no-alert"), 0);
  EXPECT_EQ(Table(), Fixture("serial-kanji.txt"));
  std::vector<std::string> texts = FrameTexts();
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"番号01", "番号02"}));
  vexatest::TempDir dir;
  const vexatest::DocumentReading reading = vexatest::SaveAndDecode(*h, dir.path(), "0 800 1000 0", "QRCode", "-Sdisable");
  const std::set<std::string> zxing(reading.zxing.begin(), reading.zxing.end());
  EXPECT_EQ(zxing, (std::set<std::string>{AsZXingPrints("漢字001"), AsZXingPrints("漢字002")}));
}

// A table that cannot be made stops the run before anything is copied or
// deleted: its message is shown and the Layout state comes back.
TEST_F(SerialMode, AFailedTableStopsTheRunWithItsMessageAndTouchesNothing) {
  const struct {
    const char* name;
    const char* setup;      // script lines after the frame is assigned
    const char* tablePath;  // null: the mode's own
    const char* alert;
  } cases[] = {
      {"image without a link",
       "add-placed-image none 200 100\nset-tag 1.1 QLT_kwdrp_Assign_S <SN>\nset-tag 1.1 QLT_kwdrp_Assign_Delta 1",
       nullptr, "置換前の配置画像にリンク情報がありません。\\nLiNF"},
      {"table in a missing folder", "", "C:\\no such folder\\SerialDataFile.txt",
       "ファイルが存在しないかオープンできません。\\n!oPn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(Play("add-area-text 20 180 120 150 No.0099\n" + std::string(kOpenSerial)), 0);
    ASSERT_EQ(Assign("select 1.1", "1"), 0);
    ASSERT_EQ(Play(c.setup), 0);
    ASSERT_EQ(Grid(2), 0);
    if (c.tablePath != nullptr) std::strcpy(gVexaGlobals->serialDataFilePath, c.tablePath);
    SetLayoutState();
    const int before = ArtCount();
    ASSERT_EQ(Play("select-all\nclick typesetting:2095"), 0);
    ASSERT_EQ(Play(std::string("expect-alert \"") + c.alert + "\"\nexpect-no-alert"), 0);
    EXPECT_EQ(ArtCount(), before);
    EXPECT_EQ(FrameTexts(), std::vector<std::string>{"No.0099"});
    EXPECT_EQ(CurrentLayoutState(), kLayoutStateSet);
  }
}

// The run numbers each object's assignment by its column before it writes
// the table: a number the host will not write stops the run, on one page as
// on all pages, with every object's tags as they were (the first object's
// number taken back when the second fails) and nothing made.
TEST_F(SerialMode, ATagTheRunCannotNumberTakesTheTemplateBack) {
  const struct {
    const char* run;
    const char* button;
  } runs[] = {{"one page", "2095"}, {"all pages", "2096"}};
  for (const auto& run : runs) {
    for (const int nth : {1, 2}) {
      SCOPED_TRACE(std::string(run.run) + ", tag write " + std::to_string(nth));
      SetUp();
      ASSERT_EQ(Play("add-area-text 20 180 120 150 No.0099\nadd-area-text 20 140 120 110 No.0500\n" +
                     std::string(kOpenSerial)),
                0);
      ASSERT_EQ(Assign("select 1.1", "1"), 0);
      ASSERT_EQ(Assign("select 1.2", "1"), 0);
      ASSERT_EQ(Play("set typesetting:2093 2"), 0);
      ASSERT_EQ(Grid(2), 0);
      ASSERT_EQ(Play("select-all"), 0);
      const std::vector<std::string> tagsBefore = {TagOf(ArtAt("1.1"), kAssignTagSerial),
                                                   TagOf(ArtAt("1.2"), kAssignTagSerial)};
      ASSERT_EQ(tagsBefore, (std::vector<std::string>{"<SN>", "<SN>"}));
      const int before = ArtCount();
      h->host().AddFault(
          host::FaultSpec{"Tag.SetStringTag", h->host().CallCount("Tag.SetStringTag") + nth, "", kInjectedErr});
      ASSERT_EQ(Play(std::string("click typesetting:") + run.button), 0);
      ASSERT_EQ(Play("expect-alert \"その他のエラーです。\\nFAIL\"\nexpect-no-alert"), 0);
      EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagSerial), tagsBefore[0]);
      EXPECT_EQ(TagOf(ArtAt("1.2"), kAssignTagSerial), tagsBefore[1]);
      EXPECT_EQ(ArtCount(), before);
      EXPECT_EQ(FrameTexts(), (std::vector<std::string>{"No.0500", "No.0099"}));
    }
  }
}

// A serial object that takes no column (no start, no step, or a start too
// long for the table) is left as it is, before or after the object that
// takes the column: not copied, not filled from another object's column, not
// deleted, its value unchanged.
TEST_F(SerialMode, AnObjectThatTakesNoColumnIsLeftAsItIs) {
  std::string tooLong;
  for (int i = 0; i < 9000; ++i) tooLong += "1\n";
  const struct {
    const char* name;
    std::string text;
    const char* step;  // none: the serial value written without a step
    bool refused;
  } kinds[] = {
      {"no start", "", "1", false},
      {"no step", "B7", nullptr, false},
      {"a start too long", tooLong, "1", true},
  };
  for (const auto& k : kinds) {
    for (const bool before : {true, false}) {
      SCOPED_TRACE(std::string(k.name) + (before ? ", made before" : ", made after"));
      SetUp();
      const std::string other = "add-area-text 20 180 120 150 A1";
      const std::string own = "add-area-text 20 140 120 110 " + vexatest::ScriptWord(k.text);
      ASSERT_EQ(Play(before ? own + "\n" + other : other + "\n" + own), 0);
      const std::string ownAt = before ? "1.2" : "1.1", otherAt = before ? "1.1" : "1.2";
      host::Art* art = ArtAt(ownAt);
      const std::vector<std::string> textsBefore = FrameTexts();
      ASSERT_EQ(Play(kOpenSerial), 0);
      ASSERT_EQ(Assign("select " + otherAt, "1"), 0);
      if (k.step != nullptr) {
        ASSERT_EQ(Assign("select " + ownAt, k.step), 0);
      } else {
        ASSERT_EQ(Play("set-tag " + ownAt + " QLT_kwdrp_Assign_S <SN>"), 0);
      }
      ASSERT_EQ(Play("set typesetting:2093 2"), 0);
      ASSERT_EQ(Grid(2), 0);
      RealRect bounds{};
      ASSERT_TRUE(host::ArtBounds(art, &bounds));
      const int objects = ArtCount();
      ASSERT_EQ(Play("select-all\nclick typesetting:2095"), 0);
      if (k.refused) {
        ASSERT_EQ(Play("expect-alert 連番の開始データが長すぎるオブジェクトがあります。このオブジェクトは連番の対象になりません。"), 0);
      }
      ASSERT_EQ(Play("expect-no-alert"), 0);
      EXPECT_EQ(Table(), "A1\r\nA2");
      // The template A1 went, two copies came; the other object is the same one.
      EXPECT_EQ(ArtCount(), objects + 1);
      // Its text as the document held it before the run.
      std::vector<std::string> want = textsBefore;
      want.push_back("A2");
      std::sort(want.begin(), want.end());
      std::vector<std::string> texts = FrameTexts();
      std::sort(texts.begin(), texts.end());
      EXPECT_TRUE(texts == want) << texts.size() << " texts";
      bool kept = false;
      host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) { kept = kept || a == art; });
      ASSERT_TRUE(kept);
      EXPECT_EQ(TagOf(art, kAssignTagSerial), "<SN>");
      RealRect now{};
      ASSERT_TRUE(host::ArtBounds(art, &now));
      EXPECT_DOUBLE_EQ(now.left, bounds.left);
      EXPECT_DOUBLE_EQ(now.top, bounds.top);
    }
  }
}

// A one-page run that a failure stops in mid-page takes the page back, as
// a cancel does, whatever the code, and shows the failure. So does one
// stopped before its first copy (a barcode without its location element
// behind the frame: the cell is filled from the back): its preparation
// numbered the objects' tags, which the host's undo takes back.
TEST_F(SerialMode, AFailureInMidPageTakesThePageBackAndSaysSo) {
  const struct {
    const char* name;
    SPErr code;
    bool splitBarcode;  // else the second copy fails
  } cases[] = {
      {"a failed copy", kInjectedErr, false},
      {"no memory for a copy", kOutOfMemoryErr, false},
      {"a barcode without its location element", FourCC("!GsL"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.splitBarcode) {
      ASSERT_EQ(MakeJan13("490123456789", ""), 0);
    }
    ASSERT_EQ(Play("add-area-text 20 180 120 150 No.0099\n" + std::string(kOpenSerial)), 0);
    ASSERT_EQ(Assign("select 1.1", "1"), 0);
    if (c.splitBarcode) {
      ASSERT_EQ(Assign("select-barcode 1", "1"), 0);
      host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
        if (TagOf(a, "QLT_kwdrp_Barcode") == "Loc") a->attrs |= kArtHidden;
      });
    }
    ASSERT_EQ(Play("set typesetting:2093 3"), 0);
    ASSERT_EQ(Grid(3), 0);
    if (!c.splitBarcode) {
      host::FaultSpec f;
      f.call = "Art.DuplicateArt";
      f.nth = h->host().CallCount(f.call) + 2;
      f.code = c.code;
      h->host().AddFault(f);
    }
    const int objects = ArtCount();
    const int undone = h->host().CallCount("Undo.UndoChanges");
    ASSERT_EQ(Play("select-all\nclick typesetting:2095"), 0);
    if (!c.splitBarcode) {
      EXPECT_TRUE(h->TranscriptHas("injected failure: Art.DuplicateArt"));
    }
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone + 1);
    EXPECT_EQ(FrameTexts(), std::vector<std::string>{"No.0099"});
    EXPECT_EQ(ArtCount(), objects);
    EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagSerial), "<SN>");
    ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(ErrorAlertText(c.code)) + "\nexpect-no-alert"), 0);
  }
}

// An image without link information has no start data to show: selecting
// it shows the assignment as unknown, and the host hears of no failure.
TEST_F(SerialMode, AnImageWithoutItsLinkShowsAnUnknownAssignment) {
  ASSERT_EQ(Play("add-area-text 20 180 120 150 No.0099\nadd-placed-image none 200 100\n" + std::string(kOpenSerial)),
            0);
  for (const char* select : {"select 1.1", "select-all"}) {
    SCOPED_TRACE(select);
    // The frame shown first: nothing of it may stay.
    ASSERT_EQ(Play("deselect\nselect 1.2"), 0);
    ASSERT_EQ(Shown(2084), "No.0099");
    ASSERT_EQ(Play(std::string("deselect\n") + select), 0);
    EXPECT_EQ(Shown(2084), "");
    EXPECT_EQ(Shown(2085), "");
    EXPECT_EQ(Shown(2087), "?");
    EXPECT_FALSE(Ctrlr()->view->GetDlgItem(2089)->IsWindowEnabled());
  }
  EXPECT_FALSE(h->TranscriptHas("notification result"));
  ASSERT_EQ(Play("expect-no-alert"), 0);
}

// The parts of a JAN-13 the user ungrouped keep their part tags and are no
// serial objects: beside them a text's start and step show, and a new step
// is set on the text alone.
TEST_F(SerialMode, TheUngroupedPartsOfABarcodeAreNoSerialObjects) {
  ASSERT_EQ(MakeJan13("490123456789", ""), 0);
  ASSERT_EQ(Play("add-area-text 20 180 120 150 No.0099\n" + std::string(kOpenSerial)), 0);
  ASSERT_EQ(Assign("select 1.1", "1"), 0);
  h->host().RunTopLevel([&] {
    std::vector<host::Art*> groups = {ArtAt("1.2")};
    while (!groups.empty()) {
      host::Art* group = groups.back();
      groups.pop_back();
      while (group->firstChild != nullptr) {
        host::Art* child = group->firstChild;
        if (child->kind == host::ArtKind::Group) groups.push_back(child);
        ASSERT_EQ(sAIArt->ReorderArt(host::HandleOfArt(child), kPlaceAbove, host::HandleOfArt(group)), 0);
      }
      ASSERT_EQ(sAIArt->DisposeArt(host::HandleOfArt(group)), 0);
    }
  });
  ASSERT_TRUE(BarcodeGroups().empty());
  std::vector<host::Art*> digits;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    if (a->kind == host::ArtKind::Text && a->FindTag("QLT_kwdrp_Barcode") != nullptr) digits.push_back(a);
  });
  ASSERT_EQ(digits.size(), 13u);
  ASSERT_EQ(Play("select-all"), 0);
  EXPECT_EQ(Shown(2084), "No.0099");
  EXPECT_EQ(Shown(2085), "1");
  EXPECT_TRUE(Ctrlr()->view->GetDlgItem(2089)->IsWindowEnabled());
  ASSERT_EQ(Assign("select-all", "2"), 0);
  ASSERT_EQ(Play("expect-no-alert"), 0);
  EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagDelta), "2");
  EXPECT_EQ(Shown(2085), "2");
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    if (a->FindTag("QLT_kwdrp_Barcode") != nullptr) {
      EXPECT_EQ(TagOf(a, kAssignTagSerial), "(none)");
    }
  });
}

// A text frame whose role the host cannot tell in the run's preparation
// stops the run before its table, on one page as on all pages: told, the
// document and the frame's assignment as they were.
TEST_F(SerialMode, AFrameWhoseRoleTheHostCannotTellStopsTheRunAndSaysSo) {
  const struct {
    const char* run;
    const char* button;
    const char* answers;  // for the run without a failure
  } runs[] = {{"one page", "2095", ""}, {"all pages", "2096", "answer ok\nin-dialog click 1\n"}};
  const auto prepare = [&] {
    SetUp();
    std::filesystem::create_directories(h->profileDir() + "/drive_c/work");
    ASSERT_EQ(Play("add-area-text 20 180 120 150 No.0099\n" + std::string(kOpenSerial)), 0);
    ASSERT_EQ(Assign("select 1.1", "1"), 0);
    ASSERT_EQ(Play("set typesetting:2093 2"), 0);
    ASSERT_EQ(Grid(2), 0);
    ASSERT_EQ(Play("save-as C:\\work\\name.ai native\nselect-all"), 0);
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.run);
    // The frame's role read by the preparation: the last before it numbers the frame's assignment.
    prepare();
    const std::string click = std::string("click typesetting:") + run.button;
    h->host().KeepCallLog(true);
    const size_t from = h->host().CallLog().size();
    ASSERT_EQ(Play(run.answers + click), 0);
    int reads = 0, roleRead = 0;
    const std::vector<std::string>& log = h->host().CallLog();
    for (size_t i = from; i < log.size(); ++i) {
      const std::string& line = log[i];
      if (line == "Tag.SetStringTag QLT_kwdrp_Assign_S") break;
      if (line.rfind("Tag.GetStringTag ", 0) != 0) continue;
      ++reads;
      if (line == "Tag.GetStringTag QLT_kwdrp_Barcode") roleRead = reads;
    }
    ASSERT_GT(roleRead, 0);

    prepare();
    const std::vector<std::string> before = host::DumpDocument(*host::CurrentDocument());
    h->host().AddFault(
        host::FaultSpec{"Tag.GetStringTag", h->host().CallCount("Tag.GetStringTag") + roleRead, "", kInjectedErr});
    ASSERT_EQ(Play(click), 0);
    ASSERT_TRUE(h->TranscriptHas("injected failure: Tag.GetStringTag (QLT_kwdrp_Barcode)"));
    ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(ErrorAlertText(kInjectedErr)) + "\nexpect-no-alert"), 0);
    EXPECT_EQ(host::DumpDocument(*host::CurrentDocument()), before);
    EXPECT_EQ(TagOf(ArtAt("1.1"), kAssignTagSerial), "<SN>");
    EXPECT_FALSE(std::filesystem::exists(h->profileDir() + "/drive_c/work/#1name.ai"));
  }
}

// A start value too long for the table once its line ends are escaped is
// refused with an alert; the other objects still make their columns.
TEST_F(SerialMode, AStartTooLongForTheTableTakesNoColumnAndSaysSo) {
  std::string lines;
  for (int i = 0; i < 9000; ++i) lines += "1\\n";
  ASSERT_EQ(Play("add-area-text 20 140 120 110 \"" + lines + "\"\nadd-area-text 20 180 120 150 A1"), 0);
  ASSERT_EQ(Play(kOpenSerial), 0);
  ASSERT_EQ(Assign("select 1.1", "1"), 0);
  ASSERT_EQ(Assign("select 1.2", "1"), 0);
  ASSERT_EQ(Play("set typesetting:2093 2"), 0);
  ASSERT_EQ(Grid(2), 0);
  ASSERT_EQ(Play("select-all\nclick typesetting:2095"), 0);
  ASSERT_EQ(Play("expect-alert 連番の開始データが長すぎるオブジェクトがあります。このオブジェクトは連番の対象になりません。"), 0);
  EXPECT_EQ(Table(), "A1\r\nA2");
}

// The all-pages run reads the same table: four numbers on a 2 x 1 grid are
// two saved pages, the template back as it was, the Layout state restored.
TEST_F(SerialMode, AllPagesSaveEveryPageOfTheTableAndRestoreTheTemplate) {
  const std::string folder = h->profileDir() + "/drive_c/work";
  std::filesystem::create_directories(folder);
  ASSERT_EQ(Play("add-point-text 20 180 No.0099\n" + std::string(kOpenSerial)), 0);
  ASSERT_EQ(Assign("select 1.1", "1"), 0);
  ASSERT_EQ(Play("set typesetting:2093 4"), 0);
  ASSERT_EQ(Grid(2), 0);
  ASSERT_EQ(Play("save-as C:\\work\\name.ai native"), 0);
  SetLayoutState();
  ASSERT_EQ(Play("select-all\nanswer ok\nin-dialog panel modal\nin-dialog click 1\nclick typesetting:2096"), 0);
  EXPECT_TRUE(h->TranscriptHas("連番オブジェクト配列")) << "the dialog names the mode";
  EXPECT_TRUE(h->TranscriptHas("2099 edit \"2\"")) << "two pages";
  ASSERT_EQ(Play("expect-alert \"ひな形ファイルのバックアップを取っておくことをお勧めします。また、出力ファイル（ひな形と同一フォルダ内）と同名となるファイルは上書きされますのでファイルは閉じておいてください。\\n［組版VEXA4］\""),
            0);
  ASSERT_EQ(Play("expect-alert 処理を完了しました。［組版VEXA4］\nexpect-no-alert"), 0);
  const auto page = [&](const std::string& name) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string one = page("#1name.ai"), two = page("#2name.ai");
  EXPECT_NE(one.find("No.0099"), std::string::npos);
  EXPECT_NE(one.find("No.0100"), std::string::npos);
  EXPECT_EQ(one.find("No.0101"), std::string::npos);
  EXPECT_NE(two.find("No.0101"), std::string::npos);
  EXPECT_NE(two.find("No.0102"), std::string::npos);
  ASSERT_EQ(Play("expect-document count 1 path C:\\work\\name.ai unmodified"), 0);
  EXPECT_EQ(FrameTexts(), std::vector<std::string>{"No.0099"});
  EXPECT_EQ(CurrentLayoutState(), kLayoutStateSet);
}

// Runs that change nothing, the saved template left as it was: no alert but
// the refusal's, no undo, no page, no save, the modified mark as it was.
// After one page nothing is selected, a guide it did not copy neither: all
// pages then has nothing to do, as with nothing selected (read before the
// run numbers a tag or writes the table; an unsaved change stays unsaved),
// with only a guide or with only an object that takes no column, and one
// page with only a page number (the pixel grid switched for the run left
// as it was: the mode's own assignments read before the switch). A
// barcode's location element selected without its group is refused by both
// runs, also before any numbering.
TEST_F(SerialMode, ARunWithNothingOrPartOfABarcodeSelectedChangesNothing) {
  enum class Selection { kAfterOnePage, kNothing, kOnlyTheFront, kNoColumn, kLocAlone, kTextAndLoc };
  enum class Front { kNone, kGuide, kPageNumber };  // in front of the template
  const struct {
    const char* name;
    Selection selection;
    const char* button;
    bool unsaved;
    Front front;
  } cases[] = {
      {"one page, then all pages", Selection::kAfterOnePage, "2096", false, Front::kNone},
      {"a guide, one page, then all pages", Selection::kAfterOnePage, "2096", false, Front::kGuide},
      {"nothing selected, all pages, an unsaved change", Selection::kNothing, "2096", true, Front::kNone},
      {"only a guide, all pages", Selection::kOnlyTheFront, "2096", false, Front::kGuide},
      {"only a guide, one page", Selection::kOnlyTheFront, "2095", false, Front::kGuide},
      {"only a page number, one page", Selection::kOnlyTheFront, "2095", false, Front::kPageNumber},
      {"only a frame without a step, all pages", Selection::kNoColumn, "2096", true, Front::kNone},
      {"a location element alone, one page", Selection::kLocAlone, "2095", false, Front::kNone},
      {"a text and a location element, all pages", Selection::kTextAndLoc, "2096", false, Front::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::string folder = h->profileDir() + "/drive_c/work";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(MakeJan13("490123456789", ""), 0);
    ASSERT_EQ(Play("add-area-text 20 780 200 750 No.0099\n" + std::string(kOpenSerial)), 0);
    ASSERT_EQ(Assign("select 1.1", "1"), 0);
    ASSERT_EQ(Assign("select-barcode 1", "1"), 0);
    ASSERT_EQ(Play("set typesetting:2093 4\nselect-all\nclick typesetting:1824"), 0);
    ASSERT_EQ(Grid(2), 0);
    if (c.front == Front::kGuide) {
      ASSERT_EQ(Play("add-path 300 300 400 300"), 0);
      ArtAt("1.1")->attrs |= kArtGuide;
    } else if (c.front == Front::kPageNumber) {
      ASSERT_EQ(Play("add-point-text 300 300 p.1\nset-tag 1.1 QLT_kwdrp_Assign_S <N1>\nset-pixel-grid on"), 0);
    }
    ASSERT_EQ(Play("save-as C:\\work\\name.ai native"), 0);
    const std::string templateBytes = FileBytes(folder + "/name.ai");
    host::Art* loc = LocElementOf(ArtAt(c.front != Front::kNone ? "1.3" : "1.2"));
    ASSERT_NE(loc, nullptr);
    switch (c.selection) {
      case Selection::kAfterOnePage:
        ASSERT_EQ(Play("select-all\nclick typesetting:2095\nexpect-no-alert"), 0);
        ASSERT_EQ(BarcodeGroups().size(), 2u);
        EXPECT_TRUE(host::CurrentDocument()->selected.empty());
        break;
      case Selection::kNothing:
        ASSERT_EQ(Play("add-path 10 10 50 10\nselect-none"), 0);
        break;
      case Selection::kOnlyTheFront:
        ASSERT_EQ(Play("select 1.1"), 0);
        break;
      case Selection::kNoColumn:
        ASSERT_EQ(Play("add-point-text 300 300 No.5\nset-tag 1.1 QLT_kwdrp_Assign_S <SN>\nselect 1.1"), 0);
        break;
      case Selection::kLocAlone:
      case Selection::kTextAndLoc:
        ASSERT_EQ(Play(c.selection == Selection::kTextAndLoc ? "select 1.1" : "select-none"), 0);
        host::SetArtSelected(loc, true);
        break;
    }
    const bool refused = c.selection == Selection::kLocAlone || c.selection == Selection::kTextAndLoc;
    const std::vector<std::string> before = host::DumpDocument(*host::CurrentDocument());
    const int undone = h->host().CallCount("Undo.UndoChanges");
    ASSERT_EQ(Play(std::string("click typesetting:") + c.button), 0);
    if (refused) {
      ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(ErrorAlertText(kResultGroupSplit))), 0);
    }
    ASSERT_EQ(Play("expect-no-alert"), 0);
    EXPECT_EQ(host::DumpDocument(*host::CurrentDocument()), before);
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone);
    const bool modified = c.unsaved || c.selection == Selection::kAfterOnePage;
    EXPECT_EQ(Play(std::string("expect-document ") + (modified ? "modified" : "unmodified")), 0);
    EXPECT_TRUE(FileBytes(folder + "/name.ai") == templateBytes) << "the template file kept its bytes";
    EXPECT_FALSE(std::filesystem::exists(folder + "/#1name.ai"));
  }
}

// An image counting from p1.png, whose p2.png and p3.png are not there: a
// run cut short tells what the pages that stand lack and nothing of a page
// it threw away. Page 2 of the all-pages run is cancelled after p3.png was
// left out of it; page 1 stays saved without p2.png. The one-page run fails
// after p2.png was left out and is taken back whole.
TEST_F(SerialMode, ARunCutShortTellsOnlyWhatThePagesThatStandLack) {
  const std::string warning =
      "ひな形ファイルのバックアップを取っておくことをお勧めします。また、出力ファイル（ひな形と同一フォルダ内）と同名と"
      "なるファイルは上書きされますのでファイルは閉じておいてください。\n［組版VEXA4］";
  const struct {
    const char* name;
    int columns;
    int failDuplicate;  // the nth copy the run makes fails (0: none)
    const char* run;
    std::vector<std::string> alerts;
  } cases[] = {
      // The third cell is page 2's first.
      {"all pages cancelled on page 2", 2, 0, "answer ok\nin-dialog click 1\ncancel-progress-at 3\nclick typesetting:2096",
       {warning, "処理が中止されました。［組版VEXA4］",
        "次のバーコードと画像はページに入れられませんでした。［組版VEXA4］\n"
        "・1ページ目 レコード2：画像ファイル「C:\\data\\p2.png」が見つかりません。"}},
      {"one page failed in its third cell", 3, 3, "click typesetting:2095", {ErrorAlertText(kInjectedErr)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::filesystem::create_directories(h->profileDir() + "/drive_c/work");
    std::filesystem::create_directories(h->profileDir() + "/drive_c/data");
    for (const char* image : {"C:\\data\\p1.png", "C:\\data\\p4.png"}) Write(image, vexatest::PngImage(20, 10, 0));
    ASSERT_EQ(Play("add-placed-image C:\\data\\p1.png 20 180\n" + std::string(kOpenSerial)), 0);
    ASSERT_EQ(Assign("select 1.1", "1"), 0);
    ASSERT_EQ(Play("set typesetting:2093 4"), 0);
    ASSERT_EQ(Grid(c.columns), 0);
    ASSERT_EQ(Play("save-as C:\\work\\name.ai native\nselect-all"), 0);
    if (c.failDuplicate > 0)
      h->host().AddFault(
          host::FaultSpec{"Art.DuplicateArt", h->host().CallCount("Art.DuplicateArt") + c.failDuplicate, "", kInjectedErr});
    ASSERT_EQ(Play(c.run), 0);
    for (const std::string& alert : c.alerts) ASSERT_EQ(Play("expect-alert " + vexatest::ScriptWord(alert)), 0);
    ASSERT_EQ(Play("expect-no-alert"), 0);
  }
}

}  // namespace
}  // namespace fittest
