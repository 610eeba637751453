// One-by-one mode from its menu item: a double-clicked field goes to the
// caret, into the selected text frames and barcodes, or into a new point
// text; line mode pages; the lines-per-page preference; a data file that
// went changes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DocumentScan.h"
#include "FitFixture.h"
#include "ImageFiles.h"
#include "Panels.h"
#include "Text.h"
#include "core/BarcodeKinds.h"
#include "core/DialogHelpers.h"
#include "core/StatusReporter.h"
#include "core/VexaGlobals.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "plugin/VEXA4Plugin.h"
#include "typesetting/OneByOneCtrlr.h"
#include "vexawin_control.h"

namespace fittest {
namespace {

const char kOpenOneByOne[] = "menu 組版VEXA4 レコード逐一取り込み";

std::string Utf8(const std::u16string& text) {
  std::string out;
  host::Utf16ToUtf8(text, &out);
  return out;
}

class OneByOne : public FitTest {
 protected:
  void Remove(const std::string& windowsPath) {
    std::string local;
    ASSERT_TRUE(VexaWin_ToLocalPath(windowsPath, local));
    std::remove(local.c_str());
  }
  // The mode opened with the file chosen (tab-separated unless a delimiter item is named).
  int Open(const std::string& path, const char* delimiter = nullptr) {
    std::string script = std::string(kOpenOneByOne) + "\n";
    if (delimiter != nullptr) script += std::string("choose typesetting:2189 ") + delimiter + "\n";
    return Play(script + "answer-file " + path + "\nclick typesetting:2188");
  }
  static OneByOneCtrlr* Ctrlr() { return static_cast<OneByOneCtrlr*>(gVexaPlugin->kumihanCtrlr); }
  CWnd* Item(int id) { return Ctrlr()->view->GetDlgItem(id); }
  std::string Text(int id) {
    char text[700];
    GetWindowTextUtf8(Item(id), text, sizeof text);
    return text;
  }
  std::vector<std::string> Rows() {
    return ListRows(Item(2198));
  }
  std::string StoryText(const std::string& position) { return Utf8(StoryAt(position).text); }
  std::vector<host::TextSpan> Selection() { return host::CurrentDocument()->textSelection; }
  // Every art of the document with its kind and text, front to back.
  std::string Dump() {
    std::string out;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      out += std::to_string(static_cast<int>(a->kind));
      if (a->text != nullptr) out += ":" + Utf8(a->text->story->text);
      out += (a->attrs & kArtSelected) ? "*" : "";
      out += " ";
    });
    return out;
  }
};

TEST_F(OneByOne, TheMenuItemOpensThePanelWithItsLinesPerPage) {
  struct Case {
    const char* stored;  // the preference as an earlier run left it, or none
    const char* shown;
  } cases[] = {{nullptr, "32"}, {"0", "32"}, {"40", "40"}, {"-3", "1"}, {"99999", "32767"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    SetUp();
    if (c.stored != nullptr) {
      ASSERT_EQ(Play(std::string("set-preference PGZDialog_OneByOne ListLineNum_OneByOne integer ") + c.stored), 0);
    }
    ASSERT_EQ(Play(std::string("expect-menu 組版VEXA4 レコード逐一取り込み enabled\n") + kOpenOneByOne), 0);
    ASSERT_NE(Ctrlr(), nullptr);
    EXPECT_EQ(gVexaGlobals->currentKumihanType, kOneByOneMode);
    EXPECT_EQ(gVexaGlobals->currentKumihanParams, nullptr);
    const host::Panel* panel = host::FindPanel("typesetting");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, "VEXA4: レコード逐一取り込み");
    EXPECT_EQ(Text(2200), c.shown);
    EXPECT_EQ(Text(2265), "レコード番号:");
    EXPECT_FALSE(Item(2200)->IsWindowVisible()) << "lines per page only in line mode";
  }
  ASSERT_EQ(Play("panel typesetting"), 0);
  for (const char* text : {"取り込みファイルの指定...", "Shift-JIS または UTF-8 フォーマットのテキストファイルを開いてください。"})
    EXPECT_TRUE(h->TranscriptHas(text)) << text;
  auto* combo = static_cast<CComboBox*>(Item(2189));
  const char* items[] = {"タブ区切り", "コンマ区切り", "改行区切り"};
  ASSERT_EQ(combo->GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    CString s;
    combo->GetLBText(i, s);
    char utf8[100];
    CStringToUtf8(s, utf8, sizeof utf8);
    EXPECT_STREQ(utf8, items[i]);
  }
  // The flyout has no presets in this mode.
  ASSERT_EQ(Play("choose typesetting:2189 改行区切り"), 0);
  EXPECT_TRUE(Item(2200)->IsWindowVisible());
  EXPECT_EQ(Text(2265), "ページ番号:");
  // Typed values are clamped and kept when the mode goes.
  const struct {
    const char* typed;
    const char* shown;
  } typed[] = {{"0", "1"}, {"32768", "32767"}, {"abc", "1"}, {"7", "7"}};
  for (const auto& t : typed) {
    ASSERT_EQ(Play(std::string("set typesetting:2200 ") + t.typed), 0);
    EXPECT_EQ(Text(2200), t.shown) << t.typed;
  }
  ASSERT_EQ(Play("spin typesetting:2201 up"), 0);
  EXPECT_EQ(Text(2200), "8");
  ASSERT_EQ(Play("menu 組版VEXA4 レコード順次取り込み配列\nexpect-preference PGZDialog_OneByOne ListLineNum_OneByOne 8"),
            0);
}

