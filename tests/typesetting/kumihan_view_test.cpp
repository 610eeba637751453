// The typesetting panel base through a test mode's dialog in the shared
// typesetting panel: keys, the grid edits and spins, record navigation,
// the recent-file combo, and the panel growing but never shrinking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FitFixture.h"
#include "Host.h"
#include "Panels.h"
#include "core/DialogHelpers.h"
#include "core/VexaGlobals.h"
#include "dialogs/Templates.h"
#include "sdk/SuitePointers.h"
#include "typesetting/KumihanCtrlr.h"
#include "typesetting/KumihanViewController.h"
#include "typesetting/LayoutViewController.h"

namespace fittest {
namespace {

// This id is shared by the template text and by TestView, which creates its dialog from it.
constexpr UINT kTestDialog = 9149;

// The view finds its controls by the ids in LayoutIds(), so the control ids here must match them.
// SetUp registers this template before any view is created from it.
const char kTemplate[] = R"(
9149 DIALOGEX 0, 0, 200, 220
STYLE DS_SETFONT | DS_CONTROL | WS_CHILD
FONT 9, "Meiryo UI", 400, 0, 0x80
BEGIN
    EDITTEXT        2122,6,6,40,12,ES_AUTOHSCROLL
    CONTROL         "",2123,"msctls_updown32",UDS_ARROWKEYS,46,6,10,12
    EDITTEXT        2124,60,6,40,12,ES_AUTOHSCROLL
    CONTROL         "",2125,"msctls_updown32",UDS_ARROWKEYS,100,6,10,12
    PUSHBUTTON      "選択対象から取得",2126,114,6,80,12
    EDITTEXT        2127,6,22,40,12,ES_AUTOHSCROLL
    CONTROL         "",2128,"msctls_updown32",UDS_ARROWKEYS,46,22,10,12
    EDITTEXT        2129,60,22,40,12,ES_AUTOHSCROLL
    CONTROL         "",2130,"msctls_updown32",UDS_ARROWKEYS,100,22,10,12
    EDITTEXT        2131,6,38,40,12,ES_AUTOHSCROLL
    CONTROL         "",2132,"msctls_updown32",UDS_ARROWKEYS,46,38,10,12
    EDITTEXT        2133,60,38,40,12,ES_AUTOHSCROLL
    CONTROL         "",2134,"msctls_updown32",UDS_ARROWKEYS,100,38,10,12
    PUSHBUTTON      "",2135,6,54,16,16
    PUSHBUTTON      "",2136,24,54,16,16
    PUSHBUTTON      "",2137,42,54,16,16
    PUSHBUTTON      "",2138,60,54,16,16
    AUTOCHECKBOX    "配列のアウトライン",2139,80,56,100,10
    EDITTEXT        2140,6,74,40,12,ES_AUTOHSCROLL
    CONTROL         "",2141,"msctls_updown32",UDS_ARROWKEYS,46,74,10,12
    EDITTEXT        2142,60,74,40,12,ES_AUTOHSCROLL
    CONTROL         "",2143,"msctls_updown32",UDS_ARROWKEYS,100,74,10,12
    PUSHBUTTON      "取り込みファイルの指定...",2145,6,92,100,14
    COMBOBOX        2091,110,92,80,40,CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    EDITTEXT        2147,6,110,184,12,ES_AUTOHSCROLL | ES_READONLY
    COMBOBOX        2097,6,126,184,60,CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    EDITTEXT        2148,6,144,30,12,ES_AUTOHSCROLL
    CONTROL         "",2149,"msctls_updown32",UDS_ARROWKEYS,36,144,10,12
    PUSHBUTTON      "",2146,50,142,16,16
    PUSHBUTTON      "",2150,68,142,16,16
    PUSHBUTTON      "",2151,86,142,16,16
    PUSHBUTTON      "",2152,104,142,16,16
    LISTBOX         2153,6,162,184,40,WS_VSCROLL | WS_TABSTOP
    AUTOCHECKBOX    "テキスト自動調整",2156,6,206,100,10
END
)";

// The Layout panel's ids without the assignment controls, which the test's
// own template does not have.
KumihanControlIds LayoutIds() {
  KumihanControlIds ids = LayoutControlIds();
  ids.assignKindCombo = ids.assignLabel = ids.assignText = ids.assignSet = ids.assignReset = ids.separator = 0;
  return ids;
}

class TestView : public KumihanViewController {
 public:
  explicit TestView(KumihanCtrlr* c) : KumihanViewController(kTestDialog, nullptr, c, LayoutIds()) {}
  // Records the size change instead of resizing, so the growth test can read how much was passed
  // on.
  void ResizeToPanel(int dw, int dh) override { resizes.push_back({dw, dh}); }
  // The message map is built once from the base map and the ids, then shared by every TestView.
  const MessageMap* GetMessageMap() const override {
    static const MessageMap* map = KumihanMessageMap(KumihanViewController::GetMessageMap(), LayoutIds());
    return map;
  }
  std::vector<std::pair<int, int>> resizes;
};

// A mode of three records with a grid, a recent list and a dialog.
class ViewMode : public KumihanCtrlr {
 public:
  // The mode owns its grid and points gridParams at it. The view is created as a child of the
  // panel's platform window. Its pointer and starting size go into the globals before
  // AttachToPanel is called.
  ViewMode() {
    grid = Params_Lay{};
    grid.columns = grid.rows = 1;
    gridParams = &grid;
    PanelPlatformWindow window = nullptr;
    sAIPanel->GetPlatformWindow(panel, &window);
    auto* v = new TestView(this);
    v->Create(kTestDialog, CWnd::FromHandle(window));
    view = v;
    gKumihanDialog = v;
    RECT r{};
    GetWindowRect(v->m_hWnd, &r);
    gKumihanDialogSize = SIZE{r.right - r.left, r.bottom - r.top};
    AttachToPanel(1, 0);
  }
  TestView* View() { return static_cast<TestView*>(view); }
  // Stands in for a data file of three records. atEnd tells the view whether the last record was
  // reached.
  ResultCode GoToRecord(int32_t* n, int32_t* atEnd) override {
    ++goTos;
    // A number outside 1..3 lands on record 3. The view clamps first on its own side: a typed −4
    // still shows 1.
    if (*n < 1 || *n > 3) *n = 3;
    *atEnd = *n == 3;
    return 0;
  }
  int SelectDataFile(int16_t index, char* outName) override {
    selected.push_back(index);
    std::snprintf(outName, kFilePathRowBytes, "C:\\picked%d.txt", index);
    return 1;
  }
  // Fills the combo from the fixed-width rows, then frees the block that GetRecentFileRows
  // allocated.
  void RefreshRecentFiles(int32_t goToFirst) override {
    char* rows = nullptr;
    int32_t count = 0;
    GetRecentFileRows(&rows, &count);
    View()->FillRecentFileCombo(rows, count, goToFirst);
    if (rows != nullptr) sSPBlocks->FreeBlock(rows);
  }
  Params_Lay grid{};
  int goTos = 0;
  std::vector<int16_t> selected;
};

class KumihanView : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    std::string error;
    // The template must be registered before ViewMode builds the dialog from it.
    ASSERT_TRUE(RegisterDialogTemplates(kTemplate, &error)) << error;
    Call([&] { mode_.reset(new ViewMode()); });
  }
  void TearDown() override {
    if (mode_) Call([&] { mode_.reset(); });
    FitTest::TearDown();
  }
  CWnd* Control(int id) { return mode_->view->GetDlgItem(id); }
  std::string Text(int id) {
    char text[512];
    GetWindowTextUtf8(Control(id), text, sizeof text);
    return text;
  }
  bool Enabled(int id) { return Control(id)->IsWindowEnabled() != 0; }
  // Builds n rows of kFieldRowBytes each, reading "1: v", "2: v" and so on. The extra byte keeps
  // the block terminated. An n of 0 passes null.
  void FillFields(int n) {
    std::vector<char> rows(static_cast<size_t>(n) * kFieldRowBytes + 1, '\0');
    for (int i = 0; i < n; ++i) std::snprintf(&rows[static_cast<size_t>(i) * kFieldRowBytes], kFieldRowBytes, "%d: v", i + 1);
    Call([&] { mode_->View()->FillFieldList(n ? rows.data() : nullptr, n); });
  }
  std::unique_ptr<ViewMode> mode_;
};

