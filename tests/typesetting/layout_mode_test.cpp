// Layout mode from its menu item: its panel, its presets with "Last
// Setting", values read back from the preset file, the grid outline preview
// and the auto-fit panel beside the mode's panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FitFixture.h"
#include "Host.h"
#include "Panels.h"
#include "core/DialogHelpers.h"
#include "core/StatusReporter.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "plugin/VEXA4Plugin.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"
#include "typesetting/KumihanCtrlr.h"
#include "typesetting/LayoutCtrlr.h"
#include "vexawin_control.h"

namespace fittest {
namespace {

const char kOpenLayout[] = "menu 組版VEXA4 レコード順次取り込み配列";

std::string ReadLocal(const std::string& windowsPath) {
  std::string local;
  EXPECT_TRUE(VexaWin_ToLocalPath(windowsPath, local)) << windowsPath;
  std::ifstream in(local, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One rectangle of the preview: its corners as drawn, and how it is drawn.
struct Rect {
  double left, top, right, bottom;
  bool guideLocked, closed, unfilledOneOpaquePoint;
};

// The preview groups of the current document, each with its rectangles.
std::vector<std::vector<Rect>> Previews() {
  std::vector<std::vector<Rect>> found;
  host::Document* d = host::CurrentDocument();
  if (d == nullptr) return found;
  host::WalkDocument(*d, [&](host::Art* a) {
    host::Tag* tag = a->FindTag(kOutlineTag);
    if (a->kind != host::ArtKind::Group || tag == nullptr) return;
    std::vector<Rect> rects;
    for (host::Art* c = a->firstChild; c != nullptr; c = c->next) {
      if (c->path == nullptr || c->path->segments.size() != 4) {
        rects.push_back(Rect{NAN, NAN, NAN, NAN, false, false, false});
        continue;
      }
      const auto& s = c->path->segments;
      const PathStyle& st = c->path->style;
      bool handlesOnCorners = true;
      for (const PathSegment& p : s)
        handlesOnCorners = handlesOnCorners && p.in.x == p.p.x && p.in.y == p.p.y && p.out.x == p.p.x &&
                           p.out.y == p.p.y;
      rects.push_back(Rect{s[0].p.x, s[0].p.y, s[2].p.x, s[2].p.y,
                           (c->attrs & (kArtGuide | kArtLocked)) == (kArtGuide | kArtLocked),
                           c->path->closed && handlesOnCorners && s[1].p.x == s[2].p.x && s[3].p.x == s[0].p.x &&
                               s[1].p.y == s[0].p.y && s[3].p.y == s[2].p.y,
                           !st.fillPaint && st.strokePaint && st.stroke.width == 1 && !st.stroke.overprint});
    }
    found.push_back(rects);
  });
  return found;
}

class LayoutMode : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    ASSERT_EQ(Play("set-ruler-units 3"), 0);
  }
  int Open() { return Play(kOpenLayout); }
  static LayoutCtrlr* Ctrlr() { return static_cast<LayoutCtrlr*>(gVexaPlugin->kumihanCtrlr); }
  static Params_Lay* Grid() { return Ctrlr()->record; }
  static std::string OwnFile() { return std::string(gVexaGlobals->presetFolderPath) + kLayoutPresetFile; }
  static std::string Text(int id) {
    char text[512];
    GetWindowTextUtf8(Ctrlr()->view->GetDlgItem(id), text, sizeof text);
    return text;
  }
  // The grid typed into the panel: unit, gaps, counts.
  int TypeGrid(const std::string& w, const std::string& h, const std::string& gx, const std::string& gy,
               const std::string& columns, const std::string& rows) {
    return Play("set typesetting:2122 " + w + "\nset typesetting:2124 " + h + "\nset typesetting:2127 " + gx +
                "\nset typesetting:2129 " + gy + "\nset typesetting:2131 " + columns + "\nset typesetting:2133 " +
                rows);
  }
};

TEST_F(LayoutMode, TheMenuItemShowsItsPanelAndTogglesIt) {
  ASSERT_EQ(Play("expect-menu 組版VEXA4 レコード順次取り込み配列 enabled unchecked"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_NE(Ctrlr(), nullptr);
  EXPECT_EQ(gVexaGlobals->currentKumihanType, kLayoutMode);
  EXPECT_EQ(gVexaGlobals->currentKumihanParams, Grid());
  EXPECT_EQ(Ctrlr()->gridParams, Grid());
  EXPECT_STREQ(Grid()->presetFileName, kLayoutPresetFile);
  const host::Panel* panel = host::FindPanel("typesetting");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->shown);
  EXPECT_EQ(panel->title, "VEXA4: レコード順次取り込み配列");
  // The panel may grow (three times its height), and it lists presets.
  EXPECT_EQ(panel->maximum.height, 3 * panel->minimum.height);
  ASSERT_EQ(Play("expect-menu 組版VEXA4 レコード順次取り込み配列 checked"), 0);
  ASSERT_EQ(Play("panel typesetting"), 0);
  for (const char* text : {"１レコード分取込", "１ページ分取込", "全ページ取込保存...", "配列のアウトライン",
                           "選択対象から取得", "タブ区切り", "繰り返しフィールド指定",
                           "Shift-JIS または UTF-8 フォーマットのテキストファイルを開いてください。"})
    EXPECT_TRUE(h->TranscriptHas(text)) << text;
  // No data file: the record controls wait for one.
  EXPECT_EQ(gVexaGlobals->layoutDataFilePath[0], '\0');
  EXPECT_FALSE(Ctrlr()->view->GetDlgItem(2151)->IsWindowEnabled());

  ASSERT_EQ(Open(), 0);  // shown: hides it
  EXPECT_FALSE(host::FindPanel("typesetting")->shown);
  ASSERT_NE(Ctrlr(), nullptr);
  ASSERT_EQ(Open(), 0);  // hidden: made again and shown
  EXPECT_TRUE(host::FindPanel("typesetting")->shown);
  ASSERT_EQ(Play("flyout typesetting 初期設定"), 0);  // enabled: the mode has presets
}

TEST_F(LayoutMode, WithoutADocumentTheModeSaysSoAndMakesNoController) {
  std::string alert;
  for (char c : ErrorAlertText(kResultNoDocument)) alert += c == '\n' ? std::string("\\n") : std::string(1, c);
  ASSERT_EQ(Play("close-document\n" + std::string(kOpenLayout) + "\nexpect-alert \"" + alert + "\""), 0);
  EXPECT_EQ(gVexaPlugin->kumihanCtrlr, nullptr);
  EXPECT_EQ(gVexaGlobals->currentKumihanType, kLayoutMode);
}

TEST_F(LayoutMode, PresetsSaveApplyAndComeBackAsLastSetting) {
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(TypeGrid("12", "8", "4", "2", "3", "2"), 0);
  ASSERT_EQ(Play("click typesetting:2137\ncheck typesetting:2139 on"), 0);
  const Params_Lay typed = *Grid();
  EXPECT_DOUBLE_EQ(typed.totalWidth, 12 * 3 + 4 * 2);
  EXPECT_DOUBLE_EQ(typed.totalHeight, 8 * 2 + 2);
  EXPECT_EQ(typed.direction, 2);
  EXPECT_EQ(typed.outline, 1);

  ASSERT_EQ(Play("flyout typesetting プリセット定義パネルを表示\nanswer-prompt ok 格子A\nclick preset:1112"), 0);
  const std::string file = ReadLocal(OwnFile());
  EXPECT_NE(file.find("$\t格子A\r\nA\t12.000000\r\nB\t8.000000\r\nC\t44.000000\r\nD\t18.000000\r\n"
                      "E\t4.000000\r\nF\t2.000000\r\nG\t3\r\nH\t2\r\nI\t2\r\nJ\t1\r\n"),
            std::string::npos)
      << file;

  // Changed, then the preset applied from the preset panel and the flyout.
  for (const char* apply : {"double-click preset:1114 格子A", "flyout typesetting 格子A"}) {
    SCOPED_TRACE(apply);
    ASSERT_EQ(TypeGrid("30", "9", "1", "1", "1", "5"), 0);
    ASSERT_EQ(Play("click typesetting:2135\ncheck typesetting:2139 off"), 0);
    ASSERT_EQ(Play(apply), 0);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(Grid()) + sizeof(BarcodeParams),
                          reinterpret_cast<const char*>(&typed) + sizeof(BarcodeParams),
                          sizeof(Params_Lay) - sizeof(BarcodeParams)),
              0);
    char shown[64];
    GetWindowTextUtf8(Ctrlr()->view->GetDlgItem(2122), shown, sizeof shown);
    EXPECT_STREQ(shown, "12");
    EXPECT_EQ(Ctrlr()->view->IsDlgButtonChecked(2139), BST_CHECKED);
  }