// --- the caret

TEST_F(OneByOne, AFieldGoesToTheCaretAndTheNextOneReplacesIt) {
  Write("C:\\data.txt", "a\tSECOND\tthird\nb\t\xE6\x97\xA5\xE6\x9C\xAC<TAB>x\t\n");
  // Text that reads as either encoding: the user says UTF-8.
  ASSERT_EQ(Play("answer no"), 0);
  ASSERT_EQ(Open("C:\\data.txt"), 0);
  ASSERT_EQ(Play("expect-alert \"選択ファイルを Shift-JIS フォーマットと見なしますか。\\n"
                 "「いいえ」なら UTF-8 フォーマットとして読み込みます。\""),
            0);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"1: a", "2: SECOND", "3: third"}));
  ASSERT_EQ(Play("add-area-text 10 190 300 100 \"Hello World\"\nselect-text 1.1 5"), 0);
  ASSERT_EQ(Play("double-click typesetting:2198 \"2: SECOND\""), 0);
  EXPECT_EQ(StoryText("1.1"), "HelloSECOND World");
  ASSERT_EQ(Selection().size(), 1u);
  EXPECT_EQ(Selection()[0].start, 5);
  EXPECT_EQ(Selection()[0].end, 11);
  ASSERT_EQ(Play("double-click typesetting:2198 \"3: third\""), 0);
  EXPECT_EQ(StoryText("1.1"), "Hellothird World");
  // Selected text is replaced; escapes are decoded; UTF-16 counts units.
  ASSERT_EQ(Play("click typesetting:2196\nselect-text 1.1 0 5\ndouble-click typesetting:2198 \"2: "
                 "\xE6\x97\xA5\xE6\x9C\xAC<TAB>x\""),
            0);
  EXPECT_EQ(StoryText("1.1"), "\xE6\x97\xA5\xE6\x9C\xAC\tx" "third World");
  ASSERT_EQ(Selection().size(), 1u);
  EXPECT_EQ(Selection()[0].start, 0);
  EXPECT_EQ(Selection()[0].end, 4);
  // An empty field removes the selected text and inserts nothing.
  ASSERT_EQ(Play("double-click typesetting:2198 \"3: \""), 0);
  EXPECT_EQ(StoryText("1.1"), "third World");
  EXPECT_EQ(Play("expect-no-alert"), 0);
}

TEST_F(OneByOne, AShiftJisFileIsConvertedAtTheCaret) {
  // "日本" in Shift-JIS, and an escaped Shift-JIS character.
  Write("C:\\sjis.txt", std::string("x\t\x93\xFA\x96\x7B<93FA>\n"));
  ASSERT_EQ(Open("C:\\sjis.txt"), 0);
  ASSERT_EQ(Play("add-area-text 10 190 300 100 \"[]\"\nselect-text 1.1 1"), 0);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"1: x", "2: \xE6\x97\xA5\xE6\x9C\xAC<93FA>"}));
  ASSERT_EQ(Play("double-click typesetting:2198 \"2: \xE6\x97\xA5\xE6\x9C\xAC<93FA>\""), 0);
  EXPECT_EQ(StoryText("1.1"), "[\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5]");
}

