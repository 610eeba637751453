// The preset panel: made once beside the controller's panel, applying,
// updating, adding, deleting and reordering presets with the file, the list
// and the controller's flyout kept in step, its size rules, and what it holds
// and gives back at shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "destroyed_icons.h"
#include "panel_test_kind.h"

namespace presetpanel {
namespace {

using Names = std::vector<std::string>;

// Builds n copies of s back to back, for long prompt answers; Repeat("あ", 100) is 300 bytes of
// UTF-8, since each character takes three bytes.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Gives an all-zero rectangle when no panel has that name, so a missing panel shows up as wrong
// positions and widths rather than a crash.
RECT WindowRect(const char* panel) {
  RECT r{};
  if (host::Panel* p = host::FindPanel(panel)) GetWindowRect(p->window, &r);
  return r;
}

// Reads the icon the button holds through BM_GETIMAGE and returns its resource id only when it is
// 32 x 32 pixels; any other size, or an icon VexaWin_IconInfo cannot describe, gives 0, so that
// case fails the same way a wrong icon does.
int ButtonIconId(int id) {
  CWnd* button = gVexaPlugin->presetPanelCtrlr->view->GetDlgItem(id);
  const auto icon = reinterpret_cast<HANDLE>(button->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0));
  int iconId = 0, w = 0, h = 0;
  if (!VexaWin_IconInfo(icon, &iconId, &w, &h) || w != 32 || h != 32) return 0;
  return iconId;
}

// Counts the lines that contain text anywhere, so a transcript line with more text around the
// searched words still counts.
size_t CountLines(const std::vector<std::string>& lines, const std::string& text) {
  size_t n = 0;
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

// The first show creates the panel with a title built from the controller's panel title plus "
// プリセット". The dialog then has only the plain list visible, no selection, and Export and Delete
// disabled until something is selected.
TEST_F(PresetPanelTest, TheFirstShowMakesThePanelWithItsDialogInItsFirstState) {
  Open(3);
  PresetPanelCtrlr* p = Presets();
  host::Panel* panel = host::FindPanel("preset");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->id, "VEXA4: テスト プリセット");
  EXPECT_EQ(panel->title, "VEXA4: テスト プリセット");
  EXPECT_TRUE(panel->shown);
  EXPECT_TRUE(panel->resizable);
  // A flyout of 0 means the preset panel has no flyout menu of its own.
  EXPECT_EQ(panel->flyout, 0u);
  EXPECT_EQ(gVexaPlugin->presetPanel, p->panel);
  EXPECT_EQ(p->shownCtrlr, ctrlr_.get());

  // Only the user presets are listed; the file's "Default Setting" and "Last Setting" records
  // never appear.
  EXPECT_EQ(Entries(kPlainList), (Names{"P0", "P1", "P2"}));
  EXPECT_FALSE(Hidden(kPlainList));
  EXPECT_TRUE(Hidden(kDragList));
  EXPECT_EQ(static_cast<CButton*>(Control(kDragModeBox))->GetCheck(), BST_UNCHECKED);
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(Enabled(kExport));
  EXPECT_TRUE(Enabled(kImport));
  EXPECT_FALSE(Enabled(kDelete));
  EXPECT_TRUE(Enabled(kAdd));
  EXPECT_EQ(ButtonIconId(kExport), 121);
  EXPECT_EQ(ButtonIconId(kImport), 122);
  EXPECT_EQ(ButtonIconId(kAdd), 123);
  EXPECT_EQ(ButtonIconId(kDelete), 124);

  // The panel fits the dialog: 145 x 202 dialog units.
  const SIZE d = DialogSize();
  EXPECT_EQ(d.cx, 254);
  EXPECT_EQ(d.cy, 379);
  EXPECT_EQ(panel->minimum.width, 254);
  EXPECT_EQ(panel->minimum.height, 379);
  // The maximum is ten times the minimum width (254 x 10 = 2540) and three times its height (379 x
  // 3 = 1137).
  EXPECT_EQ(panel->maximum.width, 2540);
  EXPECT_EQ(panel->maximum.height, 1137);

  // Later shows move, retitle and refill the one panel.
  HostString title("VEXA4: 別の種類");
  sAIPanel->SetTitle(ctrlr_->panel, title.Get());
  // Closing and reshowing must not create a second panel. The one "panel created" line and the
  // unchanged view pointer below prove this, while the title follows the controller's new title.
  ASSERT_EQ(Play("close-panel preset\nflyout barcode プリセット定義パネルを表示"), 0);
  EXPECT_EQ(host::FindPanel("preset")->title, "VEXA4: 別の種類 プリセット");
  EXPECT_EQ(CountLines(host_->Transcript(), "panel created: preset"), 1u);
  EXPECT_EQ(View(), p->view);
}

// The preset panel is placed right of the controller's panel when it fits on screen, otherwise
// left of it; the three anchors straddle the one-pixel boundary.
TEST_F(PresetPanelTest, ThePanelGoesRightOfTheControllersPanelOrLeftNearTheScreenEdge) {
  Open(1);
  ASSERT_EQ(Play("close-panel preset"), 0);
  // The width is measured once, from the panel already made, so each case can predict the left
  // position of the left placement.
  const int presetWidth = WindowRect("preset").right - WindowRect("preset").left;
  ASSERT_EQ(presetWidth, 254);
  struct Case {
    int anchorX;  // screen pixels of the controller panel's left edge
    bool right;
  } cases[] = {
      {40 + 100, true},
      {40 + 1418, true},   // 1418 + 250 + 254 - 2 = 1920: still fits
      {40 + 1419, false},  // one pixel more: to the left
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Play("move-panel barcode " + std::to_string(c.anchorX) +
                   " 300\nflyout barcode プリセット定義パネルを表示"),
              0);
    const RECT anchor = WindowRect("barcode"), placed = WindowRect("preset");
    // On the right, the preset panel's left edge meets the anchor's right edge; on the left, its
    // right edge meets the anchor's left edge. Both placements share the anchor's top.
    EXPECT_EQ(placed.left, c.right ? anchor.right : anchor.left - presetWidth) << c.anchorX;
    EXPECT_EQ(placed.top, anchor.top) << c.anchorX;
  }
}

