// The import selection dialog: the source file's user presets in a list of
// several selectable entries; OK appends the picked ones to the shown
// controller's preset file.
#pragma once
#include <cstdint>

#include "dialogs/Dialogs.h"

class PresetPanelCtrlr;

inline constexpr UINT kImportPresetDialogTemplate = 147;
inline constexpr int kImportPresetList = 1203;
// Most picks the dialog hands on at once.
inline constexpr int kImportPickLimit = 1032;

class ImportPresetDialogController : public CDialogEx {
 public:
  explicit ImportPresetDialogController(PresetPanelCtrlr* owner);

  BOOL OnInitDialog() override;
  // The names (rows of 1531 bytes, UTF-8) into the list, none selected; OK
  // is disabled until one is.
  void FillPresetList(const char* names, int32_t count);
  void OnSelChangePresetList();
  void OnOK() override;

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CListBox presetList;  // 1203
  CButton okButton;     // IDOK
  PresetPanelCtrlr* owner = nullptr;
};

// Making one runs the dialog modally for owner to its end: *result 0 after
// OK, 1 after cancel, -1 when it could not run.
class ImportPresetDialog {
 public:
  ImportPresetDialog(PresetPanelCtrlr* owner, int* result);
  virtual ~ImportPresetDialog() = default;
};