// --- the selection and a new text

TEST_F(OneByOne, SelectedFramesTakeTheValueAndAnEmptyOneRemovesThem) {
  Write("C:\\data.txt", "first\t\tthird\tC:\\missing.png\n");
  ASSERT_EQ(Open("C:\\data.txt"), 0);
  ASSERT_EQ(Play("add-area-text 10 190 100 150 A\nadd-point-text 120 170 B\nadd-area-text 10 140 100 100 C\n"
                 "select 1.2\nselect 1.3 add"),
            0);
  ASSERT_EQ(Play("double-click typesetting:2198 \"3: third\""), 0);
  EXPECT_EQ(StoryText("1.1"), "C") << "not selected";
  EXPECT_EQ(StoryText("1.2"), "third");
  EXPECT_EQ(StoryText("1.3"), "third");
  ASSERT_EQ(Play("select 1.1\ndouble-click typesetting:2198 \"2: \""), 0);
  EXPECT_EQ(StoryText("1.1"), "third");
  EXPECT_EQ(StoryText("1.2"), "third");
  int texts = 0;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) { texts += a->text != nullptr; });
  EXPECT_EQ(texts, 2) << "the emptied frame went";
  // A selected image and a field naming a missing file: the image goes, and the file is named.
  ASSERT_EQ(Play("add-placed-image none 150 150\nselect 1.1\ndouble-click typesetting:2198 \"4: C:\\\\missing.png\"\n"
                 "expect-alert " +
                 vexatest::ScriptWord("次のバーコードと画像はページに入れられませんでした。［組版VEXA4］\n"
                                      "・レコード1：画像ファイル「C:\\missing.png」が見つかりません。") +
                 "\nexpect-no-alert"),
            0);
  int images = 0;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) { images += a->kind == host::ArtKind::Placed; });
  EXPECT_EQ(images, 0);
}

TEST_F(OneByOne, NothingSelectedMakesAPointTextOnlyForAValueOnAnOpenLayer) {
  Write("C:\\data.txt", "made\t\n");
  ASSERT_EQ(Open("C:\\data.txt"), 0);
  struct Case {
    const char* before;
    const char* row;
    int texts;
  } cases[] = {
      {"deselect", "2: ", 0},
      {"set-layer locked", "1: made", 0},
      {"set-layer unlocked hidden", "1: made", 0},
      {"set-layer visible", "1: made", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    ASSERT_EQ(Play(std::string(c.before) + "\ndouble-click typesetting:2198 \"" + c.row + "\""), 0);
    std::vector<host::Art*> texts;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      if (a->text != nullptr) texts.push_back(a);
    });
    ASSERT_EQ(static_cast<int>(texts.size()), c.texts);
    if (!texts.empty()) {
      EXPECT_EQ(Utf8(texts[0]->text->story->text), "made");
      EXPECT_TRUE(texts[0]->attrs & kArtSelected) << "the new text is selected";
    }
  }
  EXPECT_EQ(Play("expect-no-alert"), 0);
}

// --- a data file that went

TEST_F(OneByOne, AVanishedDataFileChangesNothingAndIsReported) {
  Write("C:\\gone.txt", "v1\tv2\n");
  ASSERT_EQ(Open("C:\\gone.txt"), 0);
  ASSERT_EQ(Play("add-area-text 10 190 100 150 A\nadd-placed-image none 150 150\nadd-point-text 120 170 B"), 0);
  Remove("C:\\gone.txt");
  const std::string alert = "expect-alert " + vexatest::ScriptWord(ErrorAlertText(kResultCannotOpen));
  const char* setups[] = {"select-all", "select-text 1.3 0", "deselect"};
  for (const char* setup : setups) {
    SCOPED_TRACE(setup);
    ASSERT_EQ(Play(setup), 0);
    const std::string before = Dump();
    ASSERT_EQ(Play("double-click typesetting:2198 \"2: v2\"\n" + alert + "\nexpect-no-alert"), 0);
    EXPECT_EQ(Dump(), before);
  }
}

// --- line mode

