// The text auto-fit panel's holder: made at start-up with the auto-fit
// settings' defaults and the engine's work array; the panel and its dialog
// (148) come when the panel is first shown and go at shutdown, its location
// kept as a host preference.
#pragma once
#include <cstdint>

#include "core/PluginState.h"
#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"

class VEXA4PanelCtrlr;
class TextAdjustViewController;

inline constexpr unsigned kTextAdjustDialogTemplate = 148;

class TextAdjustPanelCtrlr {
 public:
  TextAdjustPanelCtrlr();
  TextAdjustPanelCtrlr(const TextAdjustPanelCtrlr&) = delete;
  TextAdjustPanelCtrlr& operator=(const TextAdjustPanelCtrlr&) = delete;
  ~TextAdjustPanelCtrlr();

  // Makes the panel and its dialog when they do not exist yet: at its saved
  // location (centred when none is saved), showing the settings.
  ResultCode CreatePanel();
  // show 1: makes the panel on first use (0 when it still has none), puts it
  // beside that controller's panel when one is given, and shows it. show 0
  // toggles an existing panel.
  ResultCode Show(int show, VEXA4PanelCtrlr* beside);
  // At shutdown: the dialog, the flyout, then the panel with its location.
  void DestroyPanel();
  bool PanelShown() const;

  TextAdjustViewController* view = nullptr;
  PanelHandle panel = nullptr;
  FlyoutHandle flyoutMenu = nullptr;  // the panel has none
  TextFitSettings settings{};         // what the dialog shows when it is made
};

// "現在の選択テキストに適用": fits every selected text frame; a failure is
// shown. After a successful first pass its changes are undone and the frames
// are fitted again from where they were, so that only the second pass stays.
ResultCode ApplyTextFitToSelection();
