// The About box opened from a panel's flyout, and the keyboard hook around
// it: keys go to the About box while it runs and to the panel's dialog after.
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
  // While it ran, the hook left the keys to the About box.
  EXPECT_TRUE(ctrlr->dialog->keys.empty());
  EXPECT_EQ(GetFocus(), PanelControl(1001));  // the focus went back where it was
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
