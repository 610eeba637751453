// The roads through the panel: live editing rebuilds the tracked barcode in
// place, "再生" without live, the panel following the selection, and presets
// through the controller and its flyout.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "EanUpcRecords.h"
#include "PanelFixture.h"
#include "Panels.h"
#include "core/BarcodeKinds.h"
#include "presets/PresetPanelCtrlr.h"
#include "presets/PresetStore.h"
#include "presets/PresetViewController.h"
#include "vexawin_control.h"

namespace paneltest {
namespace {

// Turns the barcode by 30 degrees about its origin and moves it, as a person
// might after making it.
void RotateAndMove(host::Art* group) {
  const double r = 30 * std::acos(-1.0) / 180, c = std::cos(r), s = std::sin(r);
  const RealMatrix m{c, s, -s, c, 400 - (c * 400 - s * 680) + 50, 680 - (s * 400 + c * 680) - 30};
  host::TransformArtTree(group, m);
}

void ExpectSamePlacement(const dispatchtest::Placement& a, const dispatchtest::Placement& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.degrees, b.degrees, 1e-9);
}

using Live = PanelTest;

TEST_F(Live, AnEditRebuildsTheTrackedBarcodeInPlace) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\nset 1020 490123456789\nset 1025 12\nclick 1179"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  RotateAndMove(Groups()[0]);
  const dispatchtest::Placement before = dispatchtest::PlacementOf(LocOf(Groups()[0]));
  ASSERT_NEAR(before.degrees, 30, 1e-9);

  ASSERT_EQ(Play("set 1181 30"), 0);
  const auto groups = Groups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(Tag(groups[0], "G"), "30.000000");
  ExpectSamePlacement(dispatchtest::PlacementOf(LocOf(groups[0])), before);
  EXPECT_EQ(Text(kCreate), "再生");
}

TEST_F(Live, WithoutLiveNothingChangesUntilRegeneratePressed) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\nset 1020 490123456789\nclick 1179\ncheck 1178 off"), 0);
  RotateAndMove(Groups()[0]);
  const dispatchtest::Placement before = dispatchtest::PlacementOf(LocOf(Groups()[0]));
  const uintptr_t id = Groups()[0]->id;

  ASSERT_EQ(Play("set 1181 30\nset 1025 12345"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Groups()[0]->id, id);
  EXPECT_EQ(Tag(Groups()[0], "G"), "22.850000");
  EXPECT_EQ(Text(kCreate), "再生");

  ASSERT_EQ(Play("click 1179"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups()[0], "G"), "30.000000");
  EXPECT_EQ(Tag(Groups()[0], "c"), "12345");
  ExpectSamePlacement(dispatchtest::PlacementOf(LocOf(Groups()[0])), before);

  // Without live, selecting the barcode again makes the button "再生" but
  // leaves the panel's values alone.
  ASSERT_EQ(Play("deselect"), 0);
  EXPECT_EQ(Text(kCreate), "作成");
  ASSERT_EQ(Play("set 1181 10\nselect-barcode 1"), 0);
  EXPECT_EQ(Text(kCreate), "再生");
  EXPECT_EQ(Text(kBarHeight), "10");
}

TEST_F(Live, InvalidDataBuildsNothingAndKeepsTheButton) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\ncheck 1178 off\nset 1020 49012345\nexpect-no-alert"), 0);
  // The button is disabled for invalid data; a build asked for all the same
  // makes nothing, says nothing and leaves nothing to track.
  EXPECT_FALSE(Enabled(kCreate));
  EXPECT_EQ(Ctrlr()->Generate(1), 0);
  EXPECT_TRUE(Groups().empty());
  EXPECT_EQ(Ctrlr()->regenerateMode, 0);
  EXPECT_EQ(Text(kCreate), "作成");
  ASSERT_EQ(Play("expect-no-alert\nset 1020 490123456789\nclick 1179"), 0);
  EXPECT_EQ(Groups().size(), 1u);
}