// The keyboard hook reference count goes up once for the controller and once for the preset
// dialog, and stays there however often the panel is reshown. The dialog's reference is returned
// only by DestroyPanel.
TEST_F(PresetPanelTest, TheDialogHoldsOneHookReferenceFromItsMakingToTheShutdown) {
  WriteFile(FileWithPresets(1));
  MakeCtrlr();
  EXPECT_EQ(gKeyboardHookCount, 1);
  ASSERT_EQ(Play("flyout barcode プリセット定義パネルを表示"), 0);
  // Showing the panel adds the dialog's reference: 1 from the controller plus 1 gives 2.
  EXPECT_EQ(gKeyboardHookCount, 2);
  ASSERT_EQ(Play("close-panel preset\nflyout barcode プリセット定義パネルを表示"), 0);
  // Closing and reshowing reuses the dialog, so no second reference is taken.
  EXPECT_EQ(gKeyboardHookCount, 2);
  // The controller goes; the docked preset panel keeps its dialog keys.
  ctrlr_.reset();
  EXPECT_EQ(gKeyboardHookCount, 1);
  // The module's count and the platform's count of installed hooks agree after the controller has
  // released its reference.
  EXPECT_EQ(VexaWin_HookCount(), 1);
  // The shutdown step: shown, so shown and hidden; the reference given back;
  // dialog and panel gone.
  const size_t from = host_->Transcript().size();
  Presets()->DestroyPanel();
  EXPECT_EQ(gKeyboardHookCount, 0);
  EXPECT_EQ(VexaWin_HookCount(), 0);
  EXPECT_EQ(Presets()->view, nullptr);
  EXPECT_EQ(Presets()->panel, nullptr);
  EXPECT_EQ(gVexaPlugin->presetPanel, nullptr);
  const auto all = host_->Transcript();
  const std::vector<std::string> lines(all.begin() + static_cast<long>(from), all.end());
  // The exact list also fixes the order: the panel is hidden before it is destroyed.
  EXPECT_EQ(lines, (std::vector<std::string>{"panel hidden: preset", "panel destroyed: preset"}));
}

