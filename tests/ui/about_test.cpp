// The About box opened from a panel's flyout, and the keyboard hook around
// it: keys go to the About box while it runs and to the panel's dialog after;
// the host's window owns it and is disabled, with the panels, meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "Script.h"
#include "UiFixture.h"
#include "vexawin_control.h"

namespace {
using uitest::TestPanelCtrlr;
using vexatest::ModuleHost;

// What the modal flag and the panel dialog's keys were while a queued action ran.
std::vector<int32_t> gModalFlags;
host::CommandRegistration recordCmd({"record-modal-flag", "record-modal-flag", "Test: notes gModalDialogActive.", 0, 0,
                                     false, [](host::CommandContext&) {
                                       gModalFlags.push_back(gModalDialogActive);
                                       return host::CommandResult::Ok;
                                     }});

// What the windows were like while a queued action ran: the host's main
// window, the barcode panel, and the running modal dialog's owner.
std::vector<std::string> gWindows;
HWND RunningModalDialog() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND w, LPARAM out) -> BOOL {
        if (GetPropW(w, kModalDialogProperty) != nullptr) *reinterpret_cast<HWND*>(out) = w;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}
host::CommandRegistration windowsCmd(
    {"record-windows", "record-windows", "Test: notes which windows take input.", 0, 0, false,
     [](host::CommandContext&) {
       host::Panel* panel = host::FindPanel("barcode");
       HWND modal = RunningModalDialog();
       const HWND owner = modal ? GetParent(modal) : nullptr;
       gWindows.push_back(std::string("app ") + (IsWindowEnabled(host::AppWindow()) ? "enabled" : "disabled") +
                          ", panel " + (panel && IsWindowEnabled(panel->window) ? "enabled" : "disabled") + ", " +
                          (modal == nullptr            ? "no modal dialog"
                           : owner == host::AppWindow() ? "modal dialog owned by app"
                           : owner == nullptr           ? "modal dialog without owner"
                                                        : "modal dialog owned by another window"));
       return host::CommandResult::Ok;
     }});

