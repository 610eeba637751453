// The host side: number texts and unit entry, the panel and flyout suites'
// callbacks, and the script commands that look at panels and act on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "Numbers.h"
#include "UiFixture.h"
#include "sdk/HostString.h"
#include "vexawin_control.h"

namespace {
using uitest::TestPanelCtrlr;
using vexatest::ModuleHost;

// Each case rounds to the given number of decimals and then drops trailing zeros and a bare point.
// For example, 2.00006 at 4 decimals becomes "2.0001" and 10 becomes "10". -0.00004 rounds to zero
// and prints "0" with no sign. -3.5 at 0 decimals prints "-4", so halves round away from zero.
TEST(HostNumbers, DecimalsAreRoundedAndTrimmed) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {12.418, 4, "12.418"}, {0.50800001, 4, "0.508"}, {41.4, 4, "41.4"},  {10, 4, "10"},
      {-0.00004, 4, "0"},    {2.00006, 4, "2.0001"},   {-3.5, 0, "-4"},    {1234567.26, 1, "1234567.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::FormatDecimal(c.value, c.decimals), c.text) << c.value;
}

// The code gives the unit of the result, and a suffix names the unit of the text. For example,
// "12.7" with code 3 stays 12.7, while "1in" with code 3 gives 25.4 and "12.7 mm" with code 1
// gives 36.0. Spaces around the text are allowed and the suffix ignores case ("CM"). The parse
// fails on empty text, unknown or longer suffixes, a comma, an exponent, "nan" and code 6.
TEST(HostNumbers, UnitEntriesTakeAnOptionalSuffix) {
  struct Case {
    const char* text;
    int code;
    bool ok;
    double value;
  } cases[] = {
      {"12.7", 3, true, 12.7},    {"12.7 mm", 1, true, 36.0}, {" 1in ", 3, true, 25.4},  {"4Q", 3, true, 1.0},
      {"1 pc", 1, true, 12.0},    {"+2.5", 4, true, 2.5},     {"-3 px", 1, true, -3.0},  {"2.54 CM", 2, true, 1.0},
      {"", 1, false, 0},          {"abc", 1, false, 0},       {"12 mmm", 1, false, 0},   {"1,5", 1, false, 0},
      {"1e3", 1, false, 0},       {"12", 6, false, 0},        {"nan", 1, false, 0},
  };
  for (const Case& c : cases) {
    double v = 0;
    EXPECT_EQ(host::ParseUnitEntry(c.text, c.code, &v), c.ok) << c.text;
    // The value is checked only on success; on failure only the return value counts.
    if (c.ok) {
      EXPECT_NEAR(v, c.value, 1e-9) << c.text;
    }
  }
}

// Each test gets a started host and an opened test panel controller, and each test is torn down in
// the reverse order.
class HostPanelsTest : public ::testing::Test {
 protected:
  // Templates are registered once for the suite, before any host starts.
  static void SetUpTestSuite() { uitest::RegisterTestTemplates(); }
  void SetUp() override {
    h = std::make_unique<ModuleHost>();
    ASSERT_EQ(h->Play("start"), 0);
    ctrlr = std::make_unique<TestPanelCtrlr>();
    ASSERT_EQ(ctrlr->Open(), 0);
  }
  void TearDown() override {
    // The controller goes first so its panel is gone before the host quits. Quit returns what was
    // left live, and that list must be empty.
    ctrlr.reset();
    EXPECT_TRUE(h->Quit().empty());
  }
  // Plays one line; its status and the lines it wrote.
  std::pair<int, std::vector<std::string>> Run(const std::string& line) {
    // The transcript length is taken before playing, so LinesFrom returns only the lines this call
    // wrote.
    const size_t from = h->Transcript().size();
    const int status = h->Play(line);
    return {status, uitest::LinesFrom(*h, from)};
  }
  std::unique_ptr<ModuleHost> h;
  std::unique_ptr<TestPanelCtrlr> ctrlr;
};

TEST_F(HostPanelsTest, ThePanelCommandPrintsTheDialogControlByControl) {
  // The window rectangle is read before the script plays, so the expected header uses the real
  // screen position.
  const RECT r = uitest::PanelWindowRect("barcode");
  auto [status, lines] = Run("set 1001 \"490123\"\nfocus 1002\npanel barcode geometry");
  ASSERT_EQ(status, 0);
  // Each control shows its id, kind, text, any state words and its rectangle in brackets.
  // "focused" moves to 1002 because of the focus line, and the separator has no text.
  const std::vector<std::string> expected = {
      "panel barcode \"VEXA4\": shown, window at (" + std::to_string(r.left) + ", " + std::to_string(r.top) +
          ") 280 x 150 px, size 280 x 150",
      "  flyout: 1 \"初期設定\", 2 -, 3 \"プリセット定義パネルを表示\", 4 -, 5 -, 6 \"このプラグインについて...\"",
      "  dialog 9001 \"\" 280 x 150 px",
      "    1001 edit \"490123\" [14,15 105x23]",
      "    1002 edit \"\" focused [14,45 105x23]",
      "    1003 button \"作成\" [140,15 88x26]",
      "    1004 separator [7,83 266x2]",
      "    1005 check \"ライブ\" off disabled [14,94 88x19]",
  };
  EXPECT_EQ(lines, expected);
}

// Each action in these cases fails with status 1, and its FAILED line must contain the expected
// part. The test is not a fixture test, so it registers the templates itself.
TEST(HostPanelActions, ActionsOnControlsCheckWhatAPersonCouldDo) {
  uitest::RegisterTestTemplates();
  struct Case {
    const char* line;
    int status;
    const char* failure;  // a part of the FAILED line
  } cases[] = {
      {"click barcode:1005", 1, "line 1: control barcode:1005 (check box \"ライブ\") is disabled"},
      {"click 9999", 1, "line 1: no control 9999"},
      {"click nowhere:1003", 1, "line 1: no panel \"nowhere\""},
      {"choose 1001 \"x\"", 1, "choose does not fit control 1001 (edit): use set for an edit"},
      {"spin 1003 up", 1, "spin does not fit control 1003 (button \"作成\"): use click for a button"},
      {"flyout barcode \"初期設定の保存\"", 1, "no flyout item"},
      {"close-panel barcode\nflyout barcode 初期設定", 1, "line 2: panel barcode is not shown"},
      {"resize-panel barcode 300 300", 1, "is not resizable"},
  };
  for (const Case& c : cases) {
    ModuleHost fresh;
    // Each case on its own host: a failure marks the run.
    ASSERT_EQ(fresh.Play("start"), 0);
    TestPanelCtrlr local;
    ASSERT_EQ(local.Open(), 0);
    EXPECT_EQ(fresh.Play(c.line), c.status) << c.line;
    EXPECT_TRUE(fresh.TranscriptHas(c.failure)) << c.line;
    fresh.Quit();
  }
}

// Words a command does not know end the program with status 2, apart from the status 1 of actions
// that fail. This includes a coordinate one past the int32 range.
TEST(HostProgram, CommandsRefuseWordsTheyDoNotKnow) {
  for (const char* line :
       {"check 1003 maybe", "key f1", "in-dialog frobnicate", "in-dialog click", "move-panel barcode 2147483648 0"}) {
    const auto run = vexatest::RunHostProgram({}, std::string(line) + "\n");
    EXPECT_EQ(run.status, 2) << line;
  }
}

// The module's callbacks run inside the host call or user action that causes them.
std::vector<std::string> gCallbacks;
// Records each visibility change in the order the host reports it.
void OnVisibility(PanelHandle, int32_t visible) { gCallbacks.push_back(visible ? "shown" : "hidden"); }
// Reads the new size back through the panel suite. Two decimals with trimming print 100.5 as
// "100.5" and 40 as "40".
void OnSize(PanelHandle panel) {
  PanelSize s{};
  sAIPanel->GetSize(panel, &s);
  gCallbacks.push_back("size " + host::FormatDecimal(s.width, 2) + " x " + host::FormatDecimal(s.height, 2));
}

TEST_F(HostPanelsTest, PanelCallbacksRunSynchronously) {
  gCallbacks.clear();
  sAIPanel->SetVisibilityChangedNotifyProc(ctrlr->panel, OnVisibility);
  sAIPanel->SetSizeChangedNotifyProc(ctrlr->panel, OnSize);
  // The script plays show, close, close; the second close on a hidden panel adds nothing. Each
  // entry must be present right after the call that caused it.
  sAIPanel->Show(ctrlr->panel, 1);  // already shown: no change, no call
  HidePanelIfShown(ctrlr->panel);
  EXPECT_EQ(gCallbacks, (std::vector<std::string>{"hidden"}));
  ASSERT_EQ(h->Play("show-panel barcode\nclose-panel barcode\nclose-panel barcode"), 0);
  sAIPanel->SetSize(ctrlr->panel, PanelSize{100.5, 40});
  EXPECT_EQ(gCallbacks, (std::vector<std::string>{"hidden", "shown", "hidden", "size 100.5 x 40"}));
  EXPECT_TRUE(h->TranscriptHas("panel size: barcode 100.5 x 40"));
}

TEST_F(HostPanelsTest, TypingLeavesTheEditWithItsNotifications) {
  auto [status, lines] = Run("set 1001 \"12.5\"");
  ASSERT_EQ(status, 0);
  // After set, focus is back on the app window, so the edit's leave notifications have run.
  EXPECT_EQ(GetFocus(), host::AppWindow());
  CString text;
  ctrlr->dialog->GetDlgItem(1001)->GetWindowText(text);
  EXPECT_EQ(text, CString(u"12.5"));
  // A line break ends what a single-line edit takes.
  ASSERT_EQ(h->Play("set 1001 \"first\\nsecond\""), 0);
  ctrlr->dialog->GetDlgItem(1001)->GetWindowText(text);
  EXPECT_EQ(text, CString(u"first"));
}

TEST_F(HostPanelsTest, DialogActionsLeftUnplayedFailTheRun) {
  // The click is queued for a modal dialog that never opens. Playing succeeds, but Quit reports
  // the action.
  ASSERT_EQ(h->Play("in-dialog click 1"), 0);
  const std::vector<std::string> live = h->Quit();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0], "in-dialog action never played: click 1");
  // The queue is cleared because host::Panels() keeps it after Quit.
  host::Panels().modalActions.clear();
}

// panel with no panels prints "no panels". A pixel scale of 0 is refused with status 2.
TEST(HostProgram, PanelCommandsWorkWithoutPanels) {
  const auto run = vexatest::RunHostProgram(
      {}, "set-pixel-scale 1.5\nset-screen 1280 700\nset-browser none\npanel\nquit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(std::find(run.transcript.begin(), run.transcript.end(), "no panels"), run.transcript.end());
  const auto bad = vexatest::RunHostProgram({}, "set-pixel-scale 0\n");
  EXPECT_EQ(bad.status, 2);
}

}  // namespace