TEST_F(OneByOne, LineModePagesTheLinesAndTakesOneLine) {
  std::string lines;
  for (int i = 1; i <= 70; ++i) lines += "line" + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
  Write("C:\\lines.txt", lines);
  ASSERT_EQ(Open("C:\\lines.txt", "改行区切り"), 0);
  ASSERT_EQ(Rows().size(), 32u);
  EXPECT_EQ(Rows().front(), "1: line1");
  ASSERT_EQ(Play("click typesetting:2196"), 0);
  EXPECT_EQ(Text(2192), "2");
  const std::vector<std::string> page2 = Rows();
  ASSERT_EQ(page2.size(), 32u);
  EXPECT_EQ(page2.front(), "1: line33");
  EXPECT_EQ(page2.back(), "32: line64");
  ASSERT_EQ(Play("add-area-text 10 190 300 100 \"\"\nselect-text 1.1 0\ndouble-click typesetting:2198 \"5: line37\""),
            0);
  EXPECT_EQ(StoryText("1.1"), "line37");
  // Beyond the data: the last page, ending with the empty line after the last line end.
  ASSERT_EQ(Play("set typesetting:2192 9"), 0);
  EXPECT_EQ(Text(2192), "3");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1: line65", "2: line66", "3: line67", "4: line68", "5: line69",
                                              "6: line70", "7: "}));
  ASSERT_EQ(Play("click typesetting:2197"), 0);
  EXPECT_EQ(Text(2192), "3");
  // Fewer lines a page.
  ASSERT_EQ(Play("set typesetting:2200 5\nset typesetting:2192 2"), 0);
  EXPECT_EQ(Rows().front(), "1: line6");
  EXPECT_EQ(Rows().size(), 5u);
}

// --- the recent list

TEST_F(OneByOne, TheRecentListDropsLongPathsAndOnlyTheMissingEntry) {
  Write("C:\\a.txt", "a1");
  Write("C:\\d.txt", "d1\td2");
  const std::string longPath = "C:\\" + std::string(297, 'x') + ".txt";
  ASSERT_EQ(Play("set-preference PGZDialog_OneByOne filePath_0 string C:\\a.txt\n"
                 "set-preference PGZDialog_OneByOne filePath_1 string " + longPath + "\n"
                 "set-preference PGZDialog_OneByOne filePath_2 string C:\\gone.txt\n"
                 "set-preference PGZDialog_OneByOne filePath_3 string C:\\c.txt\n" + kOpenOneByOne),
            0);
  EXPECT_EQ(Ctrlr()->recentFiles.Entries(), (std::vector<std::string>{"C:\\a.txt", "C:\\gone.txt", "C:\\c.txt"}));
  ASSERT_EQ(Play("answer-file C:\\d.txt\nchoose typesetting:2191 C:\\gone.txt"), 0);
  EXPECT_EQ(Ctrlr()->recentFiles.Entries(), (std::vector<std::string>{"C:\\d.txt", "C:\\a.txt", "C:\\c.txt"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1: d1", "2: d2"}));
  ASSERT_EQ(Play("answer-file C:\\also-gone.txt\nanswer-file cancel\nchoose typesetting:2191 C:\\c.txt"), 0);
  EXPECT_EQ(Ctrlr()->recentFiles.Entries(), (std::vector<std::string>{"C:\\d.txt", "C:\\a.txt"}));
  EXPECT_EQ(gVexaGlobals->oneByOneDataFilePath[0], '\0');
  EXPECT_TRUE(Rows().empty());
}

// --- barcodes

class OneByOneBarcodes : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(h->Quit(), std::vector<std::string>{});
    EXPECT_FALSE(h->host().Failed()) << (h->host().Failures().empty() ? "" : h->host().Failures().front());
  }
  static std::vector<host::Art*> Groups() {
    std::vector<host::Art*> out;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
      if (t != nullptr && t->value == "Parent") out.push_back(a);
    });
    return out;
  }
  std::unique_ptr<vexatest::ModuleHost> h = std::make_unique<vexatest::ModuleHost>();
};