// The four button icons survive mode switches and reshows and are destroyed exactly once, when the
// dialog goes.
TEST_F(PresetPanelTest, TheButtonIconsGoWithTheDialog) {
  Open(1);
  // Icons are shared per resource and size: count from here on.
  std::vector<std::pair<HICON, int>> icons;
  for (int id : {kExport, kImport, kAdd, kDelete}) {
    const auto icon = reinterpret_cast<HICON>(Control(id)->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0));
    ASSERT_NE(icon, nullptr) << id;
    // The destroy count is taken per icon before anything happens. Since icons are shared per
    // resource and size, a count may already be above zero.
    icons.emplace_back(icon, TimesDestroyed(icon));
  }
  // Switching the drag mode and reshowing the panel must leave every icon alive.
  ASSERT_EQ(Play("check 1124 on\nclose-panel preset\nflyout barcode プリセット定義パネルを表示"), 0);
  for (const auto& [icon, before] : icons) EXPECT_EQ(TimesDestroyed(icon), before);
  ctrlr_.reset();
  Presets()->DestroyPanel();
  // Each icon is destroyed exactly once more, by DestroyPanel.
  for (const auto& [icon, before] : icons) EXPECT_EQ(TimesDestroyed(icon), before + 1);
}

TEST_F(PresetPanelTest, TheShutdownLeavesNothingAlive) {
  Open(2);
  // Drag mode is on and a preset is chosen, so the shutdown meets a dialog that is not in its
  // first state.
  ASSERT_EQ(Play("check 1124 on\nchoose 1109 P1"), 0);
  ctrlr_.reset();
  const size_t from = host_->Transcript().size();
  const auto live = host_->Quit();
  // The streamed live.front() is evaluated only when the expectation fails, that is, only when
  // live is not empty.
  EXPECT_TRUE(live.empty()) << live.front();
  const auto all = host_->Transcript();
  const std::vector<std::string> lines(all.begin() + static_cast<long>(from), all.end());
  const auto hidden = std::find(lines.begin(), lines.end(), "panel hidden: preset");
  EXPECT_NE(hidden, lines.end());
  // The search starts at the hidden line, so a destroyed line that comes before it does not count.
  EXPECT_NE(std::find(hidden, lines.end(), "panel destroyed: preset"), lines.end());
  EXPECT_EQ(gKeyboardHookCount, 0);
}

// With no answer queued, the add prompt cancels itself and the script run returns 1; the file,
// list and flyout stay as they were.
TEST_F(PresetPanelTest, APromptWithoutAnAnswerFailsTheRunAndChangesNothing) {
  Open(1);
  EXPECT_EQ(Play("click 1112"), 1);
  EXPECT_TRUE(host_->TranscriptHas("prompt cancelled"));
  EXPECT_EQ(ReadFile(), FileWithPresets(1));
  ExpectInStep({"P0"});
}