TEST_F(Live, OnlyTheKindsOwnBarcodeIsRebuilt) {
  ASSERT_EQ(Play(Choose(kJAN8) + "\nclick 1179\n" + Choose(kJAN13) + "\nselect-barcode 1\nset 1181 40"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups()[0], "QLT_kwdrp_JAN8__"), "VEXA4");
  EXPECT_EQ(Tag(Groups()[0], "G"), "18.230000");
  EXPECT_EQ(Text(kCreate), "作成");
}

TEST_F(Live, ASkippedSelectionChangeIsOnlyOne) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\nclick 1179"), 0);
  gVexaGlobals->skipNextSelectionSync = 1;
  ASSERT_EQ(Play("deselect"), 0);
  EXPECT_EQ(Text(kCreate), "再生");
  EXPECT_EQ(gVexaGlobals->skipNextSelectionSync, 0);
  ASSERT_EQ(Play("select-barcode 1\ndeselect"), 0);
  EXPECT_EQ(Text(kCreate), "作成");
}

// The edits that show the record, by id.
std::map<int, std::string> PanelValues() {
  std::map<int, std::string> values;
  for (int id : {1020, 1022, 1025, 1176, 1035, 1036, 1181, 1046, 1049, 1184, 1187, 1189, 1192, 1194, 1065, 1197,
                 1074, 1079, 1082, 1085, 1088})
    values[id] = PanelTest::Text(id);
  return values;
}

using Reselect = PanelTest;

TEST_F(Reselect, ThePanelShowsWhatTheBarcodeWasBuiltWith) {
  ASSERT_EQ(Play(Choose(kJAN13) +
                 "\nset 1020 490123456789\nset 1025 12345\nset 1176 150\nset 1181 30\nset 1197 -20\nclick 1179"),
            0);
  const std::map<int, std::string> built = PanelValues();
  const std::string builtRecord = vexatest::DescribeRecord(Record());
  EXPECT_EQ(built.at(kBarHeight), "30");
  EXPECT_EQ(built.at(kScale), "150");

  ASSERT_EQ(Play("deselect\nset 1181 10\nset 1020 4912345678904\nset 1176 100"), 0);
  EXPECT_EQ(Text(kCreate), "作成");
  EXPECT_EQ(Tag(Groups()[0], "D"), "1.500000");  // nothing was rebuilt meanwhile
  ASSERT_EQ(Play("select-barcode 1"), 0);
  EXPECT_EQ(PanelValues(), built);
  EXPECT_EQ(vexatest::DescribeRecord(Record()), builtRecord);
  EXPECT_EQ(Text(kCreate), "再生");

  // Another kind's panel does not take it; "選択バーコードのパネル" opens its own.
  ASSERT_EQ(Play("deselect\n" + Choose(kJAN8) + "\nselect-barcode 1"), 0);
  EXPECT_EQ(Ctrlr()->barcodeType, 1);
  EXPECT_EQ(Text(kCreate), "作成");
  ASSERT_EQ(Play(std::string("menu \"") + kBarcodeMenu + "\" \"選択バーコードのパネル\""), 0);
  EXPECT_EQ(Ctrlr()->barcodeType, 0);
  EXPECT_EQ(host::FindPanel("barcode")->title, std::string("VEXA4: ") + kJAN13);
  EXPECT_EQ(PanelValues(), built);
  EXPECT_EQ(Text(kCreate), "再生");
}

TEST_F(Reselect, ThePanelOfTheSelectionNeedsExactlyOneBarcode) {
  const std::string alert = "expect-alert バーコードVEXAで作成したバーコードをひとつ選択してください。";
  const std::string menu = std::string("menu \"") + kBarcodeMenu + "\" \"選択バーコードのパネル\"";
  ASSERT_EQ(Play(menu + "\n" + alert), 0);
  EXPECT_EQ(gVexaPlugin->barcodeCtrlr, nullptr);
  ASSERT_EQ(Play(Choose(kJAN8) + "\nclick 1179\ndeselect\nset 1020 4901234\nclick 1179\nselect-all\n" + menu + "\n" + alert),
            0);
  EXPECT_EQ(Groups().size(), 2u);
  EXPECT_EQ(Ctrlr()->barcodeType, 1);
}

// --- presets through the controller

std::string PresetFileOfKind(int type) { return kBarcodeIdentities[type].presetFile; }