TEST_F(OneByOneBarcodes, ASelectedBarcodeIsRebuiltWithTheFieldAndScans) {
  ASSERT_EQ(h->Play("new-document\nwrite-file C:\\codes.txt \"4901234567894\\thttps://example.jp/one?2\\tABC\\n\"\n" +
                    std::string(kOpenOneByOne) + "\nanswer-file C:\\codes.txt\nclick typesetting:2188"),
            0);
  struct Case {
    int16_t type;
    const char* row;
    std::set<std::string> zbar;  // empty: nothing replaces the old barcode
    std::vector<std::string> zxing;
    int createButton;  // "作成" of the kind's panel
  } cases[] = {
      {0, "1: 4901234567894", {"EAN-13:4901234567894"}, {"4901234567894"}, 1179},
      {22, "2: https://example.jp/one?2", {"QR-Code:https://example.jp/one?2"}, {"https://example.jp/one?2"}, 2001},
      {0, "3: ABC", {}, {}, 1179},
  };
  // A barcode that goes for want of data is told, with the value and the kind.
  const std::string toldOfAbc = "expect-alert " + vexatest::ScriptWord(
                                                      "次のバーコードと画像はページに入れられませんでした。［組版VEXA4］\n"
                                                      "・レコード1：「ABC」は「JAN13 (EAN13), アドオン」のデータとして正しくありません。");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string menu = std::string("menu \"バーコードVEXA4\" \"") + BarcodeTypeName(c.type) + "\"";
    ASSERT_EQ(h->Play("new-document\n" + menu + "\ndeselect\nclick " + std::to_string(c.createButton) + "\n" + menu), 0);
    ASSERT_EQ(Groups().size(), 1u);
    host::Art* old = Groups().front();
    ASSERT_EQ(h->Play(std::string("select-barcode 1\ndouble-click typesetting:2198 \"") + c.row + "\""), 0);
    ASSERT_EQ(h->Play((c.zbar.empty() ? toldOfAbc + "\n" : std::string()) + "expect-no-alert"), 0);
    const std::vector<host::Art*> after = Groups();
    ASSERT_EQ(after.size(), c.zbar.empty() ? 0u : 1u);
    if (c.zbar.empty()) continue;
    EXPECT_NE(after.front(), old) << "the old group went";
    vexatest::TempDir dir;
    const vexatest::DocumentReading reading = vexatest::SaveAndDecode(*h, dir.path(), "360 780 660 560", "", "");
    EXPECT_EQ(reading.zbar, c.zbar);
    EXPECT_EQ(reading.zxing, c.zxing);
  }
}

// A barcode group whose location element is not among the objects is
// refused whole: nothing is built and the group stays.
TEST_F(OneByOneBarcodes, AGroupWithoutItsLocationElementIsRefused) {
  const std::string menu = std::string("menu \"バーコードVEXA4\" \"") + BarcodeTypeName(0) + "\"";
  ASSERT_EQ(h->Play("new-document\n" + menu + "\ndeselect\nclick 1179\n" + menu), 0);
  ASSERT_EQ(Groups().size(), 1u);
  host::Art* group = Groups().front();
  ResultCode built = 0, filled = 0;
  bool changing = true;
  h->host().RunTopLevel([&] {
    const ArtHandle list[1] = {host::HandleOfArt(group)};
    ArtInfo entries[1];
    built = BuildOneByOneArtInfo(list, 1, 1, entries);
    filled = FillOneByOneArt(list, 1, entries, "4901234567894", &changing);
  });
  EXPECT_EQ(built, 0);
  EXPECT_EQ(filled, FourCC("!GsL"));
  EXPECT_FALSE(changing) << "refused before its first change";
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Groups().front(), group);
}

// Filled without a run to take a failure back: a template that cannot be
// removed stays, and the barcode rebuilt from it goes; never two barcodes.
TEST_F(OneByOneBarcodes, ATemplateThatCannotGoTakesItsRebuiltBarcodeAlong) {
  const std::string menu = std::string("menu \"バーコードVEXA4\" \"") + BarcodeTypeName(0) + "\"";
  ASSERT_EQ(h->Play("new-document\n" + menu + "\ndeselect\nclick 1179\n" + menu), 0);
  ASSERT_EQ(Groups().size(), 1u);
  host::Art* group = Groups().front();
  host::Art* loc = LocElementOf(group);
  ASSERT_NE(loc, nullptr);
  const ArtHandle list[2] = {host::HandleOfArt(group), host::HandleOfArt(loc)};
  h->host().AddFault(
      host::FaultSpec{"Art.DisposeArt", 0, std::to_string(reinterpret_cast<uintptr_t>(list[0])), kInjectedErr});
  ResultCode filled = 0;
  bool changing = false;
  h->host().RunTopLevel([&] {
    ArtInfo entries[2];
    ASSERT_EQ(BuildOneByOneArtInfo(list, 2, 1, entries), 0);
    filled = FillOneByOneArt(list, 2, entries, "4901234567894", &changing);
  });
  EXPECT_EQ(filled, kInjectedErr);
  EXPECT_TRUE(changing) << "the rebuilt barcode is a change to take back";
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Groups().front(), group);
}

