// A running module with a document, the panels of a chosen kind and other
// installations' user settings folders beside the own one, for the import
// and export tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "User.h"
#include "barcode/common/BarcodeCtrlr.h"
#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "plugin/VEXA4Plugin.h"
#include "presets/PresetFile.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"
#include "vexawin_control.h"

namespace transfertest {

inline std::string Quoted(const std::string& s) {
  std::string q = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

inline std::string LocalOf(const std::string& windowsPath) {
  std::string local;
  EXPECT_TRUE(VexaWin_ToLocalPath(windowsPath, local)) << windowsPath;
  return local;
}

inline std::string ReadBytes(const std::string& windowsPath) {
  std::ifstream in(LocalOf(windowsPath), std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::string& windowsPath, const std::string& bytes) {
  std::ofstream(LocalOf(windowsPath), std::ios::binary | std::ios::trunc) << bytes;
}

class TransferTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (h_ == nullptr) return;
    EXPECT_EQ(h_->Quit(), std::vector<std::string>{});
  }

  // A fresh module with a document and the kind's panel and the preset panel
  // shown.
  void Open(const char* menuText) {
    h_ = std::make_unique<vexatest::ModuleHost>();
    ASSERT_EQ(Play(std::string("new-document\nmenu \"バーコードVEXA4\" ") + Quoted(menuText) +
                   "\nflyout barcode プリセット定義パネルを表示"),
              0);
    ASSERT_NE(gVexaPlugin->barcodeCtrlr, nullptr);
  }
  int Play(const std::string& script) { return h_->Play(script); }

  static BarcodeParams* Params() { return gVexaPlugin->barcodeCtrlr->params; }
  static std::string OwnFile() { return std::string(gVexaGlobals->presetFolderPath) + Params()->presetFileName; }
  // Another installation's user settings folder (made, empty), as a Windows
  // path without the final backslash.
  static std::string OtherFolder(const std::string& name) {
    std::string own = gVexaGlobals->presetFolderPath;
    if (!own.empty() && own.back() == '\\') own.pop_back();
    const std::string folder = own.substr(0, own.find_last_of('\\') + 1) + name + "\\VEXA4 User Settings 2012";
    std::filesystem::create_directories(LocalOf(folder));
    return folder;
  }

  // The alerts not yet looked at, oldest first; they count as looked at.
  static std::vector<std::string> TakeAlerts() {
    std::vector<std::string> texts;
    for (const host::ShownAlert& a : host::UserStateOf().unchecked) texts.push_back(a.text);
    host::UserStateOf().unchecked.clear();
    return texts;
  }
  bool Said(const std::string& text) const { return h_->TranscriptHas(text); }
  size_t ChooserCount() const {
    size_t n = 0;
    for (const std::string& line : h_->Transcript()) n += line.find("folder chooser:") != std::string::npos ? 1 : 0;
    return n;
  }

  // The names the preset panel lists.
  static std::vector<std::string> Listed() {
    std::vector<std::string> names;
    char* block = nullptr;
    int32_t count = 0;
    if (ListPresetNames(Params(), nullptr, &block, &count) != 0) return names;
    for (int32_t i = 0; i < count; ++i) names.push_back(block + static_cast<size_t>(i) * kPresetNameEntryBytes);
    sSPBlocks->FreeBlock(block);
    return names;
  }

  // The import as a person does it: the folder, then the entries picked in
  // the selection dialog (the first plainly, the others with Ctrl) and OK.
  int Import(const std::string& folder, const std::vector<std::string>& picks) {
    std::string script = "answer-folder " + Quoted(folder) + "\n";
    for (size_t i = 0; i < picks.size(); ++i)
      script += "in-dialog choose 1203 " + Quoted(picks[i]) + (i ? " ctrl" : "") + "\n";
    script += std::string("in-dialog click ") + (picks.empty() ? "2" : "1") + "\nclick preset:1111";
    return Play(script);
  }

  std::unique_ptr<vexatest::ModuleHost> h_;
};

}  // namespace transfertest
