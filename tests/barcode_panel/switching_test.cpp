// Controller switching: the menu toggles the shown kind's panel, rebuilds a
// hidden one from "Last Setting", replaces one kind by another; no document,
// the notifications that reach the controller, and what is left after many
// switches.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Menus.h"
#include "Numbers.h"
#include "PanelFixture.h"
#include "Panels.h"
#include "core/BarcodeKinds.h"
#include "core/PanelFramework.h"
#include "core/StatusReporter.h"
#include "plugin/Menus.h"
#include "presets/PresetStore.h"
#include "vexawin_control.h"

namespace paneltest {
namespace {

bool BarcodePanelShown() { return host::FindPanel("barcode") != nullptr && host::FindPanel("barcode")->shown; }

size_t CountCalls(const std::vector<std::string>& log, size_t from, const std::string& call) {
  return static_cast<size_t>(std::count_if(log.begin() + static_cast<long>(from), log.end(),
                                           [&](const std::string& l) { return l.rfind(call, 0) == 0; }));
}

// Check marks as the host shows them after its next menu update.
bool MenuChecked(const char* kind) {
  UpdateMenuChecks();
  return host::FindMenuItem(kBarcodeMenu, kind).checked;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

using Switching = PanelTest;

TEST_F(Switching, TheShownKindChosenAgainHidesItsPanelWithAShowThenAHide) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\nset 1181 30"), 0);
  BarcodeCtrlr* first = Ctrlr();
  EXPECT_TRUE(BarcodePanelShown());
  EXPECT_TRUE(MenuChecked(kJAN13));
  EXPECT_FALSE(MenuChecked(kJAN8));

  const size_t from = h->host().CallLog().size();
  ASSERT_EQ(Play(Choose(kJAN13)), 0);
  EXPECT_EQ(CountCalls(h->host().CallLog(), from, "Panel.Show"), 2u);
  EXPECT_FALSE(BarcodePanelShown());
  EXPECT_EQ(gVexaPlugin->barcodeCtrlr, first);  // hidden, not deleted
  EXPECT_FALSE(MenuChecked(kJAN13));

  // Chosen while hidden: rebuilt from what it had, and shown.
  Record().barHeight = 5;  // what the panel holds is what "Last Setting" keeps
  ASSERT_EQ(Play(Choose(kJAN13)), 0);
  EXPECT_TRUE(BarcodePanelShown());
  EXPECT_EQ(Text(kBarHeight), "5");
  EXPECT_TRUE(MenuChecked(kJAN13));
}

TEST_F(Switching, AnotherKindReplacesTheControllerAndItsRecord) {
  ASSERT_EQ(Play(Choose(kJAN13)), 0);
  void* const jan13 = Ctrlr()->record;
  EXPECT_EQ(gVexaGlobals->paramSlots[kBarcodeIdentities[0].slot], jan13);
  EXPECT_EQ(gVexaGlobals->currentBarcodeParams, jan13);
  ASSERT_EQ(Play(Choose(kUPCA)), 0);
  EXPECT_EQ(Ctrlr()->barcodeType, 2);
  EXPECT_EQ(gVexaGlobals->paramSlots[kBarcodeIdentities[0].slot], nullptr);
  EXPECT_EQ(gVexaGlobals->paramSlots[kBarcodeIdentities[2].slot], Ctrlr()->record);
  EXPECT_EQ(gVexaGlobals->currentBarcodeParams, Ctrlr()->record);
  EXPECT_EQ(host::FindPanel("barcode")->title, std::string("VEXA4: ") + kUPCA);
  EXPECT_EQ(Text(kExcludedNote), "符号化除外文字: 数字以外");
  EXPECT_EQ(Text(kQuietZoneMark), "右余白部に '>' を付加（アドオン時）");
  EXPECT_TRUE(MenuChecked(kUPCA));
  EXPECT_FALSE(MenuChecked(kJAN13));
}

TEST_F(Switching, TwentySwitchesLeaveOneControllerOneHookAndNothingAfterShutdown) {
  const char* const kinds[] = {kJAN13, kJAN8, kJAN8, kUPCA, kUPCE, kUPCE, kUPCE, kJAN13, kUPCA, kJAN8,
                               kJAN13, kJAN13, kUPCE, kJAN8, kUPCA, kUPCA, kJAN13, kUPCE, kJAN8, kJAN13};
  std::string script = "set-ruler-units 5";
  for (const char* kind : kinds) script += "\n" + Choose(kind);
  ASSERT_EQ(Play(script), 0);
  ASSERT_NE(Ctrlr(), nullptr);
  EXPECT_EQ(Ctrlr()->barcodeType, 0);
  EXPECT_EQ(gKeyboardHookCount, 1);
  int records = 0;
  for (void* slot : gVexaGlobals->paramSlots) records += slot != nullptr;
  EXPECT_EQ(records, 1);
  // TearDown: nothing alive after the shutdown.
}

TEST_F(Switching, WithoutADocument) {
  const std::string alert = "expect-alert \"" + Escaped(ErrorAlertText(kResultNoDocument)) + "\"";
  // No panel shown: the alert, no controller, the choice remembered.
  ASSERT_EQ(Play("close-document\n" + Choose(kJAN8) + "\n" + alert), 0);
  EXPECT_EQ(gVexaPlugin->barcodeCtrlr, nullptr);
  EXPECT_EQ(gVexaGlobals->currentBarcodeType, 1);

  // Another kind while a panel is shown: its "Last Setting" is written, no
  // alert, and no controller afterwards.
  ASSERT_EQ(Play("new-document\n" + Choose(kJAN13) + "\nset 1181 31\nclose-document\n" + Choose(kUPCE) +
                 "\nexpect-no-alert"),
            0);
  EXPECT_EQ(gVexaPlugin->barcodeCtrlr, nullptr);
  EXPECT_FALSE(BarcodePanelShown());
  Params_EANUPC r{};
  std::strcpy(r.presetFileName, kBarcodeIdentities[0].presetFile);
  ASSERT_EQ(LoadPreset(&r, -1), 0);
  EXPECT_DOUBLE_EQ(r.barHeight, 31);
  // Nothing points at the deleted controller: its panel's callbacks do nothing.
  ASSERT_EQ(Play("show-panel barcode\nflyout barcode 初期設定\nflyout barcode プリセット定義パネルを表示\nclose-panel barcode"),
            0);
}

bool PresetPanelShown() { return host::FindPanel("preset") != nullptr && host::FindPanel("preset")->shown; }

// The preset panel belongs to the controller that showed it: it goes with
// every kind switch and with the barcode panel.
TEST_F(Switching, ThePresetPanelIsHiddenWithItsControllersPanel) {
  const std::string showPresets = "flyout barcode プリセット定義パネルを表示";
  const struct {
    const char* name;
    std::string before;  // the panels before: the preset panel shown
    std::string action;
    bool barcodeShown;
  } cases[] = {
      {"another kind", Choose(kJAN13) + "\n" + showPresets, Choose(kJAN8), true},
      {"the shown kind chosen again", Choose(kUPCA) + "\n" + showPresets, Choose(kUPCA), false},
      {"the barcode panel closed", Choose(kJAN13) + "\n" + showPresets, "close-panel barcode", false},
      // Shown again from the host's menu while the barcode panel is hidden.
      {"a kind chosen while hidden", "close-panel barcode\nshow-panel preset", Choose(kUPCE), true},
      {"the hidden kind chosen again", "close-panel barcode\nshow-panel preset", Choose(kUPCE), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Play(c.before), 0);
    ASSERT_TRUE(PresetPanelShown());
    ASSERT_EQ(Play(c.action), 0);
    EXPECT_FALSE(PresetPanelShown());
    EXPECT_EQ(BarcodePanelShown(), c.barcodeShown);
  }
}

// A "Last Setting" that cannot be written when the controller goes is told,
// as every refused save is; the next switch that succeeds tells nothing.
TEST_F(Switching, AFailedLastSettingSaveIsTold) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\nset 1181 30"), 0);
  VexaWin_FailWriteAt(1);
  const ResultCode played = Play(Choose(kJAN8) + "\nexpect-alert \"Preset File Error!\"\nexpect-no-alert");
  VexaWin_FailWriteAt(0);
  ASSERT_EQ(played, 0);
  ASSERT_EQ(Play(Choose(kJAN13) + "\nexpect-no-alert"), 0);
  EXPECT_EQ(Text(kBarHeight), "22.85");  // the edit was not kept
}

// A whole copy left beside a valid preset file by an earlier rewrite (its
// delete failed) never stops the settings from being kept: the edit comes
// back after a switch, and a preset is added without an alert.
TEST_F(Switching, ALeftoverRewriteCopyNeitherLosesAnEditNorBlocksAPreset) {
  ASSERT_EQ(Play(Choose(kJAN13)), 0);
  std::string file;
  const std::string winPath = std::string(gVexaGlobals->presetFolderPath) + kBarcodeIdentities[0].presetFile;
  ASSERT_TRUE(VexaWin_ToLocalPath(winPath, file));
  {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::ofstream(file + "Tm", std::ios::binary) << bytes.str() << "$\tOlder\r\nG\t10\r\n";
  }
  ASSERT_EQ(Play("set 1181 30\n" + Choose(kJAN8) + "\n" + Choose(kJAN13) + "\nexpect-no-alert"), 0);
  EXPECT_EQ(Text(kBarHeight), "30");
  EXPECT_FALSE(std::ifstream(file + "Tm").good());
  ASSERT_EQ(Play("flyout barcode プリセット定義パネルを表示\nanswer-prompt ok Mine\nclick 1112\nexpect-no-alert"), 0);
  ASSERT_EQ(Play("flyout barcode Mine\nexpect-no-alert"), 0);
}

using Notifications = PanelTest;

// The selection sync: no document ("DOC?") skips it; any other failure of the
// host fails the notification instead of passing silently.
TEST_F(Notifications, ASelectionSyncFailureOtherThanNoDocumentFailsTheNotification) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\nset 1181 20\nclick 1179\ndeselect\nflyout barcode 初期設定"), 0);
  const struct {
    int call;  // which document query of the notification fails
    const char* code;
    const char* result;  // the notification's result, or null when it succeeds
    const char* barHeight;
  } cases[] = {
      {1, "DOC?", nullptr, "22.85"},
      {1, "FAIL", "notification result: 'EPN ' (0x45504E20)", "22.85"},
      {2, "FAIL", "notification result: 'EPN ' (0x45504E20)", "22.85"},
      {0, "", nullptr, "20"},  // nothing fails: the barcode is loaded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(c.call));
    ASSERT_EQ(Play("deselect\nflyout barcode 初期設定"), 0);
    if (c.call > 0) {
      const auto& log = h->host().CallLog();
      const int before = static_cast<int>(std::count(log.begin(), log.end(), "Document.GetCurrentDocument"));
      host::FaultSpec fault;
      std::string error;
      ASSERT_TRUE(host::ParseFaultSpec("Document.GetCurrentDocument:" + std::to_string(before + c.call) + "=" + c.code,
                                       &fault, &error))
          << error;
      h->host().AddFault(fault);
    }
    const auto lines = PlayLines("select-barcode 1");
    const bool failed = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                          return l.rfind("notification result:", 0) == 0;
                        }) != lines.end();
    EXPECT_EQ(failed, c.result != nullptr);
    if (c.result) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.result), lines.end());
    }
    EXPECT_EQ(Text(kBarHeight), c.barHeight);
  }
}

