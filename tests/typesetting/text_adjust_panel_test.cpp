// The auto-fit panel: shown from the menu, where it stays across a restart,
// the settings its controls write, and its button fitting the selection.
#include <gtest/gtest.h>

#include <string>

#include "FitFixture.h"
#include "Panels.h"
#include "core/DialogHelpers.h"
#include "core/VexaGlobals.h"
#include "plugin/VEXA4Plugin.h"
#include "typesetting/TextAdjustPanelCtrlr.h"
#include "typesetting/TextAdjustViewController.h"
#include "typesetting/TextFit.h"

namespace fittest {
namespace {

const char kOpen[] = "menu 組版VEXA4 テキスト自動調整";

class TextAdjustPanel : public FitTest {
 protected:
  // Reaches the panel's dialog through the plugin's controller, so it only works after kOpen has
  // been played and the panel's view exists.
  CWnd* Control(int id) { return gVexaPlugin->textAdjustPanelCtrlr->view->GetDlgItem(id); }
  std::string Text(int id) {
    char text[256];
    // The 256-byte buffer is enough for the short numeric texts checked here; longer window text
    // would be cut to fit.
    GetWindowTextUtf8(Control(id), text, sizeof text);
    return text;
  }
  // Tests the control's own WS_VISIBLE style bit, so the answer does not depend on whether the
  // parent panel is currently shown.
  bool Visible(int id) { return (Control(id)->GetStyle() & WS_VISIBLE) != 0; }
};

// Playing kOpen a second time hides the panel and unchecks the menu item. The position set by
// move-panel must still hold after the restart, once the panel is reopened.
TEST_F(TextAdjustPanel, TheMenuShowsItAndItsPlaceSurvivesARestart) {
  ASSERT_EQ(Play(kOpen), 0);
  host::Panel* panel = host::FindPanel("auto-fit");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title, "VEXA4: テキスト自動調整");
  EXPECT_TRUE(panel->shown);
  ASSERT_EQ(Play("expect-menu 組版VEXA4 テキスト自動調整 enabled checked"), 0);
  // The defaults, as the dialog shows them.
  EXPECT_EQ(Text(2108), "-1000");
  EXPECT_EQ(Text(2110), "10000");
  EXPECT_EQ(Text(2115), "120");
  // With the default method, control 2113 is shown in place of the leading edit 2115.
  EXPECT_TRUE(Visible(2113));
  EXPECT_FALSE(Visible(2115));

