#include "typesetting/TextAdjustPanelCtrlr.h"

#include "core/PanelFramework.h"
#include "core/VexaGlobals.h"
#include "sdk/SuitePointers.h"

TextAdjustPanelCtrlr::TextAdjustPanelCtrlr() {
  VexaGlobals* g = gVexaGlobals;
  g->fitTrackingMin = -1000;
  g->fitTrackingMax = 10000;
  g->fitMethodArea = 0;
  g->fitMethodPath = 0;
  g->fitLeadingRatio = 120.0 / 100.0;
  g->fitAreaOnlyOverflow = 0;
  g->fitPathOnlyOverflow = 0;
  void* block = nullptr;
  g->storeArray = sSPBlocks->AllocateBlock(kStoreArraySize, "StoreArray", &block) == kNoErr ? block : nullptr;
  trackingMin = g->fitTrackingMin;
  trackingMax = g->fitTrackingMax;
  methodArea = g->fitMethodArea;
  leadingRatio = g->fitLeadingRatio;
  areaOnlyOverflow = g->fitAreaOnlyOverflow;
  methodPath = g->fitMethodPath;
  pathOnlyOverflow = g->fitPathOnlyOverflow;
}

ResultCode TextAdjustPanelCtrlr::Show(int show, VEXA4PanelCtrlr* beside) {
  (void)show;
  (void)beside;
  return 0;
}

void TextAdjustPanelCtrlr::DestroyPanel() {
  if (panel != nullptr) DestroyPanelWithFlyout(&panel, &flyoutMenu, "__QvLT_KHVEXA4_v46_PrefsPrefix2__");
}

bool TextAdjustPanelCtrlr::PanelShown() const { return panel != nullptr && IsPanelShown(panel); }
