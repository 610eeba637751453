// The preset panel's controller: one docked panel, shared by the barcode and
// typesetting controllers, that lists the user presets of the controller
// which showed it (or attached to its own panel) last. Every change goes
// through the preset store and is followed by a refill of the list and of
// that controller's flyout presets, so that both show the file's order.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/PluginState.h"
#include "core/ResultCodes.h"
#include "presets/PresetFile.h"

class VEXA4PanelCtrlr;
class PresetViewController;

// The user cancelled the name prompt or declined a deletion: nothing changed.
inline constexpr ResultCode kResultPresetCancelled = FourCC("Cncl");

class PresetPanelCtrlr {
 public:
  PresetPanelCtrlr() = default;
  // Only the dialog object; the host objects go in DestroyPanel, which the
  // plug-in object runs at shutdown while the host is still there.
  ~PresetPanelCtrlr();
  PresetPanelCtrlr(const PresetPanelCtrlr&) = delete;
  PresetPanelCtrlr& operator=(const PresetPanelCtrlr&) = delete;

  // show 1 with a controller that has a panel: the panel lists its presets,
  // made on first use, placed beside the controller's panel (right of it, or
  // left when the right would leave the screen), retitled, refilled and
  // shown. show 0 hides it when shown. The host's result.
  ResultCode Show(int show, VEXA4PanelCtrlr* ctrlr);
  // The host panel titled after the controller's panel with the dialog in
  // it; nothing when the dialog exists. The dialog takes one keyboard hook
  // reference, released by DestroyPanel.
  ResultCode CreatePanel(VEXA4PanelCtrlr* ctrlr);
  // The panel's size callback: the dialog follows the panel once the panel
  // is at least as large as the dialog was made.
  static void OnPanelSizeChanged(PanelHandle panel);

  // Lists the presets of shownCtrlr's record into the dialog (list) and the
  // controller's flyout (flyout); a file that cannot be listed shows "Preset
  // File Error!" and empties both.
  void RefreshLists(bool flyout, bool list);

  // Asks for a name (default: name) and writes the current settings under it
  // over user preset index.
  ResultCode UpdatePreset(const char* name, int16_t index);
  // Asks for a name (default "Preset #" count + 1) and appends the current
  // settings under it; the name chosen goes to name (capacity bytes).
  ResultCode AddPreset(char* name, size_t capacity, int32_t count);
  // Deletes the user presets listed after one confirmation.
  ResultCode DeletePresets(const int16_t* indices, int32_t count);
  // Moves user preset from to position to in the file.
  ResultCode MovePreset(int16_t from, int16_t to);

  // Export: asks for another user settings folder and appends the listed
  // user presets (in list order) to its file of the same name. The first
  // failure is shown and ends it; those exported before stay.
  ResultCode ExportPresets(const int16_t* indices, int32_t count);
  // Import: checks the room left in the shown controller's file, asks for the
  // source folder, checks the source and runs the selection dialog. 0 after
  // OK (the lists are then refilled by the caller), "Cncl" when cancelled,
  // else the failure (shown).
  ResultCode BeginImport();
  // From the selection dialog's OK: appends the picked records (ascending
  // indices of the source's user presets) to the target; only as many as it
  // has room for.
  ResultCode ImportPresets(const int16_t* indices, int32_t count);

  // What BeginImport found, for the selection dialog and ImportPresets.
  char importSourcePath[kPresetPathCapacity] = {};
  int16_t importSourceKind = 0;  // kImportCurrentFormat or kImportPreviousVersion
  char importTargetPath[kPresetPathCapacity] = {};
  int16_t importCapacity = 0;
  static constexpr int16_t kImportPreviousVersion = 3;
  static constexpr int16_t kImportCurrentFormat = 4;

  // A controller that goes away is no longer listed; the list is emptied so
  // that nothing in it refers to the old file.
  void ForgetCtrlr(VEXA4PanelCtrlr* ctrlr);
  bool PanelShown() const;

  // At shutdown: hides the panel when shown, releases the dialog's keyboard
  // hook reference, destroys the dialog, then the panel.
  void DestroyPanel();

  PresetViewController* view = nullptr;
  VEXA4PanelCtrlr* shownCtrlr = nullptr;
  PanelHandle panel = nullptr;
  FlyoutHandle flyoutMenu = nullptr;  // the preset panel has none
};