// One object that refuses the value, made before the others so that it
// comes last, refuses it for the whole selection: nothing is filled or made
// anew, no barcode stands twice, and the user reads why, once. Refused
// before its first change, the run calls no undo (which would mark the
// saved document modified, and failing, tell of a half-filled page).
TEST_F(OneByOneBarcodes, AnObjectThatRefusesTheValueLeavesTheWholeSelectionAndSaysWhy) {
  ASSERT_EQ(h->Play("new-document\nwrite-file C:\\codes.txt \"4901234567894\\n\"\n" + std::string(kOpenOneByOne) +
                    "\nanswer-file C:\\codes.txt\nclick typesetting:2188"),
            0);
  const std::string menu = "menu \"バーコードVEXA4\" \"" + std::string(BarcodeTypeName(0)) + "\"\n";
  const std::string jan = menu + "deselect\nclick 1179\n" + menu;
  std::string pic;
  ASSERT_TRUE(VexaWin_ToLocalPath("C:\\pic.png", pic));
  vexatest::WriteBytes(pic, vexatest::PngImage(20, 10, 0));
  const std::string rasterAdvice =
      "expect-alert " + vexatest::ScriptWord("配置画像を開くことができません。または割り当て画像をリンクで配置することをお勧めします。") + "\n";
  struct Case {
    const char* refusing;  // script lines making the object that refuses
    ResultCode shown;
    bool advice;  // the advice to link the images comes first
  } cases[] = {
      {"SPLIT", FourCC("!GsL"), false},
      // A bare file name with no link to go by.
      {"add-placed-image none 300 700\n", FourCC("LiNF"), false},
      {"add-raster-image C:\\pic.png 300 700 unlinked\n", FourCC("LiNF"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusing);
    const bool split = std::string(c.refusing) == "SPLIT";
    ASSERT_EQ(h->Play("new-document\n" + (split ? jan : std::string(c.refusing)) + jan +
                      "add-point-text 360 700 frame\nselect-all"),
              0);
    if (split) {
      // The barcode made first, the back one, loses its location element.
      host::WalkArt(Groups().back()->firstChild, [](host::Art* a) {
        const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
        if (t != nullptr && t->value == "Loc") host::SetArtSelected(a, false);
      });
    }
    // The pixel grid the run switches off and on again leaves no mark either.
    ASSERT_EQ(h->Play("set-pixel-grid on\nsave-as C:\\refused.ai native\nexpect-document unmodified"), 0);
    const int undone = h->host().CallCount("Undo.UndoChanges");
    const std::vector<std::string> before = host::DumpDocument(*host::CurrentDocument());
    ASSERT_EQ(h->Play("double-click typesetting:2198 \"1: 4901234567894\"\n" + (c.advice ? rasterAdvice : "") +
                      "expect-alert " + vexatest::ScriptWord(ErrorAlertText(c.shown)) + "\nexpect-no-alert"),
              0);
    EXPECT_EQ(host::DumpDocument(*host::CurrentDocument()), before);
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone) << "a refused run is taken back";
    EXPECT_EQ(h->Play("expect-document unmodified"), 0);
  }
}

// The barcode made anew reads its template's placement and layer before it
// makes its group: a failed read changes nothing, so nothing is taken back.
// A failure of the call that makes the group is taken back.
TEST_F(OneByOneBarcodes, AFailedReadBeforeTheNewBarcodeCallsNoUndo) {
  ASSERT_EQ(h->Play("new-document\nwrite-file C:\\codes.txt \"4901234567894\\n\"\n" + std::string(kOpenOneByOne) +
                    "\nanswer-file C:\\codes.txt\nclick typesetting:2188"),
            0);
  const std::string menu = "menu \"バーコードVEXA4\" \"" + std::string(BarcodeTypeName(0)) + "\"\n";
  const struct {
    const char* call;
    bool takenBack;
  } cases[] = {
      {"Path.GetPathSegmentCount", false}, {"Path.GetPathSegments", false}, {"Art.GetArtLayer", false},
      {"Layer.GetFirstArtOfLayer", false}, {"Art.NewArt", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    ASSERT_EQ(h->Play("new-document\n" + menu + "deselect\nclick 1179\n" + menu +
                      "select-all\nsave-as C:\\read.ai native\nexpect-document unmodified"),
              0);
    const int undone = h->host().CallCount("Undo.UndoChanges");
    const std::vector<std::string> before = host::DumpDocument(*host::CurrentDocument());
    h->host().AddFault(host::FaultSpec{c.call, h->host().CallCount(c.call) + 1, "", kInjectedErr});
    ASSERT_EQ(h->Play("double-click typesetting:2198 \"1: 4901234567894\"\nexpect-alert " +
                      vexatest::ScriptWord(ErrorAlertText(kInjectedErr)) + "\nexpect-no-alert"),
              0);
    EXPECT_TRUE(h->TranscriptHas(std::string("injected failure: ") + c.call));
    EXPECT_EQ(host::DumpDocument(*host::CurrentDocument()), before);
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone + (c.takenBack ? 1 : 0));
    if (!c.takenBack) {
      EXPECT_EQ(h->Play("expect-document unmodified"), 0);
    }
  }
}