// While a typesetting run changes the document, neither a document or ruler
// change nor the selection reaches the barcode panel.
TEST_F(Notifications, NothingReachesThePanelWhileARunIsActive) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\nset 1181 20\nclick 1179\ndeselect\nflyout barcode 初期設定"), 0);
  gVexaGlobals->runActive = 1;
  Record().topMargin = 2;
  const int played = Play("set-ruler-units 2\nnotify \"AI Document Changed Notifier\"\nselect-barcode 1");
  const std::string top = Text(1192), bar = Text(kBarHeight);
  gVexaGlobals->runActive = 0;
  ASSERT_EQ(played, 0);
  EXPECT_EQ(top, "0.33");
  EXPECT_EQ(bar, "22.85");
  ASSERT_EQ(Play("deselect\nselect-barcode 1"), 0);
  EXPECT_EQ(Text(kBarHeight), "20");
}

TEST_F(Notifications, OneHostCallRaisesEachKindOnce) {
  ASSERT_EQ(Play(Choose(kJAN13)), 0);
  const auto lines = PlayLines("click 1179");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "notify: AI Art Selection Changed Notifier"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "notify: AI Document Changed Notifier"), 1);
  const auto deselected = PlayLines("deselect\ndeselect");
  EXPECT_EQ(std::count(deselected.begin(), deselected.end(), "notify: AI Art Selection Changed Notifier"), 1);
}

