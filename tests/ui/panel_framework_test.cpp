// The panel framework: shared panels with their flyout, pixel scale and
// locations across host versions and restarts, the off-screen rule, the
// flyout presets and the keyboard hook's references.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "Preferences.h"
#include "UiFixture.h"
#include "core/VexaGlobals.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "vexawin_control.h"

namespace {
using uitest::TestPanelCtrlr;
using vexatest::ModuleHost;

// Restores the 1920 x 1040 work area, because cases shrink it with set-screen.
class PanelFrameworkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { uitest::RegisterTestTemplates(); }
  void TearDown() override { VexaWin_SetWorkArea(1920, 1040); }

  // Plays the setup script before start, so preferences and the pixel scale are in place when the
  // module starts.
  std::unique_ptr<ModuleHost> Start(int version, const std::string& script) {
    host::Options options;
    options.hostMajorVersion = version;
    auto h = std::make_unique<ModuleHost>(options);
    EXPECT_EQ(h->Play(script + "\nstart"), 0);
    return h;
  }
  // The barcode panel, made as the first barcode controller makes it.
  static void MakeBarcodePanel() {
    // Only the first panel creation is tested here; the flyout is made along with it.
    ASSERT_EQ(CreatePanelWithFlyout(&gVexaPlugin->barcodePanel, &gVexaPlugin->barcodePanelFlyout, 0,
                                    kBarcodePanelPrefs),
              0);
  }
};

// The panel starts hidden. The scale comes from set-pixel-scale, and the origin comes from the
// host's constants.
TEST_F(PanelFrameworkTest, TheSharedPanelIsMadeHiddenWithItsFlyoutAndMeasured) {
  auto h = Start(22, "set-pixel-scale 1.5");
  MakeBarcodePanel();
  EXPECT_FALSE(IsPanelShown(gVexaPlugin->barcodePanel));
  EXPECT_EQ(gPanelPixelScale, 1.5);
  EXPECT_EQ(gPanelOriginX, host::kPanelOriginX);
  EXPECT_EQ(gPanelOriginY, host::kPanelOriginY);
  const size_t from = h->Transcript().size();
  ASSERT_EQ(h->Play("panel barcode"), 0);
  const auto lines = uitest::LinesFrom(*h, from);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1],
            "  flyout: 1 \"初期設定\", 2 -, 3 \"プリセット定義パネルを表示\", 4 -, 5 -, 6 \"このプラグインについて...\"");
  EXPECT_NE(lines[0].find("panel barcode \"VEXA4\": hidden"), std::string::npos);
  EXPECT_TRUE(h->Quit().empty());
}

// Part of the host's contract: older hosts take panel positions in pixels
// divided by the scale, newer ones multiplied by it.
TEST_F(PanelFrameworkTest, SavedLocationsAreConvertedByHostVersionAndScale) {
  // At version 17 with scale 1.5, the saved 200,100 is moved to 200/1.5 = 133.3 -> 133 and 66.7 ->
  // 67. Saving multiplies back: 133 x 1.5 = 199.5 -> 200 and 67 x 1.5 = 100.5 -> 101. At version
  // 18 the point is multiplied to 300,150 and divided back to 200,100. At scale 1 both versions
  // keep 200,100.
  struct Case {
    int version;
    const char* scale;
    const char* moved;
    const char* savedAgain;
  } cases[] = {
      {17, "1.5", "panel moved: barcode to (133, 67)", "200,101"},
      {18, "1.5", "panel moved: barcode to (300, 150)", "200,100"},
      {18, "1", "panel moved: barcode to (200, 100)", "200,100"},
      {17, "1", "panel moved: barcode to (200, 100)", "200,100"},
  };
  for (const Case& c : cases) {
    auto h = Start(c.version, std::string("set-preference ") + kBarcodePanelPrefs + " Location point 200,100\n" +
                                  "set-pixel-scale " + c.scale);
    MakeBarcodePanel();
    EXPECT_TRUE(h->TranscriptHas(c.moved)) << c.version << " " << c.scale;
    EXPECT_TRUE(h->Quit().empty());
    // The Location is read after Quit, because the module saves it at shutdown.
    EXPECT_EQ(host::PreferenceText(kBarcodePanelPrefs, "Location"), c.savedAgain) << c.version << " " << c.scale;
  }
}

