// The text auto-fit panel's controller: made at start-up, its panel and dialog
// only when first shown.
#pragma once
#include <cstdint>

#include "core/ResultCodes.h"
#include "core/VEXA4Plugin.h"

class VEXA4PanelCtrlr;

class TextAdjustPanelCtrlr {
 public:
  TextAdjustPanelCtrlr();
  // show 1 makes and shows the panel; 0 toggles it.
  ResultCode Show(int show, VEXA4PanelCtrlr* beside);
  // At shutdown: the dialog, the flyout, then the panel with its location.
  void DestroyPanel();
  bool PanelShown() const;

  void* view = nullptr;
  PanelHandle panel = nullptr;
  FlyoutHandle flyoutMenu = nullptr;
  int16_t trackingMin = 0;
  int16_t trackingMax = 0;
  int16_t methodArea = 0;
  double leadingRatio = 0;
  int32_t areaOnlyOverflow = 0;
  int16_t methodPath = 0;
  int32_t pathOnlyOverflow = 0;
};
