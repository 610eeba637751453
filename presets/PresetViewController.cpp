/*
 * Runs the preset panel's dialog. It binds the controls, shows one of two lists of preset names,
 * and turns list and button events into calls on the owning panel controller. After a change, it
 * asks the owner to refill the lists. One list is visible at a time: activeList points at it, and
 * DragMode compares that pointer with the drag list, so every selection helper branches on it.
 * Each event handler first hands keyboard focus back to the host window found in OnInitDialog, and
 * row indices handed to the owner are narrowed to int16_t.
 */
#include "presets/PresetViewController.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "core/PanelFramework.h"
#include "core/TextHelpers.h"
#include "presets/PresetPanelCtrlr.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"

namespace {

// The buttons and their icons, in the dialog's order.
constexpr int kExportButton = 1110;
constexpr int kImportButton = 1111;
constexpr int kAddButton = 1112;
constexpr int kDeleteButton = 1113;
constexpr int kExportIcon = 121;
constexpr int kImportIcon = 122;
constexpr int kAddIcon = 123;
constexpr int kDeleteIcon = 124;
// Every button icon is requested at this square size, in pixels.
constexpr int kButtonIconSize = 32;

// Longest entry text handed to the name prompt, in bytes.
constexpr size_t kEntryTextMaxBytes = 1023;

// LoadImageW returns null when the resource cannot be loaded, and both OnInitDialog and the
// destructor accept a null slot.
HICON ButtonIcon(int id) {
  return static_cast<HICON>(
      LoadImageW(nullptr, MAKEINTRESOURCEW(id), IMAGE_ICON, kButtonIconSize, kButtonIconSize, LR_DEFAULTCOLOR));
}

}  // namespace

PresetViewController::PresetViewController(PresetPanelCtrlr* owner_)
    : CDialogEx(kPresetDialogTemplate), owner(owner_) {}

// The buttons only display the icons, so the dialog destroys them here. Slots that were never
// loaded are skipped.
PresetViewController::~PresetViewController() {
  for (HICON icon : buttonIcons)
    if (icon != nullptr) DestroyIcon(icon);
}

// Each member control is bound to its dialog item id. These ids must match the dialog template and
// the ids routed in GetMessageMap.
void PresetViewController::DoDataExchange(CDataExchange* dx) {
  CDialogEx::DoDataExchange(dx);
  DDX_Control(dx, 1109, dragList);
  DDX_Control(dx, 1114, plainList);
  DDX_Control(dx, 1108, hint);
  DDX_Control(dx, 1124, dragModeBox);
  DDX_Control(dx, kExportButton, exportButton);
  DDX_Control(dx, kImportButton, importButton);
  DDX_Control(dx, kAddButton, addButton);
  DDX_Control(dx, kDeleteButton, deleteButton);
}

BOOL PresetViewController::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // When the host window cannot be found, the handle stays null and FocusHost does nothing.
  if (sAIContext->GetPlatformAppWindow(&appWindow) != kNoErr) appWindow = nullptr;
  CButton* const buttons[4] = {&exportButton, &importButton, &addButton, &deleteButton};
  const int icons[4] = {kExportIcon, kImportIcon, kAddIcon, kDeleteIcon};
  // Icons pair with buttons by position, so buttons, icons and buttonIcons must keep one order:
  // export, import, add, delete.
  for (int i = 0; i < 4; ++i) {
    // A second initialisation keeps the icons it has.
    if (buttonIcons[i] == nullptr) buttonIcons[i] = ButtonIcon(icons[i]);
    buttons[i]->SetIcon(buttonIcons[i]);
  }
  // The dialog always starts in plain mode with the drag list hidden, so the checkbox, the visible
  // list and activeList agree.
  dragModeBox.SetCheck(BST_UNCHECKED);
  dragList.ShowWindow(SW_HIDE);
  plainList.ShowWindow(SW_SHOW);
  activeList = &plainList;
  importButton.EnableWindow(TRUE);
  // A fresh dialog has no selection yet, so export and delete start disabled.
  EnableSelectionButtons();
  return TRUE;
}

// Rows above INT16_MAX are dropped in both modes because the owner takes int16_t indices. The
// return value counts only the rows kept, so 0 means no usable selection.
int32_t PresetViewController::GetSelectedIndices(std::vector<int16_t>* indices) {
  indices->clear();
  if (DragMode()) {
    const int current = dragList.GetCurSel();
    if (current >= 0 && current <= INT16_MAX) indices->push_back(static_cast<int16_t>(current));
  } else {
    const int selected = plainList.GetSelCount();
    if (selected > 0) {
      std::vector<int> items(static_cast<size_t>(selected));
      // GetSelItems may report fewer rows than asked, or LB_ERR (negative), so only the first got
      // entries are read.
      const int got = plainList.GetSelItems(selected, items.data());
      for (int i = 0; i < got; ++i)
        if (items[static_cast<size_t>(i)] >= 0 && items[static_cast<size_t>(i)] <= INT16_MAX)
          indices->push_back(static_cast<int16_t>(items[static_cast<size_t>(i)]));
    }
  }
  return static_cast<int32_t>(indices->size());
}