TEST_F(PanelFrameworkTest, AnOffScreenLocationIsSavedCentredAtShutdown) {
  // The new panel measures 100 x 2; the centre of 1920 x 1040 is (910, 519).
  struct Case {
    const char* saved;
    const char* screen;
    const char* savedAgain;
  } cases[] = {
      {"-40,100", "", "910,519"},          {"100,-1", "", "910,519"},
      {"1870,100", "", "1870,100"},        {"1871,100", "", "910,519"},   // half the width may leave
      {"100,1039", "", "100,1039"},        {"100,1040", "", "910,519"},
      {"300,200", "", "300,200"},          {"1240,100", "set-screen 1280 700", "590,349"},
  };
  for (const Case& c : cases) {
    auto h = Start(22, std::string("set-preference ") + kBarcodePanelPrefs + " Location point " + c.saved + "\n" +
                           c.screen);
    MakeBarcodePanel();
    EXPECT_TRUE(h->Quit().empty());
    EXPECT_EQ(host::PreferenceText(kBarcodePanelPrefs, "Location"), c.savedAgain) << c.saved;
    // Each case resets the work area, because a set-screen case would otherwise carry over to the
    // next one.
    VexaWin_SetWorkArea(1920, 1040);
  }
}

// Host coordinates are integers: where the pixel offset does not divide by
// the scale, a version 17 host rounds twice and the panel may come back one
// pixel off, once; from there on it comes back where it was.
TEST_F(PanelFrameworkTest, AMovedPanelComesBackAfterARestart) {
  struct Case {
    int version;
    const char* scale;
    int x, y;          // dragged to (screen pixels)
    int backX, backY;  // after each restart
  } cases[] = {
      {17, "1.5", 700, 420, 700, 420}, {18, "1.5", 700, 420, 700, 420}, {22, "1", 700, 420, 700, 420},
      // offset (661, 301): 661 / 1.5 = 440.67 -> 441 -> 441 x 1.5 = 661.5 -> 662
      {17, "1.5", 701, 421, 702, 422}, {18, "1.5", 701, 421, 701, 421},
  };
  // Each case drags once and then restarts twice. The second restart shows that any one-pixel
  // drift happens only once.
  for (const Case& c : cases) {
    auto h = Start(c.version, std::string("set-pixel-scale ") + c.scale);
    auto ctrlr = std::make_unique<TestPanelCtrlr>();
    ASSERT_EQ(ctrlr->Open(), 0);
    ASSERT_EQ(h->Play("move-panel barcode " + std::to_string(c.x) + " " + std::to_string(c.y)), 0);
    for (int restart = 1; restart <= 2; ++restart) {
      // The controller is released before restart so its panel and dialog are gone. After restart
      // the module holds no barcode panel until a controller opens one again.
      ctrlr.reset();
      ASSERT_EQ(h->Play("restart"), 0);
      EXPECT_EQ(gVexaPlugin->barcodePanel, nullptr);
      ctrlr = std::make_unique<TestPanelCtrlr>();
      ASSERT_EQ(ctrlr->Open(), 0);
      const RECT r = uitest::PanelWindowRect("barcode");
      EXPECT_EQ(r.left, c.backX) << c.version << " " << c.scale << " " << c.x << " restart " << restart;
      EXPECT_EQ(r.top, c.backY) << c.version << " " << c.scale << " " << c.y << " restart " << restart;
    }
    ctrlr.reset();
    EXPECT_TRUE(h->Quit().empty());
  }
}