// A first change that makes nothing new still marks the run for taking
// back: a template that goes for want of data for its kind, or a raster
// image replaced. Made last, it is listed first; the QR Code made before it
// then fails a read of its own template, and the undo brings the first back.
TEST_F(OneByOneBarcodes, AFailureAfterAChangeThatMakesNothingNewIsTakenBack) {
  ASSERT_EQ(h->Play("new-document\nwrite-file C:\\codes.txt " + vexatest::ScriptWord("ABC\tC:\\new.png\n") + "\n" +
                    kOpenOneByOne + "\nanswer-file C:\\codes.txt\nclick typesetting:2188"),
            0);
  for (const auto& [name, width] : {std::pair<const char*, uint32_t>{"C:\\old.png", 20}, {"C:\\new.png", 40}}) {
    std::string local;
    ASSERT_TRUE(VexaWin_ToLocalPath(name, local));
    vexatest::WriteBytes(local, vexatest::PngImage(width, 10, 0));
  }
  auto made = [](int16_t type, int createButton) {
    const std::string menu = "menu \"バーコードVEXA4\" \"" + std::string(BarcodeTypeName(type)) + "\"\n";
    return menu + "deselect\nclick " + std::to_string(createButton) + "\n" + menu;
  };
  const std::string jan = made(0, 1179), raster = "add-raster-image C:\\old.png 300 700\n";
  const struct {
    const std::string& first;  // script lines making the object the run changes first
    const char* row;
    const char* call;  // a read of the QR Code's template before its new barcode
    bool ofLoc;        // keyed on the template's location element, else on its group
  } cases[] = {
      {jan, "1: ABC", "Path.GetPathSegmentCount", true},
      {jan, "1: ABC", "Art.GetArtLayer", false},
      {raster, "2: C:\\new.png", "Path.GetPathSegmentCount", true},
      {raster, "2: C:\\new.png", "Art.GetArtLayer", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + c.call);
    ASSERT_EQ(h->Play("new-document\n" + made(22, 2001) + c.first + "select-all"), 0);
    host::Art* qr = Groups().back();
    host::Art* key = c.ofLoc ? LocElementOf(qr) : qr;
    ASSERT_NE(key, nullptr);
    const uintptr_t first = host::ArtAtPosition(*host::CurrentDocument(), "1.1")->id;
    const int undone = h->host().CallCount("Undo.UndoChanges");
    const std::vector<std::string> before = host::DumpDocument(*host::CurrentDocument());
    h->host().AddFault(
        host::FaultSpec{c.call, 0, std::to_string(reinterpret_cast<uintptr_t>(host::HandleOfArt(key))), kInjectedErr});
    EXPECT_EQ(h->Play(std::string("double-click typesetting:2198 ") + vexatest::ScriptWord(c.row) + "\nexpect-alert " +
                      vexatest::ScriptWord(ErrorAlertText(kInjectedErr)) + "\nexpect-no-alert"),
              0);
    EXPECT_TRUE(h->TranscriptHas(std::string("injected failure: ") + c.call));
    EXPECT_EQ(h->host().CallCount("Undo.UndoChanges"), undone + 1);
    EXPECT_NE(host::FindArtById(first), nullptr);
    EXPECT_EQ(host::DumpDocument(*host::CurrentDocument()), before);
  }
}

}  // namespace
}  // namespace fittest