// Deleting from the last index down keeps the remaining indices valid. A list whose window does
// not exist yet is left alone.
void PresetViewController::ClearList(CListBox* list) {
  if (list == nullptr || list->m_hWnd == nullptr) return;
  for (int i = list->GetCount() - 1; i >= 0; --i) list->DeleteString(static_cast<UINT>(i));
}

// names packs count fixed-width rows, and row i starts at byte i * kPresetNameEntryBytes; for
// example, row 2 begins at 2 * kPresetNameEntryBytes.
void PresetViewController::FillList(const char* names, int32_t count) {
  ClearList(activeList);
  for (int32_t i = 0; names != nullptr && i < count; ++i) {
    const char* row = names + static_cast<size_t>(i) * kPresetNameEntryBytes;
    // strnlen stops at the terminator or one byte short of the row end, so an unterminated row
    // still gives at most kPresetNameEntryBytes - 1 bytes of text.
    const std::u16string w = Utf8ToUtf16(std::string_view(row, strnlen(row, kPresetNameEntryBytes - 1)));
    activeList->AddString(w.c_str());
  }
  // Nothing selected: the plain list's caret stays where it was, which is
  // why CurrentEntry asks for a selected entry.
  if (DragMode()) dragList.SetCurSel(-1);
  else plainList.SetSel(-1, FALSE);
  // The selection was just cleared, so this disables export and delete.
  EnableSelectionButtons();
}

// The dialog and both lists grow, hidden or not, so a later mode switch shows a list that is
// already the right size. The controls below the lists only shift down by dh.
void PresetViewController::ResizeToPanel(int dw, int dh) {
  ResizeControlBy(GetParent(), this, dw, dh);
  ResizeControlBy(this, &dragList, dw, dh);
  ResizeControlBy(this, &plainList, dw, dh);
  for (CWnd* below : {static_cast<CWnd*>(&hint), static_cast<CWnd*>(&dragModeBox), static_cast<CWnd*>(&exportButton),
                      static_cast<CWnd*>(&importButton), static_cast<CWnd*>(&addButton),
                      static_cast<CWnd*>(&deleteButton)})
    OffsetControlY(this, below, dh);
}

int PresetViewController::CurrentEntry() const {
  if (DragMode()) return dragList.GetCurSel();
  // The caret of a list without a selection still names a row (0 even in
  // an empty list); only a selected row is one the user pointed at.
  const int caret = plainList.GetCaretIndex();
  // A caret past the end or on an unselected row counts as no entry.
  if (caret < 0 || caret >= plainList.GetCount() || plainList.GetSel(caret) <= 0) return -1;
  return caret;
}

void PresetViewController::FocusHost() const {
  if (appWindow != nullptr) ::SetFocus(appWindow);
}

// Both flags are true, so the owner refills its lists. Most handlers call this only after an owner
// call returned 0.
void PresetViewController::RefreshListsAfterChange() const { owner->RefreshLists(true, true); }

// Export and delete act on GetSelectedIndices, so they are enabled whenever the active list has a
// selection.
void PresetViewController::EnableSelectionButtons() {
  bool selected = false;
  if (DragMode()) selected = dragList.GetCurSel() >= 0;
  else selected = plainList.GetSelCount() > 0;
  exportButton.EnableWindow(selected);
  deleteButton.EnableWindow(selected);
}

// Without Alt, a selection change only updates the buttons. With Alt held (GetKeyState is then
// negative), the preset at the clicked row is updated under the row's current text, and the lists
// refill if UpdatePreset returns 0.
void PresetViewController::OnSelChangeList() {
  FocusHost();
  const int entry = CurrentEntry();
  if (entry >= 0 && entry <= INT16_MAX && GetKeyState(VK_MENU) < 0) {
    CString text;
    activeList->GetText(entry, text);
    char name[kEntryTextMaxBytes + 2];
    CStringToUtf8(text, name, sizeof name);
    if (owner->UpdatePreset(name, static_cast<int16_t>(entry)) == 0) RefreshListsAfterChange();
  }
  EnableSelectionButtons();
}

