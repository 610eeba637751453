#include "presets/PresetPanelCtrlr.h"

#include "core/PanelFramework.h"

void PresetPanelCtrlr::DestroyPanel() {
  HidePanelIfShown(panel);
  view = nullptr;
  flyoutMenu = nullptr;
  panel = nullptr;
}
