// The current barcode and typesetting controllers: made, switched, shown and
// hidden as the user chooses kinds and modes.
#pragma once
#include "core/ResultCodes.h"

// The BarcodeType of the one selected barcode; -1 (after an alert when the
// selection holds none or several) otherwise.
int16_t MenuIndexOfSelectedBarcode();

// Notification work on the shown controllers' panels.
void RefreshShownControllerPanels();
ResultCode SyncControllersWithSelection();
ResultCode RebuildBarcodeCtrlrForFonts();