// The double-clicked preset is applied through the owner's shown controller. Nothing happens if no
// controller is shown or the clicked row is not selected.
void PresetViewController::OnDblClkList() {
  FocusHost();
  const int entry = CurrentEntry();
  // ApplyPreset takes an unsigned short, so rows beyond UINT16_MAX are ignored.
  if (entry < 0 || entry > UINT16_MAX || owner->shownCtrlr == nullptr) return;
  owner->shownCtrlr->ApplyPreset(static_cast<unsigned short>(entry));
}

// lParam carries the drag list's drop record. A null record, a drop onto the same row, or indices
// outside 0..INT16_MAX returns without calling the owner or refilling.
LRESULT PresetViewController::OnListItemDropped(WPARAM, LPARAM lParam) {
  const auto* drop = reinterpret_cast<const DragListDrop*>(lParam);
  if (drop == nullptr || drop->fromIndex < 0 || drop->toIndex < 0 || drop->fromIndex == drop->toIndex ||
      drop->fromIndex > INT16_MAX || drop->toIndex > INT16_MAX)
    return 0;
  owner->MovePreset(static_cast<int16_t>(drop->fromIndex), static_cast<int16_t>(drop->toIndex));
  // The list control has moved the row already; after a failed move only a
  // refill from the file puts list and file back in the same order.
  RefreshListsAfterChange();
  return 0;
}

// The list being hidden is emptied, then the refill writes the names into the newly active list.
// activeList must change before the refill because FillList fills whichever list activeList names.
void PresetViewController::OnClickedDragMode() {
  FocusHost();
  if (dragModeBox.GetCheck() == BST_CHECKED) {
    plainList.ShowWindow(SW_HIDE);
    ClearList(&plainList);
    activeList = &dragList;
  } else {
    dragList.ShowWindow(SW_HIDE);
    ClearList(&dragList);
    activeList = &plainList;
  }
  activeList->ShowWindow(SW_SHOW);
  RefreshListsAfterChange();
}

// The owner gets a name buffer of kPresetNameMaxBytes + 1 bytes and the active list's current row
// count.
void PresetViewController::OnClickedAdd() {
  FocusHost();
  char name[kPresetNameMaxBytes + 1];
  if (owner->AddPreset(name, sizeof name, activeList->GetCount()) == 0) RefreshListsAfterChange();
}

// Export changes no presets, so there is no refill afterwards. Without usable selected rows, the
// owner is not called.
void PresetViewController::OnClickedExport() {
  FocusHost();
  std::vector<int16_t> indices;
  if (GetSelectedIndices(&indices) == 0) return;
  owner->ExportPresets(indices.data(), static_cast<int32_t>(indices.size()));
}

// Import ignores the selection. The lists refill only when BeginImport returns 0.
void PresetViewController::OnClickedImport() {
  FocusHost();
  if (owner->BeginImport() == 0) RefreshListsAfterChange();
}

// Rows are deleted only when at least one usable index is selected, and the lists refill only when
// the owner reports success.
void PresetViewController::OnClickedDelete() {
  FocusHost();
  std::vector<int16_t> indices;
  if (GetSelectedIndices(&indices) == 0) return;
  if (owner->DeletePresets(indices.data(), static_cast<int32_t>(indices.size())) == 0) RefreshListsAfterChange();
}

// The map is built once, on the first call. Both lists route selection changes and double clicks
// to the same handlers, which then work on activeList rather than on the sender.
const MessageMap* PresetViewController::GetMessageMap() const {
  static const MessageMap map(CDialogEx::GetMessageMap(),
                              {
                                  On::SelChange(1109, &PresetViewController::OnSelChangeList),
                                  On::SelChange(1114, &PresetViewController::OnSelChangeList),
                                  On::DoubleClick(1109, &PresetViewController::OnDblClkList),
                                  On::DoubleClick(1114, &PresetViewController::OnDblClkList),
                                  On::Message(kDragListDropMessage, &PresetViewController::OnListItemDropped),
                                  On::Clicked(1124, &PresetViewController::OnClickedDragMode),
                                  On::Clicked(kExportButton, &PresetViewController::OnClickedExport),
                                  On::Clicked(kImportButton, &PresetViewController::OnClickedImport),
                                  On::Clicked(kAddButton, &PresetViewController::OnClickedAdd),
                                  On::Clicked(kDeleteButton, &PresetViewController::OnClickedDelete),
                              });
  return &map;
}

// The runtime class names this class and chains to CDialogEx's.
const RuntimeClass* PresetViewController::Class() {
  static const RuntimeClass c{"PresetViewController", CDialogEx::Class()};
  return &c;
}
