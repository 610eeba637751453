// The barcode menu order: stored text, most-recently-used moves, the toggle
// and its questions, persistence between runs; every item enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "Menus.h"
#include "core/BarcodeKinds.h"
#include "core/VexaGlobals.h"
#include "plugin/Menus.h"

namespace {
using vexatest::ModuleHost;

const char kBarcode[] = "バーコードVEXA4";

std::string OrderText(std::vector<int> order) {
  std::string s;
  for (size_t i = 0; i < order.size(); ++i) {
    char b[8];
    std::snprintf(b, sizeof b, i ? ",%02d" : "%02d", order[i]);
    s += b;
  }
  return s;
}

std::vector<int> Identity() {
  std::vector<int> v;
  for (int i = 0; i < 25; ++i) v.push_back(i);
  return v;
}

// The kind names in the order the host shows them.
std::vector<std::string> KindItems() {
  std::vector<std::string> all = host::SubmenuTexts(kBarcode);
  // "選択バーコードのパネル", "-", 25 kinds, "-", toggle
  return std::vector<std::string>(all.begin() + 2, all.begin() + 27);
}

TEST(MenuOrderText, AcceptsOnlyPermutationsOf25) {
  std::vector<int> reversed;
  for (int i = 24; i >= 0; --i) reversed.push_back(i);
  std::vector<int> sum299 = Identity();
  sum299[1] = 0;
  std::vector<int> sum300NotPermutation = Identity();
  sum300NotPermutation[0] = 1;
  sum300NotPermutation[1] = 0;  // still a permutation: accepted
  const struct {
    std::string text;
    bool accepted;
  } cases[] = {
      {OrderText(Identity()), true},
      {OrderText(reversed), true},
      {OrderText(sum299), false},
      {OrderText(sum300NotPermutation), true},
      {"30,-5,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24", false},
      {"02,02,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,19", false},
      {OrderText(Identity()) + ",25", false},
      {OrderText(Identity()) + ",", false},
      {"00,01", false},
      {"", false},
      {"garbage", false},
  };
  for (auto& c : cases) {
    int16_t order[25];
    EXPECT_EQ(ParseMenuOrder(c.text.c_str(), order), c.accepted) << c.text;
  }
}

TEST(MenuOrder, StoredOrderIsShownAndABadOneFallsBackToTheDefault) {
  std::vector<int> reversed;
  for (int i = 24; i >= 0; --i) reversed.push_back(i);
  std::vector<int> sum299 = Identity();
  sum299[1] = 0;
  const struct {
    std::string stored;
    const char* first;
  } cases[] = {
      {OrderText(reversed), "Data Matrix (ECC 200)"},
      {OrderText(sum299), "JAN13 (EAN13), アドオン"},
      {"not an order at all", "JAN13 (EAN13), アドオン"},
  };
  for (auto& c : cases) {
    ModuleHost h;
    ASSERT_EQ(h.Play("set-preference BarcodeVEXA4_GenPrefs_QLT MenuOrderFixed boolean 1\n"
                     "set-preference BarcodeVEXA4_GenPrefs_QLT MenuOrder string \"" + c.stored + "\"\nstart"),
              0);
    EXPECT_EQ(KindItems().front(), c.first) << c.stored;
    // Every kind is still reachable exactly once.
    std::vector<std::string> items = KindItems();
    std::sort(items.begin(), items.end());
    EXPECT_EQ(std::unique(items.begin(), items.end()), items.end());
    EXPECT_TRUE(h.Quit().empty());
  }
}

TEST(MenuOrder, MostRecentlyUsedMovesTheChosenKindToTheTop) {
  ModuleHost h;
  ASSERT_EQ(h.Play("start"), 0);  // no stored order: most-recently-used, default order
  const std::vector<std::string> before = KindItems();
  // UPC-E, fourth in the default order, goes to the top.
  ASSERT_EQ(h.Play(std::string("menu \"") + kBarcode + "\" \"" + before[3] + "\""), 0);
  std::vector<std::string> after = KindItems();
  EXPECT_EQ(after[0], before[3]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i + 1], before[i]);
  for (int i = 4; i < 25; ++i) EXPECT_EQ(after[i], before[i]);
  // The top item again: nothing moves.
  ASSERT_EQ(h.Play(std::string("menu \"") + kBarcode + "\" \"" + after[0] + "\""), 0);
  EXPECT_EQ(KindItems(), after);
  // The order held by the block still names every item's kind.
  for (int t = 0; t < 25; ++t) EXPECT_EQ(KindItems()[gVexaGlobals->menuOrder[t]], BarcodeTypeName(t));
  EXPECT_TRUE(h.Quit().empty());
}

