// What the preset panel's tests stand on: a record kind that exists only in
// the tests (one Long value "V"), a controller of the barcode side whose
// record it is, and a running module with that controller's preset file.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "Panels.h"
#include "core/PanelFramework.h"
#include "core/VexaGlobals.h"
#include "presets/PresetFolders.h"
#include "presets/PresetPanelCtrlr.h"
#include "presets/PresetStore.h"
#include "presets/PresetViewController.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "vexawin_control.h"

namespace presetpanel {

struct PanelRecord : BarcodeParams {
  int32_t value;
};
inline constexpr char kPanelPresetFile[] = "VEXA4_PST_PanelTest.txt";

// Stands in for a barcode controller: the shared barcode panel titled
// "VEXA4: テスト", its flyout listing the presets, item 3 showing the preset
// panel, a double-clicked preset loaded into the record, and one keyboard
// hook reference for its own dialog.
class TestCtrlr final : public VEXA4PanelCtrlr {
 public:
  TestCtrlr() {
    std::strcpy(record.presetFileName, kPanelPresetFile);
    std::strcpy(record.presetName, "Last Setting");
    record.value = 7;
    params = &record;
    EXPECT_EQ(UseSharedPanel(&gVexaPlugin->barcodePanel, &gVexaPlugin->barcodePanelFlyout, 0, kBarcodePanelPrefs),
              0);
    HostString title("VEXA4: テスト");
    sAIPanel->SetTitle(panel, title.Get());
    // Attaching: the preset panel lists this controller, its flyout the presets.
    presetPanelCtrlr->shownCtrlr = this;
    presetPanelCtrlr->RefreshLists(true, false);
    current = this;
    sAIPanel->SetFlyoutMenuProc(panel, OnFlyout);
    sAIPanel->SetSize(panel, PanelSize{250, 300});
    sAIPanel->Show(panel, 1);
    AcquireKeyboardHook();
  }
  ~TestCtrlr() {
    presetPanelCtrlr->ForgetCtrlr(this);
    HidePanelIfShown(panel);
    ReleaseKeyboardHook();
    current = nullptr;
  }

  void ApplyPreset(unsigned short index) override {
    applied.push_back(index);
    LoadPresetOrAlert(static_cast<int16_t>(index), &record);
  }

  static void OnFlyout(PanelHandle, uint32_t item) {
    if (current != nullptr && item == kFlyoutShowPresetPanel) current->presetPanelCtrlr->Show(1, current);
  }