// A location from the preference file or a drag may be any int32. The sums
// saturate on the way, the window keeps its size within the window system's
// bounds, and the off-screen rule saves the centre at shutdown.
TEST_F(PanelFrameworkTest, ExtremeLocationsSaturateAndComeBackCentred) {
  // Each case starts far off on one side, from the preference or from a drag.
  struct Case {
    int version;
    const char* scale;
    const char* saved;  // "Location" before the start
    const char* drag;   // move-panel after it
    bool right;         // the window ends right of the screen (else left of it)
  } cases[] = {
      {22, "1", "2147483647,2147483647", "", true},      {18, "0.5", "2147483647,2147483647", "", true},
      {17, "3", "2147483647,2147483647", "", true},      {17, "3", "-2147483648,-2147483648", "", false},
      {18, "0.5", "-2147483648,-2147483648", "", false}, {22, "1", "", "2147483647 2147483647", true},
      {22, "1", "", "-2147483648 0", false},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.version) + " " + c.scale + " " + c.saved + c.drag;
    std::string script = std::string("set-pixel-scale ") + c.scale;
    if (*c.saved) script += std::string("\nset-preference ") + kBarcodePanelPrefs + " Location point " + c.saved;
    auto h = Start(c.version, script);
    MakeBarcodePanel();
    if (*c.drag) {
      ASSERT_EQ(h->Play(std::string("move-panel barcode ") + c.drag), 0) << what;
    }
    const RECT r = uitest::PanelWindowRect("barcode");
    EXPECT_EQ(r.left > 1920, c.right) << what;
    EXPECT_EQ(r.left < 0, !c.right) << what;
    // The window keeps a width of 100 panel units times the scale, even at a saturated position.
    EXPECT_EQ(r.right - r.left, static_cast<int>(100 * std::stod(c.scale))) << what;
    EXPECT_TRUE(h->Quit().empty()) << what;
    // Wherever the panel ended, the off-screen rule saves the centre.
    EXPECT_EQ(host::PreferenceText(kBarcodePanelPrefs, "Location"), "910,519") << what;
  }
  // A platform that reports a far-off origin: the module's own sums saturate.
  auto h = Start(22, "");
  MakeBarcodePanel();
  // With the origin at INT32_MIN, a panel alone is placed at the centre 910,519. Beside a
  // neighbour, the location saturates at INT32_MAX instead of wrapping.
  gPanelOriginX = INT32_MIN;
  gPanelOriginY = INT32_MIN;
  const PanelLocation alone = GetPanelLocation(gVexaPlugin->barcodePanel, nullptr);
  EXPECT_EQ(alone.x, 910);
  EXPECT_EQ(alone.y, 519);
  const PanelLocation beside = GetPanelLocation(gVexaPlugin->barcodePanel, gVexaPlugin->barcodePanel);
  EXPECT_EQ(beside.x, INT32_MAX);
  EXPECT_EQ(beside.y, INT32_MAX);
  // The origin is restored before Quit so shutdown uses the normal origin.
  gPanelOriginX = host::kPanelOriginX;
  gPanelOriginY = host::kPanelOriginY;
  EXPECT_TRUE(h->Quit().empty());
}

TEST_F(PanelFrameworkTest, ADialogInAPanelFarOffTheScreenKeepsItsGeometry) {
  auto h = Start(22, std::string("set-preference ") + kBarcodePanelPrefs + " Location point 2147483647,2147483647");
  TestPanelCtrlr ctrlr;
  ASSERT_EQ(ctrlr.Open(), 0);
  const size_t from = h->Transcript().size();
  ASSERT_EQ(h->Play("panel barcode geometry"), 0);
  const auto lines = uitest::LinesFrom(*h, from);
  // The listing has eight lines: the header, the flyout, the dialog and its five controls. The
  // dialog size and the separator's rectangle stay the same as on screen.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2], "  dialog 9001 \"\" 280 x 150 px");
  EXPECT_EQ(lines[6], "    1004 separator [7,83 266x2]");
}

