// The preset panel's dialog: the preset names in a plain list (several
// entries selectable) or, in drag mode, in a list whose rows are reordered by
// dragging; a double click applies a preset, Alt + click updates it, and the
// buttons add and delete presets.
#pragma once
#include <cstdint>
#include <vector>

#include "core/DialogHelpers.h"
#include "dialogs/Dialogs.h"

class PresetPanelCtrlr;

inline constexpr UINT kPresetDialogTemplate = 103;

class PresetViewController : public CDialogEx {
 public:
  explicit PresetViewController(PresetPanelCtrlr* owner);
  // The buttons' icons go with the dialog.
  ~PresetViewController() override;

  BOOL OnInitDialog() override;

  // The selected entries in ascending order: in drag mode the current one
  // only. Their number.
  virtual int32_t GetSelectedIndices(std::vector<int16_t>* indices);
  // Deletes every entry, last first.
  virtual void ClearList(CListBox* list);
  // The names (rows of 1531 bytes, UTF-8) into the active list, none of them
  // selected; export and delete are disabled until one is.
  virtual void FillList(const char* names, int32_t count);
  // Grows the dialog and both lists by dw x dh; what stands below the lists
  // moves down by dh.
  virtual void ResizeToPanel(int dw, int dh);

  void OnSelChangeList();
  void OnDblClkList();
  LRESULT OnListItemDropped(WPARAM wParam, LPARAM lParam);
  void OnClickedDragMode();
  void OnClickedExport();
  void OnClickedImport();
  void OnClickedAdd();
  void OnClickedDelete();

  // The entry the user clicked last when it is selected, else -1.
  int CurrentEntry() const;
  CListBox* ActiveList() const { return activeList; }
  bool DragMode() const { return activeList == &dragList; }

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // Controls give the keyboard back to the host, so that its shortcuts work
  // again after a click into the panel.
  void FocusHost() const;
  void RefreshListsAfterChange() const;
  void EnableSelectionButtons();

  CQLTDragListBox dragList;  // 1109
  CListBox plainList;        // 1114
  CStatic hint;              // 1108
  CButton dragModeBox;       // 1124
  CButton exportButton;      // 1110
  CButton importButton;      // 1111
  CButton addButton;         // 1112
  CButton deleteButton;      // 1113
  // Export, import, add, delete: loaded for the buttons, which do not own them.
  HICON buttonIcons[4] = {};
  CListBox* activeList = &plainList;
  HWND appWindow = nullptr;
  PresetPanelCtrlr* owner = nullptr;
};