// A preset of the file read into a fresh record.
Params_EANUPC Preset(int type, int16_t index) {
  Params_EANUPC r{};
  std::strcpy(r.presetFileName, PresetFileOfKind(type).c_str());
  EXPECT_EQ(LoadPreset(&r, index), 0);
  return r;
}

using PresetsThroughTheController = PanelTest;

TEST_F(PresetsThroughTheController, LastSettingGoesWithTheControllerAndComesBackWithIt) {
  ASSERT_EQ(Play(Choose(kJAN13) + "\nset 1181 30\nset 1020 4901234567894\n" + Choose(kJAN8)), 0);
  EXPECT_DOUBLE_EQ(Preset(0, -1).barHeight, 30);
  EXPECT_EQ(vexatest::LengthPrefixedText(Preset(0, -1).data), "4901234567894");
  ASSERT_EQ(Play(Choose(kJAN13)), 0);
  EXPECT_EQ(Text(kBarHeight), "30");
  EXPECT_EQ(Text(kData), "4901234567894");
}

TEST_F(PresetsThroughTheController, TheFlyoutLoadsDefaultSettingAndUserPresets) {
  // Two user presets in the JAN-13 file.
  ASSERT_EQ(Play(Choose(kJAN13)), 0);
  Params_EANUPC tall = Record(), low = Record();
  std::strcpy(tall.presetName, "Tall");
  tall.barHeight = 40;
  std::strcpy(low.presetName, "Low");
  low.barHeight = 15;
  vexatest::SetLengthPrefixed(low.addOnData, "12");
  ASSERT_EQ(AppendPreset(&tall), 0);
  ASSERT_EQ(AppendPreset(&low), 0);

  // The flyout lists them once the controller attaches again.
  ASSERT_EQ(Play(Choose(kJAN8) + "\n" + Choose(kJAN13) + "\nset 1020 490123456789\nclick 1179"), 0);
  const host::Flyout* f = host::Panels().flyouts.Find(host::FindPanel("barcode")->flyout);
  ASSERT_NE(f, nullptr);
  std::vector<std::pair<uint32_t, std::string>> presets;
  for (const host::FlyoutItem& item : f->items)
    if (item.id >= 7) presets.emplace_back(item.id, item.text);
  EXPECT_EQ(presets, (std::vector<std::pair<uint32_t, std::string>>{{7, "Tall"}, {8, "Low"}}));

  // Each load refreshes the panel and rebuilds the tracked barcode.
  ASSERT_EQ(Play("flyout barcode Low"), 0);
  EXPECT_EQ(Text(kBarHeight), "15");
  EXPECT_EQ(Text(kAddOn), "12");
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups()[0], "G"), "15.000000");
  ASSERT_EQ(Play("flyout barcode Tall"), 0);
  EXPECT_EQ(Text(kBarHeight), "40");
  EXPECT_EQ(Tag(Groups()[0], "G"), "40.000000");
  ASSERT_EQ(Play("flyout barcode 初期設定"), 0);
  EXPECT_EQ(Text(kBarHeight), "22.85");
  EXPECT_EQ(Text(kData), "491234567890");
  EXPECT_EQ(Tag(Groups()[0], "G"), "22.850000");
  EXPECT_EQ(Groups().size(), 1u);
}

// The user presets the barcode panel's flyout lists.
std::vector<std::string> FlyoutPresets() {
  std::vector<std::string> names;
  if (const host::Flyout* f = host::Panels().flyouts.Find(host::FindPanel("barcode")->flyout))
    for (const host::FlyoutItem& item : f->items)
      if (item.id >= 7) names.push_back(item.text);
  return names;
}