// A message hook installed before the panels' hook, so that it runs after it
// in the chain: it sees each key-down as the panels' hook left it.
std::vector<std::string> gSeenKeys;
HHOOK gAfterPanelHook = nullptr;
LRESULT AfterPanelHookProc(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (code >= 0 && wParam == PM_REMOVE && msg != nullptr && msg->hwnd != nullptr &&
      (msg->message == WM_KEYDOWN || msg->message == WM_NULL)) {
    HWND top = msg->hwnd;
    while (GetWindowLongW(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
    gSeenKeys.push_back(std::string(GetPropW(top, kModalDialogProperty) ? "about " : "panel ") +
                        (msg->message == WM_KEYDOWN ? "key-down" : "taken"));
  }
  return CallNextHookEx(gAfterPanelHook, code, wParam, lParam);
}

class AboutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { uitest::RegisterTestTemplates(); }
  void SetUp() override {
    gModalFlags.clear();
    h = std::make_unique<ModuleHost>();
    ASSERT_EQ(h->Play("start"), 0);
    ctrlr = std::make_unique<TestPanelCtrlr>();
    ASSERT_EQ(ctrlr->Open(), 0);
  }
  void TearDown() override {
    ctrlr.reset();
    EXPECT_TRUE(h->Quit().empty());
    h.reset();
  }
  HWND PanelControl(int id) { return GetDlgItem(ctrlr->dialog->m_hWnd, id); }

  std::unique_ptr<ModuleHost> h;
  std::unique_ptr<TestPanelCtrlr> ctrlr;
};

TEST_F(AboutTest, OpensFromTheFlyoutAndShowsItsTexts) {
  // The panels' hook goes again, after the watching one.
  ReleaseKeyboardHook();
  gSeenKeys.clear();
  gAfterPanelHook = SetWindowsHookExW(WH_GETMESSAGE, AfterPanelHookProc, nullptr, GetCurrentThreadId());
  ASSERT_NE(gAfterPanelHook, nullptr);
  struct Unhook {
    ~Unhook() { UnhookWindowsHookEx(gAfterPanelHook); }
  } unhook;
  AcquireKeyboardHook();
  const size_t from = h->Transcript().size();
  ASSERT_EQ(h->Play("focus barcode:1001\n"
                    "in-dialog record-modal-flag\n"
                    "in-dialog panel\n"
                    "in-dialog key tab\n"
                    "in-dialog panel\n"
                    "in-dialog key enter\n"
                    "flyout barcode \"このプラグインについて...\""),
            0);
  const std::vector<std::string> lines = uitest::LinesFrom(*h, from);
  const std::vector<std::string> expected = {
      "flyout chosen: barcode item 6 \"このプラグインについて...\"",
      "dialog 125 \"このプラグインについて...\" (modal) 385 x 184 px",
      "  1115 static \"バーコードVEXA4 + 組版VEXA4\"",
      "  1116 static \"バージョン 4.6.0\"",
      "  1121 separator",
      "  1122 button \"https://vexa4.example.jp/\" focused",
      "  1 default-button \"OK\"",
      "dialog 125 \"このプラグインについて...\" (modal) 385 x 184 px",
      "  1115 static \"バーコードVEXA4 + 組版VEXA4\"",
      "  1116 static \"バージョン 4.6.0\"",
      "  1121 separator",
      "  1122 button \"https://vexa4.example.jp/\"",
      "  1 default-button \"OK\" focused",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(gModalFlags, std::vector<int32_t>{1});
  EXPECT_EQ(gModalDialogActive, 0);
  EXPECT_TRUE(ctrlr->dialog->keys.empty());
  EXPECT_EQ(GetFocus(), PanelControl(1001));  // the focus went back where it was
  // While it ran, the panels' hook left the About box's keys as they came;
  // afterwards it takes the panel dialog's.
  ASSERT_EQ(h->Play("key tab"), 0);
  EXPECT_EQ(gSeenKeys, (std::vector<std::string>{"about key-down", "about key-down", "panel taken"}));
  EXPECT_EQ(GetFocus(), PanelControl(1002));
}

TEST_F(AboutTest, TheHostWindowOwnsItAndIsDisabledWithThePanelsWhileItRuns) {
  struct Case {
    bool focusInPanel;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    gWindows.clear();
    SetFocus(c.focusInPanel ? PanelControl(1001) : nullptr);
    ASSERT_EQ(h->Play("in-dialog record-windows\nin-dialog click 1\nflyout barcode \"このプラグインについて...\"\n"
                      "record-windows"),
              0);
    EXPECT_EQ(gWindows, (std::vector<std::string>{"app disabled, panel disabled, modal dialog owned by app",
                                                  "app enabled, panel enabled, no modal dialog"}));
    // The focus goes back where it was, else to the host's window.
    EXPECT_EQ(GetFocus(), c.focusInPanel ? PanelControl(1001) : host::AppWindow());
  }
  ASSERT_EQ(h->Play("set barcode:1001 \"490\""), 0);  // the panel takes input again
}

// While the About box runs, what a person does to a panel goes nowhere: each
// action is refused with the reason, and the About box still closes.
TEST(AboutModal, ThePanelsRefuseUserActionsWhileTheAboutBoxRuns) {
  uitest::RegisterTestTemplates();
  const std::string open = "\"このプラグインについて...\" is open";
  struct Case {
    const char* action;
    std::string failure;
  } cases[] = {
      {"set barcode:1001 \"999\"", "the control's top-level window is disabled while the modal dialog " + open},
      {"click barcode:1003", "the control's top-level window is disabled while the modal dialog " + open},
      {"focus barcode:1002", "the control's top-level window is disabled while the modal dialog " + open},
      {"flyout barcode 初期設定", "panel barcode is disabled while the modal dialog " + open},
  };
  for (const Case& c : cases) {
    ModuleHost h;
    ASSERT_EQ(h.Play("start"), 0);
    TestPanelCtrlr ctrlr;
    ASSERT_EQ(ctrlr.Open(), 0);
    const std::string script =
        std::string("in-dialog ") + c.action + "\nin-dialog click 1\nflyout barcode \"このプラグインについて...\"";
    EXPECT_EQ(h.Play(script), 1) << c.action;
    EXPECT_TRUE(h.TranscriptHas("(in-dialog): " + c.failure)) << c.action;
    EXPECT_FALSE(h.TranscriptHas("flyout chosen: barcode item 1")) << c.action;
    CString text;
    ctrlr.dialog->GetDlgItem(1001)->GetWindowText(text);
    EXPECT_EQ(text, CString(u"")) << c.action;
    EXPECT_NE(GetFocus(), GetDlgItem(ctrlr.dialog->m_hWnd, 1002)) << c.action;
    EXPECT_EQ(gModalDialogActive, 0);
    EXPECT_TRUE(IsWindowEnabled(host::AppWindow()));
    EXPECT_TRUE(h.Quit().empty()) << c.action;
  }
}

TEST_F(AboutTest, AfterwardsTabEnterAndEscapeReachThePanelDialogThroughTheHook) {
  ASSERT_EQ(h->Play("focus barcode:1001\n"
                    "in-dialog key escape\n"
                    "flyout barcode \"このプラグインについて...\"\n"
                    "key tab"),
            0);
  EXPECT_EQ(GetFocus(), PanelControl(1002));
  ASSERT_EQ(h->Play("key shift-tab\nkey enter"), 0);
  EXPECT_EQ(GetFocus(), host::AppWindow());  // Enter gives the focus to the host
  ASSERT_EQ(h->Play("focus barcode:1002\nkey escape"), 0);
  EXPECT_EQ(ctrlr->dialog->keys, (std::vector<std::string>{"tab", "tab", "enter", "escape"}));
  EXPECT_EQ(GetFocus(), PanelControl(1002));
  EXPECT_TRUE(IsWindowVisible(ctrlr->dialog->m_hWnd));  // Escape closed nothing
}

TEST_F(AboutTest, TheHookHandsOnlyKeyDownsTakenFromTheQueueAndNotDuringAModalDialog) {
  struct Case {
    int32_t modal;
    int code;
    WPARAM removed;
    UINT message;
    bool taken;
  } cases[] = {
      {0, HC_ACTION, PM_REMOVE, WM_KEYDOWN, true},    {1, HC_ACTION, PM_REMOVE, WM_KEYDOWN, false},
      {0, HC_ACTION, PM_NOREMOVE, WM_KEYDOWN, false}, {0, -1, PM_REMOVE, WM_KEYDOWN, false},
      {0, HC_ACTION, PM_REMOVE, WM_KEYUP, false},     {0, HC_ACTION, PM_REMOVE, WM_CHAR, false},
  };
  for (const Case& c : cases) {
    ctrlr->dialog->keys.clear();
    SetFocus(PanelControl(1001));
    MSG msg{PanelControl(1001), c.message, VK_TAB, 0x0F0001, 0, POINT{0, 0}};
    gModalDialogActive = c.modal;
    PanelKeyboardHookProc(c.code, c.removed, reinterpret_cast<LPARAM>(&msg));
    gModalDialogActive = 0;
    EXPECT_EQ(msg.message, c.taken ? WM_NULL : c.message);
    EXPECT_EQ(msg.lParam, c.taken ? 0 : 0x0F0001);
    EXPECT_EQ(ctrlr->dialog->keys.size(), c.taken && c.message == WM_KEYDOWN ? 1u : 0u);
    EXPECT_EQ(GetFocus(), c.taken ? PanelControl(1002) : PanelControl(1001));
  }
}

TEST_F(AboutTest, WithoutTheHookThePanelDialogGetsNoDialogKeys) {
  ReleaseKeyboardHook();
  ASSERT_EQ(h->Play("focus barcode:1001\nkey tab\nkey enter"), 0);
  EXPECT_TRUE(ctrlr->dialog->keys.empty());
  EXPECT_EQ(GetFocus(), PanelControl(1001));
  AcquireKeyboardHook();  // the controller gives one back
}

TEST_F(AboutTest, EachWayOfClosingEndsTheModalState) {
  struct Case {
    std::vector<std::string> actions;
  } cases[] = {
      {{"click 1"}},
      {{"key escape"}},
      {{"key tab", "key enter"}},
      {{"click modal:1"}},
  };
  for (const Case& c : cases) {
    std::string script;
    for (const auto& a : c.actions) script += "in-dialog " + a + "\n";
    ASSERT_EQ(h->Play(script + "flyout barcode \"このプラグインについて...\""), 0) << script;
    EXPECT_EQ(gModalDialogActive, 0);
    EXPECT_EQ(h->Play("panel"), 0);  // no modal dialog left: every panel is printed
    EXPECT_TRUE(h->TranscriptHas("panel barcode \"VEXA4\": shown"));
  }
}

TEST_F(AboutTest, TheLinkOpensTheWebPageOnlyWithABrowser) {
  struct Case {
    const char* browser;
    bool opened;
  } cases[] = {{"available", true}, {"none", false}};
  for (const Case& c : cases) {
    const size_t from = h->Transcript().size();
    ASSERT_EQ(h->Play(std::string("set-browser ") + c.browser +
                      "\nin-dialog click 1122\nin-dialog click 1\nflyout barcode \"このプラグインについて...\""),
              0);
    const auto lines = uitest::LinesFrom(*h, from);
    const bool opened =
        std::find(lines.begin(), lines.end(), "web browser opens \"https://vexa4.example.jp/\"") != lines.end();
    EXPECT_EQ(opened, c.opened) << c.browser;
    EXPECT_FALSE(h->TranscriptHas("no web browser to open"));  // nothing is asked of a missing browser
  }
}

TEST_F(AboutTest, AnAboutBoxNobodyAnswersFailsTheRunAndEnds) {
  EXPECT_EQ(h->Play("flyout barcode \"このプラグインについて...\""), 1);
  EXPECT_TRUE(h->host().Failed());
  EXPECT_TRUE(h->TranscriptHas("FAILED: a modal dialog waited for the user, but no in-dialog action was queued"));
  EXPECT_EQ(gModalDialogActive, 0);  // and no dialog window is left (checked at the end)
}

}  // namespace