TEST(MenuOrder, FixedOrderNeverMovesAndTypesettingItemsNeverMove) {
  ModuleHost h;
  ASSERT_EQ(h.Play("set-preference BarcodeVEXA4_GenPrefs_QLT MenuOrderFixed boolean 1\nstart"), 0);
  const std::vector<std::string> before = KindItems();
  const std::vector<std::string> kumihanBefore = host::SubmenuTexts("組版VEXA4");
  ASSERT_EQ(h.Play(std::string("menu \"") + kBarcode + "\" \"" + before[2] + "\"\n"
                   "menu \"組版VEXA4\" \"レコードちらし取り込み\"\nmenu \"組版VEXA4\" \"テキスト自動調整\""),
            0);
  EXPECT_EQ(KindItems(), before);
  EXPECT_EQ(host::SubmenuTexts("組版VEXA4"), kumihanBefore);
  EXPECT_EQ(gVexaGlobals->currentBarcodeType, 2);
  EXPECT_EQ(gVexaGlobals->currentKumihanType, 2);  // chosen, and still in its place
  EXPECT_TRUE(h.Quit().empty());
}

// Every kind and mode can be chosen: each item is enabled from the start,
// after a menu update and after a kind went to the top, and unchecked until
// it is chosen.
TEST(MenuItems, EveryItemIsEnabledAndUncheckedUntilChosen) {
  ModuleHost h;
  ASSERT_EQ(h.Play("start"), 0);
  std::vector<std::pair<std::string, std::string>> items;
  for (int t = 0; t < kBarcodeTypeCount; ++t) items.emplace_back(kBarcode, BarcodeTypeName(t));
  for (const char* item : {"選択バーコードのパネル", "固定順メニューにする..."}) items.emplace_back(kBarcode, item);
  for (const char* item : {"連番オブジェクト配列", "レコード順次取り込み配列", "レコードちらし取り込み",
                           "レコード逐一取り込み", "テキスト自動調整"})
    items.emplace_back("組版VEXA4", item);
  const char* const passes[] = {"at the start", "after an update", "after a kind went to the top"};
  for (const char* pass : passes) {
    for (const auto& item : items) {
      SCOPED_TRACE(item.second + " " + pass);
      const host::MenuItemState state = host::FindMenuItem(item.first, item.second);
      ASSERT_TRUE(state.found);
      EXPECT_TRUE(state.enabled);
      EXPECT_FALSE(state.checked);
    }
    UpdateMenuChecks();
    // The last kind to the top, its panel then closed: nothing is checked.
    if (pass == passes[1]) {
      ASSERT_EQ(h.Play(std::string("new-document\nmenu \"") + kBarcode + "\" \"" + BarcodeTypeName(24) +
                       "\"\nclose-panel barcode\nmenus"),
                0);
    }
  }
  EXPECT_EQ(KindItems().front(), BarcodeTypeName(24));
  EXPECT_TRUE(h.Quit().empty());
}

TEST(MenuOrder, TheToggleAsksAndActsOnTheAnswer) {
  const char kToFixedQuestion[] =
      "バーコード種のメニュー項目の順序を固定します。現在の順序を維持しますか？〈いいえ〉を選ぶと初期化されます。";
  const char kToRecentQuestion[] =
      "バーコード種のメニュー項目を最近使用順にします。項目は選択されるたびに最上位置へ送られます。";
  struct Case {
    const char* answer;
    bool fixedAfter;
    bool defaultOrderAfter;
  };
  // From most-recently-used order, with one kind moved to the top first.
  for (Case c : {Case{"yes", true, false}, Case{"no", true, true}, Case{"cancel", false, false}}) {
    ModuleHost h;
    ASSERT_EQ(h.Play(std::string("new-document\nmenu \"") + kBarcode + "\" \"UPC E, アドオン\"\nanswer " + c.answer +
                     "\nmenu \"" + kBarcode + "\" \"固定順メニューにする...\"\nexpect-alert \"" + kToFixedQuestion +
                     "\""),
              0)
        << c.answer;
    EXPECT_EQ(gVexaGlobals->menuOrderFixed, c.fixedAfter ? 1 : 0) << c.answer;
    EXPECT_EQ(KindItems().front(), c.defaultOrderAfter ? "JAN13 (EAN13), アドオン" : "UPC E, アドオン") << c.answer;
    EXPECT_EQ(host::FindMenuItem(kBarcode, c.fixedAfter ? "最近使用順メニューにする..." : "固定順メニューにする...").found,
              true);
    EXPECT_TRUE(h.Quit().empty());
  }
  // From fixed order: OK moves the current kind to the top at once.
  for (const char* answer : {"ok", "cancel"}) {
    ModuleHost h;
    ASSERT_EQ(h.Play(std::string("set-preference BarcodeVEXA4_GenPrefs_QLT MenuOrderFixed boolean 1\nnew-document\n"
                                 "menu \"") + kBarcode + "\" \"JAN8 (EAN8), アドオン\"\nanswer " + answer + "\nmenu \"" + kBarcode +
                     "\" \"最近使用順メニューにする...\"\nexpect-alert \"" + kToRecentQuestion + "\""),
              0);
    const bool ok = std::string(answer) == "ok";
    EXPECT_EQ(gVexaGlobals->menuOrderFixed, ok ? 0 : 1);
    EXPECT_EQ(KindItems().front(), ok ? "JAN8 (EAN8), アドオン" : "JAN13 (EAN13), アドオン");
    EXPECT_TRUE(h.Quit().empty());
  }
}