TEST_F(PanelFrameworkTest, ASecondPanelGoesRightOfItsAnchorUnlessThatLeavesTheScreen) {
  auto h = Start(22, "");
  MakeBarcodePanel();
  PanelHandle other = nullptr;
  {
    HostString title("VEXA4: EAN13 プリセット");
    // The second panel is made directly through the suite, with a size of 100 x 2, and is
    // destroyed before Quit.
    ASSERT_EQ(sAIPanel->Create(gVexaPlugin->GetPluginRef(), "VEXA4: EAN13 プリセット", title.Get(), 1,
                               PanelSize{100, 2}, 1, nullptr, nullptr, &other),
              0);
  }
  ASSERT_EQ(sAIPanel->SetSize(gVexaPlugin->barcodePanel, PanelSize{250, 300}), 0);
  ASSERT_EQ(sAIPanel->SetSize(other, PanelSize{145, 200}), 0);
  // The other panel goes at the anchor's location plus the anchor's width, 250, while the check
  // shown in the comment stays within 1920. Otherwise it goes left by its own width, 145: for
  // example, 1528 - 145 = 1383.
  struct Case {
    int anchorX;  // screen pixels
    int32_t x;    // the other panel's location
  } cases[] = {
      {40 + 100, 100 + 250},    // room on the right
      {40 + 1527, 1527 + 250},  // 1527 + 250 + 145 - 2 = 1920: still fits
      {40 + 1528, 1528 - 145},  // one pixel more: to the left
  };
  for (const Case& c : cases) {
    ASSERT_EQ(h->Play("move-panel barcode " + std::to_string(c.anchorX) + " 300"), 0);
    const PanelLocation at = GetPanelLocation(gVexaPlugin->barcodePanel, other);
    EXPECT_EQ(at.x, c.x) << c.anchorX;
    // y is the screen 300 less the host's origin.
    EXPECT_EQ(at.y, 300 - host::kPanelOriginY);
  }
  sAIPanel->Destroy(other);
  EXPECT_TRUE(h->Quit().empty());
}

TEST_F(PanelFrameworkTest, TheScaleIsKeptWhenTheHostGivesNoWidth) {
  // With scale 1.5 and a width of 200, measuring gives 1.5. A width of 0 or below, or a failed
  // GetSize, leaves the 1.25 set just before.
  struct Case {
    const char* fault;
    PanelSize size;
    double scaleAfter;
  } cases[] = {
      {"", PanelSize{200, 100}, 1.5},
      {"", PanelSize{0, 100}, 1.25},    // no width: the previous scale stays
      {"", PanelSize{-5, 100}, 1.25},
      {"Panel.GetSize@__QvLT_BCVEXA4_v46_PrefsPrefix__", PanelSize{200, 100}, 1.25},
  };
  for (const Case& c : cases) {
    auto h = Start(22, "set-pixel-scale 1.5");
    MakeBarcodePanel();
    PanelHandle panel = gVexaPlugin->barcodePanel;
    // The negative width is written straight into the host's record of the panel, because it is
    // set through SetSize as 0 first.
    sAIPanel->SetSize(panel, c.size.width >= 0 ? c.size : PanelSize{0, 100});
    if (c.size.width < 0) host::Panels().panels.Items().begin()->second.size.width = c.size.width;
    if (*c.fault) {
      host::FaultSpec spec;
      std::string error;
      ASSERT_TRUE(host::ParseFaultSpec(c.fault, &spec, &error));
      h->host().AddFault(spec);
    }
    // The scale is set after the panel is made, so a kept value shows as 1.25 and not as the
    // start's 1.5.
    gPanelPixelScale = 1.25;
    MeasurePanelScale(panel);
    EXPECT_EQ(gPanelPixelScale, c.scaleAfter) << c.size.width << " " << c.fault;
    EXPECT_TRUE(h->Quit().empty());
  }
}

