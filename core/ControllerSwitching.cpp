#include "core/ControllerSwitching.h"

#include "core/VEXA4Plugin.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

// No kind or mode has a controller yet: choosing one records the choice.

ResultCode VEXA4Plugin::SelectBarcodeType(int16_t type, bool) {
  gVexaGlobals->currentBarcodeType = type;
  return 0;
}
ResultCode VEXA4Plugin::CreateBarcodeCtrlr(int16_t) { return 0; }
ResultCode VEXA4Plugin::OpenBarcodeCtrlr(int16_t) { return 0; }
ResultCode VEXA4Plugin::CloseBarcodeCtrlr(int16_t) { return 0; }
void VEXA4Plugin::DeleteBarcodeCtrlr(int16_t) { barcodeCtrlr = nullptr; }

ResultCode VEXA4Plugin::SelectKumihanType(int16_t mode) {
  gVexaGlobals->currentKumihanType = mode;
  return 0;
}
ResultCode VEXA4Plugin::CreateKumihanCtrlr(int16_t) { return 0; }
ResultCode VEXA4Plugin::OpenKumihanCtrlr(int16_t) { return 0; }
ResultCode VEXA4Plugin::CloseKumihanCtrlr(int16_t) { return 0; }
void VEXA4Plugin::DeleteKumihanCtrlr(int16_t) { kumihanCtrlr = nullptr; }

int16_t MenuIndexOfSelectedBarcode() {
  HostString text("バーコードVEXAで作成したバーコードをひとつ選択してください。");
  sAIUser->MessageAlert(text.Get());
  return -1;
}

void RefreshShownControllerPanels() {}
ResultCode SyncControllersWithSelection() { return 0; }
ResultCode RebuildBarcodeCtrlrForFonts() { return 0; }