  PanelRecord record{};
  std::vector<int> applied;
  static inline TestCtrlr* current = nullptr;
};

inline std::string Head() {
  return std::string(kPresetBannerCurrent) + "\t" + kPanelPresetFile + "\r\n";
}
inline std::string Record(const std::string& name, int value) {
  return "$\t" + name + "\r\nV\t" + std::to_string(value) + "\r\n";
}
// "Default Setting" (1), "Last Setting" (2) and user presets P0, P1, ...
// holding 100, 101, ...
inline std::string FileWithPresets(int users) {
  std::string s = Head() + Record("Default Setting", 1) + Record("Last Setting", 2);
  for (int i = 0; i < users; ++i) s += Record("P" + std::to_string(i), 100 + i);
  return s;
}

inline constexpr int kDragList = 1109;
inline constexpr int kPlainList = 1114;
inline constexpr int kHint = 1108;
inline constexpr int kDragModeBox = 1124;
inline constexpr int kExport = 1110;
inline constexpr int kImport = 1111;
inline constexpr int kAdd = 1112;
inline constexpr int kDelete = 1113;

class PresetPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<vexatest::ModuleHost>();
    ASSERT_EQ(host_->Play("start"), 0);
  }
  void TearDown() override {
    VexaWin_FailWriteAt(0);
    VexaWin_FailRenameAt(0);
    VexaWin_FailDeleteAt(0);
    ctrlr_.reset();
    EXPECT_TRUE(host_->Quit().empty());
    VexaWin_SetWorkArea(1920, 1040);
  }

  int Play(const std::string& script) { return host_->Play(script); }
  // For tables of cases: the controller goes, the module shuts down clean
  // and a fresh host starts.
  void Restart() {
    ctrlr_.reset();
    EXPECT_TRUE(host_->Quit().empty());
    host_.reset();
    SetUp();
  }

  // The controller with a preset file of that many user presets, and the
  // preset panel shown for it from the controller's flyout.
  void Open(int presets) {
    WriteFile(FileWithPresets(presets));
    MakeCtrlr();
    ASSERT_EQ(Play("flyout barcode プリセット定義パネルを表示"), 0);
    ASSERT_NE(View(), nullptr);
  }
  void MakeCtrlr() { ctrlr_ = std::make_unique<TestCtrlr>(); }

  static std::string LocalFile() {
    std::string local;
    EXPECT_TRUE(VexaWin_ToLocalPath(std::string(gVexaGlobals->presetFolderPath) + kPanelPresetFile, local));
    return local;
  }
  static void WriteFile(const std::string& bytes) {
    std::ofstream(LocalFile(), std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadFile() {
    std::ifstream in(LocalFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static PresetPanelCtrlr* Presets() { return gVexaPlugin->presetPanelCtrlr; }
  static PresetViewController* View() { return Presets() ? Presets()->view : nullptr; }
  static CWnd* Control(int id) { return View()->GetDlgItem(id); }
  static bool Enabled(int id) { return Control(id)->IsWindowEnabled() != FALSE; }
  static bool Hidden(int id) { return (Control(id)->GetStyle() & WS_VISIBLE) == 0; }
  // A control's rectangle in the dialog's client pixels.
  static RECT ControlRect(int id) {
    CRect r;
    Control(id)->GetWindowRect(&r);
    View()->ScreenToClient(&r);
    return r;
  }
  static SIZE DialogSize() {
    CRect r;
    View()->GetWindowRect(&r);
    return SIZE{r.Width(), r.Height()};
  }

  // The user preset names: in the file, in the panel's visible list, in the
  // controller's flyout.
  static std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    char* block = nullptr;
    int32_t count = 0;
    PanelRecord r{};
    std::strcpy(r.presetFileName, kPanelPresetFile);
    EXPECT_EQ(ListPresetNames(&r, nullptr, &block, &count), 0);
    for (int32_t i = 0; block != nullptr && i < count; ++i)
      names.push_back(block + static_cast<size_t>(i) * kPresetNameEntryBytes);
    if (block != nullptr) sSPBlocks->FreeBlock(block);
    return names;
  }
  static std::vector<std::string> Entries(int listId) {
    std::vector<std::string> names;
    auto* list = static_cast<CListBox*>(Control(listId));
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      names.push_back(HostString(text.GetString(), static_cast<size_t>(text.GetLength())).Utf8());
    }
    return names;
  }
  static std::vector<std::string> ListNames() { return Entries(View()->DragMode() ? kDragList : kPlainList); }
  static std::vector<std::string> FlyoutNames() {
    std::vector<std::string> names;
    host::Panel* p = host::FindPanel("barcode");
    const host::Flyout* f = p ? host::Panels().flyouts.Find(p->flyout) : nullptr;
    if (f == nullptr) return names;
    for (const host::FlyoutItem& item : f->items)
      if (item.id >= kFlyoutFirstPreset) names.push_back(item.text);
    return names;
  }
  // File, list and flyout show the same names, these.
  static void ExpectInStep(const std::vector<std::string>& names) {
    EXPECT_EQ(FileNames(), names);
    EXPECT_EQ(ListNames(), names);
    EXPECT_EQ(FlyoutNames(), names);
  }
  static std::vector<std::string> Selected() {
    std::vector<int16_t> indices;
    View()->GetSelectedIndices(&indices);
    std::vector<std::string> names;
    const auto all = ListNames();
    for (int16_t i : indices) names.push_back(all.at(static_cast<size_t>(i)));
    return names;
  }

  std::unique_ptr<vexatest::ModuleHost> host_;
  std::unique_ptr<TestCtrlr> ctrlr_;
};

}  // namespace presetpanel