  // "Last Setting": what the mode held when the module shut down.
  ASSERT_EQ(TypeGrid("7", "6", "5", "4", "2", "3"), 0);
  const Params_Lay last = *Grid();
  ASSERT_EQ(Play("restart\nnew-document 320 200\nset-ruler-units 3"), 0);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(Grid()) + sizeof(BarcodeParams),
                        reinterpret_cast<const char*>(&last) + sizeof(BarcodeParams),
                        sizeof(Params_Lay) - sizeof(BarcodeParams)),
            0);
  // The data file is chosen anew each time the mode opens.
  EXPECT_EQ(gVexaGlobals->layoutDataFilePath[0], '\0');
  EXPECT_EQ(gVexaGlobals->layoutRecord, 1);
}

// Each value the file holds is taken only within its field's range; the
// others keep what the record had.
TEST(LayoutPresetValues, ReadBackRangeChecked) {
  struct Case {
    const char* line;  // key TAB value
    bool taken;
  } cases[] = {
      {"A\t-16383", true},  {"A\t-16383.5", false}, {"A\tnan", false},     {"A\tinf", false},
      {"B\t16383", true},   {"B\t16384", false},    {"C\t0", true},        {"C\t-0.5", false},
      {"D\t16383", true},   {"D\t1e300", false},    {"E\t-3.25", true},    {"F\t99999", false},
      {"G\t32767", true},   {"G\t0", false},        {"G\t-1", false},      {"G\t40000", false},
      {"H\t1", true},       {"H\tabc", false},      {"I\t3", true},        {"I\t4", false},
      {"I\t-1", false},     {"J\t0", true},         {"J\t7", true},        {"A\t", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Params_Lay r{};
    FillLayoutDefaults(&r);
    r.unitWidth = r.unitHeight = r.totalWidth = r.totalHeight = r.horizontalGap = r.verticalGap = 5;
    r.columns = r.rows = 2;
    r.direction = 1;
    r.outline = 1;
    const Params_Lay before = r;
    PresetRecordText text;
    text.bytes = std::string("$\tX\r\n") + c.line + "\r\n";
    ASSERT_EQ(ReadLayoutPreset(text, &r, 0), 0);
    const bool changed = std::memcmp(&r, &before, sizeof r) != 0;
    // "J" 0 changes the flag; "J" 7 reads as on, which it was.
    const bool expectChange = c.taken && std::strcmp(c.line, "J\t7") != 0;
    EXPECT_EQ(changed, expectChange);
    EXPECT_TRUE(r.columns >= 1 && r.rows >= 1 && r.direction >= 0 && r.direction <= 3);
    EXPECT_TRUE(r.outline == 0 || r.outline == 1);
  }
}

TEST_F(LayoutMode, ADamagedLastSettingOpensWithItsGoodValuesAndTheBuiltInRest) {
  ASSERT_EQ(Play("start"), 0);
  const std::string banner = ReadLocal(OwnFile()).substr(0, ReadLocal(OwnFile()).find("\r\n") + 2);
  Write(OwnFile(), banner + "$\tDefault Setting\r\nA\t1\r\n$\tLast Setting\r\nA\t25\r\nB\tnan\r\nC\t-4\r\n"
                            "D\t30\r\nE\t2\r\nF\t3\r\nG\t0\r\nH\t4\r\nI\t9\r\nJ\t1\r\n");
  ASSERT_EQ(Open(), 0);
  const Params_Lay& g = *Grid();
  EXPECT_DOUBLE_EQ(g.unitWidth, 25);
  EXPECT_DOUBLE_EQ(g.unitHeight, 0);
  EXPECT_DOUBLE_EQ(g.totalWidth, 0);
  EXPECT_DOUBLE_EQ(g.totalHeight, 30);
  EXPECT_DOUBLE_EQ(g.horizontalGap, 2);
  EXPECT_DOUBLE_EQ(g.verticalGap, 3);
  EXPECT_EQ(g.columns, 1);
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.direction, 0);
  EXPECT_EQ(g.outline, 1);
}

