/*
 * Builds the host menus for the barcode kinds and typesetting modes and routes their commands to
 * the plug-in's controllers. The barcode items are listed either in a fixed order or in
 * most-recently-used order: menuOrder maps each BarcodeType to its menu position, barcodeMenuItems
 * is indexed by position, and both the order and the mode are kept in the host preferences. A
 * change of order rewrites the item texts first and updates menuOrder only once every text was
 * set, so a host failure can be rolled back. UpdateMenuChecks marks the items whose panels are
 * shown.
 */
#include "plugin/Menus.h"

#include <cstdio>
#include <cstring>

#include "core/BarcodeKinds.h"
#include "core/PanelFramework.h"
#include "core/TextHelpers.h"
#include "plugin/ControllerSwitching.h"
#include "plugin/VEXA4Plugin.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/TextAdjustPanelCtrlr.h"

// Index 1 - menuOrderFixed is shown, so the toggle item always offers the mode that is not in use.
const char* const MenuOrderToggleTexts[2] = {"最近使用順メニューにする...", "固定順メニューにする..."};

namespace {

const char kTopGroup[] = "TorviSoftwareDev_Plugins_Gr_Name";
const char kBarcodeGroup[] = "VEXA4_Barcode_Gr";
const char kKumihanGroup[] = "VEXA4_Kumihan_Gr";
const char kPrefsSection[] = "BarcodeVEXA4_GenPrefs_QLT";
// The identity order, used when the preference holds no string.
const char kDefaultOrderText[] = "00,01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24";

ResultCode AddItem(SPPluginRef pluginRef, const char* name, const char* group, const char* text, int32_t option,
                   MenuItemHandle* item) {
  HostString t(text);
  MenuItemHandle dummy = nullptr;
  // The host call always gets a handle to fill; callers that need none pass null and the local
  // dummy takes it.
  return sAIMenu->AddMenuItem(pluginRef, name, group, t.Get(), option, item ? item : &dummy);
}

ResultCode SetText(MenuItemHandle item, const char* text) {
  HostString t(text);
  return sAIMenu->SetItemText(item, t.Get());
}

void IdentityOrder(int16_t order[25]) {
  for (int16_t t = 0; t < 25; ++t) order[t] = t;
}

// After a failed shift the item texts must again match the order, or an item
// would show one kind and choose another.
void RewriteAllItemTexts() {
  VexaGlobals* g = gVexaGlobals;
  for (int t = 0; t < 25; ++t) {
    try {
      // Each type's name goes to the item at its position; any exception is swallowed so the
      // remaining items are still written.
      SetText(g->barcodeMenuItems[g->menuOrder[t]], BarcodeTypeName(t));
    } catch (...) {
    }
  }
}

}  // namespace

ResultCode AddPluginMenus(SPPluginRef pluginRef) {
  if (ResultCode r = sAIMenu->AddMenuGroup(kTopGroup, "Window Utilities", 2)) return r;
  if (ResultCode r = AddBarcodeMenu(pluginRef)) return r;
  if (ResultCode r = AddKumihanMenu(pluginRef)) return r;
  return sAIMenu->AddMenuGroup(kTopGroup, "Window Utilities", 4);
}

ResultCode AddBarcodeMenu(SPPluginRef pluginRef) {
  VexaGlobals* g = gVexaGlobals;
  // The order must be loaded before the items are added, since it decides which name each position
  // shows.
  LoadMenuOrder();
  if (ResultCode r = AddItem(pluginRef, kBarcodeGroup, kTopGroup, "バーコードVEXA4", 0, &g->barcodeMenuItem)) return r;
  if (ResultCode r = AddItem(pluginRef, "BcVEXA4_ShowThePalette", kBarcodeGroup, "選択バーコードのパネル", 0,
                             &g->showPanelMenuItem))
    return r;
  if (ResultCode r = AddItem(pluginRef, "VEXA4_Separator", kBarcodeGroup, "-", 4, nullptr)) return r;
  for (int p = 0; p < 25; ++p) {
    int type = 0;
    while (type < 25 && g->menuOrder[type] != p) ++type;
    char name[32];
    FormatUtf8(name, "VEXA4_Barcode_%02d", p);
    if (ResultCode r = AddItem(pluginRef, name, kBarcodeGroup, BarcodeTypeName(type), 1, &g->barcodeMenuItems[p]))
      return r;
  }
  if (ResultCode r = AddItem(pluginRef, "VEXA4_Separator", kBarcodeGroup, "-", 4, nullptr)) return r;
  // Example: with menuOrderFixed 1 the item shows text 0, offering the recently-used order.
  if (ResultCode r = AddItem(pluginRef, "BcVEXA4_ResetMenuOrder", kBarcodeGroup,
                             MenuOrderToggleTexts[1 - g->menuOrderFixed], 0, &g->menuOrderMenuItem))
    return r;
  // No kind is current until the user picks one.
  g->currentBarcodeType = kNoBarcodeType;
  return 0;
}