// Enter in the unit-width edit sends the typed 25 through the setter. With one column, the total
// follows at 25. Escape and Enter in the column count must leave the panel shown and the dialog
// visible.
TEST_F(KumihanView, EnterCommitsAnEditAndNeitherKeyClosesThePanel) {
  ASSERT_EQ(Play("set-ruler-units 3\nfocus typesetting:2122"), 0);
  SetWindowTextUtf8(Control(2122), "25");
  ASSERT_EQ(Play("key enter"), 0);
  EXPECT_DOUBLE_EQ(mode_->grid.unitWidth, 25);
  EXPECT_DOUBLE_EQ(mode_->grid.totalWidth, 25);
  ASSERT_EQ(Play("focus typesetting:2131\nkey escape\nkey enter"), 0);
  EXPECT_TRUE(host::FindPanel("typesetting")->shown);
  EXPECT_TRUE(::IsWindow(mode_->view->m_hWnd));
  EXPECT_TRUE((mode_->view->GetStyle() & WS_VISIBLE) != 0);
}

TEST_F(KumihanView, GridEditsAndSpinsGoThroughTheSetters) {
  struct Case {
    const char* actions;
    int id;
    const char* shown;
    double unitWidth;
    int16_t columns;
  } cases[] = {
      {"set-ruler-units 5\nset typesetting:2122 10", 2122, "10", 10 * 72 / 25.4, 1},
      // One up from 10 mm is 11 mm.
      {"spin typesetting:2123 up", 2122, "11", 11 * 72 / 25.4, 1},
      {"set-ruler-units 3\nset typesetting:2122 \"\"\nspin typesetting:2123 up", 2122, "1", 1, 1},
      // A length the host cannot read is left as typed; the record keeps its value.
      {"set typesetting:2122 abc", 2122, "abc", 1, 1},
      {"set typesetting:2131 abc", 2131, "1", 1, 1},
      {"set typesetting:2131 40000", 2131, "32767", 1, 32767},
      {"set typesetting:2131 -5", 2131, "1", 1, 1},
      {"set typesetting:2131 \"3 columns\"", 2131, "3", 1, 3},
      {"spin typesetting:2132 down", 2131, "2", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    ASSERT_EQ(Play(c.actions), 0);
    EXPECT_EQ(Text(c.id), c.shown);
    EXPECT_NEAR(mode_->grid.unitWidth, c.unitWidth, 1e-9);
    EXPECT_EQ(mode_->grid.columns, c.columns);
  }
  // A total sets the gap; the panel shows the record.
  ASSERT_EQ(Play("set typesetting:2122 10\nset typesetting:2131 4\nset typesetting:2140 61"), 0);
  EXPECT_DOUBLE_EQ(mode_->grid.horizontalGap, 7);
  EXPECT_EQ(Text(2127), "7");
  // Directions: one button pushed at a time.
  ASSERT_EQ(Play("click typesetting:2137"), 0);
  EXPECT_EQ(mode_->grid.direction, 2);
  // Only the third direction button, 2137, is pushed; the other three are released.
  for (int k = 0; k < 4; ++k) EXPECT_EQ((mode_->View()->directionButtons[k].GetState() & BST_PUSHED) != 0, k == 2);
  ASSERT_EQ(Play("check typesetting:2139 on"), 0);
  EXPECT_EQ(mode_->grid.outline, 1);
}

// Buttons 2146, 2150, 2151 and 2152 act as first, previous, next and last. First and previous are
// off on record 1, and next and last are off on record 3, the end ViewMode reports.
TEST_F(KumihanView, RecordButtonsFollowTheRecordReached) {
  // No fields: the controller is not asked and the record controls stay off.
  FillFields(0);
  Call([&] { mode_->View()->GoToRecord(1); });
  EXPECT_EQ(mode_->goTos, 0);
  for (int id : {2148, 2149, 2146, 2150, 2151, 2152}) EXPECT_FALSE(Enabled(id)) << id;
  FillFields(2);
  Call([&] { mode_->View()->GoToRecord(1); });
  EXPECT_EQ(mode_->goTos, 1);
  struct Case {
    const char* action;
    const char* shown;
    bool firstPrev, nextLast;
  } cases[] = {
      {"click typesetting:2151", "2", true, true},
      {"click typesetting:2146", "1", false, true},
      {"click typesetting:2151", "2", true, true},
      {"click typesetting:2152", "3", true, false},
      {"click typesetting:2150", "2", true, true},
      {"set typesetting:2148 -4", "1", false, true},
      {"spin typesetting:2149 up", "2", true, true},
      {"set typesetting:2148 \"3rd\"", "3", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    ASSERT_EQ(Play(c.action), 0);
    EXPECT_EQ(Text(2148), c.shown);
    EXPECT_TRUE(Enabled(2148));
    EXPECT_EQ(Enabled(2146), c.firstPrev);
    EXPECT_EQ(Enabled(2150), c.firstPrev);
    EXPECT_EQ(Enabled(2151), c.nextLast);
    EXPECT_EQ(Enabled(2152), c.nextLast);
  }
}

// The entries are added c, b, a, so the combo lists a, b, c, newest first. Alt on entry 0 opens
// it. Alt on any other entry asks to remove it. A choice without Alt opens the chosen index.
TEST_F(KumihanView, TheRecentComboOpensOrAsksToRemoveAnEntry) {
  for (const char* p : {"C:\\c.txt", "C:\\b.txt", "C:\\a.txt"}) mode_->recentFiles.Add(p, true);
  FillFields(1);
  Call([&] { mode_->RefreshRecentFiles(0); });
  EXPECT_EQ(Text(2097), "C:\\a.txt");
  // Alt on the first entry opens it.
  ASSERT_EQ(Play("choose typesetting:2097 C:\\a.txt alt"), 0);
  EXPECT_EQ(mode_->selected, (std::vector<int16_t>{0}));
  EXPECT_EQ(Text(2147), "C:\\picked0.txt");
  // Alt on another: declined, the list stays and the first entry shows.
  ASSERT_EQ(Play("answer cancel\nchoose typesetting:2097 C:\\c.txt alt\n"
                 "expect-alert \"次のエントリをリストから削除してもよろしいですか？\\nC:\\\\c.txt\""),
            0);
  EXPECT_EQ(mode_->recentFiles.Entries().size(), 3u);
  EXPECT_EQ(Text(2097), "C:\\a.txt");
  EXPECT_EQ(mode_->selected.size(), 1u);
  // Accepted: gone from the list and the combo.
  ASSERT_EQ(Play("answer ok\nchoose typesetting:2097 C:\\c.txt alt\nexpect-alert "
                 "\"次のエントリをリストから削除してもよろしいですか？\\nC:\\\\c.txt\""),
            0);
  EXPECT_EQ(mode_->recentFiles.Entries(), (std::vector<std::string>{"C:\\a.txt", "C:\\b.txt"}));
  EXPECT_EQ(mode_->View()->recentFileCombo.GetCount(), 2);
  // Without Alt: opened.
  ASSERT_EQ(Play("choose typesetting:2097 C:\\b.txt"), 0);
  // After c is removed the list is a, b, so b is index 1.
  EXPECT_EQ(mode_->selected.back(), 1);
}

// Shrinking the panel by 30 passes nothing on. Growing it by 40 passes a single change of (40, 0)
// to the view.
TEST_F(KumihanView, ThePanelGrowsTheDialogButNeverShrinksIt) {
  host::Panel* panel = host::FindPanel("typesetting");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title, "VEXA4: ");  // no mode chosen in this test
  RECT r{};
  GetWindowRect(panel->window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  ASSERT_EQ(Play("resize-panel typesetting " + std::to_string(w - 30) + " " + std::to_string(h)), 0);
  EXPECT_TRUE(mode_->View()->resizes.empty());
  ASSERT_EQ(Play("resize-panel typesetting " + std::to_string(w + 40) + " " + std::to_string(h)), 0);
  ASSERT_EQ(mode_->View()->resizes.size(), 1u);
  EXPECT_EQ(mode_->View()->resizes[0], (std::pair<int, int>{40, 0}));
}

}  // namespace
}  // namespace fittest