TEST_F(Notifications, DocumentAndRulerChangesShowTheRecordAgain) {
  ASSERT_EQ(Play(Choose(kJAN13)), 0);
  for (const char* line : {"set-ruler-units 2", "notify \"AI Document Changed Notifier\"", "new-document"}) {
    Record().barHeight += 1;
    const std::string expected = host::FormatDecimal(Record().barHeight, 4);
    ASSERT_EQ(Play(line), 0);
    EXPECT_EQ(Text(kBarHeight), expected) << line;
  }
}

TEST_F(Notifications, AFontListChangeRebuildsTheShownPanelOnly) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\nset 1181 27"), 0);
  const int fonts = static_cast<CComboBox*>(View()->GetDlgItem(kFont))->GetCount();
  ASSERT_EQ(Play("add-font NewFont-Regular \"New Font\""), 0);
  EXPECT_EQ(static_cast<CComboBox*>(View()->GetDlgItem(kFont))->GetCount(), fonts + 1);
  EXPECT_EQ(Ctrlr()->barcodeType, 0);
  EXPECT_EQ(Text(kBarHeight), "27");
  EXPECT_TRUE(BarcodePanelShown());

  ASSERT_EQ(Play(Choose(kJAN13) + "\nadd-font Other-Font"), 0);  // hidden now
  EXPECT_FALSE(BarcodePanelShown());
  EXPECT_EQ(static_cast<CComboBox*>(View()->GetDlgItem(kFont))->GetCount(), fonts + 1);
}

}  // namespace
}  // namespace paneltest