ResultCode AddKumihanMenu(SPPluginRef pluginRef) {
  VexaGlobals* g = gVexaGlobals;
  if (ResultCode r = AddItem(pluginRef, kKumihanGroup, kTopGroup, "組版VEXA4", 0, nullptr)) return r;
  for (int mode = 0; mode < 4; ++mode) {
    char name[32];
    FormatUtf8(name, "VEXA4_Kumihan_%02d", mode);
    if (ResultCode r = AddItem(pluginRef, name, kKumihanGroup, KumihanTypeNames[mode], 1, &g->kumihanMenuItems[mode]))
      return r;
  }
  if (ResultCode r = AddItem(pluginRef, "VEXA4_Kumihan_04", kKumihanGroup, "テキスト自動調整", 1,
                             &g->textAdjustMenuItem))
    return r;
  g->currentKumihanType = -1;
  return 0;
}

// Accepts exactly 25 distinct values in 0..24 separated by commas, so a parsed order is always a
// permutation; order is written only when the whole text parses.
bool ParseMenuOrder(const char* text, int16_t order[25]) {
  int16_t values[25];
  bool seen[25] = {};
  const char* p = text;
  for (int i = 0; i < 25; ++i) {
    // Each value: one or two decimal digits, then "," (or the end after the last).
    int v = 0, digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 3) v = v * 10 + (*p++ - '0'), ++digits;
    if (digits == 0 || digits > 2 || v > 24 || seen[v]) return false;
    seen[v] = true;
    values[i] = static_cast<int16_t>(v);
    // Example: "00,01,...,24" passes; a repeated 00 fails on seen, and anything after the 25th
    // value fails the end check.
    if (i < 24 && *p++ != ',') return false;
  }
  if (*p != '\0') return false;
  std::memcpy(order, values, sizeof values);
  return true;
}

void FormatMenuOrder(const int16_t order[25], char* out, size_t capacity) {
  size_t used = 0;
  out[0] = '\0';
  for (int t = 0; t < 25 && used < capacity; ++t) {
    // Each value takes two characters plus a comma after the first, 74 characters for 25 values,
    // within the 128 bytes SaveMenuOrder passes.
    const int n = FormatUtf8(out + used, capacity - used, t == 0 ? "%02d" : ",%02d", static_cast<int>(order[t]));
    if (n < 0) return;
    used += static_cast<size_t>(n);
  }
}

void LoadMenuOrder() {
  VexaGlobals* g = gVexaGlobals;
  g->menuOrderFixed = 0;
  int32_t fixed = 0;
  // A missing MenuOrderFixed preference means no saved state: the order falls back to identity and
  // the mode to recently-used.
  if (sAIPreference->GetBoolean(kPrefsSection, "MenuOrderFixed", &fixed) != kNoErr) {
    IdentityOrder(g->menuOrder);
    return;
  }
  g->menuOrderFixed = fixed ? 1 : 0;
  for (auto& item : g->barcodeMenuItems) item = nullptr;
  char text[256];
  // A string that fails to parse as a permutation also falls back to the identity order.
  if (sAIPreference->GetString(kPrefsSection, "MenuOrder", kDefaultOrderText, text, sizeof text) != kNoErr ||
      !ParseMenuOrder(text, g->menuOrder))
    IdentityOrder(g->menuOrder);
}

void SaveMenuOrder() {
  VexaGlobals* g = gVexaGlobals;
  char text[128];
  FormatMenuOrder(g->menuOrder, text, sizeof text);
  // The fixed flag is written only when the order itself was saved.
  if (sAIPreference->PutString(kPrefsSection, "MenuOrder", text) == kNoErr)
    sAIPreference->PutBoolean(kPrefsSection, "MenuOrderFixed", g->menuOrderFixed);
}

ResultCode ResetMenuOrder() {
  VexaGlobals* g = gVexaGlobals;
  // The order stays a permutation whatever fails: on a host error the old
  // order comes back and every text is written from it again.
  int16_t previous[25];
  std::memcpy(previous, g->menuOrder, sizeof previous);
  // menuOrder is set before the texts here, so the rollback below restores it from previous.
  IdentityOrder(g->menuOrder);
  ResultCode r = 0;
  try {
    for (int16_t t = 0; t < 25 && r == 0; ++t) r = SetText(g->barcodeMenuItems[t], BarcodeTypeName(t));
  } catch (const ai::Error& e) {
    r = e.Code();
  }
  if (r != 0) {
    std::memcpy(g->menuOrder, previous, sizeof previous);
    RewriteAllItemTexts();
    return r;
  }
  return 0;
}

