// The preset panel's controller: made at start-up, its panel on first use.
#pragma once
#include "core/VEXA4Plugin.h"

class VEXA4PanelCtrlr;

class PresetPanelCtrlr {
 public:
  PresetPanelCtrlr() = default;
  // At shutdown: hides the panel, destroys its dialog (releasing the keyboard
  // hook it took), its flyout and the panel.
  void DestroyPanel();

  void* view = nullptr;
  VEXA4PanelCtrlr* shownCtrlr = nullptr;
  PanelHandle panel = nullptr;
  FlyoutHandle flyoutMenu = nullptr;
};