// A 40 x 20 pt cell whose top-left corner is (100, 150), 10 pt apart across
// and 5 pt down, 2 x 2: pitch (90 + 10) / 2 = 50 across, (45 + 5) / 2 = 25
// down. The preview shows the first cell, the rest of the first row and the
// rest of the first column.
TEST_F(LayoutMode, ThePreviewShowsTheFirstRowAndColumnInEachDirection) {
  ASSERT_EQ(Play("add-path closed 100 150 140 150 140 130 100 130\nselect 1.1"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(TypeGrid("40", "20", "10", "5", "2", "2"), 0);
  EXPECT_TRUE(Previews().empty());  // the box is off
  struct Case {
    int button;
    double secondLeft;  // of the first row's second cell
  } cases[] = {{2135, 150}, {2136, 150}, {2137, 50}, {2138, 50}};
  ASSERT_EQ(Play("check typesetting:2139 on"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_EQ(Play("click typesetting:" + std::to_string(c.button)), 0);
    const auto previews = Previews();
    ASSERT_EQ(previews.size(), 1u);
    const std::vector<Rect>& r = previews[0];
    ASSERT_EQ(r.size(), 3u);
    const double expected[3][4] = {
        {100, 150, 140, 130}, {c.secondLeft, 150, c.secondLeft + 40, 130}, {100, 125, 140, 105}};
    for (size_t i = 0; i < 3; ++i) {
      // Children run front to back: the first cell was drawn first, so it
      // is the backmost.
      const Rect& got = r[2 - i];
      EXPECT_DOUBLE_EQ(got.left, expected[i][0]) << i;
      EXPECT_DOUBLE_EQ(got.top, expected[i][1]) << i;
      EXPECT_DOUBLE_EQ(got.right, expected[i][2]) << i;
      EXPECT_DOUBLE_EQ(got.bottom, expected[i][3]) << i;
      EXPECT_TRUE(got.guideLocked && got.closed && got.unfilledOneOpaquePoint) << i;
    }
  }
  // Behind the layer's other art, tagged "?".
  host::Art* root = host::CurrentDocument()->layers[0]->root;
  ASSERT_NE(root->lastChild->FindTag(kOutlineTag), nullptr);
  EXPECT_EQ(root->lastChild->FindTag(kOutlineTag)->value, "?");

  ASSERT_EQ(Play("check typesetting:2139 off"), 0);
  EXPECT_TRUE(Previews().empty());
  // Nothing selected: no preview and no message.
  ASSERT_EQ(Play("select-none\ncheck typesetting:2139 on\nexpect-no-alert"), 0);
  EXPECT_TRUE(Previews().empty());
}

TEST_F(LayoutMode, ThePreviewLeavesWithTheModeAndIsNeverSavedAsAStrayObject) {
  vexatest::TempDir dir;
  const std::string saved = dir.path() + "/grid.svg";
  ASSERT_EQ(Play("add-path closed 100 150 140 150 140 130 100 130\nselect 1.1"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(TypeGrid("40", "20", "10", "5", "3", "2"), 0);
  ASSERT_EQ(Play("check typesetting:2139 on"), 0);
  ASSERT_EQ(Previews().size(), 1u);
  EXPECT_EQ(Previews()[0].size(), 4u);
  // A document saved while the preview shows holds it; opened again, the
  // next drawing replaces it and every older one.
  ASSERT_EQ(Play("save " + saved + "\nopen " + saved + "\nselect 1.1\nset typesetting:2131 2"), 0);
  ASSERT_EQ(Previews().size(), 1u);
  EXPECT_EQ(Previews()[0].size(), 3u);
  // Two more left behind (as copies of the preview would be): every one goes.
  Call([&] {
    DrawLayoutOutline(*Grid());
    DrawLayoutOutline(*Grid());
  });
  ASSERT_EQ(Previews().size(), 3u);
  ASSERT_EQ(Play("set typesetting:2133 3"), 0);
  ASSERT_EQ(Previews().size(), 1u);
  EXPECT_EQ(Previews()[0].size(), 4u);

  // The module shuts down: the mode saves its settings and takes the
  // preview away; the document saved afterwards holds none.
  const std::vector<std::string> left = h->Quit();
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_TRUE(Previews().empty());
  ASSERT_EQ(Play("save " + saved + "\nopen " + saved), 0);
  EXPECT_TRUE(Previews().empty());
  EXPECT_NE(Play("expect-dump \"" + std::string(kOutlineTag) + "\""), 0);
}

// Another ruler unit, or another document with its own, while the panel
// shows: the grid's lengths are shown in the unit now in force, so leaving
// an edit keeps the length; the preview stays as drawn.
TEST_F(LayoutMode, TheGridsLengthsFollowTheRulerUnitOfTheDocument) {
  ASSERT_EQ(Play("add-path closed 100 150 140 150 140 130 100 130\nselect 1.1"), 0);
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(TypeGrid("72", "36", "9", "18", "2", "2"), 0);
  ASSERT_EQ(Play("check typesetting:2139 on"), 0);
  ASSERT_EQ(Previews().size(), 1u);
  struct Case {
    const char* change;
    const char* width;  // 72 points shown
    const char* gap;    // 9 points shown
  } cases[] = {
      {"set-ruler-units 1", "1", "0.125"},
      {"set-ruler-units 4", "6", "0.75"},
      {"new-document", "25.4", "3.175"},  // a new document counts in millimetres
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_EQ(Play(c.change), 0);
    EXPECT_EQ(Text(2122), c.width);
    EXPECT_EQ(Text(2127), c.gap);
    ASSERT_EQ(Play("focus typesetting:2122\nkey tab\nfocus typesetting:2127\nkey tab"), 0);
    EXPECT_DOUBLE_EQ(Grid()->unitWidth, 72);
    EXPECT_DOUBLE_EQ(Grid()->horizontalGap, 9);
  }
  ASSERT_EQ(Play("expect-no-alert"), 0);
}

TEST_F(LayoutMode, TextAutoAdjustOpensTheAutoFitPanelBesideTheModesPanel) {
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(Play("check typesetting:2156 on"), 0);
  const host::Panel* fit = host::FindPanel("auto-fit");
  const host::Panel* mode = host::FindPanel("typesetting");
  ASSERT_NE(fit, nullptr);
  EXPECT_TRUE(fit->shown);
  RECT a{}, b{};
  GetWindowRect(mode->window, &a);
  GetWindowRect(fit->window, &b);
  EXPECT_EQ(b.left, a.right);
  EXPECT_EQ(b.top, a.top);
  EXPECT_EQ(gVexaGlobals->layoutTextAutoAdjust, 1);
  EXPECT_EQ(gVexaGlobals->textAutoAdjust, 1);
  ASSERT_EQ(Play("check typesetting:2156 off"), 0);
  EXPECT_EQ(gVexaGlobals->layoutTextAutoAdjust, 0);
  EXPECT_TRUE(fit->shown);  // turning it off leaves the panel as it is
}

}  // namespace
}  // namespace fittest