ResultCode MoveMenuItemToTop(int16_t type) {
  VexaGlobals* g = gVexaGlobals;
  // Out-of-range types and the type already at the top need no change.
  if (type < 0 || type > 24 || g->menuOrder[type] == 0) return 0;
  const int p = g->menuOrder[type];
  ResultCode r = 0;
  try {
    // Texts shift down one item from position p to 1, each taking the name of the type one
    // position above, while menuOrder still holds the old order. Example: type 7 at position 3
    // under types A, B, C gives item 3 C, item 2 B, item 1 A, then item 0 type 7's name.
    for (int i = p; i >= 1 && r == 0; --i) {
      int typeAbove = 0;
      while (typeAbove < 24 && g->menuOrder[typeAbove] != i - 1) ++typeAbove;
      r = SetText(g->barcodeMenuItems[i], BarcodeTypeName(typeAbove));
    }
    if (r == 0) r = SetText(g->barcodeMenuItems[0], BarcodeTypeName(type));
  } catch (const ai::Error& e) {
    r = e.Code();
  }
  if (r != 0) {
    // menuOrder is untouched at this point, so rewriting from it puts every text back.
    RewriteAllItemTexts();
    return r;
  }
  // Types above the old position move down one and the rest keep theirs, so the order stays a
  // permutation.
  for (auto& position : g->menuOrder)
    if (position < p) ++position;
  g->menuOrder[type] = 0;
  return 0;
}

ResultCode ToggleMenuOrder() {
  VexaGlobals* g = gVexaGlobals;
  if (g->menuOrderFixed) {
    HostString q("バーコード種のメニュー項目を最近使用順にします。項目は選択されるたびに最上位置へ送られます。");
    int32_t ok = 0;
    if (ResultCode r = sAIUser->OKCancelAlert(q.Get(), 1, &ok)) return r;
    if (!ok) return 0;
    // Entering the recently-used mode moves the current kind to the top at once.
    if (g->currentBarcodeType != kNoBarcodeType)
      if (ResultCode r = MoveMenuItemToTop(g->currentBarcodeType)) return r;
  } else {
    HostString q(
        "バーコード種のメニュー項目の順序を固定します。現在の順序を維持しますか？〈いいえ〉を選ぶと初期化されます。");
    int32_t answer = kAnswerCancel;
    if (ResultCode r = sAIUser->YesNoCancelAlert(q.Get(), &answer)) return r;
    if (answer == kAnswerCancel) return 0;
    // Only No resets to the identity order; Yes keeps the current order.
    if (answer == kAnswerNo)
      if (ResultCode r = ResetMenuOrder()) return r;
  }
  // Reached only after confirmation; the flag flips and the toggle text follows it.
  g->menuOrderFixed = 1 - g->menuOrderFixed;
  return SetText(g->menuOrderMenuItem, MenuOrderToggleTexts[1 - g->menuOrderFixed]);
}

ResultCode RunMenuCommand(MenuItemHandle item, ResultCode r) {
  VexaGlobals* g = gVexaGlobals;
  VEXA4Plugin* plugin = ThePlugin();
  if (item == g->showPanelMenuItem) {
    const int16_t t = MenuIndexOfSelectedBarcode();
    // A negative index means no single barcode was selected; the incoming code is returned
    // unchanged.
    if (t < 0) return r;
    // false keeps an already shown panel of that kind visible instead of hiding it.
    plugin->SelectBarcodeType(t, false);
    return g->menuOrderFixed ? r : MoveMenuItemToTop(t);
  }
  if (item == g->menuOrderMenuItem) return ToggleMenuOrder();
  for (int16_t t = 0; t < 25; ++t) {
    // Items are matched by position through menuOrder, so the command picks the type whose name
    // the item shows.
    if (item != g->barcodeMenuItems[g->menuOrder[t]]) continue;
    plugin->SelectBarcodeType(t, true);
    return g->menuOrderFixed ? r : MoveMenuItemToTop(t);
  }
  for (int16_t mode = 0; mode < 4; ++mode) {
    if (item != g->kumihanMenuItems[mode]) continue;
    plugin->SelectKumihanType(mode);
    return r;
  }
  // The text-adjust item toggles its panel, only if that controller exists.
  if (item == g->textAdjustMenuItem && plugin->textAdjustPanelCtrlr != nullptr) {
    const bool shown = plugin->textAdjustPanelCtrlr->PanelShown();
    plugin->textAdjustPanelCtrlr->Show(!shown, nullptr);
  }
  return r;
}

void UpdateMenuChecks() {
  VexaGlobals* g = gVexaGlobals;
  VEXA4Plugin* plugin = ThePlugin();
  // Checks are set only while a panel is shown; otherwise every item of that menu is cleared.
  const bool barcodeShown = plugin->barcodeCtrlr != nullptr && IsPanelShown(plugin->barcodePanel);
  const bool kumihanShown = plugin->kumihanCtrlr != nullptr && IsPanelShown(plugin->kumihanPanel);
  for (int t = 0; t < 25; ++t)
    sAIMenu->CheckItem(g->barcodeMenuItems[g->menuOrder[t]], barcodeShown && t == g->currentBarcodeType);
  for (int mode = 0; mode < 4; ++mode)
    sAIMenu->CheckItem(g->kumihanMenuItems[mode], kumihanShown && mode == g->currentKumihanType);
  const bool fitShown = plugin->textAdjustPanelCtrlr != nullptr && plugin->textAdjustPanelCtrlr->PanelShown();
  sAIMenu->CheckItem(g->textAdjustMenuItem, fitShown);
}