TEST_F(PresetPanelTest, ADoubleClickAppliesTheEntryUnderItAndNothingElse) {
  struct Case {
    const char* name;
    int presets;
    const char* script;
    std::vector<int> applied;
    int32_t value;
  } cases[] = {
      {"plain list", 3, "double-click 1114 P1", {1}, 101},
      {"drag list", 3, "check 1124 on\ndouble-click 1109 P2", {2}, 102},
      {"empty space, nothing selected", 3, "double-click 1114", {}, 7},
      {"empty space after a refill", 3, "choose 1114 P2\ncheck 1124 on\ncheck 1124 off\ndouble-click 1114", {}, 7},
      {"empty space of the drag list", 3, "check 1124 on\ndouble-click 1109", {}, 7},
      {"no presets at all", 0, "double-click 1114", {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.presets);
    ASSERT_EQ(Play(c.script), 0);
    // applied holds the indices passed to ApplyPreset. The value comes from the loaded record: P1
    // holds 100 + 1 = 101, while 7 is the constructor's value, left when nothing was applied.
    EXPECT_EQ(ctrlr_->applied, c.applied);
    EXPECT_EQ(ctrlr_->record.value, c.value);
    EXPECT_EQ(Play("expect-no-alert"), 0);
    // Each case gets a fresh host and controller, because Open writes the file and shows the panel
    // again from scratch.
    Restart();
  }
}

TEST_F(PresetPanelTest, AddProposesTheNextNumberAndAppendsTheCurrentSettings) {
  struct Case {
    const char* name;
    int presets;
    std::string answer;
    const char* proposed;
    std::string added;
  } cases[] = {
      {"first preset", 0, "ok", "Preset #1", "Preset #1"},
      {"after two", 2, "ok", "Preset #3", "Preset #3"},
      {"a name typed", 1, "ok 新しい設定", "Preset #2", "新しい設定"},
      // 100 characters of 3 bytes: cut to 255 bytes at a whole character.
      {"a long name", 0, "ok " + Repeat("あ", 100), "Preset #1", Repeat("あ", 85)},
      // 300 characters: the prompt takes 255.
      {"more than the prompt takes", 0, "ok " + Repeat("a", 300), "Preset #1", Repeat("a", 255)},
      // Pairs of UTF-16 units: the prompt keeps 127 whole pairs, the name
      // 63 characters of 4 bytes.
      {"characters beyond the basic plane", 0, "ok " + Repeat("𝄞", 200), "Preset #1", Repeat("𝄞", 63)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.presets);
    // 55 appears in no record of FileWithPresets, so the appended record can only have taken it
    // from the controller's current settings.
    ctrlr_->record.value = 55;
    // The answer is queued before the click because the prompt reads it the moment Add opens it.
    // "expect-prompt" then checks what the prompt showed.
    ASSERT_EQ(Play("answer-prompt " + c.answer + "\nclick 1112"), 0);
    // The proposed name numbers the user presets in the file plus one: 0 presets give "Preset #1",
    // and 2 give "Preset #3".
    ASSERT_EQ(Play(std::string("expect-prompt 現在の設定を次の名前で保存します。 \"") + c.proposed + "\""), 0);
    EXPECT_TRUE(host_->TranscriptHas("label \"名前：\""));
    // The new record goes after all existing ones, holding the value 55, under the name the prompt
    // returned after cutting.
    std::string expected = FileWithPresets(c.presets) + Record(c.added, 55);
    EXPECT_EQ(ReadFile(), expected);
    Names names;
    for (int i = 0; i < c.presets; ++i) names.push_back("P" + std::to_string(i));
    names.push_back(c.added);
    ExpectInStep(names);
    // The controller's record takes the name of the preset it was saved as.
    EXPECT_EQ(std::string(ctrlr_->record.presetName), c.added);
    EXPECT_EQ(Play("expect-no-alert"), 0);
    Restart();
  }
}

// The list shows the first 1024 presets; adding is not limited by that.
TEST_F(PresetPanelTest, AddingGoesOnPastTheListedPresets) {
  // The file holds exactly kPresetListLimit user presets, one list's worth, before Add is clicked.
  Open(kPresetListLimit);
  EXPECT_EQ(ListNames().size(), 1024u);
  // The proposed number counts the presets in the file, not the listed entries: 1024 + 1 gives
  // "Preset #1025".
  ASSERT_EQ(Play("answer-prompt ok\nclick 1112\nexpect-prompt 現在の設定を次の名前で保存します。 \"Preset #1025\""), 0);
  // The value stays at the constructor's 7 because this test does not change it.
  EXPECT_EQ(ReadFile(), FileWithPresets(kPresetListLimit) + Record("Preset #1025", 7));
  // The new preset is in the file but outside the first 1024, so neither the list nor the flyout
  // grows.
  EXPECT_EQ(ListNames().size(), 1024u);
  EXPECT_EQ(FlyoutNames().size(), 1024u);
  EXPECT_EQ(Play("expect-no-alert"), 0);
}

// Cancelling the Add or Update prompt writes nothing and renames nothing. The update prompt
// proposes the clicked preset's current name.
TEST_F(PresetPanelTest, ACancelledPromptChangesNothing) {
  struct Case {
    const char* name;
    const char* script;
    const char* message;
    const char* proposed;
  } cases[] = {
      {"add", "click 1112", "現在の設定を次の名前で保存します。", "Preset #4"},
      {"update, plain list", "choose 1114 P1 alt", "選択中のプリセットを、次の名前と現在の設定で更新します。", "P1"},
      {"update, drag list", "check 1124 on\nchoose 1109 P2 alt",
       "選択中のプリセットを、次の名前と現在の設定で更新します。", "P2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(3);
    ctrlr_->record.value = 55;
    const std::string before = ReadFile();
    ASSERT_EQ(Play(std::string("answer-prompt cancel\n") + c.script), 0);
    ASSERT_EQ(Play(std::string("expect-prompt ") + c.message + " \"" + c.proposed + "\""), 0);
    EXPECT_EQ(ReadFile(), before);
    ExpectInStep({"P0", "P1", "P2"});
    // The controller's record keeps the name it was made with, so a cancel does not rename it
    // either.
    EXPECT_STREQ(ctrlr_->record.presetName, "Last Setting");
    EXPECT_EQ(Play("expect-no-alert"), 0);
    Restart();
  }
}

TEST_F(PresetPanelTest, AltClickWritesTheCurrentSettingsOverTheEntryUnderANewName) {
  struct Case {
    const char* name;
    const char* script;
    int index;
  } cases[] = {
      {"plain list", "choose 1114 P1 alt", 1},
      {"drag list", "check 1124 on\nchoose 1109 P2 alt", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(3);
    ctrlr_->record.value = 55;
    // Without Alt a click only selects.
    ASSERT_EQ(Play("choose 1114 P0"), 0);
    EXPECT_EQ(ReadFile(), FileWithPresets(3));
    ASSERT_EQ(Play(std::string("answer-prompt ok 更新後\n") + c.script), 0);
    std::string expected = Head() + Record("Default Setting", 1) + Record("Last Setting", 2);
    Names names;
    for (int i = 0; i < 3; ++i) {
      const std::string n = i == c.index ? "更新後" : "P" + std::to_string(i);
      // Only the entry under the Alt-click changes: it keeps its position, takes the new name, and
      // holds 55. The others keep 100 + i.
      expected += Record(n, i == c.index ? 55 : 100 + i);
      names.push_back(n);
    }
    EXPECT_EQ(ReadFile(), expected);
    ExpectInStep(names);
    // After the update no entry is selected, so Delete is disabled again.
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(Enabled(kDelete));
    Restart();
  }
}

TEST_F(PresetPanelTest, DeleteRemovesEverySelectedPresetAfterOneConfirmation) {
  Open(5);
  // Ctrl extends the selection in the plain list, which gives three selected presets.
  ASSERT_EQ(Play("choose 1114 P0\nchoose 1114 P2 ctrl\nchoose 1114 P3 ctrl"), 0);
  EXPECT_EQ(Selected(), (Names{"P0", "P2", "P3"}));
  EXPECT_TRUE(Enabled(kDelete));
  EXPECT_TRUE(Enabled(kExport));
  const std::string before = ReadFile();

  // A cancelled confirmation leaves the file and all five entries in place.
  ASSERT_EQ(Play("answer cancel\nclick 1113"), 0);
  EXPECT_EQ(ReadFile(), before);
  EXPECT_EQ(Entries(kPlainList), (Names{"P0", "P1", "P2", "P3", "P4"}));

  ASSERT_EQ(Play("answer ok\nclick 1113"), 0);
  // The confirmation text appears twice in the transcript: once for the cancelled click and once
  // for the confirmed one. So three presets are removed after a single confirmation.
  EXPECT_EQ(CountLines(host_->Transcript(),
                       "alert (ok-cancel): \"選択されているプリセットを削除します。（復元できません！）\""),
            2u);
  // Both queued alerts are consumed, so "expect-no-alert" can check that no further alert was
  // raised.
  ASSERT_EQ(Play("expect-alert 選択されているプリセットを削除します。（復元できません！）\n"
                 "expect-alert 選択されているプリセットを削除します。（復元できません！）\nexpect-no-alert"),
            0);
  // The survivors keep their original order and values: P1 holds 101 and P4 holds 104.
  EXPECT_EQ(ReadFile(), Head() + Record("Default Setting", 1) + Record("Last Setting", 2) + Record("P1", 101) +
                            Record("P4", 104));
  ExpectInStep({"P1", "P4"});
  EXPECT_FALSE(Enabled(kDelete));
}

TEST_F(PresetPanelTest, InDragModeOnlyTheCurrentPresetIsDeleted) {
  Open(5);
  // In the drag list a Ctrl-click does not extend the selection; it moves it to P3, so only P3 is
  // deleted.
  ASSERT_EQ(Play("check 1124 on\nchoose 1109 P1\nchoose 1109 P3 ctrl"), 0);
  EXPECT_EQ(Selected(), (Names{"P3"}));
  ASSERT_EQ(Play("answer ok\nclick 1113"), 0);
  ExpectInStep({"P0", "P1", "P2", "P4"});
}

// Each mode switch fills the list being shown, empties the hidden one, clears the selection and
// leaves the file alone. The flyout keeps the same names throughout.
TEST_F(PresetPanelTest, SwitchingTheDragModeShowsTheSameNamesInTheOtherListAndLeavesTheFile) {
  Open(3);
  ASSERT_EQ(Play("choose 1114 P1"), 0);
  EXPECT_TRUE(Enabled(kDelete));
  const std::string before = ReadFile();
  struct Step {
    const char* state;
    int shown, hidden;
  } steps[] = {{"on", kDragList, kPlainList}, {"off", kPlainList, kDragList}, {"on", kDragList, kPlainList}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.state);
    ASSERT_EQ(Play(std::string("check 1124 ") + s.state), 0);
    EXPECT_EQ(ReadFile(), before);
    EXPECT_FALSE(Hidden(s.shown));
    EXPECT_TRUE(Hidden(s.hidden));
    EXPECT_EQ(Entries(s.shown), (Names{"P0", "P1", "P2"}));
    EXPECT_TRUE(Entries(s.hidden).empty());
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(Enabled(kExport));
    EXPECT_FALSE(Enabled(kDelete));
    EXPECT_EQ(FlyoutNames(), (Names{"P0", "P1", "P2"}));
    // Choosing in the newly shown list enables Delete again, which shows that the selection works
    // in that list.
    ASSERT_EQ(Play(std::string("choose ") + std::to_string(s.shown) + " P2"), 0);
    EXPECT_TRUE(Enabled(kDelete));
    // The host's shortcuts work again after a click into the panel.
    EXPECT_EQ(GetFocus(), host::AppWindow());
  }
}

TEST_F(PresetPanelTest, DraggingARowMovesThePresetInTheFile) {
  struct Case {
    int from, to;
    std::vector<int> order;
  } cases[] = {
      {2, 0, {2, 0, 1, 3}},
      {0, 2, {1, 2, 0, 3}},
      {0, 3, {1, 2, 3, 0}},
      {3, 1, {0, 3, 1, 2}},
      {1, 1, {0, 1, 2, 3}},  // dropped where it was: nothing to do
  };
  Open(4);
  ASSERT_EQ(Play("check 1124 on"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    // Each case restores the file and refills both lists, so every drag starts from P0, P1, P2,
    // P3.
    WriteFile(FileWithPresets(4));
    Presets()->RefreshLists(true, true);
    ASSERT_EQ(Play("drag 1109 " + std::to_string(c.from) + " " + std::to_string(c.to)), 0);
    std::string expected = Head() + Record("Default Setting", 1) + Record("Last Setting", 2);
    Names names;
    for (int i : c.order) {
      expected += Record("P" + std::to_string(i), 100 + i);
      names.push_back("P" + std::to_string(i));
    }
    EXPECT_EQ(ReadFile(), expected);
    ExpectInStep(names);
  }
  EXPECT_EQ(Play("expect-no-alert"), 0);
}

// When writing or swapping in the reordered file fails, an alert is shown, the file is untouched,
// and the lists are refilled back to the file's order.
TEST_F(PresetPanelTest, AFailedMoveShowsTheFileOrderAgain) {
  struct Case {
    const char* name;
    void (*inject)(int);
    int at;
  } cases[] = {
      {"short write", VexaWin_FailWriteAt, 1},
      {"new file not swapped in", VexaWin_FailRenameAt, 2},
  };
  Open(4);
  ASSERT_EQ(Play("check 1124 on"), 0);
  const std::string before = ReadFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fault is armed only around the drag and cleared right after, so the checks below read
    // and list the file normally; TearDown clears all faults as well.
    c.inject(c.at);
    ASSERT_EQ(Play("drag 1109 2 0"), 0);
    c.inject(0);
    ASSERT_EQ(Play("expect-alert \"Preset File Error!\""), 0);
    EXPECT_EQ(ReadFile(), before);
    // The list control had moved the row; the refill puts it back.
    ExpectInStep({"P0", "P1", "P2", "P3"});
    // The refill leaves no row selected in the drag list.
    EXPECT_EQ(static_cast<CListBox*>(Control(kDragList))->GetCurSel(), -1);
  }
}

// The dialog never gets smaller than its first size. Above it, the lists stretch by the whole
// growth and every other control moves down by the height growth.
TEST_F(PresetPanelTest, TheDialogFollowsThePanelOnlyFromItsFirstSizeOn) {
  Open(2);
  uintptr_t handle = 0;
  host::Panel* panel = host::FindPanel("preset", &handle);
  ASSERT_NE(panel, nullptr);
  const PanelSize base = panel->size;
  const SIZE first = DialogSize();
  const int ids[] = {kPlainList, kDragList, kHint, kDragModeBox, kExport, kImport, kAdd, kDelete};
  std::vector<RECT> start;
  for (int id : ids) start.push_back(ControlRect(id));

  auto expectLayout = [&](int dw, int dh, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(DialogSize().cx, first.cx + dw);
    EXPECT_EQ(DialogSize().cy, first.cy + dh);
    for (size_t i = 0; i < std::size(ids); ++i) {
      const RECT& s = start[i];
      const RECT now = ControlRect(ids[i]);
      const bool list = ids[i] == kPlainList || ids[i] == kDragList;
      EXPECT_EQ(now.left, s.left) << ids[i];
      // Lists keep their top and grow by dw and dh. Every other control keeps its size and left
      // edge and moves down by dh.
      EXPECT_EQ(now.top, s.top + (list ? 0 : dh)) << ids[i];
      EXPECT_EQ(now.right - now.left, s.right - s.left + (list ? dw : 0)) << ids[i];
      EXPECT_EQ(now.bottom - now.top, s.bottom - s.top + (list ? dh : 0)) << ids[i];
    }
  };
  // Narrower than the dialog was made (the host may do that when docking):
  // nothing moves, even though it is also taller.
  host::SetPanelSize(handle, PanelSize{base.width - 20, base.height + 50});
  expectLayout(0, 0, "narrower");
  ASSERT_EQ(Play("resize-panel preset " + std::to_string(base.width + 40) + " " + std::to_string(base.height)), 0);
  expectLayout(40, 0, "40 pixels wider");
  ASSERT_EQ(Play("resize-panel preset " + std::to_string(base.width + 40) + " " +
                 std::to_string(base.height + 30)),
            0);
  expectLayout(40, 30, "30 pixels taller");
  // A height below the first size leaves the previous layout in place, so the +40/+30 layout
  // remains.
  host::SetPanelSize(handle, PanelSize{base.width + 40, base.height - 1});
  expectLayout(40, 30, "lower than at first");
  ASSERT_EQ(Play("resize-panel preset " + std::to_string(base.width + 10) + " " +
                 std::to_string(base.height + 5)),
            0);
  // A panel that is smaller than before but still above the first size is followed again, to
  // +10/+5.
  expectLayout(10, 5, "smaller again, still above the first size");
}

TEST_F(PresetPanelTest, AFileThatCannotBeListedEmptiesListAndFlyout) {
  WriteFile(FileWithPresets(2));
  MakeCtrlr();
  EXPECT_EQ(FlyoutNames(), (Names{"P0", "P1"}));
  WriteFile("not a preset file");
  // Showing the panel lists the broken file, raises the file error alert, and leaves the list
  // empty.
  ASSERT_EQ(Play("flyout barcode プリセット定義パネルを表示\nexpect-alert \"Preset File Error!\""), 0);
  EXPECT_TRUE(Entries(kPlainList).empty());
  // Showing refills only the list; the next change refills the flyout too.
  EXPECT_EQ(FlyoutNames(), (Names{"P0", "P1"}));
  // Switching mode lists the file once more, with one alert, and this refill also empties the
  // flyout.
  ASSERT_EQ(Play("check 1124 on\nexpect-alert \"Preset File Error!\"\nexpect-no-alert"), 0);
  EXPECT_TRUE(Entries(kDragList).empty());
  EXPECT_TRUE(FlyoutNames().empty());
  // Add fails with the same alert and leaves the broken bytes in the file as they were.
  ASSERT_EQ(Play("answer-prompt ok\nclick 1112\nexpect-alert \"Preset File Error!\""), 0);
  EXPECT_EQ(ReadFile(), "not a preset file");
}

TEST_F(PresetPanelTest, ANameThatIsNotUtf8ShowsTheSameInListAndFlyout) {
  WriteFile(Head() + Record("Default Setting", 1) + Record("Last Setting", 2) + Record("P0", 100) +
            Record("b\xFF\xC3" "d", 101) + Record("P2", 102));
  MakeCtrlr();
  ASSERT_EQ(Play("flyout barcode プリセット定義パネルを表示\ncheck 1124 on\nexpect-no-alert"), 0);
  const Names shown{"P0", "b\uFFFD\uFFFDd", "P2"};
  EXPECT_EQ(ListNames(), shown);
  EXPECT_EQ(FlyoutNames(), shown);
  // The entries still name the file's presets.
  ASSERT_EQ(Play("double-click 1109 \"b\uFFFD\uFFFDd\""), 0);
  EXPECT_EQ(ctrlr_->record.value, 101);
  // Dragging the row from index 1 to index 2 works on that preset too, and the list and flyout
  // stay identical.
  ASSERT_EQ(Play("drag 1109 1 2"), 0);
  EXPECT_EQ(ListNames(), (Names{"P0", "P2", "b\uFFFD\uFFFDd"}));
  EXPECT_EQ(FlyoutNames(), ListNames());
}

TEST_F(PresetPanelTest, AForgottenControllerIsNeitherListedNorReached) {
  Open(2);
  PresetPanelCtrlr* p = Presets();
  ctrlr_.reset();
  // Dropping the controller calls ForgetCtrlr, which clears shownCtrlr and empties the list.
  EXPECT_EQ(p->shownCtrlr, nullptr);
  EXPECT_TRUE(Entries(kPlainList).empty());
  // With no prompt answer queued a prompt would fail the run.
  ASSERT_EQ(Play("double-click 1114\nclick 1112\ncheck 1124 on\nexpect-no-alert"), 0);
  EXPECT_FALSE(host_->TranscriptHas("prompt \"VEXA4\""));
  EXPECT_EQ(ReadFile(), FileWithPresets(2));
  // Another controller's show takes the panel over.
  MakeCtrlr();
  ASSERT_EQ(Play("flyout barcode プリセット定義パネルを表示"), 0);
  // A new controller's flyout show makes it the panel's controller and refills the list from its
  // file.
  EXPECT_EQ(p->shownCtrlr, ctrlr_.get());
  EXPECT_EQ(ListNames(), (Names{"P0", "P1"}));
}

TEST_F(PresetPanelTest, HidingAShownPanelShowsItThenHidesIt) {
  Open(1);
  auto showCalls = [&](size_t from) {
    std::vector<std::string> shows;
    const auto& log = host_->host().CallLog();
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].rfind("Panel.Show ", 0) == 0) shows.push_back(log[i]);
    return shows;
  };
  size_t from = host_->host().CallLog().size();
  // Hiding a shown panel logs two Panel.Show calls for it and leaves it hidden.
  EXPECT_EQ(Presets()->Show(0, nullptr), 0);
  EXPECT_FALSE(Presets()->PanelShown());
  EXPECT_EQ(showCalls(from), (std::vector<std::string>{"Panel.Show VEXA4: テスト プリセット",
                                                       "Panel.Show VEXA4: テスト プリセット"}));
  from = host_->host().CallLog().size();
  // Hiding a panel that is already hidden makes no Show call at all.
  EXPECT_EQ(Presets()->Show(0, nullptr), 0);
  EXPECT_TRUE(showCalls(from).empty());
}

}  // namespace
}  // namespace presetpanel