TEST(MenuOrder, SurvivesARestartWithTheSameProfile) {
  vexatest::TempDir profile;
  host::Options o;
  o.profileDir = profile.path();
  {
    ModuleHost h(o);
    ASSERT_EQ(h.Play(std::string("menu \"") + kBarcode + "\" \"UPC A, アドオン\"\nmenu \"" + kBarcode +
                     "\" \"UPC E, アドオン\"\nquit"),
              0);
  }
  ModuleHost h(o);
  ASSERT_EQ(h.Play("start"), 0);
  std::vector<std::string> items = KindItems();
  EXPECT_EQ(items[0], "UPC E, アドオン");
  EXPECT_EQ(items[1], "UPC A, アドオン");
  EXPECT_EQ(items[2], "JAN13 (EAN13), アドオン");
  EXPECT_TRUE(h.Quit().empty());
}

TEST(MenuOrder, AFailedMoveLeavesTextsMatchingTheOrder) {
  host::Options o;
  o.faults.push_back({"Menu.SetItemText", 3, "", FourCC("FAIL")});
  ModuleHost h(o);
  ASSERT_EQ(h.Play(std::string("menu \"") + kBarcode + "\" \"UPC E, アドオン\""), 0);
  EXPECT_TRUE(h.TranscriptHas("injected failure: Menu.SetItemText"));
  for (int t = 0; t < 25; ++t) EXPECT_EQ(KindItems()[gVexaGlobals->menuOrder[t]], BarcodeTypeName(t)) << t;
  EXPECT_EQ(KindItems().front(), "JAN13 (EAN13), アドオン");
  EXPECT_TRUE(h.Quit().empty());
}

TEST(MenuOrder, AFailedResetKeepsTheOldOrderWhole) {
  // The first move costs three text changes; the reset fails at its third.
  host::Options o;
  o.faults.push_back({"Menu.SetItemText", 6, "", FourCC("FAIL")});
  ModuleHost h(o);
  ASSERT_EQ(h.Play(std::string("new-document\nmenu \"") + kBarcode + "\" \"UPC E, アドオン\"\nanswer no\nmenu \"" +
                   kBarcode + "\" \"固定順メニューにする...\""),
            0);
  EXPECT_TRUE(h.TranscriptHas("injected failure: Menu.SetItemText"));
  std::vector<int> positions(gVexaGlobals->menuOrder, gVexaGlobals->menuOrder + 25);
  std::sort(positions.begin(), positions.end());
  EXPECT_EQ(positions, Identity());
  EXPECT_EQ(gVexaGlobals->menuOrderFixed, 0);  // the toggle did not happen
  EXPECT_EQ(KindItems().front(), "UPC E, アドオン");
  for (int t = 0; t < 25; ++t) EXPECT_EQ(KindItems()[gVexaGlobals->menuOrder[t]], BarcodeTypeName(t)) << t;
  // Later moves still work on a whole order.
  ASSERT_EQ(h.Play(std::string("menu \"") + kBarcode + "\" \"UPC A, アドオン\""), 0);
  EXPECT_EQ(KindItems().front(), "UPC A, アドオン");
  for (int t = 0; t < 25; ++t) EXPECT_EQ(KindItems()[gVexaGlobals->menuOrder[t]], BarcodeTypeName(t)) << t;
  EXPECT_TRUE(h.Quit().empty());
}

TEST(MenuChecks, NothingIsCheckedWhileNoPanelIsShown) {
  ModuleHost h;
  ASSERT_EQ(h.Play(std::string("menu \"") + kBarcode + "\" \"UPC E, アドオン\"\nexpect-menu \"" + kBarcode +
                   "\" \"UPC E, アドオン\" unchecked enabled 3"),
            0);
  EXPECT_TRUE(h.Quit().empty());
}

}  // namespace