TEST_F(PanelFrameworkTest, TheDialogSizeInPanelUnitsIsRoundedHalfAwayFromZero) {
  auto h = Start(22, "set-pixel-scale 1.5");
  TestPanelCtrlr ctrlr;
  ASSERT_EQ(ctrlr.Open(), 0);
  // 160 x 80 dialog units are 280 x 150 pixels.
  ctrlr.dialog->ShowWindow(SW_HIDE);
  // 280 / 1.5 = 186.67 rounds to 187 and 150 / 1.5 = 100. Measuring shows the hidden dialog again
  // and sizes the panel to 187 x 1.5 = 280.5 -> 281 pixels.
  const PanelSize size = GetDialogPanelSize(ctrlr.view, ctrlr.panel);
  EXPECT_EQ(size.width, 187);  // 186.67
  EXPECT_EQ(size.height, 100);
  EXPECT_TRUE(ctrlr.dialog->IsWindowVisible());
  const RECT r = uitest::PanelWindowRect("barcode");
  EXPECT_EQ(r.right - r.left, 281);  // the panel sized to fit: 187 x 1.5
}

TEST_F(PanelFrameworkTest, FlyoutPresetsStandBetweenTheSeparators) {
  auto h = Start(22, "");
  TestPanelCtrlr ctrlr;
  ASSERT_EQ(ctrlr.Open(), 0);
  // Each name goes into its own zero-filled row of 1531 bytes, the layout FillFlyoutPresets reads.
  auto names = [](std::vector<std::string> list) {
    std::vector<char> block(list.size() * 1531, '\0');
    for (size_t i = 0; i < list.size(); ++i) std::memcpy(&block[i * 1531], list[i].data(), list[i].size());
    return block;
  };
  auto flyoutLine = [&] {
    const size_t from = h->Transcript().size();
    EXPECT_EQ(h->Play("panel barcode"), 0);
    return uitest::LinesFrom(*h, from).at(1);
  };
  const auto four = names({"Preset #1", "白黒", "A", "B"});
  ctrlr.FillFlyoutPresets(four.data(), 4);
  // Presets get ids from 7 in order and stand between separators 4 and 5. A second fill replaces
  // the first.
  EXPECT_EQ(flyoutLine(),
            "  flyout: 1 \"初期設定\", 2 -, 3 \"プリセット定義パネルを表示\", 4 -, 7 \"Preset #1\", 8 \"白黒\", 9 \"A\", "
            "10 \"B\", 5 -, 6 \"このプラグインについて...\"");
  const auto two = names({"X", "Y"});
  ctrlr.FillFlyoutPresets(two.data(), 2);
  EXPECT_EQ(flyoutLine(), "  flyout: 1 \"初期設定\", 2 -, 3 \"プリセット定義パネルを表示\", 4 -, 7 \"X\", 8 \"Y\", 5 -, 6 "
                          "\"このプラグインについて...\"");
  // A row that fills its 1531 bytes is cut at a whole character.
  std::vector<char> full(1531, '\0');
  std::string expected = "a";
  full[0] = 'a';
  // The row holds 'a' and then 510 three-byte characters, 1531 bytes with no terminator. The
  // expected text keeps 509 of them, so the row is read to less than its full size and cut back to
  // a whole character.
  for (size_t i = 1; i < full.size(); i += 3) std::memcpy(&full[i], "あ", std::min<size_t>(3, full.size() - i));
  for (int i = 0; i < 509; ++i) expected += "あ";
  ctrlr.FillFlyoutPresets(full.data(), 1);
  EXPECT_NE(flyoutLine().find("7 \"" + expected + "\", 5 -"), std::string::npos);
  const auto bad = names({"a\xFF" "b"});
  // Text that is not valid UTF-8 throws.
  EXPECT_THROW(ctrlr.FillFlyoutPresets(bad.data(), 1), ai::Error);
  // An empty list removes every preset and leaves only the fixed items.
  ctrlr.FillFlyoutPresets(nullptr, 0);
  EXPECT_EQ(flyoutLine(), "  flyout: 1 \"初期設定\", 2 -, 3 \"プリセット定義パネルを表示\", 4 -, 5 -, 6 "
                          "\"このプラグインについて...\"");
}