TEST_F(PresetsThroughTheController, AListingThatFailsWhileThePresetPanelExistsIsToldOnce) {
  Params_EANUPC tall = Preset(1, -1);
  std::strcpy(tall.presetName, "Tall");
  ASSERT_EQ(AppendPreset(&tall), 0);
  // The preset panel has been shown once: attaching fills its list too.
  ASSERT_EQ(Play(Choose(kJAN13) + "\nflyout barcode プリセット定義パネルを表示"), 0);
  ASSERT_NE(gVexaPlugin->presetPanelCtrlr->view, nullptr);

  // Every listing fails while two faults are armed; the switch lists once.
  for (int i = 0; i < 2; ++i) h->host().AddFault({"Blocks.AllocateBlock", 0, "presetNameBuff", FourCC("MEMF")});
  const size_t from = h->host().CallLog().size();
  ASSERT_EQ(Play(Choose(kJAN8) + "\nexpect-alert \"Preset File Error!\"\nexpect-no-alert"), 0);
  const auto& log = h->host().CallLog();
  EXPECT_EQ(std::count(log.begin() + static_cast<long>(from), log.end(), "Blocks.AllocateBlock presetNameBuff"), 1);
  EXPECT_TRUE(FlyoutPresets().empty());
  EXPECT_EQ(gVexaPlugin->presetPanelCtrlr->view->ActiveList()->GetCount(), 0);
  // The second fault meets the next listing, the preset panel's own.
  ASSERT_EQ(Play("flyout barcode プリセット定義パネルを表示\nexpect-alert \"Preset File Error!\"\nexpect-no-alert"), 0);

  // Once the file can be listed, flyout and list show the kind's presets.
  ASSERT_EQ(Play(Choose(kJAN13) + "\n" + Choose(kJAN8) + "\nexpect-no-alert"), 0);
  EXPECT_EQ(FlyoutPresets(), std::vector<std::string>{"Tall"});
  EXPECT_EQ(gVexaPlugin->presetPanelCtrlr->view->ActiveList()->GetCount(), 1);
}

TEST_F(PresetsThroughTheController, APresetNameThatIsNotUtf8ShowsMendedInTheFlyout) {
  // A hand-edited file: a user preset whose name is no UTF-8.
  std::string local;
  ASSERT_TRUE(VexaWin_ToLocalPath(std::string(gVexaGlobals->presetFolderPath) + PresetFileOfKind(0), local));
  std::ofstream(local, std::ios::binary | std::ios::app) << "$\tb\xFF\xC3" "d\r\nG\t30\r\n";
  ASSERT_EQ(Play(Choose(kJAN13) + "\nexpect-no-alert"), 0);
  ASSERT_NE(gVexaPlugin->barcodeCtrlr, nullptr);
  EXPECT_EQ(FlyoutPresets(), std::vector<std::string>{"b\uFFFD\uFFFDd"});
  ASSERT_EQ(Play("flyout barcode \"b\uFFFD\uFFFDd\""), 0);
  EXPECT_EQ(Text(kBarHeight), "30");
}

TEST(PresetPanelRoad, PresetOneSurvivesARestartAndRestoresTheRecord) {
  vexatest::TempDir profile;
  host::Options o;
  o.profileDir = profile.path();
  vexatest::ModuleHost h(o);
  ASSERT_EQ(h.Play("new-document\n" + Choose(kJAN13) +
                   "\nset 1181 30\nset 1025 12345\nflyout barcode プリセット定義パネルを表示\nanswer-prompt ok\n"
                   "click preset:1112\nexpect-prompt 現在の設定を次の名前で保存します。 \"Preset #1\"\n"
                   "set barcode:1181 10\nset barcode:1025 \"\"\nrestart\nnew-document\n" +
                   Choose(kJAN13) + "\nflyout barcode プリセット定義パネルを表示"),
            0);
  EXPECT_EQ(PanelTest::Text(kBarHeight), "10");
  ASSERT_EQ(h.Play("double-click preset:1114 \"Preset #1\""), 0);
  EXPECT_EQ(PanelTest::Text(kBarHeight), "30");
  EXPECT_EQ(PanelTest::Text(kAddOn), "12345");
  EXPECT_DOUBLE_EQ(static_cast<EANUPCCtrlr*>(gVexaPlugin->barcodeCtrlr)->record->barHeight, 30);
  EXPECT_EQ(h.Quit(), std::vector<std::string>{});
  EXPECT_FALSE(h.host().Failed()) << (h.host().Failures().empty() ? "" : h.host().Failures().front());
}

}  // namespace
}  // namespace paneltest