  ASSERT_EQ(Play("move-panel auto-fit 310 220\n" + std::string(kOpen)), 0);
  EXPECT_FALSE(host::FindPanel("auto-fit")->shown);
  ASSERT_EQ(Play("expect-menu 組版VEXA4 テキスト自動調整 unchecked\nrestart\n" + std::string(kOpen)), 0);
  panel = host::FindPanel("auto-fit");
  ASSERT_NE(panel, nullptr);
  RECT r{};
  GetWindowRect(panel->window, &r);
  EXPECT_EQ(r.left, 310);
  EXPECT_EQ(r.top, 220);
}

TEST_F(TextAdjustPanel, ItsControlsWriteTheSettingsWithinTheirRanges) {
  ASSERT_EQ(Play(kOpen), 0);
  // Cases run in order and build on each other. For example, the 2109 spin steps from the -250 set
  // just before it to -260. The leading edit 2115 is visible because the areaTextMode 3 case comes
  // first.
  struct Case {
    const char* action;
    int shownId;
    const char* shown;
    std::function<bool(const TextFitSettings&)> holds;
  } cases[] = {
      {"set auto-fit:2108 -1500", 2108, "-1000", [](const TextFitSettings& s) { return s.trackingMin == -1000; }},
      {"set auto-fit:2108 50", 2108, "0", [](const TextFitSettings& s) { return s.trackingMin == 0; }},
      {"set auto-fit:2108 -250", 2108, "-250", [](const TextFitSettings& s) { return s.trackingMin == -250; }},
      {"spin auto-fit:2109 down", 2108, "-260", [](const TextFitSettings& s) { return s.trackingMin == -260; }},
      {"set auto-fit:2110 20000", 2110, "10000", [](const TextFitSettings& s) { return s.trackingMax == 10000; }},
      {"set auto-fit:2110 -3", 2110, "0", [](const TextFitSettings& s) { return s.trackingMax == 0; }},
      {"spin auto-fit:2111 up", 2110, "10", [](const TextFitSettings& s) { return s.trackingMax == 10; }},
      // The leading edit shows with the methods that set a leading.
      {"choose auto-fit:2112 フォントサイズ変更を加味する", 0, "",
       [](const TextFitSettings& s) { return s.areaTextMode == 3; }},
      {"set auto-fit:2115 5", 2115, "10", [](const TextFitSettings& s) { return s.leadingRatio == 0.1; }},
      {"set auto-fit:2115 600", 2115, "500", [](const TextFitSettings& s) { return s.leadingRatio == 5; }},
      {"set auto-fit:2115 150", 2115, "150", [](const TextFitSettings& s) { return s.leadingRatio == 1.5; }},
      {"spin auto-fit:2116 up", 2115, "151", [](const TextFitSettings& s) { return s.leadingRatio == 1.51; }},
      {"check auto-fit:2117 on", 0, "", [](const TextFitSettings& s) { return s.areaOnlyWhenOverflowing == 1; }},
      {"check auto-fit:2119 on", 0, "", [](const TextFitSettings& s) { return s.pathOnlyWhenOverflowing == 1; }},
      {"check auto-fit:2117 off", 0, "", [](const TextFitSettings& s) { return s.areaOnlyWhenOverflowing == 0; }},
      {"choose auto-fit:2118 フォントサイズ変更を加味する", 0, "",
       [](const TextFitSettings& s) { return s.pathTextMode == 2; }},
      {"choose auto-fit:2112 列方向比率変更を加味する", 0, "",
       [](const TextFitSettings& s) { return s.areaTextMode == 2; }},
  };
  // Each case plays one action, then checks the clamped text in the control, then checks the
  // stored setting. The cases show these ranges: trackingMin -1000..0, trackingMax 0..10000,
  // tracking spins in steps of 10, and leading shown as a percent from 10 to 500 with spin steps
  // of 1 (150 stores 1.5, 151 stores 1.51).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    ASSERT_EQ(Play(c.action), 0);
    // A shownId of 0 marks an action with no edit text to compare.
    if (c.shownId != 0) {
      EXPECT_EQ(Text(c.shownId), c.shown);
    }
    // Reads the global settings right after the action, so each control must write its value
    // straight through.
    EXPECT_TRUE(c.holds(gVexaGlobals->textFit));
  }
  // The leading controls belong to the methods that set a leading.
  for (int mode = 0; mode < 4; ++mode) {
    // The index of each name is the areaTextMode it selects, as the earlier cases show for indexes
    // 2 and 3. The path list at 2118 maps the same name to a different number.
    const char* names[] = {"トラッキングのみによる", "行方向比率変更を加味する", "列方向比率変更を加味する",
                           "フォントサイズ変更を加味する"};
    SCOPED_TRACE(mode);
    ASSERT_EQ(Play(std::string("choose auto-fit:2112 ") + names[mode]), 0);
    // Modes 2 and 3 swap 2113 out for the leading controls 2114 to 2116.
    const bool leading = mode >= 2;
    EXPECT_EQ(Visible(2113), !leading);
    EXPECT_EQ(Visible(2114), leading);
    EXPECT_EQ(Visible(2115), leading);
    EXPECT_EQ(Visible(2116), leading);
  }
}

TEST_F(TextAdjustPanel, ItsButtonFitsTheSelectionOnceAndTellsWhenNothingIsSelected) {
  // With nothing selected, clicking 2120 must raise the alert and change nothing.
  ASSERT_EQ(Play(std::string(kOpen) + "\nclick auto-fit:2120\n"
                                      "expect-alert \"必要なオブジェクトが選択されていません。\\n!nNo\""),
            0);
  // Narrows tracking to -300..400 before selecting both frames, so both results of the button stay
  // inside that range.
  ASSERT_EQ(Play("add-area-text 20 180 140 130 \"The quick brown fox jumps over the lazy dog near the river bank\"\n"
                 "set-text-features 1.1 size=16\n"
                 "add-area-text 20 100 200 60 \"Short\"\nset-text-features 1.1 size=10\n"
                 "set auto-fit:2108 -300\nset auto-fit:2110 400\nselect-all"),
            0);
  // Confirms the frame starts out overflowing, so the later Fits check proves the button changed
  // it.
  ASSERT_FALSE(Fits("1.2"));
  ASSERT_EQ(Play("click auto-fit:2120\nexpect-no-alert"), 0);
  EXPECT_TRUE(Fits("1.1"));
  EXPECT_TRUE(Fits("1.2"));
  EXPECT_LT(StoryAt("1.2").runs.front().attrs.tracking, 0);
  // Frame 1.1 ends at exactly the trackingMax of 400 set above, while frame 1.2 is pulled below
  // zero.
  EXPECT_EQ(StoryAt("1.1").runs.front().attrs.tracking, 400);
  // The first pass was taken back: a direct fit of the frames as they were
  // ends where the button ended.
  const int fitted = StoryAt("1.2").runs.front().attrs.tracking;
  // Resets the tracking to 0 so the direct fit starts from the same state the button saw.
  SetAll("1.2", [](host::CharAttrs& a) { a.tracking = 0; });
  Call([&] { FitTextFrame(HandleAt("1.2"), nullptr); });
  EXPECT_EQ(StoryAt("1.2").runs.front().attrs.tracking, fitted);
}

}  // namespace
}  // namespace fittest
