// The current barcode and typesetting controllers: made, switched, shown and
// hidden as the user chooses kinds and modes.
#pragma once
#include "core/ResultCodes.h"

class BarcodeCtrlr;

// The controller of a barcode kind, made with the address of its paramSlots
// entry; null for a type outside 0..24, a kind whose units make none, or
// when no memory is left. A host failure while making it is thrown.
BarcodeCtrlr* NewBarcodeCtrlr(int16_t type);

// The BarcodeType of the one selected barcode; -1 (after an alert when the
// selection holds none or several) otherwise.
int16_t MenuIndexOfSelectedBarcode();

// Notification work on the shown controllers' panels.
void RefreshShownControllerPanels();
ResultCode SyncControllersWithSelection();
ResultCode RebuildBarcodeCtrlrForFonts();