TEST_F(PanelFrameworkTest, TheHookExistsWhileReferencesDo) {
  auto h = Start(22, "");
  struct Step {
    bool acquire;
    int32_t count;
    int hooks;
  } steps[] = {
      {true, 1, 1}, {true, 2, 1}, {true, 3, 1}, {false, 2, 1}, {false, 1, 1}, {false, 0, 0}, {false, 0, 0},
  };
  // Acquiring clears gModalDialogActive and returns the new count. The hook is installed on the
  // first reference and removed when the count reaches 0. A release at 0 keeps the count at 0.
  for (const Step& s : steps) {
    if (s.acquire) {
      gModalDialogActive = 1;
      EXPECT_EQ(AcquireKeyboardHook(), s.count);
      EXPECT_EQ(gModalDialogActive, 0);
    } else {
      ReleaseKeyboardHook();
    }
    EXPECT_EQ(gKeyboardHookCount, s.count);
    EXPECT_EQ(VexaWin_HookCount(), s.hooks);
  }
  EXPECT_TRUE(h->Quit().empty());
}

// Opening a panel dialog takes one hook reference, and destroying its controller gives it back.
TEST_F(PanelFrameworkTest, APanelDialogHoldsTheHookAndShutdownRemovesAnyLeft) {
  auto h = Start(22, "");
  {
    TestPanelCtrlr ctrlr;
    EXPECT_EQ(VexaWin_HookCount(), 0);
    ASSERT_EQ(ctrlr.Open(), 0);
    EXPECT_EQ(VexaWin_HookCount(), 1);
  }
  EXPECT_EQ(VexaWin_HookCount(), 0);
  // A panel whose owner never gives its reference back.
  TestPanelCtrlr forgetful;
  ASSERT_EQ(forgetful.Open(), 0);
  // This extra reference is never released, but Quit still removes the hook and clears
  // gKeyboardHook.
  AcquireKeyboardHook();
  EXPECT_TRUE(h->Quit().empty());  // no hook, panel, flyout or dialog left
  EXPECT_EQ(VexaWin_HookCount(), 0);
  EXPECT_EQ(gKeyboardHook, nullptr);
}

TEST_F(PanelFrameworkTest, AFailedPanelLeavesNoFlyoutBehind) {
  struct Case {
    const char* fault;
  } cases[] = {{"Panel.Create:1"}, {"PanelFlyoutMenu.AppendItem:2"}, {"PanelFlyoutMenu.AppendSeparator:3"}};
  for (const Case& c : cases) {
    host::Options options;
    host::FaultSpec spec;
    std::string error;
    ASSERT_TRUE(host::ParseFaultSpec(c.fault, &spec, &error));
    options.faults.push_back(spec);
    ModuleHost h(options);
    ASSERT_EQ(h.Play("start"), 0);
    // On any of these failures the call returns the injected error and leaves both out-pointers
    // null, so nothing half-made is left.
    EXPECT_EQ(CreatePanelWithFlyout(&gVexaPlugin->barcodePanel, &gVexaPlugin->barcodePanelFlyout, 0,
                                    kBarcodePanelPrefs),
              kInjectedErr)
        << c.fault;
    EXPECT_EQ(gVexaPlugin->barcodePanelFlyout, nullptr);
    EXPECT_EQ(gVexaPlugin->barcodePanel, nullptr);
    EXPECT_TRUE(h.Quit().empty()) << c.fault;
  }
}

// Shutdown writes both answers back to 0, even though they were 1 at the start.
TEST_F(PanelFrameworkTest, ShutdownForgetsTheDontShowAgainAnswers) {
  auto h = Start(22,
                 "set-preference DontShowWarningAgain _QvLT_BCVEXA4_PixelPerfectStatusWarning_ boolean 1\n"
                 "set-preference DontShowWarningAgain _QvLT_BCVEXA4_BeforeBatchProcessWarning_ boolean 1");
  EXPECT_TRUE(h->Quit().empty());
  EXPECT_EQ(host::PreferenceText("DontShowWarningAgain", "_QvLT_BCVEXA4_PixelPerfectStatusWarning_"), "0");
  EXPECT_EQ(host::PreferenceText("DontShowWarningAgain", "_QvLT_BCVEXA4_BeforeBatchProcessWarning_"), "0");
}

}  // namespace
