#include "presets/ImportPresetDialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/PanelFramework.h"
#include "core/TextHelpers.h"
#include "presets/LegacyPresetFile.h"
#include "presets/PresetPanelCtrlr.h"
#include "presets/PresetStore.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

// The previous-version file's names as list rows.
bool ListLegacyRows(const char* path, std::vector<char>* rows, int32_t* count) {
  std::string names;
  int32_t n = 0;
  if (ListLegacyPresetNames(path, &names, &n) != 0) return false;
  rows->assign(static_cast<size_t>(n) * kPresetNameEntryBytes, '\0');
  size_t from = 0;
  for (int32_t i = 0; i < n; ++i) {
    size_t to = names.find('\t', from);
    if (to == std::string::npos) to = names.size();
    const size_t length = WholeUtf8Prefix(names.data() + from, std::min(to - from, kPresetNameEntryBytes - 1));
    std::memcpy(rows->data() + static_cast<size_t>(i) * kPresetNameEntryBytes, names.data() + from, length);
    from = to + 1;
  }
  *count = n;
  return true;
}

}  // namespace

ImportPresetDialogController::ImportPresetDialogController(PresetPanelCtrlr* owner_)
    : CDialogEx(kImportPresetDialogTemplate, ModalDialogOwner()), owner(owner_) {}

void ImportPresetDialogController::DoDataExchange(CDataExchange* dx) {
  CDialogEx::DoDataExchange(dx);
  DDX_Control(dx, kImportPresetList, presetList);
  DDX_Control(dx, IDOK, okButton);
}

BOOL ImportPresetDialogController::OnInitDialog() {
  CDialogEx::OnInitDialog();
  std::vector<char> rows;
  int32_t count = 0;
  bool listed = false;
  if (owner->importSourceKind == PresetPanelCtrlr::kImportPreviousVersion) {
    listed = ListLegacyRows(owner->importSourcePath, &rows, &count);
  } else {
    char* block = nullptr;
    if (ListPresetNames(nullptr, owner->importSourcePath, &block, &count) == 0) {
      listed = true;
      if (block != nullptr) {
        rows.assign(block, block + static_cast<size_t>(count) * kPresetNameEntryBytes);
        sSPBlocks->FreeBlock(block);
      }
    }
  }
  if (!listed) {
    AlertPresetFileError();
    rows.clear();
    count = 0;
  }
  FillPresetList(rows.empty() ? nullptr : rows.data(), count);
  return TRUE;
}

void ImportPresetDialogController::FillPresetList(const char* names, int32_t count) {
  presetList.ResetContent();
  for (int32_t i = 0; names != nullptr && i < count; ++i) {
    const char* row = names + static_cast<size_t>(i) * kPresetNameEntryBytes;
    const std::u16string w = Utf8ToUtf16(std::string_view(row, strnlen(row, kPresetNameEntryBytes - 1)));
    presetList.AddString(w.c_str());
  }
  presetList.SetSel(-1, FALSE);
  okButton.EnableWindow(FALSE);
}

void ImportPresetDialogController::OnSelChangePresetList() { okButton.EnableWindow(presetList.GetSelCount() > 0); }

void ImportPresetDialogController::OnOK() {
  std::vector<int> picked(kImportPickLimit);
  const int got = presetList.GetSelItems(kImportPickLimit, picked.data());
  std::vector<int16_t> indices;
  for (int i = 0; i < got; ++i)
    if (picked[static_cast<size_t>(i)] >= 0 && picked[static_cast<size_t>(i)] <= INT16_MAX)
      indices.push_back(static_cast<int16_t>(picked[static_cast<size_t>(i)]));
  std::sort(indices.begin(), indices.end());
  if (!indices.empty()) owner->ImportPresets(indices.data(), static_cast<int32_t>(indices.size()));
  EndDialog(IDOK);
}

const MessageMap* ImportPresetDialogController::GetMessageMap() const {
  static const MessageMap map(CDialogEx::GetMessageMap(),
                              {
                                  On::SelChange(kImportPresetList, &ImportPresetDialogController::OnSelChangePresetList),
                              });
  return &map;
}

const RuntimeClass* ImportPresetDialogController::Class() {
  static const RuntimeClass c{"ImportPresetDialogController", CDialogEx::Class()};
  return &c;
}

ImportPresetDialog::ImportPresetDialog(PresetPanelCtrlr* owner, int* result) {
  struct ModalFlag {
    ModalFlag() { gModalDialogActive = 1; }
    ~ModalFlag() { gModalDialogActive = 0; }
  } flag;
  ImportPresetDialogController dialog(owner);
  const INT_PTR ended = dialog.DoModal();
  *result = ended == IDOK ? 0 : ended == IDCANCEL ? 1 : -1;
}
